// The subjects of the mountain quest: peaks over a lake, a chalet, a waterfall, climbers,
// a train on a viaduct, a volcano and the northern lights, each in three times of day.
#include "tools/art/Cairo.h"
#include "tools/art/Subjects.h"
#include "tools/art/Themes.h"
#include "tools/art/themes/PropsB.h"

#include <algorithm>
#include <cmath>

namespace tessavel::art {

namespace {

using namespace propsb;

// A range of jagged peaks: rock shaded away from the sun, snow above `snowLine` with a ragged
// lower edge. Returns the ridge line.
std::vector<double> snowRange(cairo_t* cr, Random& rng, double baseY, double amplitude, double roughness, Rgb rock,
                              Rgb snow, double snowLine, bool sunLeft) {
    // Y grows downwards, so a smaller value in `line` is a higher point. The samples are spread
    // evenly from x 0 to `kSide`, which needs at least two of them, because the spacing divides by
    // `n - 1`.
    auto line = ridgeLine(rng, kSide, 5, baseY, amplitude, roughness);
    const int n = static_cast<int>(line.size());
    const double step = kSide / (n - 1);
    fillRidge(cr, line, kSide, kSide, false, shade(rock, 0.1), shade(rock, -0.2));
    cairo_save(cr);
    // The ridge outline becomes the clip, so shadow triangles and snow can be drawn with loose
    // edges and still never spill into the sky. The restore at the end lifts it again.
    ridgePath(cr, line, kSide, kSide, false);
    cairo_clip(cr);
    // Shadowed faces: from each summit down the side away from the sun.
    for (int i = 1; i + 1 < n; ++i) {
        // A sample counts as a summit when neither neighbour is higher. Equal neighbours pass, so
        // a flat top casts a shadow from each of its inner samples, while the first and last
        // samples are never tested.
        if (line[i] > line[i - 1] || line[i] > line[i + 1]) continue;
        double px = i * step, py = line[i], side = sunLeft ? 1 : -1;
        // Shadow width follows the summit's height above the foot of the range. With `baseY` 170
        // and `amplitude` 130, a summit at y 100 has a drop of 200, so its shadow reaches the foot
        // between 10 and 100 to 180 units to the side, at y 340.
        double drop = (baseY + amplitude) - py;
        cairo_move_to(cr, px, py);
        cairo_line_to(cr, px + side * drop * rng.range(0.5, 0.9), baseY + amplitude + 40);
        cairo_line_to(cr, px + side * drop * 0.05, baseY + amplitude + 40);
        cairo_close_path(cr);
        setColor(cr, shade(rock, -0.45), 0.35);
        cairo_fill(cr);
    }
    // Snow caps.
    cairo_move_to(cr, 0, line[0]);
    for (int i = 1; i < n; ++i) cairo_line_to(cr, i * step, line[i]);
    for (int i = n - 1; i >= 0; --i) {
        // The snow's lower edge wanders from 12 above to 26 below `snowLine`, with odd samples set
        // 8 lower. Taking the maximum with the ridge closes the snow to nothing where the rock is
        // already below that edge: for a snow line of 170, a ridge sample at 220 gives 220, so
        // there is no snow there.
        double edge = snowLine + rng.range(-12, 18) + (i % 2) * 8;
        cairo_line_to(cr, i * step, std::max(line[i], edge));
    }
    cairo_close_path(cr);
    // The gradient starts on the sun's side, so the snow turns bluer with distance from the light.
    Pattern p(cairo_pattern_create_linear(sunLeft ? 0 : kSide, 0, sunLeft ? kSide : 0, 0));
    addStops(p.get(), {{0, shade(snow, 0.1)}, {1, mix(snow, hex(0x8aa0c8), 0.35)}});
    cairo_set_source(cr, p.get());
    cairo_fill(cr);
    cairo_restore(cr);
    return line;
}

// Mirrors what is drawn above `waterY` into the water below it, darker and bluer.
void reflect(cairo_t* cr, double waterY, Rgb water) {
    // The mirror is painted from a separate copy, because the same surface is being overwritten
    // while it is read. The size queries need an image surface; cairo reports 0 for other kinds.
    cairo_surface_t* target = cairo_get_target(cr);
    cairo_surface_flush(target);
    int w = cairo_image_surface_get_width(target), h = cairo_image_surface_get_height(target);
    Surface copy = makeSurface(w, h);
    {
        Context c = makeContext(copy.get());
        cairo_set_source_surface(c.get(), target, 0, 0);
        cairo_paint(c.get());
    }
    // The copy is measured in device pixels, so the waterline is converted from user units before
    // the matrix is reset. This keeps the mirror aligned when `cr` carries a scale.
    double dx = 0, dy = waterY;
    cairo_user_to_device(cr, &dx, &dy);
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_rectangle(cr, 0, dy, w, h - dy);
    cairo_clip(cr);
    // Together these two steps send source row y to 2 * dy - y. With the waterline at 290, row 280
    // lands on 300 and row 90 on 500. A waterline above the middle of the surface would ask for
    // rows that do not exist, which paint as nothing.
    cairo_translate(cr, 0, 2 * dy);
    cairo_scale(cr, 1, -1);
    cairo_set_source_surface(cr, copy.get(), 0, 0);
    cairo_paint_with_alpha(cr, 0.75);
    // Restoring brings back the user matrix and removes the clip; the tint below is given in user
    // units again.
    cairo_restore(cr);
    cairo_rectangle(cr, 0, waterY, kSide, kSide - waterY);
    setColor(cr, water, 0.5);
    cairo_fill(cr);
    // Ripples break the mirror up.
    setColor(cr, hex(0xffffff), 0.25);
    cairo_set_line_width(cr, 1.2);
    // Row spacing and dash length grow with distance from the waterline, which makes the surface
    // look as if it comes towards the viewer. The offsets come from y alone and use no random
    // draws: for a waterline of 290 the first row is y 294, its dashes start at x 6.2, repeat
    // every 81.4 and are 12.4 long.
    for (double y = waterY + 4; y < kSide; y += 5 + (y - waterY) * 0.06) {
        for (double x = std::fmod(y * 7.3, 60) - 40; x < kSide; x += 50 + std::fmod(y * 3.1, 40)) {
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + 12 + (y - waterY) * 0.1, y);
        }
    }
    cairo_stroke(cr);
}

// Trees are planted first, 3 units below the rolling line, and the ground is filled afterwards so
// that it hides their feet. Spacing is a fifth to two fifths of `height`, divided by `density`: a
// height of 50 at density 1 puts a tree every 10 to 20 units.
void pineBand(cairo_t* cr, Random& rng, double baseY, double height, Rgb c, double density = 1.0) {
    auto line = rollingLine(rng, kSide, 32, baseY, 8, 2);
    for (double x = rng.range(-10, 5); x < kSide + 10; x += height * rng.range(0.2, 0.4) / density) {
        pine(cr, x, ridgeAt(line, kSide, x) + 3, height * rng.range(0.7, 1.2), shade(c, rng.range(-0.1, 0.1)),
             shade(c, -0.4));
    }
    fillRidge(cr, line, kSide, kSide, true, c, shade(c, -0.2));
}

// Flowers grow from size 2 at `y0` to 6 at `y1` to suggest depth; between 340 and 510, one at 425
// gets size 4. The two bounds must differ, since their distance is a divisor.
void meadowFlowers(cairo_t* cr, Random& rng, double y0, double y1, int count) {
    for (int i = 0; i < count; ++i) {
        double y = rng.range(y0, y1), t = (y - y0) / (y1 - y0);
        flower(cr, rng.uniform() * kSide, y, 2 + 4 * t, 5, hsv(rng.pick(std::vector<double>{0, 50, 280, 210, 320}), 0.5, 1),
               hex(0xffe04a), rng.range(0, 6.28));
    }
}

// The order matters here: `reflect` copies finished pixels, so all that should appear in the lake
// is painted before it, and the shore and boat come after it so that they are not mirrored.
void peakAboveALake(cairo_t* cr, Random& rng, int, int variant) {
    Light light = lightFor(variant, {Time::Morning, Time::Golden, Time::Dusk});
    double sunX = rng.range(80, 430), sunY = rng.range(50, 100);
    skyIn(cr, rng, light, 260, sunX, sunY, 28, 0.15);
    beginLand(cr);
    bool sunLeft = sunX < 256;
    // Ranges are painted from far to near, and the farther one takes more of the horizon colour
    // (0.12 against 0.08), so that it seems to recede.
    snowRange(cr, rng, 170, 130, 0.5, mix(hex(0x4a4a62), light.horizon, 0.12), hex(0xf4f6fa), 170, sunLeft);
    snowRange(cr, rng, 230, 60, 0.45, mix(hex(0x34404e), light.horizon, 0.08), hex(0xe8eef6), 220, sunLeft);
    // The forest stands at about 285, just above the waterline at 290, so the trees meet their own
    // reflections.
    pineBand(cr, rng, 285, 50, hex(0x1a3a2a));
    endLand(cr, light, rng);
    reflect(cr, 290, hex(0x0a3050));
    beginLand(cr);
    // The near shore: stones, grass and a rowing boat.
    hill(cr, rng, 460, 14, 2, hex(0x6a8a4a), hex(0x3a5a2a));
    for (int i = 0; i < 9; ++i) {
        ovalPath(cr, rng.uniform() * kSide, rng.range(455, 500), rng.range(10, 24), rng.range(6, 10));
        setColor(cr, shade(hex(0x8a8a8a), rng.range(-0.3, 0.2)));
        cairo_fill(cr);
    }
    grassTufts(cr, 0, 460, kSide, 52, 60, hex(0x5a7a3a), rng);
    // The hull narrows from 80 units at the rim to 56 at the bottom. At y 400 to 412 it lies on
    // the open water, above the shore that begins around 460.
    double bx = rng.range(150, 350);
    cairo_move_to(cr, bx - 40, 400);
    cairo_line_to(cr, bx + 40, 400);
    cairo_line_to(cr, bx + 28, 412);
    cairo_line_to(cr, bx - 28, 412);
    cairo_close_path(cr);
    setColor(cr, hex(0xa83a2a));
    cairo_fill(cr);
    endLand(cr, light, rng);
}

void alpineChalet(cairo_t* cr, Random& rng, int, int variant) {
    Light light = lightFor(variant, {Time::Noon, Time::Golden, Time::Night});
    double sunX = rng.range(80, 430), sunY = rng.range(50, 100);
    skyIn(cr, rng, light, 240, sunX, sunY, 28, 0.4);
    beginLand(cr);
    bool sunLeft = sunX < 256;
    snowRange(cr, rng, 160, 110, 0.5, mix(hex(0x707890), light.horizon, 0.3), hex(0xf4f6fa), 175, sunLeft);
    pineBand(cr, rng, 270, 55, hex(0x2a5a3a));
    hill(cr, rng, 330, 25, 2, hex(0x8ac050), hex(0x5a8a30));
    double cx = rng.range(200, 320);
    chalet(cr, cx, 420, 150, hex(0x9a5a2e), hex(0x5a3424), false);
    pine(cr, cx - 130, 430, 170, hex(0x24503a), hex(0x3a2a1a));
    // A fence along the pasture.
    setColor(cr, hex(0x7a5a3a));
    cairo_set_line_width(cr, 3);
    // Posts stand 24 high and 28 apart, and both rails join the same path, so one stroke draws the
    // whole fence.
    for (double x = 0; x < kSide; x += 28) {
        cairo_move_to(cr, x, 480);
        cairo_line_to(cr, x, 456);
    }
    cairo_move_to(cr, 0, 462);
    cairo_line_to(cr, kSide, 462);
    cairo_move_to(cr, 0, 472);
    cairo_line_to(cr, kSide, 472);
    cairo_stroke(cr);
    meadowFlowers(cr, rng, 340, 510, 60);
    endLand(cr, light, rng);
    if (light.night()) {
        // The chalet's lit windows (as the chalet lays them out).
        double left = cx - 75, h = 105;
        // The panes are worked out from the chalet's left edge at `cx - 75` and a wall height of
        // 105. The upper two sit symmetrically, 25.5 to 52.5 units either side of `cx`, with their
        // tops at y 330.75. They are painted after `endLand`, so that call cannot alter their
        // colour.
        cairo_rectangle(cr, left + 22.5, 420 - h * 0.85, 27, h * 0.22);
        cairo_rectangle(cr, left + 100.5, 420 - h * 0.85, 27, h * 0.22);
        cairo_rectangle(cr, left + 18, 420 - h * 0.36, 24, h * 0.18);
        setColor(cr, hex(0xffd873));
        cairo_fill(cr);
        roundGlow(cr, cx, 380, 160, hex(0xffc060), 0.25);
    }
}

void waterfall(cairo_t* cr, Random& rng, int, int variant) {
    Light light = lightFor(variant, {Time::Noon, Time::Morning, Time::Golden});
    double sunX = rng.range(150, 360), sunY = rng.range(40, 80);
    skyIn(cr, rng, light, 160, sunX, sunY, 24, 0.4);
    beginLand(cr);
    bool sunLeft = sunX < 256;
    snowRange(cr, rng, 110, 60, 0.45, mix(hex(0x7a7a90), light.horizon, 0.4), hex(0xf4f6fa), 105, sunLeft);
    double fx = rng.range(210, 300), top = 150;
    // Cliffs on both sides of the fall, mossy.
    for (int side : {-1, 1}) {
        // Multiplying by `side` mirrors one set of points into both cliffs. With `fx` at 250 the
        // inner edges are at 210 and 290, a gap of 80 that holds the 72 wide band of falling
        // water.
        double inner = fx + side * 40, outer = side < 0 ? -10 : kSide + 10;
        cairo_move_to(cr, outer, top - 40);
        cairo_line_to(cr, inner + side * 10, top - 10);
        cairo_line_to(cr, inner, top + 10);
        cairo_line_to(cr, inner + side * 8, 400);
        cairo_line_to(cr, outer, 400);
        cairo_close_path(cr);
        Pattern p(cairo_pattern_create_linear(outer, 0, inner, 0));
        addStops(p.get(), {{0, hex(0x4a4a52)}, {1, side < 0 ? hex(0x7a7a82) : hex(0x5a5a62)}});
        // The fill keeps its path so that the same outline can become the clip for the moss, which
        // is scattered over the full width. The clip is dropped before the pines are drawn,
        // because they rise above the cliff top.
        cairo_save(cr);
        cairo_set_source(cr, p.get());
        cairo_fill_preserve(cr);
        cairo_clip(cr);
        for (int i = 0; i < 30; ++i) {
            ovalPath(cr, rng.uniform() * kSide, rng.range(top - 40, 400), rng.range(10, 30), rng.range(4, 10));
            setColor(cr, rng.chance(0.5) ? hex(0x4a7a3a) : hex(0x3a3a40), 0.6);
            cairo_fill(cr);
        }
        cairo_restore(cr);
        for (int k = 0; k < 4; ++k) {
            double px = side < 0 ? rng.range(0, fx - 60) : rng.range(fx + 60, kSide);
            pine(cr, px, rng.range(top - 10, 180), rng.range(40, 70), hex(0x2a5a3a), hex(0x3a2a1a));
        }
    }
    // The falling water: streaks of white and pale blue.
    for (int i = 0; i < 26; ++i) {
        // Streaks start within 36 units of `fx` and end at y 400. The pool painted next reaches up
        // to 380 in its middle and covers their lower ends.
        double x = fx - 36 + rng.uniform() * 72;
        cairo_move_to(cr, x, top);
        cairo_curve_to(cr, x + 1, top + 60, x - 1, 300, x + rng.range(-4, 4), 400);
        // Every third streak, starting with the first, is the pale blue one: 9 of the 26.
        setColor(cr, i % 3 ? hex(0xeaf6ff) : hex(0x9ad0ea), 0.85);
        cairo_set_line_width(cr, rng.range(2, 6));
        cairo_stroke(cr);
    }
    // The pool below, spray and rocks.
    ovalPath(cr, fx, 430, 220, 50);
    Pattern pool(cairo_pattern_create_linear(0, 390, 0, 480));
    addStops(pool.get(), {{0, hex(0x7ac8e0)}, {1, hex(0x2a7a9a)}});
    cairo_set_source(cr, pool.get());
    cairo_fill(cr);
    for (int i = 0; i < 12; ++i) {
        roundPath(cr, fx + rng.range(-70, 70), rng.range(380, 420), rng.range(12, 28));
        setColor(cr, hex(0xffffff), 0.35);
        cairo_fill(cr);
    }
    hill(cr, rng, 470, 10, 2, hex(0x6a8a4a), hex(0x3a5a2a));
    for (int i = 0; i < 10; ++i) {
        ovalPath(cr, rng.uniform() * kSide, rng.range(440, 505), rng.range(12, 30), rng.range(7, 12));
        setColor(cr, shade(hex(0x7a7a80), rng.range(-0.3, 0.2)));
        cairo_fill(cr);
    }
    fern(cr, 40, 512, 80, hex(0x3a7a3a), 0.2);
    fern(cr, 470, 512, 70, hex(0x3a7030), -0.2);
    endLand(cr, light, rng);
    // A rainbow in the spray.
    if (!light.dusk()) {
        // Five bands with radii from 120 to 140 are stroked 5 wide, so each touches the next.
        // Their hues run from 0 to 220 in steps of 55.
        for (int i = 0; i < 5; ++i) {
            cairo_save(cr);
            cairo_translate(cr, fx, 470);
            cairo_scale(cr, 1, kRound);
            // Cairo's angles turn clockwise on screen, so 1.1 to 1.9 pi passes over the top. The
            // scale flattens only the path, which outlives the restore; stroking afterwards keeps
            // the pen width even all along the arc.
            cairo_arc(cr, 0, 0, 120 + i * 5, M_PI * 1.1, M_PI * 1.9);
            cairo_restore(cr);
            setColor(cr, hsv(i * 55, 0.7, 1), 0.22);
            cairo_set_line_width(cr, 5);
            cairo_stroke(cr);
        }
    }
}

void cowsOnAHighPasture(cairo_t* cr, Random& rng, int, int variant) {
    Light light = lightFor(variant, {Time::Morning, Time::Noon, Time::Golden});
    double sunX = rng.range(80, 430), sunY = rng.range(50, 100);
    skyIn(cr, rng, light, 220, sunX, sunY, 28, 0.5);
    beginLand(cr);
    bool sunLeft = sunX < 256;
    snowRange(cr, rng, 140, 90, 0.5, mix(hex(0x70809a), light.horizon, 0.35), hex(0xf4f6fa), 150, sunLeft);
    pineBand(cr, rng, 245, 40, mix(hex(0x2a5a3a), light.horizon, 0.2));
    hill(cr, rng, 280, 20, 3, hex(0x9ac85a), hex(0x6a9a3a));
    // The near hill's line is kept so that the cows can be placed on it wherever it happens to
    // run.
    auto near = hill(cr, rng, 380, 20, 2, hex(0x8ac04a), hex(0x5a8a2a));
    meadowFlowers(cr, rng, 290, 512, 90);
    for (int i = 0; i < 3; ++i) {
        // Each cow stays within 30 units of its own slot at 90, 240 or 390. Later ones stand lower
        // and larger, from 40 below the ridge at size 80 to 70 below at size 100, which reads as
        // nearer.
        double x = 90 + i * 150 + rng.range(-30, 30);
        cow(cr, x, ridgeAt(near, kSide, x) + 40 + i * 15, 80 + i * 10, rng.chance(0.5));
    }
    // A single small cow at y 300 stands on the farther hill and gives the scene its scale.
    cow(cr, rng.range(100, 400), 300, 34, rng.chance(0.5));
    grassTufts(cr, 0, 380, kSide, 132, 120, hex(0x5a8a2a), rng);
    endLand(cr, light, rng);
}

void climbersOnARidge(cairo_t* cr, Random& rng, int, int variant) {
    Light light = lightFor(variant, {Time::Noon, Time::Morning, Time::Golden});
    double sunX = rng.range(80, 430), sunY = rng.range(50, 100);
    skyIn(cr, rng, light, 300, sunX, sunY, 26, 0.3);
    beginLand(cr);
    bool sunLeft = sunX < 256;
    snowRange(cr, rng, 300, 60, 0.5, mix(hex(0x7a8aa0), light.horizon, 0.5), hex(0xf0f4fa), 330, sunLeft);
    // The near ridge climbing to a summit with a flag.
    double sx = rng.range(330, 420), sy = 140;
    // Only the summit's x is random. The points (160, 360) and (250, 270) are fixed because the
    // roped party stands on that stretch.
    cairo_move_to(cr, -10, 470);
    cairo_line_to(cr, 80, 400);
    cairo_line_to(cr, 160, 360);
    cairo_line_to(cr, 250, 270);
    cairo_line_to(cr, sx, sy);
    cairo_line_to(cr, sx + 60, 230);
    cairo_line_to(cr, kSide + 10, 330);
    cairo_line_to(cr, kSide + 10, kSide + 10);
    cairo_line_to(cr, -10, kSide + 10);
    cairo_close_path(cr);
    Pattern snow(cairo_pattern_create_linear(0, 140, sunLeft ? kSide : 0, 512));
    addStops(snow.get(), {{0, hex(0xffffff)}, {0.6, hex(0xdae4f2)}, {1, hex(0xa8b8d8)}});
    cairo_set_source(cr, snow.get());
    cairo_fill(cr);
    // Rock outcrops through the snow.
    for (int i = 0; i < 8; ++i) {
        double x = rng.range(0, kSide), y = rng.range(330, 500), s = rng.range(14, 36);
        cairo_move_to(cr, x - s, y);
        cairo_line_to(cr, x - s * 0.2, y - s * 0.8);
        cairo_line_to(cr, x + s, y);
        cairo_close_path(cr);
        setColor(cr, hex(0x4a4a58));
        cairo_fill(cr);
    }
    flag(cr, sx, sy + 2, 50, hex(0xe63946), 0.3);
    // A roped party on the ridge.
    double px[3] = {160, 205, 250}, py[3] = {360, 315, 270};
    // The middle climber at (205, 315) is the exact midpoint of the ridge segment between the
    // other two, so all three follow the slope. Moving those ridge points means moving these
    // positions too. The rope hangs 20 above each of them.
    setColor(cr, hex(0xe8b030));
    cairo_set_line_width(cr, 1.2);
    cairo_move_to(cr, px[0], py[0] - 20);
    cairo_line_to(cr, px[1], py[1] - 20);
    cairo_line_to(cr, px[2], py[2] - 20);
    cairo_stroke(cr);
    static const unsigned coats[] = {0xe63946, 0x2a6ad8, 0xf0a020};
    // The variant rotates the coat colours: for variant 1 the first climber takes the second
    // colour. The variant must not be negative, as the remainder is used as an index. Feet go 4
    // units below the ridge so that nobody floats.
    for (int i = 0; i < 3; ++i) person(cr, px[i], py[i] + 4, 40, hex(coats[(i + variant) % 3]), i == 2 ? 0.7 : 0.2);
    endLand(cr, light, rng);
    for (int i = 0; i < 2; ++i) bird(cr, rng.range(60, 300), rng.range(60, 200), rng.range(14, 22), hex(0x2a2a3a));
}

void eagleOverTheValley(cairo_t* cr, Random& rng, int, int variant) {
    Light light = lightFor(variant, {Time::Golden, Time::Noon, Time::Dusk});
    double sunX = rng.range(80, 430), sunY = rng.range(60, 110);
    skyIn(cr, rng, light, 260, sunX, sunY, 30, 0.45);
    beginLand(cr);
    bool sunLeft = sunX < 256;
    snowRange(cr, rng, 200, 100, 0.5, mix(hex(0x6a7a90), light.horizon, 0.45), hex(0xf0f4fa), 200, sunLeft);
    snowRange(cr, rng, 270, 60, 0.4, mix(hex(0x4a5a6a), light.horizon, 0.3), hex(0xe0e8f0), 250, !sunLeft);
    haze(cr, 240, 320, light.horizon, 0.35);
    pineBand(cr, rng, 340, 50, mix(hex(0x2a4a3a), light.horizon, 0.2));
    // The valley: a winding river through fields.
    hill(cr, rng, 360, 10, 2, hex(0x7aa04a), hex(0x4a7a2a));
    // The path runs down the left bank, along the bottom and back up the right bank, so the second
    // curve lists its control points from the bottom up. The river widens from 16 units at y 362
    // to 80 at 512 for perspective.
    cairo_move_to(cr, 240, 362);
    cairo_curve_to(cr, 200, 400, 330, 430, 250, 512);
    cairo_line_to(cr, 330, 512);
    cairo_curve_to(cr, 380, 430, 230, 400, 256, 362);
    cairo_close_path(cr);
    // Two fifths of the horizon colour go into the water, so the river follows the time of day.
    setColor(cr, mix(light.horizon, hex(0x5ab0d8), 0.6));
    cairo_fill(cr);
    for (int i = 0; i < 8; ++i) {
        double hx = rng.range(20, 480), hy = rng.range(380, 470);
        cairo_rectangle(cr, hx, hy, 14, 9);
        setColor(cr, hex(0xf0e8d8));
        cairo_fill(cr);
        // The roof overhangs the 14 wide wall by 2 on each side, with its tip above the middle at
        // `hx + 7`.
        cairo_move_to(cr, hx - 2, hy);
        cairo_line_to(cr, hx + 7, hy - 7);
        cairo_line_to(cr, hx + 16, hy);
        cairo_close_path(cr);
        setColor(cr, hex(0xb0402a));
        cairo_fill(cr);
    }
    // A rocky perch in the foreground.
    cairo_move_to(cr, sunLeft ? kSide + 10 : -10, 420);
    cairo_line_to(cr, sunLeft ? 380 : 130, 450);
    cairo_line_to(cr, sunLeft ? 340 : 170, 512);
    cairo_line_to(cr, sunLeft ? kSide + 10 : -10, 512);
    cairo_close_path(cr);
    setColor(cr, hex(0x4a4450));
    cairo_fill(cr);
    endLand(cr, light, rng);
    // Both eagles are painted after `endLand`, in front of the finished land. At dusk the large
    // one turns almost black, as a silhouette.
    eagle(cr, rng.range(180, 330), rng.range(150, 220), 170, light.dusk() ? hex(0x1a1418) : hex(0x4a3020));
    eagle(cr, rng.range(60, 450), rng.range(80, 120), 50, hex(0x3a2a20));
}

void trainOnAViaduct(cairo_t* cr, Random& rng, int, int variant) {
    Light light = lightFor(variant, {Time::Morning, Time::Golden, Time::Dusk});
    double sunX = rng.range(80, 430), sunY = rng.range(50, 100);
    skyIn(cr, rng, light, 230, sunX, sunY, 28, 0.4);
    beginLand(cr);
    bool sunLeft = sunX < 256;
    snowRange(cr, rng, 150, 100, 0.5, mix(hex(0x708090), light.horizon, 0.35), hex(0xf4f6fa), 160, sunLeft);
    pineBand(cr, rng, 250, 50, mix(hex(0x2a5a3a), light.horizon, 0.25));
    // The gorge the viaduct spans.
    hill(cr, rng, 400, 20, 2, hex(0x5a7a3a), hex(0x2a4a22));
    Rgb stone = hex(0xc8b49a);
    double deck = 300;
    cairo_rectangle(cr, -10, deck, kSide + 20, 18);
    setColor(cr, stone);
    cairo_fill(cr);
    for (int i = 0; i < 5; ++i) {
        // Five bays of 120 run from -30 to 570, so the viaduct leaves the picture on both sides.
        double x0 = -30 + i * 120, x1 = x0 + 120;
        cairo_move_to(cr, x0, deck + 18);
        cairo_line_to(cr, x1, deck + 18);
        cairo_line_to(cr, x1, 512);
        cairo_line_to(cr, x1 - 22, 512);
        cairo_line_to(cr, x1 - 22, deck + 90);
        // The negative arc goes from the right pier over the top to the left one; the ordinary arc
        // would bulge downwards. Its radius is 60 - 22 = 38, so the opening peaks at y 352,
        // leaving 34 units of stone under the deck. The 22 wide halves of neighbouring bays form
        // piers 44 wide.
        cairo_arc_negative(cr, (x0 + x1) / 2, deck + 90, (x1 - x0) / 2 - 22, 0, M_PI);
        cairo_line_to(cr, x0 + 22, 512);
        cairo_line_to(cr, x0, 512);
        cairo_close_path(cr);
        setColor(cr, shade(stone, i % 2 ? -0.05 : 0.02));
        cairo_fill(cr);
    }
    setColor(cr, shade(stone, -0.3), 0.5);
    cairo_set_line_width(cr, 1);
    for (double y = deck + 30; y < 512; y += 16) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, kSide, y);
    }
    cairo_stroke(cr);
    // The train: an engine and carriages on the deck.
    double tx = rng.range(30, 140);
    static const unsigned bodies[] = {0xc8302a, 0x2a5aa8, 0x2a7a4a};
    Rgb body = hex(bodies[variant % 3]);
    for (int i = 0; i < 4; ++i) {
        // Cars are 78 long with gaps of 6, so the train measures 3 * 84 + 78 = 330. Starting at 30
        // to 140, it ends between 360 and 470.
        double x = tx + i * 84;
        roundedRect(cr, x, deck - 40, 78, 36, 5);
        setColor(cr, i == 0 ? shade(body, -0.2) : body);
        cairo_fill(cr);
        for (int k = 0; k < 4; ++k) {
            cairo_rectangle(cr, x + 8 + k * 17, deck - 33, 11, 12);
            setColor(cr, light.dusk() ? hex(0xffd873) : hex(0xbfe4f5));
            cairo_fill(cr);
        }
        for (double wx : {14.0, 64.0}) {
            // Wheels reach from 8 above the deck line to 4 below it, overlapping the car bodies,
            // which end 4 above it.
            roundPath(cr, x + wx, deck - 2, 6);
            setColor(cr, hex(0x222226));
            cairo_fill(cr);
        }
    }
    smoke(cr, tx + 20, deck - 50, 90, hex(0xf0f0f0), 0.55, rng);
    pine(cr, sunLeft ? 470 : 40, 512, 200, hex(0x1e4a32), hex(0x2a1e14));
    endLand(cr, light, rng);
}

