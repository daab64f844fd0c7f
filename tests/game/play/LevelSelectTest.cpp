// The level select screen's marks and thumbnails, and the game screen's level badge.

#include "tests/game/progress/ScreensFixture.h"

#include "engine/assets/ResourceLoader.h"
#include "game/state/ProgressKeys.h"

namespace tessavel::test {
namespace {

// Checks the level select screen, and the level badge on the game screen, from the outside. Tests
// put quest and progress values in the store, open the scene, then find objects by path and
// compare sprite names, texts and layout. Values have to be stored before the scene opens, because
// the assertions read what the screen shows right after opening. The path helpers here are shared
// by the plain tests and by the two parameterised suites, one for progress marks and one for the
// badge.
class LevelSelect : public ScreensFixture {
protected:
    std::string button(int level) { return "Canvas/LevelScroll/levelList/Level" + std::to_string(level); }
    std::string background(int level) { return spriteOf(button(level)); }
    std::string thumbnail(int level) { return spriteOf(button(level) + "/Picture/Thumbnail"); }
};

struct MarksCase {
    const char* name;
    std::vector<int> solved;       // levels of quest 4 solved
    int current;                   // "levelNumber4", or -1 for never written
    std::vector<std::pair<int, const char*>> expected; // level and its background
};

class LevelMarks : public LevelSelect, public ::testing::WithParamInterface<MarksCase> {};

TEST_P(LevelMarks, FollowTheQuestsStoredProgress) {
    const MarksCase& c = GetParam();
    store().setInt("questType", 4);
    // The key joins quest and level with no separator, so level 15 of quest 4 would be
    // "Solved415".
    for (int level : c.solved) store().setInt("Solved4" + std::to_string(level), 1);
    // The solved count is stored apart from the per-level flags, so the two are kept in agreement
    // here.
    store().setInt("solvedLevel4", static_cast<int>(c.solved.size()));
    // With -1 the key stays absent, which tests the screen's own default: NeverPlayed expects
    // level 0 to be marked as current.
    if (c.current >= 0) store().setInt("levelNumber4", c.current);
    openScene(2);
    for (const auto& [level, sprite] : c.expected) {
        EXPECT_EQ(background(level), sprite) << "level " << level;
        // The background's badge again, drawn over the thumbnail.
        const std::string badge = std::string(sprite) == "Level#0" ? "Level#10" : std::string(sprite) == "Level#5" ? "Level#11" : "";
        EXPECT_EQ(spriteOf(button(level) + "/Badge"), badge) << "level " << level;
    }
    // The Mark sprite is the same whatever the progress, so all thirty buttons are checked and not
    // just those the case lists.
    for (int level = 0; level < 30; ++level) EXPECT_EQ(spriteOf(button(level) + "/Mark"), "Level#9") << "level " << level;
}

// When a level is both solved and current, current wins: in SolvedAndCurrent level 2 is solved,
// yet expects "Level#5". Levels between the solved ones and the current one gain nothing, so with
// 0 and 5 solved and 9 current, level 8 stays "Level#2".
INSTANTIATE_TEST_SUITE_P(
    Progress, LevelMarks,
    ::testing::Values(MarksCase{"NeverPlayed", {}, -1, {{0, "Level#5"}, {1, "Level#2"}, {15, "Level#2"}, {29, "Level#2"}}},
                      MarksCase{"SolvedAndCurrent", {0, 1, 2}, 2, {{0, "Level#0"}, {1, "Level#0"}, {2, "Level#5"}, {3, "Level#2"}}},
                      MarksCase{"CurrentAheadOfTheSolved", {0, 5}, 9, {{0, "Level#0"}, {5, "Level#0"}, {9, "Level#5"}, {8, "Level#2"}}},
                      MarksCase{"LastLevel", {28}, 29, {{28, "Level#0"}, {29, "Level#5"}, {0, "Level#2"}}},
                      // A stored mark outside the list (a damaged store) marks nothing and breaks nothing.
                      MarksCase{"CurrentOutOfRange", {3}, 45, {{3, "Level#0"}, {0, "Level#2"}, {29, "Level#2"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelSelect, EveryButtonShowsItsLevelsPictureOfTheStoredQuest) {
    store().setInt("questType", 3);
    openScene(2);
    EXPECT_EQ(textOf("Canvas/TopBar/Title"), "Flowers") << "the header names the quest";
    // Levels 9 and 10 straddle the change from one digit to two, showing that the level is
    // zero-padded in the name while the quest is not.
    EXPECT_EQ(thumbnail(9), "Diagrams/3/09");
    EXPECT_EQ(thumbnail(10), "Diagrams/3/10");
    EXPECT_EQ(thumbnail(0), "Diagrams/3/00");
    EXPECT_EQ(thumbnail(29), "Diagrams/3/29");
}

// The frame (sprite 9) has a window 96 / 140 of the button across; the thumbnail lies
// inside it, centred, and the number and the badge are drawn after it.
TEST_F(LevelSelect, ThumbnailsSitInsideTheFramesWindowUnderTheMarks) {
    openScene(2);
    for (int level = 0; level < 30; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        SceneObject* b = at(button(level));
        SceneObject* picture = at(button(level) + "/Picture");
        // For a button 140 wide the window is 96, so the picture must measure between 90 and 96
        // across.
        const float window = b->transform().size().x * 96.0f / 140.0f;
        EXPECT_LE(picture->transform().size().x, window);
        EXPECT_LE(picture->transform().size().y, window);
        EXPECT_GE(picture->transform().size().x, window - 6) << "and fills it";
        EXPECT_LT(glm::distance(picture->transform().worldCenter(), b->transform().worldCenter()), 0.5f);
        // Siblings with a lower index are drawn first, so the picture must come before the number
        // and the badge or it would cover them.
        EXPECT_LT(picture->siblingIndex(), at(button(level) + "/Number")->siblingIndex());
        EXPECT_LT(picture->siblingIndex(), at(button(level) + "/Badge")->siblingIndex());
    }
}

TEST_F(LevelSelect, AQuestWithoutANameKeepsTheHeader) {
    store().setInt("questType", 12); // a damaged store
    openScene(2);
    EXPECT_EQ(textOf("Canvas/TopBar/Title"), "Levels");
}

TEST_F(LevelSelect, TheThumbnailsAreDecodedBeforeTheyAreAssigned) {
    store().setInt("questType", 5);
    openScene(2);
    auto* loader = engine->service<ResourceLoader>();
    // The count is taken after the scene has opened; asking for the same thirty pictures again
    // must then leave it unchanged.
    const std::size_t decoded = loader->decodeCount();
    for (int level = 0; level < 30; ++level) loader->picture(keys::picturePath(5, level));
    EXPECT_EQ(loader->decodeCount(), decoded) << "all thirty were already in the cache";
}

TEST_F(LevelSelect, AButtonOpensTheGameOnItsLevel) {
    store().setInt("questType", 2);
    openScene(2);
    at(button(5))->getComponent<Button>()->click();
    // The click only asks for the scene change, so the load is followed through before the scene's
    // name is checked.
    followLoad();
    EXPECT_EQ(engine->scene().name(), "Game");
    EXPECT_EQ(store().getInt("levelNumber"), 5);
    EXPECT_EQ(store().getInt("questType"), 2);
}

struct BadgeCase {
    const char* name;
    int level;
    const char* sprite; // empty: none
};

class LevelBadge : public LevelSelect, public ::testing::WithParamInterface<BadgeCase> {};

// Stored levels count from 0 and the sprites from 1: level 9 shows "Numbers#10", and level 29
// shows "Numbers#30", the highest expected. Levels 30 and -2 must give an empty sprite name.
TEST_P(LevelBadge, ShowsTheLevelCountingFromOne) {
    store().setInt("questType", 0);
    store().setInt("levelNumber", GetParam().level);
    openScene(3);
    EXPECT_EQ(spriteOf("Canvas/TopBar/LevelBadge"), GetParam().sprite);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelBadge,
                         ::testing::Values(BadgeCase{"First", 0, "Numbers#1"}, BadgeCase{"Tenth", 9, "Numbers#10"},
                                           BadgeCase{"Last", 29, "Numbers#30"},
                                           // Past the sheet (a damaged store): no number, no crash.
                                           BadgeCase{"PastTheSheet", 30, ""}, BadgeCase{"Negative", -2, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tessavel::test
