/*
 * Adds the ads component types to the registry passed in; it keeps no state of its own.
 */
#include "engine/core/Registry.h"
#include "game/GameTypes.h"
#include "game/ads/Ads.h"
#include "game/ads/Ads_Script.h"
#include "game/ads/AdsClient.h"

namespace tessavel {

void registerAdsTypes(Registry& registry) {
    registry.add<Ads>();
    registry.add<Ads_Script>();
    registry.add<AdsClient>();
}

} // namespace tessavel