void goatsOnTheCliffs(cairo_t* cr, Random& rng, int, int variant) {
    Light light = lightFor(variant, {Time::Noon, Time::Golden, Time::Morning});
    double sunX = rng.range(80, 430), sunY = rng.range(50, 100);
    skyIn(cr, rng, light, 280, sunX, sunY, 26, 0.4);
    beginLand(cr);
    bool sunLeft = sunX < 256;
    snowRange(cr, rng, 220, 90, 0.5, mix(hex(0x7a8090), light.horizon, 0.45), hex(0xf4f6fa), 210, sunLeft);
    haze(cr, 220, 320, light.horizon, 0.12);
    // Stepped ledges of pale rock, each with a goat or two.
    struct Ledge {
        double x0, x1, y;
    };
    // Ledges are painted in this order, and later ones cover the rock of earlier ones. `rocks` is
    // read with the same index, so a new ledge needs a colour as well.
    std::vector<Ledge> ledges{{-10, 230, 300}, {260, 522, 250}, {-10, 300, 400}, {200, 522, 440}};
    static const unsigned rocks[] = {0xb0784a, 0x8a6a58, 0x9a5a3a, 0x6a5a50};
    for (std::size_t i = 0; i < ledges.size(); ++i) {
        const Ledge& l = ledges[i];
        Rgb rock = hex(rocks[i]);
        cairo_move_to(cr, l.x0, l.y);
        cairo_line_to(cr, l.x1, l.y + rng.range(-8, 8));
        cairo_line_to(cr, l.x1 - 20, 522);
        cairo_line_to(cr, l.x0, 522);
        cairo_close_path(cr);
        // The gradient ends 120 below the ledge, and cairo carries the last colour on from there.
        // Its first 8 percent, about 10 units, makes the bright lip.
        Pattern p(cairo_pattern_create_linear(0, l.y, 0, l.y + 120));
        addStops(p.get(), {{0, shade(rock, 0.35)}, {0.08, rock}, {1, shade(rock, -0.55)}});
        cairo_save(cr);
        cairo_set_source(cr, p.get());
        cairo_fill_preserve(cr);
        cairo_clip(cr);
        for (int k = 0; k < 12; ++k) {
            double x = rng.range(l.x0, l.x1), y = rng.range(l.y + 10, l.y + 120);
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + rng.range(-10, 10), y + rng.range(20, 50));
            setColor(cr, shade(rock, -0.45), 0.6);
            cairo_set_line_width(cr, 1.5);
            cairo_stroke(cr);
        }
        cairo_restore(cr);
        // Grass comes after the restore because it starts 4 units above the ledge, where the clip
        // would cut it off.
        grassTufts(cr, l.x0, l.y - 4, l.x1 - l.x0, 10, 12, hex(0x7a9a4a), rng);
    }
    // Each goat repeats the y of one ledge, in list order, and its x range stays inside that
    // ledge's ends. Moving a ledge means updating its goat.
    goat(cr, rng.range(60, 180), 300, 60, hex(0xf0ece4), false);
    goat(cr, rng.range(320, 460), 250, 44, hex(0x3a2e28), true);
    goat(cr, rng.range(60, 250), 400, 90, hex(0xf4f0e8), rng.chance(0.5));
    goat(cr, rng.range(280, 440), 440, 70, hex(0x6a4a34), rng.chance(0.5));
    meadowFlowers(cr, rng, 300, 460, 20);
    endLand(cr, light, rng);
}

