#pragma once
// What the fuzz targets share: a quiet log that does not grow over millions of runs, a
// scratch folder of their own, and an engine set up as the executable sets it up (every
// engine and game type, the committed assets, headless), for the targets that need one.

#include "engine/EngineSetup.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/GameTypes.h"

#include <unistd.h>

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
