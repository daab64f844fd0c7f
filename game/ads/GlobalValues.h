#pragma once
// Settings of the rewarded-video service that live for the whole process: whether the ads
// object has been made, and the ad unit id every load asks for. Static members only.

#include <filesystem>
#include <optional>
#include <string>

namespace tessavel {

class GlobalValues {
public:
    GlobalValues() = delete;

    // Set once the ads object exists; never cleared while the process lives.
    static bool adsActive;
    // The rewarded video's ad unit id: the build's "adUnitId" setting once the ads object
    // is made, this placeholder before that or without one.
    static std::string videoID;

    // The "adUnitId" text of a settings file; none when the file, the key or a text value
    // is missing (a broken file is reported in the log).
    static std::optional<std::string> readAdUnitId(const std::filesystem::path& settingsFile);
};

} // namespace tessavel
