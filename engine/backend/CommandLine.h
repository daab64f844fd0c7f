#pragma once
// The command line of the `tessavel` executable, parsed into engine options and the few
// choices that belong to the executable itself (drive mode, first scene, help, version).
//
// Parsing never exits and never prints: it returns what was asked for, or an error text
// that names the option and what is wrong with it. The executable prints that text and
// exits with status 2. Options take their value as the next argument or after '='
// (`--dt 0.05` or `--dt=0.05`).

#include "engine/core/EngineOptions.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tessavel {

struct CommandLine {
    EngineOptions options;       // dataDir is already resolved (see parseCommandLine)
    bool dataDirGiven = false;   // --data-dir was given (else dataDir is the default)
    bool drive = false;          // --drive: answer the drive protocol on stdin/stdout
    bool help = false;
    bool version = false;
    // --verbose: the game's diagnostic log lines go to standard error too (Log::diagnostic).
    bool verbose = false;
    // --assets DIR as given; when absent the executable looks next to itself, then in the
    // install prefix (findAssetsDir).
    std::optional<std::filesystem::path> assetsDir;
    // --scene: a number of the scene list (default 0), or a scene file.
    int sceneNumber = 0;
    std::optional<std::filesystem::path> sceneFile;
    bool sceneGiven = false;
    // --import FILE (may be given more than once): pictures handed to the game at start, as
    // if dropped on the window.
    std::vector<std::filesystem::path> importFiles;
    // Whether --seed was given. A person playing in the window without one gets a fresh
    // seed each run (chooseSeed); headless and driven runs keep the fixed default.
    bool seedGiven = false;
};

// The seed a run uses: the given one, else the fixed default for headless or driven runs
// (so they replay exactly), else a fresh one from the system.
std::uint64_t chooseSeed(const CommandLine& commandLine);

struct CommandLineResult {
    std::optional<CommandLine> commandLine; // empty when `error` is set
    std::string error;
};

// Parses the arguments after the program name. The persistent data directory is
// --data-dir when given, else defaultDataDirectory() ($XDG_DATA_HOME/tessavel, else
// ~/.local/share/tessavel), made absolute against the working directory at start. With
// --help or --version it is not resolved at all: those answer whatever the file system holds.
CommandLineResult parseCommandLine(const std::vector<std::string>& args);

// The text of --help.
std::string commandLineUsage();

} // namespace tessavel
