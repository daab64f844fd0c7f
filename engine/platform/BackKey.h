#pragma once
// The back key: Escape in the window, the phone's back key, the drive protocol's
// {"cmd":"key","key":"back"}. A press is seen by the game for exactly one frame: the frame
// that follows it.
//
// Attached to the engine both as a service (engine.service<BackKey>(), for the code that
// reads or presses it) and as a system (so each frame's start latches the pending press).

#include "engine/core/Engine.h"

namespace tessavel {

class BackKey : public EngineSystem {
public:
    // Queues a press for the next frame.
    void press() { pending_ = true; }
    // Whether the back key was pressed for the current frame.
    bool pressedThisFrame() const { return current_; }

    void beginFrame(Engine&) override {
        current_ = pending_;
        pending_ = false;
    }

private:
    bool pending_ = false;
    bool current_ = false;
};

} // namespace tessavel
