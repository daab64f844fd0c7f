// The subjects of the forest quest: animals, a cabin, a stream and the woods themselves, each
// in three times of day.
#include "tools/art/Cairo.h"
#include "tools/art/Subjects.h"
#include "tools/art/Themes.h"
#include "tools/art/themes/PropsB.h"

#include <cmath>

namespace tessavel::art {

namespace {

using namespace propsb;

// Rows of trees from the far edge of the woods (at y0, pale in the haze) to the near one (at
// y1, dark and large); pines mixed with `leafy` of broad-leaved trees.
void treeRows(cairo_t* cr, Random& rng, int rows, double y0, double y1, Rgb farColor, Rgb nearColor, Rgb fog,
              double leafy, double hueSpread = 40) {
    // Works from back to front, since a row paints over the ones before it. Within a row the order
    // is trees, then the ground ridge over their feet, then haze over the lot.
    for (int r = 0; r < rows; ++r) {
        // A single row counts as the nearest, which also avoids dividing zero by zero. With 3 rows
        // t is 0, 0.5 and 1, so the span from 200 to 290 used by the deer scene puts the bases at
        // 200, 245 and 290.
        double t = rows == 1 ? 1.0 : static_cast<double>(r) / (rows - 1);
        double base = y0 + t * (y1 - y0);
        Rgb c = mix(farColor, nearColor, t);
        auto line = rollingLine(rng, kSide, 32, base, 10, 2);
        // Nominal tree height grows from 60 in the farthest row to 140 in the nearest. The spacing
        // below is a fraction of it, so near trees also stand farther apart.
        double h = 60 + 80 * t;
        // Starts at or left of the edge and runs 20 past the right one, so trees cut by the border
        // leave no gap at the sides. A step is 15 to about 25 units in the far row (h = 60) and 35
        // to about 59 in the near one (h = 140).
        for (double x = rng.range(-20, 10); x < kSide + 20; x += h * rng.range(0.25, 0.42)) {
            double th = h * rng.range(0.7, 1.2);
            // Two variations are stacked: a lighter or darker shade of the row's colour, then a
            // pull towards a random green around hue 90. The pull grows from 0.12 in the far row
            // to 0.24 in the near one, so distant trees look more alike.
            Rgb tc = mix(shade(c, rng.range(-0.12, 0.12)), hsv(rng.range(90 - hueSpread, 90 + hueSpread), 0.5, 0.55),
                         0.12 + 0.12 * t);
            // The foot is taken from the same line that is filled below, plus 4 because y grows
            // downwards. That sinks the trunk just under the ridge, so the fill hides its base and
            // no tree seems to float.
            if (rng.chance(leafy)) leafyTree(cr, x, ridgeAt(line, kSide, x) + 4, th * 0.8, tc, shade(c, -0.3), rng);
            else pine(cr, x, ridgeAt(line, kSide, x) + 4, th, tc, shade(c, -0.3));
        }
        // Has to follow the trees of this row, because it covers their sunken feet.
        fillRidge(cr, line, kSide, kSide, true, c, shade(c, -0.15));
        // The haze also lies over the rows painted earlier, so the farthest trees collect the most
        // of it. The last row is skipped to keep the nearest trees crisp.
        if (r < rows - 1) haze(cr, base - 50, base + 8, fog, 0.15);
    }
}

// Light falling through the canopy from (x, y) in pale shafts.
void lightShafts(cairo_t* cr, Random& rng, double x, double y, int count, double alpha) {
    // Adds one triangle per shaft, with its tip at (x, y) and a base 40 wide, from bx - 18 to bx +
    // 22. Nothing is painted inside the loop.
    for (int i = 0; i < count; ++i) {
        double bx = x + rng.range(-220, 220);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, bx - 18, kSide);
        cairo_line_to(cr, bx + 22, kSide);
        cairo_close_path(cr);
    }
    // All shafts are filled as one path. They wind the same way, so where two overlap the light
    // keeps a single alpha instead of adding up to a brighter patch.
    setColor(cr, hex(0xfffbe6), alpha);
    cairo_fill(cr);
}

// Scatters glowing points over the full width, between heights y0 and y1. The scenes call it after
// endLand, so the points are not dulled by the tint laid over the land.
void fireflies(cairo_t* cr, Random& rng, int count, double y0, double y1) {
    for (int i = 0; i < count; ++i) {
        twinkle(cr, rng.uniform() * kSide, rng.range(y0, y1), rng.range(2, 4), hex(0xf7f59a), 0.9);
    }
}

// Scatters small tilted ellipses over the whole picture, with hues drawn between hue0 and hue1 in
// degrees. It is called after endLand, so the leaves lie in front of the scene and keep their full
// colour.
void fallingLeaves(cairo_t* cr, Random& rng, int count, double hue0, double hue1) {
    for (int i = 0; i < count; ++i) {
        double x = rng.uniform() * kSide, y = rng.uniform() * kSide;
        // The ellipse is a unit circle built under a moved, turned and stretched matrix. Cairo
        // stores path points already transformed and does not include the path in the saved state,
        // so the outline survives the restore and can be filled afterwards.
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, rng.range(0, 6.28));
        cairo_scale(cr, rng.range(3, 6), rng.range(1.5, 2.5));
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        setColor(cr, hsv(rng.range(hue0, hue1), 0.8, 0.95), 0.9);
        cairo_fill(cr);
    }
}

// Shows the order the landscape scenes follow: choose the light by variant, paint the sky, then
// put the land between beginLand and endLand from back to front, and finish with whatever must
// escape the tint. The unnamed int is part of the common signature and is ignored by the scenes
// here.
void deerInAClearing(cairo_t* cr, Random& rng, int, int variant) {
    Light light = lightFor(variant, {Time::Morning, Time::Golden, Time::Dusk});
    // Kept in variables because the light shafts at the end must start from the same point as the
    // sun in the sky.
    double sunX = rng.range(120, 390), sunY = rng.range(70, 130);
    skyIn(cr, rng, light, 230, sunX, sunY, 30, 0.45);
    // Opens the land layer after the sky is painted. It must be matched by the endLand call below,
    // which applies the light to what was drawn in between.
    beginLand(cr);
    treeRows(cr, rng, 3, 200, 290, mix(hex(0x9ec8b0), light.horizon, 0.4), hex(0x2f5a3a), light.horizon, 0.3);
    // The clearing: a sunlit meadow opening in front of the trees.
    auto meadow = hill(cr, rng, 330, 12, 2, hex(0x9cc85a), hex(0x5a8a32));
    // A radial gradient that fades from alpha 0.35 near the centre to 0 at radius 260. Filling it
    // through the meadow's own outline keeps the warm light off the trees behind.
    Pattern pool(cairo_pattern_create_radial(256, 390, 20, 256, 390, 260));
    cairo_pattern_add_color_stop_rgba(pool.get(), 0, 1, 0.97, 0.7, 0.35);
    cairo_pattern_add_color_stop_rgba(pool.get(), 1, 1, 0.97, 0.7, 0);
    ridgePath(cr, meadow, kSide, kSide, true);
    cairo_set_source(cr, pool.get());
    cairo_fill(cr);
    grassTufts(cr, 0, 330, kSide, 180, 120, hex(0x6a9a3a), rng);
    dapple(cr, rng, 330, 512, 40, hex(0xf0ffb0), hex(0x2a5a1a), 0.25);
    // Odd variants swap the arrangement. With dx = 250 the smaller deer stands at 360 when left is
    // true and at 140 otherwise, and its direction flag is the opposite of the large deer's.
    bool left = variant % 2 == 1;
    double dx = rng.range(200, 310);
    deer(cr, dx, 420, 95, hex(0x9a6034), left, true);
    // The second deer is placed higher up and drawn at 60 instead of 95, which makes it read as
    // standing farther back in the meadow.
    deer(cr, dx + (left ? 110 : -110), 380, 60, hex(0xa86c3e), !left, false);
    for (int i = 0; i < 25; ++i) {
        flower(cr, rng.uniform() * kSide, rng.range(440, 510), rng.range(3, 6), 5,
               hsv(rng.pick(std::vector<double>{0, 50, 280, 200}), 0.5, 1.0), hex(0xffd24a), rng.range(0, 6.28));
    }
    fern(cr, 30, 512, 90, hex(0x3a7a34), 0.2);
    fern(cr, 490, 512, 80, hex(0x34703a), -0.2);
    endLand(cr, light, rng);
    // Drawn after endLand so that neither effect is tinted. Shafts belong to the scenes with a
    // usable sun, and at dusk the fireflies take their place.
    if (!light.dusk()) lightShafts(cr, rng, sunX, sunY, 4, 0.08);
    else fireflies(cr, rng, 20, 300, 500);
}

void cabinInTheWoods(cairo_t* cr, Random& rng, int, int variant) {
    Light light = lightFor(variant, {Time::Dusk, Time::Night, Time::Morning});
    double sunX = rng.range(80, 200), sunY = rng.range(60, 110);
    skyIn(cr, rng, light, 220, sunX, sunY, 28, 0.4);
    beginLand(cr);
    treeRows(cr, rng, 2, 200, 260, mix(hex(0x6a9a8a), light.horizon, 0.4), hex(0x26483a), light.horizon, 0.2);
    hill(cr, rng, 340, 10, 2, hex(0x7aa050), hex(0x4a6a30));
    // The cabin's centre. The path, both pines, the firewood, the lit windows and the smoke are
    // all placed relative to it, so they move together when the random position changes.
    double cx = rng.range(230, 290);
    // A path from the door to the front of the picture.
    cairo_move_to(cr, cx - 10, 400);
    // The left side of the path runs down to the bottom edge and the right side comes back up. It
    // widens from 20 at the door to 90 at the front, which gives the sense of distance.
    cairo_curve_to(cr, cx - 40, 440, cx - 120, 470, cx - 150, 512);
    cairo_line_to(cr, cx - 60, 512);
    cairo_curve_to(cr, cx - 40, 470, cx, 440, cx + 10, 400);
    cairo_close_path(cr);
    setColor(cr, hex(0xc8a878));
    cairo_fill(cr);
    // The same flag decides about the lamplight further down, which has to wait until endLand has
    // run.
    bool lit = light.dusk();
    cabin(cr, cx, 400, 170, hex(0x8a5a34), hex(0x5a3a2a), false);
    pine(cr, cx - 150, 420, 190, hex(0x2a5a3a), hex(0x3a2a1a));
    pine(cr, cx + 160, 430, 210, hex(0x24503a), hex(0x3a2a1a));
    // Stacked firewood and a chopping block.
    for (int i = 0; i < 9; ++i) {
        // Nine log ends in a 3 by 3 stack: the remainder gives the column and the quotient the
        // row, counted upwards. For i = 7 that is column 1 and row 2, at cx + 106 and y 378.
        // Columns are 11 apart, exactly two radii of 5.5, so neighbours touch.
        double lx = cx + 95 + (i % 3) * 11, ly = 398 - (i / 3) * 10;
        roundPath(cr, lx, ly, 5.5);
        setColor(cr, hex(0xd8b080));
        cairo_fill(cr);
    }
    grassTufts(cr, 0, 420, kSide, 92, 90, hex(0x5a8a3a), rng);
    dapple(cr, rng, 340, 512, 30, hex(0xe0f0a0), hex(0x2a4a1a), 0.25);
    fern(cr, 40, 512, 80, hex(0x3a7034), 0.15);
    bush(cr, 470, 505, 90, hex(0x3a6a34), rng);
    // Applies the light to the land. The window light and smoke come afterwards because the tint
    // would grey them.
    endLand(cr, light, rng);
    if (lit) {
        // Lamplight from the windows, drawn over the tint so it glows.
        cairo_rectangle(cr, cx - 85 + 17, 400 - 85 * 0.72, 30.6, 30.6);
        // The numbers follow from the cabin size of 170 passed above: 85 is half of it, 30.6 is
        // 0.18 of it and 122.4 is 0.72 of it. The panes run from cx - 68 to cx - 37.4 and from cx
        // + 37.4 to cx + 68. If the cabin is resized these must be worked out again, or the light
        // will miss the windows.
        cairo_rectangle(cr, cx - 85 + 122.4, 400 - 85 * 0.72, 30.6, 30.6);
        setColor(cr, hex(0xffd873));
        cairo_fill(cr);
        roundGlow(cr, cx, 370, 180, hex(0xffc060), 0.25);
    }
    // The smoke is drawn in all variants and takes a bluish grey at night, so it does not stand
    // out as white against the dark sky.
    smoke(cr, cx + 45, 305, 120, light.night() ? hex(0x9aa4c0) : hex(0xe0e0e0), 0.45, rng);
    if (light.night()) fireflies(cr, rng, 14, 330, 480);
}

