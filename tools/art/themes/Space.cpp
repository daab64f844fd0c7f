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
    // Hues are in degrees and reach hsv unwrapped. galaxyScene passes 30 as hueB, and the small
    // knots below shift it by up to 40, so values such as -10 occur and hsv has to accept them.
    // The sky runs from a nearly black top (value 0.12) to a somewhat lighter bottom (0.28).
    Rgb top = hsv(hueA + 10, 0.7, 0.12), bottom = hsv(hueB, 0.6, 0.28);
    paintSky(cr, top, bottom, kSide, rng.range(0, kSide), rng.range(0, kSide), hsv(hueA, 0.5, 0.7), 0.3);
    // Large glows of low opacity overlap and blend into clouds instead of reading as separate
    // discs. Each takes either of the two hues with equal chance, then strays up to 20 degrees, so
    // the two colours mingle all over the square.
    for (int i = 0; i < 18; ++i) {
        Rgb c = hsv((rng.chance(0.5) ? hueA : hueB) + rng.range(-20, 20), 0.7, 0.9);
        glow(cr, rng.uniform() * kSide, rng.uniform() * kSide, rng.range(70, 190), c, rng.range(0.15, 0.35));
    }
    // The dust lanes are near-black glows laid over the clouds. They have to follow the clouds,
    // since they work by darkening what is already painted, and come before the stars, which would
    // otherwise be dimmed too.
    for (int i = 0; i < 5; ++i) glow(cr, rng.uniform() * kSide, rng.uniform() * kSide, rng.range(50, 110), hex(0x02030a), 0.45);
    // Knots of glowing gas and dark dust at a smaller scale, so no two parts of the sky match.
    for (int i = 0; i < 70; ++i) {
        // About three knots in ten are dust. A dust knot skips the hue draws, so the number of
        // random values used differs from knot to knot, and changing the 0.3 alters everything
        // drawn later from the same rng.
        bool dust = rng.chance(0.3);
        Rgb c = dust ? hex(0x02030a) : hsv((rng.chance(0.5) ? hueA : hueB) + rng.range(-40, 40), 0.6, 1.0);
        glow(cr, rng.uniform() * kSide, rng.uniform() * kSide, rng.range(14, 45), c, rng.range(0.2, 0.45));
    }
    // Stars go on last, so they stay sharp in front of both gas and dust.
    starField(cr, 0, 0, kSide, kSide, stars, rng);
}

// A night sky seen from the ground, from `top` at the zenith to `low` at the horizon.
void groundNight(cairo_t* cr, Random& rng, Rgb top, Rgb low, double horizon, bool milkyWay) {
    // The lighter patch is centred on the horizon line itself, so the sky brightens towards the
    // ground. Callers must paint their ground after this function: the glows below may be centred
    // just above the horizon with a radius of up to 60, and so spill over it.
    paintSky(cr, top, low, horizon, rng.range(100, 400), horizon, shade(low, 0.2), 0.35);
    // Faint glows of airglow and far nebulae, so that dark stretches of sky differ.
    for (int i = 0; i < 45; ++i) {
        Rgb c = hsv(rng.pick(std::vector<double>{220, 260, 290, 190, 330}), 0.5, 0.8);
        glow(cr, rng.uniform() * kSide, rng.uniform() * horizon, rng.range(20, 60), c, rng.range(0.12, 0.3));
    }
    // The two star treatments are alternatives. meteorScene asks for nightSky; cometScene and
    // auroraScene take the plain field of 320 stars, which leaves the comet and the curtains as
    // the main lights in the sky.
    if (milkyWay) nightSky(cr, rng, horizon);
    else starField(cr, 0, 0, kSide, horizon, 320, rng);
}

