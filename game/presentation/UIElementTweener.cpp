#include "game/presentation/UIElementTweener.h"

#include "engine/core/SceneObject.h"
#include "engine/motion/Tween.h"

#include <cmath>

namespace tessavel {

void TweenProperties::describe(TypeBuilder<TweenProperties>& type) {
    type.field("tweenType", &TweenProperties::tweenType)
        .field("initialVector", &TweenProperties::initialVector)
        .field("finalVector", &TweenProperties::finalVector)
        .field("waitInStart", &TweenProperties::waitInStart)
        .field("time", &TweenProperties::time)
        .field("animationType", &TweenProperties::animationType)
        .field("OnStartPlay", &TweenProperties::OnStartPlay)
        .field("SuddenMove", &TweenProperties::SuddenMove);
}

void UIElementTweener::describe(TypeBuilder<UIElementTweener>& type) {
    type.field("tweenProperties", &UIElementTweener::tweenProperties)
        .field("rectTransform", &UIElementTweener::rectTransform)
        .op("PlayTween", &UIElementTweener::PlayTween)
        .namedRoutine("TweenPosition", &UIElementTweener::TweenPosition)
        .namedRoutine("TweenRotation", &UIElementTweener::TweenRotation)
        .namedRoutine("TweenScale", &UIElementTweener::TweenScale);
}

void UIElementTweener::onEnable() {
    for (std::size_t i = 0; i < tweenProperties.size(); ++i)
        if (tweenProperties[i].OnStartPlay) PlayTween(static_cast<int>(i));
    rectTransform = object().handle();
}

void UIElementTweener::PlayTween(int i) {
    if (i < 0 || static_cast<std::size_t>(i) >= tweenProperties.size()) return;
    const TweenProperties& step = tweenProperties[static_cast<std::size_t>(i)];
    switch (step.tweenType) {
    case TweenType::position: startRoutine(&UIElementTweener::TweenPosition, step); break;
    case TweenType::rotation: startRoutine(&UIElementTweener::TweenRotation, step); break;
    case TweenType::scale: startRoutine(&UIElementTweener::TweenScale, step); break;
    }
}

// The routines take their step by value: the list may change while they wait.
Routine UIElementTweener::TweenPosition(TweenProperties step) {
    co_await WaitSeconds{step.waitInStart};
    SceneObject* element = rectTransform.get();
    if (!element) co_return;
    if (step.SuddenMove) element->transform().setPosition(step.initialVector);
    // One tween per axis of the anchored position, each from that axis's value now.
    for (unsigned axis = 0; axis < 3; ++axis) {
        TweenOptions options;
        options.ease = step.animationType;
        options.axes = 1u << axis;
        tweenAnchoredPosition(engine(), *element, step.finalVector, step.time, options);
    }
}

Routine UIElementTweener::TweenRotation(TweenProperties step) {
    co_await WaitSeconds{step.waitInStart};
    SceneObject* element = rectTransform.get();
    if (!element) co_return;
    Transform& tr = element->transform();
    if (step.SuddenMove) tr.setLocalEulerAngles(step.initialVector);
    const glm::vec3 from = tr.eulerAngles();
    glm::vec3 to;
    for (int axis = 0; axis < 3; ++axis) to[axis] = nearestAngle(from[axis], step.finalVector[axis]);
    // A float tween of the progress rather than the engine's rotation tween: that one
    // chooses its own short way again when it begins, which flips a half turn (a tie) to
    // the other side, and it would measure from the angle of the next frame.
    ObjectHandle target = element->handle();
    TweenOptions options;
    options.ease = step.animationType;
    tweenFloat(engine(), *element, 0.0f, 1.0f, step.time,
               [target, from, to](float progress) {
                   if (SceneObject* o = target.get()) o->transform().setEulerAngles(from + (to - from) * progress);
               },
               options);
}

Routine UIElementTweener::TweenScale(TweenProperties step) {
    co_await WaitSeconds{step.waitInStart};
    SceneObject* element = rectTransform.get();
    if (!element) co_return;
    element->transform().setLocalScale(step.initialVector);
    TweenOptions options;
    options.ease = step.animationType;
    tweenLocalScale(engine(), *element, step.finalVector, step.time, options);
}

} // namespace tessavel
