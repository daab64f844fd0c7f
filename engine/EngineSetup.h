#pragma once
// Start-up of an engine as the game and the tools run it: the options of the command line,
// the registration of every engine component type, and the services each subsystem adds
// (preference store, resource loader, audio, input, platform services, scene loader).
//
// Each engine folder adds its own part to setUpEngine() and registerEngineTypes() in
// EngineSetup.cpp; tests that need only some of it set up those parts by hand.

#include "engine/core/EngineOptions.h"

#include <filesystem>
#include <optional>

namespace tessavel {

class Engine;
class Registry;

// Registers every component type of the engine's own folders.
void registerEngineTypes(Registry& registry);

// Creates the engine's services for these options and attaches them to `engine`.
// Returns false (with an error line in the log) when a required part cannot start.
bool setUpEngine(Engine& engine, const EngineOptions& options);

// The assets folder: `explicitDir` if given, else `assets` next to the executable, else the
// install prefix's share/tessavel. Empty when none holds scenes/scenes.json.
std::filesystem::path findAssetsDir(const std::optional<std::filesystem::path>& explicitDir, const std::filesystem::path& executable);

} // namespace tessavel
