#pragma once
// Screen capture for the game: the current frame as a picture, now, or written to a PNG
// file at the end of the frame (once everything of the frame has run), the way a capture
// "into a named file" completes a moment after it is asked for.
//
// Captures are drawn offscreen at the logical screen size (720 x 1280), the same picture
// whatever the window's size. Attached to the engine as a service and as a system.

#include "engine/assets/Sprite.h"
#include "engine/core/Engine.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace tessavel {

class Picture;

class ScreenCapture : public EngineSystem {
public:
    // The frame as drawn from the scene's current state. Null (and an error line) when
    // offscreen drawing is not available.
    std::shared_ptr<Picture> capture(Engine& engine);
    // Copies a rectangle of the frame as drawn now into `into` at (destX, destY), clipped to
    // both. The rectangle is in screen pixels from the screen's lower-left corner, as every
    // screen position is; `into` is addressed from its top-left, as pictures are. False when
    // drawing is not available.
    bool readPixels(Engine& engine, PixelRect screenRect, Picture& into, int destX, int destY);
    // Writes a capture to `file` at the end of this frame, replacing it. A failure is
    // written to the log and no file appears.
    void captureToFile(std::filesystem::path file) { pending_.push_back(std::move(file)); }
    std::size_t pendingCount() const { return pending_.size(); }

    void endFrame(Engine& engine) override;

private:
    std::vector<std::filesystem::path> pending_;
};

} // namespace tessavel
