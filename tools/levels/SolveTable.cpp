#include "tools/levels/SolveTable.h"

#include <cstdio>
#include <map>

#include "game/board/levelfile/LevelRules.h"
#include "game/board/levelfile/Tiling.h"

namespace tessavel {
namespace {

struct Means {
    int levels = 0;
    int invalid = 0;
    double boardCells = 0, hurdles = 0, pieces = 0, tilings = 0;
    std::uint64_t mostTilings = 0;
    int singleTiling = 0;

    void add(const LevelStats& s) {
        if (!s.valid) {
            ++invalid;
            return;
        }
        ++levels;
        boardCells += s.boardCells;
        hurdles += s.hurdles;
        pieces += s.pieces;
        tilings += static_cast<double>(s.tilings);
        mostTilings = std::max(mostTilings, s.tilings);
        if (s.tilings == 1) ++singleTiling;
    }
    double mean(double total) const { return levels == 0 ? 0 : total / levels; }
};

std::string format(const char* pattern, auto... values) {
    char line[160];
    std::snprintf(line, sizeof line, pattern, values...);
    return line;
}

std::string tilingText(const LevelStats& s) { return (s.tilingsCapped ? ">=" : "") + std::to_string(s.tilings); }

} // namespace

std::vector<LevelStats> solveLevels(const LevelFileContents& contents, std::optional<int> quest,
                                    std::optional<int> level) {
    std::vector<LevelStats> stats;
    for (std::size_t q = 0; q < contents.quests.size(); ++q) {
        if (quest && *quest != static_cast<int>(q)) continue;
        const auto& levels = contents.quests[q];
        for (std::size_t l = 0; l < levels.size(); ++l) {
            if (level && *level != static_cast<int>(l)) continue;
            LevelStats s;
            s.quest = static_cast<int>(q);
            s.level = static_cast<int>(l);
            if (levels[l] && checkLevel(s.quest, s.level, *levels[l]).empty()) {
                const LevelShape shape = *shapeOf(*levels[l]);
                s.valid = true;
                s.boardCells = grid::size(shape.board);
                s.hurdles = grid::size(shape.hurdles);
                s.pieces = static_cast<int>(shape.pieces.size());
                s.tilings = countTilings(shape.freeCells(), shape.pieces, solveTilingLimit);
                s.tilingsCapped = s.tilings >= solveTilingLimit;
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
    auto closeQuest = [&] {
        if (shownQuest < 0) return;
        const Means& m = byQuest[shownQuest];
        out += format("   mean  %5.1f  %7.1f  %6.1f  %8.1f\n", m.mean(m.boardCells), m.mean(m.hurdles),
                      m.mean(m.pieces), m.mean(m.tilings));
        if (m.invalid > 0)
            out += format("  (%d invalid level%s left out; run check)\n", m.invalid, m.invalid == 1 ? "" : "s");
        out += '\n';
    };
    for (const LevelStats& s : stats) {
        if (s.quest != shownQuest) {
            closeQuest();
            shownQuest = s.quest;
            out += format("quest %d\n  level  cells  hurdles  pieces   tilings\n", s.quest);
        }
        byQuest[s.quest].add(s);
        if (s.valid)
            out += format("  %5d  %5d  %7d  %6d  %8s\n", s.level, s.boardCells, s.hurdles, s.pieces,
                          tilingText(s).c_str());
        else
            out += format("  %5d  invalid\n", s.level);
    }
    closeQuest();

    out += "quest means\n  quest  cells  hurdles  pieces   tilings  one-way  most\n";
    for (const auto& [quest, m] : byQuest)
        out +=
            format("  %5d  %5.1f  %7.1f  %6.1f  %8.1f  %7d  %4llu\n", quest, m.mean(m.boardCells), m.mean(m.hurdles),
                   m.mean(m.pieces), m.mean(m.tilings), m.singleTiling, static_cast<unsigned long long>(m.mostTilings));
    return out;
}

} // namespace tessavel
