#pragma once
// The queue of the keys that play the game without a pointer, between what produces them
// (the window's keyboard and game controllers, the drive protocol) and the focus navigator
// that handles them once per frame. A key is what it does, not which key it was: the
// arrow keys and a gamepad's d-pad are both Up, Down, Left and Right; Enter and the
// gamepad's A are Press; Tab and the right shoulder are Next; Shift+Tab and the left
// shoulder are Previous. (The back key is the platform's BackKey, not one of these.)
//
// Attached to the engine as a service (engine.service<KeyInput>()). Producers push as keys
// arrive; the focus navigator takes the whole queue at the frame's beginning, in order.

#include <cstddef>
#include <mutex>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace tessavel {

enum class UiKey { Up, Down, Left, Right, Press, Next, Previous };

// The names the drive protocol and logs use: "up", "down", "left", "right", "enter", "tab",
// "shift+tab".
std::string_view uiKeyName(UiKey key);
std::optional<UiKey> uiKeyFromName(std::string_view name);

class KeyInput {
public:
    void push(UiKey key) {
        std::lock_guard lock(mutex_);
        keys_.push_back(key);
    }
    // Every queued key in arrival order; the queue is empty afterwards.
    std::vector<UiKey> take() {
        std::lock_guard lock(mutex_);
        return std::exchange(keys_, {});
    }
    bool empty() const {
        std::lock_guard lock(mutex_);
        return keys_.empty();
    }

private:
    // As with the pointer queue, pushes may come from another thread than the frame's.
    mutable std::mutex mutex_;
    std::vector<UiKey> keys_;
};

} // namespace tessavel
