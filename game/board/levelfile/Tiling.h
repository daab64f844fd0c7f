#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "game/board/levelfile/BoardGrid.h"

namespace tessavel {

// The ways a level's pieces can be laid so that together they cover exactly the free cells of its board. This is
// how many ways the player can finish the level: a drop is accepted wherever every cell of the piece lands on a
// free cell, so the level's picture comes out right only when its own arrangement is the only one.
//
// Pieces move by sliding only, whole rows and columns, never turning and never wrapping round a row end. The
// pieces are told apart, as the player sees them (each carries its own part of the picture): swapping two
// pieces of the same shape is another arrangement. Each piece is given as the cells it has in the level data.
//
// The search is an exact cover: every free cell covered once, every piece used once. At each step it branches on
// whichever is most constrained, the uncovered cell that the fewest placements can still cover or the piece
// that fits the fewest ways, as a person would start where there is least choice. `nodes` counts the
// placements it tried, which measures how much searching a level takes beyond its piece count (a level whose
// every step is forced takes exactly one node per piece). The most constrained choice depends only on the
// cells and the pieces' shapes, not on the order the pieces are listed in, so shuffling the tray keeps the
// figure.
struct Arrangements {
    // Every arrangement found, exact unless it reached the limit.
    std::uint64_t count = 0;
    // True when the search stopped at the limit: there may be more.
    bool capped = false;
    std::uint64_t nodes = 0;
    // The first arrangements found, up to the number asked for: each piece's cells, in the pieces' order.
    std::vector<std::vector<grid::CellSet>> found;
};

// Searches until `limit` arrangements are found (the whole search below it), keeping the first `keep`. A piece
// with no cell, or pieces whose sizes do not add up to the free cells, have no arrangement.
Arrangements findArrangements(grid::CellSet freeCells, const std::vector<grid::CellSet>& pieces,
                              std::uint64_t limit = std::numeric_limits<std::uint64_t>::max(), std::size_t keep = 0);

// How much a person has to search to finish a level, measured the way one would go about it: always fill the
// empty cell that the fewest placements can still cover (the first such cell in number order on a tie), trying
// each of those placements in turn, until every arrangement is found. Pieces slide only, as in the game.
struct SearchNeeded {
    // The placements tried. One per piece when every step is forced; each wrong try adds one.
    std::uint64_t nodes = 0;
    // True when no step ever offered a choice: the search never tried a wrong piece.
    bool forced = false;
};

// The search a level needs; the pieces must fit the free cells (sizes adding up), otherwise nothing is tried.
// Unlike `findArrangements` it never branches on a piece, so its figure is the one the level's difficulty is
// judged by; it does not depend on the order the pieces are listed in.
SearchNeeded searchNeeded(grid::CellSet freeCells, const std::vector<grid::CellSet>& pieces);

// The number of arrangements, stopping at `limit`, which bounds the work on a pathological level (eight single
// cells already have 40320).
std::uint64_t countTilings(grid::CellSet freeCells, const std::vector<grid::CellSet>& pieces,
                           std::uint64_t limit = std::numeric_limits<std::uint64_t>::max());

// The piece moved up and left as far as the grid allows: two pieces have the same shape exactly when these are
// equal.
grid::CellSet shapeKey(grid::CellSet piece);

} // namespace tessavel
