/*
 * Draws the scenery and small props of 512-wide pictures straight onto a cairo context: skies,
 * meadows, water, plants, buildings, boats, sea life, planets and insects. A Daylight record from
 * daylight() carries the sky colours, tint and dimming for one hour, and lit(), hazed(), skyFor()
 * and meadow() turn it into finished colours, while the prop functions take plain colours and at
 * most a night or on flag. Each shape is painted from back to front, so the order of the fills is
 * what hides joints and feet. The context and the Random generator are shared state: the calls
 * leave their colour and line width set, and a change in the number of random draws alters
 * whatever is drawn later from the same generator.
 */
#include "tools/art/themes/PropsA.h"

#include "tools/art/Cairo.h"
#include "tools/art/Themes.h"

#include <algorithm>
#include <cmath>

namespace tessavel::art::propsa {

// Looks up the palette for an hour. Night leaves the switch by its break and takes the final
// return, which also serves as the result for a value outside the listed hours, so the function
// returns a full record whatever it is given. The last two values are the dimming factor and the
// night flag.
Daylight daylight(Hour hour) {
    switch (hour) {
    case Hour::Morning: return {hex(0x7cc4f0), hex(0xfde4c4), hex(0xfff2b0), hex(0xffd27a), hex(0xffe8c8), 1.0, false};
    case Hour::Noon: return {hex(0x3b86db), hex(0xc6e9ff), hex(0xfffbe0), hex(0xfff0a0), hex(0xffffff), 1.0, false};
    case Hour::Golden: return {hex(0xf19a5a), hex(0xffe6a0), hex(0xfff0c0), hex(0xffb347), hex(0xffc070), 0.92, false};
    case Hour::Dusk: return {hex(0x2e2a6e), hex(0xf4896b), hex(0xffd9a0), hex(0xff8a65), hex(0xc070a0), 0.8, false};
    case Hour::Night: break;
    }
    return {hex(0x081634), hex(0x2c4f88), hex(0xf4f1dc), hex(0xbcd0ff), hex(0x4060a0), 0.52, true};
}

// Moves a colour halfway towards its product with the tint, then darkens it by what dim lacks to
// 1. At Noon the tint is white and dim is 1.0, so the product equals the colour and the darkening
// is 0; at Night dim is 0.52 and the darkening is 0.48.
Rgb lit(Rgb c, const Daylight& light) {
    Rgb t = mix(c, {c.r * light.tint.r, c.g * light.tint.g, c.b * light.tint.b}, 0.5);
    return shade(t, -(1 - light.dim));
}

// Fades a lit colour towards the horizon colour to suggest distance: depth 0 gives the plain lit
// colour and depth 1 the horizon itself. Depths outside 0 to 1 are clamped, so callers may pass a
// rough estimate. At night the target is a darkened horizon, which keeps far shapes from glowing
// against the sky.
Rgb hazed(Rgb c, const Daylight& light, double depth) {
    return mix(lit(c, light), light.night ? shade(light.horizon, -0.3) : light.horizon, std::clamp(depth, 0.0, 1.0));
}

// Adds an ellipse to the path, rx wide to each side and rx * kRound high, and leaves filling or
// clipping to the caller. The restore undoes only the scaling: cairo does not keep the path in its
// saved state, so the ellipse survives it.
void roundPath(cairo_t* cr, double x, double y, double rx) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, 1, kRound);
    // Starts a fresh sub-path, since cairo_arc would otherwise draw a straight line from the
    // current point to the start of the arc.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, rx, 0, 2 * M_PI);
    cairo_restore(cr);
}

// Paints the sky gradient first, then stars with a moon or a sun, then clouds, so that clouds can
// pass in front of the sun or moon. The night flag picks the branch, and the two branches use the
// generator differently, so the same seed gives different clouds by day and by night.
void skyFor(cairo_t* cr, const Daylight& light, double horizonY, double sunX, double sunY, double sunR,
            double cloudiness, Random& rng) {
    paintSky(cr, light.top, light.horizon, horizonY, sunX, sunY, light.sunHalo, light.night ? 0.22 : 0.5);
    if (light.night) {
        nightSky(cr, rng, horizonY);
        // The moon is drawn at the origin because drawRound places its callback's drawing at the
        // given point; the same holds for the sun below and for the flowers and planets further
        // down.
        drawRound(cr, sunX, sunY, [&] { moon(cr, 0, 0, sunR * 0.8, light.sunCore, rng); });
    } else {
        drawRound(cr, sunX, sunY, [&] { sun(cr, 0, 0, sunR, light.sunCore, light.sunHalo, rng.chance(0.4)); });
    }
    // A cloudiness of zero or less skips the bank completely and takes no random numbers for it.
    if (cloudiness > 0) {
        Rgb c = light.night ? hex(0x5a6d9a) : mix(hex(0xffffff), light.horizon, 0.25);
        cloudBank(cr, rng, 15, horizonY - 30, c, light.night ? 0.45 : 0.88, cloudiness);
    }
}

// Flips all later drawing left to right by mapping x to 512 - x, so a point at 100 lands at 412.
// The translation has to come before the scaling, or the picture would end up off the canvas.
// Nothing is saved here, so a caller that wants the flip to end must wrap it in its own cairo_save
// and cairo_restore.
void mirror(cairo_t* cr) {
    cairo_translate(cr, 512, 0);
    cairo_scale(cr, -1, 1);
}

// Fills rolling ground from a random ridge line down to the bottom of the canvas and scatters
// grass over it. The ridge is returned so that the caller can stand other things on the same
// ground line.
std::vector<double> meadow(cairo_t* cr, Random& rng, double base, double amplitude, Rgb c, const Daylight& light,
                           int tufts) {
    auto line = rollingLine(rng, 512, 48, base, amplitude, 3);
    Rgb l = lit(c, light);
    fillRidge(cr, line, 512, 512, true, shade(l, 0.12), shade(l, -0.3));
    // The tuft area starts at the highest reach of the ridge and ends at the bottom edge: with
    // base 380 and amplitude 20 it begins at 360 and is 152 high, which adds up to 512.
    grassTufts(cr, 0, base - amplitude, 512, 512 - base + amplitude, tufts, l, rng);
    return line;
}

// Paints a stretch of water across the full width between top and bottom: a gradient from far to
// near colour, patches, glints below the light at glintX, then rows of waves. The waveScale must
// be above zero, because the wave loop advances by a multiple of it.
void waterBody(cairo_t* cr, Random& rng, double top, double bottom, Rgb nearC, Rgb farC, double glintX,
               Rgb glintC, double waveScale) {
    cairo_save(cr);
    cairo_rectangle(cr, 0, top, 512, bottom - top);
    // The patches, glints and waves below are placed without regard to their own size and would
    // spill over the shore or the sky without this clip. The restore at the end lifts it.
    cairo_clip(cr);
    fillVertical(cr, 0, top, 512, bottom - top, {{0, shade(farC, 0.15)}, {0.5, mix(farC, nearC, 0.5)}, {1, nearC}});
    // Patches of lighter and darker water, and of the sky's colours, as wind and cloud
    // shadows make them; they keep one stretch of waves from looking like the next.
    for (int i = 0; i < 34; ++i) {
        double pick = rng.uniform();
        // Four patches in ten are light, four are dark and two lean towards turquoise, going by
        // where pick falls.
        Rgb c = pick < 0.4 ? shade(farC, 0.4) : pick < 0.8 ? shade(nearC, -0.3) : mix(farC, hex(0x40e0c0), 0.5);
        glow(cr, rng.uniform() * 512, rng.range(top, bottom), rng.range(30, 90), c, rng.range(0.25, 0.45));
    }
    double depth = bottom - top;
    for (int i = 0; i < 50; ++i) {
        double t = rng.uniform();
        // Squaring t crowds the glints towards the far edge, as perspective does: half way through
        // the range, t = 0.5, lies only a quarter of the way down. Spread and width grow with t as
        // well, so the trail of light widens towards the viewer.
        double y = top + 3 + t * t * depth, spread = 8 + t * 50, w = 5 + t * 26;
        cairo_rectangle(cr, glintX + rng.range(-spread, spread) - w / 2, y, w, 1.2 + t * 2.5);
        setColor(cr, glintC, 0.6 - 0.3 * t);
        cairo_fill(cr);
    }
    // One row for about every nine units of depth, plus four so that a thin strip still gets some
    // waves. A depth of 180 gives 24 rows.
    int rows = static_cast<int>(depth / 9) + 4;
    for (int row = 0; row < rows; ++row) {
        double t = static_cast<double>(row) / rows;
        // Uses the same squared spacing as the glints, while the size grows from 5 to nearly 39
        // times waveScale, so rows near the viewer are larger and further apart.
        double y = top + 4 + t * t * depth, size = (5 + 34 * t) * waveScale;
        // Starting up to one size left of the canvas keeps the left edge from showing a bare
        // column. The step is at least 1.3 sizes and a wave is at most 1.3 sizes long, so waves
        // within a row do not run into each other.
        for (double x = rng.range(-size, 0); x < 512; x += size * rng.range(1.3, 2.8)) {
            double len = size * rng.range(0.6, 1.3), yy = y + rng.range(-2, 2) * (1 + 3 * t);
            cairo_move_to(cr, x, yy);
            cairo_curve_to(cr, x + len * 0.3, yy - size * 0.16, x + len * 0.7, yy - size * 0.16, x + len, yy);
            setColor(cr, shade(nearC, -0.25), 0.25 + 0.2 * t);
            cairo_set_line_width(cr, 1 + 2 * t);
            cairo_stroke(cr);
            // A second, lighter and shorter stroke rides just above the dark one and reads as
            // light caught on the crest.
            cairo_move_to(cr, x + len * 0.15, yy - size * 0.1);
            cairo_curve_to(cr, x + len * 0.35, yy - size * 0.18, x + len * 0.6, yy - size * 0.18, x + len * 0.8,
                           yy - size * 0.08);
            setColor(cr, shade(farC, 0.55), 0.3 + 0.3 * t);
            cairo_set_line_width(cr, 0.8 + 1.5 * t);
            cairo_stroke(cr);
        }
    }
    cairo_restore(cr);
}

