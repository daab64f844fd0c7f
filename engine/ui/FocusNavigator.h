#pragma once
// Play without a pointer: a focus ring that the arrow keys (and a gamepad's d-pad) move
// between the things a pointer could press, and Enter (the gamepad's A) presses.
//
// What can hold the focus is a Focusable component: every Button is one (it takes the
// focus while it is interactable and a pointer could reach it: nothing drawn over its
// centre takes the touch first, so under an open panel only the panel's buttons count;
// a button inside a scroll view counts while the scroll view itself can be reached, and
// is scrolled into view when it takes the focus). Others may be (the game's held piece).
//
// Each frame begins by handling the queued keys (KeyInput), in order. A key is first
// offered to every active KeyHandler component, in hierarchy order; the first that takes
// it ends its handling (the game screen's piece keys take Tab, and the arrows while a
// piece is held). Otherwise:
//   - While the ring is hidden (nothing pressed by key yet, or the pointer pressed since),
//     any key only shows it: on the focus when that can still take it (or, as below, what
//     held it before), else on the button the pointer pressed last, else on the first
//     focusable thing in reading order (top to bottom, then left to right). Nothing moves or
//     is pressed by that first key.
//   - Up, Down, Left, Right: the focus moves to the nearest focusable thing that reaches
//     past it in that direction. A thing in line with the focus (overlapping it across the
//     direction) wins over one off to the side, unless that one lies wholly nearer (going
//     up or down; sideways, in line always wins); otherwise the nearest wins, the gap along
//     the direction weighing more than the offset across it. With nothing there the focus
//     stays.
//   - Press: presses the focus (a button's click, with its bindings and its sound).
//   - Next, Previous: the next or previous focusable thing in reading order, wrapping. The
//     order does not depend on scrolling: the things inside a scroll view come together,
//     where its viewport lies among the fixed things, in the reading order of its content.
//     A FocusSequence (the game's tray of pieces) is one place of that order holding several
//     stops: Tab enters it at its first stop, Shift+Tab at its last, and it walks its stops
//     before the focus goes on, so Shift+Tab always retraces Tab exactly.
// While the ring is shown and the focus can no longer take it, the ring moves by itself:
// when a panel opened over it, to the panel's first focusable thing in reading order; when
// its panel closed, back to what held the focus before that panel opened, if it can take it
// again, else to the first in reading order. With nothing focusable it hides until
// something is. setFocus() puts the focus somewhere by code, or takes it away.
//
// The ring is drawn on an overlay canvas of its own over everything (FocusRing), made in
// the live scene the first time it shows; it follows its focus after every frame's
// updates, so a button that pulses or slides in keeps it around it. A pointer press hides
// it. Scene changes take the focus away but keep the ring shown if it was: whoever plays
// by keys sees the ring on the next screen at once.
//
// Attached to the engine as a service and as a system after the event system (setUpUi).

#include "engine/core/Engine.h"
#include "engine/core/Handle.h"
#include "engine/ui/KeyInput.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace tessavel {

class Component;
class SceneObject;
class FocusRing;

// A rectangle on the screen in logical pixels (origin lower left, y up).
struct ScreenBox {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    glm::vec2 centre() const { return (min + max) * 0.5f; }
    bool empty() const { return !(max.x > min.x && max.y > min.y); }
};

// The screen box around an object's rect (the bounding box of its corners as drawn); empty
// without a rect.
ScreenBox screenBoxOf(const SceneObject& object);

// Whether a pointer could reach the object now: the topmost hit target at the centre of its
// rect is the object or lies inside it. Inside a scroll view, whether the scroll view's
// own viewport can be reached there (the object can be scrolled to).
bool pointerCanReach(const Engine& engine, const SceneObject& object);

// Implemented by components that can hold the focus (Button, the game's held piece).
class Focusable {
public:
    virtual ~Focusable() = default;
    // Whether the focus may rest on it now.
    virtual bool canTakeFocus() const = 0;
    // What the ring surrounds.
    virtual ScreenBox focusBox() const = 0;
    // What Press does while it holds the focus.
    virtual void pressFocused() = 0;
};

// Implemented by a Focusable that stands for several stops of the Tab order (the game's pieces):
// it holds the focus while one of its stops does. It takes its place in the reading order at
// sequenceBox() even while it holds no focus.
class FocusSequence {
public:
    virtual ~FocusSequence() = default;
    // Where its stops lie on the screen; empty while it has none.
    virtual ScreenBox sequenceBox() const = 0;
    // Takes the focus (FocusNavigator::setFocus) at its first stop (by > 0) or its last (by < 0);
    // false when none can take it.
    virtual bool enterSequence(int by) = 0;
    // Moves the focus on by one stop; false when that passes its end (it then holds no stop).
    virtual bool stepSequence(int by) = 0;
};

// Implemented by components that take keys before the focus moves.
class KeyHandler {
public:
    virtual ~KeyHandler() = default;
    // Returns whether it took the key (then nothing else sees it).
    virtual bool onKey(UiKey key) = 0;
};

class FocusNavigator : public EngineSystem {
public:
    FocusNavigator();
    ~FocusNavigator() override;

    void beginFrame(Engine& engine) override;
    void endFrame(Engine& engine) override;
    void sceneChanged(Engine& engine) override;

    // Handles one key now (beginFrame does this for every queued key).
    void handle(Engine& engine, UiKey key);

    // The component that holds the focus, or null (also while the ring is hidden it keeps it).
    Component* focused() const { return focus_.get(); }
    bool ringShown() const { return shown_; }
    // Puts the focus on a Focusable component and shows the ring; null takes the focus away
    // and hides the ring until the next key.
    void setFocus(Engine& engine, Component* focusable);

    // Every component that could take the focus now, in reading order.
    std::vector<Component*> candidates(const Engine& engine) const;
    // The Tab order: the candidates, with every FocusSequence that has stops in its place.
    std::vector<Component*> tabOrder(const Engine& engine) const { return order(engine, true); }
    // The ring's objects (null until it has been shown in this scene).
    SceneObject* ringObject() const;

private:
    void focusOn(Engine& engine, Component* component);
    bool stillFocusable(const Engine& engine) const;
    Component* startingFocus(const Engine& engine);
    void move(Engine& engine, glm::vec2 direction);
    void step(Engine& engine, int by);
    std::vector<Component*> order(const Engine& engine, bool withSequences) const;

    ComponentHandle focus_;
    // What held the focus when a panel opened over it, the latest last.
    static constexpr std::size_t kMaxCovered = 8;
    std::vector<ComponentHandle> covered_;
    bool shown_ = false;
    std::uint64_t pressesSeen_ = 0;
    std::unique_ptr<FocusRing> ring_;
};

} // namespace tessavel
