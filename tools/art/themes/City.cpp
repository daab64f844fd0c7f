// The subjects of the city quest: streets and squares at eye level, the city from its
// rooftops and across its water, and the things a city is known by (a bridge, a clock
// tower, a ferris wheel, a tram).
#include "tools/art/Cairo.h"
#include "tools/art/Subjects.h"
#include "tools/art/Themes.h"
#include "tools/art/themes/PropsA.h"

#include <algorithm>
#include <cmath>

namespace tessavel::art {

namespace {

using namespace propsa;

// Exactly 0.85 still counts as day, because the comparison is strict. This reads only the dim
// factor and not light.night, so several scenes test `light.night || evening(light)` when they
// want lamps and windows lit after dark as well as at dusk.
bool evening(const Daylight& light) { return light.dim < 0.85; }

// A tower block of the skyline: wall, roof feature and a grid of windows.
void tower(cairo_t* cr, Random& rng, double x, double baseY, double w, double h, Rgb wall, bool night) {
    // The gradient runs across the wall from x to x + w, lighter on the left and darker on the
    // right, so towers look lit from the left. Cairo patterns are placed in user coordinates,
    // which is why it has to be rebuilt for each tower instead of being shared. cairo_set_source
    // takes its own reference, so the local Pattern may go out of scope afterwards.
    Pattern p(cairo_pattern_create_linear(x, 0, x + w, 0));
    addStops(p.get(), {{0, shade(wall, 0.12)}, {0.65, wall}, {1, shade(wall, -0.25)}});
    // The wall runs from baseY - h down to baseY + 2. The extra two units go below the ground line
    // so that whatever is painted in front later leaves no sliver of sky under the tower.
    cairo_rectangle(cr, x, baseY - h, w, h + 2);
    cairo_set_source(cr, p.get());
    cairo_fill(cr);
    // One draw picks the roof: 0 gives a pointed roof with a mast, 1 a smaller block on top, and
    // any other value the flat cap of the default case. The draw comes from the scene's shared
    // generator, so adding or removing one here changes the values that everything painted
    // afterwards receives.
    switch (rng.integer(0, 3)) {
    case 0:
        cairo_move_to(cr, x + w / 2, baseY - h - w * 0.7);
        cairo_line_to(cr, x + w * 0.8, baseY - h);
        cairo_line_to(cr, x + w * 0.2, baseY - h);
        cairo_close_path(cr);
        setColor(cr, shade(wall, -0.15));
        cairo_fill(cr);
        // The mast starts at the apex, 0.7 w above the wall, and rises 16 units more. It is
        // stroked without a new setColor, so it takes the roof's colour, and the night light below
        // repeats the same tip coordinates and must move with it.
        cairo_move_to(cr, x + w / 2, baseY - h - w * 0.7);
        cairo_line_to(cr, x + w / 2, baseY - h - w * 0.7 - 16);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        if (night) twinkle(cr, x + w / 2, baseY - h - w * 0.7 - 16, 4, hex(0xff5050), 1);
        break;
    case 1:
        // The block is 0.6 w wide and centred, a tenth of the tower's height, and one unit taller
        // than needed so that it overlaps the wall top without a seam.
        cairo_rectangle(cr, x + w * 0.2, baseY - h - h * 0.1, w * 0.6, h * 0.1 + 1);
        setColor(cr, shade(wall, -0.08));
        cairo_fill(cr);
        break;
    default:
        // The cap overhangs the wall by 2 units on both sides and covers its top edge by one unit:
        // it starts 4 above the wall and is 5 high.
        cairo_rectangle(cr, x - 2, baseY - h - 4, w + 4, 5);
        setColor(cr, shade(wall, -0.25));
        cairo_fill(cr);
        break;
    }
    // Window counts follow the wall size, at about 9 units a column and 12 a row, cut to whole
    // numbers with a floor of 2 by 3. A tower 60 wide and 190 high gets 6 columns and 15 rows; one
    // 24 wide and 30 high would come to 2 rows and is raised to 3.
    int cols = std::max(2, static_cast<int>(w / 9)), rows = std::max(3, static_cast<int>(h / 12));
    // The grid is inset by 2 units at the sides and 4 at top and bottom, so panes stay off the
    // wall's edges. It is painted after the roof and wall and depends on the same `night` flag as
    // the mast light.
    windowGrid(cr, x + 2, baseY - h + 4, w - 4, h - 8, cols, rows, night ? hex(0xffd66b) : hex(0xcfe6f6),
               night ? shade(wall, -0.3) : shade(wall, -0.2), night ? 0.5 : 0.3, rng);
}

// A row of towers across the picture standing on baseY.
void skyline(cairo_t* cr, Random& rng, double baseY, double minH, double maxH, const Daylight& light, double haze) {
    // Starting up to 20 units left of the picture lets the first tower be cut by the edge, so rows
    // in different pictures do not all begin with a whole building at 0.
    double x = rng.range(-20, 0);
    while (x < kSide) {
        double w = rng.range(24, 60), h = rng.range(minH, maxH);
        Rgb wall = hsv(rng.pick(std::vector<double>{210, 220, 30, 200, 260, 15}), rng.range(0.1, 0.3), rng.range(0.55, 0.85));
        // The wall colour goes through hazed instead of lit, with the caller's haze amount, which
        // is how a scene sets how far away the row looks. The callers pass from 0.1 to 0.55.
        tower(cr, rng, x, baseY, w, h, hazed(wall, light, haze), light.night || evening(light));
        // Neighbours may overlap by up to 4 units or stand up to 6 apart. A tower is at least 24
        // wide, so x moves forward by at least 20 each time and the loop is sure to end.
        x += w + rng.range(-4, 6);
    }
}

// x is the left end of the body, y the line through the wheel centres, and s the scale: the car is
// 2s long and reaches 0.8s above y and 0.22s below it. With s = 60 it is 120 long, with wheels at
// 27 and 93. Callers must leave room under y for the lower half of the wheels.
void car(cairo_t* cr, double x, double y, double s, Rgb c, bool lights) {
    roundedRect(cr, x, y - s * 0.45, s * 2, s * 0.45, s * 0.15);
    setColor(cr, c);
    cairo_fill(cr);
    roundedRect(cr, x + s * 0.4, y - s * 0.8, s * 1.1, s * 0.4, s * 0.15);
    // The cabin is filled with the body colour that is still set. Its lower edge lies 0.05s below
    // the body's top edge, so the two shapes merge into one.
    cairo_fill(cr);
    cairo_rectangle(cr, x + s * 0.5, y - s * 0.72, s * 0.4, s * 0.28);
    cairo_rectangle(cr, x + s * 1.0, y - s * 0.72, s * 0.4, s * 0.28);
    setColor(cr, hex(0xbfe4f5), 0.9);
    cairo_fill(cr);
    for (double wx : {0.45, 1.55}) {
        roundPath(cr, x + s * wx, y, s * 0.22);
        setColor(cr, hex(0x202024));
        cairo_fill(cr);
    }
    // The lamp glow sits at the right end, x + 2s, so a lit car faces right in the scene's own
    // coordinates.
    if (lights) glow(cr, x + s * 2, y - s * 0.25, s * 1.2, hex(0xfff0a0), 0.6);
}

// Someone walking: a simple figure `h` tall with a coloured coat.
void walker(cairo_t* cr, double x, double groundY, double h, Rgb coat, double stride) {
    // The legs use a much darker shade of the coat, so one colour argument is enough to dress the
    // whole figure.
    Rgb dark = shade(coat, -0.6);
    // The round cap and the line width are not restored, and cairo keeps them as state on cr.
    // Strokes made after a walker therefore end in round caps until something sets the cap again,
    // which can be seen on short lines in a scene.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, h * 0.1);
    setColor(cr, dark);
    // Both legs start at the hip, 0.45 h above the ground, and spread by 0.12 h times stride. With
    // h = 50 and stride 1 the feet are 6 units either side of x. Stride 0 puts one leg on top of
    // the other, and a negative stride merely swaps them.
    cairo_move_to(cr, x, groundY - h * 0.45);
    cairo_line_to(cr, x - h * 0.12 * stride, groundY);
    cairo_move_to(cr, x, groundY - h * 0.45);
    cairo_line_to(cr, x + h * 0.12 * stride, groundY);
    cairo_stroke(cr);
    // The coat spans 0.82 h down to 0.40 h above the ground, so it hides the point where the legs
    // meet at 0.45 h. It has to be filled after the legs are stroked.
    roundedRect(cr, x - h * 0.13, groundY - h * 0.82, h * 0.26, h * 0.42, h * 0.08);
    setColor(cr, coat);
    cairo_fill(cr);
    // The head is centred at 0.9 h with a radius of 0.09 h, so it just meets the top of the coat
    // and the figure comes out about h tall.
    roundPath(cr, x, groundY - h * 0.9, h * 0.09);
    setColor(cr, hex(0xe8c0a0));
    cairo_fill(cr);
}

// The variant picks the hour through `% 3` and decides on the mirroring, so it must not be
// negative. The unnamed int is ignored. The other scenes that read their variant follow the same
// pattern with their own table of hours.
void shopStreetScene(cairo_t* cr, Random& rng, int, int variant) {
    static const Hour hours[] = {Hour::Morning, Hour::Dusk, Hour::Noon};
    Daylight light = daylight(hours[variant % 3]);
    // Mirroring has to come before the first shape, so that the sky, the street and everything on
    // it share it. Nothing in the scene undoes it on cr.
    if (variant == 2) mirror(cr);
    skyFor(cr, light, 200, rng.range(80, 430), rng.range(40, 80), 22, 0.55, rng);
    // A row of shop fronts, each its own colour, awning and upper floors.
    double street = rng.range(400, 420), x = -10;
    // Fronts are 80 to 120 wide with a 2 unit gap, from x = -10 until the right edge is passed, so
    // the last one is normally cut by the picture's edge. All stand on the same `street` line
    // while their heights differ.
    while (x < kSide) {
        double w = rng.range(80, 120), h = rng.range(230, 330);
        Rgb wall = hsv(rng.pick(std::vector<double>{10, 30, 45, 200, 160, 350, 20, 260}), rng.range(0.3, 0.55), 0.9);
        houseFront(cr, x, street, w, h, lit(wall, light), lit(hsv(rng.range(0, 30), 0.5, 0.5), light), evening(light), true, rng);
        // Shop sign.
        roundedRect(cr, x + w * 0.2, street - h * 0.32 - 30, w * 0.6, 16, 4);
        setColor(cr, lit(hsv(rng.range(0, 360), 0.5, 0.4), light));
        cairo_fill(cr);
        x += w + 2;
    }
    // Pavement, kerb, road; lamps, a bicycle, people, a car.
    fillVertical(cr, 0, street, kSide, 40, {{0, lit(hex(0xc8beb0), light)}, {1, lit(hex(0xa8a090), light)}});
    // The paving joints lean 14 units to the left over the 40 units of pavement, which suggests a
    // view from the side. They are gathered in one path and stroked together after the loop.
    for (double px = 0; px < kSide; px += 36) {
        cairo_move_to(cr, px, street);
        cairo_line_to(cr, px - 14, street + 40);
    }
    setColor(cr, lit(hex(0x8a8070), light), 0.5);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_rectangle(cr, 0, street + 40, kSide, 6);
    setColor(cr, lit(hex(0xe0d8c8), light));
    cairo_fill(cr);
    // The height passed is kSide although the road starts near the bottom, so most of the blend
    // falls outside the picture and only its first, lighter part shows. Shortening the height
    // would make the road visibly darker towards the lower edge.
    fillVertical(cr, 0, street + 46, kSide, kSide, {{0, lit(hex(0x5a5a62), light)}, {1, lit(hex(0x3a3a42), light)}});
    for (double lx = 20; lx < kSide; lx += 80) {
        cairo_rectangle(cr, lx, kSide - 30, 40, 6);
    }
    setColor(cr, lit(hex(0xf0f0e8), light), 0.8);
    cairo_fill(cr);
    // The step is drawn anew on each pass, so gaps between lamps vary from 150 to 200. The lamps
    // are painted before the people, who therefore walk in front of them.
    for (double lx = rng.range(30, 80); lx < kSide; lx += rng.range(150, 200)) {
        streetLamp(cr, lx, street + 36, 170, evening(light));
    }
    for (int i = 0; i < 5; ++i) {
        walker(cr, rng.range(20, 490), street + rng.range(18, 38), rng.range(44, 56),
               lit(hsv(rng.range(0, 360), 0.55, 0.75), light), rng.range(-1, 1));
    }
    // With y at kSide - 12 and a scale of at most 48, the wheels reach 0.22 * 48, about 10.6
    // units, below y and stay inside the picture. The furthest right end is 330 + 96 = 426.
    car(cr, rng.range(40, 330), kSide - 12, rng.range(40, 48), lit(hsv(rng.pick(std::vector<double>{0, 210, 45, 120}), 0.7, 0.8), light),
        evening(light));
    for (int i = 0; i < 4; ++i) {
        double px = rng.range(20, 490), py = street + rng.range(10, 30);
        roundPath(cr, px, py, 6);
        setColor(cr, lit(hex(0x8a8a90), light));
        cairo_fill(cr);
    }
}

// The table holds only dusk and night hours, which is why the bridge lamps, the boat's windows and
// the embankment lamps are lit without testing the light.
void nightBridgeScene(cairo_t* cr, Random& rng, int, int variant) {
    static const Hour hours[] = {Hour::Night, Hour::Dusk, Hour::Night};
    Daylight light = daylight(hours[variant % 3]);
    if (variant == 1) mirror(cr);
    double water = rng.range(320, 340);
    skyFor(cr, light, water, rng.range(360, 460), rng.range(60, 110), 24, 0.2, rng);
    // The skyline stands on the waterline and must be painted before the river, whose fill then
    // covers the two units the towers reach below it.
    skyline(cr, rng, water, 60, 190, light, 0.25);
    // The river carries every light as a streak.
    fillVertical(cr, 0, water, kSide, kSide - water, {{0, shade(light.horizon, -0.4)}, {1, hex(0x040814)}});
    // The streaks are spread evenly over the whole river and not tied to particular windows or
    // lamps. Width, height and opacity all vary, which keeps the dark water from looking flat.
    for (int i = 0; i < 260; ++i) {
        double x = rng.uniform() * kSide, y = water + rng.range(2, kSide - water), w = rng.range(3, 16);
        cairo_rectangle(cr, x, y, w, rng.range(1, 2.5));
        setColor(cr, rng.pick(std::vector<Rgb>{hex(0xffd66b), hex(0xffb040), hex(0xffffff), hex(0x80c0ff)}), rng.range(0.2, 0.6));
        cairo_fill(cr);
    }
    // A suspension bridge: two towers, the sweeping main cable, hangers and a lit deck.
    double deck = water - rng.range(40, 60), t1 = rng.range(110, 150), t2 = t1 + rng.range(220, 260), top = deck - 170;
    // The bridge hangs on four numbers drawn just above: the deck, 40 to 60 over the water, the
    // two towers t1 and t2, and the tower tops, 170 above the deck. Cable, hangers, towers and
    // deck all work from these, so the bridge can be moved by changing them alone.
    Rgb steel = hex(0x8a3a3a);
    // The cable is one path of three curves that meet at the tower tops: up from beyond the left
    // edge to t1, down and up again between the towers, and away beyond the right edge. Beginning
    // and ending 10 units outside hides its ends.
    cairo_move_to(cr, -10, deck - 50);
    cairo_curve_to(cr, t1 * 0.5, deck - 20, t1 * 0.8, top + 40, t1, top);
    cairo_curve_to(cr, t1 + 60, deck - 20, t2 - 60, deck - 20, t2, top);
    cairo_curve_to(cr, t2 + 40, top + 40, t2 + 90, deck - 20, kSide + 10, deck - 50);
    setColor(cr, steel);
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
    // Hanger tops are worked out from parabolas, not read off the cable's curves, so a change to
    // one calls for a look at the other. In the side spans u is 0 at the picture's edge and 1 at
    // the tower, taking y from deck - 50 to top. Between the towers y starts at top and comes down
    // to deck - 15 halfway.
    for (double x = 0; x < kSide; x += 12) {
        double y;
        if (x < t1) { double u = x / t1; y = deck - 50 + (top - deck + 50) * u * u; }
        else if (x < t2) { double u = (x - t1) / (t2 - t1); y = top + (deck - 15 - top) * (1 - std::pow(2 * u - 1, 2)); }
        else { double u = (kSide - x) / (kSide - t2); y = deck - 50 + (top - deck + 50) * u * u; }
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x, deck);
    }
    setColor(cr, steel, 0.8);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    // A tower is two legs 6 wide with a 6 unit gap, joined by two crossbars, and runs down to the
    // waterline. The towers are painted over the cable and hangers, and the deck afterwards over
    // the towers, so the roadway passes in front of the legs.
    for (double tx : {t1, t2}) {
        cairo_rectangle(cr, tx - 9, top - 10, 6, water - top + 10);
        cairo_rectangle(cr, tx + 3, top - 10, 6, water - top + 10);
        cairo_rectangle(cr, tx - 9, top + 20, 18, 6);
        cairo_rectangle(cr, tx - 9, top + 70, 18, 6);
        setColor(cr, shade(steel, -0.1));
        cairo_fill(cr);
        twinkle(cr, tx, top - 12, 5, hex(0xff6060), 1);
    }
    cairo_rectangle(cr, -10, deck, kSide + 20, 10);
    setColor(cr, hex(0x2a2a34));
    cairo_fill(cr);
    // A lamp and its reflection share the same x. The reflection starts 8 to 18 units below the
    // waterline and has a random length, so the row of stripes in the water looks broken and not
    // like a fence.
    for (double x = 6; x < kSide; x += 24) {
        glow(cr, x, deck - 2, 10, hex(0xffd070), 0.8);
        cairo_rectangle(cr, x, water + 8 + rng.range(0, 10), 3, rng.range(30, 90));
        setColor(cr, hex(0xffd070), 0.3);
        cairo_fill(cr);
    }
    // A boat with lights passing under it, and the near embankment with its lamps.
    double bx = rng.range(100, 350), by = rng.range(420, 450);
    // The hull is wider at the deck than at the waterline. Its cabin and six windows are all
    // placed from bx and by, so the boat moves as a whole.
    cairo_move_to(cr, bx - 50, by - 12);
    cairo_line_to(cr, bx + 60, by - 12);
    cairo_line_to(cr, bx + 48, by);
    cairo_line_to(cr, bx - 44, by);
    cairo_close_path(cr);
    setColor(cr, hex(0x1a1a22));
    cairo_fill(cr);
    cairo_rectangle(cr, bx - 30, by - 26, 70, 14);
    setColor(cr, hex(0x2a2a34));
    cairo_fill(cr);
    for (int i = 0; i < 6; ++i) {
        cairo_rectangle(cr, bx - 26 + i * 11, by - 22, 7, 6);
    }
    setColor(cr, hex(0xffe08a));
    cairo_fill(cr);
    // The embankment covers the last 30 units of the river, and the lamps stand on its upper edge.
    // It comes last because it is nearest to the viewer.
    cairo_rectangle(cr, 0, kSide - 30, kSide, 30);
    setColor(cr, hex(0x1a1c24));
    cairo_fill(cr);
    for (double lx = 20; lx < kSide; lx += 90) streetLamp(cr, lx, kSide - 30, 70, true);
}

// The scene is painted from back to front: sky, towers, lawn, trees, pond, fountain, ducks, then
// benches and flowers. Most shapes are opaque, so moving a block up or down changes what hides
// what.
void parkScene(cairo_t* cr, Random& rng, int, int variant) {
    static const Hour hours[] = {Hour::Noon, Hour::Golden, Hour::Morning};
    Daylight light = daylight(hours[variant % 3]);
    if (variant == 1) mirror(cr);
    double horizon = rng.range(220, 240);
    skyFor(cr, light, horizon, rng.range(80, 430), rng.range(50, 90), 24, 0.55, rng);
    // The high haze value pushes the towers into the distance behind the park. The lawn is filled
    // after them and forms the edge they rise behind.
    skyline(cr, rng, horizon + 10, 40, 150, light, 0.45);
    auto lawn = rollingLine(rng, kSide, 32, horizon + 20, 8, 2);
    // The wavy line is kept in `lawn` because the trees need it again: ridgeAt reads its height at
    // their x.
    fillRidge(cr, lawn, kSide, kSide, true, lit(hsv(100, 0.5, 0.72), light), lit(hsv(100, 0.55, 0.5), light));
    for (int i = 0; i < 12; ++i) {
        double x = rng.uniform() * kSide;
        // Trees stand 10 to 40 units below the lawn's edge at their own x, so their trunks meet
        // grass and not sky. They are painted in the order drawn, without sorting by depth.
        treeRound(cr, x, ridgeAt(lawn, kSide, x) + rng.range(10, 40), rng.range(60, 110), lit(hsv(rng.range(90, 130), 0.5, 0.5), light),
                  lit(hex(0x5a3a22), light), rng);
    }
    // The pond with its fountain, ducks and a path round it.
    double px = rng.range(220, 290), py = rng.range(380, 400), pr = rng.range(150, 170);
    // The ellipse is made by drawing a circle under a squashed matrix. Cairo keeps the path
    // outside the saved state, so it survives cairo_restore and is filled afterwards with the
    // normal matrix. This one is 18 units larger than the pond and forms the path round it.
    cairo_save(cr);
    cairo_translate(cr, px, py);
    cairo_scale(cr, 1, 0.35);
    cairo_arc(cr, 0, 0, pr + 18, 0, 2 * M_PI);
    cairo_restore(cr);
    setColor(cr, lit(hex(0xd8c8a8), light));
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, px, py);
    cairo_scale(cr, 1, 0.35);
    cairo_arc(cr, 0, 0, pr, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_save(cr);
    // The clip keeps the ripples inside the pond: they start anywhere across its full width and
    // are up to 22 long, so some would otherwise run onto the path. The preserving form leaves the
    // ellipse as the current path, which the gradient fill then uses. The restore after the
    // ripples lifts the clip for the fountain.
    cairo_clip_preserve(cr);
    Pattern pond(cairo_pattern_create_linear(0, py - pr * 0.35, 0, py + pr * 0.35));
    addStops(pond.get(), {{0, lit(hex(0x3a7a9a), light)}, {1, lit(hex(0x6ab0c8), light)}});
    cairo_set_source(cr, pond.get());
    cairo_fill(cr);
    for (int i = 0; i < 30; ++i) {
        cairo_rectangle(cr, px + rng.range(-pr, pr), py + rng.range(-pr * 0.3, pr * 0.3), rng.range(8, 22), 1.5);
        setColor(cr, hex(0xffffff), 0.5);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    // Fountain: a basin and arcs of water.
    double fy = py - 10;
    cairo_rectangle(cr, px - 5, fy - 50, 10, 50);
    setColor(cr, lit(hex(0xd8d4cc), light));
    cairo_fill(cr);
    // The basin is an ellipse 60 wide and 18 high on top of the column. It is filled with the
    // stone colour set for the column.
    cairo_save(cr);
    cairo_translate(cr, px, fy - 50);
    cairo_scale(cr, 1, 0.3);
    cairo_arc(cr, 0, 0, 30, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_fill(cr);
    // Seven jets leave one point 90 units above fy, rise, and come down at fy - 20, spaced 30
    // units apart. For i = 3 the jet lands 90 to the right, still inside the pond, whose radius is
    // at least 150. For i = 0 it goes straight up and down.
    for (int i = -3; i <= 3; ++i) {
        cairo_move_to(cr, px, fy - 90);
        cairo_curve_to(cr, px + i * 12, fy - 120, px + i * 24, fy - 90, px + i * 30, fy - 20);
    }
    setColor(cr, hex(0xeaf8ff), 0.75);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    glow(cr, px, fy - 95, 26, hex(0xffffff), 0.6);
    // Bodies are kept within 0.8 of the pond's radius sideways, and the head and beak are placed
    // to the right, so the three birds all face the same way.
    for (int i = 0; i < 3; ++i) {
        double dx = px + rng.range(-pr * 0.8, pr * 0.8), dy = py + rng.range(-pr * 0.1, pr * 0.25);
        cairo_save(cr);
        cairo_translate(cr, dx, dy);
        cairo_scale(cr, 1, 0.6);
        cairo_arc(cr, 0, 0, 9, 0, 2 * M_PI);
        cairo_restore(cr);
        setColor(cr, hex(0xfaf6ee));
        cairo_fill(cr);
        roundPath(cr, dx + 7, dy - 8, 4.5);
        cairo_fill(cr);
        cairo_move_to(cr, dx + 11, dy - 8);
        cairo_line_to(cr, dx + 16, dy - 7);
        setColor(cr, hex(0xf0a020));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    // Benches, lamps, flower beds in front.
    for (int i = 0; i < 2; ++i) {
        // The first bench goes to the left side and the second to the right, leaving the middle
        // open to the pond. Seat, back and two legs are measured from `by`, the ground under the
        // feet.
        double bx = i ? rng.range(380, 440) : rng.range(20, 80), by = rng.range(470, 490);
        cairo_rectangle(cr, bx, by - 26, 80, 6);
        cairo_rectangle(cr, bx, by - 44, 80, 5);
        cairo_rectangle(cr, bx + 6, by - 26, 4, 26);
        cairo_rectangle(cr, bx + 70, by - 26, 4, 26);
        setColor(cr, lit(hex(0x3a5a3a), light));
        cairo_fill(cr);
    }
    streetLamp(cr, rng.range(120, 170), 480, 150, evening(light));
    // The flowers fill the last strip above the bottom edge and are painted over the bench legs,
    // which makes them the nearest thing but for the walker.
    for (int i = 0; i < 40; ++i) {
        flower(cr, rng.range(0, kSide), rng.range(490, 512), rng.range(4, 7), 5,
               lit(hsv(rng.pick(std::vector<double>{0, 50, 300, 30}), 0.7, 1.0), light), hex(0xffd24a), rng.range(0, 6.28));
    }
    walker(cr, rng.range(60, 450), rng.range(455, 470), 50, lit(hsv(rng.range(0, 360), 0.6, 0.8), light), 0.7);
}

// Depth comes from four rows of houses painted far to near, each covering the lower part of the
// one behind it.
void rooftopsScene(cairo_t* cr, Random& rng, int, int variant) {
    static const Hour hours[] = {Hour::Golden, Hour::Night, Hour::Morning};
    Daylight light = daylight(hours[variant % 3]);
    if (variant == 2) mirror(cr);
    skyFor(cr, light, 220, rng.range(80, 430), rng.range(50, 100), 30, 0.4, rng);
    skyline(cr, rng, 240, 30, 120, light, 0.55);
    // Rows of pitched roofs, each row nearer and bigger, with chimneys, skylights and aerials.
    for (int row = 0; row < 4; ++row) {
        // The rows have their eaves at 250, 330, 410 and 490 and their houses measure 60, 95, 130
        // and 165. Size grows along with the distance down the picture, which gives the
        // perspective.
        double base = 250 + row * 80, size = 60 + row * 35;
        // The step is 0.9 to 1.2 of the house size, so roofs overlap or leave narrow gaps. The row
        // starts up to one house left of the picture and runs to kSide + size, which keeps both
        // edges covered.
        for (double x = rng.range(-size, 0); x < kSide + size; x += size * rng.range(0.9, 1.2)) {
            Rgb roof = lit(hsv(rng.pick(std::vector<double>{10, 20, 200, 220}), rng.range(0.3, 0.55), rng.range(0.45, 0.7)), light);
            double peak = base - size * rng.range(0.35, 0.55);
            cairo_rectangle(cr, x, base, size, size);
            setColor(cr, lit(hsv(rng.range(20, 45), 0.3, 0.85), light));
            cairo_fill(cr);
            // The window amount is 0.6 at night and 0.0 at the other hours of this scene.
            windowGrid(cr, x + 4, base + 6, size - 8, size * 0.6, 3, 2, hex(0xffd66b), lit(hex(0x6a8aa8), light),
                       light.night ? 0.6 : 0.0, rng);
            cairo_move_to(cr, x - 4, base + 2);
            cairo_line_to(cr, x + size / 2, peak);
            cairo_line_to(cr, x + size + 4, base + 2);
            cairo_close_path(cr);
            Pattern rp(cairo_pattern_create_linear(x, 0, x + size, 0));
            // The stops at 0.5 and 0.51 make an almost sharp change of colour in the middle of the
            // roof. That reads as the ridge, with the left slope in the light and the right one in
            // shade.
            addStops(rp.get(), {{0, shade(roof, 0.15)}, {0.5, roof}, {0.51, shade(roof, -0.25)}, {1, shade(roof, -0.3)}});
            cairo_set_source(cr, rp.get());
            cairo_fill(cr);
            for (double ty = peak + 8; ty < base; ty += 7) {
                // `half` is half the roof's width at height ty, growing from 0 at the peak to size
                // / 2 + 4 at the eaves, overhang included. With size 60, peak 220 and base 250,
                // the first tile line at 228 gets 8 / 30 * 34, about 9 units to either side.
                double half = (ty - peak) / (base - peak) * (size / 2 + 4);
                cairo_move_to(cr, x + size / 2 - half, ty);
                cairo_line_to(cr, x + size / 2 + half, ty);
            }
            setColor(cr, shade(roof, -0.4), 0.35);
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
            if (rng.chance(0.7)) {
                double cx = x + size * rng.range(0.6, 0.8), ch = size * 0.35;
                // The chimney stands on the right slope, so the roof's height at cx is worked out
                // first and ch subtracted. With size 60, a roof 30 high and cx at x + 42, the
                // slope is 12 below the peak there; ch is 21, so the chimney ends 9 above the
                // peak. The 4 extra units sink its foot into the roof.
                cairo_rectangle(cr, cx, peak + (cx - x - size / 2) * (base - peak) / (size / 2) - ch, size * 0.12, ch + 4);
                setColor(cr, lit(hex(0x9a5a3a), light));
                cairo_fill(cr);
                if (rng.chance(0.5)) {
                    for (int k = 0; k < 4; ++k) {
                        // Four puffs drift to the right as they rise, with radii of 8, 11, 14 and
                        // 17. They are measured from the peak and not from the chimney's own top.
                        glow(cr, cx + size * 0.06 + k * 6, peak - ch - 8 - k * 12, 8 + k * 3, lit(hex(0xe8e8e8), light), 0.5);
                    }
                }
            }
            if (rng.chance(0.3)) {
                double ax = x + size * 0.3;
                // The aerial starts 8 units below the peak height, on the left slope, and ends 0.4
                // of the house size above it, with one crossbar. The chimney is confined to the
                // right slope, so the two do not collide.
                cairo_move_to(cr, ax, peak + 8);
                cairo_line_to(cr, ax, peak - size * 0.4);
                cairo_move_to(cr, ax - size * 0.15, peak - size * 0.3);
                cairo_line_to(cr, ax + size * 0.15, peak - size * 0.3);
                setColor(cr, hex(0x2a2a30));
                cairo_set_line_width(cr, 1.5);
                cairo_stroke(cr);
            }
        }
    }
    // A cat on the nearest ridge, and pigeons.
    double cx = rng.range(100, 400), cy = rng.range(340, 380);
    Rgb cat = hex(0x202024);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 1, 0.75);
    cairo_arc(cr, 0, 0, 16, 0, 2 * M_PI);
    cairo_restore(cr);
    // One colour serves the body, the head, both ears and the tail. It is set after cairo_restore
    // because a colour set between save and restore would be lost again.
    setColor(cr, cat);
    cairo_fill(cr);
    roundPath(cr, cx + 4, cy - 18, 9);
    cairo_fill(cr);
    // Multiplying the offsets by -1 and 1 mirrors one ear about the middle of the head, cx + 4.
    for (int side : {-1, 1}) {
        cairo_move_to(cr, cx + 4 + side * 8, cy - 22);
        cairo_line_to(cr, cx + 4 + side * 6, cy - 32);
        cairo_line_to(cr, cx + 4 + side * 1, cy - 25);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
    cairo_move_to(cr, cx - 14, cy + 6);
    cairo_curve_to(cr, cx - 34, cy + 4, cx - 36, cy - 20, cx - 26, cy - 26);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // Birds turn pale at night, since the dark colour used by day would vanish against the sky.
    for (int i = 0; i < 5; ++i) bird(cr, rng.range(30, 480), rng.range(40, 200), rng.range(10, 16), light.night ? hex(0xd0d8ff) : hex(0x2b2b3a));
}

// Everything behind the quay is painted first, then the water over its foot, then the ferry and
// the railing. waterBody has to follow the towers, because they reach two units below the
// waterline.
void harbourSkylineScene(cairo_t* cr, Random& rng, int, int variant) {
    static const Hour hours[] = {Hour::Dusk, Hour::Night, Hour::Golden};
    Daylight light = daylight(hours[variant % 3]);
    if (variant == 1) mirror(cr);
    double water = rng.range(310, 330);
    // The sun's x is drawn once and kept because both the sky and waterBody use it: the light on
    // the water has to lie under the sun.
    double sunX = rng.range(80, 430);
    skyFor(cr, light, water, sunX, water - rng.range(60, 120), 34, 0.35, rng);
    skyline(cr, rng, water, 50, 140, light, 0.45);
    // The tall towers of the centre in front of the rest, and one needle tower.
    double x = rng.range(60, 120);
    for (int i = 0; i < 5; ++i) {
        double w = rng.range(34, 56), h = rng.range(150, 250);
        // These towers use lit instead of hazed and are taller than the skyline behind them, 150
        // to 250 against 50 to 140. Both differences bring them forward.
        tower(cr, rng, x, water, w, h, lit(hsv(rng.pick(std::vector<double>{210, 200, 30}), 0.2, 0.7), light), light.night || evening(light));
        x += w + rng.range(10, 40);
    }
    double nx = rng.range(40, 470), nh = rng.range(230, 270);
    cairo_rectangle(cr, nx - 4, water - nh, 8, nh);
    setColor(cr, lit(hex(0x8a8a94), light));
    cairo_fill(cr);
    // The disc on the needle sits at 80% of its height. Inside the lambda the centre of the disc
    // is the origin, so the shape needs no absolute coordinates, and the extra scale flattens it
    // to an ellipse.
    drawRound(cr, nx, water - nh * 0.8, [&] {
        cairo_save(cr);
        cairo_scale(cr, 1, 0.45);
        cairo_arc(cr, 0, 0, 22, 0, 2 * M_PI);
        cairo_restore(cr);
        setColor(cr, lit(hex(0xb0b0ba), light));
        cairo_fill(cr);
    });
    twinkle(cr, nx, water - nh - 4, 5, hex(0xff6060), 1);
    // The water mirrors the towers as broken columns of colour.
    waterBody(cr, rng, water, kSide, lit(hex(0x102a48), light), shade(light.horizon, -0.2), sunX, shade(light.sunCore, 0.1), 0.6);
    // The streaks stay within 150 units of the waterline, near the towers they mirror. In dark
    // hours they take warm window colours and a pale blue; otherwise they use one pale tone passed
    // through lit.
    for (int i = 0; i < 300; ++i) {
        double rx = rng.uniform() * kSide, ry = water + rng.range(2, 150), w = rng.range(4, 14);
        cairo_rectangle(cr, rx, ry, w, 1.8);
        setColor(cr, (light.night || evening(light)) ? rng.pick(std::vector<Rgb>{hex(0xffd66b), hex(0xffa040), hex(0xc0e0ff)})
                                                    : lit(hex(0xd0e0f0), light), rng.range(0.2, 0.55));
        cairo_fill(cr);
    }
    // A ferry crossing and the promenade rail in front.
    double fx = rng.range(80, 350), fy = rng.range(400, 430);
    // Hull and cabin share one white, the blue band is laid over the hull, and the windows come
    // last. All are offset from fx and fy, so the ferry moves as one piece.
    cairo_move_to(cr, fx - 60, fy - 14);
    cairo_line_to(cr, fx + 70, fy - 14);
    cairo_line_to(cr, fx + 56, fy);
    cairo_line_to(cr, fx - 50, fy);
    cairo_close_path(cr);
    setColor(cr, lit(hex(0xf4f0e8), light));
    cairo_fill(cr);
    cairo_rectangle(cr, fx - 40, fy - 30, 80, 16);
    cairo_fill(cr);
    cairo_rectangle(cr, fx - 60, fy - 6, 116, 4);
    setColor(cr, lit(hex(0x2a6ab0), light));
    cairo_fill(cr);
    for (int i = 0; i < 6; ++i) cairo_rectangle(cr, fx - 34 + i * 12, fy - 26, 8, 7);
    setColor(cr, evening(light) ? hex(0xffe08a) : hex(0x3a5a7a));
    cairo_fill(cr);
    // Two rails and a post every 30 units are collected in one path and filled once. The
    // rectangles all run the same way round, so cairo's default winding rule fills their crossings
    // instead of leaving holes.
    cairo_rectangle(cr, 0, kSide - 50, kSide, 4);
    cairo_rectangle(cr, 0, kSide - 30, kSide, 4);
    for (double px = 0; px < kSide; px += 30) cairo_rectangle(cr, px, kSide - 50, 4, 50);
    setColor(cr, hex(0x1a1c24));
    cairo_fill(cr);
}

// Tower and stalls share the width: the shaft's centre lies between 120 and 200, and the stalls
// start no further left than 220, below the foot of the houses. Moving one means checking the
// other.
void clockTowerScene(cairo_t* cr, Random& rng, int, int variant) {
    static const Hour hours[] = {Hour::Morning, Hour::Golden, Hour::Dusk};
    Daylight light = daylight(hours[variant % 3]);
    if (variant == 1) mirror(cr);
    skyFor(cr, light, 280, rng.range(330, 450), rng.range(50, 90), 24, 0.5, rng);
    // Gabled houses round the square.
    double x = -10, line = 360;
    // The houses touch without gaps, each starting where the last one ends, and stand on the same
    // `line` as the tower, at y = 360.
    while (x < kSide) {
        double w = rng.range(60, 90);
        houseFront(cr, x, line, w, rng.range(150, 220), lit(hsv(rng.pick(std::vector<double>{30, 45, 10, 160, 200}), 0.35, 0.9), light),
                   lit(hex(0x8a3a2a), light), evening(light), rng.chance(0.5), rng);
        x += w;
    }
    // The tower: a tall shaft, the clock (drawn round for the board), a belfry and a spire.
    double tx = rng.range(120, 200), tw = 84, top = 110;
    Rgb stone = lit(hex(0xd8c8a8), light);
    // The path is laid before the pattern is made, which is fine because creating a pattern does
    // not touch cairo's current path. The fill below then uses both.
    cairo_rectangle(cr, tx - tw / 2, top, tw, line - top);
    Pattern sp(cairo_pattern_create_linear(tx - tw / 2, 0, tx + tw / 2, 0));
    addStops(sp.get(), {{0, shade(stone, 0.1)}, {0.6, stone}, {1, shade(stone, -0.3)}});
    cairo_set_source(cr, sp.get());
    cairo_fill(cr);
    for (double y = top + 10; y < line; y += 14) {
        cairo_move_to(cr, tx - tw / 2, y);
        cairo_line_to(cr, tx + tw / 2, y);
    }
    setColor(cr, shade(stone, -0.3), 0.4);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // The belfry is 50 high and 6 units wider than the shaft on both sides. The spire overhangs it
    // by another 4, so the three parts widen step by step.
    cairo_rectangle(cr, tx - tw / 2 - 6, top - 50, tw + 12, 50);
    setColor(cr, shade(stone, -0.1));
    cairo_fill(cr);
    // Three openings, 16 wide and 26 apart, run from 32 left of the centre to 36 right of it. With
    // y growing downward, the angles from pi to 2 pi trace the upper half circle, and the arc
    // starts exactly where the left side ends, so the outline has no stray line.
    for (int i = 0; i < 3; ++i) {
        double ax = tx - tw / 2 + 10 + i * 26;
        cairo_move_to(cr, ax, top - 6);
        cairo_line_to(cr, ax, top - 30);
        cairo_arc(cr, ax + 8, top - 30, 8, M_PI, 2 * M_PI);
        cairo_line_to(cr, ax + 16, top - 6);
        cairo_close_path(cr);
    }
    setColor(cr, hex(0x2a2a30));
    cairo_fill(cr);
    cairo_move_to(cr, tx - tw / 2 - 10, top - 50);
    cairo_line_to(cr, tx, top - 120);
    cairo_line_to(cr, tx + tw / 2 + 10, top - 50);
    cairo_close_path(cr);
    setColor(cr, lit(hex(0x3a6a5a), light));
    cairo_fill(cr);
    // cr0 is the radius of the clock face, not a cairo context, although it looks like `cr`. The
    // gilt ring is drawn first with 5 units more, and the face then covers all but its rim.
    double cy = top + 60, cr0 = 32;
    drawRound(cr, tx, cy, [&] {
        cairo_arc(cr, 0, 0, cr0 + 5, 0, 2 * M_PI);
        setColor(cr, lit(hex(0xc8a040), light));
        cairo_fill(cr);
        cairo_arc(cr, 0, 0, cr0, 0, 2 * M_PI);
        setColor(cr, hex(0xfaf6ea));
        cairo_fill(cr);
        // Twelve marks at 30 degree steps run from 0.8 to 0.95 of the radius, that is from 25.6 to
        // 30.4 for a face of 32.
        for (int i = 0; i < 12; ++i) {
            double a = i * M_PI / 6;
            cairo_move_to(cr, std::cos(a) * cr0 * 0.8, std::sin(a) * cr0 * 0.8);
            cairo_line_to(cr, std::cos(a) * cr0 * 0.95, std::sin(a) * cr0 * 0.95);
        }
        setColor(cr, hex(0x202020));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        // The two hands get independent random angles, so the clock does not show a consistent
        // time. They take the dark colour set for the marks and differ in length and thickness.
        double hour = rng.range(0, 2 * M_PI), minute = rng.range(0, 2 * M_PI);
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, std::cos(hour) * cr0 * 0.5, std::sin(hour) * cr0 * 0.5);
        cairo_set_line_width(cr, 3.5);
        cairo_stroke(cr);
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, std::cos(minute) * cr0 * 0.78, std::sin(minute) * cr0 * 0.78);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    });
    // The square: cobbles, market stalls with striped roofs, people.
    fillVertical(cr, 0, line, kSide, kSide - line, {{0, lit(hex(0xb8a890), light)}, {1, lit(hex(0x8a7a66), light)}});
    // Rows of cobbles move apart as they come nearer: just below the houses the step is about 10.4
    // units, and it grows by 0.06 for each unit further down. The width and height of the stones
    // grow from the same distance.
    for (double y = line + 6; y < kSide; y += 10 + (y - line) * 0.06) {
        double step = 14 + (y - line) * 0.15;
        // A row is shifted by half a step when the whole part of its y is odd. The first rows fall
        // at 366, 376.4 and 387.3, so the first two start at 0 and the third at about 9. The bond
        // is therefore irregular and not strictly alternating.
        for (double cx = (static_cast<int>(y) % 2) * step / 2; cx < kSide; cx += step) {
            cairo_save(cr);
            cairo_translate(cr, cx, y);
            // A unit circle is scaled to the stone's half width and half height. The matrix is
            // restored before the fill, while the path stays.
            cairo_scale(cr, step * 0.45, 3 + (y - line) * 0.03);
            cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
            cairo_restore(cr);
            setColor(cr, lit(shade(hex(0xa89880), rng.range(-0.15, 0.15)), light));
            cairo_fill(cr);
        }
    }
    for (int i = 0; i < 3; ++i) {
        double sx = 230 + i * 100 + rng.range(-10, 10), sy = rng.range(440, 470), sw = 80;
        Rgb c = lit(hsv(rng.pick(std::vector<double>{0, 140, 210, 40, 300}), 0.6, 0.85), light);
        cairo_rectangle(cr, sx, sy - 30, sw, 30);
        setColor(cr, lit(hex(0x9a6a40), light));
        cairo_fill(cr);
        for (int k = 0; k < 6; ++k) {
            roundPath(cr, sx + 8 + k * 13, sy - 34, 6);
            setColor(cr, lit(hsv(rng.pick(std::vector<double>{0, 30, 50, 100}), 0.8, 0.9), light));
            cairo_fill(cr);
        }
        // The stall's roof is 12 wider than its counter and is split in five strips of 18.4. Even
        // strips are cream, so both outer ones are, with the stall's own colour between them.
        for (int k = 0; k < 5; ++k) {
            cairo_move_to(cr, sx - 6 + k * (sw + 12) / 5, sy - 80);
            cairo_line_to(cr, sx - 6 + (k + 1) * (sw + 12) / 5, sy - 80);
            cairo_line_to(cr, sx - 6 + (k + 1) * (sw + 12) / 5, sy - 60);
            cairo_line_to(cr, sx - 6 + k * (sw + 12) / 5, sy - 60);
            cairo_close_path(cr);
            setColor(cr, k % 2 ? c : lit(hex(0xfaf6ee), light));
            cairo_fill(cr);
        }
        cairo_rectangle(cr, sx, sy - 60, 3, 30);
        cairo_rectangle(cr, sx + sw - 3, sy - 60, 3, 30);
        setColor(cr, lit(hex(0x4a3a30), light));
        cairo_fill(cr);
    }
    // These people have their feet at 470 or lower, and no stall's foot lies below 470. Painting
    // them last therefore puts them in front.
    for (int i = 0; i < 6; ++i) walker(cr, rng.range(20, 490), rng.range(470, 505), rng.range(44, 56), lit(hsv(rng.range(0, 360), 0.55, 0.75), light), rng.range(-1, 1));
    for (int i = 0; i < 4; ++i) bird(cr, rng.range(30, 480), rng.range(30, 150), rng.range(9, 14), hex(0x2b2b3a));
}

// The hours are dusk, noon and night. The test for lit lamps repeats `evening(light) ||
// light.night` at each place that needs it, so a change to the rule has to be made in all of them.
void cafeScene(cairo_t* cr, Random& rng, int, int variant) {
    static const Hour hours[] = {Hour::Dusk, Hour::Noon, Hour::Night};
    Daylight light = daylight(hours[variant % 3]);
    if (variant == 1) mirror(cr);
    skyFor(cr, light, 160, rng.range(80, 430), rng.range(30, 60), 18, 0.4, rng);
    // The café's front: a big lit window and door under a deep awning.
    double line = 330;
    double x = -10;
    // The row of houses is the background; the café's front is painted over its lower part with
    // fixed coordinates. Only the houses vary in width and colour behind it.
    while (x < kSide) {
        double w = rng.range(120, 170);
        houseFront(cr, x, line, w, rng.range(230, 290), lit(hsv(rng.pick(std::vector<double>{30, 15, 200}), 0.35, 0.85), light),
                   lit(hex(0x6a3a2a), light), evening(light) || light.night, false, rng);
        x += w;
    }
    Rgb front = lit(hex(0x2a4a3a), light);
    cairo_rectangle(cr, 40, line - 120, 430, 120);
    setColor(cr, front);
    cairo_fill(cr);
    // The windows start at 60, 200 and 340. The glow is centred on the pane: 115 is 60 plus half
    // of 110, and line - 55 lies halfway down the 90 units of glass.
    for (int i = 0; i < 3; ++i) {
        cairo_rectangle(cr, 60 + i * 140, line - 100, 110, 90);
        setColor(cr, (evening(light) || light.night) ? hex(0xffd070) : lit(hex(0x9ac0d8), light));
        cairo_fill(cr);
        if (evening(light) || light.night) glow(cr, 115 + i * 140, line - 55, 90, hex(0xffb040), 0.35);
    }
    Rgb awning = lit(hex(0xb02a2a), light);
    cairo_move_to(cr, 30, line - 130);
    cairo_line_to(cr, 480, line - 130);
    cairo_line_to(cr, 500, line - 90);
    cairo_line_to(cr, 10, line - 90);
    cairo_close_path(cr);
    setColor(cr, awning);
    cairo_fill(cr);
    // The scallops hang from the awning's lower edge. Angles from 0 to pi give the lower half of a
    // circle here, and cairo_fill closes each one with a straight top. They keep the awning's
    // colour.
    for (double sx = 10; sx < 500; sx += 30) {
        cairo_arc(cr, sx + 15, line - 90, 15, 0, M_PI);
        cairo_fill(cr);
    }
    // String lights along the front.
    for (int i = 0; i < 26; ++i) {
        // Dividing by 25 for 26 lamps puts the first at the left edge and the last at the right
        // one. The height swings 20 units around line - 140 in one and a half waves.
        double t = i / 25.0, lx = t * kSide, ly = line - 150 + 20 * std::sin(t * M_PI * 3) + 10;
        glow(cr, lx, ly, 9, hex(0xffe090), (evening(light) || light.night) ? 0.9 : 0.5);
    }
    // The terrace: tables with parasols, chairs, cups; the pavement.
    fillVertical(cr, 0, line, kSide, kSide - line, {{0, lit(hex(0xc0a888), light)}, {1, lit(hex(0x8a7050), light)}});
    for (double y = line + 10; y < kSide; y += 22) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, kSide, y);
    }
    // The joints converge towards x = 256: at the wall each line has only 0.4 of its distance from
    // the middle. The one that ends at -200 at the bottom starts at 256 - 456 * 0.4, about 74.
    // Starting 200 units outside the picture on both sides keeps the corners covered.
    for (double px = -200; px < kSide + 200; px += 40) {
        cairo_move_to(cr, 256 + (px - 256) * 0.4, line);
        cairo_line_to(cr, px, kSide);
    }
    setColor(cr, lit(hex(0x6a5840), light), 0.3);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    for (int i = 0; i < 3; ++i) {
        double tx = 90 + i * 165 + rng.range(-15, 15), ty = rng.range(440, 470);
        Rgb cloth = lit(hsv(rng.pick(std::vector<double>{0, 210, 45}), 0.2, 0.97), light);
        // The parts of a table are painted so that the later ones hide the earlier: pole, parasol,
        // table top over the pole, table leg, chairs, then cups on the top.
        cairo_move_to(cr, tx, ty - 150);
        cairo_line_to(cr, tx, ty);
        setColor(cr, hex(0x3a3030));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        cairo_move_to(cr, tx - 70, ty - 130);
        cairo_curve_to(cr, tx - 40, ty - 170, tx + 40, ty - 170, tx + 70, ty - 130);
        cairo_close_path(cr);
        setColor(cr, lit(hsv(rng.pick(std::vector<double>{40, 150, 200}), 0.55, 0.9), light));
        cairo_fill(cr);
        cairo_save(cr);
        cairo_translate(cr, tx, ty - 40);
        cairo_scale(cr, 1, 0.3);
        cairo_arc(cr, 0, 0, 44, 0, 2 * M_PI);
        cairo_restore(cr);
        setColor(cr, cloth);
        cairo_fill(cr);
        cairo_rectangle(cr, tx - 3, ty - 40, 6, 40);
        setColor(cr, hex(0x3a3030));
        cairo_fill(cr);
        // `side` mirrors the chair, so both backs lean away from the table and both front legs are
        // on its side. Seat and legs use the same stroke width, set inside the loop because the
        // table changed the colour.
        for (int side : {-1, 1}) {
            double chx = tx + side * 60;
            cairo_move_to(cr, chx, ty);
            cairo_line_to(cr, chx, ty - 30);
            cairo_line_to(cr, chx + side * 4, ty - 70);
            cairo_move_to(cr, chx - 16 * side, ty);
            cairo_line_to(cr, chx - 16 * side, ty - 30);
            cairo_line_to(cr, chx, ty - 30);
            setColor(cr, lit(hex(0x5a4030), light));
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
        }
        for (int k = 0; k < 2; ++k) {
            cairo_rectangle(cr, tx - 20 + k * 28, ty - 52, 10, 10);
            setColor(cr, hex(0xffffff));
            cairo_fill(cr);
        }
    }
    // The lamp stands on the lower edge of the picture and is 230 tall. Painted last, it frames
    // the terrace as the nearest object.
    streetLamp(cr, rng.range(10, 40), kSide, 230, evening(light) || light.night);
}

