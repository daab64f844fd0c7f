// The subjects of the sky and space quest: the night sky seen from the ground (northern
// lights, a comet, a meteor shower, an observatory) and space itself (planets, a galaxy,
// an astronaut, a space station). Scenes with no ground say "orbit" or "deep space" in
// their names, which the detail pass reads to keep rocks off them.
#include "tools/art/Cairo.h"
#include "tools/art/Subjects.h"
#include "tools/art/Themes.h"
#include "tools/art/themes/PropsA.h"

#include <algorithm>
#include <cmath>

namespace tessavel::art {

namespace {

using namespace propsa;

// Deep space: a dark gradient, nebula clouds in two hues, dust lanes and stars.
void deepSpace(cairo_t* cr, Random& rng, double hueA, double hueB, int stars) {
    // The hue pair passed in carries through every layer: hueA tints the top and the sky's glow,
    // hueB the bottom, and the clouds pick either. The low values of 0.12 and 0.28 keep the
    // gradient dark. Hues can leave 0 to 360 further down, for instance hueA 20 with the knots'
    // spread of 40 gives -20, so hsv has to accept such input.
    Rgb top = hsv(hueA + 10, 0.7, 0.12), bottom = hsv(hueB, 0.6, 0.28);
    paintSky(cr, top, bottom, kSide, rng.range(0, kSide), rng.range(0, kSide), hsv(hueA, 0.5, 0.7), 0.3);
    // The layers run from large to small: 18 wide clouds, then five near-black blots that break
    // them up, then 70 small knots. The order matters, because each layer is painted over the one
    // before; moving the blots later would put out the knots.
    for (int i = 0; i < 18; ++i) {
        Rgb c = hsv((rng.chance(0.5) ? hueA : hueB) + rng.range(-20, 20), 0.7, 0.9);
        glow(cr, rng.uniform() * kSide, rng.uniform() * kSide, rng.range(70, 190), c, rng.range(0.15, 0.35));
    }
    for (int i = 0; i < 5; ++i) glow(cr, rng.uniform() * kSide, rng.uniform() * kSide, rng.range(50, 110), hex(0x02030a), 0.45);
    // Knots of glowing gas and dark dust at a smaller scale, so no two parts of the sky match.
    for (int i = 0; i < 70; ++i) {
        // About three knots in ten are dark dust, the rest bright gas. The gas may stray 40
        // degrees from its base hue, twice as far as the big clouds above, so the small scale
        // shows more colours than the large one.
        bool dust = rng.chance(0.3);
        Rgb c = dust ? hex(0x02030a) : hsv((rng.chance(0.5) ? hueA : hueB) + rng.range(-40, 40), 0.6, 1.0);
        glow(cr, rng.uniform() * kSide, rng.uniform() * kSide, rng.range(14, 45), c, rng.range(0.2, 0.45));
    }
    // Stars go on last so that no cloud or blot veils them. The count is the caller's choice; the
    // scenes here pass between 200 and 320.
    starField(cr, 0, 0, kSide, kSide, stars, rng);
}

// A night sky seen from the ground, from `top` at the zenith to `low` at the horizon.
void groundNight(cairo_t* cr, Random& rng, Rgb top, Rgb low, double horizon, bool milkyWay) {
    // The gradient is fitted to the horizon, not to the full side, and the glows and stars below
    // are kept to the same height. The ground is left to the caller, which has to cover everything
    // below the horizon itself.
    paintSky(cr, top, low, horizon, rng.range(100, 400), horizon, shade(low, 0.2), 0.35);
    // Faint glows of airglow and far nebulae, so that dark stretches of sky differ.
    for (int i = 0; i < 45; ++i) {
        Rgb c = hsv(rng.pick(std::vector<double>{220, 260, 290, 190, 330}), 0.5, 0.8);
        glow(cr, rng.uniform() * kSide, rng.uniform() * horizon, rng.range(20, 60), c, rng.range(0.12, 0.3));
    }
    // One or the other supplies the stars, so a scene that asks for the Milky Way does not also
    // get the plain field of 320.
    if (milkyWay) nightSky(cr, rng, horizon);
    else starField(cr, 0, 0, kSide, horizon, 320, rng);
}

// A grey world's surface with craters, from `top` down.
void craterGround(cairo_t* cr, Random& rng, double top, Rgb c) {
    // This one line serves as the outline, the clip for the sunlight and the height for the
    // pebbles. Each helper that reads it must be given the width it was built with, kSide, or the
    // heights it looks up no longer match the drawn edge.
    auto line = rollingLine(rng, kSide, 48, top, 14, 3);
    fillRidge(cr, line, kSide, kSide, true, shade(c, 0.1), shade(c, -0.45));
    // Low sunlight from one side across the plain.
    cairo_save(cr);
    // The outline is traced again because the ridge is already filled. Clipping to it lets
    // cairo_paint lay the light over the ground alone and leaves the sky above untouched; the
    // restore then lifts the clip before the craters are drawn.
    ridgePath(cr, line, kSide, kSide, true);
    cairo_clip(cr);
    // One random choice sets the side of the sun for the whole surface. The gradient runs from
    // warm light to dark shade in that direction, and the boulders and their shadows further down
    // read the same flag so that they agree with it.
    bool fromLeft = rng.chance(0.5);
    Pattern sunlit(cairo_pattern_create_linear(fromLeft ? 0 : kSide, 0, fromLeft ? kSide : 0, 0));
    cairo_pattern_add_color_stop_rgba(sunlit.get(), 0, 1, 0.97, 0.9, 0.22);
    cairo_pattern_add_color_stop_rgba(sunlit.get(), 1, 0, 0, 0.05, 0.3);
    cairo_set_source(cr, sunlit.get());
    cairo_paint(cr);
    cairo_restore(cr);
    for (int i = 0; i < 22; ++i) {
        // The single number t stands for nearness: it sets both how far down the crater lies and
        // how large it is. At t = 0 the radius is 6; at t = 0.5 with a middling factor of 1 it is
        // 6 + 40 * 0.5 = 26; at most it is 6 + 40 * 1.2 = 54.
        double t = rng.uniform(), y = top + 12 + t * (kSide - top), x = rng.uniform() * kSide;
        double r = 6 + 40 * t * rng.range(0.5, 1.2);
        // Cairo turns path points into device coordinates as they are added, and cairo_restore
        // does not drop the path. The circle is thus flattened to an ellipse while the fill
        // happens under the normal transform. Most flattened shapes in these scenes use this
        // pattern.
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, 1, 0.3);
        cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
        cairo_restore(cr);
        setColor(cr, shade(c, -0.35), 0.8);
        cairo_fill(cr);
        cairo_save(cr);
        // With y pointing down, the angles from 0.1 to pi - 0.1 trace the lower half of the
        // ellipse, the near rim. It is shifted down by a twentieth of the radius and stroked
        // lighter than the ground, which gives the pit an edge. The stroke comes after the
        // restore, so its width is not squashed.
        cairo_translate(cr, x, y + r * 0.05);
        cairo_scale(cr, 1, 0.3);
        cairo_arc(cr, 0, 0, r, 0.1, M_PI - 0.1);
        cairo_restore(cr);
        setColor(cr, shade(c, 0.3), 0.8);
        cairo_set_line_width(cr, 1.5 + r * 0.05);
        cairo_stroke(cr);
    }
    for (int i = 0; i < 40; ++i) {
        // The height is measured from the ridge at this x, plus at least 5, so a pebble cannot
        // hang in the sky where the line dips.
        double x = rng.uniform() * kSide, y = ridgeAt(line, kSide, x) + rng.range(5, kSide - top);
        cairo_arc(cr, x, y, rng.range(1, 4), 0, 2 * M_PI);
        setColor(cr, shade(c, rng.range(-0.4, 0.3)));
        cairo_fill(cr);
    }
    // Boulders with their shadows, bigger towards the viewer.
    for (int i = 0; i < 9; ++i) {
        // Again t gives depth and size together: the half-width s runs from 5 at the back to 27 at
        // the front. The boulders are not sorted by depth, so a far one may be painted after a
        // near one.
        double t = rng.uniform(), x = rng.uniform() * kSide, y = top + 30 + t * (kSide - top - 20), s = 5 + 22 * t;
        cairo_save(cr);
        // The shadow falls away from the sun: light from the left moves it 1.2 half-widths to the
        // right, light from the right moves it left. It is painted before the rock so that the
        // rock covers the inner part.
        cairo_translate(cr, x + s * (fromLeft ? 1.2 : -1.2), y);
        cairo_scale(cr, 1, 0.3);
        cairo_arc(cr, 0, 0, s * 1.3, 0, 2 * M_PI);
        cairo_restore(cr);
        setColor(cr, hex(0x000000), 0.35);
        cairo_fill(cr);
        cairo_move_to(cr, x - s, y);
        cairo_curve_to(cr, x - s, y - s * 0.9, x + s * 0.8, y - s * 1.1, x + s, y);
        cairo_close_path(cr);
        Pattern p(cairo_pattern_create_linear(x - s, y - s, x + s, y));
        // The two end shades swap with the side of the light, so the bright face of each boulder
        // looks at the sun and the dark face meets its shadow.
        addStops(p.get(), {{0, shade(c, fromLeft ? 0.35 : -0.4)}, {1, shade(c, fromLeft ? -0.4 : 0.35)}});
        cairo_set_source(cr, p.get());
        cairo_fill(cr);
    }
}

// The blue planet, centre (x, y), lit from `lightAngle`; continents and cloud swirls.
void earth(cairo_t* cr, Random& rng, double x, double y, double r, double lightAngle) {
    // All drawing here is relative to the planet's centre, since drawRound supplies the origin.
    // The halo has to come before the clip, as it reaches to 1.25 radii; everything after the
    // clip, from sea to shadow, may run over the edge freely and is cut to the disc.
    drawRound(cr, x, y, [&] {
        glow(cr, 0, 0, r * 1.25, hex(0x7ac0ff), 0.5);
        cairo_save(cr);
        cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
        cairo_clip(cr);
        fillVertical(cr, -r, -r, 2 * r, 2 * r, {{0, hex(0x2a7ad8)}, {1, hex(0x0a3a8a)}});
        // Each continent is a closed nine-sided outline around a random point. Every corner gets
        // its own distance, 0.6 to 1.3 times the base size, which makes the coast ragged; the
        // factor 0.8 flattens it a little. Those that fall near the rim are trimmed by the clip.
        for (int i = 0; i < 7; ++i) {
            double cx = rng.range(-r, r), cy = rng.range(-r, r), s = rng.range(0.15, 0.4) * r;
            cairo_new_path(cr);
            for (int k = 0; k < 9; ++k) {
                double a = k * 2 * M_PI / 9, d = s * rng.range(0.6, 1.3);
                cairo_line_to(cr, cx + std::cos(a) * d, cy + std::sin(a) * d * 0.8);
            }
            cairo_close_path(cr);
            setColor(cr, hsv(rng.range(70, 120), 0.5, rng.range(0.45, 0.65)));
            cairo_fill(cr);
        }
        for (int i = 0; i < 12; ++i) {
            double cx = rng.range(-r, r), cy = rng.range(-r, r);
            cairo_save(cr);
            cairo_translate(cr, cx, cy);
            cairo_rotate(cr, rng.range(-0.4, 0.4));
            // A unit circle is stretched into a long thin wisp, between 2.5 and about 17 times as
            // long as it is high. The rotation is applied around the wisp's own centre, so it
            // tilts in place.
            cairo_scale(cr, rng.range(0.2, 0.5) * r, rng.range(0.03, 0.08) * r);
            cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
            cairo_restore(cr);
            setColor(cr, hex(0xffffff), 0.75);
            cairo_fill(cr);
        }
        // The gradient runs from the lit edge through the centre to the far edge. Angles follow
        // cairo, with y down, so -pi/2 means light from above. With r = 100 and angle 0 it goes
        // from x = 100 to x = -100: the shade starts at stop 0.45, which is x = 10, and is nearly
        // full at stop 0.7, which is x = -40.
        double lx = std::cos(lightAngle) * r, ly = std::sin(lightAngle) * r;
        Pattern shadow(cairo_pattern_create_linear(lx, ly, -lx, -ly));
        cairo_pattern_add_color_stop_rgba(shadow.get(), 0, 1, 1, 1, 0.15);
        cairo_pattern_add_color_stop_rgba(shadow.get(), 0.45, 0, 0, 0, 0);
        cairo_pattern_add_color_stop_rgba(shadow.get(), 0.7, 0, 0, 0.05, 0.85);
        cairo_pattern_add_color_stop_rgba(shadow.get(), 1, 0, 0, 0.05, 0.95);
        cairo_set_source(cr, shadow.get());
        cairo_paint(cr);
        cairo_restore(cr);
    });
}

// Works from back to front: space, the ringed giant, two small moons, then the near moon's ground
// and its crystals. The ground is painted after the planets and hides whatever of them hangs below
// its edge. The variant wraps at three for the hues but is compared directly for mirroring, so
// variant 4 has the colours of variant 1 without the flip.
void ringedPlanetScene(cairo_t* cr, Random& rng, int, int variant) {
    static const double hues[][2] = {{260, 320}, {200, 170}, {20, 300}};
    if (variant == 1) mirror(cr);
    deepSpace(cr, rng, hues[variant % 3][0], hues[variant % 3][1], 320);
    // The ringed giant fills the sky; two small moons go round it.
    Rgb base = hsv(rng.pick(std::vector<double>{35, 25, 190, 45}), 0.5, 0.9);
    ringedPlanet(cr, rng.range(220, 300), rng.range(170, 210), rng.range(105, 125), base, hsv(40, 0.3, 0.95), true,
                 rng.range(-0.45, -0.15), rng);
    // The two small bodies reuse the giant's helper with the ring flag off. Their x ranges, 40 to
    // 120 and 400 to 480, keep them towards opposite sides of the picture.
    ringedPlanet(cr, rng.range(40, 120), rng.range(60, 120), rng.range(16, 24), hsv(rng.range(0, 360), 0.4, 0.8),
                 hex(0xffffff), false, 0, rng);
    ringedPlanet(cr, rng.range(400, 480), rng.range(300, 340), rng.range(10, 16), hsv(rng.range(0, 360), 0.5, 0.8),
                 hex(0xffffff), false, 0, rng);
    // The near moon's surface, lit by the planet.
    Rgb ground = hsv(rng.range(20, 40), 0.2, 0.55);
    craterGround(cr, rng, rng.range(390, 420), ground);
    // Crystals catching the light on the ridge.
    for (int i = 0; i < 6; ++i) {
        double x = rng.range(20, 490), y = rng.range(440, 500), h = rng.range(18, 40);
        Rgb c = hsv(hues[variant % 3][1], 0.5, 0.95);
        // Each crystal is a fan of three shards: k = 0 stands upright at full height, and the
        // outer two lean 0.35 radians and reach 0.7 of it. For h = 40 and k = 1 the tip lies about
        // 20 to the right of x and 26 above y. The shade shifts with k so that the faces can be
        // told apart.
        for (int k = -1; k <= 1; ++k) {
            double a = k * 0.35;
            cairo_move_to(cr, x + k * 6 - 5, y);
            cairo_line_to(cr, x + k * 6 + std::sin(a) * h, y - std::cos(a) * h * (k ? 0.7 : 1));
            cairo_line_to(cr, x + k * 6 + 5, y);
            cairo_close_path(cr);
            setColor(cr, shade(c, k * 0.2), 0.9);
            cairo_fill(cr);
        }
        glow(cr, x, y - h * 0.5, h, c, 0.3);
    }
}

// The layers go sky, coast, tower, plume, smoke and then the rocket, which has to follow the plume
// so that it covers the flame's upper end. The tower, exhaust and glow are all placed from the
// rocket's rx, so the group moves as one when rx changes.
void rocketScene(cairo_t* cr, Random& rng, int, int variant) {
    static const Hour hours[] = {Hour::Dusk, Hour::Night, Hour::Morning};
    Daylight light = daylight(hours[variant % 3]);
    if (variant == 1) mirror(cr);
    double horizon = rng.range(400, 420);
    skyFor(cr, light, horizon, rng.range(60, 160), rng.range(260, 330), 22, 0.25, rng);
    // Only the dusk and morning variants get these extra stars, and they are limited to the upper
    // half of the sky, away from the brighter horizon.
    if (!light.night) starField(cr, 0, 0, kSide, horizon * 0.5, 60, rng, 0.6);
    // Flat coast, the tower, the rocket just clearing it on a column of fire and smoke.
    fillVertical(cr, 0, horizon, kSide, kSide - horizon, {{0, lit(hex(0x5a6a5a), light)}, {1, lit(hex(0x2a3a30), light)}});
    double rx = rng.range(250, 300), ry = rng.range(250, 300), rh = 170;
    double tx = rx - 70;
    Rgb steel = lit(hex(0xb03a2a), light);
    cairo_set_line_width(cr, 2);
    setColor(cr, steel);
    cairo_rectangle(cr, tx - 14, horizon - 290, 28, 290);
    // Each step of 20 adds two crossing diagonals to the path that already holds the tower's
    // rectangle. The access arm is added as well, so one stroke at the end draws the whole tower
    // in one colour and width.
    for (double y = horizon - 290; y < horizon; y += 20) {
        cairo_move_to(cr, tx - 14, y);
        cairo_line_to(cr, tx + 14, y + 20);
        cairo_move_to(cr, tx + 14, y);
        cairo_line_to(cr, tx - 14, y + 20);
    }
    cairo_move_to(cr, tx + 14, horizon - 220);
    cairo_line_to(cr, tx + 44, horizon - 220);
    cairo_stroke(cr);
    // Exhaust plume to the ground, then billowing smoke along it.
    cairo_move_to(cr, rx - 18, ry + 10);
    cairo_curve_to(cr, rx - 30, ry + 80, rx - 60, horizon - 40, rx - 90, horizon);
    cairo_line_to(cr, rx + 90, horizon);
    cairo_curve_to(cr, rx + 60, horizon - 40, rx + 30, ry + 80, rx + 18, ry + 10);
    cairo_close_path(cr);
    Pattern plume(cairo_pattern_create_linear(0, ry, 0, horizon));
    cairo_pattern_add_color_stop_rgba(plume.get(), 0, 1, 0.95, 0.7, 0.95);
    cairo_pattern_add_color_stop_rgba(plume.get(), 0.4, 1, 0.7, 0.3, 0.7);
    cairo_pattern_add_color_stop_rgba(plume.get(), 1, 1, 0.5, 0.2, 0.2);
    cairo_set_source(cr, plume.get());
    cairo_fill(cr);
    glow(cr, rx, horizon - 20, 200, hex(0xffa040), 0.5);
    for (int i = 0; i < 26; ++i) {
        // The term 1 - |2t - 1| is 1 under the rocket and 0 at the ends, so the smoke piles up to
        // 60 high in the middle and flattens out 240 to each side. At t = 0.75, for example, x is
        // rx + 120 and the height is at most 30.
        double t = rng.uniform(), x = rx + (t * 2 - 1) * 240, y = horizon - rng.range(0, 60) * (1 - std::abs(t * 2 - 1));
        double r = rng.range(25, 55);
        // The inner circle of the gradient sits up and to the left of the puff's centre, which
        // puts the highlight there and makes a flat disc look round. It stays inside the outer
        // circle, since 0.5r of offset plus its own 0.1r is less than r.
        Pattern puff(cairo_pattern_create_radial(x - r * 0.3, y - r * 0.4, r * 0.1, x, y, r));
        Rgb sm = lit(hex(0xf0e8e0), light);
        addStops(puff.get(), {{0, shade(sm, 0.1)}, {0.7, mix(sm, hex(0xffb070), 0.3)}, {1, shade(sm, -0.25)}});
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        cairo_set_source(cr, puff.get());
        cairo_fill(cr);
    }
    rocket(cr, rx, ry, rh, hex(0xf2f2f5), hex(0xe0483a), true);
    // Watchers' floodlights and a fence in front.
    for (int i = 0; i < 5; ++i) {
        double x = 30 + i * 110;
        glow(cr, x, kSide - 40, 30, hex(0xfff0c0), 0.6);
        cairo_rectangle(cr, x - 1.5, kSide - 40, 3, 40);
        setColor(cr, hex(0x20242a));
        cairo_fill(cr);
    }
    fencePosts(cr, -10, kSide - 6, kSide + 10, kSide - 6, 22, hex(0x30343a));
}

// The planet and the tether are painted before the figure, so the suit covers the tether's near
// end. Body parts are measured in multiples of s in a frame moved to (ax, ay) and tilted, while
// the helmet is added afterwards in the untilted picture.
void astronautScene(cairo_t* cr, Random& rng, int, int variant) {
    static const double hues[][2] = {{230, 280}, {190, 250}, {300, 220}};
    if (variant == 2) mirror(cr);
    deepSpace(cr, rng, hues[variant % 3][0], hues[variant % 3][1], 260);
    // The planet below, its curve across the bottom of the picture.
    earth(cr, rng, rng.range(150, 360), 760, 430, -M_PI / 2 - 0.5);
    // The astronaut, tilted, tethered to a station module off to the side.
    double ax = rng.range(220, 290), ay = rng.range(200, 240), s = 70, tilt = rng.range(-0.5, 0.3);
    Rgb suit = hex(0xf2f2f0), trim = hex(0xe05a3a);
    cairo_move_to(cr, ax + 40, ay + 30);
    cairo_curve_to(cr, ax + 150, ay + 120, ax + 200, ay - 40, kSide + 20, ay - 80);
    setColor(cr, hex(0xd8d8d0));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, ax, ay);
    cairo_rotate(cr, tilt);
    // Backpack, legs, body, arms, in that order.
    roundedRect(cr, -s * 0.55, -s * 0.55, s * 1.1, s * 1.0, s * 0.15);
    setColor(cr, shade(suit, -0.25));
    cairo_fill(cr);
    // The leg is drawn once and placed by side: the sign moves the hip out, turns the leg away
    // from the middle and leaves the boot in the leg's own frame. Each turn of the loop restores
    // the transform so that the second leg does not inherit the first one's.
    for (int side : {-1, 1}) {
        cairo_save(cr);
        cairo_translate(cr, side * s * 0.22, s * 0.45);
        cairo_rotate(cr, side * 0.25);
        roundedRect(cr, -s * 0.17, 0, s * 0.34, s * 0.8, s * 0.14);
        setColor(cr, suit);
        cairo_fill(cr);
        roundedRect(cr, -s * 0.2, s * 0.65, s * 0.4, s * 0.25, s * 0.08);
        setColor(cr, shade(suit, -0.45));
        cairo_fill(cr);
        cairo_restore(cr);
    }
    roundedRect(cr, -s * 0.45, -s * 0.35, s * 0.9, s * 0.95, s * 0.3);
    Pattern body(cairo_pattern_create_linear(-s * 0.45, 0, s * 0.45, 0));
    addStops(body.get(), {{0, shade(suit, 0.1)}, {0.6, suit}, {1, shade(suit, -0.3)}});
    cairo_set_source(cr, body.get());
    cairo_fill(cr);
    cairo_rectangle(cr, -s * 0.25, -s * 0.05, s * 0.5, s * 0.3);
    setColor(cr, shade(suit, -0.15));
    cairo_fill(cr);
    for (int i = 0; i < 3; ++i) {
        cairo_arc(cr, -s * 0.14 + i * s * 0.14, s * 0.1, s * 0.04, 0, 2 * M_PI);
        setColor(cr, hsv(i * 120, 0.7, 0.9));
        cairo_fill(cr);
    }
    for (int side : {-1, 1}) {
        cairo_save(cr);
        cairo_translate(cr, side * s * 0.42, -s * 0.2);
        // An arm is drawn along positive x and then turned about the shoulder. The right one turns
        // by 0.9 radians and points down and outwards; the left one turns by -2.2, which points it
        // up and outwards, so the figure seems to wave or float.
        cairo_rotate(cr, side * (side < 0 ? 2.2 : 0.9));
        roundedRect(cr, 0, -s * 0.14, s * 0.7, s * 0.28, s * 0.13);
        setColor(cr, suit);
        cairo_fill(cr);
        cairo_arc(cr, s * 0.75, 0, s * 0.15, 0, 2 * M_PI);
        setColor(cr, shade(suit, -0.4));
        cairo_fill(cr);
        cairo_rectangle(cr, s * 0.45, -s * 0.15, s * 0.08, s * 0.3);
        setColor(cr, trim);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    cairo_restore(cr);
    // The helmet, drawn round for the board: a white shell, a gold visor with the planet in it.
    double hx = ax + std::sin(tilt) * s * 0.72, hy = ay - std::cos(tilt) * s * 0.72;
    drawRound(cr, hx, hy, [&] {
        cairo_arc(cr, 0, 0, s * 0.46, 0, 2 * M_PI);
        Pattern shell(cairo_pattern_create_radial(-s * 0.15, -s * 0.15, 0, 0, 0, s * 0.5));
        addStops(shell.get(), {{0, hex(0xffffff)}, {1, hex(0xb8b8c0)}});
        cairo_set_source(cr, shell.get());
        cairo_fill(cr);
        cairo_save(cr);
        cairo_scale(cr, 1, 0.82);
        cairo_arc(cr, 0, s * 0.04, s * 0.34, 0, 2 * M_PI);
        cairo_restore(cr);
        Pattern visor(cairo_pattern_create_linear(0, -s * 0.3, 0, s * 0.3));
        addStops(visor.get(), {{0, hex(0xffe9a0)}, {0.5, hex(0xd89a30)}, {1, hex(0x5a3a10)}});
        cairo_set_source(cr, visor.get());
        cairo_fill(cr);
        cairo_save(cr);
        cairo_scale(cr, 1, 0.82);
        cairo_arc(cr, -s * 0.12, -s * 0.08, s * 0.1, 0, 2 * M_PI);
        cairo_restore(cr);
        setColor(cr, hex(0xffffff), 0.7);
        cairo_fill(cr);
        cairo_save(cr);
        cairo_scale(cr, 1, 0.82);
        // The blue arc from 0.3 to 1.3 radians lies along the lower right of the visor. It uses
        // the visor's own radius, centre and squash, so it follows the rim exactly.
        cairo_arc(cr, 0, s * 0.04, s * 0.34, 0.3, 1.3);
        cairo_restore(cr);
        setColor(cr, hex(0x3a8ad8), 0.8);
        cairo_set_line_width(cr, s * 0.06);
        cairo_stroke(cr);
    });
    // Twinkles of far suns.
    for (int i = 0; i < 4; ++i) twinkle(cr, rng.range(20, 490), rng.range(20, 380), rng.range(5, 9), hex(0xe8f0ff), 1);
}

// Sky and planet come first, then the far hills, which may cover the planet's lower part, then the
// crater plain and the things standing on it. The lander, flag and footprints are all placed from
// lx and ly, so they keep together.
void earthriseScene(cairo_t* cr, Random& rng, int, int variant) {
    if (variant == 1) mirror(cr);
    paintSky(cr, hex(0x020308), hex(0x0a0c18), kSide, 256, 300, hex(0x1a2a4a), 0.3);
    starField(cr, 0, 0, kSide, 400, 260, rng);
    earth(cr, rng, rng.range(180, 330), rng.range(170, 230), rng.range(80, 100), rng.range(-2.6, -0.6));
    // Grey hills of the moon, then the plain with a lander and footprints.
    auto far = ridgeLine(rng, kSide, 5, 360, 50, 0.4);
    fillRidge(cr, far, kSide, kSide, false, hex(0x8a8a90), hex(0x5a5a60));
    // Variants 0, 1 and 2 give brightness 0.62, 0.70 and 0.78. The variant is not wrapped here,
    // unlike the palette lookups in the other scenes, so this expects a value from 0 to 2.
    Rgb ground = hsv(220, 0.04, 0.62 + 0.08 * variant);
    craterGround(cr, rng, rng.range(390, 410), ground);
    double lx = rng.range(90, 160), ly = rng.range(450, 470);
    // The foot pad is filled with the colour already set for the leg's stroke, so the colour must
    // stay ahead of both. The hull follows and covers the tops of the legs.
    for (int side : {-1, 1}) {
        cairo_move_to(cr, lx + side * 18, ly - 30);
        cairo_line_to(cr, lx + side * 38, ly);
        setColor(cr, hex(0xb8b8b8));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        cairo_rectangle(cr, lx + side * 38 - 7, ly - 2, 14, 4);
        cairo_fill(cr);
    }
    cairo_move_to(cr, lx - 26, ly - 30);
    cairo_line_to(cr, lx + 26, ly - 30);
    cairo_line_to(cr, lx + 20, ly - 50);
    cairo_line_to(cr, lx - 20, ly - 50);
    cairo_close_path(cr);
    setColor(cr, hex(0xd8a838));
    cairo_fill(cr);
    cairo_move_to(cr, lx - 18, ly - 50);
    cairo_line_to(cr, lx - 14, ly - 76);
    cairo_line_to(cr, lx + 14, ly - 76);
    cairo_line_to(cr, lx + 18, ly - 50);
    cairo_close_path(cr);
    setColor(cr, hex(0xd8d8dc));
    cairo_fill(cr);
    cairo_rectangle(cr, lx - 6, ly - 70, 12, 10);
    setColor(cr, hex(0x202838));
    cairo_fill(cr);
    // A flag on its pole.
    double fx = lx + 80;
    cairo_move_to(cr, fx, ly + 4);
    cairo_line_to(cr, fx, ly - 70);
    setColor(cr, hex(0xe0e0e0));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_rectangle(cr, fx, ly - 70, 34, 22);
    setColor(cr, hsv(rng.range(0, 360), 0.7, 0.9));
    cairo_fill(cr);
    // The prints start 20 to the right of the flag and go on for twelve steps of 22, sinking 3
    // each time as the trail comes nearer. Odd steps lie 6 lower, which separates left feet from
    // right.
    for (int i = 0; i < 12; ++i) {
        double x = fx + 20 + i * 22, y = ly + 20 + i * 3;
        cairo_save(cr);
        cairo_translate(cr, x, y + (i % 2) * 6);
        cairo_scale(cr, 5, 2.2);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        setColor(cr, shade(ground, -0.35), 0.8);
        cairo_fill(cr);
    }
}

// The comet is painted on the finished sky, then peaks, lake, pines and bank go over it in that
// order. Its position and angle are kept in cx and ang because the streaks on the lake are
// computed from them too.
void cometScene(cairo_t* cr, Random& rng, int, int variant) {
    static const Rgb tops[] = {hex(0x060a24), hex(0x0a0620), hex(0x1a1040)};
    static const Rgb lows[] = {hex(0x2a3a70), hex(0x4a2a60), hex(0xd0704a)};
    if (variant == 1) mirror(cr);
    double horizon = rng.range(330, 360);
    groundNight(cr, rng, tops[variant % 3], lows[variant % 3], horizon, false);
    // The comet: a bright head and a long curved tail fanning away from the sun below the horizon.
    double cx = rng.range(300, 380), cy = rng.range(100, 140), ang = rng.range(2.5, 2.9), len = rng.range(260, 320);
    // Three overlapping fans share the head and differ in width and bend. For k = 0, 1, 2 the
    // half-angle is 0.06, 0.12 and 0.18 and the bend -0.12, 0 and 0.12. The bend is applied only
    // at the far end, while the control points at half length keep the straight angle, and that is
    // what curves the sides.
    for (int k = 0; k < 3; ++k) {
        double spread = 0.06 + 0.06 * k, bend = 0.12 * (k - 1);
        cairo_move_to(cr, cx, cy);
        cairo_curve_to(cr, cx + std::cos(ang - spread) * len * 0.5, cy + std::sin(ang - spread) * len * 0.5,
                       cx + std::cos(ang - spread + bend) * len, cy + std::sin(ang - spread + bend) * len,
                       cx + std::cos(ang - spread + bend) * len, cy + std::sin(ang - spread + bend) * len);
        cairo_line_to(cr, cx + std::cos(ang + spread + bend) * len, cy + std::sin(ang + spread + bend) * len);
        cairo_curve_to(cr, cx + std::cos(ang + spread + bend) * len, cy + std::sin(ang + spread + bend) * len,
                       cx + std::cos(ang + spread) * len * 0.5, cy + std::sin(ang + spread) * len * 0.5, cx, cy);
        // The fade follows the middle line of the tail, from 0.8 at the head to clear at full
        // length, for all three fans. Their edges therefore melt away at about the same distance
        // in spite of the different bends.
        Pattern tail(cairo_pattern_create_linear(cx, cy, cx + std::cos(ang) * len, cy + std::sin(ang) * len));
        Rgb c = k == 1 ? hex(0xd8f0ff) : (k == 0 ? hex(0x9ad0ff) : hex(0xffe0b0));
        cairo_pattern_add_color_stop_rgba(tail.get(), 0, c.r, c.g, c.b, 0.8);
        cairo_pattern_add_color_stop_rgba(tail.get(), 1, c.r, c.g, c.b, 0);
        cairo_set_source(cr, tail.get());
        cairo_fill(cr);
    }
    glow(cr, cx, cy, 40, hex(0xe0f4ff), 0.8);
    drawRound(cr, cx, cy, [&] { twinkle(cr, 0, 0, 12, hex(0xffffff), 1); });
    // Mountains and a lake that mirrors the comet, pines on the shore.
    auto peaks = ridgeLine(rng, kSide, 5, horizon, 110, 0.5);
    // The mountains are filled only to two below the horizon, where the lake begins. The variable
    // shore repeats that offset so that no gap opens between them.
    fillRidge(cr, peaks, kSide, horizon + 2, false, hex(0x1a2038), hex(0x10142a));
    double shore = horizon + 2;
    fillVertical(cr, 0, shore, kSide, kSide - shore, {{0, shade(lows[variant % 3], -0.2)}, {1, hex(0x050814)}});
    for (int i = 0; i < 30; ++i) {
        // The streaks drift sideways as they come nearer, in the direction of the tail. For ang =
        // 2.7 the cosine is about -0.9, so a streak 100 below the shore is centred some 36 to the
        // left of the comet.
        double y = shore + rng.range(4, 100), x = cx + std::cos(ang) * (y - shore) * 0.4 + rng.range(-30, 30);
        cairo_rectangle(cr, x, y, rng.range(8, 30), 1.5);
        setColor(cr, hex(0xd8f0ff), 0.5);
        cairo_fill(cr);
    }
    for (int i = 0; i < 30; ++i) {
        // Squaring t gathers most of the pines near the far shore and lets a few stand large in
        // front. At t = 0.5 a tree stands 48 below the shore and is 50 high; at t = 1 it is 168
        // below and 110 high. Half of the draws are dropped, so about 15 remain.
        double t = rng.uniform(), x = rng.uniform() * kSide, y = shore + 8 + t * t * 40;
        if (rng.chance(0.5)) continue;
        pine(cr, x, y + 120 * t * t, 30 + 80 * t * t, hex(0x0a0f1a), hex(0x05070c));
    }
    auto bank = rollingLine(rng, kSide, 32, kSide - 30, 14, 2);
    fillRidge(cr, bank, kSide, kSide, true, hex(0x151a24), hex(0x080a10));
    // Someone watching with a telescope.
    double px = rng.range(80, 160), py = ridgeAt(bank, kSide, px) + 2;
    cairo_move_to(cr, px + 20, py);
    cairo_line_to(cr, px + 30, py - 30);
    cairo_line_to(cr, px + 40, py);
    setColor(cr, hex(0x202430));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_move_to(cr, px + 22, py - 36);
    cairo_line_to(cr, px + 52, py - 48);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    roundedRect(cr, px - 6, py - 40, 14, 40, 6);
    setColor(cr, hex(0x202430));
    cairo_fill(cr);
    roundPath(cr, px + 1, py - 48, 7);
    cairo_fill(cr);
}

// The sky is laid down first, the light is added on top, and only then the snow, trees and cabin,
// which cut off what hangs below the horizon. A last thin wash ties the snow to the colour of the
// curtains.
void auroraScene(cairo_t* cr, Random& rng, int, int variant) {
    static const double hues[][2] = {{140, 300}, {120, 180}, {160, 330}};
    if (variant == 2) mirror(cr);
    double horizon = rng.range(330, 360);
    groundNight(cr, rng, hex(0x040a1a), hex(0x103048), horizon, false);
    // Curtains of light: many vertical strokes hanging from a wavy line, fading upwards.
    for (int band = 0; band < 3; ++band) {
        double base = rng.range(150, 280), amp = rng.range(20, 50), phase = rng.range(0, 6.28);
        double hue = band == 2 ? hues[variant % 3][1] : hues[variant % 3][0] + rng.range(-15, 15);
        // Each curtain is built from strips 2.4 wide set 2.2 apart; the small overlap hides the
        // seams. Two sine waves of different length place the foot, and the random height of every
        // strip makes the ragged upper edge. With a side of 512 this comes to about 250 strips a
        // band.
        for (double x = -20; x < kSide + 20; x += 2.2) {
            double y = base + amp * std::sin(x / 70 + phase) + 18 * std::sin(x / 23 + phase * 2);
            double h = rng.range(70, 170) * (band == 2 ? 0.6 : 1);
            // The gradient has to be made anew for each strip because its ends follow that strip's
            // top and foot. It is clear at the top, strongest at the foot, and shifts 40 degrees
            // in hue over the last fifth.
            Pattern p(cairo_pattern_create_linear(0, y - h, 0, y));
            Rgb c = hsv(hue, 0.7, 1.0), foot = hsv(hue + 40, 0.6, 1.0);
            cairo_pattern_add_color_stop_rgba(p.get(), 0, c.r, c.g, c.b, 0);
            cairo_pattern_add_color_stop_rgba(p.get(), 0.8, c.r, c.g, c.b, 0.3);
            cairo_pattern_add_color_stop_rgba(p.get(), 1, foot.r, foot.g, foot.b, 0.45);
            cairo_rectangle(cr, x, y - h, 2.4, h);
            cairo_set_source(cr, p.get());
            cairo_fill(cr);
        }
    }
    // Snow fields and snowy pines, a cabin with a warm window.
    auto hills = rollingLine(rng, kSide, 48, horizon, 24, 2);
    fillRidge(cr, hills, kSide, kSide, true, hex(0x8aa0c8), hex(0x4a5a80));
    for (int i = 0; i < 40; ++i) {
        // The same t lowers the tree and enlarges it, from 20 high at the ridge to 90 in front.
        // The white triangle covers the top fifth of the height, and its half-width of 0.12h
        // scales with the tree.
        double t = rng.uniform(), x = rng.uniform() * kSide, y = ridgeAt(hills, kSide, x) + 4 + t * 120;
        double h = 20 + 70 * t;
        pine(cr, x, y, h, hex(0x14283a), hex(0x0a141e));
        cairo_move_to(cr, x, y - h);
        cairo_line_to(cr, x + h * 0.12, y - h * 0.8);
        cairo_line_to(cr, x - h * 0.12, y - h * 0.8);
        cairo_close_path(cr);
        setColor(cr, hex(0xd8e4f4), 0.9);
        cairo_fill(cr);
    }
    auto front = rollingLine(rng, kSide, 32, kSide - 50, 16, 2);
    fillRidge(cr, front, kSide, kSide, true, hex(0xb8c8e8), hex(0x7888b0));
    double cx = rng.range(300, 400);
    // The ground is looked up 40 to the right of cx, half of the 80 passed as the size, and the
    // cottage is set 6 lower so that its base does not float where the snow slopes.
    cottage(cr, cx, ridgeAt(front, kSide, cx + 40) + 6, 80, hex(0x9a6a4a), hex(0xe0e8f4), true);
    // The aurora's glow on the snow.
    Pattern sheen(cairo_pattern_create_linear(0, horizon, 0, kSide));
    Rgb g = hsv(hues[variant % 3][0], 0.6, 1.0);
    cairo_pattern_add_color_stop_rgba(sheen.get(), 0, g.r, g.g, g.b, 0.2);
    cairo_pattern_add_color_stop_rgba(sheen.get(), 1, g.r, g.g, g.b, 0.05);
    cairo_rectangle(cr, 0, horizon - 30, kSide, kSide);
    cairo_set_source(cr, sheen.get());
    cairo_fill(cr);
}

// The main galaxy is drawn as if seen face on, inside a frame that is turned and then squashed to
// 0.62 of its height, so the spiral itself needs no perspective. The restore has to come before
// the companion and the foreground stars, which are placed in picture coordinates.
void galaxyScene(cairo_t* cr, Random& rng, int, int variant) {
    static const double hues[][2] = {{250, 300}, {200, 30}, {320, 260}};
    if (variant == 1) mirror(cr);
    // Dark space with only faint far gas, so the galaxy itself is what the eye finds.
    fillVertical(cr, 0, 0, kSide, kSide, {{0, hex(0x02030c)}, {1, hex(0x0a0a1e)}});
    for (int i = 0; i < 10; ++i)
        glow(cr, rng.uniform() * kSide, rng.uniform() * kSide, rng.range(50, 120), hsv(hues[variant % 3][0] + rng.range(-30, 30), 0.6, 0.5), 0.18);
    starField(cr, 0, 0, kSide, kSide, 220, rng);
    double gx = rng.range(240, 270), gy = rng.range(230, 260), size = 235, tilt = rng.range(-0.5, -0.3);
    cairo_save(cr);
    cairo_translate(cr, gx, gy);
    cairo_rotate(cr, tilt);
    cairo_scale(cr, 1, 0.62);
    glow(cr, 0, 0, size * 1.15, hex(0x8090c0), 0.45);
    // Two arms winding out from a bar: a band of old gold stars near the core, young blue
    // stars, pink knots of new stars and dark dust lanes on their inner edges further out.
    auto armAt = [&](int arm, double t, double& x, double& y) {
        double a = arm * M_PI + t * 4.6, d = size * (0.1 + 0.9 * t);
        x = std::cos(a) * d;
        y = std::sin(a) * d;
    };
    for (int arm = 0; arm < 2; ++arm) {
        // These soft blobs give the arm its body before the single stars go on. They shrink from
        // about 56 at the core to 33 at the tip and turn from gold to blue at t = 0.3, the same
        // limit the stars below use.
        for (int i = 0; i < 70; ++i) {
            double t = i / 70.0, x, y;
            armAt(arm, t, x, y);
            glow(cr, x, y, size * (0.24 - 0.1 * t), t < 0.3 ? hex(0xffe0a0) : hex(0x90b0ff), 0.28);
        }
        for (int i = 0; i < 1800; ++i) {
            double t = rng.uniform(), x, y;
            armAt(arm, t + rng.range(-0.03, 0.03), x, y);
            // Stars scatter more widely as the arm leaves the core: up to 11 on each side at t = 0
            // and nearly 40 at t = 1. The scatter is added to x and y after the point on the arm
            // is found, so it is a square around that point.
            double spread = size * 0.12 * (0.4 + t);
            x += rng.range(-spread, spread);
            y += rng.range(-spread, spread);
            Rgb c = t < 0.3 ? hex(0xfff0d0) : (rng.chance(0.7) ? hex(0xc8dcff) : hex(0xffffff));
            cairo_arc(cr, x, y, rng.range(0.6, 1.8), 0, 2 * M_PI);
            setColor(cr, c, rng.range(0.5, 1.0));
            cairo_fill(cr);
        }
        for (int i = 0; i < 26; ++i) {
            double t = rng.range(0.35, 0.95), x, y;
            armAt(arm, t, x, y);
            glow(cr, x, y, rng.range(6, 12), hex(0xff70b0), 0.8);
        }
        cairo_new_path(cr);
        for (int i = 0; i <= 40; ++i) {
            double t = 0.2 + 0.7 * i / 40.0, x, y;
            armAt(arm, t - 0.05, x, y);
            if (i) cairo_line_to(cr, x, y);
            else cairo_move_to(cr, x, y);
        }
        setColor(cr, hex(0x1a1010), 0.35);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
    // The core comes after both arms so that its brightness covers the place where they meet,
    // first a wide warm glow and then a small white one.
    glow(cr, 0, 0, size * 0.4, hex(0xffe8b0), 0.85);
    glow(cr, 0, 0, size * 0.16, hex(0xffffff), 1.0);
    cairo_restore(cr);
    // A small companion galaxy, and bright foreground stars with spikes.
    cairo_save(cr);
    cairo_translate(cr, rng.range(60, 120), rng.range(420, 470));
    cairo_rotate(cr, 0.6);
    cairo_scale(cr, 1, 0.4);
    glow(cr, 0, 0, 46, hex(0xd0d8ff), 0.7);
    glow(cr, 0, 0, 14, hex(0xffffff), 1);
    cairo_restore(cr);
    for (int i = 0; i < 5; ++i) twinkle(cr, rng.range(20, 490), rng.range(20, 490), rng.range(8, 14), hsv(rng.range(0, 360), 0.2, 1), 1);
}

// Planet, cloud streaks and the rising sun are finished before the station is drawn in its own
// turned frame. Variant 1 is handled apart from the palette: it alone gets the red planet with
// matching halo and clouds.
void stationScene(cairo_t* cr, Random& rng, int, int variant) {
    static const double hues[][2] = {{220, 260}, {260, 200}, {200, 300}};
    if (variant == 2) mirror(cr);
    deepSpace(cr, rng, hues[variant % 3][0], hues[variant % 3][1], 240);
    // A planet below, its limb lit by a rising sun.
    double px = 256, py = rng.range(720, 780), pr = rng.range(400, 440);
    bool red = variant == 1;
    drawRound(cr, px, py, [&] {
        glow(cr, 0, 0, pr * 1.15, red ? hex(0xffa070) : hex(0x7ac0ff), 0.55);
        cairo_arc(cr, 0, 0, pr, 0, 2 * M_PI);
        Pattern p(cairo_pattern_create_radial(0, -pr * 0.7, pr * 0.1, 0, 0, pr));
        if (red) addStops(p.get(), {{0, hex(0xe89060)}, {1, hex(0x6a2a18)}});
        else addStops(p.get(), {{0, hex(0x4aa0e8)}, {1, hex(0x0a2a5a)}});
        cairo_set_source(cr, p.get());
        cairo_fill(cr);
    });
    for (int i = 0; i < 16; ++i) {
        // The streaks start 20 below the top of the planet so that they lie on its face. Away from
        // the middle the limb curves down, so the upper bound of 160 only limits how deep they go.
        double x = rng.range(0, kSide), y = py - pr * kRound + rng.range(20, 160), w = rng.range(40, 140);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, w, rng.range(4, 10));
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        setColor(cr, red ? hex(0xf0c0a0) : hex(0xffffff), 0.35);
        cairo_fill(cr);
    }
    double sx = rng.range(60, 140);
    drawRound(cr, sx, py - pr * kRound + 6, [&] { sun(cr, 0, 0, 16, hex(0xffffff), hex(0xfff0c0), true); });
    // The station: a truss, modules, and wide solar wings.
    double cx = rng.range(240, 300), cy = rng.range(170, 220), turn = rng.range(-0.35, 0.05);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, turn);
    cairo_rectangle(cr, -210, -5, 420, 10);
    setColor(cr, hex(0xb8b8c0));
    cairo_fill(cr);
    // Thirty diagonals of 14 cover the truss of 420 exactly. They are collected in one path and
    // stroked together over the filled beam.
    for (double x = -210; x < 210; x += 14) {
        cairo_move_to(cr, x, -5);
        cairo_line_to(cr, x + 14, 5);
    }
    setColor(cr, hex(0x70707a));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    for (int side : {-1, 1}) {
        for (int k = 0; k < 2; ++k) {
            // The left wing needs the extra 60 because a rectangle is given by its left edge. For
            // k = 0 and 1 the panels start at 70 and 145 on the right, and at -130 and -205 on the
            // left, which makes both sides mirror each other.
            double x0 = side * (70 + k * 75) - (side < 0 ? 60 : 0);
            for (int up : {-1, 1}) {
                // The upper row spans -95 to -10 and the lower one 10 to 95, so each leaves a gap
                // of 5 to the truss, which is 5 thick on either side of the axis.
                double y0 = up < 0 ? -95 : 10;
                cairo_rectangle(cr, x0, y0, 60, 85);
                Pattern panel(cairo_pattern_create_linear(x0, y0, x0 + 60, y0 + 85));
                addStops(panel.get(), {{0, hex(0x3a5ab8)}, {0.5, hex(0x1a2a70)}, {1, hex(0x4a70c8)}});
                cairo_set_source(cr, panel.get());
                cairo_fill(cr);
                for (int g = 1; g < 4; ++g) {
                    cairo_move_to(cr, x0 + g * 15, y0);
                    cairo_line_to(cr, x0 + g * 15, y0 + 85);
                }
                for (int g = 1; g < 6; ++g) {
                    cairo_move_to(cr, x0, y0 + g * 14);
                    cairo_line_to(cr, x0 + 60, y0 + g * 14);
                }
                setColor(cr, hex(0xd8c880), 0.5);
                cairo_stroke(cr);
            }
        }
    }
    for (int i = 0; i < 3; ++i) {
        double x = -50 + i * 40;
        roundedRect(cr, x - 18, -22, 36, 44, 12);
        Pattern mod(cairo_pattern_create_linear(0, -22, 0, 22));
        addStops(mod.get(), {{0, hex(0xffffff)}, {0.5, hex(0xd8d8dc)}, {1, hex(0x8a8a94)}});
        cairo_set_source(cr, mod.get());
        cairo_fill(cr);
    }
    roundedRect(cr, 70, -12, 50, 24, 10);
    setColor(cr, hex(0xe8d8a0));
    cairo_fill(cr);
    for (int i = 0; i < 4; ++i) {
        cairo_arc(cr, -60 + i * 30, 0, 3, 0, 2 * M_PI);
        setColor(cr, hex(0x3a6ab8));
        cairo_fill(cr);
    }
    cairo_restore(cr);
    twinkle(cr, cx - 30, cy - 10, 10, hex(0xfff8e0), 1);
    // A small ship coming in to dock, far off.
    cairo_save(cr);
    cairo_translate(cr, rng.range(380, 470), rng.range(300, 360));
    cairo_rotate(cr, -0.9);
    rocket(cr, 0, 0, 40, hex(0xf2f2f5), hex(0x3a8ad8), true);
    cairo_restore(cr);
}

