/*
 * Computes the figures that describe each level's difficulty and prints them as a table.
 * solveLevels walks the file and returns one LevelStats per selected level, in order of quest and
 * level; difficultyTable prints them row by row while a Means per quest adds them up for the
 * closing lines. The table relies on that order, since it starts a new section whenever the quest
 * number changes.
 */
#include "tools/levels/SolveTable.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

#include "game/board/levelfile/LevelRules.h"
#include "game/board/levelfile/Tiling.h"

namespace tessavel {
namespace {

// Running totals for one quest. Despite the name the doubles hold sums, and mean() divides them
// when a line is printed.
struct Means {
    int levels = 0;
    int invalid = 0;
    double boardCells = 0, hurdles = 0, pieces = 0, shapes = 0, nodes = 0;
    std::uint64_t mostArrangements = 0, mostNodes = 0;
    int oneArrangement = 0;

    void add(const LevelStats& s) {
        // An invalid level is only counted. Its zeros would otherwise pull the means down.
        if (!s.valid) {
            ++invalid;
            return;
        }
        ++levels;
        boardCells += s.boardCells;
        hurdles += s.hurdles;
        pieces += s.pieces;
        shapes += s.shapes;
        nodes += static_cast<double>(s.nodes);
        mostArrangements = std::max(mostArrangements, s.arrangements);
        mostNodes = std::max(mostNodes, s.nodes);
        if (s.arrangements == 1) ++oneArrangement;
    }
    // Gives 0 for a quest with no valid level instead of dividing by zero.
    double mean(double total) const { return levels == 0 ? 0 : total / levels; }
};

// The values go through C varargs, so strings must be passed as c_str() and 64-bit counts cast to
// match %llu. Lines are cut off at 159 characters.
std::string format(const char* pattern, auto... values) {
    char line[160];
    std::snprintf(line, sizeof line, pattern, values...);
    return line;
}

std::string arrangementText(const LevelStats& s) {
    return (s.arrangementsCapped ? ">=" : "") + std::to_string(s.arrangements);
}

} // namespace

std::vector<LevelStats> solveLevels(const LevelFileContents& contents, std::optional<int> quest,
                                    std::optional<int> level) {
    std::vector<LevelStats> stats;
    for (std::size_t q = 0; q < contents.quests.size(); ++q) {
        // Each filter applies by itself: a level given without a quest selects that level in every
        // quest.
        if (quest && *quest != static_cast<int>(q)) continue;
        const auto& levels = contents.quests[q];
        for (std::size_t l = 0; l < levels.size(); ++l) {
            if (level && *level != static_cast<int>(l)) continue;
            LevelStats s;
            s.quest = static_cast<int>(q);
            s.level = static_cast<int>(l);
            // With missing texts or a broken rule the entry keeps its zeros and valid = false, but
            // it is still added, so positions match the file's levels when no level filter is set.
            if (levels[l] && checkLevel(s.quest, s.level, *levels[l]).empty()) {
                const LevelShape shape = *shapeOf(*levels[l]);
                s.valid = true;
                s.boardCells = grid::size(shape.board);
                s.hurdles = grid::size(shape.hurdles);
                s.pieces = static_cast<int>(shape.pieces.size());
                // The set keeps one entry per key, so three pieces of which two share a key count
                // as 2 shapes.
                std::set<grid::CellSet> shapes;
                for (grid::CellSet piece : shape.pieces) shapes.insert(shapeKey(piece));
                s.shapes = static_cast<int>(shapes.size());
                const Arrangements found = findArrangements(shape.freeCells(), shape.pieces, solveArrangementLimit);
                s.arrangements = found.count;
                s.arrangementsCapped = found.capped;
                // Measured only where it is bounded: with many arrangements the cell-first search would walk
                // every one of them.
                if (found.count == 1) s.nodes = searchNeeded(shape.freeCells(), shape.pieces).nodes;
            }
            stats.push_back(s);
        }
    }
    return stats;
}

std::string difficultyTable(const std::vector<LevelStats>& stats) {
    std::map<int, Means> byQuest;
    std::string out;
    int shownQuest = -1;
    // Ends the section of the quest shown so far with its means. It must run before shownQuest
    // changes; the -1 at the start makes the first call do nothing.
    auto closeQuest = [&] {
        if (shownQuest < 0) return;
        const Means& m = byQuest[shownQuest];
        out += format("   mean  %5.1f  %7.1f  %6.1f  %6.1f                %6.1f\n", m.mean(m.boardCells),
                      m.mean(m.hurdles), m.mean(m.pieces), m.mean(m.shapes), m.mean(m.nodes));
        if (m.invalid > 0)
            out += format("  (%d invalid level%s left out; run check)\n", m.invalid, m.invalid == 1 ? "" : "s");
        out += '\n';
    };
    for (const LevelStats& s : stats) {
        if (s.quest != shownQuest) {
            closeQuest();
            shownQuest = s.quest;
            out += format("quest %d\n  level  cells  hurdles  pieces  shapes  arrangements   nodes\n", s.quest);
        }
        byQuest[s.quest].add(s);
        // An invalid level keeps its row, so a gap in the figures is visible, while the means
        // leave it out.
        if (s.valid)
            out += format("  %5d  %5d  %7d  %6d  %6d  %12s  %6llu\n", s.level, s.boardCells, s.hurdles, s.pieces,
                          s.shapes, arrangementText(s).c_str(), static_cast<unsigned long long>(s.nodes));
        else
            out += format("  %5d  invalid\n", s.level);
    }
    // The loop closes a quest only when another one follows, so the last is closed here.
    closeQuest();

    out += "quest means\n  quest  cells  hurdles  pieces  shapes   nodes  one-way  most arrangements  most nodes\n";
    // The map is ordered by key, so the quests come out in ascending order.
    for (const auto& [quest, m] : byQuest)
        out += format("  %5d  %5.1f  %7.1f  %6.1f  %6.1f  %6.1f  %7d  %17llu  %10llu\n", quest, m.mean(m.boardCells),
                      m.mean(m.hurdles), m.mean(m.pieces), m.mean(m.shapes), m.mean(m.nodes), m.oneArrangement,
                      static_cast<unsigned long long>(m.mostArrangements),
                      static_cast<unsigned long long>(m.mostNodes));
    return out;
}

} // namespace tessavel
