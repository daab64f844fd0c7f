// The subjects of the sea quest: coasts, boats and sea creatures, above the water and
// under it. The two scenes under water say so in their names, which the detail pass reads
// to give their cells fish rather than boats.
#include "tools/art/Cairo.h"
#include "tools/art/Subjects.h"
#include "tools/art/Themes.h"
#include "tools/art/themes/PropsA.h"

#include <algorithm>
#include <cmath>

namespace tessavel::art {

namespace {

using namespace propsa;

// The colour of open water under this light.
Rgb seaNear(const Daylight& light) { return light.night ? hex(0x0c2440) : lit(hex(0x0f5a86), light); }
// By day the lit blue takes in some of the light's horizon colour, so the far water is tied to the
// sky above it. The night colour is fixed and passes by lit(), as it does in seaNear.
Rgb seaFar(const Daylight& light) {
    return light.night ? hex(0x30507e) : mix(lit(hex(0x4fb0d0), light), light.horizon, 0.3);
}

// Birds are scattered between y 40 and maxY, so maxY has to lie above 40. Callers pass their
// horizon less a margin: the harbour has the tightest, quay - 120, which is still at least 130. A
// count of 0 draws nothing, and that is how the scenes with a night variant keep gulls out of it.
void gulls(cairo_t* cr, Random& rng, const Daylight& light, double maxY, int count) {
    for (int i = 0; i < count; ++i) {
        bird(cr, rng.range(30, kSide - 30), rng.range(40, maxY), rng.range(10, 22), light.night ? hex(0xd0d8ff) : hex(0x34343f));
    }
}

// A line of surf where the water meets rock or sand.
void foamLine(cairo_t* cr, Random& rng, const std::vector<double>& line, double width, double alpha) {
    // The first pass lies exactly on the line. The second is lifted 4 to 9 units at each point,
    // thinner and half as strong, and reads as a broken trailing edge. With the beach's width 4
    // and alpha 0.9 it is 2.4 wide at 0.45.
    for (int k = 0; k < 2; ++k) {
        cairo_new_path(cr);
        for (std::size_t i = 0; i < line.size(); ++i) {
            // The points are spread evenly over the full width, so the first lands on x = 0 and
            // the last on kSide. The division needs a line of at least two points.
            double x = kSide * static_cast<double>(i) / static_cast<double>(line.size() - 1);
            double y = line[i] - k * rng.range(4, 9);
            if (i == 0) cairo_move_to(cr, x, y);
            else cairo_line_to(cr, x, y);
        }
        setColor(cr, hex(0xffffff), alpha * (k ? 0.5 : 1));
        cairo_set_line_width(cr, width * (k ? 0.6 : 1));
        cairo_stroke(cr);
    }
}

// Water seen from below: a lit surface, rays of light, a sandy floor; returns the floor line.
std::vector<double> underwater(cairo_t* cr, Random& rng, Rgb top, Rgb deep, double floorY) {
    paintSky(cr, top, deep, kSide, rng.range(100, 400), 0, hex(0xeaffff), 0.45);
    // A ray is w wide at the surface and twice that at the bottom, shifted sideways by lean. With
    // x = 200, w = 30 and lean = -100 it covers 200 to 230 at the top and 100 to 160 at the foot.
    // It starts at y = -5 so that its upper edge is outside the picture.
    for (int i = 0; i < 7; ++i) {
        double x = rng.range(-50, kSide + 50), w = rng.range(15, 45), lean = rng.range(-120, 120);
        cairo_move_to(cr, x, -5);
        cairo_line_to(cr, x + w, -5);
        cairo_line_to(cr, x + w * 2 + lean, kSide);
        cairo_line_to(cr, x + lean, kSide);
        cairo_close_path(cr);
        Pattern p(cairo_pattern_create_linear(0, 0, 0, kSide));
        cairo_pattern_add_color_stop_rgba(p.get(), 0, 1, 1, 1, 0.22);
        cairo_pattern_add_color_stop_rgba(p.get(), 1, 1, 1, 1, 0);
        // The context takes its own reference to the pattern, so p may be released at the end of
        // each turn of the loop.
        cairo_set_source(cr, p.get());
        cairo_fill(cr);
    }
    setColor(cr, hex(0xffffff), 0.3);
    cairo_set_line_width(cr, 1.5);
    // The thirty ripples are collected in one path and stroked once below. Where two of them
    // cross, the white stays at 0.3; a stroke per ripple would make the crossings brighter.
    for (int i = 0; i < 30; ++i) {
        double x = rng.uniform() * kSide, y = rng.range(4, 40), w = rng.range(15, 40);
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + w / 3, y - 4, x + 2 * w / 3, y + 4, x + w, y);
    }
    cairo_stroke(cr);
    // Far rocks in the blue, then the floor.
    auto far = ridgeLine(rng, kSide, 5, floorY - 20, 90, 0.45);
    // Both colours of the far rocks are mixed from the water's own two, so the rocks sink into the
    // distance in whichever palette the caller chose.
    fillRidge(cr, far, kSide, kSide, true, mix(deep, top, 0.35), mix(deep, top, 0.2));
    // The floor line is more than decoration. The pebbles below and the corals, weeds and starfish
    // of both calling scenes get their height from it through ridgeAt, so what is returned must be
    // the same line that is filled here.
    auto sand = rollingLine(rng, kSide, 32, floorY, 20, 3);
    fillRidge(cr, sand, kSide, kSide, true, hex(0xe6cf98), hex(0xa08a60));
    for (int i = 0; i < 60; ++i) {
        double x = rng.uniform() * kSide, y = ridgeAt(sand, kSide, x) + rng.range(5, 80);
        cairo_arc(cr, x, y, rng.range(1, 3), 0, 2 * M_PI);
        setColor(cr, hex(0x8a7450), 0.5);
        cairo_fill(cr);
    }
    return sand;
}

// Colour, stripe and direction are drawn once before the loop, which makes the fish read as one
// school; place and size vary per fish. With size 10 they come out between 8 and 12, up to 70
// units sideways and 40 up or down from the centre.
void school(cairo_t* cr, Random& rng, double cx, double cy, double size, int count) {
    Rgb c = hsv(rng.pick(std::vector<double>{40, 20, 200, 280, 55, 330}), 0.75, 0.95);
    Rgb stripe = rng.chance(0.5) ? hex(0xffffff) : hex(0x202030);
    bool left = rng.chance(0.5);
    for (int f = 0; f < count; ++f) {
        fishShape(cr, cx + rng.range(-70, 70), cy + rng.range(-40, 40), size * rng.range(0.8, 1.2), c, stripe, left);
    }
}

// Paints from back to front: sky, sea, cliff, buildings, then the rocks and boat. The hour goes by
// variant % 3 but the mirroring by variant itself, so variant 4 would have the golden hour of
// variant 1 without its flip. A negative variant would index before the array. The unnamed int is
// ignored; it is there because the ten scenes share one signature.
void lighthouseScene(cairo_t* cr, Random& rng, int, int variant) {
    static const Hour hours[] = {Hour::Noon, Hour::Golden, Hour::Night};
    Daylight light = daylight(hours[variant % 3]);
    // Called before anything is painted, so that it applies to the whole scene and not to a part
    // of it.
    if (variant == 1) mirror(cr);
    double horizon = rng.range(250, 280);
    // The sun keeps to the left, at 220 at most, while the cliff's edge is at 300 or more, so the
    // cliff does not cover it. Sky and water are given the same sunX so that the light on the sea
    // agrees with the sun.
    double sunX = rng.range(100, 220);
    skyFor(cr, light, horizon, sunX, rng.range(70, 130), 28, 0.55, rng);
    waterBody(cr, rng, horizon, kSide, seaNear(light), seaFar(light), sunX, shade(light.sunCore, 0.2), 1.0);
    // The cliff on the right, grass on top, the lighthouse and its keeper's house.
    double edge = rng.range(300, 340), top = rng.range(190, 220);
    Rgb rock = lit(hex(0x8a7868), light);
    // The outline runs 5 units past the right and bottom borders, which keeps its soft edge out of
    // the picture. The left face leans in and out around edge, and the top climbs slightly to the
    // right.
    cairo_move_to(cr, edge - 30, kSide + 5);
    cairo_curve_to(cr, edge - 10, 430, edge - 40, 330, edge, top + 30);
    cairo_line_to(cr, edge + 20, top);
    cairo_curve_to(cr, edge + 80, top - 12, kSide - 60, top - 6, kSide + 5, top - 10);
    cairo_line_to(cr, kSide + 5, kSide + 5);
    cairo_close_path(cr);
    Pattern rp(cairo_pattern_create_linear(edge - 40, 0, kSide, 0));
    addStops(rp.get(), {{0, shade(rock, -0.35)}, {0.3, rock}, {1, shade(rock, -0.15)}});
    cairo_set_source(cr, rp.get());
    cairo_fill(cr);
    // Strata of many tones, darker towards the foot, and tufts of thrift on the ledges.
    cairo_save(cr);
    // The fill above used up the path, so the outline is built again as a clip for the strata. The
    // left face must match the first outline point for point. The top is simplified to straight
    // lines; the thin strip this leaves bare is later covered by the grass.
    cairo_move_to(cr, edge - 30, kSide + 5);
    cairo_curve_to(cr, edge - 10, 430, edge - 40, 330, edge, top + 30);
    cairo_line_to(cr, edge + 20, top);
    cairo_line_to(cr, kSide + 5, top - 10);
    cairo_line_to(cr, kSide + 5, kSide + 5);
    cairo_close_path(cr);
    cairo_clip(cr);
    // Bands are 10 to 26 high but start 14 to 30 apart, so some overlap and others let the base
    // rock show between them. Their right end is shifted by up to 20 either way, which tilts the
    // layers. The step of at least 14 also guarantees that the loop ends.
    for (double y = top; y < kSide; y += rng.range(14, 30)) {
        double h = rng.range(10, 26), tiltY = rng.range(-20, 20);
        cairo_move_to(cr, edge - 60, y);
        cairo_line_to(cr, kSide + 10, y + tiltY);
        cairo_line_to(cr, kSide + 10, y + tiltY + h);
        cairo_line_to(cr, edge - 60, y + h);
        cairo_close_path(cr);
        setColor(cr, shade(mix(rock, hex(rng.chance(0.5) ? 0xd0a878 : 0x5a5a70), rng.range(0.3, 0.7)), rng.range(-0.3, 0.2)), 0.8);
        cairo_fill(cr);
    }
    for (int i = 0; i < 10; ++i) {
        double x = rng.range(edge - 20, kSide), y = rng.range(top + 20, kSide - 40);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + rng.range(-12, 12), y + rng.range(40, 110));
        setColor(cr, shade(rock, -0.5), 0.6);
        cairo_set_line_width(cr, rng.range(2, 4));
        cairo_stroke(cr);
    }
    // This shading lies over strata and cracks alike, from a faint white at the top to a third of
    // black at the foot. cairo_paint covers everything within the clip, so it has to happen before
    // the restore below lifts it.
    Pattern fade(cairo_pattern_create_linear(0, top, 0, kSide));
    cairo_pattern_add_color_stop_rgba(fade.get(), 0, 1, 1, 1, 0.15);
    cairo_pattern_add_color_stop_rgba(fade.get(), 1, 0, 0, 0, 0.35);
    cairo_set_source(cr, fade.get());
    cairo_paint(cr);
    cairo_restore(cr);
    for (int i = 0; i < 8; ++i) {
        double x = rng.range(edge, kSide), y = rng.range(top + 40, 470);
        bush(cr, x, y, rng.range(16, 28), lit(hsv(rng.range(90, 130), 0.5, 0.5), light), rng);
        for (int k = 0; k < 4; ++k) {
            cairo_arc(cr, x + rng.range(-10, 10), y - rng.range(4, 12), 2.2, 0, 2 * M_PI);
        }
        setColor(cr, lit(hex(0xf08ab0), light));
        cairo_fill(cr);
    }
    for (int i = 0; i < 22; ++i) {
        double y = rng.range(top + 30, kSide), x = rng.range(edge - 20, kSide);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + rng.range(20, 60), y + rng.range(-5, 10));
        setColor(cr, shade(rock, -0.4), 0.5);
        cairo_set_line_width(cr, rng.range(1.5, 3));
        cairo_stroke(cr);
    }
    // The grass comes after the rock work because it hides the seam between the curved top of the
    // cliff and the straight top of the clip.
    cairo_move_to(cr, edge + 10, top + 4);
    cairo_curve_to(cr, edge + 80, top - 18, kSide - 60, top - 12, kSide + 5, top - 16);
    cairo_line_to(cr, kSide + 5, top + 18);
    cairo_curve_to(cr, kSide - 80, top + 10, edge + 60, top + 22, edge + 10, top + 4);
    setColor(cr, lit(hsv(100, 0.5, 0.6), light));
    cairo_fill(cr);
    double lx = edge + rng.range(70, 100);
    // The house is painted before the tower so that the tower stands in front where they meet.
    // Both get plain day colours and the night flag, unlike the cliff, whose colours have already
    // gone through lit().
    cottage(cr, lx + 34, top - 4, 70, hex(0xf4f0e8), hex(0xb03a30), light.night);
    lighthouse(cr, lx, top, rng.range(170, 200), hex(0xd63a3a), light.night);
    // Rocks at the foot with surf, and a boat heading home.
    for (int i = 0; i < 5; ++i) {
        double x = rng.range(edge - 120, edge + 20), y = rng.range(440, 500), s = rng.range(16, 34);
        cairo_move_to(cr, x - s, y);
        cairo_curve_to(cr, x - s, y - s, x + s, y - s * 1.1, x + s, y);
        cairo_close_path(cr);
        // The shade rises with the order of drawing, from -0.3 for the first rock to +0.1 for the
        // fifth, so rocks that overlap remain distinct.
        setColor(cr, shade(rock, -0.3 + 0.1 * i));
        cairo_fill(cr);
        // The surf line is 2.8 s long against a rock 2 s wide and crosses its flat base, which
        // covers the hard edge where stone meets water.
        cairo_move_to(cr, x - s * 1.4, y);
        cairo_curve_to(cr, x - s * 0.5, y - 6, x + s * 0.5, y + 6, x + s * 1.4, y);
        setColor(cr, hex(0xffffff), 0.85);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    sailBoat(cr, rng.range(60, 200), rng.range(330, 380), rng.range(16, 24), lit(hex(0x7a3b2e), light),
             lit(hex(0xfaf6ee), light), lit(hex(0xf0c060), light));
    gulls(cr, rng, light, horizon - 60, light.night ? 0 : 4);
}

