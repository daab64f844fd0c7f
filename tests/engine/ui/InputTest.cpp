// Hit testing and delivery: which object a tap reaches, and in what order a press, its drag
// movements, the release and the end of the drag arrive.

#include "InputTestSupport.h"

#include "engine/ui/Button.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/PointerRelay.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <functional>

namespace tessavel::test {
namespace {

using ::testing::TestWithParam;

// Checks hit testing and pointer delivery in small scenes built by hand, comparing a log of the
// calls that arrive with the expected one. The table comes first: each case builds a scene, and
// one shared test taps it at (100, 100). The drag, click and event tests after it send their own
// sequences of down, move and up, or queue several events with push and deliver them with a single
// engine step. Handlers are bound to operations that write entries such as "Over.press@100,100",
// so the log shows who was called, in what order and at which position.
struct HitCase {
    const char* name;
    // Builds the scene; the tap lands on (100, 100).
    std::function<void(InputWorld&)> build;
    const char* topmost;  // the hit target under the tap ("" for none)
    // Empty while topmost is not means that the target caught the tap but nothing reacted to it.
    const char* handled;  // the path of what reacted to the tap ("" for nothing)
    std::vector<std::string> calls;
};

// Binds press and release but no drag, so a tap on such an object logs exactly two entries.
void relayOn(InputWorld& w, SceneObject& o) {
    auto& relay = o.addComponent<PointerRelay>();
    relay.onPress = {InputWorld::bind(o, "press")};
    relay.onRelease = {InputWorld::bind(o, "release")};
}

// A click logs one entry, so a tap that also reached a second button would show up in the log.
void buttonOn(InputWorld& w, SceneObject& o, bool interactable = true) {
    auto& button = o.addComponent<Button>();
    button.interactable = interactable;
    button.onClick = {InputWorld::bind(o, "click")};
}

// Positions give the centre of a rect, relative to its parent's centre: a child at (0, 0) in a
// parent at (100, 100) lies under the tap. Siblings added later lie above earlier ones.
const HitCase kHitCases[] = {
    {"TopmostSiblingWins",
     [](InputWorld& w) {
         SceneObject& c = w.canvas("Canvas");
         relayOn(w, w.target(c, "Under", {100, 100}, {100, 100}));
         // Covers 70 to 170 both ways and Under covers 50 to 150, so the tap is inside both and
         // only their order decides.
         relayOn(w, w.target(c, "Over", {120, 120}, {100, 100}));
     },
     "Over", "Canvas/Over", {"Over.press@100,100", "Over.release@100,100"}},
    {"ChildDrawsOverItsParent",
     [](InputWorld& w) {
         SceneObject& c = w.canvas("Canvas");
         SceneObject& parent = w.target(c, "Parent", {100, 100}, {200, 200});
         buttonOn(w, parent);
         // The parent is a button too, yet the log holds only the child's click: the tap stops at
         // the first button that takes it.
         buttonOn(w, w.target(parent, "Child", {0, 0}, {50, 50}));
     },
     "Child", "Canvas/Parent/Child", {"Child.click@100,100"}},
    {"MaskedAwayPartIsNotHit",
     [](InputWorld& w) {
         SceneObject& c = w.canvas("Canvas");
         relayOn(w, w.target(c, "Back", {100, 100}, {300, 300}));
         SceneObject& window = w.rect(c, "Window", {200, 200}, {100, 100}); // covers 150..250
         window.addComponent<Mask>();
         relayOn(w, w.target(window, "Content", {-100, -100}, {400, 400})); // reaches (100, 100), masked away
     },
     "Back", "Canvas/Back", {"Back.press@100,100", "Back.release@100,100"}},
    {"RotatedMaskClipsAlongItsEdges",
     [](InputWorld& w) {
         SceneObject& c = w.canvas("Canvas");
         relayOn(w, w.target(c, "Back", {100, 100}, {300, 300}));
         // A 100 x 100 mask turned 45 degrees round (140, 140): (100, 100) lies inside its
         // bounding box but outside the diamond.
         SceneObject& window = w.rect(c, "Window", {140, 140}, {100, 100});
         // In numbers: the diamond's corners are about 70.7 from its centre, so its bounding box
         // starts near 69.3 and contains the tap. The tap is 40 away on both axes, and 40 + 40 =
         // 80 is more than 70.7, which puts it outside.
         window.transform().setLocalEulerAngles({0, 0, 45});
         window.addComponent<Mask>();
         relayOn(w, w.target(window, "Content", {0, 0}, {400, 400}));
     },
     "Back", "Canvas/Back", {"Back.press@100,100", "Back.release@100,100"}},
    // A cell with its own mask, drawn 104..120 with 6 of padding: the gap beside it is its.
    {"PaddedImageIsHitPastItsRect",
     [](InputWorld& w) {
         SceneObject& c = w.canvas("Canvas");
         relayOn(w, w.target(c, "Back", {100, 100}, {300, 300}));
         SceneObject& cell = w.target(c, "Cell", {112, 100}, {16, 16});
         // The cell's reach grows to 98..126 across, which takes in the tap at 100.
         cell.getComponent<Image>()->raycastPadding = 6;
         // The mask sits on the padded object itself and must not cut off that object's own
         // padding.
         cell.addComponent<Mask>();
         relayOn(w, cell);
     },
     "Cell", "Canvas/Cell", {"Cell.press@100,100", "Cell.release@100,100"}},
    // Padding is in the rect's own units: at half scale 10 of padding reaches 5 pixels.
    {"PaddingScalesWithItsObject",
     [](InputWorld& w) {
         SceneObject& c = w.canvas("Canvas");
         relayOn(w, w.target(c, "Back", {100, 100}, {300, 300}));
         SceneObject& cell = w.target(c, "Cell", {116, 100}, {16, 16}); // 112..120 on screen
         cell.transform().setLocalScale({0.5f, 0.5f, 1.0f});
         cell.getComponent<Image>()->raycastPadding = 10; // reaches 107, not 100
         relayOn(w, cell);
     },
     "Back", "Canvas/Back", {"Back.press@100,100", "Back.release@100,100"}},
    {"FadeGroupThatDoesNotBlockLetsTheTouchThrough",
     [](InputWorld& w) {
         SceneObject& c = w.canvas("Canvas");
         relayOn(w, w.target(c, "Back", {100, 100}, {300, 300}));
         SceneObject& toast = w.rect(c, "Toast", {100, 100}, {300, 300});
         // The setting works through the group's descendants: Label lies on top and has a relay,
         // but the tap passes it and goes to Back.
         toast.addComponent<FadeGroup>().blocksInput = false;
         relayOn(w, w.target(toast, "Label", {0, 0}, {200, 200}));
     },
     "Back", "Canvas/Back", {"Back.press@100,100", "Back.release@100,100"}},
    {"InvisibleFadeGroupThatBlocksStillCatches",
     [](InputWorld& w) {
         SceneObject& c = w.canvas("Canvas");
         relayOn(w, w.target(c, "Back", {100, 100}, {300, 300}));
         SceneObject& panel = w.target(c, "Panel", {100, 100}, {300, 300});
         // Being invisible does not let the tap through. Panel has no handler and Back is its
         // sibling, not its parent, so nothing reacts.
         panel.addComponent<FadeGroup>().alpha = 0.0f;
     },
     "Panel", "", {}},
    {"NonInteractableButtonDoesNotReact",
     [](InputWorld& w) {
         SceneObject& c = w.canvas("Canvas");
         SceneObject& back = w.target(c, "Back", {100, 100}, {300, 300});
         buttonOn(w, back);
         // A button that is switched off still catches the tap. Back, usable and right beneath it,
         // must not get the click.
         buttonOn(w, w.target(c, "Off", {100, 100}, {100, 100}), false);
     },
     "Off", "", {}},
    {"ButtonUnderNonInteractableFadeGroupDoesNotReact",
     [](InputWorld& w) {
         SceneObject& c = w.canvas("Canvas");
         SceneObject& panel = w.rect(c, "Panel", {100, 100}, {300, 300});
         // Set on the parent only: the button below keeps its own interactable flag and still has
         // to stay silent.
         panel.addComponent<FadeGroup>().interactable = false;
         buttonOn(w, w.target(panel, "Ok", {0, 0}, {100, 100}));
     },
     "Ok", "", {}},
    {"PressOnChildReachesParentRelay",
     [](InputWorld& w) {
         SceneObject& c = w.canvas("Canvas");
         SceneObject& piece = w.rect(c, "Piece", {100, 100}, {200, 200});
         relayOn(w, piece);
         // The cell covers 85 to 135 and is what the tap hits, but it has no handler. Delivery
         // then climbs to its parent, so topmost and handled name different objects.
         w.target(piece, "Cell", {10, 10}, {50, 50});
     },
     "Cell", "Canvas/Piece", {"Piece.press@100,100", "Piece.release@100,100"}},
    {"TextCanBeAHitTarget",
     [](InputWorld& w) {
         SceneObject& c = w.canvas("Canvas");
         SceneObject& label = w.rect(c, "Label", {100, 100}, {100, 40});
         label.addComponent<Text>().raycastTarget = true;
         buttonOn(w, label);
     },
     "Label", "Canvas/Label", {"Label.click@100,100"}},
    {"ImageThatIsNoRaycastTargetIsSkipped",
     [](InputWorld& w) {
         SceneObject& c = w.canvas("Canvas");
         buttonOn(w, w.target(c, "Back", {100, 100}, {300, 300}));
         SceneObject& deco = w.target(c, "Decoration", {100, 100}, {300, 300});
         deco.getComponent<Image>()->raycastTarget = false;
         // The button does not make Decoration a target: with the image's flag off the tap goes on
         // to Back.
         buttonOn(w, deco);
     },
     "Back", "Canvas/Back", {"Back.click@100,100"}},
    {"InactiveObjectsAreNotHit",
     [](InputWorld& w) {
         SceneObject& c = w.canvas("Canvas");
         buttonOn(w, w.target(c, "Back", {100, 100}, {300, 300}));
         SceneObject& gone = w.target(c, "Hidden", {100, 100}, {300, 300});
         buttonOn(w, gone);
         // Without this line Hidden would win, being the later sibling of the same size.
         gone.setActive(false);
     },
     "Back", "Canvas/Back", {"Back.click@100,100"}},
    {"OverlayCanvasIsAboveCameraCanvas",
     [](InputWorld& w) {
         // The mode counts before the sort order: Overlay with 0 lies above Camera with 50.
         SceneObject& overlay = w.canvas("Overlay", RenderMode::Overlay, 0);
         SceneObject& camera = w.canvas("World", RenderMode::Camera, 50); // later and higher sort order
         buttonOn(w, w.target(overlay, "Hud", {100, 100}, {100, 100}));
         buttonOn(w, w.target(camera, "Board", {100, 100}, {100, 100}));
     },
     "Hud", "Overlay/Hud", {"Hud.click@100,100"}},
    {"HigherSortOrderWinsWithinAMode",
     [](InputWorld& w) {
         // Created first, so creation order alone would put Low above it; the sort order of 5
         // against 1 has to win.
         SceneObject& top = w.canvas("Top", RenderMode::Overlay, 5);
         SceneObject& low = w.canvas("Low", RenderMode::Overlay, 1);
         buttonOn(w, w.target(top, "A", {100, 100}, {100, 100}));
         buttonOn(w, w.target(low, "B", {100, 100}, {100, 100}));
     },
     "A", "Top/A", {"A.click@100,100"}},
    {"ObjectsOutsideEveryCanvasAreNotDrawnNorHit",
     [](InputWorld& w) {
         SceneObject& c = w.canvas("Canvas");
         buttonOn(w, w.target(c, "Back", {100, 100}, {300, 300}));
         // Loose has no canvas above it, so its child cannot be hit although it covers the tap.
         SceneObject* loose = w.engine.createObject("Loose");
         SceneObject& o = w.target(*loose, "Floating", {100, 100}, {300, 300});
         buttonOn(w, o);
     },
     "Back", "Canvas/Back", {"Back.click@100,100"}},
    {"NothingUnderThePointer",
     [](InputWorld& w) {
         SceneObject& c = w.canvas("Canvas");
         // Covers 450 to 550, far from the tap, so there is neither a target nor a handler.
         buttonOn(w, w.target(c, "Far", {500, 500}, {100, 100}));
     },
     "", "", {}},
};

// Shows the case by its name when GoogleTest prints the parameter.
void PrintTo(const HitCase& c, std::ostream* os) { *os << c.name; }

class HitTest : public TestWithParam<HitCase> {};

TEST_P(HitTest, TapReachesTheRightHandler) {
    const HitCase& c = GetParam();
    InputWorld w;
    c.build(w);
    // Asked before the tap, so the answer describes the scene as it was built, before a handler
    // has run.
    SceneObject* top = w.events().hitTest(w.engine, {100, 100});
    EXPECT_EQ(top ? top->name() : "", c.topmost);
    w.tap(100, 100);
    EXPECT_EQ(w.events().lastHandledPath(), c.handled);
    // The whole log is compared, so an extra call, a missing one or a wrong order fails the case.
    EXPECT_EQ(w.log, c.calls);
}

INSTANTIATE_TEST_SUITE_P(Cases, HitTest, ::testing::ValuesIn(kHitCases),
                         [](const ::testing::TestParamInfo<HitCase>& info) { return std::string(info.param.name); });

// A piece: a relay with all four events on the parent, the cells below it.
struct DragWorld : InputWorld {
    SceneObject& canvasObject = canvas("Canvas");
    // Members are initialized in the order of their declaration, and this one needs canvasObject,
    // so it has to stay second.
    SceneObject& piece = rect(canvasObject, "Piece", {100, 100}, {200, 200});
    DragWorld() {
        // The cell is the target that the pointer hits; the events reach the relay on the piece by
        // climbing from it.
        target(piece, "Cell", {0, 0}, {100, 100});
        auto& relay = piece.addComponent<PointerRelay>();
        relay.onPress = {bind(piece, "press")};
        relay.onDrag = {bind(piece, "drag")};
        relay.onRelease = {bind(piece, "release")};
        relay.onEndDrag = {bind(piece, "enddrag")};
    }
};

TEST(PointerDrag, ThresholdCrossingMoveIsTheFirstDragAndReleaseComesBeforeEndOfDrag) {
    DragWorld w;
    w.down(100, 100);
    w.move(105, 100); // 5 pixels: not a drag yet
    w.move(106, 107); // about 9.2 pixels
    EXPECT_FALSE(w.events().isDragging());
    // The distance counts from the press, not from the last move: (8, 6) from the press is exactly
    // 10, while this move alone is only about 2.2. Reaching 10 is enough. The two moves before it
    // are not made up for, so the first drag logged is at (108, 106).
    w.move(108, 106); // 10 pixels: crosses
    EXPECT_TRUE(w.events().isDragging());
    w.move(150, 160);
    w.up(200, 220); // away from the last position: moves there first
    EXPECT_EQ(w.log, (std::vector<std::string>{"Piece.press@100,100", "Piece.drag@108,106", "Piece.drag@150,160",
                                               "Piece.drag@200,220", "Piece.release@200,220", "Piece.enddrag@200,220"}));
    EXPECT_FALSE(w.events().isPressed());
}

TEST(PointerDrag, EventsQueuedInOneFrameArriveInOrderWithTheirOwnPositions) {
    DragWorld w;
    w.push(PointerEvent::Down, 100, 100);
    w.push(PointerEvent::Move, 100, 130);
    w.push(PointerEvent::Move, 100, 160);
    // The release is where the last move ended, so no further drag comes before it, unlike a
    // release somewhere else.
    w.push(PointerEvent::Up, 100, 160);
    // All four events are handled in this one frame. The two moves must not be merged into one,
    // nor take the position of the last event.
    w.engine.step();
    EXPECT_EQ(w.log, (std::vector<std::string>{"Piece.press@100,100", "Piece.drag@100,130", "Piece.drag@100,160",
                                               "Piece.release@100,160", "Piece.enddrag@100,160"}));
}

TEST(PointerDrag, SmallJitterIsATapWithoutDrag) {
    DragWorld w;
    w.down(100, 100);
    // 3 across and 4 up make 5 pixels, under the threshold, so neither a drag nor an end of drag
    // is logged.
    w.move(103, 104);
    w.up(103, 104);
    EXPECT_EQ(w.log, (std::vector<std::string>{"Piece.press@100,100", "Piece.release@103,104"}));
}

TEST(PointerDrag, DragKeepsGoingToThePressedObjectWhereverThePointerIs) {
    DragWorld w;
    w.down(100, 100);
    // The press decides who gets the drag. The pointer is no longer over the piece, and no new hit
    // test may redirect the events.
    w.move(600, 1200); // far off the piece
    w.up(600, 1200);
    EXPECT_EQ(w.log, (std::vector<std::string>{"Piece.press@100,100", "Piece.drag@600,1200", "Piece.release@600,1200",
                                               "Piece.enddrag@600,1200"}));
}

TEST(PointerDrag, PressOnlyRelayLetsTheDragPassToTheRelayAbove) {
    DragWorld w;
    SceneObject& handle = *w.piece.findChild("Cell");
    // The cell takes the press, but it has no drag handler. Piece gets the drag and with it the
    // release and the end of the drag, although it got no press.
    handle.addComponent<PointerRelay>().onPress = {InputWorld::bind(handle, "press")};
    w.down(100, 100);
    w.move(100, 150);
    w.up(100, 150);
    EXPECT_EQ(w.log, (std::vector<std::string>{"Cell.press@100,100", "Piece.drag@100,150", "Piece.release@100,150",
                                               "Piece.enddrag@100,150"}));
}

TEST(PointerDrag, RelayRemovedDuringTheDragGetsNothingMore) {
    DragWorld w;
    w.down(100, 100);
    w.move(100, 150);
    // Removed in the middle of a drag, with a frame run before the release. The event system must
    // not call the removed relay, so neither the release nor the end of the drag is logged.
    w.engine.removeComponent(*w.piece.getComponent<PointerRelay>());
    w.engine.step();
    w.up(100, 180);
    EXPECT_EQ(w.log, (std::vector<std::string>{"Piece.press@100,100", "Piece.drag@100,150"}));
}

TEST(ButtonClick, ClickSelectsTheButtonBeforeItsOperationsRun) {
    InputWorld w;
    SceneObject& c = w.canvas("Canvas");
    SceneObject& ok = w.target(c, "Ok", {100, 100}, {100, 100});
    // The operation logs what is selected at the moment it runs. The entry naming Ok proves that
    // the selection came first; checking it after the tap would not.
    ok.addComponent<Button>().onClick = {InputWorld::bind(ok, "clickSelected")};
    EXPECT_EQ(w.events().selected(), nullptr);
    w.tap(100, 100);
    EXPECT_EQ(w.log, (std::vector<std::string>{"Ok.selected=Ok"}));
    EXPECT_EQ(w.events().selected(), &ok);
}

TEST(ButtonClick, ReleaseAwayFromTheButtonIsNoClick) {
    InputWorld w;
    SceneObject& c = w.canvas("Canvas");
    SceneObject& ok = w.target(c, "Ok", {100, 100}, {100, 100});
    ok.addComponent<Button>().onClick = {InputWorld::bind(ok, "click")};
    w.down(100, 100);
    // A click needs the release on the button as well, so leaving it before letting go is a way to
    // call the click off.
    w.up(400, 400);
    EXPECT_TRUE(w.log.empty());
}

TEST(ButtonClick, DragTakenByAScrollingParentCancelsTheClick) {
    InputWorld w;
    SceneObject& c = w.canvas("Canvas");
    SceneObject& list = w.rect(c, "List", {100, 100}, {200, 300});
    // The list listens for drags only. The 30 pixel move passes the threshold, the drag goes to
    // the list, and from then on the press can no longer become a click.
    list.addComponent<PointerRelay>().onDrag = {InputWorld::bind(list, "drag")};
    SceneObject& item = w.target(list, "Item", {0, 0}, {100, 100});
    item.addComponent<Button>().onClick = {InputWorld::bind(item, "click")};
    w.down(100, 100);
    w.move(100, 130);
    // Coming back does not revive the click. The release first moves the pointer here, which gives
    // the list its second drag.
    w.up(100, 100); // back over the button
    EXPECT_EQ(w.log, (std::vector<std::string>{"List.drag@100,130", "List.drag@100,100"}));
}

TEST(ButtonClick, ClickThatDestroysTheSceneIsStillReportedByPath) {
    InputWorld w;
    SceneObject& c = w.canvas("Canvas");
    SceneObject& ok = w.target(c, "Ok", {100, 100}, {100, 100});
    ok.addComponent<Button>().onClick = {InputWorld::bind(ok, "click")};
    w.down(100, 100);
    w.push(PointerEvent::Up, 100, 100);
    w.engine.step();
    // The scene with the button is replaced after the click was delivered. The object must then be
    // reported as null, while its path has to be kept on its own, as it can no longer be read from
    // the object.
    w.engine.setScene(std::make_unique<Scene>("Next"));
    EXPECT_EQ(w.events().lastHandled(), nullptr);
    EXPECT_EQ(w.events().lastHandledPath(), "Canvas/Ok");
}

// A button that cannot be used looks it: after the frame its image is dimmed, its label
// faded and, when the button has a disabled text, saying that instead of its promise; usable
// again, it gets back exactly its own look. The label is the Text on the button or on its
// first child that has one.
TEST(ButtonLook, ANonInteractableButtonLooksDisabledAndSaysItsDisabledText) {
    const struct {
        const char* name;
        bool labelOnChild;
        const char* disabledText;
    } cases[] = {{"ChildLabelWithText", true, "Done"}, {"OwnLabelWithText", false, "Done"}, {"KeepsItsText", true, ""}};
    // A new world for each case, so no look or text carries over from the one before.
    for (const auto& c : cases) {
        InputWorld w;
        SceneObject& canvas = w.canvas("Canvas");
        SceneObject& o = w.target(canvas, "Rate", {100, 100}, {200, 80});
        Image& image = *o.getComponent<Image>();
        image.color = {1.0f, 0.9f, 0.8f, 1.0f};
        SceneObject& labelObject = c.labelOnChild ? w.rect(o, "Label", {0, 0}, {180, 60}) : o;
        Text& label = labelObject.addComponent<Text>();
        label.text = "Rate: +2";
        label.color = {1, 1, 1, 1};
        Button& button = o.addComponent<Button>();
        button.disabledText = c.disabledText;
        // Copies, because image and label are references whose colours the button changes later.
        const Color ownImage = image.color, ownLabel = label.color;
        w.engine.step();
        EXPECT_EQ(image.color, ownImage) << c.name << ": usable buttons keep their look";

        button.interactable = false;
        w.engine.step();
        // Checked as limits and not as exact colours, so the amount of dimming can be tuned: the
        // alpha must fall below 70 percent and the green must fall as well, so the image gets
        // darker and not just more transparent.
        EXPECT_LT(image.color.a, ownImage.a * 0.7f) << c.name;
        EXPECT_LT(image.color.g, ownImage.g) << c.name;
        EXPECT_LT(label.color.a, ownLabel.a) << c.name;
        // With no disabled text the label keeps its own words and only its colour changes.
        EXPECT_EQ(label.text, *c.disabledText ? c.disabledText : "Rate: +2") << c.name;
        const Color dimmed = image.color;
        // A second frame in the same state. Dimming the current colour again would make it darker
        // with each frame; it has to start from the button's own look.
        w.engine.step();
        EXPECT_EQ(image.color, dimmed) << c.name << ": dimmed once, not again every frame";

        button.interactable = true;
        w.engine.step();
        // Compared exactly, which calls for putting back remembered values; undoing the dimming by
        // arithmetic could leave rounding errors.
        EXPECT_EQ(image.color, ownImage) << c.name;
        EXPECT_EQ(label.color, ownLabel) << c.name;
        EXPECT_EQ(label.text, "Rate: +2") << c.name;
    }
}

TEST(PointerEvents, SecondDownWithoutUpEndsTheFirstPress) {
    DragWorld w;
    w.down(100, 100);
    // The first press is closed with a release at its own position, (100, 100), before the new
    // press starts. The jump of 20 both ways is not taken for a drag.
    w.down(120, 120);
    w.up(120, 120);
    EXPECT_EQ(w.log, (std::vector<std::string>{"Piece.press@100,100", "Piece.release@100,100", "Piece.press@120,120",
                                               "Piece.release@120,120"}));
}

TEST(PointerEvents, MovesAndReleasesWithoutAPressDoNothing) {
    DragWorld w;
    w.move(100, 100);
    w.up(100, 100);
    EXPECT_TRUE(w.log.empty());
    // The position is followed even with no button down, so it can be read after events that
    // called nobody.
    EXPECT_EQ(w.events().currentPointerPosition(), glm::vec2(100, 100));
}

TEST(PointerEvents, SceneChangeEndsAPressInProgress) {
    DragWorld w;
    w.down(100, 100);
    // Ends the press without a release: the up that follows finds no press and logs nothing.
    w.engine.setScene(std::make_unique<Scene>("Next"));
    EXPECT_FALSE(w.events().isPressed());
    w.up(100, 100);
    EXPECT_EQ(w.log, (std::vector<std::string>{"Piece.press@100,100"}));
}

TEST(HitTestAll, ListsEveryTargetTopmostFirst) {
    InputWorld w;
    SceneObject& c = w.canvas("Canvas");
    w.target(c, "A", {100, 100}, {300, 300});
    SceneObject& b = w.target(c, "B", {100, 100}, {300, 300});
    w.target(b, "C", {0, 0}, {50, 50});
    std::vector<std::string> names;
    // Targets need no handler to be listed, and the upper ones do not hide those beneath. C comes
    // before its parent B, and B before its earlier sibling A.
    for (SceneObject* o : w.events().hitTestAll(w.engine, {100, 100})) names.push_back(o->name());
    EXPECT_EQ(names, (std::vector<std::string>{"C", "B", "A"}));
}

} // namespace
} // namespace tessavel::test
