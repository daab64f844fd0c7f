#pragma once
// What the fuzz targets share: a quiet log that does not grow over millions of runs, a
// scratch folder of their own, and an engine set up as the executable sets it up (every
// engine and game type, the committed assets, headless), for the targets that need one.

#include "engine/EngineSetup.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/files/StoreFile.h"
#include "game/GameTypes.h"

#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string_view>

#include <filesystem>
#include <memory>
#include <string>

namespace tessavel::fuzz {

// Called at the start of every run: nothing is echoed, and what earlier runs logged is gone.
inline void quietLog() {
    Log::setEcho(false);
    Log::clear();
}

// A folder under the system's temporary folder, one per process and target, made empty.
inline std::filesystem::path scratchFolder(const std::string& target) {
    const auto dir = std::filesystem::temp_directory_path() / ("tessavel-fuzz-" + target + "-" + std::to_string(::getpid()));
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    std::filesystem::create_directories(dir);
    return dir;
}

// The committed assets (scenes, data.json, settings.json) as the build copied them, with the
// desktop build's generated pictures and sounds linked in where make fuzz gave them; without
// those the game takes them as missing assets (a line of information).
inline std::filesystem::path assetsFolder() { return TESSAVEL_FUZZ_ASSETS; }

// A preference store's file operations with nothing touching the disk: the file reads as
// `content` (missing while it has none), and the last file written is kept in `written`.
class MemoryFiles : public StoreFile {
public:
    std::optional<std::string> content;
    std::string written;

    int read(const std::filesystem::path&, std::string& bytes, std::size_t limit) override {
        if (!content) return ENOENT;
        if (content->size() > limit) return EFBIG;
        bytes = *content;
        return 0;
    }
    int create(const std::filesystem::path&, int& fd) override {
        written.clear();
        fd = 3;
        return 0;
    }
    int write(int, std::string_view data, std::size_t& count) override {
        written.append(data);
        count = data.size();
        return 0;
    }
    int sync(int) override { return 0; }
    int close(int) override { return 0; }
    int rename(const std::filesystem::path&, const std::filesystem::path&) override { return 0; }
    int renameNoReplace(const std::filesystem::path&, const std::filesystem::path&) override { return 0; }
    int syncDirectory(const std::filesystem::path&) override { return 0; }
    int remove(const std::filesystem::path&) override { return 0; }
    int createDirectories(const std::filesystem::path&) override { return 0; }
};

inline std::unique_ptr<Engine> makeGameEngine(const std::filesystem::path& dataDir) {
    auto engine = std::make_unique<Engine>();
    registerEngineTypes(engine->registry());
    registerGameTypes(engine->registry());
    EngineOptions options;
    options.assetsDir = assetsFolder();
    options.dataDir = dataDir;
    options.headless = true;
    options.mute = true;
    if (!setUpEngine(*engine, options)) return nullptr;
    return engine;
}

} // namespace tessavel::fuzz
