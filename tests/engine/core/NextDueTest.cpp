// What the engine says of its next scheduled work (the window waits that long when nothing
// changes): delayed calls and destroys in scaled time, routines' waits of each kind, and
// the time scale between them and real time.

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tessavel {
namespace {

// Each case schedules at most one piece of work on a fresh engine and checks secondsUntilDue,
// which answers in real seconds whatever clock the work itself runs on. Waits in game time are
// divided by the time scale, waits in real time are not, and infinity stands for nothing to wait
// for. The order matters: the object's first frame is stepped, the time scale is set, the work is
// scheduled, and only then do the case's extra frames run. The last test adds an EngineSystem,
// whose own answer competes with the scheduled work.
constexpr double kNever = std::numeric_limits<double>::infinity();

class Sleeper : public Component {
    TESSAVEL_COMPONENT(Sleeper)
public:
    // Does nothing when called; it only gives invoke an operation to schedule by name.
    void Fire() {}
    // Suspends at most once and then ends, so the routine is finished as soon as its wait is over.
    // That is why AFinishedRoutine expects nothing more to be due after a single frame.
    Routine wait(WaitKind kind, double seconds) {
        switch (kind) {
        case WaitKind::ScaledSeconds: co_await WaitSeconds{seconds}; break;
        case WaitKind::RealSeconds: co_await WaitRealSeconds{seconds}; break;
        case WaitKind::NextFrame: co_await NextFrame{}; break;
        case WaitKind::EndOfFrame: co_await EndOfFrame{}; break;
        case WaitKind::None: break;
        }
    }
};
void Sleeper::describe(TypeBuilder<Sleeper>& type) { type.op("Fire", &Sleeper::Fire); }

enum class What { Nothing, Call, Destroy, Routine };

// Fields that a case does not need are still filled in: kind is read for a routine only, and
// seconds has no effect on waits for a frame.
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
    Engine engine;
    engine.registry().add<Sleeper>();
    SceneObject* object = engine.createObject("O");
    Sleeper& sleeper = object->addComponent<Sleeper>();
    engine.step(); // the object's first frame is behind it
    engine.clock().setTimeScale(c.timeScale);
    switch (c.what) {
    case What::Nothing: break;
    case What::Call: sleeper.invoke("Fire", c.seconds); break;
    case What::Destroy: engine.destroy(*object, c.seconds); break;
    case What::Routine: sleeper.startRoutine("w", sleeper.wait(c.kind, c.seconds)); break;
    }
    // Each frame uses up 1/60 s of the delay: after six frames 0.1 s of the 0.3 s has passed and
    // 0.2 s is left.
    for (int i = 0; i < c.framesAfter; ++i) engine.step();
    // Infinity is compared exactly, because the difference of two infinities is not a number and
    // cannot be held against a tolerance.
    if (std::isinf(c.expect)) EXPECT_EQ(engine.secondsUntilDue(), kNever);
    else EXPECT_NEAR(engine.secondsUntilDue(), c.expect, 1e-9);
}

// Examples of the conversion: 0.3 s of game time at half speed is 0.3 / 0.5 = 0.6 s, and 2 s at
// double speed is 1 s. At scale 0 a call in game time never comes due, while a real wait of 0.25 s
// keeps its 0.25.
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
    double due = kNever;
    double secondsUntilDue(const Engine&) const override { return due; }
};

TEST(NextDueOf, SystemsCountAndTheSoonestWins) {
    Engine engine;
    engine.registry().add<Sleeper>();
    Sleeper& sleeper = engine.createObject("O")->addComponent<Sleeper>();
    // The test keeps its own share of the system so that it can change due after handing it to the
    // engine.
    auto ticking = std::make_shared<Ticking>();
    engine.addSystem(ticking);
    // A system that answers infinity adds nothing to wait for.
    EXPECT_EQ(engine.secondsUntilDue(), kNever);
    sleeper.invoke("Fire", 0.4);
    ticking->due = 0.7;
    // The call at 0.4 s comes before the system's 0.7 s; once due drops to 0.1 the system wins
    // instead.
    EXPECT_NEAR(engine.secondsUntilDue(), 0.4, 1e-9);
    ticking->due = 0.1;
    EXPECT_NEAR(engine.secondsUntilDue(), 0.1, 1e-9);
}

} // namespace
} // namespace tessavel