// Draws a tapering trunk up to 0.6 of the height, then seven overlapping leaf balls around a crown
// centre. For h = 100 the crown radius is 32 and its centre sits 68 above the base, so the trunk
// top at 60 is meant to vanish in the leaves, which are painted after it.
void treeRound(cairo_t* cr, double x, double baseY, double h, Rgb leaves, Rgb trunk, Random& rng) {
    cairo_move_to(cr, x - h * 0.06, baseY);
    cairo_curve_to(cr, x - h * 0.03, baseY - h * 0.3, x - h * 0.04, baseY - h * 0.45, x - h * 0.02, baseY - h * 0.6);
    cairo_line_to(cr, x + h * 0.02, baseY - h * 0.6);
    cairo_curve_to(cr, x + h * 0.04, baseY - h * 0.45, x + h * 0.03, baseY - h * 0.3, x + h * 0.06, baseY);
    cairo_close_path(cr);
    setColor(cr, trunk);
    cairo_fill(cr);
    double r = h * 0.32, cy = baseY - h + r;
    for (int i = 0; i < 7; ++i) {
        double a = rng.range(0, 2 * M_PI), d = rng.range(0.2, 0.6) * r;
        // Offsets are stretched sideways and flattened vertically to make the crown wider than
        // tall. With the largest offset and ball, a leaf ball can rise 0.17 r above the nominal
        // height, about 5 units for h = 100, so leave a little room above.
        double bx = x + std::cos(a) * d * 1.1, by = cy + std::sin(a) * d * 0.75, br = r * rng.range(0.5, 0.72);
        // The inner circle of the gradient is shifted up and left of the ball, which puts the
        // highlight on the same side for each ball and makes the crown look lit from one
        // direction.
        Pattern p(cairo_pattern_create_radial(bx - br * 0.4, by - br * 0.5, br * 0.1, bx, by, br));
        addStops(p.get(), {{0, shade(leaves, 0.28)}, {1, shade(leaves, -0.22)}});
        cairo_arc(cr, bx, by, br, 0, 2 * M_PI);
        cairo_set_source(cr, p.get());
        cairo_fill(cr);
    }
}

// A slim flame shape made of two mirrored curves that meet at the tip. It takes no random numbers,
// so equal arguments give equal trees and adding one does not disturb the rest of the scene.
void cypress(cairo_t* cr, double x, double baseY, double h, Rgb c) {
    double w = h * 0.13;
    cairo_move_to(cr, x, baseY - h);
    cairo_curve_to(cr, x + w * 1.2, baseY - h * 0.7, x + w * 1.1, baseY - h * 0.2, x + w * 0.3, baseY);
    cairo_line_to(cr, x - w * 0.3, baseY);
    cairo_curve_to(cr, x - w * 1.1, baseY - h * 0.2, x - w * 1.2, baseY - h * 0.7, x, baseY - h);
    Pattern p(cairo_pattern_create_linear(x - w, 0, x + w, 0));
    addStops(p.get(), {{0, shade(c, 0.2)}, {1, shade(c, -0.35)}});
    cairo_set_source(cr, p.get());
    cairo_fill(cr);
}

// Five overlapping balls in a row, jittered a little sideways, with x as the middle of the bush
// and y near its foot.
void bush(cairo_t* cr, double x, double y, double w, Rgb c, Random& rng) {
    for (int i = 0; i < 5; ++i) {
        double bx = x + (i - 2) * w * 0.18 + rng.range(-w * 0.05, w * 0.05), br = w * rng.range(0.2, 0.3);
        // Lifts the middle balls more than the outer ones to form a dome: for w = 100 the lifts
        // are 0, 6, 12, 6 and 0, on top of the share that depends on the ball's own radius.
        double by = y - br * 0.6 - (2 - std::abs(i - 2)) * w * 0.06;
        Pattern p(cairo_pattern_create_radial(bx - br * 0.3, by - br * 0.5, br * 0.1, bx, by, br));
        addStops(p.get(), {{0, shade(c, 0.25)}, {1, shade(c, -0.25)}});
        cairo_arc(cr, bx, by, br, 0, 2 * M_PI);
        cairo_set_source(cr, p.get());
        cairo_fill(cr);
    }
}

// Draws the tower, cap, door, window and sails, with x as the centre line. The night flag changes
// only the colours fixed in here and lights the window; body and sails are used as given, so the
// caller has to darken those for a night scene.
void windmill(cairo_t* cr, double x, double baseY, double h, double turn, Rgb body, Rgb sails, bool night) {
    double bw = h * 0.22, tw = h * 0.12;
    cairo_move_to(cr, x - bw, baseY);
    cairo_line_to(cr, x - tw, baseY - h * 0.72);
    cairo_line_to(cr, x + tw, baseY - h * 0.72);
    cairo_line_to(cr, x + bw, baseY);
    cairo_close_path(cr);
    Pattern p(cairo_pattern_create_linear(x - bw, 0, x + bw, 0));
    addStops(p.get(), {{0, shade(body, 0.15)}, {0.6, body}, {1, shade(body, -0.3)}});
    cairo_set_source(cr, p.get());
    cairo_fill(cr);
    // Cap.
    cairo_move_to(cr, x - tw * 1.3, baseY - h * 0.7);
    cairo_curve_to(cr, x - tw * 1.2, baseY - h * 0.86, x + tw * 1.2, baseY - h * 0.86, x + tw * 1.3, baseY - h * 0.7);
    cairo_close_path(cr);
    setColor(cr, shade(hex(0x8a3b2a), night ? -0.5 : 0));
    cairo_fill(cr);
    // Door and window.
    roundedRect(cr, x - bw * 0.22, baseY - h * 0.16, bw * 0.44, h * 0.16, bw * 0.2);
    setColor(cr, shade(hex(0x5a3a22), night ? -0.4 : 0));
    cairo_fill(cr);
    cairo_rectangle(cr, x - tw * 0.35, baseY - h * 0.5, tw * 0.7, h * 0.08);
    setColor(cr, night ? hex(0xffd36b) : hex(0x3a3a48));
    cairo_fill(cr);
    if (night) glow(cr, x, baseY - h * 0.46, h * 0.15, hex(0xffc94d), 0.4);
    // Four sails on a hub, each a lattice frame.
    double hx = x, hy = baseY - h * 0.74, len = h * 0.62;
    for (int i = 0; i < 4; ++i) {
        // The four sails stand a quarter turn apart and look alike, so turn values that differ by
        // a quarter turn give the same picture.
        double a = turn + i * M_PI / 2;
        // Each sail is drawn along the x axis from the hub and turned into place. Saving and
        // restoring inside the loop stops the rotations from adding up.
        cairo_save(cr);
        cairo_translate(cr, hx, hy);
        cairo_rotate(cr, a);
        cairo_rectangle(cr, len * 0.12, 0, len * 0.88, len * 0.2);
        setColor(cr, sails, 0.9);
        cairo_fill(cr);
        setColor(cr, shade(sails, -0.5));
        // The lower bound keeps the lattice visible on small mills: below h = 100 the line stays
        // at 1.0 instead of thinning further. The same pattern is used for thin strokes
        // throughout.
        cairo_set_line_width(cr, std::max(1.0, h * 0.01));
        for (int k = 1; k < 6; ++k) {
            // Splits the cloth, which runs from 0.12 to 1.0 of the sail length, into six parts
            // with five cross bars. For k = 3 the bar sits at 0.56 of the length, the middle of
            // the cloth.
            double sx = len * (0.12 + 0.88 * k / 6.0);
            cairo_move_to(cr, sx, 0);
            cairo_line_to(cr, sx, len * 0.2);
        }
        cairo_move_to(cr, len * 0.12, len * 0.1);
        cairo_line_to(cr, len, len * 0.1);
        cairo_stroke(cr);
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, len, 0);
        setColor(cr, shade(hex(0x4a3020), night ? -0.4 : 0));
        cairo_set_line_width(cr, std::max(1.5, h * 0.018));
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    // The hub comes last so that it covers the inner ends of the four spars.
    cairo_arc(cr, hx, hy, h * 0.035, 0, 2 * M_PI);
    setColor(cr, hex(0x2a2a2a));
    cairo_fill(cr);
}