// The same order of work as in lighthouseScene, from far to near, but here it is variant 2 that is
// mirrored. The coast and its houses must be finished before waterBody, since both reach a little
// below the horizon and the sea is painted over that part.
void regattaScene(cairo_t* cr, Random& rng, int, int variant) {
    static const Hour hours[] = {Hour::Morning, Hour::Noon, Hour::Golden};
    Daylight light = daylight(hours[variant % 3]);
    if (variant == 2) mirror(cr);
    double horizon = rng.range(200, 230);
    double sunX = rng.range(300, 440);
    skyFor(cr, light, horizon, sunX, rng.range(60, 110), 26, 0.7, rng);
    // A far coast with a white town.
    auto coast = ridgeLine(rng, kSide, 5, horizon, 30, 0.35);
    // The jitter roughens the coast and only pushes points down. The clamp keeps them from passing
    // the base of the fill at horizon + 2: with the horizon at 215, a point at 214 moved by 3
    // would be at 217, and is held at 216.
    for (double& v : coast) v = std::min(v + rng.range(0, 4), horizon + 1);
    Rgb land = hazed(hsv(110, 0.3, 0.55), light, 0.5);
    fillRidge(cr, coast, kSide, horizon + 2, true, land, shade(land, -0.1));
    for (int i = 0; i < 14; ++i) {
        double x = rng.range(20, 300), y = ridgeAt(coast, kSide, x) + 6;
        cairo_rectangle(cr, x, y - 8, rng.range(5, 10), 8);
        setColor(cr, hazed(hex(0xf4f0e8), light, 0.3));
        cairo_fill(cr);
    }
    waterBody(cr, rng, horizon, kSide, seaNear(light), seaFar(light), sunX, shade(light.sunCore, 0.2), 1.1);
    // The boats, far to near, each with its own sail colours and a wake.
    struct Boat { double x, y, s; };
    std::vector<Boat> boats;
    for (int i = 0; i < 7; ++i) {
        // One number sets both distance and size, so a boat lower in the picture is also larger.
        // Squaring it crowds the boats towards the horizon: t = 0.5 gives only 70 units below it
        // and size 18, while t near 1 gives 235 and 48.
        double t = rng.uniform();
        boats.push_back({rng.range(30, 480), horizon + 15 + t * t * 220, 8 + t * t * 40});
    }
    boats.push_back({rng.range(160, 330), rng.range(420, 450), rng.range(50, 60)});
    // The large boat was added last and may still be higher in the picture than one of the others.
    // Sorting by y paints the nearer boats over the farther ones.
    std::sort(boats.begin(), boats.end(), [](const Boat& a, const Boat& b) { return a.y < b.y; });
    for (const Boat& b : boats) {
        double hue = rng.pick(std::vector<double>{0, 20, 45, 200, 220, 280, 330, 160});
        // The wake trails to the left for four boat sizes. It is drawn before the boat, so the
        // hull covers the end where it begins. The width has a floor of 1 because the smallest
        // boats, at size 8, would get a line of 0.64.
        cairo_move_to(cr, b.x - b.s * 0.9, b.y + 2);
        cairo_curve_to(cr, b.x - b.s * 2, b.y + b.s * 0.1, b.x - b.s * 3, b.y + b.s * 0.05, b.x - b.s * 4, b.y + b.s * 0.2);
        setColor(cr, hex(0xffffff), 0.6);
        cairo_set_line_width(cr, std::max(1.0, b.s * 0.08));
        cairo_stroke(cr);
        sailBoat(cr, b.x, b.y, b.s, lit(rng.chance(0.5) ? hex(0xf4f4f4) : hex(0x1e3a5a), light),
                 lit(hsv(hue, rng.range(0.0, 0.7), 0.97), light), lit(hsv(hue + 30, 0.5, 0.9), light));
    }
    for (int i = 0; i < 3; ++i) {
        // The radius grows with the distance below the horizon: 100 units down gives 5 + 3 = 8. As
        // y points downwards in cairo, the arc from pi to 2 pi is the upper half, so the float
        // seems to sit in the water.
        double x = rng.range(40, 470), y = rng.range(horizon + 40, 400), r = 5 + (y - horizon) * 0.03;
        cairo_arc(cr, x, y, r, M_PI, 2 * M_PI);
        setColor(cr, hex(0xff7a20));
        cairo_fill(cr);
    }
    gulls(cr, rng, light, horizon - 50, 3);
}

