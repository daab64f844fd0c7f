/*
 * Keeps a list of running tweens and, once per frame, turns the time each has run into a progress,
 * eases it and writes the result to a transform or a setter. The start functions only record a
 * tween; step() later waits out the delay, has begin() read the start value, and calls apply()
 * until the tween is finished. While step() walks tweens_, new tweens gather in added_ and
 * cancelled ones are merely marked done, so callbacks can start and cancel tweens without
 * disturbing the walk. The free functions at the end forward to the engine's one system.
 */
#include "engine/motion/Tween.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace tessavel {

namespace {

// Slack, in seconds, for summed frame times: sixty steps of 1/60 can add up to a hair under 1, and
// without it a delay or a tween could take one frame too many.
constexpr double kTimeEpsilon = 1e-9;

// Bit i of `axes` lets component i through: current (1, 2, 3), wanted (9, 9, 9) and axes 0b001
// give (9, 2, 3).
glm::vec3 masked(glm::vec3 current, glm::vec3 wanted, unsigned axes) {
    for (int i = 0; i < 3; ++i)
        if (axes & (1u << i)) current[i] = wanted[i];
    return current;
}

} // namespace

// Both registrations are needed: the service is what the next call finds, the system is what gets
// afterUpdate(). The returned reference relies on the engine keeping its shared pointer.
TweenSystem& TweenSystem::of(Engine& engine) {
    if (TweenSystem* tweens = engine.service<TweenSystem>()) return *tweens;
    auto made = std::make_shared<TweenSystem>();
    engine.setService(made);
    engine.addSystem(made);
    return *made;
}

// Ids count up from 1, so 0 is free to mean that nothing was started. During a step the tween goes
// to added_, since growing tweens_ could move its elements and leave step() with a dangling
// reference.
TweenId TweenSystem::add(Tween tween) {
    tween.id = next_++;
    const TweenId id = tween.id;
    if (advancing_) added_.push_back(std::move(tween));
    else tweens_.push_back(std::move(tween));
    return id;
}

// The start value isn't read here but in begin(), so a delayed tween sets out from whatever the
// property holds when its delay ends.
TweenId TweenSystem::start(SceneObject& object, TweenProperty property, glm::vec3 target, float duration, TweenOptions options) {
    Tween t;
    t.object = ObjectHandle(&object);
    t.property = property;
    t.target = target;
    t.duration = duration;
    t.options = std::move(options);
    t.startFrame = object.engine() ? object.engine()->clock().frameCount() : 0;
    return add(std::move(t));
}

// Under reduced motion onComplete isn't called either, so callers must not wait for it when they
// get 0. Looping is switched off because only a finished shake puts the start rotation back.
TweenId TweenSystem::shake(SceneObject& object, glm::vec3 amount, float duration, TweenOptions options) {
    if (reducedMotion_) return 0;
    options.loop = LoopType::None;
    return start(object, TweenProperty::ShakeRotation, amount, duration, std::move(options));
}

// The start value is given by the caller, so begin() has nothing to read. The owner is not
// changed; it decides how long the tween lives and whether it waits.
TweenId TweenSystem::startFloat(SceneObject& owner, float from, float to, float duration, std::function<void(float)> set,
                                TweenOptions options) {
    Tween t;
    t.object = ObjectHandle(&owner);
    t.property = TweenProperty::Float;
    t.fromFloat = from;
    t.toFloat = to;
    t.set = std::move(set);
    t.duration = duration;
    t.options = std::move(options);
    t.startFrame = owner.engine() ? owner.engine()->clock().frameCount() : 0;
    return add(std::move(t));
}

// The value stays where it is and onComplete isn't called; an unknown id, or 0, matches nothing.
// Erasing is left to step() while it runs, as it would shift the elements under its index. Outside
// a step added_ is empty, so tweens_ alone needs clearing.
void TweenSystem::cancel(TweenId id) {
    for (auto* list : {&tweens_, &added_})
        for (Tween& t : *list)
            if (t.id == id) t.done = true;
    if (!advancing_) std::erase_if(tweens_, [](const Tween& t) { return t.done; });
}

void TweenSystem::cancelAll(const SceneObject& object) {
    for (auto* list : {&tweens_, &added_})
        for (Tween& t : *list)
            if (t.object.get() == &object) t.done = true;
    if (!advancing_) std::erase_if(tweens_, [](const Tween& t) { return t.done; });
}

// A tween still in its delay or on an inactive object counts as running; one whose object is gone
// doesn't, even before step() has removed it.
bool TweenSystem::isRunning(TweenId id) const {
    for (const auto* list : {&tweens_, &added_})
        for (const Tween& t : *list)
            if (t.id == id) return !t.done && static_cast<bool>(t.object);
    return false;
}

std::size_t TweenSystem::countOn(const SceneObject& object) const {
    std::size_t n = 0;
    for (const auto* list : {&tweens_, &added_})
        for (const Tween& t : *list)
            if (!t.done && t.object.get() == &object) ++n;
    return n;
}

void TweenSystem::afterUpdate(Engine& engine) { step(engine, engine.clock().deltaTime(), engine.clock().frameCount()); }

