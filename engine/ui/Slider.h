#pragma once
// A horizontal slider: a `value` between `minValue` and `maxValue` that the player sets by
// pressing anywhere on its track (its own rect: the value jumps to the pressed point), by
// dragging along it, or with Left and Right (a gamepad's d-pad too) while it holds the
// keyboard's focus, `keyStep` a key. Up and Down still move the focus on, so a column of
// sliders is walked like a column of buttons.
//
// A scene sets the starting `value` as a field (no bindings called); every change after
// that, from the pointer, a key or setValue(), clamps the value into range and, when
// it differs from what it was, calls the `onValueChanged` bindings in order (they read the
// new value from the slider). The look follows the value after every frame's updates: the
// `fill` object (a child of the slider) stretches from the track's left edge to the value,
// and the `handle` object (a child too) sits on the value.
//
// Like a button it does nothing while `interactable` is false or a fade group above it is
// not interactable, and it takes the focus only while a pointer could reach it.

#include "engine/core/Binding.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FocusNavigator.h"

#include <vector>

namespace tessavel {

class Slider : public Component, public PointerHandler, public Focusable, public KeyHandler {
    TESSAVEL_COMPONENT(Slider)
public:
    float value = 0.0f;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    float keyStep = 0.1f;
    bool interactable = true;
    ObjectHandle fill;
    ObjectHandle handle;
    std::vector<Binding> onValueChanged;

    // Clamps `v` into range and calls the bindings when that changes the value; a value that
    // is not a number changes nothing.
    void setValue(float v);
    // Where the value lies in its range, 0 at the left end to 1 at the right.
    float fraction() const;
    bool isInteractable() const;

    bool handlesPointer(PointerEventKind kind) const override;
    bool onPointer(const PointerEventData& event) override;

    bool canTakeFocus() const override;
    ScreenBox focusBox() const override { return screenBoxOf(object()); }
    void pressFocused() override {}

    bool onKey(UiKey key) override;

protected:
    void start() override { showValue(); }
    void lateUpdate() override { showValue(); }

private:
    // The value at a screen point: the point's place along the track, clamped to its ends.
    float valueAt(glm::vec2 screen) const;
    void showValue();
};

} // namespace tessavel
