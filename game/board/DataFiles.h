#pragma once
// Small file helpers of the board's data handling.

#include <filesystem>
#include <string>
#include <string_view>

namespace tessavel {

// A name that stays inside its folder: not empty, no '/', '\\' or NUL, not "." or "..".
bool isPlainFileName(std::string_view name);

// Writes `bytes` to a temporary file beside `path`, syncs it and renames it over `path`,
// creating the folder when needed, so a reader never sees half a file.
bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string& error);

} // namespace tessavel