void mushroomsOnTheFloor(cairo_t* cr, Random& rng, int, int variant) {
    Light light = lightFor(variant, {Time::Morning, Time::Night, Time::Noon});
    // This scene paints its own background and does not call skyIn, so it gives the light a sun
    // position itself before that light is handed to endLand.
    light.sunX = rng.range(0, kSide);
    // Close to the ground: the trees behind are a soft wall of trunks.
    fillVertical(cr, 0, 0, kSide, kSide, {{0, mix(hex(0x9ad0a0), light.top, 0.3)}, {0.6, hex(0x4a7a4a)}, {1, hex(0x2a3a22)}});
    beginLand(cr);
    // Trunks are placed at random and may overlap. They are slightly transparent, so the green
    // background shows through and they stay soft.
    for (int i = 0; i < 9; ++i) {
        double x = rng.range(0, kSide), w = rng.range(20, 60);
        Rgb c = mix(hex(0x5a4a3a), hex(0xa8c8a0), rng.range(0.3, 0.7));
        cairo_rectangle(cr, x - w / 2, 0, w, 340);
        setColor(cr, c, 0.8);
        cairo_fill(cr);
        setColor(cr, shade(c, -0.3), 0.5);
        cairo_set_line_width(cr, 1.5);
        // Bark marks start at a random height and follow at random gaps, so neighbouring trunks do
        // not line up. They stay within 0.35 of the width on either side of the centre, which
        // keeps them on the trunk, and one stroke below draws them all.
        for (double y = rng.range(0, 30); y < 330; y += rng.range(14, 30)) {
            double bx = x + rng.range(-w * 0.35, w * 0.35);
            cairo_move_to(cr, bx, y);
            cairo_curve_to(cr, bx + 3, y + 8, bx - 3, y + 16, bx + 1, y + 24);
        }
        cairo_stroke(cr);
    }
    // The canopy overhead: a few broad crowns, each its own green, lit on the sun's side and
    // dark beneath, with the sky showing between them.
    for (int i = 0; i < 6; ++i) {
        // Each crown is held inside its own sixth of the width. For i = 2 the centre falls between
        // 2.1 and 2.9 sixths, so the crowns spread out and cannot all gather in one place.
        double cx = (i + rng.range(0.1, 0.9)) * kSide / 6, cy = rng.range(-20, 70), r = rng.range(55, 90);
        Rgb crown = hsv(rng.range(70, 135), rng.range(0.45, 0.7), rng.range(0.4, 0.75));
        // A crown is built from seven overlapping discs whose centres lie within 0.6 of its
        // radius. The offset is flattened vertically by another 0.6, which makes the crown broader
        // than it is tall.
        for (int k = 0; k < 7; ++k) {
            double a = rng.range(0, 2 * M_PI), d = rng.range(0, r * 0.6);
            double kx = cx + std::cos(a) * d, ky = cy + std::sin(a) * d * 0.6, kr = r * rng.range(0.35, 0.6);
            roundPath(cr, kx, ky, kr);
            // The gradient runs from the upper left of the disc to its lower right, so the disc
            // has a lit side and a dark underside. It is rebuilt per disc because gradient
            // coordinates are positions in the picture, not relative to the shape.
            Pattern lit(cairo_pattern_create_linear(kx - kr, ky - kr, kx + kr * 0.5, ky + kr));
            addStops(lit.get(), {{0, shade(crown, 0.3)}, {0.6, crown}, {1, shade(crown, -0.45)}});
            cairo_set_source(cr, lit.get());
            cairo_fill(cr);
        }
    }
    haze(cr, 150, 330, mix(hex(0xe0f0d0), light.horizon, 0.3), 0.18);
    // A mossy fallen log across the middle.
    roundedRect(cr, -30, 300, 400, 60, 30);
    Pattern bark(cairo_pattern_create_linear(0, 300, 0, 360));
    addStops(bark.get(), {{0, hex(0x8a6a48)}, {0.5, hex(0x6a4a32)}, {1, hex(0x3a2a1a)}});
    cairo_set_source(cr, bark.get());
    cairo_fill(cr);
    // The sawn end sits where the log stops: the log starts at -30 and is 400 long, so it ends at
    // 370, and the half height of 30 matches its thickness of 60. The smaller oval that follows is
    // the heartwood.
    ovalPath(cr, 370, 330, 18, 30);
    setColor(cr, hex(0xc8a070));
    cairo_fill(cr);
    ovalPath(cr, 370, 330, 10, 18);
    setColor(cr, hex(0xa07850));
    cairo_fill(cr);
    // Moss patches are centred close to the log's upper edge at y 300, so they lie along its top
    // and partly spill over it.
    for (int i = 0; i < 14; ++i) {
        ovalPath(cr, rng.range(0, 350), 302 + rng.range(-2, 6), rng.range(14, 30), rng.range(5, 9));
        setColor(cr, hsv(rng.range(80, 110), 0.6, rng.range(0.45, 0.7)));
        cairo_fill(cr);
    }
    // Moss and leaf litter.
    fillVertical(cr, 0, 360, kSide, 152, {{0, hex(0x5a7a34)}, {1, hex(0x3a4a22)}});
    // Litter starts at 365, just inside the ground band that begins at 360, so no leaf lies on the
    // log.
    for (int i = 0; i < 60; ++i) {
        ovalPath(cr, rng.uniform() * kSide, rng.range(365, 512), rng.range(4, 9), rng.range(2, 4));
        setColor(cr, hsv(rng.range(20, 50), 0.7, rng.range(0.45, 0.8)));
        cairo_fill(cr);
    }
    fern(cr, 470, 420, 130, hex(0x3a8a3a), -0.25);
    fern(cr, 20, 460, 100, hex(0x3a7a30), 0.3);
    bool night = light.night();
    // One flag switches the look of the large mushrooms: at night the caps are blue-green and the
    // last argument is turned off. The glows after endLand depend on the same flag.
    Rgb cap = night ? hex(0x5ac8d8) : hex(0xd8362b);
    mushroom(cr, 200, 470, 150, cap, !night);
    mushroom(cr, 300, 480, 95, shade(cap, -0.1), !night);
    mushroom(cr, 110, 490, 70, night ? hex(0x8ae0a0) : hex(0xc88a42), false);
    for (int i = 0; i < 6; ++i) {
        mushroom(cr, rng.range(330, 440), rng.range(380, 500), rng.range(20, 36), hex(0xe8c090), false);
    }
    // These two stand on the log, not on the ground: their feet at 306 and 304 are just below the
    // log's top edge at 300.
    mushroom(cr, 150, 306, 40, hex(0xb87a40), false);
    mushroom(cr, 178, 304, 28, hex(0xc88a50), false);
    endLand(cr, light, rng);
    if (night) {
        // The three glows belong to the three large mushrooms and repeat their x positions. Their
        // centres are 50, 40 and 30 above the feet at 470, 480 and 490, which is roughly cap
        // height. Moving a mushroom means moving its glow too.
        roundGlow(cr, 200, 420, 140, hex(0x5ae0f0), 0.35);
        roundGlow(cr, 300, 440, 90, hex(0x5ae0f0), 0.3);
        roundGlow(cr, 110, 460, 60, hex(0x8ae0a0), 0.3);
        fireflies(cr, rng, 30, 20, 480);
    } else {
        // The tip of the shafts lies above the top edge, so the point where they meet is out of
        // sight.
        lightShafts(cr, rng, rng.range(150, 350), -40, 4, 0.1);
    }
}

void streamThroughTheWoods(cairo_t* cr, Random& rng, int, int variant) {
    Light light = lightFor(variant, {Time::Morning, Time::Noon, Time::Golden});
    double sunX = rng.range(180, 330), sunY = rng.range(60, 110);
    skyIn(cr, rng, light, 200, sunX, sunY, 26, 0.4);
    beginLand(cr);
    treeRows(cr, rng, 3, 170, 260, mix(hex(0x90c0a8), light.horizon, 0.45), hex(0x2a5034), light.horizon, 0.35);
    hill(cr, rng, 280, 10, 2, hex(0x6a9a48), hex(0x4a7030));
    dapple(cr, rng, 280, 512, 40, hex(0xe0f0a0), hex(0x2a4a1a), 0.25);
    // The stream widens as it comes closer, from the middle of the woods to the front.
    double x0 = rng.range(220, 290), bend = rng.range(-120, 120);
    // Gives the x of the stream at depth t, from 0 at the far end to 1 at the front. A side of -1
    // or 1 means the left or right bank, and values between them lie on the water. With x0 = 250,
    // bend = 100 and t = 0.5 the half width is 45.5, so the banks are at 289.5 and 380.5.
    auto bank = [&](double t, double side) {
        // The square makes the stream open slowly at first and quickly near the viewer: the half
        // width is 8 at t = 0, 45.5 at 0.5 and 158 at 1.
        double w = 8 + 150 * t * t;
        return x0 + bend * std::sin(t * M_PI) + side * w - t * 30;
    };
    cairo_move_to(cr, bank(0, -1), 280);
    // Goes down the left bank, and the next loop climbs the right bank in reverse, so the two join
    // into one closed outline. The 232 is the height from the far end at 280 to the bottom at 512.
    for (int i = 1; i <= 20; ++i) cairo_line_to(cr, bank(i / 20.0, -1), 280 + i / 20.0 * 232);
    for (int i = 20; i >= 0; --i) cairo_line_to(cr, bank(i / 20.0, 1), 280 + i / 20.0 * 232);
    cairo_close_path(cr);
    Pattern water(cairo_pattern_create_linear(0, 280, 0, 512));
    addStops(water.get(), {{0, mix(light.horizon, hex(0x9ad8e8), 0.5)}, {1, hex(0x2a7aa0)}});
    cairo_set_source(cr, water.get());
    cairo_fill(cr);
    // Ripples and stepping stones.
    setColor(cr, hex(0xffffff), 0.5);
    cairo_set_line_width(cr, 1.5);
    for (int i = 0; i < 22; ++i) {
        // Ripples stay within 0.7 of the half width, which keeps their centres on the water. They
        // get longer towards the front, from a half length of 8 at t = 0.1 to 26 at t = 1.
        double t = rng.range(0.1, 1), y = 280 + t * 232, x = bank(t, rng.range(-0.7, 0.7)), l = 6 + 20 * t;
        cairo_move_to(cr, x - l, y);
        cairo_curve_to(cr, x - l / 2, y - 2, x + l / 2, y + 2, x + l, y);
    }
    cairo_stroke(cr);
    for (int i = 0; i < 7; ++i) {
        // Stones are spaced evenly in depth, from t = 0.3 to 0.9, and grow from 12.6 to 25.8 in
        // half width. The side may reach 1.1, so a stone can also lie on the bank.
        double t = 0.3 + i * 0.1, y = 280 + t * 232, x = bank(t, rng.range(-1.1, 1.1)), s = 6 + 22 * t;
        ovalPath(cr, x, y, s, s * 0.5);
        Pattern st(cairo_pattern_create_linear(x, y - s, x, y + s * 0.5));
        addStops(st.get(), {{0, hex(0xb8b4a8)}, {1, hex(0x5a5a58)}});
        cairo_set_source(cr, st.get());
        cairo_fill(cr);
    }
    grassTufts(cr, 0, 300, kSide, 212, 110, hex(0x5a8a34), rng);
    fern(cr, 30, 512, 110, hex(0x3a7a34), 0.2);
    fern(cr, 480, 500, 95, hex(0x3a8034), -0.25);
    leafyTree(cr, 60, 430, 230, hex(0x3a7a3a), hex(0x5a3a22), rng);
    for (int i = 0; i < 8; ++i) {
        flower(cr, rng.range(300, 500), rng.range(380, 500), rng.range(4, 6), 5, hex(0xf0e060), hex(0xe08020),
               rng.range(0, 6.28));
    }
    endLand(cr, light, rng);
    lightShafts(cr, rng, sunX, sunY, 3, 0.07);
}

void owlAtNight(cairo_t* cr, Random& rng, int, int variant) {
    Light light = lightFor(variant, {Time::Night, Time::Dusk, Time::Night});
    // The moon is put on the side away from the owl. In variant 2 the branch comes from the right,
    // so the moon moves to the left.
    double moonX = variant == 2 ? rng.range(120, 200) : rng.range(300, 400), moonY = rng.range(90, 150);
    skyIn(cr, rng, light, 300, moonX, moonY, variant == 1 ? 30 : 62, 0.25);
    beginLand(cr);
    treeRows(cr, rng, 3, 300, 420, mix(hex(0x3a5a70), light.horizon, 0.4), hex(0x142a22), light.horizon, 0.15);
    // A bare old branch reaching in from one side, the owl on it.
    bool fromLeft = variant != 2;
    // The branch runs from bx to ex, and its inner points are fractions of ex - bx. That
    // difference is negative when it comes from the right, which mirrors the whole shape without a
    // second set of numbers.
    double bx = fromLeft ? -10 : kSide + 10, by = 300, ex = fromLeft ? 380 : 130;
    cairo_move_to(cr, bx, by - 22);
    cairo_curve_to(cr, bx + (ex - bx) * 0.4, by - 40, bx + (ex - bx) * 0.7, by - 10, ex, by - 30);
    cairo_line_to(cr, ex, by - 20);
    // The lower edge returns to the root. The branch is 44 thick at bx and tapers to 10 at the
    // tip.
    cairo_curve_to(cr, bx + (ex - bx) * 0.7, by + 6, bx + (ex - bx) * 0.4, by - 14, bx, by + 22);
    cairo_close_path(cr);
    setColor(cr, hex(0x3a2a22));
    cairo_fill(cr);
    setColor(cr, hex(0x3a2a22));
    cairo_set_line_width(cr, 5);
    cairo_move_to(cr, bx + (ex - bx) * 0.6, by - 22);
    cairo_line_to(cr, bx + (ex - bx) * 0.75, by - 80);
    cairo_stroke(cr);
    // The trunk is painted after the branch so that it hides the branch's blunt root. Its gradient
    // spans the same 60 units as the rectangle, and both depend on the side.
    cairo_rectangle(cr, fromLeft ? -10 : kSide - 50, 0, 60, kSide);
    Pattern trunk(cairo_pattern_create_linear(fromLeft ? -10 : kSide - 50, 0, fromLeft ? 50 : kSide + 10, 0));
    addStops(trunk.get(), {{0, hex(0x2a1e18)}, {0.5, hex(0x4a3a2e)}, {1, hex(0x1e1612)}});
    cairo_set_source(cr, trunk.get());
    cairo_fill(cr);
    // The owl sits 0.45 of the way along the branch. From the left that is -10 + 390 * 0.45 =
    // 165.5, well away from the moon, which is at 300 or more in that case.
    double ox = bx + (ex - bx) * 0.45;
    owl(cr, ox, by - 26, 130, hex(0x8a6a4a));
    grassTufts(cr, 0, 440, kSide, 72, 70, hex(0x2a4a30), rng);
    endLand(cr, light, rng);
    fireflies(cr, rng, 25, 320, 500);
}

void foxAmongFerns(cairo_t* cr, Random& rng, int, int variant) {
    Light light = lightFor(variant, {Time::Golden, Time::Morning, Time::Dusk});
    double sunX = rng.range(80, 430), sunY = rng.range(70, 120);
    skyIn(cr, rng, light, 210, sunX, sunY, 28, 0.35);
    beginLand(cr);
    // Autumn woods: amber and rust crowns.
    for (int r = 0; r < 3; ++r) {
        // Three rows at 220, 260 and 300. The loop is like treeRows but is written out here
        // because the crowns take autumn hues of 15 to 45 instead of greens.
        double base = 220 + r * 40;
        auto line = rollingLine(rng, kSide, 32, base, 10, 2);
        for (double x = rng.range(-20, 10); x < kSide + 20; x += rng.range(24, 40)) {
            // The share of horizon colour falls from 0.45 to 0.3 to 0.15 from far to near, so the
            // distant crowns fade into the sky.
            Rgb c = mix(hsv(rng.range(15, 45), 0.75, 0.85), light.horizon, 0.45 - r * 0.15);
            leafyTree(cr, x, ridgeAt(line, kSide, x) + 4, rng.range(70, 110) + r * 20, c, hex(0x5a3a24), rng);
        }
        fillRidge(cr, line, kSide, kSide, true, mix(hex(0xb07a3a), light.horizon, 0.3 - r * 0.1), hex(0x7a4a22));
        haze(cr, base - 40, base + 10, light.horizon, 0.12);
    }
    hill(cr, rng, 370, 12, 2, hex(0xa0702e), hex(0x6a4a1e));
    dapple(cr, rng, 370, 512, 30, hex(0xffe0a0), hex(0x4a2a10), 0.25);
    // These ferns stand behind the fox, with their feet at 390 to 420 against its 450. The second
    // group at the bottom edge is drawn after it, so the animal is framed from both sides.
    for (int i = 0; i < 8; ++i) {
        fern(cr, rng.range(0, kSide), rng.range(390, 420), rng.range(50, 80), hsv(rng.range(30, 80), 0.6, 0.6),
             rng.range(-0.3, 0.3));
    }
    bool left = variant == 1;
    fox(cr, rng.range(200, 310), 450, 120, left);
    // Spaces the front ferns 100 apart with up to 20 of jitter, which covers the whole width
    // without an obvious rhythm.
    for (int i = 0; i < 6; ++i) {
        fern(cr, i * 100 + rng.range(-20, 20), 512, rng.range(70, 110), hsv(rng.range(40, 95), 0.65, 0.5),
             rng.range(-0.3, 0.3));
    }
    endLand(cr, light, rng);
    fallingLeaves(cr, rng, 45, 10, 50);
}

