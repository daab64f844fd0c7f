#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "game/board/levelfile/BoardGrid.h"

namespace tessavel {

// Counts the ways a level's pieces can be laid so that together they cover exactly the free cells of its board.
// This is how many ways the player can finish the level: a drop is accepted wherever every cell of the piece
// lands on a free cell, so a level with many tilings forgives more guessing than one with a single tiling.
//
// Pieces move by sliding only, whole rows and columns, never turning and never wrapping round a row end. The
// pieces are told apart, as the player sees them (each carries its own part of the picture): swapping two
// pieces of the same shape is another tiling. Each piece is given as the cells it has in the level data.
//
// Counting stops once it reaches `limit`, which bounds the work on a pathological level (eight single cells
// already have 40320 tilings). A piece with no cell, or pieces whose sizes do not add up to the free cells,
// give 0.
std::uint64_t countTilings(grid::CellSet freeCells, const std::vector<grid::CellSet>& pieces,
                           std::uint64_t limit = std::numeric_limits<std::uint64_t>::max());

} // namespace tessavel