// Here x is the left wall, not the centre as for the windmill, and w sets all the other sizes.
// With w = 100 the walls are 62 high and the ridge stands about 100 above the ground. The wall
// colour is darkened in here at night, so pass the daytime colour.
void barn(cairo_t* cr, double x, double baseY, double w, Rgb wall, bool night) {
    double h = w * 0.62;
    Rgb l = night ? shade(wall, -0.5) : wall;
    cairo_move_to(cr, x, baseY);
    cairo_line_to(cr, x, baseY - h);
    cairo_line_to(cr, x + w * 0.18, baseY - h * 1.4);
    cairo_line_to(cr, x + w * 0.5, baseY - h * 1.62);
    cairo_line_to(cr, x + w * 0.82, baseY - h * 1.4);
    cairo_line_to(cr, x + w, baseY - h);
    cairo_line_to(cr, x + w, baseY);
    cairo_close_path(cr);
    Pattern p(cairo_pattern_create_linear(x, 0, x + w, 0));
    addStops(p.get(), {{0, shade(l, 0.1)}, {1, shade(l, -0.25)}});
    cairo_set_source(cr, p.get());
    cairo_fill(cr);
    // Roof edge in white trim, big door with a cross brace, a loft window.
    cairo_move_to(cr, x - w * 0.04, baseY - h * 0.98);
    cairo_line_to(cr, x + w * 0.18, baseY - h * 1.42);
    cairo_line_to(cr, x + w * 0.5, baseY - h * 1.66);
    cairo_line_to(cr, x + w * 0.82, baseY - h * 1.42);
    cairo_line_to(cr, x + w * 1.04, baseY - h * 0.98);
    Rgb trim = night ? hex(0x8a8a9a) : hex(0xf4f0e6);
    setColor(cr, trim);
    cairo_set_line_width(cr, w * 0.04);
    cairo_stroke(cr);
    double dx = x + w * 0.3, dw = w * 0.4, dh = h * 0.75;
    cairo_rectangle(cr, dx, baseY - dh, dw, dh);
    setColor(cr, shade(l, -0.3));
    // Keeps the door rectangle as the current path so that the trim colour can outline the same
    // shape.
    cairo_fill_preserve(cr);
    setColor(cr, trim);
    cairo_set_line_width(cr, w * 0.025);
    cairo_stroke(cr);
    cairo_move_to(cr, dx, baseY - dh);
    cairo_line_to(cr, dx + dw, baseY);
    cairo_move_to(cr, dx + dw, baseY - dh);
    cairo_line_to(cr, dx, baseY);
    cairo_stroke(cr);
    cairo_rectangle(cr, x + w * 0.42, baseY - h * 1.3, w * 0.16, h * 0.2);
    setColor(cr, night ? hex(0xffd36b) : shade(l, -0.45));
    cairo_fill(cr);
    if (night) glow(cr, x + w * 0.5, baseY - h * 1.2, w * 0.3, hex(0xffc94d), 0.35);
}

// A small house whose x is the left wall; the roof reaches 0.08 w beyond both sides. Wall and roof
// are both darkened in here at night, so pass daytime colours.
void cottage(cairo_t* cr, double x, double baseY, double w, Rgb wall, Rgb roof, bool night) {
    double h = w * 0.55;
    Rgb wl = night ? shade(wall, -0.55) : wall, rf = night ? shade(roof, -0.5) : roof;
    cairo_rectangle(cr, x, baseY - h, w, h);
    setColor(cr, wl);
    cairo_fill(cr);
    // The chimney goes in before the roof: its foot ends at 1.15 h, below the roof line at that
    // place, and the roof fill then hides it.
    cairo_rectangle(cr, x + w * 0.7, baseY - h * 1.75, w * 0.1, h * 0.6);
    setColor(cr, shade(rf, -0.2));
    cairo_fill(cr);
    cairo_move_to(cr, x - w * 0.08, baseY - h);
    cairo_line_to(cr, x + w * 0.2, baseY - h * 1.6);
    cairo_line_to(cr, x + w * 0.8, baseY - h * 1.6);
    cairo_line_to(cr, x + w * 1.08, baseY - h);
    cairo_close_path(cr);
    setColor(cr, rf);
    cairo_fill(cr);
    cairo_rectangle(cr, x + w * 0.44, baseY - h * 0.6, w * 0.14, h * 0.6);
    setColor(cr, shade(rf, -0.35));
    cairo_fill(cr);
    for (double wx : {0.12, 0.7}) {
        cairo_rectangle(cr, x + w * wx, baseY - h * 0.72, w * 0.18, h * 0.32);
        setColor(cr, night ? hex(0xffd36b) : hex(0x9fd3f0));
        cairo_fill(cr);
        // The added 0.09 is half the window width of 0.18, and 0.56 h is half way up the window,
        // so the glow is centred on the pane.
        if (night) glow(cr, x + w * (wx + 0.09), baseY - h * 0.56, w * 0.35, hex(0xffc94d), 0.35);
    }
}

// Draws upright posts along the line between two ground points and joins them with two rails. The
// postH must be above zero, because the spacing is derived from it. The round line cap stays set
// on the context after the call.
void fencePosts(cairo_t* cr, double x0, double y0, double x1, double y1, double postH, Rgb c) {
    setColor(cr, c);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Counts the gaps, not the posts: a fence 130 long with postH 10 has 10 gaps and therefore 11
    // posts. The minimum of 2 gives even a very short fence three posts and keeps the division by
    // posts below from hitting zero.
    int posts = std::max(2, static_cast<int>(std::hypot(x1 - x0, y1 - y0) / (postH * 1.3)));
    for (int i = 0; i <= posts; ++i) {
        double t = static_cast<double>(i) / posts, x = x0 + (x1 - x0) * t, y = y0 + (y1 - y0) * t;
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x, y - postH);
    }
    cairo_set_line_width(cr, std::max(1.2, postH * 0.12));
    cairo_stroke(cr);
    for (double f : {0.35, 0.75}) {
        cairo_move_to(cr, x0, y0 - postH * f);
        cairo_line_to(cr, x1, y1 - postH * f);
    }
    cairo_set_line_width(cr, std::max(1.0, postH * 0.08));
    cairo_stroke(cr);
}

// The s is half the length of the hull and y lies close to its lowest point: the curve bottoms out
// at about y + 0.04 s. The single oar is stroked after the hull and reaches past its left end.
void rowBoat(cairo_t* cr, double x, double y, double s, Rgb hull) {
    cairo_move_to(cr, x - s, y - s * 0.3);
    cairo_curve_to(cr, x - s * 0.6, y + s * 0.15, x + s * 0.6, y + s * 0.15, x + s, y - s * 0.3);
    cairo_close_path(cr);
    setColor(cr, hull);
    cairo_fill(cr);
    cairo_move_to(cr, x - s * 0.95, y - s * 0.3);
    cairo_line_to(cr, x + s * 0.95, y - s * 0.3);
    setColor(cr, shade(hull, 0.4));
    cairo_set_line_width(cr, std::max(1.0, s * 0.08));
    cairo_stroke(cr);
    cairo_move_to(cr, x - s * 0.3, y - s * 0.25);
    cairo_line_to(cr, x - s * 1.3, y + s * 0.25);
    setColor(cr, hex(0x8a6a4a));
    cairo_set_line_width(cr, std::max(1.0, s * 0.06));
    cairo_stroke(cr);
}

// A hull with two sails, where s is roughly half the hull length and the taller sail rises 2.1 s
// above y.
void sailBoat(cairo_t* cr, double x, double y, double s, Rgb hull, Rgb sail, Rgb sail2) {
    cairo_move_to(cr, x - s, y - s * 0.25);
    cairo_line_to(cr, x + s * 1.1, y - s * 0.25);
    cairo_line_to(cr, x + s * 0.7, y + s * 0.05);
    cairo_line_to(cr, x - s * 0.7, y + s * 0.05);
    cairo_close_path(cr);
    setColor(cr, hull);
    cairo_fill(cr);
    cairo_move_to(cr, x, y - s * 0.3);
    cairo_line_to(cr, x, y - s * 2.1);
    cairo_curve_to(cr, x + s * 0.5, y - s * 1.5, x + s * 0.8, y - s * 0.8, x + s * 0.9, y - s * 0.35);
    cairo_close_path(cr);
    setColor(cr, sail);
    cairo_fill(cr);
    // The left sail starts 0.08 s away from the right one. The gap between them stands for the
    // mast, which has no line of its own.
    cairo_move_to(cr, x - s * 0.08, y - s * 0.35);
    cairo_line_to(cr, x - s * 0.08, y - s * 1.7);
    cairo_line_to(cr, x - s * 0.8, y - s * 0.35);
    cairo_close_path(cr);
    setColor(cr, sail2);
    cairo_fill(cr);
}