// The star trails may run anywhere in the picture, as the ridge and summit are painted over their
// lower part. The main dome stands on the summit line, and the small dome and the lamps are placed
// from it.
void observatoryScene(cairo_t* cr, Random& rng, int, int variant) {
    static const Rgb lows[] = {hex(0x203a68), hex(0x6a3a60), hex(0x1a4a58)};
    if (variant == 1) mirror(cr);
    double horizon = rng.range(330, 360);
    paintSky(cr, hex(0x03061a), lows[variant % 3], horizon, 256, horizon, shade(lows[variant % 3], 0.2), 0.3);
    // Star trails: arcs round the pole star, drawn round for the board.
    double polex = rng.range(140, 380), poley = rng.range(60, 130);
    drawRound(cr, polex, poley, [&] {
        for (int i = 0; i < 160; ++i) {
            // The radius goes up to 560, enough to reach the far corners from any place the pole
            // star may take. All arcs share one centre and cover 0.4 to 0.9 radians, as if exposed
            // for a similar time. Stroking after each arc empties the path, so no line joins one
            // trail to the next.
            double r = rng.range(8, 560), a0 = rng.range(0, 2 * M_PI), sweep = rng.range(0.4, 0.9);
            cairo_arc(cr, 0, 0, r, a0, a0 + sweep);
            Rgb c = rng.pick(std::vector<Rgb>{hex(0xffffff), hex(0xfff3c4), hex(0xcfe3ff), hex(0xffd6e8)});
            setColor(cr, c, rng.range(0.3, 0.8));
            cairo_set_line_width(cr, rng.range(0.6, 1.8));
            cairo_stroke(cr);
        }
    });
    twinkle(cr, polex, poley, 7, hex(0xffffff), 1);
    // The mountain top with the domes.
    auto ridge = ridgeLine(rng, kSide, 5, horizon, 60, 0.45);
    fillRidge(cr, ridge, kSide, kSide, false, hex(0x1a1e30), hex(0x0a0c16));
    auto summit = rollingLine(rng, kSide, 32, horizon + 60, 18, 2);
    fillRidge(cr, summit, kSide, kSide, true, hex(0x2a2e40), hex(0x101220));
    double dx = rng.range(200, 300), dy = ridgeAt(summit, kSide, dx) + 4, dr = rng.range(70, 85);
    // The wall is 0.6 of the dome's radius high and the dome's centre is set on its upper edge, so
    // the two values of dr * 0.6 must stay equal. The extra 2 at the foot hides the joint with the
    // ground.
    cairo_rectangle(cr, dx - dr, dy - dr * 0.6, dr * 2, dr * 0.6 + 2);
    Pattern wall(cairo_pattern_create_linear(dx - dr, 0, dx + dr, 0));
    addStops(wall.get(), {{0, hex(0xd8dce8)}, {1, hex(0x7a7e90)}});
    cairo_set_source(cr, wall.get());
    cairo_fill(cr);
    drawRound(cr, dx, dy - dr * 0.6, [&] {
        // With y pointing down, the angles from pi to 2 pi make the upper half of the circle, and
        // closing the path draws the flat base.
        cairo_arc(cr, 0, 0, dr, M_PI, 2 * M_PI);
        cairo_close_path(cr);
        Pattern dome(cairo_pattern_create_radial(-dr * 0.3, -dr * 0.6, dr * 0.1, 0, 0, dr));
        addStops(dome.get(), {{0, hex(0xffffff)}, {1, hex(0x8a90a8)}});
        cairo_set_source(cr, dome.get());
        cairo_fill(cr);
        // The open slit, lit from inside, and the telescope pointing at the sky.
        cairo_rectangle(cr, -dr * 0.16, -dr, dr * 0.32, dr);
        setColor(cr, hex(0x2a2018));
        cairo_fill(cr);
        glow(cr, 0, -dr * 0.4, dr * 0.5, hex(0xffb050), 0.5);
        cairo_save(cr);
        // The tube is drawn upwards from the origin, then leaned half a radian to the left by the
        // negative turn. Its pivot is inside the dome, a little above the base, so it appears to
        // come out through the lit slit.
        cairo_translate(cr, 0, -dr * 0.35);
        cairo_rotate(cr, -0.5);
        cairo_rectangle(cr, -dr * 0.07, -dr * 0.8, dr * 0.14, dr * 0.8);
        setColor(cr, hex(0xc8c8d0));
        cairo_fill(cr);
        cairo_restore(cr);
    });
    cairo_rectangle(cr, dx - 10, dy - 26, 20, 26);
    setColor(cr, hex(0xffcf70));
    cairo_fill(cr);
    glow(cr, dx, dy - 10, 40, hex(0xffb050), 0.5);
    // A smaller dome beside it and a path with lamps.
    double sx = dx + (rng.chance(0.5) ? -150 : 140), sy = ridgeAt(summit, kSide, sx) + 4;
    cairo_rectangle(cr, sx - 30, sy - 20, 60, 22);
    setColor(cr, hex(0xa8acb8));
    cairo_fill(cr);
    drawRound(cr, sx, sy - 20, [&] {
        cairo_arc(cr, 0, 0, 30, M_PI, 2 * M_PI);
        cairo_close_path(cr);
        setColor(cr, hex(0xc8ccd8));
        cairo_fill(cr);
    });
    for (int i = 0; i < 6; ++i) {
        // The lamps run from just below the door at t = 0 to 10 above the lower edge at t = 1. The
        // sideways shift is drawn afresh for each lamp and grows with t, so the first sits near
        // the door and the later ones spread out.
        double t = i / 5.0, x = dx - 40 + t * (rng.range(-200, 200)), y = dy + 10 + t * (kSide - dy - 20);
        glow(cr, x, y, 12, hex(0xff7040), 0.8);
    }
}