void ferrisWheelScene(cairo_t* cr, Random& rng, int, int variant) {
    static const Hour hours[] = {Hour::Dusk, Hour::Noon, Hour::Night};
    Daylight light = daylight(hours[variant % 3]);
    if (variant == 1) mirror(cr);
    double water = rng.range(360, 380);
    double sunX = rng.range(300, 440);
    skyFor(cr, light, water, sunX, rng.range(80, 140), 30, 0.45, rng);
    skyline(cr, rng, water, 40, 130, light, 0.5);
    // The wheel, drawn round for the board: rim, spokes, gondolas, the A-frame legs.
    double wx = rng.range(190, 260), wy = rng.range(190, 220), r = rng.range(140, 155);
    // This one flag decides the frame's colour, the bulbs on the rim, the gondola windows, the
    // reflections and the promenade lamps, so the whole scene lights up together.
    bool lights = evening(light) || light.night;
    Rgb frame = lights ? hex(0xf0f0f8) : lit(hex(0xe8e8f0), light);
    // The legs run from the hub to the waterline and are stroked before the wheel, which puts them
    // behind the spokes.
    for (int side : {-1, 1}) {
        cairo_move_to(cr, wx, wy);
        cairo_line_to(cr, wx + side * r * 0.55, water);
    }
    setColor(cr, shade(frame, -0.3));
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
    // The angle is drawn once and shared by spokes, bulbs and gondolas. Drawing it separately for
    // any of them would move the gondolas off the spoke ends.
    double turn = rng.range(0, 1);
    drawRound(cr, wx, wy, [&] {
        cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
        // Without a new sub-path, cairo would join the end of the outer circle to the start of the
        // inner one with a short line on the right of the rim.
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, 0, r * 0.92, 0, 2 * M_PI);
        setColor(cr, frame);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        for (int i = 0; i < 16; ++i) {
            double a = turn + i * M_PI / 8;
            cairo_move_to(cr, 0, 0);
            cairo_line_to(cr, std::cos(a) * r, std::sin(a) * r);
        }
        setColor(cr, frame, 0.8);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        if (lights) {
            for (int i = 0; i < 48; ++i) {
                // There are 48 bulbs to 16 spokes, so every third one sits on a spoke end. The hue
                // advances by 30 and runs well past 360, repeating after 12 bulbs, so hsv has to
                // accept hues beyond a full turn.
                double a = turn + i * M_PI / 24;
                glow(cr, std::cos(a) * r, std::sin(a) * r, 7, hsv(i * 30, 0.5, 1.0), 0.9);
            }
        }
        cairo_arc(cr, 0, 0, r * 0.1, 0, 2 * M_PI);
        setColor(cr, shade(frame, -0.2));
        cairo_fill(cr);
    });
    // Gondolas hang straight down from the rim.
    for (int i = 0; i < 16; ++i) {
        double a = turn + i * M_PI / 8;
        // The gondolas are placed outside drawRound, so the vertical part of the offset has to be
        // multiplied by kRound here to land on the rim as drawRound shaped it. Staying outside
        // also lets them hang straight down from the rim whatever their angle.
        double gx = wx + std::cos(a) * r, gy = wy + std::sin(a) * r * kRound;
        cairo_move_to(cr, gx, gy);
        cairo_line_to(cr, gx, gy + 8);
        setColor(cr, frame);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        roundedRect(cr, gx - 9, gy + 8, 18, 16, 5);
        setColor(cr, lit(hsv(i * 45, 0.65, 0.9), light));
        cairo_fill(cr);
        cairo_rectangle(cr, gx - 6, gy + 11, 12, 6);
        setColor(cr, lights ? hex(0xffe8a0) : hex(0xcfe6f6));
        cairo_fill(cr);
    }
    // The river in front with the wheel's lights in it, a promenade and trees.
    waterBody(cr, rng, water, kSide, lit(hex(0x1a3a5a), light), shade(light.horizon, -0.15), sunX, shade(light.sunCore, 0.1), 0.6);
    if (lights) {
        for (int i = 0; i < 160; ++i) {
            // Reflections stay within the wheel's own width, from wx - r to wx + r, and within 120
            // units of the waterline. That ties them to the wheel and not to the city behind.
            double rx = wx + rng.range(-r, r), ry = water + rng.range(2, 120), w = rng.range(4, 12);
            cairo_rectangle(cr, rx, ry, w, 1.8);
            setColor(cr, hsv(rng.range(0, 360), 0.5, 1.0), 0.5);
            cairo_fill(cr);
        }
    }
    cairo_rectangle(cr, 0, kSide - 40, kSide, 40);
    setColor(cr, lit(hex(0x8a8070), light));
    cairo_fill(cr);
    // The lamps stand 4 units below the promenade's upper edge, so their feet are on the paving
    // and not in the water.
    for (double lx = 40; lx < kSide; lx += 120) streetLamp(cr, lx, kSide - 36, 90, lights);
    for (int i = 0; i < 4; ++i) walker(cr, rng.range(20, 490), kSide - rng.range(6, 20), rng.range(34, 42), lit(hsv(rng.range(0, 360), 0.55, 0.75), light), rng.range(-1, 1));
}

