/*
 * Paints scenery with cairo: the sky and light of a time of day, then animals, plants, buildings
 * and festival pieces, and small details for single cells. A scene picks a Light through lightFor
 * or lightAt, and skyIn paints the sky from it and writes the sun's x back into it. Land drawn
 * between beginLand and endLand goes to a layer of its own, which endLand shades by that same
 * Light, so skyIn has to run before endLand for the sun's side to be known. The props are mostly
 * built from ovalPath, roundPath and roundGlow, and several leave the colour, line width or cap
 * changed behind them. decorateCellB chooses one detail for a cell by its subject, colour and
 * height, and reads the horizon that skyIn left in a thread-local variable.
 */
#include "tools/art/themes/PropsB.h"

#include "tools/art/Cairo.h"
#include "tools/art/Subjects.h"
#include "tools/art/Themes.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tessavel::art::propsb {

// Each case fills one palette by position, so the order of the colours matters: top and horizon of
// the sky, core and halo of the sun, then the tint of the land and its strength. Noon's strength
// of 0.0 makes endLand skip the tint pass altogether.
Light lightAt(Time time) {
    switch (time) {
    case Time::Morning:
        return {time, hex(0x86c8ee), hex(0xfde6c8), hex(0xfff4c0), hex(0xffd98a), hex(0xffe8c0), 0.06};
    case Time::Noon:
        return {time, hex(0x3f8ddc), hex(0xcdeaff), hex(0xfffbe6), hex(0xfff2a8), hex(0xffffff), 0.0};
    case Time::Golden:
        return {time, hex(0xf0a060), hex(0xffe2a0), hex(0xfff0c0), hex(0xffb347), hex(0xffb060), 0.12};
    case Time::Dusk:
        return {time, hex(0x35306e), hex(0xf4907a), hex(0xffd9a0), hex(0xff8a65), hex(0x6a3a70), 0.16};
    // Night doubles as the fallback. It returns Time::Night rather than the value passed in, so an
    // unknown time still yields a Light whose time matches its colours.
    case Time::Night:
    default:
        return {Time::Night, hex(0x0a1838), hex(0x2d4f86), hex(0xf4f1dc), hex(0xbcd0ff), hex(0x1c2a5c), 0.22};
    }
}

// Cycles through the given times by variant: with three times, variant 5 takes index 5 % 3 = 2,
// the last one. The list must not be empty, since its size is the divisor. The cast to an unsigned
// type keeps the index inside the list for a negative variant too, though such variants do not
// count backwards through it.
Light lightFor(int variant, std::initializer_list<Time> times) {
    return lightAt(*(times.begin() + static_cast<std::size_t>(variant) % times.size()));
}

// The height is squeezed by kRound to cancel the board's stretch in height. With kRound at 6/7, r
// = 70 gives an oval 70 across and 60 down from its centre, which the stretch of 7/6 brings back
// to 70. It adds to the current path and leaves the painting to the caller.
void roundPath(cairo_t* cr, double x, double y, double r) { ovalPath(cr, x, y, r, r * kRound); }

// Traces a unit circle in a scaled space. The restore undoes the scaling but keeps the path, so a
// later stroke has an even width all round. Both radii must be nonzero, because a zero scale puts
// the cairo context into an error state.
void ovalPath(cairo_t* cr, double x, double y, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, rx, ry);
    // Without a new sub-path, cairo would join the arc to the current point with a straight line.
    // This is what lets callers collect several ovals and fill them together.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

// Moves the origin to the centre before squeezing, so the squeeze changes the glow's shape and not
// its place.
void roundGlow(cairo_t* cr, double x, double y, double r, Rgb c, double alpha) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, 1, kRound);
    glow(cr, 0, 0, r, c, alpha);
    cairo_restore(cr);
}

// The glow goes down first and the disc covers its middle. The highlight sits up and to the left,
// and its small circle lies wholly inside the large one (about 0.42 r away plus 0.1 r of radius),
// which keeps the gradient free of cone-shaped gaps. The last colour blends towards the halo so
// that the rim melts into the glow.
void roundSun(cairo_t* cr, double x, double y, double r, Rgb core, Rgb halo) {
    roundGlow(cr, x, y, r * 3.4, halo, 0.55);
    Pattern p(cairo_pattern_create_radial(x - r * 0.3, y - r * 0.3, r * 0.1, x, y, r));
    addStops(p.get(), {{0, shade(core, 0.55)}, {0.7, core}, {1, mix(core, halo, 0.4)}});
    roundPath(cr, x, y, r);
    cairo_set_source(cr, p.get());
    cairo_fill(cr);
}

