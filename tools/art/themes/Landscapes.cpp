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
    // Callers hand in the raw hue, because the light is applied here through hazed rather than
    // lit. Passing a colour that has already been lit would tint it twice. The ridge is returned
    // so that a caller can place things on it, though most scenes ignore it.
    auto line = ridgeLine(rng, kSide, 5, base, amplitude, roughness);
    Rgb f = hazed(c, light, 0.55);
    // Ridges with a roughness below 0.4 pass true, the value this code also uses for rolling
    // lines, while rougher ones pass false like the jagged peaks in lakeScene. So 0.35 in
    // windmillScene gives true and the 0.5 mountains in riverScene give false.
    fillRidge(cr, line, kSide, kSide, roughness < 0.4, shade(f, 0.05), shade(f, -0.12));
    return line;
}

// Scattered wild flowers over the foreground, none at night.
void wildFlowers(cairo_t* cr, Random& rng, const Daylight& light, double top, int count) {
    // Leaving here draws no random numbers, so whatever a scene paints after its flowers continues
    // from a different point of the random sequence by night than by day.
    if (light.night) return;
    for (int i = 0; i < count; ++i) {
        // One number t sets both the height in the picture and the size, which gives the depth. At
        // t = 0 the flower sits at top with size 2.5, and at t = 1 it sits on the bottom edge with
        // size 6.5.
        double t = rng.uniform();
        double x = rng.uniform() * kSide, y = top + t * (kSide - top);
        flower(cr, x, y, 2.5 + 4 * t, 5, lit(hsv(rng.pick(std::vector<double>{0, 50, 300, 200, 30}), 0.6, 1.0), light),
               hex(0xffd24a), rng.range(0, 6.28));
    }
}

// Scatters birds between y = 40 and maxY, pale at night and dark by day. maxY has to stay above 40
// for the range to make sense; the smallest value passed in is 130, from lakeScene with its shore
// at 250. A count of 0 paints nothing and uses no random numbers.
void birds(cairo_t* cr, Random& rng, const Daylight& light, double maxY, int count) {
    for (int i = 0; i < count; ++i) {
        bird(cr, rng.range(30, kSide - 30), rng.range(40, maxY), rng.range(9, 18), light.night ? hex(0xc8d4ff) : hex(0x2b2b3a));
    }
}

