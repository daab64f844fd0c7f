#pragma once
// Small file helpers of the board's data handling.

#include "engine/core/Json.h"
#include "engine/core/Value.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tessavel {

// Writes a file of the data directory whole (writeFileAtomically through "NAME.tmp", synced,
// the folder created when needed); false with "FILE: what failed" in `error`.
bool writeDataFile(const std::filesystem::path& path, std::string_view bytes, std::string& error);

class Engine;

// The level data's file name, shipped in the assets folder and kept as the working copy in
// the persistent data directory.
inline constexpr const char* kWorkingLevelFile = "data.json";

// Reads a file the game ships, by name, from the assets folder: through the URL reader
// when the folder is only reachable as a URL ("://"), else as a file.
std::optional<std::string> readBundledFile(const Engine& engine, const std::string& name, std::string& error);

// Reads the working copy of the level data ("data.json" in the persistent data directory)
// into `text` and parses it into `tree`. A copy that cannot be level data at all (not JSON,
// nested too deep, no "Quest" array) is set aside as "data.json.corrupt-TIME" and the bundled
// copy is put in its place and read, with one error line beginning with `who`. When no level
// data can be had, both stay empty, one error line says why, and the result is false.
bool readWorkingLevelData(const Engine& engine, const std::string& who, SharedText& text,
                          std::shared_ptr<const JsonValue>& tree);

} // namespace tessavel
