// The order of lifecycle callbacks, deferred removal, handles to destroyed things and
// by-name messages.

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "tests/engine/core/LifecycleProbe.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tessavel {
namespace {

using test::addProbe;
using test::Probe;
using ::testing::ElementsAreArray;

// World pairs an engine with the event list that its probes write to, so a test can build objects
// with made, hand their scene to setScene, step frames and compare the whole list. Nothing is
// called back while a scene is being built; create and enable come when it goes live, or later
// when an inactive object is activated. Within a frame the start, update and late calls run as
// separate passes over all objects, and destroys and removals take effect after the last pass. The
// tests below the table check handles, delayed destroys, the current engine and messages, mostly
// on the same World.
struct World {
    // Before the engine: its destructor still calls the probes' destroy callbacks.
    std::vector<std::string> events;
    Engine engine;

    World() { engine.registry().add<Probe>(); }
    // An object with a probe, not yet in any scene.
    std::unique_ptr<SceneObject> made(const std::string& name) {
        // The caller owns the object until addRoot or addChild takes it. Its probe keeps a pointer
        // to this World's list, so the object must not outlive the World.
        auto o = std::make_unique<SceneObject>(name);
        addProbe(*o, events);
        return o;
    }
    void frame() {
        // The mark goes in before the step, so whatever follows it happened in that frame or after
        // it. Tests that call engine.step() directly leave no mark.
        events.push_back("--");
        engine.step();
    }
};

struct LifecycleCase {
    std::string name;
    // Gets a fresh World and does everything itself, from building the scene to stepping the
    // frames; the test body only compares the events afterwards.
    std::function<void(World&)> run;
    std::vector<std::string> expected; // "--" marks the start of a frame
};

class Lifecycle : public ::testing::TestWithParam<LifecycleCase> {};

TEST_P(Lifecycle, CallbacksComeInTheDocumentedOrder) {
    World w;
    GetParam().run(w);
    // Order and length must both match, so an extra callback fails the case just as a missing one
    // does.
    EXPECT_THAT(w.events, ElementsAreArray(GetParam().expected));
}

// A scene of A (children A1, A2) and B: the loaded shape every case starts from.
std::unique_ptr<Scene> sceneAB(World& w) {
    // The order of adding fixes the order of callbacks: a parent, then its children, then the next
    // root, giving A, A1, A2, B in every pass. The returned pointers do not own anything; the
    // scene does.
    auto scene = std::make_unique<Scene>("Test");
    SceneObject* a = scene->addRoot(w.made("A"));
    a->addChild(w.made("A1"));
    a->addChild(w.made("A2"));
    scene->addRoot(w.made("B"));
    return scene;
}

INSTANTIATE_TEST_SUITE_P(
    Core, Lifecycle,
    ::testing::Values(
        LifecycleCase{"CreatedAtLoad",
                      [](World& w) {
                          // Creation and enabling run here, object by object, before the first
                          // frame mark. The start calls appear in the first frame only, and the
                          // second frame goes straight to the updates.
                          w.engine.setScene(sceneAB(w));
                          w.frame();
                          w.frame();
                      },
                      {"A.create", "A.enable", "A1.create", "A1.enable", "A2.create", "A2.enable", "B.create",
                       "B.enable", "--", "A.start", "A1.start", "A2.start", "B.start", "A.update", "A1.update",
                       "A2.update", "B.update", "A.late", "A1.late", "A2.late", "B.late", "--", "A.update",
                       "A1.update", "A2.update", "B.update", "A.late", "A1.late", "A2.late", "B.late"}},
        LifecycleCase{"CreatedDuringAFrame",
                      [](World& w) {
                          auto scene = std::make_unique<Scene>("Test");
                          SceneObject* s = scene->addRoot(w.made("S"));
                          bool spawned = false;
                          // The flag is copied into the lambda, and mutable lets that copy change,
                          // so it lasts from frame to frame inside onUpdate. Without it the second
                          // frame would add another N.
                          s->getComponent<Probe>()->onUpdate = [&w, spawned](Probe&) mutable {
                              if (spawned) return;
                              spawned = true;
                              w.engine.scene().addRoot(w.made("N"));
                          };
                          w.engine.setScene(std::move(scene));
                          w.frame();
                          w.frame();
                      },
                      // N is created at once; its first per-frame call waits for the next
                      // frame, after its before-first-frame call.
                      {"S.create", "S.enable", "--", "S.start", "S.update", "N.create", "N.enable", "S.late", "--",
                       "N.start", "S.update", "N.update", "S.late", "N.late"}},
        LifecycleCase{"InactiveAtLoadThenActivated",
                      [](World& w) {
                          auto scene = std::make_unique<Scene>("Test");
                          SceneObject* p = scene->addRoot(w.made("P"));
                          p->addChild(w.made("C"));
                          // Done before the scene goes live, so neither P nor its child C is
                          // created at load, although C itself was never deactivated.
                          p->setActive(false);
                          scene->addRoot(w.made("B"));
                          w.engine.setScene(std::move(scene));
                          w.frame();
                          // Activating P between frames creates and enables P and C at once, but
                          // their start waits for the next frame. There they run before B, though
                          // B was created first: the passes follow the order in the scene, not the
                          // order of creation.
                          w.engine.findObject("P", true)->setActive(true);
                          w.frame();
                      },
                      {"B.create", "B.enable", "--", "B.start", "B.update", "B.late", "P.create", "P.enable",
                       "C.create", "C.enable", "--", "P.start", "C.start", "P.update", "C.update", "B.update",
                       "P.late", "C.late", "B.late"}},
        LifecycleCase{"DeactivatedAndDestroyed",
                      [](World& w) {
                          w.engine.setScene(sceneAB(w));
                          w.frame();
                          SceneObject* a = w.engine.findObject("A");
                          // Switching off and on again calls back at once for the whole subtree,
                          // first every disable, then every enable. Neither create nor start is
                          // repeated.
                          a->setActive(false);
                          a->setActive(true);
                          w.engine.destroy(*a);
                          // This mark shows that destroy calls nothing back by itself. A and its
                          // children still get a full frame of updates, and only then does each
                          // object in turn get its disable followed directly by its destroy.
                          w.events.push_back("destroy requested");
                          w.frame();
                      },
                      {"A.create", "A.enable", "A1.create", "A1.enable", "A2.create", "A2.enable", "B.create",
                       "B.enable", "--", "A.start", "A1.start", "A2.start", "B.start", "A.update", "A1.update",
                       "A2.update", "B.update", "A.late", "A1.late", "A2.late", "B.late", "A.disable", "A1.disable",
                       "A2.disable", "A.enable", "A1.enable", "A2.enable", "destroy requested", "--", "A.update",
                       "A1.update", "A2.update", "B.update", "A.late", "A1.late", "A2.late", "B.late", "A.disable",
                       "A.destroy", "A1.disable", "A1.destroy", "A2.disable", "A2.destroy"}}),
    [](const auto& info) { return info.param.name; });

TEST(Lifecycle, AComponentRemovedInAFrameIsStillSeenByTheRestOfThatFrame) {
    World w;
    auto scene = std::make_unique<Scene>("Test");
    SceneObject* o = scene->addRoot(w.made("O"));
    Probe& second = addProbe(*o, w.events);
    ComponentHandle handle(&second);
    bool seenLater = false;
    o->getComponent<Probe>()->onUpdate = [&](Probe& self) {
        // The count stays 2 until the removal is carried out at the end of the frame. From then on
        // it is 1, and the check keeps this lambda from using the reference to the removed probe.
        if (self.object().componentCount() == 2) w.engine.removeComponent(second);
    };
    // Another object later in the frame still finds the removed component.
    SceneObject* watcher = scene->addRoot(w.made("W"));
    // W was added after O, so its update runs once the removal has been requested, within the same
    // frame.
    watcher->getComponent<Probe>()->onUpdate = [&](Probe&) {
        seenLater = w.engine.findObject("O")->componentCount() == 2 && handle.get() == &second;
    };
    w.engine.setScene(std::move(scene));
    // Drops the callbacks from loading, so the expected list begins at the frame mark.
    w.events.clear();
    w.frame();
    EXPECT_TRUE(seenLater);
    // O appears twice in every pass because the removed probe still gets its update and late
    // calls; its disable and destroy come after the last late call of the frame.
    EXPECT_THAT(w.events, ElementsAreArray({"--", "O.start", "O.start", "W.start", "O.update", "O.update",
                                            "W.update", "O.late", "O.late", "W.late", "O.disable", "O.destroy"}));
    EXPECT_EQ(w.engine.findObject("O")->componentCount(), 1u);
    EXPECT_EQ(handle.get(), nullptr);
}

TEST(Lifecycle, HandlesToDestroyedObjectsAndComponentsReadAsNone) {
    World w;
    auto scene = std::make_unique<Scene>("Test");
    SceneObject* parent = scene->addRoot(w.made("Parent"));
    SceneObject* child = parent->addChild(w.made("Child"));
    // Taken before the scene goes live; going live does not change what they refer to.
    ObjectHandle parentHandle(parent), childHandle(child);
    Handle<Probe> probeHandle(child->getComponent<Probe>());
    w.engine.setScene(std::move(scene));

    // Only the parent is named, yet the handles to its child and to the child's probe must empty
    // as well.
    w.engine.destroy(*parent);
    EXPECT_EQ(parentHandle.get(), parent) << "the destroy waits for the end of the frame";
    w.frame();
    EXPECT_FALSE(parentHandle);
    EXPECT_FALSE(childHandle);
    EXPECT_FALSE(probeHandle);
    // Passing true includes inactive objects, so a null answer means that the child is gone, not
    // just switched off.
    EXPECT_EQ(w.engine.findObject("Child", true), nullptr);

    // A handle kept across a scene change (a static field, the drive protocol) too.
    w.engine.setScene(sceneAB(w));
    ObjectHandle kept(w.engine.findObject("B"));
    // Replacing the scene destroys its objects right away: the handle is empty without another
    // frame.
    w.engine.setScene(std::make_unique<Scene>("Other"));
    EXPECT_FALSE(kept);
}

TEST(Lifecycle, ADelayedDestroyWaitsForScaledTime) {
    World w;
    w.engine.setScene(sceneAB(w));
    // A handle and not a pointer, since the last check asks about the object after it has been
    // destroyed.
    ObjectHandle b(w.engine.findObject("B"));
    w.engine.clock().setTimeScale(0.5);
    w.engine.destroy(*b, 0.1); // 0.1 s of game time: 12 frames at half speed
    // A frame of 1/60 s at half speed adds 1/120 s of game time. Eleven frames make about 0.092 s,
    // short of 0.1; the twelfth reaches it.
    for (int i = 0; i < 11; ++i) w.engine.step();
    EXPECT_TRUE(b);
    w.engine.step();
    EXPECT_FALSE(b);
}

TEST(Engine, CurrentIsTheNewestLiveEngineWhateverOrderTheyGoIn) {
    // Another engine may already be live in this process, so the end of the test compares with
    // what was current before, not with null.
    Engine* before = Engine::current();
    auto first = std::make_unique<Engine>();
    auto second = std::make_unique<Engine>();
    EXPECT_EQ(Engine::current(), second.get());
    first.reset(); // not the newest: the newest stays current
    EXPECT_EQ(Engine::current(), second.get());
    // The first engine is gone by now. An engine that merely put back the one it had replaced
    // would make that dead engine current here.
    second.reset();
    EXPECT_EQ(Engine::current(), before) << "never an engine that is gone";
}

// Components of two types on one object: both have the operation "Ping", one does not.
class Pinged : public Component {
    TESSAVEL_COMPONENT(Pinged)
public:
    int pings = 0;
    int pongs = 0;
    void Ping() { ++pings; }
    void Pong(int n) { pongs += n; }
};
// The strings are the names that sendMessage is given. Pong takes an int, which makes it the case
// of an operation that exists but that a message cannot call.
void Pinged::describe(TypeBuilder<Pinged>& type) { type.op("Ping", &Pinged::Ping).op("Pong", &Pinged::Pong); }

class Silent : public Component {
    TESSAVEL_COMPONENT(Silent)
};
void Silent::describe(TypeBuilder<Silent>&) {}

TEST(Messages, AMessageReachesEveryComponentThatHasTheOperation) {
    World w;
    w.engine.registry().add<Pinged>();
    w.engine.registry().add<Silent>();
    auto scene = std::make_unique<Scene>("Test");
    SceneObject* o = scene->addRoot(w.made("O"));
    Pinged& first = o->addComponent<Pinged>();
    o->addComponent<Silent>();
    Pinged& second = o->addComponent<Pinged>();
    // Disabled on purpose: a message still reaches it, as its count of 1 below shows.
    second.setEnabled(false);
    SceneObject* other = scene->addRoot(std::make_unique<SceneObject>("Other"));
    Pinged& elsewhere = other->addComponent<Pinged>();
    w.engine.setScene(std::move(scene));
    w.events.clear();

    // The three are O's probe and its two Pinged components. Silent has no such operation and adds
    // nothing, and the Pinged on the other object is left alone.
    EXPECT_EQ(w.engine.sendMessage(*o, "Ping"), 3);
    EXPECT_EQ(first.pings, 1);
    EXPECT_EQ(second.pings, 1);
    EXPECT_EQ(elsewhere.pings, 0);
    EXPECT_THAT(w.events, ElementsAreArray({"O.Ping"}));
    // A message calls operations without an argument only.
    EXPECT_EQ(w.engine.sendMessage(*o, "Pong"), 0);
    // A name that no component knows is no error; the answer is simply that nothing was called.
    EXPECT_EQ(w.engine.sendMessage(*o, "Nothing"), 0);
}

} // namespace
} // namespace tessavel