void canalScene(cairo_t* cr, Random& rng, int, int variant) {
    static const Hour hours[] = {Hour::Morning, Hour::Golden, Hour::Night};
    Daylight light = daylight(hours[variant % 3]);
    if (variant == 1) mirror(cr);
    skyFor(cr, light, 200, rng.range(200, 320), rng.range(40, 80), 22, 0.5, rng);
    // Narrow tall houses with stepped and bell gables along both banks, seen down the canal.
    double quay = rng.range(300, 320);
    double x = -10;
    while (x < kSide) {
        // Houses stand edge to edge on the quay line. The last one may be cut by the picture's
        // right edge.
        double w = rng.range(44, 64), h = rng.range(180, 250);
        Rgb wall = lit(hsv(rng.pick(std::vector<double>{15, 25, 35, 200, 0, 45}), rng.range(0.35, 0.6), rng.range(0.55, 0.85)), light);
        bool night = light.night || evening(light);
        houseFront(cr, x, quay, w, h, wall, wall, night, false, rng);
        // A stepped gable on top.
        for (int s = 0; s < 3; ++s) {
            double sw = w * (1 - s * 0.3), sh = 14;
            cairo_rectangle(cr, x + (w - sw) / 2, quay - h - (s + 1) * sh, sw, sh + 1);
        }
        setColor(cr, night ? shade(wall, -0.55) : wall);
        cairo_fill(cr);
        cairo_rectangle(cr, x + w / 2 - 5, quay - h - 30, 10, 12);
        setColor(cr, night ? hex(0xffd66b) : hex(0x3a4a5a));
        cairo_fill(cr);
        // The three steps end 42 units above the wall, which is where this short post starts. A
        // different number of steps or step height means changing this offset and that of the
        // attic window.
        cairo_move_to(cr, x + w / 2, quay - h - 42);
        cairo_line_to(cr, x + w / 2, quay - h - 50);
        setColor(cr, hex(0x2a2a2a));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        x += w;
    }
    cairo_rectangle(cr, 0, quay, kSide, 10);
    setColor(cr, lit(hex(0x7a6a5a), light));
    cairo_fill(cr);
    // The canal with the houses' colours mirrored in it.
    waterBody(cr, rng, quay + 10, kSide, lit(hex(0x1a3a40), light), lit(hex(0x4a7a80), light), 256, shade(light.sunCore, 0.1), 0.5);
    for (int i = 0; i < 220; ++i) {
        double rx = rng.uniform() * kSide, ry = quay + 12 + rng.range(0, 160), w = rng.range(6, 20);
        cairo_rectangle(cr, rx, ry, w, 2.2);
        // By day the water uses the same hues as the house walls above, so the two lists should be
        // kept in step. At night it shows window yellow instead.
        setColor(cr, light.night ? hex(0xffd66b) : lit(hsv(rng.pick(std::vector<double>{15, 25, 35, 200, 0, 45}), 0.5, 0.8), light), 0.35);
        cairo_fill(cr);
    }
    // A hump bridge over the canal and a boat moored below.
    double bx = rng.range(200, 320), by = quay + 60;
    Rgb brick = lit(hex(0x9a5a40), light);
    // The outline goes over the hump from left to right, down the right side, and back along the
    // underside. It must be built in this order, since the arch in the middle is just another
    // piece of the same path.
    cairo_move_to(cr, bx - 170, quay + 12);
    cairo_curve_to(cr, bx - 80, by - 90, bx + 80, by - 90, bx + 170, quay + 12);
    cairo_line_to(cr, bx + 170, by - 20);
    cairo_line_to(cr, bx + 90, by - 20);
    // The negative arc runs from the right foot over the top to the left one, which cuts the arch
    // out of the brickwork and lets the canal show through. Cairo stores points already
    // transformed, so the part of the outline built before drawRound and the part added inside it
    // join up in one path.
    drawRound(cr, bx, by + 10, [&] { cairo_arc_negative(cr, 0, 0, 90, 0, M_PI); });
    cairo_line_to(cr, bx - 170, by - 20);
    cairo_close_path(cr);
    setColor(cr, brick);
    cairo_fill(cr);
    cairo_move_to(cr, bx - 170, quay + 4);
    // The parapet repeats the deck's curve with all y values 8 units less. The two sets of numbers
    // have to be changed together.
    cairo_curve_to(cr, bx - 80, by - 98, bx + 80, by - 98, bx + 170, quay + 4);
    setColor(cr, lit(hex(0xe8e0d0), light));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    for (double px = bx - 150; px <= bx + 150; px += 30) {
        double t = (px - bx + 170) / 340;
        double py = quay + 4 - 4 * t * (1 - t) * 77;
        cairo_move_to(cr, px, py);
        cairo_line_to(cr, px, py - 18);
    }
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    if (light.night) for (double lx : {bx - 130, bx + 130}) glow(cr, lx, quay - 30, 30, hex(0xffd070), 0.8);
    double boatX = rng.range(40, 400), boatY = rng.range(450, 480);
    cairo_move_to(cr, boatX - 70, boatY - 14);
    cairo_line_to(cr, boatX + 80, boatY - 14);
    // The hull's underside is a curve from the bow, at the right, to a straight bottom, closed
    // back to the stern. Cabin, windows and flowers are placed from boatX and boatY on top of it.
    cairo_curve_to(cr, boatX + 70, boatY, boatX + 60, boatY + 4, boatX - 60, boatY + 4);
    cairo_close_path(cr);
    setColor(cr, lit(hex(0x2a5a3a), light));
    cairo_fill(cr);
    cairo_rectangle(cr, boatX - 40, boatY - 34, 90, 20);
    setColor(cr, lit(hex(0xe8d8b0), light));
    cairo_fill(cr);
    for (int i = 0; i < 5; ++i) cairo_rectangle(cr, boatX - 34 + i * 17, boatY - 30, 10, 10);
    setColor(cr, light.night ? hex(0xffe08a) : lit(hex(0x4a6a8a), light));
    cairo_fill(cr);
    for (int i = 0; i < 6; ++i) {
        // The flowers stand 4 units above the cabin roof at boatY - 34, along most of its length,
        // with a fixed angle where most other flowers get a random one.
        flower(cr, boatX - 30 + i * 16, boatY - 38, 5, 5, lit(hsv(rng.pick(std::vector<double>{0, 50, 300}), 0.7, 1.0), light), hex(0xffd24a), 0);
    }
    // Bicycles along the railing on the near side.
    for (int i = 0; i < 3; ++i) {
        double cx = rng.range(20, 480), cy = kSide - 10;
        for (double wx : {-14.0, 14.0}) {
            // The wheels are stroked one at a time, so the two circles are not joined. The frame
            // afterwards reuses the line width of 2 and passes through both hubs at cx - 14 and cx
            // + 14.
            roundPath(cr, cx + wx, cy - 10, 10);
            setColor(cr, hex(0x202024));
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
        }
        cairo_move_to(cr, cx - 14, cy - 10);
        cairo_line_to(cr, cx, cy - 10);
        cairo_line_to(cr, cx + 14, cy - 10);
        cairo_line_to(cr, cx + 6, cy - 24);
        cairo_line_to(cr, cx - 6, cy - 24);
        cairo_close_path(cr);
        setColor(cr, hsv(rng.range(0, 360), 0.6, 0.7));
        cairo_stroke(cr);
    }
}


