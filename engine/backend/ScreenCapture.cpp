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

void ScreenCapture::endFrame(Engine& engine) {
    if (pending_.empty()) return;
    std::vector<std::filesystem::path> files = std::move(pending_);
    pending_.clear();
    std::shared_ptr<Picture> picture = capture(engine);
    if (!picture) return;
    for (const auto& file : files) {
        std::string error;
        if (!picture->savePng(file, error)) Log::error("screen capture: " + error);
    }
}

} // namespace tessavel
