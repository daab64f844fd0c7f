// The ease curves: ends, mirrors, symmetry, overshoot, names.

#include "engine/motion/Easing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace tessavel {
namespace {

// The parameter is the ease's number, so each TEST_P below runs once per curve.
class EaseCurve : public ::testing::TestWithParam<int> {
protected:
    Ease type() const { return static_cast<Ease>(GetParam()); }
    std::string name() const { return easeName(type()); }
};

TEST_P(EaseCurve, StartsAtZeroAndEndsAtOneExactly) {
    EXPECT_EQ(ease(type(), 0.0f), 0.0f);
    EXPECT_EQ(ease(type(), 1.0f), 1.0f);
    // Input outside 0 to 1 is held at the nearer end, and NaN counts as 0.
    EXPECT_EQ(ease(type(), -0.5f), 0.0f);
    EXPECT_EQ(ease(type(), 2.0f), 1.0f);
    EXPECT_EQ(ease(type(), std::nanf("")), 0.0f);
}

TEST_P(EaseCurve, HasNoJumps) {
    // Steps of 1/1000: elastic rings steeply and circ rises like a square root at its ends,
    // yet neither moves more than 0.05 in a step; a seam between pieces would.
    float last = ease(type(), 0.0f);
    // Each t is computed from i rather than added up, so the last step is exactly 1.
    for (int i = 1; i <= 1000; ++i) {
        const float v = ease(type(), static_cast<float>(i) / 1000.0f);
        EXPECT_LT(std::fabs(v - last), 0.05f) << name() << " at " << i;
        last = v;
    }
}

TEST_P(EaseCurve, OutMirrorsInAndInOutIsSymmetric) {
    const std::string n = name();
    if (n == "linear") {
        EXPECT_FLOAT_EQ(ease(type(), 0.3f), 0.3f);
        return;
    }
    // An easeIn curve meets neither branch here; it is checked through its out partner.
    for (float t = 0.05f; t < 1.0f; t += 0.05f) {
        if (n.rfind("easeInOut", 0) == 0) {
            EXPECT_NEAR(ease(type(), 1.0f - t), 1.0f - ease(type(), t), 1e-5) << n << " at " << t;
        } else if (n.rfind("easeOut", 0) == 0) {
            // Seven letters are "easeOut": "easeOutQuad" leaves "Quad" and gives "easeInQuad". The
            // * relies on every out curve having an in partner.
            const Ease in = *easeByName("easeIn" + n.substr(7));
            EXPECT_NEAR(ease(type(), t), 1.0f - ease(in, 1.0f - t), 1e-5) << n << " at " << t;
        }
    }
}

TEST_P(EaseCurve, NameRoundTrips) { EXPECT_EQ(easeByName(name()), type()); }

// Range leaves out its end, so this covers 0 to kEaseCount - 1, and the enumerators have to be
// numbered without gaps. The lambda puts the ease's name in the test's name instead of an index.
INSTANTIATE_TEST_SUITE_P(AllEases, EaseCurve, ::testing::Range(0, kEaseCount),
                         [](const ::testing::TestParamInfo<int>& info) { return std::string(easeName(static_cast<Ease>(info.param))); });

TEST(Easing, KnownValues) {
    EXPECT_FLOAT_EQ(ease(Ease::EaseInQuad, 0.5f), 0.25f);
    EXPECT_FLOAT_EQ(ease(Ease::EaseOutQuad, 0.5f), 0.75f);
    // 4 * 0.25^3 = 0.0625: the first half of an in-out cubic.
    EXPECT_FLOAT_EQ(ease(Ease::EaseInOutCubic, 0.25f), 0.0625f);
    EXPECT_FLOAT_EQ(ease(Ease::EaseInQuint, 0.5f), 1.0f / 32);
    // 1 - 2^(-10 * 0.5) = 1 - 1/32.
    EXPECT_FLOAT_EQ(ease(Ease::EaseOutExpo, 0.5f), 1.0f - 1.0f / 32);
    EXPECT_NEAR(ease(Ease::EaseInOutSine, 0.25f), (1 - std::cos(3.14159265f / 4)) / 2, 1e-6);
    // sqrt(1 - (0.5 - 1)^2) = sqrt(0.75).
    EXPECT_NEAR(ease(Ease::EaseOutCirc, 0.5f), std::sqrt(0.75f), 1e-6);
    // In the second arc of the bounce: 7.5625 * (0.5 - 1.5/2.75)^2 + 0.75 = 0.015625 + 0.75.
    EXPECT_FLOAT_EQ(ease(Ease::EaseOutBounce, 0.5f), 0.765625f);
    EXPECT_FLOAT_EQ(ease(Ease::EaseInOutQuart, 0.5f), 0.5f);
}

TEST(Easing, InOutBackOvershootsTenPercentEachWay) {
    // Start from the curve's own end values, so that only an overshoot moves them.
    float lo = 0, hi = 1;
    for (int i = 0; i <= 10000; ++i) {
        const float v = ease(Ease::EaseInOutBack, static_cast<float>(i) / 10000.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_NEAR(lo, -0.100f, 0.001f);
    EXPECT_NEAR(hi, 1.100f, 0.001f);
    // The out form overshoots by the same 10% once, near the end.
    float outHi = 0;
    for (int i = 0; i <= 10000; ++i) outHi = std::max(outHi, ease(Ease::EaseOutBack, static_cast<float>(i) / 10000.0f));
    EXPECT_NEAR(outHi, 1.100f, 0.002f);
}

TEST(Easing, ElasticAndBounceStayNearTheirRange) {
    for (int i = 0; i <= 1000; ++i) {
        const float t = static_cast<float>(i) / 1000.0f;
        EXPECT_GE(ease(Ease::EaseOutBounce, t), 0.0f);
        EXPECT_LE(ease(Ease::EaseOutBounce, t), 1.0f);
        // Unlike bounce, elastic rings past its target, so its bounds are wider than 0 to 1.
        EXPECT_GT(ease(Ease::EaseOutElastic, t), -0.01f);
        EXPECT_LT(ease(Ease::EaseOutElastic, t), 1.4f);
    }
}

TEST(Easing, NamesAreThoseOfTheStandardSet) {
    EXPECT_EQ(easeByName("easeInOutBack"), Ease::EaseInOutBack);
    EXPECT_EQ(easeByName("linear"), Ease::Linear);
    EXPECT_EQ(easeByName("easeOutExpo"), kDefaultEase);
    // Names are matched with their case: a capital E finds nothing.
    EXPECT_EQ(easeByName("EaseInOutBack"), std::nullopt);
    EXPECT_EQ(easeByName(""), std::nullopt);
    // Linear, and ten families (sine, quad, cubic, quart, quint, expo, circ, back, elastic,
    // bounce) with three forms each: 1 + 10 * 3.
    EXPECT_EQ(kEaseCount, 31);
}

} // namespace
} // namespace tessavel
