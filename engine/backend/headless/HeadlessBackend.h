#pragma once
// The headless backend: runs the engine without a window, for tests, automation,
// benchmarks and screenshots on machines without a display. Each frame advances the
// engine's fixed frame time (Engine::frameTime) and never sleeps, so real time and game
// time advance with the steps and a minute of play runs in milliseconds.
//
// It draws nothing by itself. A screenshot (capture) goes through a capture function that
// the drawing code installs with setCaptureHook; until one is installed, capture() throws
// std::runtime_error("screenshots are not available").

#include "engine/core/Backend.h"

#include <functional>
#include <memory>

namespace tessavel {

class HeadlessBackend : public Backend {
public:
    // Draws the engine's current frame offscreen at the logical screen size.
    using CaptureHook = std::function<std::shared_ptr<Picture>(Engine&)>;

    explicit HeadlessBackend(Engine& engine) : engine_(engine) {}

    void stepFrame() override;
    std::shared_ptr<Picture> capture() override;
    // Steps frames until the engine is asked to quit. Returns the exit status (0).
    int runUntilQuit() override;
    bool isHeadless() const override { return true; }

    // Process-wide, since the renderer does not depend on which engine it draws.
    static void setCaptureHook(CaptureHook hook);
    static bool hasCaptureHook();

private:
    Engine& engine_;
};

} // namespace tessavel