void birchGrove(cairo_t* cr, Random& rng, int, int variant) {
    Light light = lightFor(variant, {Time::Noon, Time::Golden, Time::Morning});
    double sunX = rng.range(100, 400), sunY = rng.range(50, 100);
    skyIn(cr, rng, light, 260, sunX, sunY, 26, 0.5);
    beginLand(cr);
    // One hue controls the scene's foliage, meadow and grass: 45 for the golden variant and 95 for
    // the green ones. Other colours are offsets from it, so the season changes in one place.
    double hue = variant == 1 ? 45 : 95;
    treeRows(cr, rng, 2, 250, 300, mix(hsv(hue, 0.3, 0.8), light.horizon, 0.4), hsv(hue, 0.5, 0.55), light.horizon,
             0.8);
    hill(cr, rng, 330, 10, 2, hsv(hue - 10, 0.5, 0.75), hsv(hue - 10, 0.6, 0.5));
    dapple(cr, rng, 330, 512, 40, hex(0xfff8c0), hsv(hue, 0.6, 0.3), 0.25);
    // Birches near and far: far thin and pale, near wide.
    struct Trunk {
        // The width and the height of the foot together carry the depth: a larger base means
        // closer to the viewer.
        double x, w, base;
    };
    std::vector<Trunk> trunks;
    // The far trunks go in first, and the next line adds the near ones. The vector is painted in
    // that order, so the wide trunks cover the thin ones.
    for (int i = 0; i < 9; ++i) trunks.push_back({rng.range(0, kSide), rng.range(10, 18), rng.range(330, 360)});
    for (int i = 0; i < 4; ++i) trunks.push_back({rng.range(0, kSide), rng.range(26, 42), rng.range(430, 500)});
    for (const Trunk& t : trunks) {
        // The height is the distance from the foot to the top edge plus 20. A trunk with its foot
        // at 340 is 360 tall, so it runs out of the picture and needs no visible top.
        birch(cr, t.x, t.base, t.w, t.base + 20, hex(0xf0ece0), rng);
    }
    // Crowns of small leaves at the top of the picture.
    for (int i = 0; i < 220; ++i) {
        ovalPath(cr, rng.uniform() * kSide, rng.range(-10, 150), rng.range(4, 8), rng.range(3, 5));
        setColor(cr, hsv(hue + rng.range(-15, 15), 0.65, rng.range(0.55, 0.95)), 0.9);
        cairo_fill(cr);
    }
    grassTufts(cr, 0, 350, kSide, 162, 140, hsv(hue - 5, 0.55, 0.6), rng);
    for (int i = 0; i < 30; ++i) {
        flower(cr, rng.uniform() * kSide, rng.range(380, 510), rng.range(3, 6), 5,
               variant == 1 ? hex(0xf0a040) : hex(0x7a8aff), hex(0xfff0a0), rng.range(0, 6.28));
    }
    endLand(cr, light, rng);
    lightShafts(cr, rng, sunX, sunY, 4, 0.08);
    // Loose leaves fit only the golden variant, and their hues of 35 to 55 surround the crown hue
    // of 45.
    if (variant == 1) fallingLeaves(cr, rng, 30, 35, 55);
}

void campfireUnderThePines(cairo_t* cr, Random& rng, int, int variant) {
    Light light = lightFor(variant, {Time::Dusk, Time::Night, Time::Golden});
    double moonX = rng.range(90, 420), moonY = rng.range(60, 110);
    skyIn(cr, rng, light, 260, moonX, moonY, 26, 0.3);
    beginLand(cr);
    auto far = ridgeLine(rng, kSide, 5, 240, 60, 0.45);
    fillRidge(cr, far, kSide, kSide, false, mix(hex(0x4a5a80), light.horizon, 0.3), hex(0x2a3450));
    treeRows(cr, rng, 2, 280, 340, hex(0x4a6a68), hex(0x2a4a3a), light.horizon, 0.05);
    hill(cr, rng, 380, 8, 2, hex(0x5e6e44), hex(0x38442a));
    dapple(cr, rng, 380, 512, 25, hex(0x8a9a6a), hex(0x1a2010), 0.3);
    // The x position of the fire. The tent, log, stones, campers, sparks and smoke are all
    // measured from it.
    double fx = rng.range(220, 300);
    // The tent changes side in variant 1, at the same distance of 130 from the fire.
    bool tentLeft = variant != 1;
    tent(cr, tentLeft ? fx - 130 : fx + 130, 420, 150, hex(0xe0803a), hex(0xb05a2a), false);
    // Logs to sit on and stones ringing the fire.
    roundedRect(cr, fx - 40, 468, 80, 14, 7);
    setColor(cr, hex(0x6a4a30));
    cairo_fill(cr);
    for (int i = 0; i < 9; ++i) {
        // The angles run from 0.05 to 0.93 of a half turn. With y growing downwards the sine is
        // positive there, so the stones form just the front half of a flat ring, 42 wide and 8
        // deep on either side. The middle stone, i = 4, lies almost straight in front at y 448.
        double a = M_PI * (0.05 + i * 0.11);
        ovalPath(cr, fx + std::cos(a) * 42, 440 + std::sin(a) * 8, 8, 5);
        setColor(cr, hex(0x8a8680));
        cairo_fill(cr);
    }
    pine(cr, 40, 500, 260, hex(0x1e4030), hex(0x2a1e14));
    pine(cr, 480, 500, 230, hex(0x1a3a2a), hex(0x2a1e14));
    grassTufts(cr, 0, 440, kSide, 72, 70, hex(0x3a4a2a), rng);
    // The land's tint ends here. The glow, campers, flames and sparks are painted afterwards, so
    // they look lit by the fire and not darkened by the evening.
    endLand(cr, light, rng);
    // The fire lights the clearing around it.
    cairo_save(cr);
    // The clip keeps the glow on the ground from y 380 down, because a radius of 320 would
    // otherwise also light the woods and sky. The restore after it lifts the clip, without which
    // the campers, sparks and smoke would be cut off.
    cairo_rectangle(cr, 0, 380, kSide, kSide - 380);
    cairo_clip(cr);
    roundGlow(cr, fx, 450, 320, hex(0xffb060), 0.5);
    cairo_restore(cr);
    // Two campers warming themselves, lit from the fire's side.
    person(cr, fx - 95, 478, 92, hex(0x3a5a8a), 0.2);
    person(cr, fx + 100, 482, 88, hex(0x8a3a3a), 0.6);
    // The flames come after the glow and the campers, so nothing dims them.
    campfire(cr, fx, 452, 88);
    for (int i = 0; i < 18; ++i) {
        // Sparks rise from 360 up to 200 and spread 50 to either side of the fire, with random
        // strength.
        roundPath(cr, fx + rng.range(-50, 50), 360 - rng.range(0, 160), rng.range(1.5, 3));
        setColor(cr, hex(0xffc060), rng.range(0.5, 1));
        cairo_fill(cr);
    }
    smoke(cr, fx, 350, 150, hex(0xa0a4b0), 0.3, rng);
}

void squirrelInAnOak(cairo_t* cr, Random& rng, int, int variant) {
    Light light = lightFor(variant, {Time::Noon, Time::Morning, Time::Golden});
    double sunX = rng.range(250, 450), sunY = rng.range(50, 100);
    skyIn(cr, rng, light, 300, sunX, sunY, 26, 0.55);
    beginLand(cr);
    treeRows(cr, rng, 2, 300, 360, mix(hex(0xa0c8a0), light.horizon, 0.4), hex(0x4a7a3a), light.horizon, 0.7);
    hill(cr, rng, 420, 10, 2, hex(0x8ab04a), hex(0x5a7a2a));
    dapple(cr, rng, 420, 512, 20, hex(0xf0ffb0), hex(0x2a4a1a), 0.25);
    // The oak: a broad trunk on the left, a bough across the picture.
    double tx = rng.range(70, 130);
    // The outline flares at the foot: the trunk is 160 wide at the bottom and 90 at the top, which
    // lies above the picture so that no end shows.
    cairo_move_to(cr, tx - 70, 512);
    cairo_curve_to(cr, tx - 40, 420, tx - 50, 200, tx - 40, -10);
    cairo_line_to(cr, tx + 50, -10);
    cairo_curve_to(cr, tx + 40, 200, tx + 50, 420, tx + 90, 512);
    cairo_close_path(cr);
    // The gradient is laid out in picture coordinates around tx and is used again for the bough.
    // Past tx + 60 cairo repeats the last stop by default, so the bough turns to the dark colour
    // as it leaves the trunk.
    Pattern bark(cairo_pattern_create_linear(tx - 60, 0, tx + 60, 0));
    addStops(bark.get(), {{0, hex(0x3a2a1e)}, {0.4, hex(0x7a5a3e)}, {1, hex(0x2a1e14)}});
    cairo_set_source(cr, bark.get());
    cairo_fill(cr);
    // The furrows are half transparent and drawn in one stroke, so crossing lines do not darken
    // each other.
    setColor(cr, hex(0x2a1e14), 0.5);
    cairo_set_line_width(cr, 2);
    for (int i = 0; i < 12; ++i) {
        double x = tx + rng.range(-35, 35), y = rng.range(0, 480);
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + 4, y + 15, x - 4, y + 30, x + 2, y + 45);
    }
    cairo_stroke(cr);
    double by = rng.range(250, 300);
    cairo_move_to(cr, tx, by - 20);
    // The upper edge of the bough, with the lower one coming back. It tapers from 45 at the trunk
    // to 20 at x 520.
    cairo_curve_to(cr, tx + 150, by - 40, tx + 260, by - 10, 520, by - 50);
    cairo_line_to(cr, 520, by - 30);
    cairo_curve_to(cr, tx + 260, by + 12, tx + 150, by - 10, tx, by + 25);
    cairo_close_path(cr);
    cairo_set_source(cr, bark.get());
    cairo_fill(cr);
    // Leaves and acorns hanging from the canopy.
    for (int i = 0; i < 160; ++i) {
        // The canopy's lower limit drops by 0.15 for each unit to the right, so leaves 100 away
        // from the trunk hang up to 15 lower.
        double lx = rng.range(tx, kSide + 10), ly = rng.range(-10, 140) + (lx - tx) * 0.15;
        ovalPath(cr, lx, ly, rng.range(6, 11), rng.range(4, 7));
        // The variant shifts the hue range from 80 to 120 in variant 0 down to 40 to 80 in variant
        // 2, turning the leaves from green to yellow.
        setColor(cr, hsv(rng.range(80, 120) - variant * 20, 0.6, rng.range(0.45, 0.85)));
        cairo_fill(cr);
    }
    for (int i = 0; i < 7; ++i) {
        double ax = rng.range(tx + 80, 480), ay = rng.range(120, 190);
        ovalPath(cr, ax, ay, 5, 6);
        setColor(cr, hex(0x9a6a2a));
        cairo_fill(cr);
        // The cup is drawn after the nut and 5 higher, so it covers the nut's top.
        ovalPath(cr, ax, ay - 5, 6, 3);
        setColor(cr, hex(0x5a3a1a));
        cairo_fill(cr);
    }
    double sx = rng.range(tx + 140, tx + 260);
    // The height matches the bough. With tx = 100 the middle of its upper curve lies at x 306 and
    // by - 27.5, so feet at by - 24 sink slightly into the wood instead of hovering above it. The
    // x range keeps the squirrel on this middle stretch.
    squirrel(cr, sx, by - 24, 80, variant == 2);
    grassTufts(cr, 0, 440, kSide, 72, 90, hex(0x6a9a3a), rng);
    for (int i = 0; i < 5; ++i) mushroom(cr, rng.range(200, 480), rng.range(470, 505), rng.range(14, 22), hex(0xc87a3a), false);
    endLand(cr, light, rng);
    lightShafts(cr, rng, sunX, sunY, 3, 0.07);
}

void snowyForest(cairo_t* cr, Random& rng, int, int variant) {
    Light light = lightFor(variant, {Time::Morning, Time::Night, Time::Golden});
    double sunX = rng.range(100, 410), sunY = rng.range(60, 120);
    skyIn(cr, rng, light, 240, sunX, sunY, 30, 0.35);
    beginLand(cr);
    Rgb snow = hex(0xf4f8ff);
    for (int r = 0; r < 3; ++r) {
        double base = 230 + r * 50;
        auto line = rollingLine(rng, kSide, 32, base, 10, 2);
        // The share of pale winter haze falls from 0.7 to 0.4 to 0.1 as the rows come closer.
        Rgb c = mix(hex(0x2a5a4a), mix(hex(0xb0c8d8), light.horizon, 0.3), 0.7 - r * 0.3);
        // The spacing gains 8 per row and the height 30, so the nearer pines are larger without
        // becoming a solid wall.
        for (double x = rng.range(-20, 10); x < kSide + 20; x += rng.range(22, 40) + r * 8) {
            snowyPine(cr, x, ridgeAt(line, kSide, x) + 4, rng.range(60, 100) + r * 30, c, snow);
        }
        // Each nearer snow bank is a touch darker than the one behind it, which keeps the white
        // edges apart.
        fillRidge(cr, line, kSide, kSide, true, shade(snow, -0.02 * r), hex(0xc8d8ea));
        haze(cr, base - 40, base + 10, light.horizon, 0.15);
    }
    // A frozen pond with a deer at its edge, and the big pines in front.
    ovalPath(cr, 300, 420, 150, 30);
    // The gradient runs corner to corner across the pond's bounding box, 300 by 60 around (300,
    // 420). The paler colours at both ends give a sheen across the ice.
    Pattern ice(cairo_pattern_create_linear(150, 390, 450, 450));
    addStops(ice.get(), {{0, hex(0xc8e8f8)}, {0.5, hex(0x9ac8e8)}, {1, hex(0xd8f0ff)}});
    cairo_set_source(cr, ice.get());
    cairo_fill(cr);
    deer(cr, rng.range(160, 220), 420, 80, hex(0x8a5a3a), false, true);
    snowyPine(cr, 40, 512, 300, hex(0x1e4a3a), snow);
    snowyPine(cr, 480, 512, 260, hex(0x22503e), snow);
    for (int i = 0; i < 14; ++i) {
        ovalPath(cr, rng.range(0, kSide), rng.range(450, 510), rng.range(20, 50), rng.range(4, 8));
        setColor(cr, hex(0xdae6f4));
        cairo_fill(cr);
    }
    // The falling snow waits until after this call, so the flakes stay white even at night.
    endLand(cr, light, rng);
    // Falling snow.
    for (int i = 0; i < 90; ++i) {
        roundPath(cr, rng.uniform() * kSide, rng.uniform() * kSide, rng.range(1, 2.8));
        setColor(cr, hex(0xffffff), rng.range(0.5, 0.95));
        cairo_fill(cr);
    }
}


