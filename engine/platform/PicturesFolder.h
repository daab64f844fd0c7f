#pragma once
// A person's Pictures folder on a desktop, and keeping a new picture there without ever
// replacing one of theirs.
//
// The folder is the XDG user directory for pictures: XDG_PICTURES_DIR as
// $XDG_CONFIG_HOME/user-dirs.dirs (else ~/.config/user-dirs.dirs) sets it, in that file's
// standard form (XDG_PICTURES_DIR="$HOME/Pictures" or an absolute path in double quotes,
// shell-escaped), else ~/Pictures. A folder set to the home folder itself means "none" in
// that format and gives ~/Pictures too.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>

namespace tessavel {

// Reads an environment variable: its value, or null when it is not set.
using EnvironmentLookup = std::function<const char*(const char*)>;

// The Pictures folder; empty when there is no (absolute) home folder to find it from.
std::filesystem::path picturesDirectory(const EnvironmentLookup& getenv);

// Writes `bytes` as a new file in `dir` named `name`, or, when that name is taken,
// "stem (2).ext", "stem (3).ext" and so on: each name is created exclusively and never
// through a link, so no other file is ever replaced or written through. `dir` is made when
// missing. `name` must be a plain file name. Returns the new file's path; empty with `error`
// saying why on failure (nothing is left behind then).
std::filesystem::path writeNewFile(const std::filesystem::path& dir, const std::string& name,
                                   std::span<const std::uint8_t> bytes, std::string& error);

} // namespace tessavel
