// The focus ring and the keys that move it: where each arrow goes on a screen laid out like
// the home screen, what the first key does, panels over the screen, buttons that cannot be
// pressed, the pointer taking over, scroll views, Tab order and key handlers.

#include "tests/engine/ui/InputTestSupport.h"

#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/KeyInput.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollView.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tessavel::test {
namespace {

// Takes Tab (Next) while `taking` is set, and notes it.
class KeyTaker : public Component, public KeyHandler {
    TESSAVEL_COMPONENT(KeyTaker)
public:
    bool taking = true;
    int taken = 0;
    // Returning true uses the key up, so the focus stays where it is. Returning false lets Next go
    // on to move the focus as usual.
    bool onKey(UiKey key) override {
        if (!taking || key != UiKey::Next) return false;
        ++taken;
        return true;
    }
};
void KeyTaker::describe(TypeBuilder<KeyTaker>&) {}

class FocusWorld : public ::testing::Test {
protected:
    // KeyTaker is a type of these tests, so it is registered with the engine here, before a test
    // adds one to an object.
    FocusWorld() : screen(w.canvas("Canvas")) { w.engine.registry().add<KeyTaker>(); }

    SceneObject& button(SceneObject& parent, const std::string& name, glm::vec2 centre, glm::vec2 size) {
        SceneObject& o = w.target(parent, name, centre, size);
        // Each press adds a line such as "Back.click@0,0" to w.log, which is how the tests tell
        // which button was pressed and where.
        o.addComponent<Button>().onClick.push_back(InputWorld::bind(o, "click"));
        return o;
    }
    // The home screen's layout: a back button at the top left, Play, a row of three, two links.
    void homeLayout() {
        button(screen, "Back", {68, 1220}, {96, 96});
        button(screen, "Play", {360, 470}, {220, 220});
        button(screen, "Sound", {110, 240}, {104, 104});
        button(screen, "Pictures", {360, 240}, {300, 104});
        button(screen, "Shop", {610, 240}, {104, 104});
        button(screen, "Privacy", {190, 80}, {300, 56});
        button(screen, "Terms", {530, 80}, {300, 56});
    }
    // A pushed key waits in the queue until the engine steps, so the step belongs here: the tests
    // can check the focus straight after the call.
    void key(UiKey k) {
        w.engine.service<KeyInput>()->push(k);
        w.engine.step();
    }
    FocusNavigator& focus() { return *w.engine.service<FocusNavigator>(); }
    // Gives "none" while the ring is hidden, even if the navigator still remembers a focused
    // button.
    std::string focused() {
        const Component* c = focus().ringShown() ? focus().focused() : nullptr;
        return c ? c->object().name() : "none";
    }
    // This also shows the ring, so the next key really moves it and is not spent on making it
    // appear.
    void focusOn(SceneObject& o) {
        focus().setFocus(w.engine, o.getComponent<Button>());
        w.engine.step();
    }

