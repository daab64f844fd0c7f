#include "game/board/levelfile/Tiling.h"

#include <array>

namespace tessavel {
namespace {

using grid::CellSet;

// Every position of every piece on the free cells, by the cell the position starts at. Because a slide keeps
// the order of cells in reading order, each piece has at most one position per starting cell, and the search
// can always fill the first free cell not yet covered.
struct Search {
    CellSet freeCells = 0;
    std::vector<std::array<CellSet, grid::cellCount + 1>> positions;
    std::uint64_t limit = 0;
    std::uint64_t count = 0;

    void run(CellSet covered, unsigned used) {
        if (used == (1u << positions.size()) - 1) {
            ++count;
            return;
        }
        const int first = __builtin_ctzll(freeCells & ~covered) + 1;
        for (std::size_t p = 0; p < positions.size() && count < limit; ++p) {
            if (used & (1u << p)) continue;
            const CellSet at = positions[p][first];
            if (at == 0 || (at & covered) != 0) continue;
            run(covered | at, used | (1u << p));
        }
    }
};

} // namespace

std::uint64_t countTilings(CellSet freeCells, const std::vector<CellSet>& pieces, std::uint64_t limit) {
    freeCells &= grid::allCells;
    // The used-piece mask is 32 bits wide; a level has at most eight pieces anyway.
    if (pieces.empty() || pieces.size() > 31 || limit == 0) return 0;
    int total = 0;
    for (CellSet piece : pieces) {
        if ((piece & grid::allCells) == 0) return 0;
        total += grid::size(piece & grid::allCells);
    }
    if (total != grid::size(freeCells)) return 0;

    Search search;
    search.freeCells = freeCells;
    search.limit = limit;
    for (CellSet piece : pieces) {
        piece &= grid::allCells;
        const int origin = __builtin_ctzll(piece) + 1;
        auto& byStart = search.positions.emplace_back();
        byStart.fill(0);
        for (int start = grid::firstCell; start <= grid::lastCell; ++start) {
            if (!grid::contains(freeCells, start)) continue;
            CellSet moved = 0;
            if (!grid::translate(piece, grid::rowOf(start) - grid::rowOf(origin),
                                 grid::columnOf(start) - grid::columnOf(origin), moved))
                continue;
            if ((moved & ~freeCells) == 0) byStart[start] = moved;
        }
    }
    search.run(0, 0);
    return search.count;
}

} // namespace tessavel
