// Sea, sky and space: water, night skies and balloons.
#include "tools/art/Cairo.h"
#include "tools/art/Themes.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tessavel::art {

namespace {

// Builds the boat around (x, y), the middle of the keel line, with `s` as half the deck width.
// With s = 20 the hull is 40 wide and 5 high and the mast top sits 38 above y, so callers need
// that much room upwards.
void sailboat(cairo_t* cr, double x, double y, double s, Rgb hull, Rgb sail) {
    cairo_move_to(cr, x - s, y - s * 0.25);
    cairo_line_to(cr, x + s, y - s * 0.25);
    cairo_line_to(cr, x + s * 0.7, y);
    cairo_line_to(cr, x - s * 0.7, y);
    cairo_close_path(cr);
    setColor(cr, hull);
    cairo_fill(cr);
    cairo_move_to(cr, x, y - s * 0.3);
    cairo_line_to(cr, x, y - s * 1.9);
    cairo_line_to(cr, x + s * 0.85, y - s * 0.35);
    cairo_close_path(cr);
    setColor(cr, sail);
    cairo_fill(cr);
    // The fore sail lies left of the mast and is a shade darker than the main sail, which keeps
    // the two apart when both come from one `sail` colour.
    cairo_move_to(cr, x - s * 0.08, y - s * 0.35);
    cairo_line_to(cr, x - s * 0.08, y - s * 1.5);
    cairo_line_to(cr, x - s * 0.75, y - s * 0.35);
    cairo_close_path(cr);
    setColor(cr, shade(sail, -0.15));
    cairo_fill(cr);
}

// (x, y) is the foot of the trunk and `h` its height. The trunk leans right, so the crown that all
// fronds start from lies at (x + 0.2h, y - h), not straight above the foot.
void palm(cairo_t* cr, double x, double y, double h, Rgb c) {
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x + h * 0.1, y - h * 0.4, x + h * 0.05, y - h * 0.7, x + h * 0.2, y - h);
    setColor(cr, shade(c, -0.2));
    cairo_set_line_width(cr, h * 0.07);
    cairo_stroke(cr);
    double tx = x + h * 0.2, ty = y - h;
    for (int i = 0; i < 6; ++i) {
        // Six fronds fan over the upper half circle in steps of 36 degrees, from about -174 to +6
        // degrees, since y grows downwards. The small offset of 0.1 keeps the fan from being an
        // exact mirror image.
        double a = -M_PI + i * M_PI / 5 + 0.1;
        // The extra h * 0.18 pulls each tip down, so the outer fronds droop: the first ends about
        // 0.15h below the crown, while the third still ends about 0.11h above it.
        double ex = tx + std::cos(a) * h * 0.55, ey = ty + std::sin(a) * h * 0.3 + h * 0.18;
        cairo_move_to(cr, tx, ty);
        cairo_curve_to(cr, tx + std::cos(a) * h * 0.3, ty - h * 0.15, ex, ey - h * 0.1, ex, ey);
        cairo_curve_to(cr, ex - std::cos(a) * h * 0.1, ey - h * 0.02, tx + std::cos(a) * h * 0.2, ty - h * 0.02, tx, ty);
        setColor(cr, c);
        cairo_fill(cr);
    }
}

// The fish is drawn around the origin with its nose at +s and its tail ending at -1.5s. Heading
// left is the same drawing mirrored by a negative x scale, so any new detail has to be placed for
// a fish facing right.
void fish(cairo_t* cr, double x, double y, double s, Rgb c, bool left) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    if (left) cairo_scale(cr, -1, 1);
    cairo_move_to(cr, -s, 0);
    cairo_curve_to(cr, -s * 0.4, -s * 0.7, s * 0.6, -s * 0.6, s, 0);
    cairo_curve_to(cr, s * 0.6, s * 0.6, -s * 0.4, s * 0.7, -s, 0);
    cairo_close_path(cr);
    cairo_move_to(cr, -s * 0.9, 0);
    cairo_line_to(cr, -s * 1.5, -s * 0.45);
    cairo_line_to(cr, -s * 1.5, s * 0.45);
    cairo_close_path(cr);
    // The gradient runs in the fish's own shifted coordinates, light back to dark belly. Mirroring
    // flips only x, so the light stays on top for either heading.
    Pattern p(cairo_pattern_create_linear(0, -s * 0.6, 0, s * 0.6));
    addStops(p.get(), {{0, shade(c, 0.3)}, {1, shade(c, -0.3)}});
    cairo_set_source(cr, p.get());
    cairo_fill(cr);
    cairo_set_line_width(cr, s * 0.12);
    setColor(cr, hex(0xffffff), 0.7);
    for (double sx : {-0.2, 0.2}) {
        cairo_move_to(cr, s * sx, -s * 0.45);
        cairo_line_to(cr, s * sx, s * 0.45);
    }
    cairo_stroke(cr);
    cairo_arc(cr, s * 0.6, -s * 0.1, s * 0.1, 0, 2 * M_PI);
    setColor(cr, hex(0x101018));
    cairo_fill(cr);
    cairo_restore(cr);
}

