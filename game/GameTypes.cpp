#include "game/GameTypes.h"

namespace tessavel {

void registerGameTypes(Registry& registry) {
    registerBoardTypes(registry);
    registerPlayTypes(registry);
    registerProgressTypes(registry);
    registerPresentationTypes(registry);
    registerAdsTypes(registry);
    registerHostTypes(registry);
    registerShareTypes(registry);
}

} // namespace tessavel
