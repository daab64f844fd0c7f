/*
 * Adds the board's types to the registry passed in, one call per type, and keeps no state.
 */
#include "engine/core/Registry.h"
#include "game/GameTypes.h"
#include "game/board/DiagramCreation.h"
#include "game/board/MoveJSON.h"
#include "game/board/TestingJson.h"

namespace tessavel {

void registerBoardTypes(Registry& registry) {
    registry.add<DiagramCreation>();
    registry.add<MoveJSON>();
    registry.add<TestingJson>();
}

} // namespace tessavel
