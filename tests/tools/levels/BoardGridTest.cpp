/*
 * Pins down the arithmetic of a board 6 cells wide and 7 high. Cells are numbered from 1, as row *
 * 6 + column + 1, which leaves 0 free to mean no cell. Sets of cells are written as number lists
 * and tested for connection, extent and sliding.
 */
#include "game/board/levelfile/BoardGrid.h"

#include <gtest/gtest.h>

#include "tests/tools/levels/TestLevels.h"

namespace tessavel {
namespace {

using testing::cells;

TEST(BoardGrid, NumbersCellsRowByRowFromTheTopLeft) {
    EXPECT_EQ(grid::rowOf(1), 0);
    EXPECT_EQ(grid::columnOf(1), 0);
    EXPECT_EQ(grid::rowOf(6), 0);
    EXPECT_EQ(grid::columnOf(6), 5);
    EXPECT_EQ(grid::rowOf(7), 1);
    EXPECT_EQ(grid::columnOf(7), 0);
    EXPECT_EQ(grid::rowOf(42), 6);
    EXPECT_EQ(grid::columnOf(42), 5);
    for (int cell = grid::firstCell; cell <= grid::lastCell; ++cell)
        EXPECT_EQ(grid::cellAt(grid::rowOf(cell), grid::columnOf(cell)), cell);
    EXPECT_EQ(grid::cellAt(-1, 0), 0);
    EXPECT_EQ(grid::cellAt(0, 6), 0);
    EXPECT_EQ(grid::cellAt(7, 0), 0);
}

TEST(BoardGrid, NeighboursStopAtTheGridEdgeAndNeverWrapARow) {
    using N = std::array<int, 4>; // up, down, left, right
    // Order is up, down, left, right. Cell 6 has no right neighbour although 7 is the next number.
    EXPECT_EQ(grid::neighbours(1), (N{0, 7, 0, 2}));
    EXPECT_EQ(grid::neighbours(6), (N{0, 12, 5, 0}));
    EXPECT_EQ(grid::neighbours(7), (N{1, 13, 0, 8}));
    EXPECT_EQ(grid::neighbours(42), (N{36, 0, 41, 0}));
    EXPECT_EQ(grid::neighbours(20), (N{14, 26, 19, 21}));
}

TEST(BoardGrid, ConnectivitySpanAndSlides) {
    EXPECT_TRUE(grid::isEdgeConnected(cells("8,9,15")));
    EXPECT_FALSE(grid::isEdgeConnected(cells("6,7"))); // consecutive numbers across a row end
    EXPECT_FALSE(grid::isEdgeConnected(cells("1,8"))); // corners touch, edges do not
    // An empty set counts as not connected.
    EXPECT_FALSE(grid::isEdgeConnected(0));
    EXPECT_EQ(grid::spanOf(cells("2,9,16,23")).rows, 4);
    EXPECT_EQ(grid::spanOf(cells("2,9,16,23")).columns, 4);
    grid::CellSet moved = 0;
    // One row down and four columns right adds 6 + 4 to each number: 1, 2, 7 become 11, 12, 17.
    EXPECT_TRUE(grid::translate(cells("1,2,7"), 1, 4, moved));
    EXPECT_EQ(moved, cells("11,12,17"));
    // A slide fails as a whole if one cell leaves the grid, here 6 past the right edge.
    EXPECT_FALSE(grid::translate(cells("5,6"), 0, 1, moved));
    EXPECT_FALSE(grid::translate(cells("37"), 1, 0, moved));
}

} // namespace
} // namespace tessavel