// Paints the glow, then a shaded disc, then a few darker craters at random. The number of values
// taken from rng depends on the crater count, so a change here shifts everything drawn later from
// the same generator.
void roundMoon(cairo_t* cr, double x, double y, double r, Rgb c, Random& rng) {
    roundGlow(cr, x, y, r * 2.8, shade(c, 0.2), 0.35);
    cairo_save(cr);
    roundPath(cr, x, y, r);
    // The clip confines the cairo_paint below to the disc. The craters would stay inside even
    // without it: their centres lie at most 0.7 r out and their radius is at most 0.22 r, together
    // 0.92 r.
    cairo_clip(cr);
    Pattern p(cairo_pattern_create_radial(x - r * 0.35, y - r * 0.35, r * 0.1, x, y, r * 1.05));
    addStops(p.get(), {{0, shade(c, 0.5)}, {1, shade(c, -0.18)}});
    cairo_set_source(cr, p.get());
    cairo_paint(cr);
    for (int i = rng.integer(4, 7); i > 0; --i) {
        double a = rng.range(0, 2 * M_PI), d = rng.range(0, 0.7) * r;
        roundPath(cr, x + std::cos(a) * d, y + std::sin(a) * d * kRound, rng.range(0.08, 0.22) * r);
        setColor(cr, shade(c, -0.25), 0.45);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

namespace {

// Where the sky of the scene last drawn on this thread meets the land. The detail pass runs
// right after its scene on the same thread, and asks it so as not to put a bush in the sky.
thread_local double lastHorizon = 0;

} // namespace

// Works from back to front: gradient, then stars, then sun or moon, then clouds, so that clouds
// pass in front of the sun and the moon covers the stars behind it. The Light is taken by
// reference because the sun's x is stored in it for endLand.
void skyIn(cairo_t* cr, Random& rng, Light& light, double horizonY, double sunX, double sunY, double sunR,
           double cloudiness) {
    light.sunX = sunX;
    // Kept for decorateCellB, which receives no horizon of its own and must run on this same
    // thread to see it.
    lastHorizon = horizonY;
    paintSky(cr, light.top, light.horizon, horizonY, sunX, sunY, light.sunHalo, light.night() ? 0.25 : 0.5);
    if (light.night()) {
        nightSky(cr, rng, horizonY);
        roundMoon(cr, sunX, sunY, sunR * 0.8, light.sunCore, rng);
    } else {
        // Dusk gets a few early stars in the upper part of the sky alone: with the horizon at 300
        // they stop at 120, clear of the bright band near the land.
        if (light.time == Time::Dusk) starField(cr, 0, 0, kSide, horizonY * 0.4, 30, rng, 0.6);
        roundSun(cr, sunX, sunY, sunR, light.sunCore, light.sunHalo);
    }
    if (cloudiness > 0) {
        // Clouds take their colour from the hour: slate blue at night, pink mixed with the upper
        // sky at dusk, and otherwise white warmed by the horizon's colour.
        Rgb c = light.night() ? hex(0x4a5d8a)
                : light.time == Time::Dusk ? mix(hex(0xffb0a0), light.top, 0.35)
                                           : mix(hex(0xffffff), light.horizon, 0.25);
        // The lower bound of 40 keeps the cloud band from collapsing or turning upside down under
        // a high horizon: at 70 the subtraction gives 20 and 40 is used, while at 250 it gives
        // 200.
        cloudBank(cr, rng, 16, std::max(40.0, horizonY - 50), c, light.night() ? 0.45 : 0.85, cloudiness);
    }
}

// Redirects drawing to an empty transparent layer. Every call needs one matching endLand, which
// brings the layer back onto the picture; what is drawn in between is treated as land, so the sky
// must be painted before it.
void beginLand(cairo_t* cr) { cairo_push_group(cr); }

// Lights the finished land layer in three passes and then lays it over the sky. The passes use the
// ATOP operator, which colours where the layer already has paint and keeps its transparency, so
// the light follows the outline of the hills and does not spill into the sky.
void endLand(cairo_t* cr, const Light& light, Random& rng) {
    if (light.tintAlpha > 0) {
        cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
        setColor(cr, light.tint, light.tintAlpha);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    }
    cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
    // Breaks up flat ground with twelve soft patches, dark on even turns and sun-coloured on odd
    // ones, six of each. The scale turns a radius of 100 into a patch 160 by 70 from its centre,
    // lying flat like the ground. Centres start at 30 percent of the height, as land seldom
    // matters above that.
    for (int i = 0; i < 12; ++i) {
        double x = rng.uniform() * kSide, y = rng.range(kSide * 0.3, kSide), r = rng.range(50, 120);
        bool shadow = i % 2 == 0;
        Rgb c = shadow ? hex(0x0a0818) : light.sunHalo;
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, 1.6, 0.7);
        Pattern p(cairo_pattern_create_radial(0, 0, 0, 0, 0, r));
        cairo_pattern_add_color_stop_rgba(p.get(), 0, c.r, c.g, c.b, shadow ? 0.2 : 0.1);
        cairo_pattern_add_color_stop_rgba(p.get(), 0.6, c.r, c.g, c.b, shadow ? 0.14 : 0.06);
        cairo_pattern_add_color_stop_rgba(p.get(), 1, c.r, c.g, c.b, 0);
        cairo_set_source(cr, p.get());
        cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    // A negative sunX stands for a scene without a known sun and skips the side light.
    if (light.sunX >= 0) {
        // The ramp runs from the sun to the opposite side: with a frame 512 wide, a sun at 100
        // gives 512 and one at 400 gives 0. The two ends are thus at least half the frame apart,
        // and the warm light fades out by 0.45 of the way before the cool shade builds up.
        double away = light.sunX < kSide / 2 ? kSide : 0;
        Pattern ramp(cairo_pattern_create_linear(light.sunX, kSide * 0.2, away, kSide));
        Rgb warm = light.sunHalo;
        cairo_pattern_add_color_stop_rgba(ramp.get(), 0, warm.r, warm.g, warm.b, 0.2);
        cairo_pattern_add_color_stop_rgba(ramp.get(), 0.45, warm.r, warm.g, warm.b, 0);
        cairo_pattern_add_color_stop_rgba(ramp.get(), 1, 0.05, 0.04, 0.12, 0.4);
        cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
        cairo_set_source(cr, ramp.get());
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    }
    // Popping the group also restores the drawing state saved when it was pushed. The layer
    // becomes the source and is painted once, over whatever lay beneath it.
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
}

// Clear at y0 and at full strength at y1, with y1 allowed to be above y0. For y0 = 300 and y1 =
// 200 the rectangle starts at 200 and is 100 high, while the gradient still thickens upwards.
// Equal values give an empty rectangle and draw nothing.
void haze(cairo_t* cr, double y0, double y1, Rgb c, double alpha) {
    Pattern p(cairo_pattern_create_linear(0, y0, 0, y1));
    cairo_pattern_add_color_stop_rgba(p.get(), 0, c.r, c.g, c.b, 0);
    cairo_pattern_add_color_stop_rgba(p.get(), 1, c.r, c.g, c.b, alpha);
    cairo_rectangle(cr, 0, std::min(y0, y1), kSide, std::fabs(y1 - y0));
    cairo_set_source(cr, p.get());
    cairo_fill(cr);
}

// Returns the very line it filled, so that callers can stand trees and animals on the ridge
// instead of guessing its height.
std::vector<double> hill(cairo_t* cr, Random& rng, double baseY, double amplitude, int waves, Rgb top, Rgb bottom) {
    auto line = rollingLine(rng, kSide, 48, baseY, amplitude, waves);
    fillRidge(cr, line, kSide, kSide, true, top, bottom);
    return line;
}

namespace {

// Draws in a frame at (x, y) mirrored when facing left; restore with cairo_restore.
void facing(cairo_t* cr, double x, double y, double s, bool left) {
    // Leaves its save open on purpose: the caller has to end with one cairo_restore. Creatures are
    // described once, facing right with y = 0 at the ground and heights negative, and the negative
    // x scale turns them round. Line widths are scaled too, so they are fractions of s.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, left ? -s : s, s);
}

// Uses the colour already set and leaves the round cap and width in place for later strokes. The
// cap reaches half a width past the end, so a leg 0.08 wide ends 0.04 below the point given.
void leg(cairo_t* cr, double x0, double y0, double x1, double y1, double width) {
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_stroke(cr);
}

} // namespace

// Without antlers the ears are the highest point at about 1.3; with them it rises to about 1.6, so
// at s = 40 a stag takes up 64 units above the ground.
void deer(cairo_t* cr, double x, double groundY, double s, Rgb c, bool left, bool antlers) {
    // Unit frame: body from x -0.5 to 0.5, ground at 0, about 1.3 tall with the head.
    facing(cr, x, groundY, s, left);
    // The far pair of legs is darker and goes first, so that the near legs and the body overlap it
    // and give depth.
    setColor(cr, shade(c, -0.2));
    leg(cr, -0.36, -0.55, -0.42, 0, 0.07);
    leg(cr, 0.3, -0.55, 0.26, 0, 0.07);
    setColor(cr, c);
    leg(cr, -0.28, -0.55, -0.3, 0, 0.08);
    leg(cr, 0.38, -0.55, 0.4, 0, 0.08);
    ovalPath(cr, 0, -0.66, 0.5, 0.2);
    cairo_fill(cr);
    // Neck and head.
    cairo_move_to(cr, 0.28, -0.78);
    cairo_line_to(cr, 0.48, -1.12);
    cairo_line_to(cr, 0.62, -1.08);
    cairo_line_to(cr, 0.5, -0.62);
    cairo_close_path(cr);
    cairo_fill(cr);
    ovalPath(cr, 0.62, -1.12, 0.14, 0.08);
    cairo_fill(cr);
    cairo_move_to(cr, 0.5, -1.18);
    cairo_line_to(cr, 0.42, -1.3);
    cairo_line_to(cr, 0.56, -1.2);
    cairo_fill(cr);
    // Pale belly and tail.
    setColor(cr, shade(c, 0.45));
    ovalPath(cr, 0.02, -0.55, 0.32, 0.06);
    cairo_fill(cr);
    ovalPath(cr, -0.5, -0.72, 0.06, 0.05);
    cairo_fill(cr);
    setColor(cr, hex(0x1a1410));
    ovalPath(cr, 0.64, -1.15, 0.025, 0.02);
    cairo_fill(cr);
    if (antlers) {
        setColor(cr, shade(c, 0.2));
        cairo_set_line_width(cr, 0.035);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        // The second antler is the first one moved by 0.08. Both are gathered in one path and
        // stroked together.
        for (double dx : {0.0, 0.08}) {
            cairo_move_to(cr, 0.54 + dx, -1.2);
            cairo_curve_to(cr, 0.5 + dx, -1.4, 0.62 + dx, -1.5, 0.7 + dx, -1.58);
            cairo_move_to(cr, 0.55 + dx, -1.34);
            cairo_line_to(cr, 0.44 + dx, -1.46);
            cairo_move_to(cr, 0.62 + dx, -1.48);
            cairo_line_to(cr, 0.58 + dx, -1.6);
        }
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

// Its colours are fixed, so a caller chooses just place, size and direction. The tail is painted
// first and the body later, which hides the joint where they meet.
void fox(cairo_t* cr, double x, double groundY, double s, bool left) {
    Rgb fur = hex(0xd9692a), dark = hex(0x3a2418), pale = hex(0xfbeee0);
    facing(cr, x, groundY, s, left);
    // Tail sweeping behind, white tipped.
    cairo_move_to(cr, -0.4, -0.45);
    cairo_curve_to(cr, -0.8, -0.4, -1.05, -0.2, -0.95, -0.05);
    cairo_curve_to(cr, -0.8, -0.15, -0.6, -0.25, -0.35, -0.3);
    cairo_close_path(cr);
    setColor(cr, fur);
    cairo_fill(cr);
    ovalPath(cr, -0.93, -0.08, 0.08, 0.06);
    setColor(cr, pale);
    cairo_fill(cr);
    setColor(cr, dark);
    for (double lx : {-0.3, -0.2, 0.25, 0.35}) leg(cr, lx, -0.35, lx + 0.02, 0, 0.06);
    ovalPath(cr, 0, -0.42, 0.45, 0.15);
    setColor(cr, fur);
    cairo_fill(cr);
    // Head with pointed ears and snout.
    cairo_move_to(cr, 0.32, -0.5);
    cairo_line_to(cr, 0.5, -0.78);
    cairo_line_to(cr, 0.56, -0.66);
    cairo_line_to(cr, 0.64, -0.8);
    cairo_line_to(cr, 0.7, -0.62);
    cairo_line_to(cr, 0.92, -0.55);
    cairo_line_to(cr, 0.66, -0.45);
    cairo_line_to(cr, 0.42, -0.34);
    cairo_close_path(cr);
    // Still filled with the fur colour set for the body, so the head and body need to stay next to
    // each other in this order.
    cairo_fill(cr);
    // The pale cheek reuses two corners of the head's outline, (0.66, -0.45) and (0.92, -0.55). If
    // the snout is moved, these have to move with it.
    cairo_move_to(cr, 0.66, -0.45);
    cairo_line_to(cr, 0.92, -0.55);
    cairo_line_to(cr, 0.8, -0.47);
    cairo_line_to(cr, 0.5, -0.36);
    cairo_close_path(cr);
    setColor(cr, pale);
    cairo_fill(cr);
    ovalPath(cr, 0.92, -0.55, 0.03, 0.025);
    ovalPath(cr, 0.64, -0.6, 0.025, 0.022);
    setColor(cr, dark);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Symmetrical and seen from the front, so it needs no direction. The ear tips reach 0.95 of s
// above the feet.
void owl(cairo_t* cr, double x, double y, double s, Rgb body) {
    // (x, y) is where the owl's feet grip; s its height.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, s, s);
    cairo_move_to(cr, -0.32, -0.95);
    cairo_line_to(cr, -0.22, -0.78);
    cairo_line_to(cr, 0.22, -0.78);
    cairo_line_to(cr, 0.32, -0.95);
    cairo_line_to(cr, 0.36, -0.6);
    cairo_curve_to(cr, 0.42, -0.2, 0.3, 0, 0, 0);
    cairo_curve_to(cr, -0.3, 0, -0.42, -0.2, -0.36, -0.6);
    cairo_close_path(cr);
    Pattern p(cairo_pattern_create_linear(-0.4, 0, 0.4, 0));
    addStops(p.get(), {{0, shade(body, -0.25)}, {0.5, body}, {1, shade(body, -0.35)}});
    cairo_set_source(cr, p.get());
    cairo_fill(cr);
    // Breast feathers.
    setColor(cr, shade(body, 0.35));
    ovalPath(cr, 0, -0.28, 0.2, 0.22);
    cairo_fill(cr);
    setColor(cr, shade(body, -0.15));
    cairo_set_line_width(cr, 0.025);
    // Three rows of three small arcs. The middle row is shifted by 0.05, half the spacing, so the
    // feathers overlap like roof tiles.
    for (int r = 0; r < 3; ++r) {
        for (int k = -1; k <= 1; ++k) {
            double fx = k * 0.1 + (r % 2) * 0.05, fy = -0.42 + r * 0.1;
            cairo_move_to(cr, fx - 0.04, fy);
            cairo_curve_to(cr, fx - 0.02, fy + 0.04, fx + 0.02, fy + 0.04, fx + 0.04, fy);
        }
    }
    cairo_stroke(cr);
    // Eyes: pale discs, amber irises, dark pupils; round on the board.
    for (double ex : {-0.14, 0.14}) {
        roundPath(cr, ex, -0.66, 0.13);
        setColor(cr, hex(0xf6efe0));
        cairo_fill(cr);
        roundPath(cr, ex, -0.66, 0.085);
        setColor(cr, hex(0xf2b01e));
        cairo_fill(cr);
        roundPath(cr, ex, -0.66, 0.045);
        setColor(cr, hex(0x111111));
        cairo_fill(cr);
        roundPath(cr, ex - 0.02, -0.685, 0.015);
        setColor(cr, hex(0xffffff));
        cairo_fill(cr);
    }
    cairo_move_to(cr, -0.04, -0.58);
    cairo_line_to(cr, 0.04, -0.58);
    cairo_line_to(cr, 0, -0.48);
    cairo_close_path(cr);
    setColor(cr, hex(0xe0a030));
    cairo_fill(cr);
    setColor(cr, hex(0xe0a030));
    // The feet run from 0.03 above the origin to 0.02 below it, which makes them overlap the
    // branch or post the owl sits on.
    for (double fx : {-0.1, 0.1}) {
        cairo_rectangle(cr, fx - 0.05, -0.03, 0.1, 0.05);
    }
    cairo_fill(cr);
    cairo_restore(cr);
}

// Painted from back to front: the tail, then the body over its root, then head and ear in the same
// fur colour, and last the pale belly, acorn and eye.
void squirrel(cairo_t* cr, double x, double groundY, double s, bool left) {
    Rgb fur = hex(0xb4562a);
    facing(cr, x, groundY, s, left);
    // Big curled tail.
    cairo_move_to(cr, -0.15, -0.1);
    cairo_curve_to(cr, -0.7, -0.1, -0.75, -0.9, -0.35, -1.0);
    cairo_curve_to(cr, -0.1, -1.05, -0.05, -0.8, -0.2, -0.75);
    cairo_curve_to(cr, -0.45, -0.7, -0.4, -0.3, -0.05, -0.3);
    cairo_close_path(cr);
    setColor(cr, shade(fur, 0.1));
    cairo_fill(cr);
    ovalPath(cr, 0.05, -0.28, 0.2, 0.26);
    setColor(cr, fur);
    cairo_fill(cr);
    ovalPath(cr, 0.2, -0.6, 0.14, 0.12);
    cairo_fill(cr);
    cairo_move_to(cr, 0.14, -0.68);
    cairo_line_to(cr, 0.16, -0.84);
    cairo_line_to(cr, 0.24, -0.7);
    cairo_fill(cr);
    ovalPath(cr, 0.12, -0.22, 0.1, 0.14);
    setColor(cr, hex(0xf3dcc0));
    cairo_fill(cr);
    // An acorn in the paws.
    ovalPath(cr, 0.3, -0.38, 0.06, 0.07);
    setColor(cr, hex(0x8a5a2a));
    cairo_fill(cr);
    ovalPath(cr, 0.26, -0.63, 0.025, 0.022);
    setColor(cr, hex(0x111111));
    cairo_fill(cr);
    cairo_restore(cr);
}

// Built like the deer, with darker far legs under the body, but the trunk is one curved outline so
// that the hump grows out of the back. Neck and head share the body's colour, which lets the
// overlapping pieces merge into one shape.
void camel(cairo_t* cr, double x, double groundY, double s, Rgb c, bool left) {
    facing(cr, x, groundY, s, left);
    setColor(cr, shade(c, -0.15));
    leg(cr, -0.32, -0.55, -0.38, 0, 0.07);
    leg(cr, 0.28, -0.55, 0.24, 0, 0.07);
    setColor(cr, c);
    leg(cr, -0.24, -0.55, -0.22, 0, 0.08);
    leg(cr, 0.36, -0.55, 0.4, 0, 0.08);
    // Body with a hump.
    cairo_move_to(cr, -0.5, -0.62);
    cairo_curve_to(cr, -0.5, -0.8, -0.3, -0.8, -0.2, -0.86);
    cairo_curve_to(cr, -0.05, -1.12, 0.2, -1.1, 0.3, -0.8);
    cairo_curve_to(cr, 0.42, -0.78, 0.5, -0.72, 0.5, -0.62);
    cairo_curve_to(cr, 0.4, -0.48, -0.4, -0.46, -0.5, -0.62);
    cairo_close_path(cr);
    cairo_fill(cr);
    // Neck curving forward and down, then up to the head.
    cairo_move_to(cr, 0.4, -0.75);
    cairo_curve_to(cr, 0.62, -0.7, 0.68, -0.85, 0.7, -1.05);
    cairo_line_to(cr, 0.84, -1.08);
    cairo_curve_to(cr, 0.82, -0.8, 0.72, -0.58, 0.45, -0.58);
    cairo_close_path(cr);
    cairo_fill(cr);
    ovalPath(cr, 0.82, -1.06, 0.13, 0.06);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Legs, body, head and beard share one colour and overlap without visible seams. The horns are
// strokes instead of fills and inherit the round line cap set by the legs.
void goat(cairo_t* cr, double x, double groundY, double s, Rgb c, bool left) {
    facing(cr, x, groundY, s, left);
    setColor(cr, c);
    for (double lx : {-0.32, -0.22, 0.24, 0.34}) leg(cr, lx, -0.4, lx + 0.01, 0, 0.07);
    ovalPath(cr, 0, -0.52, 0.45, 0.18);
    cairo_fill(cr);
    cairo_move_to(cr, 0.3, -0.6);
    cairo_line_to(cr, 0.5, -0.9);
    cairo_line_to(cr, 0.7, -0.78);
    cairo_line_to(cr, 0.5, -0.5);
    cairo_close_path(cr);
    cairo_fill(cr);
    // Beard and swept-back horns.
    cairo_move_to(cr, 0.64, -0.76);
    cairo_line_to(cr, 0.62, -0.62);
    cairo_line_to(cr, 0.58, -0.74);
    cairo_fill(cr);
    setColor(cr, shade(c, -0.45));
    cairo_set_line_width(cr, 0.05);
    cairo_move_to(cr, 0.52, -0.9);
    cairo_curve_to(cr, 0.45, -1.1, 0.25, -1.15, 0.2, -0.98);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// The legs are a shade darker than the body and are drawn under it, all four alike, with no far or
// near pair.
void cow(cairo_t* cr, double x, double groundY, double s, bool left) {
    facing(cr, x, groundY, s, left);
    Rgb white = hex(0xf4f0e8), patch = hex(0x3a2a24);
    setColor(cr, shade(white, -0.15));
    for (double lx : {-0.38, -0.26, 0.26, 0.38}) leg(cr, lx, -0.4, lx, 0, 0.09);
    roundedRect(cr, -0.5, -0.75, 1.0, 0.42, 0.15);
    setColor(cr, white);
    cairo_fill(cr);
    // Keeps the dark patches within the rounded body. With the present numbers both fit already,
    // so the clip begins to matter once a patch is moved or enlarged. It must be lifted before the
    // head is drawn, because the head reaches to 0.73 while the body ends at 0.5.
    cairo_save(cr);
    roundedRect(cr, -0.5, -0.75, 1.0, 0.42, 0.15);
    cairo_clip(cr);
    ovalPath(cr, -0.2, -0.62, 0.18, 0.12);
    ovalPath(cr, 0.25, -0.45, 0.14, 0.1);
    setColor(cr, patch);
    cairo_fill(cr);
    cairo_restore(cr);
    roundedRect(cr, 0.45, -0.85, 0.28, 0.26, 0.08);
    setColor(cr, white);
    cairo_fill(cr);
    roundedRect(cr, 0.6, -0.7, 0.16, 0.12, 0.05);
    setColor(cr, hex(0xe8a0a0));
    cairo_fill(cr);
    ovalPath(cr, 0.58, -0.78, 0.03, 0.025);
    setColor(cr, patch);
    cairo_fill(cr);
    // A bell.
    ovalPath(cr, 0.5, -0.5, 0.05, 0.05);
    setColor(cr, hex(0xe8c040));
    cairo_fill(cr);
    cairo_restore(cr);
}

// Wing tips lie at -1 and 1, hence the scale by half the span: a span of 60 puts them 30 to either
// side of x. The outline runs over the left wing, the tail and the right wing back to the neck, so
// a change on one side needs its mirror on the other.
void eagle(cairo_t* cr, double x, double y, double span, Rgb c) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, span / 2, span / 2);
    cairo_move_to(cr, 0, -0.05);
    cairo_curve_to(cr, -0.3, -0.25, -0.6, -0.2, -1.0, -0.05);
    cairo_line_to(cr, -0.85, 0.0);
    cairo_line_to(cr, -0.9, 0.06);
    cairo_line_to(cr, -0.7, 0.05);
    cairo_curve_to(cr, -0.4, 0.05, -0.2, 0.1, -0.08, 0.12);
    cairo_line_to(cr, -0.1, 0.3);
    cairo_line_to(cr, 0.1, 0.3);
    cairo_line_to(cr, 0.08, 0.12);
    cairo_curve_to(cr, 0.2, 0.1, 0.4, 0.05, 0.7, 0.05);
    cairo_line_to(cr, 0.9, 0.06);
    cairo_line_to(cr, 0.85, 0.0);
    cairo_line_to(cr, 1.0, -0.05);
    cairo_curve_to(cr, 0.6, -0.2, 0.3, -0.25, 0, -0.05);
    cairo_close_path(cr);
    setColor(cr, c);
    cairo_fill(cr);
    ovalPath(cr, 0, -0.08, 0.07, 0.06);
    setColor(cr, shade(c, 0.7));
    cairo_fill(cr);
    cairo_restore(cr);
}

void lizard(cairo_t* cr, double x, double y, double s, Rgb c, double angle) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_scale(cr, s, s);
    setColor(cr, c);
    cairo_move_to(cr, 0.5, 0);
    cairo_curve_to(cr, 0.3, -0.08, -0.1, -0.1, -0.3, -0.04);
    cairo_curve_to(cr, -0.6, 0.02, -0.8, 0.15, -1.0, 0.1);
    cairo_curve_to(cr, -0.8, 0.2, -0.6, 0.08, -0.3, 0.06);
    cairo_curve_to(cr, -0.1, 0.1, 0.3, 0.08, 0.5, 0);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_set_line_width(cr, 0.05);
    // The upper feet point forwards and the lower ones backwards, which gives the sprawling look
    // of a reptile seen from above.
    for (double lx : {0.2, -0.2}) {
        cairo_move_to(cr, lx, -0.06);
        cairo_line_to(cr, lx + 0.08, -0.22);
        cairo_move_to(cr, lx, 0.06);
        cairo_line_to(cr, lx - 0.08, 0.22);
    }
    cairo_stroke(cr);
    setColor(cr, shade(c, 0.4));
    for (int i = 0; i < 4; ++i) {
        roundPath(cr, 0.1 - i * 0.12, 0, 0.025);
    }
    cairo_fill(cr);
    cairo_restore(cr);
}

// A silhouette in one colour, so the overlapping parts need no order. The head's top comes close
// to h above the ground, which makes h the standing height.
void person(cairo_t* cr, double x, double groundY, double h, Rgb c, double armUp) {
    cairo_save(cr);
    cairo_translate(cr, x, groundY);
    cairo_scale(cr, h, h);
    setColor(cr, c);
    roundPath(cr, 0, -0.9, 0.09);
    cairo_fill(cr);
    cairo_move_to(cr, -0.12, -0.78);
    cairo_line_to(cr, 0.12, -0.78);
    cairo_line_to(cr, 0.16, -0.4);
    cairo_line_to(cr, -0.16, -0.4);
    cairo_close_path(cr);
    cairo_fill(cr);
    leg(cr, -0.06, -0.42, -0.1, 0, 0.08);
    leg(cr, 0.06, -0.42, 0.1, 0, 0.08);
    // Blends the hand's height between hanging and raised. At armUp 0 the hand is at -0.74 + 0.3 =
    // -0.44, by the hip; at 1 it is at -0.74 - 0.35 = -1.09, above the head; at 0.5 it is at
    // -0.765, almost level with the shoulder.
    leg(cr, -0.1, -0.74, -0.22, -0.74 + 0.3 * (1 - armUp) - 0.35 * armUp, 0.06);
    leg(cr, 0.1, -0.74, 0.22, -0.74 + 0.3 * (1 - armUp) - 0.35 * armUp, 0.06);
    cairo_restore(cr);
}

// Works in picture coordinates without a saved state. The stem goes up to 0.6 of s and the cap
// starts at 0.55, so the cap hides the stem's flat top.
void mushroom(cairo_t* cr, double x, double groundY, double s, Rgb cap, bool spots) {
    // s is the cap's width.
    cairo_move_to(cr, x - s * 0.14, groundY);
    cairo_curve_to(cr, x - s * 0.1, groundY - s * 0.3, x - s * 0.12, groundY - s * 0.5, x - s * 0.1, groundY - s * 0.6);
    cairo_line_to(cr, x + s * 0.1, groundY - s * 0.6);
    cairo_curve_to(cr, x + s * 0.12, groundY - s * 0.5, x + s * 0.1, groundY - s * 0.3, x + s * 0.14, groundY);
    cairo_close_path(cr);
    Pattern stem(cairo_pattern_create_linear(x - s * 0.14, 0, x + s * 0.14, 0));
    addStops(stem.get(), {{0, hex(0xfff8ea)}, {1, hex(0xc8b89a)}});
    cairo_set_source(cr, stem.get());
    cairo_fill(cr);
    double cy = groundY - s * 0.55;
    cairo_move_to(cr, x - s * 0.5, cy);
    // A curve reaches three quarters of the way to its two control points here, so the dome rises
    // 0.375 of s above the rim and the whole mushroom is about 0.93 of s tall.
    cairo_curve_to(cr, x - s * 0.5, cy - s * 0.5, x + s * 0.5, cy - s * 0.5, x + s * 0.5, cy);
    cairo_curve_to(cr, x + s * 0.3, cy + s * 0.06, x - s * 0.3, cy + s * 0.06, x - s * 0.5, cy);
    cairo_close_path(cr);
    Pattern p(cairo_pattern_create_radial(x - s * 0.15, cy - s * 0.3, s * 0.05, x, cy - s * 0.1, s * 0.55));
    addStops(p.get(), {{0, shade(cap, 0.35)}, {0.7, cap}, {1, shade(cap, -0.35)}});
    cairo_set_source(cr, p.get());
    cairo_fill(cr);
    if (spots) {
        setColor(cr, hex(0xfffaf0));
        struct Spot {
            double dx, dy, r;
        };
        // Offsets and radii are fractions of the cap's width, measured from the middle of its rim:
        // for s = 40 the largest spot has a radius of 0.07 * 40 = 2.8.
        static const Spot spots[] = {{-0.25, -0.12, 0.06}, {0.05, -0.3, 0.07}, {0.28, -0.12, 0.05},
                                     {-0.05, -0.12, 0.04}, {0.2, -0.26, 0.035}};
        for (auto [dx, dy, r] : spots) {
            roundPath(cr, x + dx * s, cy + dy * s, r * s);
        }
        cairo_fill(cr);
    }
}

// Five straight fronds fan out from one root, 0.45 radians apart, with lean turning the whole fan.
// The outer ones are shorter, 0.7 of s against 1.0 for the middle one, which rounds off the
// outline.
void fern(cairo_t* cr, double x, double groundY, double s, Rgb c, double lean) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int frond = -2; frond <= 2; ++frond) {
        double a = -M_PI / 2 + frond * 0.45 + lean;
        double len = s * (1.0 - 0.15 * std::abs(frond));
        double ex = x + std::cos(a) * len, ey = groundY + std::sin(a) * len;
        setColor(cr, shade(c, frond * 0.06));
        cairo_set_line_width(cr, s * 0.03);
        cairo_move_to(cr, x, groundY);
        cairo_line_to(cr, ex, ey);
        cairo_stroke(cr);
        // Pairs of leaflets sit at ninths of the frond and shrink towards its tip, from about 0.2
        // of its length at the first pair to about 0.02 at the last. Starting at 1 and stopping
        // before 9 leaves the root and the tip bare.
        for (int k = 1; k < 9; ++k) {
            double t = k / 9.0, px = x + (ex - x) * t, py = groundY + (ey - groundY) * t;
            double leaf = len * 0.22 * (1 - t);
            for (int side : {-1, 1}) {
                double la = a + side * 1.1;
                cairo_move_to(cr, px, py);
                cairo_line_to(cr, px + std::cos(la) * leaf, py + std::sin(la) * leaf);
            }
        }
        cairo_set_line_width(cr, s * 0.04);
        // One stroke for the frond's leaflets, made inside the loop because each frond has its own
        // shade.
        cairo_stroke(cr);
    }
}

// The bark's light stripe lies at 0.35 of the width, left of the middle, which makes the flat
// rectangle look like a round trunk.
void birch(cairo_t* cr, double x, double groundY, double w, double h, Rgb bark, Random& rng) {
    Pattern p(cairo_pattern_create_linear(x - w / 2, 0, x + w / 2, 0));
    addStops(p.get(), {{0, shade(bark, -0.25)}, {0.35, shade(bark, 0.1)}, {1, shade(bark, -0.35)}});
    cairo_rectangle(cr, x - w / 2, groundY - h, w, h);
    cairo_set_source(cr, p.get());
    cairo_fill(cr);
    setColor(cr, hex(0x2a2622), 0.85);
    // Walks down the trunk in uneven steps of 10 to 26 until it passes the ground, so a taller
    // birch has more marks and takes more values from rng.
    for (double y = groundY - h + rng.range(0, 20); y < groundY; y += rng.range(10, 26)) {
        // Each mark touches either the left or the right edge, at most 0.6 of the way across, as
        // bark marks wrap round a trunk.
        double mw = w * rng.range(0.25, 0.6), mx = x - w / 2 + (rng.chance(0.5) ? 0 : w - mw);
        cairo_rectangle(cr, mx, y, mw, rng.range(1.5, 4));
    }
    cairo_fill(cr);
}

// Lays snow over a finished pine. The three tiers are worked out here from h and not obtained from
// pine, so the two have to be kept in step by hand when either shape changes.
void snowyPine(cairo_t* cr, double x, double groundY, double h, Rgb c, Rgb snow) {
    pine(cr, x, groundY, h, c, shade(c, -0.4));
    double w = h * 0.42;
    // For h = 100 the tiers run from 100 to 54, from 78 to 34 and from 56 to 14 above the ground,
    // with half widths of about 23, 32 and 42. Each overlaps the next.
    for (int i = 0; i < 3; ++i) {
        double top = groundY - h + i * h * 0.22;
        double bottom = groundY - h * 0.14 - (2 - i) * h * 0.2;
        double half = w * (0.55 + 0.22 * i);
        double t = 0.35;
        // Every tier gets two pieces: a cap over its top 35 percent with a wavy lower edge, and a
        // thin strip along its bottom edge. All six are filled at once in the snow's colour.
        cairo_move_to(cr, x, top);
        cairo_line_to(cr, x + half * t, top + (bottom - top) * t);
        cairo_curve_to(cr, x + half * 0.1, top + (bottom - top) * 0.45, x - half * 0.1, top + (bottom - top) * 0.3,
                       x - half * t, top + (bottom - top) * t);
        cairo_close_path(cr);
        cairo_move_to(cr, x - half, bottom);
        cairo_line_to(cr, x + half, bottom);
        cairo_line_to(cr, x + half * 0.8, bottom - h * 0.03);
        cairo_line_to(cr, x - half * 0.8, bottom - h * 0.03);
        cairo_close_path(cr);
    }
    setColor(cr, snow);
    cairo_fill(cr);
}

void saguaro(cairo_t* cr, double x, double groundY, double h, Rgb c, Random& rng) {
    double w = h * 0.13;
    // A limb goes sideways from its start and then straight up. The trunk has the same x at both
    // ends, so its sideways part has no length and a plain upright remains.
    auto limb = [&](double x0, double y0, double x1, double y1, double width) {
        cairo_set_line_width(cr, width);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_move_to(cr, x0, y0);
        cairo_line_to(cr, x1, y0);
        cairo_line_to(cr, x1, y1);
        cairo_stroke(cr);
    };
    setColor(cr, c);
    // Stops half a width short because the round cap adds that much: for h = 100 the width is 13,
    // the line ends at 93.5 and the cap brings the cactus to exactly 100.
    limb(x, groundY, x, groundY - h + w / 2, w);
    // The two arms leave the trunk at separately chosen heights, so they rarely line up and no two
    // plants look alike.
    double ly = groundY - h * rng.range(0.35, 0.5), ry = groundY - h * rng.range(0.45, 0.6);
    limb(x, ly, x - w * 1.8, ly - h * rng.range(0.25, 0.35), w * 0.75);
    limb(x, ry, x + w * 1.8, ry - h * rng.range(0.2, 0.3), w * 0.75);
    // Ribs.
    setColor(cr, shade(c, -0.3), 0.7);
    cairo_set_line_width(cr, 1.2);
    for (double dx : {-0.22, 0.22}) {
        cairo_move_to(cr, x + dx * w, groundY);
        cairo_line_to(cr, x + dx * w, groundY - h + w * 0.6);
    }
    cairo_stroke(cr);
    setColor(cr, shade(c, 0.3), 0.5);
    cairo_set_line_width(cr, w * 0.15);
    cairo_move_to(cr, x - w * 0.3, groundY);
    cairo_line_to(cr, x - w * 0.3, groundY - h + w * 0.7);
    cairo_stroke(cr);
}

void pricklyPear(cairo_t* cr, double x, double groundY, double s, Rgb c, Rgb bloom, Random& rng) {
    // A stack of flat pads, each with spines and some with a flower on top.
    struct Pad {
        double x, y, r, a;
    };
    // The root pad comes first and stands upright. Later pads are appended, so a pad's parent is
    // earlier in the list and is painted beneath it.
    std::vector<Pad> pads{{x, groundY - s * 0.45, s * 0.5, 0}};
    for (int i = 0; i < 5; ++i) {
        // This reference points into the vector, and push_back may move the storage. It is used up
        // while the new pad is being built, before the append, and must not be read after it.
        const Pad& base = pads[static_cast<std::size_t>(rng.integer(0, static_cast<int>(pads.size()) - 1))];
        double a = base.a + rng.range(-0.8, 0.8);
        double r = base.r * rng.range(0.7, 0.85);
        // The angle counts from straight up, hence sine for x and minus cosine for y. The
        // distances are less than the two radii added together, so that the pads overlap and the
        // plant holds together.
        pads.push_back({base.x + std::sin(a) * (base.r + r * 0.7), base.y - std::cos(a) * (base.r * 0.85 + r * 0.6), r, a});
    }
    for (const Pad& p : pads) {
        cairo_save(cr);
        cairo_translate(cr, p.x, p.y);
        cairo_rotate(cr, p.a);
        ovalPath(cr, 0, 0, p.r * 0.72, p.r);
        Pattern g(cairo_pattern_create_radial(-p.r * 0.3, -p.r * 0.4, p.r * 0.1, 0, 0, p.r));
        addStops(g.get(), {{0, shade(c, 0.3)}, {1, shade(c, -0.25)}});
        cairo_set_source(cr, g.get());
        cairo_fill(cr);
        setColor(cr, hex(0xf6f0c8), 0.9);
        // Spines are small dots in the pad's own turned frame. Their centres stay within the pad:
        // at the far corner, (0.45 / 0.72) squared plus 0.7 squared is about 0.88, below 1.
        for (int k = 0; k < 7; ++k) roundPath(cr, rng.range(-0.45, 0.45) * p.r, rng.range(-0.7, 0.7) * p.r, 1.4);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    // Odd entries bloom: with six pads these are 1, 3 and 5, while the root pad stays bare. The
    // flower sits at the tip of the pad, one radius out along its angle.
    for (std::size_t i = 1; i < pads.size(); i += 2) {
        const Pad& p = pads[i];
        double fx = p.x + std::sin(p.a) * p.r, fy = p.y - std::cos(p.a) * p.r;
        flower(cr, fx, fy, s * 0.13, 6, bloom, hex(0xfff07a), rng.range(0, 6.28));
    }
}

// The crown hangs on the trunk's end, lean * h to the side and h up. Trunk, leaves and nuts are
// painted in that order so that the nuts cover the point where the leaves meet.
void palmTree(cairo_t* cr, double x, double groundY, double h, double lean, Rgb leaves, Rgb trunk) {
    double tx = x + lean * h, ty = groundY - h;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 12; ++i) {
        double t0 = i / 12.0, t1 = (i + 1) / 12.0;
        // Bends the trunk more and more towards the top: halfway up it has moved 0.15 + 0.2 = 0.35
        // of the full lean. At t = 1 the factor is exactly 1, which is what joins the trunk to the
        // crown.
        auto px = [&](double t) { return x + lean * h * (t * t * 0.6 + t * 0.4); };
        cairo_move_to(cr, px(t0), groundY - h * t0);
        cairo_line_to(cr, px(t1), groundY - h * t1);
        // Every piece is a little thinner than the one below, from 0.07 of h down to about 0.047,
        // and the alternating shades look like rings. Separate strokes are needed since one stroke
        // has a single width and colour.
        cairo_set_line_width(cr, h * (0.07 - 0.025 * t0));
        setColor(cr, shade(trunk, i % 2 ? -0.15 : 0.05));
        cairo_stroke(cr);
    }
    for (int i = 0; i < 7; ++i) {
        // The seven leaves spread about half a circle around straight up, the middle one longest
        // at 0.5 of h and the outermost 0.38. The tip's extra 0.45 of the length downwards makes
        // them droop.
        double a = -M_PI / 2 + (i - 3) * 0.52 + (i % 2) * 0.1;
        double len = h * (0.5 - 0.04 * std::abs(i - 3));
        double ex = tx + std::cos(a) * len * 1.1, ey = ty + std::sin(a) * len * 0.55 + len * 0.45;
        double mx = tx + std::cos(a) * len * 0.6, my = ty + std::sin(a) * len * 0.7 - len * 0.05;
        cairo_move_to(cr, tx, ty);
        cairo_curve_to(cr, mx, my - len * 0.12, ex, ey - len * 0.05, ex, ey);
        cairo_curve_to(cr, ex, ey, mx, my + len * 0.1, tx, ty);
        cairo_close_path(cr);
        setColor(cr, shade(leaves, (i % 3 - 1) * 0.12));
        cairo_fill(cr);
    }
    for (int i = 0; i < 3; ++i) {
        roundPath(cr, tx + (i - 1) * h * 0.03, ty + h * 0.03, h * 0.025);
    }
    setColor(cr, hex(0x5a3a1a));
    cairo_fill(cr);
}

// Overlapping blobs from left to right, each lit from its upper left. Those near the middle are
// larger: the factor is 1.2 at the centre and, with five blobs, 0.96 at either end. Centres lie
// 0.8 r above the ground, a little less than the blob's half height, so the bush sinks slightly
// into the soil.
void bush(cairo_t* cr, double x, double groundY, double w, Rgb c, Random& rng) {
    int blobs = rng.integer(3, 5);
    for (int i = 0; i < blobs; ++i) {
        double t = (i + 0.5) / blobs;
        double r = w * rng.range(0.2, 0.3) * (1.2 - 0.6 * std::fabs(t - 0.5));
        double bx = x - w / 2 + w * t, by = groundY - r * 0.8;
        Pattern p(cairo_pattern_create_radial(bx - r * 0.3, by - r * 0.5, r * 0.1, bx, by, r));
        addStops(p.get(), {{0, shade(c, 0.25)}, {1, shade(c, -0.25)}});
        roundPath(cr, bx, by, r);
        cairo_set_source(cr, p.get());
        cairo_fill(cr);
    }
}

namespace {

void window(cairo_t* cr, double x, double y, double w, double h, bool lit, Rgb frame) {
    cairo_rectangle(cr, x, y, w, h);
    setColor(cr, lit ? hex(0xffd873) : hex(0x3a4656));
    cairo_fill(cr);
    // The glow covers pane and wall alike and comes before the frame, so that the bars stay dark
    // and sharp in front of the light.
    if (lit) roundGlow(cr, x + w / 2, y + h / 2, w * 1.8, hex(0xffc850), 0.35);
    setColor(cr, frame);
    // At least one unit wide, so the bars of a tiny window do not fade away.
    cairo_set_line_width(cr, std::max(1.0, w * 0.1));
    cairo_rectangle(cr, x, y, w, h);
    cairo_move_to(cr, x + w / 2, y);
    cairo_line_to(cr, x + w / 2, y + h);
    cairo_move_to(cr, x, y + h / 2);
    cairo_line_to(cr, x + w, y + h / 2);
    cairo_stroke(cr);
}

} // namespace

// The height follows from the width, 0.5 of it for the walls and 0.38 more for the roof. Walls
// come first, and each later part covers the edges of those before.
void cabin(cairo_t* cr, double x, double groundY, double w, Rgb wall, Rgb roof, bool lit) {
    double h = w * 0.5, left = x - w / 2;
    // Log walls.
    for (int i = 0; i < 7; ++i) {
        double y = groundY - h + i * h / 7;
        // Each log is half a unit taller than its share so that no background shows between rows.
        // The ends stick out 3 units on both sides whatever the cabin's size.
        roundedRect(cr, left - 3, y, w + 6, h / 7 + 0.5, h / 14);
        setColor(cr, shade(wall, (i % 2) * -0.1));
        cairo_fill(cr);
    }
    // Chimney, roof, door and windows.
    cairo_rectangle(cr, x + w * 0.22, groundY - h - w * 0.42, w * 0.1, w * 0.3);
    setColor(cr, hex(0x7a6a62));
    cairo_fill(cr);
    cairo_move_to(cr, left - w * 0.1, groundY - h + 2);
    cairo_line_to(cr, x, groundY - h - w * 0.38);
    cairo_line_to(cr, left + w * 1.1, groundY - h + 2);
    cairo_close_path(cr);
    Pattern p(cairo_pattern_create_linear(left, 0, left + w, 0));
    // Two stops at 0.5 make a hard change of colour instead of a blend. It falls on x, right under
    // the ridge, and splits the roof into a lit and a shaded slope.
    addStops(p.get(), {{0, shade(roof, 0.15)}, {0.5, roof}, {0.5, shade(roof, -0.2)}, {1, shade(roof, -0.3)}});
    cairo_set_source(cr, p.get());
    cairo_fill(cr);
    cairo_rectangle(cr, x - w * 0.08, groundY - h * 0.7, w * 0.16, h * 0.7);
    setColor(cr, shade(wall, -0.45));
    cairo_fill(cr);
    Rgb frame = shade(wall, -0.5);
    window(cr, left + w * 0.1, groundY - h * 0.72, w * 0.18, h * 0.36, lit, frame);
    window(cr, left + w * 0.72, groundY - h * 0.72, w * 0.18, h * 0.36, lit, frame);
    window(cr, x - w * 0.06, groundY - h - w * 0.2, w * 0.12, w * 0.1, lit, frame);
}

// Plaster fills the lower 0.45 of the height and timber the upper 0.55, meeting without a gap. The
// balcony rail is then laid across that seam.
void chalet(cairo_t* cr, double x, double groundY, double w, Rgb wall, Rgb roof, bool lit) {
    double h = w * 0.7, left = x - w / 2;
    cairo_rectangle(cr, left, groundY - h * 0.45, w, h * 0.45);
    setColor(cr, hex(0xe8e0d2));
    cairo_fill(cr);
    cairo_rectangle(cr, left, groundY - h, w, h * 0.55);
    setColor(cr, wall);
    cairo_fill(cr);
    // Balcony rail.
    setColor(cr, shade(wall, -0.35));
    cairo_rectangle(cr, left - 4, groundY - h * 0.5, w + 8, 4);
    cairo_fill(cr);
    for (double bx = left; bx <= left + w; bx += w / 10) cairo_rectangle(cr, bx, groundY - h * 0.5, 2, h * 0.1);
    cairo_fill(cr);
    // The roof is a band between an outer and an inner pair of slopes. The gable painted next
    // reuses the three inner points, so both shapes must change together for the edges to meet.
    cairo_move_to(cr, left - w * 0.18, groundY - h + 4);
    cairo_line_to(cr, x, groundY - h - w * 0.32);
    cairo_line_to(cr, left + w * 1.18, groundY - h + 4);
    cairo_line_to(cr, left + w * 1.1, groundY - h + 10);
    cairo_line_to(cr, x, groundY - h - w * 0.22);
    cairo_line_to(cr, left - w * 0.1, groundY - h + 10);
    cairo_close_path(cr);
    setColor(cr, roof);
    cairo_fill(cr);
    cairo_move_to(cr, left - w * 0.1, groundY - h + 10);
    cairo_line_to(cr, x, groundY - h - w * 0.22);
    cairo_line_to(cr, left + w * 1.1, groundY - h + 10);
    cairo_close_path(cr);
    setColor(cr, shade(wall, -0.15));
    cairo_fill(cr);
    Rgb frame = hex(0x4a3020);
    window(cr, left + w * 0.15, groundY - h * 0.85, w * 0.18, h * 0.22, lit, frame);
    window(cr, left + w * 0.67, groundY - h * 0.85, w * 0.18, h * 0.22, lit, frame);
    window(cr, x - w * 0.07, groundY - h - w * 0.12, w * 0.14, w * 0.1, lit, frame);
    window(cr, left + w * 0.12, groundY - h * 0.36, w * 0.16, h * 0.18, lit, frame);
    cairo_rectangle(cr, left + w * 0.6, groundY - h * 0.36, w * 0.16, h * 0.36);
    setColor(cr, hex(0x6a4028));
    cairo_fill(cr);
    // Flower boxes.
    for (double bx : {0.15, 0.67}) {
        for (int k = 0; k < 4; ++k) {
            roundPath(cr, left + w * (bx + 0.025 + k * 0.045), groundY - h * 0.6, w * 0.025);
            setColor(cr, k % 2 ? hex(0xe23a3a) : hex(0xff8ac0));
            cairo_fill(cr);
        }
    }
}

void tent(cairo_t* cr, double x, double groundY, double w, Rgb a, Rgb b, bool lit) {
    double h = w * 0.7;
    cairo_move_to(cr, x - w / 2, groundY);
    cairo_line_to(cr, x, groundY - h);
    cairo_line_to(cr, x + w / 2, groundY);
    cairo_close_path(cr);
    Pattern p(cairo_pattern_create_linear(x - w / 2, 0, x + w / 2, 0));
    // The doubled stop at 0.5 puts a sharp fold under the peak, with the first colour on the left
    // side and the second on the right.
    addStops(p.get(), {{0, shade(a, 0.15)}, {0.5, a}, {0.5, b}, {1, shade(b, -0.2)}});
    cairo_set_source(cr, p.get());
    cairo_fill(cr);
    cairo_move_to(cr, x - w * 0.14, groundY);
    cairo_line_to(cr, x, groundY - h * 0.55);
    cairo_line_to(cr, x + w * 0.14, groundY);
    cairo_close_path(cr);
    setColor(cr, lit ? hex(0xffc860) : shade(b, -0.5));
    cairo_fill(cr);
    // Comes after the opening so that the light also falls on the cloth around it.
    if (lit) roundGlow(cr, x, groundY - h * 0.2, w * 0.5, hex(0xffb040), 0.4);
    setColor(cr, shade(a, -0.5));
    cairo_set_line_width(cr, 1.5);
    cairo_move_to(cr, x, groundY - h);
    cairo_line_to(cr, x, groundY - h - w * 0.08);
    cairo_stroke(cr);
}

// The glow is painted first and is five times as wide as the fire, so nearby ground looks warm.
// Then come two crossed logs and the flames on top.
void campfire(cairo_t* cr, double x, double groundY, double s) {
    roundGlow(cr, x, groundY - s * 0.3, s * 5, hex(0xff9a30), 0.45);
    setColor(cr, hex(0x5a3a22));
    cairo_set_line_width(cr, s * 0.14);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, x - s * 0.5, groundY);
    cairo_line_to(cr, x + s * 0.45, groundY - s * 0.15);
    cairo_move_to(cr, x + s * 0.5, groundY);
    cairo_line_to(cr, x - s * 0.45, groundY - s * 0.15);
    cairo_stroke(cr);
    struct Flame {
        double rx, rh;
        unsigned color;
    };
    // Half width and height as fractions of s, from the outer flame to the inner. The order
    // matters: each narrower, brighter flame is painted over the larger one.
    static const Flame flames[] = {{0.38, 1.1, 0xe8401c}, {0.26, 0.85, 0xff9a1c}, {0.14, 0.55, 0xfff07a}};
    for (auto [rx, rh, color] : flames) {
        Rgb c = hex(color);
        cairo_move_to(cr, x - s * rx, groundY - s * 0.08);
        cairo_curve_to(cr, x - s * rx, groundY - s * rh * 0.5, x - s * rx * 0.2, groundY - s * rh * 0.7, x,
                       groundY - s * rh);
        cairo_curve_to(cr, x + s * rx * 0.2, groundY - s * rh * 0.7, x + s * rx, groundY - s * rh * 0.5, x + s * rx,
                       groundY - s * 0.08);
        cairo_close_path(cr);
        setColor(cr, c);
        cairo_fill(cr);
    }
}

void smoke(cairo_t* cr, double x, double y, double h, Rgb c, double alpha, Random& rng) {
    // Seven puffs from bottom to top. They grow from 0.05 to 0.11 of h in radius, drift 0.15 of h
    // to the right and fade to 0.3 of alpha, with a sway that is slightly different for every
    // puff.
    for (int i = 0; i < 7; ++i) {
        double t = i / 6.0;
        roundPath(cr, x + std::sin(t * 4 + rng.range(0, 0.5)) * h * 0.08 + t * h * 0.15, y - t * h, h * (0.05 + 0.06 * t));
        setColor(cr, c, alpha * (1 - t * 0.7));
        cairo_fill(cr);
    }
}

void pyramid(cairo_t* cr, double x, double groundY, double w, Rgb lit, Rgb shadow, bool lightFromLeft) {
    // The apex is moved to the right of the middle, and the edge between the faces meets the
    // ground further right still. For x = 0 and w = 100 the base goes from -50 to 50, the apex is
    // at 8 and the edge ends at 20, so the left face is the broad one. The direction of the light
    // swaps the two colours and leaves the shape alone.
    double h = w * 0.62, apexX = x + w * 0.08;
    cairo_move_to(cr, x - w / 2, groundY);
    cairo_line_to(cr, apexX, groundY - h);
    cairo_line_to(cr, apexX + w * 0.12, groundY);
    cairo_close_path(cr);
    setColor(cr, lightFromLeft ? lit : shadow);
    cairo_fill(cr);
    cairo_move_to(cr, apexX + w * 0.12, groundY);
    cairo_line_to(cr, apexX, groundY - h);
    cairo_line_to(cr, x + w / 2, groundY);
    cairo_close_path(cr);
    setColor(cr, lightFromLeft ? shadow : lit);
    cairo_fill(cr);
    // Courses of stone.
    setColor(cr, shade(shadow, -0.3), 0.35);
    cairo_set_line_width(cr, 1);
    for (int i = 1; i < 12; ++i) {
        double t = i / 12.0, y = groundY - h * t;
        // Finds where each course meets the two slopes by moving both base corners towards the
        // apex. In the same example, half height gives -50 + 58 * 0.5 = -21 on the left and 50 -
        // 42 * 0.5 = 29 on the right.
        double l = x - w / 2 + (apexX - (x - w / 2)) * t, r = x + w / 2 + (apexX - (x + w / 2)) * t;
        cairo_move_to(cr, l, y);
        cairo_line_to(cr, r, y);
    }
    cairo_stroke(cr);
}

// Shaft, grooves and base are common to both kinds; a whole column also gets a capital and a
// broken one a ragged top. Random values are drawn just for the broken kind, so the flag changes
// what later users of rng receive.
void column(cairo_t* cr, double x, double groundY, double w, double h, Rgb c, bool broken, Random& rng) {
    Pattern p(cairo_pattern_create_linear(x - w / 2, 0, x + w / 2, 0));
    addStops(p.get(), {{0, shade(c, -0.2)}, {0.3, shade(c, 0.2)}, {1, shade(c, -0.4)}});
    double top = groundY - h;
    cairo_move_to(cr, x - w / 2, groundY - w * 0.2);
    if (broken) {
        // The offsets are added to top and so cut downwards. One point stays exactly at top, which
        // keeps the highest splinter at height h.
        cairo_line_to(cr, x - w / 2, top + rng.range(0, w * 0.6));
        cairo_line_to(cr, x - w * 0.1, top + rng.range(w * 0.3, w));
        cairo_line_to(cr, x + w * 0.2, top);
        cairo_line_to(cr, x + w / 2, top + rng.range(w * 0.2, w * 0.8));
    } else {
        cairo_line_to(cr, x - w / 2, top + w * 0.3);
        cairo_line_to(cr, x + w / 2, top + w * 0.3);
    }
    cairo_line_to(cr, x + w / 2, groundY - w * 0.2);
    cairo_close_path(cr);
    cairo_set_source(cr, p.get());
    cairo_fill(cr);
    setColor(cr, shade(c, -0.35), 0.5);
    cairo_set_line_width(cr, 1);
    // The bound is slightly above 0.3 so that rounding in the repeated 0.2 steps cannot drop the
    // last of the four grooves.
    for (double dx = -0.3; dx <= 0.31; dx += 0.2) {
        cairo_move_to(cr, x + dx * w, groundY - w * 0.2);
        cairo_line_to(cr, x + dx * w, top + w * (broken ? 0.9 : 0.35));
    }
    cairo_stroke(cr);
    cairo_rectangle(cr, x - w * 0.65, groundY - w * 0.25, w * 1.3, w * 0.25);
    setColor(cr, shade(c, -0.1));
    cairo_fill(cr);
    if (!broken) {
        // Reaches 0.32 of w down, just past the shaft's end at 0.3, so that no gap shows between
        // them.
        cairo_rectangle(cr, x - w * 0.7, top, w * 1.4, w * 0.32);
        setColor(cr, shade(c, 0.1));
        cairo_fill(cr);
    }
}

// Leaves the outline as the current path without painting it, so a caller may fill it or clip to
// it. The line goes up the left side, over the span, down the right and back through the opening,
// which makes the hole part of one outline and needs no special fill rule.
void rockArchPath(cairo_t* cr, double x, double groundY, double w, double h) {
    // Weathered legs that flare at the foot, a thick uneven span, an oval opening.
    double f = w * 0.12, inner = w * 0.3;
    cairo_move_to(cr, x - w / 2 - f, groundY);
    cairo_curve_to(cr, x - w / 2 - f * 0.3, groundY - h * 0.3, x - w / 2 + 4, groundY - h * 0.6, x - w * 0.44, groundY - h * 0.85);
    cairo_curve_to(cr, x - w * 0.4, groundY - h * 1.02, x - w * 0.1, groundY - h * 1.0, x + w * 0.1, groundY - h * 0.97);
    cairo_curve_to(cr, x + w * 0.35, groundY - h * 0.95, x + w * 0.48, groundY - h * 0.88, x + w * 0.47, groundY - h * 0.7);
    cairo_curve_to(cr, x + w * 0.46, groundY - h * 0.4, x + w / 2 + f * 0.3, groundY - h * 0.2, x + w / 2 + f, groundY);
    cairo_line_to(cr, x + inner * 1.15, groundY);
    cairo_curve_to(cr, x + inner, groundY - h * 0.2, x + inner * 1.02, groundY - h * 0.4, x + inner, groundY - h * 0.52);
    cairo_save(cr);
    cairo_translate(cr, x, groundY - h * 0.52);
    cairo_scale(cr, inner, h * 0.32);
    // With y growing downwards, the negative direction from 0 to half a turn passes over the top.
    // It starts exactly where the right inner curve ended, at the same height, so no stray line
    // appears. The opening tops out at 0.52 + 0.32 = 0.84 of h, leaving the rest as the span.
    cairo_arc_negative(cr, 0, 0, 1, 0, M_PI);
    cairo_restore(cr);
    cairo_curve_to(cr, x - inner * 1.02, groundY - h * 0.4, x - inner, groundY - h * 0.2, x - inner * 1.15, groundY);
    cairo_close_path(cr);
}

// Light changes across the width alone, and the flag swaps its two end colours while the middle
// keeps the plain stone colour.
void rockArch(cairo_t* cr, double x, double groundY, double w, double h, Rgb c, bool lightFromLeft) {
    rockArchPath(cr, x, groundY, w, h);
    Pattern p(cairo_pattern_create_linear(x - w / 2, 0, x + w / 2, 0));
    Rgb lit = shade(c, 0.22), dark = shade(c, -0.35);
    addStops(p.get(), {{0, lightFromLeft ? lit : dark}, {0.5, c}, {1, lightFromLeft ? dark : lit}});
    cairo_set_source(cr, p.get());
    cairo_fill(cr);
}

void woodBridge(cairo_t* cr, double x0, double x1, double y, double rise, Rgb c) {
    // An arch that is 0 at both ends and exactly rise at the middle. For a rise of 30, a quarter
    // of the way gives 30 * 4 * 0.25 * 0.75 = 22.5. Deck, rail and posts all use it and therefore
    // stay parallel.
    auto at = [&](double t) { return y - rise * 4 * t * (1 - t); };
    // Deck planks.
    for (int i = 0; i < 24; ++i) {
        double t = i / 24.0, t1 = (i + 1) / 24.0;
        double a = x0 + (x1 - x0) * t, b = x0 + (x1 - x0) * t1;
        cairo_move_to(cr, a, at(t));
        // Each plank ends one unit short of the next, which leaves a thin dark joint. This relies
        // on x0 being the left end.
        cairo_line_to(cr, b - 1, at(t1));
        cairo_line_to(cr, b - 1, at(t1) + 8);
        cairo_line_to(cr, a, at(t) + 8);
        cairo_close_path(cr);
        setColor(cr, shade(c, (i % 3) * 0.06 - 0.05));
        cairo_fill(cr);
    }
    // Rail and posts.
    setColor(cr, shade(c, -0.3));
    cairo_set_line_width(cr, 3);
    cairo_move_to(cr, x0, at(0) - 22);
    for (int i = 1; i <= 24; ++i) cairo_line_to(cr, x0 + (x1 - x0) * i / 24.0, at(i / 24.0) - 22);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 3.5);
    for (int i = 0; i <= 6; ++i) {
        double t = i / 6.0, px = x0 + (x1 - x0) * t;
        // Posts begin 2 units below the deck's top edge and end on the rail's line, so they look
        // fixed to both.
        cairo_move_to(cr, px, at(t) + 2);
        cairo_line_to(cr, px, at(t) - 22);
    }
    cairo_stroke(cr);
}

