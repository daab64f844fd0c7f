/*
 * Measures the files still queued and deletes game-owned copies once they have left the queue.
 */
#include "engine/platform/DroppedFiles.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <system_error>

namespace tessavel {

std::uintmax_t DroppedFiles::pendingBytes() const {
    std::uintmax_t bytes = 0;
    for (const std::filesystem::path& file : pending_) {
        std::error_code ec;
        const std::uintmax_t size = std::filesystem::file_size(file, ec);
        // A file that is gone or unreadable sets ec instead of throwing, and adds nothing.
        if (!ec) bytes += size;
    }
    return bytes;
}

void DroppedFiles::endFrame(Engine&) {
    std::erase_if(copies_, [this](const std::filesystem::path& copy) {
        if (std::find(pending_.begin(), pending_.end(), copy) != pending_.end()) return false;
        std::error_code ec;
        std::filesystem::remove(copy, ec);
        if (ec) Log::error("dropped files: the copy " + copy.string() + " could not be removed: " + ec.message());
        // Forgotten even when the removal failed, so it is tried and logged once.
        return true;
    });
}

} // namespace tessavel