// Builds the sky with its meteors, then covers the lower part with two layers of ground. The camp
// is placed last, from tx and ty: the campfire stands 120 to 180 to the right of the tent and 10
// lower.
void meteorScene(cairo_t* cr, Random& rng, int, int variant) {
    static const Rgb lows[] = {hex(0x1a3a6a), hex(0x3a2a6a), hex(0x0a3a50)};
    if (variant == 2) mirror(cr);
    double horizon = rng.range(340, 370);
    groundNight(cr, rng, hex(0x040818), lows[variant % 3], horizon, true);
    // Shooting stars, all from one point of the sky.
    double rx = rng.range(350, 460), ry = rng.range(30, 90);
    for (int i = 0; i < 14; ++i) {
        // Every meteor lies on a ray from (rx, ry). Angles between 1.9 and 2.9 radians point down
        // and to the left, d0 is how far from that point the streak starts, and the two ends share
        // the angle, which makes all streaks spread from one spot.
        double a = rng.range(1.9, 2.9), d0 = rng.range(30, 200), len = rng.range(40, 110);
        double x0 = rx + std::cos(a) * d0, y0 = ry + std::sin(a) * d0;
        double x1 = x0 + std::cos(a) * len, y1 = y0 + std::sin(a) * len;
        // Streaks ending lower than 20 above the horizon are dropped and not redrawn, so 14 is the
        // most that can appear.
        if (y1 > horizon - 20) continue;
        Pattern p(cairo_pattern_create_linear(x0, y0, x1, y1));
        // The start is clear and the outer end nearly solid, so the streak brightens in its
        // direction of flight; the small glow at (x1, y1) marks the head.
        cairo_pattern_add_color_stop_rgba(p.get(), 0, 1, 1, 1, 0);
        cairo_pattern_add_color_stop_rgba(p.get(), 1, 1, 1, 0.9, 0.95);
        cairo_move_to(cr, x0, y0);
        cairo_line_to(cr, x1, y1);
        cairo_set_source(cr, p.get());
        cairo_set_line_width(cr, rng.range(1.2, 2.8));
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        glow(cr, x1, y1, 6, hex(0xffffff), 0.8);
    }
    // Hills and trees in silhouette, a glowing tent and a campfire in the meadow.
    auto hills = rollingLine(rng, kSide, 48, horizon, 30, 3);
    fillRidge(cr, hills, kSide, kSide, true, hex(0x141c30), hex(0x0a0e18));
    for (int i = 0; i < 14; ++i) {
        double x = rng.uniform() * kSide;
        if (rng.chance(0.5)) pine(cr, x, ridgeAt(hills, kSide, x) + 4, rng.range(30, 70), hex(0x080c16), hex(0x05070c));
        else treeRound(cr, x, ridgeAt(hills, kSide, x) + 4, rng.range(30, 60), hex(0x0a1018), hex(0x05070c), rng);
    }
    auto meadowLine = rollingLine(rng, kSide, 32, horizon + 70, 14, 2);
    fillRidge(cr, meadowLine, kSide, kSide, true, hex(0x1a2a30), hex(0x0c141a));
    grassTufts(cr, 0, horizon + 60, kSide, kSide - horizon, 120, hex(0x2a4038), rng);
    double tx = rng.range(90, 200), ty = rng.range(460, 480), tw = 110;
    glow(cr, tx, ty - 20, 120, hex(0xffa040), 0.35);
    cairo_move_to(cr, tx - tw / 2, ty);
    cairo_line_to(cr, tx, ty - tw * 0.62);
    cairo_line_to(cr, tx + tw / 2, ty);
    cairo_close_path(cr);
    Pattern tent(cairo_pattern_create_linear(tx - tw / 2, 0, tx + tw / 2, 0));
    addStops(tent.get(), {{0, hex(0xffb050)}, {0.5, hex(0xf08a30)}, {1, hex(0xa04a20)}});
    cairo_set_source(cr, tent.get());
    cairo_fill(cr);
    cairo_move_to(cr, tx - 10, ty);
    cairo_line_to(cr, tx, ty - tw * 0.45);
    cairo_line_to(cr, tx + 10, ty);
    cairo_close_path(cr);
    setColor(cr, hex(0xffe0a0));
    cairo_fill(cr);
    double fx = tx + rng.range(120, 180), fy = ty + 10;
    glow(cr, fx, fy - 10, 70, hex(0xff8020), 0.6);
    // The three flames are painted from the outside in: red, orange, pale yellow. Each step of k
    // narrows the foot by 4 on both sides and lowers the tip by 6, so the earlier colour stays
    // visible around the later one.
    for (int k = 0; k < 3; ++k) {
        cairo_move_to(cr, fx - 12 + k * 4, fy);
        cairo_curve_to(cr, fx - 14 + k * 8, fy - 14, fx - 2 + k * 4, fy - 22, fx - 4 + k * 6, fy - 34 + k * 6);
        cairo_curve_to(cr, fx + 6 + k * 2, fy - 20, fx + 10, fy - 10, fx + 12 - k * 4, fy);
        cairo_close_path(cr);
        setColor(cr, k == 2 ? hex(0xfff0a0) : (k ? hex(0xffb030) : hex(0xf05020)));
        cairo_fill(cr);
    }
    // The sign of side swaps which end is higher, so the two logs cross in a flat X. They come
    // after the flames and cover the foot of the fire.
    for (int side : {-1, 1}) {
        cairo_move_to(cr, fx - 16, fy + 2 + side * 2);
        cairo_line_to(cr, fx + 16, fy + 2 - side * 2);
    }
    setColor(cr, hex(0x4a3020));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}


