// Placement: re-parenting that keeps the world or the local placement, and the anchored
// position against the local position of UI rects.

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

namespace tessavel {
namespace {

void expectNear(glm::vec3 actual, glm::vec3 expected, const char* what) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-3) << what << ", component " << i;
}

struct ReparentCase {
    std::string name;
    bool keepWorld;
    glm::vec3 local;    // the child's local position afterwards
    glm::vec3 world;    // and its world position
    glm::vec3 euler;    // its world rotation, degrees
    glm::vec3 scale;    // its local scale
};

class Reparent : public ::testing::TestWithParam<ReparentCase> {};

// The child starts as a root at (10, 20) rotated 30 degrees; the new parent sits at
// (100, 50), scaled by 2 and rotated by 90 degrees about z.
TEST_P(Reparent, KeepsTheWorldOrTheLocalPlacement) {
    const ReparentCase& c = GetParam();
    Engine engine;
    SceneObject* parent = engine.createObject("Parent");
    parent->transform().setLocalPosition({100, 50, 0});
    parent->transform().setLocalScale({2, 2, 1});
    parent->transform().setLocalEulerAngles({0, 0, 90});
    SceneObject* child = engine.createObject("Child");
    child->transform().setLocalPosition({10, 20, 0});
    child->transform().setLocalEulerAngles({0, 0, 30});

    child->setParent(parent, c.keepWorld);
    ASSERT_EQ(child->parent(), parent);
    expectNear(child->transform().localPosition(), c.local, "local position");
    expectNear(child->transform().position(), c.world, "world position");
    expectNear(child->transform().eulerAngles(), c.euler, "world rotation");
    expectNear(child->transform().localScale(), c.scale, "local scale");

    // Back to the root with the world placement kept: where it was before.
    glm::vec3 before = child->transform().position();
    child->setParent(nullptr, true);
    EXPECT_EQ(child->parent(), nullptr);
    expectNear(child->transform().position(), before, "world position at the root");
}

INSTANTIATE_TEST_SUITE_P(
    Core, Reparent,
    ::testing::Values(
        // world (10, 20) = parent (100, 50) + rotate90(2 * local): local = (-15, 45)
        ReparentCase{"KeepWorld", true, {-15, 45, 0}, {10, 20, 0}, {0, 0, 30}, {0.5f, 0.5f, 1}},
        // local (10, 20) kept: world = (100, 50) + rotate90((20, 40)) = (60, 70)
        ReparentCase{"KeepLocal", false, {10, 20, 0}, {60, 70, 0}, {0, 0, 120}, {1, 1, 1}}),
    [](const auto& info) { return info.param.name; });

struct AnchorCase {
    std::string name;
    glm::vec2 parentPivot;
    glm::vec2 anchorMin, anchorMax, pivot;
    glm::vec2 anchored;    // set as the anchored position
    glm::vec2 local;       // the local position it means
};

class Anchors : public ::testing::TestWithParam<AnchorCase> {};

// The parent's rect is 200 x 100.
TEST_P(Anchors, TheAnchoredPositionIsMeasuredFromTheAnchors) {
    const AnchorCase& c = GetParam();
    Engine engine;
    SceneObject* parent = engine.createObject("Panel");
    parent->transform().enableRect();
    parent->transform().setSize({200, 100});
    parent->transform().setPivot(c.parentPivot);
    SceneObject* child = parent->createChild("Label");
    Transform& t = child->transform();
    t.enableRect();
    t.setSize({20, 10});
    t.setAnchors(c.anchorMin, c.anchorMax);
    t.setPivot(c.pivot);

    t.setAnchoredPosition(c.anchored);
    EXPECT_NEAR(t.localPosition().x, c.local.x, 1e-4);
    EXPECT_NEAR(t.localPosition().y, c.local.y, 1e-4);
    // And back: setting the local position moves the anchored one.
    t.setLocalPosition({c.local.x + 5, c.local.y - 5, 0});
    EXPECT_NEAR(t.anchoredPosition().x, c.anchored.x + 5, 1e-4);
    EXPECT_NEAR(t.anchoredPosition().y, c.anchored.y - 5, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(
    Core, Anchors,
    ::testing::Values(
        AnchorCase{"CentreAnchorsAreTheParentPivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {10, 20}},
        AnchorCase{"LowerLeftAnchors", {0.5f, 0.5f}, {0, 0}, {0, 0}, {0.5f, 0.5f}, {10, 20}, {-90, -30}},
        AnchorCase{"UpperRightAnchors", {0.5f, 0.5f}, {1, 1}, {1, 1}, {0, 1}, {-10, -5}, {90, 45}},
        AnchorCase{"ParentPivotAtItsCorner", {0, 0}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}},
        // Stretched anchors: the reference point moves with the child's pivot across them.
        AnchorCase{"StretchedWithPivotAtTheLeft", {0.5f, 0.5f}, {0, 0}, {1, 1}, {0, 0.5f}, {0, 0}, {-100, 0}}),
    [](const auto& info) { return info.param.name; });

TEST(Anchors, WithoutAParentRectTheyAreTheSame) {
    Engine engine;
    SceneObject* root = engine.createObject("Root");
    root->transform().enableRect();
    root->transform().setAnchors({0, 0}, {0, 0});
    root->transform().setAnchoredPosition({30, 40});
    EXPECT_EQ(root->transform().localPosition(), glm::vec3(30, 40, 0));
}

} // namespace
} // namespace tessavel
