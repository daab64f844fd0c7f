// The renderer, checked on the pixels it draws offscreen: mask clipping straight and
// rotated (just inside and just outside the rect), drawing order of siblings and canvases,
// fade groups, sprite orientation, texture updates and text.

#include "engine/backend/Renderer.h"
#include "engine/backend/ScreenCapture.h"

#include "engine/assets/Picture.h"
#include "engine/assets/ResourceLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "tests/support/Disc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <glm/gtc/constants.hpp>
#include <string>

namespace tessavel {
namespace {

// Builds small UI scenes in code, renders them offscreen and compares single pixels with colours
// worked out from the layout. The fixture holds a scene until the first draw() hands it to the
// engine; later captures draw that same live scene, so a test can change an object and capture
// again to see the effect. Positions are given in logical screen units with y up, and at() turns
// them into picture pixels with y down. The parameterised fixtures add a table of cases to the
// same scene helpers, and the text tests also need a resource service that can find the fonts.
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};
constexpr Color kWhite{1, 1, 1, 1};

// A scene under construction: a root canvas whose local space is the screen's (its pivot
// at the lower-left corner, at the origin), and helpers to put rects in it.
class DrawingTest : public testing::Test {
protected:
    // Runs before each test, so no scene or engine state carries over. The scene stays outside the
    // engine while the test fills it.
    void SetUp() override {
        scene_ = std::make_unique<Scene>("Drawing");
        canvas_ = addCanvas("Canvas", RenderMode::Overlay, 0);
    }

    // The size equals the screen and the pivot is at the lower-left corner, so a child's local
    // position under this canvas reads directly as a screen point. Sort order and mode are plain
    // fields, which tests may change later.
    SceneObject* addCanvas(const std::string& name, RenderMode mode, int sortOrder) {
        SceneObject* o = scene_->createRoot(name);
        o->transform().enableRect();
        o->transform().setSize(kScreenSize);
        o->transform().setPivot({0, 0});
        auto& c = o->addComponent<Canvas>();
        c.renderMode = mode;
        c.sortOrder = sortOrder;
        return o;
    }

    // A rect of `size` centred at `center` (in the parent's frame), rotated by `degrees`.
    static SceneObject* addRect(SceneObject* parent, const std::string& name, glm::vec2 center, glm::vec2 size, float degrees = 0) {
        // The pivot stays at its default, which makes the local position the rect's centre.
        // Directly under the canvas that is a screen point; under another rect it is an offset
        // from that rect's centre, so {60, 0} inside a parent at {300, 640} lands at {360, 640}.
        SceneObject* o = parent->createChild(name);
        o->transform().enableRect();
        o->transform().setSize(size);
        o->transform().setLocalPosition({center, 0});
        o->transform().setLocalEulerAngles({0, 0, degrees});
        return o;
    }
    // Without a sprite the image is a plain rect of its colour. The reference is returned so that
    // a test can go on to set the sprite, the fit or the enabled state.
    static Image& addImage(SceneObject* o, Color color) {
        auto& image = o->addComponent<Image>();
        image.color = color;
        return image;
    }

    // Makes the scene live (once) and draws it.
    std::shared_ptr<Picture> draw() {
        // The move leaves scene_ null, so a second call skips this and just captures again. Object
        // pointers such as canvas_ stay valid across it, because the scene itself does not move in
        // memory, only its ownership does.
        if (scene_) engine_.setScene(std::move(scene_));
        return offscreen_.capture(engine_);
    }

    // The pixel under a logical point (origin lower-left, y up).
    static Rgba8 at(const Picture& p, glm::vec2 logical) {
        // Logical y 640 gives row 1280 - 640 = 640, and y 590.5 gives floor(689.5) = row 689. A
        // point must have x from 0 to below 720 and y above 0 up to 1280; y 0 would give row 1280,
        // one past the last.
        return p.pixel(static_cast<int>(std::floor(logical.x)), static_cast<int>(std::floor(kScreenSize.y - logical.y)));
    }
    // The colour the tests expect where nothing is drawn, as long as they leave the renderer's
    // clearColor alone. It must match the renderer's default.
    static Rgba8 background() { return {24, 26, 32, 255}; }