// A grey world's surface with craters, from `top` down.
void craterGround(cairo_t* cr, Random& rng, double top, Rgb c) {
    // The line is kept because the fill, the clip for the sunlight and the placing of the pebbles
    // all have to follow the same surface.
    auto line = rollingLine(rng, kSide, 48, top, 14, 3);
    fillRidge(cr, line, kSide, kSide, true, shade(c, 0.1), shade(c, -0.45));
    // Low sunlight from one side across the plain.
    cairo_save(cr);
    // The path repeats the outline just filled and becomes the clip. cairo_paint floods the whole
    // clip region, so without it the sunlight would tint the sky as well. The restore afterwards
    // drops the clip again.
    ridgePath(cr, line, kSide, kSide, true);
    cairo_clip(cr);
    // The side of the sun is drawn once and used again for the boulders, so that their shadows and
    // lit faces agree with the light on the plain.
    bool fromLeft = rng.chance(0.5);
    // The end points are swapped rather than the colour stops: stop 0, the warm one, lies on the
    // sunny edge either way, and stop 1 darkens the far edge.
    Pattern sunlit(cairo_pattern_create_linear(fromLeft ? 0 : kSide, 0, fromLeft ? kSide : 0, 0));
    cairo_pattern_add_color_stop_rgba(sunlit.get(), 0, 1, 0.97, 0.9, 0.22);
    cairo_pattern_add_color_stop_rgba(sunlit.get(), 1, 0, 0, 0.05, 0.3);
    cairo_set_source(cr, sunlit.get());
    cairo_paint(cr);
    cairo_restore(cr);
    for (int i = 0; i < 22; ++i) {
        // t is the nearness, 0 at the skyline and 1 at the bottom edge, and it drives both place
        // and size. At t = 0 the radius is 6; at t = 1 it lies between 26 and 54. This is what
        // gives the plain its depth.
        double t = rng.uniform(), y = top + 12 + t * (kSide - top), x = rng.uniform() * kSide;
        double r = 6 + 40 * t * rng.range(0.5, 1.2);
        // The circle is squashed to an ellipse by scaling only while the path is built. Cairo
        // keeps path points as already transformed, so the restore leaves the shape alone and the
        // later fill or stroke works at normal scale. The same pattern is used for ellipses
        // throughout the scenes.
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, 1, 0.3);
        cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
        cairo_restore(cr);
        setColor(cr, shade(c, -0.35), 0.8);
        cairo_fill(cr);
        cairo_save(cr);
        cairo_translate(cr, x, y + r * 0.05);
        cairo_scale(cr, 1, 0.3);
        // With y growing downwards, angles from 0 to pi are the lower half of the ellipse, so this
        // lights the near rim. Because the scale is undone before the stroke, the rim line keeps
        // an even width instead of being thinned to 0.3 where it runs level.
        cairo_arc(cr, 0, 0, r, 0.1, M_PI - 0.1);
        cairo_restore(cr);
        setColor(cr, shade(c, 0.3), 0.8);
        cairo_set_line_width(cr, 1.5 + r * 0.05);
        cairo_stroke(cr);
    }
    for (int i = 0; i < 40; ++i) {
        // Height is measured from the surface at this very x, at least 5 below it, so no pebble
        // floats in the sky where the line dips. Those that land below the bottom edge are simply
        // not seen.
        double x = rng.uniform() * kSide, y = ridgeAt(line, kSide, x) + rng.range(5, kSide - top);
        cairo_arc(cr, x, y, rng.range(1, 4), 0, 2 * M_PI);
        setColor(cr, shade(c, rng.range(-0.4, 0.3)));
        cairo_fill(cr);
    }
    // Boulders with their shadows, bigger towards the viewer.
    for (int i = 0; i < 9; ++i) {
        double t = rng.uniform(), x = rng.uniform() * kSide, y = top + 30 + t * (kSide - top - 20), s = 5 + 22 * t;
        cairo_save(cr);
        // The shadow falls on the side away from the sun. With light from the left it is centred
        // at x + 1.2s with radius 1.3s, so it spans x - 0.1s to x + 2.5s. It is drawn first, and
        // the boulder then covers its near end.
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
        // The same fromLeft puts the bright stop on the sunny side: from the left the shades run
        // 0.35 to -0.4, otherwise the reverse.
        addStops(p.get(), {{0, shade(c, fromLeft ? 0.35 : -0.4)}, {1, shade(c, fromLeft ? -0.4 : 0.35)}});
        cairo_set_source(cr, p.get());
        cairo_fill(cr);
    }
}

// The blue planet, centre (x, y), lit from `lightAngle`; continents and cloud swirls.
void earth(cairo_t* cr, Random& rng, double x, double y, double r, double lightAngle) {
    drawRound(cr, x, y, [&] {
        // The halo reaches 1.25r and so must be painted before the clip to the disc, which would
        // cut it off. Inside this block the planet's centre is the origin.
        glow(cr, 0, 0, r * 1.25, hex(0x7ac0ff), 0.5);
        cairo_save(cr);
        cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
        cairo_clip(cr);
        fillVertical(cr, -r, -r, 2 * r, 2 * r, {{0, hex(0x2a7ad8)}, {1, hex(0x0a3a8a)}});
        // Each continent is a nine-cornered blob whose corners lie 0.6 to 1.3 times s from its
        // centre, flattened a little in height. Centres are taken from the square around the disc,
        // so some fall partly or wholly outside it and the clip trims them.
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
            // The unit circle is stretched first and then turned, since cairo applies the latest
            // transform to the points first. That order gives a tilted streak; scaling after the
            // turn would skew it.
            cairo_scale(cr, rng.range(0.2, 0.5) * r, rng.range(0.03, 0.08) * r);
            cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
            cairo_restore(cr);
            setColor(cr, hex(0xffffff), 0.75);
            cairo_fill(cr);
        }
        // The shading runs along the light's direction, from the lit rim to the opposite one.
        // Angles follow cairo's downward y, so -pi/2 means light from straight above.
        double lx = std::cos(lightAngle) * r, ly = std::sin(lightAngle) * r;
        Pattern shadow(cairo_pattern_create_linear(lx, ly, -lx, -ly));
        cairo_pattern_add_color_stop_rgba(shadow.get(), 0, 1, 1, 1, 0.15);
        // An offset o on this gradient lies r(1 - 2o) from the centre, towards the light. Clear
        // begins to darken at 0.45, which is 0.1r on the sunny side, and the night is nearly full
        // at 0.7, which is 0.4r beyond the centre. It is painted last so that land and clouds
        // darken too.
        cairo_pattern_add_color_stop_rgba(shadow.get(), 0.45, 0, 0, 0, 0);
        cairo_pattern_add_color_stop_rgba(shadow.get(), 0.7, 0, 0, 0.05, 0.85);
        cairo_pattern_add_color_stop_rgba(shadow.get(), 1, 0, 0, 0.05, 0.95);
        cairo_set_source(cr, shadow.get());
        cairo_paint(cr);
        cairo_restore(cr);
    });
}

