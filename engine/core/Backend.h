#pragma once
// A backend runs the engine's frames: headless (fixed frame time, no sleeping, draws only
// for screenshots) or the SDL2 window (real time, input from the window, draws every frame).
// The drive protocol steps frames through `stepFrame` on either backend.

#include <glm/vec2.hpp>
#include <memory>
#include <string>

namespace tessavel {

class Engine;
class Picture;

class Backend {
public:
    virtual ~Backend() = default;
    // Runs one frame (input, engine step, drawing where the backend draws).
    virtual void stepFrame() = 0;
    // Draws the current frame offscreen at the logical screen size.
    virtual std::shared_ptr<Picture> capture() = 0;
    // Runs frames until the engine asks to quit (the interactive loop without the drive protocol).
    virtual int runUntilQuit() = 0;
    // Polls window events without stepping (the drive loop calls it while it waits for input).
    virtual void pollIdle() {}
    virtual bool isHeadless() const = 0;
};

// The logical portrait screen every rule of the game is written for.
inline constexpr glm::vec2 kScreenSize{720.0f, 1280.0f};

} // namespace tessavel
