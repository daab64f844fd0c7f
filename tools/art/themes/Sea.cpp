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
// At night the far water takes a fixed colour and skips the lighting, as the near water does. By
// day the lit blue is mixed with the light's horizon colour at 0.3, so that the water at the
// horizon leans towards the sky it meets.
Rgb seaFar(const Daylight& light) {
    return light.night ? hex(0x30507e) : mix(lit(hex(0x4fb0d0), light), light.horizon, 0.3);
}

// Scatters birds over the sky between y 40 and maxY. Scenes pass a maxY some way above their
// horizon, the lowest possible being 130 in the harbour, so the range stays the right way round. A
// count of 0 draws nothing and takes nothing from rng; scenes that can fall at night use that to
// leave the gulls out.
void gulls(cairo_t* cr, Random& rng, const Daylight& light, double maxY, int count) {
    for (int i = 0; i < count; ++i) {
        bird(cr, rng.range(30, kSide - 30), rng.range(40, maxY), rng.range(10, 22), light.night ? hex(0xd0d8ff) : hex(0x34343f));
    }
}

// A line of surf where the water meets rock or sand.
void foamLine(cairo_t* cr, Random& rng, const std::vector<double>& line, double width, double alpha) {
    // The first pass follows the given line exactly, since k is 0 there and cancels the random
    // lift. The second pass lifts each point by its own 4 to 9 units, which makes a ragged thinner
    // line behind the surf. With width 4 and alpha 0.9, as on the beach, the second line is 2.4
    // wide at alpha 0.45.
    for (int k = 0; k < 2; ++k) {
        cairo_new_path(cr);
        for (std::size_t i = 0; i < line.size(); ++i) {
            // Spreads the points evenly over the frame's width: of five points, the first lands at
            // 0, the third at half of kSide and the last at kSide. The divisor is the size less
            // one, so the line must hold at least two points.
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
    // Paints back to front: water, light shafts, surface ripples, far rocks, then sand, so each
    // step covers what lies behind it. The floor line comes back to the caller because its height
    // differs from place to place; scenes look it up with ridgeAt to root plants and coral where
    // the sand really is.
    paintSky(cr, top, deep, kSide, rng.range(100, 400), 0, hex(0xeaffff), 0.45);
    // Each shaft is a four-cornered shape twice as wide at the bottom as at the top and shifted
    // sideways by lean. With w 30 and lean 100 it spans x to x + 30 above and x + 100 to x + 160
    // at the foot. Starting at y -5 keeps its upper edge out of the picture.
    for (int i = 0; i < 7; ++i) {
        double x = rng.range(-50, kSide + 50), w = rng.range(15, 45), lean = rng.range(-120, 120);
        cairo_move_to(cr, x, -5);
        cairo_line_to(cr, x + w, -5);
        cairo_line_to(cr, x + w * 2 + lean, kSide);
        cairo_line_to(cr, x + lean, kSide);
        cairo_close_path(cr);
        // The shaft fades from alpha 0.22 at the surface to nothing at the bottom of the frame, so
        // its lower edge cannot be seen. Where shafts cross, their light adds up. Cairo keeps its
        // own reference to a source, so the pattern may go out of scope at the end of the pass.
        Pattern p(cairo_pattern_create_linear(0, 0, 0, kSide));
        cairo_pattern_add_color_stop_rgba(p.get(), 0, 1, 1, 1, 0.22);
        cairo_pattern_add_color_stop_rgba(p.get(), 1, 1, 1, 1, 0);
        cairo_set_source(cr, p.get());
        cairo_fill(cr);
    }
    setColor(cr, hex(0xffffff), 0.3);
    cairo_set_line_width(cr, 1.5);
    // The ripples gather in one path as separate curves and are stroked once after the loop. One
    // stroke lays the colour down once, so crossing ripples do not grow brighter at the crossing,
    // as they would if stroked one by one at alpha 0.3.
    for (int i = 0; i < 30; ++i) {
        double x = rng.uniform() * kSide, y = rng.range(4, 40), w = rng.range(15, 40);
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + w / 3, y - 4, x + 2 * w / 3, y + 4, x + w, y);
    }
    cairo_stroke(cr);
    // Far rocks in the blue, then the floor.
    auto far = ridgeLine(rng, kSide, 5, floorY - 20, 90, 0.45);
    // The rocks use mixes of the two water colours rather than a rock colour, which makes them
    // sink into the distance. They start 20 above the floor and are filled to the bottom of the
    // frame; the sand painted next hides their feet.
    fillRidge(cr, far, kSide, kSide, true, mix(deep, top, 0.35), mix(deep, top, 0.2));
    auto sand = rollingLine(rng, kSide, 32, floorY, 20, 3);
    fillRidge(cr, sand, kSide, kSide, true, hex(0xe6cf98), hex(0xa08a60));
    for (int i = 0; i < 60; ++i) {
        // Each pebble is set 5 to 80 below the sand's own height at its x, not below floorY, so
        // none floats in the water over a dip in the floor.
        double x = rng.uniform() * kSide, y = ridgeAt(sand, kSide, x) + rng.range(5, 80);
        cairo_arc(cr, x, y, rng.range(1, 3), 0, 2 * M_PI);
        setColor(cr, hex(0x8a7450), 0.5);
        cairo_fill(cr);
    }
    return sand;
}

// Colour, stripe and direction are drawn once, before the loop, so that the fish of one school
// match and swim the same way. Drawing them inside the loop would turn the school into a mixed
// crowd.
void school(cairo_t* cr, Random& rng, double cx, double cy, double size, int count) {
    Rgb c = hsv(rng.pick(std::vector<double>{40, 20, 200, 280, 55, 330}), 0.75, 0.95);
    Rgb stripe = rng.chance(0.5) ? hex(0xffffff) : hex(0x202030);
    bool left = rng.chance(0.5);
    // Only place and size vary from fish to fish: up to 70 to either side, 40 up or down, and 0.8
    // to 1.2 times the size. A size of 10 gives fish from 8 to 12. The middle should therefore lie
    // well inside the frame if the whole school is to show.
    for (int f = 0; f < count; ++f) {
        fishShape(cr, cx + rng.range(-70, 70), cy + rng.range(-40, 40), size * rng.range(0.8, 1.2), c, stripe, left);
    }
}

// Builds the picture from the back forwards: sky, sea, cliff, rock texture, plants, grass,
// buildings, then the rocks and the boat in front. The heights hang on `edge` and `top`, the
// corner of the cliff, so later pieces must be placed from these two and not from fixed numbers.
void lighthouseScene(cairo_t* cr, Random& rng, int, int variant) {
    static const Hour hours[] = {Hour::Noon, Hour::Golden, Hour::Night};
    // The light repeats every three variants, while the mirroring below tests for exactly 1.
    // Variant 4 thus has the same golden light as variant 1 but is not mirrored. The remainder
    // keeps the index inside the table for any variant from 0 up.
    Daylight light = daylight(hours[variant % 3]);
    // Comes before the first drawing call because a change to the context reaches only what is
    // drawn after it. Moved below the sky, it would leave the sun on one side and its glitter on
    // the water on the other.
    if (variant == 1) mirror(cr);
    double horizon = rng.range(250, 280);
    double sunX = rng.range(100, 220);
    skyFor(cr, light, horizon, sunX, rng.range(70, 130), 28, 0.55, rng);
    waterBody(cr, rng, horizon, kSide, seaNear(light), seaFar(light), sunX, shade(light.sunCore, 0.2), 1.0);
    // The cliff on the right, grass on top, the lighthouse and its keeper's house.
    double edge = rng.range(300, 340), top = rng.range(190, 220);
    Rgb rock = lit(hex(0x8a7868), light);
    // The outline runs 5 units past the right and bottom edges of the frame, so that no thin strip
    // of sea shows there through the soft edge of the fill.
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
    // The fill above used up the cliff's path, so the outline is traced again to clip the texture
    // to the rock. Its top is a straight line here where the fill had a curve; the grass drawn
    // later lies over the difference. A change to the cliff's face has to be made in both
    // outlines.
    cairo_move_to(cr, edge - 30, kSide + 5);
    cairo_curve_to(cr, edge - 10, 430, edge - 40, 330, edge, top + 30);
    cairo_line_to(cr, edge + 20, top);
    cairo_line_to(cr, kSide + 5, top - 10);
    cairo_line_to(cr, kSide + 5, kSide + 5);
    cairo_close_path(cr);
    cairo_clip(cr);
    // The bands step down by 14 to 30 while being 10 to 26 thick, so some overlap and others leave
    // bare rock between them, up to 20 units of it. They start 60 to the left of the edge on
    // purpose; the clip cuts them to the cliff's face. The step is never below 14, so the loop
    // ends.
    for (double y = top; y < kSide; y += rng.range(14, 30)) {
        double h = rng.range(10, 26), tiltY = rng.range(-20, 20);
        cairo_move_to(cr, edge - 60, y);
        cairo_line_to(cr, kSide + 10, y + tiltY);
        cairo_line_to(cr, kSide + 10, y + tiltY + h);
        cairo_line_to(cr, edge - 60, y + h);
        cairo_close_path(cr);
        // Each band leans the rock colour towards a warm or a cold tone by a random share, then
        // shifts its brightness. At alpha 0.8 the shading of the cliff's base fill still shows
        // through and ties the bands together.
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
    // One wash over the whole clip instead of shading each band: a little white at the top passing
    // to alpha 0.35 of black at the foot. It is painted after bands and cracks so that it darkens
    // them too.
    Pattern fade(cairo_pattern_create_linear(0, top, 0, kSide));
    cairo_pattern_add_color_stop_rgba(fade.get(), 0, 1, 1, 1, 0.15);
    cairo_pattern_add_color_stop_rgba(fade.get(), 1, 0, 0, 0, 0.35);
    cairo_set_source(cr, fade.get());
    cairo_paint(cr);
    // Lifts the clip. Without this the grass, the cottage and the lighthouse, which rise above the
    // cliff's outline, would be cut off, and the boat out on the water would not appear at all.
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
    // The turf overlaps the cliff's upper edge, reaching above and below it. That hides the bands'
    // straight upper limit and any stroke that comes close to it.
    cairo_move_to(cr, edge + 10, top + 4);
    cairo_curve_to(cr, edge + 80, top - 18, kSide - 60, top - 12, kSide + 5, top - 16);
    cairo_line_to(cr, kSide + 5, top + 18);
    cairo_curve_to(cr, kSide - 80, top + 10, edge + 60, top + 22, edge + 10, top + 4);
    setColor(cr, lit(hsv(100, 0.5, 0.6), light));
    cairo_fill(cr);
    double lx = edge + rng.range(70, 100);
    // The cottage goes first, with its base 4 above that of the tower, so that the lighthouse
    // stands in front where the two overlap. The night flag goes to both of them.
    cottage(cr, lx + 34, top - 4, 70, hex(0xf4f0e8), hex(0xb03a30), light.night);
    lighthouse(cr, lx, top, rng.range(170, 200), hex(0xd63a3a), light.night);
    // Rocks at the foot with surf, and a boat heading home.
    for (int i = 0; i < 5; ++i) {
        // The rocks may reach 120 to the left of the cliff's corner but only 20 to its right,
        // which puts them in the water at its foot rather than on its face.
        double x = rng.range(edge - 120, edge + 20), y = rng.range(440, 500), s = rng.range(16, 34);
        cairo_move_to(cr, x - s, y);
        cairo_curve_to(cr, x - s, y - s, x + s, y - s * 1.1, x + s, y);
        cairo_close_path(cr);
        // The shade rises with the index from -0.3 to 0.1, so neighbouring rocks differ in tone
        // without another random draw. The surf stroke that follows is 1.4 times as wide as the
        // rock and covers its flat base.
        setColor(cr, shade(rock, -0.3 + 0.1 * i));
        cairo_fill(cr);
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

// The far coast and its town come before the water, which is painted from the horizon down and so
// covers their feet. The boats follow in order of depth and the buoys last, so a buoy can lie in
// front of a boat.
void regattaScene(cairo_t* cr, Random& rng, int, int variant) {
    static const Hour hours[] = {Hour::Morning, Hour::Noon, Hour::Golden};
    Daylight light = daylight(hours[variant % 3]);
    if (variant == 2) mirror(cr);
    double horizon = rng.range(200, 230);
    double sunX = rng.range(300, 440);
    skyFor(cr, light, horizon, sunX, rng.range(60, 110), 26, 0.7, rng);
    // A far coast with a white town.
    auto coast = ridgeLine(rng, kSide, 5, horizon, 30, 0.35);
    // Pushes each point down by up to 4 for a rougher line, then holds it at horizon + 1. The fill
    // below ends at horizon + 2, so the land keeps at least one unit of height. With the horizon
    // at 210, a point at 209 pushed by 3 would be 212 and is held at 211.
    for (double& v : coast) v = std::min(v + rng.range(0, 4), horizon + 1);
    Rgb land = hazed(hsv(110, 0.3, 0.55), light, 0.5);
    fillRidge(cr, coast, kSide, horizon + 2, true, land, shade(land, -0.1));
    for (int i = 0; i < 14; ++i) {
        // The houses' feet are set 6 below the coast line and their walls are 8 high, so 2 units
        // stand up over the ridge and the rest lies against the land. This keeps them on the
        // ground however steep the line is.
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
        // Place and size come from the same number, so a boat further down the picture is also
        // larger. Squaring it crowds the fleet towards the horizon: 0.5 gives a boat 70 below the
        // horizon of size 18, while 1 would give 235 below and size 48.
        double t = rng.uniform();
        boats.push_back({rng.range(30, 480), horizon + 15 + t * t * 220, 8 + t * t * 40});
    }
    // Adds one large boat that does not depend on chance for its size, so the picture has a main
    // subject even when the seven others all come out small.
    boats.push_back({rng.range(160, 330), rng.range(420, 450), rng.range(50, 60)});
    // Smaller y is farther away, so sorting by y paints the distant boats first and lets the near
    // ones cover them. The large boat was added last and finds its place here too.
    std::sort(boats.begin(), boats.end(), [](const Boat& a, const Boat& b) { return a.y < b.y; });
    for (const Boat& b : boats) {
        double hue = rng.pick(std::vector<double>{0, 20, 45, 200, 220, 280, 330, 160});
        // The wake starts under the hull at 0.9 of the size and trails to 4 times the size on the
        // left. It has to be drawn before the boat so that the hull hides its beginning.
        cairo_move_to(cr, b.x - b.s * 0.9, b.y + 2);
        cairo_curve_to(cr, b.x - b.s * 2, b.y + b.s * 0.1, b.x - b.s * 3, b.y + b.s * 0.05, b.x - b.s * 4, b.y + b.s * 0.2);
        setColor(cr, hex(0xffffff), 0.6);
        // The wake's line shrinks with the boat but not below 1: size 8 would give 0.64, too thin
        // to see, and is raised to 1, while size 50 gives 4.
        cairo_set_line_width(cr, std::max(1.0, b.s * 0.08));
        cairo_stroke(cr);
        sailBoat(cr, b.x, b.y, b.s, lit(rng.chance(0.5) ? hex(0xf4f4f4) : hex(0x1e3a5a), light),
                 lit(hsv(hue, rng.range(0.0, 0.7), 0.97), light), lit(hsv(hue + 30, 0.5, 0.9), light));
    }
    for (int i = 0; i < 3; ++i) {
        // A buoy grows with its distance below the horizon, as the boats do: 100 below gives a
        // radius of 8. The arc from pi to two pi is the upper half of the circle, since y runs
        // downwards, so the buoy seems to sit in the water.
        double x = rng.range(40, 470), y = rng.range(horizon + 40, 400), r = 5 + (y - horizon) * 0.03;
        cairo_arc(cr, x, y, r, M_PI, 2 * M_PI);
        setColor(cr, hex(0xff7a20));
        cairo_fill(cr);
    }
    gulls(cr, rng, light, horizon - 50, 3);
}

// The surface and depth colours are picked with the same index, so the entries of the two tables
// belong together in pairs. Floor plants are placed on the line that underwater returns; the fish
// and bubbles come last and pass in front of them.
void reefScene(cairo_t* cr, Random& rng, int, int variant) {
    static const Rgb tops[] = {hex(0x5fd4e0), hex(0x4fb8e8), hex(0x6fe0c0)};
    static const Rgb deeps[] = {hex(0x0b2a5a), hex(0x123a6a), hex(0x0a3a4a)};
    if (variant == 1) mirror(cr);
    auto sand = underwater(cr, rng, tops[variant % 3], deeps[variant % 3], rng.range(420, 450));
    // Coral heads and sea fans along the floor, brightest in front.
    for (int i = 0; i < 9; ++i) {
        // Nine places 56 apart, from 20 to 468, each moved by up to 20, cover the floor without
        // large gaps or heaps. The 10 added to the floor's height sinks the base into the sand, so
        // it does not hover where the floor slopes.
        double x = 20 + i * 56 + rng.range(-20, 20), y = ridgeAt(sand, kSide, x) + 10;
        Rgb c = hsv(rng.pick(std::vector<double>{350, 15, 320, 40, 285, 25}), 0.6, 0.95);
        if (rng.chance(0.6)) coral(cr, x, y, rng.range(35, 60), c, rng);
        else {
            // A brain coral: a mound with winding grooves.
            double r = rng.range(24, 38);
            // The squash applies only while the arc is being added. Cairo stores the path already
            // transformed, so after the restore the flattened shape remains and the later steps
            // work in the scene's own units.
            cairo_save(cr);
            cairo_translate(cr, x, y);
            cairo_scale(cr, 1, 0.7);
            cairo_arc(cr, 0, 0, r, M_PI, 2 * M_PI);
            cairo_restore(cr);
            // Closing the half circle draws the flat base of the mound from its right end back to
            // its left.
            cairo_close_path(cr);
            setColor(cr, c);
            cairo_fill(cr);
            // Three arcs at a quarter, a half and three quarters of the radius. They stop at 1.05
            // and 1.95 pi, just short of the base line, so the grooves do not run into the sand.
            // As the scale is undone before the stroke, the line is 2 thick all round and not
            // thinner at the top.
            for (int g = 1; g < 4; ++g) {
                cairo_save(cr);
                cairo_translate(cr, x, y);
                cairo_scale(cr, 1, 0.7);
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
        // The weed is drawn after the coral and so stands in front of it, with its root 12 below
        // the floor line for the same reason as the coral's 10.
        seaweed(cr, x, ridgeAt(sand, kSide, x) + 12, rng.range(60, 150), hsv(rng.range(90, 160), 0.6, 0.55), rng);
    }
    for (int i = 0; i < 6; ++i) {
        double x = rng.range(10, kSide - 10), y = ridgeAt(sand, kSide, x) + rng.range(20, 60);
        if (rng.chance(0.5)) starfish(cr, x, y, rng.range(8, 13), hsv(rng.pick(std::vector<double>{15, 40, 330}), 0.7, 0.95), rng.range(0, 1));
        else shell(cr, x, y, rng.range(6, 10), hex(0xfbe0d0));
    }
    // One big fish near the front, schools behind.
    for (int s = 0; s < 3; ++s) school(cr, rng, rng.range(60, 450), rng.range(80, 330), rng.range(8, 14), rng.integer(4, 7));
    // The single large fish follows the schools, so it covers any small fish that cross it. Its
    // middle stays between 180 and 330, which keeps it near the centre of the picture.
    fishShape(cr, rng.range(180, 330), rng.range(250, 330), rng.range(30, 40), hsv(rng.range(20, 50), 0.85, 1.0), hex(0xffffff), rng.chance(0.5));
    for (int i = 0; i < 4; ++i) bubbles(cr, rng, rng.range(20, 490), rng.range(250, 420), rng.range(80, 200), 7);
}

// The upright layout hangs on `quay`: the hills end there, the houses stand on it, and the water
// begins 10 below it. A new piece should be placed relative to it, as its height changes from
// picture to picture.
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
    // Houses are set side by side with no gap, starting 10 outside the left edge so that the row
    // does not seem to begin in the picture. The last may run past the right edge. The width is at
    // least 38, so x always moves on and the loop ends.
    while (x < kSide) {
        double w = rng.range(38, 58), h = rng.range(90, 140);
        Rgb wall = hsv(rng.pick(std::vector<double>{10, 30, 45, 200, 160, 350, 20}), rng.range(0.35, 0.6), 0.92);
        // Below a dim of 0.85 the windows are asked to be lit. The cabins of the boats test the
        // same limit, so both change together; altering one alone would leave dark houses behind
        // lit boats.
        houseFront(cr, x, quay, w, h, lit(wall, light), lit(hex(0x8a3a2a), light), light.dim < 0.85, false, rng);
        x += w;
    }
    // The strip reaches from 4 above the quay line to 10 below it. It covers the feet of the
    // houses and ends exactly where the water starts.
    cairo_rectangle(cr, 0, quay - 4, kSide, 14);
    setColor(cr, lit(hex(0x9a8e80), light));
    cairo_fill(cr);
    waterBody(cr, rng, quay + 10, kSide, seaNear(light), lit(hex(0x3a8aa8), light), rng.range(100, 400),
              shade(light.sunCore, 0.1), 0.7);
    // The houses' colours broken on the water.
    for (int i = 0; i < 120; ++i) {
        // The strips take the walls' hues at random and do not look up which house stands above.
        // They stay within 110 units of the shore, as the reflection of houses fades out towards
        // the viewer.
        double rx = rng.uniform() * kSide, ry = quay + 14 + rng.range(0, 110), w = rng.range(8, 24);
        cairo_rectangle(cr, rx, ry, w, 2.5);
        setColor(cr, lit(hsv(rng.pick(std::vector<double>{10, 30, 45, 200, 160, 350}), 0.5, 0.9), light), 0.35);
        cairo_fill(cr);
    }
    // Fishing boats moored in front, with cabins and masts.
    for (int i = 0; i < 4; ++i) {
        // The boats are spaced 120 apart, from 70 to 430, and each is moved by up to 25. Size
        // follows the height in the picture: 25 at y 360 and 47 at y 470, so the lower and nearer
        // boats are larger.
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
        // The cabin takes the cream colour set for the rail above: a fill empties the path but
        // leaves the source in place. A new colour set between the two would recolour the cabin.
        cairo_rectangle(cr, bx - s * 0.2, by - s * 1.15, s * 0.8, s * 0.6);
        cairo_fill(cr);
        cairo_rectangle(cr, bx - s * 0.05, by - s * 1.0, s * 0.22, s * 0.22);
        cairo_rectangle(cr, bx + s * 0.3, by - s * 1.0, s * 0.22, s * 0.22);
        setColor(cr, light.dim < 0.85 ? hex(0xffd66b) : hex(0x4a6a8a));
        cairo_fill(cr);
        // Mast and stay are one line: up from the deck to the masthead at 2.3 times the size, then
        // down to the bow. The pennant that follows starts at the same masthead, so the two points
        // must be moved together.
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
    // The step is drawn anew each time round, so the bollards stand unevenly, 120 to 170 apart.
    // Their lower end lies 4 below the top of the near quay, which sets them on the stone and not
    // behind it.
    for (double bx = 40; bx < kSide; bx += rng.range(120, 170)) {
        roundedRect(cr, bx - 9, kSide - 44, 18, 24, 6);
        setColor(cr, lit(hex(0x2a2a30), light));
        cairo_fill(cr);
    }
    gulls(cr, rng, light, quay - 120, 5);
}

// The sand line is shared by the sand's fill and the surf, which is why it is made once and kept.
// Everything on the beach is drawn after both, and the small boat and the gulls can come last
// because they lie in the upper part, clear of the beach things.
void beachScene(cairo_t* cr, Random& rng, int, int variant) {
    static const Hour hours[] = {Hour::Noon, Hour::Morning, Hour::Golden};
    Daylight light = daylight(hours[variant % 3]);
    if (variant == 1) mirror(cr);
    double horizon = rng.range(190, 220);
    double sunX = rng.range(80, 430);
    skyFor(cr, light, horizon, sunX, rng.range(60, 110), 26, 0.5, rng);
    // The water is given 330 as its lower limit instead of the bottom of the frame, because the
    // beach begins at about 300 to 320 and covers what lies below.
    waterBody(cr, rng, horizon, 330, mix(seaNear(light), hex(0x2ac0c0), 0.4), seaFar(light), sunX,
              shade(light.sunCore, 0.2), 0.8);
    // The wet edge, the surf and the dry sand.
    auto sand = rollingLine(rng, kSide, 32, rng.range(300, 320), 12, 2);
    Rgb dry = lit(hex(0xf4dca8), light);
    fillRidge(cr, sand, kSide, kSide, true, lit(hex(0xd8bc88), light), dry);
    foamLine(cr, rng, sand, 4, 0.9);
    // Grains start at y 330, beneath the surf, so that none is sprinkled on the water. Each is a
    // little darker or lighter than the dry sand, with equal chance.
    for (int i = 0; i < 200; ++i) {
        double x = rng.uniform() * kSide, y = rng.range(330, kSide);
        cairo_arc(cr, x, y, rng.range(0.8, 2), 0, 2 * M_PI);
        setColor(cr, shade(dry, rng.chance(0.5) ? -0.2 : 0.2), 0.6);
        cairo_fill(cr);
    }
    // Parasols with towels in their shade.
    for (int i = 0; i < 3; ++i) {
        double px = 80 + i * 160 + rng.range(-30, 30), py = rng.range(380, 460), r = 40 + (py - 380) * 0.3;
        double hue = rng.pick(std::vector<double>{0, 200, 45, 330, 160});
        // The shadow is built as a circle in a squashed space and filled after the restore, so it
        // lies flat on the sand. It sits 0.3 of the radius to the right of the pole, and so does
        // the towel, which puts the towel in the shade.
        cairo_save(cr);
        cairo_translate(cr, px + r * 0.3, py + r * 0.15);
        cairo_scale(cr, 1, 0.28);
        cairo_arc(cr, 0, 0, r * 0.9, 0, 2 * M_PI);
        cairo_restore(cr);
        setColor(cr, hex(0x000000), 0.15);
        cairo_fill(cr);
        cairo_save(cr);
        cairo_translate(cr, px + r * 0.3, py + r * 0.1);
        // The towel's frame stays in force through its stripes, so they turn with it. The hue is a
        // third of the colour circle away from the parasol's, which keeps the two apart.
        cairo_rotate(cr, rng.range(-0.2, 0.2));
        cairo_rectangle(cr, -r * 0.35, -r * 0.15, r * 0.7, r * 0.3);
        setColor(cr, lit(hsv(hue + 120, 0.6, 0.9), light));
        cairo_fill(cr);
        for (int s = 0; s < 3; ++s) cairo_rectangle(cr, -r * 0.35, -r * 0.15 + s * r * 0.1, r * 0.7, r * 0.04);
        setColor(cr, hex(0xffffff), 0.8);
        cairo_fill(cr);
        cairo_restore(cr);
        cairo_move_to(cr, px, py + r * 0.2);
        cairo_line_to(cr, px, py - r * 0.9);
        setColor(cr, hex(0x6a5a4a));
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        // The canopy: a dome over a scalloped rim, in alternating gores.
        double apexY = py - r * 1.3, rimY = py - r * 0.82;
        cairo_save(cr);
        // Builds the canopy's outline as a clip: up the left side to the apex, down the right,
        // then back along the rim in eight scallops. Each scallop is a quarter of the radius wide:
        // k = 7 runs from px + r to px + 0.75 r, and k = 0 ends at px - r, where the outline
        // began.
        cairo_move_to(cr, px - r, rimY);
        cairo_curve_to(cr, px - r * 0.8, apexY + r * 0.1, px - r * 0.3, apexY, px, apexY);
        cairo_curve_to(cr, px + r * 0.3, apexY, px + r * 0.8, apexY + r * 0.1, px + r, rimY);
        for (int k = 7; k >= 0; --k) {
            double xa = px - r + k * r / 4;
            cairo_curve_to(cr, xa + r * 0.2, rimY + r * 0.12, xa + r * 0.05, rimY + r * 0.12, xa, rimY);
        }
        cairo_close_path(cr);
        cairo_clip(cr);
        // Eight wedges fan out from just above the apex, with odd ones coloured and even ones
        // cream. Their bases lie 0.2 of the radius below the rim, lower than the scallops hang,
        // and the clip trims them to the rim's shape.
        for (int k = 0; k < 8; ++k) {
            cairo_move_to(cr, px, apexY - 4);
            cairo_line_to(cr, px - r * 1.1 + k * r * 2.2 / 8, rimY + r * 0.2);
            cairo_line_to(cr, px - r * 1.1 + (k + 1) * r * 2.2 / 8, rimY + r * 0.2);
            cairo_close_path(cr);
            setColor(cr, lit(k % 2 ? hsv(hue, 0.75, 0.95) : hex(0xfaf6ee), light));
            cairo_fill(cr);
        }
        // Painted over the finished wedges, light on the left and dark on the right, so that the
        // flat fan looks like a dome. The paint fills the whole clip, and the restore after it
        // frees the next parasol from that clip.
        Pattern dome(cairo_pattern_create_linear(px - r, 0, px + r, 0));
        cairo_pattern_add_color_stop_rgba(dome.get(), 0, 1, 1, 1, 0.2);
        cairo_pattern_add_color_stop_rgba(dome.get(), 1, 0, 0, 0, 0.25);
        cairo_set_source(cr, dome.get());
        cairo_paint(cr);
        cairo_restore(cr);
    }
    // A beach ball, a bucket and a sand castle.
    double bx = rng.range(60, 450), by = rng.range(470, 495), br = 14;
    // The ball is drawn around the origin because drawRound supplies the position. Each of the six
    // sectors spans 60 degrees and takes its own number times 60 as its hue, which gives colours
    // evenly spread round the circle.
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
    // Base and towers share one path and one fill. The towers start at 44 above the foot and are
    // 20 high, so they reach 2 units into the base, which is 26 high, and no seam shows between
    // them.
    cairo_rectangle(cr, cx - 30, cy - 26, 60, 26);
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
    sailBoat(cr, rng.range(60, 450), horizon + rng.range(20, 60), 12, hex(0xf4f4f4), hex(0xfaf6ee), hex(0xe8e0d0));
    gulls(cr, rng, light, horizon - 40, 3);
}

// A whale's tail rising from the sea as the whale dives, and another whale's spout far off.
void whaleScene(cairo_t* cr, Random& rng, int, int variant) {
    // The sun's height is taken from the horizon here, 60 to 110 above it, so it stands low in the
    // sky behind the tail in each of the three lights.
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
    // The stock narrows from about 0.38 of the size at the water to 0.1 at the top. Its foot is at
    // ty + 6, where the foam rings drawn later lie over it.
    cairo_curve_to(cr, tx - s * 0.14, ty - s * 0.4, tx - s * 0.08, ty - s * 0.6, tx - s * 0.05, ty - s * 0.75);
    cairo_line_to(cr, tx + s * 0.05, ty - s * 0.75);
    cairo_curve_to(cr, tx + s * 0.1, ty - s * 0.6, tx + s * 0.16, ty - s * 0.4, tx + s * 0.2, ty + 6);
    cairo_close_path(cr);
    Pattern stock(cairo_pattern_create_linear(tx - s * 0.2, 0, tx + s * 0.2, 0));
    addStops(stock.get(), {{0, shade(skin, 0.15)}, {1, shade(skin, -0.35)}});
    cairo_set_source(cr, stock.get());
    cairo_fill(cr);
    // The flukes start at 0.7 of the size above the water while the stock ends at 0.75, so they
    // overlap and hide the joint. With a size of 120 the tips lie 96 to either side and 138 up.
    // The right half repeats the left half's points in reverse with the sign of x changed; edit
    // both to keep the tail even.
    cairo_move_to(cr, tx, ty - s * 0.7);
    cairo_curve_to(cr, tx - s * 0.3, ty - s * 0.72, tx - s * 0.6, ty - s * 0.85, tx - s * 0.8, ty - s * 1.15);
    cairo_curve_to(cr, tx - s * 0.6, ty - s * 1.1, tx - s * 0.3, ty - s * 1.02, tx - s * 0.12, ty - s * 1.0);
    cairo_curve_to(cr, tx - s * 0.04, ty - s * 0.98, tx, ty - s * 0.93, tx, ty - s * 0.9);
    cairo_curve_to(cr, tx, ty - s * 0.93, tx + s * 0.04, ty - s * 0.98, tx + s * 0.12, ty - s * 1.0);
    cairo_curve_to(cr, tx + s * 0.3, ty - s * 1.02, tx + s * 0.6, ty - s * 1.1, tx + s * 0.8, ty - s * 1.15);
    cairo_curve_to(cr, tx + s * 0.6, ty - s * 0.85, tx + s * 0.3, ty - s * 0.72, tx, ty - s * 0.7);
    cairo_close_path(cr);
    // The gradient runs between the heights of the tips and of the root in the scene's own
    // coordinates. If the outline's 1.15 or 0.7 changes, these limits have to follow.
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
        // The starting point rises with the distance from the middle, because the flukes sweep
        // upwards to their tips. With a size of 120, water at the centre starts 102 above ty, and
        // 90 to the side it starts 120 above.
        double fx = tx + rng.range(-s * 0.75, s * 0.75), fy = ty - s * 0.85 + std::abs(fx - tx) * -0.2;
        double len = rng.range(20, 90);
        cairo_move_to(cr, fx, fy);
        cairo_line_to(cr, fx + rng.range(-3, 3), fy + len);
        setColor(cr, hex(0xeaf8ff), rng.range(0.4, 0.8));
        cairo_set_line_width(cr, rng.range(1, 2.5));
        cairo_stroke(cr);
    }
    for (int i = 0; i < 3; ++i) {
        // Three widening rings with radii of 0.35, 0.55 and 0.75 of the size fade from alpha 0.7
        // to 0.3. The squash is undone before the stroke, so the line keeps its width of 3 all
        // round the flat ring.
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
    // Only the upper half of a flattened circle is filled, 26 to either side and 6.5 high, so the
    // back seems to break the surface. It uses the same skin colour as the tail.
    cairo_save(cr);
    cairo_translate(cr, wx, wy);
    cairo_scale(cr, 1, 0.25);
    cairo_arc(cr, 0, 0, 26, M_PI, 2 * M_PI);
    cairo_restore(cr);
    setColor(cr, skin);
    cairo_fill(cr);
    for (int i = 0; i < 14; ++i) {
        // The angle is centred on minus a quarter turn, which points up because y runs downwards,
        // and strays by half a radian. Sideways distance is cut to 0.6, so the puffs form a narrow
        // plume.
        double a = -M_PI / 2 + rng.range(-0.5, 0.5), d = rng.range(5, 34);
        glow(cr, wx + 4 + std::cos(a) * d * 0.6, wy - 8 + std::sin(a) * d, rng.range(4, 9), hex(0xffffff), 0.6);
    }
    gulls(cr, rng, light, horizon - 40, 3);
}

// The island's pieces are placed from its centre and half width, ix, iy and iw, in this order:
// shallows, sand, palms, hut. The palms are rooted above the bank's lower edge, and the hut then
// stands in front of them.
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
    // The shallows reach a quarter further out than the sand bank on either side, so a pale rim of
    // water shows round it. The bank has to be drawn afterwards.
    cairo_save(cr);
    cairo_translate(cr, ix, iy + 8);
    cairo_scale(cr, 1, 0.22);
    cairo_arc(cr, 0, 0, iw * 1.25, 0, 2 * M_PI);
    cairo_restore(cr);
    setColor(cr, light.night ? hex(0x2a5a6a) : lit(hex(0x5ee0d0), light), 0.75);
    cairo_fill(cr);
    // The bank's control points lie 30 and 36 above iy while its ends lie 8 below, which gives a
    // low mound that is a little higher on the right. The straight closing line is its waterline.
    cairo_move_to(cr, ix - iw, iy + 8);
    cairo_curve_to(cr, ix - iw * 0.6, iy - 30, ix + iw * 0.5, iy - 36, ix + iw, iy + 8);
    cairo_close_path(cr);
    Pattern sand(cairo_pattern_create_linear(0, iy - 36, 0, iy + 8));
    addStops(sand.get(), {{0, lit(hex(0xf8e2b0), light)}, {1, lit(hex(0xd8b880), light)}});
    cairo_set_source(cr, sand.get());
    cairo_fill(cr);
    Rgb leaves = light.night ? hex(0x1a3a2a) : lit(hex(0x2f9a4a), light);
    // The three palms differ in height, lean and shade and stand at different parts of the half
    // width, so they do not look like copies. The middle one leans the other way.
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
    // The glow is centred on the doorway, which spans hx + 14 to hx + 26, and is drawn after it so
    // that the light spills over the walls. It must move with the door.
    if (light.night) glow(cr, hx + 20, hy - 10, 40, hex(0xffb040), 0.5);
    // A canoe on the near water.
    rowBoat(cr, rng.range(80, 420), rng.range(430, 470), rng.range(30, 40), lit(hex(0x8a5a3a), light));
    gulls(cr, rng, light, horizon - 40, light.night ? 0 : 3);
}

// Everything on the pier is placed through `at`, so that deck, legs, planks and lamps share one
// perspective. The sun stands 30 to 70 above the horizon, low in the sky in all three lights.
void pierScene(cairo_t* cr, Random& rng, int, int variant) {
    static const Hour hours[] = {Hour::Dusk, Hour::Golden, Hour::Night};
    Daylight light = daylight(hours[variant % 3]);
    if (variant == 1) mirror(cr);
    double horizon = rng.range(250, 280);
    double sunX = rng.range(330, 420);
    skyFor(cr, light, horizon, sunX, horizon - rng.range(30, 70), 36, 0.5, rng);
    waterBody(cr, rng, horizon, kSide, seaNear(light), seaFar(light), sunX, shade(light.sunCore, 0.2), 1.0);
    // The pier runs from the bottom left out to a pavilion near the horizon.
    double ex = rng.range(140, 200), ey = horizon + 30;
    Rgb wood = lit(hex(0x7a5a40), light);
    double nearL = -60, nearR = 170;
    // Gives the point on the deck's left (-1) or right (1) edge at t, where 0 is the near end and
    // 1 the pavilion. With kSide 512, ex 170 and ey 300, t = 0.5 gives y 411 and x 52 and 173: 121
    // wide, halfway between 230 at the near end and 12 at the far one.
    auto at = [&](double t, double side) {
        double x = (side < 0 ? nearL : nearR) + ((ex + side * 6) - (side < 0 ? nearL : nearR)) * t;
        double y = kSide + 10 + (ey - kSide - 10) * t;
        return std::pair<double, double>{x, y};
    };
    // Legs under the deck.
    for (double t = 0.05; t < 1.0; t += 0.07) {
        for (int side : {-1, 1}) {
            auto [x, y] = at(t, side);
            // Height and width of a leg shrink with 1 - t, from about 63 high at the near end to
            // little more than 6 at the far end. The legs collect in one path, filled before the
            // deck is drawn, so the deck covers their tops.
            double legH = 60 * (1 - t) + 6;
            cairo_rectangle(cr, x - (1 - t) * 4, y, (1 - t) * 8 + 1.5, legH);
        }
    }
    setColor(cr, shade(wood, -0.4));
    cairo_fill(cr);
    // The four corners of the deck. The right-hand pair is used again for the handrail, so the
    // rail follows the deck if the perspective changes.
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
    // The plank gaps are laid at even steps of t, from edge to edge, in one path with one stroke.
    // They shorten with distance because both ends come from `at`.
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
        // Nine lamps at steps of 0.12, from 90 + 12 = 102 high at the near end to about 16 at t =
        // 0.96. They are lit below a dim of 0.9, the same limit as the pavilion's windows, so the
        // two switch together.
        auto [x, y] = at(t, 1);
        double h = 90 * (1 - t) + 12;
        streetLamp(cr, x, y, h, light.dim < 0.9);
    }
    // The rail is 40 above the deck at the near end and 6 above it at the far end, a single line
    // that shrinks towards the same distance as the deck.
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
    // The points are multiples of s around the middle of the body: the nose at 1.25 and the tail
    // at -1.3, so the animal is about 2.55 times s long. With s at 90 that is about 230. As y runs
    // downwards, a negative angle lifts the nose and a positive one dips it.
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
    // Set in the dolphin's own turned frame, so the pale belly stays on the belly whatever the
    // angle. It covers the heights from the back at -0.3 to the underside at 0.22.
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

// Each dolphin is drawn together with its own splash before the next one starts, so a nearer
// animal covers the foam of the one behind.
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
    // Position, half size and turn of one dolphin. The entries below are listed with rising y,
    // from the far one to the near one, and the loop relies on that order for the overlaps; it
    // does not sort.
    struct Leap { double x, y, s, a; };
    Leap leaps[] = {{cx, rng.range(300, 330), rng.range(80, 95), -0.35},
                    {cx + 140, rng.range(360, 380), rng.range(60, 70), 0.45},
                    {cx - 150, rng.range(400, 420), rng.range(55, 65), -0.7}};
    for (const Leap& l : leaps) {
        dolphin(cr, l.x, l.y, l.s, l.a, c);
        // Splash where it left the water and drops along its path.
        double sx = l.x - std::cos(l.a) * l.s * 1.6, sy = l.y + l.s * 0.9;
        // The drops fan out up to 1.1 radians to either side of straight up, from a point behind
        // the tail and below the body. For a size of 90 turned by -0.35 that point is about 135 to
        // the left of the body's middle and 81 below it.
        for (int i = 0; i < 10; ++i) {
            double a = -M_PI / 2 + rng.range(-1.1, 1.1), d = rng.range(4, l.s * 0.4);
            cairo_arc(cr, sx + std::cos(a) * d, sy + std::sin(a) * d * 0.8, rng.range(1.5, 3.5), 0, 2 * M_PI);
        }
        setColor(cr, hex(0xffffff), 0.85);
        cairo_fill(cr);
        // The foam ring shares the splash's centre, 4 lower. Its squash ends before the stroke, so
        // the line stays evenly thick.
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

// The colours are paired by index as on the reef. The turtle is painted over the weed and coral,
// and the schools, bubbles and starfish come after it, so fish may pass in front of the shell.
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
    // The order matters: Cairo applies the last call first, so the turtle is turned and then
    // flattened along the picture's height. On the board, where the picture is stretched, it looks
    // like a plain turn. With the two calls swapped the shell would be skewed as it turns.
    cairo_scale(cr, 1, kRound);
    cairo_rotate(cr, turn);
    for (int side : {-1, 1}) {
        // A flipper is a unit circle stretched into a long oval and moved 0.6 along its length, so
        // that it reaches out from its joint. The front ones turn by 0.7 radians and point
        // forwards, the rear ones by 2.4 and point back. The factor `side` mirrors both joint and
        // turn.
        for (int fore : {0, 1}) {
            cairo_save(cr);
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
    cairo_translate(cr, s * 0.82, 0);
    // The head covers 0.56 to 1.08 of the size along the body, while the shell reaches 0.7. Head
    // and flippers are drawn before the shell, which hides where they join it.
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
    // The bright centre lies up and to the left of the shell's middle, and the outer circle has
    // the shell's half length as its radius, so the shell darkens to its rim and looks domed.
    Pattern shellP(cairo_pattern_create_radial(-s * 0.2, -s * 0.2, 0, 0, 0, s * 0.7));
    addStops(shellP.get(), {{0, shade(plate, 0.35)}, {1, shade(plate, -0.3)}});
    cairo_set_source(cr, shellP.get());
    cairo_fill(cr);
    // Six plates sit every 60 degrees on an oval that follows the shell's shape, and a seventh
    // goes in the middle. The restore resets the position but not the path, so all seven outlines
    // wait for the one fill and stroke below.
    for (int i = 0; i < 6; ++i) {
        double a = i * M_PI / 3;
        cairo_save(cr);
        cairo_translate(cr, std::cos(a) * s * 0.38, std::sin(a) * s * 0.3);
        starPath(cr, 0, 0, s * 0.14, s * 0.13, 6, 0);
        cairo_restore(cr);
    }
    starPath(cr, 0, 0, s * 0.17, s * 0.16, 6, 0);
    setColor(cr, shade(plate, 0.3), 0.55);
    // Keeps the path after filling so that the same outlines can be stroked as the dark seams
    // between the plates. A plain fill would leave the stroke with nothing to draw.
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


// ---- Scenes shown once each: every level of the quest its own subject. ----

// A person standing, about seven heads tall, feet at (x, baseY).
void figure(cairo_t* cr, double x, double baseY, double h, Rgb top, Rgb legs) {
    // Measured upwards from the feet in parts of the height: legs to 0.47, trunk from 0.45 to
    // 0.82, and the head centred at 0.92. Trunk and legs overlap by 0.02, so no gap opens at the
    // waist, and 0.02 is left between the legs.
    setColor(cr, legs);
    cairo_rectangle(cr, x - h * 0.085, baseY - h * 0.47, h * 0.075, h * 0.47);
    cairo_rectangle(cr, x + h * 0.01, baseY - h * 0.47, h * 0.075, h * 0.47);
    cairo_fill(cr);
    setColor(cr, top);
    cairo_rectangle(cr, x - h * 0.12, baseY - h * 0.82, h * 0.24, h * 0.37);
    cairo_fill(cr);
    setColor(cr, hex(0xe0b088));
    drawRound(cr, x, baseY - h * 0.92, [&] { cairo_arc(cr, 0, 0, h * 0.07, 0, 2 * M_PI); cairo_fill(cr); });
}

// A ship's hull seen side on, bow to the right, waterline at y.
void hull(cairo_t* cr, double x0, double x1, double y, double depth, Rgb c) {
    // The deck is longer than the waterline: the stern slopes in by 0.3 of the depth, and the bow
    // juts out by 0.6 and stands a tenth higher. A liner from 40 to 460 with its waterline at 380
    // and a depth of 60 has its bow tip at 496, 314. Callers add their stripes and decks from the
    // same numbers.
    cairo_move_to(cr, x0, y - depth);
    cairo_line_to(cr, x1 + depth * 0.6, y - depth * 1.1);
    cairo_line_to(cr, x1, y);
    cairo_line_to(cr, x0 + depth * 0.3, y);
    cairo_close_path(cr);
    setColor(cr, c);
    cairo_fill(cr);
}

// Like the scenes after it, this one leaves both int parameters unnamed: the table's signature
// asks for them, but the picture differs only through rng. Tentacles, halo and bell are drawn
// together for one animal at a time, so whole jellyfish overlap.
void jellyfishScene(cairo_t* cr, Random& rng, int, int) {
    // The open blue far from any floor, dimming to violet, jellyfish glowing in it.
    fillVertical(cr, 0, 0, kSide, kSide, {{0, hex(0x3a7ab8)}, {0.5, hex(0x1a2a6a)}, {1, hex(0x0a0a2a)}});
    // These shafts lean the same way, from 40 wide at the top to 60 wide at the foot, so they seem
    // to come from one sun. At alpha 0.06 each is faint, and crossings are a little brighter.
    for (int i = 0; i < 5; ++i) {
        double x = rng.range(0, kSide);
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x + 40, 0);
        cairo_line_to(cr, x + 120, kSide);
        cairo_line_to(cr, x + 60, kSide);
        cairo_close_path(cr);
        setColor(cr, hex(0xffffff), 0.06);
        cairo_fill(cr);
    }
    for (int i = 0; i < 11; ++i) {
        double x = rng.range(40, 470), y = rng.range(60, 440), r = rng.range(14, 46);
        Rgb c = hsv(rng.pick(std::vector<double>{300, 320, 20, 190, 280}), 0.5, 1.0);
        // Trailing tentacles, then the bell.
        for (int k = 0; k < 6; ++k) {
            // Spreads six tentacles evenly about the middle: k - 2.5 runs from -2.5 to 2.5, so
            // with a radius of 40 they hang from 25 left to 25 right, inside the bell's rim. Their
            // upper ends start at the bell's base line, which the bell then covers.
            double tx = x + (k - 2.5) * r * 0.25;
            cairo_move_to(cr, tx, y);
            cairo_curve_to(cr, tx + r * 0.3, y + r, tx - r * 0.3, y + r * 1.8, tx + rng.range(-0.3, 0.3) * r, y + r * 2.6);
        }
        setColor(cr, c, 0.55);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        glow(cr, x, y - r * 0.3, r * 1.8, c, 0.35);
        drawRound(cr, x, y, [&] {
            cairo_arc(cr, 0, 0, r, M_PI, 2 * M_PI);
            // The arc ends at the right of the rim, and this curve leads back to the left with a
            // slight sag, which closes the bell with a soft lower edge.
            cairo_curve_to(cr, r * 0.6, r * 0.2, -r * 0.6, r * 0.2, -r, 0);
            Pattern p(cairo_pattern_create_radial(0, -r * 0.5, 1, 0, 0, r));
            addStops(p.get(), {{0, hex(0xffffff)}, {1, c}}, 0.85);
            // A pattern is tied to the coordinates in force when it becomes the source. It has to
            // be set inside the callback, where the bell's middle is the origin; set outside, the
            // highlight would lie near the corner of the picture.
            cairo_set_source(cr, p.get());
            cairo_fill(cr);
        });
    }
}

// The arms are drawn before the mantle, which covers the point where they meet. The rock comes
// before both.
void octopusScene(cairo_t* cr, Random& rng, int, int) {
    auto sand = underwater(cr, rng, hex(0x6ad0d8), hex(0x1a5a7a), 360);
    for (int i = 0; i < 10; ++i) {
        double x = rng.range(0, kSide);
        seaweed(cr, x, ridgeAt(sand, kSide, x) + 14, rng.range(50, 120), hsv(rng.range(80, 140), 0.6, 0.5), rng);
    }
    // The octopus sprawled on a rock: a round mantle and eight curling arms with suckers.
    double x = rng.range(220, 290), y = 380;
    cairo_move_to(cr, x - 150, y + 60);
    cairo_curve_to(cr, x - 120, y - 10, x + 120, y - 20, x + 160, y + 60);
    cairo_line_to(cr, x + 170, 512);
    cairo_line_to(cr, x - 160, 512);
    cairo_close_path(cr);
    setColor(cr, hex(0x6a6a70));
    cairo_fill(cr);
    const Rgb body = hex(0xe86a30);
    for (int k = 0; k < 8; ++k) {
        double a = M_PI * (0.05 + k * 0.13), len = rng.range(110, 170);
        double ex = x + std::cos(a) * len * (k < 4 ? -1 : 1) * 0.9, ey = y + 40 + std::sin(a) * 40 + rng.range(-20, 30);
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + (ex - x) * 0.4, y + 60, ex, ey - 60, ex + rng.range(-30, 30), ey - rng.range(0, 40));
        setColor(cr, body);
        // The width cycles through 16, 14 and 12 from arm to arm, so neighbouring arms can be told
        // apart although they share one colour.
        cairo_set_line_width(cr, 16 - k % 3 * 2);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        // Five suckers at sixths of the way, leaving root and tip bare. A sine curve that sags 30
        // in the middle stands for the arm's bend, so the suckers follow the arm roughly and not
        // point by point.
        for (int s = 1; s < 6; ++s) {
            double t = s / 6.0;
            drawRound(cr, x + (ex - x) * t, y + 30 * std::sin(t * M_PI) + (ey - y) * t, [&] {
                cairo_arc(cr, 0, 0, 3, 0, 2 * M_PI);
                setColor(cr, hex(0xffd0b0));
                cairo_fill(cr);
            });
        }
    }
    // The line cap belongs to the context and outlives the loop. Setting it back keeps the round
    // ends from passing on to strokes made later.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    drawRound(cr, x, y - 50, [&] {
        // The inner save holds the stretch to the outline alone. The highlight and the eyes are
        // then placed in the plain round frame and are not stretched with the mantle.
        cairo_save(cr);
        cairo_scale(cr, 1, 1.25);
        cairo_arc(cr, 0, 0, 50, 0, 2 * M_PI);
        cairo_restore(cr);
        Pattern p(cairo_pattern_create_radial(-15, -30, 4, 0, 0, 60));
        addStops(p.get(), {{0, hex(0xffa060)}, {1, hex(0xb03a18)}});
        cairo_set_source(cr, p.get());
        cairo_fill(cr);
        for (int e = -1; e <= 1; e += 2) {
            cairo_arc(cr, e * 20, 30, 9, 0, 2 * M_PI);
            setColor(cr, hex(0xfff0d0));
            cairo_fill(cr);
            cairo_rectangle(cr, e * 20 - 6, 28, 12, 4);
            setColor(cr, hex(0x101010));
            cairo_fill(cr);
        }
    });
    for (int i = 0; i < 3; ++i) bubbles(cr, rng, rng.range(40, 470), rng.range(150, 300), rng.range(80, 140), 6);
}

void shipwreckScene(cairo_t* cr, Random& rng, int, int) {
    auto sand = underwater(cr, rng, hex(0x4ab8a8), hex(0x0a3a3a), 420);
    // The broken wooden hull lying tilted on the sand, its mast leaning, weed on its ribs.
    cairo_save(cr);
    // The wreck is drawn in a frame whose origin lies on the sand under the hull. The turn of
    // -0.12 radians lifts the right end, by about 21 units at 180 from the origin, and hull,
    // planks, hole and mast tilt together.
    cairo_translate(cr, 250, 400);
    cairo_rotate(cr, -0.12);
    cairo_move_to(cr, -200, -90);
    cairo_line_to(cr, 180, -110);
    cairo_curve_to(cr, 200, -60, 160, 0, 120, 10);
    cairo_line_to(cr, -170, 10);
    cairo_close_path(cr);
    Pattern wood(cairo_pattern_create_linear(0, -110, 0, 10));
    addStops(wood.get(), {{0, hex(0x8a6a4a)}, {1, hex(0x3a2a1a)}});
    cairo_set_source(cr, wood.get());
    cairo_fill(cr);
    // The plank seams are 15 apart on the left and 18 on the right, so they spread slightly
    // towards the taller end of the hull.
    for (int k = 0; k < 6; ++k) {
        cairo_move_to(cr, -190, -80 + k * 15);
        cairo_line_to(cr, 170, -100 + k * 18);
    }
    setColor(cr, hex(0x2a1a10), 0.6);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // A hole in the side showing the dark inside, and portholes.
    cairo_move_to(cr, -60, -70);
    cairo_line_to(cr, 10, -80);
    cairo_line_to(cr, 30, -20);
    cairo_line_to(cr, -40, -10);
    cairo_close_path(cr);
    setColor(cr, hex(0x0a1a1a));
    cairo_fill(cr);
    for (int k = 0; k < 3; ++k) {
        cairo_arc(cr, 70 + k * 35, -70, 8, 0, 2 * M_PI);
        setColor(cr, hex(0x1a2a2a));
        cairo_fill(cr);
    }
    cairo_move_to(cr, -20, -90);
    cairo_line_to(cr, 120, -330);
    setColor(cr, hex(0x5a4a38));
    cairo_set_line_width(cr, 10);
    cairo_stroke(cr);
    // The spar starts on the mast, which passes 40 across at about -193. It keeps the mast's
    // colour, since a stroke leaves the source in place, and only the width changes.
    cairo_move_to(cr, 40, -190);
    cairo_line_to(cr, 150, -230);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    cairo_restore(cr);
    // After the restore the weed is placed in the scene's own coordinates, upright and rooted in
    // the floor line, in front of the tilted hull.
    for (int i = 0; i < 12; ++i) {
        double x = rng.range(30, 480);
        seaweed(cr, x, ridgeAt(sand, kSide, x) + 14, rng.range(40, 110), hsv(rng.range(70, 130), 0.6, 0.5), rng);
    }
    // A treasure chest half in the sand, and fish exploring.
    cairo_rectangle(cr, 380, 450, 60, 34);
    setColor(cr, hex(0x7a4a20));
    cairo_fill(cr);
    cairo_rectangle(cr, 380, 462, 60, 5);
    setColor(cr, hex(0xe0b040));
    cairo_fill(cr);
    glow(cr, 410, 452, 30, hex(0xffe080), 0.6);
    school(cr, rng, 130, 150, 12, 6);
}

void mantaScene(cairo_t* cr, Random& rng, int, int) {
    fillVertical(cr, 0, 0, kSide, kSide, {{0, hex(0x8ae0f0)}, {0.35, hex(0x2a8ac8)}, {1, hex(0x06204a)}});
    // Sunbeams from the surface and the manta gliding overhead, seen from below.
    for (int i = 0; i < 9; ++i) {
        // The beams start as far as 100 left of the frame because they drift right by 100 to 180
        // on the way down; otherwise the lower left would stay dark. They widen from 30 to 80.
        double x = rng.range(-100, kSide);
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x + 30, 0);
        cairo_line_to(cr, x + 180, kSide);
        cairo_line_to(cr, x + 100, kSide);
        cairo_close_path(cr);
        setColor(cr, hex(0xffffff), 0.08);
        cairo_fill(cr);
    }
    double x = rng.range(220, 290), y = rng.range(200, 240), s = 190;
    // The outline goes from the front edge round the right wing to the tail and back along the
    // left, and the left half repeats the right with x mirrored. At a size of 190 the wings span
    // 2.1 times that, or 399 units. A change to one wing needs the same change in the other.
    cairo_move_to(cr, x, y - s * 0.3);
    cairo_curve_to(cr, x + s * 0.5, y - s * 0.35, x + s * 0.8, y - s * 0.1, x + s * 1.05, y + s * 0.05);
    cairo_curve_to(cr, x + s * 0.6, y + s * 0.1, x + s * 0.3, y + s * 0.25, x, y + s * 0.35);
    cairo_curve_to(cr, x - s * 0.3, y + s * 0.25, x - s * 0.6, y + s * 0.1, x - s * 1.05, y + s * 0.05);
    cairo_curve_to(cr, x - s * 0.8, y - s * 0.1, x - s * 0.5, y - s * 0.35, x, y - s * 0.3);
    cairo_close_path(cr);
    Pattern belly(cairo_pattern_create_radial(x, y, 10, x, y, s));
    addStops(belly.get(), {{0, hex(0xf0f4f8)}, {0.6, hex(0xb8c8d8)}, {1, hex(0x2a3a4a)}});
    cairo_set_source(cr, belly.get());
    cairo_fill(cr);
    // The tail begins at 0.3 of the size, inside the body whose rear edge is at 0.35, so it joins
    // without a gap. It ends at 1.1, or 209 below the middle.
    cairo_move_to(cr, x, y + s * 0.3);
    cairo_line_to(cr, x + 6, y + s * 1.1);
    setColor(cr, hex(0x2a3a4a));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // One pass for each side, -1 and 1, with e multiplying every sideways offset. A pass draws the
    // curled fin beside the mouth and then five gill slits 8 apart.
    for (int e = -1; e <= 1; e += 2) {
        cairo_move_to(cr, x + e * s * 0.12, y - s * 0.28);
        cairo_curve_to(cr, x + e * s * 0.2, y - s * 0.45, x + e * s * 0.1, y - s * 0.5, x + e * s * 0.05, y - s * 0.4);
        setColor(cr, hex(0x3a4a5a));
        cairo_set_line_width(cr, 8);
        cairo_stroke(cr);
        for (int g = 0; g < 5; ++g) {
            cairo_move_to(cr, x + e * s * 0.08, y + g * 8);
            cairo_line_to(cr, x + e * s * 0.18, y + g * 8 - 2);
        }
        setColor(cr, hex(0x7a8a9a));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    // Small fish riding along under it, and a diver far below for scale.
    school(cr, rng, x, y + 120, 9, 8);
    for (int i = 0; i < 5; ++i) bubbles(cr, rng, rng.range(20, 490), rng.range(350, 500), rng.range(60, 120), 5);
}

void seahorseScene(cairo_t* cr, Random& rng, int, int) {
    auto sand = underwater(cr, rng, hex(0x9ae0b0), hex(0x1a5a4a), 440);
    // A meadow of sea grass, a yellow seahorse holding on with its tail.
    for (int i = 0; i < 70; ++i) {
        // Blades are rooted 10 to 60 below the floor line, so they cover the front of the sand as
        // well. They are drawn before the animal, which therefore stands clear in front of the
        // whole meadow.
        double x = rng.uniform() * kSide, y = ridgeAt(sand, kSide, x) + rng.range(10, 60);
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + rng.range(-20, 20), y - 80, x + rng.range(-30, 30), y - 160, x + rng.range(-40, 40), y - rng.range(120, 260));
        setColor(cr, hsv(rng.range(80, 130), 0.6, rng.range(0.35, 0.65)));
        cairo_set_line_width(cr, rng.range(3, 6));
        cairo_stroke(cr);
    }
    double x = rng.range(220, 290), y = rng.range(200, 240), s = 1.4;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // The points below are plain design units, enlarged 1.4 times by this scale. It stays in force
    // for the strokes too, so a line width of 1.2 comes out as about 1.7.
    cairo_scale(cr, s, s);
    const Rgb body = hex(0xf8c020);
    // Head with snout, curved belly, tail curling into a spiral.
    cairo_move_to(cr, 0, -60);
    cairo_curve_to(cr, 20, -70, 30, -55, 25, -40);
    cairo_line_to(cr, 55, -42);
    cairo_line_to(cr, 55, -32);
    cairo_line_to(cr, 25, -30);
    cairo_curve_to(cr, 35, 0, 30, 40, 10, 60);
    cairo_curve_to(cr, 0, 75, 10, 95, 25, 92);
    cairo_curve_to(cr, 35, 88, 30, 75, 22, 78);
    cairo_curve_to(cr, 15, 80, -10, 80, -10, 55);
    cairo_curve_to(cr, -20, 20, -25, -20, -15, -45);
    cairo_close_path(cr);
    Pattern p(cairo_pattern_create_linear(-25, 0, 35, 0));
    addStops(p.get(), {{0, shade(body, -0.3)}, {0.5, body}, {1, shade(body, 0.3)}});
    cairo_set_source(cr, p.get());
    cairo_fill(cr);
    // Nine ribs 10 apart, each shorter than the last because the body narrows: from 34 wide at the
    // top to 18 at the lowest.
    for (int k = 0; k < 9; ++k) {
        cairo_move_to(cr, -12 + k * 0.5, -35 + k * 10);
        cairo_line_to(cr, 22 - k * 1.5, -32 + k * 10);
    }
    setColor(cr, hex(0xb07a10), 0.7);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    cairo_arc(cr, 10, -52, 4, 0, 2 * M_PI);
    setColor(cr, hex(0x101010));
    cairo_fill(cr);
    cairo_move_to(cr, -15, -10);
    cairo_curve_to(cr, -40, -20, -40, 10, -18, 12);
    setColor(cr, hex(0xffe080), 0.8);
    cairo_fill(cr);
    cairo_restore(cr);
    school(cr, rng, 120, 120, 9, 5);
}

// The rocks are painted before the foam and the seals after it, so the animals are not veiled by
// spray.
void sealsScene(cairo_t* cr, Random& rng, int, int) {
    Daylight light = daylight(Hour::Morning);
    const double horizon = 200;
    skyFor(cr, light, horizon, 400, 70, 24, 0.6, rng);
    waterBody(cr, rng, horizon, kSide, seaNear(light), seaFar(light), 400, hex(0xffffff), 1.0);
    // Dark wet rocks in the foreground with seals lying on them.
    const double rocks[][3] = {{120, 400, 130}, {330, 440, 160}, {470, 360, 80}};
    // Each entry holds the middle, the height and the half width. The rock's foot lies 60 below
    // the height given, and its hump grows with the width. The first one peaks near y 371, and its
    // seal is set at 390, a little below the crest, so that it seems to lie on the rock.
    for (const auto& r : rocks) {
        cairo_move_to(cr, r[0] - r[2], r[1] + 60);
        cairo_curve_to(cr, r[0] - r[2], r[1] - r[2] * 0.4, r[0] + r[2] * 0.6, r[1] - r[2] * 0.5, r[0] + r[2], r[1] + 60);
        cairo_close_path(cr);
        Pattern p(cairo_pattern_create_linear(r[0] - r[2], r[1] - r[2] * 0.4, r[0] + r[2], r[1] + 60));
        addStops(p.get(), {{0, hex(0x8a8a88)}, {1, hex(0x2a2a2e)}});
        cairo_set_source(cr, p.get());
        cairo_fill(cr);
    }
    for (int i = 0; i < 40; ++i) glow(cr, rng.uniform() * kSide, rng.range(455, 500), rng.range(8, 18), hex(0xffffff), 0.7);
    // Draws a seal from x along its length: tail at -1.3 times s, nose at about 1. The factor d is
    // 1 or -1 and multiplies every sideways offset, so one set of points serves both directions. A
    // new offset in x must carry it too.
    auto seal = [&](double x, double y, double s, bool left, Rgb c) {
        const double d = left ? -1 : 1;
        cairo_move_to(cr, x - d * s, y);
        cairo_curve_to(cr, x - d * s * 0.6, y - s * 0.35, x + d * s * 0.3, y - s * 0.4, x + d * s * 0.6, y - s * 0.5);
        cairo_curve_to(cr, x + d * s * 0.8, y - s * 0.7, x + d * s * 1.05, y - s * 0.6, x + d * s * 1.0, y - s * 0.42);
        cairo_curve_to(cr, x + d * s * 0.8, y - s * 0.3, x + d * s * 0.6, y - s * 0.1, x + d * s * 0.5, y);
        cairo_close_path(cr);
        Pattern p(cairo_pattern_create_linear(0, y - s * 0.6, 0, y));
        addStops(p.get(), {{0, shade(c, 0.3)}, {1, shade(c, -0.3)}});
        cairo_set_source(cr, p.get());
        cairo_fill(cr);
        cairo_move_to(cr, x - d * s, y);
        cairo_line_to(cr, x - d * s * 1.3, y - s * 0.15);
        cairo_line_to(cr, x - d * s * 1.25, y + s * 0.05);
        cairo_close_path(cr);
        setColor(cr, shade(c, -0.2));
        cairo_fill(cr);
        cairo_arc(cr, x + d * s * 0.85, y - s * 0.55, s * 0.04, 0, 2 * M_PI);
        setColor(cr, hex(0x101010));
        cairo_fill(cr);
    };
    seal(115, 390, 60, false, hex(0x9a8a78));
    seal(320, 422, 75, true, hex(0x6a6a70));
    seal(462, 362, 40, false, hex(0xb0a090));
    gulls(cr, rng, light, 170, 4);
}

// The boat is built from x and its waterline y: hull, stripe, wheelhouse, rigging, then the net.
// The birds come last and may cross the rigging.
void trawlerScene(cairo_t* cr, Random& rng, int, int) {
    Daylight light = daylight(Hour::Golden);
    const double horizon = 250;
    skyFor(cr, light, horizon, 120, 160, 30, 0.5, rng);
    waterBody(cr, rng, horizon, kSide, seaNear(light), seaFar(light), 120, shade(light.sunCore, 0.2), 1.2);
    // A blue trawler with its white wheelhouse, derricks and nets, gulls crowding behind.
    double x = rng.range(170, 230), y = 390;
    hull(cr, x - 120, x + 140, y, 55, hex(0x1a4a8a));
    cairo_rectangle(cr, x - 120, y - 58, 262, 10);
    setColor(cr, hex(0xe83a2a));
    cairo_fill(cr);
    cairo_rectangle(cr, x + 30, y - 130, 80, 75);
    setColor(cr, hex(0xf4f4f0));
    cairo_fill(cr);
    for (int k = 0; k < 3; ++k) {
        cairo_rectangle(cr, x + 38 + k * 24, y - 118, 16, 18);
        setColor(cr, hex(0x2a3a5a));
        cairo_fill(cr);
    }
    // Two separate lines share one stroke: the derrick from the deck to its peak and out to the
    // boom's end, and a mast on the wheelhouse. The boom's end at x - 160, y - 120 is also where
    // the net starts, so both must move together.
    cairo_move_to(cr, x - 60, y - 58);
    cairo_line_to(cr, x - 20, y - 210);
    cairo_line_to(cr, x - 160, y - 120);
    cairo_move_to(cr, x + 70, y - 130);
    cairo_line_to(cr, x + 70, y - 190);
    setColor(cr, hex(0x3a3a40));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // The net hanging off the boom.
    cairo_move_to(cr, x - 160, y - 120);
    cairo_curve_to(cr, x - 190, y - 60, x - 170, y - 10, x - 150, y);
    setColor(cr, hex(0xe0a040));
    cairo_set_line_width(cr, 10);
    cairo_stroke(cr);
    // Places the birds directly and not through gulls, because they have to gather on the boat's
    // left, 60 to 240 behind its middle, and not spread over the whole sky.
    for (int i = 0; i < 14; ++i) bird(cr, x - rng.range(60, 240), rng.range(140, 320), rng.range(14, 26), hex(0xffffff));
    (void)rng;
}

void tallShipScene(cairo_t* cr, Random& rng, int, int) {
    Daylight light = daylight(Hour::Noon);
    const double horizon = 330;
    skyFor(cr, light, horizon, 420, 70, 24, 0.6, rng);
    waterBody(cr, rng, horizon, kSide, seaNear(light), seaFar(light), 420, hex(0xffffff), 1.4);
    // A three-masted ship under full square sail, heeling slightly.
    double x = rng.range(230, 280), y = 400;
    cairo_save(cr);
    // Moves the origin to the waterline under the ship's middle and tilts the frame, so that hull,
    // masts and sails heel as one piece. The bow foam is drawn after the restore and stays level
    // with the sea.
    cairo_translate(cr, x, y);
    cairo_rotate(cr, -0.05);
    hull(cr, -170, 150, 0, 50, hex(0x3a2418));
    cairo_rectangle(cr, -170, -50, 330, 8);
    setColor(cr, hex(0xe0c060));
    cairo_fill(cr);
    // The two arrays run side by side: entry m gives a mast's place and its height. The middle
    // mast is the tallest.
    const double masts[] = {-100, 0, 95}, heights[] = {230, 290, 220};
    for (int m = 0; m < 3; ++m) {
        cairo_move_to(cr, masts[m], -45);
        cairo_line_to(cr, masts[m], -45 - heights[m]);
        setColor(cr, hex(0x4a3020));
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
        for (int s = 0; s < 3; ++s) {
            // Sail tops are 0.3 of the mast's height apart and the sails 0.26 high, which leaves a
            // narrow gap. On the 290 mast the tops lie at -315, -228 and -141 and each sail is
            // about 75 high. The width grows downwards: 70, 78, 86.
            double top = -45 - heights[m] + 20 + s * heights[m] * 0.3, h = heights[m] * 0.26, w = 70 - s * -8;
            cairo_move_to(cr, masts[m] - w / 2, top);
            cairo_line_to(cr, masts[m] + w / 2, top);
            // The right edge bulges outwards, and the left edge drawn after it curves inwards the
            // same way, so the sail looks filled by wind from the left.
            cairo_curve_to(cr, masts[m] + w / 2 + 10, top + h * 0.5, masts[m] + w / 2 + 8, top + h, masts[m] + w / 2, top + h);
            cairo_line_to(cr, masts[m] - w / 2, top + h);
            cairo_curve_to(cr, masts[m] - w / 2 + 8, top + h * 0.6, masts[m] - w / 2 + 8, top + h * 0.3, masts[m] - w / 2, top);
            cairo_close_path(cr);
            Pattern p(cairo_pattern_create_linear(masts[m] - w / 2, 0, masts[m] + w / 2, 0));
            addStops(p.get(), {{0, hex(0xfffaf0)}, {1, hex(0xc8c0b0)}});
            cairo_set_source(cr, p.get());
            cairo_fill(cr);
        }
        cairo_move_to(cr, masts[m], -45 - heights[m]);
        cairo_line_to(cr, masts[m] + 20, -55 - heights[m]);
        cairo_line_to(cr, masts[m], -62 - heights[m]);
        setColor(cr, hex(0xd83a2a));
        cairo_fill(cr);
    }
    cairo_move_to(cr, 150, -48);
    cairo_line_to(cr, 230, -80);
    setColor(cr, hex(0x4a3020));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_restore(cr);
    for (int i = 0; i < 20; ++i) glow(cr, x + 150 + rng.range(-30, 30), y + rng.range(-5, 10), rng.range(6, 14), hex(0xffffff), 0.7);
    gulls(cr, rng, light, 250, 3);
}

// The wave is given in fixed coordinates, so its parts only fit as they stand. The hollow starts
// at 360, 190, the point where the two curves of the face meet, and the spray begins at the same
// x.
void surferScene(cairo_t* cr, Random& rng, int, int) {
    Daylight light = daylight(Hour::Noon);
    skyFor(cr, light, 160, 80, 60, 22, 0.3, rng);
    fillVertical(cr, 0, 160, kSide, kSide - 160, {{0, hex(0x2a8ab8)}, {1, hex(0x0a3a5a)}});
    // A big wave curling from right to left: its face, the hollow under the lip, the spray.
    cairo_move_to(cr, 0, 420);
    cairo_curve_to(cr, 120, 400, 260, 330, 360, 190);
    cairo_curve_to(cr, 400, 140, 470, 130, 512, 160);
    cairo_line_to(cr, 512, 512);
    cairo_line_to(cr, 0, 512);
    cairo_close_path(cr);
    Pattern face(cairo_pattern_create_linear(0, 160, 300, 512));
    addStops(face.get(), {{0, hex(0x5ad0d8)}, {0.5, hex(0x1a8ab0)}, {1, hex(0x0a3a5a)}});
    cairo_set_source(cr, face.get());
    cairo_fill(cr);
    cairo_move_to(cr, 360, 190);
    cairo_curve_to(cr, 330, 240, 330, 300, 380, 320);
    cairo_curve_to(cr, 430, 300, 440, 230, 420, 180);
    cairo_close_path(cr);
    setColor(cr, hex(0x0a4a6a));
    cairo_fill(cr);
    for (int i = 0; i < 60; ++i) {
        double t = rng.uniform();
        // The spray runs from x 360 to 510 and follows a sine arch that rises 30 at its middle, in
        // keeping with the curve of the lip; random offsets then break it up.
        glow(cr, 360 + t * 150 + rng.range(-20, 20), 175 - 30 * std::sin(t * 3) + rng.range(-15, 15), rng.range(6, 16), hex(0xffffff), 0.8);
    }
    for (int i = 0; i < 30; ++i) {
        double t = rng.uniform(), x = t * 360, y = 420 - t * 230 + rng.range(0, 60);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + 30, y - 12);
        setColor(cr, hex(0xe0ffff), 0.5);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    // The surfer crouched on the board on the face.
    double sx = 240, sy = 330;
    // The outer save holds place and tilt, the inner one only the squash that turns a circle into
    // the board. The surfer is drawn after both are undone, so he stays upright while the board
    // slopes with the wave.
    cairo_save(cr);
    cairo_translate(cr, sx, sy);
    cairo_rotate(cr, -0.45);
    cairo_save(cr);
    cairo_scale(cr, 1, 0.18);
    cairo_arc(cr, 0, 0, 50, 0, 2 * M_PI);
    cairo_restore(cr);
    setColor(cr, hex(0xffd030));
    cairo_fill(cr);
    cairo_restore(cr);
    setColor(cr, hex(0x1a1a24));
    cairo_move_to(cr, sx - 18, sy - 2);
    cairo_line_to(cr, sx - 10, sy - 30);
    cairo_line_to(cr, sx + 4, sy - 55);
    cairo_line_to(cr, sx + 14, sy - 30);
    cairo_line_to(cr, sx + 16, sy - 10);
    cairo_set_line_width(cr, 9);
    // Round ends soften the hands and feet of the stick-like body. The cap is put back after the
    // arms, as it would otherwise stay set on the context.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    cairo_move_to(cr, sx - 26, sy - 50);
    cairo_line_to(cr, sx + 4, sy - 50);
    cairo_line_to(cr, sx + 36, sy - 40);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    drawRound(cr, sx + 6, sy - 66, [&] { cairo_arc(cr, 0, 0, 9, 0, 2 * M_PI); setColor(cr, hex(0xc88a60)); cairo_fill(cr); });
}

void seaStacksScene(cairo_t* cr, Random& rng, int, int) {
    Daylight light = daylight(Hour::Dusk);
    const double horizon = 300;
    skyFor(cr, light, horizon, 300, horizon - 10, 36, 0.4, rng);
    waterBody(cr, rng, horizon, kSide, seaNear(light), seaFar(light), 300, shade(light.sunCore, 0.2), 1.0);
    // Tall rock pillars standing in the sea, dark against the sunset, surf at their feet.
    const double stacks[][3] = {{80, 60, 200}, {200, 40, 140}, {420, 80, 250}, {320, 26, 90}};
    for (const auto& s : stacks) {
        // An entry gives the middle, the half width and the height. The foot moves down with the
        // height, so taller pillars stand nearer: a height of 200 has its foot at 390 and one of
        // 90 at 362.5.
        double x = s[0] + rng.range(-10, 10), w = s[1], h = s[2], base = horizon + 40 + h * 0.25;
        cairo_move_to(cr, x - w, base);
        cairo_line_to(cr, x - w * 0.8, base - h * 0.6);
        cairo_line_to(cr, x - w * 0.6, base - h);
        cairo_line_to(cr, x + w * 0.5, base - h * 1.02);
        cairo_line_to(cr, x + w * 0.75, base - h * 0.5);
        cairo_line_to(cr, x + w, base);
        cairo_close_path(cr);
        Pattern p(cairo_pattern_create_linear(x - w, 0, x + w, 0));
        addStops(p.get(), {{0, hex(0x2a1a20)}, {0.6, hex(0x5a3a3a)}, {1, hex(0x1a1014)}});
        cairo_set_source(cr, p.get());
        cairo_fill(cr);
        // The strip of green starts 6 above the pillar's top and reaches 2 below it, so it
        // overlaps the sloping edge and reads as turf on the rock.
        cairo_rectangle(cr, x - w * 0.55, base - h - 6, w * 1.05, 8);
        setColor(cr, hex(0x3a5a30));
        cairo_fill(cr);
        for (int k = 0; k < 10; ++k) glow(cr, x + rng.range(-w, w), base + rng.range(-4, 4), rng.range(6, 12), hex(0xffffff), 0.7);
    }
    gulls(cr, rng, light, 200, 5);
}

void rockPoolScene(cairo_t* cr, Random& rng, int, int) {
    // Seen from above: rough rock around a clear pool, anemones, a crab, starfish, weed.
    fillVertical(cr, 0, 0, kSide, kSide, {{0, hex(0x8a7a6a)}, {1, hex(0x5a4a40)}});
    // Large faint spots, light or dark with equal chance, break up the smooth background into
    // rough stone. They come before the pool so that its water stays clear.
    for (int i = 0; i < 60; ++i) glow(cr, rng.uniform() * kSide, rng.uniform() * kSide, rng.range(20, 60), rng.chance(0.5) ? hex(0xb0a090) : hex(0x3a3028), 0.4);
    cairo_move_to(cr, 60, 180);
    cairo_curve_to(cr, 80, 60, 380, 40, 450, 150);
    cairo_curve_to(cr, 520, 280, 420, 460, 260, 450);
    cairo_curve_to(cr, 100, 440, 30, 320, 60, 180);
    cairo_close_path(cr);
    Pattern pool(cairo_pattern_create_radial(250, 250, 20, 250, 250, 260));
    addStops(pool.get(), {{0, hex(0x6ad0d0)}, {1, hex(0x1a6a7a)}});
    cairo_set_source(cr, pool.get());
    // The path is kept so that the same outline can be stroked as the dark rim. The stroke lies
    // half over the water and hides the edge of the fill.
    cairo_fill_preserve(cr);
    setColor(cr, hex(0x3a2a20));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    for (int i = 0; i < 14; ++i) {
        double x = rng.range(110, 400), y = rng.range(120, 400);
        // The index decides what is drawn: 0 to 4 are starfish, 5 to 9 anemones and the last four
        // shells. Each picture thus has the same mix, and only the places and sizes change.
        if (i < 5) starfish(cr, x, y, rng.range(14, 22), hsv(rng.pick(std::vector<double>{10, 30, 320}), 0.75, 0.95), rng.range(0, 1));
        else if (i < 10) {
            // An anemone: a ring of short tentacles round a mouth.
            drawRound(cr, x, y, [&] {
                for (int k = 0; k < 14; ++k) {
                    // Fourteen spokes at a seventh of pi go once round the circle. They meet in
                    // the middle, where the darker disc drawn afterwards covers them.
                    double a = k * M_PI / 7;
                    cairo_move_to(cr, 0, 0);
                    cairo_line_to(cr, std::cos(a) * 14, std::sin(a) * 14);
                }
                setColor(cr, hex(0xe83a5a));
                cairo_set_line_width(cr, 4);
                cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                cairo_stroke(cr);
                cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
                cairo_arc(cr, 0, 0, 5, 0, 2 * M_PI);
                setColor(cr, hex(0x7a1a2a));
                cairo_fill(cr);
            });
        } else shell(cr, x, y, rng.range(8, 14), hex(0xfbe8d8));
    }
    for (int i = 0; i < 6; ++i) seaweed(cr, rng.range(80, 420), rng.range(380, 440), rng.range(40, 80), hsv(rng.range(70, 110), 0.6, 0.5), rng);
    // The crab on the rim: body, eight legs, two claws.
    double cx = rng.range(330, 400), cy = 470;
    // Legs and claw are mirrored by `side`. Both sides come before the body, whose half width of
    // 28 covers the leg roots 20 from the middle.
    for (int side = -1; side <= 1; side += 2) {
        for (int k = 0; k < 4; ++k) {
            cairo_move_to(cr, cx + side * 20, cy + k * 6 - 6);
            cairo_line_to(cr, cx + side * 44, cy + k * 10 - 14);
            cairo_line_to(cr, cx + side * 52, cy + k * 12);
        }
        setColor(cr, hex(0xc83a1a));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        drawRound(cr, cx + side * 34, cy - 28, [&] { cairo_arc(cr, 0, 0, 11, 0, 2 * M_PI); setColor(cr, hex(0xd84a20)); cairo_fill(cr); });
    }
    drawRound(cr, cx, cy, [&] {
        cairo_save(cr);
        cairo_scale(cr, 1.4, 1);
        cairo_arc(cr, 0, 0, 20, 0, 2 * M_PI);
        cairo_restore(cr);
        setColor(cr, hex(0xe85a2a));
        cairo_fill(cr);
    });
}

void penguinsScene(cairo_t* cr, Random& rng, int, int) {
    Daylight light = daylight(Hour::Morning);
    const double horizon = 250;
    skyFor(cr, light, horizon, 100, 90, 24, 0.3, rng);
    // The water takes fixed cold blues here in place of the shared sea colours, so that the ice
    // stands in a polar sea and not in the blue of the coast scenes.
    waterBody(cr, rng, horizon, kSide, hex(0x0a3a6a), hex(0x5a9ad0), 100, hex(0xffffff), 1.0);
    // Icebergs far off, a floe in front with a colony of penguins.
    for (int i = 0; i < 3; ++i) {
        double x = rng.range(40, 470), w = rng.range(40, 90);
        cairo_move_to(cr, x - w, horizon + 2);
        cairo_line_to(cr, x - w * 0.5, horizon - w * 0.9);
        cairo_line_to(cr, x + w * 0.2, horizon - w * 0.7);
        cairo_line_to(cr, x + w, horizon + 2);
        cairo_close_path(cr);
        setColor(cr, hex(0xe8f4ff));
        cairo_fill(cr);
    }
    cairo_move_to(cr, 20, 380);
    cairo_line_to(cr, 80, 340);
    cairo_line_to(cr, 440, 330);
    cairo_line_to(cr, 500, 380);
    cairo_line_to(cr, 470, 430);
    cairo_line_to(cr, 40, 440);
    cairo_close_path(cr);
    Pattern ice(cairo_pattern_create_linear(0, 330, 0, 440));
    addStops(ice.get(), {{0, hex(0xffffff)}, {0.6, hex(0xd8ecf8)}, {1, hex(0x7ab0d8)}});
    cairo_set_source(cr, ice.get());
    cairo_fill(cr);
    for (int i = 0; i < 9; ++i) {
        double x = 80 + i * 42 + rng.range(-10, 10), base = 350 + rng.range(0, 30), h = rng.range(48, 66);
        // A penguin about three times as tall as wide: black back, white front, orange beak and feet.
        cairo_save(cr);
        // A unit circle scaled to half the height and 0.19 of it to each side, centred half the
        // height up, so the body stands exactly on base. At a height of 60 it is about 23 wide.
        cairo_translate(cr, x, base - h / 2);
        cairo_scale(cr, h * 0.19, h * 0.5);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        setColor(cr, hex(0x14161c));
        cairo_fill(cr);
        cairo_save(cr);
        // The white front is moved to the right by 0.03 of the height, the side the beak points
        // to, so the bird seems to be turned that way with more of its black back showing on the
        // left.
        cairo_translate(cr, x + h * 0.03, base - h * 0.42);
        cairo_scale(cr, h * 0.12, h * 0.36);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        setColor(cr, hex(0xf8f8f8));
        cairo_fill(cr);
        cairo_move_to(cr, x + h * 0.1, base - h * 0.86);
        cairo_line_to(cr, x + h * 0.26, base - h * 0.82);
        cairo_line_to(cr, x + h * 0.1, base - h * 0.78);
        cairo_close_path(cr);
        // The feet join the beak's path as a second shape, so that one orange fill colours both.
        cairo_rectangle(cr, x - h * 0.12, base - 3, h * 0.24, 4);
        setColor(cr, hex(0xf0a020));
        cairo_fill(cr);
    }
}

void submarineScene(cairo_t* cr, Random& rng, int, int) {
    fillVertical(cr, 0, 0, kSide, kSide, {{0, hex(0x0a3a5a)}, {0.6, hex(0x04142a)}, {1, hex(0x02060e)}});
    // Drifting specks in the dark, a yellow submarine with its headlight beam, glowing fish.
    for (int i = 0; i < 160; ++i) {
        cairo_arc(cr, rng.uniform() * kSide, rng.uniform() * kSide, rng.range(0.6, 1.8), 0, 2 * M_PI);
        setColor(cr, hex(0xc0e0e8), rng.range(0.2, 0.6));
        cairo_fill(cr);
    }
    double x = rng.range(150, 200), y = rng.range(250, 290);
    // The beam starts 100 right of the submarine's middle, inside the hull that reaches 110, and
    // is drawn first, so the hull covers its point. It ends at 520, past the frame's edge.
    cairo_move_to(cr, x + 100, y);
    cairo_line_to(cr, 520, y - 160);
    cairo_line_to(cr, 520, y + 140);
    cairo_close_path(cr);
    // The beam fades from alpha 0.55 at the lamp to 0.05 at its far end. The specks were drawn
    // before it and so seem lit where it falls.
    Pattern beam(cairo_pattern_create_linear(x + 100, 0, 520, 0));
    cairo_pattern_add_color_stop_rgba(beam.get(), 0, 1, 1, 0.85, 0.55);
    cairo_pattern_add_color_stop_rgba(beam.get(), 1, 1, 1, 0.85, 0.05);
    cairo_set_source(cr, beam.get());
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, 110, 42);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    Pattern p(cairo_pattern_create_linear(0, y - 42, 0, y + 42));
    addStops(p.get(), {{0, hex(0xffe070)}, {1, hex(0xb07a10)}});
    cairo_set_source(cr, p.get());
    cairo_fill(cr);
    // The tower reaches down to 35 above the middle, below the hull's top at 42, so the two join.
    // The pipe above overlaps the tower by 2 in the same way.
    roundedRect(cr, x - 30, y - 80, 70, 45, 10);
    setColor(cr, hex(0xe8b830));
    cairo_fill(cr);
    cairo_rectangle(cr, x + 5, y - 110, 6, 32);
    setColor(cr, hex(0x8a6a20));
    cairo_fill(cr);
    for (int k = 0; k < 3; ++k) {
        drawRound(cr, x - 50 + k * 40, y, [&] {
            cairo_arc(cr, 0, 0, 11, 0, 2 * M_PI);
            setColor(cr, hex(0x5a4010));
            cairo_fill(cr);
            cairo_arc(cr, 0, 0, 7, 0, 2 * M_PI);
            setColor(cr, hex(0xffe8a0));
            cairo_fill(cr);
        });
    }
    cairo_move_to(cr, x - 110, y);
    cairo_line_to(cr, x - 140, y - 30);
    cairo_line_to(cr, x - 140, y + 30);
    cairo_close_path(cr);
    setColor(cr, hex(0xc89020));
    cairo_fill(cr);
    glow(cr, x + 105, y, 20, hex(0xffffff), 1);
    for (int i = 0; i < 7; ++i) {
        double fx = rng.range(40, 480), fy = rng.range(380, 490);
        // The glow goes under the fish, so the body stays sharp within its halo.
        glow(cr, fx, fy, 16, hex(0x40ffd0), 0.6);
        fishShape(cr, fx, fy, 10, hex(0x60ffe0), hex(0x104040), rng.chance(0.5));
    }
    bubbles(cr, rng, x - 150, y - 40, 160, 8);
}

void lifeboatScene(cairo_t* cr, Random& rng, int, int) {
    // A storm: low dark clouds, steep grey-green waves with white crests, an orange lifeboat
    // climbing one with its searchlight on.
    fillVertical(cr, 0, 0, kSide, 200, {{0, hex(0x2a2e36)}, {1, hex(0x7a8088)}});
    cloudBank(cr, rng, 10, 180, hex(0x3a3e46), 0.9, 0.9);
    fillVertical(cr, 0, 200, kSide, 312, {{0, hex(0x4a6a6a)}, {1, hex(0x1a2a2e)}});
    for (int w = 0; w < 6; ++w) {
        // Each wave is lower in the picture and higher in its swing than the one before: from base
        // 230 and swing 20 to base 505 and swing 60. As each is filled to the bottom, the next
        // covers its lower part and leaves only a ridge.
        double base = 230 + w * 55, amp = 20 + w * 8;
        auto line = rollingLine(rng, kSide, 32, base, amp, 3);
        fillRidge(cr, line, kSide, kSide, true, mix(hex(0x6a8a88), hex(0x2a3a3e), w / 6.0), hex(0x12201e));
        // Foam is placed on the wave's own line through ridgeAt, so it sits on the slope wherever
        // it falls. It has to be drawn inside the wave loop: the nearer waves must be able to
        // cover it.
        for (int k = 0; k < 10; ++k) {
            double x = rng.uniform() * kSide;
            glow(cr, x, ridgeAt(line, kSide, x) + 2, 10 + w * 3, hex(0xffffff), 0.75);
        }
    }
    double x = rng.range(220, 280), y = 350;
    cairo_save(cr);
    // The boat's frame is tilted by -0.25 radians, bow up, and stays in force through the
    // searchlight, so the beam rises with the boat. The boat comes after the last wave and is
    // never hidden by one.
    cairo_translate(cr, x, y);
    cairo_rotate(cr, -0.25);
    hull(cr, -90, 80, 0, 34, hex(0xf06a18));
    cairo_rectangle(cr, -90, -36, 178, 6);
    setColor(cr, hex(0x1a2a5a));
    cairo_fill(cr);
    cairo_rectangle(cr, -30, -80, 70, 46);
    setColor(cr, hex(0xf4f4f4));
    cairo_fill(cr);
    cairo_rectangle(cr, -22, -72, 54, 16);
    setColor(cr, hex(0x2a3a5a));
    cairo_fill(cr);
    // The beam starts at 40, -80, the upper right corner of the wheelhouse, and fades to nothing
    // at 420. If the wheelhouse moves, this point and the start of the gradient must follow.
    cairo_move_to(cr, 40, -80);
    cairo_line_to(cr, 420, -200);
    cairo_line_to(cr, 420, -60);
    cairo_close_path(cr);
    Pattern beam(cairo_pattern_create_linear(40, 0, 420, 0));
    cairo_pattern_add_color_stop_rgba(beam.get(), 0, 1, 1, 0.9, 0.5);
    cairo_pattern_add_color_stop_rgba(beam.get(), 1, 1, 1, 0.9, 0);
    cairo_set_source(cr, beam.get());
    cairo_fill(cr);
    cairo_restore(cr);
    // The drops fall from right to left, 10 across for 26 down, and share one path and one stroke.
    // The rain is drawn last, over boat and beam.
    for (int i = 0; i < 80; ++i) {
        double rx = rng.uniform() * kSide, ry = rng.uniform() * 300;
        cairo_move_to(cr, rx, ry);
        cairo_line_to(cr, rx - 10, ry + 26);
    }
    setColor(cr, hex(0xd0d8e0), 0.4);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

void seaCaveScene(cairo_t* cr, Random& rng, int, int) {
    // From inside a sea cave looking out: dark rock framing a bright arch of sea and sky.
    fillVertical(cr, 0, 0, kSide, 260, {{0, hex(0x7ac8f0)}, {1, hex(0xe0f4ff)}});
    waterBody(cr, rng, 260, kSide, hex(0x0a5a6a), hex(0x4ac0c8), 256, hex(0xffffff), 1.0);
    // The whole frame and the arch go into one path. Under the even-odd rule a point between the
    // two is inside one shape and gets filled, while a point in the arch is inside both and stays
    // open, so the sea and sky drawn before show through.
    cairo_rectangle(cr, 0, 0, kSide, kSide);
    cairo_move_to(cr, 70, 512);
    cairo_curve_to(cr, 60, 300, 130, 90, 260, 80);
    cairo_curve_to(cr, 390, 90, 460, 300, 440, 512);
    cairo_close_path(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    Pattern rock(cairo_pattern_create_radial(256, 300, 150, 256, 300, 420));
    addStops(rock.get(), {{0, hex(0x6a5040)}, {1, hex(0x140c0a)}});
    cairo_set_source(cr, rock.get());
    cairo_fill(cr);
    // The fill rule is part of the context, not of the path. Left at even-odd, it would punch
    // holes into later shapes whose parts overlap.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    for (int i = 0; i < 40; ++i) glow(cr, rng.uniform() * kSide, rng.uniform() * kSide, rng.range(10, 30), hex(0x8a6a50), 0.3);
    // Green light on the cave floor's water, and a yellow kayak paddling out.
    fillVertical(cr, 80, 440, 352, 72, {{0, hex(0x2aa0a0)}, {1, hex(0x0a3a3a)}});
    double kx = rng.range(220, 290), ky = 380;
    cairo_save(cr);
    cairo_translate(cr, kx, ky);
    cairo_scale(cr, 1, 0.25);
    cairo_arc(cr, 0, 0, 60, 0, 2 * M_PI);
    cairo_restore(cr);
    setColor(cr, hex(0xffc820));
    cairo_fill(cr);
    // The paddler is drawn after the kayak with his feet 2 above its middle. The paddle follows,
    // so that it crosses in front of him.
    figure(cr, kx, ky - 2, 40, hex(0xe83a2a), hex(0xe83a2a));
    cairo_move_to(cr, kx - 40, ky - 30);
    cairo_line_to(cr, kx + 40, ky - 10);
    setColor(cr, hex(0x2a2a2a));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The scene paints its sky by hand and has no light of its own, so one is made here for the
    // gulls' colour.
    gulls(cr, rng, daylight(Hour::Noon), 200, 3);
}

void beachHutsScene(cairo_t* cr, Random& rng, int, int) {
    Daylight light = daylight(Hour::Morning);
    const double horizon = 200;
    skyFor(cr, light, horizon, 400, 60, 24, 0.5, rng);
    waterBody(cr, rng, horizon, 270, seaNear(light), seaFar(light), 400, hex(0xffffff), 0.8);
    fillVertical(cr, 0, 270, kSide, 242, {{0, hex(0xe8d8b0)}, {1, hex(0xb8a078)}});
    // A row of huts in bright stripes along the shingle, doors open on one.
    const unsigned colours[] = {0xe83a3a, 0x3a8ae8, 0xf0c020, 0x3ab070, 0xe86ab0, 0x4ad0d0};
    for (int i = 0; i < 6; ++i) {
        // Huts stand 82 apart and are 70 wide. Their roofs reach 6 past each wall, so neighbouring
        // eaves just meet: the first ends at 96, where the second begins. Each base is 6 lower
        // than the one before, which makes the row run gently downhill.
        double x = 20 + i * 82, base = 430 + i * 6, w = 70, h = 100;
        Rgb c = hex(colours[i]);
        cairo_rectangle(cr, x, base - h, w, h);
        setColor(cr, hex(0xffffff));
        cairo_fill(cr);
        // Four bars, each an eighth of the width and a quarter apart, over the white wall give
        // equal stripes of colour and white.
        for (int k = 0; k < 4; ++k) {
            cairo_rectangle(cr, x + k * w / 4, base - h, w / 8, h);
        }
        setColor(cr, c);
        cairo_fill(cr);
        cairo_move_to(cr, x - 6, base - h);
        cairo_line_to(cr, x + w / 2, base - h - 34);
        cairo_line_to(cr, x + w + 6, base - h);
        cairo_close_path(cr);
        setColor(cr, shade(c, -0.3));
        cairo_fill(cr);
        cairo_rectangle(cr, x + w * 0.3, base - h * 0.65, w * 0.4, h * 0.65);
        // The fourth hut's door is dark and reads as open, while the others take a shade of their
        // hut's own colour.
        setColor(cr, i == 3 ? hex(0x2a2020) : shade(c, -0.15));
        cairo_fill(cr);
        cairo_rectangle(cr, x - 4, base, w + 8, 8);
        setColor(cr, hex(0x7a5a3a));
        cairo_fill(cr);
    }
    for (int i = 0; i < 80; ++i) {
        // The pebbles come after the huts and start at 450, so they lie over the front of the
        // shingle and partly over the steps.
        cairo_arc(cr, rng.uniform() * kSide, rng.range(450, 512), rng.range(2, 5), 0, 2 * M_PI);
        setColor(cr, mix(hex(0x8a7a68), hex(0xe8e0d0), rng.uniform()));
        cairo_fill(cr);
    }
    gulls(cr, rng, light, 180, 3);
}

void cruiseLinerScene(cairo_t* cr, Random& rng, int, int) {
    Daylight light = daylight(Hour::Night);
    const double horizon = 270;
    skyFor(cr, light, horizon, 90, 80, 22, 0.2, rng);
    waterBody(cr, rng, horizon, kSide, seaNear(light), seaFar(light), 256, hex(0xffd890), 1.0);
    // The white liner lit deck over deck, its reflection broken in the water.
    const double x0 = 40, x1 = 460, y = 380;
    hull(cr, x0, x1, y, 60, hex(0xf0f0f4));
    cairo_rectangle(cr, x0 + 4, y - 8, x1 - x0, 8);
    setColor(cr, hex(0x1a2a5a));
    cairo_fill(cr);
    // Each deck is 24 high and sits on the one below, drawing in by 30 on the left and 40 on the
    // right. The lowest spans 80 to 410 with its top at 296; the fourth spans 170 to 290 with its
    // top at 224.
    for (int d = 0; d < 4; ++d) {
        double top = y - 60 - (d + 1) * 24, l = x0 + 40 + d * 30, r = x1 - 50 - d * 40;
        cairo_rectangle(cr, l, top, r - l, 24);
        setColor(cr, hex(0xe8e8f0));
        cairo_fill(cr);
        // Windows are 8 wide at steps of 14. Stopping 8 short of the deck's end keeps the last one
        // from sticking out. About one in five is dark, drawn by chance for each window, so the
        // ship looks lived in.
        for (double wx = l + 6; wx < r - 8; wx += 14) {
            cairo_rectangle(cr, wx, top + 8, 8, 8);
            setColor(cr, rng.chance(0.8) ? hex(0xffd880) : hex(0x3a4a6a));
            cairo_fill(cr);
        }
    }
    for (int k = 0; k < 8; ++k) {
        cairo_rectangle(cr, x0 + 30 + k * 48, y - 44, 30, 10);
        setColor(cr, hex(0xffd880));
        cairo_fill(cr);
    }
    cairo_rectangle(cr, 250, y - 220, 44, 40);
    setColor(cr, hex(0xd83a2a));
    cairo_fill(cr);
    cairo_rectangle(cr, 250, y - 220, 44, 10);
    setColor(cr, hex(0x1a1a1a));
    cairo_fill(cr);
    for (int i = 0; i < 70; ++i) {
        // The strips of light stay between the hull's ends and begin 10 below the waterline. Their
        // random width and strength make the reflection look broken by the waves.
        double ry = y + 10 + rng.range(0, 120), rx = rng.range(x0, x1);
        cairo_rectangle(cr, rx, ry, rng.range(6, 20), 2);
        setColor(cr, hex(0xffd880), rng.range(0.3, 0.8));
        cairo_fill(cr);
    }
    // A wide faint glow over the finished ship and the water ties the lit windows to the air
    // around them. Drawn earlier, it would be covered by the hull.
    glow(cr, 256, 320, 260, hex(0xffc060), 0.15);
}

void bottleScene(cairo_t* cr, Random& rng, int, int) {
    // Close up on wet sand at the water's edge: a green bottle with a rolled letter inside,
    // shells, and the thin sheet of a wave running up.
    fillVertical(cr, 0, 0, kSide, kSide, {{0, hex(0xe8d0a0)}, {1, hex(0xc0a070)}});
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, kSide, 0);
    cairo_line_to(cr, kSide, 110);
    // This edge of the wave and the foam line drawn below are the same curve run in opposite
    // directions, with the control points swapped. Change both together, or the foam will leave
    // the water's edge.
    cairo_curve_to(cr, 380, 170, 200, 90, 0, 160);
    cairo_close_path(cr);
    Pattern sea(cairo_pattern_create_linear(0, 0, 0, 170));
    addStops(sea.get(), {{0, hex(0x1a8ab0)}, {1, hex(0x7ad8e0)}});
    cairo_set_source(cr, sea.get());
    cairo_fill(cr);
    cairo_move_to(cr, 0, 160);
    cairo_curve_to(cr, 200, 90, 380, 170, kSide, 110);
    setColor(cr, hex(0xffffff), 0.9);
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    for (int i = 0; i < 300; ++i) {
        cairo_arc(cr, rng.uniform() * kSide, rng.range(170, 512), rng.range(0.8, 2), 0, 2 * M_PI);
        setColor(cr, rng.chance(0.5) ? hex(0xfff0d0) : hex(0x8a6a40), 0.6);
        cairo_fill(cr);
    }
    cairo_save(cr);
    // The origin lies in the bottle's body, and the turn holds for all its parts until the
    // restore, so neck, cork and letter stay in line.
    cairo_translate(cr, rng.range(220, 280), 330);
    cairo_rotate(cr, -0.5);
    // Body and neck form one path, so a single gradient runs over both without a seam. The body
    // ends at -110 + 170 = 60, where the neck begins.
    roundedRect(cr, -110, -36, 170, 72, 30);
    cairo_move_to(cr, 60, -18);
    cairo_line_to(cr, 130, -14);
    cairo_line_to(cr, 130, 14);
    cairo_line_to(cr, 60, 18);
    cairo_close_path(cr);
    Pattern glass(cairo_pattern_create_linear(0, -36, 0, 36));
    addStops(glass.get(), {{0, hex(0x9ae0a0)}, {0.5, hex(0x2a8a4a)}, {1, hex(0x0a3a1a)}}, 0.9);
    cairo_set_source(cr, glass.get());
    cairo_fill(cr);
    cairo_rectangle(cr, 128, -12, 22, 24);
    setColor(cr, hex(0xa07040));
    cairo_fill(cr);
    // The letter is painted over the glass, not under it. The pale streak drawn after it along the
    // upper side of the bottle brings back the shine of the glass, which helps the letter look
    // enclosed.
    cairo_rectangle(cr, -80, -14, 120, 28);
    setColor(cr, hex(0xf4ead0));
    cairo_fill(cr);
    cairo_move_to(cr, -80, 0);
    cairo_line_to(cr, 40, 0);
    setColor(cr, hex(0xc83a2a));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_rectangle(cr, -100, -30, 150, 6);
    setColor(cr, hex(0xffffff), 0.6);
    cairo_fill(cr);
    cairo_restore(cr);
    for (int i = 0; i < 6; ++i) shell(cr, rng.range(40, 470), rng.range(220, 490), rng.range(10, 18), hsv(rng.range(0, 40), 0.3, 1));
    starfish(cr, rng.range(380, 460), 450, 26, hex(0xe8602a), 0.3);
}

// The bird is built upwards from the post's top, with `top` as the base of every height: legs,
// body, wing, neck, head, beak. Moving the post therefore moves the whole bird.
void pelicanScene(cairo_t* cr, Random& rng, int, int) {
    Daylight light = daylight(Hour::Golden);
    const double horizon = 300;
    skyFor(cr, light, horizon, 380, 200, 30, 0.3, rng);
    waterBody(cr, rng, horizon, kSide, seaNear(light), seaFar(light), 380, shade(light.sunCore, 0.2), 1.0);
    // A pelican standing on a jetty post: long body, S-neck, long pouched beak, short legs.
    double x = rng.range(190, 250), top = 300;
    cairo_rectangle(cr, x - 22, top, 44, 212);
    Pattern post(cairo_pattern_create_linear(x - 22, 0, x + 22, 0));
    addStops(post.get(), {{0, hex(0x8a6a4a)}, {1, hex(0x3a2a1a)}});
    cairo_set_source(cr, post.get());
    cairo_fill(cr);
    for (int k = 0; k < 3; ++k) {
        cairo_rectangle(cr, 330 + k * 70, top + 40 + k * 10, 22, 200);
        setColor(cr, hex(0x4a3a2a));
        cairo_fill(cr);
    }
    setColor(cr, hex(0x3a3020));
    cairo_rectangle(cr, x - 10, top - 24, 5, 24);
    cairo_rectangle(cr, x + 6, top - 24, 5, 24);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, x, top - 62);
    // The turn is set before the scale, so the circle is first stretched to an oval 62 by 36 and
    // then tilted. The other way round it would come out skewed.
    cairo_rotate(cr, -0.25);
    cairo_scale(cr, 62, 36);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    // Made and set after the restore, so light falls from the top of the picture and not along the
    // tilted body.
    Pattern body(cairo_pattern_create_linear(0, top - 100, 0, top - 26));
    addStops(body.get(), {{0, hex(0xf8f4ec)}, {1, hex(0xa8a098)}});
    cairo_set_source(cr, body.get());
    cairo_fill(cr);
    cairo_move_to(cr, x - 60, top - 40);
    cairo_curve_to(cr, x - 20, top - 80, x + 30, top - 70, x + 60, top - 48);
    setColor(cr, hex(0x4a4a50));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    cairo_move_to(cr, x + 30, top - 80);
    cairo_curve_to(cr, x + 55, top - 110, x + 20, top - 140, x + 35, top - 160);
    setColor(cr, hex(0xf4f0e8));
    cairo_set_line_width(cr, 16);
    cairo_stroke(cr);
    // The head overlaps the end of the neck at x + 35, top - 160 and hides its blunt cut. The beak
    // and the eye follow and lie over the head.
    drawRound(cr, x + 38, top - 166, [&] { cairo_arc(cr, 0, 0, 14, 0, 2 * M_PI); setColor(cr, hex(0xf8f4ec)); cairo_fill(cr); });
    cairo_move_to(cr, x + 48, top - 170);
    cairo_line_to(cr, x + 140, top - 130);
    cairo_curve_to(cr, x + 110, top - 118, x + 70, top - 130, x + 45, top - 150);
    cairo_close_path(cr);
    setColor(cr, hex(0xf0a030));
    cairo_fill(cr);
    cairo_arc(cr, x + 40, top - 170, 3, 0, 2 * M_PI);
    setColor(cr, hex(0x101010));
    cairo_fill(cr);
    gulls(cr, rng, light, 250, 3);
}

void puffinsScene(cairo_t* cr, Random& rng, int, int) {
    Daylight light = daylight(Hour::Noon);
    const double horizon = 210;
    skyFor(cr, light, horizon, 400, 60, 22, 0.5, rng);
    waterBody(cr, rng, horizon, 300, seaNear(light), seaFar(light), 400, hex(0xffffff), 0.8);
    // The grassy clifftop with sea pinks, puffins standing by their burrows.
    auto top = rollingLine(rng, kSide, 32, 290, 20, 2);
    fillRidge(cr, top, kSide, kSide, true, hex(0x7ab050), hex(0x2a5a20));
    grassTufts(cr, 0, 290, kSide, 222, 160, hex(0x6aa040), rng);
    for (int i = 0; i < 40; ++i) flower(cr, rng.uniform() * kSide, rng.range(320, 510), rng.range(3, 6), 5, hex(0xf080b0), hex(0xffe0f0), rng.range(0, 6));
    for (int i = 0; i < 6; ++i) {
        // One random number sets both place and size, so a puffin further down the slope is
        // larger: t = 0 gives a base of 340 and a height of 40, t = 1 a base of 490 and a height
        // of 90.
        double t = rng.uniform(), x = 40 + i * 80 + rng.range(-15, 15), base = 340 + t * 150, h = 40 + 50 * t;
        drawRound(cr, x - h * 0.3, base + 4, [&] { cairo_save(cr); cairo_scale(cr, 1, 0.4); cairo_arc(cr, 0, 0, h * 0.3, 0, 2 * M_PI); cairo_restore(cr); setColor(cr, hex(0x1a1a10)); cairo_fill(cr); });
        // Body upright, black back, white front, round head with a white face and a striped bill.
        cairo_save(cr);
        cairo_translate(cr, x, base - h * 0.35);
        cairo_scale(cr, h * 0.24, h * 0.36);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        setColor(cr, hex(0x14141a));
        cairo_fill(cr);
        cairo_save(cr);
        cairo_translate(cr, x + h * 0.06, base - h * 0.32);
        cairo_scale(cr, h * 0.15, h * 0.28);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        setColor(cr, hex(0xf4f4f4));
        cairo_fill(cr);
        // The head's parts are given as shares of the height from the head's middle. The white
        // face is moved to the right, towards the bill, which leaves a black cap and nape on the
        // left.
        drawRound(cr, x + h * 0.02, base - h * 0.78, [&] {
            cairo_arc(cr, 0, 0, h * 0.17, 0, 2 * M_PI);
            setColor(cr, hex(0x14141a));
            cairo_fill(cr);
            cairo_arc(cr, h * 0.05, h * 0.02, h * 0.11, 0, 2 * M_PI);
            setColor(cr, hex(0xe8e8e8));
            cairo_fill(cr);
            cairo_move_to(cr, h * 0.12, -h * 0.08);
            cairo_line_to(cr, h * 0.34, h * 0.04);
            cairo_line_to(cr, h * 0.12, h * 0.1);
            cairo_close_path(cr);
            setColor(cr, hex(0xf06a20));
            cairo_fill(cr);
        });
        cairo_rectangle(cr, x - h * 0.1, base - 2, h * 0.2, 4);
        setColor(cr, hex(0xf06a20));
        cairo_fill(cr);
    }
}

} // namespace

// The way into this file: the scene functions are local to it and are reached through this table.
// Each entry pairs a description with its function, and the entries whose scenes lie below the
// surface carry the words "under water". A new scene needs the same four parameters as the others,
// even if it uses only the first two.
std::span<const Subject> seaSubjects() {
    // Each subject is shown once; scenes under water are spread between those above it.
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
        {"seals on the rocks", sealsScene},
        {"jellyfish under water", jellyfishScene},
        {"a fishing boat and its gulls", trawlerScene},
        {"a tall ship under full sail", tallShipScene},
        {"an octopus under water", octopusScene},
        {"a surfer on a wave", surferScene},
        {"sea stacks at sunset", seaStacksScene},
        {"a shipwreck under water", shipwreckScene},
        {"a rock pool with a crab", rockPoolScene},
        {"penguins on an ice floe", penguinsScene},
        {"a manta ray under water", mantaScene},
        {"a lifeboat in a storm", lifeboatScene},
        {"beach huts in a row", beachHutsScene},
        {"a seahorse in the sea grass under water", seahorseScene},
        {"a kayak in a sea cave", seaCaveScene},
        {"a cruise liner at night", cruiseLinerScene},
        {"a message in a bottle", bottleScene},
        {"a submarine in the deep under water", submarineScene},
        {"a pelican on a post", pelicanScene},
        {"puffins on the cliff top", puffinsScene},
    };
    // The span does not own the entries; it points into the table above. The table is static and
    // lives as long as the program, so callers may keep the span. A plain local array would be
    // gone on return.
    return subjects;
}

} // namespace tessavel::art
