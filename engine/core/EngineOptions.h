#pragma once
// The options an engine is started with, as the command line gives them. Every folder's
// set-up reads its part, and the engine keeps a copy as a service
// (engine.service<EngineOptions>()) for what needs the data or assets folder later.

#include <cstdint>
#include <filesystem>
#include <string>

namespace tessavel {

struct EngineOptions {
    std::filesystem::path assetsDir;   // the folder that holds data.json, scenes/, Resources/
    std::filesystem::path dataDir;     // the persistent data directory (prefs.json, ...)
    bool headless = true;
    bool mute = false;
    std::uint64_t seed = 1;
    double frameTime = 1.0 / 60.0;
    int windowWidth = 0, windowHeight = 0; // 0: a default that fits the display
    bool fullscreen = false;
    std::string ads = "ready";         // ready | fail:MESSAGE | never
};

} // namespace tessavel