// Draws the envelope around (x, y) with stripes and shading, then ropes and a basket hanging
// below. In total it covers from 0.95 r above y to 1.7 r below, which matters when placing it near
// other things.
void balloon(cairo_t* cr, double x, double y, double r, Rgb a, Rgb b) {
    cairo_save(cr);
    // Drops whatever path the caller left behind, which would otherwise become part of the clip.
    cairo_new_path(cr);
    cairo_move_to(cr, x, y + r * 1.1);
    cairo_curve_to(cr, x - r * 1.25, y + r * 0.3, x - r * 1.1, y - r * 0.95, x, y - r * 0.95);
    cairo_curve_to(cr, x + r * 1.1, y - r * 0.95, x + r * 1.25, y + r * 0.3, x, y + r * 1.1);
    cairo_close_path(cr);
    // Clips to the envelope but keeps its outline as the path, so the next fill can use it. Until
    // the restore, the stripes and the shading can run past the outline without showing there.
    cairo_clip_preserve(cr);
    setColor(cr, a);
    cairo_fill(cr);
    // Three stripes, for i = -2, 0 and 2. Their offset from the centre shrinks from 0.3 r per step
    // at the top to 0.05 r at the bottom, so they draw together towards the basket.
    for (int i = -2; i <= 2; i += 2) {
        cairo_move_to(cr, x + i * r * 0.3 - r * 0.14, y - r);
        cairo_curve_to(cr, x + i * r * 0.45 - r * 0.14, y, x + i * r * 0.2, y + r * 0.6, x + i * r * 0.05, y + r * 1.2);
        cairo_line_to(cr, x + i * r * 0.05 + r * 0.1, y + r * 1.2);
        cairo_curve_to(cr, x + i * r * 0.2 + r * 0.25, y + r * 0.6, x + i * r * 0.45 + r * 0.14, y, x + i * r * 0.3 + r * 0.14, y - r);
        cairo_close_path(cr);
    }
    setColor(cr, b);
    cairo_fill(cr);
    Pattern p(cairo_pattern_create_linear(x - r, 0, x + r, 0));
    cairo_pattern_add_color_stop_rgba(p.get(), 0, 1, 1, 1, 0.25);
    cairo_pattern_add_color_stop_rgba(p.get(), 1, 0, 0, 0, 0.3);
    cairo_set_source(cr, p.get());
    // Paints a see-through layer, white on the left and black on the right, over everything within
    // the clip, so both colours are shaded alike.
    cairo_paint(cr);
    // The ropes and basket lie outside the envelope, so the clip has to end before they are drawn.
    cairo_restore(cr);
    setColor(cr, hex(0x4a3a2a));
    cairo_set_line_width(cr, std::max(0.6, r * 0.04));
    cairo_move_to(cr, x - r * 0.3, y + r * 1.02);
    cairo_line_to(cr, x - r * 0.2, y + r * 1.4);
    cairo_move_to(cr, x + r * 0.3, y + r * 1.02);
    cairo_line_to(cr, x + r * 0.2, y + r * 1.4);
    cairo_stroke(cr);
    cairo_rectangle(cr, x - r * 0.22, y + r * 1.4, r * 0.44, r * 0.3);
    setColor(cr, hex(0x8a5a3a));
    cairo_fill(cr);
}

// Stacks six tapering bands, then the gallery, lamp room and roof. The tower takes 0.82 of h and
// the roof tip stands 0.18 h above that, so the whole building is exactly h high. The band colour
// is darkened in here at night.
void lighthouse(cairo_t* cr, double x, double baseY, double h, Rgb band, bool night) {
    double w0 = h * 0.13, w1 = h * 0.085;
    for (int i = 0; i < 6; ++i) {
        double t0 = i / 6.0, t1 = (i + 1) / 6.0;
        double y0 = baseY - h * 0.82 * t0, y1 = baseY - h * 0.82 * t1;
        // Half the width at the bottom and top of this band, taken from a straight taper. With h =
        // 100 the lowest band goes from 13 to 12.25, and the next one starts at 12.25, so the
        // edges join without a step.
        double a = w0 + (w1 - w0) * t0, b = w0 + (w1 - w0) * t1;
        cairo_move_to(cr, x - a, y0);
        cairo_line_to(cr, x + a, y0);
        cairo_line_to(cr, x + b, y1);
        cairo_line_to(cr, x - b, y1);
        cairo_close_path(cr);
        // Even bands are off-white and odd ones take the band colour, so the bottom band is light
        // and the top one coloured.
        Rgb c = i % 2 ? band : hex(0xf5f3ee);
        if (night) c = shade(c, -0.45);
        Pattern p(cairo_pattern_create_linear(x - a, 0, x + a, 0));
        addStops(p.get(), {{0, shade(c, 0.1)}, {0.55, c}, {1, shade(c, -0.3)}});
        cairo_set_source(cr, p.get());
        cairo_fill(cr);
    }
    double top = baseY - h * 0.82;
    cairo_rectangle(cr, x - w1 * 1.35, top - h * 0.02, w1 * 2.7, h * 0.03);
    setColor(cr, hex(0x2a2a30));
    cairo_fill(cr);
    cairo_rectangle(cr, x - w1 * 0.85, top - h * 0.1, w1 * 1.7, h * 0.08);
    setColor(cr, night ? hex(0xfff2a0) : hex(0xffe9a8));
    cairo_fill(cr);
    cairo_move_to(cr, x - w1 * 1.05, top - h * 0.1);
    cairo_line_to(cr, x, top - h * 0.18);
    cairo_line_to(cr, x + w1 * 1.05, top - h * 0.1);
    cairo_close_path(cr);
    setColor(cr, hex(0x2a2a30));
    cairo_fill(cr);
    glow(cr, x, top - h * 0.06, h * (night ? 0.5 : 0.25), hex(0xfff2a0), night ? 0.7 : 0.35);
    if (night) {
        // The beam sweeping out to sea.
        for (int side : {-1, 1}) {
            cairo_move_to(cr, x, top - h * 0.06);
            cairo_line_to(cr, x + side * h * 2.2, top - h * 0.22);
            cairo_line_to(cr, x + side * h * 2.2, top + h * 0.12);
            cairo_close_path(cr);
            // The gradient ends at the same distance as the beam, 2.2 h out, where its opacity
            // reaches 0. This hides the straight far edge of the wedge.
            Pattern p(cairo_pattern_create_linear(x, 0, x + side * h * 2.2, 0));
            cairo_pattern_add_color_stop_rgba(p.get(), 0, 1, 0.95, 0.7, 0.45);
            cairo_pattern_add_color_stop_rgba(p.get(), 1, 1, 0.95, 0.7, 0);
            cairo_set_source(cr, p.get());
            cairo_fill(cr);
        }
    }
}

// Draws a curved trunk whose top is moved sideways by h * lean, then seven fronds from that top. A
// negative lean tilts the tree to the left.
void palmTree(cairo_t* cr, double x, double y, double h, double lean, Rgb leaves) {
    double tx = x + h * lean, ty = y - h;
    cairo_move_to(cr, x - h * 0.035, y);
    cairo_curve_to(cr, x, y - h * 0.5, tx - h * 0.1 * lean, ty + h * 0.3, tx - h * 0.02, ty);
    cairo_line_to(cr, tx + h * 0.02, ty);
    cairo_curve_to(cr, tx - h * 0.05 * lean, ty + h * 0.3, x + h * 0.04, y - h * 0.5, x + h * 0.035, y);
    cairo_close_path(cr);
    // There is no night flag, so the trunk is darkened when the green of the leaves is below 0.3.
    // A caller that passes very dark or reddish leaves gets the dark trunk as well.
    setColor(cr, shade(hex(0x8a6a44), (leaves.g < 0.3) ? -0.6 : 0));
    cairo_fill(cr);
    for (int i = 0; i < 7; ++i) {
        // Spreads the fronds in steps of 30 degrees across the upper half circle. Without the
        // extra 0.05 the middle frond would have a cosine of 0 and collapse into a vertical line
        // without area.
        double a = -M_PI + i * M_PI / 6 + 0.05;
        // The added 0.2 h makes the outer fronds droop: at the sides the sine is near 0 and the
        // tip hangs about 0.2 h below the crown, while the middle one ends 0.02 h above it.
        double ex = tx + std::cos(a) * h * 0.5, ey = ty + std::sin(a) * h * 0.22 + h * 0.2;
        cairo_move_to(cr, tx, ty);
        cairo_curve_to(cr, tx + std::cos(a) * h * 0.28, ty - h * 0.14, ex, ey - h * 0.12, ex, ey);
        cairo_curve_to(cr, ex - std::cos(a) * h * 0.1, ey - h * 0.05, tx + std::cos(a) * h * 0.2, ty - h * 0.03, tx, ty);
        setColor(cr, i % 2 ? leaves : shade(leaves, -0.15));
        cairo_fill(cr);
    }
}

