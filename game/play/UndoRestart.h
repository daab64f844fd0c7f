#pragma once
// The game screen's Undo and Restart, for the buttons of its top bar. Undo takes back the
// latest accepted drop still standing: that piece goes back to its tray slot at tray size
// and the board cells it covered are "Empty" again. Restart does so for every piece on the
// board. Neither touches the hints: cells already shown stay shown, and nothing is charged.
// Both do nothing once the level is complete (every piece placed), or when nothing lies on
// the board; then no sound plays either.

#include "engine/assets/AudioClip.h"
#include "engine/core/Component.h"

#include <vector>

namespace tessavel {

class Compare;

class UndoRestart : public Component {
    TESSAVEL_COMPONENT(UndoRestart)
public:
    // Played when a piece goes back (the sound of a refused drop).
    std::shared_ptr<AudioClip> ReturnSound;

    void Undo();
    void Restart();

private:
    // The level's pieces that lie on the board, or none once the level is complete.
    std::vector<Compare*> placedPieces() const;
    void playReturn();
};

} // namespace tessavel
