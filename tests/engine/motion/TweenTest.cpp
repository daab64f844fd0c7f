// Tweens: timing through the frame step, loop types, eases, shakes, and their objects.

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/motion/Tween.h"

#include <gtest/gtest.h>

namespace tessavel {
namespace {

// An engine with one object to move. box is created from engine, so engine has to be declared
// first.
struct Stage {
    Engine engine;
    SceneObject* box = engine.createObject("Box");
    // Runs the time as whole frames of 1/60 s: 0.25 s is 15 steps. Rounding keeps a product just
    // under a whole number from losing a frame.
    void seconds(double s) {
        const long long frames = std::llround(s * 60.0);
        for (long long i = 0; i < frames; ++i) engine.step();
    }
    glm::vec3 scale() const { return box->transform().localScale(); }
};

TEST(Tween, PingPongPulseIsBackAtTheStartAfterTwoSeconds) {
    Stage s;
    scaleTo(s.engine, *s.box, glm::vec3(1.1f), 1.0f, "linear", LoopType::PingPong);
    s.seconds(0.5);
    // Half way from 1 to 1.1. The checks below take x, y and z in turn, since all three move
    // alike.
    EXPECT_NEAR(s.scale().x, 1.05f, 1e-4);
    s.seconds(0.5);
    EXPECT_NEAR(s.scale().y, 1.1f, 1e-4);
    s.seconds(0.5);
    EXPECT_NEAR(s.scale().z, 1.05f, 1e-4);
    s.seconds(0.5);
    EXPECT_NEAR(s.scale().x, 1.0f, 1e-4);
    s.seconds(1.0);
    EXPECT_NEAR(s.scale().x, 1.1f, 1e-4); // and on, for ever
    // A looping tween does not end, so it is still counted after three seconds.
    EXPECT_EQ(TweenSystem::of(s.engine).count(), 1u);
}

TEST(Tween, LoopStartsOverFromTheStartValue) {
    Stage s;
    TweenOptions o;
    o.ease = Ease::Linear;
    o.loop = LoopType::Loop;
    tweenLocalPosition(s.engine, *s.box, {100, 0, 0}, 1.0f, o);
    s.seconds(0.75);
    EXPECT_NEAR(s.box->transform().localPosition().x, 75, 1e-3);
    s.seconds(0.5);
    // 1.25 s in all: a quarter into the second round, which starts from 0 again and so stands at
    // 25.
    EXPECT_NEAR(s.box->transform().localPosition().x, 25, 1e-3);
}

TEST(Tween, WithoutAnEaseItUsesEaseOutExpoAndEndsExactlyOnTheTarget) {
    Stage s;
    s.box->transform().setLocalScale(glm::vec3(0.0f));
    bool done = false;
    TweenOptions o;
    o.onComplete = [&] { done = true; };
    tweenLocalScale(s.engine, *s.box, glm::vec3(1.0f), 1.0f, o);
    s.seconds(0.5);
    // easeOutExpo at one half is 1 - 2^-5 = 0.96875; a linear tween would stand at 0.5.
    EXPECT_NEAR(s.scale().x, 1.0f - 1.0f / 32, 1e-4);
    EXPECT_FALSE(done);
    EXPECT_EQ(s.engine.secondsUntilDue(), 0.0) << "a running tween wants every frame";
    s.seconds(0.5);
    // Compared exactly: the end value is the target itself, with no rounding left over from the
    // curve.
    EXPECT_EQ(s.scale(), glm::vec3(1.0f));
    EXPECT_TRUE(done);
    EXPECT_EQ(TweenSystem::of(s.engine).count(), 0u);
    EXPECT_GT(s.engine.secondsUntilDue(), 1e9) << "and nothing once it has ended";
}

TEST(Tween, DelayHoldsTheStartAndTheStartValueIsTakenWhenItEnds) {
    Stage s;
    TweenOptions o;
    o.ease = Ease::Linear;
    o.delay = 0.5f;
    tweenLocalPosition(s.engine, *s.box, {100, 0, 0}, 1.0f, o);
    s.seconds(0.25);
    s.box->transform().setLocalPosition({50, 0, 0}); // moved while the tween waits
    s.seconds(0.25);
    // The delay ends here at 50, and that becomes the start value. Half a second later the tween
    // is midway from 50 to 100, at 75; a start taken at the call would have given 50.
    EXPECT_NEAR(s.box->transform().localPosition().x, 50, 1e-3);
    s.seconds(0.5);
    EXPECT_NEAR(s.box->transform().localPosition().x, 75, 1e-3);
}

TEST(Tween, TweenStartedDuringAFrameBeginsWithTheNext) {
    Stage s;
    s.engine.step();
    // As a component's start() would: inside a frame, here after the frame's tween pass.
    TweenOptions o;
    o.ease = Ease::Linear;
    tweenLocalPosition(s.engine, *s.box, {60, 0, 0}, 1.0f, o);
    s.engine.step();
    // One frame covers 1/60 of the way to 60, which is 1. Had the frame before the call counted as
    // well, this would be 2.
    EXPECT_NEAR(s.box->transform().localPosition().x, 1, 1e-4);
}

TEST(Tween, ShakeDiesAwayAndEndsAtTheStartRotation) {
    Stage s;
    s.box->transform().setLocalEulerAngles({0, 0, 30});
    const glm::quat start = s.box->transform().localRotation();
    shakeRotation(s.engine, *s.box, {0, 0, 5}, 0.6f);
    float early = 0, late = 0;
    // 0.6 s is 36 frames; early covers the first third and late the last.
    for (int i = 0; i < 36; ++i) {
        s.engine.step();
        const float z = s.box->transform().localEulerAngles().z;
        const float off = std::fabs(z - 30.0f);
        EXPECT_LE(off, 5.0f + 1e-3);
        EXPECT_NEAR(s.box->transform().localEulerAngles().x, 0.0f, 1e-3);
        // The last step, i = 35, is left out of late, because it lands on the start rotation.
        if (i < 12) early = std::max(early, off);
        else if (i >= 24 && i < 35) late = std::max(late, off);
    }
    // Without a lower bound a shake that never moved the box would pass too.
    EXPECT_GT(early, 0.5f);
    // With a third of the time left, at most a third of the 5 degrees may remain.
    EXPECT_LT(late, 5.0f / 3 + 1e-3);
    // Back on the start rotation (to the float rounding of storing a rotation).
    auto atStart = [&] { return std::fabs(glm::dot(s.box->transform().localRotation(), start)) > 1.0f - 1e-6f; };
    EXPECT_TRUE(atStart());
    EXPECT_NEAR(s.box->transform().localEulerAngles().z, 30.0f, 1e-3);
    s.seconds(0.5);
    EXPECT_TRUE(atStart());
}

TEST(Tween, RotationTurnsTheShortWay) {
    Stage s;
    s.box->transform().setEulerAngles({0, 0, 350});
    TweenOptions o;
    o.ease = Ease::Linear;
    // From 350 to 10 is 20 degrees through 0, or 340 the other way. Half way along the short path
    // is 0, which rounding may show as just under 360.
    tweenRotation(s.engine, *s.box, {0, 0, 10}, 1.0f, o);
    s.seconds(0.5);
    const float z = s.box->transform().eulerAngles().z;
    EXPECT_TRUE(z < 0.01f || z > 359.99f) << z; // through 0, not through 180
    s.seconds(0.5);
    EXPECT_NEAR(s.box->transform().eulerAngles().z, 10.0f, 1e-3);
}

TEST(Tween, AnchoredPositionPerAxisAndFloats) {
    Stage s;
    SceneObject* parent = s.engine.createObject("Panel");
    parent->transform().enableRect();
    parent->transform().setSize({200, 200});
    SceneObject* e = s.engine.createObject("Element", parent);
    e->transform().enableRect();
    e->transform().setAnchors({0, 0}, {0, 0}); // anchored at the parent's lower-left corner
    e->transform().setAnchoredPosition({10, 20});
    TweenOptions o;
    o.ease = Ease::Linear;
    o.axes = 0b001; // x only: a y tween started beside it is not disturbed
    // 999 is a marker: it would show in the y position if the mask were ignored.
    tweenAnchoredPosition(s.engine, *e, {110, 999, 0}, 1.0f, o);
    o.axes = 0b010;
    // The y tween takes 2 s from 20 to 220, so after one second it stands at 120 while x has
    // already arrived.
    tweenAnchoredPosition(s.engine, *e, {999, 220, 0}, 2.0f, o);
    float alpha = 0;
    // The options are used again, so the mask is put back to all three axes before the float
    // tween.
    o.axes = 0b111;
    // The value goes only to the callback; e is passed as the object that the tween belongs to.
    tweenFloat(s.engine, *e, 0.0f, 1.0f, 1.0f, [&](float v) { alpha = v; }, o);
    s.seconds(1.0);
    EXPECT_NEAR(e->transform().anchoredPosition().x, 110, 1e-3);
    EXPECT_NEAR(e->transform().anchoredPosition().y, 120, 1e-3);
    EXPECT_FLOAT_EQ(alpha, 1.0f);
    EXPECT_NEAR(e->transform().localPosition().x, 10, 1e-3); // anchor at -100: 110 - 100
}

TEST(Tween, EndsWhenItsObjectIsGoneAndWaitsWhileItIsInactive) {
    Stage s;
    TweenOptions o;
    o.ease = Ease::Linear;
    tweenLocalPosition(s.engine, *s.box, {60, 0, 0}, 1.0f, o);
    s.seconds(0.5);
    s.box->setActive(false);
    s.seconds(1.0);
    // The second spent inactive does not count: x stays at 30, and the 0.25 s after waking bring
    // it to 0.75 * 60 = 45.
    EXPECT_NEAR(s.box->transform().localPosition().x, 30, 1e-3);
    s.box->setActive(true);
    s.seconds(0.25);
    EXPECT_NEAR(s.box->transform().localPosition().x, 45, 1e-3);
    s.engine.destroy(*s.box);
    // box must not be used from here on; the tween system has to notice by itself that the object
    // is gone.
    s.seconds(0.1);
    EXPECT_EQ(TweenSystem::of(s.engine).count(), 0u);
}

TEST(Tween, CancelStopsWhereItIs) {
    Stage s;
    TweenOptions o;
    o.ease = Ease::Linear;
    const TweenId id = tweenLocalPosition(s.engine, *s.box, {60, 0, 0}, 1.0f, o);
    tweenLocalScale(s.engine, *s.box, glm::vec3(2.0f), 1.0f, o);
    s.seconds(0.5);
    TweenSystem& tweens = TweenSystem::of(s.engine);
    EXPECT_TRUE(tweens.isRunning(id));
    // Cancels by id, so the position stops at 30 while the scale tween on the same box goes on;
    // cancelTweens below ends what is left on the object.
    tweens.cancel(id);
    EXPECT_FALSE(tweens.isRunning(id));
    EXPECT_EQ(tweens.countOn(*s.box), 1u);
    cancelTweens(s.engine, *s.box);
    s.seconds(0.5);
    EXPECT_NEAR(s.box->transform().localPosition().x, 30, 1e-3);
    EXPECT_NEAR(s.scale().x, 1.5f, 1e-3);
}

TEST(Tween, LaterTweenOfAPropertyWinsAndCallbacksMayStartMore) {
    Stage s;
    TweenOptions o;
    o.ease = Ease::Linear;
    // Fresh options, without an onComplete, so the second tween does not start a third.
    o.onComplete = [&] { tweenLocalScale(s.engine, *s.box, glm::vec3(3.0f), 1.0f, TweenOptions{Ease::Linear}); };
    tweenLocalScale(s.engine, *s.box, glm::vec3(2.0f), 1.0f, o);
    s.seconds(1.0);
    // The second tween has begun by now but moves only from the next frame, so the scale is still
    // exactly 2.
    EXPECT_EQ(s.scale(), glm::vec3(2.0f));
    s.seconds(0.5);
    // Half way from 2 to 3. The tolerance is a little more than one frame's 1/60, so it does not
    // matter which frame counted first.
    EXPECT_NEAR(s.scale().x, 2.5f, 0.02f);
}

TEST(Tween, UnknownEaseNameFallsBackToTheDefault) {
    // The lookup by name finds nothing here, and easeOrDefault turns that into kDefaultEase.
    EXPECT_EQ(easeOrDefault("easeSideways"), kDefaultEase);
    EXPECT_EQ(easeOrDefault("easeInOutBack"), Ease::EaseInOutBack);
}

} // namespace
} // namespace tessavel
