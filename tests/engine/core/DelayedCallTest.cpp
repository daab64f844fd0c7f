// Delayed calls by operation name: when they run under a time scale, and their cancelling.

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

namespace tessavel {
namespace {

// Counts its calls and remembers the frame of the first one.
class Later : public Component {
    // A firstFrame of -1 means not called yet; frames count from 1, so it can't be mistaken for a
    // real one.
    TESSAVEL_COMPONENT(Later)
public:
    int calls = 0;
    long long firstFrame = -1;
    void Fire() {
        // The old count is tested, so only the first call records its frame, while later ones
        // still raise calls.
        if (calls++ == 0) firstFrame = clock().frameCount();
    }
};
// The name given here is the one that invoke("Fire") is resolved by.
void Later::describe(TypeBuilder<Later>& type) { type.op("Fire", &Later::Fire); }

struct DelayCase {
    std::string name;
    double timeScale;
    double seconds;
    int stepsBefore;       // frames run before the call is scheduled
    long long expectFrame; // the frame in which it runs (frames count from 1)
};

class DelayedCall : public ::testing::TestWithParam<DelayCase> {};

// At 1/60 s a frame, 0.3 s of game time is 18 frames at time scale 1 and 36 at 0.5.
TEST_P(DelayedCall, RunsInTheFrameItsScaledTimeComesDue) {
    const DelayCase& c = GetParam();
    Engine engine;
    engine.registry().add<Later>();
    auto scene = std::make_unique<Scene>("Test");
    Later& later = scene->createRoot("O")->addComponent<Later>();
    engine.setScene(std::move(scene));
    engine.clock().setTimeScale(c.timeScale);
    for (int i = 0; i < c.stepsBefore; ++i) engine.step();
    later.invoke("Fire", c.seconds);
    // The bound is well past the longest case, 36 frames. A call that never comes ends the loop
    // with firstFrame at -1, and the check below fails instead of hanging.
    for (int i = 0; i < 200 && later.calls == 0; ++i) engine.step();
    EXPECT_EQ(later.firstFrame, c.expectFrame);
    // Longer than any delay in the table, so a call that repeated itself would show up in the
    // count.
    for (int i = 0; i < 50; ++i) engine.step();
    EXPECT_EQ(later.calls, 1) << "a delayed call runs once";
}

// At scale 2 a frame is worth 2/60 s, so 0.3 s takes 9 frames. Scheduled after five frames, the
// call comes in frame 5 + 18 = 23. A delay of zero still waits for the next step: after three
// frames it runs in frame 4.
INSTANTIATE_TEST_SUITE_P(Core, DelayedCall,
                         ::testing::Values(DelayCase{"ScaleOne", 1.0, 0.3, 0, 18},
                                           DelayCase{"ScaleHalf", 0.5, 0.3, 0, 36},
                                           DelayCase{"ScaleTwo", 2.0, 0.3, 0, 9},
                                           DelayCase{"ScheduledAfterFiveFrames", 1.0, 0.3, 5, 23},
                                           DelayCase{"ZeroDelayRunsInTheNextFrame", 1.0, 0.0, 3, 4}),
                         [](const auto& info) { return info.param.name; });

TEST(DelayedCall, StopsWhileTheTimeScaleIsZero) {
    Engine engine;
    engine.registry().add<Later>();
    Later& later = engine.createObject("O")->addComponent<Later>();
    // 0.1 s of game time is six frames at scale 1. The hundred frames at scale 0 use up none of
    // it, so all six are still needed afterwards.
    later.invoke("Fire", 0.1);
    engine.clock().setTimeScale(0);
    for (int i = 0; i < 100; ++i) engine.step();
    EXPECT_EQ(later.calls, 0);
    engine.clock().setTimeScale(1);
    for (int i = 0; i < 6; ++i) engine.step();
    EXPECT_EQ(later.calls, 1);
}

TEST(DelayedCall, IsCancelledByNameAndWithItsComponent) {
    Engine engine;
    engine.registry().add<Later>();
    SceneObject* a = engine.createObject("A");
    Later& cancelled = a->addComponent<Later>();
    Later& destroyed = engine.createObject("B")->addComponent<Later>();
    cancelled.invoke("Fire", 0.1);
    destroyed.invoke("Fire", 0.1);
    cancelled.cancelInvoke("Fire");
    // The component goes with its object, so the reference must not be read after the steps below.
    // That is why only the log speaks for this call.
    engine.destroy(destroyed.object());
    const std::size_t mark = Log::count();
    // Both calls would have come due after six frames, so thirty leave ample room for one that was
    // not cancelled.
    for (int i = 0; i < 30; ++i) engine.step();
    EXPECT_EQ(cancelled.calls, 0);
    EXPECT_TRUE(Log::lines(mark).empty()) << "a cancelled call is not an error";
}

TEST(DelayedCall, AnUnknownOperationIsLoggedAndTheFrameGoesOn) {
    Engine engine;
    engine.registry().add<Later>();
    Later& later = engine.createObject("O")->addComponent<Later>();
    // Scheduled ahead of Fire and due in the same frame, so Fire running shows that the failed
    // call does not hold up those after it.
    later.invoke("Missing", 0);
    later.invoke("Fire", 0);
    // Taken after both invoke() calls, so the one error found below was logged when the call came
    // due, not when it was scheduled.
    const std::size_t mark = Log::count();
    engine.step();
    EXPECT_EQ(later.calls, 1);
    auto lines = Log::lines(mark);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LogLevel::Error);
    EXPECT_NE(lines[0].text.find("Missing"), std::string::npos);
}

} // namespace
} // namespace tessavel