    // Must stay above `screen`: members are initialised in declaration order, and screen's
    // initialiser calls w.canvas().
    InputWorld w;
    SceneObject& screen;
};

struct Move {
    const char* name;
    const char* from;
    UiKey key;
    const char* to;
};

SceneObject* resolveChild(SceneObject& parent, const char* name) { return parent.findChild(name); }

// FocusWorld is already a ::testing::Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class ArrowMoves : public FocusWorld, public ::testing::WithParamInterface<Move> {};

TEST_P(ArrowMoves, GoToTheNearestButtonThatWay) {
    homeLayout();
    w.engine.step();
    focusOn(*resolveChild(screen, GetParam().from));
    key(GetParam().key);
    EXPECT_EQ(focused(), GetParam().to);
}

// The expected targets follow from homeLayout's numbers. Terms is centred at x 530, so going up
// Shop (610) is 80 away and Pictures (360) is 170. Sound spans x 58..162, inside Privacy's
// 40..340, so Down goes there. From Sound, Back is above as well, but at y 1220 against Play's
// 470. Shop's centre is to the right of Terms, yet it sits in the row above, so Right stays put.
const Move kMoves[] = {
    {"DownFromPlayToTheButtonBelowIt", "Play", UiKey::Down, "Pictures"},
    {"LeftAlongARow", "Pictures", UiKey::Left, "Sound"},
    {"RightAlongARow", "Pictures", UiKey::Right, "Shop"},
    {"DownToTheLinkInLine", "Sound", UiKey::Down, "Privacy"},
    {"UpToTheNearerOfTwoInLine", "Terms", UiKey::Up, "Shop"},
    {"UpToTheOnlyOneAbove", "Sound", UiKey::Up, "Play"},
    {"DownFromTheCornerToTheNearestBelow", "Back", UiKey::Down, "Play"},
    {"UpFromPlayToTheCorner", "Play", UiKey::Up, "Back"},
    {"NothingAtAllThatWayStays", "Terms", UiKey::Right, "Terms"},
};
INSTANTIATE_TEST_SUITE_P(HomeLayout, ArrowMoves, ::testing::ValuesIn(kMoves),
                         [](const ::testing::TestParamInfo<Move>& info) { return std::string(info.param.name); });

TEST_F(FocusWorld, TheFirstKeyOnlyShowsTheRingOnTheFirstButtonInReadingOrder) {
    homeLayout();
    w.engine.step();
    EXPECT_EQ(focused(), "none");
    EXPECT_EQ(focus().ringObject(), nullptr) << "no ring until a key asks for it";
    key(UiKey::Press);
    EXPECT_EQ(focused(), "Back");
    EXPECT_TRUE(w.log.empty()) << "the first Enter pressed nothing";
    key(UiKey::Press);
    // A press by key has no pointer position, so the click is logged at 0,0.
    EXPECT_EQ(w.log, std::vector<std::string>{"Back.click@0,0"});
}

TEST_F(FocusWorld, TheRingSurroundsTheFocusOverEverythingAndTakesNoTouches) {
    homeLayout();
    w.engine.step();
    focusOn(*screen.findChild("Pictures"));
    SceneObject* ring = focus().ringObject();
    ASSERT_NE(ring, nullptr);
    ASSERT_TRUE(ring->activeInHierarchy());
    EXPECT_EQ(ring->getComponent<Canvas>()->sortOrder, FocusRing::kSortOrder);
    // Its top left corner sits just outside the button's (210..510, 188..292).
    const glm::vec3 corner = ring->findChild("TopLeft")->transform().position();
    // The corner piece is positioned by its centre, half a radius in from the ring's outer edge,
    // and that edge lies kMargin outside the button.
    const float half = FocusRing::kRadius / 2.0f;
    EXPECT_NEAR(corner.x, 210 - FocusRing::kMargin + half, 1e-3);
    EXPECT_NEAR(corner.y, 292 + FocusRing::kMargin - half, 1e-3);
    // Inside Pictures by 5 pixels from the left and 2 from the top, so the click reaches it only
    // if the ring lets touches through.
    w.tap(215, 290); // under the ring's line
    EXPECT_EQ(w.log, std::vector<std::string>{"Pictures.click@215,290"});
}

TEST_F(FocusWorld, UnderAnOpenPanelOnlyThePanelsButtonsTakeTheFocusAndItComesBackWhenItCloses) {
    homeLayout();
    // Sort order 5 puts this canvas above the screen's, and Dim fills all 720 by 1280, so the home
    // buttons are covered while the panel is active.
    SceneObject& top = w.canvas("PanelCanvas", RenderMode::Overlay, 5);
    SceneObject& panel = w.rect(top, "Panel", {360, 640}, {720, 1280});
    w.target(panel, "Dim", {0, 0}, {720, 1280});
    // Positions inside the panel are measured from its centre at x 360, so Yes is at 260 and No at
    // 460.
    button(panel, "Yes", {-100, 0}, {160, 80});
    button(panel, "No", {100, 0}, {160, 80});
    panel.setActive(false);
    w.engine.step();
    focusOn(*screen.findChild("Shop"));
    // The panel opens over the screen: the ring moves onto it by itself.
    panel.setActive(true);
    // No key is pushed: a step alone has to notice that the focused button is now covered and move
    // the ring.
    w.engine.step();
    EXPECT_EQ(focused(), "Yes");
    key(UiKey::Up);
    EXPECT_EQ(focused(), "Yes") << "nothing of the screen under the panel";
    key(UiKey::Right);
    EXPECT_EQ(focused(), "No");
    panel.setActive(false);
    w.engine.step();
    EXPECT_EQ(focused(), "Shop") << "back where it was before the panel";
    // A panel that opens with nothing focused before it leaves the first button after it.
    focus().setFocus(w.engine, nullptr);
    panel.setActive(true);
    // The panel opens and the key arrives in the same step, with no focus to move from, so the
    // ring starts on the panel's first button.
    key(UiKey::Down);
    EXPECT_EQ(focused(), "Yes");
    panel.setActive(false);
    w.engine.step();
    EXPECT_EQ(focused(), "Back");
}

TEST_F(FocusWorld, AButtonThatCannotBePressedIsPassedOver) {
    homeLayout();
    screen.findChild("Pictures")->getComponent<Button>()->interactable = false;
    w.engine.step();
    focusOn(*screen.findChild("Play"));
    key(UiKey::Down);
    EXPECT_NE(focused(), "Pictures");
    // With Pictures out, Sound and Shop are equally far from Play: both at y 240 and 250 to either
    // side of x 360. The tie goes to Sound, the earlier in reading order.
    EXPECT_EQ(focused(), "Sound");
}

TEST_F(FocusWorld, APointerPressHidesTheRingAndTheNextKeyShowsItWhereItWas) {
    homeLayout();
    w.engine.step();
    focusOn(*screen.findChild("Shop"));
    w.tap(700, 1000); // nothing there
    // Only the ring goes away. The navigator still remembers Shop, which is why the first Left
    // below shows it again and the second one moves.
    EXPECT_EQ(focused(), "none");
    EXPECT_FALSE(focus().ringObject()->activeSelf());
    key(UiKey::Left);
    EXPECT_EQ(focused(), "Shop") << "shown again, not moved";
    key(UiKey::Left);
    EXPECT_EQ(focused(), "Pictures");
}

// Reading order runs from the top row down and left to right within a row, so Terms is last and
// Next wraps from it to Back, with Previous going the other way.
TEST_F(FocusWorld, TabGoesThroughTheButtonsInReadingOrderAndRoundAndAKeyHandlerComesFirst) {
    homeLayout();
    w.engine.step();
    focusOn(*screen.findChild("Privacy"));
    key(UiKey::Next);
    EXPECT_EQ(focused(), "Terms");
    key(UiKey::Next);
    EXPECT_EQ(focused(), "Back");
    key(UiKey::Previous);
    EXPECT_EQ(focused(), "Terms");
    KeyTaker& taker = screen.addComponent<KeyTaker>();
    // The handler sees the key before the navigator does, so the count goes up and the focus stays
    // on Terms.
    key(UiKey::Next);
    EXPECT_EQ(taker.taken, 1);
    EXPECT_EQ(focused(), "Terms");
    taker.taking = false;
    key(UiKey::Next);
    EXPECT_EQ(focused(), "Back");
}

TEST_F(FocusWorld, AButtonOfAScrollViewOutOfSightIsReachedAndScrolledIntoView) {
    // A viewport of 400 pixels showing two of six 180-pixel rows.
    SceneObject& view = w.target(screen, "List", {360, 600}, {600, 400});
    view.addComponent<Mask>();
    // Six rows of 180 make 1080. Centred at -340, the content's top is at -340 + 540 = 200, level
    // with the top of the 400-pixel viewport.
    SceneObject& content = w.rect(view, "Content", {0, -340}, {600, 1080});
    ScrollView& scroll = view.addComponent<ScrollView>();
    scroll.content = ObjectHandle(&content);
    // Row0 is centred at 450, half a row below the content's top edge at 540, and each later row
    // is 180 lower, down to -450 for Row5.
    for (int i = 0; i < 6; ++i) button(content, "Row" + std::to_string(i), {0, 450.0f - 180.0f * i}, {500, 160});
    w.engine.step();
    // 1 is the top of the list and 0 the bottom. From here Row2 spans 270..430 on the screen while
    // the viewport starts at 400, so it has to scroll by at least 130 to show whole.
    scroll.setVerticalNormalizedPosition(1.0f);
    w.engine.step();
    focusOn(*content.findChild("Row1"));
    key(UiKey::Down);
    EXPECT_EQ(focused(), "Row2") << "out of sight below, reached all the same";
    const ScreenBox shown = screenBoxOf(*content.findChild("Row2"));
    EXPECT_GE(shown.min.y, 400.0f) << "scrolled up into the viewport (400..800)";
    EXPECT_LE(shown.max.y, 800.0f);
    // Three of the five presses reach Row5; the other two find nothing below and must change
    // neither the focus nor the scroll position.
    for (int i = 0; i < 5; ++i) key(UiKey::Down);
    EXPECT_EQ(focused(), "Row5");
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 0.0f, 1e-3) << "at the bottom, and no further";
}

