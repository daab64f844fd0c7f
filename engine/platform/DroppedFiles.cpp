#include "engine/platform/DroppedFiles.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <system_error>

namespace tessavel {

void DroppedFiles::endFrame(Engine&) {
    std::erase_if(copies_, [this](const std::filesystem::path& copy) {
        if (std::find(pending_.begin(), pending_.end(), copy) != pending_.end()) return false;
        std::error_code ec;
        std::filesystem::remove(copy, ec);
        if (ec) Log::error("dropped files: the copy " + copy.string() + " could not be removed: " + ec.message());
        return true;
    });
}

} // namespace tessavel
