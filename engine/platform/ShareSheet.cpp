/*
 * Takes a share request through one fixed path: share() records and logs it, then the subclass's
 * present() acts on it. On the desktop that means starting the configured program, or writing a
 * copy of the file when there is none.
 */
#include "engine/platform/ShareSheet.h"

#include "engine/core/Log.h"
#include "engine/platform/PicturesFolder.h"
#include "engine/platform/PlatformRecord.h"
#include "engine/platform/Settings.h"
#include "engine/platform/Spawn.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>



namespace tessavel {

ShareResult ShareSheet::share(const ShareRequest& request) {
    // Recorded before present() runs, so a request that then fails is on record too.
    if (record_) record_->addShare({request.file, request.subject, request.text});
    Log::info("share sheet: " + request.file + " (subject \"" + request.subject + "\")");
    return present(request);
}

std::string DesktopShareSheet::configuredCommand(const Settings* settings) {
    // A variable set to an empty text counts as unset and falls through to the setting.
    if (const char* env = std::getenv("TESSAVEL_SHARE_COMMAND"); env && *env) return env;
    return settings ? settings->get("shareCommand") : std::string();
}

ShareResult DesktopShareSheet::present(const ShareRequest& request) {
    // No command is the default: the picture is kept in the Pictures folder.
    if (command_.empty()) return keepCopy(request);
    // This returns once the program has started, so `opened` says nothing about how it ended.
    if (const int failed = spawnDetached({command_, request.file}); failed != 0) {
        Log::error("share sheet: could not run \"" + command_ + "\": " + std::strerror(failed));
        return {};
    }
    return {true, {}, {}};
}

ShareResult DesktopShareSheet::keepCopy(const ShareRequest& request) const {
    // `opened` is true from here on, even when the copy fails: callers learn of that from
    // `saveError`. Without a pictures folder, both `savedTo` and `saveError` stay empty.
    ShareResult result{true, {}, {}};
    if (picturesDir_.empty()) return result;
    const std::string name = request.saveName.empty() ? std::filesystem::path(request.file).filename().string() : request.saveName;
    std::ifstream in(request.file, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The iterators read the stream's buffer directly and leave its state alone, so this catches a
    // file that did not open.
    if (!in.good() && !in.eof()) {
        result.saveError = "cannot read " + request.file;
    } else if (bytes.empty()) {
        result.saveError = request.file + " is empty or missing";
    } else {
        result.savedTo = writeNewFile(picturesDir_, name, bytes, result.saveError);
    }
    if (!result.savedTo.empty()) Log::info("share sheet: kept a copy as " + result.savedTo.string());
    else Log::error("share sheet: no copy kept in " + picturesDir_.string() + ": " + result.saveError);
    return result;
}

} // namespace tessavel
