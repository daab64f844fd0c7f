// Dragging pieces, probing the board, evaluating drops and completing a level.

#include "tests/game/GameFixture.h"

#include "engine/ui/PointerRelay.h"
#include "engine/ui/Text.h"
#include "game/play/Compare.h"
#include "game/state/ProgressKeys.h"
#include "engine/ui/Image.h"

namespace tessavel::test {
namespace {

Compare& compareOf(SceneObject* piece) { return *piece->getComponent<Compare>(); }

// Board cells 1-3 and 7-9 (two rows of three), hurdle 9; pieces {1,2} {3} {7,8}.
const TestLevel kLevel{"9", "1,2,3,7,8,9", "1,2-3-7,8"};

class PlayTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        writeLevel(1, 4, kLevel);
        openGame(1, 4);
        stepSeconds(0.4); // past the layout freeze
    }
    // Drags piece k by its first cell so that its pivot lands on `to`.
    void dragPiece(int k, glm::vec2 to) { drag(screen(piece(k)->child(0)), to); }
    // Places every piece and waits for the panel to have come in.
    void solveLevel() {
        dragPiece(0, placeOf({1, 2}));
        dragPiece(1, placeOf({3}));
        dragPiece(2, placeOf({7, 8}));
        stepSeconds(3.4);
        ASSERT_TRUE(at("UiCanvas/Panel")->activeSelf());
    }
    std::string percentage() { return at("UiCanvas/Panel/Card/Percentage")->getComponent<Text>()->text; }
    void press(const std::string& button) {
        SceneObject* b = at(button);
        pointer(PointerEvent::Down, glm::vec2(b->transform().worldCenter()));
        pointer(PointerEvent::Up, glm::vec2(b->transform().worldCenter()));
    }
};

TEST_F(PlayTest, DraggedPieceIsAtBoardSizeOnTopUnderThePointer) {
    SceneObject* p = piece(2);
    glm::vec2 from = screen(p->child(0));
    pointer(PointerEvent::Down, from);
    pointer(PointerEvent::Move, from + glm::vec2(4, 4)); // under the 10-pixel threshold
    EXPECT_EQ(p->transform().localScale(), glm::vec3(0.5f));
    pointer(PointerEvent::Move, from + glm::vec2(0, 40));
    EXPECT_TRUE(Drag::isdragging);
    EXPECT_EQ(p->transform().localScale(), glm::vec3(1.0f));
    EXPECT_LT(glm::distance(screen(p), from + glm::vec2(0, 40)), 1e-3f);
    EXPECT_EQ(p->parent()->parent()->siblingIndex(), p->parent()->parent()->parent()->childCount() - 1) << "its row is last";
    EXPECT_EQ(p->parent()->siblingIndex(), p->parent()->parent()->childCount() - 1) << "its slot is last";
    pointer(PointerEvent::Up, from + glm::vec2(0, 40));
    EXPECT_FALSE(Drag::isdragging) << "the drop evaluation clears the flag";
}

// A finger's piece floats a cell above the finger, and lands where it is drawn: released
// with the finger a cell below its place, it takes that place.
TEST_F(PlayTest, FingerDraggedPieceFloatsAboveTheFingerAndLandsWhereItIsDrawn) {
    SceneObject* p = piece(2);
    const glm::vec2 from = screen(p->child(0));
    pointer(PointerEvent::Down, from, true);
    pointer(PointerEvent::Move, from + glm::vec2(0, 40), true);
    EXPECT_LT(glm::distance(screen(p), from + glm::vec2(0, 40 + Drag::kFingerLift)), 1e-3f);
    pointer(PointerEvent::Up, from + glm::vec2(0, 40), true);
    engine->step();

    const glm::vec2 place = placeOf({7, 8});
    drag(screen(p->child(0)), place - glm::vec2(0, Drag::kFingerLift), 6, true);
    EXPECT_TRUE(compareOf(p).Replace);
    EXPECT_LT(glm::distance(screen(p), place), 1e-3f);
}

