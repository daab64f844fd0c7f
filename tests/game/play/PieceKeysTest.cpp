// The game screen's pieces by keys: lifting with Tab, moving by whole cells with the landing
// light, dropping with Enter through the drop evaluation, sending back, and when the keys
// leave the pieces alone.

#include "tests/game/GameFixture.h"

#include "engine/ui/FocusNavigator.h"
#include "engine/ui/KeyInput.h"
#include "game/play/Compare.h"
#include "game/play/PieceKeys.h"

namespace tessavel::test {
namespace {

// Board cells 1-3 and 7-9 (two rows of three), hurdle 9; pieces {1,2} {3} {7,8}.
const TestLevel kLevel{"9", "1,2,3,7,8,9", "1,2-3-7,8"};

// Drives the pieces by key and reads the result back from the scene. Each test starts on the board
// SetUp has just opened, pushes keys one frame at a time and then checks where the piece hangs,
// which cells are tagged and which lights are on. The helpers turn screen positions into cell
// numbers, so the expectations can be written as cells. Which piece is lifted and where it hovers
// carry over from key to key, so the order of the keys within a test matters.
class PieceKeysTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        writeLevel(1, 4, kLevel);
        openGame(1, 4);
        stepSeconds(0.4); // past the layout freeze
    }
    // Steps once after each push, so a key has been handled before the next one arrives or the
    // test looks at the result.
    void key(UiKey k) {
        engine->service<KeyInput>()->push(k);
        engine->step();
    }
    PieceKeys& keys() { return *at("Canvas/ColorTray")->getComponent<PieceKeys>(); }
    Compare& compareOf(int k) { return *piece(k)->getComponent<Compare>(); }
    // The board cell under each cell of piece k, by number (0 for none).
    std::vector<int> cellsUnder(int k) {
        std::vector<int> out;
        for (std::size_t i = 0; i < piece(k)->childCount(); ++i) {
            const glm::vec2 p = screen(piece(k)->child(i));
            int found = 0;
            // Tries all 42 cells, six to a row, and not just those the level uses, so a piece
            // hovering over 11 and 12 still gets numbers. A cell counts when its centre is less
            // than 44 away on both axes; should two match, the higher number wins.
            for (int n = 1; n <= 42; ++n)
                if (glm::all(glm::lessThan(glm::abs(p - screen(cell(n))), glm::vec2(44.0f)))) found = n;
            out.push_back(found);
        }
        return out;
    }
    // The board cells whose landing light is on, by number.
    std::vector<int> lit() {
        std::vector<int> out;
        SceneObject* layer = at("Canvas/LandingLight");
        // The lights lie in cell order, so child 0 belongs to cell 1.
        for (std::size_t i = 0; i < layer->childCount(); ++i)
            if (layer->child(i)->activeSelf()) out.push_back(static_cast<int>(i) + 1);
        return out;
    }
    // The comparisons are exact on purpose: a piece still gliding home, or merely close to its
    // slot, does not count as back in the tray.
    bool inTray(int k) {
        return piece(k)->transform().localPosition() == glm::vec3(0.0f) &&
               piece(k)->transform().localScale().x == Compare::kTrayScale && !compareOf(k).Replace;
    }
};

TEST_F(PieceKeysTest, TabLiftsThePieceOverTheFirstPlaceItFitsWithItsLightAndTheRing) {
    key(UiKey::Next);
    ASSERT_EQ(keys().held.get(), piece(0));
    EXPECT_EQ(piece(0)->transform().localScale(), glm::vec3(1.0f));
    EXPECT_EQ(cellsUnder(0), (std::vector<int>{1, 2}));
    EXPECT_EQ(lit(), (std::vector<int>{1, 2}));
    // Focus goes to the PieceKeys component itself, not to the lifted piece.
    EXPECT_EQ(engine->service<FocusNavigator>()->focused(), &keys());
    EXPECT_TRUE(engine->service<FocusNavigator>()->ringShown());
    EXPECT_TRUE(cell(1)->compareTag("Empty")) << "lifting takes no cell";
}

TEST_F(PieceKeysTest, ArrowsMoveItACellAtATimeNeverOffTheGridAndTheLightFollowsTheProbe) {
    key(UiKey::Next);
    key(UiKey::Left);
    EXPECT_EQ(cellsUnder(0), (std::vector<int>{1, 2})) << "already at the left edge";
    key(UiKey::Down);
    EXPECT_EQ(cellsUnder(0), (std::vector<int>{7, 8}));
    EXPECT_EQ(lit(), (std::vector<int>{7, 8}));
    key(UiKey::Right);
    EXPECT_EQ(cellsUnder(0), (std::vector<int>{8, 9}));
    EXPECT_TRUE(lit().empty()) << "cell 9 is a hurdle: no drop there, no light";
    // Three presses take the piece from 8, 9 to 11, 12; the other three must do nothing.
    for (int i = 0; i < 6; ++i) key(UiKey::Right);
    EXPECT_EQ(cellsUnder(0), (std::vector<int>{11, 12})) << "two cells wide: column 4 is as far as it goes";
    // Five presses go down from 11, 12 through 17, 18 and so on to 41, 42 in the last row; the
    // remaining three must be ignored.
    for (int i = 0; i < 8; ++i) key(UiKey::Down);
    EXPECT_EQ(cellsUnder(0), (std::vector<int>{41, 42}));
}