    // Members are destroyed in reverse order, so the offscreen renderer goes before the engine
    // whose scene it drew.
    Engine engine_;
    std::unique_ptr<Scene> scene_;
    SceneObject* canvas_ = nullptr;
    OffscreenRenderer offscreen_;
};

// Full-strength colours drawn at alpha 1 should reach the picture unchanged, so these are compared
// exactly and without a tolerance.
constexpr Rgba8 kRedPixel{255, 0, 0, 255};
constexpr Rgba8 kBluePixel{0, 0, 255, 255};

TEST_F(DrawingTest, StraightMaskClipsToItsRectExactly) {
    // Mask rect: x 260..460, y 590..690. The child covers far more.
    SceneObject* mask = addRect(canvas_, "Mask", {360, 640}, {200, 100});
    // The mask's own white image is hidden by this flag but its rect still clips. The child spans
    // x 60..660 and y 340..940, so every probe lies within it and a missing pixel can be due only
    // to the mask.
    mask->addComponent<Mask>().showMaskGraphic = false;
    addImage(mask, kWhite);
    addImage(addRect(mask, "Child", {0, 0}, {600, 600}), kRed);
    auto shot = draw();
    struct Probe {
        glm::vec2 p;
        bool inside;
    };
    // Probes sit half a pixel to either side of each edge, in neighbouring pixels: x 259.5 reads
    // column 259 and x 260.5 reads column 260. A clip that is off by one pixel therefore fails.
    for (const Probe& probe : {Probe{{260.5f, 640}, true}, Probe{{259.5f, 640}, false}, Probe{{459.5f, 640}, true},
                               Probe{{460.5f, 640}, false}, Probe{{360, 590.5f}, true}, Probe{{360, 589.5f}, false},
                               Probe{{360, 689.5f}, true}, Probe{{360, 690.5f}, false}}) {
        EXPECT_EQ(at(*shot, probe.p), probe.inside ? kRedPixel : background()) << "at " << probe.p.x << ", " << probe.p.y;
    }
}

// Angles are in degrees. The child's angle is relative to the mask, so 30 and -50 leave the child
// at -20 on the screen.
struct RotationCase {
    const char* name;
    float maskDegrees;
    float childDegrees;
};

class RotatedMask : public DrawingTest, public testing::WithParamInterface<RotationCase> {};

// The expected edges are computed here from the mask's angle alone, so the clip must follow the
// mask and ignore the child's rotation.
TEST_P(RotatedMask, ClipsAlongItsRotatedEdgesAndHitsWhereItDraws) {
    const auto& c = GetParam();
    const glm::vec2 center{360, 640}, half{110, 70};
    SceneObject* mask = addRect(canvas_, "Mask", center, half * 2.0f, c.maskDegrees);
    mask->addComponent<Mask>().showMaskGraphic = false;
    // The child is centred on the mask and reaches at least 350 from the centre at any angle,
    // while the mask's corners are about 130 away. Its own edges never come near a probe.
    SceneObject* child = addRect(mask, "Child", {0, 0}, {700, 700}, c.childDegrees);
    addImage(child, kRed);
    auto shot = draw();

    const float a = glm::radians(c.maskDegrees);
    // The mask's local x and y axes as unit vectors on the screen. At 90 degrees ux is (0, 1) and
    // uy is (-1, 0), so edge 0, the local right edge, has its middle at (360, 750).
    const glm::vec2 ux{std::cos(a), std::sin(a)}, uy{-std::sin(a), std::cos(a)};
    // For each edge, points 1.5 px inside and outside it, at the middle and near both ends.
    for (int edge = 0; edge < 4; ++edge) {
        // Edges 0 and 1 are the right and left ones, 110 from the centre and 70 to either end;
        // edges 2 and 3 are the top and bottom ones, with those two lengths swapped.
        const glm::vec2 normal = edge == 0 ? ux : edge == 1 ? -ux : edge == 2 ? uy : -uy;
        const glm::vec2 along = edge < 2 ? uy : ux;
        const float reach = edge < 2 ? half.x : half.y;
        const float length = edge < 2 ? half.y : half.x;
        // At 0.8 of the half length a probe is still 14 or 22 px short of the corner, so it
        // crosses just the edge under test.
        for (float t : {-0.8f, 0.0f, 0.8f}) {
            const glm::vec2 onEdge = center + normal * reach + along * (t * length);
            // No point of a pixel is more than about 1.42 px from another, so at 1.5 px the whole
            // probed pixel lies on one side of the edge, even at 45 degrees. That is what allows
            // an exact colour comparison on slanted edges.
            for (float side : {-1.5f, 1.5f}) {
                const glm::vec2 p = onEdge + normal * side;
                const bool inside = side < 0;
                SCOPED_TRACE("edge " + std::to_string(edge) + " t " + std::to_string(t) + (inside ? " inside" : " outside"));
                EXPECT_EQ(at(*shot, p), inside ? kRedPixel : background());
                // Hit testing uses the same clip: the point can be hit exactly where it is drawn.
                EXPECT_EQ(passesMasks(*child, {p, 0}), inside);
            }
        }
    }
}

// The last two cases separate the mask's angle from the child's: one turns both by different
// amounts, the other turns the child under a straight mask. The lambda supplies the test name
// suffixes, which must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Angles, RotatedMask,
                         testing::Values(RotationCase{"Straight", 0, 0}, RotationCase{"Thirty", 30, 0},
                                         RotationCase{"FortyFive", 45, 0}, RotationCase{"Steep", 137, 0},
                                         RotationCase{"QuarterTurn", 90, 0}, RotationCase{"ChildTurnedToo", 30, -50},
                                         RotationCase{"OnlyChildTurned", 0, 20}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrawingTest, NestedMasksClipToTheirIntersection) {
    // Outer: x 200..400. Inner, turned 90 degrees: a 400 x 100 rect becomes x 310..410, y 440..840.
    SceneObject* outer = addRect(canvas_, "Outer", {300, 640}, {200, 1000});
    outer->addComponent<Mask>().showMaskGraphic = false;
    // The offset is in the outer mask's frame, so the inner centre is at (360, 640). Both masks
    // together leave x 310..400 and y 440..840.
    SceneObject* inner = addRect(outer, "Inner", {60, 0}, {400, 100}, 90);
    inner->addComponent<Mask>().showMaskGraphic = false;
    addImage(addRect(inner, "Child", {0, 0}, {800, 800}), kRed);
    auto shot = draw();
    EXPECT_EQ(at(*shot, {350, 640}), kRedPixel);
    EXPECT_EQ(at(*shot, {398.5f, 640}), kRedPixel);
    EXPECT_EQ(at(*shot, {401.5f, 640}), background()); // inside the inner mask only
    EXPECT_EQ(at(*shot, {308.5f, 640}), background()); // inside the outer mask only
    // The top edge is at 640 + 400 / 2 = 840, half the inner mask's width turned upright. The
    // outer mask reaches up to y 1140, so here it is the inner one that clips.
    EXPECT_EQ(at(*shot, {350, 838.5f}), kRedPixel);
    EXPECT_EQ(at(*shot, {350, 841.5f}), background());
}

TEST_F(DrawingTest, MaskGraphicAndDisabledMasks) {
    SceneObject* shown = addRect(canvas_, "Shown", {200, 640}, {100, 100});
    shown->addComponent<Mask>(); // its own image shows
    addImage(shown, kBlue);
    SceneObject* off = addRect(canvas_, "Off", {500, 640}, {100, 100});
    off->addComponent<Mask>().setEnabled(false);
    addImage(addRect(off, "Child", {0, 0}, {200, 200}), kRed);
    auto shot = draw();
    EXPECT_EQ(at(*shot, {200, 640}), kBluePixel);
    // The mask's rect ends at y 690 and the child's at y 740, so y 730 shows red only if the
    // disabled mask is ignored.
    EXPECT_EQ(at(*shot, {500, 730}), kRedPixel); // a disabled mask clips nothing
}

TEST_F(DrawingTest, LaterSiblingsDrawOnTopAndChildrenOverParents) {
    SceneObject* a = addRect(canvas_, "A", {300, 640}, {200, 200});
    addImage(a, kRed);
    SceneObject* b = addRect(canvas_, "B", {400, 640}, {200, 200});
    addImage(b, kBlue);
    // Added after B, yet it is drawn with its parent: the order follows the hierarchy and not the
    // order of creation. It covers x 230..270.
    addImage(addRect(a, "AChild", {-50, 0}, {40, 40}), kWhite);
    auto shot = draw();
    // A spans x 200..400 and B x 300..500, so x 350 is in the overlap and x 220 is in A alone,
    // left of A's child.
    EXPECT_EQ(at(*shot, {350, 640}), kBluePixel);
    EXPECT_EQ(at(*shot, {220, 640}), kRedPixel);
    EXPECT_EQ(at(*shot, {250, 640}), (Rgba8{255, 255, 255, 255}));
    // Sibling order is read anew for each capture, so moving A to the end is enough to bring it
    // above B.
    a->setAsLastSibling();
    shot = offscreen_.capture(engine_);
    EXPECT_EQ(at(*shot, {350, 640}), kRedPixel);
}

// Two canvases in hierarchy order, each with a mode and a sort order, and which of them should
// cover the other.
struct CanvasOrderCase {
    const char* name;
    RenderMode firstMode;
    int firstSort;
    RenderMode secondMode;
    int secondSort;
    bool firstOnTop;
};

class CanvasOrder : public DrawingTest, public testing::WithParamInterface<CanvasOrderCase> {};

TEST_P(CanvasOrder, OverlayOverCameraThenSortOrderThenHierarchy) {
    const auto& c = GetParam();
    // Replaces the scene made by SetUp and destroys it, so canvas_ no longer points to a live
    // object and must not be used in this test.
    scene_ = std::make_unique<Scene>("Canvases");
    SceneObject* first = addCanvas("First", c.firstMode, c.firstSort);
    SceneObject* second = addCanvas("Second", c.secondMode, c.secondSort);
    addImage(addRect(first, "Red", {360, 640}, {300, 300}), kRed);
    addImage(addRect(second, "Blue", {360, 640}, {300, 300}), kBlue);
    auto shot = draw();
    EXPECT_EQ(at(*shot, {360, 640}), c.firstOnTop ? kRedPixel : kBluePixel);
}

// The rules apply in turn, and cases set a stronger rule against a weaker one. An overlay at -5
// beats a camera canvas at 10, sort order 1 beats 0 although that canvas comes first in the
// hierarchy, and with mode and order equal the later canvas is on top.
INSTANTIATE_TEST_SUITE_P(
    Modes, CanvasOrder,
    testing::Values(CanvasOrderCase{"OverlayFirstInHierarchy", RenderMode::Overlay, 0, RenderMode::Camera, 0, true},
                    CanvasOrderCase{"OverlayDespiteLowerSortOrder", RenderMode::Camera, 10, RenderMode::Overlay, -5, false},
                    CanvasOrderCase{"SortOrderAmongOverlays", RenderMode::Overlay, 1, RenderMode::Overlay, 0, true},
                    CanvasOrderCase{"SortOrderAmongCameras", RenderMode::Camera, 0, RenderMode::Camera, 3, false},
                    CanvasOrderCase{"HierarchyWhenEqual", RenderMode::Camera, 2, RenderMode::Camera, 2, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrawingTest, SwitchingACanvasToCameraPutsItUnderOverlays) {
    scene_ = std::make_unique<Scene>("Canvases");
    SceneObject* board = addCanvas("Board", RenderMode::Overlay, 0);
    SceneObject* ui = addCanvas("Ui", RenderMode::Camera, 0);
    addImage(addRect(board, "Red", {360, 640}, {300, 300}), kRed);
    addImage(addRect(ui, "Blue", {360, 640}, {300, 300}), kBlue);
    EXPECT_EQ(at(*draw(), {360, 640}), kRedPixel);
    // The modes are swapped on the live scene without rebuilding it. The next capture must sort
    // the canvases again, since a remembered order would still show red.
    board->getComponent<Canvas>()->renderMode = RenderMode::Camera;
    ui->getComponent<Canvas>()->renderMode = RenderMode::Overlay;
    EXPECT_EQ(at(*offscreen_.capture(engine_), {360, 640}), kBluePixel);
    // Disabling the canvas component alone removes what is drawn beneath it; its objects stay
    // active.
    ui->getComponent<Canvas>()->setEnabled(false);
    EXPECT_EQ(at(*offscreen_.capture(engine_), {360, 640}), kRedPixel);
}

struct FadeCase {
    const char* name;
    float outer, inner; // group alphas; negative: no group
    bool innerEnabled;
    float imageAlpha;
    // The product of the alphas that count, times 255: 0.5 gives 128, and 0.5 * 0.5 gives 64.
    int expected; // red channel over a black screen
};

class FadeGroups : public DrawingTest, public testing::WithParamInterface<FadeCase> {};

TEST_P(FadeGroups, AlphaReachesEveryDescendant) {
    const auto& c = GetParam();
    SceneObject* outer = addRect(canvas_, "Outer", {360, 640}, {400, 400});
    if (c.outer >= 0) outer->addComponent<FadeGroup>().alpha = c.outer;
    SceneObject* inner = addRect(outer, "Inner", {0, 0}, {300, 300});
    if (c.inner >= 0) {
        auto& g = inner->addComponent<FadeGroup>();
        g.alpha = c.inner;
        g.setEnabled(c.innerEnabled);
    }
    // The leaf is two levels below the inner group, with a groupless object between them, so the
    // alpha has to pass through objects that have no group of their own.
    SceneObject* leaf = addRect(addRect(inner, "Middle", {0, 0}, {200, 200}), "Leaf", {0, 0}, {100, 100});
    addImage(leaf, {1, 0, 0, c.imageAlpha});
    draw();
    // With black behind it the red channel is the alpha alone. Over the default background, whose
    // red is 24, half alpha would give about 140 instead of 128.
    offscreen_.renderer().clearColor = {0, 0, 0, 255};
    auto shot = offscreen_.capture(engine_);
    // The tolerance allows for rounding when alphas are multiplied and blended.
    EXPECT_NEAR(at(*shot, {360, 640}).r, c.expected, 2);
}

// In DisabledGroupIgnored the inner 0.1 must drop out: counting it would give about 13 instead of
// 128.
INSTANTIATE_TEST_SUITE_P(Groups, FadeGroups,
                         testing::Values(FadeCase{"NoGroup", -1, -1, true, 1, 255}, FadeCase{"Half", 0.5f, -1, true, 1, 128},
                                         FadeCase{"NestedMultiply", 0.5f, 0.5f, true, 1, 64},
                                         FadeCase{"WithImageAlpha", 0.5f, -1, true, 0.5f, 64},
                                         FadeCase{"DisabledGroupIgnored", 0.5f, 0.1f, false, 1, 128},
                                         FadeCase{"Invisible", 0, -1, true, 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrawingTest, SpritesShowTheirPictureUprightAndSheetSpritesTheirRect) {
    // Quadrants of a 4 x 4 picture (the software rasteriser mis-samples textures below 4 pixels).
    auto picture = std::make_shared<Picture>(4, 4);
    // Indexed as [row][column] with row 0 at the top of the picture: red and green above, blue and
    // white below.
    const Rgba8 quadrant[2][2] = {{{255, 0, 0, 255}, {0, 255, 0, 255}}, {{0, 0, 255, 255}, {255, 255, 255, 255}}};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) picture->setPixel(x, y, quadrant[y / 2][x / 2]);
    addImage(addRect(canvas_, "Whole", {200, 640}, {200, 200}), kWhite).sprite =
        std::make_shared<Sprite>(picture, PixelRect{0, 0, 4, 4}, "quads");
    // Columns 2..3 of the top two rows, which is the green quadrant. A rect counted from the
    // bottom would show white.
    addImage(addRect(canvas_, "Part", {500, 640}, {100, 100}), kWhite).sprite =
        std::make_shared<Sprite>(picture, PixelRect{2, 0, 2, 2}, "sheet#1", "sheet", 1);
    auto shot = draw();
    // The whole sprite covers x 100..300 and y 540..740, so each of these probes is the middle of
    // one quadrant. A flip on either axis would swap the colours.
    EXPECT_EQ(at(*shot, {150, 690}), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(at(*shot, {250, 690}), (Rgba8{0, 255, 0, 255}));
    EXPECT_EQ(at(*shot, {150, 590}), (Rgba8{0, 0, 255, 255}));
    EXPECT_EQ(at(*shot, {250, 590}), (Rgba8{255, 255, 255, 255}));
    EXPECT_EQ(at(*shot, {500, 640}), (Rgba8{0, 255, 0, 255}));
}

// A picture of one shape drawn over a rect of another: stretched (the disc an oval), fitted
// whole inside the rect, or filling it with the overhang cut off; fitted or filled, the disc
// stays round, and nothing is drawn outside the rect.
struct FitCase {
    // The last two fields are expected sizes. The disc tells whether the shape was kept, the drawn
    // extent whether the picture was fitted or cut.
    const char* name;
    glm::ivec2 picture;
    glm::vec2 rect;
    ImageFit fit;
    glm::ivec2 disc;    // the disc's extent drawn, in pixels
    glm::ivec2 drawn;   // all that is drawn, in pixels
};

class SpriteFit : public DrawingTest, public testing::WithParamInterface<FitCase> {};

TEST_P(SpriteFit, KeepsThePicturesShapeUnlessStretched) {
    const FitCase& c = GetParam();
    auto picture = test::discPicture(c.picture.x, c.picture.y);
    Image& image = addImage(addRect(canvas_, "Picture", {360, 640}, c.rect), kWhite);
    image.sprite = std::make_shared<Sprite>(picture, PixelRect{0, 0, c.picture.x, c.picture.y}, "disc");
    image.fit = c.fit;
    auto shot = draw();
    const test::DiscExtent disc = test::discExtent(*shot);
    EXPECT_NEAR(disc.across, c.disc.x, 2);
    EXPECT_NEAR(disc.down, c.disc.y, 2);
    // Everything not the background: the picture as drawn.
    int left = shot->width(), right = -1, top = shot->height(), bottom = -1;
    // Finds the bounding box of all pixels that differ from the background, so the scene must hold
    // nothing but this image. If nothing is drawn, right stays -1 and left stays at the width, and
    // the negative size fails the checks below.
    for (int y = 0; y < shot->height(); ++y)
        for (int x = 0; x < shot->width(); ++x)
            if (shot->pixel(x, y) != background())
                left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
    EXPECT_NEAR(right - left + 1, c.drawn.x, 2);
    EXPECT_NEAR(bottom - top + 1, c.drawn.y, 2);
}

// For 240 x 280 in a 200 square the scales are 200/240 = 0.833 and 200/280 = 0.714. Fit takes the
// smaller and draws 171 x 200; Fill takes the larger, which gives 200 x 233, cut to 200 x 200.
INSTANTIATE_TEST_SUITE_P(
    Fits, SpriteFit,
    testing::Values(FitCase{"StretchedSquareOverSixBySeven", {200, 200}, {240, 280}, ImageFit::Stretch, {144, 168}, {240, 280}},
                    FitCase{"FittedSquareInSixBySeven", {200, 200}, {240, 280}, ImageFit::Fit, {144, 144}, {240, 240}},
                    FitCase{"FittedSixBySevenInASquare", {240, 280}, {200, 200}, ImageFit::Fit, {103, 103}, {171, 200}},
                    FitCase{"FilledSixBySevenInASquare", {240, 280}, {200, 200}, ImageFit::Fill, {120, 120}, {200, 200}},
                    FitCase{"SixBySevenOverItsOwnShape", {240, 280}, {120, 140}, ImageFit::Fill, {72, 72}, {120, 140}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrawingTest, UnrotatedSpritesAtTheirSizeAreCopiedTexelForTexel) {
    // Every texel distinct, so a sampling shift of one pixel shows.
    auto picture = std::make_shared<Picture>(96, 80);
    // Red encodes x and green encodes y. The largest values are 190 and 237, so neither wraps in
    // eight bits and no two texels are alike.
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 96; ++x) picture->setPixel(x, y, {std::uint8_t(x * 2), std::uint8_t(y * 3), std::uint8_t(x ^ y), 255});
    auto sprite = std::make_shared<Sprite>(picture, PixelRect{0, 0, 96, 80}, "noise");
    // Whole, with its lower-left corner at (100, 200); and inside a mask that cuts it to x 420..460.
    addImage(addRect(canvas_, "Whole", {148, 240}, {96, 80}), kWhite).sprite = sprite;
    // The cut sprite is centred at 440 + 8 = 448 and starts at x 400, a whole pixel, so cutting it
    // must not shift its sampling.
    SceneObject* mask = addRect(canvas_, "Mask", {440, 240}, {40, 200});
    mask->addComponent<Mask>().showMaskGraphic = false;
    addImage(addRect(mask, "Cut", {8, 0}, {96, 80}), kWhite).sprite = sprite; // x 400..496
    auto shot = draw();
    int wrong = 0;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 96; ++x) {
            const int row = 1280 - 280 + y; // the picture's top row is the rect's top edge (y 280)
            // Mismatches are summed and checked once at the end, so a shifted picture gives one
            // failure and not thousands.
            wrong += shot->pixel(100 + x, row) != picture->pixel(x, y);
            // Texels 20..59 fall on columns 420..459, the part the mask lets through.
            if (x >= 20 && x < 60) wrong += shot->pixel(400 + x, row) != picture->pixel(x, y);
        }
    EXPECT_EQ(wrong, 0);
    // Columns 419 and 460 are the first outside the mask on either side. The sprite's rect covers
    // both, so only the clip keeps them empty.
    EXPECT_EQ(shot->pixel(419, 1280 - 240), background());
    EXPECT_EQ(shot->pixel(460, 1280 - 240), background());
}

// setPixel changes the picture in memory, while the renderer goes on drawing what it took earlier
// until commit() announces the change.
TEST_F(DrawingTest, PixelChangesShowOnlyAfterCommit) {
    auto picture = std::make_shared<Picture>(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) picture->setPixel(x, y, {255, 0, 0, 255});
    addImage(addRect(canvas_, "Image", {360, 640}, {100, 100}), kWhite).sprite =
        std::make_shared<Sprite>(picture, PixelRect{0, 0, 4, 4}, "dynamic");
    EXPECT_EQ(at(*draw(), {360, 640}), kRedPixel);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) picture->setPixel(x, y, {0, 0, 255, 255});
    // The picture is already blue here, but the change has not been committed, so the frame must
    // still be red.
    EXPECT_EQ(at(*offscreen_.capture(engine_), {360, 640}), kRedPixel);
    picture->commit();
    EXPECT_EQ(at(*offscreen_.capture(engine_), {360, 640}), kBluePixel);
}

// A picture with a smaller copy: drawn small, the copy shows; drawn large, the picture does.
TEST_F(DrawingTest, APictureDrawnSmallIsDrawnFromItsSmallerCopy) {
    auto full = std::make_shared<Picture>(64, 64);
    auto small = std::make_shared<Picture>(16, 16);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) full->setPixel(x, y, {255, 0, 0, 255});
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) small->setPixel(x, y, {0, 0, 255, 255});
    // The two pictures differ in colour so that a pixel shows which one was drawn. The sprite's
    // rect stays in the full picture's pixels whichever is used.
    full->addSmallerVariant(small);
    auto sprite = std::make_shared<Sprite>(full, PixelRect{0, 0, 64, 64}, "picture");
    // At 12 x 12 the 16 x 16 copy has pixels enough; at 40 x 40 it would have to be enlarged, so
    // the full picture is used.
    addImage(addRect(canvas_, "Small", {100, 640}, {12, 12}), kWhite).sprite = sprite;
    addImage(addRect(canvas_, "Large", {400, 640}, {40, 40}), kWhite).sprite = sprite;
    auto shot = draw();
    EXPECT_EQ(at(*shot, {100, 640}), kBluePixel);
    EXPECT_EQ(at(*shot, {400, 640}), kRedPixel);
}

// In a window a picture still decoding is drawn from a smaller copy that is there (its
// stand-in), and from nothing when there is none; a frame that waits for pictures (a
// screenshot) always shows the picture itself.
TEST_F(DrawingTest, APictureStillDecodingIsDrawnFromAReadySmallerCopy) {
    const std::filesystem::path file = std::filesystem::path(testing::TempDir()) / "renderer-stand-in.png";
    Picture red(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) red.setPixel(x, y, {255, 0, 0, 255});
    std::string error;
    ASSERT_TRUE(red.savePng(file, error)) << error;
    // Each call opens the file anew, so the two pictures load independently. The check inside is
    // an EXPECT because a fatal assertion returns no value and cannot be used in a lambda that
    // returns one.
    auto open = [&] {
        // No queue: its pixels come only when something waits for them.
        auto picture = Picture::openPng(file, error, PngLimits{}, "stand-in", {});
        EXPECT_TRUE(picture) << error;
        return picture;
    };
    auto blue = std::make_shared<Picture>(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) blue->setPixel(x, y, {0, 0, 255, 255});
    auto withCopy = open(), alone = open();
    withCopy->addSmallerVariant(blue);
    // At 40 x 40 the 16 x 16 copy would normally be too small to be chosen. It is drawn here just
    // because the full picture has no pixels yet.
    addImage(addRect(canvas_, "WithCopy", {200, 640}, {40, 40}), kWhite).sprite =
        std::make_shared<Sprite>(withCopy, PixelRect{0, 0, 64, 64}, "with copy");
    addImage(addRect(canvas_, "Alone", {500, 640}, {40, 40}), kWhite).sprite =
        std::make_shared<Sprite>(alone, PixelRect{0, 0, 64, 64}, "alone");

    offscreen_.renderer().waitForPictures = false;
    auto windowFrame = draw();
    EXPECT_EQ(at(*windowFrame, {200, 640}), kBluePixel);
    EXPECT_EQ(at(*windowFrame, {500, 640}), background());
    // Drawing the window frame must not have forced the decode; otherwise the frame would have
    // stalled on it.
    EXPECT_FALSE(withCopy->pixelsReady());

    offscreen_.renderer().waitForPictures = true;
    // The scene is already live, so this only captures again, this time waiting for both pictures
    // to decode.
    auto screenshot = draw();
    EXPECT_EQ(at(*screenshot, {200, 640}), kRedPixel);
    EXPECT_EQ(at(*screenshot, {500, 640}), kRedPixel);
    std::filesystem::remove(file);
}

TEST_F(DrawingTest, InactiveDisabledAndSpritelessImages) {
    SceneObject* inactive = addRect(canvas_, "Inactive", {100, 640}, {50, 50});
    addImage(inactive, kRed);
    inactive->setActive(false);
    addImage(addRect(canvas_, "Disabled", {200, 640}, {50, 50}), kRed).setEnabled(false);
    // An image without a sprite normally draws as a plain rect, as the blue one below does; this
    // flag suppresses that.
    addImage(addRect(canvas_, "Hidden", {300, 640}, {50, 50}), kRed).hideWithoutSprite = true;
    addImage(addRect(canvas_, "Plain", {400, 640}, {50, 50}), kBlue);
    SceneObject* squashed = addRect(canvas_, "Squashed", {500, 640}, {50, 50});
    // A zero scale leaves the rect without area and its transform without an inverse. It must draw
    // nothing and leave its siblings alone.
    squashed->transform().setLocalScale({0, 0, 0});
    addImage(squashed, kRed);
    auto shot = draw();
    for (float x : {100.0f, 200.0f, 300.0f, 500.0f}) EXPECT_EQ(at(*shot, {x, 640}), background()) << x;
    EXPECT_EQ(at(*shot, {400, 640}), kBluePixel);
}

TEST_F(DrawingTest, LetterboxedViewKeepsTheScreenShape) {
    const View wide = View::letterbox(1000, 500); // wider than the screen: bars left and right
    // The smaller of 1000/720 and 500/1280 is used, about 0.39. The screen is then 281.25 wide,
    // which leaves a bar of 359.375 on each side.
    EXPECT_FLOAT_EQ(wide.scale, 500.0f / 1280.0f);
    EXPECT_NEAR(wide.offset.x, (1000 - 720 * wide.scale) / 2, 1e-3);
    EXPECT_FLOAT_EQ(wide.offset.y, 0);
    // Output y runs downwards, so the logical origin maps to the bottom edge of the output.
    const glm::vec2 corner = wide.toOutput({0, 0}); // lower-left of the screen
    EXPECT_NEAR(corner.y, 500, 1e-3);
    const glm::vec2 back = wide.toLogical(wide.toOutput({123, 456}));
    EXPECT_NEAR(back.x, 123, 1e-3);
    EXPECT_NEAR(back.y, 456, 1e-3);

    addImage(addRect(canvas_, "Corner", {5, 5}, {10, 10}), kRed);
    // Done by hand because draw() would capture with the fixture's own renderer, and this test
    // needs one of another shape.
    engine_.setScene(std::move(scene_));
    OffscreenRenderer tall(300, 1000); // taller: bars above and below
    auto shot = tall.capture(engine_);
    const View v = View::letterbox(300, 1000);
    // The scale is 300/720, about 0.417, so the 10 x 10 corner rect covers only about 4 output
    // pixels. Its centre is probed to stay clear of its edges.
    const glm::vec2 inCorner = v.toOutput({5, 5});
    EXPECT_EQ(shot->pixel(int(inCorner.x), int(inCorner.y)), kRedPixel);
    EXPECT_EQ(shot->pixel(150, 2), (Rgba8{0, 0, 0, 255})); // the bar
}

TEST_F(DrawingTest, ScreenCaptureReadsRectanglesAndWritesFilesAtTheEndOfTheFrame) {
    addImage(addRect(canvas_, "LowerLeft", {50, 25}, {100, 50}), kRed);
    draw();
    auto capture = std::make_shared<ScreenCapture>();
    // Registered as a system so that engine_.step() reaches it and the pending file request is
    // carried out.
    engine_.addSystem(capture);
    Picture into(120, 60);
    // The source rect is in screen coordinates from the lower left, matching the red rect, while
    // the target position counts from the picture's top left. The 100 x 50 copy fills columns
    // 10..109 and rows 5..54 and leaves the rest untouched.
    ASSERT_TRUE(capture->readPixels(engine_, {0, 0, 100, 50}, into, 10, 5));
    EXPECT_EQ(into.pixel(10, 5), kRedPixel);   // the rect's top-left
    EXPECT_EQ(into.pixel(109, 54), kRedPixel); // its bottom-right
    EXPECT_EQ(into.pixel(9, 5), Rgba8{});      // outside the copy
    EXPECT_EQ(into.pixel(10, 55), Rgba8{});

    const auto file = std::filesystem::path(testing::TempDir()) / "capture-at-end-of-frame.png";
    // A file left by an earlier run would defeat the check below that nothing is written before
    // the frame ends.
    std::filesystem::remove(file);
    capture->captureToFile(file);
    EXPECT_FALSE(std::filesystem::exists(file));
    engine_.step();
    std::string error;
    auto written = Picture::loadPng(file, error);
    ASSERT_TRUE(written) << error;
    EXPECT_EQ(at(*written, {50, 25}), kRedPixel);
    EXPECT_EQ(capture->pendingCount(), 0u);
}

class TextDrawing : public DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        const std::filesystem::path assets = std::filesystem::path(TESSAVEL_BUILD_DIR) / "assets";
        // A skip in SetUp also keeps the test body from running, so the text tests can rely on the
        // fonts being there.
        if (!std::filesystem::exists(assets / "fonts" / "DejaVuSans.ttf")) GTEST_SKIP() << "the build's assets hold no fonts";
        engine_.setService(std::make_shared<ResourceLoader>(assets));
    }

