#pragma once
// Parsed JSON files kept between reads. Screens are visited again and again (the game screen
// on every level), and each visit would otherwise read and parse the same scene file and the
// same level data into fresh trees. An entry holds the file's text and parsed tree together
// with the file's stamp (device, inode, size, modification time) taken before it was read;
// it is handed out only while the file on disk still has that stamp, so a file that was
// replaced or edited is read afresh. Trees are shared and immutable. Thread-safe.
// The scene loader also keeps a scene file's first build beside its tree (see SceneLoader.h).
// Attached to the engine as a service by setUpScenes.

#include "engine/core/Json.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace tessavel {

class Scene;

struct FileStamp {
    std::uint64_t device = 0, inode = 0, size = 0;
    std::int64_t modifiedNs = 0;
    bool operator==(const FileStamp&) const = default;
};

class JsonFileCache {
public:
    struct Entry {
        std::shared_ptr<const std::string> text;
        std::shared_ptr<const JsonValue> tree;
        // A scene file's first build, never live, when copies of it stand for new builds.
        std::shared_ptr<const Scene> scene;
    };

    // The file's stamp now; none when it cannot be read (missing, not a file).
    static std::optional<FileStamp> stampOf(const std::filesystem::path& file);

    // The entry stored for `file` if the file still has the stamp it was stored with.
    std::optional<Entry> find(const std::filesystem::path& file) const;
    // Keeps what was read from `file` when it had `stamp` (taken before reading it).
    void store(const std::filesystem::path& file, const FileStamp& stamp, Entry entry);
    // Adds a built scene to the entry of `file` while that entry still has `stamp`.
    void keepScene(const std::filesystem::path& file, const FileStamp& stamp, std::shared_ptr<const Scene> scene);
    void clear();

private:
    mutable std::mutex mutex_;
    std::map<std::string, std::pair<FileStamp, Entry>, std::less<>> entries_;
};

} // namespace tessavel
