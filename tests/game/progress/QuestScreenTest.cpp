// The quest screen: solved counts, the lock overlays and the unlock flags it writes.

#include "tests/game/progress/ScreensFixture.h"

namespace tessavel::test {
namespace {

// Drives the Quests scene by object path and compares what its tiles display with what ends up in
// the preference store. Tests that need particular counts write them before openScene, because the
// screen is judged on the frames that call runs. The last test opens no scene and calls the static
// ChangeScene accessors directly.
class QuestScreen : public ScreensFixture {
protected:
    std::string tile(int q) { return "Canvas/Quests/Quest" + std::to_string(q); }
};

TEST_F(QuestScreen, AFreshInstallShowsNothingSolvedAndOpensEveryQuest) {
    openScene(1);
    for (int q = 0; q < 10; ++q) {
        EXPECT_EQ(textOf(tile(q) + "/Solved"), "0") << "quest " << q;
        // The lock is found by position, as the tile's fifth child, so reordering a tile's
        // children breaks this check.
        EXPECT_FALSE(at(tile(q))->child(4)->activeInHierarchy()) << "lock of quest " << q;
        // The -1 fallback tells a flag that was never written from one stored as 0.
        EXPECT_EQ(store().getInt("unlocked_quest" + std::to_string(q), -1), 1) << "quest " << q;
    }
    EXPECT_FALSE(store().hasKey("unlocked_quest10"));
    EXPECT_FALSE(store().isDirty()) << "the unlocking pass flushes";
}

TEST_F(QuestScreen, ShowsEachQuestsStoredCount) {
    store().setInt("solvedLevel4", 30);
    store().setInt("solvedLevel9", 7);
    openScene(1);
    EXPECT_EQ(textOf(tile(4) + "/Solved"), "30");
    EXPECT_EQ(textOf(tile(9) + "/Solved"), "7");
    EXPECT_EQ(textOf(tile(0) + "/Solved"), "0");
}

TEST_F(QuestScreen, ATileOpensItsQuestsLevelList) {
    openScene(1);
    at(tile(6))->getComponent<Button>()->click();
    // The click only asks for the load; two more frames bring the new scene in and run its first
    // frame.
    followLoad();
    EXPECT_EQ(engine->scene().name(), "Levels");
    EXPECT_EQ(store().getInt("questType"), 6);
}

TEST_F(QuestScreen, TheUnlockFlagsOnlyGoUpToQuest13ThroughTheSetter) {
    // Comparing the whole map, not one key, catches a write under an unexpected key too.
    const PreferenceMap before = store().values();
    ChangeScene::SetUnlocked_quest(14);
    EXPECT_EQ(store().values(), before) << "SetUnlocked_quest(14) writes nothing";
    ChangeScene::SetUnlocked_quest(13);
    EXPECT_EQ(store().getInt("unlocked_quest13"), 1);
    EXPECT_FALSE(store().isDirty());
    EXPECT_EQ(ChangeScene::GetUnlocked_quest(14), 1);
    EXPECT_EQ(store().getInt("unlocked_quest14"), 1) << "the getter writes before it reads";
}

} // namespace
} // namespace tessavel::test
