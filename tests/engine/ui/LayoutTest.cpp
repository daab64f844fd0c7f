// Layout groups: rows and columns of the active children, arranged every frame step, left
// alone once the group is switched off.

#include "InputTestSupport.h"

#include "engine/ui/LayoutGroup.h"

#include <gtest/gtest.h>

namespace tessavel::test {
namespace {

struct LayoutCase {
    const char* name;
    bool vertical;
    ChildAlignment alignment;
    int active; // how many of the four children are active
};

void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

// A 400 x 400 group centred at (300, 500) with pivot (0.5, 0.5), padding 10 left, 20 right,
// 30 top, 40 bottom, spacing 5; children 60 x 50 with pivot (0, 1). An inactive child sits
// between the active ones and takes no room.
struct Tray {
    InputWorld world;
    SceneObject& group;
    std::vector<SceneObject*> children;

    Tray(bool vertical, ChildAlignment alignment, int active) : group(world.rect(world.canvas("Canvas"), "Group", {300, 500}, {400, 400})) {
        LayoutGroup& layout = vertical ? static_cast<LayoutGroup&>(group.addComponent<VerticalLayoutGroup>())
                                       : static_cast<LayoutGroup&>(group.addComponent<HorizontalLayoutGroup>());
        layout.spacing = 5;
        layout.padding = {10, 20, 30, 40};
        layout.childAlignment = alignment;
        for (int i = 0; i < 4; ++i) {
            SceneObject& c = world.rect(group, "Slot" + std::to_string(i), {0, 0}, {60, 50});
            c.transform().setPivot({0, 1});
            c.transform().setLocalPosition({0, 0, 7}); // z is left alone
            c.setActive(i < active);
            children.push_back(&c);
            if (i == 0) world.rect(group, "Off", {-999, -999}, {60, 50}).setActive(false);
        }
    }
    LayoutGroup& layout() { return *group.getComponent<LayoutGroup>(); }
};

// Where child i's pivot (its top-left corner) belongs, relative to the group's pivot.
glm::vec2 expected(const LayoutCase& c, int i) {
    const float left = -200 + 10, right = 200 - 20, top = 200 - 30, bottom = -200 + 40;
    const int col = static_cast<int>(c.alignment) % 3, row = static_cast<int>(c.alignment) / 3;
    const float n = static_cast<float>(c.active);
    if (!c.vertical) {
        const float total = n * 60 + (n - 1) * 5;
        const float start = left + (right - left - total) * (col * 0.5f);
        const float y = top - (top - bottom - 50) * (row * 0.5f); // top edge of the child
        return {start + i * 65.0f, y};
    }
    const float total = n * 50 + (n - 1) * 5;
    const float startTop = top - (top - bottom - total) * (row * 0.5f);
    const float x = left + (right - left - 60) * (col * 0.5f);
    return {x, startTop - i * 55.0f};
}

class LayoutArrangement : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutArrangement, ActiveChildrenLieInARowAndStayOnceSwitchedOff) {
    const LayoutCase& c = GetParam();
    Tray tray(c.vertical, c.alignment, c.active);
    tray.world.engine.step();
    for (int i = 0; i < c.active; ++i) {
        const glm::vec3 p = tray.children[i]->transform().localPosition();
        const glm::vec2 want = expected(c, i);
        EXPECT_NEAR(p.x, want.x, 1e-3) << "child " << i;
        EXPECT_NEAR(p.y, want.y, 1e-3) << "child " << i;
        EXPECT_EQ(p.z, 7.0f);
    }
    for (int i = c.active; i < 4; ++i) EXPECT_EQ(tray.children[i]->transform().localPosition(), glm::vec3(0, 0, 7));

    // Switched off: reordering the children or activating more changes no position.
    std::vector<glm::vec3> before;
    for (SceneObject* child : tray.children) before.push_back(child->transform().localPosition());
    tray.layout().setEnabled(false);
    tray.children[0]->setAsLastSibling();
    tray.children[3]->setActive(true);
    tray.world.engine.step();
    tray.world.engine.step();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(tray.children[i]->transform().localPosition(), before[i]) << "child " << i;
}

const LayoutCase kLayoutCases[] = {
    {"HorizontalOneUpperLeft", false, ChildAlignment::UpperLeft, 1},
    {"HorizontalTwoMiddleCenter", false, ChildAlignment::MiddleCenter, 2},
    {"HorizontalThreeLowerRight", false, ChildAlignment::LowerRight, 3},
    {"HorizontalFourUpperCenter", false, ChildAlignment::UpperCenter, 4},
    {"VerticalOneMiddleLeft", true, ChildAlignment::MiddleLeft, 1},
    {"VerticalTwoUpperLeft", true, ChildAlignment::UpperLeft, 2},
    {"VerticalThreeMiddleCenter", true, ChildAlignment::MiddleCenter, 3},
    {"VerticalFourLowerRight", true, ChildAlignment::LowerRight, 4},
};

INSTANTIATE_TEST_SUITE_P(Cases, LayoutArrangement, ::testing::ValuesIn(kLayoutCases),
                         [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

TEST(Layout, FollowsChildrenThatAppearAndReorderWhileOn) {
    Tray tray(false, ChildAlignment::UpperLeft, 2);
    tray.world.engine.step();
    tray.children[2]->setActive(true);
    tray.children[0]->setAsLastSibling();
    tray.world.engine.step();
    // Sibling order is now Off, Slot1, Slot2, Slot3 (inactive), Slot0.
    EXPECT_NEAR(tray.children[1]->transform().localPosition().x, -190, 1e-3);
    EXPECT_NEAR(tray.children[2]->transform().localPosition().x, -125, 1e-3);
    EXPECT_NEAR(tray.children[0]->transform().localPosition().x, -60, 1e-3);
}

TEST(Layout, NestedGroupsBuildAGrid) {
    // A column of two rows of two, as the game's trays are built.
    InputWorld w;
    SceneObject& column = w.rect(w.canvas("Canvas"), "Column", {360, 640}, {200, 200});
    column.addComponent<VerticalLayoutGroup>().childAlignment = ChildAlignment::MiddleCenter;
    for (int r = 0; r < 2; ++r) {
        SceneObject& row = w.rect(column, "Row" + std::to_string(r), {0, 0}, {200, 100});
        row.addComponent<HorizontalLayoutGroup>().childAlignment = ChildAlignment::MiddleCenter;
        for (int s = 0; s < 2; ++s) w.target(row, "Slot" + std::to_string(s), {0, 0}, {100, 100});
    }
    w.engine.step();
    std::vector<glm::vec2> centres;
    for (int r = 0; r < 2; ++r)
        for (int s = 0; s < 2; ++s) {
            const glm::vec3 p = column.child(r)->child(s)->transform().position();
            centres.emplace_back(p.x, p.y);
        }
    EXPECT_EQ(centres, (std::vector<glm::vec2>{{310, 690}, {410, 690}, {310, 590}, {410, 590}}));
}

TEST(Layout, ArrangesWithoutAnyDrawing) {
    // Headless steps are enough: the group needs no renderer, only the frame step.
    Tray tray(true, ChildAlignment::UpperLeft, 1);
    EXPECT_EQ(tray.children[0]->transform().localPosition(), glm::vec3(0, 0, 7));
    tray.world.engine.step();
    EXPECT_NE(tray.children[0]->transform().localPosition(), glm::vec3(0, 0, 7));
}

} // namespace
} // namespace tessavel::test
