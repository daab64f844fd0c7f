// The played level answers every question that differs between a quest's level and an own
// picture's with the store keys and paths the game has always used.

#include "game/state/PlayedLevel.h"

#include <gtest/gtest.h>

namespace tessavel {
namespace {

// Compares the store keys, picture path, last-level flag and list scene that PlayedLevel derives
// with literal strings, one row per level. Rows are built with questLevel() or ownLevel(), and a
// single parameterised test runs every check on each of them. The literals are spelled out because
// saved progress is found under exactly these keys.
struct PlayedCase {
    const char* name;
    PlayedLevel level;
    const char* solvedKey;
    // Empty for an own picture's level, which has no such counter key.
    const char* solvedCountKey;
    const char* reachedKey;
    const char* picturePath;
    bool last;
    int listScene;
};

class PlayedLevelAnswers : public ::testing::TestWithParam<PlayedCase> {};

TEST_P(PlayedLevelAnswers, KeysPictureLastAndList) {
    const PlayedCase& c = GetParam();
    EXPECT_EQ(c.level.solvedKey(), c.solvedKey);
    EXPECT_EQ(c.level.solvedCountKey(), c.solvedCountKey);
    EXPECT_EQ(c.level.reachedKey(), c.reachedKey);
    EXPECT_EQ(c.level.picturePath(), c.picturePath);
    EXPECT_EQ(c.level.isLast(), c.last);
    EXPECT_EQ(c.level.listScene(), c.listScene);
    // The next level stays in the same quest or picture.
    const PlayedLevel next = c.level.next();
    // The rows for last levels run through this too, so next() does not stop at the end: level 29
    // gives 30. Only isLast() marks the end.
    EXPECT_EQ(next.level(), c.level.level() + 1);
    EXPECT_EQ(next.quest(), c.level.quest());
    EXPECT_EQ(next.picture(), c.level.picture());
}

// Levels count from zero, so 29 is a quest's last and 4 an own picture's. The solved key joins
// quest and level without padding, 1 and 29 giving "Solved129", while the picture path pads the
// level to two digits, as in "Diagrams/0/00".
INSTANTIATE_TEST_SUITE_P(
    Levels, PlayedLevelAnswers,
    ::testing::Values(
        PlayedCase{"first_of_a_quest", PlayedLevel::questLevel(0, 0), "Solved00", "solvedLevel0", "levelNumber0",
                   "Diagrams/0/00", false, kLevelListScene},
        PlayedCase{"two_digit_level", PlayedLevel::questLevel(1, 29), "Solved129", "solvedLevel1", "levelNumber1",
                   "Diagrams/1/29", true, kLevelListScene},
        PlayedCase{"last_but_one", PlayedLevel::questLevel(9, 28), "Solved928", "solvedLevel9", "levelNumber9",
                   "Diagrams/9/28", false, kLevelListScene},
        PlayedCase{"own_first", PlayedLevel::ownLevel("d2c91068522e1cf7", 0), "MyPictures.d2c91068522e1cf7.solved0", "",
                   "MyPictures.d2c91068522e1cf7.level", "MyPictures/d2c91068522e1cf7", false, kMyPicturesScene},
        PlayedCase{"own_last", PlayedLevel::ownLevel("d2c91068522e1cf7", 4), "MyPictures.d2c91068522e1cf7.solved4", "",
                   "MyPictures.d2c91068522e1cf7.level", "MyPictures/d2c91068522e1cf7", true, kMyPicturesScene}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tessavel