void bubble(cairo_t* cr, double x, double y, double r) {
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    setColor(cr, hex(0xe0fbff), 0.7);
    // The floor of 0.8 keeps the rim of small bubbles visible: r = 2 would give 0.4 and is raised,
    // while r = 7 gives 1.4.
    cairo_set_line_width(cr, std::max(0.8, r * 0.2));
    cairo_stroke(cr);
    cairo_arc(cr, x - r * 0.35, y - r * 0.35, r * 0.25, 0, 2 * M_PI);
    setColor(cr, hex(0xffffff), 0.8);
    cairo_fill(cr);
}

// Paints from back to front: sky, sun or moon, water, then land, boats, beach and birds. `level`
// only picks the colour look; everything else comes from `rng`, so the order of the draws is part
// of what fixes the picture. `level` must not be negative, as it indexes the table through a
// remainder.
void seaSurface(cairo_t* cr, Random& rng, int level) {
    struct Look {
        Rgb top, horizon, sea, deep, sunCore;
        bool night;
    };
    static const Look looks[] = {
        {hex(0x58a8e8), hex(0xd4efff), hex(0x3fa7c9), hex(0x0f4c7a), hex(0xfffbe0), false},
        {hex(0xf07b5a), hex(0xffd49a), hex(0xd9786a), hex(0x3a2e6a), hex(0xfff0c0), false},
        {hex(0x0a1a3c), hex(0x32507e), hex(0x24406e), hex(0x08142e), hex(0xf2f0da), true},
        {hex(0x86d3e8), hex(0xfff1d6), hex(0x4cc3c0), hex(0x14698a), hex(0xfff6d6), false},
    };
    const Look& look = looks[level % 4];
    double horizon = rng.range(190, 260);
    // The centre stays at least 45 above the horizon, which keeps even the largest sun, radius 40,
    // clear of the water.
    double sunX = rng.range(80, kSide - 80), sunY = rng.range(60, horizon - 45);
    // This has to come first because it covers the whole picture. Its glow is centred on the sun
    // or moon drawn next, and is weaker at night.
    paintSky(cr, look.top, look.horizon, horizon, sunX, sunY, look.sunCore, look.night ? 0.25 : 0.5);
    if (look.night) {
        nightSky(cr, rng, horizon);
        moon(cr, sunX, sunY, 24, look.sunCore, rng);
    } else {
        sun(cr, sunX, sunY, rng.range(26, 40), look.sunCore, look.horizon, false);
        cloudBank(cr, rng, 20, horizon - 25, mix(hex(0xffffff), look.horizon, 0.2), 0.88, rng.range(0.45, 0.75));
    }
    // Covers the part of the sky painting below the horizon. With the horizon at 200 the water is
    // 312 high, so the plain sea colour is reached near y = 325 and darkens from there to the
    // bottom.
    fillVertical(cr, 0, horizon, kSide, kSide - horizon, {{0, shade(look.sea, 0.25)}, {0.4, look.sea}, {1, look.deep}});
    // The sun's path on the water: broken glints that widen towards the viewer.
    for (int i = 0; i < 60; ++i) {
        // Squaring t crowds the glints towards the horizon, while spread, width and thickness grow
        // with t. For horizon 200 and t = 0.5 a glint lies at y = 282, up to 40 to either side of
        // the sun, 21 wide and with alpha 0.4.
        double t = rng.uniform();
        double y = horizon + 4 + t * t * (kSide - horizon);
        double spread = 10 + t * 60, w = 6 + t * 30;
        double x = sunX + rng.range(-spread, spread);
        cairo_rectangle(cr, x - w / 2, y, w, 1.5 + t * 3);
        setColor(cr, shade(look.sunCore, 0.2), 0.55 - 0.3 * t);
        cairo_fill(cr);
    }
    // Patches of lighter and darker water, as wind and sky shape the surface.
    cairo_save(cr);
    // The clip holds until the restore after the wave crests. Without it the wide glows below,
    // centred as high as the horizon itself, would spill onto the sky.
    cairo_rectangle(cr, 0, horizon, kSide, kSide - horizon);
    cairo_clip(cr);
    {
        // A greenish tint on one side and an indigo one on the other make the water differ from
        // left to right, which the vertical gradient alone does not do. `flip` chooses the sides.
        Pattern tint(cairo_pattern_create_linear(0, 0, kSide, 0));
        bool flip = rng.chance(0.5);
        cairo_pattern_add_color_stop_rgba(tint.get(), flip ? 1 : 0, 0.2, 0.75, 0.65, 0.3);
        cairo_pattern_add_color_stop_rgba(tint.get(), flip ? 0 : 1, 0.1, 0.15, 0.45, 0.3);
        cairo_set_source(cr, tint.get());
        cairo_paint(cr);
    }
    for (int i = 0; i < 22; ++i) {
        bool light = rng.chance(0.5);
        glow(cr, rng.uniform() * kSide, rng.range(horizon, kSide), rng.range(50, 130),
             light ? shade(look.sea, 0.45) : shade(look.deep, -0.1), rng.range(0.2, 0.35));
    }
    // Wave crests: short strokes scattered in rows, closer together near the horizon.
    for (int row = 0; row < 30; ++row) {
        // Dividing by 29 makes t run from 0 to exactly 1, so the last row lands on the bottom
        // edge. With the horizon at 200 the squared t spaces the first two rows about 0.4 apart
        // and the last two about 21.
        double t = row / 29.0;
        double y = horizon + 5 + t * t * (kSide - horizon - 5);
        double size = 6 + 40 * t;
        // Starting up to one `size` left of the picture lets strokes run in over the edge. `size`
        // is at least 6, so the step is always positive and the row ends.
        for (double x = rng.range(-size, 0); x < kSide; x += size * rng.range(1.2, 2.6)) {
            double len = size * rng.range(0.6, 1.3), yy = y + rng.range(-3, 3) * (1 + 3 * t);
            cairo_move_to(cr, x, yy);
            cairo_curve_to(cr, x + len * 0.3, yy - size * 0.18, x + len * 0.7, yy - size * 0.18, x + len, yy);
            setColor(cr, shade(look.deep, -0.2), 0.25 + 0.2 * t);
            cairo_set_line_width(cr, 1 + 2.5 * t);
            cairo_stroke(cr);
            // The lighter stroke sits slightly above the dark one and is shorter, so each pair
            // reads as a lit crest over its shadow. It must be drawn second to stay on top.
            cairo_move_to(cr, x + len * 0.15, yy - size * 0.12);
            cairo_curve_to(cr, x + len * 0.35, yy - size * 0.2, x + len * 0.6, yy - size * 0.2, x + len * 0.8, yy - size * 0.1);
            setColor(cr, shade(look.sea, 0.6), 0.35 + 0.35 * t);
            cairo_set_line_width(cr, 0.8 + 1.8 * t);
            cairo_stroke(cr);
        }
    }
    cairo_restore(cr);
    // An island with palms, or a lighthouse on rocks.
    if (rng.chance(0.55)) {
        // The ranges fit together: the largest x, 352, plus the largest width, 160, ends exactly
        // at the right edge.
        double x = rng.range(60, kSide - 160), w = rng.range(90, 160);
        // The foot lies 3 below the horizon to hide the water line behind it. This and the
        // lighthouse rise above the horizon, so they have to come after the clip is lifted.
        cairo_move_to(cr, x, horizon + 3);
        cairo_curve_to(cr, x + w * 0.2, horizon - 22, x + w * 0.8, horizon - 22, x + w, horizon + 3);
        cairo_close_path(cr);
        setColor(cr, look.night ? hex(0x2a2a3a) : hex(0xe3c48a));
        cairo_fill(cr);
        Rgb leaf = look.night ? hex(0x1a2a2a) : hex(0x2f8a4a);
        // The top of the sand is about 15 above the horizon here, so feet at 14 and 12 above it
        // start just inside the mound and no gap shows.
        palm(cr, x + w * 0.4, horizon - 14, rng.range(40, 60), leaf);
        if (rng.chance(0.6)) palm(cr, x + w * 0.62, horizon - 12, rng.range(30, 45), leaf);
    } else {
        // The lighthouse stands near the left or the right edge, never in the middle.
        double x = rng.chance(0.5) ? rng.range(20, 90) : rng.range(kSide - 110, kSide - 40);
        Rgb rockC = look.night ? hex(0x232838) : hex(0x5b5f6e);
        cairo_move_to(cr, x - 30, horizon + 40);
        cairo_curve_to(cr, x - 20, horizon - 5, x + 60, horizon - 10, x + 80, horizon + 40);
        cairo_close_path(cr);
        setColor(cr, rockC);
        cairo_fill(cr);
        double lx = x + 25, base = horizon + 2, h = 110;
        // Five stacked bands of height 22 taper from a half width of 14 to 7. The top width of one
        // band is the bottom width of the next, which keeps the sides straight. Even bands are
        // pale and odd ones red, so the tower starts and ends pale.
        for (int band = 0; band < 5; ++band) {
            double y0 = base - band * h / 5, y1 = y0 - h / 5;
            double w0 = 14 - band * 1.4, w1 = 14 - (band + 1) * 1.4;
            cairo_move_to(cr, lx - w0, y0);
            cairo_line_to(cr, lx + w0, y0);
            cairo_line_to(cr, lx + w1, y1);
            cairo_line_to(cr, lx - w1, y1);
            cairo_close_path(cr);
            setColor(cr, band % 2 ? hex(0xd63a3a) : hex(0xf5f5f0));
            cairo_fill(cr);
        }
        cairo_rectangle(cr, lx - 10, base - h - 16, 20, 16);
        setColor(cr, hex(0xffe58a));
        cairo_fill(cr);
        cairo_move_to(cr, lx - 12, base - h - 16);
        cairo_line_to(cr, lx, base - h - 30);
        cairo_line_to(cr, lx + 12, base - h - 16);
        cairo_close_path(cr);
        setColor(cr, hex(0x2a2a2a));
        cairo_fill(cr);
        // Centred on the middle of the lamp room, which starts at base - h and is 16 high.
        glow(cr, lx, base - h - 8, 70, hex(0xfff2a0), look.night ? 0.6 : 0.3);
    }
    int boats = rng.integer(1, 3);
    for (int i = 0; i < boats; ++i) {
        double t = rng.uniform();
        // One t sets both distance and size, which keeps the perspective consistent: t = 0 gives a
        // boat of size 8 just 12 below the horizon, t = 1 one of size 30 at 212 below it.
        double y = horizon + 12 + t * t * 200, s = 8 + t * 22;
        sailboat(cr, rng.range(40, kSide - 40), y, s, look.night ? hex(0x3a2a2a) : hex(0x7a3b2e),
                 look.night ? hex(0x9aa6c8) : rng.pick(std::vector<Rgb>{hex(0xffffff), hex(0xffe3a0), hex(0xff8a6a)}));
    }
    // Sometimes a beach in front, with foam and shells.
    if (rng.chance(0.5)) {
        // The same line of heights serves the sand fill, the foam edge and the placing of shells,
        // so the three agree only while they all use `sand` with width kSide.
        auto sand = rollingLine(rng, kSide, 32, kSide - rng.range(50, 80), 14, 2);
        Rgb s = look.night ? hex(0x6a6070) : hex(0xf2d9a6);
        fillRidge(cr, sand, kSide, kSide, true, s, shade(s, -0.15));
        ridgePath(cr, sand, kSide, kSide, true);
        cairo_new_path(cr);
        for (std::size_t i = 0; i < sand.size(); ++i) {
            // Spreads the points evenly over the full width, the first at 0 and the last at kSide.
            // The division needs a line of at least two points.
            double x = kSide * static_cast<double>(i) / static_cast<double>(sand.size() - 1);
            if (i == 0) cairo_move_to(cr, x, sand[i]);
            else cairo_line_to(cr, x, sand[i]);
        }
        setColor(cr, hex(0xffffff), 0.8);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        for (int i = 0; i < rng.integer(5, 10); ++i) {
            // Measuring from the sand's height at this x puts the shell 12 to 50 below the foam
            // line, on the beach and not in the water.
            double x = rng.range(10, kSide - 10), y = ridgeAt(sand, kSide, x) + rng.range(12, 50);
            if (rng.chance(0.5)) {
                starPath(cr, x, y, 7, 3, 5, rng.range(0, 1));
                setColor(cr, hex(0xf08a5a));
            } else {
                // An arc from pi to 2 pi is the upper half circle, as y points down; the fill
                // closes it with a flat base.
                cairo_arc(cr, x, y, 4, M_PI, 2 * M_PI);
                setColor(cr, hex(0xfbe8e0));
            }
            cairo_fill(cr);
        }
    }
    for (int i = 0; i < rng.integer(1, 4); ++i) {
        bird(cr, rng.range(30, kSide - 30), rng.range(40, horizon - 30), rng.range(12, 22),
             look.night ? hex(0xd0d8ff) : hex(0x34343f));
    }
}

