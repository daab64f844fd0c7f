#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/board/levelfile/LevelFile.h"

namespace tessavel {

// What makes one level hard, as the difficulty table shows it.
struct LevelStats {
    int quest = 0;
    int level = 0;
    // False when the level breaks a rule; the counts below are then meaningless and left at 0.
    bool valid = false;
    int boardCells = 0;
    int hurdles = 0;
    int pieces = 0;
    // Pieces of different shapes; equal to `pieces` in a level whose pieces cannot trade places.
    int shapes = 0;
    std::uint64_t arrangements = 0;
    // True when counting stopped at the limit: the level has at least `arrangements` arrangements.
    bool arrangementsCapped = false;
    // The placements the cell-first solver tries (see searchNeeded); measured only on a level with one
    // arrangement, 0 otherwise.
    std::uint64_t nodes = 0;
};

// Above this many arrangements a level is "very many"; counting further would only cost time.
inline constexpr std::uint64_t solveArrangementLimit = 1000000;

// The stats of every level read, or only of one quest, or of one level of it.
std::vector<LevelStats> solveLevels(const LevelFileContents& contents, std::optional<int> quest = std::nullopt,
                                    std::optional<int> level = std::nullopt);

// A table per quest (board cells, hurdles, pieces, distinct shapes, arrangements and solver nodes of each level,
// and the quest's means), followed by one line per quest with its means, so the climb across quests shows at a
// glance.
std::string difficultyTable(const std::vector<LevelStats>& stats);

} // namespace tessavel
