// Copying an object tree through the registry: fields, references inside and outside the
// copy, names, activity and the copy's callbacks.

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "tests/engine/core/LifecycleProbe.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tessavel {
namespace {

using ::testing::ElementsAre;

// Compares each component within 1e-4, since placements worked out through a parent's scale and
// offset are subject to float rounding.
void expectNear(glm::vec3 actual, glm::vec3 expected) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-4) << "component " << i;
}

// Holds one field for each shape a reference can take: a plain handle, a component handle, a list
// and a map, next to plain values that must be copied as they are.
class Linker : public Component {
    TESSAVEL_COMPONENT(Linker)
public:
    int number = 0;
    std::string label;
    ObjectHandle inside;                 // an object of the copied tree
    ObjectHandle outside;                // an object elsewhere in the scene
    Handle<Linker> peer;                 // a component of the copied tree
    std::vector<ObjectHandle> many;      // a mix of both
    std::map<std::string, ObjectHandle> named;
};
// Copying goes through the registry, so every field the tests compare in a copy is registered
// here.
void Linker::describe(TypeBuilder<Linker>& type) {
    type.field("number", &Linker::number)
        .field("label", &Linker::label)
        .field("inside", &Linker::inside)
        .field("outside", &Linker::outside)
        .field("peer", &Linker::peer)
        .field("many", &Linker::many)
        .field("named", &Linker::named);
}

// A scene with the tree to copy, Piece with its children Cell and Hidden, and a separate root,
// Board, that references can point out to. The pointers own nothing: they hold only while the
// engine keeps the scene and the objects in it.
struct Tree {
    Engine engine;
    SceneObject* root;
    SceneObject* child;
    SceneObject* other;
    Linker* rootLinker;
    Linker* childLinker;

    Tree() {
        engine.registry().add<Linker>();
        engine.registry().add<test::Probe>();
        auto scene = std::make_unique<Scene>("Test");
        root = scene->createRoot("Piece");
        root->setTag("Movable");
        child = root->createChild("Cell");
        // Created after Cell, so it is child 1, and switched off, so a copy has both an order and
        // an inactive state to keep.
        SceneObject* hidden = root->createChild("Hidden");
        hidden->setActive(false);
        other = scene->createRoot("Board");
        rootLinker = &root->addComponent<Linker>();
        childLinker = &child->addComponent<Linker>();
        rootLinker->number = 7;
        rootLinker->label = "seven";
        rootLinker->inside = child;
        rootLinker->outside = other;
        rootLinker->peer = childLinker;
        rootLinker->many = {ObjectHandle(child), ObjectHandle(other), ObjectHandle(root)};
        rootLinker->named = {{"in", ObjectHandle(child)}, {"out", ObjectHandle(other)}};
        childLinker->inside = root; // up to the copied root: inside too
        childLinker->peer = rootLinker;
        // Moving the unique_ptr hands over the scene without moving the scene itself, so the
        // pointers gathered above stay valid.
        engine.setScene(std::move(scene));
    }
};

TEST(Copy, ReferencesInsideTheCopyPointIntoItAndOthersStay) {
    Tree t;
    SceneObject* copy = t.engine.instantiate(*t.root);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, t.root);
    // Child 0 is the copy of Cell, the first child created.
    SceneObject* copyChild = copy->child(0);
    auto* linker = copy->getComponent<Linker>();
    auto* childLinker = copyChild->getComponent<Linker>();
    ASSERT_NE(linker, nullptr);
    ASSERT_NE(childLinker, nullptr);

    EXPECT_EQ(linker->number, 7);
    EXPECT_EQ(linker->label, "seven");
    EXPECT_EQ(linker->inside.get(), copyChild);
    EXPECT_EQ(linker->outside.get(), t.other);
    EXPECT_EQ(linker->peer.get(), childLinker);
    ASSERT_EQ(linker->many.size(), 3u);
    // The list keeps its order while each entry is decided by itself: {child, other, root} becomes
    // {copyChild, other, copy}.
    EXPECT_EQ(linker->many[0].get(), copyChild);
    EXPECT_EQ(linker->many[1].get(), t.other);
    EXPECT_EQ(linker->many[2].get(), copy);
    EXPECT_EQ(linker->named["in"].get(), copyChild);
    EXPECT_EQ(linker->named["out"].get(), t.other);
    // These two point upwards, from the child to the copied root and its component, so they need
    // the root's copy and not just copies further down.
    EXPECT_EQ(childLinker->inside.get(), copy);
    EXPECT_EQ(childLinker->peer.get(), linker);

    // The original is untouched.
    EXPECT_EQ(t.rootLinker->inside.get(), t.child);
    EXPECT_EQ(t.rootLinker->peer.get(), t.childLinker);
    EXPECT_EQ(t.childLinker->inside.get(), t.root);
}

TEST(Copy, KeepsNamesTagsActivityAndChildOrder) {
    Tree t;
    SceneObject* copy = t.engine.instantiate(*t.root, t.other);
    EXPECT_EQ(copy->name(), "Piece");
    EXPECT_EQ(copy->tag(), "Movable");
    EXPECT_EQ(copy->parent(), t.other);
    ASSERT_EQ(copy->childCount(), 2u);
    EXPECT_EQ(copy->child(0)->name(), "Cell");
    EXPECT_EQ(copy->child(1)->name(), "Hidden");
    EXPECT_FALSE(copy->child(1)->activeSelf());
}