// Takes no level, so two calls differ only through `rng`. The sand line made midway is the base
// for the plants, coral and starfish after it.
void underwater(cairo_t* cr, Random& rng) {
    Rgb top = rng.pick(std::vector<Rgb>{hex(0x5fd4e0), hex(0x4fb8e8), hex(0x6fe0c0)});
    Rgb deep = rng.pick(std::vector<Rgb>{hex(0x0b2a5a), hex(0x123a6a), hex(0x0a3a4a)});
    // A horizon at kSide stretches the gradient over the full height, and the glow centred at y =
    // 0 lights the water from the surface.
    paintSky(cr, top, deep, kSide, rng.range(100, 400), 0, hex(0xeaffff), 0.45);
    // Light rays from the surface.
    for (int i = 0; i < 7; ++i) {
        double x = rng.range(-50, kSide + 50), w = rng.range(15, 45), lean = rng.range(-120, 120);
        cairo_move_to(cr, x, -5);
        cairo_line_to(cr, x + w, -5);
        // A ray is twice as wide at the bottom as at the top. With w = 30 and lean = 60 it runs
        // from x to x + 30 at the top and from x + 60 to x + 120 at the bottom, fading to nothing
        // there.
        cairo_line_to(cr, x + w * 2 + lean, kSide);
        cairo_line_to(cr, x + lean, kSide);
        cairo_close_path(cr);
        Pattern p(cairo_pattern_create_linear(0, 0, 0, kSide));
        cairo_pattern_add_color_stop_rgba(p.get(), 0, 1, 1, 1, 0.22);
        cairo_pattern_add_color_stop_rgba(p.get(), 1, 1, 1, 1, 0);
        cairo_set_source(cr, p.get());
        cairo_fill(cr);
    }
    // Surface ripples.
    setColor(cr, hex(0xffffff), 0.3);
    cairo_set_line_width(cr, 1.5);
    for (int i = 0; i < 30; ++i) {
        double x = rng.uniform() * kSide, y = rng.range(4, 40), w = rng.range(15, 40);
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + w / 3, y - 4, x + 2 * w / 3, y + 4, x + w, y);
    }
    // All ripples are gathered in one path and stroked once, so where two cross, their
    // transparency does not add up to a brighter spot.
    cairo_stroke(cr);
    auto sand = rollingLine(rng, kSide, 32, kSide - 60, 20, 3);
    Rgb sandC = hex(0xe6cf98);
    fillRidge(cr, sand, kSide, kSide, true, sandC, shade(sandC, -0.3));
    // Seaweed and coral rising from the sand.
    for (int i = 0; i < rng.integer(5, 9); ++i) {
        // The 6 added to the sand's height roots the weed below the edge of the sand, so it never
        // seems to float.
        double x = rng.range(0, kSide), y = ridgeAt(sand, kSide, x) + 6, h = rng.range(60, 170);
        cairo_move_to(cr, x, y);
        double sway = rng.range(10, 25), phase = rng.range(0, 6.28);
        // Multiplying the sway by t holds the root still and lets the tip swing furthest. Seven
        // radians give a little more than one full wave along the stem.
        for (double t = 0; t <= 1.0; t += 0.05) cairo_line_to(cr, x + sway * std::sin(t * 7 + phase) * t, y - h * t);
        setColor(cr, hsv(rng.range(90, 160), 0.6, 0.55));
        cairo_set_line_width(cr, rng.range(4, 8));
        // The round cap stays set on the context, so the stripes of the fish drawn later have
        // round ends too.
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    for (int i = 0; i < rng.integer(3, 5); ++i) {
        double x = rng.range(20, kSide - 20), y = ridgeAt(sand, kSide, x) + 10;
        Rgb c = hsv(rng.pick(std::vector<double>{350, 15, 320, 40}), 0.6, 0.95);
        // Each entry is a start point, an angle and a length. The vector works as a queue: a
        // branch is drawn, then its two children are added at the end. The first one points
        // straight up.
        std::vector<std::array<double, 4>> branches{{x, y, -M_PI / 2, rng.range(30, 55)}};
        setColor(cr, c);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        // 31 is 1 + 2 + 4 + 8 + 16, five full generations. The longest start, 55, shrinks to about
        // 37, 25, 17 and 11.8, which is below the limit of 12, so the tree ends at the same size;
        // a start of 30 stops after four generations.
        for (std::size_t b = 0; b < branches.size() && b < 31; ++b) {
            // This has to be a copy. The push_back calls below may move the vector's storage, and
            // a reference into it would then dangle.
            auto [bx, by, a, len] = branches[b];
            double ex = bx + std::cos(a) * len, ey = by + std::sin(a) * len;
            cairo_move_to(cr, bx, by);
            cairo_line_to(cr, ex, ey);
            cairo_set_line_width(cr, std::max(2.0, len * 0.22));
            cairo_stroke(cr);
            if (len > 12) {
                branches.push_back({ex, ey, a - rng.range(0.3, 0.7), len * 0.68});
                branches.push_back({ex, ey, a + rng.range(0.3, 0.7), len * 0.68});
            }
        }
    }
    for (int i = 0; i < rng.integer(4, 8); ++i) {
        double x = rng.range(10, kSide - 10), y = ridgeAt(sand, kSide, x) + rng.range(15, 50);
        starPath(cr, x, y, rng.range(6, 10), 3, 5, rng.range(0, 1));
        setColor(cr, rng.pick(std::vector<Rgb>{hex(0xf07a4a), hex(0xf4c84a), hex(0xe05a8a)}));
        cairo_fill(cr);
    }
    // Schools of fish, each school one colour and heading.
    for (int s = 0; s < rng.integer(2, 4); ++s) {
        double cx = rng.range(60, kSide - 60), cy = rng.range(80, 380), size = rng.range(8, 18);
        // Colour, heading and base size are drawn once per school; inside it only the position and
        // a size factor of 0.8 to 1.2 vary.
        Rgb c = hsv(rng.pick(std::vector<double>{40, 20, 200, 280, 55, 330}), 0.75, 0.95);
        bool left = rng.chance(0.5);
        for (int f = 0; f < rng.integer(3, 7); ++f) {
            fish(cr, cx + rng.range(-70, 70), cy + rng.range(-40, 40), size * rng.range(0.8, 1.2), c, left);
        }
    }
    for (int i = 0; i < 35; ++i) bubble(cr, rng.uniform() * kSide, rng.uniform() * 440, rng.range(2, 7));
}

