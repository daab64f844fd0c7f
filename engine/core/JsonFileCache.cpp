/*
 * Keeps parsed files under their path text and hands an entry back while the file's present stamp
 * equals the stored one. A caller takes the stamp first, then reads, then stores with that earlier
 * stamp, so a file whose stamp changes during the read misses on the next lookup. One mutex guards
 * the map.
 */
#include "engine/core/JsonFileCache.h"

#include "engine/core/Scene.h"

#include <sys/stat.h>

namespace tessavel {

std::optional<FileStamp> JsonFileCache::stampOf(const std::filesystem::path& file) {
    struct stat info {};
    // stat follows symbolic links, so a link to a regular file gets its target's stamp.
    if (::stat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    FileStamp s;
    s.device = static_cast<std::uint64_t>(info.st_dev);
    s.inode = static_cast<std::uint64_t>(info.st_ino);
    s.size = static_cast<std::uint64_t>(info.st_size);
    s.modifiedNs = static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    return s;
}

std::optional<JsonFileCache::Entry> JsonFileCache::find(const std::filesystem::path& file) const {
    const std::optional<FileStamp> now = stampOf(file);
    if (!now) return std::nullopt;
    std::lock_guard lock(mutex_);
    auto it = entries_.find(file.string());
    if (it == entries_.end() || !(it->second.first == *now)) return std::nullopt;
    return it->second.second;
}

void JsonFileCache::store(const std::filesystem::path& file, const FileStamp& stamp, Entry entry) {
    std::lock_guard lock(mutex_);
    entries_[file.string()] = {stamp, std::move(entry)};
}

void JsonFileCache::keepScene(const std::filesystem::path& file, const FileStamp& stamp, std::shared_ptr<const Scene> scene) {
    std::lock_guard lock(mutex_);
    auto it = entries_.find(file.string());
    // A scene built from an older text is dropped here once an entry with another stamp has taken
    // its place.
    if (it != entries_.end() && it->second.first == stamp) it->second.second.scene = std::move(scene);
}

void JsonFileCache::clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

} // namespace tessavel