// The fish is built around its own origin, facing right with the nose at s and the tail fin back
// to -1.5 s, so it is 2.5 s long. For a fish that looks left the x axis is flipped, which turns
// the stripes and eye along with it.
void fishShape(cairo_t* cr, double x, double y, double s, Rgb body, Rgb stripe, bool left) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    if (left) cairo_scale(cr, -1, 1);
    cairo_move_to(cr, -s, 0);
    cairo_curve_to(cr, -s * 0.4, -s * 0.75, s * 0.6, -s * 0.65, s, 0);
    cairo_curve_to(cr, s * 0.6, s * 0.6, -s * 0.4, s * 0.7, -s, 0);
    cairo_close_path(cr);
    cairo_move_to(cr, -s * 0.85, 0);
    cairo_line_to(cr, -s * 1.5, -s * 0.5);
    cairo_line_to(cr, -s * 1.4, 0);
    cairo_line_to(cr, -s * 1.5, s * 0.5);
    cairo_close_path(cr);
    Pattern p(cairo_pattern_create_linear(0, -s * 0.6, 0, s * 0.6));
    addStops(p.get(), {{0, shade(body, 0.3)}, {1, shade(body, -0.3)}});
    cairo_set_source(cr, p.get());
    cairo_fill(cr);
    setColor(cr, stripe, 0.85);
    cairo_set_line_width(cr, s * 0.16);
    for (double sx : {-0.25, 0.2}) {
        cairo_move_to(cr, s * sx, -s * 0.5);
        cairo_curve_to(cr, s * (sx + 0.1), -s * 0.1, s * (sx + 0.1), s * 0.1, s * sx, s * 0.5);
    }
    cairo_stroke(cr);
    cairo_arc(cr, s * 0.58, -s * 0.1, s * 0.11, 0, 2 * M_PI);
    setColor(cr, hex(0x101018));
    cairo_fill(cr);
    cairo_restore(cr);
}

// Grows a branching coral from (x, y) upwards, using the vector as a work list: each entry is
// drawn and may add two shorter ones at its tip. Parents are therefore drawn before their
// children. The round line cap remains set afterwards.
void coral(cairo_t* cr, double x, double y, double len, Rgb c, Random& rng) {
    struct Branch { double x, y, a, len; };
    std::vector<Branch> branches{{x, y, -M_PI / 2 + rng.range(-0.2, 0.2), len}};
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Goes by index and rereads the size, since the vector grows during the loop. With a factor of
    // 0.7 and a limit of 0.3, the lengths 1, 0.7, 0.49 and 0.343 split and 0.24 does not, giving
    // 31 branches. The cap of 40 only takes effect if those factors are raised.
    for (std::size_t b = 0; b < branches.size() && b < 40; ++b) {
        // This has to be a copy: push_back below may move the vector's storage, and a reference
        // would then dangle before the second push.
        Branch br = branches[b];
        double ex = br.x + std::cos(br.a) * br.len, ey = br.y + std::sin(br.a) * br.len;
        cairo_move_to(cr, br.x, br.y);
        cairo_line_to(cr, ex, ey);
        // Shorter branches are lighter: the amount runs from -0.1 for the stem to about 0.09 for
        // the last twigs.
        setColor(cr, shade(c, 0.25 * (1 - br.len / len) - 0.1));
        cairo_set_line_width(cr, std::max(2.0, br.len * 0.24));
        cairo_stroke(cr);
        if (br.len > len * 0.3) {
            branches.push_back({ex, ey, br.a - rng.range(0.3, 0.7), br.len * 0.7});
            branches.push_back({ex, ey, br.a + rng.range(0.3, 0.7), br.len * 0.7});
        }
    }
}

// Traces one closed ribbon, up the left edge and back down the right. Both edges share the same
// sway and phase, so the blade bends as a whole.
void seaweed(cairo_t* cr, double x, double y, double h, Rgb c, Random& rng) {
    double sway = rng.range(8, 20), phase = rng.range(0, 6.28), w = rng.range(5, 9);
    cairo_move_to(cr, x - w / 2, y);
    // The factor 1 - t narrows the blade to a point at the tip, and multiplying the sway by t
    // keeps the root fixed at x. The bound of 1.0001 allows for rounding in the repeated 0.05
    // steps, so the tip is not skipped.
    for (double t = 0; t <= 1.0001; t += 0.05) cairo_line_to(cr, x - w / 2 * (1 - t) + sway * std::sin(t * 6 + phase) * t, y - h * t);
    // The lower bound just under zero does the same for the last point at the root.
    for (double t = 1; t >= -0.0001; t -= 0.05) cairo_line_to(cr, x + w / 2 * (1 - t) + sway * std::sin(t * 6 + phase) * t, y - h * t);
    cairo_close_path(cr);
    Pattern p(cairo_pattern_create_linear(0, y - h, 0, y));
    addStops(p.get(), {{0, shade(c, 0.25)}, {1, shade(c, -0.3)}});
    cairo_set_source(cr, p.get());
    cairo_fill(cr);
}

// A fan that opens upwards from a hinge 0.4 s below y. Since y points down in cairo, the arc from
// 1.05 to 1.95 pi passes over the top, and cairo joins the hinge to its start with a straight
// line.
void shell(cairo_t* cr, double x, double y, double s, Rgb c) {
    cairo_move_to(cr, x, y + s * 0.4);
    cairo_arc(cr, x, y, s, M_PI * 1.05, M_PI * 1.95);
    cairo_close_path(cr);
    setColor(cr, c);
    cairo_fill(cr);
    setColor(cr, shade(c, -0.3));
    cairo_set_line_width(cr, std::max(0.6, s * 0.1));
    for (int i = 1; i < 5; ++i) {
        // Divides the fan's 0.9 pi into five equal parts and draws the four inner ribs; i = 1
        // gives 1.23 pi. The two ends are left out because the outline already runs there.
        double a = M_PI * (1.05 + 0.9 * i / 5);
        cairo_move_to(cr, x, y + s * 0.4);
        cairo_line_to(cr, x + std::cos(a) * s, y + std::sin(a) * s);
    }
    cairo_stroke(cr);
}

// The gradient is centred on the star and reaches radius s, so the arms darken towards their tips.
void starfish(cairo_t* cr, double x, double y, double s, Rgb c, double turn) {
    starPath(cr, x, y, s, s * 0.42, 5, turn);
    Pattern p(cairo_pattern_create_radial(x, y, 0, x, y, s));
    addStops(p.get(), {{0, shade(c, 0.25)}, {1, shade(c, -0.2)}});
    cairo_set_source(cr, p.get());
    cairo_fill(cr);
}

// Bubbles climb from y towards y - h, larger as they go: with count 10, number 5 sits half way up
// with a radius between 3.5 and 5. The sideways wobble stays within 6 units whatever h is. A count
// of zero draws nothing.
void bubbles(cairo_t* cr, Random& rng, double x, double y, double h, int count) {
    for (int i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / count, r = 1.5 + 4 * t + rng.range(0, 1.5);
        double bx = x + std::sin(t * 9 + rng.range(0, 0.6)) * 6, by = y - h * t;
        cairo_arc(cr, bx, by, r, 0, 2 * M_PI);
        setColor(cr, hex(0xe0fbff), 0.7);
        cairo_set_line_width(cr, std::max(0.8, r * 0.25));
        cairo_stroke(cr);
        cairo_arc(cr, bx - r * 0.35, by - r * 0.35, r * 0.28, 0, 2 * M_PI);
        setColor(cr, hex(0xffffff), 0.8);
        cairo_fill(cr);
    }
}

