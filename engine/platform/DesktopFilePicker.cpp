/*
 * Runs zenity or kdialog as a child process and turns the path it prints into a dropped file.
 * open() starts the helper with a fresh mailbox; when the helper ends, the callback given to
 * spawnReading fills that mailbox, and beginFrame() empties it into DroppedFiles. The picker and
 * the callback share the mailbox, whose lock guards its fields, so either of them may go away
 * first.
 */
#include "engine/platform/DesktopFilePicker.h"

#include "engine/core/Log.h"
#include "engine/platform/DroppedFiles.h"
#include "engine/platform/Spawn.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <utility>
#include <signal.h>
#include <unistd.h>

namespace tessavel {

// What the reaping thread hands to the main one: the chooser's state and the file it gave.
struct DesktopFilePicker::Mailbox {
    std::mutex lock;
    bool running = false;
    // Handed to spawnReading to be filled. The destructor signals it only when positive, because
    // kill() with 0 or -1 would reach other processes.
    pid_t pid = -1;
    std::optional<std::filesystem::path> chosen;
};

namespace {

// File name patterns of the media types the game asks for.
std::vector<std::string> patternsOf(const std::vector<std::string>& mediaTypes) {
    static const std::pair<const char*, std::vector<const char*>> kKnown[] = {
        {"image/png", {"png"}}, {"image/jpeg", {"jpg", "jpeg"}}, {"image/webp", {"webp"}}};
    std::vector<std::string> patterns;
    for (const std::string& type : mediaTypes)
        for (const auto& [known, extensions] : kKnown)
            if (type == known)
                for (const char* extension : extensions) {
                    patterns.push_back(std::string("*.") + extension);
                    std::string upper = patterns.back();
                    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
                    // Both cases are listed, so image/jpeg gives *.jpg *.JPG *.jpeg *.JPEG. A
                    // media type missing from the table adds no pattern.
                    patterns.push_back(upper);
                }
    return patterns;
}

std::string joined(const std::vector<std::string>& parts, const char* separator) {
    std::string text;
    for (const std::string& part : parts) text += (text.empty() ? "" : separator) + part;
    return text;
}

} // namespace

// Searches the whole path for zenity before trying kdialog, so zenity in the last folder still
// wins over kdialog in the first. With "/a:/b" the folders tried are characters 0-1 and 3-4; then
// start becomes 6, past the size of 5, and the loop ends. Empty entries are skipped.
std::optional<DesktopFilePicker::Helper> DesktopFilePicker::findHelper(const std::string& path) {
    for (const auto& [helper, name] : {std::pair{Helper::Zenity, "zenity"}, std::pair{Helper::Kdialog, "kdialog"}}) {
        std::size_t start = 0;
        while (start <= path.size()) {
            std::size_t end = path.find(':', start);
            if (end == std::string::npos) end = path.size();
            const std::string folder = path.substr(start, end - start);
            if (!folder.empty() && access((std::filesystem::path(folder) / name).c_str(), X_OK) == 0) return helper;
            start = end + 1;
        }
    }
    return std::nullopt;
}

std::vector<std::string> DesktopFilePicker::commandLine(Helper helper, const std::vector<std::string>& mediaTypes) {
    if (helper == Helper::Kdialog) {
        // kdialog filters by media type; it starts in the folder it is given.
        const char* home = std::getenv("HOME");
        return {"kdialog", "--title", "Add a picture", "--getopenfilename", home && *home ? home : ".", joined(mediaTypes, " ")};
    }
    return {"zenity", "--file-selection", "--title=Add a picture",
            "--file-filter=Pictures | " + joined(patternsOf(mediaTypes), " "), "--file-filter=All files | *"};
}

// Asks a helper still marked as running to end, without waiting for it. The callback keeps its own
// reference to the mailbox, so it can still write there afterwards.
DesktopFilePicker::~DesktopFilePicker() {
    if (!mailbox_) return;
    std::lock_guard guard(mailbox_->lock);
    if (mailbox_->running && mailbox_->pid > 0) kill(mailbox_->pid, SIGTERM);
}

bool DesktopFilePicker::open(const std::vector<std::string>& mediaTypes, std::size_t) {
    if (mailbox_) {
        std::lock_guard guard(mailbox_->lock);
        if (mailbox_->running) return true;
    }
    auto mailbox = std::make_shared<Mailbox>();
    const std::vector<std::string> command = commandLine(helper_, mediaTypes);
    // Whatever the helper says, one path is all that is kept of it.
    constexpr std::size_t kMaxPath = 8192;
    // Held until open() returns: a helper that ends at once has its callback wait here, so it
    // cannot clear running before it is set below.
    std::lock_guard guard(mailbox->lock);
    const int failed = spawnReading(
        command, kMaxPath,
        [mailbox, name = command.front()](int status, std::string output) {
            std::lock_guard guard(mailbox->lock);
            // Cleared whatever the outcome, so the chooser can be opened again after a cancel or
            // an error.
            mailbox->running = false;
            while (!output.empty() && (output.back() == '\n' || output.back() == '\r')) output.pop_back();
            // Both helpers end with 1 when the player cancels.
            if (status == 0 && !output.empty() && output.find('\n') == std::string::npos) mailbox->chosen = output;
            else if (status != 0 && status != 1) Log::error("file chooser: " + name + " ended with status " + std::to_string(status));
        },
        &mailbox->pid);
    // The new mailbox is dropped here and mailbox_ stays as it was, so isOpen() remains false.
    if (failed != 0) {
        Log::error("file chooser: could not run " + command.front() + ": " + std::strerror(failed));
        return false;
    }
    mailbox->running = true;
    mailbox_ = std::move(mailbox);
    return true;
}

bool DesktopFilePicker::isOpen() const {
    if (!mailbox_) return false;
    std::lock_guard guard(mailbox_->lock);
    return mailbox_->running;
}

void DesktopFilePicker::beginFrame(Engine& engine) {
    if (!mailbox_) return;
    std::optional<std::filesystem::path> chosen;
    {
        // The path is moved out under the lock and so delivered once; the push happens after the
        // lock is released.
        std::lock_guard guard(mailbox_->lock);
        chosen = std::exchange(mailbox_->chosen, std::nullopt);
    }
    if (!chosen) return;
    if (auto* files = engine.service<DroppedFiles>()) files->push(*chosen);
}

} // namespace tessavel
