/*
 * Checks a link, hands it to the subclass's launch(), and carries failures back to the main
 * thread. Failures found at once and those reported later by another thread go into the same
 * mutex-guarded list, which deliverFailures() empties; open() itself never calls a handler.
 */
#include "engine/platform/UrlOpener.h"

#include "engine/core/Log.h"
#include "engine/platform/PlatformRecord.h"
#include "engine/platform/Spawn.h"

#include <cctype>
#include <cerrno>
#include <cstring>

namespace tessavel {

namespace {
// Only `text` is lowered, so `prefix` must be given in lower case.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}
} // namespace

bool UrlOpener::isOpenable(std::string_view url) {
    std::string_view rest;
    if (startsWithNoCase(url, "https://")) rest = url.substr(8);
    else if (startsWithNoCase(url, "http://")) rest = url.substr(7);
    else return false;
    if (rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#') return false;
    for (char c : url) {
        const auto u = static_cast<unsigned char>(c);
        // Bytes from 0x80 up pass, so a link may hold UTF-8 text.
        if (u <= 0x20 || u == 0x7f) return false;
    }
    return true;
}

bool UrlOpener::open(std::string_view url, FailureHandler onFailure) {
    std::string link(url);
    if (record_) record_->addUrl(link);
    if (!isOpenable(link)) {
        Log::error("URL opener: refused \"" + link + "\": only http and https links are opened");
        if (onFailure) pending_->add(link, std::move(onFailure));
        return false;
    }
    Log::info("opening " + link);
    std::function<void()> failedLater;
    // Captures the shared list rather than `this`, so a report that comes after the opener is gone
    // still has a list to write to. The handler is copied because the line after a failed launch
    // needs it too.
    if (onFailure)
        failedLater = [pending = pending_, link, onFailure] { pending->add(link, onFailure); };
    // A launch that returns false must not also call `failedLater`, or the handler would be queued
    // twice.
    if (launch(link, failedLater)) return true;
    if (onFailure) pending_->add(link, std::move(onFailure));
    return false;
}

void UrlOpener::deliverFailures() {
    std::vector<std::pair<std::string, FailureHandler>> failures;
    {
        // Swapped out under the lock but called without it: a handler may call open() again, whose
        // failure takes this same mutex. Such a failure waits for the next call.
        std::lock_guard lock(pending_->mutex);
        failures.swap(pending_->failures);
    }
    for (auto& [link, handler] : failures) handler(link);
}

bool DesktopUrlOpener::launch(const std::string& url, std::function<void()> failedLater) {
    auto exited = [url, failedLater = std::move(failedLater)](int status) {
        if (status == 0) return;
        // Log is safe from any thread; the game hears of it on the main one.
        Log::error("URL opener: xdg-open could not open " + url + " (exit status " + std::to_string(status) + ")");
        if (failedLater) failedLater();
    };
    // A nonzero result means no program started and `exited` will not run, so the return value is
    // the only report.
    if (const int failed = spawnDetached({"xdg-open", url}, std::move(exited)); failed != 0) {
        Log::error(std::string("URL opener: could not run xdg-open: ") + std::strerror(failed));
        return false;
    }
    return true;
}

} // namespace tessavel