// A list that scrolls between a back button above it and a button below it, its rows taller
// than the viewport shows: Tab takes the back button, every row in the list's order, the
// button below, and round, wherever the list was scrolled to when it started (scrolling to
// each row as it goes); Shift+Tab is that order backwards.
class ScrolledTabOrder : public FocusWorld, public ::testing::WithParamInterface<float> {};

TEST_P(ScrolledTabOrder, IsTheSameWhereverTheListIsScrolled) {
    button(screen, "Back", {68, 1220}, {96, 96});
    SceneObject& view = w.target(screen, "List", {360, 600}, {600, 800});
    view.addComponent<Mask>();
    SceneObject& content = w.rect(view, "Content", {0, -1000}, {600, 2800});
    ScrollView& scroll = view.addComponent<ScrollView>();
    scroll.content = ObjectHandle(&content);
    // Two columns of rows, as the level list's tiles.
    for (int i = 0; i < 14; ++i)
        button(content, "Row" + std::to_string(i), {i % 2 == 0 ? -150.0f : 150.0f, 1300.0f - 200.0f * (i / 2)}, {260, 160});
    button(screen, "Add", {360, 78}, {380, 104});
    w.engine.step();
    scroll.setVerticalNormalizedPosition(GetParam());
    w.engine.step();

    std::vector<std::string> expected{"Back"};
    for (int i = 0; i < 14; ++i) expected.push_back("Row" + std::to_string(i));
    expected.push_back("Add");
    focusOn(*screen.findChild("Add"));
    std::vector<std::string> forwards, backwards;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        key(UiKey::Next);
        forwards.push_back(focused());
    }
    EXPECT_EQ(forwards, expected);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        backwards.push_back(focused());
        key(UiKey::Previous);
    }
    std::reverse(backwards.begin(), backwards.end());
    EXPECT_EQ(backwards, expected) << "Shift+Tab retraces Tab";
}

INSTANTIATE_TEST_SUITE_P(Positions, ScrolledTabOrder, ::testing::Values(1.0f, 0.5f, 0.0f), [](const auto& info) {
    return info.param == 1.0f ? std::string("AtTheTop") : info.param == 0.0f ? std::string("AtTheBottom") : std::string("Halfway");
});

} // namespace
} // namespace tessavel::test
