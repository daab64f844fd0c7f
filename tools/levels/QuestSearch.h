#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/board/levelfile/LevelFile.h"

namespace tessavel {

// How much searching one quest's levels need (`searchNeeded`), the figures `check` holds the levels to: past
// the tutorial at most one level in ten may be forced (the search never tries a wrong piece), and no quest's
// median search may fall below the previous quest's.
struct QuestSearch {
    int quest = 0;
    // Levels measured: those that keep every rule and have one arrangement; the others are `check`'s faults.
    int measured = 0;
    // Measured levels past the tutorial, and those of them that are forced, by level index in order.
    int pastTutorial = 0;
    std::vector<int> forcedLevels;
    // Median and largest of the solver's nodes over the measured levels (0 when none is).
    double medianNodes = 0;
    std::uint64_t largestNodes = 0;

    // Forced levels the quest may have: one in ten of those past the tutorial.
    int forcedAllowed() const { return pastTutorial / 10; }
};

std::vector<QuestSearch> questSearch(const LevelFileContents& contents);
std::vector<QuestSearch> questSearch(const LevelSet& levels);

// The faults of those figures: each forced level beyond a quest's one in ten (naming the level), and each quest
// whose median falls below the previous quest's.
std::vector<LevelFault> searchFaults(const std::vector<QuestSearch>& quests);

// One line per quest: the forced levels past the tutorial against those allowed, the median and largest search.
std::string searchTable(const std::vector<QuestSearch>& quests);

} // namespace tessavel