// Built on underwater(), whose floor line places whatever grows or lies on the bottom. The surface
// and deep colours are taken with the same index and belong together as pairs. Corals, weeds,
// bottom creatures, fish and bubbles follow in that order, so the fish swim in front of the
// plants.
void reefScene(cairo_t* cr, Random& rng, int, int variant) {
    static const Rgb tops[] = {hex(0x5fd4e0), hex(0x4fb8e8), hex(0x6fe0c0)};
    static const Rgb deeps[] = {hex(0x0b2a5a), hex(0x123a6a), hex(0x0a3a4a)};
    if (variant == 1) mirror(cr);
    auto sand = underwater(cr, rng, tops[variant % 3], deeps[variant % 3], rng.range(420, 450));
    // Coral heads and sea fans along the floor, brightest in front.
    for (int i = 0; i < 9; ++i) {
        // Nine places 56 units apart, each moved by up to 20, fill the width without large gaps or
        // neat spacing. The foot is sunk 10 units below the floor line so that no water shows
        // under a coral.
        double x = 20 + i * 56 + rng.range(-20, 20), y = ridgeAt(sand, kSide, x) + 10;
        Rgb c = hsv(rng.pick(std::vector<double>{350, 15, 320, 40, 285, 25}), 0.6, 0.95);
        if (rng.chance(0.6)) coral(cr, x, y, rng.range(35, 60), c, rng);
        else {
            // A brain coral: a mound with winding grooves.
            double r = rng.range(24, 38);
            cairo_save(cr);
            cairo_translate(cr, x, y);
            cairo_scale(cr, 1, 0.7);
            cairo_arc(cr, 0, 0, r, M_PI, 2 * M_PI);
            // A path keeps the shape it was given even when the transformation is restored. The
            // mound therefore stays squashed to 0.7, while later drawing is back in plain picture
            // units.
            cairo_restore(cr);
            cairo_close_path(cr);
            setColor(cr, c);
            cairo_fill(cr);
            for (int g = 1; g < 4; ++g) {
                cairo_save(cr);
                cairo_translate(cr, x, y);
                cairo_scale(cr, 1, 0.7);
                // The grooves are arcs at a quarter, a half and three quarters of the radius, so
                // 8, 16 and 24 for r = 32. They stop short of pi and 2 pi, clear of the base.
                // Restoring before the stroke keeps the line equally thick all round.
                cairo_arc(cr, 0, 0, r * g / 4, M_PI * 1.05, M_PI * 1.95);
                cairo_restore(cr);
                setColor(cr, shade(c, -0.35), 0.7);
                cairo_set_line_width(cr, 2);
                cairo_stroke(cr);
            }
        }
    }
    for (int i = 0; i < 8; ++i) {
        double x = rng.range(0, kSide);
        seaweed(cr, x, ridgeAt(sand, kSide, x) + 12, rng.range(60, 150), hsv(rng.range(90, 160), 0.6, 0.55), rng);
    }
    for (int i = 0; i < 6; ++i) {
        double x = rng.range(10, kSide - 10), y = ridgeAt(sand, kSide, x) + rng.range(20, 60);
        if (rng.chance(0.5)) starfish(cr, x, y, rng.range(8, 13), hsv(rng.pick(std::vector<double>{15, 40, 330}), 0.7, 0.95), rng.range(0, 1));
        else shell(cr, x, y, rng.range(6, 10), hex(0xfbe0d0));
    }
    // One big fish near the front, schools behind.
    for (int s = 0; s < 3; ++s) school(cr, rng, rng.range(60, 450), rng.range(80, 330), rng.range(8, 14), rng.integer(4, 7));
    fishShape(cr, rng.range(180, 330), rng.range(250, 330), rng.range(30, 40), hsv(rng.range(20, 50), 0.85, 1.0), hex(0xffffff), rng.chance(0.5));
    for (int i = 0; i < 4; ++i) bubbles(cr, rng, rng.range(20, 490), rng.range(250, 420), rng.range(80, 200), 7);
}