// A tap without movement released below y 100 puts the piece back to tray size.
TEST_F(PlayTest, TapRuleAtTheBottomEdge) {
    for (auto [y, expected] : {std::pair{99.0f, 0.5f}, std::pair{100.0f, 1.0f}}) {
        SCOPED_TRACE("released at y " + std::to_string(y));
        SceneObject* p = piece(1);
        p->transform().setLocalScale(glm::vec3(1.0f));
        Drag& d = *p->getComponent<Drag>();
        d.Pointer_Down();
        pointer(PointerEvent::Down, glm::vec2(5, y)); // lands on nothing: only moves the pointer
        pointer(PointerEvent::Up, glm::vec2(5, y));
        d.Pointer_Up();
        EXPECT_EQ(p->transform().localScale().x, expected);
    }
}

TEST_F(PlayTest, AcceptedDropSnapsOntoTheMeanOfItsCells) {
    glm::vec2 place = placeOf({1, 2});
    dragPiece(0, place + glm::vec2(9, -7)); // released off-centre
    Compare& c = compareOf(piece(0));
    EXPECT_TRUE(c.Replace);
    ASSERT_EQ(c.collideObjects.size(), 2u);
    EXPECT_EQ(c.collideObjects[0].get(), cell(1));
    EXPECT_EQ(c.collideObjects[1].get(), cell(2));
    EXPECT_EQ(cell(1)->tag(), "Full");
    EXPECT_EQ(cell(2)->tag(), "Full");
    EXPECT_LT(glm::distance(screen(piece(0)), place), 1e-3f);
    EXPECT_EQ(piece(0)->transform().localScale(), glm::vec3(1.0f));
}

TEST_F(PlayTest, RejectedDropsLeaveNoCellTaken) {
    struct Case {
        const char* name;
        int piece;
        std::vector<int> over;
    };
    // {7,8} shifted one right covers 8 and the hurdle 9: every probe but the last is free.
    for (const Case& c : {Case{"last probe over the hurdle", 2, {8, 9}}, Case{"onto the hurdle", 1, {9}},
                          Case{"outside the board", 1, {4}}}) {
        SCOPED_TRACE(c.name);
        dragPiece(c.piece, placeOf(c.over));
        Compare& cmp = compareOf(piece(c.piece));
        EXPECT_FALSE(cmp.Replace);
        EXPECT_TRUE(cmp.collideObjects.empty());
        EXPECT_EQ(piece(c.piece)->transform().localPosition(), glm::vec3(0.0f));
        EXPECT_EQ(piece(c.piece)->transform().localScale(), glm::vec3(0.5f));
        for (int n : {1, 2, 3, 7, 8}) EXPECT_EQ(cell(n)->tag(), "Empty") << "cell " << n;
    }
}

TEST_F(PlayTest, APlacedPieceCanBeDroppedOnItsOwnCellsOrSentBack) {
    dragPiece(0, placeOf({1, 2}));
    ASSERT_TRUE(compareOf(piece(0)).Replace);
    dragPiece(0, placeOf({1, 2}) + glm::vec2(3, 3));
    EXPECT_TRUE(compareOf(piece(0)).Replace) << "its cells are released before the probes";
    EXPECT_EQ(cell(1)->tag(), "Full");
    dragPiece(0, placeOf({8, 9}));
    EXPECT_FALSE(compareOf(piece(0)).Replace);
    EXPECT_EQ(cell(1)->tag(), "Empty");
    EXPECT_EQ(cell(2)->tag(), "Empty");
}

TEST_F(PlayTest, CompletionComesOnlyAfterTheLastPiece) {
    dragPiece(0, placeOf({1, 2}));
    dragPiece(1, placeOf({3}));
    stepSeconds(4);
    EXPECT_FALSE(at("UiCanvas/Panel")->activeSelf());
    EXPECT_FALSE(engine->findComponents<PointerRelay>(true).empty());
    dragPiece(2, placeOf({7, 8}));
    for (int k = 0; k < 3; ++k) ASSERT_TRUE(compareOf(piece(k)).Replace) << "piece " << k;
    stepSeconds(0.05);
    EXPECT_EQ(store().getInt("Solved14"), 1) << "the solve is recorded as soon as the level is complete";
    EXPECT_EQ(store().getInt("solvedLevel1"), 1);
    EXPECT_FALSE(store().isDirty()) << "and flushed";
    EXPECT_TRUE(engine->findComponents<PointerRelay>(false).empty()) << "no piece can be dragged any more";
    EXPECT_EQ(at("Canvas")->getComponent<Canvas>()->renderMode, RenderMode::Camera);
    // The hidden cells grow in, one every 0.1 s.
    EXPECT_TRUE(cell(4)->activeSelf());
    stepSeconds(2.9);
    EXPECT_FALSE(at("UiCanvas/Panel")->activeSelf());
    stepSeconds(0.2);
    EXPECT_TRUE(at("UiCanvas/Panel")->activeSelf());
    EXPECT_EQ(at("UiCanvas")->getComponent<Canvas>()->renderMode, RenderMode::Overlay);
    EXPECT_NE(at("UiCanvas/Panel/Card/Praise")->getComponent<Image>()->sprite, nullptr);
    EXPECT_TRUE(at("UiCanvas/Panel/Card/Next")->activeSelf());
    EXPECT_FALSE(at("UiCanvas/Panel/Card/Home")->activeSelf());
    stepSeconds(4);
    for (int n = 1; n <= 42; ++n) EXPECT_EQ(cell(n)->transform().localScale(), glm::vec3(1.0f)) << "cell " << n;
}