// ---- Scenes shown once each: every level of the quest its own subject. ----

// A small lit window of a house or a base.
void litWindow(cairo_t* cr, double x, double y, double w, double h) {
    // The pane is filled first and its glow laid over it, centred on the pane and sized by the
    // width alone, so a tall window does not get a larger halo.
    cairo_rectangle(cr, x, y, w, h);
    setColor(cr, hex(0xffd27a));
    cairo_fill(cr);
    glow(cr, x + w / 2, y + h / 2, w * 2.2, hex(0xffb050), 0.35);
}

// A six-wheeled rover, facing right, wheels on `groundY`.
void rover(cairo_t* cr, double x, double groundY, double s, Rgb body) {
    // Three wheels on the near side stand at -0.8s, 0 and +0.8s. They are painted before the body,
    // and all sizes are multiples of s, so the rover scales as a whole with groundY as its base.
    for (int i = 0; i < 3; ++i) {
        drawRound(cr, x - s * 0.8 + i * s * 0.8, groundY - s * 0.22, [&] {
            cairo_arc(cr, 0, 0, s * 0.22, 0, 2 * M_PI);
            setColor(cr, hex(0x1a1a20));
            cairo_fill(cr);
            cairo_arc(cr, 0, 0, s * 0.09, 0, 2 * M_PI);
            setColor(cr, hex(0x9a9aa4));
            cairo_fill(cr);
        });
    }
    cairo_move_to(cr, x - s * 1.05, groundY - s * 0.45);
    cairo_line_to(cr, x + s * 1.05, groundY - s * 0.45);
    cairo_line_to(cr, x + s * 0.95, groundY - s * 0.75);
    cairo_line_to(cr, x - s * 1.0, groundY - s * 0.75);
    cairo_close_path(cr);
    // The shading runs over exactly the height of the hull, lighter on top. The mast and dish that
    // follow begin at the hull's upper edge of 0.75s, so a change to that height has to be carried
    // over to them.
    Pattern p(cairo_pattern_create_linear(0, groundY - s * 0.75, 0, groundY - s * 0.45));
    addStops(p.get(), {{0, shade(body, 0.3)}, {1, shade(body, -0.3)}});
    cairo_set_source(cr, p.get());
    cairo_fill(cr);
    // The mast with its camera head, and a dish.
    cairo_rectangle(cr, x + s * 0.55, groundY - s * 1.35, s * 0.07, s * 0.6);
    setColor(cr, hex(0xd8d8e0));
    cairo_fill(cr);
    cairo_rectangle(cr, x + s * 0.42, groundY - s * 1.5, s * 0.34, s * 0.17);
    setColor(cr, hex(0xe8e8f0));
    cairo_fill(cr);
    cairo_move_to(cr, x - s * 0.6, groundY - s * 0.75);
    cairo_line_to(cr, x - s * 0.9, groundY - s * 1.15);
    cairo_line_to(cr, x - s * 0.3, groundY - s * 1.05);
    cairo_close_path(cr);
    setColor(cr, hex(0xc8ccd8));
    cairo_fill(cr);
    // Solar panel deck.
    cairo_rectangle(cr, x - s * 0.95, groundY - s * 0.82, s * 1.3, s * 0.07);
    setColor(cr, hex(0x2a3a7a));
    cairo_fill(cr);
}

