#pragma once
// The system URL opener: hands a web link to whatever the system opens links with.
//
// Only http and https links are opened (the links come from settings and scene data, and
// another scheme could start any program the system maps to it); anything else is refused
// with an error line. Every request, opened or refused, is appended to the engine's
// PlatformRecord when one is given, so the drive protocol's `platform` command shows it.
//
// A link that cannot be opened (refused, no opener program, or the opener reports that it
// failed) is an error line and, when the caller gave one, a call of its failure handler on
// the main thread at the beginning of a later frame (the opener is an engine system), so
// the game can tell the player; the opener's verdict may come long after open() returned.
//
// Implementations: the desktop one runs xdg-open with the link as its one argument
// (posix_spawn with an argument vector, never a shell) and learns from its exit status
// whether it found something to open the link with; the recording one, for headless runs
// and tests, opens nothing and keeps the links it would have opened.

#include "engine/core/Engine.h"
#include "engine/platform/PlatformRecord.h"

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tessavel {

struct PlatformRecord;

class UrlOpener : public EngineSystem {
public:
    // Told which link could not be opened.
    using FailureHandler = std::function<void(const std::string& url)>;

    explicit UrlOpener(PlatformRecord* record = nullptr) : record_(record) {}
    UrlOpener(const UrlOpener&) = delete;
    UrlOpener& operator=(const UrlOpener&) = delete;

    // Records the request and opens the link if it may be opened; false when it was refused
    // or could not be handed on. `onFailure` hears of every way it failed, then or later.
    bool open(std::string_view url, FailureHandler onFailure = {});

    // An http or https link with a host and no spaces or control characters.
    static bool isOpenable(std::string_view url);

    // Calls the failure handlers of the links found unopenable since the last call (the
    // frame's beginning does this).
    void deliverFailures();
    void beginFrame(Engine&) override { deliverFailures(); }

protected:
    // Hands an openable link to the system; false when that failed at once. A failure found
    // later goes to `failedLater`, from any thread.
    virtual bool launch(const std::string& url, std::function<void()> failedLater) = 0;

private:
    // Failures waiting for the main thread; shared with the threads that report them, which
    // may outlive the opener.
    struct Pending {
        std::mutex mutex;
        std::vector<std::pair<std::string, FailureHandler>> failures;
        void add(std::string url, FailureHandler handler) {
            std::lock_guard lock(mutex);
            failures.emplace_back(std::move(url), std::move(handler));
        }
    };

    PlatformRecord* record_;
    std::shared_ptr<Pending> pending_ = std::make_shared<Pending>();
};

// Opens links with xdg-open. A missing xdg-open, or one that exits with a failure (it found
// no browser, or the browser could not start), is a failure of the link, never of the game.
class DesktopUrlOpener : public UrlOpener {
public:
    using UrlOpener::UrlOpener;

protected:
    bool launch(const std::string& url, std::function<void()> failedLater) override;
};

// Keeps the links it would have opened (the newest PlatformRecord::kKept of them).
class RecordingUrlOpener : public UrlOpener {
public:
    using UrlOpener::UrlOpener;
    std::deque<std::string> opened;

protected:
    bool launch(const std::string& url, std::function<void()>) override {
        PlatformRecord::keepNewest(opened, url);
        return true;
    }
};

} // namespace tessavel