// Strips of crops across a hill, each strip its own crop.
void fieldStrips(cairo_t* cr, Random& rng, const std::vector<double>& line, const Daylight& light, double hue) {
    // The strips are plain slanted bands that run past the picture on both sides, so the clip to
    // the hill's outline is what keeps them off the sky. The save and restore pair takes the clip
    // away again for whatever the scene paints next.
    cairo_save(cr);
    ridgePath(cr, line, kSide, kSide, true);
    cairo_clip(cr);
    // With y growing downwards the smallest value is the highest point of the ridge. Starting 10
    // above it lets the first band cover the crest. The line must hold at least one point, since
    // the iterator is dereferenced.
    double top = *std::min_element(line.begin(), line.end());
    // One lean is shared by all strips so they stay parallel. It moves the right end by lean * 60,
    // which is at most 48 up or down.
    double lean = rng.range(-0.8, 0.8);
    // The step to the next strip and the strip's own height are drawn separately, so strips may
    // part or overlap. A step of 34 after a height of 18 leaves 16 of bare hill, and a step of 18
    // after a height of 34 overlaps by 16. The 0.6 opacity lets the hill's own shading show
    // through in both cases.
    for (double y = top - 10; y < kSide; y += rng.range(18, 34)) {
        double h = rng.range(18, 34);
        cairo_move_to(cr, -100, y);
        cairo_line_to(cr, kSide + 100, y + lean * 60);
        cairo_line_to(cr, kSide + 100, y + h + lean * 60);
        cairo_line_to(cr, -100, y + h);
        cairo_close_path(cr);
        // Three of the six hues follow the caller's and three are fixed. A hue of 85 gives the
        // choice of 85, 103, 60, 48, 38 and 75, so the fields keep some straw and yellow whatever
        // green is asked for.
        double crop = rng.pick(std::vector<double>{hue, hue + 18, hue - 25, 48, 38, 75});
        setColor(cr, lit(hsv(crop, rng.range(0.35, 0.6), rng.range(0.6, 0.88)), light), 0.6);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

// Paints from back to front: sky, far hills, striped fields, knoll, mill, trees, fence, flowers.
// Later layers cover earlier ones, so the order of the calls is the depth of the scene. The
// variant picks the hour by its remainder and must not be negative, as a negative remainder would
// index before the array.
void windmillScene(cairo_t* cr, Random& rng, int, int variant) {
    static const Hour hours[] = {Hour::Morning, Hour::Golden, Hour::Night};
    Daylight light = daylight(hours[variant % 3]);
    // This comes before the first paint so that it acts on the whole picture. The test is on the
    // variant itself and not on its remainder, so variant 4 shares the hour of variant 1 but does
    // not call mirror.
    if (variant == 1) mirror(cr);
    double horizon = rng.range(250, 280);
    skyFor(cr, light, horizon, rng.range(330, 440), rng.range(70, 130), 30, 0.5, rng);
    farRange(cr, rng, light, horizon + 10, 50, 0.35, hsv(150, 0.3, 0.6));
    auto mid = rollingLine(rng, kSide, 48, horizon + 40, 20, 2);
    fillRidge(cr, mid, kSide, kSide, true, lit(hsv(95, 0.45, 0.72), light), lit(hsv(100, 0.5, 0.5), light));
    fieldStrips(cr, rng, mid, light, 85);
    // The windmill stands on a knoll of its own.
    double wx = rng.range(150, 210);
    // The knoll starts as an ordinary rolling line and is then lifted around wx. This has to be
    // finished before fillRidge and the ridgeAt calls below, or the mill and the grass would be
    // set on the unlifted ground.
    auto knoll = rollingLine(rng, kSide, 48, horizon + 120, 30, 2);
    for (std::size_t i = 0; i < knoll.size(); ++i) {
        // Turns the index into a picture x, with the first point at 0 and the last at kSide. The
        // casts keep the division from being done in whole numbers.
        double x = kSide * static_cast<double>(i) / static_cast<double>(knoll.size() - 1);
        // Subtracting moves the ground up, as y grows downwards. The bell curve lifts it by the
        // full 60 at wx and by about 22 at a distance of 140, so the knoll fades into the land
        // with no step.
        knoll[i] -= 60 * std::exp(-std::pow((x - wx) / 140, 2));
    }
    fillRidge(cr, knoll, kSide, kSide, true, lit(hsv(105, 0.55, 0.72), light), lit(hsv(110, 0.6, 0.42), light));
    grassTufts(cr, 0, ridgeAt(knoll, kSide, wx), kSide, 200, 90, lit(hsv(105, 0.55, 0.6), light), rng);
    // The foot goes 6 below the ridge, so the base is sunk into the ground and no sky shows under
    // it where the line slopes. The trees below do the same with 4.
    windmill(cr, wx, ridgeAt(knoll, kSide, wx) + 6, rng.range(210, 240), rng.range(0, 1.5),
             lit(hex(0xe8dcc8), light), lit(hex(0xf4efe6), light), light.night);
    for (int i = 0; i < 3; ++i) {
        // The mill stands between 150 and 210, so starting the trees at 300 keeps their trunks
        // clear of it.
        double x = rng.range(300, 500);
        treeRound(cr, x, ridgeAt(knoll, kSide, x) + 4, rng.range(40, 70), lit(hsv(110, 0.5, 0.5), light),
                  lit(hex(0x5a3a22), light), rng);
    }
    fencePosts(cr, -10, kSide - 50, kSide + 10, kSide - 70, 28, lit(hex(0x8a6a4a), light));
    wildFlowers(cr, rng, light, kSide - 120, 40);
    birds(cr, rng, light, horizon - 60, light.night ? 0 : 3);
}

// Builds the farm around two anchors: bx and by for the buildings on the rise, and the returned
// line of the front meadow for the hay bales. The buildings are painted before the meadow, which
// lies lower and nearer, so the order of the two blocks matters. This scene calls mirror for
// variant 2.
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
    // The silo spans bx - 60 to bx - 16. Its gradient uses the same two x values and its cap is
    // centred between them at bx - 38 with a radius of 22, half of the width of 44. Cairo
    // gradients lie in picture coordinates and not relative to the shape, so all three must be
    // moved together.
    cairo_rectangle(cr, bx - 60, by - 150, 44, 150);
    Pattern silo(cairo_pattern_create_linear(bx - 60, 0, bx - 16, 0));
    addStops(silo.get(), {{0, lit(hex(0xd8dde2), light)}, {1, lit(hex(0x8a9098), light)}});
    cairo_set_source(cr, silo.get());
    cairo_fill(cr);
    drawRound(cr, bx - 38, by - 150, [&] {
        // With y pointing down, the angles from pi to two pi trace the upper half of the circle,
        // which makes the dome.
        cairo_arc(cr, 0, 0, 22, M_PI, 2 * M_PI);
        setColor(cr, lit(hex(0x9aa6b0), light));
        cairo_fill(cr);
    });
    // The last argument turns true at night or when light.dim falls below 0.8. The cottage beside
    // it tests just the dimness, which is enough for the three hours this scene uses, none of them
    // night.
    barn(cr, bx - 10, by, 150, hex(0xb8322a), light.night || light.dim < 0.8);
    cottage(cr, bx - 200, by - 15, 80, hex(0xf3e2c7), hex(0x5a4a6a), light.dim < 0.8);
    treeRound(cr, bx + 185, by, 120, lit(hsv(110, 0.5, 0.5), light), lit(hex(0x5a3a22), light), rng);
    // Foreground pasture with round hay bales and a fence.
    auto front = meadow(cr, rng, by + 60, 14, hsv(90, 0.55, 0.75), light, 160);
    for (int i = 0; i < 4; ++i) {
        // A round bale lying on its side: a drum whose near end faces the viewer.
        double x = 60 + i * 115 + rng.range(-20, 20), y = ridgeAt(front, kSide, x) + rng.range(20, 60);
        // The half height ry carries the kRound factor used for round shapes in this file, while
        // ex narrows the end face to 0.55 of the radius so that it reads as a disc seen at an
        // angle.
        double r = rng.range(22, 30), ry = r * kRound, ex = r * 0.55;
        bool right = rng.chance(0.5);
        // x is the centre of the visible end face. When right is set the drum reaches back to the
        // left of it, from x - 1.3 r to x; otherwise it runs from x to the right. Either way the
        // face drawn afterwards covers the drum's near end.
        double bodyX = right ? x - r * 1.3 : x;
        roundedRect(cr, bodyX, y - ry, r * 1.3, ry * 2, ry * 0.25);
        Pattern body(cairo_pattern_create_linear(0, y - ry, 0, y + ry));
        addStops(body.get(), {{0, lit(hex(0xe0b860), light)}, {1, lit(hex(0x9a7430), light)}});
        cairo_set_source(cr, body.get());
        cairo_fill(cr);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        // A unit circle under a scaled matrix becomes the ellipse. Cairo stores the path in device
        // space and cairo_restore leaves it alone, so the matrix can be put back before the fill.
        cairo_scale(cr, ex, ry);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        setColor(cr, lit(hex(0xf0d488), light));
        cairo_fill(cr);
        // Gives rings at 0.25, 0.5 and 0.75 of the face; these steps are exact in binary, so the
        // loop ends cleanly before 1.0. The three rings collect in one path, and cairo_arc links
        // each to the last with a short line on the right.
        for (double k = 0.25; k < 1.0; k += 0.25) {
            cairo_save(cr);
            cairo_translate(cr, x, y);
            cairo_scale(cr, ex * k, ry * k);
            cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
            cairo_restore(cr);
        }
        setColor(cr, lit(hex(0xa88038), light), 0.7);
        // The stroke comes after the matrix has been restored, so the pen is 1.4 wide all round.
        // Stroked under the scaling, the lines would be stretched along with the rings.
        cairo_set_line_width(cr, 1.4);
        cairo_stroke(cr);
    }
    fencePosts(cr, -10, kSide - 30, kSide + 10, kSide - 10, 34, lit(hex(0xeee8dc), light));
    wildFlowers(cr, rng, light, kSide - 90, 30);
    birds(cr, rng, light, horizon - 70, 4);
}

// The river is one outline used for three jobs: its grassy edge, the clip for water and glints,
// and the test that keeps trees out of the water. Everything hangs on horizon and cx, so the
// outline has to stay the same from the first use to the last.
void riverScene(cairo_t* cr, Random& rng, int, int variant) {
    static const Hour hours[] = {Hour::Morning, Hour::Golden, Hour::Night};
    Daylight light = daylight(hours[variant % 3]);
    if (variant == 1) mirror(cr);
    double horizon = rng.range(200, 230);
    double sunX = rng.range(200, 320);
    skyFor(cr, light, horizon, sunX, rng.range(70, 120), 30, 0.5, rng);
    farRange(cr, rng, light, horizon + 10, 90, 0.5, hsv(220, 0.25, 0.6));
    farRange(cr, rng, light, horizon + 30, 50, 0.3, hsv(140, 0.35, 0.55));
    // The valley floor, then the river from a thread at the horizon to a broad bend in front.
    fillVertical(cr, 0, horizon + 25, kSide, kSide, {{0, lit(hsv(100, 0.45, 0.65), light)}, {1, lit(hsv(95, 0.6, 0.55), light)}});
    // fieldStrips wants a ridge line, so the flat valley floor is given as 49 points of equal
    // height, level with the top of the fill above.
    std::vector<double> floor(49, horizon + 25);
    fieldStrips(cr, rng, floor, light, 95);
    Rgb water = light.night ? hex(0x2a4a7a) : mix(lit(hex(0x4aa0d8), light), light.top, 0.2);
    double cx = rng.range(230, 280);
    // Strokes, fills and clips use up the path in cairo, hence a function that can build it again.
    // It starts with a new path so nothing left over joins in. The river is 8 wide at its far end,
    // cx - 4 to cx + 4, and 350 wide at y = 512, cx - 230 to cx + 120.
    auto riverPath = [&] {
        cairo_new_path(cr);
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
    // A stroke is centred on the outline, so half of the 8 lies outside. The water painted next
    // covers the inner 4 and leaves a rim 4 wide along both banks.
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    riverPath();
    cairo_save(cr);
    // Keeping the path while clipping lets the fill below use it again. The clip itself stays in
    // force for the glints, until the restore.
    cairo_clip_preserve(cr);
    Pattern p(cairo_pattern_create_linear(0, horizon, 0, kSide));
    addStops(p.get(), {{0, shade(light.horizon, 0.1)}, {0.5, water}, {1, shade(water, -0.25)}});
    cairo_set_source(cr, p.get());
    cairo_fill(cr);
    for (int i = 0; i < 40; ++i) {
        // Glints grow towards the viewer: 8.5 wide at 30 below the horizon and 34 wide at 200
        // below it. Their x is drawn over the whole width, and the clip discards those that miss
        // the river, so fewer than 40 may be seen.
        double y = rng.range(horizon + 30, kSide), w = 4 + (y - horizon) * 0.15;
        cairo_rectangle(cr, rng.range(0, kSide), y, w, 1.5);
        setColor(cr, shade(light.sunCore, 0.2), 0.5);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    cairo_new_path(cr);
    // Trees and hedges along the banks, larger towards the viewer.
    for (int i = 0; i < 26; ++i) {
        // Squaring t crowds the trees towards the distance. At t = 0.5 a tree stands 100 below the
        // horizon and is 36.5 tall; at t = 1 it stands 295 below and is 104 tall.
        double t = rng.uniform(), y = horizon + 35 + t * t * 260, x = rng.uniform() * kSide;
        double h = 14 + 90 * t * t;
        // Trees stand on the banks, never in the river.
        riverPath();
        // The path serves as a shape to test against and is not painted. Three points are tried:
        // just under the foot, and 0.3 of the height to each side, so that a wide crown does not
        // hang over the water either.
        bool wet = cairo_in_fill(cr, x, y + 4) || cairo_in_fill(cr, x - h * 0.3, y) || cairo_in_fill(cr, x + h * 0.3, y);
        // cairo_in_fill leaves the path in place, so it has to be cleared by hand or the river's
        // outline would become part of the next shape. It comes before the continue so that both
        // outcomes start clean.
        cairo_new_path(cr);
        if (wet) continue;
        Rgb leaves = lit(hsv(rng.range(90, 140), 0.5, rng.range(0.35, 0.55)), light);
        if (rng.chance(0.5)) treeRound(cr, x, y, h, leaves, lit(hex(0x5a3a22), light), rng);
        else pine(cr, x, y, h, leaves, lit(hex(0x4a3020), light));
    }
    auto bank = rollingLine(rng, kSide, 48, kSide - 40, 20, 2);
    fillRidge(cr, bank, kSide, kSide, true, lit(hsv(95, 0.55, 0.55), light), lit(hsv(100, 0.6, 0.35), light));
    grassTufts(cr, 0, kSide - 70, kSide, 70, 120, lit(hsv(95, 0.55, 0.6), light), rng);
    cottage(cr, rng.range(40, 110), horizon + 150, 56, hex(0xf3e2c7), hex(0xc0392b), light.night);
    wildFlowers(cr, rng, light, kSide - 45, 25);
    birds(cr, rng, light, horizon - 50, light.night ? 0 : 3);
}

// Four numbers fix the frame: the centre fx and width fw of the falls, the lip where the water
// starts and the pool where it lands. Cliffs, water sheet, streaks and spray are all placed from
// them. The cliffs go first, the sheet covers their inner edges, and the pool covers the foot of
// both.
void waterfallScene(cairo_t* cr, Random& rng, int, int variant) {
    static const Hour hours[] = {Hour::Noon, Hour::Morning, Hour::Dusk};
    Daylight light = daylight(hours[variant % 3]);
    if (variant == 1) mirror(cr);
    skyFor(cr, light, 150, rng.range(360, 460), rng.range(40, 80), 24, 0.6, rng);
    farRange(cr, rng, light, 160, 60, 0.45, hsv(210, 0.2, 0.55));
    // Cliffs on both sides of a notch the water falls through.
    double fx = rng.range(200, 260), fw = rng.range(50, 70), lip = rng.range(120, 150), pool = 390;
    Rgb rock = lit(hex(0x8a7a6a), light), rockDark = lit(hex(0x4a4038), light);
    // One body draws both cliffs, with side as the sign that flips every sideways offset. With fx
    // = 230 and fw = 60 the edges fall at 200 and 260, exactly the sides of the water sheet drawn
    // later.
    for (int side : {-1, 1}) {
        double edge = side < 0 ? fx - fw / 2 : fx + fw / 2, outer = side < 0 ? -5 : kSide + 5;
        cairo_move_to(cr, outer, lip - 30 - rng.range(0, 40));
        cairo_line_to(cr, edge + side * 30, lip - 10);
        cairo_line_to(cr, edge, lip);
        // The rock leans 4 into the notch at the bottom. The sheet is painted over that overlap,
        // so no gap opens between rock and water.
        cairo_line_to(cr, edge - side * 4, pool);
        cairo_line_to(cr, outer, pool);
        cairo_close_path(cr);
        Pattern p(cairo_pattern_create_linear(outer, 0, edge, 0));
        addStops(p.get(), {{0, shade(rock, 0.1)}, {1, rockDark}});
        cairo_set_source(cr, p.get());
        cairo_fill(cr);
        // Ledges and cracks in the rock.
        for (int i = 0; i < 14; ++i) {
            double y = rng.range(lip, pool), x0 = side < 0 ? rng.range(0, edge - 20) : rng.range(edge + 20, kSide);
            cairo_move_to(cr, x0, y);
            // Cracks run from x0 towards the water, by 20 to 60. Starting at least 20 from the
            // edge they reach at most 40 past it, and since the falls are at least 50 wide, the
            // sheet painted later hides what sticks out.
            cairo_line_to(cr, x0 + rng.range(20, 60) * -side, y + rng.range(-4, 8));
            setColor(cr, shade(rockDark, -0.3), 0.6);
            cairo_set_line_width(cr, rng.range(1.5, 3.5));
            cairo_stroke(cr);
        }
        // Moss and trees along the cliff tops.
        for (int i = 0; i < 6; ++i) {
            double x = side < 0 ? rng.range(0, edge) : rng.range(edge, kSide);
            // The feet lie between 25 above and 5 below the lip, which breaks up the straight top
            // of the cliff.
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
        double x = fx - fw / 2 + rng.uniform() * fw, y0 = lip + rng.range(0, 60);
        cairo_move_to(cr, x, y0);
        // A streak may run past the pool's surface: from a lip at 150 the longest ends at 460,
        // while the pool lies at 390. The water body painted next covers those ends, so the
        // streaks must stay before it.
        cairo_line_to(cr, x + rng.range(-2, 2), y0 + rng.range(80, 250));
        setColor(cr, hex(0xffffff), rng.range(0.4, 0.8));
        cairo_set_line_width(cr, rng.range(1.5, 4));
        cairo_stroke(cr);
    }
    // The pool, its spray and the rocks in front.
    waterBody(cr, rng, pool, kSide, lit(hex(0x1a5a6a), light), lit(hex(0x6ac0d0), light), fx, hex(0xffffff), 0.6);
    // The white glows sit across the line where the sheet meets the pool and soften that hard
    // edge.
    for (int i = 0; i < 8; ++i) glow(cr, fx + rng.range(-60, 60), pool + rng.range(-10, 20), rng.range(30, 60), hex(0xffffff), 0.35);
    for (int i = 0; i < 7; ++i) {
        double x = rng.uniform() * kSide, y = rng.range(440, 520), s = rng.range(20, 45);
        cairo_move_to(cr, x - s, y);
        // The curve does not reach its control points. With heights of 0.8 s and 0.9 s the rock
        // peaks at about 0.64 s, so an s of 40 gives a stone some 25 high on a flat base.
        cairo_curve_to(cr, x - s, y - s * 0.8, x + s, y - s * 0.9, x + s, y);
        cairo_close_path(cr);
        Pattern rp(cairo_pattern_create_linear(x - s, y - s, x + s, y));
        addStops(rp.get(), {{0, shade(rock, 0.2)}, {1, rockDark}});
        cairo_set_source(cr, rp.get());
        cairo_fill(cr);
    }
    for (int i = 0; i < 4; ++i) {
        double x = rng.range(0, kSide), y = rng.range(470, 515);
        // Seven leaves share one root. An angle of minus half pi points straight up, and the
        // spread of 1.1 radians either way fans them out to make a fern.
        for (int k = 0; k < 7; ++k) leaf(cr, x, y, rng.range(20, 36), -M_PI / 2 + rng.range(-1.1, 1.1), lit(hsv(120, 0.6, 0.5), light));
    }
}

// Two things are painted twice here, once upright and once flipped for the lake: the mountain line
// and the near shore. What both copies need, the peaks, the cabin's place and the list of pines,
// is therefore worked out once and kept, so each reflection matches its original.
void lakeScene(cairo_t* cr, Random& rng, int, int variant) {
    static const Hour hours[] = {Hour::Dusk, Hour::Morning, Hour::Night};
    Daylight light = daylight(hours[variant % 3]);
    if (variant == 1) mirror(cr);
    double shore = rng.range(250, 280);
    double sunX = rng.range(150, 360), sunY = rng.range(80, 140);
    skyFor(cr, light, shore - 20, sunX, sunY, 28, 0.4, rng);
    auto peaks = ridgeLine(rng, kSide, 5, shore - 10, 130, 0.5);
    Rgb m = hazed(hsv(230, 0.25, 0.6), light, 0.35);
    fillRidge(cr, peaks, kSide, shore + 2, false, shade(m, 0.1), shade(m, -0.2));
    // Snow on the high parts of the peaks.
    cairo_save(cr);
    // The same peaks now serve as a clip, so a plain white band turns into snow that follows the
    // mountain outline. The band is 40 deep, measured from the highest summit: with that at y =
    // 140, only rock between 140 and 180 turns white and lower peaks stay bare.
    ridgePath(cr, peaks, kSide, shore, false);
    cairo_clip(cr);
    double top = *std::min_element(peaks.begin(), peaks.end());
    fillVertical(cr, 0, top, kSide, 40, {{0, lit(hex(0xffffff), light)}, {1, lit(hex(0xe0e8f0), light)}});
    cairo_restore(cr);
    // The mountains mirrored in the lake.
    waterBody(cr, rng, shore, kSide, lit(hex(0x1a4a6a), light), hazed(hex(0x5a90b0), light, 0.3), sunX,
              shade(light.sunCore, 0.2), 0.5);
    cairo_save(cr);
    // The clip is set before the flip and so is given in ordinary coordinates: everything from the
    // shore down. It keeps the mirrored mountains inside the lake.
    cairo_rectangle(cr, 0, shore, kSide, kSide - shore);
    cairo_clip(cr);
    // Moving by twice the shore and then turning y over maps y to 2 * shore - y. With the shore at
    // 260, a summit at 140 lands at 380, and the shoreline stays where it is. The two calls cannot
    // be swapped without changing the move.
    cairo_translate(cr, 0, 2 * shore);
    cairo_scale(cr, 1, -1);
    ridgePath(cr, peaks, kSide, shore, false);
    // The dark tint is laid over the finished water at 0.45, so the ripples and the light on the
    // lake still show through the reflection.
    setColor(cr, shade(m, -0.15), 0.45);
    cairo_fill(cr);
    cairo_restore(cr);
    // The near shore with a cabin and pines, a jetty and a rowing boat.
    double cx = rng.range(60, 140);
    std::vector<std::pair<double, double>> pines;
    // Places and heights are fixed here because the drawing function below runs twice. Drawing
    // random numbers inside it would give the reflection other trees than the shore.
    for (int i = 0; i < 9; ++i) pines.push_back({rng.range(0, 250), rng.range(40, 90)});
    // Paints the whole near shore from captured values, without touching the random source, so
    // that two calls give the same picture. The matrix in force decides whether it comes out
    // upright or flipped.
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
        // Posts stand at cx + 76, 96, 116, 136 and 156, inside the jetty that runs from cx + 72 to
        // cx + 162. They are filled with the colour still set from the deck.
        for (double px = cx + 76; px < cx + 162; px += 20) {
            cairo_rectangle(cr, px, shore + 2, 3, 12);
            cairo_fill(cr);
        }
    };
    // The shore, its pines and the cabin mirrored in the still water, then themselves.
    cairo_save(cr);
    // This mirror line lies at shore + 4, a little lower than the one for the mountains, and the
    // clip starts at the same height. The shift of 2 * shore + 8 below follows from it, so the two
    // must change together.
    cairo_rectangle(cr, 0, shore + 4, kSide, kSide - shore);
    cairo_clip(cr);
    // The flipped shore is painted solid into a group and faded as a whole. Fading each shape by
    // itself would let pines show through the cabin. Starting a group also saves the state and
    // ending it restores it, so the flip is already gone when the result is painted.
    cairo_push_group(cr);
    cairo_translate(cr, 0, 2 * shore + 8);
    cairo_scale(cr, 1, -1);
    shoreThings();
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.4);
    cairo_restore(cr);
    shoreThings();
    rowBoat(cr, rng.range(250, 400), rng.range(370, 420), rng.range(40, 50), lit(hex(0xc0503a), light));
    // Reeds and stones close by.
    for (int i = 0; i < 40; ++i) {
        double x = rng.uniform() * kSide, y = kSide - rng.range(0, 30), h = rng.range(20, 60);
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x, y - h * 0.5, x + rng.range(-6, 6), y - h * 0.8, x + rng.range(-10, 10), y - h);
        setColor(cr, lit(hsv(rng.range(70, 100), 0.5, 0.4), light));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        // About one reed in five gets a brown head, an ellipse 5 wide and 14 tall made from a unit
        // circle. The matrix goes back to normal before the fill.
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

// The rows of vines share one vanishing point at vx and vy. The hill with the house is painted
// first, then the ground is laid over its lower part, then the rows run across that ground. The
// ground therefore has to come after the hill and before the vines.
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
        // Seven trees from x = 40 to 256, moved by up to 6. The house starts at 300 or more, so
        // the line of cypresses ends before it.
        double x = 40 + i * 36 + rng.range(-6, 6);
        cypress(cr, x, ridgeAt(hill, kSide, x) + 6, rng.range(50, 80), lit(hsv(130, 0.5, 0.3), light));
    }
    // Rows of vines running to a point beyond the hill.
    double vx = rng.range(180, 330), vy = horizon + 40;
    double groundTop = horizon + 80;
    fillVertical(cr, 0, groundTop, kSide, kSide - groundTop,
                 {{0, lit(hsv(40, 0.45, 0.7), light)}, {1, lit(hsv(30, 0.55, 0.5), light)}});
    for (int i = -9; i <= 9; ++i) {
        double bx = vx + i * 90;
        // Walks one row from far to near as a chain of discs, with t = 0 at the vanishing point
        // and t = 1 at the foot. Going outwards from the distance puts nearer discs on top of
        // farther ones.
        for (double t = 0.05; t < 1.0; t += 0.012) {
            double y = vy + (kSide + 40 - vy) * t;
            // The part of the row above the ground's edge would cover the hill, so these discs are
            // skipped; y rises with t, and the row begins at the first disc on the ground.
            if (y < groundTop) continue;
            double x = vx + (bx - vx) * t;
            // The radius grows from 2 towards 18, with 10 halfway. The hue below swings by 20
            // around 95 along the row, and adding i shifts the wave so that neighbouring rows do
            // not match.
            double r = 2 + 16 * t;
            cairo_arc(cr, x, y, r, 0, 2 * M_PI);
            setColor(cr, lit(hsv(95 + 20 * std::sin(t * 30 + i), 0.55, 0.3 + 0.25 * t), light));
            cairo_fill(cr);
            // Grapes hang in the nearer half of a row, on about one disc in seven. The distance
            // test comes first, so far discs do not use up a random number.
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

// Works like the vineyard, with straight bands that fan out from near one point. The spikes added
// afterwards repeat the geometry of the bands, so the count of rows, their spacing of 70 and vx
// must agree in both loops.
void lavenderScene(cairo_t* cr, Random& rng, int, int variant) {
    static const Hour hours[] = {Hour::Golden, Hour::Morning, Hour::Dusk};
    Daylight light = daylight(hours[variant % 3]);
    if (variant == 1) mirror(cr);
    double horizon = rng.range(220, 250);
    double sunX = rng.range(280, 420);
    skyFor(cr, light, horizon, sunX, horizon - rng.range(40, 80), 34, 0.3, rng);
    farRange(cr, rng, light, horizon + 5, 35, 0.3, hsv(200, 0.25, 0.6));
    fillVertical(cr, 0, horizon, kSide, kSide - horizon, {{0, lit(hsv(80, 0.4, 0.6), light)}, {1, lit(hsv(90, 0.5, 0.4), light)}});
    // A lone tree and a stone farmhouse at the end of the rows.
    double tx = rng.range(90, 200);
    treeRound(cr, tx, horizon + 14, 90, lit(hsv(100, 0.5, 0.4), light), lit(hex(0x4a3020), light), rng);
    cottage(cr, tx + 60, horizon + 12, 50, hex(0xd8c8a8), hex(0xa05a3a), light.dim < 0.8);
    double vx = rng.range(200, 320);
    for (int i = -12; i <= 12; ++i) {
        double bx = vx + i * 70;
        // The far end sits at 2 percent of the row's sideways distance: the outermost row, 840
        // from the middle at the front, starts just 16.8 from it. Each band widens from 2 to 48,
        // and with rows 70 apart this leaves 22 of green between them at the front.
        cairo_move_to(cr, vx + (bx - vx) * 0.02 - 1, horizon + 8);
        cairo_line_to(cr, vx + (bx - vx) * 0.02 + 1, horizon + 8);
        cairo_line_to(cr, bx + 24, kSide + 10);
        cairo_line_to(cr, bx - 24, kSide + 10);
        cairo_close_path(cr);
        Pattern p(cairo_pattern_create_linear(0, horizon, 0, kSide));
        // The far end is hazed and the near end fully lit, so the lavender pales with distance.
        addStops(p.get(), {{0, hazed(hsv(270, 0.4, 0.7), light, 0.4)}, {1, lit(hsv(275, 0.55, 0.7), light)}});
        cairo_set_source(cr, p.get());
        cairo_fill(cr);
    }
    // Flower spikes on the near rows.
    for (int i = 0; i < 900; ++i) {
        // The square root pushes spikes towards the viewer, where the rows are wider and need more
        // of them. A uniform draw of 0.25 becomes t = 0.5, so three quarters of the 900 land in
        // the nearer half.
        double t = std::sqrt(rng.uniform()), y = horizon + 10 + t * (kSide - horizon);
        // Picks one of the 25 rows and follows its middle line to depth t. The random shift of up
        // to 20 t stays inside the half width of about 24 t, which keeps the spikes on their band
        // and off the green.
        double row = rng.integer(-12, 12), bx = vx + row * 70, x = vx + (bx - vx) * t + rng.range(-20, 20) * t;
        double h = 3 + 14 * t;
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + rng.range(-2, 2), y - h);
        setColor(cr, lit(hsv(rng.range(265, 290), 0.5, rng.range(0.6, 0.95)), light));
        // Height and pen both follow t: from 3 tall and 1 wide in the distance to 17 tall and 3.5
        // wide in front.
        cairo_set_line_width(cr, 1 + 2.5 * t);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    for (int i = 0; i < 3; ++i) bee(cr, rng.range(60, 450), rng.range(400, 480), 6);
    birds(cr, rng, light, horizon - 70, 3);
}

// The tree stands on a hill raised under it, and its parts are all measured from ox and base:
// trunk, crown centre, swing and path. The lifted line must be complete before base is read from
// it, since everything else follows from that value.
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
        // Lifts the ground by 70 under the tree and by about 26 at a distance of 170, a wider and
        // gentler rise than the windmill's knoll.
        hill[i] -= 70 * std::exp(-std::pow((x - ox) / 170, 2));
    }
    fillRidge(cr, hill, kSide, kSide, true, lit(hsv(90, 0.55, 0.75), light), lit(hsv(100, 0.6, 0.45), light));
    grassTufts(cr, 0, horizon - 20, kSide, kSide - horizon + 20, 200, lit(hsv(95, 0.5, 0.6), light), rng);
    // The old oak: a thick trunk, branches, and a wide crown of leaf clusters.
    double base = ridgeAt(hill, kSide, ox) + 4;
    Rgb bark = lit(hex(0x5a3e2a), light);
    // One closed outline makes trunk and fork. It is 48 wide at the foot, from ox - 22 to ox + 26,
    // runs up to a limb on the left, dips to the crotch in the middle and goes out to a second
    // limb on the right. The crown painted over it hides the cut ends.
    cairo_move_to(cr, ox - 22, base);
    cairo_curve_to(cr, ox - 10, base - 60, ox - 14, base - 100, ox - 40, base - 150);
    cairo_line_to(cr, ox - 20, base - 160);
    cairo_curve_to(cr, ox, base - 120, ox + 8, base - 120, ox + 30, base - 165);
    cairo_line_to(cr, ox + 46, base - 150);
    cairo_curve_to(cr, ox + 18, base - 100, ox + 14, base - 60, ox + 26, base);
    cairo_close_path(cr);
    setColor(cr, bark);
    cairo_fill(cr);
    double cy = base - 205;
    // Variant 1 is the golden hour, and its leaves turn from green to a yellow hue of 60.
    Rgb leaves = lit(hsv(variant == 1 ? 60 : 105, 0.55, 0.5), light);
    for (int i = 0; i < 40; ++i) {
        // The square root spreads the clusters evenly over the area of the crown. With the plain
        // number they would bunch in the middle and leave the rim thin. The crown is an ellipse
        // reaching 150 sideways and 70 up and down, plus the clusters' own radius.
        double a = rng.range(0, 2 * M_PI), d = std::sqrt(rng.uniform());
        double bx = ox + std::cos(a) * d * 150, by = cy + std::sin(a) * d * 70, br = rng.range(26, 44);
        // The bright inner circle is moved up and to the left, so every cluster looks lit from
        // there. Its far side lies about 0.74 of the radius from the centre, so it stays inside
        // the outer circle and the gradient closes all round.
        Pattern p(cairo_pattern_create_radial(bx - br * 0.4, by - br * 0.5, br * 0.1, bx, by, br));
        addStops(p.get(), {{0, shade(leaves, 0.3)}, {1, shade(leaves, -0.3)}});
        cairo_arc(cr, bx, by, br, 0, 2 * M_PI);
        cairo_set_source(cr, p.get());
        cairo_fill(cr);
    }
    // A swing under the crown and a path up the hill.
    double sx = ox - 80;
    // The ropes start 50 below the crown's centre, among the leaves, and end at the seat. They are
    // 26 apart, and the seat of 34 sticks out by 4 on both sides.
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
    // The path widens from 16 at the trunk to 80 at y = 520, which makes it come towards the
    // viewer.
    cairo_move_to(cr, ox - 30, base + 4);
    cairo_curve_to(cr, ox - 60, base + 60, ox - 200, 440, ox - 180, 520);
    cairo_line_to(cr, ox - 100, 520);
    cairo_curve_to(cr, ox - 130, 440, ox - 10, base + 60, ox - 14, base + 4);
    cairo_close_path(cr);
    setColor(cr, lit(hex(0xd8c090), light), 0.8);
    cairo_fill(cr);
    wildFlowers(cr, rng, light, base + 20, 50);
    // Takes the place of the flowers, which are not drawn at night: small yellow-green lights over
    // the hill.
    if (light.night) for (int i = 0; i < 14; ++i) glow(cr, rng.range(0, kSide), rng.range(base - 60, kSide), 8, hex(0xf0ff90), 0.8);
    birds(cr, rng, light, 200, light.night ? 0 : 4);
}

// The land takes the lower part and the balloons fill the sky above it. They are collected in a
// list first, because they have to be sorted by size before any is painted.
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
        // One t gives depth to the trees: 30 below the horizon and 14 tall at the far end, 180
        // below and 44 tall at the near one.
        double t = rng.uniform(), x = rng.uniform() * kSide, y = horizon + 30 + t * 150;
        treeRound(cr, x, y, 14 + 30 * t, lit(hsv(110, 0.5, 0.4), light), lit(hex(0x4a3020), light), rng);
    }
    // The balloons: one big and near, the others smaller and farther.
    struct B { double x, y, r; };
    // The first entry is the big balloon, with a radius of 60 to 75. The six that follow stay
    // between 12 and 34, so it is the largest whatever the random numbers are.
    std::vector<B> bs{{rng.range(150, 330), rng.range(170, 230), rng.range(60, 75)}};
    for (int i = 0; i < 6; ++i) {
        double r = rng.range(12, 34);
        // The upper limit for y takes the balloon's own radius into account, so its lower edge
        // stays at least 40 above the horizon. With the horizon at 320 and a radius of 30, the
        // centre goes no lower than 250.
        bs.push_back({rng.range(30, 480), rng.range(50, horizon - 40 - r), r});
    }
    // Size stands for nearness, so the small ones are painted first and the big one last, in front
    // of them all. The colours are drawn in the loop below and thus follow this order.
    std::sort(bs.begin(), bs.end(), [](const B& a, const B& b) { return a.r < b.r; });
    for (const B& b : bs) {
        double hue = rng.range(0, 360);
        // The second colour is a near neighbour 40 degrees on, or a contrast at 180 or 200
        // degrees, so the two panels do not share a hue.
        balloon(cr, b.x, b.y, b.r, lit(hsv(hue, 0.75, 0.95), light), lit(hsv(hue + rng.pick(std::vector<double>{40, 180, 200}), 0.6, 1.0), light));
    }
    birds(cr, rng, light, horizon - 50, 2);
}