void volcano(cairo_t* cr, Random& rng, int, int variant) {
    Light light = lightFor(variant, {Time::Dusk, Time::Night, Time::Golden});
    // The sun keeps to either side, at least 80 units from the crater, whose x lies between 220
    // and 290.
    double sunX = rng.chance(0.5) ? rng.range(60, 140) : rng.range(370, 450), sunY = rng.range(60, 110);
    skyIn(cr, rng, light, 300, sunX, sunY, 28, 0.2);
    double vx = rng.range(220, 290), top = 170;
    // The ash plume, lit red from below.
    for (int i = 0; i < 14; ++i) {
        // From crater to sky, t runs from 0 to 1: the puffs climb from y 150 to -10, widen from
        // radius 30 to 70, fade from red to grey and drift right. They are drawn before the cone,
        // which then covers the plume's foot.
        double t = i / 13.0;
        roundPath(cr, vx + t * rng.range(40, 120) + rng.range(-20, 20), top - 20 - t * 160, 30 + 40 * t);
        setColor(cr, mix(hex(0x8a3a2a), hex(0x5a5060), t), 0.6);
        cairo_fill(cr);
    }
    beginLand(cr);
    auto far = ridgeLine(rng, kSide, 5, 300, 40, 0.4);
    fillRidge(cr, far, kSide, kSide, false, mix(hex(0x5a4a5a), light.horizon, 0.4), hex(0x3a3040));
    cairo_move_to(cr, vx - 260, 420);
    cairo_curve_to(cr, vx - 150, 330, vx - 60, 200, vx - 40, top);
    cairo_line_to(cr, vx + 40, top);
    cairo_curve_to(cr, vx + 60, 200, vx + 150, 330, vx + 280, 420);
    cairo_close_path(cr);
    Pattern cone(cairo_pattern_create_linear(vx - 200, 0, vx + 200, 0));
    addStops(cone.get(), {{0, hex(0x6a5a56)}, {0.5, hex(0x40363a)}, {1, hex(0x241e22)}});
    cairo_save(cr);
    cairo_set_source(cr, cone.get());
    cairo_fill_preserve(cr);
    cairo_clip(cr);
    // Gullies down the flanks and old lava, lighter on the lit side.
    for (int i = 0; i < 16; ++i) {
        // One number sets both where a gully starts and how far it fans out. With a = 0.5 it
        // starts at `vx + 15` and ends around `vx + 145`. Its sign also chooses the tone, light on
        // the left and dark on the right, and the clip trims whatever leaves the cone.
        double a = rng.range(-1, 1), x0 = vx + a * 30;
        cairo_move_to(cr, x0, top + 10);
        cairo_curve_to(cr, x0 + a * 60, top + 80, x0 + a * 150, top + 160, x0 + a * 260 + rng.range(-20, 20), 430);
        setColor(cr, a < 0 ? hex(0x8a7a70) : hex(0x141012), rng.range(0.3, 0.6));
        cairo_set_line_width(cr, rng.range(2, 6));
        cairo_stroke(cr);
    }
    for (int i = 0; i < 40; ++i) {
        ovalPath(cr, vx + rng.range(-260, 260), rng.range(top + 40, 430), rng.range(4, 12), rng.range(2, 5));
        setColor(cr, rng.chance(0.5) ? hex(0x7a6a60) : hex(0x1a1416), 0.6);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    hill(cr, rng, 430, 16, 2, hex(0x4a4038), hex(0x2a2420));
    for (int i = 0; i < 5; ++i) pine(cr, rng.range(0, kSide), rng.range(440, 510), rng.range(50, 90), hex(0x1a3020), hex(0x1a1410));
    endLand(cr, light, rng);
    // Lava: glowing rivers down the cone and the crater's glow.
    roundGlow(cr, vx, top, 160, hex(0xff6a20), 0.6);
    std::vector<double> ends;
    for (int i = 0; i < 3; ++i) {
        double x = vx + rng.range(-25, 25), drift = rng.range(-120, 120);
        ends.push_back(x + drift);
        cairo_move_to(cr, x, top + 2);
        cairo_curve_to(cr, x + drift * 0.3, top + 80, x + drift * 0.7, top + 160, x + drift, 420);
        setColor(cr, hex(0xff8a20));
        cairo_set_line_width(cr, rng.range(4, 8));
        cairo_stroke(cr);
        // A bright core down the middle of the flow, and where it reaches the foot of the cone it
        // spreads along the ground in a low glowing apron, following the slope.
        cairo_move_to(cr, x, top + 2);
        // The curve is built a second time because stroking clears the path. Both copies must stay
        // equal or the bright core leaves its flow.
        cairo_curve_to(cr, x + drift * 0.3, top + 80, x + drift * 0.7, top + 160, x + drift, 420);
        setColor(cr, hex(0xffe070));
        cairo_set_line_width(cr, 1.8);
        cairo_stroke(cr);
    }
    // The aprons wait in `ends` for a pass of their own, so that no later flow is painted across
    // an earlier apron.
    for (double ex : ends) {
        double w = rng.range(40, 70);
        roundGlow(cr, ex, 432, w * 1.4, hex(0xff6a20), 0.35);
        cairo_move_to(cr, ex - w, 430);
        cairo_curve_to(cr, ex - w * 0.5, 416, ex + w * 0.4, 414, ex + w, 428);
        cairo_curve_to(cr, ex + w * 0.5, 438, ex - w * 0.4, 440, ex - w, 430);
        cairo_close_path(cr);
        setColor(cr, hex(0xff7a18), 0.85);
        cairo_fill(cr);
    }
    // The crater's glowing mouth comes after the flows and hides their starts, which lie 2 units
    // below its centre and at most 25 to the side.
    ovalPath(cr, vx, top, 42, 8);
    setColor(cr, hex(0xffd060));
    cairo_fill(cr);
    for (int i = 0; i < 30; ++i) {
        roundPath(cr, vx + rng.range(-80, 80), top - rng.range(0, 110), rng.range(1.5, 3.5));
        setColor(cr, hex(0xffb040), rng.range(0.6, 1));
        cairo_fill(cr);
    }
}

void northernLights(cairo_t* cr, Random& rng, int, int variant) {
    Light light = lightAt(Time::Night);
    double moonX = rng.range(60, 450), moonY = rng.range(50, 90);
    skyIn(cr, rng, light, 330, moonX, moonY, 18, 0.0);
    // Curtains of light: many soft vertical strokes along a wave.
    static const double hues[] = {140, 290, 170};
    // The night is fixed for this subject, so the variant changes only the hue of the curtains.
    double hue = hues[variant % 3];
    for (int band = 0; band < 2; ++band) {
        double y0 = 80 + band * 70, amp = rng.range(30, 60), phase = rng.range(0, 6);
        // Strokes are 3.2 wide but only 3 apart, and the small overlap keeps gaps from showing.
        for (double x = -20; x < kSide + 20; x += 3) {
            double y = y0 + std::sin(x / 90 + phase) * amp + std::sin(x / 37) * 10;
            // The length swings between 40 and 140, so it never reaches zero and each stroke has a
            // real gradient. That gradient is rebuilt per stroke because both ends follow the
            // wave: clear at the top, strongest at 70 percent of the way down, and clear again at
            // the lower edge.
            double len = 90 + 50 * std::sin(x / 53 + phase);
            Pattern p(cairo_pattern_create_linear(0, y - len, 0, y));
            Rgb top = hsv(hue + 60, 0.6, 1), bottom = hsv(hue, 0.8, 1);
            cairo_pattern_add_color_stop_rgba(p.get(), 0, top.r, top.g, top.b, 0);
            cairo_pattern_add_color_stop_rgba(p.get(), 0.7, bottom.r, bottom.g, bottom.b, 0.22);
            cairo_pattern_add_color_stop_rgba(p.get(), 1, bottom.r, bottom.g, bottom.b, 0);
            cairo_rectangle(cr, x, y - len, 3.2, len);
            cairo_set_source(cr, p.get());
            cairo_fill(cr);
        }
    }
    beginLand(cr);
    // The moon takes the sun's part here, so the peaks are shaded away from it.
    bool sunLeft = moonX < 256;
    snowRange(cr, rng, 290, 90, 0.5, hex(0x5a6a8a), hex(0xdde8f8), 300, sunLeft);
    endLand(cr, light, rng);
    // The lake is made once sky, curtains and peaks are complete. With the waterline at 380, the
    // water at y 500 shows what was painted at 260. The snowy shore and cabin follow and have no
    // reflection.
    reflect(cr, 380, hex(0x0a1a3a));
    beginLand(cr);
    // A snowy shore with a cabin.
    hill(cr, rng, 470, 10, 2, hex(0xe0e8f4), hex(0xb0c0d8));
    for (int i = 0; i < 6; ++i) snowyPine(cr, rng.range(0, kSide), rng.range(470, 505), rng.range(50, 90), hex(0x1a3a3a), hex(0xe8f0fa));
    endLand(cr, light, rng);
    double cx = rng.range(100, 400);
    cabin(cr, cx, 480, 70, hex(0x5a3a2a), hex(0x3a2a2a), true);
}

} // namespace

// The table is static, so the returned span stays valid after the call; it only views the entries
// and owns nothing. Each painter has the same parameters to fit the table, which is why they all
// accept an unnamed int that they never use. A new subject needs its function above and an entry
// here.
std::span<const Subject> mountainSubjects() {
    static const Subject subjects[] = {
        {"a peak above a lake", peakAboveALake},
        {"a chalet in the Alps", alpineChalet},
        {"a waterfall", waterfall},
        {"cows on a high pasture", cowsOnAHighPasture},
        {"climbers on a ridge", climbersOnARidge},
        {"an eagle over the valley", eagleOverTheValley},
        {"a train on a viaduct", trainOnAViaduct},
        {"goats on the cliffs", goatsOnTheCliffs},
        {"a volcano", volcano},
        {"northern lights over a lake", northernLights},
    };
    return subjects;
}

} // namespace tessavel::art
