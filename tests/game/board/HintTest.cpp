// The hint button on the game screen: which piece a hint shows, what it costs, and what
// it does to a piece lying at a wrong place.

#include "tests/game/GameFixture.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/play/Compare.h"

#include <algorithm>

namespace tessavel::test {
namespace {

// Board cells 1-3 and 7-8, no hurdle; pieces {1,2} {3} {7,8}. Piece 0 also fits on 7, 8.
const TestLevel kLevel{"", "1,2,3,7,8", "1,2-3-7,8"};

// Fixture with quest 0, level 2 open and its hint table built, so a test can press the hint button
// at once. The tests compare four results of a press: the active cells of the hint layer, the
// static hint_index, the stored balance and the piece itself.
class HintTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The level has to be written before the game opens, because opening builds the board from
        // that data.
        writeLevel(0, 2, kLevel);
        openGame(0, 2);
        stepSeconds(0.4); // past the layout freeze, which builds the hint table
    }
    void useHint() { builder().UseHint(); }
    DiagramCreation& builder() { return *board()->getComponent<DiagramCreation>(); }
    // Ten is the fallback for a store with no "Hints" entry, so the first paid hint leaves 9.
    int balance() { return store().getInt("Hints", 10); }
    // Cells are numbered from 1 but children from 0: cell 7 is child 6.
    SceneObject* hintCell(int n) { return at("Canvas/HintLayer")->child(static_cast<std::size_t>(n - 1)); }
    std::vector<int> shownHintCells() {
        std::vector<int> shown;
        // Scanning upwards makes the result sorted, whatever order the cells were shown in.
        for (int n = 1; n <= 42; ++n)
            if (hintCell(n)->activeSelf()) shown.push_back(n);
        return shown;
    }
    // The pointer goes down on the piece's first child, not at the piece's own origin.
    void dragPiece(int k, glm::vec2 to) { drag(screen(piece(k)->child(0)), to); }
    std::string countLabel() { return at("Canvas/TopBar/HintButton/HintCount/Label")->getComponent<Text>()->text; }
    // Takes a Log::count() from before the action, so an equal line written earlier does not
    // count. The whole text must match.
    static bool logged(std::size_t since, const std::string& text) {
        std::vector<LogLine> lines = Log::lines(since);
        return std::any_of(lines.begin(), lines.end(), [&](const LogLine& l) { return l.text == text; });
    }
};

TEST_F(HintTest, WithNoHintsLeftTheShopOpensInstead) {
    store().setInt("Hints", 0);
    ASSERT_FALSE(at("ShopCanvas/ShopPanel")->activeSelf());
    useHint();
    EXPECT_TRUE(at("ShopCanvas/ShopPanel")->activeSelf());
    EXPECT_TRUE(shownHintCells().empty());
    // Opening the shop must not use up a piece's turn: piece 0 is still next.
    EXPECT_EQ(DiagramCreation::hint_index, 0);
    EXPECT_EQ(balance(), 0);
}

TEST_F(HintTest, PiecesAreHintedInTrayOrderOnceEachAndThenNothingIsSpent) {
    // Cells shown by earlier presses stay on, so each list holds the previous one plus the next
    // piece's cells.
    const std::vector<std::vector<int>> expected{{1, 2}, {1, 2, 3}, {1, 2, 3, 7, 8}};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE("press " + std::to_string(k + 1));
        useHint();
        EXPECT_EQ(shownHintCells(), expected[static_cast<std::size_t>(k)]);
        EXPECT_EQ(DiagramCreation::hint_index, k + 1);
        EXPECT_EQ(balance(), 9 - k);
        EXPECT_EQ(countLabel(), std::to_string(9 - k));
    }
    useHint();
    useHint();
    EXPECT_EQ(balance(), 7) << "nothing is left to hint, so nothing is spent";
    EXPECT_EQ(DiagramCreation::hint_index, 3);
    // The fallback here is -1, so a missing entry cannot pass for a stored balance.
    EXPECT_EQ(store().getInt("Hints", -1), 7) << "the balance is stored as an integer";
}

TEST_F(HintTest, APieceAtItsOwnPlaceIsSkipped) {
    dragPiece(0, placeOf({1, 2}));
    ASSERT_TRUE(piece(0)->getComponent<Compare>()->Replace);
    useHint();
    EXPECT_EQ(shownHintCells(), (std::vector<int>{3}));
    // One press passes over piece 0 and hints piece 1, so the index moves by two while the balance
    // drops by one.
    EXPECT_EQ(DiagramCreation::hint_index, 2);
    EXPECT_EQ(balance(), 9);
}