// The scene functions share this signature so that the table in spaceSubjects can hold them; the
// int is unnamed where it plays no part. Each paints from far to near, since later paint covers
// earlier paint. variant picks a row by % 3 and must not be negative.
void ringedPlanetScene(cairo_t* cr, Random& rng, int, int variant) {
    static const double hues[][2] = {{260, 320}, {200, 170}, {20, 300}};
    // The change is made on cr before anything is drawn, so it applies to the whole scene, sky
    // included. Called later, it would affect only what follows.
    if (variant == 1) mirror(cr);
    deepSpace(cr, rng, hues[variant % 3][0], hues[variant % 3][1], 320);
    // The ringed giant fills the sky; two small moons go round it.
    Rgb base = hsv(rng.pick(std::vector<double>{35, 25, 190, 45}), 0.5, 0.9);
    // The giant is the one body here that asks for rings, and its tilt is kept negative, between
    // -0.45 and -0.15. The two moons that follow pass false for the rings.
    ringedPlanet(cr, rng.range(220, 300), rng.range(170, 210), rng.range(105, 125), base, hsv(40, 0.3, 0.95), true,
                 rng.range(-0.45, -0.15), rng);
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
        // Each cluster is three shards leaning out by 0.35 radians either side of an upright one.
        // k is zero for the middle, which gets the full height: with h = 40 it stands 40 high and
        // its neighbours about 26. The shade rises from left to right with k, so the facets stay
        // distinct.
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

void rocketScene(cairo_t* cr, Random& rng, int, int variant) {
    static const Hour hours[] = {Hour::Dusk, Hour::Night, Hour::Morning};
    // One daylight is chosen for the scene and passed through lit to the coast, tower and smoke.
    // The plume, rocket and floodlights keep fixed colours, so they stand out in the same way at
    // dusk, at night and in the morning.
    Daylight light = daylight(hours[variant % 3]);
    if (variant == 1) mirror(cr);
    double horizon = rng.range(400, 420);
    skyFor(cr, light, horizon, rng.range(60, 160), rng.range(260, 330), 22, 0.25, rng);
    // Dusk and morning get 60 stars at reduced strength, in the upper half of the sky alone. At
    // night the sky is left as skyFor makes it.
    if (!light.night) starField(cr, 0, 0, kSide, horizon * 0.5, 60, rng, 0.6);
    // Flat coast, the tower, the rocket just clearing it on a column of fire and smoke.
    fillVertical(cr, 0, horizon, kSide, kSide - horizon, {{0, lit(hex(0x5a6a5a), light)}, {1, lit(hex(0x2a3a30), light)}});
    double rx = rng.range(250, 300), ry = rng.range(250, 300), rh = 170;
    // The tower stands to the left of the rocket's path. Its right edge is at rx - 56, and the
    // service arm below reaches rx - 26, which stops short of the plume's starting edge at rx -
    // 18.
    double tx = rx - 70;
    Rgb steel = lit(hex(0xb03a2a), light);
    cairo_set_line_width(cr, 2);
    setColor(cr, steel);
    cairo_rectangle(cr, tx - 14, horizon - 290, 28, 290);
    // The outline above, these crossed braces and the arm are all gathered into one path and drawn
    // by the single stroke that follows. A fill or stroke in between would use up the path and
    // lose the part already built.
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
    // The plume leaves the rocket 18 wide on each side and reaches 90 on each side at the ground.
    // Its two edges mirror each other about rx, so a change to one curve needs the same change to
    // the other.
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
        // t * 2 - 1 runs from -1 to 1 across the cloud, and the height allowed shrinks towards
        // both ends, so the puffs pile up under the rocket. At t = 0.5 a puff may sit 60 above the
        // horizon; at t = 0.75 it is 120 to the right and at most 30 up.
        double t = rng.uniform(), x = rx + (t * 2 - 1) * 240, y = horizon - rng.range(0, 60) * (1 - std::abs(t * 2 - 1));
        double r = rng.range(25, 55);
        // The inner circle is shifted up and left by half a radius, which still lies inside the
        // outer one, so each puff looks like a ball lit from above. The stop at 0.7 mixes in
        // orange for the fire's light.
        Pattern puff(cairo_pattern_create_radial(x - r * 0.3, y - r * 0.4, r * 0.1, x, y, r));
        Rgb sm = lit(hex(0xf0e8e0), light);
        addStops(puff.get(), {{0, shade(sm, 0.1)}, {0.7, mix(sm, hex(0xffb070), 0.3)}, {1, shade(sm, -0.25)}});
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        cairo_set_source(cr, puff.get());
        cairo_fill(cr);
    }
    // The rocket follows the plume and smoke so that its hull covers the plume's blunt upper end.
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

void astronautScene(cairo_t* cr, Random& rng, int, int variant) {
    static const double hues[][2] = {{230, 280}, {190, 250}, {300, 220}};
    if (variant == 2) mirror(cr);
    deepSpace(cr, rng, hues[variant % 3][0], hues[variant % 3][1], 260);
    // The planet below, its curve across the bottom of the picture.
    earth(cr, rng, rng.range(150, 360), 760, 430, -M_PI / 2 - 0.5);
    // The astronaut, tilted, tethered to a station module off to the side.
    double ax = rng.range(220, 290), ay = rng.range(200, 240), s = 70, tilt = rng.range(-0.5, 0.3);
    Rgb suit = hex(0xf2f2f0), trim = hex(0xe05a3a);
    // The tether is drawn before the suit and outside its rotated frame, so the tilt does not move
    // it and any part of the suit that crosses it lies in front. It ends 20 past the right edge,
    // which hides its far end.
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
    // Each leg gets a frame of its own with the hip at the origin, so the rotation pivots there
    // and the boot turns along with the leg. The body is painted afterwards and covers the upper
    // ends.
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
        // An arm is built along positive x from the shoulder. The left one is turned by -2.2,
        // which points it up and to the left as if waving; the right one is turned by 0.9 and
        // hangs down and to the right.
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
        // The arc from 0.3 to 1.3 radians follows the lower right edge of the visor. It uses the
        // visor's own centre, radius and flattening, and these must change together or the blue
        // reflection slides off the glass.
        cairo_arc(cr, 0, s * 0.04, s * 0.34, 0.3, 1.3);
        cairo_restore(cr);
        setColor(cr, hex(0x3a8ad8), 0.8);
        cairo_set_line_width(cr, s * 0.06);
        cairo_stroke(cr);
    });
    // Twinkles of far suns.
    for (int i = 0; i < 4; ++i) twinkle(cr, rng.range(20, 490), rng.range(20, 380), rng.range(5, 9), hex(0xe8f0ff), 1);
}