namespace {

// A cord hung between two points that sags by `sag` at its middle, as string lights and
// bunting hang across a street.
struct Cord {
    // The endpoints may be at different heights; the sag is added to the straight line between
    // them.
    double x0, y0, x1, y1, sag;
    void at(double t, double& x, double& y) const {
        x = x0 + (x1 - x0) * t;
        // The factor 4 t (1 - t) is 0 at both ends and 1 in the middle, so a positive sag lowers
        // the middle by exactly that amount because y grows downwards.
        y = y0 + (y1 - y0) * t + sag * 4 * t * (1 - t);
    }
    void stroke(cairo_t* cr, Rgb color, double width) const {
        setColor(cr, color);
        cairo_set_line_width(cr, width);
        double x, y;
        at(0, x, y);
        cairo_move_to(cr, x, y);
        // Thirty short pieces stand in for the curve. Things hung with at() therefore sit on the
        // cord to within a hair.
        for (int i = 1; i <= 30; ++i) {
            at(i / 30.0, x, y);
            cairo_line_to(cr, x, y);
        }
        cairo_stroke(cr);
    }
};

} // namespace

void stringLights(cairo_t* cr, double x0, double y0, double x1, double y1, double sag, int bulbs, Random& rng,
                  bool glowing) {
    const Cord cord{x0, y0, x1, y1, sag};
    auto at = [&](double t, double& x, double& y) { cord.at(t, x, y); };
    cord.stroke(cr, hex(0x2a2420), 1.3);
    double x, y;
    static const unsigned colors[] = {0xffd54a, 0xff5a5a, 0x6ad0ff, 0x8aff7a, 0xff9af0, 0xffa040};
    // A random starting colour keeps neighbouring strings from looking the same, while within a
    // string the six colours follow in order.
    int offset = rng.integer(0, 5);
    for (int i = 0; i < bulbs; ++i) {
        // Half steps keep bulbs away from the fixings: four bulbs hang at 0.125, 0.375, 0.625 and
        // 0.875 of the cord. With none, the loop is skipped and the bare cord remains.
        at((i + 0.5) / bulbs, x, y);
        Rgb c = hex(colors[(i + offset) % 6]);
        if (glowing) roundGlow(cr, x, y + 4, 14, c, 0.5);
        // The bulb's centre is 4 below the cord and its half height 3.8, so its top almost touches
        // the cord.
        ovalPath(cr, x, y + 4, 2.8, 3.8);
        setColor(cr, glowing ? shade(c, 0.4) : c);
        cairo_fill(cr);
    }
}

