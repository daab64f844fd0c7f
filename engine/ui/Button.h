#pragma once
// A button: a click on it (press and release over it, without a drag taken by something
// else) makes it the currently selected element and calls its `onClick` bindings in order.
// A button that is not interactable, or that lies under a fade group that is not
// interactable, still takes the click (nothing below it reacts) but does nothing.
//
// A button whose own `interactable` is false also looks it: after the frame's updates its
// Image is drawn greyed and faded and its label (the Text on its object, else on its first
// child that has one) is faded and shows `disabledText` when that is set, so a button that
// has done its once-only job neither looks pressable nor promises what it no longer gives.
// Made interactable again, it gets its own colours and text back. (A fade group that
// is not interactable only for a moment, during a panel's animation, changes no look.)
//
// A button can hold the keyboard's focus (FocusNavigator) while a click would do something
// and a pointer could reach it; Enter then clicks it.

#include "engine/core/Binding.h"
#include "engine/core/Component.h"
#include "engine/core/Value.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FocusNavigator.h"

#include <string>
#include <vector>

namespace tessavel {

class Image;
class Text;

class Button : public Component, public PointerHandler, public Focusable {
    TESSAVEL_COMPONENT(Button)
public:
    bool interactable = true;
    std::vector<Binding> onClick;
    // What the label says while the button is not interactable; empty keeps its text.
    std::string disabledText;

    // Whether a click would do something now: interactable here and under every fade group.
    bool isInteractable() const;
    // What a click does (the event system calls it; scripts may too).
    void click();

    bool handlesPointer(PointerEventKind kind) const override { return kind == PointerEventKind::Click; }
    bool onPointer(const PointerEventData& event) override;

    bool canTakeFocus() const override;
    ScreenBox focusBox() const override { return screenBoxOf(object()); }
    void pressFocused() override { click(); }

    // The label whose text and colour the disabled look changes, or null.
    Text* label() const;

protected:
    void lateUpdate() override;

private:
    void showLook(bool usable);

    bool lookUsable_ = true;
    // The image's and the label's own look, kept while the disabled look is shown.
    Color imageColor_;
    Color labelColor_;
    std::string labelText_;
};

} // namespace tessavel