// ---- Scenes shown once each: every level of the quest its own subject. ----

void brickWall(cairo_t* cr, Random& rng, double x, double y, double w, double h, Rgb base) {
    // The clip lets the loops below overrun the wall freely, and the restore at the end takes it
    // off again. cairo_clip also uses up the path, so the wall's rectangle is not added to the
    // first brick.
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    setColor(cr, shade(base, -0.35));
    // The whole clipped area is painted in the mortar colour first. Bricks of 37 by 15 on a grid
    // of 40 by 18 then leave 3 units of it visible as joints.
    cairo_paint(cr);
    for (int r = 0; r * 18 < h + 18; ++r)
        for (int c = -1; c * 40 < w + 40; ++c) {
            // Odd rows move half a brick to the right, which is why c starts at -1: that brick
            // covers the left 17 units, where the shifted row would otherwise show mortar. For a
            // wall 128 wide c runs from -1 to 4, and the clip trims the ends.
            cairo_rectangle(cr, x + c * 40 + (r % 2) * 20, y + r * 18, 37, 15);
            setColor(cr, shade(base, rng.range(-0.15, 0.12)));
            cairo_fill(cr);
        }
    cairo_restore(cr);
}

// The hour is fixed, and neither int parameter is read. The scenes from here on to the end of the
// list work the same way, so only the generator makes one drawing differ from another.
void tramScene(cairo_t* cr, Random& rng, int, int) {
    Daylight light = daylight(Hour::Morning);
    skyFor(cr, light, 200, 420, 60, 22, 0.4, rng);
    // A street climbing steeply to the right between pastel houses, a yellow tram on it.
    for (int i = 0; i < 7; ++i) {
        double x = -20 + i * 80, base = 420 - i * 40;
        houseFront(cr, x, base - 60, 78, 170, lit(hsv(rng.range(0, 360), 0.35, 0.9), light), lit(hex(0xb04a30), light), false, i % 2 == 0, rng);
    }
    cairo_move_to(cr, 0, 470);
    cairo_line_to(cr, kSide, 230);
    cairo_line_to(cr, kSide, kSide);
    cairo_line_to(cr, 0, kSide);
    cairo_close_path(cr);
    setColor(cr, lit(hex(0x8a8478), light));
    cairo_fill(cr);
    // The rails fall by 240 units from right to left, the same as the road's upper edge, so they
    // run parallel to it 20 and 34 units below.
    for (int k = 0; k < 2; ++k) {
        cairo_move_to(cr, 0, 490 + k * 14);
        cairo_line_to(cr, kSide, 250 + k * 14);
    }
    setColor(cr, hex(0xd0d0d8));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_move_to(cr, 0, 120);
    cairo_line_to(cr, kSide, -20);
    setColor(cr, hex(0x2a2a30));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // The tram, tilted with the hill.
    cairo_save(cr);
    // The tram is drawn in its own coordinates, with the origin on the track under its middle. At
    // x = 250 the two rails lie at about 373 and 387 on a picture 512 wide, so y = 378 falls
    // between them.
    cairo_translate(cr, 250, 378);
    // The road climbs 240 units over 512, an angle of about 0.44 radians. The sign is negative
    // because y grows downward and the right end has to rise. A change to the road's slope needs a
    // new angle here.
    cairo_rotate(cr, -0.44);
    roundedRect(cr, -110, -110, 220, 100, 14);
    setColor(cr, hex(0xf8c820));
    cairo_fill(cr);
    cairo_rectangle(cr, -110, -40, 220, 14);
    setColor(cr, hex(0xf4f0e0));
    cairo_fill(cr);
    for (int k = 0; k < 5; ++k) {
        cairo_rectangle(cr, -100 + k * 42, -98, 34, 40);
        setColor(cr, hex(0x3a4a6a));
        cairo_fill(cr);
    }
    for (int k = -1; k <= 1; k += 2) {
        roundPath(cr, k * 70, -8, 12);
        setColor(cr, hex(0x202024));
        cairo_fill(cr);
    }
    cairo_move_to(cr, 0, -110);
    cairo_line_to(cr, 30, -160);
    setColor(cr, hex(0x2a2a30));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // This takes off the tilt and the shift together, and also the colour and line width set for
    // the tram.
    cairo_restore(cr);
}