// Frame -1 turns off the start-frame check, so even a tween started a moment ago moves.
void TweenSystem::advance(Engine& engine, double seconds) { step(engine, seconds, -1); }

void TweenSystem::begin(Engine&, Tween& t) {
    Transform& tr = t.object->transform();
    switch (t.property) {
    case TweenProperty::Position: t.from = tr.position(); break;
    case TweenProperty::LocalPosition: t.from = tr.localPosition(); break;
    case TweenProperty::AnchoredPosition: t.from = glm::vec3(tr.anchoredPosition(), tr.localPosition().z); break;
    case TweenProperty::Rotation:
    case TweenProperty::LocalRotation:
        t.from = t.property == TweenProperty::Rotation ? tr.eulerAngles() : tr.localEulerAngles();
        // Shifts the target by a turn where that is shorter, so apply() can interpolate plainly:
        // from 350 to 10 the target becomes 370, a turn of 20 degrees rather than 340 back.
        for (int i = 0; i < 3; ++i) t.target[i] = nearestAngle(t.from[i], t.target[i]);
        break;
    case TweenProperty::LocalScale: t.from = tr.localScale(); break;
    case TweenProperty::ShakeRotation: t.startRotation = tr.localRotation(); break;
    case TweenProperty::Float: break;
    }
}

// Axes left out of the mask are read afresh from the transform each time, so other code or another
// tween can drive them meanwhile. The shake uses neither the mask nor the eased value: a zero in
// its amount is what keeps an axis still.
void TweenSystem::apply(Engine& engine, Tween& t, float progress, bool finished) {
    Transform& tr = t.object->transform();
    const float e = ease(t.options.ease, progress);
    const glm::vec3 v = t.from + (t.target - t.from) * e;
    const unsigned axes = t.options.axes;
    switch (t.property) {
    case TweenProperty::Position: tr.setPosition(masked(tr.position(), v, axes)); break;
    case TweenProperty::LocalPosition: tr.setLocalPosition(masked(tr.localPosition(), v, axes)); break;
    case TweenProperty::AnchoredPosition: {
        const glm::vec3 now(tr.anchoredPosition(), tr.localPosition().z);
        const glm::vec3 next = masked(now, v, axes);
        tr.setAnchoredPosition(glm::vec2(next));
        // Read again after the anchored position is set, so that writing z back keeps the x and y
        // that call left behind.
        glm::vec3 local = tr.localPosition();
        local.z = next.z;
        tr.setLocalPosition(local);
        break;
    }
    case TweenProperty::Rotation: tr.setEulerAngles(masked(tr.eulerAngles(), v, axes)); break;
    case TweenProperty::LocalRotation: tr.setLocalEulerAngles(masked(tr.localEulerAngles(), v, axes)); break;
    case TweenProperty::LocalScale: tr.setLocalScale(masked(tr.localScale(), v, axes)); break;
    case TweenProperty::ShakeRotation: {
        if (finished) {
            tr.setLocalRotation(t.startRotation);
            break;
        }
        // The amplitude dies away linearly over the shake, whatever the ease.
        const float left = 1.0f - progress;
        Random& random = engine.random();
        glm::vec3 offset(0.0f);
        // With an amount of 10 and progress 0.25 the offset lies within 7.5 degrees either way.
        // Axes with no amount draw no random number.
        for (int i = 0; i < 3; ++i)
            if (t.target[i] != 0.0f) offset[i] = t.target[i] * left * random.range(-1.0f, 1.0f);
        // Offsets apply to the saved rotation, not the current one, so they don't pile up from
        // frame to frame.
        tr.setLocalRotation(t.startRotation * quatFromEuler(offset));
        break;
    }
    case TweenProperty::Float:
        if (t.set) t.set(t.fromFloat + (t.toFloat - t.fromFloat) * e);
        break;
    }
}

