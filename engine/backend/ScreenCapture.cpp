/*
 * Immediate reads and queued file writes both draw through capture(), which turns a thrown
 * std::exception into a log line and a null picture that its callers check.
 */
#include "engine/backend/ScreenCapture.h"

#include "engine/assets/Picture.h"
#include "engine/backend/Renderer.h"
#include "engine/core/Log.h"

#include <exception>

namespace tessavel {

std::shared_ptr<Picture> ScreenCapture::capture(Engine& engine) {
    try {
        return captureScreen(engine);
    } catch (const std::exception& e) {
        Log::error(std::string("screen capture failed: ") + e.what());
        return nullptr;
    }
}

bool ScreenCapture::readPixels(Engine& engine, PixelRect screenRect, Picture& into, int destX, int destY) {
    std::shared_ptr<Picture> frame = capture(engine);
    if (!frame) return false;
    // Screen rows count up from the bottom; the frame's rows count down from the top.
    const PixelRect rows{screenRect.x, frame->height() - screenRect.y - screenRect.h, screenRect.w, screenRect.h};
    // In a 1280-row frame, y 100 with h 200 starts at row 1280 - 100 - 200 = 980.
    into.copyFrom(*frame, rows, destX, destY);
    return true;
}

void ScreenCapture::endFrame(Engine& engine) {
    if (pending_.empty()) return;
    // Emptying the queue before drawing means a failed capture drops its requests rather than
    // retrying them next frame.
    std::vector<std::filesystem::path> files = std::move(pending_);
    pending_.clear();
    std::shared_ptr<Picture> picture = capture(engine);
    if (!picture) return;
    // One picture serves every file, and a failed save does not stop the rest.
    for (const auto& file : files) {
        std::string error;
        if (!picture->savePng(file, error)) Log::error("screen capture: " + error);
    }
}

} // namespace tessavel
