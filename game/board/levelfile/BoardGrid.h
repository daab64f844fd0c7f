#pragma once

#include <array>
#include <cstdint>

namespace tessavel {

// The one numbering of the board's fixed grid that the level data, the board, the hint layer, the level tools
// and every preview share: 42 cells in 6 columns and 7 rows, cell n (1 to 42) in row (n-1)/6 from the top and
// column (n-1)%6 from the left. A set of cells fits in 64 bits (bit n-1 for cell n), which the checks and the
// arrangement solver use.
namespace grid {

inline constexpr int columns = 6;
inline constexpr int rows = 7;
inline constexpr int cellCount = columns * rows;
inline constexpr int firstCell = 1;
inline constexpr int lastCell = cellCount;

using CellSet = std::uint64_t;

constexpr bool isCell(int cell) { return cell >= firstCell && cell <= lastCell; }
constexpr int rowOf(int cell) { return (cell - 1) / columns; }
constexpr int columnOf(int cell) { return (cell - 1) % columns; }
constexpr bool isPlace(int row, int column) { return row >= 0 && row < rows && column >= 0 && column < columns; }
// The cell at a row and column; 0 when the place lies outside the grid.
constexpr int cellAt(int row, int column) { return isPlace(row, column) ? row * columns + column + 1 : 0; }

constexpr CellSet bitOf(int cell) { return CellSet{1} << (cell - 1); }
constexpr bool contains(CellSet set, int cell) { return isCell(cell) && (set & bitOf(cell)) != 0; }
inline constexpr CellSet allCells = (CellSet{1} << cellCount) - 1;

// The edge neighbours of a cell, up, down, left, right, with 0 where the grid ends.
constexpr std::array<int, 4> neighbours(int cell) {
    const int r = rowOf(cell);
    const int c = columnOf(cell);
    return {cellAt(r - 1, c), cellAt(r + 1, c), cellAt(r, c - 1), cellAt(r, c + 1)};
}

constexpr CellSet rowMask(int row) { return CellSet{0x3F} << (row * columns); }
// A table, since the shifts below ask for the edge columns at every step of the generator's and the solver's
// searches.
inline constexpr std::array<CellSet, columns> columnMasks = [] {
    std::array<CellSet, columns> masks{};
    for (int column = 0; column < columns; ++column)
        for (int row = 0; row < rows; ++row)
            masks[static_cast<std::size_t>(column)] |= CellSet{1} << (row * columns + column);
    return masks;
}();
constexpr CellSet columnMask(int column) { return columnMasks[static_cast<std::size_t>(column)]; }

// The set moved one place up, down, left or right; cells pushed off the grid are dropped, and none wraps
// round a row end.
constexpr CellSet shiftedUp(CellSet set) { return set >> columns; }
constexpr CellSet shiftedDown(CellSet set) { return (set << columns) & allCells; }
constexpr CellSet shiftedLeft(CellSet set) { return (set & ~columnMask(0)) >> 1; }
constexpr CellSet shiftedRight(CellSet set) { return (set & ~columnMask(columns - 1)) << 1; }

// The edge neighbours of every cell of a set that are not in it.
constexpr CellSet border(CellSet set) {
    set &= allCells;
    return (shiftedUp(set) | shiftedDown(set) | shiftedLeft(set) | shiftedRight(set)) & ~set;
}

// True when the set is not empty and every cell reaches every other through edge neighbours inside it.
constexpr bool isEdgeConnected(CellSet set) {
    set &= allCells;
    if (set == 0) return false;
    CellSet reached = set & (~set + 1); // lowest cell
    for (;;) {
        const CellSet grown = reached | (border(reached) & set);
        if (grown == reached) break;
        reached = grown;
    }
    return reached == set;
}

// The set moved by whole rows and columns into `moved`; false, leaving `moved` as it was, when a cell would
// leave the grid (a move never wraps round a row end).
constexpr bool translate(CellSet set, int rowStep, int columnStep, CellSet& moved) {
    CellSet out = set & allCells;
    for (; columnStep > 0; --columnStep) {
        if (out & columnMask(columns - 1)) return false;
        out <<= 1;
    }
    for (; columnStep < 0; ++columnStep) {
        if (out & columnMask(0)) return false;
        out >>= 1;
    }
    for (; rowStep > 0; --rowStep) {
        if (out & rowMask(rows - 1)) return false;
        out <<= columns;
    }
    for (; rowStep < 0; ++rowStep) {
        if (out & rowMask(0)) return false;
        out >>= columns;
    }
    moved = out;
    return true;
}

constexpr int size(CellSet set) { return __builtin_popcountll(set & allCells); }

// Height and width of the smallest rectangle of the grid that holds the set; {0, 0} for the empty set.
struct Span {
    int rows = 0;
    int columns = 0;
};
constexpr Span spanOf(CellSet set) {
    int top = -1, bottom = -1, left = -1, right = -1;
    for (int row = 0; row < rows; ++row)
        if (set & rowMask(row)) {
            if (top < 0) top = row;
            bottom = row;
        }
    for (int column = 0; column < columns; ++column)
        if (set & columnMask(column)) {
            if (left < 0) left = column;
            right = column;
        }
    if (top < 0) return {};
    return {bottom - top + 1, right - left + 1};
}

static_assert(border(bitOf(6)) == (bitOf(5) | bitOf(12)), "no wrap at the right end of a row");
static_assert(border(bitOf(7)) == (bitOf(1) | bitOf(8) | bitOf(13)), "no wrap at the left end of a row");

} // namespace grid
} // namespace tessavel