void paperLantern(cairo_t* cr, double x, double y, double s, Rgb c, bool glowing) {
    // (x, y) the top of the cord; s the lantern's width.
    setColor(cr, hex(0x2a2020));
    cairo_set_line_width(cr, 1.2);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x, y + s * 0.3);
    cairo_stroke(cr);
    // The cord takes 0.3 of s and the body's centre is 0.45 further down. With the tassel the
    // lantern reaches 1.5 s below y, which is the room to leave under the hanging point.
    double cy = y + s * 0.3 + s * 0.45;
    if (glowing) roundGlow(cr, x, cy, s * 1.6, shade(c, 0.2), 0.55);
    ovalPath(cr, x, cy, s * 0.5, s * 0.42);
    Pattern p(cairo_pattern_create_radial(x, cy, s * 0.05, x, cy, s * 0.55));
    addStops(p.get(), {{0, glowing ? shade(c, 0.7) : shade(c, 0.2)}, {0.7, c}, {1, shade(c, -0.3)}});
    cairo_set_source(cr, p.get());
    cairo_fill(cr);
    setColor(cr, shade(c, -0.35), 0.6);
    cairo_set_line_width(cr, 1);
    for (double k = -0.6; k <= 0.61; k += 0.3) {
        // The ribs end on the oval's edge: at k = 0.6 the root of 1 - 0.36 is 0.8, so that rib is
        // 0.8 of the full width. The loop's bound of 0.61 allows for rounding in the 0.3 steps.
        cairo_move_to(cr, x - s * 0.5 * std::sqrt(1 - k * k), cy + k * s * 0.42);
        cairo_line_to(cr, x + s * 0.5 * std::sqrt(1 - k * k), cy + k * s * 0.42);
    }
    cairo_stroke(cr);
    setColor(cr, hex(0x2a2020));
    cairo_rectangle(cr, x - s * 0.2, cy - s * 0.46, s * 0.4, s * 0.07);
    cairo_rectangle(cr, x - s * 0.2, cy + s * 0.39, s * 0.4, s * 0.07);
    cairo_fill(cr);
    setColor(cr, hex(0xe8b030));
    cairo_set_line_width(cr, 1.5);
    cairo_move_to(cr, x, cy + s * 0.46);
    cairo_line_to(cr, x, cy + s * 0.75);
    cairo_stroke(cr);
}