// The quay line is the measure for the scene: the sky ends 60 above it, the hills and house fronts
// stand on it and the water starts 10 below it. Variant 2 is the mirrored one.
void harbourScene(cairo_t* cr, Random& rng, int, int variant) {
    static const Hour hours[] = {Hour::Morning, Hour::Dusk, Hour::Noon};
    Daylight light = daylight(hours[variant % 3]);
    if (variant == 2) mirror(cr);
    double quay = rng.range(250, 270);
    skyFor(cr, light, quay - 60, rng.range(300, 440), rng.range(50, 90), 24, 0.5, rng);
    auto hillLine = ridgeLine(rng, kSide, 5, quay - 90, 60, 0.35);
    fillRidge(cr, hillLine, kSide, quay, true, hazed(hsv(110, 0.35, 0.55), light, 0.4), hazed(hsv(110, 0.35, 0.45), light, 0.3));
    // A row of tall narrow harbour houses in many colours along the quay.
    double x = -10;
    // Each house starts where the last one ended, so the row has no gaps. It begins at -10 and
    // goes on until x passes the right border, which lets the houses at both ends run out of the
    // picture.
    while (x < kSide) {
        double w = rng.range(38, 58), h = rng.range(90, 140);
        Rgb wall = hsv(rng.pick(std::vector<double>{10, 30, 45, 200, 160, 350, 20}), rng.range(0.35, 0.6), 0.92);
        // A dim value below 0.85 counts as dark enough for lit windows. The boat cabins further
        // down test the same number, so the two change together; change one and the other must
        // follow.
        houseFront(cr, x, quay, w, h, lit(wall, light), lit(hex(0x8a3a2a), light), light.dim < 0.85, false, rng);
        x += w;
    }
    // The strip reaches from quay - 4 to quay + 10. It covers the feet of the houses and ends
    // exactly where the water begins.
    cairo_rectangle(cr, 0, quay - 4, kSide, 14);
    setColor(cr, lit(hex(0x9a8e80), light));
    cairo_fill(cr);
    waterBody(cr, rng, quay + 10, kSide, seaNear(light), lit(hex(0x3a8aa8), light), rng.range(100, 400),
              shade(light.sunCore, 0.1), 0.7);
    // The houses' colours broken on the water.
    for (int i = 0; i < 120; ++i) {
        double rx = rng.uniform() * kSide, ry = quay + 14 + rng.range(0, 110), w = rng.range(8, 24);
        cairo_rectangle(cr, rx, ry, w, 2.5);
        setColor(cr, lit(hsv(rng.pick(std::vector<double>{10, 30, 45, 200, 160, 350}), 0.5, 0.9), light), 0.35);
        cairo_fill(cr);
    }
    // Fishing boats moored in front, with cabins and masts.
    for (int i = 0; i < 4; ++i) {
        // The size follows the height in the picture: a boat at 360 has s = 25, one at 470 has 47.
        // The remaining measures of the boat are multiples of s and scale with it.
        double bx = 70 + i * 120 + rng.range(-25, 25), by = rng.range(360, 470), s = 25 + (by - 360) * 0.2;
        Rgb hull = lit(hsv(rng.pick(std::vector<double>{0, 210, 140, 45, 200}), 0.7, 0.75), light);
        cairo_move_to(cr, bx - s * 1.5, by - s * 0.5);
        cairo_line_to(cr, bx + s * 1.7, by - s * 0.6);
        cairo_curve_to(cr, bx + s * 1.3, by, bx + s * 0.8, by + s * 0.1, bx - s * 1.1, by + s * 0.05);
        cairo_close_path(cr);
        setColor(cr, hull);
        cairo_fill(cr);
        cairo_rectangle(cr, bx - s * 1.5, by - s * 0.56, s * 3.2, s * 0.14);
        setColor(cr, lit(hex(0xf4f0e8), light));
        cairo_fill(cr);
        // The cabin takes the pale colour still set for the strip along the deck, since a fill
        // clears the path but leaves the source as it is. A colour change put between the two
        // would recolour the cabin.
        cairo_rectangle(cr, bx - s * 0.2, by - s * 1.15, s * 0.8, s * 0.6);
        cairo_fill(cr);
        cairo_rectangle(cr, bx - s * 0.05, by - s * 1.0, s * 0.22, s * 0.22);
        cairo_rectangle(cr, bx + s * 0.3, by - s * 1.0, s * 0.22, s * 0.22);
        setColor(cr, light.dim < 0.85 ? hex(0xffd66b) : hex(0x4a6a8a));
        cairo_fill(cr);
        // Mast and stay are one open line: up from the deck to the masthead, then down to the bow.
        // The width is held at 1 or more so that the rigging of small boats remains visible.
        cairo_move_to(cr, bx - s * 0.8, by - s * 0.5);
        cairo_line_to(cr, bx - s * 0.8, by - s * 2.3);
        cairo_line_to(cr, bx + s * 1.4, by - s * 0.6);
        setColor(cr, lit(hex(0x3a3030), light));
        cairo_set_line_width(cr, std::max(1.0, s * 0.05));
        cairo_stroke(cr);
        cairo_move_to(cr, bx - s * 0.8, by - s * 2.3);
        cairo_line_to(cr, bx - s * 0.3, by - s * 2.15);
        cairo_line_to(cr, bx - s * 0.8, by - s * 2.0);
        setColor(cr, hsv(rng.range(0, 360), 0.8, 0.9));
        cairo_fill(cr);
        // Its reflection.
        cairo_rectangle(cr, bx - s * 1.3, by + s * 0.1, s * 2.8, s * 0.4);
        setColor(cr, hull, 0.25);
        cairo_fill(cr);
    }
    // Bollards and a coil of rope on the near quay.
    cairo_rectangle(cr, 0, kSide - 24, kSide, 30);
    setColor(cr, lit(hex(0x8a8074), light));
    cairo_fill(cr);
    // The bollards end 4 units below the top of the near quay, so they stand on it and do not
    // float at its edge. The random step gives them uneven spacing.
    for (double bx = 40; bx < kSide; bx += rng.range(120, 170)) {
        roundedRect(cr, bx - 9, kSide - 44, 18, 24, 6);
        setColor(cr, lit(hex(0x2a2a30), light));
        cairo_fill(cr);
    }
    gulls(cr, rng, light, quay - 120, 5);
}

