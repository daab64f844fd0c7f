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
    std::uint64_t tilings = 0;
    // True when counting stopped at the limit: the level has at least `tilings` tilings.
    bool tilingsCapped = false;
};

// Above this many tilings a level is "very many"; counting further would only cost time.
inline constexpr std::uint64_t solveTilingLimit = 1000000;

// The stats of every level read, or only of one quest, or of one level of it.
std::vector<LevelStats> solveLevels(const LevelFileContents& contents, std::optional<int> quest = std::nullopt,
                                    std::optional<int> level = std::nullopt);

// A table per quest (board cells, hurdles, pieces, tilings of each level, and the quest's means), followed by
// one line per quest with its means, so the climb across quests shows at a glance.
std::string difficultyTable(const std::vector<LevelStats>& stats);

} // namespace tessavel
