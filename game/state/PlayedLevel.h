#pragma once
// The level the game screen plays, as one value: one of the quests' levels or a level of a
// player's own picture. What differs between the two is answered here, once, so the game
// asks the value instead of branching on which kind it is: the store key that marks it solved,
// the key of the level reached, its picture, whether it is the last one, the level after it
// and the screen that lists it. Engine-free: keys and paths are texts; reading and writing
// the store is the caller's (game/state/CurrentLevel.h).

#include <string>

namespace tessavel {

// The scene list's numbers of the screens a played level comes from and goes back to.
inline constexpr int kLevelListScene = 2;
inline constexpr int kGameScene = 3;
inline constexpr int kMyPicturesScene = 4;
inline constexpr int kSettingsScene = 5;

class PlayedLevel {
public:
    // Level `level` (from 0) of quest `quest` (from 0).
    static PlayedLevel questLevel(int quest, int level);
    // Level `level` (from 0) of the own picture `picture` (its id).
    static PlayedLevel ownLevel(std::string picture, int level);

    bool isOwn() const { return !picture_.empty(); }
    // The quest (0 for an own picture's level), the level, and the own picture's id (empty
    // for a quest's level).
    int quest() const { return quest_; }
    int level() const { return level_; }
    const std::string& picture() const { return picture_; }

    // 1 once the level is solved: "Solved" + quest + level, or "MyPictures." + id + ".solved" + level.
    std::string solvedKey() const;
    // How many of the quest's levels are solved ("solvedLevel" + quest); empty for an own
    // picture, whose count is its solved keys'.
    std::string solvedCountKey() const;
    // The level reached in its quest or picture: "levelNumber" + quest, or "MyPictures." + id + ".level".
    std::string reachedKey() const;
    // The picture's resource path, "Diagrams/Q/LL", or "MyPictures/" + id for an own picture
    // (whose pixels My pictures keeps).
    std::string picturePath() const;
    // The last of its quest's 30 levels or of its picture's five.
    bool isLast() const;
    // The level after it in the same quest or picture; past the last one its number runs on,
    // so callers ask isLast first.
    PlayedLevel next() const;
    // The screen that lists it: the quest's level list or My pictures.
    int listScene() const { return isOwn() ? kMyPicturesScene : kLevelListScene; }

    bool operator==(const PlayedLevel&) const = default;

private:
    int quest_ = 0;
    int level_ = 0;
    std::string picture_;
};

} // namespace tessavel