// Dunes from `top` down, lit from the left: bands of sand, each with a bright crest.
void dunes(cairo_t* cr, Random& rng, double top, Rgb light, Rgb dark, int bands) {
    for (int i = 0; i < bands; ++i) {
        // The bands go from far to near, since each fills down to the lower edge and the next one
        // covers its lower part. With top 300, a side of 512 and five bands, the crests lie at
        // 300, 342, 385, 427 and 470. The max keeps a single band from dividing by zero and puts
        // it at top.
        double t = double(i) / std::max(bands - 1, 1), y = top + t * (kSide - top) * 0.8;
        auto line = rollingLine(rng, kSide, 40, y, 12 + 14 * t, 3);
        // Odd and even bands start with different shares of the two colours, 0.40 and 0.15, so
        // that neighbouring crests stay distinct. The foot of each band gets less of that contrast
        // towards the viewer.
        fillRidge(cr, line, kSide, kSide, true, mix(light, dark, 0.15 + 0.25 * (i % 2)), mix(light, dark, 0.75 - 0.2 * t));
    }
}

// The hues and layout are fixed, as the last two parameters are unused; only the random numbers
// vary the picture. The far hills cover the lower sky, and the nearer line, 70 further down,
// carries the cottages and the tower.
void crescentVillageScene(cairo_t* cr, Random& rng, int, int) {
    const double horizon = 330;
    groundNight(cr, rng, hex(0x0a1030), hex(0x3a4a7a), horizon, false);
    // The crescent: the moon's disc with the dark part cut away by the sky's colour.
    double mx = rng.range(330, 400), my = rng.range(110, 150), mr = 58;
    drawRound(cr, mx, my, [&] {
        glow(cr, 0, 0, mr * 2.4, hex(0xfff0c0), 0.35);
        cairo_arc(cr, 0, 0, mr, 0, 2 * M_PI);
        cairo_arc_negative(cr, mr * 0.42, -mr * 0.18, mr * 0.9, 2 * M_PI, 0);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        setColor(cr, hex(0xfff2c8));
        cairo_fill(cr);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    });
    twinkle(cr, mx - 110, my + 40, 9, hex(0xffffff), 1);
    // Hills, then the village on the near one, its windows lit.
    auto far = rollingLine(rng, kSide, 32, horizon, 18, 3);
    fillRidge(cr, far, kSide, kSide, true, hex(0x2a3560), hex(0x141a38));
    auto near = rollingLine(rng, kSide, 32, horizon + 70, 24, 2);
    fillRidge(cr, near, kSide, kSide, true, hex(0x3a4a3a), hex(0x101a14));
    for (int i = 0; i < 6; ++i) {
        // Six cottages are spaced 80 apart with a jitter of 15, so their order from left to right
        // holds. Odd ones stand 20 lower, which breaks the row into two depths on the slope.
        double x = 40 + i * 80 + rng.range(-15, 15), y = ridgeAt(near, kSide, x) + 14 + (i % 2) * 20;
        cottage(cr, x, y, rng.range(58, 78), hsv(rng.range(20, 50), 0.25, 0.5), hsv(rng.range(0, 20), 0.55, 0.45), true);
    }
    // A church tower in the middle with a lit clock.
    double tx = rng.range(220, 290), ty = ridgeAt(near, kSide, tx) + 10;
    cairo_rectangle(cr, tx - 18, ty - 150, 36, 150);
    setColor(cr, hex(0x4a4a5a));
    cairo_fill(cr);
    cairo_move_to(cr, tx - 24, ty - 150);
    cairo_line_to(cr, tx, ty - 215);
    cairo_line_to(cr, tx + 24, ty - 150);
    cairo_close_path(cr);
    setColor(cr, hex(0x2a2a3a));
    cairo_fill(cr);
    drawRound(cr, tx, ty - 125, [&] {
        cairo_arc(cr, 0, 0, 11, 0, 2 * M_PI);
        setColor(cr, hex(0xffe0a0));
        cairo_fill(cr);
    });
    litWindow(cr, tx - 6, ty - 80, 12, 20);
    // A lane of lamps down to the viewer.
    for (int i = 0; i < 5; ++i) glow(cr, 60 + i * 95 + rng.range(-20, 20), 470 + rng.range(-20, 20), 16, hex(0xffb060), 0.8);
}

// The bright band over the horizon is opaque and hides the sky behind it, so the stars are limited
// to the part above it: they end at horizon - 120 and the band begins at horizon - 90.
void eclipseScene(cairo_t* cr, Random& rng, int, int) {
    const double horizon = 380;
    paintSky(cr, hex(0x05081a), hex(0x2a3050), horizon, 256, horizon, hex(0xff8a40), 0.55);
    // A ring of twilight all round the horizon, as under totality.
    fillVertical(cr, 0, horizon - 90, kSide, 90, {{0, hex(0x2a3050)}, {0.7, hex(0xc86a40)}, {1, hex(0xffb060)}});
    starField(cr, 0, 0, kSide, horizon - 120, 60, rng);
    double ex = rng.range(220, 300), ey = rng.range(150, 190), r = 62;
    drawRound(cr, ex, ey, [&] {
        // The corona's streamers, then the black disc of the moon with a bead of sunlight.
        glow(cr, 0, 0, r * 3.2, hex(0xcfe0ff), 0.45);
        // Sixteen rays stand an eighth of pi apart, with a jitter small enough to keep their
        // order. Each is a triangle with its foot on the moon's rim and its tip 1.5 to 2.6 radii
        // out. The inner glow and the black disc go on afterwards, covering the feet so that the
        // rays seem to come from behind.
        for (int i = 0; i < 16; ++i) {
            double a = i * M_PI / 8 + rng.range(-0.15, 0.15), len = r * rng.range(1.5, 2.6);
            cairo_move_to(cr, std::cos(a - 0.12) * r, std::sin(a - 0.12) * r);
            cairo_line_to(cr, std::cos(a) * len, std::sin(a) * len);
            cairo_line_to(cr, std::cos(a + 0.12) * r, std::sin(a + 0.12) * r);
            cairo_close_path(cr);
            setColor(cr, hex(0xf0f4ff), 0.35);
            cairo_fill(cr);
        }
        glow(cr, 0, 0, r * 1.35, hex(0xffffff), 0.9);
        cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
        setColor(cr, hex(0x040408));
        cairo_fill(cr);
        // The bead sits at (0.7r, -0.7r), which is 0.99r from the centre, so just on the rim at
        // the upper right. It has to follow the black disc or it would be half covered.
        glow(cr, r * 0.7, -r * 0.7, r * 0.35, hex(0xffffff), 1);
    });
    // Watchers on a dark hill, and the valley beyond.
    auto far = ridgeLine(rng, kSide, 5, horizon, 35, 0.5);
    fillRidge(cr, far, kSide, kSide, false, hex(0x3a2a40), hex(0x1a1424));
    auto hill = rollingLine(rng, kSide, 32, horizon + 55, 20, 2);
    fillRidge(cr, hill, kSide, kSide, true, hex(0x1a1a22), hex(0x0a0a10));
    for (int i = 0; i < 7; ++i) {
        // The feet are set 6 below the hill's edge and everything else is measured up from y in
        // shares of h. The body ends at 0.43h and the legs begin at 0.45h, and the small overlap
        // leaves no gap between them.
        double x = 70 + i * 60 + rng.range(-10, 10), y = ridgeAt(hill, kSide, x) + 6, h = rng.range(38, 48);
        // A person: head, body, legs; about seven heads tall.
        setColor(cr, hex(0x050508));
        drawRound(cr, x, y - h + h / 14, [&] { cairo_arc(cr, 0, 0, h / 14 * 1.2, 0, 2 * M_PI); cairo_fill(cr); });
        cairo_rectangle(cr, x - h * 0.1, y - h * 0.85, h * 0.2, h * 0.42);
        cairo_rectangle(cr, x - h * 0.08, y - h * 0.45, h * 0.07, h * 0.45);
        cairo_rectangle(cr, x + h * 0.01, y - h * 0.45, h * 0.07, h * 0.45);
        cairo_fill(cr);
    }
    for (int i = 0; i < 8; ++i) glow(cr, rng.range(0, kSide), rng.range(450, 510), 14, hex(0xff9050), 0.6);
}