TEST_F(HintTest, WhenEveryRemainingPieceLiesAtItsPlaceNothingIsShownOrSpent) {
    dragPiece(1, placeOf({3}));
    dragPiece(2, placeOf({7, 8}));
    useHint(); // piece 0, still in the tray
    ASSERT_EQ(balance(), 9);
    // Pieces 1 and 2 are both placed, so this press runs the index from 1 to 3 without finding one
    // to hint or charging for it.
    useHint();
    EXPECT_EQ(balance(), 9);
    EXPECT_EQ(DiagramCreation::hint_index, 3);
    EXPECT_EQ(shownHintCells(), (std::vector<int>{1, 2}));
}

TEST_F(HintTest, AMisplacedPieceGoesBackToItsSlotAndFreesTheCellsItCovered) {
    dragPiece(0, placeOf({7, 8}));
    Compare& compare = *piece(0)->getComponent<Compare>();
    // Replace is also true on cells 7 and 8, which are not the piece's own place: it tells that
    // the piece lies on the board, not that it lies right.
    ASSERT_TRUE(compare.Replace);
    ASSERT_EQ(cell(7)->tag(), "Full");
    // Taken after the drag, so the line looked for below must come from the hint.
    const std::size_t mark = Log::count();
    useHint();
    EXPECT_TRUE(logged(mark, "Else Chal raha ha"));
    // Position zero relative to its parent and half scale are the state of a piece resting in the
    // tray.
    EXPECT_EQ(piece(0)->transform().localPosition(), glm::vec3(0.0f));
    EXPECT_EQ(piece(0)->transform().localScale(), glm::vec3(0.5f));
    EXPECT_FALSE(compare.Replace);
    EXPECT_TRUE(compare.collideObjects.empty());
    EXPECT_EQ(cell(7)->tag(), "Empty");
    EXPECT_EQ(cell(8)->tag(), "Empty");
    EXPECT_EQ(shownHintCells(), (std::vector<int>{1, 2}));
    EXPECT_EQ(DiagramCreation::hint_index, 1);

    // The freed cells take another piece, and the level completes only once piece 0 is dropped again.
    dragPiece(1, placeOf({3}));
    dragPiece(2, placeOf({7, 8}));
    // The same wait comes before the positive check below, so the closed panel here is not just a
    // check made too early.
    stepSeconds(3.5);
    EXPECT_FALSE(at("UiCanvas/Panel")->activeSelf());
    dragPiece(0, placeOf({1, 2}));
    stepSeconds(3.5);
    EXPECT_TRUE(at("UiCanvas/Panel")->activeSelf());
}

TEST_F(HintTest, AShownHintCellIsWhiteUnderTheBoardsPictureAt30Percent) {
    // Checked before the press, to show that the white sprite below comes from the hint and not
    // from building the table.
    EXPECT_EQ(hintCell(1)->getComponent<Image>()->sprite->referenceName(), "7") << "the table gives it the piece's cell sprite";
    useHint();
    SceneObject* shown = hintCell(1);
    EXPECT_EQ(shown->getComponent<Image>()->sprite->referenceName(), "white");
    ASSERT_EQ(shown->childCount(), 1u);
    SceneObject* layer = shown->child(0);
    const Image& picture = *layer->getComponent<Image>();
    ASSERT_TRUE(picture.sprite);
    EXPECT_EQ(picture.sprite->referenceName(), "Diagrams/0/02");
    EXPECT_FLOAT_EQ(picture.color.a, 0.3f);
    EXPECT_FLOAT_EQ(picture.color.r, 1.0f);
    EXPECT_LT(glm::distance(layer->transform().position(), board()->transform().position()), 1e-3f)
        << "the picture lies over the whole board, so the cell shows its own part";
    // Cell 2 belongs to the same piece and gets a picture of its own; cell 3 is not hinted yet and
    // has none.
    EXPECT_EQ(hintCell(2)->childCount(), 1u);
    EXPECT_EQ(hintCell(3)->childCount(), 0u);
}

TEST_F(HintTest, ANewVisitStartsTheHintsOverOnceTheTableIsBuilt) {
    useHint();
    useHint();
    ASSERT_EQ(DiagramCreation::hint_index, 2);
    // hint_index is static, so it outlives the old scene and still holds 2 here.
    openGame(0, 2);
    EXPECT_EQ(DiagramCreation::hint_index, 2) << "kept until the new table is built";
    useHint();
    EXPECT_EQ(balance(), 8) << "no hint before the table exists";
    EXPECT_TRUE(shownHintCells().empty());
    const std::size_t mark = Log::count();
    stepSeconds(0.4);
    EXPECT_TRUE(logged(mark, "3")) << "the table's entry count";
    EXPECT_EQ(DiagramCreation::hint_index, 0);
    useHint();
    EXPECT_EQ(shownHintCells(), (std::vector<int>{1, 2}));
    // Two hints on the first visit and one on this visit leave 10 - 3 = 7: the index starts over,
    // the balance does not.
    EXPECT_EQ(countLabel(), "7");
}

} // namespace
} // namespace tessavel::test