// Draws the far half of the ring, then the disc with its bands and shading, then the near half, so
// the ring seems to pass around the planet. The random draws are the same with or without the
// ring, so switching it does not change the bands or the rest of the scene.
void ringedPlanet(cairo_t* cr, double x, double y, double r, Rgb base, Rgb bands, bool ring, double tilt, Random& rng) {
    drawRound(cr, x, y, [&] {
        // Strokes half of two flat ellipses, at 1.8 r and 1.5 r. With y pointing down, the angles
        // from 0 to pi are the lower half, which counts as the front. Squashed by 0.26, the near
        // half crosses the disc 0.39 r and 0.47 r from its centre.
        auto ringArc = [&](bool front) {
            cairo_save(cr);
            cairo_rotate(cr, tilt);
            cairo_scale(cr, 1, 0.26);
            cairo_new_path(cr);
            if (front) cairo_arc(cr, 0, 0, r * 1.8, 0, M_PI);
            else cairo_arc(cr, 0, 0, r * 1.8, M_PI, 2 * M_PI);
            // Removes the squash before the stroke. The path keeps its flat shape, but the pen
            // would otherwise be flattened too and the ring would get thinner at the front and
            // back.
            cairo_restore(cr);
            setColor(cr, shade(bands, 0.3), 0.85);
            cairo_set_line_width(cr, r * 0.16);
            cairo_stroke(cr);
            cairo_save(cr);
            cairo_rotate(cr, tilt);
            cairo_scale(cr, 1, 0.26);
            cairo_new_path(cr);
            if (front) cairo_arc(cr, 0, 0, r * 1.5, 0, M_PI);
            else cairo_arc(cr, 0, 0, r * 1.5, M_PI, 2 * M_PI);
            cairo_restore(cr);
            setColor(cr, shade(bands, -0.1), 0.7);
            cairo_set_line_width(cr, r * 0.12);
            cairo_stroke(cr);
        };
        if (ring) ringArc(false);
        cairo_save(cr);
        cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
        cairo_clip(cr);
        setColor(cr, base);
        cairo_paint(cr);
        cairo_rotate(cr, tilt);
        for (int i = 0; i < 7; ++i) {
            double by = rng.range(-r, r), bh = rng.range(r * 0.06, r * 0.22);
            // The bands reach 1.5 r to both sides, more than the disc radius, so they span it at
            // any tilt and the clip trims the ends.
            cairo_rectangle(cr, -r * 1.5, by, r * 3, bh);
            setColor(cr, mix(base, bands, rng.range(0.3, 1.0)), 0.6);
            cairo_fill(cr);
        }
        // Undoes the tilt by hand so that the highlight stays at the upper left however the bands
        // lean. A restore would do this too, but it would also drop the clip that the shading
        // still needs.
        cairo_rotate(cr, -tilt);
        Pattern shadow(cairo_pattern_create_radial(-r * 0.4, -r * 0.4, r * 0.1, 0, 0, r * 1.1));
        cairo_pattern_add_color_stop_rgba(shadow.get(), 0, 1, 1, 1, 0.3);
        cairo_pattern_add_color_stop_rgba(shadow.get(), 0.6, 0, 0, 0, 0);
        cairo_pattern_add_color_stop_rgba(shadow.get(), 1, 0, 0, 0.05, 0.6);
        cairo_set_source(cr, shadow.get());
        cairo_paint(cr);
        cairo_restore(cr);
        if (ring) ringArc(true);
    });
}

// Draws from back to front: flame, fins, hull, coloured nose, porthole. Here y is the bottom of
// the hull, with the nose at y - h and the flame reaching down to y + 0.55 h.
void rocket(cairo_t* cr, double x, double y, double h, Rgb body, Rgb fins, bool flame) {
    double w = h * 0.17;
    if (flame) {
        cairo_move_to(cr, x - w * 0.6, y);
        cairo_curve_to(cr, x - w * 0.7, y + h * 0.25, x - w * 0.1, y + h * 0.4, x, y + h * 0.55);
        cairo_curve_to(cr, x + w * 0.1, y + h * 0.4, x + w * 0.7, y + h * 0.25, x + w * 0.6, y);
        cairo_close_path(cr);
        Pattern p(cairo_pattern_create_linear(0, y, 0, y + h * 0.55));
        addStops(p.get(), {{0, hex(0xfffbe0)}, {0.35, hex(0xffd040)}, {1, hex(0xff5020)}});
        cairo_set_source(cr, p.get());
        cairo_fill(cr);
        glow(cr, x, y + h * 0.15, h * 0.45, hex(0xffb040), 0.5);
    }
    // Fins.
    for (int side : {-1, 1}) {
        cairo_move_to(cr, x + side * w * 0.9, y - h * 0.35);
        cairo_line_to(cr, x + side * w * 1.7, y + h * 0.02);
        cairo_line_to(cr, x + side * w * 0.8, y - h * 0.05);
        cairo_close_path(cr);
    }
    setColor(cr, fins);
    cairo_fill(cr);
    cairo_move_to(cr, x, y - h);
    cairo_curve_to(cr, x + w * 1.3, y - h * 0.7, x + w * 1.1, y - h * 0.2, x + w * 0.7, y);
    cairo_line_to(cr, x - w * 0.7, y);
    cairo_curve_to(cr, x - w * 1.1, y - h * 0.2, x - w * 1.3, y - h * 0.7, x, y - h);
    Pattern p(cairo_pattern_create_linear(x - w, 0, x + w, 0));
    addStops(p.get(), {{0, shade(body, 0.3)}, {0.45, body}, {1, shade(body, -0.4)}});
    cairo_set_source(cr, p.get());
    cairo_fill(cr);
    // Nose cone and porthole.
    cairo_save(cr);
    // Repeats the hull outline, since the fill above used up the path. Clipping to it lets a plain
    // rectangle colour the top 0.22 of the height and still follow the curved nose.
    cairo_move_to(cr, x, y - h);
    cairo_curve_to(cr, x + w * 1.3, y - h * 0.7, x + w * 1.1, y - h * 0.2, x + w * 0.7, y);
    cairo_line_to(cr, x - w * 0.7, y);
    cairo_curve_to(cr, x - w * 1.1, y - h * 0.2, x - w * 1.3, y - h * 0.7, x, y - h);
    cairo_clip(cr);
    cairo_rectangle(cr, x - w * 2, y - h, w * 4, h * 0.22);
    setColor(cr, fins);
    cairo_fill(cr);
    cairo_restore(cr);
    roundPath(cr, x, y - h * 0.55, w * 0.45);
    setColor(cr, hex(0x3a4a5a));
    cairo_fill(cr);
    roundPath(cr, x, y - h * 0.55, w * 0.32);
    Pattern glass(cairo_pattern_create_radial(x - w * 0.1, y - h * 0.58, 0, x, y - h * 0.55, w * 0.35));
    addStops(glass.get(), {{0, hex(0xd8f4ff)}, {1, hex(0x3a8ac8)}});
    cairo_set_source(cr, glass.get());
    cairo_fill(cr);
}

// A cup with three points: the outer ones stand 0.7 s above y and the middle one 0.8 s, with
// notches between them at 0.4 s.
void tulipHead(cairo_t* cr, double x, double y, double s, Rgb c) {
    cairo_move_to(cr, x - s * 0.5, y - s * 0.7);
    cairo_curve_to(cr, x - s * 0.6, y, x - s * 0.3, y + s * 0.35, x, y + s * 0.35);
    cairo_curve_to(cr, x + s * 0.3, y + s * 0.35, x + s * 0.6, y, x + s * 0.5, y - s * 0.7);
    cairo_line_to(cr, x + s * 0.25, y - s * 0.4);
    cairo_line_to(cr, x, y - s * 0.8);
    cairo_line_to(cr, x - s * 0.25, y - s * 0.4);
    cairo_close_path(cr);
    Pattern p(cairo_pattern_create_linear(x - s * 0.5, 0, x + s * 0.5, 0));
    addStops(p.get(), {{0, shade(c, 0.25)}, {0.5, c}, {1, shade(c, -0.3)}});
    cairo_set_source(cr, p.get());
    cairo_fill(cr);
}

// Twelve oval petals around a centre disc, with the shade alternating so that neighbours stay
// distinct.
void daisy(cairo_t* cr, double x, double y, double r, Rgb petal, Rgb centre, double turn) {
    drawRound(cr, x, y, [&] {
        int petals = 12;
        for (int i = 0; i < petals; ++i) {
            cairo_save(cr);
            cairo_rotate(cr, turn + i * 2 * M_PI / petals);
            // Petals run from 0.07 r to 1.03 r, so their inner ends lie under the centre disc of
            // 0.26 r, which is drawn later.
            cairo_translate(cr, r * 0.55, 0);
            // A unit circle under uneven scaling gives the oval. The restore comes before the
            // fill, so the scaling affects the shape only.
            cairo_scale(cr, r * 0.48, r * 0.15);
            cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
            cairo_restore(cr);
            setColor(cr, i % 2 ? petal : shade(petal, -0.08));
            cairo_fill(cr);
        }
        Pattern p(cairo_pattern_create_radial(-r * 0.08, -r * 0.08, 0, 0, 0, r * 0.3));
        addStops(p.get(), {{0, shade(centre, 0.35)}, {1, shade(centre, -0.3)}});
        cairo_arc(cr, 0, 0, r * 0.26, 0, 2 * M_PI);
        cairo_set_source(cr, p.get());
        cairo_fill(cr);
    });
}

