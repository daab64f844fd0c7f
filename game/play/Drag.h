#pragma once
// Makes a piece follow the pointer. Bound through the piece's pointer relay: press ->
// Pointer_Down, every drag movement -> dragObjects, release -> Pointer_Up; the end of the
// drag goes to Compare::compare, which decides where the piece stays.
// While dragged a piece is at board size (scale 1), drawn over every other piece, with its
// pivot under the pointer (no grab offset is kept); dragged by a finger, it floats
// kFingerLift above the touch point instead, where the finger does not hide it. Where it
// lands is where it is drawn (Compare looks under its cells).

#include "engine/core/Component.h"

namespace tessavel {

class Drag : public Component {
    TESSAVEL_COMPONENT(Drag)
public:
    // True once the current press has moved a piece; one flag for the whole game.
    static bool isdragging;
    // How far above a finger a dragged piece floats: a board cell's height.
    static constexpr float kFingerLift = 88.0f;

    void Pointer_Down();
    void dragObjects();
    // What a drag movement does to the piece besides following the pointer: its row and
    // slot to the front, so it is drawn over every other piece, and board size. Keyboard
    // play lifts a piece the same way.
    void raise();
    // A tap without movement released below y 100 (screen pixels from the bottom) puts the
    // piece back to tray size.
    void Pointer_Up();
};

} // namespace tessavel
