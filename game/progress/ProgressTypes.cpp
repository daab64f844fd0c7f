#include "engine/core/Registry.h"
#include "game/GameTypes.h"
#include "game/progress/ChangeScene.h"

namespace tessavel {

void registerProgressTypes(Registry& registry) { registry.add<ChangeScene>(); }

} // namespace tessavel