// Sky, far woods and a meadow floor in the light: the backdrop several scenes share, each
// with its own subject in front.
void woodsBackdrop(cairo_t* cr, Random& rng, Light& light, double horizon, Rgb nearTrees, Rgb floorTop, Rgb floorBottom,
                   double leafy) {
    // The sun's position stays local to this function, so scenes built on this backdrop cannot aim
    // light shafts at it. Those that need the position paint the sky themselves.
    double sunX = rng.range(100, 410), sunY = rng.range(60, 110);
    skyIn(cr, rng, light, horizon, sunX, sunY, 28, 0.4);
    // Left open on purpose: the caller adds its subject to the land and must call endLand itself.
    // It must not call skyIn or beginLand again.
    beginLand(cr);
    // Everything hangs on the horizon. With 300 the tree rows stand at 290 and 350 and the meadow
    // starts at 390, so a caller can move the whole backdrop with one number.
    treeRows(cr, rng, 2, horizon - 10, horizon + 50, mix(hex(0x8ab8a0), light.horizon, 0.35), nearTrees,
             light.horizon, leafy);
    hill(cr, rng, horizon + 90, 10, 2, floorTop, floorBottom);
    dapple(cr, rng, horizon + 90, 512, 30, hex(0xf0ffb0), shade(floorBottom, -0.4), 0.25);
}

void spiderWebInTheDew(cairo_t* cr, Random& rng, int, int variant) {
    // The light supplies just the colour of the large halo below. The scene has no beginLand or
    // endLand, so the variant does not tint the web, which keeps the threads bright.
    Light light = lightFor(variant, {Time::Morning, Time::Golden});
    // Close up: the woods behind are a dark blur of green, so the wet threads shine.
    fillVertical(cr, 0, 0, kSide, kSide, {{0, hex(0x3a6a4a)}, {0.5, hex(0x1e3a2a)}, {1, hex(0x0e1e16)}});
    for (int i = 0; i < 14; ++i) {
        roundGlow(cr, rng.uniform() * kSide, rng.uniform() * kSide, rng.range(30, 80),
                  hsv(rng.range(70, 140), 0.5, rng.range(0.4, 0.9)), 0.35);
    }
    roundGlow(cr, rng.range(100, 400), rng.range(40, 140), 160, light.sunHalo, 0.35);
    // Two stems the web hangs between.
    setColor(cr, hex(0x5a7a3a));
    cairo_set_line_width(cr, 7);
    // Both stems are separate pieces of one path and share a single stroke. They start and end
    // outside the picture or on its edge, so no cut ends show.
    cairo_move_to(cr, 40, 512);
    cairo_curve_to(cr, 60, 300, 30, 150, 70, -10);
    cairo_move_to(cr, 470, 512);
    cairo_curve_to(cr, 450, 340, 480, 160, 440, -10);
    cairo_stroke(cr);
    double cx = rng.range(230, 280), cy = rng.range(230, 270);
    int spokes = 16;
    setColor(cr, hex(0xeef6ff), 0.85);
    cairo_set_line_width(cr, 1.2);
    for (int k = 0; k < spokes; ++k) {
        // Sixteen spokes are 22.5 degrees apart. The vertical factor is the same for the spokes,
        // the rings and the dew, and has to stay so, or the rings would no longer follow the web's
        // outline.
        double a = k * 2 * M_PI / spokes;
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + std::cos(a) * 230, cy + std::sin(a) * 230 * kRound * 1.2);
    }
    cairo_stroke(cr);
    // The spiral, sagging a little between spokes, beaded with dew.
    for (double r = 14; r < 215; r += 11) {
        // These are 19 separate rings, not one continuous spiral, because k = 0 starts a new piece
        // of path. The sine term moves the corners by up to 4 percent, so the rings look uneven.
        // The last corner repeats the first angle but sits about 3.5 percent farther out: a ring
        // starting at 100 ends near 103.5.
        for (int k = 0; k <= spokes; ++k) {
            double a = k * 2 * M_PI / spokes, rr = r * (1 + 0.04 * std::sin(k * 1.7));
            double x = cx + std::cos(a) * rr, y = cy + std::sin(a) * rr * kRound * 1.2;
            if (k == 0) cairo_move_to(cr, x, y);
            else cairo_line_to(cr, x, y);
        }
    }
    setColor(cr, hex(0xdfeaf4), 0.6);
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);
    for (int i = 0; i < 70; ++i) {
        // Drops are scattered over the web by angle and distance and are not tied to threads.
        // Choosing the distance evenly makes them denser near the hub.
        double a = rng.range(0, 2 * M_PI), r = rng.range(20, 210);
        roundPath(cr, cx + std::cos(a) * r, cy + std::sin(a) * r * kRound * 1.2, rng.range(1.5, 3.2));
        setColor(cr, hex(0xffffff), 0.9);
        cairo_fill(cr);
    }
    // The spider at the hub.
    ovalPath(cr, cx, cy + 6, 7, 10);
    roundPath(cr, cx, cy - 6, 5);
    setColor(cr, hex(0x2a1a10));
    cairo_fill(cr);
    grassTufts(cr, 0, 440, kSide, 72, 60, hex(0x4a7a34), rng);
}

void treehouse(cairo_t* cr, Random& rng, int, int variant) {
    Light light = lightFor(variant, {Time::Noon, Time::Golden});
    woodsBackdrop(cr, rng, light, 300, hex(0x2f5a3a), hex(0x8ab84a), hex(0x5a8a30), 0.6);
    // A great beech: a broad grey trunk with the house in its fork.
    double tx = rng.range(220, 290);
    // The trunk ends at y 150, inside the crown drawn next, so its flat top is hidden by leaves.
    cairo_move_to(cr, tx - 60, 512);
    cairo_curve_to(cr, tx - 30, 420, tx - 40, 260, tx - 30, 150);
    cairo_line_to(cr, tx + 30, 150);
    cairo_curve_to(cr, tx + 40, 260, tx + 30, 420, tx + 70, 512);
    cairo_close_path(cr);
    Pattern bark(cairo_pattern_create_linear(tx - 60, 0, tx + 60, 0));
    addStops(bark.get(), {{0, hex(0x8a8478)}, {0.4, hex(0xb8b0a0)}, {1, hex(0x4a463e)}});
    cairo_set_source(cr, bark.get());
    cairo_fill(cr);
    for (int i = 0; i < 60; ++i) {
        // Discs spread over an ellipse 240 by 110 around (tx, 90). The even choice of distance
        // crowds them near the centre, which gives a dense middle and a loose rim.
        double a = rng.range(0, 2 * M_PI), d = rng.range(0, 1);
        roundPath(cr, tx + std::cos(a) * d * 240, 90 + std::sin(a) * d * 110, rng.range(28, 50));
        setColor(cr, hsv(rng.range(85, 125), 0.6, rng.range(0.35, 0.8)));
        cairo_fill(cr);
    }
    // The platform, the house on it and a rope ladder down.
    cairo_rectangle(cr, tx - 110, 250, 220, 12);
    setColor(cr, hex(0x6a4428));
    cairo_fill(cr);
    // The house stands at 250, the top of the platform, and is drawn after the crown so that
    // leaves do not cover it.
    cabin(cr, tx, 250, 130, hex(0xc07a40), hex(0x8a2a22), false);
    setColor(cr, hex(0xd8c090));
    cairo_set_line_width(cr, 2.5);
    cairo_move_to(cr, tx + 80, 262);
    // The ropes hang from the underside of the platform, 250 + 12 = 262, and lean 6 to the right
    // on the way down.
    cairo_line_to(cr, tx + 86, 470);
    cairo_move_to(cr, tx + 104, 262);
    cairo_line_to(cr, tx + 110, 470);
    // Nine rungs from 280 to 456. They share the stroke with the ropes and therefore the same
    // colour and width.
    for (double y = 280; y < 470; y += 22) {
        cairo_move_to(cr, tx + 81, y);
        cairo_line_to(cr, tx + 108, y);
    }
    cairo_stroke(cr);
    grassTufts(cr, 0, 440, kSide, 72, 90, hex(0x5a8a34), rng);
    person(cr, tx - 150, 480, 70, hex(0x2a5aa0), 1);
    endLand(cr, light, rng);
}

void lookoutTower(cairo_t* cr, Random& rng, int, int variant) {
    Light light = lightFor(variant, {Time::Golden, Time::Morning});
    double sunX = rng.range(60, 160), sunY = rng.range(80, 140);
    skyIn(cr, rng, light, 330, sunX, sunY, 34, 0.3);
    beginLand(cr);
    // A sea of treetops rolling away to the hills, and the tower rising above them.
    auto hills = ridgeLine(rng, kSide, 5, 300, 50, 0.4);
    fillRidge(cr, hills, kSide, kSide, false, mix(hex(0x5a7a8a), light.horizon, 0.4), hex(0x3a5a5a));
    // Four rows fill the space down to the tower's foot, and the last argument narrows the hue
    // spread from the default 40 to 30 for a more even sea of green.
    treeRows(cr, rng, 4, 330, 470, mix(hex(0x7aa08a), light.horizon, 0.3), hex(0x1e4a2a), light.horizon, 0.2, 30);
    double x = rng.range(320, 390);
    setColor(cr, hex(0x5a3a24));
    cairo_set_line_width(cr, 5);
    cairo_move_to(cr, x - 50, 512);
    // The legs lean inwards, from 50 either side of x at the bottom to 25 at y 150, just behind
    // the cab.
    cairo_line_to(cr, x - 25, 150);
    cairo_move_to(cr, x + 50, 512);
    cairo_line_to(cr, x + 25, 150);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 2.5);
    for (double y = 180; y < 512; y += 60) {
        // Gives half the tower's width at a brace's upper and lower end, following the slope of
        // the legs over their height of 362. At y = 180 this is about 27.1, and 60 lower about
        // 31.2. Without it the braces would stop short of the legs or stick out.
        double w0 = 25 + (y - 150) / 362 * 25, w1 = 25 + (y + 60 - 150) / 362 * 25;
        cairo_move_to(cr, x - w0, y);
        cairo_line_to(cr, x + w1, y + 60);
        cairo_move_to(cr, x + w0, y);
        cairo_line_to(cr, x - w1, y + 60);
        // A level bar closes the top of each crossed section. The last section starts at 480 and
        // runs out of the bottom of the picture.
        cairo_move_to(cr, x - w0, y);
        cairo_line_to(cr, x + w0, y);
    }
    cairo_stroke(cr);
    // The cab on top, windows all round and a pointed roof.
    cairo_rectangle(cr, x - 42, 110, 84, 44);
    setColor(cr, hex(0x8a5a34));
    cairo_fill(cr);
    cairo_rectangle(cr, x - 36, 116, 72, 20);
    setColor(cr, hex(0xfff0c0));
    cairo_fill(cr);
    cairo_move_to(cr, x - 54, 112);
    // The roof reaches 54 to either side of the centre against the cab's 42, leaving eaves of 12.
    // It starts 2 below the cab's top edge so that no gap shows.
    cairo_line_to(cr, x, 70);
    cairo_line_to(cr, x + 54, 112);
    cairo_close_path(cr);
    setColor(cr, hex(0xa8322a));
    cairo_fill(cr);
    pine(cr, 40, 512, 200, hex(0x1a3a24), hex(0x2a1e14));
    endLand(cr, light, rng);
}

void giantRedwoods(cairo_t* cr, Random& rng, int, int variant) {
    Light light = lightFor(variant, {Time::Noon, Time::Morning});
    fillVertical(cr, 0, 0, kSide, kSide, {{0, hex(0x9ac8b8)}, {0.5, hex(0x5a8a6a)}, {1, hex(0x2a4a2a)}});
    // As no sky is painted here, the sun's position is chosen by hand. The shafts at the end use
    // it again, so they agree with the light.
    light.sunX = rng.range(100, 400);
    beginLand(cr);
    // Far trunks pale in the mist, near ones huge, red and deeply furrowed.
    for (int r = 0; r < 3; ++r) {
        // Rows hold 4, 3 and 2 trunks while the basic width rises from 26 to 66 to 106: few near
        // giants in front of many thin far ones.
        for (int i = 0; i < 4 - r; ++i) {
            double w = 26 + r * 40 + rng.range(-6, 10), x = rng.range(0, kSide);
            // The share of red rises from 0.35 to 0.67 to 0.99, so the far trunks are greyish and
            // the nearest almost pure redwood colour.
            Rgb c = mix(hex(0x7a8a80), hex(0x8a3a22), 0.35 + r * 0.32);
            cairo_rectangle(cr, x - w / 2, -10, w, 540);
            Pattern bark(cairo_pattern_create_linear(x - w / 2, 0, x + w / 2, 0));
            addStops(bark.get(), {{0, shade(c, -0.35)}, {0.35, shade(c, 0.2)}, {1, shade(c, -0.5)}});
            cairo_set_source(cr, bark.get());
            cairo_fill(cr);
            setColor(cr, shade(c, -0.5), 0.6);
            cairo_set_line_width(cr, 1.5 + r);
            for (int k = 0; k < 8 + r * 4; ++k) {
                double fx = x + rng.range(-w * 0.4, w * 0.4);
                cairo_move_to(cr, fx, -10);
                cairo_curve_to(cr, fx + 4, 200, fx - 4, 350, fx + 2, 520);
            }
            cairo_stroke(cr);
        }
        // The veil covers all that has been drawn so far, so the far row is covered twice and the
        // middle row once. At alpha 0.18 the far trunks keep about 67 percent of their colour and
        // the middle ones 82. The nearest row gets none.
        if (r < 2) {
            // Mist between the rows puts the far trunks back.
            cairo_rectangle(cr, 0, 0, kSide, kSide);
            setColor(cr, hex(0xe0f0e8), 0.18);
            cairo_fill(cr);
        }
    }
    // Covers the lower ends of the trunks, which run past the bottom edge, and gives them ground
    // to stand in.
    fillVertical(cr, 0, 430, kSide, 82, {{0, hex(0x6a8a3a)}, {1, hex(0x3a4a22)}});
    for (int i = 0; i < 7; ++i) fern(cr, rng.uniform() * kSide, 512, rng.range(60, 110), hex(0x3a7a30), rng.range(-0.3, 0.3));
    // At 48 high the walker is there for scale: even a middle trunk is wider than that.
    person(cr, rng.range(150, 350), 470, 48, hex(0xd04a2a), 1);
    endLand(cr, light, rng);
    // Drawn after endLand from the sun position chosen at the top, with the tip 30 above the
    // picture.
    lightShafts(cr, rng, light.sunX, -30, 4, 0.12);
}

