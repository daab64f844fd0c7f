#pragma once
// The 300 level pictures: ten quests of thirty levels, one theme per quest. A picture is
// drawn from its theme, then measured cell by cell (CellMetrics.h); wherever a cell is
// flat or alike another, small theme features are added to it and it is measured again.

#include "tools/art/Cairo.h"
#include "tools/art/CellMetrics.h"

#include <string>

namespace tessavel::art {

inline constexpr int kPictureSize = 512;
inline constexpr int kQuestCount = 10;
inline constexpr int kLevelsPerQuest = 30;

// "landscapes", "sea", ... for quest 0 to 9.
const char* themeName(int quest);

// Path of a level picture under the asset folder: "Resources/Diagrams/3/07.png".
std::string picturePath(int quest, int level);

struct RenderedPicture {
    Surface surface;
    PictureMeasure measure;
    int detailRounds = 0;  // rounds of added features the picture needed
    int detailCells = 0;   // features added, over all rounds
};

// Draws the theme's scene alone, without the detail pass; throws std::out_of_range for a
// quest or level outside the game's.
Surface drawScene(int quest, int level);

// The finished picture, as shipped.
RenderedPicture renderPicture(int quest, int level);

PixelView pixelsOf(cairo_surface_t* surface);

} // namespace tessavel::art
