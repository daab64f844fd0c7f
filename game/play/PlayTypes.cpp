/*
 * Enters the gameplay components in the engine's registry through one function, registerPlayTypes,
 * with one add call per component type. A gameplay component added to this list needs both its
 * header included here and its own add line.
 */
#include "engine/core/Registry.h"
#include "game/GameTypes.h"
#include "game/play/ChangeLevel.h"
#include "game/play/ColliderCollision.h"
#include "game/play/Compare.h"
#include "game/play/Drag.h"
#include "game/play/FinishedPicture.h"
#include "game/play/LastLevel.h"
#include "game/play/Level.h"
#include "game/play/PercentCalculation.h"
#include "game/play/PieceKeys.h"
#include "game/play/PieceLift.h"
#include "game/play/UndoRestart.h"

namespace tessavel {

void registerPlayTypes(Registry& registry) {
    registry.add<ChangeLevel>();
    registry.add<ColliderCollision>();
    registry.add<Compare>();
    registry.add<Drag>();
    registry.add<FinishedPicture>();
    registry.add<LastLevel>();
    registry.add<Level>();
    registry.add<PercentCalculation>();
    registry.add<PieceKeys>();
    registry.add<PieceLift>();
    registry.add<UndoRestart>();
}

} // namespace tessavel