// A hedgehog seen side on: a spiny dome, a pale pointed face and short legs.
void hedgehog(cairo_t* cr, double x, double groundY, double s, bool left) {
    // The save is needed because the function changes the matrix and the line width. The restore
    // at the end gives both back to the caller.
    cairo_save(cr);
    cairo_translate(cr, x, groundY);
    // Mirrors the drawing about x, since the animal is defined facing right.
    if (left) cairo_scale(cr, -1, 1);
    // From here on one unit equals the size s, with the origin on the ground below the body and
    // negative y pointing up. Line widths scale as well: the 0.02 used for the spines becomes 3 at
    // s = 150.
    cairo_scale(cr, s, s);
    setColor(cr, hex(0x3a2a1e));
    for (double lx : {-0.3, -0.15, 0.2, 0.32}) {
        cairo_rectangle(cr, lx, -0.12, 0.07, 0.12);
    }
    cairo_fill(cr);
    // Face and snout first, the spines over the back of the head.
    cairo_move_to(cr, 0.2, -0.42);
    cairo_curve_to(cr, 0.4, -0.38, 0.55, -0.2, 0.62, -0.14);
    cairo_curve_to(cr, 0.5, -0.08, 0.35, -0.06, 0.2, -0.08);
    cairo_close_path(cr);
    setColor(cr, hex(0xc8a078));
    cairo_fill(cr);
    roundPath(cr, 0.62, -0.15, 0.035);
    roundPath(cr, 0.4, -0.26, 0.03);
    setColor(cr, hex(0x100808));
    cairo_fill(cr);
    // The body dome is drawn after the face and overlaps its back edge, so the head seems to come
    // out from under the spines.
    ovalPath(cr, -0.05, -0.22, 0.42, 0.26);
    Pattern p(cairo_pattern_create_linear(0, -0.5, 0, 0));
    addStops(p.get(), {{0, hex(0x7a5a3e)}, {1, hex(0x3a2818)}});
    cairo_set_source(cr, p.get());
    cairo_fill(cr);
    // Spines over the back, swept towards the tail: dark at the root, pale at the tip.
    cairo_set_line_width(cr, 0.02);
    // The first pass draws the whole spine in dark, the second just its outer part in a pale
    // colour. Doing all the dark ones first keeps them from covering pale tips.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < 46; ++i) {
            // Runs over the top of the dome from the tail end to near the head. At i = 0 the root
            // is at (-0.45, -0.22), and at i = 45 near (0.34, -0.28). Stopping at 1.92 instead of
            // 2 half turns leaves the face clear.
            double a = M_PI * (1.0 + i / 45.0 * 0.92);
            double ex = -0.05 + std::cos(a) * 0.4, ey = -0.22 + std::sin(a) * 0.24;
            // The outward direction of an ellipse is the cosine and sine divided by its radii,
            // here the dome's 0.42 and 0.26, and then scaled to length 1. Using the plain angle
            // would make the spines lean wrongly on the flat parts.
            double nx = std::cos(a) / 0.42, ny = std::sin(a) / 0.26, n = std::hypot(nx, ny);
            // Turns that direction by 0.5 radians towards the tail. At the top, where it is (0,
            // -1), the result is about (-0.48, -0.88): still mainly up, but leaning back.
            double dx = nx / n * std::cos(0.5) + ny / n * std::sin(0.5), dy = -nx / n * std::sin(0.5) + ny / n * std::cos(0.5);
            // Three lengths, 0.13, 0.16 and 0.19, alternate so the outline is ragged. The dark
            // pass starts 0.05 inside the body to hide the roots, and the pale pass starts at 55
            // percent of the length.
            double len = 0.13 + 0.03 * (i % 3), from = pass == 0 ? -0.05 : len * 0.55;
            cairo_move_to(cr, ex + dx * from, ey + dy * from);
            cairo_line_to(cr, ex + dx * len, ey + dy * len);
        }
        setColor(cr, pass == 0 ? hex(0x2a1c10) : hex(0xe8d8c0));
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

void hedgehogInTheLeaves(cairo_t* cr, Random& rng, int, int variant) {
    Light light = lightFor(variant, {Time::Golden, Time::Morning});
    woodsBackdrop(cr, rng, light, 220, hex(0x7a4a22), hex(0xc07a30), hex(0x7a3a18), 0.9);
    // Fallen leaves in drifts, the low sun catching some.
    for (int i = 0; i < 420; ++i) {
        // Depth t goes from 0 at the back of the litter to 1 at the bottom edge, and the leaf's
        // half length grows with it from 3 to 9.
        double y = rng.range(310, 512), t = (y - 310) / 202;
        cairo_save(cr);
        cairo_translate(cr, rng.uniform() * kSide, y);
        cairo_rotate(cr, rng.range(0, 6.28));
        cairo_scale(cr, 3 + 6 * t, (1.6 + 3 * t) * kRound);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        // Restoring before the fill is fine, as the outline is already stored in picture
        // coordinates. It has to happen in each round, or the moves and turns would pile up from
        // leaf to leaf.
        cairo_restore(cr);
        setColor(cr, hsv(rng.range(5, 50), rng.range(0.6, 0.9), rng.range(0.45, 1.0)));
        cairo_fill(cr);
    }
    hedgehog(cr, rng.range(200, 300), 450, 150, variant % 2 == 1);
    mushroom(cr, 420, 470, 46, hex(0xc8803a), false);
    mushroom(cr, 450, 480, 32, hex(0xb8702a), false);
    endLand(cr, light, rng);
    fallingLeaves(cr, rng, 25, 10, 45);
}

void woodpeckerOnATrunk(cairo_t* cr, Random& rng, int, int variant) {
    Light light = lightFor(variant, {Time::Noon, Time::Morning});
    woodsBackdrop(cr, rng, light, 330, hex(0x2a5a34), hex(0x7aaa48), hex(0x4a7a2a), 0.5);
    // Close by, a pine trunk fills the middle of the picture, the bird clinging to it.
    double tx = rng.range(200, 300), w = 120;
    // The trunk reaches beyond the top and bottom edges, so it reads as part of a much taller
    // tree.
    cairo_rectangle(cr, tx - w / 2, -10, w, 540);
    Pattern bark(cairo_pattern_create_linear(tx - w / 2, 0, tx + w / 2, 0));
    addStops(bark.get(), {{0, hex(0x4a2a18)}, {0.4, hex(0xa86a40)}, {1, hex(0x2a180e)}});
    cairo_set_source(cr, bark.get());
    cairo_fill(cr);
    // Plates of bark.
    for (int i = 0; i < 40; ++i) {
        // Plates overlap at random, and their slight transparency lets the trunk's shading show
        // through, which keeps it looking round.
        double px = tx + rng.range(-w * 0.45, w * 0.3), py = rng.range(0, 512);
        roundedRect(cr, px, py, rng.range(14, 26), rng.range(24, 44), 5);
        setColor(cr, shade(hex(0x9a5a34), rng.range(-0.35, 0.25)), 0.8);
        cairo_fill(cr);
    }
    // The bird is measured from bx, the trunk's left edge, and by. Most of it lies left of the
    // edge, so it seems to cling to the side.
    double by = rng.range(200, 260), bx = tx - w / 2;
    // Body against the bark, tail braced below, head turned to the wood.
    cairo_move_to(cr, bx + 6, by + 90);
    cairo_line_to(cr, bx - 8, by + 130);
    cairo_line_to(cr, bx + 10, by + 96);
    cairo_close_path(cr);
    setColor(cr, hex(0x1a1a1a));
    cairo_fill(cr);
    ovalPath(cr, bx - 18, by + 50, 24, 50);
    setColor(cr, hex(0x1e1e22));
    cairo_fill(cr);
    // The pale front is laid over the dark body, which leaves a dark rim around it. The parts of
    // the bird depend on this order.
    ovalPath(cr, bx - 26, by + 56, 12, 34);
    setColor(cr, hex(0xf0ece4));
    cairo_fill(cr);
    roundPath(cr, bx - 20, by - 6, 20);
    setColor(cr, hex(0xf4f0e8));
    cairo_fill(cr);
    ovalPath(cr, bx - 18, by - 22, 14, 9);
    setColor(cr, hex(0xd81e1e));
    cairo_fill(cr);
    cairo_move_to(cr, bx - 4, by - 10);
    // The beak's tip lies 18 inside the trunk's edge, so the bird visibly strikes the wood.
    cairo_line_to(cr, bx + 18, by - 4);
    cairo_line_to(cr, bx - 2, by + 2);
    cairo_close_path(cr);
    setColor(cr, hex(0x3a3a3a));
    cairo_fill(cr);
    roundPath(cr, bx - 12, by - 8, 3);
    setColor(cr, hex(0x000000));
    cairo_fill(cr);
    ovalPath(cr, bx - 16, by + 96, 10, 5);
    setColor(cr, hex(0xd81e1e));
    cairo_fill(cr);
    // Chips flying from the hole.
    for (int i = 0; i < 8; ++i) {
        // Chips are scattered over the bark to the right of the edge, around the tip of the beak,
        // and are filled together after the loop.
        cairo_rectangle(cr, bx + 10 + rng.range(0, 40), by + rng.range(-30, 10), 4, 2);
    }
    setColor(cr, hex(0xe8c090));
    cairo_fill(cr);
    grassTufts(cr, 0, 460, kSide, 52, 70, hex(0x5a8a34), rng);
    endLand(cr, light, rng);
}

void axeInAStump(cairo_t* cr, Random& rng, int, int variant) {
    Light light = lightFor(variant, {Time::Morning, Time::Golden});
    woodsBackdrop(cr, rng, light, 250, hex(0x2a4a30), hex(0x9ab85a), hex(0x5a7a30), 0.3);
    // A stack of split logs behind, the stump and its axe in front.
    for (int row = 0; row < 4; ++row) {
        // Rows of 9, 8, 7 and 6 logs, with each row moved by half a log to lie in the hollows of
        // the one below.
        for (int i = 0; i < 9 - row; ++i) {
            // Logs of radius 15 are 30 apart, and rows rise by 26, which is close to 30 times the
            // sine of 60 degrees. The log at row 1, i = 0 is at (55, 354), about 30 from its
            // neighbour at (40, 380), so the ends just touch.
            double lx = 40 + i * 30 + row * 15, ly = 380 - row * 26;
            roundPath(cr, lx, ly, 15);
            setColor(cr, hex(0x6a4428));
            cairo_fill(cr);
            roundPath(cr, lx, ly, 11);
            setColor(cr, shade(hex(0xe0b880), rng.range(-0.15, 0.1)));
            cairo_fill(cr);
        }
    }
    double sx = rng.range(300, 360);
    cairo_rectangle(cr, sx - 70, 400, 140, 70);
    Pattern bark(cairo_pattern_create_linear(sx - 70, 0, sx + 70, 0));
    addStops(bark.get(), {{0, hex(0x5a3a22)}, {0.4, hex(0x8a5a34)}, {1, hex(0x2a1a10)}});
    cairo_set_source(cr, bark.get());
    cairo_fill(cr);
    // The cut face is centred on the top edge of the rectangle and is as wide as the stump, so it
    // turns a flat box into a cylinder seen from above.
    ovalPath(cr, sx, 400, 70, 22);
    setColor(cr, hex(0xe8c890));
    cairo_fill(cr);
    setColor(cr, hex(0xb08850));
    cairo_set_line_width(cr, 1.5);
    // Seven growth rings with half widths from 10 to 64. The factor 0.31 is about 22 / 70, the
    // proportion of the cut face, so the rings lie in the same plane and stay inside it.
    for (double r = 10; r < 66; r += 9) {
        ovalPath(cr, sx, 400, r, r * 0.31);
        cairo_stroke(cr);
    }
    // The axe: head bitten into the wood, handle up to the right.
    cairo_move_to(cr, sx - 20, 396);
    // The handle goes first so that the axe head, drawn next, covers its lower end.
    cairo_line_to(cr, sx + 90, 270);
    cairo_set_line_width(cr, 9);
    // The round cap stays set on the context after this stroke, and this function does not put it
    // back.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, hex(0xc08040));
    cairo_stroke(cr);
    cairo_move_to(cr, sx - 48, 396);
    cairo_line_to(cr, sx - 10, 392);
    cairo_line_to(cr, sx - 2, 372);
    cairo_line_to(cr, sx - 44, 364);
    cairo_close_path(cr);
    setColor(cr, hex(0x5a6470));
    cairo_fill(cr);
    for (int i = 0; i < 14; ++i) {
        cairo_rectangle(cr, rng.range(sx - 160, sx + 140), rng.range(470, 505), rng.range(8, 20), 4);
        setColor(cr, hex(0xe0b880));
        cairo_fill(cr);
    }
    grassTufts(cr, 0, 470, kSide, 42, 60, hex(0x5a8a34), rng);
    endLand(cr, light, rng);
}

void fiddleheadFerns(cairo_t* cr, Random& rng, int, int variant) {
    Light light = lightFor(variant, {Time::Morning, Time::Noon});
    // Down among the young ferns: their coiled heads against the bright spring woods.
    fillVertical(cr, 0, 0, kSide, kSide, {{0, hex(0xe8f4c8)}, {0.55, hex(0x8ac060)}, {1, hex(0x2a4a1a)}});
    // No skyIn here either, so the sun's position is filled in before endLand receives the light.
    light.sunX = rng.range(100, 400);
    beginLand(cr);
    for (int i = 0; i < 10; ++i) {
        roundGlow(cr, rng.uniform() * kSide, rng.range(0, 300), rng.range(40, 90), hsv(rng.range(60, 110), 0.4, 0.95), 0.5);
    }
    // Seven stalks 72 apart with some jitter. Line widths depend on the coil's radius, so large
    // ferns also have thick stems.
    for (int i = 0; i < 7; ++i) {
        double x = 40 + i * 72 + rng.range(-20, 20), top = rng.range(120, 320), r = rng.range(28, 46);
        Rgb c = hsv(rng.range(85, 115), 0.75, rng.range(0.3, 0.6));
        setColor(cr, c);
        cairo_set_line_width(cr, r * 0.35);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_move_to(cr, x + rng.range(-30, 30), 520);
        cairo_curve_to(cr, x - 10, 420, x + 20, top + 120, x + r, top + r * kRound);
        cairo_stroke(cr);
        // The coil, winding in to its tip.
        for (int k = 0; k < 40; ++k) {
            // The coil turns through up to 3.4 half turns, about 1.7 full ones, while the radius
            // shrinks. At k = 39, t is 0.975 and the radius has fallen to about 0.17 of r, so the
            // line ends in a small eye and not in a point.
            double t = k / 40.0, a = t * 3.4 * M_PI, rr = r * (1 - t * 0.85);
            double px = x + std::cos(a) * rr, py = top + std::sin(a) * rr * kRound;
            if (k == 0) cairo_move_to(cr, px, py);
            else cairo_line_to(cr, px, py);
        }
        // The coil is slightly thinner and lighter than its stalk, which lifts it off the stem
        // where they meet.
        cairo_set_line_width(cr, r * 0.3);
        setColor(cr, shade(c, 0.15));
        cairo_stroke(cr);
    }
    for (int i = 0; i < 4; ++i) fern(cr, rng.uniform() * kSide, 512, rng.range(100, 150), hex(0x2a6a2a), rng.range(-0.3, 0.3));
    endLand(cr, light, rng);
}

