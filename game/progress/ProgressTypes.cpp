#include "engine/core/Registry.h"
#include "game/GameTypes.h"
#include "game/progress/ChangeScene.h"
#include "game/progress/ClosePanel.h"
#include "game/progress/Score.h"

namespace tessavel {

void registerProgressTypes(Registry& registry) {
    registry.add<ChangeScene>();
    registry.add<ClosePanel>();
    registry.add<Score>();
}

} // namespace tessavel
