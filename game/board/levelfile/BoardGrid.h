#pragma once

#include <array>
#include <cstdint>

namespace tessavel {

// The one numbering of the board's fixed grid that the level data, the board, the hint layer, the level tools
// and every preview share: 42 cells in 6 columns and 7 rows, cell n (1 to 42) in row (n-1)/6 from the top and
// column (n-1)%6 from the left. A set of cells fits in 64 bits (bit n-1 for cell n), which the checks and the
// tiling counter use.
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

// The edge neighbours of every cell of a set that are not in it.
constexpr CellSet border(CellSet set) {
  CellSet out = 0;
  for (int cell = firstCell; cell <= lastCell; ++cell) {
    if (!contains(set, cell)) continue;
    for (int n : neighbours(cell))
      if (n != 0) out |= bitOf(n);
  }
  return out & ~set;
}

// True when the set is not empty and every cell reaches every other through edge neighbours inside it.
constexpr bool isEdgeConnected(CellSet set) {
  if (set == 0) return false;
  CellSet reached = set & (~set + 1);  // lowest cell
  for (;;) {
    const CellSet grown = reached | (border(reached) & set);
    if (grown == reached) break;
    reached = grown;
  }
  return reached == set;
}

// The set moved by whole rows and columns; false when a cell would leave the grid (a move never wraps a row).
constexpr bool translate(CellSet set, int rowStep, int columnStep, CellSet& moved) {
  moved = 0;
  for (int cell = firstCell; cell <= lastCell; ++cell) {
    if (!contains(set, cell)) continue;
    const int target = cellAt(rowOf(cell) + rowStep, columnOf(cell) + columnStep);
    if (target == 0) return false;
    moved |= bitOf(target);
  }
  return true;
}

constexpr int size(CellSet set) { return __builtin_popcountll(set); }

// Height and width of the smallest rectangle of the grid that holds the set; {0, 0} for the empty set.
struct Span {
  int rows = 0;
  int columns = 0;
};
constexpr Span spanOf(CellSet set) {
  int top = rows, bottom = -1, left = columns, right = -1;
  for (int cell = firstCell; cell <= lastCell; ++cell) {
    if (!contains(set, cell)) continue;
    const int r = rowOf(cell), c = columnOf(cell);
    top = r < top ? r : top;
    bottom = r > bottom ? r : bottom;
    left = c < left ? c : left;
    right = c > right ? c : right;
  }
  if (bottom < 0) return {};
  return {bottom - top + 1, right - left + 1};
}

}  // namespace grid
}  // namespace tessavel