// The bridge is defined by ax, half and spring: the middle of the arch, its half width and the
// height where it springs from the water. The same outline is drawn for the reflection and for the
// wall, and the parapet and arch stones follow it with small offsets.
void bridgeScene(cairo_t* cr, Random& rng, int, int variant) {
    static const Hour hours[] = {Hour::Morning, Hour::Dusk, Hour::Noon};
    Daylight light = daylight(hours[variant % 3]);
    if (variant == 2) mirror(cr);
    double horizon = rng.range(180, 200);
    skyFor(cr, light, horizon, rng.range(80, 430), rng.range(50, 90), 24, 0.5, rng);
    farRange(cr, rng, light, horizon + 10, 40, 0.35, hsv(130, 0.3, 0.55));
    // The far bank and its wood, then the stream, which runs on under the arch.
    double shore = horizon + 70;
    // This strip runs to 75 below the horizon, 5 past the shore, so the water painted over it
    // leaves no seam. The trees stand 25 to 62 below the horizon and so keep their feet on the
    // bank.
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
    // The top of the wall is the rise of the arch, half * kRound, with 26 more of stone above the
    // opening.
    double crown = spring - half * kRound - 26;
    Rgb stone = lit(hex(0xb0a08a), light);
    // Builds the outline without painting it, so the callers can fill it or clip to it. The half
    // disc is a second closed shape inside the wall; with the even-odd rule it counts as a hole.
    // With the default winding rule, whether the arch opens would depend on the directions of the
    // two shapes.
    auto wall = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, -5, crown + 70);
        cairo_curve_to(cr, ax - half * 1.6, crown + 20, ax - half, crown, ax, crown);
        cairo_curve_to(cr, ax + half, crown, ax + half * 1.6, crown + 20, kSide + 5, crown + 70);
        cairo_line_to(cr, kSide + 5, spring);
        cairo_line_to(cr, -5, spring);
        cairo_close_path(cr);
        drawRound(cr, ax, spring, [&] {
            // Starts a separate shape; without it cairo would draw a line from the wall's outline
            // to the start of the arc.
            cairo_new_sub_path(cr);
            // Going backwards from 0 to pi passes through the top, so this is the upper half of
            // the circle and the opening stands on the line at spring.
            cairo_arc_negative(cr, 0, 0, half, 0, M_PI);
            cairo_close_path(cr);
        });
    };
    // Its reflection first, a faint upside-down bridge that closes the arch into a ring.
    cairo_save(cr);
    // Set before the flip, so it is in ordinary coordinates and holds the reflection below the
    // waterline. The flip then maps y to 2 * spring - y: with spring at 380, stone at 300 shows up
    // at 460.
    cairo_rectangle(cr, 0, spring, kSide, kSide - spring);
    cairo_clip(cr);
    cairo_translate(cr, 0, 2 * spring);
    cairo_scale(cr, 1, -1);
    wall();
    // The fill rule is part of the saved state, so the restore brings back the default, and it has
    // to be set again for the real wall.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    setColor(cr, shade(stone, -0.35), 0.4);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_save(cr);
    wall();
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    // The clip follows the fill rule set above, so neither the shading nor the brick lines can
    // enter the arch. The stream painted earlier stays visible through it.
    cairo_clip(cr);
    fillVertical(cr, 0, crown, kSide, spring - crown, {{0, shade(stone, 0.15)}, {1, shade(stone, -0.3)}});
    for (double y = crown + 6; y < spring; y += 11) {
        // Every second course moves by half a stone. The first row, at crown + 6, divides to 0 and
        // starts at -24; the next, at crown + 17, divides to 1 and starts at -12.
        bool odd = static_cast<int>((y - crown) / 11) % 2 != 0;
        for (double x = odd ? -12 : -24; x < kSide; x += 24) cairo_rectangle(cr, x, y, 24, 11);
    }
    setColor(cr, shade(stone, -0.4), 0.45);
    cairo_set_line_width(cr, 1);
    // All stones are gathered in one path and stroked once. Shared edges therefore have the same
    // strength as the others, where separate strokes at 0.45 would darken them.
    cairo_stroke(cr);
    cairo_restore(cr);
    // The arch's voussoirs and the parapet.
    drawRound(cr, ax, spring, [&] {
        // A ring 16 wide around a radius of half + 9 covers half + 1 to half + 17, so it frames
        // the opening without narrowing it.
        cairo_arc_negative(cr, 0, 0, half + 9, 0, M_PI);
        setColor(cr, shade(stone, -0.2));
        cairo_set_line_width(cr, 16);
        cairo_stroke(cr);
    });
    cairo_move_to(cr, -5, crown + 62);
    // The same curve as the top of the wall, moved up by 8. A change to the wall's curve has to be
    // made here too.
    cairo_curve_to(cr, ax - half * 1.6, crown + 12, ax - half, crown - 8, ax, crown - 8);
    cairo_curve_to(cr, ax + half, crown - 8, ax + half * 1.6, crown + 12, kSide + 5, crown + 62);
    setColor(cr, shade(stone, 0.25));
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
    // Near banks on both sides, with stones and ferns; ducks on the water.
    for (int side : {0, 1}) {
        // x0 is the outer end of the bank, just outside the picture, and x1 the inner end, 120 to
        // 170 from that side. The offset of 20 at the bottom always points to the middle, so both
        // banks widen towards the viewer.
        double x0 = side ? kSide + 5 : -5, x1 = side ? kSide - rng.range(120, 170) : rng.range(120, 170);
        cairo_move_to(cr, x0, rng.range(420, 450));
        cairo_curve_to(cr, (x0 + x1) / 2, rng.range(430, 460), x1, 480, x1 + (side ? -20 : 20), kSide + 5);
        cairo_line_to(cr, x0, kSide + 5);
        cairo_close_path(cr);
        setColor(cr, lit(hsv(95, 0.55, 0.45), light));
        cairo_fill(cr);
        for (int i = 0; i < 5; ++i) {
            // Stones stay 20 away from the inner end of the bank, which narrows there, so that
            // they do not lie in the water.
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
        // The flattened circle is the body, and head and bill sit to its right, so the three face
        // the same way. The step of 22 adds to the random x, which spreads the group but does not
        // rule out an overlap.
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


// ---- Scenes shown once each: every level of the quest its own subject. ----

// A lit window, warm against the dusk.
void litWindowAt(cairo_t* cr, double x, double y, double w, double h) {
    // The glow goes first, so the pane painted over its middle keeps sharp edges and just the halo
    // spills onto the wall. For the farmhouse windows, 22 wide, its size is 39.6.
    glow(cr, x + w / 2, y + h / 2, w * 1.8, hex(0xffb050), 0.4);
    cairo_rectangle(cr, x, y, w, h);
    setColor(cr, hex(0xffd890));
    cairo_fill(cr);
}

// A standing figure facing the viewer, about seven heads tall, feet at (x, baseY).
void person(cairo_t* cr, double x, double baseY, double h, Rgb coat, Rgb legs) {
    // All parts are fractions of h, so one figure serves at any size. Legs reach up to 0.47 h and
    // the coat down to 0.45 h; the coat is painted later and hides the overlap. The colours are
    // used as given, with no daylight applied, so a caller that wants them dimmed has to do so
    // first.
    const double head = h / 7;
    setColor(cr, legs);
    cairo_rectangle(cr, x - h * 0.085, baseY - h * 0.47, h * 0.075, h * 0.47);
    cairo_rectangle(cr, x + h * 0.01, baseY - h * 0.47, h * 0.075, h * 0.47);
    cairo_fill(cr);
    setColor(cr, coat);
    cairo_move_to(cr, x - h * 0.12, baseY - h * 0.82);
    cairo_line_to(cr, x + h * 0.12, baseY - h * 0.82);
    cairo_line_to(cr, x + h * 0.11, baseY - h * 0.45);
    cairo_line_to(cr, x - h * 0.11, baseY - h * 0.45);
    cairo_close_path(cr);
    cairo_fill(cr);
    setColor(cr, hex(0xe8b890));
    drawRound(cr, x, baseY - h + head * 0.55, [&] { cairo_arc(cr, 0, 0, head * 0.5, 0, 2 * M_PI); cairo_fill(cr); });
}

// A sheep side on, facing left or right, standing on `baseY`: a woolly body of puffs on four
// legs a third of its height, and a dark face.
void sheep(cairo_t* cr, double x, double baseY, double s, bool left, Rgb wool, Random& rng) {
    // Positions are fractions of s, and dir moves just the head to one side. With s = 40 the legs
    // begin 22 above the ground, and wool with a radius of 8 hangs over their tops, leaving about
    // 14 in sight.
    const double dir = left ? -1 : 1, bodyY = baseY - s * 0.55;
    setColor(cr, hex(0x2a2420));
    for (double lx : {-0.32, -0.18, 0.2, 0.34}) cairo_rectangle(cr, x + lx * s - s * 0.04, bodyY, s * 0.08, s * 0.55);
    cairo_fill(cr);
    // The puffs come after the legs and cover their upper ends. Seven of them at random places,
    // each a slightly different shade, give the uneven outline of a fleece.
    for (int k = 0; k < 7; ++k) {
        drawRound(cr, x + rng.range(-0.35, 0.35) * s, bodyY - rng.range(0.0, 0.18) * s, [&] {
            cairo_arc(cr, 0, 0, s * 0.2, 0, 2 * M_PI);
            setColor(cr, shade(wool, rng.range(-0.08, 0.06)));
            cairo_fill(cr);
        });
    }
    drawRound(cr, x + dir * s * 0.52, bodyY - s * 0.12, [&] {
        cairo_save(cr);
        cairo_scale(cr, 1, 1.3);
        cairo_arc(cr, 0, 0, s * 0.13, 0, 2 * M_PI);
        cairo_restore(cr);
        setColor(cr, hex(0x2a2420));
        cairo_fill(cr);
    });
}

// A conical haystack or a round bale: golden with darker straw strokes.
void haystack(cairo_t* cr, double x, double baseY, double w, const Daylight& light, Random& rng) {
    // The stack is a little taller than wide, 1.05 w, with a rounded top at x and its foot on
    // baseY. The shading runs from light on the left to dark on the right, so a cast shadow
    // belongs on the right.
    cairo_move_to(cr, x - w / 2, baseY);
    cairo_curve_to(cr, x - w / 2, baseY - w * 0.7, x - w * 0.15, baseY - w * 1.05, x, baseY - w * 1.05);
    cairo_curve_to(cr, x + w * 0.15, baseY - w * 1.05, x + w / 2, baseY - w * 0.7, x + w / 2, baseY);
    cairo_close_path(cr);
    Pattern p(cairo_pattern_create_linear(x - w / 2, 0, x + w / 2, 0));
    addStops(p.get(), {{0, lit(hex(0xf0c860), light)}, {1, lit(hex(0x9a6a20), light)}});
    cairo_set_source(cr, p.get());
    cairo_fill(cr);
    for (int i = 0; i < 24; ++i) {
        double sx = x + rng.range(-0.4, 0.4) * w, sy = baseY - rng.range(0.05, 0.8) * w;
        cairo_move_to(cr, sx, sy);
        cairo_line_to(cr, sx + rng.range(-4, 4), sy + rng.range(6, 12));
    }
    // The 24 straws are collected in one path and stroked once, so places where they cross do not
    // grow darker.
    setColor(cr, lit(hex(0x7a5010), light), 0.6);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

// From here on the scenes leave the two numbers of the signature unnamed: the hour is fixed and
// just the random source changes the picture. The parameters have to stay, because the table at
// the end holds all scenes with one signature.
void rainbowScene(cairo_t* cr, Random& rng, int, int) {
    Daylight light = daylight(Hour::Morning);
    const double horizon = 300;
    // A storm sky clearing from the right, the rainbow against the dark part.
    paintSky(cr, hex(0x2a3448), hex(0xa8b8c8), horizon, 460, 80, hex(0xfff4d0), 0.6);
    cloudBank(cr, rng, 20, 140, hex(0x3a4458), 0.85, 0.8);
    // The centre lies 40 below the horizon, so the ends of the bow are covered by the hills
    // painted afterwards and it seems to rise from behind them.
    drawRound(cr, rng.range(230, 280), horizon + 40, [&] {
        const Rgb bands[] = {hex(0xff3030), hex(0xff9020), hex(0xffe040), hex(0x40c040), hex(0x3080ff), hex(0x6040c0)};
        for (int i = 0; i < 6; ++i) {
            // The step in radius equals the pen width of 11, so the bands touch without
            // overlapping. That matters at 0.7 opacity, where an overlap would show as a seventh
            // line. The radii go from 250 for red to 195 for violet.
            cairo_arc(cr, 0, 0, 250 - i * 11, M_PI, 2 * M_PI);
            setColor(cr, bands[i], 0.7);
            cairo_set_line_width(cr, 11);
            cairo_stroke(cr);
        }
    });
    farRange(cr, rng, light, horizon, 30, 0.3, hsv(120, 0.4, 0.6));
    auto mid = meadow(cr, rng, horizon + 60, 35, hsv(100, 0.6, 0.75), light, 60);
    fieldStrips(cr, rng, mid, light, 95);
    auto near = meadow(cr, rng, horizon + 150, 30, hsv(85, 0.65, 0.85), light, 120);
    for (int i = 0; i < 5; ++i) treeRound(cr, rng.range(20, 490), ridgeAt(mid, kSide, rng.range(20, 490)) + 10, rng.range(40, 60), lit(hsv(110, 0.6, 0.5), light), hex(0x4a3020), rng);
    wildFlowers(cr, rng, light, horizon + 170, 60);
    (void)near;
}

// A scene in strict one-point perspective: the road, the trees and the low sun all use x = 256.
// The trees are placed by a shrinking factor, so their distances close up towards the horizon as
// equal gaps do in the real world.
void poplarRoadScene(cairo_t* cr, Random& rng, int, int) {
    Daylight light = daylight(Hour::Golden);
    const double horizon = 250;
    skyFor(cr, light, horizon, 256, horizon - 30, 28, 0.3, rng);
    farRange(cr, rng, light, horizon, 20, 0.3, hsv(60, 0.3, 0.6));
    fillVertical(cr, 0, horizon, kSide, kSide - horizon, {{0, lit(hsv(70, 0.5, 0.75), light)}, {1, lit(hsv(90, 0.6, 0.45), light)}});
    // A flat line of eight equal points stands in for a ridge, so the strips fill everything below
    // the horizon.
    fieldStrips(cr, rng, std::vector<double>(8, horizon), light, 60);
    // The road runs straight to the vanishing point, a row of poplars each side.
    const double vx = 256;
    cairo_move_to(cr, vx - 4, horizon);
    // The road is 8 wide at the horizon and 288 at the bottom, from 112 to 400, even on both sides
    // of 256.
    cairo_line_to(cr, vx + 4, horizon);
    cairo_line_to(cr, 400, kSide);
    cairo_line_to(cr, 112, kSide);
    cairo_close_path(cr);
    Pattern road(cairo_pattern_create_linear(0, horizon, 0, kSide));
    addStops(road.get(), {{0, lit(hex(0xc8b090), light)}, {1, lit(hex(0x8a7050), light)}});
    cairo_set_source(cr, road.get());
    cairo_fill(cr);
    for (int side = -1; side <= 1; side += 2) {
        // Counts down so that far trees are painted before near ones.
        for (int i = 7; i >= 0; --i) {
            // Each step back shrinks t to 0.72 of the last: 1 for the nearest tree, 0.72 for the
            // next, about 0.1 for the eighth. The nearest stands 212 from the middle and is 290
            // tall, the farthest 32 from the middle and 56 tall.
            double t = std::pow(0.72, i), x = vx + side * (12 + 200 * t), y = horizon + 4 + (kSide - horizon) * t * 0.92;
            cypress(cr, x, y, 30 + 260 * t, lit(hsv(95, 0.55, 0.5), light));
            // Its long evening shadow across the field.
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x - 120 * t, y + 10 * t);
            setColor(cr, hex(0x2a2010), 0.3);
            cairo_set_line_width(cr, 3 + 8 * t);
            cairo_stroke(cr);
        }
    }
}

// The field is prepared first, with rows that lead the eye to the distance, and then the stacks go
// on it one by one, each with its shadow just before it.
void haystacksScene(cairo_t* cr, Random& rng, int, int) {
    Daylight light = daylight(Hour::Golden);
    const double horizon = 230;
    skyFor(cr, light, horizon, 110, 140, 34, 0.4, rng);
    farRange(cr, rng, light, horizon, 25, 0.3, hsv(40, 0.3, 0.55));
    auto field = meadow(cr, rng, horizon + 30, 12, hsv(45, 0.55, 0.85), light, 0);
    // Stubble rows running to the horizon.
    for (int i = 0; i < 30; ++i) {
        double x0 = -300 + i * 40;
        // The far end of a row keeps a tenth of its distance from x = 256. A row that reaches the
        // bottom at -300 therefore starts at 200.4, so all rows lean towards one point behind the
        // horizon.
        cairo_move_to(cr, 256 + (x0 - 256) * 0.1, horizon + 30);
        cairo_line_to(cr, x0, kSide);
        setColor(cr, lit(hex(0xb08a40), light), 0.5);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    // Each entry holds x, the ground line and the width. The order is the painting order, so the
    // large near stacks come last; a new one has to be put in at its depth.
    const double stacks[][3] = {{90, 300, 40}, {260, 280, 30}, {400, 330, 60}, {160, 430, 110}, {420, 470, 80}};
    for (const auto& s : stacks) {
        double x = s[0] + rng.range(-15, 15), y = s[1] + rng.range(-8, 8);
        cairo_save(cr);
        // The shadow is a flat ellipse centred on the right foot of the stack, the side that
        // haystack shades dark. For a width of 110 it reaches 77 to either side of that point. It
        // is painted first, so the stack covers the part beneath it.
        cairo_translate(cr, x + s[2] * 0.5, y);
        cairo_scale(cr, 1, 0.18);
        cairo_arc(cr, 0, 0, s[2] * 0.7, 0, 2 * M_PI);
        cairo_restore(cr);
        setColor(cr, hex(0x3a2a10), 0.4);
        cairo_fill(cr);
        haystack(cr, x, y, s[2], light, rng);
    }
    (void)field;
    birds(cr, rng, light, 160, 5);
}

// The hillside fills the lower picture, and height on it stands for distance: walls and sheep
// lower down are nearer.
void sheepHillsideScene(cairo_t* cr, Random& rng, int, int) {
    Daylight light = daylight(Hour::Noon);
    const double horizon = 190;
    skyFor(cr, light, horizon, 400, 60, 24, 0.7, rng);
    farRange(cr, rng, light, horizon, 40, 0.4, hsv(140, 0.3, 0.55));
    // A steep green hillside with dry-stone walls, sheep scattered up it.
    auto hill = rollingLine(rng, kSide, 48, horizon + 40, 30, 2);
    fillRidge(cr, hill, kSide, kSide, true, lit(hsv(100, 0.55, 0.8), light), lit(hsv(110, 0.6, 0.45), light));
    for (int w = 0; w < 3; ++w) {
        // The walls lie 80, 170 and 260 below the horizon, each moved by up to 20, so they cannot
        // cross each other's starting heights.
        double y0 = horizon + 80 + w * 90 + rng.range(-20, 20);
        cairo_move_to(cr, -10, y0);
        cairo_curve_to(cr, 150, y0 - 40, 330, y0 + 40, 520, y0 - 10);
        setColor(cr, lit(hex(0x8a8070), light));
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
    }
    grassTufts(cr, 0, horizon + 50, kSide, kSide - horizon - 50, 150, lit(hsv(100, 0.5, 0.7), light), rng);
    for (int i = 0; i < 9; ++i) {
        // The feet range from 70 below the horizon to 20 above the bottom edge, and the same t
        // makes a sheep 16 to 56 in size.
        double t = rng.uniform(), x = rng.range(30, 480), y = horizon + 70 + t * (kSide - horizon - 90);
        sheep(cr, x, y, 16 + 40 * t, rng.chance(0.5), hex(0xf4f0e8), rng);
    }
}

void scarecrowScene(cairo_t* cr, Random& rng, int, int) {
    Daylight light = daylight(Hour::Morning);
    const double horizon = 260;
    skyFor(cr, light, horizon, 100, 80, 26, 0.6, rng);
    farRange(cr, rng, light, horizon, 20, 0.3, hsv(100, 0.3, 0.55));
    fillVertical(cr, 0, horizon, kSide, kSide - horizon, {{0, lit(hsv(55, 0.6, 0.8), light)}, {1, lit(hsv(45, 0.7, 0.6), light)}});
    // Rows of tall maize, leaves crossing.
    for (int i = 0; i < 420; ++i) {
        // Each plant is two bent leaves from one foot, one to the right and one to the left, and
        // the second move_to keeps them apart. Height grows from 10 to 70 and the pen from 1 to
        // 3.5 towards the viewer.
        double t = rng.uniform(), x = rng.uniform() * kSide, y = horizon + 10 + t * (kSide - horizon), h = 10 + 60 * t;
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + h * 0.3, y - h * 0.5, x + h * 0.5, y - h * 0.6, x + h * 0.7, y - h * 0.4);
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x - h * 0.3, y - h * 0.6, x - h * 0.4, y - h * 0.8, x - h * 0.6, y - h * 0.7);
        setColor(cr, lit(hsv(rng.range(70, 100), 0.6, rng.range(0.45, 0.75)), light));
        cairo_set_line_width(cr, 1 + 2.5 * t);
        cairo_stroke(cr);
    }
    // The scarecrow: a post and crossbar, a straw hat, a patched shirt, straw at the cuffs.
    double x = rng.range(200, 310), base = 430;
    cairo_rectangle(cr, x - 5, base - 230, 10, 230);
    cairo_rectangle(cr, x - 95, base - 180, 190, 9);
    setColor(cr, hex(0x6a4a2a));
    cairo_fill(cr);
    cairo_move_to(cr, x - 90, base - 190);
    // The shirt is 180 wide at the shoulders and the crossbar 190, so the bar's ends stick out
    // where the straw is added.
    cairo_line_to(cr, x + 90, base - 190);
    cairo_line_to(cr, x + 40, base - 110);
    cairo_line_to(cr, x - 40, base - 110);
    cairo_close_path(cr);
    setColor(cr, hex(0x3a6ab8));
    cairo_fill(cr);
    cairo_rectangle(cr, x + 5, base - 165, 22, 20);
    setColor(cr, hex(0xd84a3a));
    cairo_fill(cr);
    for (int k = -1; k <= 1; k += 2) {
        for (int j = 0; j < 5; ++j) {
            cairo_move_to(cr, x + k * 90, base - 186 + j * 3);
            // The five straws at each cuff start 3 apart and end 7 apart, so they fan out: the
            // first rises by 6 and the last drops by 10. The sign k mirrors them, and all ten are
            // stroked at once.
            cairo_line_to(cr, x + k * (104 + j * 2), base - 192 + j * 7);
        }
    }
    setColor(cr, hex(0xe8c860));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    drawRound(cr, x, base - 212, [&] { cairo_arc(cr, 0, 0, 22, 0, 2 * M_PI); setColor(cr, hex(0xe8d8a8)); cairo_fill(cr); });
    // The brim lies below the top of the face circle, so the hat, painted later, sits down on the
    // head.
    cairo_move_to(cr, x - 50, base - 228);
    cairo_line_to(cr, x + 50, base - 228);
    cairo_line_to(cr, x + 22, base - 240);
    cairo_line_to(cr, x + 16, base - 268);
    cairo_line_to(cr, x - 16, base - 268);
    cairo_line_to(cr, x - 22, base - 240);
    cairo_close_path(cr);
    setColor(cr, hex(0xc89a40));
    cairo_fill(cr);
    // Crows on the crossbar and in the sky.
    bird(cr, x + 70, base - 188, 22, hex(0x101014));
    birds(cr, rng, light, 200, 4);
}

void stoneCircleScene(cairo_t* cr, Random& rng, int, int) {
    Daylight light = daylight(Hour::Dusk);
    const double horizon = 300;
    skyFor(cr, light, horizon, 380, horizon - 20, 30, 0.5, rng);
    farRange(cr, rng, light, horizon, 25, 0.35, hsv(280, 0.2, 0.45));
    auto moor = meadow(cr, rng, horizon + 20, 14, hsv(30, 0.45, 0.55), light, 80);
    // Heather patches on the moor.
    for (int i = 0; i < 40; ++i) glow(cr, rng.uniform() * kSide, rng.range(horizon + 40, kSide), rng.range(15, 40), lit(hsv(300, 0.5, 0.6), light), 0.4);
    // Standing stones in a ring seen from low down; farther stones smaller and higher.
    const int n = 9;
    // Two passes put the stones in depth order. The first takes the far half of the ring, where
    // the sine is negative, and the second the near half, so near stones cover far ones.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < n; ++i) {
            double a = i * 2 * M_PI / n + 0.2, sy = std::sin(a);
            // Skips stones of the other half before any random number is used, so each stone draws
            // its height once over both passes.
            if ((sy < 0) != (pass == 0)) continue;
            // The ring is an ellipse 190 by 50 around (256, 390), and the sine also sets the size.
            // Stone 7 has a sine of -0.93 and stands at 343.5, about 52 tall; stone 2, right in
            // front, stands at 440, about 110 tall. Both vary by up to 10.
            double x = 256 + std::cos(a) * 190, base = 390 + sy * 50, h = 80 + 30 * sy + rng.range(-10, 10), w = h * 0.35;
            cairo_move_to(cr, x - w / 2, base);
            cairo_line_to(cr, x - w * 0.42, base - h);
            cairo_curve_to(cr, x - w * 0.2, base - h - 8, x + w * 0.3, base - h - 4, x + w * 0.45, base - h + 4);
            cairo_line_to(cr, x + w / 2, base);
            cairo_close_path(cr);
            Pattern p(cairo_pattern_create_linear(x - w / 2, 0, x + w / 2, 0));
            addStops(p.get(), {{0, lit(hex(0xb0a898), light)}, {1, lit(hex(0x4a4640), light)}});
            cairo_set_source(cr, p.get());
            cairo_fill(cr);
        }
    }
    (void)moor;
}