TEST(Copy, TheCopyGetsItsOwnCallbacks) {
    Tree t;
    std::vector<std::string> events;
    test::ProbeSink sink(events);
    // Only Cell carries a probe, so every event in this test comes from the original Cell or its
    // copy, both under the same name.
    t.child->addComponent<test::Probe>();
    // Lets the original get through its own create, enable and start, so that after the clear only
    // the copy can add those.
    t.engine.step();
    events.clear();
    SceneObject* copy = t.engine.instantiate(*t.root);
    // Create and enable run inside instantiate(); start waits for the next step.
    EXPECT_THAT(events, ElementsAre("Cell.create", "Cell.enable"));
    t.engine.step();
    // The list was not cleared, so the first two events are still those of instantiate(). The
    // single start is the copy's, and update and late come twice, once for each Cell.
    EXPECT_THAT(events, ElementsAre("Cell.create", "Cell.enable", "Cell.start", "Cell.update", "Cell.update", "Cell.late",
                                    "Cell.late"));
    // Destroying the copy leaves the original alone.
    events.clear();
    // The destroy takes effect at the end of the next step: the copy still gets its update and
    // late there, and only then disable and destroy.
    t.engine.destroy(*copy);
    t.engine.step();
    EXPECT_THAT(events, ElementsAre("Cell.update", "Cell.update", "Cell.late", "Cell.late", "Cell.disable", "Cell.destroy"));
    EXPECT_NE(t.engine.findObject("Cell"), nullptr);
}

TEST(Copy, PlacementIsLocalUnlessTheWorldPlacementIsKept) {
    Tree t;
    t.other->transform().setLocalPosition({100, 200, 0});
    t.other->transform().setLocalScale({2, 2, 1});
    t.root->transform().setLocalPosition({10, 20, 0});

    // The local position stays (10, 20), so the world position is 100 + 2 * 10 = 120 and 200 + 2 *
    // 20 = 240.
    SceneObject* local = t.engine.instantiate(*t.root, t.other, false);
    expectNear(local->transform().localPosition(), {10, 20, 0});
    expectNear(local->transform().position(), {120, 240, 0});

    // Here the world position stays (10, 20), and the local one is worked back through the parent:
    // (10 - 100) / 2 = -45 and (20 - 200) / 2 = -90. The scale becomes 1 / 2 to cancel the
    // parent's 2.
    SceneObject* world = t.engine.instantiate(*t.root, t.other, true);
    expectNear(world->transform().position(), {10, 20, 0});
    expectNear(world->transform().localPosition(), {-45, -90, 0});
    expectNear(world->transform().localScale(), {0.5f, 0.5f, 1});
}

TEST(Copy, ACopyOfATemplateIsLiveWhileTheTemplateIsNot) {
    Engine engine;
    engine.registry().add<test::Probe>();
    std::vector<std::string> events;
    test::ProbeSink sink(events);
    auto scene = std::make_unique<Scene>("Test");
    auto made = std::make_unique<SceneObject>("Cell");
    made->addComponent<test::Probe>();
    // The scene takes ownership of the object; tmpl only refers to it.
    SceneObject* tmpl = scene->addTemplate("Cell", std::move(made));
    engine.setScene(std::move(scene));
    engine.step();
    EXPECT_TRUE(events.empty()) << "a template gets no callbacks";
    SceneObject* copy = engine.instantiate(*tmpl);
    EXPECT_TRUE(copy->isLive());
    EXPECT_THAT(events, ElementsAre("Cell.create", "Cell.enable"));
}

// Copies the tree twice in its first frame, keeping one and throwing the other away.
class Maker : public Component {
    TESSAVEL_COMPONENT(Maker)
public:
    ObjectHandle original;
    ObjectHandle kept;

protected:
    void update() override {
        // Without this guard each further frame would make more objects and upset the counts.
        if (kept) return;
        SceneObject* copy = engine().instantiate(*original); // three objects
        kept = copy;
        // Adds two objects below the kept copy, which then has five in its tree.
        engine().createObject("Made", copy)->createChild("Child");
        // Three objects made and destroyed within one frame, the case counted as short-lived.
        engine().destroy(*engine().instantiate(*original));
        engine().removeComponent(*copy->getComponent<Linker>());
    }
};
void Maker::describe(TypeBuilder<Maker>&) {}

// What a running game makes and destroys is counted, and a destroy in the frame that made
// the object is told apart from a later one; a replaced scene's teardown is not a destroy.
TEST(Copy, ObjectCountsTellADestroyInTheFrameThatMadeIt) {
    Tree t;
    t.engine.registry().add<Maker>();
    // Reads the counters afresh at each call, in the order made, destroyed, shortLived,
    // componentsRemoved.
    auto counts = [&] {
        const Engine::ObjectCounts& c = t.engine.objectCounts();
        return std::vector<long long>{c.made, c.destroyed, c.shortLived, c.componentsRemoved};
    };
    EXPECT_THAT(counts(), ElementsAre(0, 0, 0, 0)) << "a scene's own objects are not counted";
    Maker& maker = t.other->addComponent<Maker>();
    // Set before the first step, because update() dereferences it without a check.
    maker.original = t.root;
    t.engine.step();
    // Made: 3 copied, 2 added and 3 thrown away, so 8. The 3 thrown away are both destroyed and
    // short-lived. Only the explicit removeComponent() counts as a removed component, not the
    // Linkers that went with their objects.
    EXPECT_THAT(counts(), ElementsAre(8, 3, 3, 1));
    // Takes the kept copy's five objects, so destroyed goes from 3 to 8 and shortLived stays at 3.
    // The handle is still set when update() runs in the next step, so Maker makes nothing new.
    t.engine.destroy(*maker.kept);
    t.engine.step();
    EXPECT_THAT(counts(), ElementsAre(8, 8, 3, 1)) << "made a frame earlier";
    t.engine.setScene(std::make_unique<Scene>("Next"));
    EXPECT_THAT(counts(), ElementsAre(8, 8, 3, 1));
}

} // namespace
} // namespace tessavel
