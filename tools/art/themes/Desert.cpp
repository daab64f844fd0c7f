// The subjects of the desert quest: an oasis, camels, cactus flowers, canyons, ruins and the
// sand itself, each in three times of day.
#include "tools/art/Cairo.h"
#include "tools/art/Subjects.h"
#include "tools/art/Themes.h"
#include "tools/art/themes/PropsB.h"

#include <cmath>

namespace tessavel::art {

namespace {

using namespace propsb;

// One dune with its crest at (px, py) over a base at `base`: a lit face towards the sun and
// a shadowed lee face beyond the crest, with wind ripples on the lit face.
void dune(cairo_t* cr, Random& rng, double cx, double w, double base, double h, Rgb tone, bool sunLeft) {
    // The crest sits off centre by up to 15% of w to the left or 20% to the right, so neighbouring
    // dunes differ in shape. With w = 300 and cx = 200 it falls between x = 155 and x = 260.
    double px = cx + rng.range(-0.15, 0.2) * w, py = base - h;
    auto outline = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, cx - w / 2, base + 4);
        cairo_curve_to(cr, cx - w * 0.3, base - h * 0.15, px - w * 0.2, py, px, py);
        cairo_curve_to(cr, px + w * 0.15, py + h * 0.05, cx + w * 0.3, base - h * 0.2, cx + w / 2, base + 4);
        // The outline runs on below the frame instead of closing at the base, because the same
        // path later serves as the clip. The lower part stays invisible, since the body gradient
        // has faded to nothing by base + 50.
        cairo_line_to(cr, cx + w / 2, kSide + 4);
        cairo_line_to(cr, cx - w / 2, kSide + 4);
        cairo_close_path(cr);
    };
    cairo_save(cr);
    outline();
    // The body fades out below the base line, so that no dune shows a straight edge.
    Pattern body(cairo_pattern_create_linear(0, py, 0, base + 50));
    Rgb crestColor = shade(tone, 0.2), foot = shade(tone, -0.1);
    cairo_pattern_add_color_stop_rgba(body.get(), 0, crestColor.r, crestColor.g, crestColor.b, 1);
    // The foot colour has to land exactly on the base line, so the stop is h / (h + 50). For h =
    // 50 that is 0.5: the upper half of the gradient shades the dune and the lower half only fades
    // it out.
    cairo_pattern_add_color_stop_rgba(body.get(), (base - py) / (base + 50 - py), foot.r, foot.g, foot.b, 1);
    cairo_pattern_add_color_stop_rgba(body.get(), 1, foot.r, foot.g, foot.b, 0);
    cairo_set_source(cr, body.get());
    // Preserving the path lets the clip reuse the silhouette. cairo_clip then consumes it, so the
    // lee face below starts from an empty path.
    cairo_fill_preserve(cr);
    cairo_clip(cr);
    // The sign points away from the sun: with the sun on the left it is 1 and the shadow falls
    // right of the crest. The ripples subtract it, which puts them on the sunlit side.
    double side = sunLeft ? 1 : -1;
    cairo_move_to(cr, px, py);
    cairo_curve_to(cr, px + side * w * 0.04, py + h * 0.4, px - side * w * 0.06, base - h * 0.2, px + side * w * 0.08,
                   base + 4);
    // The shadow shape overshoots the dune by a wide margin on its far side. Only its wavy edge
    // down from the crest is meant to show; the clip set above trims the rest to the silhouette.
    cairo_line_to(cr, px + side * w, base + 4);
    cairo_line_to(cr, px + side * w, py - 20);
    cairo_close_path(cr);
    setColor(cr, shade(tone, -0.3), 0.6);
    cairo_fill(cr);
    setColor(cr, shade(tone, 0.35), 0.45);
    cairo_set_line_width(cr, 1.2);
    for (int i = 0; i < 7; ++i) {
        double y = py + h * (0.25 + i * 0.14), x0 = px - side * w * rng.range(0.1, 0.2);
        cairo_move_to(cr, x0, y);
        cairo_curve_to(cr, x0 - side * w * 0.1, y + 4, x0 - side * w * 0.2, y - 3, x0 - side * w * 0.35, y + 5);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Wind ripples over sand from y0 down to y1: wavy light crests with shadowed troughs, finer in
// the distance.
void sandRipples(cairo_t* cr, Random& rng, double y0, double y1, Rgb sand) {
    Rgb crest = shade(sand, 0.5), trough = shade(sand, -0.45);
    for (double y = y0; y < y1;) {
        // t runs from 0 at the far edge to 1 at the near one and drives amplitude, line width and
        // spacing together. The max keeps the divisor at 1 or more when the strip is less than one
        // unit high.
        double t = (y - y0) / std::max(1.0, y1 - y0);
        double amp = 1.5 + 5 * t, wave = rng.range(50, 110), phase = rng.range(0, 6.28);
        double a = rng.range(0.15, 0.4);
        // Both passes trace the same wave, since wave, phase and opacity were drawn before the
        // loop. The second is only moved down, by 1.2 units far away and up to 3 in front, and so
        // reads as the shadow under the crest.
        for (int pass = 0; pass < 2; ++pass) {
            double dy = pass == 0 ? 0 : 1.2 + t * 1.8;
            cairo_move_to(cr, -5, y + dy);
            for (double x = 0; x <= kSide + 5; x += 8) {
                cairo_line_to(cr, x, y + dy + std::sin(x / wave * 6.28 + phase) * amp + std::sin(x / 23 + phase) * amp * 0.3);
            }
            setColor(cr, pass == 0 ? crest : trough, a);
            cairo_set_line_width(cr, 0.8 + 1.6 * t);
            cairo_stroke(cr);
        }
        // Spacing opens from 5 units at the back to about 21 at the front, plus up to 4 of jitter.
        // The constant 5 also guarantees progress, so the loop ends.
        y += 5 + 16 * t + rng.range(0, 4);
    }
}

// Rows of dunes from y0 to the front of the picture.
void duneField(cairo_t* cr, Random& rng, double y0, int rows, Rgb sand, Rgb haze, bool sunLeft) {
    // A low swell of sand behind the dunes, so that no sky shows between them.
    auto back = rollingLine(rng, kSide, 32, y0 + 20, 10, 2);
    fillRidge(cr, back, kSide, kSide, true, mix(sand, haze, 0.2), shade(sand, -0.1));
    for (int r = 0; r < rows; ++r) {
        // A single row counts as the front row, which also avoids dividing by zero. With two rows
        // t is 0 and then 1, so the far row is painted first and the near one over it.
        double t = rows == 1 ? 1.0 : static_cast<double>(r) / (rows - 1);
        int count = rng.integer(2, 3);
        for (int k = 0; k < count; ++k) {
            double w = rng.range(220, 420) * (0.7 + 0.5 * t), h = rng.range(30, 70) * (0.6 + 0.6 * t);
            // Each dune gets its own slot of kSide / count, so a row spreads over the whole width.
            // At t = 1 the base is kSide + 20 whatever y0 is: front dunes stand on a line below
            // the frame and only their upper parts show, with crests 16 to 64 units above the
            // bottom edge. At t = 0 the base is y0 + 30.
            double cx = (k + rng.range(0.1, 0.9)) * kSide / count, base = y0 + 30 + t * (kSide - y0 - 10);
            Rgb tone = mix(hsv(32 + rng.range(-10, 8), rng.range(0.4, 0.6), rng.range(0.8, 0.95)), sand, 0.5);
            dune(cr, rng, cx, w, base, h, mix(tone, haze, 0.2 * (1 - t)), sunLeft);
        }
    }
    // Wind ripples, streaks and pebbles: sand is never one flat colour.
    sandRipples(cr, rng, y0 + 24, kSide, sand);
    dapple(cr, rng, y0 + 20, kSide, 30, shade(sand, 0.45), shade(sand, -0.45), 0.22);
    for (int i = 0; i < 40; ++i) {
        double y = rng.range(y0 + 30, kSide);
        // Pebbles grow with nearness, from a radius of about 0.8 near y0 to 3 at the bottom edge,
        // which keeps the perspective of the dunes and ripples.
        roundPath(cr, rng.uniform() * kSide, y, 0.8 + 2.2 * (y - y0) / (kSide - y0));
        setColor(cr, shade(sand, rng.chance(0.5) ? -0.5 : 0.5), 0.6);
        cairo_fill(cr);
    }
}

// A flat wall of layered rock for canyons and mesas: horizontal bands of red and ochre.
// The layers dip and swell and change tone along their length, so that two places on one
// wall never look alike.
void rockBands(cairo_t* cr, Random& rng, Rgb base, double y0, double y1) {
    // The tilt is shared by the whole wall so that its layers stay roughly parallel. At 0.08 a
    // band drops 8 units for every 100 across, so bands can leave the range y0 to y1; callers that
    // need a sharp edge must set a clip first.
    double tilt = rng.range(-0.08, 0.08);
    for (double y = y0; y < y1; y += rng.range(6, 18)) {
        double h = rng.range(3, 9), wave = rng.range(60, 160), phase = rng.range(0, 6.28), amp = rng.range(2, 7);
        cairo_move_to(cr, -10, y);
        // The top edge is traced left to right and the lower edge back right to left, which makes
        // one closed strip. Here x / wave is an angle in radians, so a wave of 100 repeats about
        // every 628 units, far longer than the ripples in the sand.
        for (double x = 0; x <= kSide + 10; x += 16) cairo_line_to(cr, x, y + tilt * x + std::sin(x / wave + phase) * amp);
        for (double x = kSide + 10; x >= -10; x -= 16) {
            // The thickness factor moves between 0.2 and 1, so a layer thins and swells but its
            // two edges do not cross.
            cairo_line_to(cr, x, y + h * (0.6 + 0.4 * std::sin(x / 70 + phase)) + tilt * x + std::sin(x / wave + phase) * amp);
        }
        cairo_close_path(cr);
        Pattern p(cairo_pattern_create_linear(0, 0, kSide, 0));
        for (int k = 0; k <= 4; ++k) {
            Rgb c = shade(base, rng.range(-0.35, 0.35));
            cairo_pattern_add_color_stop_rgba(p.get(), k / 4.0, c.r, c.g, c.b, rng.range(0.3, 0.75));
        }
        cairo_set_source(cr, p.get());
        cairo_fill(cr);
    }
}

// A mesa or butte: steep sides, a flat top and a talus slope, lit from one side.
void butte(cairo_t* cr, double x, double groundY, double w, double h, Rgb c, bool sunLeft, Random& rng) {
    // The flat top takes 45% to 70% of the foot width. The rest is shared by the two talus slopes,
    // which curve up to 60% of the height before the steep cliff begins.
    double top = w * rng.range(0.45, 0.7);
    cairo_move_to(cr, x - w / 2, groundY);
    cairo_curve_to(cr, x - w * 0.35, groundY - h * 0.2, x - top / 2, groundY - h * 0.45, x - top / 2, groundY - h * 0.6);
    cairo_line_to(cr, x - top / 2 + 3, groundY - h);
    cairo_line_to(cr, x + top / 2 - 3, groundY - h);
    cairo_line_to(cr, x + top / 2, groundY - h * 0.6);
    cairo_curve_to(cr, x + top / 2, groundY - h * 0.45, x + w * 0.35, groundY - h * 0.2, x + w / 2, groundY);
    cairo_close_path(cr);
    Pattern p(cairo_pattern_create_linear(x - w / 2, 0, x + w / 2, 0));
    Rgb lit = shade(c, 0.2), dark = shade(c, -0.35);
    addStops(p.get(), {{0, sunLeft ? lit : dark}, {0.5, c}, {1, sunLeft ? dark : lit}});
    cairo_save(cr);
    cairo_set_source(cr, p.get());
    cairo_fill_preserve(cr);
    cairo_clip(cr);
    // The strata are drawn twice as wide as the butte and cut to its outline by the clip. The
    // smallest step, 6, is larger than the greatest thickness, 5, so strips do not overlap and the
    // side lighting shows between them.
    for (double y = groundY - h; y < groundY; y += rng.range(6, 14)) {
        cairo_rectangle(cr, x - w, y, w * 2, rng.range(2, 5));
        setColor(cr, shade(c, rng.range(-0.2, 0.15)), 0.45);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

// Under the moon the sand shines pale in a broad pool that fades into the dark.
void moonlitSand(cairo_t* cr, double moonX) {
    cairo_save(cr);
    // The glow is centred at 85% of the height with a radius of 60%, so it would reach well up
    // into the sky. The clip holds it to the lowest 40% of the picture.
    cairo_rectangle(cr, 0, kSide * 0.6, kSide, kSide * 0.4);
    cairo_clip(cr);
    roundGlow(cr, moonX, kSide * 0.85, kSide * 0.6, hex(0xd8e0ff), 0.3);
    cairo_restore(cr);
}

// Picks the place of the sun or moon, paints the sky and hands the place back through sunX and
// sunY. Scenes must call it before they work out sunLeft or place moonlight, because both depend
// on the sunX written here.
void desertSky(cairo_t* cr, Random& rng, Light& light, double horizon, double& sunX, double& sunY) {
    sunX = rng.range(90, 420);
    // The max keeps the range from turning upside down under a high horizon. For the canyon, with
    // its horizon at 170, it gives 70 to 90; for a horizon at 300 it gives 70 to 220.
    sunY = rng.range(70, std::max(90.0, horizon - 80));
    // At night the size argument is fixed and no random number is drawn for it, so the draws that
    // follow in a night picture are shifted against those of a day picture.
    skyIn(cr, rng, light, horizon, sunX, sunY, light.night() ? 34 : rng.range(34, 50), 0.35);
}

// This scene shows the order the others keep too: choose the light from the variant, paint the
// sky, call beginLand, paint the land from back to front, then call endLand with the same light.
// Since nothing sorts by depth, moving a call changes what covers what.
void oasis(cairo_t* cr, Random& rng, int, int variant) {
    Light light = lightFor(variant, {Time::Noon, Time::Golden, Time::Morning});
    double sunX, sunY;
    desertSky(cr, rng, light, 260, sunX, sunY);
    beginLand(cr);
    bool sunLeft = sunX < 256;
    duneField(cr, rng, 230, 2, hex(0xe8b870), light.horizon, sunLeft);
    // The pool, lined with grass, reflecting the sky.
    double px = rng.range(220, 290);
    // Two ovals make the shore: the water is painted over the larger green one and sits 2 units
    // lower, so the green rim is wider at the back than at the front.
    ovalPath(cr, px, 400, 190, 46);
    setColor(cr, hex(0x6a9a3a));
    cairo_fill(cr);
    ovalPath(cr, px, 402, 165, 34);
    Pattern water(cairo_pattern_create_linear(0, 370, 0, 436));
    addStops(water.get(), {{0, mix(light.top, hex(0x3aa8c8), 0.5)}, {1, hex(0x1a6a8a)}});
    cairo_set_source(cr, water.get());
    cairo_fill(cr);
    setColor(cr, hex(0xffffff), 0.5);
    cairo_set_line_width(cr, 1.5);
    for (int i = 0; i < 10; ++i) {
        double x = px + rng.range(-120, 120), y = rng.range(385, 425), l = rng.range(8, 20);
        cairo_move_to(cr, x - l, y);
        cairo_line_to(cr, x + l, y);
    }
    cairo_stroke(cr);
    palmTree(cr, px - 150, 395, 230, 0.12, hex(0x3a8a3a), hex(0x8a6a42));
    palmTree(cr, px - 100, 385, 170, -0.1, hex(0x4a9a3a), hex(0x7a5a3a));
    palmTree(cr, px + 130, 392, 210, -0.16, hex(0x3a7a34), hex(0x8a6a42));
    palmTree(cr, px + 175, 398, 150, 0.08, hex(0x4a8a3a), hex(0x7a5a3a));
    for (int i = 0; i < 6; ++i) bush(cr, px + rng.range(-180, 180), rng.range(395, 440), rng.range(30, 50), hex(0x4a8a3a), rng);
    camel(cr, px + (sunLeft ? 60 : -60), 378, 60, hex(0xb08050), sunLeft);
    // A second, nearer dune field goes over the feet of the picture after the plants and the
    // camel, and gives the pool a sandy foreground.
    duneField(cr, rng, 440, 1, hex(0xf0c880), light.horizon, sunLeft);
    endLand(cr, light, rng);
}

// The caravan is tied to the crest line: the same points fill the slope and tell where the animals
// stand. The near dunes come after it, and the moonlight comes last, once endLand has finished the
// land.
void caravan(cairo_t* cr, Random& rng, int, int variant) {
    Light light = lightFor(variant, {Time::Golden, Time::Dusk, Time::Night});
    double sunX, sunY;
    desertSky(cr, rng, light, 300, sunX, sunY);
    beginLand(cr);
    bool sunLeft = sunX < 256;
    duneField(cr, rng, 260, 1, hex(0xe0a060), light.horizon, sunLeft);
    // The long crest the caravan walks along.
    auto crest = rollingLine(rng, kSide, 48, 360, 30, 2);
    fillRidge(cr, crest, kSide, kSide, true, hex(0xe8a860), hex(0xa86a3a));
    sandRipples(cr, rng, 372, kSide, hex(0xd89858));
    dapple(cr, rng, 380, kSide, 30, hex(0xffe0b0), hex(0x8a4a20), 0.25);
    bool left = rng.chance(0.5);
    Rgb dark = light.dusk() ? hex(0x2a1a1e) : hex(0x4a2a1e);
    double x = rng.range(60, 110);
    for (int i = 0; i < 5; ++i) {
        double cx = x + i * 80;
        // The height is read from the line that was filled as the slope, with the same width
        // kSide, so each camel follows the rise and fall of the crest. The extra 2 units sink its
        // feet into the sand instead of leaving them hovering on the edge. Sizes shrink from 66 to
        // 58 along the line.
        camel(cr, cx, ridgeAt(crest, kSide, cx) + 2, 66 - i * 2, dark, left);
        if (i % 2 == 0) person(cr, cx + (left ? -36 : 36), ridgeAt(crest, kSide, cx + 36) + 2, 40, dark, 0);
    }
    // Footprints down the near slope.
    for (int i = 0; i < 14; ++i) {
        ovalPath(cr, 100 + i * 26 + rng.range(-4, 4), 440 + std::sin(i * 0.8) * 12, 4, 2);
        setColor(cr, hex(0x8a5a30), 0.5);
        cairo_fill(cr);
    }
    duneField(cr, rng, 420, 2, hex(0xd89a5a), light.horizon, sunLeft);
    endLand(cr, light, rng);
    if (light.night()) moonlitSand(cr, sunX);
}

void cactusInFlower(cairo_t* cr, Random& rng, int, int variant) {
    Light light = lightFor(variant, {Time::Morning, Time::Noon, Time::Golden});
    double sunX, sunY;
    desertSky(cr, rng, light, 300, sunX, sunY);
    beginLand(cr);
    bool sunLeft = sunX < 256;
    // The buttes go in before the dunes, whose back swell starts near the same height as their
    // feet and so covers the straight base edges.
    for (int i = 0; i < 3; ++i) butte(cr, rng.range(0, kSide), 290, rng.range(90, 160), rng.range(50, 90),
                                      mix(hex(0xc07a50), light.horizon, 0.5), sunLeft, rng);
    duneField(cr, rng, 270, 2, hex(0xe8c088), light.horizon, sunLeft);
    saguaro(cr, rng.range(60, 130), 400, 230, hex(0x4a8a4a), rng);
    saguaro(cr, rng.range(380, 460), 340, 120, hex(0x5a9050), rng);
    // The variant chooses the flower colour, and the second plant takes the next entry, so the two
    // always differ: variant 2 uses the third colour in front and wraps round to the first for the
    // other. The variant must not be negative, as % would then give a negative index.
    static const unsigned blooms[] = {0xff4a8a, 0xffd23a, 0xff7a3a};
    pricklyPear(cr, rng.range(230, 300), 505, 130, hex(0x5a9a4a), hex(blooms[variant % 3]), rng);
    pricklyPear(cr, rng.range(420, 470), 510, 80, hex(0x6aa050), hex(blooms[(variant + 1) % 3]), rng);
    for (int i = 0; i < 8; ++i) {
        ovalPath(cr, rng.uniform() * kSide, rng.range(460, 510), rng.range(8, 16), rng.range(4, 7));
        setColor(cr, hex(0x9a7a5a));
        cairo_fill(cr);
    }
    endLand(cr, light, rng);
}

// The gorge is built in layers: the far rim, the green floor, the river, and then one wall on each
// side that covers the floor's outer parts. Both walls are measured from riverX, so the opening
// follows the river wherever it is placed.
void canyon(cairo_t* cr, Random& rng, int, int variant) {
    Light light = lightFor(variant, {Time::Noon, Time::Golden, Time::Morning});
    double sunX, sunY;
    desertSky(cr, rng, light, 170, sunX, sunY);
    beginLand(cr);
    bool sunLeft = sunX < 256;
    Rgb rock = hex(0xc0603a);
    // Far plateaus, then two stepped walls down to the river far below: each step a lit
    // ledge over a face in shade, striped with the layers of the rock.
    auto rim = ridgeLine(rng, kSide, 4, 175, 25, 0.3);
    // Rounding the heights to multiples of 12 turns a jagged ridge into flat plateaus with sudden
    // steps: 179 becomes 180 and 172 becomes 168.
    for (double& v : rim) v = std::round(v / 12) * 12;
    fillRidge(cr, rim, kSide, kSide, false, mix(rock, light.horizon, 0.5), mix(rock, light.horizon, 0.35));
    // These bands are drawn without a clip. The floor painted next starts at 215 and covers what
    // lies below that line, so only the upper layers remain on the far rock.
    rockBands(cr, rng, mix(rock, light.horizon, 0.4), 190, 260);
    double riverX = rng.range(210, 300);
    // The floor of the gorge: green banks along the river.
    cairo_rectangle(cr, 0, 215, kSide, kSide - 215);
    Pattern bank(cairo_pattern_create_linear(0, 215, 0, kSide));
    addStops(bank.get(), {{0, mix(hex(0x8a9a5a), light.horizon, 0.4)}, {1, hex(0x4a6a2a)}});
    cairo_set_source(cr, bank.get());
    cairo_fill(cr);
    // The river winding along the bottom of the gorge.
    cairo_move_to(cr, riverX - 4, 215);
    // One bank is traced downwards and the other back up with its control points in reverse order,
    // so the two bend together. The river is 8 units wide at the far end and 60 at the bottom,
    // which gives the depth.
    cairo_curve_to(cr, riverX - 20, 340, riverX + 30, 420, riverX - 30, 520);
    cairo_line_to(cr, riverX + 30, 520);
    cairo_curve_to(cr, riverX + 50, 420, riverX + 8, 340, riverX + 4, 215);
    cairo_close_path(cr);
    Pattern water(cairo_pattern_create_linear(0, 250, 0, 512));
    addStops(water.get(), {{0, hex(0x8ad0d8)}, {1, hex(0x2a7a9a)}});
    cairo_set_source(cr, water.get());
    cairo_fill(cr);
    setColor(cr, hex(0xffffff), 0.5);
    cairo_set_line_width(cr, 1.2);
    for (int i = 0; i < 10; ++i) {
        double y = rng.range(300, 500), xx = riverX + std::sin(y / 40) * 10;
        cairo_move_to(cr, xx - 6, y);
        cairo_line_to(cr, xx + 6, y);
    }
    cairo_stroke(cr);
    for (int side : {-1, 1}) {
        // The wall on the same side as the sun is the lit one: with the sun on the left, the left
        // wall is lit and the right one is in shade.
        bool lit = (side < 0) == sunLeft;
        double outer = side < 0 ? -10 : kSide + 10;
        // The gorge widens towards the front: each step down sets the wall further out.
        double x = riverX + side * rng.range(14, 24), y = 215 + rng.range(0, 20);
        // The outline starts at the outer top corner, so in the list that follows odd indexes hold
        // the top of a face and even ones its foot. The ledges and bushes below rely on this
        // layout.
        std::vector<std::pair<double, double>> edge{{outer, y - 30}};
        // Each round adds a vertical face, then moves x away from the river for the next one. On
        // the left wall, (200, 220) and (200, 270) may be followed by (190, 270) and (190, 315):
        // the ledge is the level piece from 200 to 190 at y = 270.
        while (y < kSide) {
            edge.push_back({x, y});
            y += rng.range(40, 70);
            edge.push_back({x, y});
            x += side * rng.range(6, 22);
        }
        edge.push_back({x, kSide + 10});
        edge.push_back({outer, kSide + 10});
        cairo_new_path(cr);
        // After cairo_new_path there is no current point, so the first cairo_line_to acts as a
        // move and no separate start is needed.
        for (const auto& [px, py] : edge) cairo_line_to(cr, px, py);
        cairo_close_path(cr);
        Rgb face = lit ? shade(hex(0xd87848), 0.1) : shade(hex(0xa04a34), -0.4);
        Pattern p(cairo_pattern_create_linear(0, 200, 0, kSide));
        addStops(p.get(), {{0, mix(face, light.horizon, 0.25)}, {1, shade(face, -0.25)}});
        cairo_save(cr);
        cairo_set_source(cr, p.get());
        cairo_fill_preserve(cr);
        cairo_clip(cr);
        rockBands(cr, rng, face, 200, kSide);
        // Lit ledges along each step, cracks down each face.
        for (std::size_t i = 1; i + 1 < edge.size(); i += 2) {
            double ly = edge[i].second;
            // The min and fabs let one rectangle serve both walls, since the outer edge is left of
            // the step on one side and right of it on the other. The 6 units of excess are cut off
            // by the clip.
            cairo_rectangle(cr, std::min(outer, edge[i].first), ly, std::fabs(outer - edge[i].first) + 6, 5);
            setColor(cr, shade(face, 0.35), 0.8);
            cairo_fill(cr);
        }
        setColor(cr, shade(face, -0.5), 0.6);
        cairo_set_line_width(cr, 1.5);
        for (int k = 0; k < 16; ++k) {
            double cx = rng.range(std::min(outer, riverX), std::max(outer, riverX)), cy = rng.range(200, kSide);
            cairo_move_to(cr, cx, cy);
            cairo_line_to(cr, cx + rng.range(-8, 8), cy + rng.range(20, 50));
        }
        cairo_stroke(cr);
        cairo_restore(cr);
        for (int k = 0; k < 3; ++k) {
            // With n faces the list has 2n + 3 points, so the random number goes up to n and the
            // index up to 2n + 1. It is therefore odd, a ledge, and inside the list.
            std::size_t i = 1 + 2 * static_cast<std::size_t>(rng.integer(0, static_cast<int>(edge.size() - 3) / 2));
            double bx = edge[i].first + side * rng.range(10, 40);
            bush(cr, bx, edge[i].second + 2, rng.range(16, 26), hex(0x6a8a3a), rng);
        }
    }
    endLand(cr, light, rng);
    for (int i = 0; i < 2; ++i) eagle(cr, rng.range(80, 430), rng.range(60, 150), rng.range(30, 46), hex(0x3a2a22));
}

void ruins(cairo_t* cr, Random& rng, int, int variant) {
    Light light = lightFor(variant, {Time::Golden, Time::Dusk, Time::Noon});
    double sunX, sunY;
    desertSky(cr, rng, light, 300, sunX, sunY);
    beginLand(cr);
    bool sunLeft = sunX < 256;
    duneField(cr, rng, 270, 1, hex(0xe0b070), light.horizon, sunLeft);
    Rgb stone = hex(0xe0c8a0);
    // A colonnade, some columns standing with their lintel, others broken.
    double x0 = rng.range(40, 90);
    for (int i = 0; i < 6; ++i) {
        double x = x0 + i * 70;
        // Columns 3 and 5 are broken and get a random height, while 0, 1, 2 and 4 stand at the
        // full 210.
        bool broken = i >= 3 && i != 4;
        column(cr, x, 420, 34, broken ? rng.range(90, 160) : 210, stone, broken, rng);
    }
    // The lintel begins 30 units before the first column and is 270 long. Its top, at y = 200, is
    // also the base line of the gable drawn next, so the two must move together. The gable's peak
    // at x0 + 75 is midway between its ends at x0 - 30 and x0 + 180.
    cairo_rectangle(cr, x0 - 30, 200, 70 * 3 + 60, 22);
    setColor(cr, shade(stone, 0.05));
    cairo_fill(cr);
    cairo_move_to(cr, x0 - 30, 200);
    cairo_line_to(cr, x0 + 75, 150);
    cairo_line_to(cr, x0 + 180, 200);
    cairo_close_path(cr);
    setColor(cr, shade(stone, -0.1));
    cairo_fill(cr);
    // Fallen drums and blocks half in the sand.
    for (int i = 0; i < 4; ++i) {
        double bx = rng.range(200, 480), by = rng.range(440, 490);
        ovalPath(cr, bx, by, 26, 14);
        setColor(cr, shade(stone, -0.15));
        cairo_fill(cr);
        // The small upright oval, set 18 units to the left in a lighter tone, is the cut end that
        // makes the flat oval read as a drum lying on its side.
        ovalPath(cr, bx - 18, by, 9, 13);
        setColor(cr, shade(stone, 0.15));
        cairo_fill(cr);
    }
    duneField(cr, rng, 470, 1, hex(0xe8b878), light.horizon, sunLeft);
    lizard(cr, rng.range(100, 300), 500, 30, hex(0x6a7a3a), rng.range(-0.3, 0.3));
    endLand(cr, light, rng);
}

void pyramids(cairo_t* cr, Random& rng, int, int variant) {
    Light light = lightFor(variant, {Time::Noon, Time::Golden, Time::Night});
    double sunX, sunY;
    desertSky(cr, rng, light, 300, sunX, sunY);
    beginLand(cr);
    bool sunLeft = sunX < 256;
    Rgb lit = hex(0xf0c878), dark = hex(0xa8743e);
    double x = rng.range(110, 190);
    // The pyramids are painted from far to near, with base lines at 320, 330 and 340. The farthest
    // is blended with the horizon colour so that it recedes, and the dunes that follow cover the
    // feet.
    pyramid(cr, x + 220, 320, 160, mix(lit, light.horizon, 0.35), mix(dark, light.horizon, 0.35), sunLeft);
    pyramid(cr, x, 330, 300, lit, dark, sunLeft);
    pyramid(cr, x + 150, 340, 190, shade(lit, -0.05), shade(dark, -0.05), sunLeft);
    duneField(cr, rng, 320, 2, hex(0xe8b870), light.horizon, sunLeft);
    camel(cr, rng.range(300, 440), 440, 70, hex(0x7a4a2a), !sunLeft);
    person(cr, rng.range(260, 300), 445, 44, hex(0x3a2a3a), 0);
    endLand(cr, light, rng);
    if (light.night()) moonlitSand(cr, sunX);
}

void mesasUnderTheStars(cairo_t* cr, Random& rng, int, int variant) {
    Light light = lightFor(variant, {Time::Night, Time::Dusk, Time::Golden});
    double sunX, sunY;
    desertSky(cr, rng, light, 320, sunX, sunY);
    beginLand(cr);
    bool sunLeft = sunX < 256;
    Rgb rock = hex(0xb8583a);
    butte(cr, rng.range(60, 140), 340, 170, 160, mix(rock, light.horizon, 0.3), sunLeft, rng);
    butte(cr, rng.range(330, 420), 340, 150, 200, mix(rock, light.horizon, 0.25), sunLeft, rng);
    butte(cr, rng.range(220, 280), 345, 90, 100, mix(rock, light.horizon, 0.45), sunLeft, rng);
    hill(cr, rng, 350, 6, 2, hex(0xd08050), hex(0x8a4a2a));
    sandRipples(cr, rng, 356, kSide, hex(0xc07048));
    // A road running straight into the distance between the mesas.
    cairo_move_to(cr, 250, 352);
    cairo_line_to(cr, 262, 352);
    cairo_line_to(cr, 420, 512);
    cairo_line_to(cr, 140, 512);
    cairo_close_path(cr);
    setColor(cr, hex(0x5a4a48));
    cairo_fill(cr);
    setColor(cr, hex(0xf0e0a0));
    for (int i = 0; i < 6; ++i) {
        // t measures the way from the far end of the road, y = 352, to the near end, y = 512. Each
        // dash covers 0.07 and each gap 0.08. The x formula follows the middle of the road, from
        // 255 at the far end to 277 at the near one; the first dash starts near (257, 368).
        double t0 = 0.1 + i * 0.15, t1 = t0 + 0.07;
        cairo_move_to(cr, 256 + (280 - 256) * t0 - 1 - t0 * 2, 352 + 160 * t0);
        cairo_line_to(cr, 256 + (280 - 256) * t1 - 1 - t1 * 2, 352 + 160 * t1);
    }
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    for (int i = 0; i < 10; ++i) {
        bush(cr, rng.range(0, kSide), rng.range(370, 500), rng.range(16, 34), hex(0x7a8a4a), rng);
    }
    // Both places lie outside the road, which spans roughly 145 to 413 at this height, so the tall
    // cactus frames the view without standing on the tarmac.
    saguaro(cr, rng.chance(0.5) ? 50 : 460, 505, 170, hex(0x3a6a3a), rng);
    endLand(cr, light, rng);
}

void desertCamp(cairo_t* cr, Random& rng, int, int variant) {
    Light light = lightFor(variant, {Time::Dusk, Time::Night, Time::Golden});
    double sunX, sunY;
    desertSky(cr, rng, light, 300, sunX, sunY);
    beginLand(cr);
    bool sunLeft = sunX < 256;
    duneField(cr, rng, 280, 2, hex(0xd8a068), light.horizon, sunLeft);
    // Tents, camel, rug, people and fire are all placed relative to fx, so the camp shifts as one
    // group and keeps its spacing.
    double fx = rng.range(230, 300);
    tent(cr, fx - 140, 430, 170, hex(0xe8d8b8), hex(0xb8a080), light.dusk());
    tent(cr, fx + 120, 410, 120, hex(0xd85a3a), hex(0xa83a2a), light.dusk());
    camel(cr, fx + 190, 470, 60, hex(0x8a5a34), true);
    // A rug by the fire.
    cairo_move_to(cr, fx - 60, 470);
    cairo_line_to(cr, fx + 70, 470);
    cairo_line_to(cr, fx + 50, 500);
    cairo_line_to(cr, fx - 80, 500);
    cairo_close_path(cr);
    setColor(cr, hex(0xa82a3a));
    cairo_fill(cr);
    setColor(cr, hex(0xf0c040));
    cairo_set_line_width(cr, 2);
    cairo_move_to(cr, fx - 55, 476);
    cairo_line_to(cr, fx + 62, 476);
    cairo_move_to(cr, fx - 72, 494);
    cairo_line_to(cr, fx + 47, 494);
    cairo_stroke(cr);
    person(cr, fx - 40, 468, 40, hex(0x2a2030), 0);
    person(cr, fx + 45, 468, 36, hex(0x2a2030), 0.8);
    endLand(cr, light, rng);
    // The glow and the flames come after endLand, so they lie on top of the finished land with its
    // people and tents. The glow goes first, otherwise it would wash over the fire.
    roundGlow(cr, fx, 450, 200, hex(0xffa050), 0.35);
    campfire(cr, fx, 462, 56);
}

void lizardOnARock(cairo_t* cr, Random& rng, int, int variant) {
    Light light = lightFor(variant, {Time::Noon, Time::Morning, Time::Golden});
    double sunX, sunY;
    desertSky(cr, rng, light, 230, sunX, sunY);
    beginLand(cr);
    bool sunLeft = sunX < 256;
    for (int i = 0; i < 2; ++i) butte(cr, rng.range(0, kSide), 240, rng.range(120, 200), rng.range(40, 80),
                                      mix(hex(0xc07a50), light.horizon, 0.55), sunLeft, rng);
    duneField(cr, rng, 220, 1, hex(0xe8c088), light.horizon, sunLeft);
    // A big sunlit boulder filling the front of the picture.
    double rx = rng.range(220, 290);
    cairo_move_to(cr, -20, 512);
    cairo_curve_to(cr, 0, 380, 120, 320, rx, 330);
    cairo_curve_to(cr, 380, 335, 470, 380, 530, 512);
    cairo_close_path(cr);
    // The gradient starts at the sun's side and runs down to the opposite lower corner. Swapping
    // its ends lets one set of stops, light to dark, serve both directions of light.
    Pattern p(cairo_pattern_create_linear(sunLeft ? 0 : kSide, 300, sunLeft ? kSide : 0, 512));
    addStops(p.get(), {{0, hex(0xe8a070)}, {0.5, hex(0xc07048)}, {1, hex(0x7a3a28)}});
    cairo_save(cr);
    cairo_set_source(cr, p.get());
    cairo_fill_preserve(cr);
    cairo_clip(cr);
    for (int i = 0; i < 50; ++i) {
        ovalPath(cr, rng.uniform() * kSide, rng.range(320, 512), rng.range(4, 16), rng.range(2, 6));
        setColor(cr, rng.chance(0.5) ? hex(0xf0b888) : hex(0x6a3020), 0.35);
        cairo_fill(cr);
    }
    setColor(cr, hex(0x5a2a1a), 0.6);
    cairo_set_line_width(cr, 2);
    cairo_move_to(cr, rx + 40, 340);
    cairo_curve_to(cr, rx + 60, 400, rx + 20, 440, rx + 50, 512);
    cairo_stroke(cr);
    // The clip to the boulder has to end here, or the lizard and the plants drawn next would be
    // cut off at its outline.
    cairo_restore(cr);
    static const unsigned colors[] = {0x3a8a5a, 0x4a6aa0, 0xd88a3a};
    lizard(cr, rx - 10, 352, 150, hex(colors[variant % 3]), rng.range(-0.15, 0.15));
    saguaro(cr, sunLeft ? 450 : 60, 300, 140, hex(0x4a8a4a), rng);
    for (int i = 0; i < 6; ++i) bush(cr, rng.range(0, kSide), rng.range(280, 310), rng.range(16, 28), hex(0x8a9a4a), rng);
    endLand(cr, light, rng);
}

void sandstoneArch(cairo_t* cr, Random& rng, int, int variant) {
    Light light = lightFor(variant, {Time::Golden, Time::Morning, Time::Dusk});
    double sunX, sunY;
    desertSky(cr, rng, light, 330, sunX, sunY);
    beginLand(cr);
    bool sunLeft = sunX < 256;
    butte(cr, rng.range(380, 460), 340, 160, 110, mix(hex(0xb8603a), light.horizon, 0.45), sunLeft, rng);
    hill(cr, rng, 340, 8, 2, hex(0xe0a070), hex(0xa05a3a));
    double ax = rng.range(190, 290);
    rockArch(cr, ax, 450, 300, 330, hex(0xd0703e), sunLeft);
    // Rock layers across the arch.
    cairo_save(cr);
    cairo_new_path(cr);
    // The path takes the same four numbers as the arch painted above, so the layers fall on the
    // stone and leave the opening clear. Change both calls together, along with the band range,
    // which spans the height from 450 - 330 = 120 to 450.
    rockArchPath(cr, ax, 450, 300, 330);
    cairo_clip(cr);
    rockBands(cr, rng, hex(0xc86a3a), 120, 450);
    cairo_restore(cr);
    // This nearer ground is painted after the arch and starts at its base line, so the feet stand
    // in the sand instead of ending on a hard edge.
    hill(cr, rng, 450, 12, 2, hex(0xd88a58), hex(0x8a4a2a));
    sandRipples(cr, rng, 350, 450, hex(0xd08050));
    sandRipples(cr, rng, 462, kSide, hex(0xb87048));
    for (int i = 0; i < 8; ++i) bush(cr, rng.range(0, kSide), rng.range(460, 505), rng.range(18, 34), hex(0x8a9a4a), rng);
    person(cr, ax + 30, 452, 34, hex(0x2a3a5a), 1);
    endLand(cr, light, rng);
}

} // namespace

// The scene functions are local to this source file, so a new one can be reached from outside only
// once it is listed here. The array is static because the returned span merely points at it and
// must stay valid after the call.
std::span<const Subject> desertSubjects() {
    static const Subject subjects[] = {
        {"an oasis", oasis},
        {"a caravan of camels", caravan},
        {"a cactus in flower", cactusInFlower},
        {"a canyon", canyon},
        {"ruins in the sand", ruins},
        {"pyramids", pyramids},
        {"mesas under the sky", mesasUnderTheStars},
        {"a desert camp", desertCamp},
        {"a lizard on a rock", lizardOnARock},
        {"a sandstone arch", sandstoneArch},
    };
    return subjects;
}

} // namespace tessavel::art