// The hill is computed directly and not drawn from rollingLine, because the castle needs a crest
// at a known place. Its peak at x = 270 and the castle's cx are the same number and have to be
// changed together.
void castleScene(cairo_t* cr, Random& rng, int, int) {
    Daylight light = daylight(Hour::Morning);
    const double horizon = 330;
    skyFor(cr, light, horizon, 90, 90, 26, 0.5, rng);
    farRange(cr, rng, light, horizon - 20, 35, 0.35, hsv(130, 0.3, 0.55));
    // A steep hill rising in the middle with the castle on top.
    std::vector<double> hill(49);
    for (std::size_t i = 0; i < hill.size(); ++i) {
        // The 48 is one less than the number of points, so the last one falls on the right edge.
        // It must follow any change to the size above.
        double x = kSide * double(i) / 48;
        // The ground lies at 420 far from the middle and rises to 210 at the crest, with about 343
        // at a distance of 130. The random 3 either way roughens the slope.
        hill[i] = 420 - 210 * std::exp(-std::pow((x - 270) / 130, 2)) + rng.range(-3, 3);
    }
    fillRidge(cr, hill, kSide, kSide, true, lit(hsv(95, 0.5, 0.7), light), lit(hsv(110, 0.55, 0.4), light));
    for (int i = 0; i < 8; ++i) {
        double x = rng.range(20, 500);
        treeRound(cr, x, ridgeAt(hill, kSide, x) + rng.range(30, 80), rng.range(35, 55), lit(hsv(110, 0.6, 0.45), light), hex(0x3a2a18), rng);
    }
    // Taking the height from the finished line and going 12 lower sets the walls into the hill,
    // whose crest curves away under their ends.
    const double cx = 270, top = ridgeAt(hill, kSide, cx) + 12;
    const Rgb stone = lit(hex(0xc8bca8), light), dark = lit(hex(0x8a7e6a), light);
    // Draws one tower standing on top: a shaded shaft, a roof 1.2 w high that overhangs by a tenth
    // of the width on both sides, and a window slit. All towers share the ground line, so their
    // order and height decide how they overlap.
    auto tower = [&](double x, double w, double h, Rgb roof) {
        cairo_rectangle(cr, x - w / 2, top - h, w, h);
        Pattern p(cairo_pattern_create_linear(x - w / 2, 0, x + w / 2, 0));
        addStops(p.get(), {{0, stone}, {1, dark}});
        cairo_set_source(cr, p.get());
        cairo_fill(cr);
        cairo_move_to(cr, x - w * 0.6, top - h);
        cairo_line_to(cr, x, top - h - w * 1.2);
        cairo_line_to(cr, x + w * 0.6, top - h);
        cairo_close_path(cr);
        setColor(cr, roof);
        cairo_fill(cr);
        cairo_rectangle(cr, x - 3, top - h * 0.7, 6, 12);
        setColor(cr, hex(0x2a2420));
        cairo_fill(cr);
    };
    cairo_rectangle(cr, cx - 90, top - 60, 180, 60);
    setColor(cr, shade(stone, -0.08));
    cairo_fill(cr);
    for (int i = 0; i < 9; ++i) {
        // Nine blocks 12 wide at steps of 20 leave gaps of 8. They reach 2 into the wall below, in
        // the colour still set from it, so no seam shows.
        cairo_rectangle(cr, cx - 90 + i * 20, top - 70, 12, 12);
    }
    cairo_fill(cr);
    tower(cx - 95, 36, 110, lit(hex(0x4a5a9a), light));
    tower(cx + 95, 36, 100, lit(hex(0x4a5a9a), light));
    tower(cx + 10, 50, 150, lit(hex(0xb04a3a), light));
    // The pole begins at the tip of the middle tower: its height of 150 plus a roof of 1.2 * 50
    // makes 210. A change to that tower has to be carried over here.
    cairo_move_to(cr, cx + 10, top - 210);
    cairo_line_to(cr, cx + 10, top - 240);
    cairo_line_to(cr, cx + 38, top - 232);
    cairo_line_to(cr, cx + 10, top - 224);
    setColor(cr, hex(0xe84a3a));
    cairo_fill(cr);
    // The winding road up.
    cairo_move_to(cr, cx - 20, top + 4);
    cairo_curve_to(cr, cx - 150, top + 60, cx + 120, top + 120, 120, kSide);
    setColor(cr, lit(hex(0xd8c8a0), light));
    cairo_set_line_width(cr, 10);
    cairo_stroke(cr);
}

