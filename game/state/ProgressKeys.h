#pragma once
// The preference-store keys of the game's progress, spelled once. Every game folder reads
// and writes progress through these names, so they sit below all of them.
//
// Numbered keys append the decimal numbers to a fixed prefix with no separator and no
// padding: solvedKey(1, 29) is "Solved129". Quests are 0 to 9 and levels 0 to 29, so
// such a key is never ambiguous.

#include "game/board/levelfile/LevelFile.h"
#include "game/state/Prices.h"

#include <string>

namespace tessavel::keys {

inline constexpr const char* kQuestType = "questType";
inline constexpr const char* kLevelNumber = "levelNumber";
inline constexpr const char* kHints = "Hints";
inline constexpr const char* kHasRate = "hasRate";
inline constexpr const char* kHasLike = "hasLike";
inline constexpr const char* kMusicVolume = "volume";
inline constexpr const char* kSfxVolume = "volume1";
inline constexpr const char* kTotalCoins = "TotalCoins";
// The Settings screen's (Comforts.h): the volume levels under the sound switches, and two
// switches.
inline constexpr const char* kMusicLevel = "musicLevel";
inline constexpr const char* kEffectsLevel = "effectsLevel";
inline constexpr const char* kReducedMotion = "reducedMotion";
inline constexpr const char* kHighContrast = "highContrast";

inline constexpr int kDefaultHints = prices::kStartingHints;
inline constexpr int kDefaultCoins = prices::kStartingCoins;
// The level file's shape: ten quests of thirty levels.
inline constexpr int kLevelsPerQuest = levelsPerQuest;
inline constexpr int kQuestCount = levelQuestCount;
// The last level of a quest, after which the quest is done.
inline constexpr int kLastLevel = kLevelsPerQuest - 1;

// "levelNumber" + quest: the level last reached in that quest.
inline std::string questLevelKey(int quest) { return "levelNumber" + std::to_string(quest); }
// "solvedLevel" + quest: how many distinct levels of the quest are solved.
inline std::string solvedCountKey(int quest) { return "solvedLevel" + std::to_string(quest); }
// "Solved" + quest + level: 1 once that level is solved.
inline std::string solvedKey(int quest, int level) { return "Solved" + std::to_string(quest) + std::to_string(level); }
// "unlocked_quest" + quest: 1 when the quest is open.
inline std::string unlockedQuestKey(int quest) { return "unlocked_quest" + std::to_string(quest); }

// An own picture's keys, apart from every key of the 300 levels: "MyPictures." + id +
// ".solved" + level is 1 once that level is solved, "MyPictures." + id + ".level" the level
// the player reached.
inline std::string ownSolvedKey(const std::string& id, int level) { return "MyPictures." + id + ".solved" + std::to_string(level); }
inline std::string ownLevelKey(const std::string& id) { return "MyPictures." + id + ".level"; }

// The level picture's resource path: "Diagrams/" + quest + "/0" + level below 10, else "/" + level.
inline std::string picturePath(int quest, int level) {
    return "Diagrams/" + std::to_string(quest) + (level < 10 ? "/0" : "/") + std::to_string(level);
}

} // namespace tessavel::keys
