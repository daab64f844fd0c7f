#pragma once
// Makes a piece follow the pointer. Bound through the piece's pointer relay: press ->
// Pointer_Down, every drag movement -> dragObjects, release -> Pointer_Up; the end of the
// drag goes to Compare::compare, which decides where the piece stays.
// While dragged a piece is at board size (scale 1), drawn over every other piece, with its
// pivot under the pointer (no grab offset is kept).

#include "engine/core/Component.h"

namespace tessavel {

class Drag : public Component {
    TESSAVEL_COMPONENT(Drag)
public:
    // True once the current press has moved a piece; one flag for the whole game.
    static bool isdragging;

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
