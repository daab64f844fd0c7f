#include "game/board/levelfile/Tiling.h"

#include <array>
#include <climits>

namespace tessavel {
namespace {

using grid::CellSet;

// One way one piece can lie on the free cells.
struct Placement {
    CellSet cells = 0;
    int piece = 0;
};

struct Search {
    CellSet freeCells = 0;
    std::vector<CellSet> shapes;
    std::uint64_t limit = 0;
    std::size_t keep = 0;
    std::vector<CellSet> current;
    Arrangements result;
    // The placements left after each depth's choice, kept so that the search allocates once per depth.
    std::vector<std::vector<Placement>> left;

    // `options` holds every placement of an unused piece that overlaps nothing laid so far.
    void run(const std::vector<Placement>& options, CellSet covered, unsigned used, std::size_t depth = 0) {
        if (covered == freeCells) {
            // The sizes add up to the free cells, so every piece lies on the board.
            ++result.count;
            if (result.found.size() < keep) result.found.push_back(current);
            return;
        }
        std::array<int, grid::cellCount + 1> byCell{};
        std::array<int, 32> byPiece{};
        for (const Placement& option : options) {
            ++byPiece[static_cast<std::size_t>(option.piece)];
            for (CellSet set = option.cells; set != 0; set &= set - 1) ++byCell[__builtin_ctzll(set) + 1];
        }
        int fewest = INT_MAX, cell = 0, piece = -1;
        for (CellSet open = freeCells & ~covered; open != 0; open &= open - 1) {
            const int c = __builtin_ctzll(open) + 1;
            if (byCell[c] < fewest) {
                fewest = byCell[c];
                cell = c;
            }
        }
        // A cell wins a tie with a piece; among pieces the smaller shape key does, so the choice never depends
        // on the order pieces are listed in.
        for (std::size_t p = 0; p < shapes.size(); ++p) {
            if (used & (1u << p)) continue;
            const bool fewer = byPiece[p] < fewest;
            const bool tie = byPiece[p] == fewest && piece >= 0 && shapes[p] < shapes[static_cast<std::size_t>(piece)];
            if (fewer || tie) {
                fewest = byPiece[p];
                piece = static_cast<int>(p);
            }
        }
        if (fewest == 0) return;

        std::vector<Placement>& next = left[depth];
        for (const Placement& option : options) {
            if (result.count >= limit) return;
            const bool branch = piece >= 0 ? option.piece == piece : grid::contains(option.cells, cell);
            if (!branch) continue;
            ++result.nodes;
            next.clear();
            for (const Placement& other : options)
                if (other.piece != option.piece && (other.cells & option.cells) == 0) next.push_back(other);
            current[static_cast<std::size_t>(option.piece)] = option.cells;
            run(next, covered | option.cells, used | (1u << option.piece), depth + 1);
        }
    }
};

// Every slide of each piece's shape that lies on the free cells, in reading order of where it starts.
std::vector<Placement> placementsOf(CellSet freeCells, const std::vector<CellSet>& pieces) {
    std::vector<Placement> options;
    for (std::size_t p = 0; p < pieces.size(); ++p) {
        const CellSet shape = shapeKey(pieces[p]);
        for (int down = 0; down < grid::rows; ++down)
            for (int right = 0; right < grid::columns; ++right) {
                CellSet moved = 0;
                if (grid::translate(shape, down, right, moved) && (moved & ~freeCells) == 0)
                    options.push_back({moved, static_cast<int>(p)});
            }
    }
    return options;
}

// The cell-first search of `searchNeeded`: the same walk as `Search` without ever choosing a piece.
struct CellFirstSearch {
    CellSet freeCells = 0;
    std::uint64_t nodes = 0;
    bool choice = false;
    std::vector<std::vector<Placement>> left;

    void run(const std::vector<Placement>& options, CellSet covered, std::size_t depth = 0) {
        if (covered == freeCells) return;
        std::array<int, grid::cellCount + 1> byCell{};
        for (const Placement& option : options)
            for (CellSet set = option.cells; set != 0; set &= set - 1) ++byCell[__builtin_ctzll(set) + 1];
        int fewest = INT_MAX, cell = 0;
        for (CellSet open = freeCells & ~covered; open != 0; open &= open - 1) {
            const int c = __builtin_ctzll(open) + 1;
            if (byCell[c] < fewest) {
                fewest = byCell[c];
                cell = c;
            }
        }
        if (fewest == 0) return;
        choice = choice || fewest > 1;
        std::vector<Placement>& next = left[depth];
        for (const Placement& option : options) {
            if (!grid::contains(option.cells, cell)) continue;
            ++nodes;
            next.clear();
            for (const Placement& other : options)
                if (other.piece != option.piece && (other.cells & option.cells) == 0) next.push_back(other);
            run(next, covered | option.cells, depth + 1);
        }
    }
};

} // namespace

SearchNeeded searchNeeded(CellSet freeCells, const std::vector<CellSet>& pieces) {
    freeCells &= grid::allCells;
    int total = 0;
    for (CellSet piece : pieces) total += grid::size(piece);
    if (pieces.empty() || total != grid::size(freeCells)) return {};
    CellFirstSearch search;
    search.freeCells = freeCells;
    // Each depth lays one piece, so there are never more depths than pieces.
    search.left.resize(pieces.size() + 1);
    search.run(placementsOf(freeCells, pieces), 0);
    return {search.nodes, !search.choice};
}

CellSet shapeKey(CellSet piece) {
    piece &= grid::allCells;
    if (piece == 0) return 0;
    while (grid::translate(piece, -1, 0, piece)) {}
    while (grid::translate(piece, 0, -1, piece)) {}
    return piece;
}

Arrangements findArrangements(CellSet freeCells, const std::vector<CellSet>& pieces, std::uint64_t limit,
                              std::size_t keep) {
    freeCells &= grid::allCells;
    Arrangements none;
    // The used-piece mask is 32 bits wide; a level has at most eight pieces anyway.
    if (pieces.empty() || pieces.size() > 31 || limit == 0) return none;
    int total = 0;
    for (CellSet piece : pieces) {
        if ((piece & grid::allCells) == 0) return none;
        total += grid::size(piece & grid::allCells);
    }
    if (total != grid::size(freeCells)) return none;

    Search search;
    search.freeCells = freeCells;
    search.limit = limit;
    search.keep = keep;
    search.current.assign(pieces.size(), 0);
    search.left.resize(pieces.size() + 1);
    for (CellSet piece : pieces) search.shapes.push_back(shapeKey(piece));
    search.run(placementsOf(freeCells, pieces), 0, 0);
    search.result.capped = search.result.count >= limit;
    return search.result;
}

std::uint64_t countTilings(CellSet freeCells, const std::vector<CellSet>& pieces, std::uint64_t limit) {
    return findArrangements(freeCells, pieces, limit).count;
}

} // namespace tessavel