void nestWithEggs(cairo_t* cr, Random& rng, int, int variant) {
    Light light = lightFor(variant, {Time::Noon, Time::Morning});
    // In the fork of a branch, seen from just above: the woods below are a green blur.
    fillVertical(cr, 0, 0, kSide, kSide, {{0, hex(0xa8d8f0)}, {0.4, hex(0x6aa860)}, {1, hex(0x2a5a2a)}});
    light.sunX = rng.range(100, 400);
    beginLand(cr);
    for (int i = 0; i < 16; ++i) {
        roundGlow(cr, rng.uniform() * kSide, rng.uniform() * kSide, rng.range(40, 90), hsv(rng.range(80, 130), 0.5, rng.range(0.3, 0.8)), 0.5);
    }
    setColor(cr, hex(0x4a3220));
    cairo_set_line_width(cr, 34);
    // Round caps matter for the second, thinner limb: its visible end at (380, 150) would
    // otherwise be cut square.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, -20, 470);
    cairo_curve_to(cr, 120, 420, 200, 400, 260, 360);
    cairo_line_to(cr, 540, 300);
    cairo_stroke(cr);
    // The side limb is half as thick and begins at (240, 372), inside the main branch, so the
    // joint is hidden.
    cairo_set_line_width(cr, 16);
    cairo_move_to(cr, 240, 372);
    cairo_curve_to(cr, 280, 300, 320, 220, 380, 150);
    cairo_stroke(cr);
    for (int i = 0; i < 40; ++i) {
        double a = rng.range(-0.6, 0.6), lx = rng.range(330, 520), ly = rng.range(60, 320);
        cairo_save(cr);
        cairo_translate(cr, lx, ly);
        cairo_rotate(cr, a);
        // The leaf is outlined around the origin in the turned frame. The path survives the
        // restore, so the fill can follow in picture coordinates.
        ovalPath(cr, 0, 0, 26, 11);
        cairo_restore(cr);
        setColor(cr, hsv(rng.range(85, 120), 0.65, rng.range(0.45, 0.85)));
        cairo_fill(cr);
    }
    // The nest: a cup of woven twigs, three blue eggs in it.
    double nx = rng.range(220, 270), ny = 340;
    ovalPath(cr, nx, ny, 120, 60);
    setColor(cr, hex(0x6a4a2a));
    cairo_fill(cr);
    setColor(cr, hex(0xb08858));
    cairo_set_line_width(cr, 2.2);
    for (int i = 0; i < 70; ++i) {
        // Twigs start between 0.7 and 1.05 of the way to the rim, so some stick out beyond the
        // nest and break its smooth edge.
        double a = rng.range(0, 2 * M_PI), r = rng.range(0.7, 1.05);
        double x0 = nx + std::cos(a) * 120 * r, y0 = ny + std::sin(a) * 60 * r;
        cairo_move_to(cr, x0, y0);
        cairo_line_to(cr, x0 + rng.range(-40, 40), y0 + rng.range(-10, 10));
    }
    cairo_stroke(cr);
    // The dark hollow is painted over the inner twig ends, and the eggs are then laid on top of
    // it.
    ovalPath(cr, nx, ny - 8, 84, 34);
    setColor(cr, hex(0x3a2614));
    cairo_fill(cr);
    for (int i = 0; i < 3; ++i) {
        // Eggs stand 38 apart and are 40 wide, so they nearly touch or overlap a little. The
        // middle one is 8 higher than its neighbours, which makes the three look gathered in a
        // cup.
        double ex = nx - 38 + i * 38 + rng.range(-4, 4), ey = ny - 10 + (i == 1 ? -6 : 2);
        ovalPath(cr, ex, ey, 20, 16);
        // The gradient's bright centre is shifted 6 up and to the left of the egg, which puts a
        // highlight there and shadow on the opposite side.
        Pattern egg(cairo_pattern_create_radial(ex - 6, ey - 6, 2, ex, ey, 22));
        addStops(egg.get(), {{0, hex(0xd8f4f4)}, {0.6, hex(0x6ac0c8)}, {1, hex(0x3a8a98)}});
        cairo_set_source(cr, egg.get());
        cairo_fill(cr);
    }
    endLand(cr, light, rng);
}

void wildStrawberries(cairo_t* cr, Random& rng, int, int variant) {
    Light light = lightFor(variant, {Time::Noon, Time::Golden});
    woodsBackdrop(cr, rng, light, 170, hex(0x2a5a30), hex(0x5a9a3a), hex(0x2a5a1e), 0.5);
    // A patch of strawberry plants close up: trefoil leaves, white flowers and red berries.
    for (int i = 0; i < 46; ++i) {
        // Depth t grows from 0 at y 260 to 1 at 520, and the leaf size with it from 14 to 40. Some
        // plants lie partly below the edge, so the patch does not seem to end there.
        double x = rng.uniform() * kSide, y = rng.range(260, 520), t = (y - 260) / 260, r = 14 + 26 * t;
        for (int k = 0; k < 3; ++k) {
            // The three leaflets point up and about one radian to either side, with a little
            // jitter, which gives the trefoil shape.
            double a = -M_PI / 2 + (k - 1) * 1.0 + rng.range(-0.1, 0.1);
            cairo_save(cr);
            cairo_translate(cr, x + std::cos(a) * r * 0.8, y + std::sin(a) * r * 0.7);
            cairo_rotate(cr, a);
            ovalPath(cr, 0, 0, r * 0.8, r * 0.5);
            cairo_restore(cr);
            setColor(cr, hsv(rng.range(95, 125), 0.7, rng.range(0.35, 0.7)));
            cairo_fill(cr);
        }
    }
    for (int i = 0; i < 16; ++i) {
        // The depth is measured from 260 as for the leaves, so berries and leaves at the same
        // height agree in scale. As y starts at 290 the radius runs from about 10 to 23.
        double x = rng.uniform() * kSide, y = rng.range(290, 505), t = (y - 260) / 260, r = 8 + 16 * t;
        cairo_move_to(cr, x, y - r * 1.1);
        // Two mirrored curves form the berry, down the right side to the tip and back up the left.
        // The wide upper control points give it its shoulders.
        cairo_curve_to(cr, x + r * 1.1, y - r, x + r * 0.6, y + r * 0.5, x, y + r * 0.9);
        cairo_curve_to(cr, x - r * 0.6, y + r * 0.5, x - r * 1.1, y - r, x, y - r * 1.1);
        Pattern berry(cairo_pattern_create_radial(x - r * 0.3, y - r * 0.4, 1, x, y, r * 1.2));
        addStops(berry.get(), {{0, hex(0xff8a7a)}, {0.5, hex(0xe01e24)}, {1, hex(0x8a0a14)}});
        cairo_set_source(cr, berry.get());
        cairo_fill(cr);
        for (int k = 0; k < 6; ++k) {
            // The seeds' size has a fixed part of 0.5, so they remain visible on small berries.
            roundPath(cr, x + rng.range(-0.5, 0.5) * r, y + rng.range(-0.6, 0.5) * r, 0.08 * r + 0.5);
        }
        setColor(cr, hex(0xfff0a0));
        cairo_fill(cr);
        // The green star is drawn last and sits at the upper point of the berry, covering the
        // place where the two curves meet.
        starPath(cr, x, y - r * 1.05, r * 0.5, r * 0.2, 5, -M_PI / 2);
        setColor(cr, hex(0x3a8a2a));
        cairo_fill(cr);
    }
    for (int i = 0; i < 8; ++i) {
        flower(cr, rng.uniform() * kSide, rng.range(280, 480), rng.range(7, 11), 5, hex(0xffffff), hex(0xf0d040), rng.range(0, 6.28));
    }
    endLand(cr, light, rng);
}

void wolfHowling(cairo_t* cr, Random& rng, int, int variant) {
    Light light = lightFor(variant, {Time::Night, Time::Dusk});
    // The moon decides the composition: the rock and the wolf are placed from moonX, so the
    // silhouette falls in front of the disc wherever the moon is.
    double moonX = rng.range(150, 300), moonY = rng.range(110, 150);
    skyIn(cr, rng, light, 360, moonX, moonY, 70, 0.2);
    beginLand(cr);
    treeRows(cr, rng, 2, 360, 420, mix(hex(0x3a5a7a), light.horizon, 0.3), hex(0x12222a), light.horizon, 0.1);
    // A rocky outcrop with the wolf on it, head thrown back against the moon.
    // The wolf stands out black against the moon's disc.
    double rx = moonX - 20, top = 330;
    // The outline starts below the bottom edge, and its flattest part, between rx - 40 and rx +
    // 60, is the ledge where the wolf sits.
    cairo_move_to(cr, rx - 200, 520);
    cairo_line_to(cr, rx - 120, top + 30);
    cairo_line_to(cr, rx - 40, top);
    cairo_line_to(cr, rx + 60, top + 6);
    cairo_line_to(cr, rx + 160, top + 60);
    cairo_line_to(cr, rx + 240, 520);
    cairo_close_path(cr);
    Pattern rock(cairo_pattern_create_linear(rx - 200, 0, rx + 240, 0));
    addStops(rock.get(), {{0, hex(0x6a7488)}, {0.5, hex(0x3a4250)}, {1, hex(0x1a1e28)}});
    cairo_set_source(cr, rock.get());
    cairo_fill(cr);
    endLand(cr, light, rng);
    // Drawn after the land's light so it stays a black silhouette.
    cairo_save(cr);
    cairo_translate(cr, rx, top + 2);
    // One unit is 150, with the origin at the wolf's feet and y negative upwards. The muzzle at
    // (0.5, -1.18) ends up at moonX + 55 and y 155, close to the moon's centre height of 110 to
    // 150.
    cairo_scale(cr, 150, 150);
    setColor(cr, hex(0x0e1016));
    // Sitting: haunch, straight forelegs, chest up to a raised muzzle, tail along the rock.
    ovalPath(cr, -0.25, -0.28, 0.3, 0.26);
    cairo_fill(cr);
    // The tail overlaps the haunch so that both merge into one shape. The parts share one flat
    // colour, so the separate fills leave no visible seams.
    cairo_move_to(cr, -0.45, -0.12);
    cairo_curve_to(cr, -0.7, -0.08, -0.85, -0.04, -0.95, 0);
    cairo_line_to(cr, -0.5, 0);
    cairo_close_path(cr);
    cairo_fill(cr);
    // One outline covers neck, ear, raised muzzle, chest and forelegs. The ear is the point at
    // (0.2, -1.2) and the muzzle the one at (0.5, -1.18).
    cairo_move_to(cr, -0.2, -0.45);
    cairo_curve_to(cr, -0.05, -0.75, 0.05, -0.95, 0.12, -1.05);
    cairo_line_to(cr, 0.2, -1.2);
    cairo_line_to(cr, 0.24, -1.04);
    cairo_line_to(cr, 0.5, -1.18);
    cairo_line_to(cr, 0.48, -1.1);
    cairo_curve_to(cr, 0.36, -0.98, 0.3, -0.9, 0.24, -0.78);
    cairo_curve_to(cr, 0.22, -0.5, 0.2, -0.3, 0.16, 0);
    cairo_line_to(cr, 0.06, 0);
    // Goes up between the legs and down again, leaving a narrow gap so that two forelegs can be
    // seen.
    cairo_line_to(cr, 0.06, -0.3);
    cairo_line_to(cr, -0.02, 0);
    cairo_line_to(cr, -0.1, 0);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_restore(cr);
}

void hikerOnATrail(cairo_t* cr, Random& rng, int, int variant) {
    Light light = lightFor(variant, {Time::Morning, Time::Golden});
    woodsBackdrop(cr, rng, light, 230, hex(0x24503a), hex(0x7aa84a), hex(0x3a6a2a), 0.4);
    // A trail winding up between the trees, marked on a trunk, a walker on it.
    double x0 = rng.range(220, 290);
    cairo_move_to(cr, x0 - 6, 320);
    // Both sides swing the same way, which makes the trail wind. It widens from 14 at the far end
    // to 150 at the bottom.
    cairo_curve_to(cr, x0 - 80, 380, x0 + 100, 440, x0 - 40, 512);
    cairo_line_to(cr, x0 + 110, 512);
    cairo_curve_to(cr, x0 + 180, 440, x0 - 20, 380, x0 + 8, 320);
    cairo_close_path(cr);
    setColor(cr, hex(0xb08a5a));
    cairo_fill(cr);
    for (int i = 0; i < 18; ++i) {
        ovalPath(cr, x0 + rng.range(-40, 100), rng.range(400, 505), rng.range(5, 10), rng.range(3, 5));
        setColor(cr, hex(0x8a7058));
        cairo_fill(cr);
    }
    for (double tx : {40.0, 470.0}) {
        pine(cr, tx, 520, 380, hex(0x1e4a30), hex(0x3a2a1a));
    }
    // A thicker trunk is painted over the right-hand pine, centred on the same x of 470, to give
    // the trail mark a surface. The white and red stripes are 24 wide and stay inside its 30.
    cairo_rectangle(cr, 455, 330, 30, 180);
    setColor(cr, hex(0x4a3020));
    cairo_fill(cr);
    cairo_rectangle(cr, 458, 380, 24, 10);
    setColor(cr, hex(0xffffff));
    cairo_fill(cr);
    cairo_rectangle(cr, 458, 390, 24, 10);
    setColor(cr, hex(0xd82a2a));
    cairo_fill(cr);
    // The walker's feet are at (hx, hy), and the pack and stick are measured from there. The
    // position depends on x0, so the walker stays on the path.
    double hx = x0 + 40, hy = 440;
    // The backpack first, then the walker over it.
    roundedRect(cr, hx - 22, hy - 98, 26, 44, 8);
    setColor(cr, hex(0xe07a20));
    cairo_fill(cr);
    // Drawn over the pack, whose right edge reaches 4 past the centre line. The overlap hides that
    // edge, so the pack appears to hang on the back.
    person(cr, hx, hy, 110, hex(0x2a4a8a), 0.3);
    setColor(cr, hex(0x6a4a2a));
    cairo_set_line_width(cr, 2.5);
    cairo_move_to(cr, hx + 22, hy - 60);
    cairo_line_to(cr, hx + 34, hy);
    cairo_stroke(cr);
    endLand(cr, light, rng);
}