void rose(cairo_t* cr, double x, double y, double r, Rgb c, double turn) {
    drawRound(cr, x, y, [&] {
        cairo_rotate(cr, turn);
        // Outer petals first, then tighter rings turned against each other, darker inside.
        for (int ring = 0; ring < 4; ++ring) {
            // Each ring is 0.22 r smaller than the one before, so the four rings measure 1, 0.78,
            // 0.56 and 0.34 of r.
            double rr = r * (1 - ring * 0.22);
            // The two outer rings have five petals and the two inner ones four.
            int n = 5 - (ring > 1 ? 1 : 0);
            for (int i = 0; i < n; ++i) {
                // The 0.6 radians added per ring keep the petals of one ring from lining up with
                // those of the next.
                double a = i * 2 * M_PI / n + ring * 0.6;
                cairo_save(cr);
                cairo_rotate(cr, a);
                cairo_translate(cr, rr * 0.35, 0);
                cairo_scale(cr, rr * 0.6, rr * 0.5);
                cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
                cairo_restore(cr);
                Pattern p(cairo_pattern_create_radial(0, 0, 0, 0, 0, rr));
                addStops(p.get(), {{0, shade(c, -0.35)}, {0.7, shade(c, 0.05 * ring)}, {1, shade(c, 0.3)}});
                cairo_set_source(cr, p.get());
                // Keeps the petal path so that the dark outline can be stroked on it. Overlapping
                // petals of nearly the same colour would otherwise merge.
                cairo_fill_preserve(cr);
                setColor(cr, shade(c, -0.45), 0.5);
                cairo_set_line_width(cr, std::max(0.6, r * 0.025));
                cairo_stroke(cr);
            }
        }
        cairo_arc(cr, 0, 0, r * 0.12, 0, 2 * M_PI);
        setColor(cr, shade(c, -0.5));
        cairo_fill(cr);
    });
}

void sunflowerHead(cairo_t* cr, double x, double y, double r, double turn) {
    drawRound(cr, x, y, [&] {
        for (int layer = 0; layer < 2; ++layer) {
            int petals = 18;
            for (int i = 0; i < petals; ++i) {
                cairo_save(cr);
                // The second layer is turned by half a petal step, 10 degrees of the 20 between
                // petals, so its brighter petals fall into the gaps of the darker layer below.
                cairo_rotate(cr, turn + (i + layer * 0.5) * 2 * M_PI / petals);
                cairo_translate(cr, r * 0.62, 0);
                cairo_scale(cr, r * 0.42, r * 0.13);
                cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
                cairo_restore(cr);
                setColor(cr, layer ? hex(0xffc81a) : hex(0xe8a010));
                cairo_fill(cr);
            }
        }
        Pattern p(cairo_pattern_create_radial(-r * 0.1, -r * 0.1, 0, 0, 0, r * 0.45));
        addStops(p.get(), {{0, hex(0x8a5a20)}, {1, hex(0x3a2210)}});
        cairo_arc(cr, 0, 0, r * 0.42, 0, 2 * M_PI);
        cairo_set_source(cr, p.get());
        cairo_fill(cr);
        // Seeds in a spiral.
        for (int i = 0; i < 60; ++i) {
            // Turning by about 137.5 degrees per seed, the golden angle, avoids visible spokes,
            // and the square root spreads the seeds evenly over the area: number 15 lies at 0.19
            // r. The outermost ends near 0.40 r, inside the disc of 0.42 r.
            double a = i * 2.39996, d = std::sqrt(i / 60.0) * r * 0.38;
            cairo_arc(cr, std::cos(a) * d, std::sin(a) * d, r * 0.025, 0, 2 * M_PI);
        }
        setColor(cr, hex(0xc89040), 0.7);
        cairo_fill(cr);
    });
}

// Draws the leaf along the x axis with its stem end at the origin and then turned by angle, so (x,
// y) is where it attaches. The gradient turns with it, so the light side depends on the angle.
void leaf(cairo_t* cr, double x, double y, double len, double angle, Rgb c) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, len * 0.3, -len * 0.3, len * 0.7, -len * 0.25, len, 0);
    cairo_curve_to(cr, len * 0.7, len * 0.25, len * 0.3, len * 0.3, 0, 0);
    Pattern p(cairo_pattern_create_linear(0, -len * 0.3, 0, len * 0.3));
    addStops(p.get(), {{0, shade(c, 0.2)}, {1, shade(c, -0.3)}});
    cairo_set_source(cr, p.get());
    cairo_fill(cr);
    cairo_move_to(cr, len * 0.05, 0);
    cairo_line_to(cr, len * 0.9, 0);
    setColor(cr, shade(c, -0.4), 0.6);
    cairo_set_line_width(cr, std::max(0.6, len * 0.03));
    cairo_stroke(cr);
    cairo_restore(cr);
}

void stalk(cairo_t* cr, double x0, double y0, double x1, double y1, double width, Rgb c) {
    cairo_move_to(cr, x0, y0);
    // The first control point has covered half the height but only a tenth of the way across, so
    // the stalk leaves its root nearly upright and bends near the head. From (0, 100) to (40, 0)
    // the control points are (4, 50) and (28, 20).
    cairo_curve_to(cr, x0 + (x1 - x0) * 0.1, y0 + (y1 - y0) * 0.5, x1 - (x1 - x0) * 0.3, y1 - (y1 - y0) * 0.2, x1, y1);
    setColor(cr, c);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

// Draws the wings as mirror images by multiplying x with side, then the body over the seam between
// them, then the feelers.
void butterfly(cairo_t* cr, double x, double y, double s, Rgb wings, Rgb spots, double turn) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, turn);
    for (int side : {-1, 1}) {
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, side * s * 0.4, -s * 1.1, side * s * 1.3, -s * 0.9, side * s * 1.0, -s * 0.1);
        cairo_curve_to(cr, side * s * 1.0, s * 0.6, side * s * 0.4, s * 0.9, 0, s * 0.1);
        cairo_close_path(cr);
        Pattern p(cairo_pattern_create_radial(0, 0, 0, 0, 0, s * 1.2));
        addStops(p.get(), {{0, shade(wings, -0.3)}, {0.6, wings}, {1, shade(wings, 0.25)}});
        cairo_set_source(cr, p.get());
        cairo_fill_preserve(cr);
        setColor(cr, hex(0x201a18));
        cairo_set_line_width(cr, std::max(0.8, s * 0.06));
        cairo_stroke(cr);
        cairo_arc(cr, side * s * 0.72, -s * 0.45, s * 0.14, 0, 2 * M_PI);
        cairo_arc(cr, side * s * 0.55, s * 0.35, s * 0.1, 0, 2 * M_PI);
        setColor(cr, spots);
        cairo_fill(cr);
    }
    cairo_save(cr);
    cairo_scale(cr, s * 0.09, s * 0.55);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    // This colour also serves the feelers stroked below.
    setColor(cr, hex(0x201a18));
    cairo_fill(cr);
    cairo_move_to(cr, 0, -s * 0.5);
    cairo_line_to(cr, -s * 0.3, -s * 0.95);
    cairo_move_to(cr, 0, -s * 0.5);
    cairo_line_to(cr, s * 0.3, -s * 0.95);
    cairo_set_line_width(cr, std::max(0.6, s * 0.04));
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Wings first, then the body over their lower ends. The (x, y) is the centre of the body, which
// reaches 0.8 s to each side.
void bee(cairo_t* cr, double x, double y, double s) {
    for (int side : {-1, 1}) {
        cairo_save(cr);
        cairo_translate(cr, x + side * s * 0.25, y - s * 0.55);
        cairo_rotate(cr, side * 0.5);
        cairo_scale(cr, s * 0.35, s * 0.5);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        setColor(cr, hex(0xeaf6ff), 0.8);
        cairo_fill(cr);
    }
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, s * 0.8, s * 0.5);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_save(cr);
    // The body outline is used twice, as a clip for the stripes and as the yellow fill. The
    // stripes are rectangles much taller than the body, and only the clip gives them their curved
    // ends.
    cairo_clip_preserve(cr);
    setColor(cr, hex(0xffc820));
    cairo_fill(cr);
    for (double sx : {-0.35, 0.05, 0.45}) {
        cairo_rectangle(cr, x + s * sx, y - s, s * 0.18, s * 2);
    }
    setColor(cr, hex(0x201a10));
    cairo_fill(cr);
    cairo_restore(cr);
}

