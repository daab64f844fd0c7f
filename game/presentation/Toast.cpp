#include "game/presentation/Toast.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace tessavel {

Handle<Toast> Toast::instance;

void Toast::describe(TypeBuilder<Toast>& type) {
    type.field("toastDuration", &Toast::toastDuration)
        .field("toastText", &Toast::toastText)
        .field("message", &Toast::message)
        .field("canvasGroup", &Toast::canvasGroup)
        .routine("MakeToast", &Toast::MakeToast)
        .staticField("instance", &Toast::instance);
}

void Toast::Show(const std::string& s, float duration) {
    if (Toast* toast = instance.get()) toast->ShowToast(s, duration);
    else Log::diagnostic("There is no toast object in the scene.");
}

void Toast::Disable() {
    if (Toast* toast = instance.get()) toast->setAlpha(0.0f);
}

void Toast::start() {
    instance = this;
    canvasGroup = object().getComponent<FadeGroup>();
    if (!canvasGroup) canvasGroup = &object().addComponent<FadeGroup>();
    canvasGroup->blocksInput = false;
    canvasGroup->interactable = false;
    canvasGroup->alpha = 0.0f;
    if (SceneObject* label = object().child(0)) toastText = label->getComponent<Text>();
    if (!toastText) Log::error("Toast " + object().debugPath() + ": child 0 carries no Text; messages will not show");
    object().setAsLastSibling();
}

void Toast::lateUpdate() {
    if (toastText) toastText->text = message;
}

void Toast::ShowToast(const std::string& s, float duration) {
    toastDuration = duration;
    message = s;
    // Stopped whatever the alpha: a fade still running after Disable() (alpha 0) would
    // otherwise keep going beside the new one and hide the new message early.
    stopRoutine(&Toast::MakeToast);
    startRoutine(&Toast::MakeToast);
}

Routine Toast::MakeToast() {
    if (!canvasGroup) co_return; // not set up yet: nothing to fade
    if (toastText) toastText->text = message;
    setAlpha(0.0f);
    while (alpha() < 1.0f) {
        setAlpha(alpha() + 0.05f);
        co_await WaitRealSeconds{0.01};
    }
    co_await WaitRealSeconds{toastDuration};
    while (alpha() > 0.0f) {
        setAlpha(alpha() - 0.05f);
        co_await WaitRealSeconds{0.01};
    }
}

float Toast::alpha() const { return canvasGroup ? canvasGroup->alpha : 0.0f; }

void Toast::setAlpha(float a) {
    // Kept on twentieths so that twenty steps of 0.05 land exactly on 1 and on 0 (summed
    // floats would stop a hair short and take a twenty-first step).
    if (canvasGroup) canvasGroup->alpha = std::clamp(std::round(a * 20.0f) / 20.0f, 0.0f, 1.0f);
}

} // namespace tessavel