void earthriseScene(cairo_t* cr, Random& rng, int, int variant) {
    if (variant == 1) mirror(cr);
    paintSky(cr, hex(0x020308), hex(0x0a0c18), kSide, 256, 300, hex(0x1a2a4a), 0.3);
    starField(cr, 0, 0, kSide, 400, 260, rng);
    // The light angle stays between -2.6 and -0.6, where the sine is negative, so the planet is
    // always lit from above, from the left or from the right.
    earth(cr, rng, rng.range(180, 330), rng.range(170, 230), rng.range(80, 100), rng.range(-2.6, -0.6));
    // Grey hills of the moon, then the plain with a lander and footprints.
    auto far = ridgeLine(rng, kSide, 5, 360, 50, 0.4);
    // The far hills are filled down to the bottom edge, and the crater plain, starting between 390
    // and 410, then covers their feet. That leaves no gap whatever shapes the two lines take.
    fillRidge(cr, far, kSide, kSide, false, hex(0x8a8a90), hex(0x5a5a60));
    // variant enters the brightness directly, without the % 3 used for the tables of other scenes:
    // 0, 1 and 2 give 0.62, 0.70 and 0.78. The value stays below 1 up to variant 4.
    Rgb ground = hsv(220, 0.04, 0.62 + 0.08 * variant);
    craterGround(cr, rng, rng.range(390, 410), ground);
    double lx = rng.range(90, 160), ly = rng.range(450, 470);
    // The legs come before the body, whose lower edge then meets their upper ends. The foot pads
    // are filled with the colour set for the leg's stroke, as cairo keeps its source until it is
    // changed.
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
    // The prints lead away from the flag, 22 right and 3 down for each step, with odd ones 6 lower
    // to tell left foot from right. The first three are at heights ly + 20, ly + 29 and ly + 26.
    // Their colour derives from ground, so they suit each variant.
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

void cometScene(cairo_t* cr, Random& rng, int, int variant) {
    static const Rgb tops[] = {hex(0x060a24), hex(0x0a0620), hex(0x1a1040)};
    static const Rgb lows[] = {hex(0x2a3a70), hex(0x4a2a60), hex(0xd0704a)};
    if (variant == 1) mirror(cr);
    double horizon = rng.range(330, 360);
    groundNight(cr, rng, tops[variant % 3], lows[variant % 3], horizon, false);
    // The comet: a bright head and a long curved tail fanning away from the sun below the horizon.
    double cx = rng.range(300, 380), cy = rng.range(100, 140), ang = rng.range(2.5, 2.9), len = rng.range(260, 320);
    for (int k = 0; k < 3; ++k) {
        // Three fans share the head and overlap. Their half-widths are 0.06, 0.12 and 0.18
        // radians, and their ends are bent by -0.12, 0 and 0.12. The bend affects only the far
        // ends, not the middle control points, and this is what curves the two outer fans.
        double spread = 0.06 + 0.06 * k, bend = 0.12 * (k - 1);
        cairo_move_to(cr, cx, cy);
        cairo_curve_to(cr, cx + std::cos(ang - spread) * len * 0.5, cy + std::sin(ang - spread) * len * 0.5,
                       cx + std::cos(ang - spread + bend) * len, cy + std::sin(ang - spread + bend) * len,
                       cx + std::cos(ang - spread + bend) * len, cy + std::sin(ang - spread + bend) * len);
        cairo_line_to(cr, cx + std::cos(ang + spread + bend) * len, cy + std::sin(ang + spread + bend) * len);
        cairo_curve_to(cr, cx + std::cos(ang + spread + bend) * len, cy + std::sin(ang + spread + bend) * len,
                       cx + std::cos(ang + spread) * len * 0.5, cy + std::sin(ang + spread) * len * 0.5, cx, cy);
        Pattern tail(cairo_pattern_create_linear(cx, cy, cx + std::cos(ang) * len, cy + std::sin(ang) * len));
        Rgb c = k == 1 ? hex(0xd8f0ff) : (k == 0 ? hex(0x9ad0ff) : hex(0xffe0b0));
        cairo_pattern_add_color_stop_rgba(tail.get(), 0, c.r, c.g, c.b, 0.8);
        // Both stops have the same colour and differ only in opacity, so the tail thins out into
        // the sky without changing hue.
        cairo_pattern_add_color_stop_rgba(tail.get(), 1, c.r, c.g, c.b, 0);
        cairo_set_source(cr, tail.get());
        cairo_fill(cr);
    }
    glow(cr, cx, cy, 40, hex(0xe0f4ff), 0.8);
    drawRound(cr, cx, cy, [&] { twinkle(cr, 0, 0, 12, hex(0xffffff), 1); });
    // Mountains and a lake that mirrors the comet, pines on the shore.
    auto peaks = ridgeLine(rng, kSide, 5, horizon, 110, 0.5);
    fillRidge(cr, peaks, kSide, horizon + 2, false, hex(0x1a2038), hex(0x10142a));
    // The lake begins exactly where the mountains' fill ends. Both use horizon + 2, and moving one
    // alone would leave a strip of sky or cover the feet of the peaks.
    double shore = horizon + 2;
    fillVertical(cr, 0, shore, kSide, kSide - shore, {{0, shade(lows[variant % 3], -0.2)}, {1, hex(0x050814)}});
    for (int i = 0; i < 30; ++i) {
        // The glints drift left as they come nearer, following the lean of the tail: at angle 2.7,
        // a glint 100 below the shore is shifted by about 36, plus or minus 30 of scatter.
        double y = shore + rng.range(4, 100), x = cx + std::cos(ang) * (y - shore) * 0.4 + rng.range(-30, 30);
        cairo_rectangle(cr, x, y, rng.range(8, 30), 1.5);
        setColor(cr, hex(0xd8f0ff), 0.5);
        cairo_fill(cr);
    }
    for (int i = 0; i < 30; ++i) {
        // Squaring t crowds most pines near the far shore. The foot ends up at shore + 8 + 160t²,
        // so t = 0.5 gives 48 below the shore and a tree 50 high, while t = 1 gives 168 and 110.
        double t = rng.uniform(), x = rng.uniform() * kSide, y = shore + 8 + t * t * 40;
        // About half the pines are dropped, after all the draws of the round are made, so a
        // skipped tree uses as many random values as a planted one.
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

void auroraScene(cairo_t* cr, Random& rng, int, int variant) {
    static const double hues[][2] = {{140, 300}, {120, 180}, {160, 330}};
    if (variant == 2) mirror(cr);
    double horizon = rng.range(330, 360);
    groundNight(cr, rng, hex(0x040a1a), hex(0x103048), horizon, false);
    // Curtains of light: many vertical strokes hanging from a wavy line, fading upwards.
    for (int band = 0; band < 3; ++band) {
        double base = rng.range(150, 280), amp = rng.range(20, 50), phase = rng.range(0, 6.28);
        // The first two bands stay near the main hue. The third takes the second hue, is 0.6 as
        // tall and lies over the others, so it shows as a differently coloured fringe.
        double hue = band == 2 ? hues[variant % 3][1] : hues[variant % 3][0] + rng.range(-15, 15);
        // The strips are 2.4 wide but advance by 2.2, and the small overlap keeps dark hairlines
        // from showing between them. They start and end beyond the edges so that the curtain is
        // never seen to stop.
        for (double x = -20; x < kSide + 20; x += 2.2) {
            // A long wave and a shorter one are added, so the folds do not repeat evenly. The foot
            // can drop to 280 + 50 + 18 = 348, about as low as the horizon, which is why the hills
            // are painted afterwards.
            double y = base + amp * std::sin(x / 70 + phase) + 18 * std::sin(x / 23 + phase * 2);
            double h = rng.range(70, 170) * (band == 2 ? 0.6 : 1);
            Pattern p(cairo_pattern_create_linear(0, y - h, 0, y));
            // The foot of the curtain is shifted 40 degrees in hue and is the strongest part, at
            // 0.45 opacity. For a hue of 330 the foot is passed as 370, so here too hsv must take
            // values beyond a full turn.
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
        double t = rng.uniform(), x = rng.uniform() * kSide, y = ridgeAt(hills, kSide, x) + 4 + t * 120;
        double h = 20 + 70 * t;
        pine(cr, x, y, h, hex(0x14283a), hex(0x0a141e));
        // A small triangle covers the top fifth of the pine as snow. It is drawn together with its
        // tree, so a pine planted later can still stand in front of it.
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
    // The ground is sampled at cx + 40, half of the 80 given as the size, and the base is sunk 6
    // so that a sloping snowfield leaves no gap beneath the walls.
    cottage(cr, cx, ridgeAt(front, kSide, cx + 40) + 6, 80, hex(0x9a6a4a), hex(0xe0e8f4), true);
    // The aurora's glow on the snow.
    Pattern sheen(cairo_pattern_create_linear(0, horizon, 0, kSide));
    Rgb g = hsv(hues[variant % 3][0], 0.6, 1.0);
    cairo_pattern_add_color_stop_rgba(sheen.get(), 0, g.r, g.g, g.b, 0.2);
    cairo_pattern_add_color_stop_rgba(sheen.get(), 1, g.r, g.g, g.b, 0.05);
    // The sheen starts 30 above the horizon because the hills may rise above that line. Over that
    // strip the gradient holds its first stop, 0.2. It is painted last, so the pines and the cabin
    // take on the aurora's colour as well as the snow.
    cairo_rectangle(cr, 0, horizon - 30, kSide, kSide);
    cairo_set_source(cr, sheen.get());
    cairo_fill(cr);
}

void galaxyScene(cairo_t* cr, Random& rng, int, int variant) {
    static const double hues[][2] = {{250, 300}, {200, 30}, {320, 260}};
    if (variant == 1) mirror(cr);
    deepSpace(cr, rng, hues[variant % 3][0], hues[variant % 3][1], 200);
    double gx = rng.range(220, 290), gy = rng.range(200, 260), size = rng.range(170, 200), tilt = rng.range(-0.6, 0.6);
    cairo_save(cr);
    cairo_translate(cr, gx, gy);
    cairo_rotate(cr, tilt);
    // Everything up to the restore is drawn as if the galaxy were seen face on. The scale flattens
    // it and the rotation then tilts the flattened disc, so the arms can be laid out with plain
    // circles.
    cairo_scale(cr, 1, 0.55);
    glow(cr, 0, 0, size * 1.1, hsv(hues[variant % 3][0], 0.4, 0.8), 0.35);
    // Two arms winding out from the core, dust and young blue stars along them.
    for (int arm = 0; arm < 2; ++arm) {
        for (int i = 0; i < 900; ++i) {
            double t = rng.uniform();
            // t runs from the core to the rim, and the angle grows with it by 1.8 pi, nearly a
            // full turn. The second arm starts half a turn later. With size 200 and no scatter, t
            // = 0.5 lies at 108 from the centre, 162 degrees along its arm.
            double a = arm * M_PI + t * 3.6 * M_PI * 0.5 + rng.range(-0.25, 0.25);
            // The radius never starts at zero, which leaves the core to the glows below. The
            // scatter widens from about 4 near the centre to about 16 at the rim, so the arms fray
            // outwards.
            double d = size * (0.08 + 0.92 * t) + rng.range(-12, 12) * (0.3 + t);
            double x = std::cos(a) * d, y = std::sin(a) * d;
            Rgb c = rng.chance(0.3) ? hex(0xa8c8ff) : (rng.chance(0.5) ? hex(0xfff0e0) : hsv(hues[variant % 3][1], 0.4, 1.0));
            cairo_arc(cr, x, y, rng.range(0.6, 2.0) * (1.2 - t * 0.5), 0, 2 * M_PI);
            setColor(cr, c, rng.range(0.4, 0.9));
            cairo_fill(cr);
        }
        for (int i = 0; i < 40; ++i) {
            // The gas follows the same spiral as the stars but 0.2 radians ahead, so it lies along
            // one side of each arm. If the winding above is changed, this formula has to change
            // with it.
            double t = rng.uniform(), a = arm * M_PI + t * 3.6 * M_PI * 0.5 + 0.2;
            double d = size * (0.1 + 0.85 * t);
            glow(cr, std::cos(a) * d, std::sin(a) * d, rng.range(10, 22), hsv(hues[variant % 3][1] + rng.range(-20, 20), 0.6, 1.0), 0.35);
        }
    }
    // The core comes after the arms so that their inner ends melt into it: first a wide warm glow,
    // then a small white one on top.
    glow(cr, 0, 0, size * 0.35, hex(0xfff4d8), 0.9);
    glow(cr, 0, 0, size * 0.15, hex(0xffffff), 1.0);
    cairo_restore(cr);
    // A planet's edge in the near corner and a small moon.
    ringedPlanet(cr, rng.range(40, 120), rng.range(470, 520), rng.range(120, 150), hsv(rng.range(0, 360), 0.45, 0.55),
                 hex(0xffffff), false, 0.2, rng);
    ringedPlanet(cr, rng.range(380, 470), rng.range(60, 140), rng.range(14, 22), hsv(rng.range(0, 360), 0.4, 0.8), hex(0xffffff),
                 rng.chance(0.5), -0.3, rng);
}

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
        // The bright centre of the gradient is placed high in the disc, near the part that shows,
        // and darkens towards the rim. Its small circle reaches 0.8pr from the centre and so stays
        // inside the large one.
        Pattern p(cairo_pattern_create_radial(0, -pr * 0.7, pr * 0.1, 0, 0, pr));
        if (red) addStops(p.get(), {{0, hex(0xe89060)}, {1, hex(0x6a2a18)}});
        else addStops(p.get(), {{0, hex(0x4aa0e8)}, {1, hex(0x0a2a5a)}});
        cairo_set_source(cr, p.get());
        cairo_fill(cr);
    });
    for (int i = 0; i < 16; ++i) {
        // py - pr * kRound is the height of the planet's topmost point once drawRound has shaped
        // it; plain py - pr would not match. The cloud bands lie 20 to 160 below that point, and
        // the sun is placed from the same height.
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
    for (double x = -210; x < 210; x += 14) {
        cairo_move_to(cr, x, -5);
        cairo_line_to(cr, x + 14, 5);
    }
    setColor(cr, hex(0x70707a));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    for (int side : {-1, 1}) {
        for (int k = 0; k < 2; ++k) {
            // x0 is the left edge of a panel, and panels extend to the right, so those on the left
            // need another 60 taken off to match. The right side starts at 70 and 145, the left at
            // -130 and -205, which mirrors 70 to 130 and 145 to 205.
            double x0 = side * (70 + k * 75) - (side < 0 ? 60 : 0);
            for (int up : {-1, 1}) {
                // The upper panels end at -10 and the lower ones begin at 10, leaving 5 clear on
                // each side of the truss, which spans -5 to 5.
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
        // The modules are centred at -50, -10 and 30 and are 36 wide, which leaves gaps of 4 where
        // the truss shows through. They are painted after the truss so that it seems to run behind
        // them.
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
    // The glint is placed after the restore, in picture coordinates, so it stays upright and does
    // not turn with the station.
    twinkle(cr, cx - 30, cy - 10, 10, hex(0xfff8e0), 1);
    // A small ship coming in to dock, far off.
    cairo_save(cr);
    cairo_translate(cr, rng.range(380, 470), rng.range(300, 360));
    // A turn of -0.9 swings the nose from straight up to the upper left, towards the station.
    cairo_rotate(cr, -0.9);
    rocket(cr, 0, 0, 40, hex(0xf2f2f5), hex(0x3a8ad8), true);
    cairo_restore(cr);
}

void observatoryScene(cairo_t* cr, Random& rng, int, int variant) {
    static const Rgb lows[] = {hex(0x203a68), hex(0x6a3a60), hex(0x1a4a58)};
    if (variant == 1) mirror(cr);
    double horizon = rng.range(330, 360);
    paintSky(cr, hex(0x03061a), lows[variant % 3], horizon, 256, horizon, shade(lows[variant % 3], 0.2), 0.3);
    // Star trails: arcs round the pole star, drawn round for the board.
    double polex = rng.range(140, 380), poley = rng.range(60, 130);
    drawRound(cr, polex, poley, [&] {
        for (int i = 0; i < 160; ++i) {
            // Radii reach 560 so that trails also fill the corners far from the pole star. Each
            // arc sweeps 0.4 to 0.9 radians, about 23 to 52 degrees. Trails below the horizon are
            // hidden by the mountains painted next.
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
    // The dome's foot is set 4 below the summit line, so the building does not hover on a slope.
    // dr scales the wall, dome, slit and telescope together; the wall is 0.6dr high, and the
    // dome's block starts at that same height.
    double dx = rng.range(200, 300), dy = ridgeAt(summit, kSide, dx) + 4, dr = rng.range(70, 85);
    cairo_rectangle(cr, dx - dr, dy - dr * 0.6, dr * 2, dr * 0.6 + 2);
    Pattern wall(cairo_pattern_create_linear(dx - dr, 0, dx + dr, 0));
    addStops(wall.get(), {{0, hex(0xd8dce8)}, {1, hex(0x7a7e90)}});
    cairo_set_source(cr, wall.get());
    cairo_fill(cr);
    drawRound(cr, dx, dy - dr * 0.6, [&] {
        // From pi to 2 pi is the upper half of the circle, since y grows downwards. Closing the
        // path draws the flat base that rests on the wall.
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
        cairo_translate(cr, 0, -dr * 0.35);
        // The tube pivots inside the slit at 0.35dr above the base and leans left. Its tip lands
        // near (-0.38dr, -1.05dr), about 1.12dr from the dome's centre, so it just sticks out.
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
        // The lamps run from just below the main dome to 10 above the bottom edge. The sideways
        // spread is drawn afresh for each lamp and multiplied by t, so the first is fixed at dx -
        // 40 and the last may stray by 200.
        double t = i / 5.0, x = dx - 40 + t * (rng.range(-200, 200)), y = dy + 10 + t * (kSide - dy - 20);
        glow(cr, x, y, 12, hex(0xff7040), 0.8);
    }
}

void meteorScene(cairo_t* cr, Random& rng, int, int variant) {
    static const Rgb lows[] = {hex(0x1a3a6a), hex(0x3a2a6a), hex(0x0a3a50)};
    if (variant == 2) mirror(cr);
    double horizon = rng.range(340, 370);
    groundNight(cr, rng, hex(0x040818), lows[variant % 3], horizon, true);
    // Shooting stars, all from one point of the sky.
    double rx = rng.range(350, 460), ry = rng.range(30, 90);
    for (int i = 0; i < 14; ++i) {
        double a = rng.range(1.9, 2.9), d0 = rng.range(30, 200), len = rng.range(40, 110);
        // Each streak starts some way out along a ray from (rx, ry) and continues along the same
        // ray, so all of them trace back to one point. The angles 1.9 to 2.9 point down and to the
        // left.
        double x0 = rx + std::cos(a) * d0, y0 = ry + std::sin(a) * d0;
        double x1 = x0 + std::cos(a) * len, y1 = y0 + std::sin(a) * len;
        // A streak whose end comes within 20 of the horizon is dropped, so 14 is an upper limit.
        // With ry = 90, angle 1.9, start 200 and length 110, the end is at about 383, too low for
        // any horizon used here.
        if (y1 > horizon - 20) continue;
        Pattern p(cairo_pattern_create_linear(x0, y0, x1, y1));
        // The line is transparent at its start and brightest at its leading end, where the small
        // glow is added. That is what makes it read as moving away from the shared point.
        cairo_pattern_add_color_stop_rgba(p.get(), 0, 1, 1, 1, 0);
        cairo_pattern_add_color_stop_rgba(p.get(), 1, 1, 1, 0.9, 0.95);
        cairo_move_to(cr, x0, y0);
        cairo_line_to(cr, x1, y1);
        cairo_set_source(cr, p.get());
        cairo_set_line_width(cr, rng.range(1.2, 2.8));
        // The cap style stays set on cr after this loop and also applies to strokes made later in
        // the scene.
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
    // The halo goes behind the tent, so it lights the meadow around it and does not wash out the
    // canvas.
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
    // The fire stands 120 to 180 right of the tent's middle. The tent is 55 wide on each side, so
    // at least 65 of open ground separates them.
    double fx = tx + rng.range(120, 180), fy = ty + 10;
    glow(cr, fx, fy - 10, 70, hex(0xff8020), 0.6);
    // The flames are nested from large to small: half-widths at the base are 12, 8 and 4, and tips
    // 34, 28 and 22 high. The colours go from red through orange to pale yellow, so the hottest
    // part is painted last and lies in the middle.
    for (int k = 0; k < 3; ++k) {
        cairo_move_to(cr, fx - 12 + k * 4, fy);
        cairo_curve_to(cr, fx - 14 + k * 8, fy - 14, fx - 2 + k * 4, fy - 22, fx - 4 + k * 6, fy - 34 + k * 6);
        cairo_curve_to(cr, fx + 6 + k * 2, fy - 20, fx + 10, fy - 10, fx + 12 - k * 4, fy);
        cairo_close_path(cr);
        setColor(cr, k == 2 ? hex(0xfff0a0) : (k ? hex(0xffb030) : hex(0xf05020)));
        cairo_fill(cr);
    }
    // side flips the slope, so the two logs cross at (fx, fy + 2). They are drawn over the bottom
    // of the flames, in one stroke.
    for (int side : {-1, 1}) {
        cairo_move_to(cr, fx - 16, fy + 2 + side * 2);
        cairo_line_to(cr, fx + 16, fy + 2 - side * 2);
    }
    setColor(cr, hex(0x4a3020));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

} // namespace

std::span<const Subject> spaceSubjects() {
    // The array is static because the returned span only points to it; a plain local array would
    // be gone once the function returns. The astronaut, galaxy and station scenes paint no ground,
    // and theirs are the names that say so, which matters when an entry is renamed.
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
    };
    // The span takes its length from the array, so a new scene needs only a new row above.
    return subjects;
}

} // namespace tessavel::art
