// The subjects of the festival quest: lanterns, fireworks, a carnival, markets, balloons,
// kites, a harvest, a winter fair and a circus, each in three times of day.
#include "tools/art/Cairo.h"
#include "tools/art/Subjects.h"
#include "tools/art/Themes.h"
#include "tools/art/themes/PropsB.h"

#include <algorithm>
#include <cmath>

namespace tessavel::art {

namespace {

using namespace propsb;

// Picks one entry of the palette with a single draw from rng. The bounds 0 and 7 are the first and
// last index of the eight colours, so they have to change together with the table.
Rgb festive(Random& rng) {
    static const unsigned colors[] = {0xe63946, 0xf4a261, 0xe9c46a, 0x2a9d8f, 0x457b9d, 0xc77dff, 0xff70a6, 0x70d6ff};
    return hex(colors[rng.integer(0, 7)]);
}

// A row of house fronts along a street, their windows lit when `lit`.
void houseFronts(cairo_t* cr, Random& rng, double baseY, double minH, double maxH, Rgb tone, bool lit) {
    // The fronts are laid wall to wall: x moves on by each house's own width until it passes the
    // right edge. Starting at -10 and running to kSide + 10 lets the outer houses be cut off by
    // the board instead of leaving a gap.
    for (double x = -10; x < kSide + 10;) {
        double w = rng.range(60, 110), h = rng.range(minH, maxH);
        Rgb wall = shade(mix(tone, hsv(rng.range(0, 60), 0.4, 0.8), 0.3), rng.range(-0.15, 0.1));
        cairo_rectangle(cr, x, baseY - h, w, h);
        setColor(cr, wall);
        cairo_fill(cr);
        // A gable or a flat roof with a cornice.
        if (rng.chance(0.5)) {
            // The gable overhangs the wall by 3 on each side and rises 35% of the width, so a
            // front 100 wide gets a roof 35 high on top of h.
            cairo_move_to(cr, x - 3, baseY - h);
            cairo_line_to(cr, x + w / 2, baseY - h - w * 0.35);
            cairo_line_to(cr, x + w + 3, baseY - h);
            cairo_close_path(cr);
            setColor(cr, shade(wall, -0.35));
            cairo_fill(cr);
        } else {
            cairo_rectangle(cr, x - 3, baseY - h - 6, w + 6, 7);
            setColor(cr, shade(wall, -0.3));
            cairo_fill(cr);
        }
        // Window rows start 14 under the top and stop once a row would begin within 40 of the
        // ground. With h = 90 the rows begin 76 and 42 above the base.
        for (double wy = baseY - h + 14; wy < baseY - 40; wy += 34) {
            // The limit of w - 20 leaves at least 6 of wall to the right of the last window, which
            // is 14 wide.
            for (double wx = x + 10; wx < x + w - 20; wx += 26) {
                cairo_rectangle(cr, wx, wy, 14, 20);
                // The draws happen only when lit is true, because && stops at a false lit.
                // Changing the flag therefore changes how many numbers are taken from rng, and
                // with that everything drawn later from the same generator.
                setColor(cr, lit && rng.chance(0.75) ? hsv(rng.range(35, 50), 0.6, 1) : shade(wall, -0.45));
                cairo_fill(cr);
            }
        }
        // The door is painted after the windows because the lowest row can reach behind it: a
        // window starting 42 above the base ends at 22, while the door's top is at 34.
        cairo_rectangle(cr, x + w * 0.35, baseY - 34, w * 0.3, 34);
        setColor(cr, lit ? hex(0xffc870) : shade(wall, -0.5));
        cairo_fill(cr);
        x += w;
    }
}

// People in a crowd, as silhouettes along the ground.
void crowd(cairo_t* cr, Random& rng, double y0, double y1, int count, Rgb c, double raise) {
    for (int i = 0; i < count; ++i) {
        // t runs from 0 at y0 to 1 at y1 and scales the figure from 30 to 60, so people lower on
        // the board look nearer. With a band of 470 to 520, y = 495 gives t = 0.5 and a size of
        // 45. The max keeps an empty band from dividing by zero.
        double y = rng.range(y0, y1), t = (y - y0) / std::max(1.0, y1 - y0);
        // raise is a probability from 0 to 1, tested anew for each person; it decides whether
        // person gets 1 or 0 as its last argument.
        person(cr, rng.uniform() * kSide, y, 30 + 30 * t, shade(c, rng.range(-0.15, 0.15)), rng.chance(raise) ? 1.0 : 0.0);
    }
}

// Draws a wheel of radius r, measured along x, around the hub at (x, y). Legs and cars are placed
// in board coordinates, while the rim, spokes and bulbs are drawn in a frame moved to the hub and
// squeezed by kRound. turn is the angle in radians of the first spoke. Each call draws twelve car
// colours from rng, lit or not.
void ferrisWheel(cairo_t* cr, double x, double y, double r, Rgb frame, Random& rng, bool lit, double turn) {
    // Legs, then the rim and spokes; round on the board.
    setColor(cr, shade(frame, -0.2));
    cairo_set_line_width(cr, r * 0.05);
    cairo_move_to(cr, x - r * 0.6, y + r * kRound * 1.25);
    cairo_line_to(cr, x, y);
    cairo_line_to(cr, x + r * 0.6, y + r * kRound * 1.25);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // From here to the restore, plain circles and angles can be used and the vertical scale does
    // the correction. The save and restore around it keep the squeeze from reaching the cars.
    cairo_scale(cr, 1, kRound);
    setColor(cr, frame);
    cairo_set_line_width(cr, r * 0.035);
    cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
    cairo_stroke(cr);
    cairo_arc(cr, 0, 0, r * 0.92, 0, 2 * M_PI);
    cairo_set_line_width(cr, r * 0.015);
    cairo_stroke(cr);
    // This count has to match the 12 in the loop for the cars further down, which computes the
    // same angles again; otherwise the cars would not hang at the spoke ends.
    const int cars = 12;
    for (int i = 0; i < cars; ++i) {
        double a = turn + i * 2 * M_PI / cars;
        // Going back to the hub starts a new subpath, so the twelve spokes collect into one path
        // and are stroked together after the loop.
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, std::cos(a) * r, std::sin(a) * r);
    }
    cairo_set_line_width(cr, r * 0.012);
    cairo_stroke(cr);
    if (lit) {
        for (int i = 0; i < 36; ++i) {
            double a = i * 2 * M_PI / 36;
            cairo_arc(cr, std::cos(a) * r, std::sin(a) * r, r * 0.02, 0, 2 * M_PI);
            setColor(cr, hsv(i * 40, 0.4, 1));
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
    // Cars hang below the rim, upright.
    for (int i = 0; i < 12; ++i) {
        double a = turn + i * 2 * M_PI / 12;
        // The scaled frame is gone here, so the vertical part is multiplied by kRound by hand.
        // With turn = 0, car 3 has an angle of a quarter turn and hangs at the lowest point,
        // because y grows downwards. cy is the top of the car, not its middle.
        double cx = x + std::cos(a) * r, cy = y + std::sin(a) * r * kRound;
        roundedRect(cr, cx - r * 0.08, cy, r * 0.16, r * 0.13, r * 0.04);
        setColor(cr, festive(rng));
        cairo_fill(cr);
        if (lit) roundGlow(cr, cx, cy + r * 0.07, r * 0.16, hex(0xfff0b0), 0.4);
    }
    // The hub cap comes last so that it hides the point where legs and spokes meet.
    roundPath(cr, x, y, r * 0.07);
    setColor(cr, shade(frame, 0.3));
    cairo_fill(cr);
}

// Every measure follows from the width w, with groundY as the foot of the stall. The body is 0.9 w
// high and the awning adds a quarter of that, so a stall of width 80 is 72 to the eaves and 90 to
// the top. a and b alternate on the awning only.
void stall(cairo_t* cr, double x, double groundY, double w, Rgb a, Rgb b, bool lit, Random& rng) {
    double h = w * 0.9;
    // Counter with goods, posts, and a striped scalloped awning.
    cairo_rectangle(cr, x - w / 2, groundY - h * 0.4, w, h * 0.4);
    setColor(cr, hex(0x8a5a3a));
    cairo_fill(cr);
    for (int i = 0; i < 7; ++i) {
        roundPath(cr, x - w * 0.4 + i * w * 0.133, groundY - h * 0.44, w * 0.05);
        setColor(cr, festive(rng));
        cairo_fill(cr);
    }
    cairo_rectangle(cr, x - w / 2, groundY - h, w * 0.04, h * 0.6);
    cairo_rectangle(cr, x + w / 2 - w * 0.04, groundY - h, w * 0.04, h * 0.6);
    setColor(cr, hex(0x5a3a2a));
    cairo_fill(cr);
    // The glow is painted over the goods and posts but before the awning, so the light seems to
    // come from under the cloth.
    if (lit) roundGlow(cr, x, groundY - h * 0.55, w * 0.7, hex(0xffc860), 0.45);
    const int stripes = 6;
    for (int i = 0; i < stripes; ++i) {
        // Each strip is wider at the eaves than at the top, since the lower edge spans 1.2 w and
        // the upper edge w. For w = 80 the first strip runs from x - 48 to x - 32 below and from x
        // - 40 to about x - 26.7 above.
        double x0 = x - w * 0.6 + i * w * 1.2 / stripes, x1 = x0 + w * 1.2 / stripes;
        cairo_move_to(cr, x - w * 0.5 + i * w / stripes, groundY - h * 1.25);
        cairo_line_to(cr, x - w * 0.5 + (i + 1) * w / stripes, groundY - h * 1.25);
        cairo_line_to(cr, x1, groundY - h);
        // With falling angles the arc leaves x1, passes above the eaves line and ends at x0, so it
        // cuts an arch into the strip's lower edge. A plain cairo_arc with the same angles would
        // bulge downwards instead.
        cairo_arc_negative(cr, (x0 + x1) / 2, groundY - h, (x1 - x0) / 2, 0, M_PI);
        cairo_close_path(cr);
        setColor(cr, i % 2 ? a : b);
        cairo_fill(cr);
    }
}

// The height follows from w: walls of 0.45 w and a roof of 0.4 w. For w = 300 that is 135 and 120,
// which puts the peak 255 above groundY. The order of painting matters, as the trim covers the
// seam between walls and roof and the entrance covers the wall stripes.
void bigTop(cairo_t* cr, double x, double groundY, double w, Rgb a, Rgb b) {
    double h = w * 0.45, roofH = w * 0.4;
    // Walls in stripes, a peaked roof in the other colour, flags on top.
    for (int i = 0; i < 10; ++i) {
        // The extra 0.5 of width makes neighbouring stripes overlap, so no thin line of background
        // shows between their antialiased edges.
        cairo_rectangle(cr, x - w / 2 + i * w / 10, groundY - h, w / 10 + 0.5, h);
        setColor(cr, i % 2 ? a : b);
        cairo_fill(cr);
    }
    for (int i = 0; i < 10; ++i) {
        cairo_move_to(cr, x, groundY - h - roofH);
        // The roof's base is 1.08 w wide, 0.04 w beyond the wall on each side, and is cut into ten
        // triangles that share the peak. The colour test is the reverse of the one for the walls.
        cairo_line_to(cr, x - w / 2 - w * 0.04 + i * (w * 1.08) / 10, groundY - h);
        cairo_line_to(cr, x - w / 2 - w * 0.04 + (i + 1) * (w * 1.08) / 10, groundY - h);
        cairo_close_path(cr);
        setColor(cr, i % 2 ? b : a);
        cairo_fill(cr);
    }
    for (int i = 0; i < 12; ++i) {
        double x0 = x - w / 2 - w * 0.04 + i * w * 1.08 / 12, x1 = x0 + w * 1.08 / 12;
        // The arc from 0 to pi passes through the lower half because y grows downwards, so filling
        // it gives a half disc hanging from the eaves.
        cairo_arc(cr, (x0 + x1) / 2, groundY - h, (x1 - x0) / 2, 0, M_PI);
        setColor(cr, hex(0xf4d35e));
        cairo_fill(cr);
    }
    // The entrance.
    cairo_move_to(cr, x - w * 0.1, groundY);
    cairo_line_to(cr, x, groundY - h * 0.75);
    cairo_line_to(cr, x + w * 0.1, groundY);
    cairo_close_path(cr);
    setColor(cr, hex(0x2a1a2a));
    cairo_fill(cr);
    flag(cr, x, groundY - h - roofH, w * 0.18, hex(0xf4d35e), 0.4);
}

void hayBale(cairo_t* cr, double x, double groundY, double w) {
    double h = w * 0.6;
    roundedRect(cr, x - w / 2, groundY - h, w, h, w * 0.1);
    // The gradient is given in the same coordinates as the bale, so it has to be built anew for
    // each groundY. Cairo keeps its own reference to a source pattern, so p may be released at the
    // end of the function while still set.
    Pattern p(cairo_pattern_create_linear(0, groundY - h, 0, groundY));
    addStops(p.get(), {{0, hex(0xf4d98a)}, {1, hex(0xb08a3a)}});
    cairo_set_source(cr, p.get());
    cairo_fill(cr);
    setColor(cr, hex(0x9a7a30), 0.7);
    cairo_set_line_width(cr, 1);
    // The straw lines are all added to one path and stroked once, each dropping by 1 across the
    // bale so that they don't look ruled. The two bands of twine follow in a second stroke so that
    // they lie on top.
    for (double y = groundY - h + 5; y < groundY; y += 5) {
        cairo_move_to(cr, x - w / 2 + 3, y);
        cairo_line_to(cr, x + w / 2 - 3, y + 1);
    }
    cairo_stroke(cr);
    setColor(cr, hex(0x7a4a2a));
    cairo_set_line_width(cr, 2);
    cairo_move_to(cr, x - w * 0.2, groundY - h);
    cairo_line_to(cr, x - w * 0.2, groundY);
    cairo_move_to(cr, x + w * 0.2, groundY - h);
    cairo_line_to(cr, x + w * 0.2, groundY);
    cairo_stroke(cr);
}

// The order carries the scene: everything that should appear in the water is painted first, then
// the board is copied and mirrored, and only then comes the near bank. Anything added before the
// copy shows up in the reflection; anything added later doesn't. The unnamed parameter is there
// because the scenes share one signature.
void fireworksOverTheRiver(cairo_t* cr, Random& rng, int, int variant) {
    Light light = lightFor(variant, {Time::Night, Time::Dusk, Time::Night});
    double moonX = rng.range(60, 450);
    skyIn(cr, rng, light, 330, moonX, rng.range(50, 90), 16, 0.15);
    for (int i = 0; i < 6; ++i) {
        fireworkBurst(cr, rng.range(60, 450), rng.range(70, 240), rng.range(40, 85), festive(rng), rng);
    }
    beginLand(cr);
    // The far bank: a skyline of roofs and towers.
    for (double x = -10; x < kSide + 10;) {
        double w = rng.range(24, 60), h = rng.range(30, 110);
        // The 2 added to the height carries the bank down to 332, exactly where the water begins.
        cairo_rectangle(cr, x, 330 - h, w, h + 2);
        setColor(cr, shade(hex(0x2a2a4a), rng.range(-0.1, 0.15)));
        cairo_fill(cr);
        // About one building in five gets a spire as high as it is wide. It needs no setColor,
        // since filling clears the path but keeps the source colour.
        if (rng.chance(0.2)) {
            cairo_move_to(cr, x, 330 - h);
            cairo_line_to(cr, x + w / 2, 330 - h - w);
            cairo_line_to(cr, x + w, 330 - h);
            cairo_close_path(cr);
            cairo_fill(cr);
        }
        x += w;
    }
    endLand(cr, light, rng);
    for (int i = 0; i < 60; ++i) {
        cairo_rectangle(cr, rng.uniform() * kSide, rng.range(230, 325), 3, 4);
        setColor(cr, hex(0xffd873), rng.range(0.5, 1));
        cairo_fill(cr);
    }
    // The river mirrors the sky; the near bank has the watching crowd.
    cairo_surface_t* target = cairo_get_target(cr);
    // The finished picture is copied to a second surface because a surface can't be relied on as a
    // source while it is being painted on. The flush makes pending drawing reach the pixels first.
    // The target has to be an image surface, or the width and height queried here would be 0.
    cairo_surface_flush(target);
    Surface copy = makeSurface(cairo_image_surface_get_width(target), cairo_image_surface_get_height(target));
    {
        Context c = makeContext(copy.get());
        cairo_set_source_surface(c.get(), target, 0, 0);
        cairo_paint(c.get());
    }
    cairo_save(cr);
    cairo_rectangle(cr, 0, 332, kSide, 180);
    cairo_clip(cr);
    // Together with the flip below, this maps y to 664 - y. As 664 is twice 332, the waterline
    // stays where it is and row 232 appears at 432. The clip set before the flip keeps the
    // mirrored picture off the far bank, and the restore drops both.
    cairo_translate(cr, 0, 664);
    cairo_scale(cr, 1, -1);
    cairo_set_source_surface(cr, copy.get(), 0, 0);
    cairo_paint_with_alpha(cr, 0.6);
    cairo_restore(cr);
    // A dark blue wash over the mirrored picture keeps the water dimmer than the sky it repeats.
    cairo_rectangle(cr, 0, 332, kSide, 180);
    setColor(cr, hex(0x0a1430), 0.45);
    cairo_fill(cr);
    setColor(cr, hex(0xffffff), 0.2);
    cairo_set_line_width(cr, 1.2);
    // Ripple rows spread out towards the viewer: the step is 5.2 at y = 336 and grows with y.
    // Start and spacing come from fmod rather than rng, so they are the same in every picture. At
    // y = 336 the first dash starts at -14.8 and the next follows 62.8 later.
    for (double y = 336; y < 450; y += 5 + (y - 332) * 0.05) {
        for (double x = std::fmod(y * 5.7, 50) - 30; x < kSide; x += 40 + std::fmod(y * 2.3, 30)) {
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + 10, y);
        }
    }
    cairo_stroke(cr);
    beginLand(cr);
    cairo_rectangle(cr, 0, 450, kSide, 62);
    setColor(cr, hex(0x3a3a48));
    cairo_fill(cr);
    setColor(cr, hex(0x5a5a68));
    cairo_set_line_width(cr, 3);
    cairo_move_to(cr, 0, 452);
    cairo_line_to(cr, kSide, 452);
    cairo_stroke(cr);
    crowd(cr, rng, 470, 520, 26, hex(0x1a1a2a), 0.3);
    endLand(cr, light, rng);
}

void paperLanternStreet(cairo_t* cr, Random& rng, int, int variant) {
    Light light = lightFor(variant, {Time::Night, Time::Dusk, Time::Night});
    double moonX = rng.range(150, 360);
    skyIn(cr, rng, light, 200, moonX, rng.range(40, 70), 16, 0.2);
    beginLand(cr);
    houseFronts(cr, rng, 420, 200, 330, hex(0x8a5a4a), false);
    cairo_rectangle(cr, 0, 420, kSide, 92);
    Pattern street(cairo_pattern_create_linear(0, 420, 0, 512));
    addStops(street.get(), {{0, hex(0x6a5a58)}, {1, hex(0x3a302e)}});
    cairo_set_source(cr, street.get());
    cairo_fill(cr);
    for (double y = 424; y < 512; y += 10) {
        // fmod shifts every second course by half a stone: y = 424 starts at -16, y = 434 at -6
        // and y = 444 at -16 again. The stones are 18 by 8 in cells of 20 by 10, which leaves the
        // joints.
        for (double x = std::fmod(y, 20) - 20; x < kSide; x += 20) {
            cairo_rectangle(cr, x + 1, y + 1, 18, 8);
            setColor(cr, hex(0x8a7a70), 0.25);
            cairo_fill(cr);
        }
    }
    crowd(cr, rng, 440, 520, 18, hex(0x1e1a24), 0.2);
    endLand(cr, light, rng);
    // Strings of lanterns crossing the street at several heights.
    static const double hues[] = {0, 12, 30, 45, 340};
    // Lower rows carry more and larger lanterns and sag more, from 7 lanterns of size 26 to 10 of
    // size 44, so they seem to hang closer to the viewer.
    for (int row = 0; row < 4; ++row) {
        double y0 = 110 + row * 55 + rng.range(-10, 10), y1 = y0 + rng.range(-30, 30);
        double sag = 20 + row * 8;
        setColor(cr, hex(0x1a1010));
        cairo_set_line_width(cr, 1.2);
        cairo_move_to(cr, -10, y0);
        // The control points lie 1.3 sag below the ends, and the middle of such a curve sinks by
        // three quarters of that, about 0.98 sag.
        cairo_curve_to(cr, kSide * 0.3, y0 + sag * 1.3, kSide * 0.7, y1 + sag * 1.3, kSide + 10, y1);
        cairo_stroke(cr);
        int count = 7 + row;
        for (int i = 0; i < count; ++i) {
            // The half step centres the lanterns in equal shares of the cord, so none sits at its
            // very ends.
            double t = (i + 0.5) / count;
            // This parabola sinks by exactly sag at t = 0.5 and so follows the drawn cord closely
            // without evaluating the curve. If the curve's factor changes, this one has to change
            // too, or the lanterns leave the cord.
            double x = -10 + (kSide + 20) * t, y = y0 + (y1 - y0) * t + sag * 4 * t * (1 - t);
            double s = 26 + row * 6;
            // Row and variant shift the start of the colour cycle, so neighbouring rows and
            // variants differ. The index relies on variant not being negative.
            paperLantern(cr, x, y - 2, s, hsv(hues[(i + row + variant) % 5], 0.85, 0.95), true);
        }
    }
}

void carnival(cairo_t* cr, Random& rng, int, int variant) {
    Light light = lightFor(variant, {Time::Dusk, Time::Night, Time::Golden});
    double sunX = rng.range(60, 200);
    skyIn(cr, rng, light, 330, sunX, rng.range(60, 110), 28, 0.3);
    bool lit = light.dusk();
    beginLand(cr);
    hill(cr, rng, 360, 8, 2, hex(0x6a8a4a), hex(0x3a5a2a));
    // Kept in a variable because the wheel is drawn a second time after dark and has to land on
    // the same spot.
    double wx = rng.range(300, 380);
    ferrisWheel(cr, wx, 220, 130, lit ? hex(0xe8e8f0) : hex(0x34508a), rng, false, rng.range(0, 1));
    tent(cr, rng.range(60, 130), 420, 150, hex(0xe63946), hex(0xf4f1de), false);
    tent(cr, rng.range(180, 240), 440, 110, hex(0x457b9d), hex(0xf4f1de), false);
    // The midway is painted after the wheel and tents, so it covers whatever reaches below 440.
    cairo_rectangle(cr, 0, 440, kSide, 72);
    setColor(cr, hex(0xb89a6a));
    cairo_fill(cr);
    crowd(cr, rng, 455, 520, 16, hex(0x2a2430), 0.3);
    endLand(cr, light, rng);
    if (lit) {
        // The wheel's lights and the lamps along the midway come on at dusk.
        ferrisWheel(cr, wx, 220, 130, hex(0xf0e0ff), rng, true, rng.range(0, 1));
    }
    stringLights(cr, -10, 330, kSide + 10, 360, 40, 18, rng, lit);
    pennants(cr, -10, 390, kSide + 10, 380, 25, 14, rng);
}

// The stalls are painted from back to front with strings of bulbs between the rows. The crowd gets
// a beginLand and endLand pair of its own because it has to come after the stalls, which are
// painted outside the first pair.
void nightMarket(cairo_t* cr, Random& rng, int, int variant) {
    Light light = lightFor(variant, {Time::Dusk, Time::Night, Time::Dusk});
    double moonX = rng.range(80, 430);
    skyIn(cr, rng, light, 260, moonX, rng.range(50, 90), 20, 0.3);
    beginLand(cr);
    houseFronts(cr, rng, 340, 90, 180, hex(0x6a5a6a), false);
    cairo_rectangle(cr, 0, 340, kSide, 172);
    Pattern ground(cairo_pattern_create_linear(0, 340, 0, 512));
    addStops(ground.get(), {{0, hex(0x8a7a70)}, {1, hex(0x4a3a34)}});
    cairo_set_source(cr, ground.get());
    cairo_fill(cr);
    endLand(cr, light, rng);
    // Two rows of stalls, the far row smaller, under strings of bulbs.
    stringLights(cr, -10, 200, kSide + 10, 220, 30, 16, rng, true);
    for (int i = 0; i < 5; ++i) {
        // An awning is 1.2 times the stall's width, so 96 here against a spacing of 105. The near
        // row has 156 against 175. Wider stalls or more jitter would make neighbours overlap
        // further.
        stall(cr, 50 + i * 105 + rng.range(-10, 10), 370, 80, festive(rng), hex(0xf4f1de), true, rng);
    }
    stringLights(cr, -10, 300, kSide + 10, 290, 40, 14, rng, true);
    for (int i = 0; i < 3; ++i) {
        stall(cr, 80 + i * 175 + rng.range(-15, 15), 480, 130, festive(rng), hex(0xf4f1de), true, rng);
    }
    beginLand(cr);
    crowd(cr, rng, 400, 520, 14, hex(0x221a22), 0.2);
    endLand(cr, light, rng);
}

void skyLanternsOverALake(cairo_t* cr, Random& rng, int, int variant) {
    Light light = lightFor(variant, {Time::Dusk, Time::Night, Time::Dusk});
    double moonX = rng.range(60, 450);
    skyIn(cr, rng, light, 320, moonX, rng.range(50, 90), 24, 0.2);
    beginLand(cr);
    auto hills = ridgeLine(rng, kSide, 5, 300, 50, 0.4);
    fillRidge(cr, hills, kSide, kSide, false, hex(0x2a3a4a), hex(0x1a2430));
    for (double x = 0; x < kSide; x += rng.range(8, 16)) {
        // The trees stand 20 below the ridge line, so their feet sink into the hill and no gap
        // shows on slopes.
        pine(cr, x, ridgeAt(hills, kSide, x) + 20, rng.range(16, 30), hex(0x1a2a2a), hex(0x1a2a2a));
    }
    endLand(cr, light, rng);
    cairo_rectangle(cr, 0, 340, kSide, 172);
    Pattern water(cairo_pattern_create_linear(0, 340, 0, 512));
    addStops(water.get(), {{0, mix(light.horizon, hex(0x1a2a4a), 0.5)}, {1, hex(0x0a1428)}});
    cairo_set_source(cr, water.get());
    cairo_fill(cr);
    // Lanterns drifting up, smaller and fainter as they rise; their reflections below.
    for (int i = 0; i < 36; ++i) {
        // t is the height above the water turned into a scale: a lantern at y = 330 has size 21
        // and strength 0.5, one at y = 40 only about 7 and 0.24.
        double y = rng.range(40, 330), t = y / 330.0;
        double x = rng.range(10, kSide - 10), s = 5 + 16 * t;
        skyLanternB(cr, x, y, s, 0.2 + 0.3 * t);
        // Only lanterns in the lower sky are reflected. The position moves down as the lantern
        // rises: y = 330 shows at 389 and y = 210 at 497, near the bottom of the board.
        if (y > 200) {
            double ry = 340 + (340 - y) * 0.9 + 40;
            if (ry < kSide) {
                roundGlow(cr, x, ry, s * 1.5, hex(0xffa040), 0.35);
                cairo_rectangle(cr, x - s * 0.25, ry - s * 0.2, s * 0.5, s * 0.6);
                setColor(cr, hex(0xffc060), 0.6);
                cairo_fill(cr);
            }
        }
    }
    // A boat of people letting them go.
    beginLand(cr);
    // The boat's centre also places the two people, the lantern above them and the four large
    // ones, so the whole group moves together.
    double bx = rng.range(140, 370);
    cairo_move_to(cr, bx - 70, 455);
    cairo_line_to(cr, bx + 70, 455);
    cairo_line_to(cr, bx + 50, 475);
    cairo_line_to(cr, bx - 50, 475);
    cairo_close_path(cr);
    setColor(cr, hex(0x3a2a22));
    cairo_fill(cr);
    person(cr, bx - 25, 458, 40, hex(0x1a1620), 1);
    person(cr, bx + 20, 458, 36, hex(0x1a1620), 1);
    endLand(cr, light, rng);
    skyLanternB(cr, bx - 20, 390, 14, 0.6);
    // The lanterns just let go, large and bright above the boat: the picture's focus.
    for (int i = 0; i < 4; ++i) {
        double lx = bx + rng.range(-150, 150), ly = rng.range(160, 320), ls = rng.range(36, 54);
        skyLanternB(cr, lx, ly, ls, 0.7);
        // Paper ribs and the flame at the open bottom.
        setColor(cr, hex(0xa04a18), 0.7);
        cairo_set_line_width(cr, 1.4);
        // The two ribs lean inwards going down: for ls = 40 they start 7.8 from the middle and end
        // 6 from it. Both are stroked in one go.
        for (double k : {-0.15, 0.15}) {
            cairo_move_to(cr, lx + ls * k * 1.3, ly - ls * 0.6);
            cairo_line_to(cr, lx + ls * k, ly + ls * 0.5);
        }
        cairo_stroke(cr);
        ovalPath(cr, lx, ly + ls * 0.42, ls * 0.1, ls * 0.06);
        setColor(cr, hex(0xffffff));
        cairo_fill(cr);
    }
}

void balloonFestival(cairo_t* cr, Random& rng, int, int variant) {
    Light light = lightFor(variant, {Time::Morning, Time::Noon, Time::Golden});
    double sunX = rng.range(60, 450), sunY = rng.range(50, 100);
    skyIn(cr, rng, light, 330, sunX, sunY, 30, 0.35);
    // Balloons near and far: far ones small and hazy.
    struct B {
        double x, y, r;
    };
    std::vector<B> balloons;
    for (int i = 0; i < 9; ++i) balloons.push_back({rng.range(30, 480), rng.range(60, 300), rng.range(12, 60)});
    // Sorted by radius, so the small, distant balloons are painted first and the large ones cover
    // them.
    std::sort(balloons.begin(), balloons.end(), [](const B& a, const B& b) { return a.r < b.r; });
    beginLand(cr);
    hill(cr, rng, 340, 20, 3, mix(hex(0x8ab06a), light.horizon, 0.4), hex(0x6a9a4a));
    hill(cr, rng, 400, 24, 2, hex(0x7ab04a), hex(0x4a8a2a));
    for (int i = 0; i < 8; ++i) leafyTree(cr, rng.range(0, kSide), rng.range(400, 430), rng.range(40, 70), hex(0x3a7a3a), hex(0x5a3a22), rng);
    hill(cr, rng, 460, 14, 2, hex(0x9ac85a), hex(0x6a9a3a));
    crowd(cr, rng, 470, 520, 10, hex(0x3a3a5a), 0.5);
    endLand(cr, light, rng);
    for (const B& b : balloons) {
        Rgb a = festive(rng), c = festive(rng);
        // Balloons with a radius under 25 have both colours mixed 35% towards the horizon; from 25
        // up they keep their full colours.
        double haze = b.r < 25 ? 0.35 : 0;
        hotAirBalloon(cr, b.x, b.y, b.r, mix(a, light.horizon, haze), mix(c, light.horizon, haze), rng.integer(4, 8));
    }
    // One balloon being filled on the ground.
    double gx = rng.range(120, 400);
    hotAirBalloon(cr, gx, 415, 48, festive(rng), hex(0xf4f1de), 6);
}

void kiteFestival(cairo_t* cr, Random& rng, int, int variant) {
    Light light = lightFor(variant, {Time::Noon, Time::Morning, Time::Golden});
    double sunX = rng.range(60, 450), sunY = rng.range(50, 100);
    skyIn(cr, rng, light, 340, sunX, sunY, 28, 0.45);
    beginLand(cr);
    hill(cr, rng, 350, 20, 2, mix(hex(0x8ab06a), light.horizon, 0.4), hex(0x6a9a4a));
    // hill returns the ridge it drew, which is kept so that ridgeAt can place each person 20 to 60
    // below the crest at their own x.
    auto near = hill(cr, rng, 410, 40, 2, hex(0x8ac84a), hex(0x4a8a2a));
    for (int i = 0; i < 60; ++i) {
        flower(cr, rng.uniform() * kSide, rng.range(430, 510), rng.range(3, 5), 5, festive(rng), hex(0xffe04a), rng.range(0, 6.28));
    }
    std::vector<std::pair<double, double>> flyers;
    for (int i = 0; i < 6; ++i) {
        double x = 40 + i * 85 + rng.range(-20, 20), y = ridgeAt(near, kSide, x) + rng.range(20, 60);
        person(cr, x, y, rng.range(40, 60), shade(festive(rng), -0.3), 1);
        // Remembers a point up and to the right of each person for the kites, which are painted
        // only after endLand so that they lie over the whole landscape. Each kite gets its flyer's
        // point as its last two arguments.
        flyers.push_back({x + 8, y - 45});
    }
    endLand(cr, light, rng);
    for (const auto& [fx, fy] : flyers) {
        double kx = fx + rng.range(-80, 80), ky = rng.range(60, 250);
        kite(cr, kx, ky, rng.range(16, 32), festive(rng), festive(rng), rng.range(-0.4, 0.4), fx, fy);
    }
}

void harvestFestival(cairo_t* cr, Random& rng, int, int variant) {
    Light light = lightFor(variant, {Time::Golden, Time::Dusk, Time::Night});
    double sunX = rng.range(60, 450), sunY = rng.range(60, 110);
    skyIn(cr, rng, light, 300, sunX, sunY, 30, 0.3);
    bool lit = light.dusk();
    beginLand(cr);
    hill(cr, rng, 300, 20, 2, mix(hex(0xd0a04a), light.horizon, 0.4), hex(0xa07a30));
    // A red barn on the field, then the festival ground in front.
    double bx = rng.range(80, 400);
    cairo_rectangle(cr, bx - 60, 250, 120, 80);
    setColor(cr, hex(0xa8302a));
    cairo_fill(cr);
    // The roof reaches 10 past the walls on each side and 2 below their top, so no gap can open
    // between the two shapes.
    cairo_move_to(cr, bx - 70, 252);
    cairo_line_to(cr, bx, 200);
    cairo_line_to(cr, bx + 70, 252);
    cairo_close_path(cr);
    setColor(cr, hex(0x5a2a24));
    cairo_fill(cr);
    cairo_rectangle(cr, bx - 20, 285, 40, 45);
    setColor(cr, hex(0xf4f1de));
    cairo_fill(cr);
    // The festival ground: a mown field of dark earth and stubble.
    hill(cr, rng, 360, 10, 2, hex(0x7a6a3a), hex(0x4a3a1e));
    setColor(cr, hex(0xc8a860), 0.6);
    cairo_set_line_width(cr, 1.2);
    for (int i = 0; i < 160; ++i) {
        // Stubble grows longer towards the viewer, from 2 at y = 370 to about 9 at y = 512. All
        // 160 stalks go into one path, so crossing stalks don't add up their 0.6 opacity.
        double x = rng.uniform() * kSide, y = rng.range(370, 512), l = 2 + (y - 370) * 0.05;
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + rng.range(-1, 1), y - l);
    }
    cairo_stroke(cr);
    for (int i = 0; i < 4; ++i) hayBale(cr, 60 + i * 130 + rng.range(-20, 20), rng.range(405, 420), rng.range(80, 100));
    std::vector<std::pair<double, double>> spots;
    for (int i = 0; i < 9; ++i) spots.push_back({rng.range(20, 490), rng.range(440, 505)});
    // Pumpkins are painted from the highest y value last, so nearer ones cover those behind. Their
    // size follows the same depth, from 30 at y = 440 to 62.5 at y = 505.
    std::sort(spots.begin(), spots.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    for (const auto& [x, y] : spots) {
        pumpkin(cr, x, y, 30 + (y - 440) * 0.5, hsv(rng.range(18, 32), 0.9, 0.95), false);
    }
    endLand(cr, light, rng);
    stringLights(cr, -10, 340, kSide + 10, 350, 40, 16, rng, lit);
    if (lit) {
        // Three more pumpkins at fixed places, 100, 250 and 400, are added after endLand, with
        // true as the last argument where the field's pumpkins have false.
        for (int i = 0; i < 3; ++i) pumpkin(cr, 100 + i * 150, 505, 44, hex(0xe8731c), true);
    }
}

void winterFair(cairo_t* cr, Random& rng, int, int variant) {
    Light light = lightFor(variant, {Time::Night, Time::Dusk, Time::Night});
    double moonX = rng.range(60, 450);
    skyIn(cr, rng, light, 260, moonX, rng.range(50, 90), 20, 0.35);
    beginLand(cr);
    houseFronts(cr, rng, 360, 120, 220, hex(0x9a8a9a), false);
    // Snow on the roofs and the square.
    cairo_rectangle(cr, 0, 360, kSide, 152);
    setColor(cr, hex(0xe8eef8));
    cairo_fill(cr);
    for (int i = 0; i < 20; ++i) {
        ovalPath(cr, rng.uniform() * kSide, rng.range(370, 510), rng.range(20, 60), rng.range(4, 9));
        setColor(cr, hex(0xc8d4e8));
        cairo_fill(cr);
    }
    endLand(cr, light, rng);
    for (int i = 0; i < 40; ++i) {
        cairo_rectangle(cr, rng.uniform() * kSide, rng.range(160, 340), 8, 11);
        setColor(cr, hex(0xffd873), rng.range(0.5, 1));
        cairo_fill(cr);
    }
    // The big tree in the middle of the square, hung with baubles and a star.
    double tx = rng.range(200, 310);
    for (int tier = 0; tier < 4; ++tier) {
        // Each tier is 100 high but starts only 70 below the one before, so they overlap by 30.
        // The last one spans 360 to 460 with a half width of 140. The trunk's top, at 450, tucks
        // into it.
        double top = 150 + tier * 70, half = 50 + tier * 30;
        cairo_move_to(cr, tx, top);
        cairo_line_to(cr, tx + half, top + 100);
        cairo_line_to(cr, tx - half, top + 100);
        cairo_close_path(cr);
        setColor(cr, shade(hex(0x1e5a3a), -0.05 * tier));
        cairo_fill(cr);
    }
    cairo_rectangle(cr, tx - 12, 450, 24, 30);
    setColor(cr, hex(0x4a2a1a));
    cairo_fill(cr);
    for (int i = 0; i < 30; ++i) {
        // The sideways range grows in a straight line from the tip at 150 and ignores the steps of
        // the tiers: about 13 either way at y = 180 and 126 at y = 440.
        double y = rng.range(180, 440), half = (y - 150) / 290 * 140 * 0.9;
        roundPath(cr, tx + rng.range(-half, half), y, rng.range(4, 7));
        Rgb c = festive(rng);
        setColor(cr, c);
        cairo_fill(cr);
    }
    stringLights(cr, tx - 50, 230, tx + 90, 280, 10, 8, rng, true);
    stringLights(cr, tx - 90, 320, tx + 120, 370, 14, 10, rng, true);
    roundGlow(cr, tx, 148, 50, hex(0xfff0a0), 0.7);
    starPath(cr, tx, 148, 20, 8, 5, -M_PI / 2);
    setColor(cr, hex(0xffe066));
    cairo_fill(cr);
    // The first stall stands on the left at 70; the formula serves the other two, which land on
    // the right at 410 and 460.
    for (int i = 0; i < 3; ++i) stall(cr, i < 1 ? 70 : 360 + i * 50, 470, 90, hex(0xc8302a), hex(0xf4f1de), true, rng);
    beginLand(cr);
    crowd(cr, rng, 470, 520, 12, hex(0x2a2430), 0.2);
    endLand(cr, light, rng);
    // The falling snow comes last and covers the whole board, so flakes pass in front of the tree,
    // stalls and people alike.
    for (int i = 0; i < 80; ++i) {
        roundPath(cr, rng.uniform() * kSide, rng.uniform() * kSide, rng.range(1, 2.6));
        setColor(cr, hex(0xffffff), rng.range(0.5, 0.9));
        cairo_fill(cr);
    }
}

void circus(cairo_t* cr, Random& rng, int, int variant) {
    Light light = lightFor(variant, {Time::Golden, Time::Dusk, Time::Noon});
    double sunX = rng.range(60, 450), sunY = rng.range(50, 100);
    skyIn(cr, rng, light, 330, sunX, sunY, 28, 0.4);
    bool lit = light.dusk();
    beginLand(cr);
    hill(cr, rng, 340, 14, 2, mix(hex(0x8ab06a), light.horizon, 0.4), hex(0x6a9a4a));
    for (int i = 0; i < 6; ++i) leafyTree(cr, rng.range(0, kSide), rng.range(340, 360), rng.range(40, 70), hex(0x3a7a3a), hex(0x5a3a22), rng);
    double tx = rng.range(200, 310);
    bigTop(cr, tx, 440, 300, hex(0xe63946), hex(0xf4f1de));
    tent(cr, tx - 200, 440, 90, hex(0x457b9d), hex(0xf4f1de), lit);
    tent(cr, tx + 200, 445, 80, hex(0xe9c46a), hex(0xf4f1de), lit);
    // The ground is painted after the tents and trims what lies below 440, including the last 5 of
    // the tent standing at 445.
    cairo_rectangle(cr, 0, 440, kSide, 72);
    setColor(cr, hex(0xb8a070));
    cairo_fill(cr);
    crowd(cr, rng, 455, 520, 14, hex(0x2a2430), 0.4);
    endLand(cr, light, rng);
    pennants(cr, tx - 150, 270, -20, 330, 20, 8, rng);
    pennants(cr, tx + 150, 270, kSide + 20, 330, 20, 8, rng);
    stringLights(cr, -10, 420, kSide + 10, 430, 20, 20, rng, lit);
    for (int i = 0; i < 4; ++i) {
        hotAirBalloon(cr, rng.range(40, 470), rng.range(60, 200), rng.range(8, 14), festive(rng), festive(rng), 4);
    }
}

void carousel(cairo_t* cr, Random& rng, int, int variant) {
    Light light = lightFor(variant, {Time::Dusk, Time::Noon, Time::Night});
    double sunX = rng.range(60, 450), sunY = rng.range(50, 100);
    skyIn(cr, rng, light, 300, sunX, sunY, 26, 0.35);
    bool lit = light.dusk();
    beginLand(cr);
    houseFronts(cr, rng, 360, 100, 200, hex(0xa89a8a), false);
    cairo_rectangle(cr, 0, 360, kSide, 152);
    setColor(cr, hex(0xa89888));
    cairo_fill(cr);
    for (double y = 366; y < 512; y += 14) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, kSide, y);
    }
    setColor(cr, hex(0x7a6a5a), 0.4);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // The rest of the carousel is measured from these four values. Only cx is random, and its
    // range keeps the roof, which is 320 wide, inside the board.
    double cx = rng.range(210, 300), w = 300, roofY = 220, floorY = 430;
    // Platform, the poles with horses, the striped cone of the roof.
    ovalPath(cr, cx, floorY, w / 2, 26);
    setColor(cr, hex(0x8a3a3a));
    cairo_fill(cr);
    // The lighter oval sits 8 above the dark one, which leaves a dark rim showing in front as the
    // platform's thickness.
    ovalPath(cr, cx, floorY - 8, w / 2, 24);
    setColor(cr, hex(0xf4e0b0));
    cairo_fill(cr);
    cairo_rectangle(cr, cx - 14, roofY, 28, floorY - roofY);
    setColor(cr, hex(0xe9c46a));
    cairo_fill(cr);
    for (int i = 0; i < 7; ++i) {
        double a = i * 2 * M_PI / 7 + 0.3, px = cx + std::cos(a) * w * 0.42, depth = std::sin(a);
        // A positive sine means the near side of the ring. Horses well round the back are left
        // out: with seven places and the offset of 0.3, places 0 to 3 are drawn and 4 to 6
        // skipped.
        if (depth < -0.2) continue;
        // The horses bob up to 15 around a height of 80 above the floor. The amount depends on i
        // alone, so it is the same in every picture.
        double hy = floorY - 80 + std::sin(i * 1.7) * 15;
        cairo_rectangle(cr, px - 2, roofY + 30, 4, floorY - roofY - 30);
        setColor(cr, hex(0xf4d35e));
        cairo_fill(cr);
        // A horse: body, neck and head, legs.
        Rgb horse = i % 2 ? hex(0xf4f1de) : hex(0x8a5a3a);
        bool left = std::cos(a) < 0;
        cairo_save(cr);
        cairo_translate(cr, px, hy);
        // The horse is drawn facing right around its own origin; the negative scale mirrors it on
        // the left half, so the horses face outwards on both sides.
        cairo_scale(cr, left ? -1 : 1, 1);
        ovalPath(cr, 0, 0, 24, 11);
        setColor(cr, horse);
        cairo_fill(cr);
        cairo_move_to(cr, 14, -4);
        cairo_line_to(cr, 26, -26);
        cairo_line_to(cr, 36, -22);
        cairo_line_to(cr, 24, 2);
        cairo_close_path(cr);
        cairo_fill(cr);
        setColor(cr, horse);
        cairo_set_line_width(cr, 4);
        cairo_move_to(cr, -14, 6);
        cairo_line_to(cr, -22, 22);
        cairo_move_to(cr, 14, 6);
        cairo_line_to(cr, 24, 18);
        cairo_stroke(cr);
        roundedRect(cr, -8, -14, 16, 6, 3);
        setColor(cr, festive(rng));
        cairo_fill(cr);
        cairo_restore(cr);
    }
    for (int i = 0; i < 12; ++i) {
        cairo_move_to(cr, cx, roofY - 90);
        cairo_line_to(cr, cx - w / 2 - 10 + i * (w + 20) / 12, roofY + 10);
        cairo_line_to(cr, cx - w / 2 - 10 + (i + 1) * (w + 20) / 12, roofY + 10);
        cairo_close_path(cr);
        setColor(cr, i % 2 ? hex(0xe63946) : hex(0xf4f1de));
        cairo_fill(cr);
    }
    for (int i = 0; i < 12; ++i) {
        double x0 = cx - w / 2 - 10 + i * (w + 20) / 12, x1 = x0 + (w + 20) / 12;
        // The band below the cone is painted after the poles. It ends at roofY + 32, just past the
        // poles' tops at roofY + 30, and so hides where they begin.
        cairo_rectangle(cr, x0, roofY + 10, x1 - x0, 22);
        setColor(cr, i % 2 ? hex(0x2a9d8f) : hex(0xe9c46a));
        cairo_fill(cr);
    }
    flag(cr, cx, roofY - 90, 40, hex(0xe63946), 0.4);
    crowd(cr, rng, 460, 520, 10, hex(0x2a2430), 0.3);
    endLand(cr, light, rng);
    for (int i = 0; i < 12; ++i) {
        // The same division into twelve as for the band, with half a step added, puts one bulb in
        // the middle of each panel. The height of roofY + 21 is the middle of the band's 22.
        double x = cx - w / 2 - 10 + (i + 0.5) * (w + 20) / 12;
        if (lit) roundGlow(cr, x, roofY + 21, 16, hex(0xfff0a0), 0.6);
        roundPath(cr, x, roofY + 21, 3.5);
        setColor(cr, lit ? hex(0xfff6c0) : hex(0xf4e0a0));
        cairo_fill(cr);
    }
}

} // namespace

// The scene functions are local to this file, so a new one can be reached from outside only
// through an entry here. The table is static, which keeps the returned span valid after the call;
// as a plain local array it would dangle.
std::span<const Subject> festivalSubjects() {
    static const Subject subjects[] = {
        {"paper lanterns over a street", paperLanternStreet},
        {"fireworks over the river", fireworksOverTheRiver},
        {"a carnival with a Ferris wheel", carnival},
        {"a night market", nightMarket},
        {"sky lanterns over a lake", skyLanternsOverALake},
        {"a balloon festival", balloonFestival},
        {"a kite festival", kiteFestival},
        {"a harvest festival", harvestFestival},
        {"a winter fair", winterFair},
        {"a circus", circus},
        {"a carousel", carousel},
    };
    return subjects;
}

} // namespace tessavel::art