// Three layers meet at the shore: water down to 330, sand laid over its lower end, and surf along
// the line where the sand starts. After that the props go on the sand. Variant 1 is mirrored.
void beachScene(cairo_t* cr, Random& rng, int, int variant) {
    static const Hour hours[] = {Hour::Noon, Hour::Morning, Hour::Golden};
    Daylight light = daylight(hours[variant % 3]);
    if (variant == 1) mirror(cr);
    double horizon = rng.range(190, 220);
    double sunX = rng.range(80, 430);
    skyFor(cr, light, horizon, sunX, rng.range(60, 110), 26, 0.5, rng);
    waterBody(cr, rng, horizon, 330, mix(seaNear(light), hex(0x2ac0c0), 0.4), seaFar(light), sunX,
              shade(light.sunCore, 0.2), 0.8);
    // The wet edge, the surf and the dry sand.
    auto sand = rollingLine(rng, kSide, 32, rng.range(300, 320), 12, 2);
    Rgb dry = lit(hex(0xf4dca8), light);
    fillRidge(cr, sand, kSide, kSide, true, lit(hex(0xd8bc88), light), dry);
    // The surf follows the same line that edges the sand, so it needs to be drawn after the fill
    // and before the things that lie on the beach.
    foamLine(cr, rng, sand, 4, 0.9);
    for (int i = 0; i < 200; ++i) {
        double x = rng.uniform() * kSide, y = rng.range(330, kSide);
        cairo_arc(cr, x, y, rng.range(0.8, 2), 0, 2 * M_PI);
        setColor(cr, shade(dry, rng.chance(0.5) ? -0.2 : 0.2), 0.6);
        cairo_fill(cr);
    }
    // Parasols with towels in their shade.
    for (int i = 0; i < 3; ++i) {
        // Parasols lower on the beach are larger: py = 380 gives r = 40 and py = 460 gives 64.
        // Shadow, towel, pole and canopy are all measured in r.
        double px = 80 + i * 160 + rng.range(-30, 30), py = rng.range(380, 460), r = 40 + (py - 380) * 0.3;
        double hue = rng.pick(std::vector<double>{0, 200, 45, 330, 160});
        cairo_save(cr);
        cairo_translate(cr, px + r * 0.3, py + r * 0.15);
        cairo_scale(cr, 1, 0.28);
        cairo_arc(cr, 0, 0, r * 0.9, 0, 2 * M_PI);
        cairo_restore(cr);
        setColor(cr, hex(0x000000), 0.15);
        cairo_fill(cr);
        cairo_save(cr);
        cairo_translate(cr, px + r * 0.3, py + r * 0.1);
        // Turning the frame and not the shapes keeps the three stripes parallel to the towel. They
        // start at -0.15, -0.05 and 0.05 r and are 0.04 r high, so they stay within the towel's
        // height of 0.3 r.
        cairo_rotate(cr, rng.range(-0.2, 0.2));
        cairo_rectangle(cr, -r * 0.35, -r * 0.15, r * 0.7, r * 0.3);
        setColor(cr, lit(hsv(hue + 120, 0.6, 0.9), light));
        cairo_fill(cr);
        for (int s = 0; s < 3; ++s) cairo_rectangle(cr, -r * 0.35, -r * 0.15 + s * r * 0.1, r * 0.7, r * 0.04);
        setColor(cr, hex(0xffffff), 0.8);
        cairo_fill(cr);
        cairo_restore(cr);
        cairo_move_to(cr, px, py + r * 0.2);
        // The pole ends at 0.9 r, a little above the rim at 0.82 r. The canopy is drawn over it
        // and hides the tip.
        cairo_line_to(cr, px, py - r * 0.9);
        setColor(cr, hex(0x6a5a4a));
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        // The canopy: a dome over a scalloped rim, in alternating gores.
        double apexY = py - r * 1.3, rimY = py - r * 0.82;
        cairo_save(cr);
        cairo_move_to(cr, px - r, rimY);
        cairo_curve_to(cr, px - r * 0.8, apexY + r * 0.1, px - r * 0.3, apexY, px, apexY);
        cairo_curve_to(cr, px + r * 0.3, apexY, px + r * 0.8, apexY + r * 0.1, px + r, rimY);
        // The rim runs back from right to left in eight scallops, each a quarter of r wide. For px
        // = 80 and r = 40 the path is at 120 when the loop starts, k = 7 takes it to 110 and k = 0
        // to 40, the left end of the dome.
        for (int k = 7; k >= 0; --k) {
            double xa = px - r + k * r / 4;
            cairo_curve_to(cr, xa + r * 0.2, rimY + r * 0.12, xa + r * 0.05, rimY + r * 0.12, xa, rimY);
        }
        cairo_close_path(cr);
        cairo_clip(cr);
        // The gores are plain triangles from above the apex to below the scallops, and together
        // they are 2.2 r wide, more than the canopy. The clip cuts them to its shape, so their
        // outer edges need no care.
        for (int k = 0; k < 8; ++k) {
            cairo_move_to(cr, px, apexY - 4);
            cairo_line_to(cr, px - r * 1.1 + k * r * 2.2 / 8, rimY + r * 0.2);
            cairo_line_to(cr, px - r * 1.1 + (k + 1) * r * 2.2 / 8, rimY + r * 0.2);
            cairo_close_path(cr);
            setColor(cr, lit(k % 2 ? hsv(hue, 0.75, 0.95) : hex(0xfaf6ee), light));
            cairo_fill(cr);
        }
        Pattern dome(cairo_pattern_create_linear(px - r, 0, px + r, 0));
        cairo_pattern_add_color_stop_rgba(dome.get(), 0, 1, 1, 1, 0.2);
        cairo_pattern_add_color_stop_rgba(dome.get(), 1, 0, 0, 0, 0.25);
        cairo_set_source(cr, dome.get());
        cairo_paint(cr);
        cairo_restore(cr);
    }
    // A beach ball, a bucket and a sand castle.
    double bx = rng.range(60, 450), by = rng.range(470, 495), br = 14;
    // The wedges are drawn around 0, 0 in the frame drawRound provides, not at bx, by. Moving to
    // the centre first makes the arc add the straight side of the wedge. Six wedges of 60 degrees
    // also step the hue by 60, once round the colour circle.
    drawRound(cr, bx, by, [&] {
        for (int s = 0; s < 6; ++s) {
            cairo_move_to(cr, 0, 0);
            cairo_arc(cr, 0, 0, br, s * M_PI / 3, (s + 1) * M_PI / 3);
            cairo_close_path(cr);
            setColor(cr, lit(hsv(s * 60, 0.8, 1.0), light));
            cairo_fill(cr);
        }
    });
    double cx = rng.range(200, 320), cy = rng.range(480, 500);
    Rgb castle = lit(hex(0xd8b478), light);
    cairo_rectangle(cr, cx - 30, cy - 26, 60, 26);
    // The towers reach 2 units into the wall below and stick out 2 units beyond it at either side.
    // Filled together with the wall in one colour, they show no joint.
    for (int t = 0; t < 3; ++t) cairo_rectangle(cr, cx - 32 + t * 24, cy - 44, 16, 20);
    setColor(cr, castle);
    cairo_fill(cr);
    cairo_rectangle(cr, cx - 6, cy - 14, 12, 14);
    setColor(cr, shade(castle, -0.3));
    cairo_fill(cr);
    cairo_move_to(cr, cx + 12, cy - 44);
    cairo_line_to(cr, cx + 12, cy - 62);
    setColor(cr, hex(0x5a4a3a));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_move_to(cr, cx + 12, cy - 62);
    cairo_line_to(cr, cx + 24, cy - 58);
    cairo_line_to(cr, cx + 12, cy - 54);
    setColor(cr, hex(0xe03030));
    cairo_fill(cr);
    for (int i = 0; i < 5; ++i) shell(cr, rng.range(10, 500), rng.range(340, 510), rng.range(5, 8), hex(0xfbe0d0));
    // The boat is at most 60 below the horizon, so at 280 or higher, which keeps it on the water
    // above the sand's base line of 300 to 320.
    sailBoat(cr, rng.range(60, 450), horizon + rng.range(20, 60), 12, hex(0xf4f4f4), hex(0xfaf6ee), hex(0xe8e0d0));
    gulls(cr, rng, light, horizon - 40, 3);
}

