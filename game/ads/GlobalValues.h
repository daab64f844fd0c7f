#pragma once
// Settings of the rewarded-video service that live for the whole process: whether the ads
// object has been made, and the ad unit id every load asks for. Static members only.

#include <string>

namespace tessavel {

class GlobalValues {
public:
    GlobalValues() = delete;

    // Set once the ads object exists; never cleared while the process lives.
    static bool adsActive;
    // The rewarded video's ad unit id: the build's "adUnitId" setting (settings.json) once
    // the ads object is made; this placeholder before that or when the build sets none.
    static std::string videoID;
};

} // namespace tessavel
