// The game screen's Undo and Restart buttons: which drop Undo takes back, what Restart
// returns, that hints stay shown and uncharged, that keys reach the buttons, and that
// neither acts once the level is complete.

#include "tests/game/GameFixture.h"

#include "engine/ui/FocusNavigator.h"
#include "engine/ui/KeyInput.h"
#include "game/board/DiagramCreation.h"
#include "game/play/Compare.h"

namespace tessavel::test {
namespace {

// Board cells 1-3 and 7-8, no hurdle; pieces {1,2} {3} {7,8}. Piece 0 also fits on 7, 8.
const TestLevel kLevel{"", "1,2,3,7,8", "1,2-3-7,8"};
const std::vector<int> kBoardCells{1, 2, 3, 7, 8};

class UndoRestartTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        writeLevel(0, 2, kLevel);
        openGame(0, 2);
        stepSeconds(0.4); // past the layout freeze, which builds the hint table
    }
    void dragPiece(int k, const std::vector<int>& cells) { drag(screen(piece(k)->child(0)), placeOf(cells)); }
    // A tap on a top bar button, as a finger or the mouse gives it.
    void press(const std::string& name) {
        const glm::vec2 centre(at("Canvas/TopBar/" + name)->transform().worldCenter());
        pointer(PointerEvent::Down, centre);
        pointer(PointerEvent::Up, centre);
    }
    bool placed(int k) { return piece(k)->getComponent<Compare>()->Replace; }
    // Placed pieces by index; the others must lie in their slots at tray size.
    std::vector<int> placedPieces() {
        std::vector<int> out;
        for (int k = 0; k < 3; ++k) {
            if (placed(k)) {
                out.push_back(k);
                continue;
            }
            EXPECT_EQ(piece(k)->transform().localPosition(), glm::vec3(0.0f)) << "piece " << k;
            EXPECT_EQ(piece(k)->transform().localScale(), glm::vec3(Compare::kTrayScale)) << "piece " << k;
        }
        return out;
    }
    std::vector<int> fullCells() {
        std::vector<int> out;
        for (int n : kBoardCells)
            if (cell(n)->compareTag("Full")) out.push_back(n);
        return out;
    }
    std::vector<int> shownHintCells() {
        std::vector<int> shown;
        for (int n = 1; n <= 42; ++n)
            if (at("Canvas/HintLayer")->child(static_cast<std::size_t>(n - 1))->activeSelf()) shown.push_back(n);
        return shown;
    }
    int balance() { return store().getInt("Hints", 10); }
};

TEST_F(UndoRestartTest, UndoTakesBackTheLatestDropStillOnTheBoard) {
    dragPiece(0, {1, 2});
    dragPiece(1, {3});
    press("UndoButton");
    EXPECT_EQ(placedPieces(), (std::vector<int>{0}));
    EXPECT_EQ(fullCells(), (std::vector<int>{1, 2}));

    // Moving a placed piece makes its drop the latest; a refused drop is no drop.
    dragPiece(1, {3});
    dragPiece(0, {7, 8});
    dragPiece(2, {7, 8});
    ASSERT_FALSE(placed(2));
    press("UndoButton");
    EXPECT_EQ(placedPieces(), (std::vector<int>{1}));
    EXPECT_EQ(fullCells(), (std::vector<int>{3}));
    press("UndoButton");
    EXPECT_TRUE(placedPieces().empty());
    EXPECT_TRUE(fullCells().empty());
    press("UndoButton"); // nothing left to take back
    EXPECT_TRUE(placedPieces().empty());
}

TEST_F(UndoRestartTest, RestartReturnsEveryPieceAndHintsStayShownUncharged) {
    DiagramCreation& builder = *board()->getComponent<DiagramCreation>();
    builder.UseHint();
    ASSERT_EQ(balance(), 9);
    ASSERT_EQ(shownHintCells(), (std::vector<int>{1, 2}));
    dragPiece(0, {1, 2});
    dragPiece(1, {3});
    press("RestartButton");
    EXPECT_TRUE(placedPieces().empty());
    EXPECT_TRUE(fullCells().empty());
    EXPECT_EQ(shownHintCells(), (std::vector<int>{1, 2}));
    EXPECT_EQ(balance(), 9);
    EXPECT_EQ(DiagramCreation::hint_index, 1);
}

// A hint that sends a misplaced piece home takes its drop away: Undo then takes back the
// drop before it, and charges nothing.
TEST_F(UndoRestartTest, UndoAfterAHintTakesBackWhatTheHintLeft) {
    dragPiece(1, {3});
    dragPiece(0, {7, 8}); // piece 0 at a wrong place
    board()->getComponent<DiagramCreation>()->UseHint();
    ASSERT_EQ(placedPieces(), (std::vector<int>{1}));
    ASSERT_EQ(balance(), 9);
    press("UndoButton");
    EXPECT_TRUE(placedPieces().empty());
    EXPECT_EQ(shownHintCells(), (std::vector<int>{1, 2}));
    EXPECT_EQ(balance(), 9);
}

TEST_F(UndoRestartTest, KeysReachTheButtonsAndPressThem) {
    dragPiece(0, {1, 2});
    dragPiece(1, {3});
    auto key = [&](UiKey k) {
        engine->service<KeyInput>()->push(k);
        engine->step();
    };
    FocusNavigator& focus = *engine->service<FocusNavigator>();
    auto focusedObject = [&]() -> SceneObject* { return focus.focused() ? &focus.focused()->object() : nullptr; };
    key(UiKey::Up); // shows the ring
    for (int i = 0; i < 8 && focusedObject() != at("Canvas/TopBar/UndoButton"); ++i) key(UiKey::Right);
    ASSERT_EQ(focusedObject(), at("Canvas/TopBar/UndoButton"));
    key(UiKey::Press);
    EXPECT_EQ(placedPieces(), (std::vector<int>{0}));
    key(UiKey::Right);
    ASSERT_EQ(focusedObject(), at("Canvas/TopBar/RestartButton"));
    key(UiKey::Press);
    EXPECT_TRUE(placedPieces().empty());
}

TEST_F(UndoRestartTest, NeitherActsOnceTheLevelIsComplete) {
    dragPiece(0, {1, 2});
    dragPiece(1, {3});
    dragPiece(2, {7, 8});
    press("UndoButton"); // right after the last drop
    stepSeconds(0.5);
    press("RestartButton"); // while the picture grows in
    EXPECT_EQ(placedPieces(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(fullCells(), kBoardCells);
    stepSeconds(3);
    EXPECT_TRUE(at("UiCanvas/Panel")->activeSelf());
    EXPECT_EQ(placedPieces(), (std::vector<int>{0, 1, 2}));
}

} // namespace
} // namespace tessavel::test