// The ring is drawn in two halves around the disc, the far half before it and the near half after
// it, so the planet hides one and is crossed by the other.
void planet(cairo_t* cr, double x, double y, double r, Rgb base, Random& rng, bool ring) {
    double tilt = rng.range(-0.5, 0.5);
    auto ringArc = [&](bool front) {
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, tilt);
        cairo_scale(cr, 1, 0.28);
        // With y pointing down, 0 to pi is the lower half of the ellipse, which reads as the near
        // side.
        if (front) cairo_arc(cr, 0, 0, r * 1.7, 0, M_PI);
        else cairo_arc(cr, 0, 0, r * 1.7, M_PI, 2 * M_PI);
        // Restoring before the stroke keeps the line evenly thick. The path survives the restore,
        // while the squash to 0.28 would otherwise flatten the pen as well.
        cairo_restore(cr);
        setColor(cr, shade(base, 0.45), 0.8);
        cairo_set_line_width(cr, r * 0.16);
        cairo_stroke(cr);
    };
    if (ring) ringArc(false);
    cairo_save(cr);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    cairo_clip(cr);
    setColor(cr, base);
    cairo_paint(cr);
    // Bands across the planet, tilted with the ring.
    cairo_translate(cr, x, y);
    cairo_rotate(cr, tilt);
    // Bands are laid from the top of the disc to the bottom with uneven steps and heights, so some
    // overlap and others leave the base colour showing. The clip trims them to the disc.
    for (double by = -r; by < r; by += rng.range(r * 0.08, r * 0.22)) {
        double h = rng.range(r * 0.04, r * 0.14);
        cairo_rectangle(cr, -r, by, 2 * r, h);
        setColor(cr, shade(base, rng.range(-0.3, 0.35)), 0.6);
        cairo_fill(cr);
    }
    // Drops the shift and tilt so that the light is given in picture coordinates and falls from
    // the upper left whatever the tilt. It clears any transform of the caller too, so planet must
    // be called with none set; the restore below brings the matrix back.
    cairo_identity_matrix(cr);
    Pattern light(cairo_pattern_create_radial(x - r * 0.45, y - r * 0.45, r * 0.1, x, y, r * 1.1));
    cairo_pattern_add_color_stop_rgba(light.get(), 0, 1, 1, 1, 0.35);
    cairo_pattern_add_color_stop_rgba(light.get(), 0.5, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(light.get(), 1, 0, 0, 0, 0.65);
    cairo_set_source(cr, light.get());
    cairo_paint(cr);
    cairo_restore(cr);
    if (ring) ringArc(true);
}

