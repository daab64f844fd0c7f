#pragma once
// What the quest themes share beyond their subjects (Subjects.h): the picture's side in
// drawing units, the sky painting, and `decorate`, which adds one small theme-fitting
// feature inside a cell; the picture renderer calls it where a cell measures flat or alike.

#include "tools/art/CellMetrics.h"
#include "tools/art/Draw.h"
#include "tools/art/Random.h"

#include <cairo.h>

namespace tessavel::art {

inline constexpr double kSide = 512.0;

// Draws one small feature of the quest's theme inside `cell`, coloured to stand out from
// the cell's mean colour `background`.
void decorate(cairo_t* cr, int quest, int level, const CellBounds& cell, Rgb background, Random& rng);

// Sky from `top` to `horizon` down to y = horizonY, brightened around (glowX, glowY) so
// that cells of one band of sky still differ from left to right.
void paintSky(cairo_t* cr, Rgb top, Rgb horizon, double horizonY, double glowX, double glowY, Rgb glowColor,
              double glowAlpha);

} // namespace tessavel::art
