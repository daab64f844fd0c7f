#pragma once
// The event system: turns the pointer events queued in PointerInput into presses, drags,
// releases and clicks on the scene's UI objects.
//
// One pointer at a time. Each frame, before any component's start() or update(), it takes
// the whole queue and handles the events in arrival order:
//   - Hit testing picks the topmost hit target under the pointer: an active object with an
//     enabled Image or Text whose raycastTarget is set, whose rect contains the point, that
//     passes every mask above it and lies under no fade group that lets input through.
//     Topmost is what the renderer draws last: camera canvases before overlay canvases, by
//     sortOrder, then hierarchy order; within a canvas depth-first in sibling order.
//   - Each kind of event goes to the nearest component from the target upward (the target's
//     own object first) that handles that kind (PointerHandler::handlesPointer). The
//     handlers are chosen at the press, from the pressed target.
//   - Down: Press. Move while pressed: once the pointer is kDragThreshold logical pixels
//     from the press, the drag begins; the move that crosses the threshold is delivered as
//     BeginDrag and then as the first Drag, every later move as Drag. Up: a move first when
//     it comes away from the last position; then Release; then Click, when the release is
//     over the same click handler as the press and no drag handler took the drag; then
//     EndDrag, when a drag began. Wheel: Scroll to the nearest handler of Scroll from the
//     topmost hit target under the wheel's position (a press under way is left alone).
// While an event is delivered, currentPointerPosition() is that event's position, so the
// operation a handler calls can read it; between events it keeps the last one.
//
// A click on a button makes it the currently selected element (selected()).
//
// Attached to the engine as a service and as a system (setUpUi does both).

#include "engine/core/Engine.h"
#include "engine/core/Handle.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace tessavel {

class SceneObject;
class Component;
struct PointerEvent;

enum class PointerEventKind { Press, Release, Click, BeginDrag, Drag, EndDrag, Scroll };

// What a handler learns about the event it receives.
struct PointerEventData {
    PointerEventKind kind = PointerEventKind::Press;
    glm::vec2 position{0.0f};      // this event's pointer position (logical pixels)
    glm::vec2 pressPosition{0.0f}; // where the current press began
    glm::vec2 delta{0.0f};         // movement since the previous event of this press
    ObjectHandle target;           // the hit target under the press (for Scroll: under the wheel)
    float wheel = 0.0f;            // Scroll: notches turned, positive towards the top of a list
};

// Implemented by components that take pointer events (Button, PointerRelay, ScrollView).
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    // Whether this component takes events of that kind; the event system asks it as it
    // looks upward from the hit target, so a component that says no lets the event pass on
    // to its ancestors.
    virtual bool handlesPointer(PointerEventKind kind) const = 0;
    // Delivers one event. Returns whether the component reacted to it (a button that is not
    // interactable takes the click, so nothing below reacts, but does not react itself).
    virtual bool onPointer(const PointerEventData& event) = 0;
};

class EventSystem : public EngineSystem {
public:
    // A drag begins once the pointer is this far (logical pixels) from the press.
    static constexpr float kDragThreshold = 10.0f;

    EventSystem() = default;

    void beginFrame(Engine& engine) override;
    void sceneChanged(Engine& engine) override;

    // Handles one event now (beginFrame does this for every queued event).
    void handle(Engine& engine, const PointerEvent& event);

    // The topmost hit target under a screen point, or null.
    SceneObject* hitTest(const Engine& engine, glm::vec2 point) const;
    // Every hit target under the point, topmost first.
    std::vector<SceneObject*> hitTestAll(const Engine& engine, glm::vec2 point) const;

    // The position of the event being delivered (the last event's between events).
    glm::vec2 currentPointerPosition() const { return position_; }
    bool isPressed() const { return pressed_; }
    // Whether the current (or last) press is a finger's rather than the mouse's.
    bool pressIsTouch() const { return touch_; }
    bool isDragging() const { return dragging_; }

    // The currently selected element: the button clicked last (none after a scene change).
    SceneObject* selected() const { return selected_.get(); }
    void setSelected(SceneObject* object) { selected_ = ObjectHandle(object); }

    // The object of the handler that reacted to the last press, release or click: what a
    // tap handled. Cleared at each press.
    SceneObject* lastHandled() const { return lastHandled_.get(); }
    // Its path as it was then (the object may be gone since: a click that loads a scene).
    const std::string& lastHandledPath() const { return lastHandledPath_; }

    // Counts events delivered to handlers, for tests and benchmarks.
    std::uint64_t deliveredCount() const { return delivered_; }
    // Counts presses of the pointer, so keyboard play can tell when the pointer took over.
    std::uint64_t pressCount() const { return presses_; }

private:
    struct Target {
        ComponentHandle component;
        ObjectHandle object;
        explicit operator bool() const { return static_cast<bool>(component); }
    };
    Target nearestHandler(SceneObject* from, PointerEventKind kind) const;
    bool deliver(const Target& target, PointerEventKind kind);
    void press(Engine& engine, glm::vec2 position);
    void move(glm::vec2 position);
    void release(Engine& engine, glm::vec2 position);
    void scroll(Engine& engine, glm::vec2 position, float wheel);

    glm::vec2 position_{0.0f};
    glm::vec2 pressPosition_{0.0f};
    glm::vec2 lastPosition_{0.0f};
    glm::vec2 delta_{0.0f};
    bool pressed_ = false;
    bool dragging_ = false;
    bool touch_ = false;
    ObjectHandle pressTarget_;
    Target pressHandler_, releaseHandler_, clickHandler_, beginDragHandler_, dragHandler_, endDragHandler_;
    ObjectHandle selected_;
    ObjectHandle lastHandled_;
    std::string lastHandledPath_;
    std::uint64_t delivered_ = 0;
    std::uint64_t presses_ = 0;
};

} // namespace tessavel