// The order of the checks matters: tweens that are done, orphaned, too new or on an inactive
// object are passed over before any time is added, so a waiting tween loses neither delay nor
// running time.
void TweenSystem::step(Engine& engine, double seconds, long long frame) {
    advancing_ = true;
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        Tween& t = tweens_[i];
        if (t.done) continue;
        SceneObject* object = t.object.get();
        if (!object) {
            t.done = true;
            continue;
        }
        // A tween started during this frame begins with the next one.
        if (frame >= 0 && t.startFrame >= frame) continue;
        if (!object->activeInHierarchy()) continue;
        double step = seconds;
        if (!t.begun) {
            t.waited += step;
            if (t.waited + kTimeEpsilon < t.options.delay) continue;
            // Time beyond the delay counts towards the tween: with a delay of 0.5 and steps of 0.4
            // and 0.2, it begins in the second step with 0.1 already elapsed.
            step = std::max(0.0, t.waited - t.options.delay);
            t.begun = true;
            begin(engine, t);
        }
        t.elapsed += step;
        const double d = t.duration;
        float progress = 1.0f;
        bool finished = false;
        // A duration of zero or less finishes at once whatever the loop type, which also keeps the
        // divisions and fmod below away from zero. Progress stays 1, so the last apply() lands on
        // the target.
        if (d <= 0 || (t.options.loop == LoopType::None && t.elapsed + kTimeEpsilon >= d)) {
            finished = true;
        } else if (t.options.loop == LoopType::None) {
            progress = static_cast<float>(t.elapsed / d);
        } else if (t.options.loop == LoopType::Loop) {
            progress = static_cast<float>(std::fmod(t.elapsed, d) / d);
        } else {
            // One round trip takes 2 * d. With d = 2 and 3 seconds elapsed, phase / d is 1.5 and
            // progress 0.5, on the way back.
            const double phase = std::fmod(t.elapsed, 2 * d);
            progress = static_cast<float>(phase <= d ? phase / d : 2 - phase / d);
        }
        apply(engine, t, progress, finished);
        if (finished) {
            // Marked before the callback runs, so isRunning() is already false for this id inside
            // it.
            t.done = true;
            if (t.options.onComplete) {
                auto callback = std::move(t.options.onComplete);
                callback(); // may start tweens: they wait in added_
            }
        }
    }
    std::erase_if(tweens_, [](const Tween& t) { return t.done; });
    // Appending keeps the tweens in the order they were started. One cancelled while it waited
    // here is still marked done, and the next step skips and erases it.
    for (Tween& t : added_) tweens_.push_back(std::move(t));
    added_.clear();
    advancing_ = false;
}

// In these helpers `engine` should be the object's own: the start frame comes from the object's
// engine and is compared with the frame of the engine that steps the system.
TweenId tweenPosition(Engine& engine, SceneObject& object, glm::vec3 target, float duration, TweenOptions options) {
    return TweenSystem::of(engine).start(object, TweenProperty::Position, target, duration, std::move(options));
}
TweenId tweenLocalPosition(Engine& engine, SceneObject& object, glm::vec3 target, float duration, TweenOptions options) {
    return TweenSystem::of(engine).start(object, TweenProperty::LocalPosition, target, duration, std::move(options));
}
TweenId tweenAnchoredPosition(Engine& engine, SceneObject& object, glm::vec3 target, float duration, TweenOptions options) {
    return TweenSystem::of(engine).start(object, TweenProperty::AnchoredPosition, target, duration, std::move(options));
}
TweenId tweenRotation(Engine& engine, SceneObject& object, glm::vec3 eulerDegrees, float duration, TweenOptions options) {
    return TweenSystem::of(engine).start(object, TweenProperty::Rotation, eulerDegrees, duration, std::move(options));
}
TweenId tweenLocalRotation(Engine& engine, SceneObject& object, glm::vec3 eulerDegrees, float duration, TweenOptions options) {
    return TweenSystem::of(engine).start(object, TweenProperty::LocalRotation, eulerDegrees, duration, std::move(options));
}
TweenId tweenLocalScale(Engine& engine, SceneObject& object, glm::vec3 target, float duration, TweenOptions options) {
    return TweenSystem::of(engine).start(object, TweenProperty::LocalScale, target, duration, std::move(options));
}
TweenId tweenFloat(Engine& engine, SceneObject& owner, float from, float to, float duration, std::function<void(float)> set,
                   TweenOptions options) {
    return TweenSystem::of(engine).startFloat(owner, from, to, duration, std::move(set), std::move(options));
}

// Only looping scales are held back by reduced motion; a single scale to the target still plays.
TweenId scaleTo(Engine& engine, SceneObject& object, glm::vec3 target, float time, Ease ease, LoopType loop) {
    if (loop != LoopType::None && TweenSystem::of(engine).reducedMotion()) return 0;
    TweenOptions options;
    options.ease = ease;
    options.loop = loop;
    return tweenLocalScale(engine, object, target, time, std::move(options));
}

// The name is resolved first, so an unknown one is logged even when reduced motion then starts
// nothing.
TweenId scaleTo(Engine& engine, SceneObject& object, glm::vec3 target, float time, std::string_view ease, LoopType loop) {
    return scaleTo(engine, object, target, time, easeOrDefault(ease), loop);
}

TweenId shakeRotation(Engine& engine, SceneObject& object, glm::vec3 amount, float time) {
    return TweenSystem::of(engine).shake(object, amount, time);
}

void cancelTweens(Engine& engine, const SceneObject& object) { TweenSystem::of(engine).cancelAll(object); }

// Shifts by one turn at most. An exact half turn is a tie that the plain angle loses: 0 to 180
// gives -180, and 0 to -180 gives 180.
float nearestAngle(float start, float target) {
    const float plain = std::fabs(target - start);
    const float lower = std::fabs(target - 360.0f - start);
    const float upper = std::fabs(target + 360.0f - start);
    if (plain < lower && plain < upper) return target;
    if (lower < upper) return target - 360.0f;
    return target + 360.0f;
}

// Names must match exactly, including case: "easeinquad" ends up with the default.
Ease easeOrDefault(std::string_view name) {
    if (auto e = easeByName(name)) return *e;
    Log::error("unknown ease type \"" + std::string(name) + "\": using " + easeName(kDefaultEase));
    return kDefaultEase;
}

} // namespace tessavel
