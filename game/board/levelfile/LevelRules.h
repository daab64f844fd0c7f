#pragma once

#include <optional>
#include <vector>

#include "game/board/levelfile/BoardGrid.h"
#include "game/board/levelfile/LevelFile.h"

namespace tessavel {

// The tray has two rows of four places, and a piece rests in its place at half size, so it may span at most
// four rows and four columns of the board.
inline constexpr int maxPiecesPerLevel = 8;
inline constexpr int maxPieceSpan = 4;

// A level's geometry as cell sets: what the board shows, which of its cells are hurdles, and the pieces in
// piece-list order.
struct LevelShape {
    grid::CellSet board = 0;
    grid::CellSet hurdles = 0;
    std::vector<grid::CellSet> pieces;

    // The cells the pieces must cover.
    grid::CellSet freeCells() const { return board & ~hurdles; }
    bool operator==(const LevelShape&) const = default;
};

// The geometry of a level whose every part is a plain cell number, or nothing when one is not. It checks no
// other rule: a shape may still break them.
std::optional<LevelShape> shapeOf(const LevelTexts& texts);

// Every rule one level breaks: each part a plain cell number 1 to 42, none listed twice, at least one board
// cell and an edge-connected board, hurdles on the board, 1 to 8 pieces of at least one cell, pieces only on
// the board's free cells and covering all of them, each piece edge-connected and within 4 x 4 cells.
std::vector<LevelFault> checkLevel(int quest, int level, const LevelTexts& texts);

// The fault of a level whose pieces cover its free cells in a second way besides its own arrangement (the
// player could finish it with a scrambled picture), naming that arrangement's cells written as a piece list;
// nothing when the level's own arrangement is its only one. Pieces of one shape can always trade places, so a
// level with two of them has one. The shape must keep every rule of `checkLevel`.
std::optional<LevelFault> checkArrangement(int quest, int level, const LevelShape& shape);

// Every rule a read file breaks: what the reader found, every level's rules, one arrangement per level (for a
// level that keeps its other rules), and no two levels alike (same board, hurdles and pieces, whatever order the
// cells are written in).
std::vector<LevelFault> checkLevelFile(const LevelFileContents& contents);
std::vector<LevelFault> checkLevelSet(const LevelSet& levels);

} // namespace tessavel