void skyscrapersScene(cairo_t* cr, Random& rng, int, int) {
    // Looking straight up between glass towers: they lean in towards a patch of blue sky.
    fillVertical(cr, 0, 0, kSide, kSide, {{0, hex(0x5aa0e8)}, {1, hex(0xc8e0f8)}});
    drawRound(cr, 256, 250, [&] { glow(cr, 0, 0, 200, hex(0xffffff), 0.5); });
    // bx0 and bx1 are the left and right edges at the bottom of the picture, tx0 and tx1 the same
    // edges at y = 150, and c the colour. The bottoms are much wider than the tops, which makes
    // the towers lean inward.
    struct T { double bx0, bx1, tx0, tx1; unsigned c; };
    // The order in the array is the order of painting, so later towers hide earlier ones where
    // they overlap. Some bottoms start outside the picture on purpose, to fill its corners.
    const T towers[] = {{-60, 120, 150, 210, 0x3a5a7a}, {400, 580, 300, 360, 0x5a6a8a}, {80, 250, 200, 245, 0x8aa8c8},
                        {260, 440, 262, 305, 0x2a4a6a}, {-100, 30, 100, 160, 0x6a7a9a}};
    for (const T& t : towers) {
        cairo_move_to(cr, t.bx0, kSide);
        cairo_line_to(cr, t.tx0, 150);
        cairo_line_to(cr, t.tx1, 150);
        cairo_line_to(cr, t.bx1, kSide);
        cairo_close_path(cr);
        Pattern p(cairo_pattern_create_linear(t.bx0, 0, t.bx1, 0));
        addStops(p.get(), {{0, shade(hex(t.c), 0.3)}, {0.5, hex(t.c)}, {1, shade(hex(t.c), -0.35)}});
        cairo_set_source(cr, p.get());
        cairo_fill(cr);
        for (int k = 0; k < 14; ++k) {
            // The power of 1.6 crowds the floors near the top of the tower: halfway through the
            // count, at k = 7, f is only about 0.33. As f measures the way down from y = 150 and
            // the edges are straight, interpolating l and r with it puts the line ends exactly on
            // the tower's sides.
            double f = std::pow(k / 14.0, 1.6), y = 150 + (kSide - 150) * f;
            double l = t.tx0 + (t.bx0 - t.tx0) * f, r = t.tx1 + (t.bx1 - t.tx1) * f;
            cairo_move_to(cr, l, y);
            cairo_line_to(cr, r, y);
        }
        // Four lines divide the front into fifths at the top and at the bottom, so they converge
        // like the edges do. They join the floor lines in one stroke, and the half transparent
        // colour does not build up where they cross.
        for (int k = 1; k < 5; ++k) {
            cairo_move_to(cr, t.tx0 + (t.tx1 - t.tx0) * k / 5, 150);
            cairo_line_to(cr, t.bx0 + (t.bx1 - t.bx0) * k / 5, kSide);
        }
        setColor(cr, hex(0xe0f0ff), 0.4);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        glow(cr, (t.tx0 + t.bx1) / 2, rng.range(250, 420), rng.range(30, 60), hex(0xffffff), 0.35);
    }
    // Cloud and bird come after the towers and may pass in front of them.
    cloud(cr, 190, 90, 110, hex(0xffffff), 0.9, rng);
    bird(cr, 300, 120, 22, hex(0x1a1a2a));
}

void undergroundScene(cairo_t* cr, Random& rng, int, int) {
    // An underground platform: a tiled vault, the train pulling in on the left, people waiting.
    fillVertical(cr, 0, 0, kSide, kSide, {{0, hex(0xe8e4d8)}, {1, hex(0xb8b0a0)}});
    drawRound(cr, 256, 300, [&] {
        for (int k = 0; k < 9; ++k) {
            // The angles from pi to 2 pi give the upper half of each circle, so nine rings with
            // radii from 120 to 440 form the vault. Each is stroked inside the loop, which keeps
            // one from being joined to the next.
            cairo_arc(cr, 0, 0, 120 + k * 40, M_PI, 2 * M_PI);
            setColor(cr, hex(0xa8a090), 0.5);
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
        }
    });
    for (int r = 0; r < 16; ++r)
        for (int c = 0; c < 14; ++c) {
            // The tiles are nearly transparent white laid over the vault, each with its own
            // opacity, so the rings still show through. Odd rows are shifted by half a tile.
            cairo_rectangle(cr, c * 38 + (r % 2) * 19, r * 20, 36, 18);
            setColor(cr, hex(0xffffff), rng.range(0.1, 0.35));
            cairo_fill(cr);
        }
    cairo_rectangle(cr, 0, 170, kSide, 40);
    setColor(cr, hex(0x2a4aa0));
    cairo_fill(cr);
    for (int k = 0; k < 3; ++k) {
        roundPath(cr, 120 + k * 150, 190, 14);
        setColor(cr, hex(0xd82a2a));
        cairo_fill(cr);
        cairo_rectangle(cr, 96 + k * 150, 185, 48, 10);
        setColor(cr, hex(0x2a3aa0));
        cairo_fill(cr);
    }
    // The train: a red and silver carriage, its lit windows, in perspective from the left.
    cairo_move_to(cr, -10, 230);
    cairo_line_to(cr, 210, 300);
    cairo_line_to(cr, 210, 420);
    cairo_line_to(cr, -10, 512);
    cairo_close_path(cr);
    Pattern body(cairo_pattern_create_linear(0, 230, 0, 512));
    addStops(body.get(), {{0, hex(0xe8e8f0)}, {0.6, hex(0xa8a8b8)}, {1, hex(0x6a6a78)}});
    cairo_set_source(cr, body.get());
    cairo_fill(cr);
    for (int k = 0; k < 3; ++k) {
        // The factor 0.32 is close to the slope of the roof, 70 over 220, so the windows run
        // parallel to it. Their height shrinks by 0.2 per unit of x: the third window goes from
        // 140 to 190 and is 32 high on its left side and 22 on its right.
        double x0 = k * 70, x1 = x0 + 50, y0 = 260 + x0 * 0.32, y1 = 260 + x1 * 0.32;
        cairo_move_to(cr, x0, y0);
        cairo_line_to(cr, x1, y1);
        cairo_line_to(cr, x1, y1 + 60 - x1 * 0.2);
        cairo_line_to(cr, x0, y0 + 60 - x0 * 0.2);
        cairo_close_path(cr);
        setColor(cr, hex(0xfff0c0));
        cairo_fill(cr);
    }
    cairo_move_to(cr, -10, 400);
    cairo_line_to(cr, 210, 380);
    setColor(cr, hex(0xd82a2a));
    cairo_set_line_width(cr, 12);
    cairo_stroke(cr);
    glow(cr, 205, 400, 30, hex(0xffffff), 0.8);
    // The platform edge line and people.
    cairo_move_to(cr, 210, 430);
    cairo_line_to(cr, kSide, 400);
    setColor(cr, hex(0xf0c020));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    // People stand 50 units apart, and each next one is 4 units higher up, following the yellow
    // line that rises to the right. The small random shift is less than the gap, so their order
    // stays the same.
    for (int i = 0; i < 5; ++i) walker(cr, 260 + i * 50 + rng.range(-10, 10), 480 - i * 4, rng.range(80, 110), hsv(rng.range(0, 360), 0.6, 0.7), 0.2);
}

void fireStationScene(cairo_t* cr, Random& rng, int, int) {
    Daylight light = daylight(Hour::Noon);
    skyFor(cr, light, 140, 420, 50, 20, 0.5, rng);
    // A red-brick station with two tall doors open, a fire engine rolling out of one.
    brickWall(cr, rng, 20, 110, 472, 330, hex(0xb8503a));
    cairo_rectangle(cr, 10, 100, 492, 22);
    setColor(cr, hex(0xf0e8d8));
    cairo_fill(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    for (int d = 0; d < 2; ++d) {
        double x = 50 + d * 220;
        cairo_rectangle(cr, x, 200, 190, 240);
        setColor(cr, hex(0x2a2420));
        cairo_fill(cr);
        // The arch has a radius of 95, half of the door's 190, and its centre lies on the door's
        // upper edge. Changing the width of the door means changing the radius and the centre too.
        cairo_arc(cr, x + 95, 200, 95, M_PI, 2 * M_PI);
        setColor(cr, hex(0x2a2420));
        cairo_fill(cr);
    }
    fillVertical(cr, 0, 440, kSide, 72, {{0, hex(0x9a9a9a)}, {1, hex(0x5a5a5a)}});
    // All parts of the engine are measured from this point, the left end of the body and roughly
    // the ground. The wheels are centred 18 above y with a radius of 22, so they reach slightly
    // below it.
    double x = 70, y = 470;
    roundedRect(cr, x, y - 120, 260, 100, 10);
    setColor(cr, hex(0xe02a1a));
    cairo_fill(cr);
    // The cab at the right end is 30 units higher than the body and overlaps it, in the same red.
    // The headlight at x + 255 belongs to it, so the engine faces right, and the blue light is
    // centred over it at x + 225.
    cairo_rectangle(cr, x + 190, y - 150, 70, 70);
    setColor(cr, hex(0xe02a1a));
    cairo_fill(cr);
    cairo_rectangle(cr, x + 200, y - 140, 50, 35);
    setColor(cr, hex(0xbfe4f5));
    cairo_fill(cr);
    cairo_rectangle(cr, x, y - 75, 260, 10);
    setColor(cr, hex(0xf0f0f0));
    cairo_fill(cr);
    // The rungs and the upper rail of the ladder form one path with a single stroke. The rungs end
    // at y - 122, just short of the body's top at y - 120.
    for (int k = 0; k < 8; ++k) {
        cairo_move_to(cr, x + 10 + k * 22, y - 150);
        cairo_line_to(cr, x + 10 + k * 22, y - 122);
    }
    cairo_move_to(cr, x + 5, y - 150);
    cairo_line_to(cr, x + 180, y - 150);
    setColor(cr, hex(0xd0d0d8));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    for (double wx : {45.0, 215.0}) {
        roundPath(cr, x + wx, y - 18, 22);
        setColor(cr, hex(0x1a1a1a));
        cairo_fill(cr);
        roundPath(cr, x + wx, y - 18, 9);
        setColor(cr, hex(0xc0c0c8));
        cairo_fill(cr);
    }
    glow(cr, x + 225, y - 155, 18, hex(0x40a0ff), 0.9);
    glow(cr, x + 255, y - 60, 22, hex(0xfff0a0), 0.7);
}

void rooftopGardenScene(cairo_t* cr, Random& rng, int, int) {
    Daylight light = daylight(Hour::Golden);
    const double roof = 300;
    skyFor(cr, light, roof, 120, 120, 30, 0.3, rng);
    skyline(cr, rng, roof, 80, 230, light, 0.45);
    // A roof terrace: decking, planters of vegetables and flowers, string lights, two chairs.
    cairo_rectangle(cr, 0, roof, kSide, kSide - roof);
    setColor(cr, lit(hex(0xa87a50), light));
    cairo_fill(cr);
    // The boards are 20 units apart at the far edge and 120 at the bottom, fanning out from x =
    // 256. This alone turns the flat brown area into a floor seen in perspective.
    for (int k = 0; k < 12; ++k) {
        cairo_move_to(cr, 256 + (k - 6) * 20, roof);
        cairo_line_to(cr, 256 + (k - 6) * 120, kSide);
    }
    setColor(cr, lit(hex(0x6a4a30), light));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    for (int i = 0; i < 4; ++i) {
        // The planters stand 120 units apart, and i % 2 puts them alternately 60 and 150 units
        // below the roof's far edge. Those in the nearer row are not made larger.
        double x = 30 + i * 120, y = roof + 60 + (i % 2) * 90;
        cairo_rectangle(cr, x, y, 90, 40);
        setColor(cr, lit(hex(0x5a3a2a), light));
        cairo_fill(cr);
        for (int k = 0; k < 7; ++k) {
            // Seven plants start 10 to 82 units along a box 90 wide. Their leaf angles are centred
            // on 4.7, about three quarters of a full turn, which points upward when y grows
            // downward.
            leaf(cr, x + 10 + k * 12, y, rng.range(20, 36), rng.range(3.8, 5.6), lit(hsv(rng.range(90, 130), 0.6, 0.55), light));
            if (rng.chance(0.5)) flower(cr, x + 10 + k * 12, y - 20, 6, 5, hsv(rng.pick(std::vector<double>{0, 45, 300}), 0.7, 1), hex(0xffe080), 0);
        }
    }
    cairo_move_to(cr, 0, 200);
    cairo_curve_to(cr, 170, 260, 340, 260, kSide, 210);
    setColor(cr, hex(0x2a2a2a));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    for (int k = 0; k < 14; ++k) {
        // Dividing by 13 for 14 lamps sets the first on the left edge and the last on the right.
        // The parabola 4 * 55 * t * (1 - t) adds up to 55 units of sag in the middle, and the glow
        // sits another 8 lower.
        double t = k / 13.0, x = t * kSide, y = 200 + 4 * 55 * t * (1 - t) + (t > 0.5 ? 10 * (t - 0.5) : 0) - 0;
        glow(cr, x, y + 8, 12, hex(0xffe080), 0.9);
    }
    for (int c = 0; c < 2; ++c) {
        double x = 300 + c * 90, y = 470;
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + 10, y - 40);
        cairo_line_to(cr, x + 50, y - 40);
        cairo_line_to(cr, x + 60, y);
        cairo_move_to(cr, x + 50, y - 40);
        cairo_line_to(cr, x + 56, y - 90);
        setColor(cr, hex(0xf0f0f0));
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
    }
}

void rainBusStopScene(cairo_t* cr, Random& rng, int, int) {
    // A grey rainy street: a glass bus shelter, people under bright umbrellas, reflections.
    fillVertical(cr, 0, 0, kSide, 320, {{0, hex(0x5a6270)}, {1, hex(0x9aa0a8)}});
    // The towers are 86 wide at a step of 90, so thin strips of sky show between them. They are
    // passed day windows although the street is dim, and one grey for all of them.
    for (int i = 0; i < 6; ++i) tower(cr, rng, i * 90 - 10, 320, 86, rng.range(150, 280), hex(0x7a7e88), false);
    fillVertical(cr, 0, 320, kSide, 192, {{0, hex(0x4a4e58)}, {1, hex(0x2a2e36)}});
    for (int i = 0; i < 40; ++i) glow(cr, rng.uniform() * kSide, rng.range(330, 512), rng.range(10, 30), hex(0x8a90a0), 0.3);
    cairo_rectangle(cr, 60, 220, 260, 150);
    // The glass covers the towers at 0.35 opacity and leaves them visible. The roof and the two
    // posts are painted afterwards in solid colour, which keeps them sharp.
    setColor(cr, hex(0xc8e0f0), 0.35);
    cairo_fill(cr);
    cairo_rectangle(cr, 50, 210, 280, 14);
    setColor(cr, hex(0x3a3e48));
    cairo_fill(cr);
    cairo_rectangle(cr, 60, 224, 6, 150);
    cairo_rectangle(cr, 314, 224, 6, 150);
    cairo_fill(cr);
    // The table is indexed by the person's number, so it needs at least as many entries as the
    // loop has passes. The reflection on the road reads the same entry.
    const unsigned umbrellas[] = {0xe82a3a, 0xf0c020, 0x2a8ae0, 0x3ac070};
    for (int i = 0; i < 4; ++i) {
        double x = 110 + i * 90 + rng.range(-10, 10), y = 420 + (i % 2) * 30, h = 100;
        walker(cr, x, y, h, hsv(rng.range(0, 360), 0.3, 0.4), 0.1);
        // The umbrella's centre lies at 1.05 of the person's height, just over the head. Closing
        // the half circle gives it a straight lower edge.
        drawRound(cr, x, y - h * 1.05, [&] {
            cairo_arc(cr, 0, 0, 42, M_PI, 2 * M_PI);
            cairo_close_path(cr);
            setColor(cr, hex(umbrellas[i]));
            cairo_fill(cr);
        });
        cairo_rectangle(cr, x - 40, y + 10, 80, 40);
        setColor(cr, hex(umbrellas[i]), 0.25);
        cairo_fill(cr);
    }
    car(cr, 360, 360, 60, hex(0xd83a2a), true);
    // Rain is painted last so that it falls in front of everything. All 160 strokes are one path:
    // where they cross, the 0.4 opacity is applied once and not twice.
    for (int i = 0; i < 160; ++i) {
        double x = rng.uniform() * kSide, y = rng.uniform() * kSide;
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x - 5, y + 18);
    }
    setColor(cr, hex(0xe0e8f0), 0.4);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

