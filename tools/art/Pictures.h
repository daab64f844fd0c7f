#pragma once
// The 300 level pictures: ten quests of thirty levels, one theme per quest. A picture is
// drawn from its theme, then measured cell by cell (CellMetrics.h); wherever a cell is
// flat or alike another, small theme features are added to it and it is measured again.

#include "tools/art/Cairo.h"
#include "tools/art/CellMetrics.h"

#include <string>

namespace tessavel::art {

// A picture is the board's shape: 6 x 7 square cells of 72 pixels. Themes draw in a frame
// kSide across whose height is squashed by kRound (so round things are drawn 6/7 as tall as
// wide); mapping that frame onto 432 x 504 stretches it back, and they come out round.
inline constexpr int kPictureWidth = 432;
inline constexpr int kPictureHeight = 504;
// Whether a picture of that size has the board's shape (6 columns, 7 rows of square cells).
inline constexpr bool atBoardAspect(int width, int height) { return width > 0 && width * kGridRows == height * kGridColumns; }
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

// Maps the themes' kSide x kSide frame onto a picture's kPictureWidth x kPictureHeight pixels.
void mapThemeFrame(cairo_t* cr);

// Draws the theme's scene alone, without the detail pass; throws std::out_of_range for a
// quest or level outside the game's.
Surface drawScene(int quest, int level);

// The finished picture, as shipped.
RenderedPicture renderPicture(int quest, int level);

PixelView pixelsOf(cairo_surface_t* surface);

} // namespace tessavel::art
