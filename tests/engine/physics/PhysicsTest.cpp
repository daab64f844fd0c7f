// Box colliders and the point query.

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"

#include <gtest/gtest.h>

namespace tessavel {
namespace {

// A row of three 100 x 100 cells centred at x = 100, 200, 300, y = 100, each with a collider
// sized from its rect, under a board object; and a piece cell with its own collider lying
// over the middle cell.
struct Board {
    // Declared first, because board is created from it.
    Engine engine;
    SceneObject* board = engine.createObject("Board");
    std::vector<SceneObject*> cells;
    SceneObject* pieceCell = nullptr;
    Board() {
        // The cells adjoin: they span 50 to 150, 150 to 250 and 250 to 350 in x, and 50 to 150 in
        // y.
        for (int i = 0; i < 3; ++i) cells.push_back(cell(board, "Cell" + std::to_string(i + 1), {100.0f + 100 * i, 100}));
        // Piece is a second root, created after the board, so its cell comes later in hierarchy
        // order than Cell2, which it covers.
        pieceCell = cell(engine.createObject("Piece"), "ColorBlock2", {200, 100});
    }
    SceneObject* cell(SceneObject* parent, std::string name, glm::vec2 at) {
        SceneObject* o = engine.createObject(std::move(name), parent);
        o->transform().enableRect();
        o->transform().setSize({100, 100});
        o->transform().setLocalPosition({at, 0});
        // Added after the rect is enabled and sized, because the collider takes its size from it.
        o->addComponent<BoxCollider>();
        return o;
    }
    // Gives the name of the object hit, or an empty string where nothing is hit, so that a failed
    // check prints names and not pointers.
    std::string at(glm::vec2 p, const ColliderFilter& f = {}) {
        BoxCollider* c = pointQuery(engine, p, f);
        return c ? c->object().name() : "";
    }
};

TEST(BoxCollider, TakesItsSizeFromTheRect) {
    Board b;
    EXPECT_EQ(b.cells[0]->getComponent<BoxCollider>()->size, glm::vec2(100, 100));
    SceneObject* bare = b.engine.createObject("Bare");
    EXPECT_EQ(bare->addComponent<BoxCollider>().size, glm::vec2(0, 0)); // no rect, no size
    SceneObject* sized = b.engine.createObject("Sized");
    sized->transform().enableRect();
    auto& own = sized->addComponent<BoxCollider>();
    // 100 x 100 is the size a rect has when it is enabled and nobody sets another.
    EXPECT_EQ(own.size, glm::vec2(100, 100));
    own.size = {10, 20};
    EXPECT_EQ(own.effectiveSize(), glm::vec2(10, 20));
}

TEST(PointQuery, FindsTheColliderThatContainsThePoint) {
    Board b;
    EXPECT_EQ(b.at({100, 100}), "Cell1");
    // The points lie just beside the shared edge, 149 and 151. At exactly 150 two cells would
    // meet, so that is not asked.
    EXPECT_EQ(b.at({149, 60}), "Cell1");
    EXPECT_EQ(b.at({151, 140}), "Cell2");
    EXPECT_EQ(b.at({300, 149.9f}), "Cell3");
    EXPECT_EQ(b.at({100, 151}), "");
    EXPECT_EQ(b.at({-5, 100}), "");
}

TEST(PointQuery, FirstInHierarchyOrderWinsAndAllListsEvery) {
    Board b;
    EXPECT_EQ(b.at({200, 100}), "Cell2");
    std::vector<std::string> all;
    for (BoxCollider* c : pointQueryAll(b.engine, {200, 100})) all.push_back(c->object().name());
    EXPECT_EQ(all, (std::vector<std::string>{"Cell2", "ColorBlock2"}));
}

TEST(PointQuery, CanBeNarrowedToSomeObjectsOrByAPredicate) {
    Board b;
    // A listed object stands for what is below it as well: Piece has no collider of its own, and
    // its child is found.
    EXPECT_EQ(pointQuery(b.engine, {200, 100}, std::vector<SceneObject*>{b.pieceCell->parent()})->object().name(), "ColorBlock2");
    EXPECT_EQ(pointQuery(b.engine, {200, 100}, std::vector<SceneObject*>{b.cells[0]}), nullptr);
    // The predicate turns away the board's cells, so the search goes on to the next collider
    // instead of ending at Cell2.
    EXPECT_EQ(b.at({200, 100}, [&](const BoxCollider& c) { return c.object().parent() != b.board; }), "ColorBlock2");
}

TEST(PointQuery, SkipsInactiveAndDisabledColliders) {
    Board b;
    // Three ways to drop out are tried in turn: the object is inactive, the component is disabled,
    // and a parent is inactive.
    b.cells[1]->setActive(false);
    EXPECT_EQ(b.at({200, 100}), "ColorBlock2");
    b.pieceCell->getComponent<BoxCollider>()->setEnabled(false);
    EXPECT_EQ(b.at({200, 100}), "");
    b.board->setActive(false);
    EXPECT_EQ(b.at({100, 100}), "");
}

TEST(PointQuery, CollidersTurnScaleAndShiftWithTheirObject) {
    Engine engine;
    SceneObject* o = engine.createObject("Box");
    o->transform().enableRect();
    o->transform().setSize({100, 20});
    o->transform().setLocalPosition({300, 300, 0});
    auto& box = o->addComponent<BoxCollider>();
    o->transform().setLocalEulerAngles({0, 0, 90}); // now 20 wide, 100 high
    // The turned box covers 290 to 310 in x and 250 to 350 in y.
    EXPECT_TRUE(box.containsPoint({300, 345}));
    EXPECT_FALSE(box.containsPoint({345, 300}));
    o->transform().setLocalScale({1, 2, 1}); // 40 wide
    // Doubling the local y widens it to 280 to 320, so 318 is inside now.
    EXPECT_TRUE(box.containsPoint({318, 300}));
    box.offset = {0, 100}; // along the turned y: towards -x
    // The offset is scaled before it is turned: 100 * 2 = 200 towards -x, which puts the centre at
    // (100, 300).
    EXPECT_TRUE(box.containsPoint({100, 300}));
    EXPECT_FALSE(box.containsPoint({300, 300}));
    o->transform().setLocalScale({0, 0, 1}); // squashed to nothing: contains nothing
    EXPECT_FALSE(box.containsPoint({300, 300}));
}

TEST(PointQuery, RectWithOffCentrePivotIsCoveredWhole) {
    Engine engine;
    SceneObject* o = engine.createObject("Corner");
    o->transform().enableRect();
    o->transform().setSize({100, 100});
    o->transform().setPivot({0, 0});
    o->addComponent<BoxCollider>();
    // With the pivot in the corner the rect runs from 0 to 100. A box centred on the object would
    // end at 50 and miss this point.
    EXPECT_EQ(pointQuery(engine, {90, 90}), o->getComponent<BoxCollider>());
    EXPECT_EQ(pointQuery(engine, {-10, 50}), nullptr);
}

} // namespace
} // namespace tessavel