// The board cells under the landing light, by number.
std::vector<int> litCells(const SceneObject* layer) {
    std::vector<int> lit;
    for (std::size_t i = 0; i < layer->childCount(); ++i)
        if (layer->child(i)->activeSelf()) lit.push_back(static_cast<int>(i) + 1);
    return lit;
}

std::vector<int> coveredCells(const Compare& c) {
    std::vector<int> cells;
    for (const ObjectHandle& covered : c.collideObjects) cells.push_back(static_cast<int>(covered->siblingIndex()) + 1);
    return cells;
}

struct LandingCase {
    const char* name;
    std::vector<std::pair<int, std::vector<int>>> placedBefore; // piece and the cells it is dropped on first
    int piece;
    std::vector<int> over;  // the cells whose mean the piece's pivot is held over
    glm::vec2 offset;       // held this far from that mean
    std::vector<int> lit;   // what the light shows, and so what the drop takes (none: refused)
};

class LandingLight : public PlayTest, public ::testing::WithParamInterface<LandingCase> {};

// The light is read after the last move of the drag, where the release then happens: it
// must show exactly the cells the drop takes, and nothing when the drop is refused.
TEST_P(LandingLight, ShowsWhatTheDropWillTake) {
    const LandingCase& c = GetParam();
    for (const auto& [k, cells] : c.placedBefore) {
        dragPiece(k, placeOf(cells));
        ASSERT_TRUE(compareOf(piece(k)).Replace) << "piece " << k << " placed first";
    }
    const glm::vec2 from = screen(piece(c.piece)->child(0));
    const glm::vec2 to = placeOf(c.over) + c.offset;
    pointer(PointerEvent::Down, from);
    for (int k = 1; k <= 6; ++k) pointer(PointerEvent::Move, from + (to - from) * (k / 6.0f));
    EXPECT_EQ(litCells(at("Canvas/LandingLight")), c.lit) << "while held";
    pointer(PointerEvent::Up, to);
    engine->step();
    Compare& dropped = compareOf(piece(c.piece));
    EXPECT_EQ(dropped.Replace, !c.lit.empty());
    EXPECT_EQ(coveredCells(dropped), c.lit) << "the drop took what the light showed";
    EXPECT_TRUE(litCells(at("Canvas/LandingLight")).empty()) << "the light goes out with the drop";
}