    // Columns and rows of the output where text pixels are bright.
    struct Box {
        // Starts inside out, with the minimum beyond any column or row and the maximum at -1, so
        // the first bright pixel sets all four bounds. The bounds are inclusive, and a count of 0
        // means that nothing was found.
        int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
        int count = 0;
    };
    // Looks at green alone, so it suits green text over black or over the default background,
    // whose green is 26. Faint smoothed edge pixels fall below 150 and are left out, which makes
    // the box slightly tight.
    static Box brightBox(const Picture& p) {
        Box b;
        for (int y = 0; y < p.height(); ++y)
            for (int x = 0; x < p.width(); ++x)
                if (p.pixel(x, y).g > 150) {
                    b.x0 = std::min(b.x0, x);
                    b.x1 = std::max(b.x1, x);
                    b.y0 = std::min(b.y0, y);
                    b.y1 = std::max(b.y1, y);
                    ++b.count;
                }
        return b;
    }
};

TEST_F(TextDrawing, DrawsTintedTextAlignedInItsRect) {
    // Rect x 160..560, y 600..680.
    SceneObject* label = addRect(canvas_, "Label", {360, 640}, {400, 80});
    auto& text = label->addComponent<Text>();
    text.text = "Hello";
    text.fontSize = 40;
    text.color = {0, 1, 0, 1};
    // The default background has red and blue of its own, which would fail the check below that
    // the text's box holds green only.
    offscreen_.renderer().clearColor = {0, 0, 0, 255};
    auto shot = draw();
    Box centred = brightBox(*shot);
    ASSERT_GT(centred.count, 100);
    EXPECT_NEAR((centred.x0 + centred.x1) / 2.0, 360, 4);
    // The vertical tolerance is wider because the letters of this word do not fill their line
    // evenly above and below its middle.
    EXPECT_NEAR((centred.y0 + centred.y1) / 2.0, 1280 - 640, 8);
    EXPECT_LT(centred.y1 - centred.y0, 45);
    for (int x = centred.x0; x <= centred.x1; ++x)
        for (int y = centred.y0; y <= centred.y1; ++y)
            ASSERT_EQ(shot->pixel(x, y).r + shot->pixel(x, y).b, 0) << x << ", " << y; // tinted green only

    text.align = TextAlign::Left;
    Box left = brightBox(*offscreen_.capture(engine_));
    // The few pixels allowed cover the blank margin that a glyph has beside its ink.
    EXPECT_NEAR(left.x0, 160, 6);
    text.align = TextAlign::Right;
    Box right = brightBox(*offscreen_.capture(engine_));
    EXPECT_NEAR(right.x1, 560, 6);

    // Twice the output pixels per logical pixel: glyphs rasterised twice as large, not stretched.
    OffscreenRenderer sharp(1440, 2560);
    // Draws the same live scene at scale 2. The alignment is still Right at this point, so the
    // width is compared with that box.
    Box doubled = brightBox(*sharp.capture(engine_));
    EXPECT_NEAR(doubled.x1 - doubled.x0, 2 * (right.x1 - right.x0), 6);
}

