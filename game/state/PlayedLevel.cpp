/*
 * Builds level values and derives their keys and paths from one test, whether the picture id is
 * empty. An own level therefore needs a non-empty id; with an empty one it would answer as a level
 * of quest 0.
 */
#include "game/state/PlayedLevel.h"

#include "game/board/levelfile/LevelGenerator.h"
#include "game/state/ProgressKeys.h"

namespace tessavel {

PlayedLevel PlayedLevel::questLevel(int quest, int level) {
    PlayedLevel played;
    played.quest_ = quest;
    played.level_ = level;
    return played;
}

PlayedLevel PlayedLevel::ownLevel(std::string picture, int level) {
    PlayedLevel played;
    played.level_ = level;
    played.picture_ = std::move(picture);
    return played;
}

std::string PlayedLevel::solvedKey() const {
    return isOwn() ? keys::ownSolvedKey(picture_, level_) : keys::solvedKey(quest_, level_);
}

std::string PlayedLevel::solvedCountKey() const { return isOwn() ? std::string() : keys::solvedCountKey(quest_); }

std::string PlayedLevel::reachedKey() const { return isOwn() ? keys::ownLevelKey(picture_) : keys::questLevelKey(quest_); }

std::string PlayedLevel::picturePath() const {
    return isOwn() ? "MyPictures/" + picture_ : keys::picturePath(quest_, level_);
}

// Levels count from 0, so 30 levels end at 29. The parentheses make the - 1 apply to both counts.
bool PlayedLevel::isLast() const { return level_ == (isOwn() ? pictureLevelCount : keys::kLevelsPerQuest) - 1; }

PlayedLevel PlayedLevel::next() const {
    PlayedLevel after = *this;
    ++after.level_;
    return after;
}

} // namespace tessavel