namespace tessavel {
namespace {

// Named by member: registered operations, a routine with an argument, and one member it
// never registered.
class Caller : public Component {
    // All members write to one list, so the tests can check the order of calls as well as their
    // number.
    TESSAVEL_COMPONENT(Caller)
public:
    std::vector<std::string> said;
    void Fire() { said.push_back("Fire"); }
    void Quiet() { said.push_back("Quiet"); }
    // Says one tick per frame: the first as soon as it starts, then it suspends until the next
    // frame before each further one.
    Routine Count(int times) {
        for (int i = 0; i < times; ++i) {
            said.push_back("tick");
            co_await NextFrame{};
        }
    }
};
// Quiet is left out on purpose of the last checks, which need a member that has no registered
// name.
void Caller::describe(TypeBuilder<Caller>& type) {
    type.op("Fire", &Caller::Fire).namedRoutine("Count", &Caller::Count);
}

TEST(TypedCalls, ResolveTheMemberToItsRegisteredNameAndRefuseAnUnregisteredOne) {
    Engine engine;
    engine.registry().add<Caller>();
    SceneObject* o = engine.createObject("O");
    Caller& caller = o->addComponent<Caller>();
    EXPECT_EQ(*engine.registry().find("Caller")->nameOf(&Caller::Fire), "Fire");

    caller.invoke(&Caller::Fire, 0.0);
    caller.startRoutine(&Caller::Count, 3);
    EXPECT_EQ(caller.said, (std::vector<std::string>{"tick"})) << "the routine's first step runs at once";
    engine.step();
    // The delayed call waited for this step even with a delay of zero, and it runs before the
    // routine resumes.
    EXPECT_EQ(caller.said, (std::vector<std::string>{"tick", "Fire", "tick"}));
    // One of the three ticks is still to come, so a size that stays at 3 after the next step shows
    // the routine has stopped.
    caller.stopRoutine(&Caller::Count); // stopped under the name it was started with
    engine.step();
    EXPECT_EQ(caller.said.size(), 3u);
    // Runs Fire at once and returns how many calls were made. It also makes "Fire" the last entry
    // in place of "tick", which the check of back() below relies on.
    EXPECT_EQ(engine.sendMessage(*o, &Caller::Fire), 1);

    const std::size_t mark = Log::count();
    caller.invoke(&Caller::Quiet, 0.0);
    EXPECT_EQ(engine.sendMessage(*o, &Caller::Quiet), 0);
    engine.step();
    EXPECT_EQ(caller.said.back(), "Fire") << "an unregistered member is never called";
    int errors = 0;
    for (const LogLine& line : Log::lines(mark))
        errors += line.level == LogLevel::Error && line.text.find("Caller registers no such operation or routine") != std::string::npos;
    // One error from invoke() and one from sendMessage(): each refuses the member by itself.
    EXPECT_EQ(errors, 2);
}

} // namespace
} // namespace tessavel