// Builds one street front from the wall up: roof, a grid of windows and, if shop is set, a ground
// floor with a door, goods and awning. Wall and roof are darkened in here at night. The roof type,
// lit windows, door side and goods come from the generator, so their order decides what a seed
// looks like.
void houseFront(cairo_t* cr, double x, double baseY, double w, double h, Rgb wall, Rgb roof, bool night,
                bool shop, Random& rng) {
    Rgb wl = night ? shade(wall, -0.55) : wall;
    Pattern p(cairo_pattern_create_linear(x, 0, x + w, 0));
    addStops(p.get(), {{0, shade(wl, 0.08)}, {1, shade(wl, -0.15)}});
    cairo_rectangle(cr, x, baseY - h, w, h);
    cairo_set_source(cr, p.get());
    cairo_fill(cr);
    // Roof: a gable or a flat cornice.
    Rgb rf = night ? shade(roof, -0.5) : roof;
    if (rng.chance(0.5)) {
        cairo_move_to(cr, x - 2, baseY - h);
        cairo_line_to(cr, x + w / 2, baseY - h - w * 0.45);
        cairo_line_to(cr, x + w + 2, baseY - h);
        cairo_close_path(cr);
        setColor(cr, rf);
        cairo_fill(cr);
        cairo_rectangle(cr, x + w * 0.42, baseY - h - w * 0.3, w * 0.16, w * 0.18);
        setColor(cr, night ? hex(0xffd36b) : hex(0x9fc8e0));
        cairo_fill(cr);
    } else {
        // The cornice is 7 high but starts 6 above the wall, so it overlaps the wall by 1 and
        // leaves no seam.
        cairo_rectangle(cr, x - 2, baseY - h - 6, w + 4, 7);
        setColor(cr, rf);
        cairo_fill(cr);
    }
    double groundH = shop ? h * 0.32 : 0;
    int cols = std::max(1, static_cast<int>(w / 26));
    // Fits the grid into what is left above the shop. For w = 60, h = 150 and a shop, the ground
    // floor takes 48 and 88 remain, which gives two rows and two columns. At least one of each is
    // kept, so small fronts still have a window.
    int rows = std::max(1, static_cast<int>((h - groundH - 14) / 34));
    // A window takes half the width of its cell, and the offset of 0.25 cells below centres it.
    // The height is 0.55 of the row but at most 22; in the example above 24.2 is cut to 22.
    double ww = w / cols * 0.5, wh = std::min(22.0, (h - groundH - 14) / rows * 0.55);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            double wx = x + (c + 0.25) * w / cols, wy = baseY - h + 10 + r * (h - groundH - 14) / rows;
            bool on = rng.chance(night ? 0.65 : 0.0);
            cairo_rectangle(cr, wx, wy, ww, wh);
            setColor(cr, on ? hex(0xffd66b) : (night ? hex(0x2a3048) : mix(hex(0x8ab8d8), wl, 0.2)));
            cairo_fill(cr);
            if (on) glow(cr, wx + ww / 2, wy + wh / 2, ww * 1.4, hex(0xffc04d), 0.25);
            cairo_rectangle(cr, wx - 1.5, wy + wh, ww + 3, 2.5);
            setColor(cr, shade(wl, 0.3));
            cairo_fill(cr);
        }
    }
    if (shop) {
        double sy = baseY - groundH;
        cairo_rectangle(cr, x + w * 0.08, sy + groundH * 0.3, w * 0.84, groundH * 0.7);
        setColor(cr, night ? hex(0xffcf70) : hex(0x6f9ab8));
        cairo_fill(cr);
        // The door on one side, goods on two shelves in the window.
        bool doorLeft = rng.chance(0.5);
        double dw = w * 0.22, dx = doorLeft ? x + w * 0.1 : x + w * 0.9 - dw;
        cairo_rectangle(cr, dx, sy + groundH * 0.36, dw, groundH * 0.64);
        setColor(cr, shade(wl, -0.45));
        cairo_fill(cr);
        cairo_rectangle(cr, dx + dw * 0.15, sy + groundH * 0.42, dw * 0.7, groundH * 0.25);
        setColor(cr, night ? hex(0xffe0a0) : hex(0x9ac0d8));
        cairo_fill(cr);
        // The shelves fill the window on the side away from the door: from 0.36 w to 0.88 w with
        // the door on the left, and from 0.12 w to 0.64 w with it on the right. Both ranges are
        // 0.52 w wide.
        double gx0 = doorLeft ? dx + dw + w * 0.04 : x + w * 0.12, gx1 = doorLeft ? x + w * 0.88 : dx - w * 0.04;
        for (int shelf = 0; shelf < 2; ++shelf) {
            double shelfY = sy + groundH * (0.62 + shelf * 0.3);
            cairo_rectangle(cr, gx0, shelfY, gx1 - gx0, 2);
            setColor(cr, shade(wl, -0.35));
            cairo_fill(cr);
            // Steps are at least 7 and items at most 7 wide, so goods on a shelf do not overlap.
            // The loop stops 6 short of the end to keep the last item close to the shelf.
            for (double gx = gx0 + 2; gx < gx1 - 6; gx += rng.range(7, 11)) {
                double gh = rng.range(5, 11);
                roundedRect(cr, gx, shelfY - gh, rng.range(4, 7), gh, 1.5);
                setColor(cr, hsv(rng.range(0, 360), 0.6, night ? 0.7 : 0.9));
                cairo_fill(cr);
            }
        }
        if (night) glow(cr, x + w / 2, sy + groundH * 0.6, w * 0.7, hex(0xffc04d), 0.35);
        // A striped awning.
        Rgb a = hsv(rng.pick(std::vector<double>{0, 140, 210, 35, 330}), 0.65, night ? 0.5 : 0.9);
        int stripes = 6;
        for (int i = 0; i < stripes; ++i) {
            double sx = x + w * 0.04 + i * w * 0.92 / stripes;
            cairo_move_to(cr, sx, sy);
            cairo_line_to(cr, sx + w * 0.92 / stripes, sy);
            cairo_line_to(cr, sx + w * 0.92 / stripes, sy + groundH * 0.3);
            // Continues from the lower right corner of the stripe around the bottom to the lower
            // left, giving it a rounded hem that hangs over the top of the glass. It is drawn
            // after the goods and the glow so that it lies in front.
            cairo_arc(cr, sx + w * 0.46 / stripes, sy + groundH * 0.3, w * 0.46 / stripes, 0, M_PI);
            cairo_close_path(cr);
            setColor(cr, i % 2 ? a : (night ? hex(0x9a9a9a) : hex(0xfaf6ee)));
            cairo_fill(cr);
        }
    }
}

// The pole bends to the right, so the lantern hangs 0.16 h beside x, and x marks the foot of the
// pole.
void streetLamp(cairo_t* cr, double x, double baseY, double h, bool on) {
    cairo_move_to(cr, x, baseY);
    cairo_line_to(cr, x, baseY - h);
    cairo_curve_to(cr, x, baseY - h * 1.08, x + h * 0.12, baseY - h * 1.08, x + h * 0.16, baseY - h);
    setColor(cr, hex(0x24262e));
    cairo_set_line_width(cr, std::max(1.5, h * 0.04));
    cairo_stroke(cr);
    cairo_move_to(cr, x + h * 0.09, baseY - h);
    cairo_line_to(cr, x + h * 0.23, baseY - h);
    cairo_line_to(cr, x + h * 0.2, baseY - h * 0.93);
    cairo_line_to(cr, x + h * 0.12, baseY - h * 0.93);
    cairo_close_path(cr);
    setColor(cr, on ? hex(0xfff0b0) : hex(0x3a3c46));
    cairo_fill(cr);
    if (on) {
        glow(cr, x + h * 0.16, baseY - h * 0.92, h * 0.5, hex(0xffd070), 0.55);
        // A faint wedge of light from the lantern's lower edge to the ground, from x - 0.13 h to x
        // + 0.45 h, which is centred under the lantern.
        cairo_move_to(cr, x + h * 0.12, baseY - h * 0.93);
        cairo_line_to(cr, x + h * 0.2, baseY - h * 0.93);
        cairo_line_to(cr, x + h * 0.45, baseY);
        cairo_line_to(cr, x - h * 0.13, baseY);
        cairo_close_path(cr);
        setColor(cr, hex(0xffe090), 0.12);
        cairo_fill(cr);
    }
}

// Divides a rectangle into equal cells and puts a window in the middle 0.6 of each, with litShare
// as the chance that it is lit. If cols or rows is zero, nothing is drawn.
void windowGrid(cairo_t* cr, double x, double y, double w, double h, int cols, int rows, Rgb litC, Rgb unlit,
                double litShare, Random& rng) {
    double cw = w / cols, rh = h / rows;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            bool on = rng.chance(litShare);
            cairo_rectangle(cr, x + c * cw + cw * 0.2, y + r * rh + rh * 0.2, cw * 0.6, rh * 0.6);
            // Lit windows get a random opacity so that they do not all look equally bright. That
            // extra draw happens only for lit ones, so changing litShare also shifts the random
            // numbers that follow.
            setColor(cr, on ? litC : unlit, on ? rng.range(0.75, 1.0) : 0.9);
            cairo_fill(cr);
        }
    }
}

} // namespace tessavel::art::propsa