// The plain starts at 270 and the rover stands on it at a fixed height of 420. The tracks are
// computed from the rover's rx, so they begin at its rear wheel wherever it is placed.
void lunarRoverScene(cairo_t* cr, Random& rng, int, int) {
    fillVertical(cr, 0, 0, kSide, kSide, {{0, hex(0x000004)}, {1, hex(0x0a0a18)}});
    starField(cr, 0, 0, kSide, 300, 160, rng);
    // A half-lit earth low in the black sky.
    earth(cr, rng, rng.range(80, 140), rng.range(90, 130), 34, -0.4);
    craterGround(cr, rng, 270, hex(0xa8a4a0));
    double rx = rng.range(250, 320);
    rover(cr, rx, 420, 70, hex(0xe0e0e8));
    // Its tracks running back across the plain.
    for (int k = -1; k <= 1; k += 2) {
        // The two tracks start 12 apart and draw together towards the same point at 300, where the
        // offset k no longer appears. That gives the perspective of a trail leading back across
        // the plain.
        cairo_move_to(cr, rx - 70, 420 + k * 6);
        cairo_curve_to(cr, rx - 180, 400 + k * 5, rx - 260, 330 + k * 3, rx - 330, 300);
        setColor(cr, hex(0x3a3a40), 0.7);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
    }
    // The landing stage far behind.
    double lx = rng.range(380, 450);
    cairo_rectangle(cr, lx - 22, 282, 44, 20);
    setColor(cr, hex(0xd8b040));
    cairo_fill(cr);
    cairo_move_to(cr, lx - 30, 312); cairo_line_to(cr, lx - 18, 300);
    cairo_move_to(cr, lx + 30, 312); cairo_line_to(cr, lx + 18, 300);
    setColor(cr, hex(0xc0c0c8));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

// The sky is light, so no stars are drawn. The mesa meets the horizon at 250 and the dunes begin
// 30 lower, which leaves a strip of it in view between sky and sand.
void marsRoverScene(cairo_t* cr, Random& rng, int, int) {
    const double horizon = 250;
    paintSky(cr, hex(0xc89070), hex(0xe8b890), horizon, rng.range(100, 400), horizon - 40, hex(0xfff0d8), 0.4);
    // A small pale sun and a hazy mesa on the horizon.
    drawRound(cr, 370, 90, [&] { glow(cr, 0, 0, 40, hex(0xffffff), 0.6); cairo_arc(cr, 0, 0, 12, 0, 2 * M_PI); setColor(cr, hex(0xfff8f0)); cairo_fill(cr); });
    auto mesa = ridgeLine(rng, kSide, 4, horizon, 40, 0.3);
    fillRidge(cr, mesa, kSide, kSide, false, hex(0xa05a3a), hex(0x6a3020));
    dunes(cr, rng, horizon + 30, hex(0xe08a50), hex(0x6a2a14), 5);
    // Rocks strewn on the near ground.
    for (int i = 0; i < 26; ++i) {
        // Height on the picture and size both grow with t, from 3 at 330 to 17 at 500. The flat
        // foot and the curve over it make each rock sit on the sand.
        double t = rng.uniform(), x = rng.uniform() * kSide, y = 330 + t * 170, sz = 3 + 14 * t;
        cairo_move_to(cr, x - sz, y);
        cairo_curve_to(cr, x - sz, y - sz, x + sz, y - sz * 1.1, x + sz, y);
        cairo_close_path(cr);
        setColor(cr, mix(hex(0x5a2a18), hex(0xb06a40), rng.uniform()));
        cairo_fill(cr);
    }
    rover(cr, rng.range(160, 330), 440, 80, hex(0xf0e8e0));
}

// Sun, sky and clouds come before the dunes, which begin at the horizon and cover what lies below.
// The second sun is tied to the first, 130 to the right and 40 lower, so the pair keeps its
// spacing wherever ax falls.
void binarySunsetScene(cairo_t* cr, Random& rng, int, int) {
    const double horizon = 300;
    paintSky(cr, hex(0x3a5a9a), hex(0xffc070), horizon, 256, horizon, hex(0xffe0a0), 0.6);
    cloudBank(cr, rng, 60, 200, hex(0xffb0a0), 0.5, 0.5);
    // Two suns, one larger and yellow, one smaller and orange, close to setting.
    double ax = rng.range(170, 220);
    drawRound(cr, ax, 210, [&] { glow(cr, 0, 0, 110, hex(0xfff0b0), 0.6); cairo_arc(cr, 0, 0, 38, 0, 2 * M_PI); setColor(cr, hex(0xfffbe0)); cairo_fill(cr); });
    drawRound(cr, ax + 130, 250, [&] { glow(cr, 0, 0, 70, hex(0xffa050), 0.6); cairo_arc(cr, 0, 0, 24, 0, 2 * M_PI); setColor(cr, hex(0xffc080)); cairo_fill(cr); });
    // A desert world: dunes and a domed farmstead with its moisture towers.
    dunes(cr, rng, horizon, hex(0xe8b080), hex(0x7a4a30), 5);
    double hx = rng.range(90, 160), hy = 400;
    drawRound(cr, hx, hy, [&] {
        cairo_arc(cr, 0, 0, 60, M_PI, 2 * M_PI);
        cairo_close_path(cr);
        Pattern p(cairo_pattern_create_linear(-60, 0, 60, 0));
        addStops(p.get(), {{0, hex(0xfff0e0)}, {1, hex(0x9a8070)}});
        cairo_set_source(cr, p.get());
        cairo_fill(cr);
        cairo_rectangle(cr, -14, -24, 28, 24);
        setColor(cr, hex(0x3a2a2a));
        cairo_fill(cr);
    });
    for (int i = 0; i < 3; ++i) {
        double x = 290 + i * 65, y = 380 + i * 18;
        cairo_rectangle(cr, x - 5, y - 90, 10, 90);
        setColor(cr, hex(0x5a4a48));
        cairo_fill(cr);
        cairo_rectangle(cr, x - 14, y - 96, 28, 12);
        setColor(cr, hex(0xc8b8b0));
        cairo_fill(cr);
    }
    // Long shadows towards the viewer.
    for (int i = 0; i < 3; ++i) {
        // Each shadow is a triangle with its point at the left foot of a tower: 285 + 65i is the
        // tower's centre less half its width of 10. The near ends are only 40 apart against 65 at
        // the top, so the shadows lean further left from tower to tower. The numbers repeat those
        // of the loop above and must change with them.
        cairo_move_to(cr, 285 + i * 65, 380 + i * 18);
        cairo_line_to(cr, 250 + i * 40, 512);
        cairo_line_to(cr, 270 + i * 40, 512);
        cairo_close_path(cr);
        setColor(cr, hex(0x3a2018), 0.35);
        cairo_fill(cr);
    }
}

// The hole depends on a strict order: whole disc, arc over the top, bright ring, black circle, and
// last the near half of the disc in front. Put earlier, that last arc would vanish behind the
// black.
void blackHoleScene(cairo_t* cr, Random& rng, int, int) {
    fillVertical(cr, 0, 0, kSide, kSide, {{0, hex(0x02020a)}, {1, hex(0x0a0418)}});
    for (int i = 0; i < 12; ++i) glow(cr, rng.uniform() * kSide, rng.uniform() * kSide, rng.range(60, 140), hsv(rng.range(200, 280), 0.6, 0.6), 0.2);
    starField(cr, 0, 0, kSide, kSide, 260, rng);
    double cx = 256, cy = rng.range(240, 280), r = 62;
    // The glowing disc seen nearly edge on, its far side bent up over the hole.
    drawRound(cr, cx, cy, [&] {
        glow(cr, 0, 0, r * 4, hex(0xff8030), 0.35);
        cairo_save(cr);
        cairo_scale(cr, 1, 0.28);
        for (int k = 0; k < 14; ++k) {
            // The radii shrink from 3.4r to about 1.2r in steps of 0.17r, while each line is 0.45r
            // wide, so the translucent rings overlap into one disc. The strokes are made inside
            // the squash, so their width is flattened too and the disc looks tilted.
            double rr = r * (3.4 - k * 0.17);
            cairo_arc(cr, 0, 0, rr, 0, 2 * M_PI);
            // The term k % 3 gives three levels of mix, which shows as light and dark grooves, and
            // the first term shifts them slowly inwards. The sum stays below 1: its largest value,
            // at k = 11, is about 0.76.
            setColor(cr, mix(hex(0xffe8c0), hex(0xc03010), k / 14.0 * 0.2 + (k % 3) * 0.3), 0.55);
            cairo_set_line_width(cr, r * 0.45);
            cairo_stroke(cr);
        }
        cairo_restore(cr);
        // The lensed far side: a bright arc over the top.
        cairo_arc(cr, 0, 0, r * 1.25, M_PI * 1.05, M_PI * 1.95);
        setColor(cr, hex(0xffd8a0), 0.85);
        cairo_set_line_width(cr, r * 0.22);
        cairo_stroke(cr);
        cairo_arc(cr, 0, 0, r * 1.05, 0, 2 * M_PI);
        setColor(cr, hex(0xfff4e0));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
        setColor(cr, hex(0x000000));
        cairo_fill(cr);
        // The near side of the disc in front of the hole.
        cairo_save(cr);
        cairo_scale(cr, 1, 0.28);
        // The angles from 0 to pi give only the lower half of the ellipse, the side nearer the
        // viewer. It crosses the black circle about 0.45r below the centre.
        cairo_arc(cr, 0, 0, r * 1.6, 0, M_PI);
        setColor(cr, hex(0xffb060), 0.9);
        cairo_set_line_width(cr, r * 0.5);
        cairo_stroke(cr);
        cairo_restore(cr);
    });
    // A jet straight up and down.
    for (int dir = -1; dir <= 1; dir += 2) {
        Pattern jet(cairo_pattern_create_linear(cx, cy, cx, cy + dir * 260));
        cairo_pattern_add_color_stop_rgba(jet.get(), 0, 0.6, 0.8, 1, 0.7);
        cairo_pattern_add_color_stop_rgba(jet.get(), 1, 0.6, 0.8, 1, 0);
        cairo_move_to(cr, cx - 5, cy);
        cairo_line_to(cr, cx - 22, cy + dir * 260);
        cairo_line_to(cr, cx + 22, cy + dir * 260);
        cairo_line_to(cr, cx + 5, cy);
        cairo_close_path(cr);
        cairo_set_source(cr, jet.get());
        cairo_fill(cr);
    }
}

// A lumpy rock: a polygon of jittered radius, lit from the upper left.
void asteroid(cairo_t* cr, Random& rng, double x, double y, double r, Rgb c) {
    // Eleven corners at even angles, each with a distance of 0.75 to 1.1 times r, give an outline
    // that cannot cross itself. The pits stay between -0.4r and 0.3r on both axes, so they lean
    // towards the lit side and away from the dark lower right.
    drawRound(cr, x, y, [&] {
        cairo_new_path(cr);
        const int n = 11;
        for (int k = 0; k < n; ++k) {
            double a = k * 2 * M_PI / n, rr = r * rng.range(0.75, 1.1);
            if (k == 0) cairo_move_to(cr, std::cos(a) * rr, std::sin(a) * rr);
            else cairo_line_to(cr, std::cos(a) * rr, std::sin(a) * rr);
        }
        cairo_close_path(cr);
        Pattern p(cairo_pattern_create_linear(-r, -r, r, r));
        addStops(p.get(), {{0, shade(c, 0.4)}, {0.55, c}, {1, shade(c, -0.7)}});
        cairo_set_source(cr, p.get());
        cairo_fill(cr);
        for (int k = 0; k < 3; ++k) {
            cairo_arc(cr, rng.range(-0.4, 0.3) * r, rng.range(-0.4, 0.3) * r, r * rng.range(0.1, 0.2), 0, 2 * M_PI);
            setColor(cr, shade(c, -0.4), 0.8);
            cairo_fill(cr);
        }
    });
}

// Small far rocks are painted before the nine big ones, and the ship comes last, so size and
// overlap both suggest depth. The light at the left edge agrees with the shading that asteroid
// gives each rock.
void asteroidBeltScene(cairo_t* cr, Random& rng, int, int) {
    fillVertical(cr, 0, 0, kSide, kSide, {{0, hex(0x04060e)}, {1, hex(0x101828)}});
    starField(cr, 0, 0, kSide, kSide, 200, rng);
    // The far sun lights the belt from the left.
    glow(cr, -40, 120, 260, hex(0xfff0c0), 0.6);
    // The belt runs diagonally: many small far rocks, a few big near ones.
    for (int i = 0; i < 90; ++i) {
        // The height follows x along a diagonal from 120 on the left to 340 on the right, with a
        // scatter of 60 on each side. That forms the band; the big rocks below ignore it and lie
        // anywhere.
        double t = rng.uniform(), x = t * kSide, y = 120 + t * 220 + rng.range(-60, 60);
        asteroid(cr, rng, x, y, rng.range(3, 9), hsv(rng.range(20, 40), 0.25, rng.range(0.45, 0.7)));
    }
    for (int i = 0; i < 9; ++i) {
        double x = rng.range(20, 490), y = rng.range(60, 480);
        asteroid(cr, rng, x, y, rng.range(18, 46), hsv(rng.range(15, 45), 0.3, rng.range(0.5, 0.75)));
    }
    // A prospecting ship with its lamps on.
    double sx = rng.range(280, 380), sy = rng.range(330, 400);
    cairo_move_to(cr, sx - 50, sy);
    cairo_line_to(cr, sx + 40, sy - 14);
    cairo_line_to(cr, sx + 55, sy);
    cairo_line_to(cr, sx + 40, sy + 14);
    cairo_close_path(cr);
    setColor(cr, hex(0xe8e0d0));
    cairo_fill(cr);
    cairo_rectangle(cr, sx - 62, sy - 8, 14, 16);
    setColor(cr, hex(0x8a8a98));
    cairo_fill(cr);
    glow(cr, sx - 66, sy, 22, hex(0x60c0ff), 0.9);
    glow(cr, sx + 56, sy, 30, hex(0xfff0c0), 0.6);
}

// The picture is split at 300: space above, cloud below, with the two fills meeting there. The
// satellite is drawn at the end in its own turned frame, so its parts are given around its centre.
void satelliteCloudsScene(cairo_t* cr, Random& rng, int, int) {
    // High above the cloud tops at sunrise: deep blue to black above, a bright sea of cloud below.
    fillVertical(cr, 0, 0, kSide, 300, {{0, hex(0x02040e)}, {0.75, hex(0x1a3a8a)}, {1, hex(0x7ab0f0)}});
    starField(cr, 0, 0, kSide, 180, 90, rng);
    fillVertical(cr, 0, 300, kSide, 212, {{0, hex(0xfff0e0)}, {1, hex(0xb8c8e0)}});
    for (int row = 0; row < 5; ++row) {
        double y = 310 + row * 45;
        // Start and spacing are random, so the rows do not line up. The factor 0.6 + 0.15 * row
        // makes clouds grow towards the viewer, from 54 to 96 in the first row to 108 to 192 in
        // the last, and rows are painted from far to near.
        for (double x = rng.range(-60, 0); x < kSide; x += rng.range(70, 120)) {
            cloud(cr, x, y + rng.range(-10, 10), rng.range(90, 160) * (0.6 + row * 0.15),
                  mix(hex(0xffffff), hex(0x98a8c8), rng.uniform() * 0.5 + row * 0.06), 0.9, rng);
        }
    }
    glow(cr, 60, 300, 180, hex(0xffc080), 0.6);
    // The satellite: body, two long panel wings, a dish.
    double x = rng.range(220, 300), y = rng.range(140, 190);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, rng.range(-0.3, -0.1));
    for (int side = -1; side <= 1; side += 2) {
        for (int k = 0; k < 3; ++k) {
            // Both wings hold three panels of 36 at a pitch of 38, which leaves a seam of 2. On
            // the right they start at 30, 68 and 106; on the left the step is counted with k + 1,
            // as the rectangle needs its left edge, which gives -68, -106 and -144.
            cairo_rectangle(cr, side > 0 ? 30 + k * 38 : -30 - (k + 1) * 38, -20, 36, 40);
            setColor(cr, k % 2 ? hex(0x2a4aa8) : hex(0x3a5ac0));
            cairo_fill(cr);
        }
        cairo_rectangle(cr, side > 0 ? 22 : -30, -2, 8, 4);
        setColor(cr, hex(0xc8c8d0));
        cairo_fill(cr);
    }
    cairo_rectangle(cr, -22, -28, 44, 56);
    Pattern foil(cairo_pattern_create_linear(-22, 0, 22, 0));
    addStops(foil.get(), {{0, hex(0xffe080)}, {0.5, hex(0xd8a020)}, {1, hex(0x8a5a10)}});
    cairo_set_source(cr, foil.get());
    cairo_fill(cr);
    drawRound(cr, 0, 40, [&] { cairo_arc(cr, 0, 0, 18, 0, M_PI); cairo_close_path(cr); setColor(cr, hex(0xf0f0f4)); cairo_fill(cr); });
    cairo_restore(cr);
}

// The sun's centre is far below the picture, so its disc shows as a broad arch. The grain and
// spots are drawn under a clip to that disc, and the clip is lifted before the loops, which have
// to rise beyond the limb.
void solarFlareScene(cairo_t* cr, Random& rng, int, int) {
    fillVertical(cr, 0, 0, kSide, kSide, {{0, hex(0x0a0208)}, {1, hex(0x200408)}});
    starField(cr, 0, 0, kSide, kSide, 80, rng, 0.6);
    // The sun's edge fills the lower part; its surface grainy and mottled.
    const double cx = 256, cy = 760, r = 520;
    drawRound(cr, cx, cy, [&] {
        glow(cr, 0, 0, r * 1.18, hex(0xff6a10), 0.7);
        cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
        Pattern p(cairo_pattern_create_radial(0, 0, r * 0.6, 0, 0, r));
        addStops(p.get(), {{0, hex(0xfff0a0)}, {0.8, hex(0xffa020)}, {1, hex(0xd04008)}});
        cairo_set_source(cr, p.get());
        cairo_fill(cr);
        cairo_save(cr);
        cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
        cairo_clip(cr);
        for (int i = 0; i < 220; ++i) {
            // The angles from 1.1 to 1.9 pi cover the upper side of the disc, the part that can be
            // seen, so few of the 220 grains are spent out of view.
            double a = rng.range(M_PI * 1.1, M_PI * 1.9), d = r * rng.range(0.55, 0.99);
            glow(cr, std::cos(a) * d, std::sin(a) * d, rng.range(8, 28), rng.chance(0.5) ? hex(0xfff4c0) : hex(0xa02808), 0.35);
        }
        // Two dark sunspots.
        for (int i = 0; i < 2; ++i) {
            double a = rng.range(M_PI * 1.3, M_PI * 1.7), d = r * 0.8;
            cairo_arc(cr, std::cos(a) * d, std::sin(a) * d, rng.range(10, 18), 0, 2 * M_PI);
            setColor(cr, hex(0x401004));
            cairo_fill(cr);
        }
        cairo_restore(cr);
        // Loops of glowing gas rising off the limb.
        for (int i = 0; i < 3; ++i) {
            double a = M_PI * (1.25 + i * 0.25) + rng.range(-0.05, 0.05), h = rng.range(90, 200), w = rng.range(0.06, 0.12);
            double x0 = std::cos(a - w) * r, y0 = std::sin(a - w) * r, x1 = std::cos(a + w) * r, y1 = std::sin(a + w) * r;
            // Both control points lie at the height r + h over the middle of the loop, shifted
            // sideways by the distance between the feet, which makes the loop bulge. The curve
            // itself reaches only about three quarters of the way: with h = 200 its top is some
            // 150 above the limb.
            double mx = std::cos(a) * (r + h), my = std::sin(a) * (r + h);
            for (int k = 0; k < 3; ++k) {
                cairo_move_to(cr, x0, y0);
                cairo_curve_to(cr, mx - (x1 - x0), my, mx + (x1 - x0), my, x1, y1);
                setColor(cr, k == 2 ? hex(0xfff0a0) : hex(0xff7020), k == 2 ? 0.9 : 0.35);
                // The widths are 18, 11 and 4. Two faint wide orange strokes build a soft edge,
                // and the last, thin and nearly solid, is the bright thread in the middle.
                cairo_set_line_width(cr, 18 - k * 7);
                cairo_stroke(cr);
            }
        }
    });
    // A small planet crossing, for scale.
    drawRound(cr, rng.range(80, 160), 110, [&] { cairo_arc(cr, 0, 0, 14, 0, 2 * M_PI); setColor(cr, hex(0x201010)); cairo_fill(cr); });
}

// Gas first, then three pillars from left to right, then the stars over everything. The pillars
// stand 150 apart with a jitter of 20, and with widths of up to 70 to each side of the middle
// neighbours may touch at the foot.
void nebulaPillarsScene(cairo_t* cr, Random& rng, int, int) {
    // A glowing cloud of gas in teal and gold, with dark columns of dust standing in it.
    fillVertical(cr, 0, 0, kSide, kSide, {{0, hex(0x0a3040)}, {0.6, hex(0x4a7a70)}, {1, hex(0xc8904a)}});
    for (int i = 0; i < 30; ++i)
        glow(cr, rng.uniform() * kSide, rng.uniform() * kSide, rng.range(40, 120), rng.chance(0.5) ? hex(0x70e0d0) : hex(0xffc070), rng.range(0.15, 0.35));
    for (int p = 0; p < 3; ++p) {
        double x = 110 + p * 150 + rng.range(-20, 20), top = rng.range(80, 260), w = rng.range(40, 70);
        cairo_move_to(cr, x - w, kSide);
        double y = kSide, wx = x;
        // One closed outline is walked up the left side, over the top and down the right. The
        // half-width is w at the foot and shrinks to 0.65w in the last of eight steps; the second
        // loop mirrors this with (k + 1) / 8. The left side also wavers by up to 12 around x.
        for (int k = 0; k < 8; ++k) {
            y -= (kSide - top) / 8;
            wx = x + rng.range(-12, 12);
            cairo_line_to(cr, wx - w * (0.6 + 0.4 * (8 - k) / 8.0) + rng.range(-6, 6), y);
        }
        // The cap is centred on the last wx, so it joins the left side where the climb ended, and
        // the glow below uses the same wx. Setting y back to top afterwards makes the way down
        // start from the exact height.
        cairo_curve_to(cr, wx - w * 0.6, top - 40, wx + w * 0.6, top - 40, wx + w * 0.6, top);
        y = top;
        for (int k = 0; k < 8; ++k) {
            y += (kSide - top) / 8;
            cairo_line_to(cr, x + w * (0.6 + 0.4 * (k + 1) / 8.0) + rng.range(-6, 6), y);
        }
        cairo_close_path(cr);
        Pattern dust(cairo_pattern_create_linear(x - w, 0, x + w, 0));
        addStops(dust.get(), {{0, hex(0x3a1a10)}, {0.5, hex(0x6a3a20)}, {1, hex(0x1a0a08)}});
        cairo_set_source(cr, dust.get());
        // The fill keeps the path so that the same outline can be stroked as the rim; a plain fill
        // would have cleared it.
        cairo_fill_preserve(cr);
        // The pillar's lit rim.
        setColor(cr, hex(0xffd090), 0.6);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        glow(cr, wx, top, 30, hex(0xfff0d0), 0.7);
    }
    starField(cr, 0, 0, kSide, kSide, 140, rng);
}

