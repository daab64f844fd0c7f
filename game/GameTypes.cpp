/*
 * Gathers the game's registration by running each folder's function on the same registry; set-up
 * passes the engine on to the my-pictures part alone.
 */
#include "game/GameTypes.h"

#include "game/mypics/MyPictures.h"

namespace tessavel {

void registerGameTypes(Registry& registry) {
    registerBoardTypes(registry);
    registerPlayTypes(registry);
    registerProgressTypes(registry);
    registerPresentationTypes(registry);
    registerAdsTypes(registry);
    registerHostTypes(registry);
    registerShareTypes(registry);
    registerMyPicturesTypes(registry);
}

void setUpGame(Engine& engine) { setUpMyPictures(engine); }

} // namespace tessavel