// The caller sets the strength of the glow, so distant lanterns can be fainter. The paper is
// brightest at its narrow lower end, where the flame would be.
void skyLanternB(cairo_t* cr, double x, double y, double s, double glowAlpha) {
    roundGlow(cr, x, y, s * 2.5, hex(0xffa040), glowAlpha);
    cairo_move_to(cr, x - s * 0.4, y - s * 0.6);
    cairo_line_to(cr, x + s * 0.4, y - s * 0.6);
    cairo_line_to(cr, x + s * 0.3, y + s * 0.5);
    cairo_line_to(cr, x - s * 0.3, y + s * 0.5);
    cairo_close_path(cr);
    Pattern p(cairo_pattern_create_linear(0, y - s * 0.6, 0, y + s * 0.5));
    addStops(p.get(), {{0, hex(0xff8a30)}, {0.7, hex(0xffc860)}, {1, hex(0xfff0b0)}});
    cairo_set_source(cr, p.get());
    cairo_fill(cr);
}

void fireworkBurst(cairo_t* cr, double x, double y, double r, Rgb c, Random& rng) {
    roundGlow(cr, x, y, r * 1.3, c, 0.3);
    // The jitter of 0.05 radians either way is small beside the spacing, about 0.22 even at 28
    // rays, so rays vary without crossing.
    int rays = rng.integer(18, 28);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < rays; ++i) {
        double a = i * 2 * M_PI / rays + rng.range(-0.05, 0.05);
        double len = r * rng.range(0.75, 1.0);
        // The last term lets the tip fall by 0.08 of the ray's length, as sparks do. It is left
        // out of kRound because it is a drop and not part of the round shape.
        double ex = x + std::cos(a) * len, ey = y + std::sin(a) * len * kRound + len * 0.08;
        // Each ray needs its own gradient because it runs along that ray, from clear at the centre
        // to solid at the tip. The stroke starts a fifth of the way out, leaving the middle open.
        Pattern p(cairo_pattern_create_linear(x, y, ex, ey));
        cairo_pattern_add_color_stop_rgba(p.get(), 0, c.r, c.g, c.b, 0);
        cairo_pattern_add_color_stop_rgba(p.get(), 1, c.r, c.g, c.b, 1);
        cairo_move_to(cr, x + std::cos(a) * len * 0.2, y + std::sin(a) * len * 0.2 * kRound);
        cairo_line_to(cr, ex, ey);
        cairo_set_source(cr, p.get());
        cairo_set_line_width(cr, r * 0.035 + 0.8);
        cairo_stroke(cr);
        roundPath(cr, ex, ey, r * 0.035 + 1);
        setColor(cr, shade(c, 0.6));
        cairo_fill(cr);
    }
}