void taxiCrossingScene(cairo_t* cr, Random& rng, int, int) {
    // From above: a crossroads, zebra stripes, yellow taxis queued, people crossing.
    fillVertical(cr, 0, 0, kSide, kSide, {{0, hex(0x4a4a50)}, {1, hex(0x3a3a40)}});
    for (int q = 0; q < 4; ++q) {
        // The quotient and the remainder of q place a block in each corner. A block is 182 wide
        // and the second starts at 330, so the streets between them are 148 across.
        double x = q % 2 ? 330 : 0, y = q / 2 ? 330 : 0;
        cairo_rectangle(cr, x, y, 182, 182);
        setColor(cr, hex(0xa8a498));
        cairo_fill(cr);
        cairo_rectangle(cr, x + 16, y + 16, 150, 150);
        setColor(cr, hsv(rng.range(0, 40), 0.25, rng.range(0.5, 0.75)));
        cairo_fill(cr);
        treeRound(cr, x + 91, y + 120, 60, hsv(110, 0.5, 0.45), hex(0x3a2a18), rng);
    }
    for (int k = 0; k < 7; ++k) {
        // Seven stripes of 12 with gaps of 8 run from 190 to 322, within the street that lies
        // between 182 and 330.
        cairo_rectangle(cr, 190 + k * 20, 195, 12, 40);
        cairo_rectangle(cr, 195, 190 + k * 20 + 50, 40, 12);
    }
    setColor(cr, hex(0xf4f4f0));
    cairo_fill(cr);
    // x and y are the centre of the car and `a` its turn in radians; at 0 it is 40 wide and 76
    // long and points up the picture. Save and restore keep the turn from affecting the next car.
    auto taxi = [&](double x, double y, double a) {
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, a);
        roundedRect(cr, -20, -38, 40, 76, 8);
        setColor(cr, hex(0xf8c818));
        cairo_fill(cr);
        cairo_rectangle(cr, -16, -22, 32, 14);
        cairo_rectangle(cr, -16, 12, 32, 12);
        setColor(cr, hex(0x2a3a4a));
        cairo_fill(cr);
        cairo_rectangle(cr, -8, -4, 16, 8);
        setColor(cr, hex(0x1a1a1a));
        cairo_fill(cr);
        cairo_restore(cr);
    };
    for (int i = 0; i < 3; ++i) taxi(290, 60 + i * 90, 0);
    for (int i = 0; i < 2; ++i) taxi(400 + i * 90, 290, M_PI / 2);
    taxi(220, 420, 0);
    for (int i = 0; i < 6; ++i) {
        double x = 200 + i * 24 + rng.range(-5, 5), y = 215 + rng.range(-8, 8);
        // Seen from above, a person is a coloured disc for the shoulders with a smaller dark one
        // for the head at the same centre.
        roundPath(cr, x, y, 8);
        setColor(cr, hsv(rng.range(0, 360), 0.7, 0.9));
        cairo_fill(cr);
        roundPath(cr, x, y, 4);
        setColor(cr, hex(0x3a2a20));
        cairo_fill(cr);
    }
}

void neonAlleyScene(cairo_t* cr, Random& rng, int, int) {
    // A narrow alley at night: brick walls, neon signs in pink and cyan, wet cobbles shining.
    fillVertical(cr, 0, 0, kSide, kSide, {{0, hex(0x0a0a1a)}, {1, hex(0x1a1424)}});
    // The left wall narrows from the picture's full height to the 200 units at the alley's end,
    // and the right wall mirrors it about x = 256. The right and bottom edges are written as 512,
    // so these coordinates rely on kSide having that value.
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, 200, 180);
    cairo_line_to(cr, 200, 380);
    cairo_line_to(cr, 0, 512);
    cairo_close_path(cr);
    setColor(cr, hex(0x3a2024));
    cairo_fill(cr);
    cairo_move_to(cr, 512, 0);
    cairo_line_to(cr, 312, 180);
    cairo_line_to(cr, 312, 380);
    cairo_line_to(cr, 512, 512);
    cairo_close_path(cr);
    setColor(cr, hex(0x2a1a2a));
    cairo_fill(cr);
    fillVertical(cr, 200, 180, 112, 200, {{0, hex(0x2a3a6a)}, {1, hex(0x5a3a5a)}});
    for (int k = 0; k < 10; ++k) {
        // The courses are 46 units apart at the picture's edge and 18 at the alley's end, so they
        // converge like the walls. The two sides use the same y values and so stay symmetrical.
        cairo_move_to(cr, 0, 40 + k * 46);
        cairo_line_to(cr, 200, 200 + k * 18);
        cairo_move_to(cr, 512, 40 + k * 46);
        cairo_line_to(cr, 312, 200 + k * 18);
    }
    setColor(cr, hex(0x000000), 0.35);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // A sign is a soft glow, an outlined frame and three bright bars in place of lettering. For w
    // = 110 the bars start about 31.3 apart and are about 25.3 wide. A width of 34 or less would
    // leave no room for them.
    auto neon = [&](double x, double y, double w, double h, Rgb c) {
        glow(cr, x + w / 2, y + h / 2, w, c, 0.45);
        roundedRect(cr, x, y, w, h, 6);
        setColor(cr, c);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        for (int k = 0; k < 3; ++k) {
            cairo_rectangle(cr, x + 8 + k * (w - 16) / 3, y + h * 0.35, (w - 16) / 3 - 6, h * 0.3);
        }
        setColor(cr, shade(c, 0.4));
        cairo_fill(cr);
    };
    neon(30, 120, 110, 44, hex(0xff3ab0));
    neon(370, 160, 100, 40, hex(0x30f0f0));
    neon(60, 300, 80, 36, hex(0xf0f040));
    neon(380, 290, 90, 50, hex(0xff6a30));
    fillVertical(cr, 0, 380, kSide, 132, {{0, hex(0x2a2030)}, {1, hex(0x120c18)}});
    for (int i = 0; i < 60; ++i) {
        double x = rng.uniform() * kSide, y = rng.range(385, 512);
        // The reflections use the four colours of the signs above. A sign that changes colour
        // needs the same change in this list.
        Rgb c = rng.pick(std::vector<Rgb>{hex(0xff3ab0), hex(0x30f0f0), hex(0xf0f040), hex(0xff6a30)});
        cairo_rectangle(cr, x, y, rng.range(10, 30), 2);
        setColor(cr, c, rng.range(0.3, 0.7));
        cairo_fill(cr);
    }
    walker(cr, 256, 400, 70, hex(0x2a2a3a), 0.3);
}

void washingLinesScene(cairo_t* cr, Random& rng, int, int) {
    Daylight light = daylight(Hour::Noon);
    fillVertical(cr, 0, 0, kSide, kSide, {{0, hex(0x4aa0e8)}, {1, hex(0x9ad0f8)}});
    // Tall old house walls on both sides of a narrow lane, washing strung across between
    // their shuttered windows.
    for (int s = 0; s < 2; ++s) {
        // s chooses the wall: the left one fills 0 to 182 and the right one starts at 330, which
        // leaves a lane 148 wide. Wall, shutters and window position all depend on it.
        double x = s ? 330 : 0, w = 182;
        cairo_rectangle(cr, x, 0, w, kSide);
        setColor(cr, lit(s ? hex(0xe8b070) : hex(0xd89070), light));
        cairo_fill(cr);
        for (int r = 0; r < 5; ++r) {
            // The windows stand 90 units from the picture's edge on the left and 30 units in from
            // the lane on the right. Their shutters lie 2 units off the opening on both sides.
            double wx = s ? x + 30 : x + 90, wy = 30 + r * 95;
            cairo_rectangle(cr, wx, wy, 50, 60);
            setColor(cr, hex(0x2a2a30));
            cairo_fill(cr);
            cairo_rectangle(cr, wx - 18, wy, 16, 60);
            cairo_rectangle(cr, wx + 52, wy, 16, 60);
            setColor(cr, lit(s ? hex(0x3a8a5a) : hex(0x3a6ab0), light));
            cairo_fill(cr);
        }
    }
    fillVertical(cr, 182, 440, 148, 72, {{0, hex(0xa8a090)}, {1, hex(0x6a6258)}});
    for (int l = 0; l < 4; ++l) {
        double y0 = 60 + l * 100, y1 = y0 + rng.range(-20, 20);
        cairo_move_to(cr, 150, y0);
        // A line runs from x = 150 to 350 and so overlaps both walls, which reach to 182 and from
        // 330. Its ends therefore lie on the houses and not in the open lane.
        cairo_curve_to(cr, 220, y0 + 30, 290, y1 + 30, 350, y1);
        setColor(cr, hex(0x3a3a3a));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        for (int k = 0; k < 5; ++k) {
            // This follows the cable's curve closely without evaluating it. Control points 30
            // lower give a sag of 90 * t * (1 - t), written here as 30 * 4 * 0.75. With both ends
            // at y = 60, the middle piece has t = 0.5 and hangs at x = 250, y = 82.5.
            double t = (k + 0.5) / 5, x = 150 + 200 * t, y = y0 + (y1 - y0) * t + 30 * 4 * t * (1 - t) * 0.75;
            double w = rng.range(22, 34), h = rng.range(30, 50);
            Rgb c = hsv(rng.range(0, 360), rng.range(0.3, 0.8), rng.range(0.8, 1.0));
            // Odd pieces are plain cloths, even ones shirts, so a line carries three shirts and
            // two cloths. The shirt's sleeves end 18 units below the line, which works because h
            // is at least 30.
            if (k % 2) {
                cairo_rectangle(cr, x - w / 2, y, w, h);
            } else {
                cairo_move_to(cr, x - w / 2, y);
                cairo_line_to(cr, x + w / 2, y);
                cairo_line_to(cr, x + w / 2 + 8, y + 14);
                cairo_line_to(cr, x + w / 2 - 2, y + 18);
                cairo_line_to(cr, x + w / 2 - 2, y + h);
                cairo_line_to(cr, x - w / 2 + 2, y + h);
                cairo_line_to(cr, x - w / 2 + 2, y + 18);
                cairo_line_to(cr, x - w / 2 - 8, y + 14);
                cairo_close_path(cr);
            }
            setColor(cr, c);
            cairo_fill(cr);
        }
    }
}

void bakeryScene(cairo_t* cr, Random& rng, int, int) {
    // A bakery window seen close: a striped awning, loaves, croissants and cakes on shelves.
    fillVertical(cr, 0, 0, kSide, kSide, {{0, hex(0x3a2418)}, {1, hex(0x2a1810)}});
    // Eight strips of 64 cover 512 units and lean 6 to the right, with shared edges so that no gap
    // opens between the colours.
    for (int k = 0; k < 8; ++k) {
        cairo_move_to(cr, k * 64, 0);
        cairo_line_to(cr, k * 64 + 64, 0);
        cairo_line_to(cr, k * 64 + 70, 80);
        cairo_line_to(cr, k * 64 + 6, 80);
        cairo_close_path(cr);
        setColor(cr, k % 2 ? hex(0xf8f4ec) : hex(0x2a7a5a));
        cairo_fill(cr);
    }
    cairo_rectangle(cr, 30, 100, 452, 380);
    fillVertical(cr, 30, 100, 452, 380, {{0, hex(0xfff0d0)}, {1, hex(0xe8c890)}});
    for (int sh = 0; sh < 3; ++sh) {
        double y = 200 + sh * 120;
        cairo_rectangle(cr, 30, y, 452, 10);
        setColor(cr, hex(0x8a5a30));
        cairo_fill(cr);
        for (int i = 0; i < 6; ++i) {
            double x = 70 + i * 72 + rng.range(-6, 6);
            // Adding the shelf number moves the sequence on by one from shelf to shelf, so the
            // same kind of bread does not stand directly above itself.
            int kind = (i + sh) % 3;
            if (kind == 0) {
                cairo_save(cr);
                cairo_translate(cr, x, y - 22);
                // The loaf is the upper half of a unit circle scaled to 30 by 20. The path is
                // closed after the matrix is restored, which makes no difference to its points.
                cairo_scale(cr, 30, 20);
                cairo_arc(cr, 0, 0, 1, M_PI, 2 * M_PI);
                cairo_restore(cr);
                cairo_close_path(cr);
                setColor(cr, hex(0xc07a30));
                cairo_fill(cr);
                for (int k = -1; k <= 1; ++k) {
                    cairo_move_to(cr, x + k * 12 - 4, y - 38);
                    cairo_line_to(cr, x + k * 12 + 4, y - 28);
                }
                setColor(cr, hex(0xf0d090));
                cairo_set_line_width(cr, 3);
                cairo_stroke(cr);
            } else if (kind == 1) {
                for (int k = 0; k < 4; ++k) {
                    // The distance of k from 1.5 makes the croissant's shape. The two negative
                    // signs add up, so the outer pieces lie lower: k = 0 gives y - 8 with radius
                    // 6, and k = 1 gives y - 12 with radius 8.
                    drawRound(cr, x - 18 + k * 12, y - 14 - std::abs(k - 1.5) * -4, [&] { cairo_arc(cr, 0, 0, 9 - std::abs(k - 1.5) * 2, 0, 2 * M_PI); setColor(cr, hex(0xd89040)); cairo_fill(cr); });
                }
            } else {
                cairo_rectangle(cr, x - 24, y - 50, 48, 50);
                setColor(cr, hex(0xf8e0f0));
                cairo_fill(cr);
                cairo_rectangle(cr, x - 24, y - 30, 48, 8);
                setColor(cr, hex(0xa05a30));
                cairo_fill(cr);
                roundPath(cr, x, y - 56, 7);
                setColor(cr, hex(0xe0202a));
                cairo_fill(cr);
            }
        }
    }
    // The pale glow over the finished shelves works as a reflection on the window glass, so it has
    // to stay last.
    glow(cr, 150, 160, 140, hex(0xffffff), 0.25);
}

void craneSiteScene(cairo_t* cr, Random& rng, int, int) {
    Daylight light = daylight(Hour::Morning);
    skyFor(cr, light, 380, 100, 80, 26, 0.5, rng);
    skyline(cr, rng, 380, 60, 160, light, 0.5);
    // The concrete frame of a rising building and a yellow tower crane lifting a beam.
    for (int f = 0; f < 6; ++f) {
        // The slabs are 40 apart, and five columns hang below each one. The last column starts at
        // 442 and is 8 wide, ending at 450 exactly like the slab. The lowest columns reach down to
        // 420 and are covered from 400 on by the ground.
        cairo_rectangle(cr, 230, 380 - f * 40, 220, 6);
        for (int c = 0; c < 5; ++c) cairo_rectangle(cr, 230 + c * 53, 380 - f * 40, 8, 40);
    }
    setColor(cr, lit(hex(0xb8b4a8), light));
    cairo_fill(cr);
    const double mx = 150;
    // Fourteen crossed bays of 24 units make 336, the height of the mast's rectangle between 64
    // and 400. Changing the number of bays means changing the rectangle as well.
    for (int k = 0; k < 14; ++k) {
        double y = 400 - k * 24;
        cairo_move_to(cr, mx - 12, y);
        cairo_line_to(cr, mx + 12, y - 24);
        cairo_move_to(cr, mx + 12, y);
        cairo_line_to(cr, mx - 12, y - 24);
    }
    cairo_rectangle(cr, mx - 12, 64, 24, 336);
    cairo_move_to(cr, 20, 64);
    cairo_line_to(cr, 480, 64);
    cairo_move_to(cr, 20, 80);
    cairo_line_to(cr, 480, 80);
    for (int k = 0; k < 20; ++k) {
        // Twenty diagonals at a step of 23 cover the arm from 20 to 480 exactly. They and
        // everything from the mast to the stays remain one path until the yellow stroke.
        cairo_move_to(cr, 20 + k * 23, 80);
        cairo_line_to(cr, 43 + k * 23, 64);
    }
    cairo_move_to(cr, mx, 64);
    cairo_line_to(cr, mx, 20);
    cairo_line_to(cr, 440, 64);
    cairo_move_to(cr, mx, 20);
    cairo_line_to(cr, 40, 64);
    setColor(cr, hex(0xf0b820));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_rectangle(cr, 20, 80, 50, 40);
    setColor(cr, hex(0x8a8a90));
    cairo_fill(cr);
    cairo_rectangle(cr, mx + 14, 84, 30, 26);
    setColor(cr, hex(0xf0b820));
    cairo_fill(cr);
    cairo_move_to(cr, 380, 80);
    cairo_line_to(cr, 380, 200);
    setColor(cr, hex(0x2a2a2a));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // The beam is centred under the hook line: it spans 320 to 440 around x = 380.
    cairo_rectangle(cr, 320, 200, 120, 12);
    setColor(cr, hex(0xd04020));
    cairo_fill(cr);
    fillVertical(cr, 0, 400, kSide, 112, {{0, hex(0xb89870)}, {1, hex(0x7a6040)}});
    for (int i = 0; i < 3; ++i) walker(cr, 260 + i * 70, 470 + i * 8, 60, hex(0xf08020), 0.3);
    // The helmets repeat the workers' positions from the line above. That works because those
    // positions use no random draw; if one is added, it has to be stored and shared.
    for (int i = 0; i < 3; ++i) roundPath(cr, 260 + i * 70, 470 + i * 8 - 58, 8);
    setColor(cr, hex(0xf8e020));
    cairo_fill(cr);
}

