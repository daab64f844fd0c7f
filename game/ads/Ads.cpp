/*
 * Copies a scene's template into the ads object when the component is created, with a flag in
 * GlobalValues as the guard. The flag is set only once the copy exists, so a failed try blocks
 * nobody.
 */
#include "game/ads/Ads.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Settings.h"
#include "game/ads/GlobalValues.h"

namespace tessavel {

void Ads::describe(TypeBuilder<Ads>& type) {
    type.field("myAds", &Ads::myAds)
        .staticField("adsActive", &GlobalValues::adsActive)
        .staticField("videoID", &GlobalValues::videoID);
}

void Ads::onCreate() {
    if (GlobalValues::adsActive) return;
    SceneObject* original = myAds.get();
    if (!original) {
        // Left for a later scene whose Ads has its template.
        Log::error("Ads " + object().debugPath() + ": no template of the ads object (myAds)");
        return;
    }
    // Stored before the copy is made, because the client on it loads with videoID. An empty
    // setting keeps the present value.
    if (const Settings* settings = engine().service<Settings>())
        if (std::string id = settings->get("adUnitId"); !id.empty()) GlobalValues::videoID = id;
    SceneObject* ads = engine().instantiate(*original);
    ads->setName("Ads");
    GlobalValues::adsActive = true;
}

} // namespace tessavel
