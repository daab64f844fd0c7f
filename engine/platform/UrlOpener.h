#pragma once
// The system URL opener: hands a web link to whatever the system opens links with.
//
// Only http and https links are opened (the links come from settings and scene data, and
// another scheme could start any program the system maps to it); anything else is refused
// with an error line. Every request, opened or refused, is appended to the engine's
// PlatformRecord when one is given, so the drive protocol's `platform` command shows it.
// Whether the system then finds a browser is the system's affair.
//
// Implementations: the desktop one runs xdg-open with the link as its one argument
// (posix_spawn with an argument vector, never a shell); the recording one, for headless runs
// and tests, opens nothing and keeps the links it would have opened.

#include <string>
#include <string_view>
#include <vector>

namespace tessavel {

struct PlatformRecord;

class UrlOpener {
public:
    explicit UrlOpener(PlatformRecord* record = nullptr) : record_(record) {}
    virtual ~UrlOpener() = default;
    UrlOpener(const UrlOpener&) = delete;
    UrlOpener& operator=(const UrlOpener&) = delete;

    // Records the request and opens the link if it may be opened; false when it was refused
    // or could not be handed on.
    bool open(std::string_view url);

    // An http or https link with a host and no spaces or control characters.
    static bool isOpenable(std::string_view url);

protected:
    // Hands an openable link to the system.
    virtual bool launch(const std::string& url) = 0;

private:
    PlatformRecord* record_;
};

// Opens links with xdg-open. The child is reaped in the background; a missing xdg-open is an
// error line, not a failure of the game.
class DesktopUrlOpener : public UrlOpener {
public:
    using UrlOpener::UrlOpener;

protected:
    bool launch(const std::string& url) override;
};

// Keeps the links it would have opened.
class RecordingUrlOpener : public UrlOpener {
public:
    using UrlOpener::UrlOpener;
    std::vector<std::string> opened;

protected:
    bool launch(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
};

} // namespace tessavel