// The tractor's tx divides the field: ploughed earth on the left, where it has been, and green on
// the right, where its front points. The left furrows end at tx and the green starts there, so the
// border moves with the machine.
void tractorScene(cairo_t* cr, Random& rng, int, int) {
    Daylight light = daylight(Hour::Morning);
    const double horizon = 240;
    skyFor(cr, light, horizon, 420, 70, 24, 0.5, rng);
    farRange(cr, rng, light, horizon, 20, 0.3, hsv(100, 0.3, 0.55));
    fillVertical(cr, 0, horizon, kSide, kSide - horizon, {{0, lit(hsv(28, 0.45, 0.55), light)}, {1, lit(hsv(22, 0.55, 0.32), light)}});
    // Ploughed furrows on the left, unploughed green stubble on the right of the tractor.
    const double tx = rng.range(240, 290), ty = 400;
    for (int i = 0; i < 26; ++i) {
        // The power crowds the furrows near the horizon and spreads them in front, which makes the
        // ground lie flat. A fifth of the way through the count gives just 0.076 of the distance.
        // The pen grows along with it, from 1 to 7.25.
        double y = horizon + 8 + std::pow(i / 25.0, 1.6) * (kSide - horizon);
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, tx, y);
        setColor(cr, lit(hex(0x3a2414), light), 0.6);
        cairo_set_line_width(cr, 1 + i * 0.25);
        cairo_stroke(cr);
    }
    cairo_rectangle(cr, tx, horizon, kSide - tx, kSide - horizon);
    setColor(cr, lit(hsv(75, 0.5, 0.6), light), 0.8);
    cairo_fill(cr);
    grassTufts(cr, tx, horizon + 10, kSide - tx, kSide - horizon, 60, lit(hsv(70, 0.5, 0.6), light), rng);
    // The tractor: big rear wheel, small front wheel, a cab, the plough behind.
    const Rgb red = hex(0xd8301e);
    cairo_rectangle(cr, tx - 70, ty - 30, 40, 16);
    setColor(cr, hex(0x5a5a60));
    cairo_fill(cr);
    cairo_rectangle(cr, tx - 10, ty - 95, 130, 55);
    setColor(cr, red);
    cairo_fill(cr);
    cairo_rectangle(cr, tx - 10, ty - 160, 65, 70);
    setColor(cr, shade(red, -0.15));
    cairo_fill(cr);
    cairo_rectangle(cr, tx, ty - 150, 45, 40);
    setColor(cr, hex(0xbfe0f0));
    cairo_fill(cr);
    cairo_rectangle(cr, tx + 95, ty - 120, 8, 30);
    setColor(cr, hex(0x2a2a2a));
    cairo_fill(cr);
    // The wheels come last and cover the lower edge of the body. The rear one has a radius of 48
    // and the front one 26, and their centres differ in height so that both come down near ty.
    drawRound(cr, tx + 10, ty - 40, [&] {
        cairo_arc(cr, 0, 0, 48, 0, 2 * M_PI); setColor(cr, hex(0x1a1a1a)); cairo_fill(cr);
        cairo_arc(cr, 0, 0, 22, 0, 2 * M_PI); setColor(cr, hex(0xf0c020)); cairo_fill(cr);
    });
    drawRound(cr, tx + 105, ty - 24, [&] {
        cairo_arc(cr, 0, 0, 26, 0, 2 * M_PI); setColor(cr, hex(0x1a1a1a)); cairo_fill(cr);
        cairo_arc(cr, 0, 0, 11, 0, 2 * M_PI); setColor(cr, hex(0xf0c020)); cairo_fill(cr);
    });
    // Gulls following the plough.
    for (int i = 0; i < 7; ++i) bird(cr, tx - rng.range(40, 220), rng.range(260, 360), rng.range(14, 22), hex(0xf8f8f8));
}