// The moon's mx is handed to the water and used for the light road, which keeps the reflection
// under the moon. Clouds are drawn after the moon so that they may pass in front of it, and the
// boat and headland come last.
void fullMoonSeaScene(cairo_t* cr, Random& rng, int, int) {
    const double horizon = 290;
    paintSky(cr, hex(0x0a1a3a), hex(0x3a5a8a), horizon, 256, 150, hex(0x9ab8e0), 0.4);
    starField(cr, 0, 0, kSide, horizon - 40, 80, rng);
    double mx = rng.range(200, 310), my = 150, r = 72;
    drawRound(cr, mx, my, [&] {
        glow(cr, 0, 0, r * 2.8, hex(0xe0ecff), 0.45);
        cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
        setColor(cr, hex(0xf4f0e4));
        cairo_fill(cr);
        // Its dark seas.
        for (int i = 0; i < 6; ++i) {
            cairo_arc(cr, rng.range(-0.5, 0.4) * r, rng.range(-0.5, 0.4) * r, r * rng.range(0.15, 0.32), 0, 2 * M_PI);
            setColor(cr, hex(0xb8b4ac), 0.8);
            cairo_fill(cr);
        }
    });
    cloud(cr, mx - 180, my + 60, 150, hex(0x4a6080), 0.8, rng);
    cloud(cr, mx + 60, my + 90, 140, hex(0x3a5070), 0.8, rng);
    waterBody(cr, rng, horizon, kSide, hex(0x061230), hex(0x2a4a78), mx, hex(0xf0f4ff), 1.0);
    // The moon's road of light across the water.
    for (int i = 0; i < 40; ++i) {
        // With growing t the glints lie lower, scatter wider and get bigger: the spread is 10 on
        // each side at the horizon and 80 at the bottom, so the road opens towards the viewer.
        double t = rng.uniform(), y = horizon + 6 + t * (kSide - horizon), w = 10 + 70 * t;
        cairo_rectangle(cr, mx + rng.range(-w, w), y, rng.range(8, 26) * (0.5 + t), 2 + 2 * t);
        setColor(cr, hex(0xf4f8ff), rng.range(0.5, 0.9));
        cairo_fill(cr);
    }
    // A distant headland with a sailing boat.
    auto cape = ridgeLine(rng, kSide * 0.4, 4, horizon - 5, 30, 0.5);
    fillRidge(cr, cape, kSide * 0.4, horizon + 4, false, hex(0x10182a), hex(0x0a0f1a));
    sailBoat(cr, rng.range(360, 440), 380, 40, hex(0x1a1a22), hex(0x2a2a3a), hex(0x22222e));
}

void radioDishesScene(cairo_t* cr, Random& rng, int, int) {
    const double horizon = 360;
    groundNight(cr, rng, hex(0x0a0a2a), hex(0x7a4a6a), horizon, true);
    // Dishes on a plain at dusk, all turned to the same point of the sky.
    fillVertical(cr, 0, horizon, kSide, kSide - horizon, {{0, hex(0x5a4a3a)}, {1, hex(0x1a140e)}});
    for (int i = 0; i < 40; ++i) grassTufts(cr, rng.uniform() * kSide, rng.range(horizon + 10, 510), 30, 10, 4, hex(0x6a5a38), rng);
    const double sizes[] = {95, 60, 40, 28};
    const double xs[] = {330, 130, 440, 60};
    // The arrays run from the largest dish to the smallest, so counting down paints the far ones
    // first. Since base is horizon + 20 + 0.9s, the top of every mount is at horizon + 20: for s =
    // 95 the feet are at 465.5, for s = 28 at 405.2, as on flat ground.
    for (int i = 3; i >= 0; --i) {
        double s = sizes[i], x = xs[i] + rng.range(-15, 15), base = horizon + 20 + s * 0.9;
        // Legs and the dish, tilted up to the left.
        cairo_move_to(cr, x - s * 0.4, base);
        cairo_line_to(cr, x, base - s * 0.9);
        cairo_line_to(cr, x + s * 0.4, base);
        setColor(cr, hex(0xc8c8d0));
        cairo_set_line_width(cr, 2 + s * 0.05);
        cairo_stroke(cr);
        cairo_save(cr);
        cairo_translate(cr, x, base - s * 0.95);
        // The squash is applied inside the turned frame, so the ellipse is flat along its own axis
        // and then tilted as one. The gradient is made after the restore and runs level across the
        // picture.
        cairo_rotate(cr, -0.6);
        cairo_scale(cr, 1, 0.45);
        cairo_arc(cr, 0, 0, s, 0, 2 * M_PI);
        cairo_restore(cr);
        Pattern p(cairo_pattern_create_linear(x - s, 0, x + s, 0));
        addStops(p.get(), {{0, hex(0xffffff)}, {1, hex(0x8a8aa0)}});
        cairo_set_source(cr, p.get());
        cairo_fill(cr);
        cairo_move_to(cr, x, base - s * 0.95);
        cairo_line_to(cr, x - s * 0.45, base - s * 1.55);
        setColor(cr, hex(0xe0e0e8));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        glow(cr, x - s * 0.45, base - s * 1.55, 8, hex(0xff4040), 0.9);
    }
}

// The planet's bands and shadow are cut to the disc by a clip, and the ring is drawn after that
// clip is lifted, since at 1.6 radii it reaches well outside. The moons have fixed places with a
// jitter of 10 and are shaded from the same upper left as the planet.
void iceGiantScene(cairo_t* cr, Random& rng, int, int) {
    fillVertical(cr, 0, 0, kSide, kSide, {{0, hex(0x02060e)}, {1, hex(0x06101e)}});
    starField(cr, 0, 0, kSide, kSide, 240, rng);
    // A pale blue giant, banded, half in shadow, with thin dark rings and four moons.
    double x = rng.range(300, 340), y = rng.range(260, 300), r = 170;
    drawRound(cr, x, y, [&] {
        glow(cr, 0, 0, r * 1.2, hex(0x80e0ff), 0.4);
        cairo_save(cr);
        cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
        cairo_clip(cr);
        fillVertical(cr, -r, -r, 2 * r, 2 * r, {{0, hex(0xb0f0ff)}, {0.5, hex(0x60c8e0)}, {1, hex(0x3a90c0)}});
        for (int b = 0; b < 7; ++b) {
            cairo_rectangle(cr, -r, -r + b * r * 0.3 + rng.range(0, 20), 2 * r, rng.range(6, 18));
            setColor(cr, b % 2 ? hex(0xe0fcff) : hex(0x3a98b8), 0.35);
            cairo_fill(cr);
        }
        // The gradient goes corner to corner of the square around the disc. Cairo extends the end
        // colours, so everything before 0.45 stays clear and everything after 0.8 is nearly black;
        // the edge of night lies between, a little past the middle.
        Pattern night(cairo_pattern_create_linear(-r, -r, r, r));
        cairo_pattern_add_color_stop_rgba(night.get(), 0.45, 0, 0, 0, 0);
        cairo_pattern_add_color_stop_rgba(night.get(), 0.8, 0, 0.01, 0.03, 0.92);
        cairo_set_source(cr, night.get());
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_save(cr);
        cairo_rotate(cr, 1.2);
        cairo_scale(cr, 1, 0.16);
        cairo_arc(cr, 0, 0, r * 1.6, 0, 2 * M_PI);
        cairo_restore(cr);
        setColor(cr, hex(0x9ab8c8), 0.5);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    });
    const double moons[][3] = {{70, 90, 22}, {110, 420, 14}, {460, 70, 10}, {60, 260, 8}};
    for (const auto& m : moons) {
        drawRound(cr, m[0] + rng.range(-10, 10), m[1] + rng.range(-10, 10), [&] {
            cairo_arc(cr, 0, 0, m[2], 0, 2 * M_PI);
            Pattern p(cairo_pattern_create_linear(-m[2], -m[2], m[2], m[2]));
            addStops(p.get(), {{0, hex(0xf0e8e0)}, {1, hex(0x3a3430)}});
            cairo_set_source(cr, p.get());
            cairo_fill(cr);
        });
    }
}

// The figure, tripod and lantern are all placed from one point on the hill, sunk 20 so that the
// feet stand on the near slope. The person's parts are shares of h = 120, painted in one dark
// colour that is set once for the outline.
void stargazerScene(cairo_t* cr, Random& rng, int, int) {
    const double horizon = 370;
    groundNight(cr, rng, hex(0x060a24), hex(0x2a4a6a), horizon, true);
    auto hill = rollingLine(rng, kSide, 32, horizon + 10, 30, 2);
    fillRidge(cr, hill, kSide, kSide, true, hex(0x2a3a2a), hex(0x0a100a));
    for (int i = 0; i < 50; ++i) grassTufts(cr, rng.uniform() * kSide, rng.range(horizon + 40, 510), 24, 12, 4, hex(0x3a5a3a), rng);
    // A person on the hilltop at a telescope on its tripod, pointing up to the right.
    double x = rng.range(170, 230), y = ridgeAt(hill, kSide, x) + 20, h = 120;
    const Rgb body = hex(0x10121a);
    setColor(cr, body);
    drawRound(cr, x, y - h * 0.93, [&] { cairo_arc(cr, 0, 0, h * 0.07, 0, 2 * M_PI); cairo_fill(cr); });
    cairo_move_to(cr, x - h * 0.09, y - h * 0.84);
    cairo_line_to(cr, x + h * 0.09, y - h * 0.84);
    cairo_line_to(cr, x + h * 0.08, y - h * 0.48);
    cairo_line_to(cr, x - h * 0.08, y - h * 0.48);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_rectangle(cr, x - h * 0.075, y - h * 0.5, h * 0.06, h * 0.5);
    cairo_rectangle(cr, x + h * 0.015, y - h * 0.5, h * 0.06, h * 0.5);
    cairo_fill(cr);
    // An arm reaching to the eyepiece.
    cairo_move_to(cr, x + h * 0.06, y - h * 0.8);
    cairo_line_to(cr, x + h * 0.28, y - h * 0.78);
    cairo_set_line_width(cr, h * 0.05);
    cairo_stroke(cr);
    double tx = x + h * 0.45, ty = y - h * 0.55;
    cairo_set_line_width(cr, 3);
    for (int k = -1; k <= 1; ++k) {
        cairo_move_to(cr, tx, ty);
        cairo_line_to(cr, tx + k * h * 0.18, y);
    }
    setColor(cr, hex(0x2a2a34));
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, tx, ty);
    // The tube lies along x and is turned by -0.75 radians, which lifts its long end up to the
    // right. Most of it, 0.45h against 0.2h, lies ahead of the pivot. The bright planet at (+170,
    // -200) is at about 0.87 radians, close to that direction; moving one calls for moving the
    // other.
    cairo_rotate(cr, -0.75);
    cairo_rectangle(cr, -h * 0.2, -h * 0.06, h * 0.65, h * 0.12);
    setColor(cr, hex(0xe8e8f0));
    cairo_fill(cr);
    cairo_rectangle(cr, h * 0.42, -h * 0.075, h * 0.06, h * 0.15);
    setColor(cr, hex(0x3a3a48));
    cairo_fill(cr);
    cairo_restore(cr);
    // A bright planet where the telescope points, and a lantern on the grass.
    twinkle(cr, tx + 170, ty - 200, 10, hex(0xfff0c0), 1);
    glow(cr, x - 50, y - 8, 40, hex(0xffb050), 0.8);
    cairo_rectangle(cr, x - 56, y - 20, 12, 16);
    setColor(cr, hex(0xffe0a0));
    cairo_fill(cr);
}