void hotAirBalloon(cairo_t* cr, double x, double y, double r, Rgb a, Rgb b, int stripes) {
    // (x, y) the centre of the envelope; r its half width.
    double ry = r * 1.1 * kRound * 1.15;
    cairo_save(cr);
    cairo_move_to(cr, x, y + ry * 1.35);
    cairo_curve_to(cr, x - r * 1.25, y + ry * 0.3, x - r * 1.1, y - ry * 1.05, x, y - ry * 1.05);
    cairo_curve_to(cr, x + r * 1.1, y - ry * 1.05, x + r * 1.25, y + ry * 0.3, x, y + ry * 1.35);
    cairo_close_path(cr);
    // Keeps the outline for the base colour while limiting the stripes and the shine to it. The
    // stripes are drawn longer than the envelope on purpose and the clip trims them.
    cairo_clip_preserve(cr);
    setColor(cr, a);
    cairo_fill(cr);
    for (int i = 0; i < stripes; ++i) {
        double t = (i + 0.5) / stripes * 2 - 1;
        // Even stripes are left in the base colour. With five stripes, i = 1 and 3 are painted,
        // centred at -0.4 and 0.4 of r, so both outer edges show the first colour.
        if (i % 2 == 0) continue;
        double w = r * 2 / stripes;
        cairo_move_to(cr, x + t * r * 0.1, y + ry * 1.4);
        cairo_curve_to(cr, x + (t * r - w / 2) * 1.25, y + ry * 0.3, x + (t * r - w / 2) * 1.1, y - ry, x, y - ry * 1.1);
        cairo_curve_to(cr, x + (t * r + w / 2) * 1.1, y - ry, x + (t * r + w / 2) * 1.25, y + ry * 0.3, x + t * r * 0.1,
                       y + ry * 1.4);
        cairo_close_path(cr);
    }
    setColor(cr, b);
    cairo_fill(cr);
    Pattern shine(cairo_pattern_create_linear(x - r, 0, x + r, 0));
    cairo_pattern_add_color_stop_rgba(shine.get(), 0, 1, 1, 1, 0.25);
    cairo_pattern_add_color_stop_rgba(shine.get(), 0.5, 1, 1, 1, 0);
    cairo_pattern_add_color_stop_rgba(shine.get(), 1, 0, 0, 0, 0.3);
    cairo_set_source(cr, shine.get());
    cairo_paint(cr);
    // Lifts the clip, without which the ropes and basket below the envelope would be cut off.
    cairo_restore(cr);
    setColor(cr, hex(0x3a2a1a));
    cairo_set_line_width(cr, 1);
    cairo_move_to(cr, x - r * 0.25, y + ry * 1.2);
    cairo_line_to(cr, x - r * 0.18, y + ry * 1.6);
    cairo_move_to(cr, x + r * 0.25, y + ry * 1.2);
    cairo_line_to(cr, x + r * 0.18, y + ry * 1.6);
    cairo_stroke(cr);
    cairo_rectangle(cr, x - r * 0.2, y + ry * 1.6, r * 0.4, r * 0.28);
    setColor(cr, hex(0x8a5a32));
    cairo_fill(cr);
}