// Terraces are painted from the top of the hill downwards. Each fills everything below its edge,
// and the next covers all but a strip of it, so what remains in view is a step.
void riceTerracesScene(cairo_t* cr, Random& rng, int, int) {
    Daylight light = daylight(Hour::Morning);
    skyFor(cr, light, 120, 380, 50, 22, 0.4, rng);
    farRange(cr, rng, light, 110, 30, 0.4, hsv(150, 0.35, 0.5));
    // Terraces stepping down the hill: each a curved band of bright green, some flooded and
    // holding the sky, each with a dark earth lip below.
    for (int i = 0; i < 11; ++i) {
        // The small square term widens the steps towards the viewer: the first two edges are 36.6
        // apart, the last two 47.4.
        double y = 130 + i * 36 + i * i * 0.6;
        auto edge = rollingLine(rng, kSide, 32, y, 14, 2);
        // Terraces 1, 4, 7 and 10 hold water. They take blue tones, while the others shift in hue
        // and darken slightly as they come nearer.
        bool flooded = i % 3 == 1;
        Rgb top = flooded ? lit(hex(0x9ac8e0), light) : lit(hsv(85 + i * 3, 0.7, 0.85 - i * 0.02), light);
        fillRidge(cr, edge, kSide, kSide, true, top, flooded ? lit(hex(0x6a9ab0), light) : lit(hsv(95, 0.7, 0.55), light));
        cairo_save(cr);
        ridgePath(cr, edge, kSide, kSide, true);
        // The earth line is 5 wide and runs 2 below the edge, so its upper side would spill onto
        // the terrace above. The clip cuts it off exactly at the edge.
        cairo_clip(cr);
        cairo_new_path(cr);
        for (int k = 0; k <= 32; ++k) {
            double x = kSide * k / 32.0;
            if (k) cairo_line_to(cr, x, ridgeAt(edge, kSide, x) + 2);
            else cairo_move_to(cr, x, ridgeAt(edge, kSide, x) + 2);
        }
        setColor(cr, lit(hex(0x5a3a20), light));
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    // A farmer in a conical hat working the lowest terrace.
    double px = rng.range(150, 350), py = 470;
    person(cr, px, py, 60, hex(0x3a5a8a), hex(0x2a2a3a));
    // The hat is placed by hand for a figure 60 tall, whose head is centred about 55 above its
    // feet. Another height for the person needs other numbers here.
    cairo_move_to(cr, px - 20, py - 54);
    cairo_line_to(cr, px, py - 68);
    cairo_line_to(cr, px + 20, py - 54);
    cairo_close_path(cr);
    setColor(cr, hex(0xe8d090));
    cairo_fill(cr);
}

// House, roof and wheel are all set from mx and base. The water starts at 380, just above the foot
// of the house, and is painted before it, so the mill seems to stand at the edge of the race.
void watermillScene(cairo_t* cr, Random& rng, int, int) {
    Daylight light = daylight(Hour::Noon);
    const double horizon = 220;
    skyFor(cr, light, horizon, 90, 70, 24, 0.5, rng);
    for (int i = 0; i < 10; ++i) treeRound(cr, rng.range(0, kSide), horizon + 30, rng.range(60, 90), lit(hsv(110, 0.55, 0.5), light), hex(0x3a2a18), rng);
    meadow(cr, rng, horizon + 40, 10, hsv(95, 0.5, 0.7), light, 40);
    waterBody(cr, rng, 380, kSide, hex(0x2a5a6a), hex(0x6aa0b0), 200, hex(0xffffff), 1.0);
    // The mill house of stone with a timbered upper floor, and its wheel turning in the race.
    const double mx = 250, base = 385;
    cairo_rectangle(cr, mx - 110, base - 110, 200, 110);
    setColor(cr, lit(hex(0xb0a088), light));
    cairo_fill(cr);
    cairo_rectangle(cr, mx - 110, base - 170, 200, 60);
    setColor(cr, lit(hex(0xf0e8d8), light));
    cairo_fill(cr);
    for (int i = 0; i < 6; ++i) cairo_rectangle(cr, mx - 110 + i * 38, base - 170, 6, 60);
    setColor(cr, lit(hex(0x4a3020), light));
    cairo_fill(cr);
    // The roof overhangs the walls by 15 on both sides: the house runs from mx - 110 to mx + 90,
    // the eaves from mx - 125 to mx + 105.
    cairo_move_to(cr, mx - 125, base - 170);
    cairo_line_to(cr, mx - 10, base - 240);
    cairo_line_to(cr, mx + 105, base - 170);
    cairo_close_path(cr);
    setColor(cr, lit(hex(0x8a3a2a), light));
    cairo_fill(cr);
    for (int i = 0; i < 3; ++i) {
        cairo_rectangle(cr, mx - 90 + i * 60, base - 80, 24, 30);
        setColor(cr, hex(0x2a2a30));
        cairo_fill(cr);
    }
    // The wheel's left side overlaps the house and its lower rim hangs below base, in the water.
    // It is painted after both for that reason.
    drawRound(cr, mx + 130, base - 40, [&] {
        cairo_arc(cr, 0, 0, 75, 0, 2 * M_PI);
        setColor(cr, lit(hex(0x5a3a20), light));
        cairo_set_line_width(cr, 9);
        cairo_stroke(cr);
        for (int k = 0; k < 12; ++k) {
            double a = k * M_PI / 6;
            cairo_move_to(cr, 0, 0);
            cairo_line_to(cr, std::cos(a) * 75, std::sin(a) * 75);
            cairo_save(cr);
            // The turn is undone after each paddle, because the spokes work out their own ends
            // with sine and cosine and would be turned twice otherwise. The paddle already in the
            // path keeps its place.
            cairo_rotate(cr, a);
            cairo_rectangle(cr, 66, -10, 20, 20);
            cairo_restore(cr);
        }
        setColor(cr, lit(hex(0x6a4a2a), light));
        cairo_set_line_width(cr, 5);
        // One path holds spokes and paddles. The stroke draws all the lines and keeps the path;
        // the fill then closes the paddles, while the spokes have no area and gain nothing from
        // it.
        cairo_stroke_preserve(cr);
        cairo_fill(cr);
    });
    for (int i = 0; i < 20; ++i) glow(cr, mx + 130 + rng.range(-60, 60), base + 30 + rng.range(-10, 20), rng.range(6, 14), hex(0xffffff), 0.7);
}

// The church stands on the middle meadow, and the front meadow is painted after it. The path, the
// hedges and the bench come later still, because the front meadow would cover them.
void churchFieldsScene(cairo_t* cr, Random& rng, int, int) {
    Daylight light = daylight(Hour::Golden);
    const double horizon = 280;
    skyFor(cr, light, horizon, 420, 120, 30, 0.4, rng);
    farRange(cr, rng, light, horizon, 25, 0.3, hsv(80, 0.3, 0.55));
    auto mid = meadow(cr, rng, horizon + 30, 20, hsv(65, 0.6, 0.8), light, 30);
    fieldStrips(cr, rng, mid, light, 55);
    // A white church with a tall spire among a few houses, the path leading to it.
    double cx = rng.range(170, 260), base = ridgeAt(mid, kSide, cx) + 40;
    cairo_rectangle(cr, cx, base - 70, 140, 70);
    setColor(cr, lit(hex(0xf4f0e8), light));
    cairo_fill(cr);
    cairo_move_to(cr, cx - 8, base - 70);
    cairo_line_to(cr, cx + 70, base - 115);
    cairo_line_to(cr, cx + 148, base - 70);
    cairo_close_path(cr);
    setColor(cr, lit(hex(0x5a5a6a), light));
    cairo_fill(cr);
    // The tower reaches 4 into the nave and is painted over its wall and roof, so the two join
    // without a gap. The spire stands out by 6 on either side.
    cairo_rectangle(cr, cx - 40, base - 150, 44, 150);
    setColor(cr, lit(hex(0xe8e4dc), light));
    cairo_fill(cr);
    cairo_move_to(cr, cx - 46, base - 150);
    cairo_line_to(cr, cx - 18, base - 250);
    cairo_line_to(cr, cx + 10, base - 150);
    cairo_close_path(cr);
    setColor(cr, lit(hex(0x3a4a5a), light));
    cairo_fill(cr);
    for (int i = 0; i < 4; ++i) {
        // The window is a half circle of radius 7 on top of a rectangle 14 wide, filled as one
        // shape.
        drawRound(cr, cx + 25 + i * 30, base - 40, [&] { cairo_arc(cr, 0, -8, 7, M_PI, 2 * M_PI); cairo_rectangle(cr, -7, -8, 14, 20); setColor(cr, hex(0x4a5a8a)); cairo_fill(cr); });
    }
    drawRound(cr, cx - 18, base - 120, [&] { cairo_arc(cr, 0, 0, 10, 0, 2 * M_PI); setColor(cr, hex(0x2a2a2a)); cairo_fill(cr); });
    cottage(cr, cx + 160, base + 10, 70, lit(hex(0xe8c8a0), light), lit(hex(0xa84a30), light), false);
    cottage(cr, cx - 130, base + 20, 60, lit(hex(0xd8d0b0), light), lit(hex(0x7a3a2a), light), false);
    meadow(cr, rng, 440, 14, hsv(90, 0.6, 0.7), light, 90);
    cairo_move_to(cr, cx + 60, base + 4);
    cairo_curve_to(cr, cx + 40, 420, cx + 140, 470, cx + 100, kSide);
    setColor(cr, lit(hex(0xd8c090), light));
    cairo_set_line_width(cr, 12);
    cairo_stroke(cr);
    // Hedges and a bench along the path, so the meadow is not one field of grass.
    for (int i = 0; i < 5; ++i) bush(cr, rng.range(30, 480), rng.range(380, 440), rng.range(40, 70), lit(hsv(rng.range(90, 130), 0.6, rng.range(0.35, 0.6)), light), rng);
    cairo_rectangle(cr, cx + 150, 455, 50, 6);
    cairo_rectangle(cr, cx + 154, 455, 4, 18);
    cairo_rectangle(cr, cx + 192, 455, 4, 18);
    setColor(cr, hex(0x6a4a2a));
    cairo_fill(cr);
    wildFlowers(cr, rng, light, 450, 40);
}

// The maze is a set of flattened rings around cx and cy. The factors 1.05 and 0.72 that give the
// slant appear in both ring passes and again in the cross walls, and they must agree or the walls
// miss the rings.
void hedgeMazeScene(cairo_t* cr, Random& rng, int, int) {
    Daylight light = daylight(Hour::Noon);
    const double horizon = 120;
    skyFor(cr, light, horizon, 400, 50, 20, 0.3, rng);
    farRange(cr, rng, light, horizon, 20, 0.3, hsv(120, 0.3, 0.5));
    fillVertical(cr, 0, horizon, kSide, kSide - horizon, {{0, lit(hex(0xd8c8a0), light)}, {1, lit(hex(0xc0a878), light)}});
    // A maze seen from above at a slant: rings of hedge with gaps, a fountain at the centre.
    const double cx = 256, cy = 330;
    for (int ring = 6; ring >= 1; --ring) {
        // The ring is left open over 0.45 radians, from 0.1 before the random angle to 0.35 after
        // it. Along the path that is about 16 for the innermost ring and 97 for the outermost,
        // before the slant.
        double r = ring * 36.0, gap = rng.range(0, 2 * M_PI);
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, 1.05, 0.72);
        cairo_arc(cr, 0, 0, r, gap + 0.35, gap + 2 * M_PI - 0.1);
        cairo_restore(cr);
        setColor(cr, lit(hsv(120, 0.6, 0.28), light));
        // Every hedge is stroked twice with the same gap. The wide dark stroke is its shaded side;
        // the lighter one, 5 higher and 12 wide, is its clipped top. The scale is undone before
        // stroking, so the hedge keeps one thickness all round.
        cairo_set_line_width(cr, 18);
        cairo_stroke(cr);
        cairo_save(cr);
        cairo_translate(cr, cx, cy - 5);
        cairo_scale(cr, 1.05, 0.72);
        cairo_arc(cr, 0, 0, r, gap + 0.35, gap + 2 * M_PI - 0.1);
        cairo_restore(cr);
        setColor(cr, lit(hsv(105, 0.6, 0.55), light));
        cairo_set_line_width(cr, 12);
        cairo_stroke(cr);
        // A cross wall between this ring and the next.
        double a = rng.range(0, 2 * M_PI);
        // The matrix is back to normal here, so the two factors are applied by hand. The wall
        // leads outwards from this ring by 36, the distance between rings.
        cairo_move_to(cr, cx + std::cos(a) * r * 1.05, cy + std::sin(a) * r * 0.72);
        cairo_line_to(cr, cx + std::cos(a) * (r + 36) * 1.05, cy + std::sin(a) * (r + 36) * 0.72);
        setColor(cr, lit(hsv(110, 0.6, 0.42), light));
        cairo_set_line_width(cr, 12);
        cairo_stroke(cr);
    }
    drawRound(cr, cx, cy, [&] {
        cairo_arc(cr, 0, 0, 18, 0, 2 * M_PI); setColor(cr, hex(0xf0f0f0)); cairo_fill(cr);
        cairo_arc(cr, 0, 0, 12, 0, 2 * M_PI); setColor(cr, hex(0x5ab0e0)); cairo_fill(cr);
    });
    person(cr, cx + 40, cy + 80, 30, hex(0xe84a6a), hex(0x2a3a5a));
    person(cr, cx - 110, cy - 20, 24, hex(0xf0c020), hex(0x2a3a5a));
}

