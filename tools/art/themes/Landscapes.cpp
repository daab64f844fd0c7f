// The subjects of the landscapes quest: country scenes, each with one thing to look at
// (a windmill, a barn, a waterfall) in front of its land and under a sky of its hour.
#include "tools/art/Cairo.h"
#include "tools/art/Subjects.h"
#include "tools/art/Themes.h"
#include "tools/art/themes/PropsA.h"

#include <algorithm>
#include <cmath>

namespace tessavel::art {

namespace {

using namespace propsa;

// A far range of hills or mountains in the haze of the horizon.
std::vector<double> farRange(cairo_t* cr, Random& rng, const Daylight& light, double base, double amplitude,
                             double roughness, Rgb c) {
    // The ridge is built first and returned, so a caller could place things on it with ridgeAt.
    // The roughness does double duty: below 0.4 it also passes true as the flag to fillRidge, the
    // value the rolling lines use. A roughness of 0.35 therefore takes that branch, while 0.5
    // takes the one used for the jagged peaks of the lake scene.
    auto line = ridgeLine(rng, kSide, 5, base, amplitude, roughness);
    // The haze is mixed in before the two shades are taken, so the lighter top and the darker foot
    // both keep the faded tone of distance.
    Rgb f = hazed(c, light, 0.55);
    fillRidge(cr, line, kSide, kSide, roughness < 0.4, shade(f, 0.05), shade(f, -0.12));
    return line;
}

// Scattered wild flowers over the foreground, none at night.
void wildFlowers(cairo_t* cr, Random& rng, const Daylight& light, double top, int count) {
    // Returning here also leaves the random stream untouched, so whatever is drawn after this call
    // gets different numbers at night than by day.
    if (light.night) return;
    for (int i = 0; i < count; ++i) {
        // One number sets both depth and size, which gives the perspective: at t = 0 a flower sits
        // at top with size 2.5, at t = 1 it sits on the lower edge of the picture with size 6.5.
        double t = rng.uniform();
        double x = rng.uniform() * kSide, y = top + t * (kSide - top);
        flower(cr, x, y, 2.5 + 4 * t, 5, lit(hsv(rng.pick(std::vector<double>{0, 50, 300, 200, 30}), 0.6, 1.0), light),
               hex(0xffd24a), rng.range(0, 6.28));
    }
}

// Scatters count birds between y = 40 and maxY, in a pale colour at night and a dark one otherwise
// so that they stand out from the sky. A count of 0 draws nothing and takes no random numbers. The
// callers here keep maxY at 130 or more, well above the fixed lower bound of 40.
void birds(cairo_t* cr, Random& rng, const Daylight& light, double maxY, int count) {
    for (int i = 0; i < count; ++i) {
        bird(cr, rng.range(30, kSide - 30), rng.range(40, maxY), rng.range(9, 18), light.night ? hex(0xc8d4ff) : hex(0x2b2b3a));
    }
}

// Strips of crops across a hill, each strip its own crop.
void fieldStrips(cairo_t* cr, Random& rng, const std::vector<double>& line, const Daylight& light, double hue) {
    // The ridge area becomes the clip, so the strips can be plain bands that overshoot it on both
    // sides. The clip has to be dropped by the restore at the end, or it would cut off everything
    // painted later. Callers fill the land first, because the strips are translucent.
    cairo_save(cr);
    ridgePath(cr, line, kSide, kSide, true);
    cairo_clip(cr);
    // Since y grows downwards, the smallest value is the highest point of the ridge.
    double top = *std::min_element(line.begin(), line.end());
    // The lean is drawn once for the whole hill, which keeps the strips parallel. At 0.8 the right
    // end of each strip lies 48 units lower than its left end.
    double lean = rng.range(-0.8, 0.8);
    // The step to the next strip and the height of this one are drawn independently from the same
    // range. A step of 18 after a height of 34 makes strips overlap by 16, while a step of 34
    // after a height of 18 leaves a gap of 16 where the land shows.
    for (double y = top - 10; y < kSide; y += rng.range(18, 34)) {
        double h = rng.range(18, 34);
        cairo_move_to(cr, -100, y);
        cairo_line_to(cr, kSide + 100, y + lean * 60);
        cairo_line_to(cr, kSide + 100, y + h + lean * 60);
        cairo_line_to(cr, -100, y + h);
        cairo_close_path(cr);
        // Half of the choices follow the hue of the caller and half are fixed. For hue 85 the
        // strip takes 85, 103, 60, 48, 38 or 75.
        double crop = rng.pick(std::vector<double>{hue, hue + 18, hue - 25, 48, 38, 75});
        setColor(cr, lit(hsv(crop, rng.range(0.35, 0.6), rng.range(0.6, 0.88)), light), 0.6);
        // At 0.6 opacity the shading of the hill below still comes through, and overlapping strips
        // blend.
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

// The scenes in this file share one scheme. The variant picks the hour and, for one of its values,
// a mirrored picture; then the scene is painted from back to front, sky first, with no depth test
// but the order of the calls. Moving a call changes what covers what, and adding or removing a
// random draw changes everything placed after it.
void windmillScene(cairo_t* cr, Random& rng, int, int variant) {
    static const Hour hours[] = {Hour::Morning, Hour::Golden, Hour::Night};
    Daylight light = daylight(hours[variant % 3]);
    // Mirroring comes before the first brush stroke, so it holds for the whole scene, and the
    // coordinates below can be written as if the picture were never flipped.
    if (variant == 1) mirror(cr);
    double horizon = rng.range(250, 280);
    skyFor(cr, light, horizon, rng.range(330, 440), rng.range(70, 130), 30, 0.5, rng);
    farRange(cr, rng, light, horizon + 10, 50, 0.35, hsv(150, 0.3, 0.6));
    auto mid = rollingLine(rng, kSide, 48, horizon + 40, 20, 2);
    fillRidge(cr, mid, kSide, kSide, true, lit(hsv(95, 0.45, 0.72), light), lit(hsv(100, 0.5, 0.5), light));
    // The strips follow the same line that was just filled, so they end exactly at the edge of the
    // hill.
    fieldStrips(cr, rng, mid, light, 85);
    // The windmill stands on a knoll of its own.
    double wx = rng.range(150, 210);
    auto knoll = rollingLine(rng, kSide, 48, horizon + 120, 30, 2);
    // Raises the knoll under the windmill by a bell curve centred on wx. The division by size - 1
    // spreads the points from 0 to kSide inclusive, the last one landing on the right edge.
    for (std::size_t i = 0; i < knoll.size(); ++i) {
        double x = kSide * static_cast<double>(i) / static_cast<double>(knoll.size() - 1);
        // Subtracting lifts the land, as y grows downwards. The rise is 60 at wx itself, about 22
        // at a distance of 140 and about 1 at 280, so it fades into the rolling line without a
        // step.
        knoll[i] -= 60 * std::exp(-std::pow((x - wx) / 140, 2));
    }
    fillRidge(cr, knoll, kSide, kSide, true, lit(hsv(105, 0.55, 0.72), light), lit(hsv(110, 0.6, 0.42), light));
    grassTufts(cr, 0, ridgeAt(knoll, kSide, wx), kSide, 200, 90, lit(hsv(105, 0.55, 0.6), light), rng);
    // The foot is read from the raised knoll, so this must follow the loop above. The extra 6
    // sinks it slightly below the ridge, which avoids a gap where the ground slopes.
    windmill(cr, wx, ridgeAt(knoll, kSide, wx) + 6, rng.range(210, 240), rng.range(0, 1.5),
             lit(hex(0xe8dcc8), light), lit(hex(0xf4efe6), light), light.night);
    for (int i = 0; i < 3; ++i) {
        // The trees start at x = 300, to the right of the windmill, which stands at 210 at most.
        double x = rng.range(300, 500);
        treeRound(cr, x, ridgeAt(knoll, kSide, x) + 4, rng.range(40, 70), lit(hsv(110, 0.5, 0.5), light),
                  lit(hex(0x5a3a22), light), rng);
    }
    fencePosts(cr, -10, kSide - 50, kSide + 10, kSide - 70, 28, lit(hex(0x8a6a4a), light));
    wildFlowers(cr, rng, light, kSide - 120, 40);
    birds(cr, rng, light, horizon - 60, light.night ? 0 : 3);
}

// Here variant 2 is the mirrored one. The painting order is far hills, ripe field, farm buildings,
// then the pasture with its bales in front of them.
void farmScene(cairo_t* cr, Random& rng, int, int variant) {
    static const Hour hours[] = {Hour::Noon, Hour::Dusk, Hour::Morning};
    Daylight light = daylight(hours[variant % 3]);
    if (variant == 2) mirror(cr);
    double horizon = rng.range(230, 260);
    skyFor(cr, light, horizon, rng.range(80, 200), rng.range(70, 120), 28, 0.7, rng);
    farRange(cr, rng, light, horizon + 5, 40, 0.3, hsv(120, 0.3, 0.6));
    auto field = rollingLine(rng, kSide, 48, horizon + 30, 10, 2);
    fillRidge(cr, field, kSide, kSide, true, lit(hsv(55, 0.5, 0.85), light), lit(hsv(45, 0.6, 0.6), light));
    fieldStrips(cr, rng, field, light, 55);
    // Barn, silo and farmhouse on the rise.
    double bx = rng.range(230, 280), by = horizon + 110;
    // The silo body is 44 wide and centred on bx - 38, which is where the dome below is placed
    // with its radius of 22. Change these numbers together or the dome will no longer fit.
    cairo_rectangle(cr, bx - 60, by - 150, 44, 150);
    // Both ends have the same y, so the shading runs only across, light on the left and dark on
    // the right, and makes the flat rectangle read as a cylinder.
    Pattern silo(cairo_pattern_create_linear(bx - 60, 0, bx - 16, 0));
    addStops(silo.get(), {{0, lit(hex(0xd8dde2), light)}, {1, lit(hex(0x8a9098), light)}});
    cairo_set_source(cr, silo.get());
    cairo_fill(cr);
    // The callback draws around a local origin that drawRound places at the top centre of the
    // silo. The arc from pi to 2 pi is the upper half, because y points down.
    drawRound(cr, bx - 38, by - 150, [&] {
        cairo_arc(cr, 0, 0, 22, M_PI, 2 * M_PI);
        setColor(cr, lit(hex(0x9aa6b0), light));
        cairo_fill(cr);
    });
    barn(cr, bx - 10, by, 150, hex(0xb8322a), light.night || light.dim < 0.8);
    cottage(cr, bx - 200, by - 15, 80, hex(0xf3e2c7), hex(0x5a4a6a), light.dim < 0.8);
    treeRound(cr, bx + 185, by, 120, lit(hsv(110, 0.5, 0.5), light), lit(hex(0x5a3a22), light), rng);
    // Foreground pasture with round hay bales and a fence.
    auto front = meadow(cr, rng, by + 60, 14, hsv(90, 0.55, 0.75), light, 160);
    // The bales stand about 115 apart and shift by up to 20 each, so neighbouring centres stay at
    // least 75 apart. Their height comes from the pasture line returned by meadow, 20 to 60 below
    // its edge.
    for (int i = 0; i < 4; ++i) {
        // A round bale lying on its side: a drum whose near end faces the viewer.
        double x = 60 + i * 115 + rng.range(-20, 20), y = ridgeAt(front, kSide, x) + rng.range(20, 60);
        // The factor kRound stretches the vertical radius, as for the other round shapes. The
        // horizontal one is cut to 0.55 of r, since the round end is seen at an angle.
        double r = rng.range(22, 30), ry = r * kRound, ex = r * 0.55;
        bool right = rng.chance(0.5);
        // The drum extends 1.3 r to the right or to the left of x, while its visible end stays
        // centred on x. The end is painted after the body and so covers the body's edge there.
        double bodyX = right ? x - r * 1.3 : x;
        roundedRect(cr, bodyX, y - ry, r * 1.3, ry * 2, ry * 0.25);
        Pattern body(cairo_pattern_create_linear(0, y - ry, 0, y + ry));
        addStops(body.get(), {{0, lit(hex(0xe0b860), light)}, {1, lit(hex(0x9a7430), light)}});
        cairo_set_source(cr, body.get());
        cairo_fill(cr);
        // A unit circle is drawn under a scale to get an ellipse. Restoring drops the scale but
        // keeps the path, as the path is not part of the state that cairo saves.
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, ex, ry);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        setColor(cr, lit(hex(0xf0d488), light));
        cairo_fill(cr);
        // Rings at a quarter, a half and three quarters of the end suggest rolled straw. The scale
        // is undone before the stroke, so the pen keeps an even width of 1.4 instead of being
        // squashed with the ellipse.
        for (double k = 0.25; k < 1.0; k += 0.25) {
            cairo_save(cr);
            cairo_translate(cr, x, y);
            cairo_scale(cr, ex * k, ry * k);
            cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
            cairo_restore(cr);
        }
        setColor(cr, lit(hex(0xa88038), light), 0.7);
        cairo_set_line_width(cr, 1.4);
        cairo_stroke(cr);
    }
    fencePosts(cr, -10, kSide - 30, kSide + 10, kSide - 10, 34, lit(hex(0xeee8dc), light));
    wildFlowers(cr, rng, light, kSide - 90, 30);
    birds(cr, rng, light, horizon - 70, 4);
}

// The river is one outline that is used for three purposes: its stroke gives the banks, its clip
// holds the water, and its area tells the trees where they may not stand.
void riverScene(cairo_t* cr, Random& rng, int, int variant) {
    static const Hour hours[] = {Hour::Morning, Hour::Golden, Hour::Night};
    Daylight light = daylight(hours[variant % 3]);
    if (variant == 1) mirror(cr);
    double horizon = rng.range(200, 230);
    double sunX = rng.range(200, 320);
    skyFor(cr, light, horizon, sunX, rng.range(70, 120), 30, 0.5, rng);
    farRange(cr, rng, light, horizon + 10, 90, 0.5, hsv(220, 0.25, 0.6));
    // The second range starts 20 lower, is less high and less rough, and is painted over the
    // first, so it reads as the nearer one.
    farRange(cr, rng, light, horizon + 30, 50, 0.3, hsv(140, 0.35, 0.55));
    // The valley floor, then the river from a thread at the horizon to a broad bend in front.
    fillVertical(cr, 0, horizon + 25, kSide, kSide, {{0, lit(hsv(100, 0.45, 0.65), light)}, {1, lit(hsv(95, 0.6, 0.55), light)}});
    // A flat line of 49 equal heights lets fieldStrips work on the level valley floor as if it
    // were a ridge.
    std::vector<double> floor(49, horizon + 25);
    fieldStrips(cr, rng, floor, light, 95);
    // By day the water takes on a fifth of the colour of the upper sky. At night a fixed blue is
    // used instead of a lit one.
    Rgb water = light.night ? hex(0x2a4a7a) : mix(lit(hex(0x4aa0d8), light), light.top, 0.2);
    double cx = rng.range(230, 280);
    // The outline is rebuilt on each call because stroking or filling clears the current path in
    // cairo. It begins with an empty path, so nothing left over can join it.
    auto riverPath = [&] {
        cairo_new_path(cr);
        // Down the left side, across the bottom and back up the right side. The width grows from 8
        // at the horizon to 50 at y = 360 and 350 at y = 512, which carries the perspective.
        cairo_move_to(cr, cx - 4, horizon + 28);
        cairo_curve_to(cr, cx - 80, horizon + 80, cx + 120, horizon + 140, cx + 30, 360);
        cairo_curve_to(cr, cx - 60, 420, cx - 200, 450, cx - 230, 512);
        cairo_line_to(cr, cx + 120, 512);
        cairo_curve_to(cr, cx + 40, 460, cx + 110, 410, cx + 80, 360);
        cairo_curve_to(cr, cx + 170, horizon + 140, cx - 50, horizon + 80, cx + 4, horizon + 28);
        cairo_close_path(cr);
    };
    // Grass banks a little wider than the water.
    riverPath();
    setColor(cr, lit(hsv(90, 0.5, 0.5), light));
    // A stroke is centred on the outline, so half of its 8 units lie outside the river. The inner
    // half is covered when the water is painted next.
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    riverPath();
    cairo_save(cr);
    // The path is preserved because the fill below still needs it. The clip stays on for the
    // glints, which are scattered over the full width and show only where there is water.
    cairo_clip_preserve(cr);
    Pattern p(cairo_pattern_create_linear(0, horizon, 0, kSide));
    addStops(p.get(), {{0, shade(light.horizon, 0.1)}, {0.5, water}, {1, shade(water, -0.25)}});
    cairo_set_source(cr, p.get());
    cairo_fill(cr);
    for (int i = 0; i < 40; ++i) {
        // Glints lengthen towards the viewer: 8.5 wide at 30 below the horizon, 34 wide at 200
        // below.
        double y = rng.range(horizon + 30, kSide), w = 4 + (y - horizon) * 0.15;
        cairo_rectangle(cr, rng.range(0, kSide), y, w, 1.5);
        setColor(cr, shade(light.sunCore, 0.2), 0.5);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    cairo_new_path(cr);
    // Trees and hedges along the banks, larger towards the viewer.
    for (int i = 0; i < 26; ++i) {
        // Squaring t crowds the trees towards the horizon and shrinks them there. At t = 0.5 a
        // tree stands 100 below the horizon and is 36.5 high; at t = 1 it stands 295 below and is
        // 104 high.
        double t = rng.uniform(), y = horizon + 35 + t * t * 260, x = rng.uniform() * kSide;
        double h = 14 + 90 * t * t;
        // Trees stand on the banks, never in the river.
        riverPath();
        // Three points are tested against the river outline: just below the foot and 30 percent of
        // the height to either side. For a tree 50 high that is 15 each way, so the crown stays
        // mostly clear of the water too.
        bool wet = cairo_in_fill(cr, x, y + 4) || cairo_in_fill(cr, x - h * 0.3, y) || cairo_in_fill(cr, x + h * 0.3, y);
        // The outline was only built for the test. It must be cleared before a tree is drawn, or
        // it could become part of the next shape that is filled.
        cairo_new_path(cr);
        // A rejected tree is dropped, not moved, so fewer than 26 may appear.
        if (wet) continue;
        Rgb leaves = lit(hsv(rng.range(90, 140), 0.5, rng.range(0.35, 0.55)), light);
        if (rng.chance(0.5)) treeRound(cr, x, y, h, leaves, lit(hex(0x5a3a22), light), rng);
        else pine(cr, x, y, h, leaves, lit(hex(0x4a3020), light));
    }
    auto bank = rollingLine(rng, kSide, 48, kSide - 40, 20, 2);
    // The near bank is painted over the lower end of the river, which closes the foreground.
    fillRidge(cr, bank, kSide, kSide, true, lit(hsv(95, 0.55, 0.55), light), lit(hsv(100, 0.6, 0.35), light));
    grassTufts(cr, 0, kSide - 70, kSide, 70, 120, lit(hsv(95, 0.55, 0.6), light), rng);
    cottage(cr, rng.range(40, 110), horizon + 150, 56, hex(0xf3e2c7), hex(0xc0392b), light.night);
    wildFlowers(cr, rng, light, kSide - 45, 25);
    birds(cr, rng, light, horizon - 50, light.night ? 0 : 3);
}

// The cliffs come first, then the falling water over the notch, then the pool over the foot of
// both, and last the spray and the rocks in front. Each layer hides the rough ends of the one
// before.
void waterfallScene(cairo_t* cr, Random& rng, int, int variant) {
    static const Hour hours[] = {Hour::Noon, Hour::Morning, Hour::Dusk};
    Daylight light = daylight(hours[variant % 3]);
    if (variant == 1) mirror(cr);
    skyFor(cr, light, 150, rng.range(360, 460), rng.range(40, 80), 24, 0.6, rng);
    farRange(cr, rng, light, 160, 60, 0.45, hsv(210, 0.2, 0.55));
    // Cliffs on both sides of a notch the water falls through.
    double fx = rng.range(200, 260), fw = rng.range(50, 70), lip = rng.range(120, 150), pool = 390;
    Rgb rock = lit(hex(0x8a7a6a), light), rockDark = lit(hex(0x4a4038), light);
    // One body serves both cliffs: side is -1 for the left and 1 for the right, and multiplying by
    // it turns an offset away from the notch. The outer edge lies 5 units beyond the picture so
    // that no gap shows there.
    for (int side : {-1, 1}) {
        double edge = side < 0 ? fx - fw / 2 : fx + fw / 2, outer = side < 0 ? -5 : kSide + 5;
        cairo_move_to(cr, outer, lip - 30 - rng.range(0, 40));
        cairo_line_to(cr, edge + side * 30, lip - 10);
        cairo_line_to(cr, edge, lip);
        // The wall leans 4 units in towards the water at its foot. The sheet of water painted
        // later covers that overlap, so no sky shows between rock and water.
        cairo_line_to(cr, edge - side * 4, pool);
        cairo_line_to(cr, outer, pool);
        cairo_close_path(cr);
        // The gradient runs from the outer edge to the notch and is darkest beside the water,
        // which makes the bright fall stand out on both sides.
        Pattern p(cairo_pattern_create_linear(outer, 0, edge, 0));
        addStops(p.get(), {{0, shade(rock, 0.1)}, {1, rockDark}});
        cairo_set_source(cr, p.get());
        cairo_fill(cr);
        // Ledges and cracks in the rock.
        for (int i = 0; i < 14; ++i) {
            double y = rng.range(lip, pool), x0 = side < 0 ? rng.range(0, edge - 20) : rng.range(edge + 20, kSide);
            cairo_move_to(cr, x0, y);
            // With -side a crack runs towards the notch, and from 20 short of the edge it can go
            // up to 40 past it. The sheet of water, at least 50 wide, is painted over the notch
            // afterwards.
            cairo_line_to(cr, x0 + rng.range(20, 60) * -side, y + rng.range(-4, 8));
            setColor(cr, shade(rockDark, -0.3), 0.6);
            cairo_set_line_width(cr, rng.range(1.5, 3.5));
            cairo_stroke(cr);
        }
        // Moss and trees along the cliff tops.
        for (int i = 0; i < 6; ++i) {
            double x = side < 0 ? rng.range(0, edge) : rng.range(edge, kSide);
            // The feet vary from 5 below the lip to 25 above it, so the trees do not stand in a
            // straight line.
            pine(cr, x, lip - rng.range(-5, 25), rng.range(30, 60), lit(hsv(140, 0.5, 0.35), light), rockDark);
        }
        for (int i = 0; i < 5; ++i) {
            double x = side < 0 ? rng.range(0, edge - 10) : rng.range(edge + 10, kSide);
            bush(cr, x, rng.range(lip + 40, pool - 10), rng.range(30, 50), lit(hsv(110, 0.5, 0.45), light), rng);
        }
    }
    // The falling water: bright streaks over a blue sheet.
    Rgb water = lit(hex(0xbfe6f5), light);
    cairo_rectangle(cr, fx - fw / 2, lip, fw, pool - lip);
    Pattern sheet(cairo_pattern_create_linear(fx - fw / 2, 0, fx + fw / 2, 0));
    addStops(sheet.get(), {{0, shade(water, -0.2)}, {0.5, shade(water, 0.2)}, {1, shade(water, -0.3)}});
    cairo_set_source(cr, sheet.get());
    cairo_fill(cr);
    for (int i = 0; i < 18; ++i) {
        // Streaks begin up to 60 below the lip and are 80 to 250 long, so some reach below the
        // pool line. The pool is painted next and covers their ends.
        double x = fx - fw / 2 + rng.uniform() * fw, y0 = lip + rng.range(0, 60);
        cairo_move_to(cr, x, y0);
        cairo_line_to(cr, x + rng.range(-2, 2), y0 + rng.range(80, 250));
        setColor(cr, hex(0xffffff), rng.range(0.4, 0.8));
        cairo_set_line_width(cr, rng.range(1.5, 4));
        cairo_stroke(cr);
    }
    // The pool, its spray and the rocks in front.
    waterBody(cr, rng, pool, kSide, lit(hex(0x1a5a6a), light), lit(hex(0x6ac0d0), light), fx, hex(0xffffff), 0.6);
    // The spray has to follow the pool, since it lies over the line where the fall meets the
    // water. Eight faint glows overlap into one uneven cloud around fx.
    for (int i = 0; i < 8; ++i) glow(cr, fx + rng.range(-60, 60), pool + rng.range(-10, 20), rng.range(30, 60), hex(0xffffff), 0.35);
    for (int i = 0; i < 7; ++i) {
        double x = rng.uniform() * kSide, y = rng.range(440, 520), s = rng.range(20, 45);
        cairo_move_to(cr, x - s, y);
        // Both control points lie above a flat base, and the curve reaches only part of their
        // height: a rock with s = 40 is 80 wide and about 25 high.
        cairo_curve_to(cr, x - s, y - s * 0.8, x + s, y - s * 0.9, x + s, y);
        cairo_close_path(cr);
        Pattern rp(cairo_pattern_create_linear(x - s, y - s, x + s, y));
        addStops(rp.get(), {{0, shade(rock, 0.2)}, {1, rockDark}});
        cairo_set_source(cr, rp.get());
        cairo_fill(cr);
    }
    for (int i = 0; i < 4; ++i) {
        double x = rng.range(0, kSide), y = rng.range(470, 515);
        // Seven leaves grow from one point. The angle -pi/2 is straight up, and 1.1 radians to
        // either side opens the fan by about 63 degrees each way.
        for (int k = 0; k < 7; ++k) leaf(cr, x, y, rng.range(20, 36), -M_PI / 2 + rng.range(-1.1, 1.1), lit(hsv(120, 0.6, 0.5), light));
    }
}

void lakeScene(cairo_t* cr, Random& rng, int, int variant) {
    static const Hour hours[] = {Hour::Dusk, Hour::Morning, Hour::Night};
    Daylight light = daylight(hours[variant % 3]);
    if (variant == 1) mirror(cr);
    double shore = rng.range(250, 280);
    double sunX = rng.range(150, 360), sunY = rng.range(80, 140);
    skyFor(cr, light, shore - 20, sunX, sunY, 28, 0.4, rng);
    // The peaks are kept in a variable instead of going through farRange, because the same line is
    // needed for the mountains, for their snow and for their reflection.
    auto peaks = ridgeLine(rng, kSide, 5, shore - 10, 130, 0.5);
    Rgb m = hazed(hsv(230, 0.25, 0.6), light, 0.35);
    fillRidge(cr, peaks, kSide, shore + 2, false, shade(m, 0.1), shade(m, -0.2));
    // Snow on the high parts of the peaks.
    cairo_save(cr);
    // The mountain shape is the clip for the snow, so a plain rectangle painted through it gets
    // the outline of the peaks.
    ridgePath(cr, peaks, kSide, shore, false);
    cairo_clip(cr);
    double top = *std::min_element(peaks.begin(), peaks.end());
    // The snow band is 40 deep, measured from the highest peak alone. If that peak is at y = 150,
    // snow lies down to 190, and a peak that only reaches 200 stays bare.
    fillVertical(cr, 0, top, kSide, 40, {{0, lit(hex(0xffffff), light)}, {1, lit(hex(0xe0e8f0), light)}});
    cairo_restore(cr);
    // The mountains mirrored in the lake.
    waterBody(cr, rng, shore, kSide, lit(hex(0x1a4a6a), light), hazed(hex(0x5a90b0), light, 0.3), sunX,
              shade(light.sunCore, 0.2), 0.5);
    cairo_save(cr);
    cairo_rectangle(cr, 0, shore, kSide, kSide - shore);
    cairo_clip(cr);
    // The two steps together send y to 2 * shore - y. With the shore at 260 a peak at 160 appears
    // at 360, while points on the shore line stay in place, so mountain and reflection meet there.
    // The clip set before keeps the reflection within the lake.
    cairo_translate(cr, 0, 2 * shore);
    cairo_scale(cr, 1, -1);
    ridgePath(cr, peaks, kSide, shore, false);
    setColor(cr, shade(m, -0.15), 0.45);
    cairo_fill(cr);
    cairo_restore(cr);
    // The near shore with a cabin and pines, a jetty and a rowing boat.
    double cx = rng.range(60, 140);
    std::vector<std::pair<double, double>> pines;
    // Places and heights are drawn once and stored, because the shore is painted twice. Drawing
    // them inside the lambda would give the reflection other trees than the shore.
    for (int i = 0; i < 9; ++i) pines.push_back({rng.range(0, 250), rng.range(40, 90)});
    // Paints the strip of land, the pines, the cabin and the jetty. It takes no random numbers and
    // leaves opacity and mirroring to the caller, so two calls give the same picture.
    auto shoreThings = [&] {
        cairo_move_to(cr, -5, shore - 6);
        cairo_curve_to(cr, 80, shore - 14, 180, shore - 8, 260, shore + 6);
        cairo_line_to(cr, -5, shore + 6);
        cairo_close_path(cr);
        setColor(cr, lit(hsv(100, 0.4, 0.4), light));
        cairo_fill(cr);
        for (auto [x, h] : pines) pine(cr, x, shore + 2, h, lit(hsv(150, 0.45, 0.3), light), lit(hex(0x3a2a1a), light));
        cottage(cr, cx, shore + 2, 72, hex(0xa0603a), hex(0x4a3a3a), light.night || light.dim < 0.85);
        cairo_rectangle(cr, cx + 72, shore - 2, 90, 6);
        setColor(cr, lit(hex(0x7a5a3a), light));
        cairo_fill(cr);
        // Posts stand at 76, 96, 116, 136 and 156 from cx, all under the jetty, which spans 72 to
        // 162. They reuse the colour set for the deck, as a fill leaves the source in place.
        for (double px = cx + 76; px < cx + 162; px += 20) {
            cairo_rectangle(cr, px, shore + 2, 3, 12);
            cairo_fill(cr);
        }
    };
    // The shore, its pines and the cabin mirrored in the still water, then themselves.
    cairo_save(cr);
    // The clip starts at shore + 4, the same line the flip below turns on, since y becomes 2 *
    // shore + 8 - y. The foot of the cabin at shore + 2 is thus mirrored to shore + 6.
    cairo_rectangle(cr, 0, shore + 4, kSide, kSide - shore);
    cairo_clip(cr);
    // The reflection is drawn at full strength into a group and then laid down once at 0.4.
    // Painting each piece at 0.4 instead would let the pines show through the cabin. Popping the
    // group also undoes the flip made inside it.
    cairo_push_group(cr);
    cairo_translate(cr, 0, 2 * shore + 8);
    cairo_scale(cr, 1, -1);
    shoreThings();
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.4);
    cairo_restore(cr);
    // The real shore comes second, so it covers the top of its own reflection where the two
    // overlap.
    shoreThings();
    rowBoat(cr, rng.range(250, 400), rng.range(370, 420), rng.range(40, 50), lit(hex(0xc0503a), light));
    // Reeds and stones close by.
    for (int i = 0; i < 40; ++i) {
        double x = rng.uniform() * kSide, y = kSide - rng.range(0, 30), h = rng.range(20, 60);
        cairo_move_to(cr, x, y);
        // The reed rises straight from its foot and bends only in the upper part, as the first
        // control point is directly above the root.
        cairo_curve_to(cr, x, y - h * 0.5, x + rng.range(-6, 6), y - h * 0.8, x + rng.range(-10, 10), y - h);
        setColor(cr, lit(hsv(rng.range(70, 100), 0.5, 0.4), light));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        // About one reed in five gets a brown head, a circle stretched to 5 wide and 14 high. The
        // scale is undone before the fill, and the path survives that.
        if (rng.chance(0.2)) {
            cairo_save(cr);
            cairo_translate(cr, x + rng.range(-8, 8) * 0.5, y - h);
            cairo_scale(cr, 2.5, 7);
            cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
            cairo_restore(cr);
            setColor(cr, lit(hex(0x6a4020), light));
            cairo_fill(cr);
        }
    }
    birds(cr, rng, light, shore - 120, light.night ? 0 : 2);
}

// The rows of vines are made of overlapping discs strung along lines that meet in one point. That
// point lies above the edge of the soil, so the rows seem to come over a rise.
void vineyardScene(cairo_t* cr, Random& rng, int, int variant) {
    static const Hour hours[] = {Hour::Golden, Hour::Noon, Hour::Dusk};
    Daylight light = daylight(hours[variant % 3]);
    if (variant == 2) mirror(cr);
    double horizon = rng.range(200, 230);
    skyFor(cr, light, horizon, rng.range(100, 400), rng.range(60, 110), 30, 0.35, rng);
    farRange(cr, rng, light, horizon + 10, 45, 0.3, hsv(100, 0.3, 0.55));
    // A hill with a farmhouse and a line of cypresses.
    auto hill = rollingLine(rng, kSide, 48, horizon + 40, 30, 2);
    fillRidge(cr, hill, kSide, kSide, true, lit(hsv(70, 0.45, 0.75), light), lit(hsv(60, 0.5, 0.55), light));
    double hx = rng.range(300, 380);
    cottage(cr, hx, ridgeAt(hill, kSide, hx + 40) + 8, 90, hex(0xf0c890), hex(0xb0502a), light.dim < 0.8);
    for (int i = 0; i < 7; ++i) {
        // The cypresses stand between x = 34 and 262, which keeps them to the left of the house at
        // 300 or more. Each foot follows the hill at its own x.
        double x = 40 + i * 36 + rng.range(-6, 6);
        cypress(cr, x, ridgeAt(hill, kSide, x) + 6, rng.range(50, 80), lit(hsv(130, 0.5, 0.3), light));
    }
    // Rows of vines running to a point beyond the hill.
    double vx = rng.range(180, 330), vy = horizon + 40;
    double groundTop = horizon + 80;
    // The soil covers the lower part of the hill from 40 below the vanishing point, so the place
    // where the rows would meet is never painted.
    fillVertical(cr, 0, groundTop, kSide, kSide - groundTop,
                 {{0, lit(hsv(40, 0.45, 0.7), light)}, {1, lit(hsv(30, 0.55, 0.5), light)}});
    // Nineteen rows, 90 apart at t = 1, where they have passed 40 units below the picture. Towards
    // the vanishing point the spacing shrinks in proportion to t.
    for (int i = -9; i <= 9; ++i) {
        double bx = vx + i * 90;
        // Going from far to near makes each disc cover part of the one behind it in the row.
        // Reversing the loop would put the distant leaves on top.
        for (double t = 0.05; t < 1.0; t += 0.012) {
            double y = vy + (kSide + 40 - vy) * t;
            // Discs whose centre is still above the soil are skipped, before any random number is
            // taken for them.
            if (y < groundTop) continue;
            double x = vx + (bx - vx) * t;
            // The radius grows with nearness, from about 3 at the far end of the row to 10 at t =
            // 0.5 and almost 18 at the front.
            double r = 2 + 16 * t;
            cairo_arc(cr, x, y, r, 0, 2 * M_PI);
            // The sine shifts the hue by up to 20 either way along the row, and adding i offsets
            // each row from its neighbour. Brightness rises with t, so the distant leaves are
            // darker.
            setColor(cr, lit(hsv(95 + 20 * std::sin(t * 30 + i), 0.55, 0.3 + 0.25 * t), light));
            cairo_fill(cr);
            // Grapes appear only in the nearer half, where a disc is large enough to show them.
            // For r = 10 the five berries have a radius of 1.2 and hang from 4 to 8 below the
            // centre, inside the leaves.
            if (t > 0.5 && rng.chance(0.15)) {
                for (int g = 0; g < 5; ++g) {
                    cairo_arc(cr, x + rng.range(-r, r) * 0.5, y + r * 0.4 + g * r * 0.1, r * 0.12, 0, 2 * M_PI);
                }
                setColor(cr, lit(hex(0x5a2a6a), light));
                cairo_fill(cr);
            }
        }
    }
    birds(cr, rng, light, horizon - 60, 3);
}

// The field is built in two passes: wedges of colour for the rows, then single spikes that follow
// the same rows and break up the flat wedges.
void lavenderScene(cairo_t* cr, Random& rng, int, int variant) {
    static const Hour hours[] = {Hour::Golden, Hour::Morning, Hour::Dusk};
    Daylight light = daylight(hours[variant % 3]);
    if (variant == 1) mirror(cr);
    double horizon = rng.range(220, 250);
    double sunX = rng.range(280, 420);
    // The sun is placed 40 to 80 above the horizon, so its height follows the land and it stays
    // low in the sky.
    skyFor(cr, light, horizon, sunX, horizon - rng.range(40, 80), 34, 0.3, rng);
    farRange(cr, rng, light, horizon + 5, 35, 0.3, hsv(200, 0.25, 0.6));
    fillVertical(cr, 0, horizon, kSide, kSide - horizon, {{0, lit(hsv(80, 0.4, 0.6), light)}, {1, lit(hsv(90, 0.5, 0.4), light)}});
    // A lone tree and a stone farmhouse at the end of the rows.
    double tx = rng.range(90, 200);
    treeRound(cr, tx, horizon + 14, 90, lit(hsv(100, 0.5, 0.4), light), lit(hex(0x4a3020), light), rng);
    cottage(cr, tx + 60, horizon + 12, 50, hex(0xd8c8a8), hex(0xa05a3a), light.dim < 0.8);
    double vx = rng.range(200, 320);
    // Twenty-five wedges run from near vx to the front. At the far end they are 2 wide and 1.4
    // apart, so they merge; at the front they are 48 wide and 70 apart, which leaves 22 of green
    // between them.
    for (int i = -12; i <= 12; ++i) {
        double bx = vx + i * 70;
        cairo_move_to(cr, vx + (bx - vx) * 0.02 - 1, horizon + 8);
        cairo_line_to(cr, vx + (bx - vx) * 0.02 + 1, horizon + 8);
        cairo_line_to(cr, bx + 24, kSide + 10);
        cairo_line_to(cr, bx - 24, kSide + 10);
        cairo_close_path(cr);
        Pattern p(cairo_pattern_create_linear(0, horizon, 0, kSide));
        // The far end is hazed and the near end is not. The gradient is the same for each row, so
        // the field fades evenly.
        addStops(p.get(), {{0, hazed(hsv(270, 0.4, 0.7), light, 0.4)}, {1, lit(hsv(275, 0.55, 0.7), light)}});
        cairo_set_source(cr, p.get());
        cairo_fill(cr);
    }
    // Flower spikes on the near rows.
    for (int i = 0; i < 900; ++i) {
        // The square root moves the spikes towards the viewer: half of them have t above 0.71. An
        // even spread would look thin in front, where the rows are widest.
        double t = std::sqrt(rng.uniform()), y = horizon + 10 + t * (kSide - horizon);
        // The spike is put on the line of a random row, using the same 70 spacing as the wedges.
        // The sideways scatter shrinks with distance and is at most 20, within the half width of
        // 24 at the front.
        double row = rng.integer(-12, 12), bx = vx + row * 70, x = vx + (bx - vx) * t + rng.range(-20, 20) * t;
        double h = 3 + 14 * t;
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + rng.range(-2, 2), y - h);
        setColor(cr, lit(hsv(rng.range(265, 290), 0.5, rng.range(0.6, 0.95)), light));
        cairo_set_line_width(cr, 1 + 2.5 * t);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    for (int i = 0; i < 3; ++i) bee(cr, rng.range(60, 450), rng.range(400, 480), 6);
    birds(cr, rng, light, horizon - 70, 3);
}

// The hill is raised under the tree before anything stands on it, and the trunk, crown, swing and
// path are all measured from ox and from the foot of the trunk.
void oakScene(cairo_t* cr, Random& rng, int, int variant) {
    static const Hour hours[] = {Hour::Noon, Hour::Golden, Hour::Night};
    Daylight light = daylight(hours[variant % 3]);
    if (variant == 1) mirror(cr);
    double horizon = rng.range(300, 330);
    skyFor(cr, light, horizon, rng.range(60, 160), rng.range(70, 120), 30, 0.6, rng);
    farRange(cr, rng, light, horizon, 40, 0.35, hsv(120, 0.3, 0.55));
    auto hill = rollingLine(rng, kSide, 48, horizon + 40, 15, 2);
    double ox = rng.range(300, 360);
    for (std::size_t i = 0; i < hill.size(); ++i) {
        double x = kSide * static_cast<double>(i) / static_cast<double>(hill.size() - 1);
        // The same bell curve as under the windmill, higher and wider: 70 at the oak and about 26
        // at a distance of 170.
        hill[i] -= 70 * std::exp(-std::pow((x - ox) / 170, 2));
    }
    fillRidge(cr, hill, kSide, kSide, true, lit(hsv(90, 0.55, 0.75), light), lit(hsv(100, 0.6, 0.45), light));
    grassTufts(cr, 0, horizon - 20, kSide, kSide - horizon + 20, 200, lit(hsv(95, 0.5, 0.6), light), rng);
    // The old oak: a thick trunk, branches, and a wide crown of leaf clusters.
    double base = ridgeAt(hill, kSide, ox) + 4;
    Rgb bark = lit(hex(0x5a3e2a), light);
    // One outline goes up the left side, round the end of the left limb, down into the fork, out
    // along the right limb and back to the foot. The trunk is 48 wide where it meets the ground.
    cairo_move_to(cr, ox - 22, base);
    cairo_curve_to(cr, ox - 10, base - 60, ox - 14, base - 100, ox - 40, base - 150);
    cairo_line_to(cr, ox - 20, base - 160);
    cairo_curve_to(cr, ox, base - 120, ox + 8, base - 120, ox + 30, base - 165);
    cairo_line_to(cr, ox + 46, base - 150);
    cairo_curve_to(cr, ox + 18, base - 100, ox + 14, base - 60, ox + 26, base);
    cairo_close_path(cr);
    setColor(cr, bark);
    cairo_fill(cr);
    // The crown is centred 205 above the foot. Its clusters reach down past the ends of the limbs
    // at 150 to 165, and since they are painted after the trunk, they hide where the limbs stop.
    double cy = base - 205;
    // Variant 1, the golden hour, gets yellower leaves than the other two.
    Rgb leaves = lit(hsv(variant == 1 ? 60 : 105, 0.55, 0.5), light);
    for (int i = 0; i < 40; ++i) {
        // The square root spreads the clusters evenly over the oval. Without it they would crowd
        // in the middle and leave the edge of the crown thin.
        double a = rng.range(0, 2 * M_PI), d = std::sqrt(rng.uniform());
        double bx = ox + std::cos(a) * d * 150, by = cy + std::sin(a) * d * 70, br = rng.range(26, 44);
        // The bright centre of each cluster is moved up and to the left, so the whole crown seems
        // lit from one side.
        Pattern p(cairo_pattern_create_radial(bx - br * 0.4, by - br * 0.5, br * 0.1, bx, by, br));
        addStops(p.get(), {{0, shade(leaves, 0.3)}, {1, shade(leaves, -0.3)}});
        cairo_arc(cr, bx, by, br, 0, 2 * M_PI);
        cairo_set_source(cr, p.get());
        cairo_fill(cr);
    }
    // A swing under the crown and a path up the hill.
    double sx = ox - 80;
    // Both ropes start 50 below the centre of the crown, among its leaves, and end at the seat.
    // The seat is 34 wide for ropes 26 apart, so it sticks out by 4 on either side.
    cairo_move_to(cr, sx, cy + 50);
    cairo_line_to(cr, sx, base - 30);
    cairo_move_to(cr, sx + 26, cy + 50);
    cairo_line_to(cr, sx + 26, base - 30);
    setColor(cr, lit(hex(0xd8c8a0), light));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_rectangle(cr, sx - 4, base - 32, 34, 5);
    setColor(cr, lit(hex(0x8a5a3a), light));
    cairo_fill(cr);
    cairo_move_to(cr, ox - 30, base + 4);
    // The path widens from 16 at the trunk to 80 below, which makes it seem to climb the hill.
    cairo_curve_to(cr, ox - 60, base + 60, ox - 200, 440, ox - 180, 520);
    cairo_line_to(cr, ox - 100, 520);
    cairo_curve_to(cr, ox - 130, 440, ox - 10, base + 60, ox - 14, base + 4);
    cairo_close_path(cr);
    setColor(cr, lit(hex(0xd8c090), light), 0.8);
    cairo_fill(cr);
    wildFlowers(cr, rng, light, base + 20, 50);
    // Night has no flowers, so small yellow-green glows take their place in the grass.
    if (light.night) for (int i = 0; i < 14; ++i) glow(cr, rng.range(0, kSide), rng.range(base - 60, kSide), 8, hex(0xf0ff90), 0.8);
    birds(cr, rng, light, 200, light.night ? 0 : 4);
}

void balloonScene(cairo_t* cr, Random& rng, int, int variant) {
    static const Hour hours[] = {Hour::Morning, Hour::Noon, Hour::Golden};
    Daylight light = daylight(hours[variant % 3]);
    if (variant == 2) mirror(cr);
    double horizon = rng.range(310, 340);
    skyFor(cr, light, horizon, rng.range(60, 200), rng.range(60, 120), 26, 0.55, rng);
    farRange(cr, rng, light, horizon, 50, 0.4, hsv(210, 0.25, 0.6));
    auto fields = rollingLine(rng, kSide, 48, horizon + 25, 12, 2);
    fillRidge(cr, fields, kSide, kSide, true, lit(hsv(90, 0.45, 0.7), light), lit(hsv(95, 0.55, 0.5), light));
    fieldStrips(cr, rng, fields, light, 90);
    for (int i = 0; i < 14; ++i) {
        // Distance and size share t again: trees 14 high stand 30 below the horizon, trees 44 high
        // stand 180 below.
        double t = rng.uniform(), x = rng.uniform() * kSide, y = horizon + 30 + t * 150;
        treeRound(cr, x, y, 14 + 30 * t, lit(hsv(110, 0.5, 0.4), light), lit(hex(0x4a3020), light), rng);
    }
    // The balloons: one big and near, the others smaller and farther.
    struct B { double x, y, r; };
    std::vector<B> bs{{rng.range(150, 330), rng.range(170, 230), rng.range(60, 75)}};
    for (int i = 0; i < 6; ++i) {
        double r = rng.range(12, 34);
        // The upper limit of y depends on the radius, so the centre stays at least r + 40 above
        // the horizon and a larger balloon is kept higher.
        bs.push_back({rng.range(30, 480), rng.range(50, horizon - 40 - r), r});
    }
    // Sorting by radius paints the small, distant balloons first. The big one has at least 60
    // against at most 34 for the others, so it comes last and is never covered by them.
    std::sort(bs.begin(), bs.end(), [](const B& a, const B& b) { return a.r < b.r; });
    for (const B& b : bs) {
        double hue = rng.range(0, 360);
        // The second colour is either close to the first, 40 degrees on, or roughly opposite at
        // 180 or 200.
        balloon(cr, b.x, b.y, b.r, lit(hsv(hue, 0.75, 0.95), light), lit(hsv(hue + rng.pick(std::vector<double>{40, 180, 200}), 0.6, 1.0), light));
    }
    birds(cr, rng, light, horizon - 50, 2);
}

void bridgeScene(cairo_t* cr, Random& rng, int, int variant) {
    static const Hour hours[] = {Hour::Morning, Hour::Dusk, Hour::Noon};
    Daylight light = daylight(hours[variant % 3]);
    if (variant == 2) mirror(cr);
    double horizon = rng.range(180, 200);
    skyFor(cr, light, horizon, rng.range(80, 430), rng.range(50, 90), 24, 0.5, rng);
    farRange(cr, rng, light, horizon + 10, 40, 0.35, hsv(130, 0.3, 0.55));
    // The far bank and its wood, then the stream, which runs on under the arch.
    double shore = horizon + 70;
    // The far bank ends 5 below the shore line. The water is painted over that overlap, so no gap
    // can open between them.
    fillVertical(cr, 0, horizon + 15, kSide, shore - horizon - 10,
                 {{0, lit(hsv(100, 0.45, 0.55), light)}, {1, lit(hsv(95, 0.55, 0.42), light)}});
    for (int i = 0; i < 26; ++i) {
        double x = rng.uniform() * kSide, y = horizon + rng.range(25, 62);
        treeRound(cr, x, y, rng.range(40, 80), lit(hsv(rng.range(80, 140), 0.5, rng.range(0.35, 0.55)), light),
                  lit(hex(0x4a3020), light), rng);
    }
    waterBody(cr, rng, shore, kSide, lit(hex(0x2a6a7a), light), hazed(hex(0x8ac8d8), light, 0.2), 256,
              shade(light.sunCore, 0.1), 0.7);
    double ax = rng.range(220, 290), half = rng.range(85, 100), spring = rng.range(370, 390);
    // The top of the roadway lies 26 above the top of the arch, whose rise is half stretched by
    // kRound like other round shapes. Every height of the bridge is derived from crown and spring.
    double crown = spring - half * kRound - 26;
    Rgb stone = lit(hex(0xb0a08a), light);
    // Builds the outline of the bridge with the arch as a second closed shape inside it, but does
    // not paint. Both users must set the even-odd rule, which turns the arch into a hole whatever
    // the direction of the two outlines.
    auto wall = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, -5, crown + 70);
        cairo_curve_to(cr, ax - half * 1.6, crown + 20, ax - half, crown, ax, crown);
        cairo_curve_to(cr, ax + half, crown, ax + half * 1.6, crown + 20, kSide + 5, crown + 70);
        cairo_line_to(cr, kSide + 5, spring);
        cairo_line_to(cr, -5, spring);
        cairo_close_path(cr);
        drawRound(cr, ax, spring, [&] {
            // Starting a new sub-path prevents cairo from joining the outer wall to the start of
            // the arc with a line. Running the arc in the negative direction takes it over the
            // top, since y points down.
            cairo_new_sub_path(cr);
            cairo_arc_negative(cr, 0, 0, half, 0, M_PI);
            cairo_close_path(cr);
        });
    };
    // Its reflection first, a faint upside-down bridge that closes the arch into a ring.
    cairo_save(cr);
    cairo_rectangle(cr, 0, spring, kSide, kSide - spring);
    cairo_clip(cr);
    // Flips the bridge about the line where the arch begins, so the arch and its image meet there.
    // The clip keeps the image below that line.
    cairo_translate(cr, 0, 2 * spring);
    cairo_scale(cr, 1, -1);
    wall();
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    setColor(cr, shade(stone, -0.35), 0.4);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_save(cr);
    // The wall now serves as a clip, so the shading and the stones can be plain rectangles and
    // still leave the arch open. The restore further down also puts the fill rule back.
    wall();
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_clip(cr);
    fillVertical(cr, 0, crown, kSide, spring - crown, {{0, shade(stone, 0.15)}, {1, shade(stone, -0.3)}});
    for (double y = crown + 6; y < spring; y += 11) {
        // Alternate courses are shifted by half a stone, 12 of 24. The start at crown + 6 puts the
        // quotient at about 0.5, 1.5, 2.5 and so on, far enough from whole numbers that rounding
        // cannot upset the pattern.
        bool odd = static_cast<int>((y - crown) / 11) % 2 != 0;
        for (double x = odd ? -12 : -24; x < kSide; x += 24) cairo_rectangle(cr, x, y, 24, 11);
    }
    // All stones are collected in one path and stroked once. Stroked one by one, the edges shared
    // by two stones would be painted twice and come out darker.
    setColor(cr, shade(stone, -0.4), 0.45);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_restore(cr);
    // The arch's voussoirs and the parapet.
    drawRound(cr, ax, spring, [&] {
        cairo_arc_negative(cr, 0, 0, half + 9, 0, M_PI);
        setColor(cr, shade(stone, -0.2));
        // A pen of 16 centred on half + 9 covers the ring from half + 1 to half + 17, just outside
        // the opening.
        cairo_set_line_width(cr, 16);
        cairo_stroke(cr);
    });
    cairo_move_to(cr, -5, crown + 62);
    // The same curve as the top of the wall, raised by 8, so a change to one has to be made in the
    // other.
    cairo_curve_to(cr, ax - half * 1.6, crown + 12, ax - half, crown - 8, ax, crown - 8);
    cairo_curve_to(cr, ax + half, crown - 8, ax + half * 1.6, crown + 12, kSide + 5, crown + 62);
    setColor(cr, shade(stone, 0.25));
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
    // Near banks on both sides, with stones and ferns; ducks on the water.
    for (int side : {0, 1}) {
        // The outer edge is 5 beyond the picture and the inner one reaches 120 to 170 in from its
        // side, which leaves the middle open for the stream.
        double x0 = side ? kSide + 5 : -5, x1 = side ? kSide - rng.range(120, 170) : rng.range(120, 170);
        cairo_move_to(cr, x0, rng.range(420, 450));
        cairo_curve_to(cr, (x0 + x1) / 2, rng.range(430, 460), x1, 480, x1 + (side ? -20 : 20), kSide + 5);
        cairo_line_to(cr, x0, kSide + 5);
        cairo_close_path(cr);
        setColor(cr, lit(hsv(95, 0.55, 0.45), light));
        cairo_fill(cr);
        for (int i = 0; i < 5; ++i) {
            // Stones keep their centres at least 20 from the inner edge of the bank, so they lie
            // on grass and not in the water.
            double x = side ? rng.range(x1 + 20, kSide) : rng.range(0, x1 - 20), y = rng.range(465, 515), s = rng.range(10, 22);
            cairo_move_to(cr, x - s, y);
            cairo_curve_to(cr, x - s, y - s * 0.7, x + s, y - s * 0.8, x + s, y);
            cairo_close_path(cr);
            setColor(cr, lit(shade(hex(0x8a8478), rng.range(-0.3, 0.2)), light));
            cairo_fill(cr);
        }
        for (int i = 0; i < 3; ++i) {
            double x = side ? rng.range(x1, kSide) : rng.range(0, x1), y = rng.range(470, 515);
            for (int k = 0; k < 6; ++k) leaf(cr, x, y, rng.range(20, 34), -M_PI / 2 + rng.range(-1.2, 1.2), lit(hsv(115, 0.6, 0.5), light));
        }
    }
    for (int i = 0; i < 3; ++i) {
        // The step of 22 only nudges the ducks apart, since each also gets its own random place.
        // The head, 7 to the right, and the bill, 11 to 15 to the right, make them all face one
        // way.
        double x = rng.range(180, 340) + i * 22, y = rng.range(440, 470);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, 1, 0.6);
        cairo_arc(cr, 0, 0, 9, 0, 2 * M_PI);
        cairo_restore(cr);
        setColor(cr, lit(hex(0x8a6a4a), light));
        cairo_fill(cr);
        roundPath(cr, x + 7, y - 8, 4.5);
        setColor(cr, lit(hex(0x2a6a3a), light));
        cairo_fill(cr);
        cairo_move_to(cr, x + 11, y - 8);
        cairo_line_to(cr, x + 15, y - 7);
        setColor(cr, hex(0xf0a020));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
}

} // namespace

// The array is static because the span only points to it and must stay valid after the return. A
// new subject needs a function with the same four parameters and an entry here.
std::span<const Subject> landscapeSubjects() {
    static const Subject subjects[] = {
        {"a windmill on a knoll", windmillScene},
        {"a red barn and its farm", farmScene},
        {"a river valley", riverScene},
        {"a waterfall between cliffs", waterfallScene},
        {"a cabin by a mountain lake", lakeScene},
        {"a vineyard with cypresses", vineyardScene},
        {"a lavender field", lavenderScene},
        {"an old oak on a hill", oakScene},
        {"hot air balloons over fields", balloonScene},
        {"a stone bridge over a stream", bridgeScene},
    };
    return subjects;
}

} // namespace tessavel::art