// A whale's tail rising from the sea as the whale dives, and another whale's spout far off.
void whaleScene(cairo_t* cr, Random& rng, int, int variant) {
    static const Hour hours[] = {Hour::Golden, Hour::Morning, Hour::Dusk};
    Daylight light = daylight(hours[variant % 3]);
    if (variant == 1) mirror(cr);
    double horizon = rng.range(220, 250);
    double sunX = rng.range(90, 200);
    skyFor(cr, light, horizon, sunX, horizon - rng.range(60, 110), 32, 0.45, rng);
    waterBody(cr, rng, horizon, kSide, seaNear(light), seaFar(light), sunX, shade(light.sunCore, 0.2), 1.0);
    Rgb skin = lit(hex(0x3a4a5e), light);
    double tx = rng.range(280, 360), ty = rng.range(380, 410), s = rng.range(110, 130);
    // The tail stock, then the two flukes.
    cairo_move_to(cr, tx - s * 0.18, ty + 6);
    cairo_curve_to(cr, tx - s * 0.14, ty - s * 0.4, tx - s * 0.08, ty - s * 0.6, tx - s * 0.05, ty - s * 0.75);
    cairo_line_to(cr, tx + s * 0.05, ty - s * 0.75);
    cairo_curve_to(cr, tx + s * 0.1, ty - s * 0.6, tx + s * 0.16, ty - s * 0.4, tx + s * 0.2, ty + 6);
    cairo_close_path(cr);
    Pattern stock(cairo_pattern_create_linear(tx - s * 0.2, 0, tx + s * 0.2, 0));
    addStops(stock.get(), {{0, shade(skin, 0.15)}, {1, shade(skin, -0.35)}});
    cairo_set_source(cr, stock.get());
    cairo_fill(cr);
    // The outline starts under the middle, goes out to the left tip, back to a notch at 0.9 s, and
    // then repeats the left side with the signs changed. Alter both halves together. Its lower
    // edge at 0.7 s overlaps the stock, which ends at 0.75 s.
    cairo_move_to(cr, tx, ty - s * 0.7);
    cairo_curve_to(cr, tx - s * 0.3, ty - s * 0.72, tx - s * 0.6, ty - s * 0.85, tx - s * 0.8, ty - s * 1.15);
    cairo_curve_to(cr, tx - s * 0.6, ty - s * 1.1, tx - s * 0.3, ty - s * 1.02, tx - s * 0.12, ty - s * 1.0);
    cairo_curve_to(cr, tx - s * 0.04, ty - s * 0.98, tx, ty - s * 0.93, tx, ty - s * 0.9);
    cairo_curve_to(cr, tx, ty - s * 0.93, tx + s * 0.04, ty - s * 0.98, tx + s * 0.12, ty - s * 1.0);
    cairo_curve_to(cr, tx + s * 0.3, ty - s * 1.02, tx + s * 0.6, ty - s * 1.1, tx + s * 0.8, ty - s * 1.15);
    cairo_curve_to(cr, tx + s * 0.6, ty - s * 0.85, tx + s * 0.3, ty - s * 0.72, tx, ty - s * 0.7);
    cairo_close_path(cr);
    Pattern fluke(cairo_pattern_create_linear(0, ty - s * 1.15, 0, ty - s * 0.7));
    addStops(fluke.get(), {{0, shade(skin, 0.2)}, {1, shade(skin, -0.25)}});
    cairo_set_source(cr, fluke.get());
    cairo_fill(cr);
    // Pale markings under the flukes and water streaming off them.
    for (int i = 0; i < 6; ++i) {
        double fx = tx + rng.range(-s * 0.6, s * 0.6), fy = ty - s * rng.range(0.8, 0.95);
        cairo_arc(cr, fx, fy, rng.range(2, 5), 0, 2 * M_PI);
        setColor(cr, lit(hex(0xe8ecf0), light), 0.6);
        cairo_fill(cr);
    }
    for (int i = 0; i < 20; ++i) {
        // The streams start higher the farther out they are, following the rise of the flukes: 60
        // units from the middle adds 12. Their spread of 0.75 s stays just inside the tips at 0.8
        // s.
        double fx = tx + rng.range(-s * 0.75, s * 0.75), fy = ty - s * 0.85 + std::abs(fx - tx) * -0.2;
        double len = rng.range(20, 90);
        cairo_move_to(cr, fx, fy);
        cairo_line_to(cr, fx + rng.range(-3, 3), fy + len);
        setColor(cr, hex(0xeaf8ff), rng.range(0.4, 0.8));
        cairo_set_line_width(cr, rng.range(1, 2.5));
        cairo_stroke(cr);
    }
    // The rings widen and fade together: for s = 120 the radii are 42, 66 and 90, with alpha 0.7,
    // 0.5 and 0.3. They are flattened to 0.22 to lie on the water.
    for (int i = 0; i < 3; ++i) {
        cairo_save(cr);
        cairo_translate(cr, tx, ty + 8);
        cairo_scale(cr, 1, 0.22);
        cairo_arc(cr, 0, 0, s * (0.35 + 0.2 * i), 0, 2 * M_PI);
        cairo_restore(cr);
        setColor(cr, hex(0xffffff), 0.7 - 0.2 * i);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    // A second whale blowing, far out.
    double wx = rng.range(60, 200), wy = horizon + rng.range(30, 50);
    cairo_save(cr);
    cairo_translate(cr, wx, wy);
    cairo_scale(cr, 1, 0.25);
    cairo_arc(cr, 0, 0, 26, M_PI, 2 * M_PI);
    cairo_restore(cr);
    setColor(cr, skin);
    cairo_fill(cr);
    for (int i = 0; i < 14; ++i) {
        // With y pointing down, -pi / 2 is straight up, and the puffs stray about half a radian to
        // either side. The sideways part is cut to 0.6, which makes a narrow plume; a puff at d =
        // 30 going straight up sits 38 above the whale's waterline.
        double a = -M_PI / 2 + rng.range(-0.5, 0.5), d = rng.range(5, 34);
        glow(cr, wx + 4 + std::cos(a) * d * 0.6, wy - 8 + std::sin(a) * d, rng.range(4, 9), hex(0xffffff), 0.6);
    }
    gulls(cr, rng, light, horizon - 40, 3);
}

// The island is laid out from its centre ix, iy and half its width, iw. Shallow water, sand, palms
// and hut are painted in that order, each partly over the one before. Variant 1 is mirrored, and
// variant 2, the night, has a lit hut and no gulls.
void islandScene(cairo_t* cr, Random& rng, int, int variant) {
    static const Hour hours[] = {Hour::Noon, Hour::Golden, Hour::Night};
    Daylight light = daylight(hours[variant % 3]);
    if (variant == 1) mirror(cr);
    double horizon = rng.range(200, 230);
    double sunX = rng.range(320, 440);
    skyFor(cr, light, horizon, sunX, rng.range(60, 110), 30, 0.45, rng);
    waterBody(cr, rng, horizon, kSide, seaNear(light), seaFar(light), sunX, shade(light.sunCore, 0.2), 0.9);
    // The island: a shallow turquoise ring, a sand bank, palms and a hut.
    double ix = rng.range(180, 260), iy = rng.range(330, 350), iw = rng.range(170, 210);
    cairo_save(cr);
    cairo_translate(cr, ix, iy + 8);
    cairo_scale(cr, 1, 0.22);
    cairo_arc(cr, 0, 0, iw * 1.25, 0, 2 * M_PI);
    cairo_restore(cr);
    setColor(cr, light.night ? hex(0x2a5a6a) : lit(hex(0x5ee0d0), light), 0.75);
    cairo_fill(cr);
    cairo_move_to(cr, ix - iw, iy + 8);
    cairo_curve_to(cr, ix - iw * 0.6, iy - 30, ix + iw * 0.5, iy - 36, ix + iw, iy + 8);
    cairo_close_path(cr);
    Pattern sand(cairo_pattern_create_linear(0, iy - 36, 0, iy + 8));
    addStops(sand.get(), {{0, lit(hex(0xf8e2b0), light)}, {1, lit(hex(0xd8b880), light)}});
    cairo_set_source(cr, sand.get());
    cairo_fill(cr);
    Rgb leaves = light.night ? hex(0x1a3a2a) : lit(hex(0x2f9a4a), light);
    // The palms' feet lie a few units below the curve of the sand, so they stand on the bank and
    // not on its outline. The hut fits between the second and third trunk: for iw = 170 its roof
    // spans 15.5 to 75.5 from the centre, with trunks at 8.5 and 76.5.
    palmTree(cr, ix - iw * 0.3, iy - 16, rng.range(130, 160), 0.35, leaves);
    palmTree(cr, ix + iw * 0.05, iy - 20, rng.range(150, 180), -0.15, shade(leaves, -0.1));
    palmTree(cr, ix + iw * 0.45, iy - 10, rng.range(90, 110), 0.25, shade(leaves, 0.1));
    // A thatched hut.
    double hx = ix + iw * 0.15, hy = iy - 16;
    cairo_rectangle(cr, hx, hy - 26, 40, 26);
    setColor(cr, lit(hex(0xa07848), light));
    cairo_fill(cr);
    cairo_move_to(cr, hx - 10, hy - 24);
    cairo_line_to(cr, hx + 20, hy - 50);
    cairo_line_to(cr, hx + 50, hy - 24);
    cairo_close_path(cr);
    setColor(cr, lit(hex(0xd8b060), light));
    cairo_fill(cr);
    cairo_rectangle(cr, hx + 14, hy - 18, 12, 18);
    setColor(cr, light.night ? hex(0xffc860) : hex(0x4a3020));
    cairo_fill(cr);
    if (light.night) glow(cr, hx + 20, hy - 10, 40, hex(0xffb040), 0.5);
    // A canoe on the near water.
    rowBoat(cr, rng.range(80, 420), rng.range(430, 470), rng.range(30, 40), lit(hex(0x8a5a3a), light));
    gulls(cr, rng, light, horizon - 40, light.night ? 0 : 3);
}

void pierScene(cairo_t* cr, Random& rng, int, int variant) {
    static const Hour hours[] = {Hour::Dusk, Hour::Golden, Hour::Night};
    Daylight light = daylight(hours[variant % 3]);
    if (variant == 1) mirror(cr);
    double horizon = rng.range(250, 280);
    double sunX = rng.range(330, 420);
    // The sun may stand only 30 above the horizon with a radius of 36. The part that falls below
    // is covered by the water painted next, which gives a setting sun.
    skyFor(cr, light, horizon, sunX, horizon - rng.range(30, 70), 36, 0.5, rng);
    waterBody(cr, rng, horizon, kSide, seaNear(light), seaFar(light), sunX, shade(light.sunCore, 0.2), 1.0);
    // The pier runs from the bottom left out to a pavilion near the horizon.
    double ex = rng.range(140, 200), ey = horizon + 30;
    Rgb wood = lit(hex(0x7a5a40), light);
    double nearL = -60, nearR = 170;
    // Maps a place on the deck to the picture: t runs from 0 at the viewer to 1 at the pavilion,
    // side is -1 or 1 for the left or right edge. The deck narrows from 230 wide to 12. With ex =
    // 170, ey = 300 and kSide = 512, t = 0.5 gives 52 and 173 at y = 411.
    auto at = [&](double t, double side) {
        double x = (side < 0 ? nearL : nearR) + ((ex + side * 6) - (side < 0 ? nearL : nearR)) * t;
        double y = kSide + 10 + (ey - kSide - 10) * t;
        return std::pair<double, double>{x, y};
    };
    // Legs under the deck.
    for (double t = 0.05; t < 1.0; t += 0.07) {
        for (int side : {-1, 1}) {
            auto [x, y] = at(t, side);
            double legH = 60 * (1 - t) + 6;
            cairo_rectangle(cr, x - (1 - t) * 4, y, (1 - t) * 8 + 1.5, legH);
        }
    }
    setColor(cr, shade(wood, -0.4));
    cairo_fill(cr);
    auto [l0x, l0y] = at(0, -1);
    auto [r0x, r0y] = at(0, 1);
    auto [l1x, l1y] = at(1, -1);
    auto [r1x, r1y] = at(1, 1);
    cairo_move_to(cr, l0x, l0y);
    cairo_line_to(cr, l1x, l1y);
    cairo_line_to(cr, r1x, r1y);
    cairo_line_to(cr, r0x, r0y);
    cairo_close_path(cr);
    Pattern deck(cairo_pattern_create_linear(0, ey, 0, kSide));
    addStops(deck.get(), {{0, shade(wood, -0.1)}, {1, shade(wood, 0.15)}});
    cairo_set_source(cr, deck.get());
    cairo_fill(cr);
    for (double t = 0; t < 1.0; t += 0.035) {
        auto [ax, ay] = at(t, -1);
        auto [bx, by] = at(t, 1);
        cairo_move_to(cr, ax, ay);
        cairo_line_to(cr, bx, by);
    }
    setColor(cr, shade(wood, -0.35), 0.6);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // Railings and lamps along the right edge.
    for (double t = 0; t < 1.0; t += 0.12) {
        auto [x, y] = at(t, 1);
        double h = 90 * (1 - t) + 12;
        streetLamp(cr, x, y, h, light.dim < 0.9);
    }
    cairo_move_to(cr, r0x, r0y - 40);
    cairo_line_to(cr, r1x, r1y - 6);
    setColor(cr, shade(wood, -0.3));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The pavilion at the end.
    cairo_rectangle(cr, ex - 26, ey - 22, 52, 22);
    setColor(cr, lit(hex(0xf0e8dc), light));
    cairo_fill(cr);
    cairo_move_to(cr, ex - 32, ey - 22);
    cairo_curve_to(cr, ex - 20, ey - 34, ex - 6, ey - 42, ex, ey - 50);
    cairo_curve_to(cr, ex + 6, ey - 42, ex + 20, ey - 34, ex + 32, ey - 22);
    cairo_close_path(cr);
    setColor(cr, lit(hex(0x3a7a6a), light));
    cairo_fill(cr);
    for (int i = 0; i < 4; ++i) {
        cairo_rectangle(cr, ex - 20 + i * 11, ey - 16, 6, 10);
    }
    setColor(cr, light.dim < 0.9 ? hex(0xffd66b) : hex(0x5a7a9a));
    cairo_fill(cr);
    gulls(cr, rng, light, horizon - 60, light.night ? 0 : 4);
}

// A dolphin leaping along an arc, drawn in its own frame: nose to the right.
void dolphin(cairo_t* cr, double x, double y, double s, double angle, Rgb c) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    // A short beak under a rounded forehead, which tells a dolphin from a shark.
    cairo_move_to(cr, s * 1.25, s * 0.03);
    cairo_curve_to(cr, s * 1.12, -s * 0.03, s * 0.98, -s * 0.05, s * 0.9, -s * 0.09);
    cairo_curve_to(cr, s * 0.84, -s * 0.3, s * 0.55, -s * 0.34, s * 0.2, -s * 0.3);
    cairo_curve_to(cr, -s * 0.3, -s * 0.26, -s * 0.7, -s * 0.12, -s * 0.95, -s * 0.02);
    cairo_line_to(cr, -s * 1.25, -s * 0.22);
    cairo_curve_to(cr, -s * 1.2, -s * 0.05, -s * 1.2, s * 0.05, -s * 1.3, s * 0.2);
    cairo_line_to(cr, -s * 0.95, s * 0.06);
    cairo_curve_to(cr, -s * 0.5, s * 0.2, s * 0.3, s * 0.24, s * 0.85, s * 0.08);
    cairo_curve_to(cr, s * 0.95, s * 0.06, s * 1.1, s * 0.06, s * 1.25, s * 0.03);
    cairo_close_path(cr);
    // The gradient is set while the frame is turned, so the dark back and pale belly turn with the
    // animal and do not stay level with the picture.
    Pattern p(cairo_pattern_create_linear(0, -s * 0.3, 0, s * 0.22));
    addStops(p.get(), {{0, shade(c, -0.15)}, {0.6, c}, {1, shade(c, 0.45)}});
    cairo_set_source(cr, p.get());
    cairo_fill(cr);
    // Dorsal fin and flipper.
    cairo_move_to(cr, s * 0.1, -s * 0.29);
    cairo_curve_to(cr, s * 0.0, -s * 0.42, -s * 0.18, -s * 0.52, -s * 0.32, -s * 0.52);
    cairo_curve_to(cr, -s * 0.22, -s * 0.42, -s * 0.2, -s * 0.33, -s * 0.26, -s * 0.25);
    cairo_close_path(cr);
    cairo_move_to(cr, s * 0.35, s * 0.12);
    cairo_line_to(cr, s * 0.1, s * 0.4);
    cairo_line_to(cr, s * 0.15, s * 0.14);
    cairo_close_path(cr);
    setColor(cr, shade(c, -0.2));
    cairo_fill(cr);
    cairo_arc(cr, s * 0.78, -s * 0.1, s * 0.035, 0, 2 * M_PI);
    setColor(cr, hex(0x101018));
    cairo_fill(cr);
    cairo_restore(cr);
}

