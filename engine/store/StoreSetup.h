#pragma once
// The store folder's set-up: the preference store of the data directory, flushed when the
// app goes to the background or quits, and the drive protocol's `setpref`, `prefs` and
// `flush` commands (with the check that a drive session ends with nothing unflushed).

#include <filesystem>

namespace tessavel {

class Engine;
class DriveProtocol;

// Attaches a store on `dataDir`/prefs.json (none when `dataDir` is empty) and the commands.
void setUpStore(Engine& engine, const std::filesystem::path& dataDir);

// The drive commands `setpref`, `prefs` and `flush` on the engine's store, whichever it is
// when a command runs (setUpStore adds them for every protocol made afterwards).
void registerStoreDrive(DriveProtocol& drive);

} // namespace tessavel
