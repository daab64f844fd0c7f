/*
 * Takes pieces back from the board to the tray, either the last one placed or all of them. Both
 * operations start from placedPieces(), so an empty result covers the empty board and the finished
 * level alike, and they end in one shared return sound.
 */
#include "game/play/UndoRestart.h"

#include "engine/core/Engine.h"
#include "game/play/Compare.h"
#include "game/presentation/SoundsManager.h"

#include <algorithm>

namespace tessavel {

void UndoRestart::describe(TypeBuilder<UndoRestart>& type) {
    type.field("ReturnSound", &UndoRestart::ReturnSound).op("Undo", &UndoRestart::Undo).op("Restart", &UndoRestart::Restart);
}

std::vector<Compare*> UndoRestart::placedPieces() const {
    // The level's pieces are the active ones: the tray's unused slots stay inactive.
    std::vector<Compare*> pieces = engine().findComponents<Compare>();
    // Replace marks a placed piece. With 3 of 5 placed, the 3 are returned; with 5 of 5, none,
    // which locks a finished level.
    const bool complete = !pieces.empty() && std::all_of(pieces.begin(), pieces.end(), [](const Compare* c) { return c->Replace; });
    if (complete) return {};
    std::erase_if(pieces, [](const Compare* c) { return !c->Replace; });
    return pieces;
}

void UndoRestart::Undo() {
    const std::vector<Compare*> placed = placedPieces();
    if (placed.empty()) return;
    // The greatest placedAt() is the latest drop; the early return above guarantees an element to
    // dereference.
    Compare* latest = *std::max_element(placed.begin(), placed.end(),
                                        [](const Compare* a, const Compare* b) { return a->placedAt() < b->placedAt(); });
    latest->sendToTray();
    playReturn();
}

void UndoRestart::Restart() {
    const std::vector<Compare*> placed = placedPieces();
    if (placed.empty()) return;
    for (Compare* piece : placed) piece->sendToTray();
    playReturn();
}

void UndoRestart::playReturn() {
    if (SoundsManager* sounds = SoundsManager::instance.get()) sounds->PlaySFX1(ReturnSound);
}

} // namespace tessavel