void dolphinScene(cairo_t* cr, Random& rng, int, int variant) {
    static const Hour hours[] = {Hour::Morning, Hour::Golden, Hour::Noon};
    Daylight light = daylight(hours[variant % 3]);
    if (variant == 2) mirror(cr);
    double horizon = rng.range(260, 290);
    double sunX = rng.range(80, 200);
    skyFor(cr, light, horizon, sunX, rng.range(70, 130), 30, 0.5, rng);
    waterBody(cr, rng, horizon, kSide, seaNear(light), seaFar(light), sunX, shade(light.sunCore, 0.2), 1.0);
    Rgb c = lit(hex(0x5a84b8), light);
    // Three dolphins, one high in its leap, one diving, one just breaking the surface.
    double cx = rng.range(220, 300);
    struct Leap { double x, y, s, a; };
    // The angles tell the phases apart: -0.35 rises gently, 0.45 heads down and -0.7 comes up
    // steeply. The outer two are placed from cx, so the group keeps its spacing wherever it lands.
    Leap leaps[] = {{cx, rng.range(300, 330), rng.range(80, 95), -0.35},
                    {cx + 140, rng.range(360, 380), rng.range(60, 70), 0.45},
                    {cx - 150, rng.range(400, 420), rng.range(55, 65), -0.7}};
    for (const Leap& l : leaps) {
        dolphin(cr, l.x, l.y, l.s, l.a, c);
        // Splash where it left the water and drops along its path.
        double sx = l.x - std::cos(l.a) * l.s * 1.6, sy = l.y + l.s * 0.9;
        for (int i = 0; i < 10; ++i) {
            double a = -M_PI / 2 + rng.range(-1.1, 1.1), d = rng.range(4, l.s * 0.4);
            cairo_arc(cr, sx + std::cos(a) * d, sy + std::sin(a) * d * 0.8, rng.range(1.5, 3.5), 0, 2 * M_PI);
        }
        setColor(cr, hex(0xffffff), 0.85);
        cairo_fill(cr);
        cairo_save(cr);
        cairo_translate(cr, sx, sy + 4);
        cairo_scale(cr, 1, 0.25);
        cairo_arc(cr, 0, 0, l.s * 0.45, 0, 2 * M_PI);
        cairo_restore(cr);
        setColor(cr, hex(0xffffff), 0.7);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    }
    sailBoat(cr, rng.range(60, 450), horizon + 14, 10, hex(0xf4f4f4), lit(hex(0xfaf6ee), light), lit(hex(0xe8e0d0), light));
    gulls(cr, rng, light, horizon - 60, 3);
}