void space(cairo_t* cr, Random& rng) {
    Rgb top = rng.pick(std::vector<Rgb>{hex(0x070b24), hex(0x0c0620), hex(0x03121f)});
    Rgb bottom = rng.pick(std::vector<Rgb>{hex(0x2a1650), hex(0x10304f), hex(0x3a1038), hex(0x1a2a60)});
    paintSky(cr, top, bottom, kSide, rng.range(0, kSide), rng.range(0, kSide), hex(0x6a4ab0), 0.3);
    // Nebula clouds: overlapping coloured glows.
    for (int i = 0; i < rng.integer(14, 20); ++i) {
        Rgb c = hsv(rng.pick(std::vector<double>{280, 320, 200, 180, 20, 250}) + rng.range(-15, 15), 0.7, 0.9);
        glow(cr, rng.uniform() * kSide, rng.uniform() * kSide, rng.range(80, 200), c, rng.range(0.18, 0.4));
    }
    // Dark dust lanes between the glowing clouds.
    for (int i = 0; i < 5; ++i) {
        // Painted after the nebula and before the stars, so the lanes darken the clouds but not
        // the stars.
        glow(cr, rng.uniform() * kSide, rng.uniform() * kSide, rng.range(50, 110), hex(0x02030a), 0.45);
    }
    // The galaxy's band: dense stars along a line.
    double a = rng.range(-0.8, 0.8), cx = kSide / 2 + rng.range(-80, 80);
    for (int i = 0; i < 500; ++i) {
        // 380 is a little more than half the picture's diagonal, about 362, so the band reaches
        // towards the edges at any slope.
        double t = rng.range(-1, 1) * 380;
        // The sum of three uniform numbers less 1.5 clusters around 0, so stars are dense along
        // the line and thin out to at most 75 from it. The next line turns (t, off) by the angle
        // a.
        double off = (rng.uniform() + rng.uniform() + rng.uniform() - 1.5) * 50;
        double x = cx + std::cos(a) * t - std::sin(a) * off, y = kSide / 2 + std::sin(a) * t + std::cos(a) * off;
        cairo_arc(cr, x, y, rng.range(0.4, 1.3), 0, 2 * M_PI);
        setColor(cr, hex(0xfff6e6), rng.range(0.3, 0.9));
        cairo_fill(cr);
    }
    starField(cr, 0, 0, kSide, kSide, 420, rng);
    int planets = rng.integer(1, 3);
    for (int i = 0; i < planets; ++i) {
        // The first planet is the large one, 70 to 130 in radius and more often ringed; the others
        // stay small and are drawn over it where they meet.
        double r = i == 0 ? rng.range(70, 130) : rng.range(18, 40);
        double x = rng.range(0, kSide), y = rng.range(0, kSide);
        Rgb c = hsv(rng.range(0, 360), rng.range(0.4, 0.7), rng.range(0.7, 0.95));
        planet(cr, x, y, r, c, rng, rng.chance(i == 0 ? 0.6 : 0.3));
    }
    if (rng.chance(0.5)) {
        Rgb m = hex(0xe8e4d8);
        moon(cr, rng.range(40, kSide - 40), rng.range(40, kSide - 40), rng.range(16, 30), m, rng);
    }
    if (rng.chance(0.6)) {
        // A comet with a fading tail.
        double x = rng.range(100, kSide - 100), y = rng.range(60, 300), ang = rng.range(2.4, 3.6), len = rng.range(90, 170);
        // The angle, about 137 to 206 degrees, points the tail to the left, so the comet heads
        // right. The gradient follows the same axis and ends at the tail's tip.
        Pattern tail(cairo_pattern_create_linear(x, y, x + std::cos(ang) * len, y + std::sin(ang) * len));
        cairo_pattern_add_color_stop_rgba(tail.get(), 0, 1, 1, 1, 0.9);
        cairo_pattern_add_color_stop_rgba(tail.get(), 1, 0.6, 0.8, 1, 0);
        // The tail is a triangle: two corners 5 to each side of the head, at right angles to the
        // flight, and one at the far tip. The twinkle drawn last covers the blunt end.
        cairo_move_to(cr, x - std::sin(ang) * 5, y + std::cos(ang) * 5);
        cairo_line_to(cr, x + std::cos(ang) * len, y + std::sin(ang) * len);
        cairo_line_to(cr, x + std::sin(ang) * 5, y - std::cos(ang) * 5);
        cairo_close_path(cr);
        cairo_set_source(cr, tail.get());
        cairo_fill(cr);
        twinkle(cr, x, y, 9, hex(0xe6f4ff), 1);
    }
    if (rng.chance(0.4)) {
        // A small rocket on its way.
        double x = rng.range(80, kSide - 80), y = rng.range(80, kSide - 80), s = rng.range(14, 22);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, rng.range(-0.8, 0.8));
        // The rocket is modelled nose up around the origin, with its base at 1.5s. The flame comes
        // first, reaching from 0.6s to 4.2s, so that the hull covers its upper part.
        glow(cr, 0, s * 2.4, s * 1.8, hex(0xffa040), 0.7);
        cairo_move_to(cr, 0, -s * 2);
        cairo_curve_to(cr, s * 0.9, -s, s * 0.7, s, s * 0.5, s * 1.5);
        cairo_line_to(cr, -s * 0.5, s * 1.5);
        cairo_curve_to(cr, -s * 0.7, s, -s * 0.9, -s, 0, -s * 2);
        setColor(cr, hex(0xf2f2f5));
        cairo_fill(cr);
        cairo_arc(cr, 0, -s * 0.4, s * 0.3, 0, 2 * M_PI);
        setColor(cr, hex(0x4aa8e8));
        cairo_fill(cr);
        for (double side : {-1.0, 1.0}) {
            cairo_move_to(cr, side * s * 0.5, s * 0.6);
            cairo_line_to(cr, side * s * 1.1, s * 1.8);
            cairo_line_to(cr, side * s * 0.45, s * 1.5);
            cairo_close_path(cr);
        }
        setColor(cr, hex(0xe0483a));
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

void balloonSky(cairo_t* cr, Random& rng) {
    Rgb top = rng.pick(std::vector<Rgb>{hex(0x6fb8f0), hex(0xf5a0a0), hex(0x9f8ae0)});
    Rgb horizon = rng.pick(std::vector<Rgb>{hex(0xffe8c0), hex(0xfff4dc), hex(0xffd0a0)});
    double sx = rng.range(60, kSide - 60), sy = rng.range(300, 420);
    paintSky(cr, top, horizon, kSide, sx, sy, hex(0xfff0c0), 0.5);
    sun(cr, sx, sy, rng.range(30, 45), hex(0xfff6d0), hex(0xffd08a), false);
    // Three layers of 3, 4 and 5 clouds, each wider and whiter than the one before, give depth:
    // the width factor goes 0.7, 0.9, 1.1 and the share of sky colour 0.2, 0.15, 0.1.
    for (int layer = 0; layer < 3; ++layer) {
        for (int i = 0; i < 3 + layer; ++i) {
            double w = rng.range(80, 170) * (0.7 + 0.2 * layer);
            cloud(cr, rng.range(-40, kSide - w + 40), rng.range(60, 500), w, mix(hex(0xffffff), top, 0.2 - 0.05 * layer),
                  0.85, rng);
        }
    }
    int balloons = rng.integer(3, 6);
    for (int i = 0; i < balloons; ++i) {
        double x = rng.range(40, kSide - 40), y = rng.range(60, 430), r = rng.range(18, 48);
        Rgb a = hsv(rng.range(0, 360), 0.75, 0.95), b = hsv(rng.range(0, 360), 0.6, 1.0);
        // Envelope: a teardrop clipped into vertical gores of two colours.
        auto envelope = [&] {
            cairo_new_path(cr);
            cairo_move_to(cr, x, y + r * 1.25);
            cairo_curve_to(cr, x - r * 1.4, y + r * 0.2, x - r * 1.1, y - r * 1.1, x, y - r * 1.1);
            cairo_curve_to(cr, x + r * 1.1, y - r * 1.1, x + r * 1.4, y + r * 0.2, x, y + r * 1.25);
            cairo_close_path(cr);
        };
        cairo_save(cr);
        envelope();
        cairo_clip(cr);
        setColor(cr, a);
        cairo_paint(cr);
        // g takes -3, -1, 1 and 3, giving four stripes with gaps of equal width in colour a. For r
        // = 40 they are 10 wide and start at -30, -10, 10 and 30 from the centre; the clip cuts
        // them to the teardrop.
        for (int g = -3; g <= 3; g += 2) {
            cairo_rectangle(cr, x + g * r * 0.25, y - r * 1.2, r * 0.25, r * 2.6);
        }
        setColor(cr, b);
        cairo_fill(cr);
        Pattern light(cairo_pattern_create_radial(x - r * 0.4, y - r * 0.4, r * 0.1, x, y, r * 1.3));
        cairo_pattern_add_color_stop_rgba(light.get(), 0, 1, 1, 1, 0.4);
        cairo_pattern_add_color_stop_rgba(light.get(), 1, 0, 0, 0, 0.35);
        cairo_set_source(cr, light.get());
        cairo_paint(cr);
        // The clip must go before the ropes and basket are drawn, since they hang below the
        // envelope and would be cut off.
        cairo_restore(cr);
        setColor(cr, hex(0x5a3a2a));
        cairo_set_line_width(cr, 1);
        cairo_move_to(cr, x - r * 0.3, y + r * 1.1);
        cairo_line_to(cr, x - r * 0.2, y + r * 1.55);
        cairo_move_to(cr, x + r * 0.3, y + r * 1.1);
        cairo_line_to(cr, x + r * 0.2, y + r * 1.55);
        cairo_stroke(cr);
        cairo_rectangle(cr, x - r * 0.22, y + r * 1.55, r * 0.44, r * 0.3);
        setColor(cr, hex(0x8a5a3a));
        cairo_fill(cr);
    }
    for (int i = 0; i < rng.integer(2, 6); ++i) {
        bird(cr, rng.range(30, kSide - 30), rng.range(40, 480), rng.range(10, 18), hex(0x3a3040));
    }
}

} // namespace

// Every third level is under water. The others step through the four looks: levels 0, 1, 3, 4, 6,
// 7 pass 0, 1, 1, 2, 2, 3, so level 3 repeats the colours of level 1 with newly drawn details.
// Levels must not be negative.
void drawSea(cairo_t* cr, Random& rng, int level) {
    if (level % 3 == 2) underwater(cr, rng);
    else seaSurface(cr, rng, level / 3 + level % 3);
}

// Levels 1, 4, 7 and so on show balloons, the rest deep space. Neither scene receives the level,
// so repeats differ only by the state of `rng`.
void drawSpace(cairo_t* cr, Random& rng, int level) {
    if (level % 3 == 1) balloonSky(cr, rng);
    else space(cr, rng);
}

} // namespace tessavel::art