TEST_F(TextDrawing, LongTextWrapsInsideItsRectWidth) {
    SceneObject* label = addRect(canvas_, "Label", {360, 640}, {200, 400});
    auto& text = label->addComponent<Text>();
    text.text = "several words that cannot fit on one line";
    text.fontSize = 30;
    text.color = {0, 1, 0, 1};
    Box box = brightBox(*draw());
    EXPECT_LE(box.x1 - box.x0, 200);
    // At size 30 a single line would stay well below 60 pixels, so a taller box proves that the
    // text was wrapped.
    EXPECT_GT(box.y1 - box.y0, 60); // more than one line
}

// A font file that is no font: one line names it, the text is left out (at every size)
// and the rest of the frame is drawn.
TEST_F(DrawingTest, AFontFileThatIsNoFontIsReportedAndTheFrameStillDraws) {
    // This test uses the plain drawing fixture because it supplies its own assets folder, and so
    // it runs even where the build has no fonts.
    const std::filesystem::path assets = std::filesystem::path(testing::TempDir()) / "renderer-bad-font";
    std::filesystem::create_directories(assets / "fonts");
    std::ofstream(assets / "fonts" / "DejaVuSans.ttf") << "not a font at all";
    engine_.setService(std::make_shared<ResourceLoader>(assets));
    addRect(canvas_, "Red", {100, 100}, {50, 50})->addComponent<Image>().color = {1, 0, 0, 1};
    // Two sizes of the same font, so that a failure reported once per size would give two errors
    // instead of one.
    for (float size : {30.0f, 40.0f}) {
        auto& text = addRect(canvas_, "Label", {360, 640}, {400, 80})->addComponent<Text>();
        text.text = "Hello";
        text.fontSize = size;
    }
    // Log lines are shared by the whole process. The count taken here limits the search below to
    // lines written while drawing.
    const std::size_t before = Log::count();
    auto shot = draw();
    EXPECT_EQ(at(*shot, {100, 100}), kRedPixel);
    std::vector<std::string> errors;
    for (const LogLine& line : Log::lines(before))
        if (line.level == LogLevel::Error) errors.push_back(line.text);
    ASSERT_EQ(errors.size(), 1u);
    // rfind with position 0 tests for a prefix. The reason that follows it is left open, as its
    // wording is not fixed here.
    EXPECT_EQ(errors[0].rfind("cannot open the font DejaVuSans.ttf: ", 0), 0u) << errors[0];
    std::filesystem::remove_all(assets);
}

} // namespace
} // namespace tessavel
