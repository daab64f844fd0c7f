#pragma once
// The ten quest themes. Each draws a whole 512 x 512 scene for one level from a generator
// seeded by quest and level, so a quest's thirty pictures share a theme but differ in
// composition, time of day and colour. `decorate` adds one small theme-fitting feature
// inside a cell; the picture renderer calls it where a cell measures flat or alike.

#include "tools/art/CellMetrics.h"
#include "tools/art/Draw.h"
#include "tools/art/Random.h"

#include <cairo.h>

namespace tessavel::art {

inline constexpr double kSide = 512.0;

void drawLandscape(cairo_t* cr, Random& rng, int level);
void drawSea(cairo_t* cr, Random& rng, int level);
void drawSpace(cairo_t* cr, Random& rng, int level);
void drawFlowers(cairo_t* cr, Random& rng, int level);
void drawCity(cairo_t* cr, Random& rng, int level);

// Draws one small feature of the quest's theme inside `cell`, coloured to stand out from
// the cell's mean colour `background`.
void decorate(cairo_t* cr, int quest, int level, const CellBounds& cell, Rgb background, Random& rng);

// Sky from `top` to `horizon` down to y = horizonY, brightened around (glowX, glowY) so
// that cells of one band of sky still differ from left to right.
void paintSky(cairo_t* cr, Rgb top, Rgb horizon, double horizonY, double glowX, double glowY, Rgb glowColor,
              double glowAlpha);

} // namespace tessavel::art
