/*
 * Adds the progress component types to the engine's registry. A new component of this group needs
 * its header above and its own add line to be registered along with them.
 */
#include "engine/core/Registry.h"
#include "game/GameTypes.h"
#include "game/progress/ChangeScene.h"
#include "game/progress/ClosePanel.h"
#include "game/progress/CoinsManager.h"
#include "game/progress/Score.h"
#include "game/progress/OpenPanel.h"
#include "game/progress/ShopPanel.h"

namespace tessavel {

void registerProgressTypes(Registry& registry) {
    registry.add<ChangeScene>();
    registry.add<ClosePanel>();
    registry.add<Score>();
    registry.add<ShopPanel>();
    registry.add<OpenPanel>();
    registry.add<CoinsManager>();
}

} // namespace tessavel
