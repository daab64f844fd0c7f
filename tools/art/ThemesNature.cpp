// The sky painting the themes share.
#include "tools/art/Cairo.h"
#include "tools/art/Themes.h"

#include <algorithm>

namespace tessavel::art {

void paintSky(cairo_t* cr, Rgb top, Rgb horizon, double horizonY, double glowX, double glowY, Rgb glowColor,
              double glowAlpha) {
    fillVertical(cr, 0, 0, kSide, kSide, {{0, top}, {std::clamp(horizonY / kSide, 0.05, 1.0), horizon}, {1, horizon}});
    glow(cr, glowX, glowY, kSide * 0.7, glowColor, glowAlpha);
    // A faint diagonal sheen keeps wide stretches of sky from being uniform left to right.
    Pattern sheen(cairo_pattern_create_linear(0, 0, kSide, kSide * 0.4));
    cairo_pattern_add_color_stop_rgba(sheen.get(), 0, 1, 1, 1, 0.1);
    cairo_pattern_add_color_stop_rgba(sheen.get(), 1, 0, 0, 0, 0.08);
    cairo_rectangle(cr, 0, 0, kSide, kSide);
    cairo_set_source(cr, sheen.get());
    cairo_fill(cr);
}

} // namespace tessavel::art