// Another scene on underwater(), with a lower floor than the reef that leaves room for the turtle.
// Plants are painted before it and stay behind. Its parts then go from the bottom up: flippers,
// head, shell, plates.
void turtleScene(cairo_t* cr, Random& rng, int, int variant) {
    static const Rgb tops[] = {hex(0x6fe0d0), hex(0x58c0f0), hex(0x80e8b0)};
    static const Rgb deeps[] = {hex(0x0a3a5a), hex(0x0b2a60), hex(0x0a4050)};
    if (variant == 1) mirror(cr);
    auto sand = underwater(cr, rng, tops[variant % 3], deeps[variant % 3], rng.range(450, 470));
    for (int i = 0; i < 10; ++i) {
        double x = rng.range(0, kSide);
        seaweed(cr, x, ridgeAt(sand, kSide, x) + 12, rng.range(80, 200), hsv(rng.range(90, 150), 0.6, 0.5), rng);
    }
    for (int i = 0; i < 4; ++i) {
        double x = rng.range(20, 490);
        coral(cr, x, ridgeAt(sand, kSide, x) + 10, rng.range(25, 40), hsv(rng.pick(std::vector<double>{350, 20, 300}), 0.55, 0.9), rng);
    }
    // The turtle from above and a little below: flippers, shell of plates, head.
    double tx = rng.range(220, 290), ty = rng.range(230, 270), s = rng.range(85, 100), turn = rng.range(-0.4, 0.1);
    Rgb skin = hex(0x8aa060), plate = hex(0x7a5a30);
    cairo_save(cr);
    cairo_translate(cr, tx, ty);
    // The squash must stand before the rotation in the code. Points are then turned first and
    // flattened after, so it acts along the picture's height whatever the turn; the other order
    // would skew with the animal.
    cairo_scale(cr, 1, kRound);
    cairo_rotate(cr, turn);
    for (int side : {-1, 1}) {
        for (int fore : {0, 1}) {
            cairo_save(cr);
            // Multiplying both offset and angle by side mirrors the flippers across the body. The
            // circle is centred at 0.6, not 0, so the ellipse extends mostly outward from its
            // joint: for s = 90 a fore flipper reaches about 101 out and 25 in. The shell drawn
            // later hides the inner ends.
            cairo_translate(cr, fore ? s * 0.45 : -s * 0.55, side * s * 0.45);
            cairo_rotate(cr, side * (fore ? 0.7 : 2.4));
            cairo_scale(cr, s * (fore ? 0.7 : 0.35), s * (fore ? 0.2 : 0.16));
            cairo_arc(cr, 0.6, 0, 1, 0, 2 * M_PI);
            cairo_restore(cr);
            setColor(cr, skin);
            cairo_fill(cr);
        }
    }
    cairo_save(cr);
    // The head spans 0.56 s to 1.08 s and the shell reaches 0.7 s, so the back of the head is
    // tucked under it.
    cairo_translate(cr, s * 0.82, 0);
    cairo_scale(cr, s * 0.26, s * 0.2);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    setColor(cr, shade(skin, 0.1));
    cairo_fill(cr);
    cairo_arc(cr, s * 0.92, -s * 0.08, s * 0.04, 0, 2 * M_PI);
    cairo_arc(cr, s * 0.92, s * 0.08, s * 0.04, 0, 2 * M_PI);
    setColor(cr, hex(0x101010));
    cairo_fill(cr);
    cairo_save(cr);
    cairo_scale(cr, s * 0.7, s * 0.55);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    // The gradient is made after the restore because its numbers are in the turtle's own units.
    // Inside the scaled frame they would be multiplied by s a second time. The offset inner point
    // moves the highlight off the middle.
    Pattern shellP(cairo_pattern_create_radial(-s * 0.2, -s * 0.2, 0, 0, 0, s * 0.7));
    addStops(shellP.get(), {{0, shade(plate, 0.35)}, {1, shade(plate, -0.3)}});
    cairo_set_source(cr, shellP.get());
    cairo_fill(cr);
    // Six plates 60 degrees apart sit on an ellipse of 0.38 s by 0.3 s, well within the shell's
    // 0.7 s by 0.55 s, with a seventh in the middle. They form a single path, and
    // cairo_fill_preserve keeps it so that the outline can be stroked from the same shapes.
    for (int i = 0; i < 6; ++i) {
        double a = i * M_PI / 3;
        cairo_save(cr);
        cairo_translate(cr, std::cos(a) * s * 0.38, std::sin(a) * s * 0.3);
        starPath(cr, 0, 0, s * 0.14, s * 0.13, 6, 0);
        cairo_restore(cr);
    }
    starPath(cr, 0, 0, s * 0.17, s * 0.16, 6, 0);
    setColor(cr, shade(plate, 0.3), 0.55);
    cairo_fill_preserve(cr);
    setColor(cr, shade(plate, -0.45), 0.8);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_restore(cr);
    for (int s2 = 0; s2 < 2; ++s2) school(cr, rng, rng.range(60, 450), rng.range(70, 160), rng.range(7, 11), rng.integer(5, 8));
    for (int i = 0; i < 4; ++i) bubbles(cr, rng, rng.range(20, 490), rng.range(300, 440), rng.range(80, 200), 7);
    for (int i = 0; i < 5; ++i) {
        double x = rng.range(10, kSide - 10), y = ridgeAt(sand, kSide, x) + rng.range(15, 40);
        starfish(cr, x, y, rng.range(7, 11), hsv(rng.pick(std::vector<double>{15, 40, 330}), 0.7, 0.95), rng.range(0, 1));
    }
}

} // namespace

// The table is static, so the span handed out stays valid after the call and repeated calls see
// the same rows. The span takes its length from the array, so a new scene needs just a row here.
std::span<const Subject> seaSubjects() {
    static const Subject subjects[] = {
        {"a lighthouse on a cliff", lighthouseScene},
        {"sailing boats", regattaScene},
        {"a coral reef under water", reefScene},
        {"a harbour", harbourScene},
        {"a beach with parasols", beachScene},
        {"a whale diving", whaleScene},
        {"a palm island", islandScene},
        {"a pier with lamps", pierScene},
        {"dolphins leaping", dolphinScene},
        {"a sea turtle under water", turtleScene},
    };
    return subjects;
}

} // namespace tessavel::art