INSTANTIATE_TEST_SUITE_P(
    Places, LandingLight,
    ::testing::Values(LandingCase{"OverFreeCells", {}, 0, {1, 2}, {0, 0}, {1, 2}},
                      LandingCase{"OffCentreOverFreeCells", {}, 0, {1, 2}, {30, -30}, {1, 2}},
                      LandingCase{"NearerTheNextCells", {}, 0, {1, 2}, {50, 0}, {2, 3}},
                      LandingCase{"LastCellOverTheHurdle", {}, 2, {8, 9}, {0, 0}, {}},
                      LandingCase{"OntoAnotherPiece", {{1, {3}}}, 0, {2, 3}, {0, 0}, {}},
                      LandingCase{"PartlyOffTheBoard", {}, 0, {3, 4}, {0, 0}, {}},
                      LandingCase{"OverHiddenCells", {}, 1, {4}, {0, 0}, {}},
                      // Its own old cell counts free: the drop gives it back before probing.
                      LandingCase{"APlacedPieceMovedOverItsOwnCell", {{0, {1, 2}}}, 0, {2, 3}, {0, 0}, {2, 3}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayTest, ALiftedPieceCastsAShadowUnderItself) {
    SceneObject* p = piece(2);
    const glm::vec2 from = screen(p->child(0));
    pointer(PointerEvent::Down, from);
    pointer(PointerEvent::Move, from + glm::vec2(0, 200));
    SceneObject* slot = p->parent();
    SceneObject* shadow = slot->findChild("Shadow");
    ASSERT_NE(shadow, nullptr);
    EXPECT_TRUE(shadow->activeSelf());
    EXPECT_EQ(shadow->siblingIndex() + 1, p->siblingIndex()) << "drawn just before the piece";
    EXPECT_EQ(shadow->childCount(), p->childCount()) << "one shadow per cell";
    EXPECT_LT(glm::vec2(shadow->transform().position()).y, screen(p).y) << "it falls below the piece";
    for (std::size_t i = 0; i < shadow->childCount(); ++i)
        EXPECT_FALSE(shadow->child(i)->getComponent<Image>()->raycastTarget) << "the shadow takes no touches";
    pointer(PointerEvent::Up, from + glm::vec2(0, 200));
    EXPECT_FALSE(shadow->activeSelf());
}

// A 2 x 2 piece and a one-cell piece, so that the tray holds a piece whose centre is where
// four cells' gaps cross.
class GrabArea : public GameFixture, public ::testing::WithParamInterface<std::pair<const char*, glm::vec2>> {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        writeLevel(2, 3, TestLevel{"", "1,2,3,7,8", "1,2,7,8-3"});
        openGame(2, 3);
        stepSeconds(0.4);
    }
};

// Points given in the piece's own units from its pivot (board size: cells 84 wide on an
// 88 pitch, so cells sit at +-44 and their pitch reaches +-88); in the tray they are half.
TEST_P(GrabArea, APieceIsTakenAnywhereWithinItsCellsPitch) {
    SceneObject* p = piece(0);
    const float scale = p->transform().localScale().x;
    const glm::vec2 at = screen(p) + GetParam().second * scale;
    const bool inside = std::abs(GetParam().second.x) < 88 && std::abs(GetParam().second.y) < 88;
    pointer(PointerEvent::Down, at);
    pointer(PointerEvent::Move, at + glm::vec2(0, 300));
    EXPECT_EQ(Drag::isdragging, inside);
    EXPECT_EQ(p->transform().localScale().x, inside ? 1.0f : scale);
    pointer(PointerEvent::Up, at + glm::vec2(0, 300));
}

INSTANTIATE_TEST_SUITE_P(Points, GrabArea,
                         ::testing::Values(std::pair{"WhereTheGapsCross", glm::vec2(0, 0)},
                                           std::pair{"OnTheGapBetweenTwoCells", glm::vec2(0, 40)},
                                           std::pair{"OnACell", glm::vec2(-40, -50)},
                                           std::pair{"InTheOuterHalfGap", glm::vec2(87, 20)},
                                           std::pair{"PastThePitch", glm::vec2(92, 20)},
                                           std::pair{"BelowThePitch", glm::vec2(-30, -93)}),
                         [](const auto& info) { return std::string(info.param.first); });

struct ScreenRect {
    glm::vec2 lo, hi;
    bool overlaps(const ScreenRect& o) const { return lo.x < o.hi.x && o.lo.x < hi.x && lo.y < o.hi.y && o.lo.y < hi.y; }
};
ScreenRect screenRect(SceneObject* o) {
    const glm::vec2 c = o->transform().worldCenter(), half = o->transform().size() * 0.5f;
    return {c - half, c + half};
}

class FinishedPanel : public PlayTest, public ::testing::WithParamInterface<int> {};

// On an ordinary level and on the quest's last one (where Restart is moved and Home shown)
// the panel frames the level's own picture, and its buttons lie well inside the card, clear
// of each other and of the picture.
TEST_P(FinishedPanel, FramesThePictureWithTheButtonsApart) {
    const int level = GetParam();
    writeLevel(1, level, kLevel);
    openGame(1, level);
    stepSeconds(0.4);
    solveLevel();
    EXPECT_EQ(at("UiCanvas/Panel/Card/Frame/Picture")->getComponent<Image>()->sprite->referenceName(),
              keys::picturePath(1, level));
    const ScreenRect card = screenRect(at("UiCanvas/Panel/Card"));
    const ScreenRect picture = screenRect(at("UiCanvas/Panel/Card/Frame"));
    std::vector<std::pair<std::string, ScreenRect>> buttons;
    for (const char* name : {"Next", "Restart", "Home", "Levels", "Share"}) {
        SceneObject* b = at(std::string("UiCanvas/Panel/Card/") + name);
        if (b->activeSelf()) buttons.emplace_back(name, screenRect(b));
    }
    ASSERT_EQ(buttons.size(), 4u) << "Next or Home, with Restart, Levels and Share";
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const auto& [name, r] = buttons[i];
        EXPECT_GE(r.lo.x - card.lo.x, 24) << name;
        EXPECT_GE(card.hi.x - r.hi.x, 24) << name;
        EXPECT_GE(r.lo.y - card.lo.y, 60) << name << " keeps room for its caption";
        EXPECT_FALSE(r.overlaps(picture)) << name;
        for (std::size_t j = 0; j < i; ++j) EXPECT_FALSE(r.overlaps(buttons[j].second)) << name << " and " << buttons[j].first;
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, FinishedPanel, ::testing::Values(4, 29), [](const auto& info) {
    return info.param == 29 ? std::string("LastLevelOfTheQuest") : std::string("Level") + std::to_string(info.param);
});

// Quest 1 with 4 levels solved before: the label counts the level just finished.
TEST_F(PlayTest, PercentageCountsTheFinishedLevelOnce) {
    store().setInt("solvedLevel1", 4);
    openGame(1, 4);
    stepSeconds(0.4);
    solveLevel();
    EXPECT_EQ(percentage(), "16.7%");
    store().setInt("Solved14", 1);
    store().setInt("solvedLevel1", 30);
    openGame(1, 4);
    stepSeconds(0.4);
    solveLevel();
    EXPECT_EQ(percentage(), "100.0%");
    EXPECT_EQ(at("UiCanvas/Panel/Card/Caption")->getComponent<Text>()->text, "Quest progress");
}

TEST_F(PlayTest, NextRecordsTheSolveOnceAndBuildsTheNextLevel) {
    store().setInt("solvedLevel1", 2);
    openGame(1, 4);
    stepSeconds(0.4);
    solveLevel();
    press("UiCanvas/Panel/Card/Next");
    engine->step();
    EXPECT_EQ(store().getInt("Solved14"), 1);
    EXPECT_EQ(store().getInt("solvedLevel1"), 3);
    EXPECT_EQ(store().getInt("levelNumber"), 5);
    EXPECT_EQ(store().getInt("levelNumber1"), 5);
    EXPECT_EQ(engine->scene().name(), "Game");
    // Solving it again and pressing Restart records nothing more.
    store().setInt("levelNumber", 4);
    openGame(1, 4);
    stepSeconds(0.4);
    solveLevel();
    press("UiCanvas/Panel/Card/Restart");
    engine->step();
    EXPECT_EQ(store().getInt("solvedLevel1"), 3);
    EXPECT_EQ(store().getInt("levelNumber"), 4);
}

TEST_F(PlayTest, TheLastLevelOffersHomeInsteadOfNext) {
    writeLevel(1, 29, kLevel);
    openGame(1, 29);
    stepSeconds(0.4);
    solveLevel();
    EXPECT_FALSE(at("UiCanvas/Panel/Card/Next")->activeSelf());
    EXPECT_TRUE(at("UiCanvas/Panel/Card/Home")->activeSelf());
    SceneObject* restart = at("UiCanvas/Panel/Card/Restart");
    EXPECT_EQ(restart->transform().size(), glm::vec2(80.0f, 80.0f));
    EXPECT_EQ(restart->transform().localPosition(), glm::vec3(-50.0f, -367.0f, 0.0f));
    press("UiCanvas/Panel/Card/Home");
    engine->step();
    EXPECT_EQ(store().getInt("Solved129"), 1) << "Home records the solve";
    EXPECT_EQ(store().getInt("levelNumber1"), 29);
    EXPECT_EQ(engine->scene().name(), "Home");
}

} // namespace
} // namespace tessavel::test
