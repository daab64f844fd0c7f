#pragma once
// The native share sheet: hands a file to whatever the system shares files with, together
// with a subject and a body text.
//
// Every request is written to the log and appended to the engine's PlatformRecord when one
// is given, so the drive protocol's `platform` command shows it whether or not anything was
// launched. What the person then does in the sheet (send, cancel) is not reported back.
//
// Implementations: the desktop one runs the configured share command with the file as its
// one argument (posix_spawn with an argument vector, never a shell); when no command is
// configured, which is the default, it keeps a copy of the file in the person's Pictures
// folder instead, under the request's `saveName`, never replacing a file there (see
// PicturesFolder.h), and says where. The recording one, for headless runs and tests,
// launches and saves nothing and keeps the requests.

#include <filesystem>
#include <string>
#include <vector>

namespace tessavel {

struct PlatformRecord;
class Settings;

struct ShareRequest {
    std::string file; // full path of the attachment
    std::string subject;
    std::string text;
    // The file name a copy kept on the desktop gets; empty: the attachment's own name.
    std::string saveName;
};

struct ShareResult {
    bool opened = false;           // the sheet took the request
    std::filesystem::path savedTo; // where a copy was kept, when one was
    std::string saveError;         // why a copy that should have been kept was not
    explicit operator bool() const { return opened; }
};

class ShareSheet {
public:
    explicit ShareSheet(PlatformRecord* record = nullptr) : record_(record) {}
    virtual ~ShareSheet() = default;
    ShareSheet(const ShareSheet&) = delete;
    ShareSheet& operator=(const ShareSheet&) = delete;

    // Logs and records the request, then opens the sheet; false when it could not be opened.
    ShareResult share(const ShareRequest& request);

protected:
    virtual ShareResult present(const ShareRequest& request) = 0;

private:
    PlatformRecord* record_;
};

// Runs `command FILE`. The command is one program (looked up on PATH when it has no '/'),
// never split or interpreted, so a subject or a file name cannot inject anything. Without a
// command it copies the file into `picturesDir` (nothing when that is empty).
class DesktopShareSheet : public ShareSheet {
public:
    DesktopShareSheet(std::string command, PlatformRecord* record = nullptr, std::filesystem::path picturesDir = {})
        : ShareSheet(record), command_(std::move(command)), picturesDir_(std::move(picturesDir)) {}

    // The command to use: $TESSAVEL_SHARE_COMMAND when set and not empty, else the
    // "shareCommand" setting, else none.
    static std::string configuredCommand(const Settings* settings);
    const std::string& command() const { return command_; }

protected:
    ShareResult present(const ShareRequest& request) override;

private:
    ShareResult keepCopy(const ShareRequest& request) const;

    std::string command_;
    std::filesystem::path picturesDir_;
};

// Keeps the requests it would have shown.
class RecordingShareSheet : public ShareSheet {
public:
    using ShareSheet::ShareSheet;
    std::vector<ShareRequest> shown;

protected:
    ShareResult present(const ShareRequest& request) override {
        shown.push_back(request);
        return {true, {}, {}};
    }
};

} // namespace tessavel
