#include "engine/ui/Button.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/FadeGroup.h"

namespace tessavel {

void Button::describe(TypeBuilder<Button>& type) {
    type.field("interactable", &Button::interactable).field("onClick", &Button::onClick).op("click", &Button::click);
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

} // namespace tessavel
