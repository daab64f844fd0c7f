#pragma once
// The game screen's pieces by keyboard or gamepad. Sits on the colour tray (its object holds
// the pieces' slots); `board` is the board whose cells the pieces land on.
//
//   - Tab (Next) lifts a piece, Shift+Tab (Previous) goes the other way, in the reading order
//     of the tray's slots. The pieces are one place of the screen's Tab order (a
//     FocusSequence at the tray): from the button before them Tab lifts the first piece, from
//     the button after them Shift+Tab the last. With none lifted and the ring on nothing,
//     Tab lifts the next piece still in the tray after the one lifted last (round the tray;
//     the first when none was). A second Tab sends the lifted piece back where it came from
//     and lifts the next piece, in the tray or on the board (so a piece put in a wrong place
//     can be moved); after the last the focus goes on to the next button of the screen.
//   - A piece is lifted as a drag lifts it (board size, over every other piece, its shadow
//     under it) and floats over the board, each cell just above a board cell, a little
//     see-through so that the light under it shows: a piece from the
//     tray at the first place, in reading order, where it would fit, else at the grid's
//     top left; a piece from the board where it lies. The board's landing light shows the
//     cells a drop would take now (PieceLift), decided by the same probe as the drop.
//   - The arrows move the lifted piece one cell at a time, never off the board's grid.
//   - Enter (Press) drops it: the same drop evaluation as the end of a drag
//     (Compare::compare), then the light goes out.
// "Sends back" means: a piece from the tray returns to its slot at tray size; a piece from
// the board lies again on the cells it covers (which it never gave up while lifted). The
// lifted piece holds the focus ring. Keys do nothing to the pieces until the tray is laid
// out, once the level is solved (their pointer relays are gone), while a panel lies over
// them, or while the pointer is pressed; a pointer press while a piece is lifted sends it
// back first.

#include "engine/core/Component.h"
#include "engine/ui/FocusNavigator.h"

#include <cstdint>
#include <vector>

namespace tessavel {

class Compare;

class PieceKeys : public Component, public KeyHandler, public Focusable, public FocusSequence {
    TESSAVEL_COMPONENT(PieceKeys)
public:
    ObjectHandle board;
    // The piece lifted by keys now, or none.
    ObjectHandle held;

    void pickNext();
    void pickPrevious();
    // Drops the lifted piece as a drag's end does; nothing when none is lifted.
    void drop();
    // Sends the lifted piece back; nothing when none is lifted.
    void sendBack();
    // Moves the lifted piece by whole cells (x right, y down); false, and nothing moves, when
    // that would take a cell of it off the grid or none is lifted.
    bool moveBy(int columns, int rows);

    bool onKey(UiKey key) override;
    bool canTakeFocus() const override { return static_cast<bool>(held); }
    ScreenBox focusBox() const override;
    void pressFocused() override { drop(); }

    ScreenBox sequenceBox() const override;
    bool enterSequence(int by) override;
    bool stepSequence(int by) override;

protected:
    void update() override;

private:
    // The level's pieces in the reading order of their slots.
    std::vector<Compare*> pieces() const;
    bool canLift(const Compare& piece) const;
    void pick(int by);
    void lift(Compare& piece);
    void placeAt(int row, int column);
    void release();
    // Where the board's first cell lies and the step to the next cell to the right and
    // below; false when the board cannot say (no board, or not all its cells).
    bool gridStep(glm::vec2& origin, glm::vec2& step) const;

    struct Offset {
        int row, column;
    };
    std::vector<Offset> cells_;   // each cell of the lifted piece, in cells from its first cell
    glm::vec2 firstOffset_{0.0f}; // the first cell's place in the piece (board size)
    int row_ = 0, column_ = 0;    // the grid place of the lifted piece's first cell
    std::uint64_t pressesAtLift_ = 0;
    ObjectHandle lastLifted_;
};

} // namespace tessavel
