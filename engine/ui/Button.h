#pragma once
// A button: a click on it (press and release over it, without a drag taken by something
// else) makes it the currently selected element and calls its `onClick` bindings in order.
// A button that is not interactable, or that lies under a fade group that is not
// interactable, still takes the click (nothing below it reacts) but does nothing.

#include "engine/core/Binding.h"
#include "engine/core/Component.h"
#include "engine/ui/EventSystem.h"

#include <vector>

namespace tessavel {

class Button : public Component, public PointerHandler {
    TESSAVEL_COMPONENT(Button)
public:
    bool interactable = true;
    std::vector<Binding> onClick;

    // Whether a click would do something now: interactable here and under every fade group.
    bool isInteractable() const;
    // What a click does (the event system calls it; scripts may too).
    void click();

    bool handlesPointer(PointerEventKind kind) const override { return kind == PointerEventKind::Click; }
    bool onPointer(const PointerEventData& event) override;
};

} // namespace tessavel