void ropeSwingOverAPond(cairo_t* cr, Random& rng, int, int variant) {
    Light light = lightFor(variant, {Time::Golden, Time::Noon});
    woodsBackdrop(cr, rng, light, 240, hex(0x2a5034), hex(0x8ab04a), hex(0x4a7a2a), 0.7);
    // A still pond in the woods, the sky in it, and a swing from a leaning tree.
    ovalPath(cr, 280, 420, 230, 60);
    Pattern water(cairo_pattern_create_linear(0, 360, 0, 480));
    // The gradient runs from 360 to 480, the exact height of the pond. Its top colour is half the
    // horizon's, so the water follows the time of day.
    addStops(water.get(), {{0, mix(light.horizon, hex(0x6ab0d0), 0.5)}, {1, hex(0x1a5a7a)}});
    cairo_set_source(cr, water.get());
    cairo_fill(cr);
    setColor(cr, hex(0xffffff), 0.5);
    cairo_set_line_width(cr, 1.5);
    for (int i = 0; i < 12; ++i) {
        double x = rng.range(100, 460), y = rng.range(380, 460), l = rng.range(8, 24);
        cairo_move_to(cr, x - l, y);
        cairo_line_to(cr, x + l, y);
    }
    cairo_stroke(cr);
    // The leaning trunk starts on the bottom edge, 60 wide, and narrows to a tip near (200, 120).
    // The foliage drawn afterwards covers that tip.
    cairo_move_to(cr, 0, 512);
    cairo_curve_to(cr, 40, 400, 60, 250, 200, 120);
    cairo_line_to(cr, 214, 136);
    cairo_curve_to(cr, 90, 260, 80, 400, 60, 512);
    cairo_close_path(cr);
    setColor(cr, hex(0x4a3222));
    cairo_fill(cr);
    for (int i = 0; i < 30; ++i) {
        roundPath(cr, 200 + rng.range(-120, 140), 100 + rng.range(-70, 50), rng.range(24, 42));
        setColor(cr, hsv(rng.range(85, 120), 0.6, rng.range(0.35, 0.75)));
        cairo_fill(cr);
    }
    double sx = rng.range(240, 300), sy = 330;
    setColor(cr, hex(0xe8d8a8));
    cairo_set_line_width(cr, 2.5);
    // The rope starts at a fixed point near the tip of the trunk and ends at the seat. The seat is
    // 50 to 110 to the right of that point, so the rope slants as if caught in mid swing.
    cairo_move_to(cr, 190, 140);
    cairo_line_to(cr, sx, sy);
    cairo_stroke(cr);
    ovalPath(cr, sx, sy, 10, 6);
    setColor(cr, hex(0x6a4a2a));
    cairo_fill(cr);
    // The feet are 20 below the seat, so the figure covers the seat and the lower end of the rope.
    person(cr, sx, sy + 20, 56, hex(0xe04a3a), 1);
    grassTufts(cr, 0, 470, kSide, 42, 80, hex(0x5a8a34), rng);
    endLand(cr, light, rng);
}

void pineCones(cairo_t* cr, Random& rng, int, int variant) {
    Light light = lightFor(variant, {Time::Golden, Time::Noon});
    // On the ground among the needles, the trunks behind rising out of the picture.
    fillVertical(cr, 0, 0, kSide, kSide, {{0, hex(0xb8d8a8)}, {0.45, hex(0x4a6a3a)}, {1, hex(0x6a4a2a)}});
    light.sunX = rng.range(100, 400);
    beginLand(cr);
    for (int i = 0; i < 5; ++i) {
        double x = rng.range(0, kSide), w = rng.range(30, 70);
        // The trunks end at 250 and the ground starts at 240, so the ground painted next hides
        // their cut ends.
        cairo_rectangle(cr, x - w / 2, -10, w, 260);
        setColor(cr, shade(hex(0x5a3a26), rng.range(-0.2, 0.3)));
        cairo_fill(cr);
    }
    fillVertical(cr, 0, 240, kSide, 272, {{0, hex(0xd0a060)}, {1, hex(0x8a5a2a)}});
    setColor(cr, hex(0xf0c888), 0.8);
    cairo_set_line_width(cr, 1.2);
    for (int i = 0; i < 500; ++i) {
        // Needles lengthen with depth, from about 4 at the back to 17.6 at the bottom edge. The
        // vertical part is reduced to 0.4, so they look as if they lie flat on the ground.
        double x = rng.uniform() * kSide, y = rng.range(245, 512), a = rng.range(0, M_PI), l = 4 + (y - 240) * 0.05;
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + std::cos(a) * l, y + std::sin(a) * l * 0.4);
    }
    // All 500 needles go into one stroke, so the partly transparent colour does not build up where
    // they cross.
    cairo_stroke(cr);
    // Cones lying every way, scales in rows lit along their tops.
    for (int i = 0; i < 4; ++i) {
        double x = 70 + i * 120 + rng.range(-20, 20), y = rng.range(330, 470), t = (y - 300) / 200;
        // Nearer cones are longer, between 99 and 141 over the possible heights, and each is
        // turned by up to 0.8 radians either way.
        double len = 90 + 60 * t, a = rng.range(-0.8, 0.8);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, a);
        for (int row = 0; row < 8; ++row) {
            // Places eight rows of scales along the cone's axis, with the half thickness following
            // part of a sine. For a length of 100 it is 6.5 in row 0, 21.7 in row 3 and 5.3 in row
            // 7, so the cone bulges in the middle and tapers at both ends.
            double u = row / 7.0, cx = -len * 0.5 + u * len, rr = len * 0.22 * std::sin(0.3 + u * 2.6);
            for (int k = -1; k <= 1; ++k) {
                ovalPath(cr, cx, k * rr * 0.6, len * 0.09, rr * 0.5);
                setColor(cr, shade(hex(0x4a2410), 0.1 * k - 0.05 * u));
                cairo_fill(cr);
                // A small light spot on each scale, moved up and along the axis, makes it look
                // raised. The offsets are in the cone's turned frame, so the light turns with it.
                ovalPath(cr, cx + len * 0.04, k * rr * 0.6 - rr * 0.15, len * 0.04, rr * 0.22);
                setColor(cr, hex(0xc8803a), 0.9);
                cairo_fill(cr);
            }
        }
        cairo_restore(cr);
    }
    endLand(cr, light, rng);
    lightShafts(cr, rng, light.sunX, -30, 3, 0.1);
}

void rabbitAtItsBurrow(cairo_t* cr, Random& rng, int, int variant) {
    Light light = lightFor(variant, {Time::Morning, Time::Golden});
    woodsBackdrop(cr, rng, light, 250, hex(0x2a5234), hex(0x8ab84a), hex(0x4a7a28), 0.5);
    // A grassy bank with the burrow's mouth; the rabbit sits up in front of it.
    double bx = rng.range(150, 240);
    cairo_move_to(cr, -10, 470);
    // The bank's outline runs past both sides and the bottom of the picture, so it shows just its
    // curved top.
    cairo_curve_to(cr, 100, 300, 360, 300, 522, 420);
    cairo_line_to(cr, 522, 522);
    cairo_line_to(cr, -10, 522);
    cairo_close_path(cr);
    setColor(cr, hex(0x6a9a3a));
    cairo_fill(cr);
    ovalPath(cr, bx, 400, 50, 34);
    setColor(cr, hex(0x1a1208));
    cairo_fill(cr);
    ovalPath(cr, bx, 432, 66, 14);
    setColor(cr, hex(0x8a6a40));
    cairo_fill(cr);
    // The rabbit is built from u, its overall scale, around the point (rx, gy) on the ground. It
    // stays 130 to the right of the burrow's centre, so it does not hide the dark mouth.
    double rx = bx + 130, gy = 470, u = 110;
    setColor(cr, hex(0x8a6a4a));
    ovalPath(cr, rx, gy - u * 0.4, u * 0.42, u * 0.4);
    // The source colour stays in place after a fill, so body, foot and head share the one set
    // above.
    cairo_fill(cr);
    ovalPath(cr, rx + u * 0.3, gy - u * 0.06, u * 0.24, u * 0.07);
    cairo_fill(cr);
    roundPath(cr, rx + u * 0.18, gy - u * 0.88, u * 0.2);
    cairo_fill(cr);
    // The two ears differ in a single value, which sets both position and tilt. At u = 110 they
    // stand 5.5 and 22 to the right of rx and are turned by -0.35 and -0.05 radians, so they
    // spread slightly.
    for (double k : {-0.05, 0.1}) {
        cairo_save(cr);
        cairo_translate(cr, rx + u * (0.1 + k), gy - u * 1.02);
        cairo_rotate(cr, -0.25 + k * 2);
        // Drawn upwards from the origin, so the turn happens around the root of the ear and it
        // stays attached to the head.
        ovalPath(cr, 0, -u * 0.22, u * 0.06, u * 0.24);
        cairo_restore(cr);
        setColor(cr, hex(0x8a6a4a));
        cairo_fill(cr);
    }
    roundPath(cr, rx - u * 0.4, gy - u * 0.3, u * 0.1);
    setColor(cr, hex(0xf4f0e8));
    cairo_fill(cr);
    roundPath(cr, rx + u * 0.26, gy - u * 0.92, u * 0.035);
    setColor(cr, hex(0x100808));
    cairo_fill(cr);
    ovalPath(cr, rx + u * 0.12, gy - u * 0.35, u * 0.16, u * 0.22);
    setColor(cr, hex(0xb09070));
    cairo_fill(cr);
    grassTufts(cr, 0, 460, kSide, 52, 90, hex(0x4a7a2a), rng);
    for (int i = 0; i < 12; ++i) {
        flower(cr, rng.uniform() * kSide, rng.range(440, 505), rng.range(4, 7), 5, hex(0xf8f4a0), hex(0xe0a020), rng.range(0, 6.28));
    }
    endLand(cr, light, rng);
}

void beaverDam(cairo_t* cr, Random& rng, int, int variant) {
    Light light = lightFor(variant, {Time::Golden, Time::Morning});
    woodsBackdrop(cr, rng, light, 220, hex(0x2a4a30), hex(0x6a9a40), hex(0x3a6a28), 0.4);
    // The pond held back by the dam, and the creek running on below it.
    cairo_rectangle(cr, 0, 300, kSide, 80);
    Pattern pond(cairo_pattern_create_linear(0, 300, 0, 380));
    addStops(pond.get(), {{0, mix(light.horizon, hex(0x6ab0c8), 0.5)}, {1, hex(0x2a6a80)}});
    // The pond spans 300 to 380, and the sticks painted next cover its lower edge.
    cairo_set_source(cr, pond.get());
    cairo_fill(cr);
    // Sticks are stroked one by one because colour and thickness change from one to the next. A
    // slope of up to 14 either way gives the tangled look of a dam.
    for (int i = 0; i < 90; ++i) {
        double x = rng.range(-20, kSide), y = rng.range(372, 400), l = rng.range(40, 110);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + l, y + rng.range(-14, 14));
        setColor(cr, shade(hex(0x7a5a3a), rng.range(-0.35, 0.3)));
        cairo_set_line_width(cr, rng.range(3, 7));
        cairo_stroke(cr);
    }
    // The creek is painted after the sticks and cuts off the ends that hang below 405, which gives
    // the dam a clear foot.
    cairo_rectangle(cr, 0, 405, kSide, 107);
    Pattern creek(cairo_pattern_create_linear(0, 405, 0, 512));
    addStops(creek.get(), {{0, hex(0x3a8aa0)}, {1, hex(0x1a4a60)}});
    cairo_set_source(cr, creek.get());
    cairo_fill(cr);
    setColor(cr, hex(0xffffff), 0.55);
    cairo_set_line_width(cr, 1.5);
    for (int i = 0; i < 20; ++i) {
        double x = rng.uniform() * kSide, y = rng.range(410, 505), l = rng.range(8, 26);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + l, y);
    }
    cairo_stroke(cr);
    // The beaver swimming in the pond, its wake spreading behind it.
    double bx = rng.range(180, 330), by = 335;
    setColor(cr, hex(0xffffff), 0.6);
    // The wake is a V that meets at the beaver's centre. It is drawn before the body, which hides
    // the point where the lines join.
    cairo_move_to(cr, bx - 90, by - 14);
    cairo_line_to(cr, bx, by);
    cairo_line_to(cr, bx - 90, by + 14);
    cairo_stroke(cr);
    ovalPath(cr, bx, by, 30, 11);
    setColor(cr, hex(0x5a3a22));
    cairo_fill(cr);
    // The head keeps the body's brown, as the source colour has not changed since.
    roundPath(cr, bx + 24, by - 6, 12);
    cairo_fill(cr);
    roundPath(cr, bx + 30, by - 9, 2.5);
    setColor(cr, hex(0x000000));
    cairo_fill(cr);
    endLand(cr, light, rng);
}

void antHill(cairo_t* cr, Random& rng, int, int variant) {
    Light light = lightFor(variant, {Time::Noon, Time::Golden});
    woodsBackdrop(cr, rng, light, 200, hex(0x1e4a30), hex(0x6a8a3a), hex(0x3a5a22), 0.1);
    // The pine is drawn before the mound, which hides part of its foot, so the ant hill appears to
    // lean against it.
    pine(cr, 110, 470, 420, hex(0x1e4a30), hex(0x4a2e1a));
    // A great mound of needles, lit on one side, ants streaming up it.
    double mx = rng.range(280, 330);
    cairo_move_to(cr, mx - 200, 480);
    // With both control points at y 300, the curve peaks at 345, which is 135 above the ground
    // line at 480.
    cairo_curve_to(cr, mx - 150, 300, mx + 150, 300, mx + 210, 480);
    cairo_close_path(cr);
    Pattern mound(cairo_pattern_create_linear(mx - 200, 0, mx + 210, 0));
    addStops(mound.get(), {{0, hex(0xc89050)}, {0.5, hex(0x8a5a2a)}, {1, hex(0x4a2e14)}});
    cairo_set_source(cr, mound.get());
    cairo_fill(cr);
    cairo_set_line_width(cr, 1.4);
    for (int i = 0; i < 500; ++i) {
        // The sine repeats the mound's profile: 150 * 0.9 gives the same peak of 135. Needles are
        // drawn between this height and the ground, so they stay close to the slope. Changing the
        // mound's curve means changing this too.
        double t = rng.uniform(), x = mx - 180 + t * 380, top = 480 - 150 * std::sin(t * M_PI) * 0.9;
        double y = rng.range(top, 480), a = rng.range(0, M_PI);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + std::cos(a) * 6, y + std::sin(a) * 3);
        // The shade differs from needle to needle, so the stroke has to be inside the loop.
        setColor(cr, shade(hex(0xa06a34), rng.range(-0.4, 0.4)));
        cairo_stroke(cr);
    }
    for (int i = 0; i < 40; ++i) {
        // The ants follow the same profile but reach at most 0.9 * 140 = 126 at the middle, below
        // the peak of 135, so none walks in the air above the top.
        double t = rng.range(0.05, 0.95), x = mx - 180 + t * 380, y = 480 - 140 * std::sin(t * M_PI) * rng.range(0.2, 0.9);
        ovalPath(cr, x, y, 3.2, 1.8);
        // A second, smaller oval 4 ahead of the first makes a two-part body.
        ovalPath(cr, x + 4, y, 2.2, 1.8);
        setColor(cr, hex(0x140a06));
        cairo_fill(cr);
    }
    grassTufts(cr, 0, 470, kSide, 42, 80, hex(0x4a7a2a), rng);
    endLand(cr, light, rng);
}