// The x of 420 is passed to both sky and water so that the light on the sea lies under the sun.
// Parachutes and lines are drawn first and the capsule after them, over the ends of the lines.
void splashdownScene(cairo_t* cr, Random& rng, int, int) {
    const double horizon = 300;
    skyFor(cr, daylight(Hour::Morning), horizon, 420, 80, 26, 0.4, rng);
    waterBody(cr, rng, horizon, kSide, hex(0x0a4a7a), hex(0x5aa0d0), 420, hex(0xffffff), 1.0);
    // The capsule under three striped parachutes, about to touch the water.
    double cx = rng.range(200, 300), cy = 360;
    for (int i = -1; i <= 1; ++i) {
        double px = cx + i * 85, py = 110 + std::abs(i) * 25, pr = 52;
        drawRound(cr, px, py, [&] {
            for (int k = 0; k < 8; ++k) {
                cairo_move_to(cr, 0, 0);
                // Each parachute is the upper half of a disc cut into eight wedges of pi/8.
                // Starting at the centre and closing the path makes a full wedge, and the
                // alternating colour gives the stripes.
                cairo_arc(cr, 0, 0, pr, M_PI + k * M_PI / 8, M_PI + (k + 1) * M_PI / 8);
                cairo_close_path(cr);
                setColor(cr, k % 2 ? hex(0xffffff) : hex(0xf06020));
                cairo_fill(cr);
            }
        });
        for (int k = -1; k <= 1; k += 2) {
            // Two lines per parachute run from the ends of its rim to points 10 left and right of
            // the capsule's middle. They stop at cy - 40, inside the hull's top edge of cy - 44,
            // so the hull hides the ends.
            cairo_move_to(cr, px + k * pr, py);
            cairo_line_to(cr, cx + k * 10, cy - 40);
        }
        setColor(cr, hex(0x5a5a60), 0.8);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
    cairo_move_to(cr, cx - 18, cy - 44);
    cairo_line_to(cr, cx + 18, cy - 44);
    cairo_line_to(cr, cx + 34, cy);
    cairo_line_to(cr, cx - 34, cy);
    cairo_close_path(cr);
    Pattern hull(cairo_pattern_create_linear(cx - 34, 0, cx + 34, 0));
    addStops(hull.get(), {{0, hex(0xd0ccc8)}, {1, hex(0x5a5650)}});
    cairo_set_source(cr, hull.get());
    cairo_fill(cr);
    // Spray where it meets the sea and a recovery boat.
    for (int i = 0; i < 18; ++i) glow(cr, cx + rng.range(-50, 50), cy + rng.range(-4, 10), rng.range(6, 14), hex(0xffffff), 0.7);
    sailBoat(cr, rng.range(60, 120), 450, 50, hex(0xe8e8e8), hex(0xf0f0f0), hex(0xff6a3a));
    for (int i = 0; i < 5; ++i) bird(cr, rng.range(50, 460), rng.range(200, 270), 16, hex(0x2a3a4a));
}

void planetsInARowScene(cairo_t* cr, Random& rng, int, int) {
    fillVertical(cr, 0, 0, kSide, kSide, {{0, hex(0x040410)}, {1, hex(0x0a0a1c)}});
    starField(cr, 0, 0, kSide, kSide, 220, rng);
    // The sun at the left edge, then the planets along a gentle arc to the right.
    drawRound(cr, -60, 280, [&] {
        glow(cr, 0, 0, 300, hex(0xffb040), 0.6);
        cairo_arc(cr, 0, 0, 150, 0, 2 * M_PI);
        Pattern p(cairo_pattern_create_radial(0, 0, 40, 0, 0, 150));
        addStops(p.get(), {{0, hex(0xfff8d0)}, {1, hex(0xff8a10)}});
        cairo_set_source(cr, p.get());
        cairo_fill(cr);
    });
    // One row per planet: radius, colour as a hex number and whether it has a ring. The order in
    // the table is the order from the sun outwards.
    struct P { double r; unsigned c; bool ring; };
    const P planets[] = {{7, 0x9a8a7a, false}, {11, 0xe8c88a, false}, {12, 0x3a80d0, false}, {9, 0xc05a30, false},
                         {34, 0xd8a870, false}, {28, 0xe8d098, true}, {18, 0x8ad8e8, false}, {17, 0x3a60d0, false}};
    double x = 120;
    for (int i = 0; i < 8; ++i) {
        const P& p = planets[i];
        // The arc is a shallow parabola with its highest point, 240, at x = 250. At x = 120 the
        // square term adds 130 * 130 / 1000 = 16.9, so the first planet sits near 257, give or
        // take the jitter of 10.
        double y = 280 + (x - 250) * (x - 250) / 900 * 0.9 - 40 + rng.range(-10, 10);
        ringedPlanet(cr, x + p.r, y, p.r, hex(p.c), shade(hex(p.c), 0.3), p.ring, -0.3, rng);
        // Here x is the left edge of the next planet and advances by the diameter plus a gap of
        // 14. From 120 it goes 148, 184, 222, 254, 336, 406, 456 and 504, so all eight are drawn
        // and the test for 480 first holds after the last. Larger radii would drop the outer
        // planets.
        x += p.r * 2 + 14;
        if (x > 480) break;
    }
    // The orbit lines the planets ride on, drawn faint.
    for (int i = 0; i < 6; ++i) {
        // The arc is only added to the path inside drawRound and stroked after it, so the line
        // keeps an even width. All arcs share the sun's centre at (-60, 280).
        drawRound(cr, -60, 280, [&] { cairo_arc(cr, 0, 0, 200 + i * 60, -0.9, 0.9); });
        setColor(cr, hex(0x8a9ac8), 0.25);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
}

// Sunshield, mirror and struts are stacked from back to front around x. The mirror's middle my
// lies 80 above y, and the struts and the glow of the small mirror are measured from it.
void spaceTelescopeScene(cairo_t* cr, Random& rng, int, int) {
    deepSpace(cr, rng, 230, 280, 200);
    double x = rng.range(230, 290), y = rng.range(250, 290);
    // The kite-shaped sunshield in layers, violet-silver.
    for (int k = 0; k < 5; ++k) {
        // Each of the five layers is 7 higher than the one before and 7 shorter at both side
        // corners, while the front and back corners only rise. The steps leave a coloured edge of
        // each lower layer in view.
        double o = k * 7;
        cairo_move_to(cr, x - 190 + o, y + 60 - o);
        cairo_line_to(cr, x, y + 20 - o);
        cairo_line_to(cr, x + 190 - o, y + 60 - o);
        cairo_line_to(cr, x, y + 130 - o);
        cairo_close_path(cr);
        setColor(cr, mix(hex(0xe0c8f0), hex(0x6a5a9a), k / 5.0));
        cairo_fill(cr);
    }
    // The golden mirror of eighteen hexagons in three rings.
    auto hexagon = [&](double hx, double hy, double s) {
        for (int k = 0; k < 6; ++k) {
            double a = M_PI / 6 + k * M_PI / 3;
            if (k == 0) cairo_move_to(cr, hx + std::cos(a) * s, hy + std::sin(a) * s * kRound);
            else cairo_line_to(cr, hx + std::cos(a) * s, hy + std::sin(a) * s * kRound);
        }
        cairo_close_path(cr);
        Pattern p(cairo_pattern_create_linear(hx - s, hy - s, hx + s, hy + s));
        addStops(p.get(), {{0, hex(0xfff0a0)}, {0.5, hex(0xe0a820)}, {1, hex(0x7a4a08)}});
        cairo_set_source(cr, p.get());
        cairo_fill(cr);
    };
    const double s = 24, my = y - 80;
    // Hexagons standing on a point are s * sqrt(3) wide and their rows 1.5s apart. With s = 24
    // that makes a column pitch of about 43.6 and a row pitch of 38 before kRound, including a gap
    // of 2.
    const double dx = s * std::sqrt(3.0) + 2, dy = (s * 1.5 + 2) * kRound;
    for (int row = -2; row <= 2; ++row) {
        // The rows hold 3, 4, 5, 4 and 3 tiles, 19 in all, and skipping the middle one leaves 18.
        // Centring on (n - 1) / 2 shifts rows of even length by half a tile, which makes them
        // interlock.
        int n = 5 - std::abs(row);
        for (int c = 0; c < n; ++c) {
            if (row == 0 && c == 2) continue;  // the hole in the middle
            hexagon(x + (c - (n - 1) / 2.0) * dx, my + row * dy, s);
        }
    }
    // The secondary mirror on its struts.
    cairo_move_to(cr, x - 70, my + 70);
    cairo_line_to(cr, x, my - 110);
    cairo_line_to(cr, x + 70, my + 70);
    setColor(cr, hex(0x3a3a44));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    glow(cr, x, my - 110, 14, hex(0xfff0c0), 0.9);
}

// The connecting tube is painted before the domes so that they cover its ends at 110 and 390, the
// centres of the outer two. Domes and tube share base, while the pad and the mast stand at fixed
// places nearer the viewer.
void lunarBaseScene(cairo_t* cr, Random& rng, int, int) {
    fillVertical(cr, 0, 0, kSide, kSide, {{0, hex(0x000000)}, {1, hex(0x0a0c18)}});
    starField(cr, 0, 0, kSide, 260, 200, rng);
    ringedPlanet(cr, rng.range(360, 440), 90, 50, hex(0xc89060), hex(0xf0d0a0), true, -0.25, rng);
    craterGround(cr, rng, 250, hex(0x8a8a90));
    // Three domes joined by tubes, windows lit, and a landing pad with its lights.
    const double xs[] = {110, 250, 390}, rs[] = {58, 80, 46};
    double base = 410;
    cairo_rectangle(cr, 110, base - 22, 280, 18);
    setColor(cr, hex(0xb8bcc8));
    cairo_fill(cr);
    for (int i = 0; i < 3; ++i) {
        drawRound(cr, xs[i], base, [&] {
            cairo_arc(cr, 0, 0, rs[i], M_PI, 2 * M_PI);
            cairo_close_path(cr);
            Pattern p(cairo_pattern_create_radial(-rs[i] * 0.4, -rs[i] * 0.6, 4, 0, 0, rs[i]));
            addStops(p.get(), {{0, hex(0xffffff)}, {1, hex(0x7a8098)}});
            cairo_set_source(cr, p.get());
            cairo_fill(cr);
            // Window spacing and height are shares of the dome's radius, but the pane keeps its
            // size of 8 by 10, so all three domes look built to the same scale.
            for (int k = -1; k <= 1; ++k) {
                cairo_rectangle(cr, k * rs[i] * 0.35 - 4, -rs[i] * 0.35, 8, 10);
                setColor(cr, hex(0xffd27a));
                cairo_fill(cr);
            }
        });
        glow(cr, xs[i], base - rs[i] * 0.3, rs[i], hex(0xffb050), 0.25);
    }
    cairo_rectangle(cr, 300, 460, 170, 14);
    setColor(cr, hex(0x5a5a64));
    cairo_fill(cr);
    for (int i = 0; i < 5; ++i) glow(cr, 305 + i * 40, 466, 10, hex(0x60ff90), 0.9);
    cairo_move_to(cr, 60, 470);
    cairo_line_to(cr, 60, 330);
    setColor(cr, hex(0xd0d0d8));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    glow(cr, 60, 330, 10, hex(0xff4040), 1);
}

// The star figure is a fixed chart moved as a whole by ox and oy; every star, line and the pole
// star must add both or the figure comes apart. The field covers the ground below 390, well under
// the lowest star at 300.
void constellationScene(cairo_t* cr, Random& rng, int, int) {
    const double horizon = 390;
    paintSky(cr, hex(0x0a1440), hex(0x4a70a0), horizon, 256, horizon, hex(0x80b0d0), 0.3);
    starField(cr, 0, 0, kSide, horizon, 120, rng, 0.7);
    // The great bear's seven bright stars joined as a star chart would: the bowl and the handle.
    const double pts[][2] = {{90, 250}, {150, 215}, {215, 205}, {275, 225}, {300, 300}, {400, 300}, {420, 220}};
    const double ox = rng.range(-20, 20), oy = rng.range(-40, 0);
    // The first point starts the path and the others extend it in table order: the handle first,
    // then round the bowl. The extra line after the loop goes from the last star back to the
    // fourth, which closes the bowl without joining the handle's end.
    for (int i = 0; i < 7; ++i) {
        const auto& p = pts[i];
        if (i) cairo_line_to(cr, p[0] + ox, p[1] + oy);
        else cairo_move_to(cr, p[0] + ox, p[1] + oy);
    }
    cairo_line_to(cr, pts[3][0] + ox, pts[3][1] + oy);
    setColor(cr, hex(0xa0c8ff), 0.6);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    for (const auto& p : pts) {
        glow(cr, p[0] + ox, p[1] + oy, 26, hex(0xcfe0ff), 0.6);
        twinkle(cr, p[0] + ox, p[1] + oy, 9, hex(0xffffff), 1);
    }
    // The pole star, found from the bowl's two end stars.
    twinkle(cr, 420 + ox, 80 + oy, 11, hex(0xfff8d0), 1);
    cairo_move_to(cr, 420 + ox, 215 + oy);
    cairo_line_to(cr, 420 + ox, 95 + oy);
    setColor(cr, hex(0xa0c8ff), 0.3);
    cairo_stroke(cr);
    // A field of ripe wheat at the bottom, dark against the sky, with a farmhouse.
    auto field = rollingLine(rng, kSide, 32, horizon, 10, 2);
    fillRidge(cr, field, kSide, kSide, true, hex(0x7a6a3a), hex(0x2a200e));
    for (int i = 0; i < 220; ++i) {
        // A stalk's foot lies at least 6 below the field's edge and its height is 10 to 22, so
        // stalks near the edge can stand out against the sky. The slight sideways shift at the tip
        // keeps them from looking ruled.
        double x = rng.uniform() * kSide, y = ridgeAt(field, kSide, x) + rng.range(6, kSide - horizon);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + rng.range(-3, 3), y - rng.range(10, 22));
        setColor(cr, mix(hex(0xc8a860), hex(0x5a4a20), rng.uniform()), 0.9);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    double hx = rng.range(350, 440);
    cottage(cr, hx, ridgeAt(field, kSide, hx) + 10, 70, hex(0x6a5a50), hex(0x4a2a20), true);
}

// The planet's centre is at 1000 with a radius of 700, so just its upper cap is in view. The air,
// the dark globe, the lights on it and the sun are drawn around that centre; the flare and the
// panel follow in picture coordinates.
void orbitSunriseScene(cairo_t* cr, Random& rng, int, int) {
    // The earth's dark side fills the bottom; the sun comes up over its curved edge.
    fillVertical(cr, 0, 0, kSide, kSide, {{0, hex(0x000004)}, {1, hex(0x080c20)}});
    starField(cr, 0, 0, kSide, 260, 140, rng);
    const double cx = rng.range(200, 320), cy = 1000, r = 700;
    drawRound(cr, cx, cy, [&] {
        // Bands of the thin air along the limb: blue above orange above red.
        const Rgb bands[] = {hex(0x3a7ae0), hex(0x80c0ff), hex(0xffc060), hex(0xe04010)};
        // These are whole discs, painted from the largest at r + 26 down to r + 5. Each covers all
        // but the outer 7 of the one before, and the globe then covers the rest, so what remains
        // are thin rings along the limb.
        for (int i = 0; i < 4; ++i) {
            cairo_arc(cr, 0, 0, r + 26 - i * 7, 0, 2 * M_PI);
            setColor(cr, bands[i], 0.55);
            cairo_fill(cr);
        }
        cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
        // The gradient is centred on the top of the limb, not on the globe, so the ground is a
        // little lighter below the sunrise and darkens with distance from it.
        Pattern p(cairo_pattern_create_radial(0, -r, 10, 0, -r, r * 0.9));
        addStops(p.get(), {{0, hex(0x3a3040)}, {1, hex(0x04060e)}});
        cairo_set_source(cr, p.get());
        cairo_fill(cr);
        // City lights scattered on the night side.
        cairo_save(cr);
        cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
        cairo_clip(cr);
        for (int i = 0; i < 260; ++i) {
            // The angles keep the lights on the visible upper part, and the factor of at most 0.99
            // keeps them inside the rim; the clip trims what still sticks out.
            double a = rng.range(M_PI * 1.2, M_PI * 1.8), d = r * rng.range(0.6, 0.99);
            cairo_arc(cr, std::cos(a) * d, std::sin(a) * d, rng.range(1, 3), 0, 2 * M_PI);
            setColor(cr, hex(0xffc060), rng.range(0.5, 1));
            cairo_fill(cr);
        }
        // Thunderheads lit from below.
        for (int i = 0; i < 6; ++i) {
            double a = rng.range(M_PI * 1.3, M_PI * 1.7), d = r * rng.range(0.8, 0.95);
            glow(cr, std::cos(a) * d, std::sin(a) * d, rng.range(20, 50), hex(0xc0d0ff), 0.35);
        }
        cairo_restore(cr);
        // The sun as a star on the edge, with its flare.
        glow(cr, -r * 0.1, -r - 10, 120, hex(0xffe0a0), 0.8);
        glow(cr, -r * 0.1, -r - 10, 30, hex(0xffffff), 1);
    });
    // The flare is a level line through the sun, drawn outside drawRound, so kRound is applied by
    // hand. The 70 stands for the sun's offset of r * 0.1 with r = 700 and has to be changed
    // together with it.
    cairo_move_to(cr, cx - 70 - 220, cy - r * kRound - 8);
    cairo_line_to(cr, cx - 70 + 220, cy - r * kRound - 8);
    setColor(cr, hex(0xffffff), 0.5);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // A solar panel wing of the station the view is from, in the upper corner.
    for (int k = 0; k < 4; ++k) {
        cairo_rectangle(cr, 380 + k * 34, 20 + k * 8, 32, 90);
        setColor(cr, k % 2 ? hex(0x2a3a8a) : hex(0x3a4aa0));
        cairo_fill(cr);
    }
    cairo_rectangle(cr, 360, 60, 160, 6);
    setColor(cr, hex(0xc0c0c8));
    cairo_fill(cr);
}

} // namespace

// Pairs every scene's name with the function that paints it. The table is static because the span
// only points at it and owns nothing; a local array would be gone when the caller reads it. The
// functions share one signature, which is why scenes that need no variant still accept the two
// integers.
std::span<const Subject> spaceSubjects() {
    // Each subject is shown once; neighbours in the list differ in palette and in where the
    // eye lands (sky scenes from the ground, open space, worlds' surfaces).
    static const Subject subjects[] = {
        {"a ringed planet over a moon", ringedPlanetScene},
        {"a rocket launch", rocketScene},
        {"an astronaut in orbit", astronautScene},
        {"the earth rising over the moon", earthriseScene},
        {"a comet over a lake", cometScene},
        {"the northern lights", auroraScene},
        {"a spiral galaxy in deep space", galaxyScene},
        {"a space station in orbit", stationScene},
        {"an observatory under star trails", observatoryScene},
        {"a meteor shower over a camp", meteorScene},
        {"a crescent moon over a village", crescentVillageScene},
        {"a rover on the red planet", marsRoverScene},
        {"a black hole and its glowing disc", blackHoleScene},
        {"a capsule splashing down", splashdownScene},
        {"an asteroid belt in deep space", asteroidBeltScene},
        {"a total eclipse of the sun", eclipseScene},
        {"a satellite above the clouds in orbit", satelliteCloudsScene},
        {"pillars of a nebula in deep space", nebulaPillarsScene},
        {"two suns setting over a desert world", binarySunsetScene},
        {"a lunar rover on the moon", lunarRoverScene},
        {"the full moon over the sea", fullMoonSeaScene},
        {"flares on the sun in deep space", solarFlareScene},
        {"radio telescopes at dusk", radioDishesScene},
        {"an ice giant and its moons in deep space", iceGiantScene},
        {"a stargazer with a telescope", stargazerScene},
        {"the planets in a row in deep space", planetsInARowScene},
        {"the great bear over a wheat field", constellationScene},
        {"a space telescope's golden mirror in deep space", spaceTelescopeScene},
        {"a base on the moon", lunarBaseScene},
        {"sunrise over the earth from orbit", orbitSunriseScene},
    };
    return subjects;
}

} // namespace tessavel::art
