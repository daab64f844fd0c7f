// Routines: the first step runs inline, the kinds of wait, stopping by name and ending
// with the component; and what the engine says of its next scheduled work (the window
// waits that long when nothing changes): delayed calls and destroys in scaled time,
// routines' waits of each kind, and the time scale between them and real time.

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tessavel {
namespace {

using ::testing::ElementsAre;

// Sets a flag when the coroutine frame that holds it is destroyed.
struct FrameGuard {
    // Must outlive the coroutine frame, since the destructor writes through it; a flag in the
    // component itself is readable only while that component exists.
    bool* destroyed;
    ~FrameGuard() { *destroyed = true; }
};

class Runner : public Component {
    TESSAVEL_COMPONENT(Runner)
public:
    // The bodies below append here in the order they run, so a test reads this list to see what
    // ran and when.
    std::vector<std::string> steps;
    bool frameDestroyed = false;

    // One body for every kind of wait: it stamps the frame number before and after the wait, so
    // the difference between the two entries is how long the wait lasted in frames.
    Routine waitThen(WaitKind kind, double seconds) {
        // A local lives in the coroutine frame, so the flag is set both when the body runs to its
        // end and when a suspended frame is destroyed.
        FrameGuard guard{&frameDestroyed};
        steps.push_back("before@" + std::to_string(clock().frameCount()));
        switch (kind) {
        case WaitKind::ScaledSeconds: co_await WaitSeconds{seconds}; break;
        case WaitKind::RealSeconds: co_await WaitRealSeconds{seconds}; break;
        case WaitKind::NextFrame: co_await NextFrame{}; break;
        case WaitKind::EndOfFrame: co_await EndOfFrame{}; break;
        // With no wait the body goes straight on, and both entries are written in the same call.
        case WaitKind::None: break;
        }
        steps.push_back("after@" + std::to_string(clock().frameCount()));
    }

    // Counts frames under a name until stopped.
    Routine ticker(std::string name) {
        // Never returns by itself. The entry is written before the wait, so starting it gives one
        // entry at once and each later frame one more.
        for (;;) {
            steps.push_back(name);
            co_await NextFrame{};
        }
    }

    // Writes outside the component, which the test destroys while the routine waits.
    Routine reportTo(std::vector<std::string>* out, bool* destroyed) {
        FrameGuard guard{destroyed};
        out->push_back("waiting");
        // At 1/60 s a frame this is six frames, so a test that steps further than that would see
        // "resumed" if the routine were still running.
        co_await WaitSeconds{0.1};
        out->push_back("resumed");
    }

    Routine Blink() {
        steps.push_back("blink");
        co_await NextFrame{};
        steps.push_back("blinked");
    }

    void Fire() {} // something to call later
};
void Runner::describe(TypeBuilder<Runner>& type) {
    // These names are what startRoutine("Blink") and invoke("Fire", ...) look up; a routine that
    // is not listed here can only be started by passing the Routine itself.
    type.routine("Blink", &Runner::Blink);
    type.op("Fire", &Runner::Fire);
}

struct Fixture {
    Engine engine;
    Runner* runner;
    // The runner belongs to the engine's object, so the raw pointer is good only until a test
    // destroys that object and steps.
    Fixture() {
        engine.registry().add<Runner>();
        runner = &engine.createObject("R")->addComponent<Runner>();
    }
};

TEST(Routine, TheFirstStepRunsInsideTheCallThatStartsIt) {
    Fixture f;
    f.runner->startRoutine("w", f.runner->waitThen(WaitKind::NextFrame, 0));
    // No step has run yet, so the entry stamped with frame 0 can only come from the starting call.
    EXPECT_THAT(f.runner->steps, ElementsAre("before@0"));
    f.engine.step();
    EXPECT_THAT(f.runner->steps, ElementsAre("before@0", "after@1"));
    EXPECT_EQ(f.engine.routineCount(), 0u);
}

struct WaitCase {
    std::string name;
    WaitKind kind;
    double seconds;
    double timeScale;
    // The frame number expected in the "after@" entry, with the routine started at frame 0.
    long long resumeFrame;
};

class RoutineWait : public ::testing::TestWithParam<WaitCase> {};

// At 1/60 s a frame and time scale 0.5, half a second of game time takes 60 frames and
// half a second of real time 30.
TEST_P(RoutineWait, ResumesInTheFrameTheWaitEnds) {
    const WaitCase& c = GetParam();
    Fixture f;
    f.engine.clock().setTimeScale(c.timeScale);
    f.runner->startRoutine("w", f.runner->waitThen(c.kind, c.seconds));
    // The bound turns a wait that never ends into a failed comparison instead of a hang; 200 is
    // well above the longest expected wait of 60 frames.
    for (int i = 0; i < 200 && f.runner->steps.size() < 2; ++i) f.engine.step();
    EXPECT_THAT(f.runner->steps, ElementsAre("before@0", "after@" + std::to_string(c.resumeFrame)));
}

// With the time scale at 0, a real wait of 0.25 s still ends after 0.25 * 60 = 15 frames. A wait
// of zero seconds does not continue inline: it resumes in frame 1, as NextFrame does. EndOfFrame
// also gives 1, because it is started before the first step and ends with that step.
INSTANTIATE_TEST_SUITE_P(Core, RoutineWait,
                         ::testing::Values(WaitCase{"ScaledSecondsAtHalfSpeed", WaitKind::ScaledSeconds, 0.5, 0.5, 60},
                                           WaitCase{"RealSecondsAtHalfSpeed", WaitKind::RealSeconds, 0.5, 0.5, 30},
                                           WaitCase{"ScaledSecondsAtFullSpeed", WaitKind::ScaledSeconds, 0.5, 1.0, 30},
                                           WaitCase{"RealSecondsWhileTimeStands", WaitKind::RealSeconds, 0.25, 0.0, 15},
                                           WaitCase{"ZeroSecondsIsTheNextFrame", WaitKind::ScaledSeconds, 0.0, 1.0, 1},
                                           WaitCase{"EndOfFrame", WaitKind::EndOfFrame, 0, 1.0, 1},
                                           WaitCase{"NextFrame", WaitKind::NextFrame, 0, 1.0, 1}),
                         [](const auto& info) { return info.param.name; });

TEST(Routine, StoppingByNameStopsOnlyThatName) {
    Fixture f;
    f.runner->startRoutine("a", f.runner->ticker("a"));
    f.runner->startRoutine("b", f.runner->ticker("b"));
    f.engine.step();
    f.runner->stopRoutine("a");
    f.engine.step();
    f.engine.step();
    // The first "a", "b" come from the two starts and the second pair from the first step; after
    // the stop, the two remaining steps add one "b" each.
    EXPECT_THAT(f.runner->steps, ElementsAre("a", "b", "a", "b", "b", "b"));
    EXPECT_EQ(f.engine.routineCount(), 1u);
}

TEST(Routine, ARegisteredRoutineStartsByName) {
    Fixture f;
    EXPECT_TRUE(f.runner->startRoutine("Blink"));
    EXPECT_THAT(f.runner->steps, ElementsAre("blink"));
    f.engine.step();
    EXPECT_THAT(f.runner->steps, ElementsAre("blink", "blinked"));
    // An unregistered name is reported by the return value.
    EXPECT_FALSE(f.runner->startRoutine("NoSuchRoutine"));
}

TEST(Routine, EndsWithItsComponentWithoutRunningFurther) {
    Fixture f;
    // Kept outside the runner because the list is read after the runner has been destroyed.
    std::vector<std::string> outside;
    bool frameDestroyed = false;
    f.runner->startRoutine("w", f.runner->reportTo(&outside, &frameDestroyed));
    f.engine.step();
    EXPECT_THAT(outside, ElementsAre("waiting"));
    f.engine.destroy(f.runner->object());
    // The destroy is only requested above; this step carries it out.
    f.engine.step();
    EXPECT_TRUE(frameDestroyed) << "the coroutine frame goes with its component";
    EXPECT_EQ(f.engine.routineCount(), 0u);
    // Twenty frames are about 0.33 s, well past the 0.1 s wait, so a routine left behind would
    // have had time to write.
    for (int i = 0; i < 20; ++i) f.engine.step();
    EXPECT_THAT(outside, ElementsAre("waiting"));
}

TEST(Routine, ItsFrameIsDestroyedWhenStoppedOrFinished) {
    Fixture f;
    // Ten seconds cannot pass in the few steps here, so only the stop can end this routine.
    f.runner->startRoutine("w", f.runner->waitThen(WaitKind::ScaledSeconds, 10));
    f.engine.step();
    EXPECT_FALSE(f.runner->frameDestroyed);
    f.runner->stopRoutine("w");
    f.engine.step();
    EXPECT_TRUE(f.runner->frameDestroyed);
    EXPECT_EQ(f.runner->steps.size(), 1u) << "nothing after the wait ran";

    // Cleared so that the second half shows the other way out: the body reaching its end after the
    // wait.
    f.runner->frameDestroyed = false;
    f.runner->startRoutine("n", f.runner->waitThen(WaitKind::NextFrame, 0));
    f.engine.step();
    EXPECT_TRUE(f.runner->frameDestroyed);
}

// Infinity stands for no scheduled work, and also for work in scaled time while the time scale is
// 0.
constexpr double kNever = std::numeric_limits<double>::infinity();

enum class What { Nothing, Call, Destroy, Routine };

struct DueCase {
    std::string name;
    What what;
    WaitKind kind; // for a routine
    double seconds;
    double timeScale;
    int framesAfter; // frames of 1/60 s stepped after scheduling
    double expect;   // real seconds
};

class NextDue : public ::testing::TestWithParam<DueCase> {};

TEST_P(NextDue, IsTheRealTimeToTheSoonestScheduledWork) {
    const DueCase& c = GetParam();
    Fixture f;
    f.engine.step(); // the object's first frame is behind it
    f.engine.clock().setTimeScale(c.timeScale);
    switch (c.what) {
    case What::Nothing: break;
    case What::Call: f.runner->invoke("Fire", c.seconds); break;
    case What::Destroy: f.engine.destroy(f.runner->object(), c.seconds); break;
    case What::Routine: f.runner->startRoutine("w", f.runner->waitThen(c.kind, c.seconds)); break;
    }
    for (int i = 0; i < c.framesAfter; ++i) f.engine.step();
    // The difference of two infinities is not a number, so the infinite case is compared for
    // equality and only finite times get a tolerance.
    if (std::isinf(c.expect)) EXPECT_EQ(f.engine.secondsUntilDue(), kNever);
    else EXPECT_NEAR(f.engine.secondsUntilDue(), c.expect, 1e-9);
}

// Scaled delays are divided by the time scale to give real seconds: 0.3 at half speed is 0.6, and
// a destroy after 2.0 at double speed is 1.0. Six frames use up 0.1 s, which leaves 0.2 of 0.3. At
// scale 0 a scaled call never comes due, while a real wait keeps its 0.25.
INSTANTIATE_TEST_SUITE_P(
    Core, NextDue,
    ::testing::Values(DueCase{"NothingScheduled", What::Nothing, WaitKind::None, 0, 1.0, 0, kNever},
                      DueCase{"ACall", What::Call, WaitKind::None, 0.3, 1.0, 0, 0.3},
                      DueCase{"ACallSixFramesLater", What::Call, WaitKind::None, 0.3, 1.0, 6, 0.2},
                      DueCase{"ACallAtHalfSpeed", What::Call, WaitKind::None, 0.3, 0.5, 0, 0.6},
                      DueCase{"ACallWhileTimeStands", What::Call, WaitKind::None, 0.3, 0.0, 0, kNever},
                      DueCase{"ADelayedDestroy", What::Destroy, WaitKind::None, 2.0, 2.0, 0, 1.0},
                      DueCase{"AScaledWait", What::Routine, WaitKind::ScaledSeconds, 0.5, 0.5, 0, 1.0},
                      DueCase{"ARealWaitWhileTimeStands", What::Routine, WaitKind::RealSeconds, 0.25, 0.0, 0, 0.25},
                      DueCase{"ARoutineWaitingForTheNextFrame", What::Routine, WaitKind::NextFrame, 0, 1.0, 0, 0.0},
                      DueCase{"ARoutineWaitingForTheFrameEnd", What::Routine, WaitKind::EndOfFrame, 0, 1.0, 0, 0.0},
                      DueCase{"AFinishedRoutine", What::Routine, WaitKind::NextFrame, 0, 1.0, 1, kNever},
                      DueCase{"ADestroyDueNow", What::Destroy, WaitKind::None, 0, 1.0, 0, 0.0}),
    [](const auto& info) { return info.param.name; });

// Something that still needs frames says so, and the soonest of several wins.
class Ticking : public EngineSystem {
public:
    // Infinite until a test sets it, so adding the system does not by itself ask for a frame.
    double due = kNever;
    double secondsUntilDue(const Engine&) const override { return due; }
};

TEST(NextDueOf, SystemsCountAndTheSoonestWins) {
    Fixture f;
    // The test keeps its own share of the system, so it can change the due time after the engine
    // has been given it.
    auto ticking = std::make_shared<Ticking>();
    f.engine.addSystem(ticking);
    EXPECT_EQ(f.engine.secondsUntilDue(), kNever);
    f.runner->invoke("Fire", 0.4);
    ticking->due = 0.7;
    // The call at 0.4 comes before the system's 0.7; below, the system's 0.1 comes before the
    // call.
    EXPECT_NEAR(f.engine.secondsUntilDue(), 0.4, 1e-9);
    ticking->due = 0.1;
    EXPECT_NEAR(f.engine.secondsUntilDue(), 0.1, 1e-9);
}

} // namespace
} // namespace tessavel
