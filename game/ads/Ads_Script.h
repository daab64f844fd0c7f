#pragma once
// The rewarded-video service as the rest of the game sees it, reached through the static
// `current`: whether a video is ready, and showing it. It lives on the ads object, which
// it keeps across scene loads, and starts the reload on the frame after a video closed.

#include "engine/core/Component.h"
#include "game/ads/AdsClient.h"

namespace tessavel {

class Ads_Script : public Component {
    TESSAVEL_COMPONENT(Ads_Script)
public:
    Handle<AdsClient> ads;

    static Handle<Ads_Script> current;
    // A shown video has closed; the next per-frame update asks for a new one.
    static bool Reward_Video_Shown;

    bool isVideoReady();
    void Show_Video_Ads();

protected:
    void start() override;
    void update() override;
};

} // namespace tessavel