void museumScene(cairo_t* cr, Random& rng, int, int) {
    Daylight light = daylight(Hour::Golden);
    skyFor(cr, light, 330, 90, 100, 28, 0.4, rng);
    // A columned museum front up a flight of wide steps, banners between the columns.
    cairo_move_to(cr, 40, 150);
    cairo_line_to(cr, 256, 70);
    cairo_line_to(cr, 472, 150);
    cairo_close_path(cr);
    setColor(cr, lit(hex(0xf0e8d8), light));
    cairo_fill(cr);
    cairo_rectangle(cr, 40, 150, 432, 26);
    setColor(cr, lit(hex(0xd8ccb8), light));
    cairo_fill(cr);
    cairo_rectangle(cr, 60, 176, 392, 180);
    setColor(cr, lit(hex(0x6a5a4a), light));
    cairo_fill(cr);
    for (int c = 0; c < 7; ++c) {
        // Columns of 30 at a step of 62 leave gaps of 32. The banner, 18 wide, starts 8 units
        // after the column, and the last column gets none because no gap follows it.
        double x = 66 + c * 62;
        Pattern p(cairo_pattern_create_linear(x, 0, x + 30, 0));
        addStops(p.get(), {{0, lit(hex(0xfff8e8), light)}, {1, lit(hex(0xb8a890), light)}});
        cairo_rectangle(cr, x, 176, 30, 180);
        cairo_set_source(cr, p.get());
        cairo_fill(cr);
        if (c < 6) {
            cairo_rectangle(cr, x + 38, 200, 18, 80);
            setColor(cr, c % 2 ? hex(0xc8302a) : hex(0x2a4a9a));
            cairo_fill(cr);
        }
    }
    for (int s = 0; s < 8; ++s) {
        // Eight steps of 19 run from 356 to 508, each reaching 6 units further out on both sides
        // than the one above. The two alternating shades separate them without outlines.
        cairo_rectangle(cr, 30 - s * 6, 356 + s * 19, 452 + s * 12, 19);
        setColor(cr, lit(s % 2 ? hex(0xd8d0c0) : hex(0xc0b8a8), light));
        cairo_fill(cr);
    }
    for (int i = 0; i < 6; ++i) walker(cr, rng.range(40, 470), rng.range(390, 500), rng.range(50, 70), hsv(rng.range(0, 360), 0.6, 0.7), 0.3);
}

void pigeonSquareScene(cairo_t* cr, Random& rng, int, int) {
    Daylight light = daylight(Hour::Morning);
    skyFor(cr, light, 300, 430, 60, 22, 0.4, rng);
    // A cathedral's twin towers and rose window above a cobbled square full of pigeons.
    const Rgb stone = lit(hex(0xc8c0b0), light);
    for (int t = 0; t < 2; ++t) {
        // The towers take 90 to 170 and 340 to 420, so the central part fits between them exactly.
        // Its middle at x = 255 is also the centre of the rose window and of the door.
        double x = 90 + t * 250;
        cairo_rectangle(cr, x, 60, 80, 260);
        setColor(cr, shade(stone, t ? -0.1 : 0.05));
        cairo_fill(cr);
        for (int k = 0; k < 3; ++k) {
            cairo_rectangle(cr, x + 28, 90 + k * 70, 24, 44);
            setColor(cr, hex(0x2a2a30));
            cairo_fill(cr);
        }
    }
    cairo_rectangle(cr, 170, 120, 170, 200);
    setColor(cr, stone);
    cairo_fill(cr);
    // Twelve lines from the centre to the rim, in the colour of the stone, divide the dark disc
    // into panes like tracery.
    drawRound(cr, 255, 170, [&] {
        cairo_arc(cr, 0, 0, 44, 0, 2 * M_PI);
        setColor(cr, hex(0x3a3a6a));
        cairo_fill(cr);
        for (int k = 0; k < 12; ++k) {
            cairo_move_to(cr, 0, 0);
            cairo_line_to(cr, std::cos(k * M_PI / 6) * 44, std::sin(k * M_PI / 6) * 44);
        }
        setColor(cr, stone);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    });
    cairo_move_to(cr, 215, 320);
    cairo_line_to(cr, 215, 250);
    cairo_curve_to(cr, 215, 215, 295, 215, 295, 250);
    cairo_line_to(cr, 295, 320);
    cairo_close_path(cr);
    setColor(cr, hex(0x4a3020));
    cairo_fill(cr);
    fillVertical(cr, 0, 320, kSide, 192, {{0, lit(hex(0xa8a090), light)}, {1, lit(hex(0x7a7060), light)}});
    for (int r = 0; r < 12; ++r)
        for (int c = 0; c < 20; ++c) {
            // The square term spreads the rows more and more: row 1 lies at about 325 and row 11
            // at about 501. The stones' radius grows from 3 to 9.6 along with it.
            double y = 322 + r * r * 1.3 + r * 2;
            cairo_arc(cr, c * 28 + (r % 2) * 14, y, 3 + r * 0.6, 0, 2 * M_PI);
            setColor(cr, lit(hex(0x8a8070), light), 0.6);
            cairo_fill(cr);
        }
    for (int i = 0; i < 26; ++i) {
        // A single value t sets both the height in the picture and the size, so birds lower down
        // are larger: at t = 0 a bird stands at 340 with s = 8, at t = 1 at 500 with s = 22. They
        // are not sorted by depth.
        double t = rng.uniform(), x = rng.uniform() * kSide, y = 340 + t * 160, s = 8 + 14 * t;
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, s, s * 0.6);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        setColor(cr, hex(0x7a7a88));
        cairo_fill(cr);
        roundPath(cr, x + s * 0.9, y - s * 0.5, s * 0.35);
        setColor(cr, hex(0x5a5a70));
        cairo_fill(cr);
    }
    for (int i = 0; i < 8; ++i) bird(cr, rng.range(40, 470), rng.range(200, 320), rng.range(18, 28), hex(0x5a5a68));
}

void bicycleDoorScene(cairo_t* cr, Random& rng, int, int) {
    // Close on a whitewashed wall: a blue door, a flower pot, and a red bicycle leaning there.
    fillVertical(cr, 0, 0, kSide, kSide, {{0, hex(0xf8f4ec)}, {1, hex(0xd8d0c0)}});
    // Faint brownish glows give the plain wall uneven patches, so no large area stays a single
    // tone.
    for (int i = 0; i < 30; ++i) glow(cr, rng.uniform() * kSide, rng.uniform() * 420, rng.range(20, 50), hex(0xc8b8a0), 0.25);
    cairo_rectangle(cr, 230, 60, 170, 360);
    setColor(cr, hex(0x1a5ab8));
    cairo_fill(cr);
    for (int k = 0; k < 2; ++k) {
        cairo_rectangle(cr, 250, 80 + k * 170, 130, 150);
        setColor(cr, hex(0x144a98));
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
    }
    roundPath(cr, 380, 250, 7);
    setColor(cr, hex(0xd8b040));
    cairo_fill(cr);
    fillVertical(cr, 0, 420, kSide, 92, {{0, hex(0x9a8a78)}, {1, hex(0x6a5a48)}});
    cairo_move_to(cr, 430, 380);
    cairo_line_to(cr, 490, 380);
    cairo_line_to(cr, 480, 422);
    cairo_line_to(cr, 440, 422);
    cairo_close_path(cr);
    setColor(cr, hex(0xc8643a));
    cairo_fill(cr);
    for (int k = 0; k < 8; ++k) flower(cr, 440 + rng.range(0, 40), 350 + rng.range(0, 30), 9, 5, hex(0xe82a5a), hex(0xffe080), rng.range(0, 6));
    // The two hubs, their common height and the wheel radius are shared by the wheels and the
    // frame. The remaining frame points are fixed numbers and would have to be moved by hand if
    // the hubs change.
    const double w1x = 90, w2x = 290, wy = 400, wr = 68;
    for (double wx : {w1x, w2x}) {
        // Each wheel gets its own drawRound around its hub. The frame is drawn outside with plain
        // coordinates and still meets the hubs, because they are the centres of those drawings.
        drawRound(cr, wx, wy, [&] {
            cairo_arc(cr, 0, 0, wr, 0, 2 * M_PI);
            setColor(cr, hex(0x1a1a1a));
            cairo_set_line_width(cr, 7);
            cairo_stroke(cr);
            for (int k = 0; k < 16; ++k) {
                cairo_move_to(cr, 0, 0);
                cairo_line_to(cr, std::cos(k * M_PI / 8) * wr, std::sin(k * M_PI / 8) * wr);
            }
            setColor(cr, hex(0xb8b8c0));
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
        });
    }
    // Red frame tubes are gathered in one path with shared corners and stroked over the wheels.
    // The black parts, saddle and handlebar, follow, so they lie on top of the tube ends.
    cairo_move_to(cr, w1x, wy);
    cairo_line_to(cr, 170, 300);
    cairo_line_to(cr, 265, 300);
    cairo_line_to(cr, w2x, wy);
    cairo_move_to(cr, w1x, wy);
    cairo_line_to(cr, 190, wy);
    cairo_line_to(cr, 265, 300);
    cairo_move_to(cr, 190, wy);
    cairo_line_to(cr, 160, 280);
    setColor(cr, hex(0xd82a2a));
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    cairo_move_to(cr, 140, 276);
    cairo_line_to(cr, 180, 276);
    cairo_move_to(cr, 265, 300);
    cairo_line_to(cr, 258, 262);
    cairo_line_to(cr, 290, 258);
    setColor(cr, hex(0x1a1a1a));
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
    cairo_rectangle(cr, 290, 262, 60, 30);
    setColor(cr, hex(0xb08a50));
    cairo_fill(cr);
}

void stadiumScene(cairo_t* cr, Random& rng, int, int) {
    // A stadium at night from high in the stands: the green pitch under floodlights, the
    // crowd in coloured dots, lights on their masts.
    fillVertical(cr, 0, 0, kSide, kSide, {{0, hex(0x0a0e24)}, {1, hex(0x1a1a2a)}});
    starField(cr, 0, 0, kSide, 100, 40, rng);
    for (int m = 0; m < 2; ++m) {
        double x = m ? 450 : 60;
        cairo_move_to(cr, x, 260);
        cairo_line_to(cr, x, 60);
        setColor(cr, hex(0x5a5a68));
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
        cairo_rectangle(cr, x - 36, 40, 72, 30);
        setColor(cr, hex(0xf8f8ff));
        cairo_fill(cr);
        glow(cr, x, 55, 130, hex(0xf0f4ff), 0.55);
    }
    cairo_move_to(cr, 100, 230);
    cairo_line_to(cr, 412, 230);
    cairo_line_to(cr, 500, 430);
    cairo_line_to(cr, 12, 430);
    cairo_close_path(cr);
    Pattern pitch(cairo_pattern_create_linear(0, 230, 0, 430));
    addStops(pitch.get(), {{0, hex(0x3aa04a)}, {1, hex(0x1a7a2a)}});
    cairo_set_source(cr, pitch.get());
    cairo_fill(cr);
    for (int k = 0; k < 8; ++k) {
        double t0 = k / 8.0, t1 = (k + 0.5) / 8.0;
        // `at` gives the x of the pitch's left or right side at depth t, with t = 0 at the far
        // end. At t = 1 it returns 12 and 500, the near corners of the outline, so the mown
        // stripes end exactly on the touchlines.
        auto at = [](double t, double side) { return side ? 412 + 88 * t : 100 - 88 * t; };
        double y0 = 230 + 200 * t0, y1 = 230 + 200 * t1;
        // A stripe fills the first half of each eighth of the depth, 12.5 units of 200. The eight
        // shapes are filled together after the loop.
        cairo_move_to(cr, at(t0, 0), y0);
        cairo_line_to(cr, at(t0, 1), y0);
        cairo_line_to(cr, at(t1, 1), y1);
        cairo_line_to(cr, at(t1, 0), y1);
        cairo_close_path(cr);
    }
    setColor(cr, hex(0x50b860), 0.5);
    cairo_fill(cr);
    cairo_move_to(cr, 100, 230);
    cairo_line_to(cr, 412, 230);
    cairo_line_to(cr, 500, 430);
    cairo_line_to(cr, 12, 430);
    cairo_close_path(cr);
    // At y = 330, halfway down, the sides of the pitch are at 56 and 456, and the line runs
    // between them. It shares one stroke with the outline.
    cairo_move_to(cr, 56, 330);
    cairo_line_to(cr, 456, 330);
    setColor(cr, hex(0xffffff), 0.9);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // The extra squash to 0.45 lays the centre circle flat on the pitch. It is restored before the
    // stroke, so the line keeps the same thickness all the way round.
    drawRound(cr, 256, 330, [&] { cairo_save(cr); cairo_scale(cr, 1, 0.45); cairo_arc(cr, 0, 0, 50, 0, 2 * M_PI); cairo_restore(cr); setColor(cr, hex(0xffffff), 0.9); cairo_set_line_width(cr, 2.5); cairo_stroke(cr); });
    for (int i = 0; i < 900; ++i) {
        double x = rng.uniform() * kSide, y = rng.range(430, 512);
        // About three spectators in ten are moved to the far stand between 150 and 230; the others
        // stay in the near stand below the pitch. Both are painted after the masts, so the far
        // crowd covers their feet.
        if (rng.chance(0.3)) y = rng.range(150, 230);
        cairo_rectangle(cr, x, y, 3, 3);
        setColor(cr, hsv(rng.range(0, 360), 0.6, rng.range(0.5, 1)));
        cairo_fill(cr);
    }
    for (int i = 0; i < 14; ++i) {
        roundPath(cr, rng.range(80, 430), rng.range(250, 420), 3);
        setColor(cr, i % 2 ? hex(0xe02a2a) : hex(0xf8f8f8));
        cairo_fill(cr);
    }
}

void stationHallScene(cairo_t* cr, Random& rng, int, int) {
    // Inside a great railway station: an arched iron and glass roof, the clock, trains at the
    // platforms under the light.
    fillVertical(cr, 0, 0, kSide, kSide, {{0, hex(0xd8e8f0)}, {1, hex(0x7a7a80)}});
    drawRound(cr, 256, 360, [&] {
        for (int k = 0; k < 12; ++k) {
            // Dividing by 11 for twelve ribs includes both ends, so the first lies flat to the
            // left and the last flat to the right.
            double a = M_PI + k * M_PI / 11;
            cairo_move_to(cr, 0, 0);
            cairo_line_to(cr, std::cos(a) * 320, std::sin(a) * 320);
        }
        // The new sub-path after an arc keeps cairo from drawing a line from its end to the start
        // of the next, larger one.
        for (int r = 1; r < 6; ++r) cairo_arc(cr, 0, 0, r * 60, M_PI, 2 * M_PI), cairo_new_sub_path(cr);
        setColor(cr, hex(0x3a4a5a));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    });
    for (int i = 0; i < 14; ++i) glow(cr, rng.range(40, 470), rng.range(40, 300), rng.range(20, 50), hex(0xffffff), 0.4);
    drawRound(cr, 256, 210, [&] {
        cairo_arc(cr, 0, 0, 30, 0, 2 * M_PI);
        setColor(cr, hex(0xf8f4e8));
        // The circle is kept after the fill so that the dark rim can be stroked along the same
        // edge. The hands are fixed and use the rim's colour and width.
        cairo_fill_preserve(cr);
        setColor(cr, hex(0x2a2a2a));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, 0, -22);
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, 14, 6);
        cairo_stroke(cr);
    });
    fillVertical(cr, 0, 360, kSide, 152, {{0, hex(0x8a8478)}, {1, hex(0x4a4640)}});
    const unsigned colours[] = {0x2a5ab0, 0xd82a2a, 0x2a8a5a};
    for (int t = 0; t < 3; ++t) {
        double x = 60 + t * 150;
        cairo_move_to(cr, x, 300);
        cairo_line_to(cr, x + 70, 300);
        // (t - 1) * 40 shifts the lower edge of the left train to the left and of the right train
        // to the right, while the middle one stays straight. That makes the three seem to come
        // forward out of a common distance.
        cairo_line_to(cr, x + 90 + (t - 1) * 40, 470);
        cairo_line_to(cr, x - 20 + (t - 1) * 40, 470);
        cairo_close_path(cr);
        setColor(cr, hex(colours[t]));
        cairo_fill(cr);
        roundedRect(cr, x + 8, 310, 54, 40, 8);
        setColor(cr, hex(0x1a2a3a));
        cairo_fill(cr);
        glow(cr, x + 35, 380, 18, hex(0xfff0c0), 0.8);
    }
    for (int i = 0; i < 7; ++i) walker(cr, rng.range(20, 490), rng.range(470, 510), rng.range(50, 70), hsv(rng.range(0, 360), 0.5, 0.6), 0.4);
}