TEST_F(PieceKeysTest, EnterDropsItThroughTheDropEvaluation) {
    key(UiKey::Next);
    key(UiKey::Press);
    EXPECT_FALSE(keys().held);
    EXPECT_TRUE(compareOf(0).Replace);
    EXPECT_TRUE(cell(1)->compareTag("Full"));
    EXPECT_TRUE(cell(2)->compareTag("Full"));
    EXPECT_LT(glm::distance(screen(piece(0)), placeOf({1, 2})), 1e-3f) << "snapped onto the mean of its cells";
    EXPECT_TRUE(lit().empty());
    EXPECT_FALSE(engine->service<FocusNavigator>()->ringShown());

    // Where it does not fit it goes back to the tray.
    key(UiKey::Next);
    ASSERT_EQ(keys().held.get(), piece(1));
    // Piece 1 starts over cell 3, as 1 and 2 are taken. Five rows down is 3 + 5 * 6 = 33, which is
    // on the grid but not part of this level, so the drop is refused.
    for (int i = 0; i < 5; ++i) key(UiKey::Down);
    key(UiKey::Press);
    EXPECT_TRUE(inTray(1));
    EXPECT_TRUE(cell(3)->compareTag("Empty"));
}

TEST_F(PieceKeysTest, ASecondTabSendsThePieceBackAndLiftsTheNextAndPastTheLastGoesOnToTheButtons) {
    key(UiKey::Next);
    key(UiKey::Next);
    EXPECT_TRUE(inTray(0));
    EXPECT_EQ(keys().held.get(), piece(1));
    key(UiKey::Next);
    EXPECT_EQ(keys().held.get(), piece(2));
    key(UiKey::Next);
    EXPECT_FALSE(keys().held);
    for (int k = 0; k < 3; ++k) EXPECT_TRUE(inTray(k)) << "piece " << k;
    EXPECT_TRUE(lit().empty());
    FocusNavigator& focus = *engine->service<FocusNavigator>();
    ASSERT_NE(focus.focused(), nullptr);
    EXPECT_EQ(&focus.focused()->object(), at("Canvas/TopBar/LevelsButton")) << "round to the first button";
    EXPECT_TRUE(focus.ringShown());
    key(UiKey::Previous);
    EXPECT_EQ(keys().held.get(), piece(2)) << "Shift+Tab retraces Tab: the last piece";
    key(UiKey::Previous);
    EXPECT_EQ(keys().held.get(), piece(1));
}

TEST_F(PieceKeysTest, APieceOnTheBoardIsLiftedWhereItLiesAndSentBackOntoItsCells) {
    key(UiKey::Next);
    key(UiKey::Press); // piece 0 on cells 1, 2
    key(UiKey::Next);
    EXPECT_EQ(keys().held.get(), piece(1)) << "with none lifted, the next one still in the tray";
    // While a piece is lifted, stepping also reaches pieces on the board, so going back from piece
    // 1 finds piece 0.
    key(UiKey::Previous);
    ASSERT_EQ(keys().held.get(), piece(0));
    EXPECT_TRUE(inTray(1));
    EXPECT_EQ(cellsUnder(0), (std::vector<int>{1, 2}));
    EXPECT_EQ(lit(), (std::vector<int>{1, 2})) << "its own cells count free";
    // Moves it over 7 and 8, which are free. Sending it back must ignore where it hovers, so cell
    // 7 has to stay empty.
    key(UiKey::Down);
    key(UiKey::Next); // sent back onto cells 1, 2, which it never gave up
    EXPECT_TRUE(compareOf(0).Replace);
    EXPECT_LT(glm::distance(screen(piece(0)), placeOf({1, 2})), 1e-3f);
    EXPECT_TRUE(cell(1)->compareTag("Full"));
    EXPECT_TRUE(cell(7)->compareTag("Empty"));
}

TEST_F(PieceKeysTest, APointerPressSendsTheLiftedPieceBack) {
    key(UiKey::Next);
    // A drop on 7, 8 would succeed, so finding the piece in the tray afterwards shows that the
    // press cancels the lift and does not drop.
    key(UiKey::Down);
    pointer(PointerEvent::Down, {20.0f, 700.0f});
    pointer(PointerEvent::Up, {20.0f, 700.0f});
    EXPECT_FALSE(keys().held);
    EXPECT_TRUE(inTray(0));
    EXPECT_TRUE(lit().empty());
}

TEST_F(PieceKeysTest, KeysLeaveThePiecesAloneUnderTheShopAndOnceTheLevelIsSolved) {
    at("ShopCanvas/ShopPanel")->setActive(true);
    engine->step();
    key(UiKey::Next);
    EXPECT_FALSE(keys().held);
    const Component* focus = engine->service<FocusNavigator>()->focused();
    ASSERT_NE(focus, nullptr);
    EXPECT_TRUE(focus->object().isDescendantOf(at("ShopCanvas/ShopPanel"))) << "Tab went to the shop's buttons";
    at("ShopCanvas/ShopPanel")->setActive(false);
    engine->step();
    // A tap on the background hides the ring that came back to the screen's first button.
    pointer(PointerEvent::Down, {20.0f, 700.0f});
    pointer(PointerEvent::Up, {20.0f, 700.0f});

    // Each piece is lifted over the first place it fits, which on this board is its own.
    for (int k = 0; k < 3; ++k) {
        key(UiKey::Next);
        key(UiKey::Press);
    }
    ASSERT_TRUE(compareOf(0).Replace && compareOf(1).Replace && compareOf(2).Replace);
    stepSeconds(0.1);
    key(UiKey::Next);
    EXPECT_FALSE(keys().held) << "no piece moves once the level is solved";
}

} // namespace
} // namespace tessavel::test