// Like the castle's hill, this one has a fixed crest, here at x = 280, and the houses are spread
// around that same x.
void hilltopVillageScene(cairo_t* cr, Random& rng, int, int) {
    Daylight light = daylight(Hour::Golden);
    const double horizon = 330;
    skyFor(cr, light, horizon, 90, 150, 30, 0.3, rng);
    farRange(cr, rng, light, horizon, 25, 0.3, hsv(60, 0.3, 0.5));
    std::vector<double> hill(49);
    for (std::size_t i = 0; i < hill.size(); ++i) {
        double x = kSide * double(i) / 48;
        hill[i] = 470 - 240 * std::exp(-std::pow((x - 280) / 160, 2));
    }
    fillRidge(cr, hill, kSide, kSide, true, lit(hsv(70, 0.45, 0.65), light), lit(hsv(80, 0.5, 0.35), light));
    // Ochre and terracotta houses stacked up the hill, a bell tower at the top.
    for (int row = 0; row < 5; ++row) {
        for (int i = 0; i < 7 - row; ++i) {
            // The rows shrink from seven houses to three and stay centred on 280. Dividing by 2.0
            // keeps the half steps, so the six houses of the second row start 2.5 places to the
            // left and fall between those of the first.
            double x = 280 + (i - (6 - row) / 2.0) * 44 + rng.range(-6, 6);
            // Each house follows the slope under its own x. The first row sits 72 below the ridge
            // line and the last 40 below it, which stacks the rows up the hill.
            double base = ridgeAt(hill, kSide, x) + 40 + (4 - row) * 8;
            if (base > 500) continue;
            double w = rng.range(34, 46), h = rng.range(26, 44);
            Rgb wall = lit(hsv(rng.range(20, 45), rng.range(0.3, 0.55), rng.range(0.75, 0.95)), light);
            cairo_rectangle(cr, x - w / 2, base - h, w, h);
            setColor(cr, wall);
            cairo_fill(cr);
            cairo_move_to(cr, x - w / 2 - 3, base - h);
            cairo_line_to(cr, x, base - h - 12);
            cairo_line_to(cr, x + w / 2 + 3, base - h);
            cairo_close_path(cr);
            setColor(cr, lit(hsv(12, 0.65, 0.65), light));
            cairo_fill(cr);
            cairo_rectangle(cr, x - 4, base - h * 0.6, 8, 10);
            setColor(cr, hex(0x3a2a20));
            cairo_fill(cr);
        }
    }
    double tx = 290, tb = ridgeAt(hill, kSide, tx) + 20;
    cairo_rectangle(cr, tx - 16, tb - 120, 32, 120);
    setColor(cr, lit(hex(0xe0c090), light));
    cairo_fill(cr);
    cairo_rectangle(cr, tx - 8, tb - 110, 16, 20);
    setColor(cr, hex(0x3a2a20));
    cairo_fill(cr);
    for (int i = 0; i < 6; ++i) cypress(cr, rng.range(40, 480), rng.range(470, 510), rng.range(70, 110), lit(hsv(110, 0.5, 0.35), light));
}

// The weather is built in the sky first, then the plain is painted over everything that reaches
// below the horizon. That hides the lower end of the lightning and half of its glow, so the plain
// has to come after them.
void thunderstormScene(cairo_t* cr, Random& rng, int, int) {
    Daylight light = daylight(Hour::Dusk);
    const double horizon = 370;
    paintSky(cr, hex(0x1a1e2a), hex(0xd8a060), horizon, 100, horizon, hex(0xffc080), 0.5);
    // The anvil of the storm cloud above the plain, its base dark, a shaft of rain.
    cloudBank(cr, rng, 20, 230, hex(0x3a4050), 0.95, 0.9);
    for (int i = 0; i < 8; ++i) cloud(cr, rng.range(100, 420), rng.range(180, 250), rng.range(100, 180), hex(0x22262e), 0.9, rng);
    for (int i = 0; i < 60; ++i) {
        double x = rng.range(280, 480), y = rng.range(250, 360);
        cairo_move_to(cr, x, y);
        // All drops slant by 8 to the left over a fall of 30. They form one path with one stroke,
        // so crossing drops do not add up.
        cairo_line_to(cr, x - 8, y + 30);
    }
    setColor(cr, hex(0x8a90a0), 0.5);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // A fork of lightning to the ground.
    double x = rng.range(190, 260), y = 240;
    cairo_move_to(cr, x, y);
    // The bolt wanders sideways by up to 28 at each step until it is at least 10 below the
    // horizon, which takes five to eight steps. x and y live outside the loop because the glow
    // below needs the place where it came down.
    while (y < horizon + 10) {
        x += rng.range(-28, 28);
        y += rng.range(18, 34);
        cairo_line_to(cr, x, y);
    }
    setColor(cr, hex(0xc8d8ff), 0.5);
    cairo_set_line_width(cr, 9);
    // The same path is stroked twice: a wide, faint blue halo that keeps the path, then a narrow
    // white core on top.
    cairo_stroke_preserve(cr);
    setColor(cr, hex(0xffffff));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    glow(cr, x, horizon, 60, hex(0xe0e8ff), 0.6);
    // The wide plain with its golden grass in the last sunlight, and a lone farmhouse.
    fillVertical(cr, 0, horizon, kSide, kSide - horizon, {{0, hex(0x8a6a30)}, {1, hex(0x3a2a10)}});
    grassTufts(cr, 0, horizon + 10, kSide, kSide - horizon, 160, hex(0xc8a050), rng);
    barn(cr, rng.range(40, 100), horizon + 20, 60, hex(0x7a2a1a), false);
    (void)light;
}

// The shore is painted first, then the lake, then the rings, boat, rower and oars, all placed from
// bx and by. The rings lie under the boat, so they have to come before it.
void rowingBoatLakeScene(cairo_t* cr, Random& rng, int, int) {
    Daylight light = daylight(Hour::Morning);
    const double horizon = 210;
    skyFor(cr, light, horizon, 150, 90, 26, 0.4, rng);
    auto hills = farRange(cr, rng, light, horizon, 30, 0.35, hsv(120, 0.35, 0.45));
    // Wooded shore, then the still lake mirroring it.
    for (int i = 0; i < 16; ++i) pine(cr, rng.range(0, kSide), horizon + 10, rng.range(30, 55), lit(hsv(140, 0.5, 0.35), light), hex(0x3a2a18));
    waterBody(cr, rng, horizon + 10, kSide, lit(hex(0x1a4a6a), light), lit(hex(0x8ab8d0), light), 150, hex(0xffffff), 0.6);
    // A red rowing boat with its rower, rings spreading from the oars.
    double bx = rng.range(200, 300), by = 380;
    for (int k = 1; k <= 3; ++k) {
        cairo_save(cr);
        cairo_translate(cr, bx, by + 6);
        cairo_scale(cr, 1, 0.18);
        // Three flat rings of radius 95, 130 and 165 fade from 0.38 to 0.14 as they spread. The
        // matrix is restored before the stroke, so the line is as thick at the sides as at the
        // front.
        cairo_arc(cr, 0, 0, 60 + k * 35, 0, 2 * M_PI);
        cairo_restore(cr);
        setColor(cr, hex(0xffffff), 0.5 - k * 0.12);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    rowBoat(cr, bx, by, 70, hex(0xc83a2a));
    person(cr, bx, by - 4, 42, hex(0xf0e0c0), hex(0x2a3a5a));
    cairo_move_to(cr, bx - 70, by + 6);
    // One slanted line across the figure stands for both oars, reaching 70 to each side.
    cairo_line_to(cr, bx + 70, by - 14);
    setColor(cr, hex(0x6a4a2a));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // Reeds in the near corner.
    for (int i = 0; i < 40; ++i) {
        double x = rng.range(380, 512), y = rng.range(450, 512);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + rng.range(-6, 6), y - rng.range(40, 90));
    }
    setColor(cr, lit(hsv(70, 0.5, 0.45), light));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    (void)hills;
}

