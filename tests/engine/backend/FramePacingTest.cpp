// The window loop's pacing: a refresh per step while anything changes, waits that follow
// the engine's schedule once nothing has for a while, and back at once on a change.

#include "engine/backend/FramePacing.h"

#include <gtest/gtest.h>

#include <limits>

namespace tessavel {
namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kNever = std::numeric_limits<double>::infinity();

// What the engine says of its next scheduled work, always the same.
auto dueIn(double seconds) {
    return [seconds] { return seconds; };
}

// Steps `frames` unchanged frames of a refresh each, taking `spent` each.
double settle(FramePacing& pacing, int frames, double due = kNever, double spent = 0.002) {
    double wait = 0;
    for (int i = 0; i < frames; ++i) wait = pacing.afterStep(false, kFrame, spent, dueIn(due));
    return wait;
}

TEST(FramePacing, StepsEveryRefreshUntilNothingHasChangedForHalfASecond) {
    FramePacing pacing(kFrame);
    EXPECT_NEAR(pacing.afterStep(true, kFrame, 0.002, dueIn(kNever)), kFrame - 0.002, 1e-12);
    EXPECT_NEAR(settle(pacing, 29), kFrame - 0.002, 1e-12) << "not settled before half a second";
    EXPECT_FALSE(pacing.idle());
    EXPECT_NEAR(settle(pacing, 1), FramePacing::kIdleSeconds - 0.002, 1e-12);
    EXPECT_TRUE(pacing.idle());
}

struct IdleCase {
    std::string name;
    double due;
    double expect; // before the step's own time is taken off
};

class IdleWait : public ::testing::TestWithParam<IdleCase> {};

TEST_P(IdleWait, FollowsTheScheduleWithinARefreshAndTheIdleInterval) {
    FramePacing pacing(kFrame);
    EXPECT_NEAR(settle(pacing, 40, GetParam().due, 0.001), GetParam().expect - 0.001, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Backend, IdleWait,
                         ::testing::Values(IdleCase{"NothingScheduled", kNever, FramePacing::kIdleSeconds},
                                           IdleCase{"DueWithinTheInterval", 0.03, 0.03},
                                           IdleCase{"DueSoonerThanARefresh", 0.004, kFrame},
                                           IdleCase{"DueEveryFrame", 0.0, kFrame}),
                         [](const auto& info) { return info.param.name; });

TEST(FramePacing, AChangeOrInputEndsTheIdleWaitAtOnce) {
    FramePacing pacing(kFrame);
    settle(pacing, 40);
    ASSERT_TRUE(pacing.idle());
    EXPECT_NEAR(pacing.afterStep(true, 0.05, 0.002, dueIn(kNever)), kFrame - 0.002, 1e-12);
    EXPECT_FALSE(pacing.idle());
    // A long step waits nothing: the next one comes at once.
    EXPECT_EQ(pacing.afterStep(true, kFrame, 0.03, dueIn(kNever)), 0.0);
}

TEST(FramePacing, LongStepsCountTowardsSettlingByTheirTime) {
    FramePacing pacing(kFrame);
    // Ten idle steps of 50 ms are half a second.
    for (int i = 0; i < 10; ++i) pacing.afterStep(false, 0.05, 0.001, dueIn(kNever));
    EXPECT_TRUE(pacing.idle());
}

} // namespace
} // namespace tessavel
