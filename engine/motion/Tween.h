#pragma once
// Tweens: values of scene objects moved smoothly over time.
//
// A tween belongs to a scene object and animates one of its properties (position, local
// position, anchored position, rotation, local rotation, local scale, a shake of its
// rotation, or any float through a setter) from the value it has when the tween begins to
// a target, over `duration` seconds, along an ease curve (Easing.h; easeOutExpo unless
// told otherwise), after an optional delay. Loop types: none (the tween ends on the target
// exactly), loop (starts over from the start value) and ping-pong (there and back, for
// ever). Tweens advance only through the frame step, in scaled game time (TweenSystem's
// afterUpdate, after update(), delayed calls and routines, before lateUpdate()), starting
// with the frame after the one that started them, so a tween of 1 s has run 60 steps of
// 1/60 s after 60 frames. A tween whose object is gone ends; a tween whose object is
// inactive waits. Several tweens of one property apply in the order they were started.
//
// The helpers below reach the engine's TweenSystem (made on first use).

#include "engine/core/Engine.h"
#include "engine/core/Handle.h"
#include "engine/motion/Easing.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace tessavel {

class SceneObject;

enum class LoopType { None, Loop, PingPong };

enum class TweenProperty { Position, LocalPosition, AnchoredPosition, Rotation, LocalRotation, LocalScale, ShakeRotation, Float };

using TweenId = std::uint64_t;

struct TweenOptions {
    Ease ease = kDefaultEase;
    float delay = 0;
    LoopType loop = LoopType::None;
    // Which of x, y, z are animated (bits 1, 2, 4); the others keep whatever they hold.
    unsigned axes = 0b111;
    // Called once when a tween without looping reaches its target.
    std::function<void()> onComplete;
};

class TweenSystem : public EngineSystem {
public:
    // The engine's tween system, attached (as service and system) on first use.
    static TweenSystem& of(Engine& engine);

    // Animates a vector property of `object` to `target`. For rotations the target is
    // Euler degrees, and each axis turns the short way: to the target, the target - 360 or
    // the target + 360, whichever lies nearest the start.
    TweenId start(SceneObject& object, TweenProperty property, glm::vec3 target, float duration, TweenOptions options = {});
    // Shakes the local rotation by up to `amount` degrees per axis, dying away over
    // `duration`, and ends exactly at the rotation it started from.
    TweenId shake(SceneObject& object, glm::vec3 amount, float duration, TweenOptions options = {});
    // Animates any float of `owner` from `from` to `to` through `set`.
    TweenId startFloat(SceneObject& owner, float from, float to, float duration, std::function<void(float)> set,
                       TweenOptions options = {});

    // Reduced motion, for players whom movement on screen troubles: while it is on, shakes
    // and pulses (looping scale tweens) start nothing and return 0, and particle bursts throw
    // no particles. Movement that carries meaning (a piece going to its place, the picture
    // being revealed) still plays.
    void setReducedMotion(bool on) { reducedMotion_ = on; }
    bool reducedMotion() const { return reducedMotion_; }

    void cancel(TweenId id);
    // Ends every tween of the object (where they are, without onComplete).
    void cancelAll(const SceneObject& object);
    bool isRunning(TweenId id) const;
    std::size_t count() const { return tweens_.size(); }
    std::size_t countOn(const SceneObject& object) const;

    void afterUpdate(Engine& engine) override;
    // Every frame while a tween runs.
    double secondsUntilDue(const Engine& engine) const override { return tweens_.empty() ? EngineSystem::secondsUntilDue(engine) : 0.0; }
    // Advances every tween by `seconds` now (the frame step does this; tests may too).
    void advance(Engine& engine, double seconds);

private:
    struct Tween {
        TweenId id;
        ObjectHandle object;
        TweenProperty property;
        glm::vec3 target{0.0f};
        glm::vec3 from{0.0f};
        glm::quat startRotation{1.0f, 0.0f, 0.0f, 0.0f}; // shakes end here
        float fromFloat = 0, toFloat = 0;
        std::function<void(float)> set;
        float duration;
        TweenOptions options;
        double elapsed = 0; // since the delay ended
        double waited = 0;  // of the delay
        bool begun = false;
        long long startFrame;
        bool done = false;
    };
    TweenId add(Tween tween);
    void begin(Engine& engine, Tween& t);
    void apply(Engine& engine, Tween& t, float progress, bool finished);
    // Advances by `seconds`; with frame >= 0, tweens started in that frame wait.
    void step(Engine& engine, double seconds, long long frame);

    std::vector<Tween> tweens_;
    std::vector<Tween> added_; // started while tweens advance
    bool advancing_ = false;
    TweenId next_ = 1;
    bool reducedMotion_ = false;
};

TweenId tweenPosition(Engine& engine, SceneObject& object, glm::vec3 target, float duration, TweenOptions options = {});
TweenId tweenLocalPosition(Engine& engine, SceneObject& object, glm::vec3 target, float duration, TweenOptions options = {});
// The rect's anchored position (x, y) and the local z.
TweenId tweenAnchoredPosition(Engine& engine, SceneObject& object, glm::vec3 target, float duration, TweenOptions options = {});
TweenId tweenRotation(Engine& engine, SceneObject& object, glm::vec3 eulerDegrees, float duration, TweenOptions options = {});
TweenId tweenLocalRotation(Engine& engine, SceneObject& object, glm::vec3 eulerDegrees, float duration, TweenOptions options = {});
TweenId tweenLocalScale(Engine& engine, SceneObject& object, glm::vec3 target, float duration, TweenOptions options = {});
TweenId tweenFloat(Engine& engine, SceneObject& owner, float from, float to, float duration, std::function<void(float)> set,
                   TweenOptions options = {});

// Local scale to `target` over `time` with that ease and loop type (a pulse: ping-pong).
TweenId scaleTo(Engine& engine, SceneObject& object, glm::vec3 target, float time, Ease ease, LoopType loop = LoopType::None);
// The same with the ease by name; an unknown name logs an error and uses the default ease.
TweenId scaleTo(Engine& engine, SceneObject& object, glm::vec3 target, float time, std::string_view ease,
                LoopType loop = LoopType::None);
// Shakes the rotation by up to `amount` degrees per axis for `time` seconds.
TweenId shakeRotation(Engine& engine, SceneObject& object, glm::vec3 amount, float time);
void cancelTweens(Engine& engine, const SceneObject& object);

// The target angle (degrees), or the same angle a turn lower or higher, whichever lies
// nearest the start, so a rotation takes the short way: the plain angle when it is strictly
// nearest, else -360 when strictly nearer than +360, else +360.
float nearestAngle(float start, float target);

// An ease by name for code that takes names from data: the default, with an error line,
// when the name is unknown.
Ease easeOrDefault(std::string_view name);

} // namespace tessavel

TESSAVEL_ENUM_NAMES(tessavel::LoopType, "none", "loop", "pingPong");
