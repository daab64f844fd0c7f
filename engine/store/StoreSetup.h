#pragma once
// The store folder's set-up: the preference store of the data directory, flushed when the
// app goes to the background or quits.

#include <filesystem>

namespace tessavel {

class Engine;

// Attaches a store on `dataDir`/prefs.json (none when `dataDir` is empty).
void setUpStore(Engine& engine, const std::filesystem::path& dataDir);


} // namespace tessavel
