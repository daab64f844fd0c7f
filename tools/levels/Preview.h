#pragma once

#include <filesystem>
#include <string>

#include "game/board/levelfile/LevelFile.h"

namespace tessavel {

// Whether this build can draw previews (it needs cairo).
bool previewAvailable();

// Draws one quest's levels on a single PNG sheet so a designer sees the quest at a glance: each level's board on
// the grid, hurdles, the pieces in distinct colours (in tray order), the level number, how many pieces it has and
// the solver's nodes (or, in red, how many arrangements, when it has more than one). Levels that break a rule are
// drawn as far as they can be and marked. Returns an empty string
// on success, otherwise what went wrong; nothing is written then.
std::string drawQuestSheet(const LevelFileContents& contents, int quest, const std::filesystem::path& png);

} // namespace tessavel