void kite(cairo_t* cr, double x, double y, double s, Rgb a, Rgb b, double angle, double tailX, double tailY) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_move_to(cr, 0, -s);
    cairo_line_to(cr, s * 0.6, -s * 0.2);
    cairo_line_to(cr, 0, s);
    cairo_line_to(cr, -s * 0.6, -s * 0.2);
    cairo_close_path(cr);
    setColor(cr, a);
    cairo_fill(cr);
    // Two opposite quarters, upper right and lower left, are painted again in the second colour
    // for the crossed pattern.
    cairo_move_to(cr, 0, -s);
    cairo_line_to(cr, s * 0.6, -s * 0.2);
    cairo_line_to(cr, 0, -s * 0.2);
    cairo_close_path(cr);
    cairo_move_to(cr, 0, s);
    cairo_line_to(cr, -s * 0.6, -s * 0.2);
    cairo_line_to(cr, 0, -s * 0.2);
    cairo_close_path(cr);
    setColor(cr, b);
    cairo_fill(cr);
    cairo_restore(cr);
    // The kite's lower tip is (0, s) in its turned frame; this is the same point in the picture.
    // At angle 0 it is straight below by s, and at a quarter turn it is s to the left. It is
    // needed because the string's far end is given in picture coordinates.
    double bx = x - std::sin(angle) * s, by = y + std::cos(angle) * s;
    setColor(cr, hex(0x2a2a2a), 0.8);
    cairo_set_line_width(cr, 1.2);
    cairo_move_to(cr, bx, by);
    cairo_curve_to(cr, bx + (tailX - bx) * 0.3 + 20, by + (tailY - by) * 0.3, bx + (tailX - bx) * 0.7 - 20,
                   by + (tailY - by) * 0.7, tailX, tailY);
    cairo_stroke(cr);
    for (int i = 1; i <= 4; ++i) {
        double tx = bx + std::sin(i * 1.3) * 8 - i * 4, ty = by + i * s * 0.45;
        // The sides cross in the middle, so this four-cornered path fills as two triangles meeting
        // at a point, a bow.
        cairo_move_to(cr, tx - 4, ty - 2);
        cairo_line_to(cr, tx + 4, ty + 2);
        cairo_line_to(cr, tx + 4, ty - 2);
        cairo_line_to(cr, tx - 4, ty + 2);
        cairo_close_path(cr);
        setColor(cr, i % 2 ? a : b);
        cairo_fill(cr);
    }
}

void pumpkin(cairo_t* cr, double x, double groundY, double s, Rgb c, bool carved) {
    double ry = s * 0.34;  // a little flatter than round, as it shows on the board
    // Side lobes first, darker and narrower the further out, and the middle lobe over them. The
    // outermost reach 0.24 + 0.24 = 0.48 of s from the centre, so s is close to the full width.
    for (int i = -2; i <= 2; ++i) {
        if (i == 0) continue;
        ovalPath(cr, x + i * s * 0.12, groundY - ry, s * (0.3 - 0.03 * std::abs(i)), ry);
        setColor(cr, shade(c, -0.12 * std::abs(i)));
        cairo_fill(cr);
    }
    ovalPath(cr, x, groundY - ry, s * 0.26, ry * 1.02);
    Pattern p(cairo_pattern_create_radial(x - s * 0.1, groundY - ry * 1.4, s * 0.05, x, groundY - ry, s * 0.4));
    addStops(p.get(), {{0, shade(c, 0.35)}, {1, c}});
    cairo_set_source(cr, p.get());
    cairo_fill(cr);
    // The stem starts 0.12 of s above the top and is 0.16 long, so its foot overlaps the pumpkin.
    cairo_rectangle(cr, x - s * 0.04, groundY - ry * 2 - s * 0.12, s * 0.08, s * 0.16);
    setColor(cr, hex(0x4a6a2a));
    cairo_fill(cr);
    if (carved) {
        Rgb flame = hex(0xffe070);
        // The glow goes over the skin but under the face, which keeps the cut-out shapes bright
        // and crisp.
        roundGlow(cr, x, groundY - ry, s * 0.9, hex(0xffa030), 0.45);
        for (double ex : {-0.12, 0.12}) {
            cairo_move_to(cr, x + ex * s - s * 0.06, groundY - ry * 1.15);
            cairo_line_to(cr, x + ex * s + s * 0.06, groundY - ry * 1.15);
            cairo_line_to(cr, x + ex * s, groundY - ry * 1.45);
            cairo_close_path(cr);
        }
        cairo_move_to(cr, x - s * 0.18, groundY - ry * 0.75);
        // The upper lip zigzags between 0.75 and 0.62 of ry to make teeth, ending at 0.18 of s on
        // the right. The curve after it returns below to the starting corner and closes the mouth.
        // Eyes and mouth are one path with one fill.
        for (int k = 0; k <= 6; ++k) {
            cairo_line_to(cr, x - s * 0.18 + k * s * 0.06, groundY - ry * (k % 2 ? 0.62 : 0.75));
        }
        cairo_curve_to(cr, x + s * 0.12, groundY - ry * 0.4, x - s * 0.12, groundY - ry * 0.4, x - s * 0.18,
                       groundY - ry * 0.75);
        cairo_close_path(cr);
        setColor(cr, flame);
        cairo_fill(cr);
    }
}

void flag(cairo_t* cr, double x, double groundY, double h, Rgb c, double wave) {
    setColor(cr, hex(0x5a5a60));
    cairo_set_line_width(cr, std::max(1.0, h * 0.03));
    cairo_move_to(cr, x, groundY);
    cairo_line_to(cr, x, groundY - h);
    cairo_stroke(cr);
    double fw = h * 0.5, fh = h * 0.3, top = groundY - h;
    cairo_move_to(cr, x, top);
    cairo_curve_to(cr, x + fw * 0.3, top - fh * wave, x + fw * 0.7, top + fh * wave, x + fw, top);
    cairo_line_to(cr, x + fw, top + fh);
    // The lower edge is traced backwards with the control points' offsets in matching order, so it
    // ripples in step with the upper one and the cloth keeps its height. A wave of 0 gives a flat
    // flag.
    cairo_curve_to(cr, x + fw * 0.7, top + fh + fh * wave, x + fw * 0.3, top + fh - fh * wave, x, top + fh);
    cairo_close_path(cr);
    setColor(cr, c);
    cairo_fill(cr);
}

void pennants(cairo_t* cr, double x0, double y0, double x1, double y1, double sag, int count, Random& rng) {
    const Cord cord{x0, y0, x1, y1, sag};
    auto at = [&](double t, double& x, double& y) { cord.at(t, x, y); };
    cord.stroke(cr, hex(0x3a3030), 1.2);
    double hue = rng.range(0, 360);
    for (int i = 0; i < count; ++i) {
        double ax, ay, bx, by;
        // Each pennant takes the middle 0.8 of its share of the cord: the first of five hangs from
        // 0.02 to 0.18. Both corners are on the cord, so the flag tilts with the sag, while its
        // point is placed straight down.
        at((i + 0.1) / count, ax, ay);
        at((i + 0.9) / count, bx, by);
        double len = std::hypot(bx - ax, by - ay);
        cairo_move_to(cr, ax, ay);
        cairo_line_to(cr, bx, by);
        cairo_line_to(cr, (ax + bx) / 2, (ay + by) / 2 + len * 1.2);
        cairo_close_path(cr);
        // Steps of 67 degrees put neighbours far apart in colour and do not divide the circle
        // evenly, so the colours do not repeat after a few flags.
        setColor(cr, hsv(hue + i * 67, 0.7, 0.95));
        cairo_fill(cr);
    }
}

} // namespace tessavel::art::propsb

