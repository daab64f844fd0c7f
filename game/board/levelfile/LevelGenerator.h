#pragma once

#include <cstdint>
#include <iterator>
#include <vector>

#include "game/board/levelfile/LevelFile.h"
#include "game/board/levelfile/LevelRules.h"

namespace tessavel {

// How hard a level is meant to be, from 0 (the very first level) to 1 (the last level of the last quest). It
// rises across the quests and gently within each quest, a quest's climb spanning about two quests' steps, so
// every quest starts a little easier than the previous one ended and then climbs past it.
double levelDifficulty(int quest, int level);

// A level's texts as the file writes them: cells in reading order, pieces in the given (tray) order.
LevelTexts textsOf(const LevelShape& shape);

// The first levels of the first quest teach the game: no hurdles, two or three large pieces, every step forced.
inline constexpr int tutorialLevels = 5;

// Makes the 300 levels of the game from a seed; the same seed always gives the same levels. Each board is an
// edge-connected region of the grid with hurdles on it, cut into 2 to 8 edge-connected pieces of at most
// 4 x 4 cells that cover the rest, each of a shape of its own, and the pieces fit the free cells in exactly one
// arrangement, the level's own, so the finished picture is always right. Board size, piece count and hurdles
// grow with the difficulty. Many candidates are made per level and the one whose search (`searchNeeded`) lies
// nearest the difficulty's target is taken; past the tutorial a candidate whose every step is forced is taken
// only when no other turns up. Each quest is then ordered by how hard its levels turned out. No two levels are
// the same, not even shifted across the grid.
LevelSet generateLevels(std::uint64_t seed);

// The difficulties of the levels made from a player's own picture: from a gentle start to about where the
// last quest begins, so a new picture is a short climb of its own.
inline constexpr double pictureLevelDifficulties[] = {0.12, 0.3, 0.48, 0.66, 0.84};
inline constexpr int pictureLevelCount = static_cast<int>(std::size(pictureLevelDifficulties));

// Makes the levels of a player's own picture from a seed (the picture's fingerprint), by the same rules as
// the game's levels: one arrangement each, pieces of distinct shapes, a choice to make (a forced level only
// when no other turned up), no two levels alike. They come ordered by how hard they turned out, which rises
// with the difficulties above. The same seed gives the same levels on every machine.
std::vector<LevelTexts> generatePictureLevels(std::uint64_t seed);

} // namespace tessavel
