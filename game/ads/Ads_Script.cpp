/*
 * Passes the game's video requests to the AdsClient and starts the reload after a video closes.
 * start() publishes this component through `current` and settles which client it uses; update()
 * then polls the flag the client sets on closing. Without a client, isVideoReady() is false and a
 * show request is only logged.
 */
#include "game/ads/Ads_Script.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace tessavel {

Handle<Ads_Script> Ads_Script::current;
bool Ads_Script::Reward_Video_Shown = false;

void Ads_Script::describe(TypeBuilder<Ads_Script>& type) {
    type.field("ads", &Ads_Script::ads)
        .op("isVideoReady", &Ads_Script::isVideoReady)
        .op("Show_Video_Ads", &Ads_Script::Show_Video_Ads)
        .staticField("current", &Ads_Script::current)
        .staticField("Reward_Video_Shown", &Ads_Script::Reward_Video_Shown);
}

void Ads_Script::start() {
    current = this;
    // A template whose `ads` was left unset still has its client beside this component.
    if (!ads) ads = object().getComponent<AdsClient>();
    if (!ads) Log::error("Ads_Script " + object().debugPath() + ": no AdsClient (ads); no video can be shown");
    if (!object().parent()) engine().keepAcrossLoads(object());
}

void Ads_Script::update() {
    if (!Reward_Video_Shown) return;
    // Cleared before the request, so one closing leads to one load, not one per frame.
    Reward_Video_Shown = false;
    if (ads) ads->RequestRewardBasedVideo();
}

bool Ads_Script::isVideoReady() { return ads && ads->rewardBasedVideo && ads->rewardBasedVideo->isLoaded(); }

void Ads_Script::Show_Video_Ads() {
    if (ads) ads->ShowRewardBasedVideo();
    else Log::diagnostic("Reward based video ad is not ready yet.");
}

} // namespace tessavel