namespace tessavel::art::propsb {

// Scatters flat light and dark spots over a band of ground. They grow towards y1, from half size
// to one and a half times, which makes the ground seem to come nearer. y1 is expected to be the
// larger value.
void dapple(cairo_t* cr, Random& rng, double y0, double y1, int count, Rgb light, Rgb dark, double alpha) {
    for (int i = 0; i < count; ++i) {
        // The lower limit of 1 prevents a division by zero when the band has no height.
        double y = rng.range(y0, y1), t = (y - y0) / std::max(1.0, y1 - y0);
        double rx = rng.range(12, 40) * (0.5 + t);
        ovalPath(cr, rng.uniform() * kSide, y, rx, rx * rng.range(0.25, 0.45));
        setColor(cr, rng.chance(0.5) ? light : dark, alpha * rng.range(0.4, 0.8));
        cairo_fill(cr);
    }
}

// A chain of cases in which the first match draws and returns: quests 8 and 9 on their own terms,
// then dark cells, then foliage, then daytime sky, and last the ground details of each quest.
// Later cases rely on the earlier ones having returned, so their order is part of the logic. The
// background colour stands in for what the scene shows in the cell.
void decorateCellB(cairo_t* cr, int quest, int level, const CellBounds& cell, Rgb background, Random& rng) {
    // Only the mountain subjects named for a lake have water; elsewhere a bluish cell is snow
    // in shade or land at night.
    const bool lake = std::strstr(subjectOf(quest, level).name, "lake") != nullptr;
    const double w = cell.x1 - cell.x0, h = cell.y1 - cell.y0;
    // Keeps the detail's anchor near the cell's middle. The same y decides whether it counts as
    // sky: with a frame of 512 the usual limit is about 195, while in quest 6 a horizon at 260
    // moves it down to 250.
    const double x = cell.x0 + rng.range(0.3, 0.7) * w, y = cell.y0 + rng.range(0.4, 0.7) * h;
    // The desert's skies come down to its flat horizon; elsewhere trees and peaks rise far
    // above where the sky's gradient ends.
    const bool high = y < (quest == 6 ? std::max(kSide * 0.38, lastHorizon - 10) : kSide * 0.38);
    // A night sky near the horizon is a brighter blue, but still a night sky.
    const bool dark = luminance(background) < 0.3 ||
                      (high && background.b > background.r + 0.08 && luminance(background) < 0.42);
    if (quest == 8) {
        // A rosette in the pattern's own colours, light on dark and dark on light.
        Rgb c = dark ? shade(background, 0.5) : shade(background, -0.4);
        // Eight dots at 45 degree steps with a little jitter. Their radius is half their distance
        // from the centre, so neighbours merge into a ring, and the slightly larger centre dot
        // then closes the hole. One shared fill keeps the overlaps even.
        for (int i = 0; i < 8; ++i) {
            double a = i * M_PI / 4 + rng.range(0, 0.3);
            roundPath(cr, x + std::cos(a) * w * 0.14, y + std::sin(a) * w * 0.14 * kRound, w * 0.07);
        }
        setColor(cr, c);
        cairo_fill(cr);
        roundPath(cr, x, y, w * 0.08);
        setColor(cr, hsv(rng.range(0, 360), 0.6, dark ? 1.0 : 0.5));
        cairo_fill(cr);
        return;
    }
    if (quest == 9) {
        if (dark) {
            if (high && rng.chance(0.5)) {
                // Hung from near the cell's top edge instead of y, because paperLantern measures
                // from its cord and the body hangs below.
                paperLantern(cr, x, cell.y0 + h * 0.1, w * 0.35, hsv(rng.pick(std::vector<double>{0, 20, 45, 330}), 0.8, 0.95), true);
            } else if (high) {
                fireworkBurst(cr, x, y, w * rng.range(0.22, 0.3), hsv(rng.range(0, 360), 0.6, 1), rng);
            } else {
                // Down on the ground or the water: the blur of a light seen through the crowd.
                for (int i = 0; i < 3; ++i) {
                    double bx = x + rng.range(-0.25, 0.25) * w, by = y + rng.range(-0.2, 0.2) * h;
                    Rgb c = hsv(rng.range(0, 360), 0.5, 1);
                    roundGlow(cr, bx, by, w * 0.2, c, 0.5);
                    roundPath(cr, bx, by, w * rng.range(0.04, 0.07));
                    setColor(cr, shade(c, 0.5), 0.9);
                    cairo_fill(cr);
                }
            }
        } else if (high) {
            hotAirBalloon(cr, x, y, w * 0.12, hsv(rng.range(0, 360), 0.75, 0.95), hsv(rng.range(0, 360), 0.6, 1), 5);
        } else {
            // Confetti. Each piece is turned about its own centre, and the frame is restored
            // before the fill because the path survives it. Angles up to 3.1 are enough, since a
            // rectangle looks the same after half a turn.
            for (int i = 0; i < 9; ++i) {
                cairo_save(cr);
                cairo_translate(cr, x + rng.range(-0.3, 0.3) * w, y + rng.range(-0.3, 0.3) * h);
                cairo_rotate(cr, rng.range(0, 3.1));
                cairo_rectangle(cr, -3, -1.5, 6, 3);
                cairo_restore(cr);
                setColor(cr, hsv(rng.range(0, 360), 0.75, 1));
                cairo_fill(cr);
            }
        }
        return;
    }
    if (dark && !high && quest != 5) {
        // Moonlit ground: a rock with a pale rim.
        double s = w * rng.range(0.16, 0.24);
        // A lopsided dome on a flat base. Both shades come from the cell's own colour, the light
        // one strong enough to stand out, so the rock belongs to the night around it.
        cairo_move_to(cr, x - s, y + s * 0.4);
        cairo_curve_to(cr, x - s, y - s * 0.8, x + s * 0.9, y - s, x + s, y + s * 0.4);
        cairo_close_path(cr);
        Pattern p(cairo_pattern_create_linear(x - s, y - s, x + s, y + s));
        addStops(p.get(), {{0, shade(background, rng.range(0.35, 0.6))}, {1, shade(background, -0.5)}});
        cairo_set_source(cr, p.get());
        cairo_fill(cr);
        return;
    }
    // Here a dark cell is either sky or in quest 5, since the case above has taken dark ground
    // everywhere else.
    if (dark) {
        // Fireflies in the woods, stars elsewhere.
        Rgb c = quest == 5 ? hex(0xf7f59a) : hsv(rng.range(180, 260), 0.2, 1);
        roundGlow(cr, x, y, w * 0.3, c, 0.35);
        twinkle(cr, x, y, w * rng.range(0.1, 0.16), c, 1);
        if (quest == 5) twinkle(cr, x + w * 0.2, y - h * 0.15, w * 0.07, c, 0.9);
        return;
    }
    // Two measures of green. The looser one later decides whether flowers may grow; the stricter
    // one marks leaves. A cell of red 0.30, green 0.36 and blue 0.20 passes the first (0.36 is
    // above 0.34) and fails the second (0.36 is below 0.38).
    const bool leafy = background.g > background.r + 0.04 && background.g > background.b + 0.02;
    const bool foliage = background.g > background.r + 0.08 && background.g > background.b + 0.06;
    // The forest floor close up shows no sky at all.
    const bool closeUp = quest == 5 && std::strstr(subjectOf(quest, level).name, "forest floor") != nullptr;
    if (quest == 5 && (foliage || closeUp) && y < kSide * 0.6) {
        // Among the trees, or up in the canopy: a spray of leaves.
        for (int i = 0; i < 14; ++i) {
            ovalPath(cr, x + rng.range(-0.3, 0.3) * w, y + rng.range(-0.25, 0.25) * h, w * 0.08, w * 0.05);
            setColor(cr, hsv(rng.range(70, 130), 0.6, rng.range(0.4, 0.9)));
            cairo_fill(cr);
        }
        return;
    }
    if (high) {
        // Two birds, the second smaller and lower so that they seem to fly at different distances.
        // They are dark on a bright sky and pale on a deeper one.
        if (rng.chance(0.6)) {
            Rgb c = luminance(background) > 0.6 ? hex(0x2a2a3a) : hex(0xf4f4f0);
            bird(cr, x, y, w * rng.range(0.18, 0.26), c);
            bird(cr, x + w * 0.22, y + h * 0.12, w * rng.range(0.12, 0.18), c);
        } else {
            // A white cloud would vanish against a very bright sky, so there it is made darker
            // than the background; elsewhere it is nearly white.
            Rgb c = luminance(background) > 0.7 ? shade(background, -0.2) : mix(hex(0xffffff), background, 0.15);
            double cw = w * rng.range(0.55, 0.8);
            cloud(cr, x - cw / 2, y, cw, c, 0.92, rng);
        }
        return;
    }
    // One draw picks the kind of detail, and the thresholds below are running totals. In quest 5
    // that means 35 percent ferns, 25 mushrooms, 20 bushes and 20 flowers.
    double pick = rng.uniform();
    switch (quest) {
    case 5:
        // Props that grow from the ground stand below the anchor: a fern half the cell's height
        // with its foot a quarter below y has its middle at about y. The other plants are lowered
        // for the same reason.
        if (pick < 0.35) fern(cr, x, y + h * 0.25, h * 0.5, hsv(rng.range(90, 140), 0.6, rng.range(0.35, 0.6)), rng.range(-0.3, 0.3));
        else if (pick < 0.6) mushroom(cr, x, y + h * 0.2, w * rng.range(0.22, 0.32), hsv(rng.range(0, 35), 0.75, 0.85), rng.chance(0.5));
        else if (pick < 0.8) bush(cr, x, y + h * 0.25, w * 0.5, hsv(rng.range(80, 130), 0.5, rng.range(0.35, 0.6)), rng);
        else {
            for (int i = 0; i < 3; ++i) {
                flower(cr, x + rng.range(-w * 0.2, w * 0.2), y + rng.range(-h * 0.15, h * 0.15), w * rng.range(0.07, 0.1), 5,
                       hsv(rng.range(0, 360), 0.55, 1.0), hex(0xffd24a), rng.range(0, 6.28));
            }
        }
        break;
    case 6:
        if (pick < 0.45) {
            // A boulder with its shadow, boldly lit so that it changes how the cell reads.
            double s = w * rng.range(0.18, 0.28);
            // The shadow lies to the lower right because the stone's gradient is brightest at the
            // upper left.
            ovalPath(cr, x + s * 0.3, y + s * 0.35, s * 1.1, s * 0.3);
            setColor(cr, shade(background, -0.5), 0.6);
            cairo_fill(cr);
            cairo_move_to(cr, x - s, y + s * 0.35);
            cairo_curve_to(cr, x - s * 1.1, y - s * 0.5, x - s * 0.2, y - s * 0.9, x + s * 0.3, y - s * 0.7);
            cairo_curve_to(cr, x + s * 0.9, y - s * 0.5, x + s * 1.05, y, x + s, y + s * 0.35);
            cairo_close_path(cr);
            Pattern p(cairo_pattern_create_linear(x - s, y - s, x + s, y + s));
            Rgb stone = mix(background, hsv(rng.range(10, 40), 0.5, rng.range(0.4, 0.8)), 0.6);
            addStops(p.get(), {{0, shade(stone, 0.45)}, {0.5, stone}, {1, shade(stone, -0.55)}});
            cairo_set_source(cr, p.get());
            cairo_fill(cr);
        } else if (pick < 0.6) {
            saguaro(cr, x, y + h * 0.25, h * 0.55, hsv(rng.range(95, 130), 0.45, 0.5), rng);
        } else if (pick < 0.72) {
            // A bleached bone or driftwood branch.
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_move_to(cr, x - w * 0.25, y + h * 0.05);
            cairo_curve_to(cr, x - w * 0.1, y - h * 0.08, x + w * 0.1, y + h * 0.08, x + w * 0.25, y - h * 0.04);
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + w * 0.08, y - h * 0.15);
            setColor(cr, shade(background, -0.5));
            cairo_set_line_width(cr, w * 0.07);
            // The path is kept and stroked twice. The wide dark stroke stays visible as an outline
            // around the narrower pale one, 0.0125 of w on each side.
            cairo_stroke_preserve(cr);
            setColor(cr, hex(0xf4eee0));
            cairo_set_line_width(cr, w * 0.045);
            cairo_stroke(cr);
        } else if (pick < 0.82) {
            lizard(cr, x, y, w * 0.22, hsv(rng.range(20, 140), 0.5, 0.5), rng.range(-0.6, 0.6));
        } else {
            // The dry grass comes first so that the bush stands in front of it.
            grassTufts(cr, x - w * 0.25, y - h * 0.1, w * 0.5, h * 0.3, 8, hex(0x9a8a40), rng);
            bush(cr, x, y + h * 0.2, w * 0.35, hex(0x8a8a4a), rng);
        }
        break;
    default:
        if (lake && background.b > background.r + 0.03 && background.b > background.g - 0.02) {
            // A mountain lake: a rowing boat and its ripples.
            double s = w * rng.range(0.16, 0.22);
            // A simple hull, wide at the rim and narrower at the keel. The lake test above asks
            // for both a lake subject and a bluish cell, so the shore of the same picture still
            // gets trees and rocks.
            cairo_move_to(cr, x - s, y);
            cairo_line_to(cr, x + s, y);
            cairo_line_to(cr, x + s * 0.7, y + s * 0.3);
            cairo_line_to(cr, x - s * 0.7, y + s * 0.3);
            cairo_close_path(cr);
            setColor(cr, hsv(rng.pick(std::vector<double>{5, 30, 200, 50}), 0.7, 0.75));
            cairo_fill(cr);
            setColor(cr, hex(0xffffff), 0.6);
            cairo_set_line_width(cr, 1.5);
            // The ripples widen as they go down: 1.4 s to each side at 0.55 s below y, then 1.8 s
            // at 0.8 s, both under the hull's bottom at 0.3 s.
            for (int i = 1; i <= 2; ++i) {
                cairo_move_to(cr, x - s * (1 + 0.4 * i), y + s * (0.3 + 0.25 * i));
                cairo_line_to(cr, x + s * (1 + 0.4 * i), y + s * (0.3 + 0.25 * i));
            }
            cairo_stroke(cr);
        } else if (pick < 0.4) {
            pine(cr, x, y + h * 0.3, h * 0.65, hsv(rng.range(130, 165), 0.45, rng.range(0.25, 0.45)), hex(0x3a2a20));
        } else if (pick < 0.7 || !leafy) {
            // Reached for picks from 0.4 to 0.7, and for all higher ones where the ground is not
            // green, so that flowers do not sprout on rock or snow. The stone is mixed from grey
            // and the cell's colour to suit both.
            double s = w * rng.range(0.16, 0.24);
            cairo_move_to(cr, x - s, y + s * 0.4);
            cairo_curve_to(cr, x - s, y - s * 0.8, x + s * 0.9, y - s, x + s, y + s * 0.4);
            cairo_close_path(cr);
            Pattern p(cairo_pattern_create_linear(x - s, y - s, x + s, y + s));
            Rgb base = mix(background, hex(0x8a8a90), 0.6);
            addStops(p.get(), {{0, shade(base, 0.35)}, {1, shade(base, -0.35)}});
            cairo_set_source(cr, p.get());
            cairo_fill(cr);
        } else {
            for (int i = 0; i < 4; ++i) {
                flower(cr, x + rng.range(-w * 0.22, w * 0.22), y + rng.range(-h * 0.15, h * 0.15), w * rng.range(0.06, 0.09),
                       5, hsv(rng.pick(std::vector<double>{0, 50, 280, 200, 320}), 0.5, 1.0), hex(0xffe04a), rng.range(0, 6.28));
            }
        }
        break;
    }
}

} // namespace tessavel::art::propsb
