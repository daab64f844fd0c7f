#pragma once
// The queue of pointer events between what produces them (the window's mouse events, the
// drive protocol) and the event system that hit-tests and delivers them. One pointer at a
// time. Positions are logical screen pixels: origin at the lower-left corner, y up.
//
// Attached to the engine as a service (engine.service<PointerInput>()). Producers push as
// events arrive; the event system takes the whole queue once per frame, in arrival order.

#include <glm/vec2.hpp>

#include <cstddef>
#include <mutex>
#include <utility>
#include <vector>

namespace tessavel {

// Wheel: the mouse wheel turned by `wheel` notches over `position` (positive away from the
// person, as SDL counts it: towards the top of a list; fractions from touchpads). It does
// not press or move the pointer. `touch`: the pointer is a finger on a touch screen.
struct PointerEvent {
    enum Kind { Down, Move, Up, Wheel };
    Kind kind = Move;
    glm::vec2 position{0.0f};
    float wheel = 0.0f;
    bool touch = false;
};

class PointerInput {
public:
    void push(PointerEvent event) {
        std::lock_guard lock(mutex_);
        events_.push_back(event);
    }
    // Every queued event in arrival order; the queue is empty afterwards.
    std::vector<PointerEvent> take() {
        std::lock_guard lock(mutex_);
        return std::exchange(events_, {});
    }
    bool empty() const {
        std::lock_guard lock(mutex_);
        return events_.empty();
    }
    std::size_t size() const {
        std::lock_guard lock(mutex_);
        return events_.size();
    }

private:
    // Pushes may come from another thread than the frame's (a window's event watch).
    mutable std::mutex mutex_;
    std::vector<PointerEvent> events_;
};

} // namespace tessavel
