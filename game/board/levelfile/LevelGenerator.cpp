#include "game/board/levelfile/LevelGenerator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <stdexcept>
#include <tuple>

#include "game/board/levelfile/Tiling.h"
#include "game/board/levelfile/SeededRandom.h"

namespace tessavel {
namespace {

using grid::CellSet;

// Candidates weighed per level; more makes the search-effort preference sharper and the generator slower.
constexpr int candidatesPerLevel = 30;
// The wrong tries wanted at difficulty 0 and how many more at difficulty 1 (see searchTarget).
constexpr double searchTryBase = 1.5;
constexpr double searchTryRise = 60;
// Cuts tried per level before giving up: most random cuts of a small board fit together in more than one way,
// so many are thrown away before enough candidates with a single arrangement and a choice in them are found.
constexpr int attemptsPerLevel = 20000;

struct Targets {
    double difficulty = 0;
    bool teaching = false;
    int cells = 0;
    int hurdles = 0;
    int pieces = 0;
};

Targets targetsFor(double difficulty, bool teaching, SeededRandom& random) {
    Targets t;
    t.difficulty = difficulty;
    t.teaching = teaching;
    const double d = t.difficulty;
    t.cells = std::clamp(static_cast<int>(std::lround(8 + 30 * d)) + random.between(-2, 2), 6, 40);
    if (t.teaching) {
        t.cells = std::clamp(t.cells, 6, 11);
        t.pieces = t.cells >= 9 ? 3 : 2;
        return t;
    }
    t.hurdles = std::clamp(static_cast<int>(std::lround(d * 5 + random.unit() * 1.2 - 0.6)), 0, 6);
    const int freeCells = t.cells - t.hurdles;
    t.pieces = static_cast<int>(std::lround(2 + 6 * d + random.unit() - 0.5));
    // Pieces of five cells or more fit few places and are hard to keep inside 4 x 4, which leaves the player
    // no choice; pieces under two cells on average make a level a pile of single cells.
    t.pieces = std::max(t.pieces, (freeCells + 3) / 4);
    // Two pieces fit together without a choice almost always; past the teaching levels a level has three or
    // more.
    t.pieces = std::clamp(std::min(t.pieces, freeCells / 2), 3, maxPiecesPerLevel);
    return t;
}

// The cells of a set in number order, into a buffer the caller keeps between calls.
void listCells(CellSet set, std::vector<int>& cells) {
    cells.clear();
    for (set &= grid::allCells; set != 0; set &= set - 1) cells.push_back(__builtin_ctzll(set) + 1);
}

std::vector<int> cellsOf(CellSet set) {
    std::vector<int> cells;
    listCells(set, cells);
    return cells;
}

int neighboursIn(int cell, CellSet set) { return grid::size(grid::border(grid::bitOf(cell)) & set); }

// A blob grown from near the middle of the grid, preferring cells that touch it on several sides, so boards
// look like shapes rather than scribbles and small ones sit where the picture is.
CellSet growBoard(int size, SeededRandom& random) {
    CellSet board = grid::bitOf(grid::cellAt(random.between(2, 4), random.between(1, 4)));
    std::vector<int> frontier;
    std::vector<double> weights;
    while (grid::size(board) < size) {
        listCells(grid::border(board), frontier);
        weights.clear();
        for (int cell : frontier) {
            const int touching = neighboursIn(cell, board);
            const double dr = grid::rowOf(cell) - 3.0, dc = grid::columnOf(cell) - 2.5;
            weights.push_back(touching * touching / (1.0 + 0.25 * std::sqrt(dr * dr + dc * dc)));
        }
        board |= grid::bitOf(frontier[random.weighted(weights)]);
    }
    return board;
}

// Hurdles inside the board rather than on its rim, apart from each other, and never cutting the free cells in
// two (a cut-off pocket would have to be a piece of its own, which gives the answer away).
bool placeHurdles(CellSet board, int count, SeededRandom& random, CellSet& hurdles) {
    hurdles = 0;
    std::vector<int> cells, options;
    std::vector<double> weights;
    for (int k = 0; k < count; ++k) {
        options.clear();
        weights.clear();
        listCells(board & ~hurdles, cells);
        for (int cell : cells) {
            const CellSet rest = board & ~hurdles & ~grid::bitOf(cell);
            if (grid::size(rest) < 2 || !grid::isEdgeConnected(rest)) continue;
            const int inside = neighboursIn(cell, board);
            options.push_back(cell);
            weights.push_back(inside * inside * (neighboursIn(cell, hurdles) > 0 ? 0.05 : 1.0));
        }
        if (options.empty()) return false;
        hurdles |= grid::bitOf(options[random.weighted(weights)]);
    }
    return true;
}

int distance(int a, int b) {
    return std::abs(grid::rowOf(a) - grid::rowOf(b)) + std::abs(grid::columnOf(a) - grid::columnOf(b));
}

bool fitsTray(CellSet piece) {
    const grid::Span span = grid::spanOf(piece);
    return span.rows <= maxPieceSpan && span.columns <= maxPieceSpan;
}

// Cuts the free cells into pieces grown together from seeds spread over the board. The smallest piece that can
// still grow usually grows next, which keeps sizes even; now and then another does, which gives variety.
// Higher difficulty grows less compact, more irregular pieces. Fails when some cell is left that no piece can
// take without breaking the 4 x 4 bound.
bool cutPieces(CellSet freeCells, int count, double difficulty, SeededRandom& random, std::vector<CellSet>& pieces) {
    const std::vector<int> cells = cellsOf(freeCells);
    if (count < 1 || count > maxPiecesPerLevel || static_cast<int>(cells.size()) < count) return false;
    std::vector<int> seeds{cells[random.below(cells.size())]};
    while (static_cast<int>(seeds.size()) < count) {
        std::vector<double> weights;
        for (int cell : cells) {
            int nearest = 100;
            for (int seed : seeds) nearest = std::min(nearest, distance(cell, seed));
            weights.push_back(std::pow(static_cast<double>(nearest), 3));
        }
        seeds.push_back(cells[random.weighted(weights)]);
    }
    pieces.clear();
    CellSet taken = 0;
    for (int seed : seeds) {
        pieces.push_back(grid::bitOf(seed));
        taken |= grid::bitOf(seed);
    }

    // Buffers kept across the growth steps: this runs for every cut tried, thousands per level.
    std::array<CellSet, maxPiecesPerLevel> growth{};
    std::vector<std::size_t> growable, least;
    std::vector<int> options;
    std::vector<double> weights;
    while (taken != freeCells) {
        growable.clear();
        for (std::size_t p = 0; p < pieces.size(); ++p) {
            growth[p] = 0;
            for (CellSet open = grid::border(pieces[p]) & freeCells & ~taken; open != 0; open &= open - 1) {
                const CellSet cell = open & (~open + 1);
                if (fitsTray(pieces[p] | cell)) growth[p] |= cell;
            }
            if (growth[p] != 0) growable.push_back(p);
        }
        if (growable.empty()) return false;
        std::size_t chosen = growable[random.below(growable.size())];
        if (random.chance(0.7)) {
            int smallest = grid::cellCount + 1;
            for (std::size_t p : growable) smallest = std::min(smallest, grid::size(pieces[p]));
            least.clear();
            for (std::size_t p : growable)
                if (grid::size(pieces[p]) == smallest) least.push_back(p);
            chosen = least[random.below(least.size())];
        }
        listCells(growth[chosen], options);
        weights.clear();
        for (int cell : options) weights.push_back(std::pow(neighboursIn(cell, pieces[chosen]), 2.0 - difficulty));
        const int cell = options[random.weighted(weights)];
        pieces[chosen] |= grid::bitOf(cell);
        taken |= grid::bitOf(cell);
    }
    return true;
}

// The same level shifted anywhere on the grid gives the same key.
using ShapeKey = std::tuple<CellSet, CellSet, std::vector<CellSet>>;

ShapeKey keyOf(const LevelShape& shape) {
    int top = grid::rows, left = grid::columns;
    for (int cell : cellsOf(shape.board)) {
        top = std::min(top, grid::rowOf(cell));
        left = std::min(left, grid::columnOf(cell));
    }
    auto shift = [&](CellSet set) {
        CellSet moved = 0;
        grid::translate(set, -top, -left, moved);
        return moved;
    };
    std::vector<CellSet> pieces;
    for (CellSet piece : shape.pieces) pieces.push_back(shift(piece));
    std::sort(pieces.begin(), pieces.end());
    return {shift(shape.board), shift(shape.hurdles), std::move(pieces)};
}

struct Made {
    LevelShape shape;
    bool teaching = false;
    // How hard the level plays, by what a player faces: cells to fill, pieces to place, hurdles, and how much
    // searching finding the one way takes. Used to order a quest's levels from easy to hard.
    double hardness = 0;
};

// Search beyond one forced placement per piece, from the solver's nodes.
double searchOf(const LevelShape& shape, std::uint64_t nodes) {
    return std::log2(1.0 + static_cast<double>(nodes - std::min<std::uint64_t>(nodes, shape.pieces.size())));
}

// The wrong tries a level of this difficulty should ask for (on the log scale of `searchOf`): a couple at the
// start, steeply more towards the end, since a player who got there wants to be made to think.
double searchTarget(double difficulty) {
    return std::log2(1.0 + searchTryBase + searchTryRise * difficulty * difficulty);
}

double hardnessOf(const LevelShape& shape, std::uint64_t nodes) {
    return grid::size(shape.freeCells()) + 4.0 * static_cast<double>(shape.pieces.size()) +
           2.5 * grid::size(shape.hurdles) + 3.0 * searchOf(shape, nodes);
}

// Two pieces of one shape can always trade places, which scrambles the picture without the game noticing.
bool shapesDiffer(const std::vector<CellSet>& pieces) {
    std::set<CellSet> shapes;
    for (CellSet piece : pieces)
        if (!shapes.insert(shapeKey(piece)).second) return false;
    return true;
}

Made makeLevel(double difficulty, bool teaching, SeededRandom& random, std::set<ShapeKey>& used) {
    const Targets targets = targetsFor(difficulty, teaching, random);
    const double d = targets.difficulty;
    std::optional<Made> best;
    double bestScore = 0;
    int found = 0;
    for (int attempt = 0; found < candidatesPerLevel; ++attempt) {
        if (attempt >= attemptsPerLevel) {
            if (best) break;
            throw std::runtime_error("level generator found no level for its targets");
        }
        LevelShape shape;
        shape.board = growBoard(targets.cells, random);
        if (!placeHurdles(shape.board, targets.hurdles, random, shape.hurdles)) continue;
        if (!cutPieces(shape.freeCells(), targets.pieces, d, random, shape.pieces)) continue;
        if (!shapesDiffer(shape.pieces)) continue;
        if (used.count(keyOf(shape)) != 0) continue;
        // The level's own arrangement is always one; a second would let the player finish with a wrong picture.
        if (findArrangements(shape.freeCells(), shape.pieces, 2).count != 1) continue;
        // Teaching levels take the least searching; the others the searching nearest their target. A level
        // whose every step is forced asks the player nothing: past the teaching levels it does not count as a
        // candidate and is taken only when no other turns up.
        const SearchNeeded search = searchNeeded(shape.freeCells(), shape.pieces);
        const bool wanted = targets.teaching || !search.forced;
        if (wanted) ++found;
        const double searched = searchOf(shape, search.nodes);
        const double score = targets.teaching ? searched : std::abs(searched - searchTarget(d)) + (wanted ? 0 : 100);
        if (!best || score < bestScore) {
            best = Made{shape, targets.teaching, hardnessOf(shape, search.nodes)};
            bestScore = score;
        }
    }
    used.insert(keyOf(best->shape));
    // The tray shows pieces in list order; reading order would hint where each one goes.
    random.shuffle(best->shape.pieces);
    return *best;
}

// Orders levels by how hard they turned out; the teaching levels stay first whatever they measure.
void sortByHardness(std::vector<Made>& made) {
    std::stable_sort(made.begin(), made.end(), [](const Made& a, const Made& b) {
        if (a.teaching != b.teaching) return a.teaching;
        return a.hardness < b.hardness;
    });
}

} // namespace

double levelDifficulty(int quest, int level) {
    return 0.8 * quest / (levelQuestCount - 1) + 0.2 * level / (levelsPerQuest - 1);
}

LevelTexts textsOf(const LevelShape& shape) {
    auto list = [](CellSet set) {
        std::string out;
        for (int cell : cellsOf(set)) {
            if (!out.empty()) out += ',';
            out += std::to_string(cell);
        }
        return out;
    };
    LevelTexts texts{list(shape.hurdles), list(shape.board), ""};
    for (CellSet piece : shape.pieces) {
        if (!texts.pieces.empty()) texts.pieces += '-';
        texts.pieces += list(piece);
    }
    return texts;
}

LevelSet generateLevels(std::uint64_t seed) {
    SeededRandom random(seed);
    std::set<ShapeKey> used;
    LevelSet levels;
    for (int q = 0; q < levelQuestCount; ++q) {
        std::vector<Made> made;
        for (int l = 0; l < levelsPerQuest; ++l)
            made.push_back(makeLevel(levelDifficulty(q, l), q == 0 && l < tutorialLevels, random, used));
        // Targets carry some chance, so order the quest by how hard its levels turned out.
        sortByHardness(made);
        auto& quest = levels.quests.emplace_back();
        for (const Made& level : made) quest.push_back(textsOf(level.shape));
    }
    return levels;
}

std::vector<LevelTexts> generatePictureLevels(std::uint64_t seed) {
    SeededRandom random(seed);
    std::set<ShapeKey> used;
    std::vector<Made> made;
    for (double difficulty : pictureLevelDifficulties) made.push_back(makeLevel(difficulty, false, random, used));
    sortByHardness(made);
    std::vector<LevelTexts> levels;
    for (const Made& level : made) levels.push_back(textsOf(level.shape));
    return levels;
}

} // namespace tessavel