void doorInATree(cairo_t* cr, Random& rng, int, int variant) {
    Light light = lightFor(variant, {Time::Golden, Time::Dusk});
    woodsBackdrop(cr, rng, light, 240, hex(0x24402e), hex(0x6a8a3a), hex(0x34521e), 0.5);
    // An old oak's foot filling the picture, with a little round door between its roots.
    double tx = rng.range(230, 280);
    cairo_move_to(cr, tx - 230, 512);
    // The foot spreads to 470 at the bottom while the trunk is 220 wide at the top, which makes
    // the roots fill the foreground.
    cairo_curve_to(cr, tx - 120, 470, tx - 130, 300, tx - 110, -10);
    cairo_line_to(cr, tx + 110, -10);
    cairo_curve_to(cr, tx + 120, 300, tx + 130, 470, tx + 240, 512);
    cairo_close_path(cr);
    Pattern bark(cairo_pattern_create_linear(tx - 200, 0, tx + 200, 0));
    addStops(bark.get(), {{0, hex(0x3a2a1e)}, {0.4, hex(0x7a5a40)}, {1, hex(0x22180e)}});
    cairo_set_source(cr, bark.get());
    cairo_fill(cr);
    setColor(cr, hex(0x22180e), 0.6);
    cairo_set_line_width(cr, 3);
    for (int i = 0; i < 44; ++i) {
        double x = tx + rng.range(-105, 105), y = rng.range(-10, 380);
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + 6, y + 30, x - 6, y + 60, x + 3, y + 90);
    }
    cairo_stroke(cr);
    // Ivy climbing the trunk, and pale lichen: every stretch of bark its own.
    for (int v = 0; v < 2; ++v) {
        double x = tx + (v == 0 ? -80 : 70), y = 520;
        // Ivy grows by wandering upwards from below the edge. A step rises 24 to 40, so the loop
        // ends after 14 to 23 steps, once y is past the top edge.
        while (y > -10) {
            double nx = x + rng.range(-22, 22), ny = y - rng.range(24, 40);
            setColor(cr, hex(0x2a3a1a));
            cairo_set_line_width(cr, 2);
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, nx, ny);
            cairo_stroke(cr);
            for (int k = 0; k < 3; ++k) {
                ovalPath(cr, nx + rng.range(-14, 14), ny + rng.range(-8, 8), rng.range(6, 10), rng.range(5, 8));
                setColor(cr, hsv(rng.range(85, 120), 0.65, rng.range(0.35, 0.75)));
                cairo_fill(cr);
            }
            // The end of this piece becomes the start of the next, which keeps the stem unbroken.
            x = nx;
            y = ny;
        }
    }
    for (int i = 0; i < 10; ++i) {
        ovalPath(cr, tx + rng.range(-90, 90), rng.range(0, 380), rng.range(8, 18), rng.range(5, 10));
        setColor(cr, hex(0xb8c8a0), 0.7);
        cairo_fill(cr);
    }
    // The ground level of the door. The window, lantern and mushrooms are placed from it and tx,
    // including those drawn after endLand.
    double dy = 440;
    cairo_move_to(cr, tx - 40, dy);
    cairo_line_to(cr, tx - 40, dy - 70);
    // The arch joins the two sides: its radius of 40 equals half the door's width. From one half
    // turn to two the arc passes over the top, as y grows downwards.
    cairo_arc(cr, tx, dy - 70, 40, M_PI, 2 * M_PI);
    cairo_line_to(cr, tx + 40, dy);
    cairo_close_path(cr);
    setColor(cr, hex(0xc8322a));
    cairo_fill(cr);
    roundPath(cr, tx + 24, dy - 50, 5);
    setColor(cr, hex(0xf0c040));
    cairo_fill(cr);
    // The dark disc of radius 22 becomes the window's frame. The lit pane of radius 17 comes after
    // endLand and leaves a rim of 5 visible.
    roundPath(cr, tx, dy - 190, 22);
    setColor(cr, hex(0x2a1a10));
    cairo_fill(cr);
    endLand(cr, light, rng);
    // Lamplight in the round window and on the step.
    roundPath(cr, tx, dy - 190, 17);
    setColor(cr, hex(0xffd878));
    cairo_fill(cr);
    roundGlow(cr, tx, dy - 190, 60, hex(0xffc060), 0.4);
    // The lantern's glow is laid down first, with the dark case and the bright flame on top. All
    // three are centred on tx - 80 or next to it.
    roundGlow(cr, tx - 80, dy + 10, 30, hex(0xffc060), 0.6);
    cairo_rectangle(cr, tx - 84, dy - 20, 8, 26);
    setColor(cr, hex(0x3a3a3a));
    cairo_fill(cr);
    roundPath(cr, tx - 80, dy - 10, 5);
    setColor(cr, hex(0xffe090));
    cairo_fill(cr);
    // Four mushrooms to the right of the door, with every second one 8 lower. They come after
    // endLand, so like the lamp they keep their full colour at dusk.
    for (int i = 0; i < 4; ++i) mushroom(cr, tx + 80 + i * 22, dy + 30 + (i % 2) * 8, 24, hex(0xd84a2a), true);
}

void fallenTreeOverARavine(cairo_t* cr, Random& rng, int, int variant) {
    Light light = lightFor(variant, {Time::Noon, Time::Morning});
    double sunX = rng.range(100, 410), sunY = rng.range(60, 100);
    skyIn(cr, rng, light, 200, sunX, sunY, 26, 0.35);
    beginLand(cr);
    treeRows(cr, rng, 2, 190, 240, mix(hex(0x8ab8a0), light.horizon, 0.35), hex(0x2a5034), light.horizon, 0.4);
    // Two mossy banks with a deep cleft between them, a trunk lying across.
    cairo_move_to(cr, -10, 270);
    cairo_line_to(cr, 190, 280);
    cairo_line_to(cr, 220, 512);
    cairo_line_to(cr, -10, 512);
    cairo_close_path(cr);
    // The second bank is added to the same path. Both are filled together with one gradient, so
    // grass and rock change at the same height on either side.
    cairo_move_to(cr, 522, 260);
    cairo_line_to(cr, 320, 276);
    cairo_line_to(cr, 290, 512);
    cairo_line_to(cr, 522, 512);
    cairo_close_path(cr);
    Pattern rock(cairo_pattern_create_linear(0, 270, 0, 512));
    // The second stop lies at 0.1, about 24 below the top, so the green is a thin layer above the
    // rock.
    addStops(rock.get(), {{0, hex(0x6a8a3a)}, {0.1, hex(0x7a7060)}, {1, hex(0x3a342e)}});
    cairo_set_source(cr, rock.get());
    cairo_fill(cr);
    // The cleft uses the banks' own corner points, which closes the gap between them exactly. If a
    // bank's edge moves, these points must follow.
    cairo_move_to(cr, 190, 280);
    cairo_line_to(cr, 320, 276);
    cairo_line_to(cr, 290, 512);
    cairo_line_to(cr, 220, 512);
    cairo_close_path(cr);
    setColor(cr, hex(0x141a14));
    cairo_fill(cr);
    cairo_move_to(cr, 240, 512);
    cairo_line_to(cr, 255, 380);
    // The water is a narrow triangle. It is not closed by a call, since a fill closes an open
    // outline by itself.
    cairo_line_to(cr, 272, 512);
    setColor(cr, hex(0xc8e8f0), 0.6);
    cairo_fill(cr);
    // The log runs from 60 to 460 and so rests on both banks, well past the gap between 190 and
    // 320.
    roundedRect(cr, 60, 250, 400, 30, 14);
    Pattern log(cairo_pattern_create_linear(0, 250, 0, 280));
    addStops(log.get(), {{0, hex(0x9a7a52)}, {0.5, hex(0x6a4a30)}, {1, hex(0x3a2818)}});
    cairo_set_source(cr, log.get());
    cairo_fill(cr);
    for (int i = 0; i < 16; ++i) {
        ovalPath(cr, rng.range(70, 450), 252 + rng.range(-2, 4), rng.range(10, 22), rng.range(4, 7));
        setColor(cr, hsv(rng.range(80, 110), 0.6, rng.range(0.45, 0.7)));
        cairo_fill(cr);
    }
    // The feet are at 252, just under the log's top edge of 250, and the x range keeps the walker
    // over or close to the gap.
    person(cr, rng.range(200, 320), 252, 64, hex(0xe0a020), 0.9);
    // Ferns stay on their own side: up to 170 here and from 340 in the next line, which leaves the
    // gap clear. The last argument changes sign, so the two groups lean opposite ways.
    for (int i = 0; i < 5; ++i) fern(cr, rng.range(0, 170), rng.range(330, 512), rng.range(60, 100), hex(0x3a7a30), 0.2);
    for (int i = 0; i < 5; ++i) fern(cr, rng.range(340, 512), rng.range(330, 512), rng.range(60, 100), hex(0x3a7a30), -0.2);
    endLand(cr, light, rng);
}

void mossyWell(cairo_t* cr, Random& rng, int, int variant) {
    Light light = lightFor(variant, {Time::Morning, Time::Golden});
    woodsBackdrop(cr, rng, light, 230, hex(0x2a5034), hex(0x7aa848), hex(0x3a6a28), 0.6);
    // The point (wx, wy) is the middle of the well at ground level, and the structure is measured
    // from it.
    double wx = rng.range(220, 290), wy = 440;
    // Two posts and a little roof over a ring of stones, the bucket on its rope.
    for (double k : {-1.0, 1.0}) {
        // The posts reach down to the ground but are drawn first. The roof then covers their tops
        // and the stone ring their feet.
        cairo_rectangle(cr, wx + k * 80 - 6, wy - 200, 12, 200);
    }
    setColor(cr, hex(0x5a3a24));
    cairo_fill(cr);
    cairo_move_to(cr, wx - 120, wy - 190);
    cairo_line_to(cr, wx, wy - 260);
    cairo_line_to(cr, wx + 120, wy - 190);
    cairo_close_path(cr);
    setColor(cr, hex(0x7a3a24));
    cairo_fill(cr);
    setColor(cr, hex(0xd8c8a0));
    cairo_set_line_width(cr, 2);
    cairo_move_to(cr, wx - 80, wy - 170);
    cairo_line_to(cr, wx + 80, wy - 170);
    // The rope drops from the middle of the crossbar to wy - 110, which is where the top of the
    // bucket is drawn.
    cairo_move_to(cr, wx, wy - 170);
    cairo_line_to(cr, wx, wy - 110);
    cairo_stroke(cr);
    roundedRect(cr, wx - 14, wy - 110, 28, 26, 4);
    setColor(cr, hex(0x8a6a40));
    cairo_fill(cr);
    roundedRect(cr, wx - 95, wy - 70, 190, 76, 8);
    setColor(cr, hex(0x6a6660));
    cairo_fill(cr);
    for (int row = 0; row < 3; ++row) {
        for (int i = 0; i < 6; ++i) {
            // The blocks are 28 by 22 on a grid of 31 by 25, so 3 of the dark grey wall shows
            // between them as mortar. The middle row is moved by 14, half a block, to stagger the
            // joints as in real masonry.
            roundedRect(cr, wx - 93 + i * 31 + (row % 2) * 14, wy - 68 + row * 25, 28, 22, 5);
            setColor(cr, shade(hex(0x9a968c), rng.range(-0.25, 0.2)));
            cairo_fill(cr);
        }
    }
    for (int i = 0; i < 16; ++i) {
        // Moss gathers around the upper rim at wy - 70 and hangs down by up to 30, over the blocks
        // already drawn.
        ovalPath(cr, wx + rng.range(-95, 95), wy - 70 + rng.range(-4, 30), rng.range(8, 18), rng.range(4, 8));
        setColor(cr, hsv(rng.range(80, 110), 0.65, rng.range(0.4, 0.65)));
        cairo_fill(cr);
    }
    grassTufts(cr, 0, 450, kSide, 62, 90, hex(0x4a7a2a), rng);
    for (int i = 0; i < 14; ++i) {
        flower(cr, rng.uniform() * kSide, rng.range(450, 505), rng.range(4, 7), 5, hex(0xffffff), hex(0xf0c020), rng.range(0, 6.28));
    }
    endLand(cr, light, rng);
}

} // namespace

// Gives the rest of the program access to the scenes, which are private to this file and can be
// reached just through this table. An entry pairs a wording of the subject with the function that
// paints it, so the two should be changed together.
std::span<const Subject> forestSubjects() {
    static const Subject subjects[] = {
        {"a deer in a clearing", deerInAClearing},
        {"a log cabin in the woods", cabinInTheWoods},
        {"mushrooms on the forest floor", mushroomsOnTheFloor},
        {"a stream through the woods", streamThroughTheWoods},
        {"an owl at night", owlAtNight},
        {"a fox among ferns", foxAmongFerns},
        {"a birch grove", birchGrove},
        {"a campfire under the pines", campfireUnderThePines},
        {"a squirrel in an old oak", squirrelInAnOak},
        {"a snowy forest", snowyForest},
        {"a spider's web in the dew", spiderWebInTheDew},
        {"a treehouse in a beech", treehouse},
        {"a fire lookout tower above the trees", lookoutTower},
        {"giant redwoods", giantRedwoods},
        {"a hedgehog in the fallen leaves", hedgehogInTheLeaves},
        {"a woodpecker on a pine", woodpeckerOnATrunk},
        {"an axe in a chopping stump", axeInAStump},
        {"fiddlehead ferns in spring", fiddleheadFerns},
        {"a bird's nest with blue eggs", nestWithEggs},
        {"wild strawberries", wildStrawberries},
        {"a wolf howling at the moon", wolfHowling},
        {"a hiker on a forest trail", hikerOnATrail},
        {"a rope swing over a pond", ropeSwingOverAPond},
        {"pine cones among the needles", pineCones},
        {"a rabbit at its burrow", rabbitAtItsBurrow},
        {"a beaver dam on the creek", beaverDam},
        {"an ant hill by a pine", antHill},
        {"a little door in an oak", doorInATree},
        {"a fallen tree over a ravine", fallenTreeOverARavine},
        {"an old well in the woods", mossyWell},
    };
    // The span points into the static array and stays valid after the return, because that array
    // lives until the program ends. Its length comes from the array itself, so a new scene needs
    // no count to be updated.
    return subjects;
}

} // namespace tessavel::art