void cableCarScene(cairo_t* cr, Random& rng, int, int) {
    Daylight light = daylight(Hour::Dusk);
    skyFor(cr, light, 380, 400, 300, 34, 0.4, rng);
    // A red cable car high over the city's lights, its cable running up to a wooded peak.
    auto peak = ridgeLine(rng, kSide, 5, 200, 120, 0.4);
    // The ridge is tilted by adding up to nearly 140 units towards the right. As y grows downward,
    // this lowers the right side and leaves the high ground on the left. It must be done before
    // the fill and before ridgeAt reads the line for the trees.
    for (std::size_t i = 0; i < peak.size(); ++i) peak[i] += 140 * (double(i) / peak.size());
    fillRidge(cr, peak, kSide, kSide, false, lit(hsv(140, 0.4, 0.4), light), lit(hsv(140, 0.4, 0.2), light));
    // Woods, crags and the lit windows of villas on the slope.
    for (int i = 0; i < 60; ++i) {
        double x = rng.uniform() * kSide, y = ridgeAt(peak, kSide, x) + rng.range(10, 200);
        // Seven in ten of the spots on the slope get a pine, the others a small warm light. Both
        // start at least 10 units below the ridge line at their x, so none stands in the sky.
        if (rng.chance(0.7)) pine(cr, x, y, rng.range(16, 34), lit(hsv(rng.range(100, 160), 0.5, rng.range(0.2, 0.5)), light), hex(0x2a1a10));
        else glow(cr, x, y, 8, hex(0xffd070), 0.9);
    }
    for (int i = 0; i < 6; ++i) glow(cr, rng.uniform() * kSide, rng.range(250, 380), rng.range(20, 45), lit(hex(0x8a7a6a), light), 0.45);
    // The city stands on the bottom edge with little haze, so it looks nearer than the mountain it
    // covers.
    skyline(cr, rng, 512, 60, 170, light, 0.1);
    for (int i = 0; i < 120; ++i) glow(cr, rng.uniform() * kSide, rng.range(380, 512), 4, hex(0xffd880), 0.8);
    cairo_move_to(cr, 0, 300);
    cairo_line_to(cr, kSide, 80);
    cairo_move_to(cr, 0, 320);
    cairo_line_to(cr, kSide, 100);
    setColor(cr, hex(0x1a1a20));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // The cabin's y is worked out from x so that it hangs on the upper cable, which climbs from
    // 300 to 80 across the picture. At x = 256 this gives 190. The divisor is written as 512.0 and
    // has to match kSide, where the cable ends.
    double x = rng.range(220, 280), y = 300 - x * 220 / 512.0;
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x, y + 50);
    setColor(cr, hex(0x2a2a30));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    roundedRect(cr, x - 50, y + 50, 100, 80, 12);
    setColor(cr, hex(0xd83a2a));
    cairo_fill(cr);
    for (int k = 0; k < 3; ++k) {
        cairo_rectangle(cr, x - 42 + k * 30, y + 62, 24, 30);
        setColor(cr, hex(0xffe0a0));
        cairo_fill(cr);
    }
    glow(cr, x, y + 80, 80, hex(0xffc070), 0.3);
}

void airportScene(cairo_t* cr, Random& rng, int, int) {
    Daylight light = daylight(Hour::Golden);
    const double horizon = 330;
    skyFor(cr, light, horizon, 120, 250, 34, 0.3, rng);
    // A jet just off the runway, climbing over the terminal and the tower.
    fillVertical(cr, 0, horizon, kSide, kSide - horizon, {{0, lit(hex(0x8a9a6a), light)}, {1, lit(hex(0x4a5a3a), light)}});
    cairo_move_to(cr, 0, 470);
    cairo_line_to(cr, kSide, 400);
    cairo_line_to(cr, kSide, 440);
    cairo_line_to(cr, 0, 512);
    cairo_close_path(cr);
    setColor(cr, lit(hex(0x5a5a60), light));
    cairo_fill(cr);
    for (int k = 0; k < 10; ++k) {
        // The dashes climb 7.8 units for every 56 to the right, the same rate as the middle of the
        // runway, which rises from 491 to 420 across the picture.
        cairo_move_to(cr, k * 56, 488 - k * 7.8);
        cairo_line_to(cr, k * 56 + 28, 484 - k * 7.8 - 4);
    }
    setColor(cr, hex(0xffffff));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_rectangle(cr, 30, horizon - 20, 300, 50);
    setColor(cr, lit(hex(0xd8dce0), light));
    cairo_fill(cr);
    cairo_rectangle(cr, 30, horizon - 8, 300, 16);
    setColor(cr, lit(hex(0x5a7a9a), light));
    cairo_fill(cr);
    cairo_rectangle(cr, 390, horizon - 120, 20, 150);
    setColor(cr, lit(hex(0xc8c8c8), light));
    cairo_fill(cr);
    cairo_move_to(cr, 370, horizon - 120);
    cairo_line_to(cr, 430, horizon - 120);
    cairo_line_to(cr, 420, horizon - 150);
    cairo_line_to(cr, 380, horizon - 150);
    cairo_close_path(cr);
    setColor(cr, lit(hex(0x3a5a7a), light));
    cairo_fill(cr);
    cairo_save(cr);
    // The plane is drawn level around its own middle. The negative turn of 0.3 lifts its right
    // end, the nose, and only the x position is random.
    cairo_translate(cr, rng.range(230, 280), 200);
    cairo_rotate(cr, -0.3);
    roundedRect(cr, -130, -14, 260, 28, 14);
    setColor(cr, hex(0xf4f4f8));
    cairo_fill(cr);
    // The near wing points down and back, the far one is shorter and points up, and the tail fin
    // stands at the left end. The three closed shapes are filled together over the body.
    cairo_move_to(cr, -20, 0);
    cairo_line_to(cr, 30, 0);
    cairo_line_to(cr, -40, 90);
    cairo_line_to(cr, -70, 90);
    cairo_close_path(cr);
    cairo_move_to(cr, -20, 0);
    cairo_line_to(cr, 30, 0);
    cairo_line_to(cr, -10, -60);
    cairo_line_to(cr, -40, -60);
    cairo_close_path(cr);
    cairo_move_to(cr, -100, -10);
    cairo_line_to(cr, -130, -70);
    cairo_line_to(cr, -112, -70);
    cairo_line_to(cr, -80, -10);
    cairo_close_path(cr);
    setColor(cr, hex(0xd8d8e0));
    cairo_fill(cr);
    cairo_rectangle(cr, -126, -70, 20, 22);
    setColor(cr, hex(0xd83a2a));
    cairo_fill(cr);
    for (int k = 0; k < 14; ++k) {
        cairo_rectangle(cr, -80 + k * 13, -6, 6, 6);
    }
    setColor(cr, hex(0x2a3a5a));
    cairo_fill(cr);
    cairo_restore(cr);
}

void foodTruckScene(cairo_t* cr, Random& rng, int, int) {
    Daylight light = daylight(Hour::Dusk);
    skyFor(cr, light, 300, 400, 260, 30, 0.3, rng);
    skyline(cr, rng, 300, 80, 220, light, 0.4);
    fillVertical(cr, 0, 300, kSide, 212, {{0, lit(hex(0x8a8a88), light)}, {1, lit(hex(0x4a4a48), light)}});
    // A turquoise food truck with its hatch open, a menu board, customers, lights strung.
    const double x = 80, base = 430;
    roundedRect(cr, x, base - 190, 320, 170, 16);
    setColor(cr, hex(0x2ac0b0));
    cairo_fill(cr);
    cairo_rectangle(cr, x + 40, base - 160, 180, 80);
    setColor(cr, hex(0xfff0c0));
    cairo_fill(cr);
    glow(cr, x + 130, base - 120, 110, hex(0xffe0a0), 0.35);
    cairo_move_to(cr, x + 30, base - 160);
    cairo_line_to(cr, x + 230, base - 160);
    cairo_line_to(cr, x + 250, base - 200);
    cairo_line_to(cr, x + 10, base - 200);
    cairo_close_path(cr);
    setColor(cr, hex(0xf06a3a));
    cairo_fill(cr);
    // The cook's feet are at base - 84, just above the lower edge of the hatch, and a height of 60
    // keeps the head below its top at base - 160. With stride 0 the legs stand together.
    walker(cr, x + 100, base - 84, 60, hex(0xffffff), 0);
    cairo_rectangle(cr, x + 250, base - 170, 60, 100);
    setColor(cr, hex(0x2a8ab0));
    cairo_fill(cr);
    // Both wheels go into one path and one fill. Painted after the body, they cover its lower
    // edge.
    roundPath(cr, x + 70, base - 10, 22);
    roundPath(cr, x + 260, base - 10, 22);
    setColor(cr, hex(0x1a1a1a));
    cairo_fill(cr);
    cairo_rectangle(cr, 420, base - 100, 60, 80);
    setColor(cr, hex(0x2a2a2a));
    cairo_fill(cr);
    for (int k = 0; k < 4; ++k) {
        cairo_rectangle(cr, 428, base - 90 + k * 18, 44, 4);
    }
    setColor(cr, hex(0xf0f0f0));
    cairo_fill(cr);
    for (int i = 0; i < 4; ++i) walker(cr, 60 + i * 110 + rng.range(-10, 10), 500, rng.range(80, 100), hsv(rng.range(0, 360), 0.6, 0.7), 0.2);
    // Lamps at a step of 34 run from 0 to 510 along a wave 20 units high. The hue rises by 40 each
    // time and passes 360, so the colours start again after nine lamps.
    for (int k = 0; k < 16; ++k) glow(cr, k * 34, 210 + 20 * std::sin(k * 0.8), 10, hsv(k * 40, 0.6, 1), 0.9);
}

void phoneBoxScene(cairo_t* cr, Random& rng, int, int) {
    Daylight light = daylight(Hour::Noon);
    skyFor(cr, light, 240, 420, 60, 22, 0.5, rng);
    // A red telephone box on a pavement in front of a row of brick houses with green doors.
    for (int i = 0; i < 4; ++i) {
        // Walls 128 wide at a step of 130 leave 2 units between the houses. Four of them reach 518
        // and so fill the picture's width.
        brickWall(cr, rng, i * 130, 120, 128, 300, hsv(rng.range(5, 20), 0.55, 0.6));
        cairo_rectangle(cr, i * 130 + 20, 160, 40, 50);
        cairo_rectangle(cr, i * 130 + 70, 160, 40, 50);
        cairo_rectangle(cr, i * 130 + 20, 260, 40, 50);
        setColor(cr, hex(0xf0f4f8));
        cairo_fill(cr);
        cairo_rectangle(cr, i * 130 + 75, 330, 34, 90);
        setColor(cr, hex(0x1a6a3a));
        cairo_fill(cr);
    }
    cairo_move_to(cr, 0, 120);
    cairo_line_to(cr, kSide, 120);
    setColor(cr, hex(0x3a3a40));
    cairo_set_line_width(cr, 10);
    cairo_stroke(cr);
    fillVertical(cr, 0, 420, kSide, 92, {{0, hex(0xb8b4ac)}, {1, hex(0x8a8680)}});
    // The box is built from these four numbers, including its domed top, whose radius is half the
    // width. The grid of panes uses fixed steps and does not adapt to another size.
    const double x = 190, base = 480, w = 110, h = 300;
    cairo_rectangle(cr, x, base - h, w, h);
    setColor(cr, hex(0xd81e1e));
    cairo_fill(cr);
    drawRound(cr, x + w / 2, base - h, [&] { cairo_arc(cr, 0, 0, w / 2, M_PI, 2 * M_PI); setColor(cr, hex(0xc01818)); cairo_fill(cr); });
    cairo_rectangle(cr, x + 8, base - h + 10, w - 16, 24);
    setColor(cr, hex(0xf8f8f0));
    cairo_fill(cr);
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 3; ++c) {
            // Three panes of 26 at a step of 30 fill 12 to 98 of the box's 110 units, which leaves
            // equal borders of 12. The six rows end at 256 of its 300.
            cairo_rectangle(cr, x + 12 + c * 30, base - h + 46 + r * 36, 26, 30);
            setColor(cr, hex(0xc8e0f0), 0.9);
            cairo_fill(cr);
        }
    walker(cr, 400, 500, 110, hex(0x3a3a6a), 0.4);
    car(cr, 10, 505, 60, hex(0x1a3a6a), false);
}

void windowCatScene(cairo_t* cr, Random& rng, int, int) {
    // A ginger cat asleep on a windowsill among pots of herbs, the city's roofs behind it.
    Daylight light = daylight(Hour::Golden);
    skyFor(cr, light, 380, 400, 160, 30, 0.3, rng);
    skyline(cr, rng, 380, 40, 200, light, 0.3);
    // The frame is painted over the view, so sky and towers need no clipping. The sill at 380
    // covers the foot of the skyline, which stands on that same line.
    cairo_rectangle(cr, 0, 0, kSide, 40);
    cairo_rectangle(cr, 0, 0, 40, kSide);
    cairo_rectangle(cr, 472, 0, 40, kSide);
    setColor(cr, hex(0xf4ece0));
    cairo_fill(cr);
    cairo_rectangle(cr, 252, 40, 8, 340);
    setColor(cr, hex(0xf4ece0));
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 380, kSide, 132);
    setColor(cr, hex(0xe8dccc));
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 380, kSide, 16);
    setColor(cr, hex(0xc8b8a0));
    cairo_fill(cr);
    for (int p = 0; p < 2; ++p) {
        double px = 80 + p * 320;
        // The pots narrow towards the bottom and end at 382, two units into the sill, so they
        // stand on it without a gap. The leaves are painted afterwards and begin just below the
        // rim.
        cairo_move_to(cr, px - 30, 330);
        cairo_line_to(cr, px + 30, 330);
        cairo_line_to(cr, px + 22, 382);
        cairo_line_to(cr, px - 22, 382);
        cairo_close_path(cr);
        setColor(cr, hex(0xc8643a));
        cairo_fill(cr);
        for (int k = 0; k < 10; ++k) leaf(cr, px + rng.range(-16, 16), 332, rng.range(18, 34), rng.range(3.7, 5.7), hsv(rng.range(90, 130), 0.6, 0.5));
    }
    // The cat curled up: a round body, head tucked, ears, a striped tail wrapped round.
    const double cx = 250, cy = 350;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 90, 40);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    // The fur's gradient is made after the matrix is restored, so its ends are in picture units
    // and span the body's 80 units of height. Made earlier, they would have been scaled by 40
    // along with the ellipse.
    Pattern fur(cairo_pattern_create_linear(0, cy - 40, 0, cy + 40));
    addStops(fur.get(), {{0, hex(0xf8a850)}, {1, hex(0xb85a18)}});
    cairo_set_source(cr, fur.get());
    cairo_fill(cr);
    for (int k = 0; k < 6; ++k) {
        cairo_move_to(cr, cx - 60 + k * 22, cy - 36);
        cairo_line_to(cr, cx - 55 + k * 22, cy - 10);
    }
    setColor(cr, hex(0xa04a10), 0.6);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // The head is painted over the body and its stripes. Its ears use the same fur colour, while
    // eyes and nose are drawn afterwards, all measured from the centre of the head.
    drawRound(cr, cx + 70, cy - 8, [&] {
        cairo_arc(cr, 0, 0, 30, 0, 2 * M_PI);
        setColor(cr, hex(0xf0a048));
        cairo_fill(cr);
        for (int e = -1; e <= 1; e += 2) {
            cairo_move_to(cr, e * 24, -14);
            cairo_line_to(cr, e * 20, -40);
            cairo_line_to(cr, e * 6, -26);
            cairo_close_path(cr);
        }
        cairo_fill(cr);
        for (int e = -1; e <= 1; e += 2) {
            cairo_move_to(cr, e * 14 - 6, 0);
            // Each eye is a shallow curve sagging below its ends, which reads as a closed lid.
            cairo_curve_to(cr, e * 14 - 2, 4, e * 14 + 2, 4, e * 14 + 6, 0);
        }
        setColor(cr, hex(0x3a2010));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        cairo_move_to(cr, -3, 8);
        cairo_line_to(cr, 3, 8);
        cairo_line_to(cr, 0, 12);
        cairo_close_path(cr);
        setColor(cr, hex(0xe87a8a));
        cairo_fill(cr);
    });
    cairo_move_to(cr, cx - 88, cy + 4);
    cairo_curve_to(cr, cx - 100, cy + 40, cx + 10, cy + 50, cx + 60, cy + 30);
    setColor(cr, hex(0xd87a30));
    cairo_set_line_width(cr, 14);
    // The tail needs round ends at its width of 14. The cap is set back afterwards, because it
    // would otherwise stay on cr for later strokes.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
}

} // namespace

// The returned span points into a function-local static array, so it stays valid for the rest of
// the program and callers need not copy it. The array is set up once, on the first call, even if
// several threads make it together.
std::span<const Subject> citySubjects() {
    // Each subject is shown once; day and night scenes alternate.
    static const Subject subjects[] = {
        {"a street with shops", shopStreetScene},
        {"a bridge at night", nightBridgeScene},
        {"a park with a fountain", parkScene},
        {"a tram climbing a hill street", tramScene},
        {"rooftops and chimneys", rooftopsScene},
        {"a skyline across the harbour", harbourSkylineScene},
        {"a clock tower over a market", clockTowerScene},
        {"a café terrace", cafeScene},
        {"a ferris wheel by the river", ferrisWheelScene},
        {"a canal with narrow houses", canalScene},
        {"skyscrapers seen from below", skyscrapersScene},
        {"a neon-lit alley", neonAlleyScene},
        {"a fire engine leaving its station", fireStationScene},
        {"an underground platform", undergroundScene},
        {"washing lines across a lane", washingLinesScene},
        {"a cable car over the city", cableCarScene},
        {"a bakery window", bakeryScene},
        {"umbrellas at a bus stop in the rain", rainBusStopScene},
        {"a crane over a building site", craneSiteScene},
        {"a stadium under floodlights", stadiumScene},
        {"taxis at a zebra crossing", taxiCrossingScene},
        {"a rooftop garden", rooftopGardenScene},
        {"a museum with columns", museumScene},
        {"a railway station hall", stationHallScene},
        {"a bicycle by a blue door", bicycleDoorScene},
        {"a food truck at dusk", foodTruckScene},
        {"pigeons in a cathedral square", pigeonSquareScene},
        {"a plane taking off", airportScene},
        {"a red telephone box", phoneBoxScene},
        {"a cat asleep on a windowsill", windowCatScene},
    };
    // An entry's position is what tells the subjects apart, so reordering the list changes which
    // scene stands at which place. A name and its scene function share one entry and move
    // together. There are 30 entries, the same as the level numbers 0 to 29 that the command line
    // accepts.
    return subjects;
}

} // namespace tessavel::art
