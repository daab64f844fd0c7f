#include "engine/ui/Button.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace tessavel {

namespace {
// The disabled look: a tint that mutes and cools the colours (a tint can only multiply, so
// this is as close to grey as a coloured sprite gets), and a fade.
constexpr Color kDisabledTint{0.74f, 0.77f, 0.84f, 0.6f};
constexpr Color kDisabledLabel{0.92f, 0.93f, 0.96f, 0.85f};

Color tinted(Color c, Color tint) { return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a}; }
} // namespace

void Button::describe(TypeBuilder<Button>& type) {
    type.field("interactable", &Button::interactable)
        .field("onClick", &Button::onClick)
        .field("disabledText", &Button::disabledText)
        .op("click", &Button::click);
}

bool Button::isInteractable() const { return interactable && fadeInteractable(object()); }

void Button::click() {
    if (!isInteractable()) return;
    // Selected first: the operations a click calls may ask which button was pressed.
    if (auto* events = engine().service<EventSystem>()) events->setSelected(&object());
    invokeBindings(engine(), onClick);
}

bool Button::onPointer(const PointerEventData& event) {
    if (event.kind != PointerEventKind::Click || !isInteractable()) return false;
    click();
    return true;
}

bool Button::canTakeFocus() const {
    return isInteractable() && object().transform().hasRect() && pointerCanReach(engine(), object());
}

Text* Button::label() const {
    if (Text* own = object().getComponent<Text>()) return own;
    for (std::size_t i = 0; i < object().childCount(); ++i)
        if (Text* text = object().child(i)->getComponent<Text>()) return text;
    return nullptr;
}

void Button::lateUpdate() {
    if (interactable != lookUsable_) showLook(interactable);
}

void Button::showLook(bool usable) {
    lookUsable_ = usable;
    Image* image = object().getComponent<Image>();
    Text* text = label();
    if (!usable) {
        if (image) {
            imageColor_ = image->color;
            image->color = tinted(image->color, kDisabledTint);
        }
        if (text) {
            labelColor_ = text->color;
            labelText_ = text->text;
            text->color = tinted(text->color, kDisabledLabel);
            if (!disabledText.empty()) text->text = disabledText;
        }
        return;
    }
    if (image) image->color = imageColor_;
    if (text) {
        text->color = labelColor_;
        if (!disabledText.empty()) text->text = labelText_;
    }
}

} // namespace tessavel