void orchardScene(cairo_t* cr, Random& rng, int, int) {
    Daylight light = daylight(Hour::Noon);
    const double horizon = 200;
    skyFor(cr, light, horizon, 420, 60, 22, 0.5, rng);
    farRange(cr, rng, light, horizon, 20, 0.3, hsv(110, 0.3, 0.55));
    meadow(cr, rng, horizon + 15, 8, hsv(90, 0.55, 0.75), light, 120);
    // Rows of apple trees in perspective, red apples on them and in the grass, a ladder and baskets.
    for (int row = 0; row < 4; ++row) {
        // Distance grows faster than the row number: the rows stand 30, 88, 202 and 372 below the
        // horizon, and their trees are about 87, 115, 157 and 213 tall. Rows are painted from far
        // to near.
        double t = 0.35 + row * 0.22, y = horizon + 30 + row * row * 28 + row * 30, h = 70 + 140 * t * t;
        for (int i = 0; i < 7 - row; ++i) {
            // Odd rows are shifted by half a place, so their trees fill the gaps of the row
            // behind. Nearer rows hold fewer trees, spaced wider.
            double x = (i + 0.5 + (row % 2) * 0.5) * kSide / (6.5 - row) + rng.range(-10, 10);
            treeRound(cr, x, y, h, lit(hsv(105, 0.6, 0.55), light), hex(0x4a3220), rng);
            for (int k = 0; k < 10; ++k) {
                // Apples are scattered over the upper part of the tree, from half to nine tenths
                // of its height and 0.3 of it to either side, which keeps them in the crown. Their
                // radius grows with the tree, too.
                drawRound(cr, x + rng.range(-0.3, 0.3) * h, y - h * rng.range(0.5, 0.9), [&] {
                    cairo_arc(cr, 0, 0, 2 + h * 0.02, 0, 2 * M_PI);
                    setColor(cr, hex(0xd8201a));
                    cairo_fill(cr);
                });
            }
        }
    }
    for (int i = 0; i < 2; ++i) {
        double x = 120 + i * 240, y = 480;
        cairo_move_to(cr, x - 30, y - 30);
        cairo_line_to(cr, x + 30, y - 30);
        cairo_line_to(cr, x + 24, y);
        cairo_line_to(cr, x - 24, y);
        cairo_close_path(cr);
        setColor(cr, hex(0xa87a40));
        cairo_fill(cr);
        for (int k = 0; k < 6; ++k) {
            // Six apples 8 apart run from x - 20 to x + 20 along the basket's rim. They are
            // painted after it, so they lie heaped on top.
            drawRound(cr, x - 20 + k * 8, y - 32, [&] { cairo_arc(cr, 0, 0, 6, 0, 2 * M_PI); setColor(cr, hex(0xe0301e)); cairo_fill(cr); });
        }
    }
}

void teaRowsScene(cairo_t* cr, Random& rng, int, int) {
    Daylight light = daylight(Hour::Morning);
    skyFor(cr, light, 140, 100, 60, 22, 0.3, rng);
    farRange(cr, rng, light, 130, 50, 0.45, hsv(160, 0.3, 0.5));
    // Rounded hills covered in tea bushes clipped into long curving rows, paths between them.
    for (int hill = 0; hill < 3; ++hill) {
        // Three hills, each 110 lower than the last and painted over it. Spacing, pen width and
        // shade below depend on the hill number, which makes the nearer hills look closer.
        auto line = rollingLine(rng, kSide, 40, 170 + hill * 110, 40, 2);
        fillRidge(cr, line, kSide, kSide, true, lit(hsv(95, 0.7, 0.6 - hill * 0.05), light), lit(hsv(110, 0.7, 0.35), light));
        cairo_save(cr);
        ridgePath(cr, line, kSide, kSide, true);
        cairo_clip(cr);
        for (int r = 0; r < 9; ++r) {
            cairo_new_path(cr);
            for (int k = 0; k <= 32; ++k) {
                // Each row copies the hill's own line at a fixed distance below it, with a wave of
                // 6 that shifts from row to row. Rows are 14, 20 and 26 apart on the three hills,
                // and the pens of 7, 10 and 13 take half of that, leaving paths as wide as the
                // bushes.
                double x = kSide * k / 32.0, y = ridgeAt(line, kSide, x) + 10 + r * (14 + hill * 6) + std::sin(x / 70 + r) * 6;
                if (k) cairo_line_to(cr, x, y);
                else cairo_move_to(cr, x, y);
            }
            setColor(cr, lit(hsv(100, 0.75, 0.78), light));
            cairo_set_line_width(cr, 7 + hill * 3);
            cairo_stroke(cr);
        }
        cairo_restore(cr);
    }
    // Pickers with baskets on their backs.
    for (int i = 0; i < 3; ++i) {
        double x = rng.range(60, 450), y = rng.range(420, 490);
        person(cr, x, y, 46, hsv(rng.pick(std::vector<double>{0, 330, 45}), 0.7, 0.9), hex(0x3a3040));
        // The basket lies across the coat of a figure 46 tall and is painted after it. Its offsets
        // fit that height alone.
        cairo_rectangle(cr, x - 12, y - 40, 24, 14);
        setColor(cr, hex(0xb08850));
        cairo_fill(cr);
    }
}

void windTurbinesScene(cairo_t* cr, Random& rng, int, int) {
    Daylight light = daylight(Hour::Dusk);
    const double horizon = 330;
    skyFor(cr, light, horizon, 120, horizon - 30, 34, 0.3, rng);
    farRange(cr, rng, light, horizon, 30, 0.3, hsv(260, 0.2, 0.4));
    auto ridge = rollingLine(rng, kSide, 40, horizon + 30, 40, 2);
    fillRidge(cr, ridge, kSide, kSide, true, lit(hsv(90, 0.4, 0.45), light), lit(hsv(100, 0.4, 0.2), light));
    // White turbines on the ridge, near ones big, their three blades at random turns.
    const double xs[] = {90, 210, 330, 450}, hs[] = {170, 220, 260, 150};
    for (int i = 0; i < 4; ++i) {
        double x = xs[i] + rng.range(-15, 15), base = ridgeAt(ridge, kSide, x) + 6, h = hs[i];
        cairo_move_to(cr, x - h * 0.025, base);
        cairo_line_to(cr, x - h * 0.01, base - h);
        cairo_line_to(cr, x + h * 0.01, base - h);
        cairo_line_to(cr, x + h * 0.025, base);
        cairo_close_path(cr);
        setColor(cr, hex(0xf0ecf0));
        cairo_fill(cr);
        double turn = rng.range(0, 2 * M_PI);
        for (int b = 0; b < 3; ++b) {
            double a = turn + b * 2 * M_PI / 3;
            cairo_save(cr);
            cairo_translate(cr, x, base - h);
            // The scale is set before the turn, so it acts on the finished blade in upright
            // picture directions. Swapping the two would squeeze along the blade and change its
            // shape with the angle.
            cairo_scale(cr, 1, kRound);
            cairo_rotate(cr, a);
            cairo_move_to(cr, 0, -h * 0.02);
            // A blade is 0.45 of the mast's height, so 117 on the tallest one at 260. The hub
            // drawn after the three blades covers the place where they meet.
            cairo_curve_to(cr, h * 0.2, -h * 0.04, h * 0.4, -h * 0.01, h * 0.45, 0);
            cairo_line_to(cr, 0, h * 0.02);
            cairo_close_path(cr);
            cairo_restore(cr);
            setColor(cr, hex(0xffffff));
            cairo_fill(cr);
        }
        drawRound(cr, x, base - h, [&] { cairo_arc(cr, 0, 0, h * 0.025, 0, 2 * M_PI); setColor(cr, hex(0xd8d0d8)); cairo_fill(cr); });
        glow(cr, x, base - h - 4, 8, hex(0xff3030), 0.9);
    }
    meadow(cr, rng, 460, 14, hsv(85, 0.5, 0.4), light, 80);
}

// Most colours here are fixed by hand, cold blues against a warm horizon, and do not pass through
// the daylight as in other scenes. A change of hour alone would therefore leave the picture as it
// is.
void snowyFarmhouseScene(cairo_t* cr, Random& rng, int, int) {
    Daylight light = daylight(Hour::Dusk);
    const double horizon = 280;
    paintSky(cr, hex(0x2a3a6a), hex(0xf0a070), horizon, 380, horizon, hex(0xffd0a0), 0.5);
    starField(cr, 0, 0, kSide, 120, 30, rng);
    auto far = ridgeLine(rng, kSide, 5, horizon, 40, 0.4);
    fillRidge(cr, far, kSide, kSide, false, hex(0xb8c0d8), hex(0x8a98b8));
    auto field = rollingLine(rng, kSide, 40, horizon + 40, 20, 2);
    fillRidge(cr, field, kSide, kSide, true, hex(0xf4f4fa), hex(0xb8c4e0));
    // Blue shadows in the snow, a farmhouse with lit windows and smoke, bare trees, a fence.
    for (int i = 0; i < 20; ++i) glow(cr, rng.uniform() * kSide, rng.range(horizon + 60, kSide), rng.range(30, 70), hex(0x8a9ac8), 0.3);
    double hx = rng.range(200, 260), base = ridgeAt(field, kSide, hx) + 60;
    cairo_rectangle(cr, hx - 80, base - 80, 160, 80);
    setColor(cr, hex(0x8a3a2a));
    cairo_fill(cr);
    cairo_move_to(cr, hx - 100, base - 78);
    cairo_line_to(cr, hx, base - 150);
    cairo_line_to(cr, hx + 100, base - 78);
    cairo_close_path(cr);
    setColor(cr, hex(0xf8f8ff));
    cairo_fill(cr);
    // The three windows start at hx - 60, hx - 12 and hx + 36, inside a wall that runs from hx -
    // 80 to hx + 80.
    for (int i = 0; i < 3; ++i) litWindowAt(cr, hx - 60 + i * 48, base - 60, 22, 26);
    cairo_rectangle(cr, hx + 40, base - 170, 18, 50);
    setColor(cr, hex(0x5a3a2a));
    cairo_fill(cr);
    // Each puff of smoke is 22 higher, 10 further right and 3 larger than the last, so the smoke
    // drifts and spreads as it rises.
    for (int i = 0; i < 6; ++i) glow(cr, hx + 50 + i * 10, base - 185 - i * 22, 14 + i * 3, hex(0xd8d8e8), 0.4);
    for (int i = 0; i < 5; ++i) {
        double x = rng.range(20, 500), y = rng.range(horizon + 50, horizon + 110);
        leafyTree(cr, x, y, rng.range(60, 100), hex(0x4a3a3a), hex(0x3a2a2a), rng);
    }
    fencePosts(cr, 0, 470, kSide, 440, 30, hex(0x4a3a30));
    (void)light;
}

// Trees and meadow form the background; then the pumpkins are scattered, with the cart painted
// over them near the far edge of the field.
void pumpkinFieldScene(cairo_t* cr, Random& rng, int, int) {
    Daylight light = daylight(Hour::Golden);
    const double horizon = 230;
    skyFor(cr, light, horizon, 380, 110, 30, 0.4, rng);
    for (int i = 0; i < 12; ++i) treeRound(cr, rng.range(0, kSide), horizon + 20, rng.range(50, 80), lit(hsv(rng.range(15, 45), 0.7, 0.7), light), hex(0x3a2a18), rng);
    meadow(cr, rng, horizon + 25, 8, hsv(75, 0.45, 0.5), light, 60);
    // Pumpkins among their vines, big in front, and a wooden cart.
    for (int i = 0; i < 36; ++i) {
        // The radius follows the square of t, so most pumpkins are small: 14.5 at half depth and
        // 40 in front.
        double t = rng.uniform(), x = rng.uniform() * kSide, y = horizon + 40 + t * (kSide - horizon - 30), r = 6 + 34 * t * t;
        leaf(cr, x - r, y + r * 0.2, r * 1.2, rng.range(2.5, 3.5), lit(hsv(100, 0.6, 0.45), light));
        drawRound(cr, x, y, [&] {
            // A pumpkin is five narrow ellipses side by side, 0.28 r apart. Together they reach
            // about 1.01 r to each side. The outer ones are darker, with a brightness of 0.95 in
            // the middle, then 0.83 and 0.71, which makes the ribs and the roundness.
            for (int k = -2; k <= 2; ++k) {
                cairo_save(cr);
                cairo_translate(cr, k * r * 0.28, 0);
                cairo_scale(cr, 0.45, 0.8);
                cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
                cairo_restore(cr);
                setColor(cr, lit(hsv(25 + std::abs(k) * 3, 0.9, 0.95 - std::abs(k) * 0.12), light));
                cairo_fill(cr);
            }
            cairo_rectangle(cr, -r * 0.08, -r * 0.95, r * 0.16, r * 0.3);
            setColor(cr, hex(0x4a5a20));
            cairo_fill(cr);
        });
    }
    double cx = rng.range(60, 130), cy = 300;
    cairo_rectangle(cr, cx, cy - 40, 110, 30);
    setColor(cr, hex(0x8a5a30));
    cairo_fill(cr);
    drawRound(cr, cx + 25, cy - 8, [&] { cairo_arc(cr, 0, 0, 16, 0, 2 * M_PI); setColor(cr, hex(0x4a3020)); cairo_set_line_width(cr, 4); cairo_stroke(cr); });
    drawRound(cr, cx + 85, cy - 8, [&] { cairo_arc(cr, 0, 0, 16, 0, 2 * M_PI); setColor(cr, hex(0x4a3020)); cairo_set_line_width(cr, 4); cairo_stroke(cr); });
}

} // namespace

// Hands out the list of scenes as a view. The array is static, so it is built on the first call
// and outlives every caller; a plain local array would leave the view pointing at dead memory. The
// order of the entries matters for the contrast between neighbours. A new scene needs an entry
// here and the common signature; the first ten react to the variant, the other twenty ignore it.
std::span<const Subject> landscapeSubjects() {
    // Each subject is shown once; neighbours differ in hour and palette.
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
        {"a rainbow over green hills", rainbowScene},
        {"haystacks in a harvested field", haystacksScene},
        {"a farmhouse in the snow", snowyFarmhouseScene},
        {"sheep on a hillside", sheepHillsideScene},
        {"a stone circle on the moor", stoneCircleScene},
        {"a castle on a hill", castleScene},
        {"a country road lined with poplars", poplarRoadScene},
        {"a tractor ploughing a field", tractorScene},
        {"a thunderstorm over the plain", thunderstormScene},
        {"rice terraces", riceTerracesScene},
        {"a watermill", watermillScene},
        {"wind turbines on a ridge", windTurbinesScene},
        {"a scarecrow in a maize field", scarecrowScene},
        {"a village church among fields", churchFieldsScene},
        {"a hedge maze", hedgeMazeScene},
        {"a rowing boat on a still lake", rowingBoatLakeScene},
        {"a hilltop village at sunset", hilltopVillageScene},
        {"an apple orchard", orchardScene},
        {"tea rows on the hills", teaRowsScene},
        {"a pumpkin field", pumpkinFieldScene},
    };
    return subjects;
}

} // namespace tessavel::art
