/*
 * Keeps one local scale tween for its object. play() starts it through scaleTo() and stores the id
 * that stop() needs to cancel it; play() stops the old tween first, so two never scale the object
 * at once.
 */
#include "engine/motion/ScalePulse.h"

#include "engine/core/SceneObject.h"

namespace tessavel {

void ScalePulse::describe(TypeBuilder<ScalePulse>& type) {
    type.field("scale", &ScalePulse::scale)
        .field("time", &ScalePulse::time)
        .field("ease", &ScalePulse::ease)
        .field("loop", &ScalePulse::loop)
        .field("playOnStart", &ScalePulse::playOnStart)
        .op("play", &ScalePulse::play)
        .op("stop", &ScalePulse::stop);
}

void ScalePulse::start() {
    if (playOnStart) play();
}

void ScalePulse::play() {
    stop();
    tween_ = scaleTo(engine(), object(), scale, time, ease, loop);
}

void ScalePulse::stop() {
    // Ids count from 1, so 0 means no tween.
    if (tween_) TweenSystem::of(engine()).cancel(tween_);
    tween_ = 0;
}

} // namespace tessavel
