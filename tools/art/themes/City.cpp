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

// Judges darkness by the dim factor alone, with exactly 0.85 still counting as day. It does not
// look at light.night, so a scene whose hours include night tests that flag as well wherever its
// lamps or windows must be lit then.
bool evening(const Daylight& light) { return light.dim < 0.85; }

// A tower block of the skyline: wall, roof feature and a grid of windows.
void tower(cairo_t* cr, Random& rng, double x, double baseY, double w, double h, Rgb wall, bool night) {
    // The gradient runs sideways, since its two ends differ in x alone: the left side is lightened
    // and the right side darkened, which makes the flat rectangle read as a solid block lit from
    // the left.
    Pattern p(cairo_pattern_create_linear(x, 0, x + w, 0));
    addStops(p.get(), {{0, shade(wall, 0.12)}, {0.65, wall}, {1, shade(wall, -0.25)}});
    // The wall reaches 2 below baseY, so whatever is painted next from baseY downwards covers its
    // foot without leaving a gap.
    cairo_rectangle(cr, x, baseY - h, w, h + 2);
    cairo_set_source(cr, p.get());
    cairo_fill(cr);
    // The roof is drawn at random: 0 gives a pointed roof with a mast, 1 a smaller block on top,
    // and any other value a projecting cornice. For a tower 40 wide, the pointed roof rises 40 *
    // 0.7 = 28 above the wall and the mast another 16.
    switch (rng.integer(0, 3)) {
    case 0:
        cairo_move_to(cr, x + w / 2, baseY - h - w * 0.7);
        cairo_line_to(cr, x + w * 0.8, baseY - h);
        cairo_line_to(cr, x + w * 0.2, baseY - h);
        cairo_close_path(cr);
        setColor(cr, shade(wall, -0.15));
        cairo_fill(cr);
        cairo_move_to(cr, x + w / 2, baseY - h - w * 0.7);
        cairo_line_to(cr, x + w / 2, baseY - h - w * 0.7 - 16);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        if (night) twinkle(cr, x + w / 2, baseY - h - w * 0.7 - 16, 4, hex(0xff5050), 1);
        break;
    case 1:
        // The upper block is a tenth of the tower's height, plus 1 that sinks into the wall so
        // that no seam of sky shows between them.
        cairo_rectangle(cr, x + w * 0.2, baseY - h - h * 0.1, w * 0.6, h * 0.1 + 1);
        setColor(cr, shade(wall, -0.08));
        cairo_fill(cr);
        break;
    default:
        cairo_rectangle(cr, x - 2, baseY - h - 4, w + 4, 5);
        setColor(cr, shade(wall, -0.25));
        cairo_fill(cr);
        break;
    }
    // The window count follows the size, truncated and then held to a minimum. A tower 24 wide
    // gets 24 / 9 = 2 columns, one 60 wide gets 6, and one 30 high would get 30 / 12 = 2 rows but
    // is raised to 3.
    int cols = std::max(2, static_cast<int>(w / 9)), rows = std::max(3, static_cast<int>(h / 12));
    windowGrid(cr, x + 2, baseY - h + 4, w - 4, h - 8, cols, rows, night ? hex(0xffd66b) : hex(0xcfe6f6),
               night ? shade(wall, -0.3) : shade(wall, -0.2), night ? 0.5 : 0.3, rng);
}

// A row of towers across the picture standing on baseY.
void skyline(cairo_t* cr, Random& rng, double baseY, double minH, double maxH, const Daylight& light, double haze) {
    // Starting at or left of the edge leaves no empty strip there, and the last tower may overhang
    // on the right. A step is at least 24 - 4 = 20, so the loop always ends; a negative gap makes
    // neighbours overlap.
    double x = rng.range(-20, 0);
    while (x < kSide) {
        double w = rng.range(24, 60), h = rng.range(minH, maxH);
        Rgb wall = hsv(rng.pick(std::vector<double>{210, 220, 30, 200, 260, 15}), rng.range(0.1, 0.3), rng.range(0.55, 0.85));
        // Haze is mixed into the wall colour before the call, so the side shading and the roof
        // that tower() derives from that colour are hazed with it. Callers pass a larger haze to
        // push the row further back.
        tower(cr, rng, x, baseY, w, h, hazed(wall, light, haze), light.night || evening(light));
        x += w + rng.range(-4, 6);
    }
}

// Here x is the left end, y the line of the wheel centres and s the scale. With s = 40 the body is
// 80 long and 18 high, and the wheels sit at x + 18 and x + 62, reaching below y. The headlight
// glow is at the right end, so the car faces right unless the scene is mirrored.
void car(cairo_t* cr, double x, double y, double s, Rgb c, bool lights) {
    roundedRect(cr, x, y - s * 0.45, s * 2, s * 0.45, s * 0.15);
    setColor(cr, c);
    cairo_fill(cr);
    // The cabin is filled with the body colour still set on the context. Its lower edge, at 0.4 s
    // above y, lies below the body's top at 0.45 s, so the two shapes merge.
    roundedRect(cr, x + s * 0.4, y - s * 0.8, s * 1.1, s * 0.4, s * 0.15);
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
    if (lights) glow(cr, x + s * 2, y - s * 0.25, s * 1.2, hex(0xfff0a0), 0.6);
}

// Someone walking: a simple figure `h` tall with a coloured coat.
void walker(cairo_t* cr, double x, double groundY, double h, Rgb coat, double stride) {
    // Heights are fractions of h measured up from groundY. For h = 50 the legs start at 22.5, the
    // coat spans 20 to 41 and so hides the hip joint, and the head is centred at 45. Legs must be
    // stroked before the coat for that. A stride of 0 puts both feet together; its sign makes no
    // visible difference. The round cap and line width stay set on the context afterwards.
    Rgb dark = shade(coat, -0.6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, h * 0.1);
    setColor(cr, dark);
    cairo_move_to(cr, x, groundY - h * 0.45);
    cairo_line_to(cr, x - h * 0.12 * stride, groundY);
    cairo_move_to(cr, x, groundY - h * 0.45);
    cairo_line_to(cr, x + h * 0.12 * stride, groundY);
    cairo_stroke(cr);
    roundedRect(cr, x - h * 0.13, groundY - h * 0.82, h * 0.26, h * 0.42, h * 0.08);
    setColor(cr, coat);
    cairo_fill(cr);
    roundPath(cr, x, groundY - h * 0.9, h * 0.09);
    setColor(cr, hex(0xe8c0a0));
    cairo_fill(cr);
}

// This scene shows the pattern the other nine share. The variant selects the hour by its remainder
// modulo 3, so it must not be negative, while mirroring tests for one exact value. The mirror call
// comes before any drawing, and then the picture is painted from back to front, so moving a block
// changes what hides what. Positions hang on a few random base values such as street, which keeps
// the parts together when those vary.
void shopStreetScene(cairo_t* cr, Random& rng, int, int variant) {
    static const Hour hours[] = {Hour::Morning, Hour::Dusk, Hour::Noon};
    Daylight light = daylight(hours[variant % 3]);
    if (variant == 2) mirror(cr);
    // The sky stops at 200, which the shops hide: the street lies at 400 to 420 and the fronts are
    // 230 to 330 high, so their tops fall between 70 and 190. Lower fronts would uncover the sky's
    // lower edge.
    skyFor(cr, light, 200, rng.range(80, 430), rng.range(40, 80), 22, 0.55, rng);
    // A row of shop fronts, each its own colour, awning and upper floors.
    double street = rng.range(400, 420), x = -10;
    while (x < kSide) {
        double w = rng.range(80, 120), h = rng.range(230, 330);
        Rgb wall = hsv(rng.pick(std::vector<double>{10, 30, 45, 200, 160, 350, 20, 260}), rng.range(0.3, 0.55), 0.9);
        houseFront(cr, x, street, w, h, lit(wall, light), lit(hsv(rng.range(0, 30), 0.5, 0.5), light), evening(light), true, rng);
        // Shop sign.
        roundedRect(cr, x + w * 0.2, street - h * 0.32 - 30, w * 0.6, 16, 4);
        // The sign hangs at a fraction of the front's height, so it moves with the building. For h
        // = 300 its top is 96 + 30 = 126 above the street. It has to follow houseFront, which
        // would otherwise paint over it.
        setColor(cr, lit(hsv(rng.range(0, 360), 0.5, 0.4), light));
        cairo_fill(cr);
        x += w + 2;
    }
    // Pavement, kerb, road; lamps, a bicycle, people, a car.
    fillVertical(cr, 0, street, kSide, 40, {{0, lit(hex(0xc8beb0), light)}, {1, lit(hex(0xa8a090), light)}});
    // The slanted joints are gathered into one path and stroked once after the loop, leaning 14 to
    // the left over the 40 deep pavement to suggest perspective.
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
    // The height given is the full side although the road starts well down the picture, so the
    // fill runs past the bottom and the visible part ends before the darker colour is reached.
    // Passing the true height would darken the foreground.
    fillVertical(cr, 0, street + 46, kSide, kSide, {{0, lit(hex(0x5a5a62), light)}, {1, lit(hex(0x3a3a42), light)}});
    for (double lx = 20; lx < kSide; lx += 80) {
        cairo_rectangle(cr, lx, kSide - 30, 40, 6);
    }
    setColor(cr, lit(hex(0xf0f0e8), light), 0.8);
    cairo_fill(cr);
    // The step is drawn afresh on each pass, so the lamps are unevenly spaced, 150 to 200 apart.
    // Their feet at street + 36 stay on the 40 deep pavement, above the kerb.
    for (double lx = rng.range(30, 80); lx < kSide; lx += rng.range(150, 200)) {
        streetLamp(cr, lx, street + 36, 170, evening(light));
    }
    for (int i = 0; i < 5; ++i) {
        // Feet land 18 to 38 below the street line, which keeps walkers on the pavement. They are
        // painted after the lamps and therefore pass in front of them.
        walker(cr, rng.range(20, 490), street + rng.range(18, 38), rng.range(44, 56),
               lit(hsv(rng.range(0, 360), 0.55, 0.75), light), rng.range(-1, 1));
    }
    car(cr, rng.range(40, 330), kSide - 12, rng.range(40, 48), lit(hsv(rng.pick(std::vector<double>{0, 210, 45, 120}), 0.7, 0.8), light),
        evening(light));
    // Four plain grey discs are scattered over the pavement. They come last, so one may cover part
    // of a walker.
    for (int i = 0; i < 4; ++i) {
        double px = rng.range(20, 490), py = street + rng.range(10, 30);
        roundPath(cr, px, py, 6);
        setColor(cr, lit(hex(0x8a8a90), light));
        cairo_fill(cr);
    }
}

void nightBridgeScene(cairo_t* cr, Random& rng, int, int variant) {
    static const Hour hours[] = {Hour::Night, Hour::Dusk, Hour::Night};
    Daylight light = daylight(hours[variant % 3]);
    if (variant == 1) mirror(cr);
    // The waterline is the reference for the whole scene: the skyline stands on it, the deck is
    // measured up from it, and the bridge towers end at it.
    double water = rng.range(320, 340);
    skyFor(cr, light, water, rng.range(360, 460), rng.range(60, 110), 24, 0.2, rng);
    // The skyline has to come before the river fill, which starts at the waterline and covers the
    // 2 by which the tower walls overshoot it.
    skyline(cr, rng, water, 60, 190, light, 0.25);
    // The river carries every light as a streak.
    fillVertical(cr, 0, water, kSide, kSide - water, {{0, shade(light.horizon, -0.4)}, {1, hex(0x040814)}});
    // Each streak is filled by itself because its colour and opacity are drawn at random.
    // Collecting them into a single path would give them one common colour.
    for (int i = 0; i < 260; ++i) {
        double x = rng.uniform() * kSide, y = water + rng.range(2, kSide - water), w = rng.range(3, 16);
        cairo_rectangle(cr, x, y, w, rng.range(1, 2.5));
        setColor(cr, rng.pick(std::vector<Rgb>{hex(0xffd66b), hex(0xffb040), hex(0xffffff), hex(0x80c0ff)}), rng.range(0.2, 0.6));
        cairo_fill(cr);
    }
    // A suspension bridge: two towers, the sweeping main cable, hangers and a lit deck.
    double deck = water - rng.range(40, 60), t1 = rng.range(110, 150), t2 = t1 + rng.range(220, 260), top = deck - 170;
    // The values above fix the bridge's frame. With the water at 330 and a clearance of 50, the
    // deck is at 280 and the tower tops at 110. The left tower lies between 110 and 150 and the
    // right one 220 to 260 further on.
    Rgb steel = hex(0x8a3a3a);
    cairo_move_to(cr, -10, deck - 50);
    cairo_curve_to(cr, t1 * 0.5, deck - 20, t1 * 0.8, top + 40, t1, top);
    cairo_curve_to(cr, t1 + 60, deck - 20, t2 - 60, deck - 20, t2, top);
    cairo_curve_to(cr, t2 + 40, top + 40, t2 + 90, deck - 20, kSide + 10, deck - 50);
    setColor(cr, steel);
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
    for (double x = 0; x < kSide; x += 12) {
        double y;
        // The upper end of a hanger comes from one parabola per span, and the pieces agree at the
        // towers: at x = t1 and at x = t2 the result is top. In the side spans u grows from 0 at
        // the picture's edge, giving deck - 50, to 1 at the tower. In the middle span 2u - 1 is 0
        // halfway, giving deck - 15.
        if (x < t1) { double u = x / t1; y = deck - 50 + (top - deck + 50) * u * u; }
        else if (x < t2) { double u = (x - t1) / (t2 - t1); y = top + (deck - 15 - top) * (1 - std::pow(2 * u - 1, 2)); }
        else { double u = (kSide - x) / (kSide - t2); y = deck - 50 + (top - deck + 50) * u * u; }
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x, deck);
    }
    setColor(cr, steel, 0.8);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    for (double tx : {t1, t2}) {
        // A tower is two legs 6 wide with a gap of 6, joined by crossbars 18 wide. The four
        // rectangles go into one path; under cairo's default winding rule their overlaps stay
        // solid, whereas the even-odd rule would punch holes where bars cross legs.
        cairo_rectangle(cr, tx - 9, top - 10, 6, water - top + 10);
        cairo_rectangle(cr, tx + 3, top - 10, 6, water - top + 10);
        cairo_rectangle(cr, tx - 9, top + 20, 18, 6);
        cairo_rectangle(cr, tx - 9, top + 70, 18, 6);
        setColor(cr, shade(steel, -0.1));
        cairo_fill(cr);
        twinkle(cr, tx, top - 12, 5, hex(0xff6060), 1);
    }
    // The deck is painted after the towers and hangers, so it passes in front of the legs and
    // gives the hangers a clean lower end.
    cairo_rectangle(cr, -10, deck, kSide + 20, 10);
    setColor(cr, hex(0x2a2a34));
    cairo_fill(cr);
    // A lamp on the deck gets a faint streak at the same x in the water below. The streak starts 8
    // to 18 under the waterline, and the random start and length keep the row from looking ruled.
    for (double x = 6; x < kSide; x += 24) {
        glow(cr, x, deck - 2, 10, hex(0xffd070), 0.8);
        cairo_rectangle(cr, x, water + 8 + rng.range(0, 10), 3, rng.range(30, 90));
        setColor(cr, hex(0xffd070), 0.3);
        cairo_fill(cr);
    }
    // A boat with lights passing under it, and the near embankment with its lamps.
    double bx = rng.range(100, 350), by = rng.range(420, 450);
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
    // The six windows share one path and one fill. They run from bx - 26 to bx + 36, inside the
    // cabin's bx - 30 to bx + 40, so a seventh would not fit.
    for (int i = 0; i < 6; ++i) {
        cairo_rectangle(cr, bx - 26 + i * 11, by - 22, 7, 6);
    }
    setColor(cr, hex(0xffe08a));
    cairo_fill(cr);
    cairo_rectangle(cr, 0, kSide - 30, kSide, 30);
    setColor(cr, hex(0x1a1c24));
    cairo_fill(cr);
    // Lamps are always lit here, whatever the variant, because the hours of this scene are night
    // and dusk.
    for (double lx = 20; lx < kSide; lx += 90) streetLamp(cr, lx, kSide - 30, 70, true);
}

void parkScene(cairo_t* cr, Random& rng, int, int variant) {
    static const Hour hours[] = {Hour::Noon, Hour::Golden, Hour::Morning};
    Daylight light = daylight(hours[variant % 3]);
    if (variant == 1) mirror(cr);
    double horizon = rng.range(220, 240);
    skyFor(cr, light, horizon, rng.range(80, 430), rng.range(50, 90), 24, 0.55, rng);
    // The city stands 10 below the horizon and is painted before the lawn, which then forms the
    // ground in front of it. The haze of 0.45 makes it paler than the river skyline of the bridge
    // scene.
    skyline(cr, rng, horizon + 10, 40, 150, light, 0.45);
    auto lawn = rollingLine(rng, kSide, 32, horizon + 20, 8, 2);
    fillRidge(cr, lawn, kSide, kSide, true, lit(hsv(100, 0.5, 0.72), light), lit(hsv(100, 0.55, 0.5), light));
    for (int i = 0; i < 12; ++i) {
        double x = rng.uniform() * kSide;
        // ridgeAt gives the lawn's edge at this x, and the foot is set 10 to 40 below it, so a
        // tree follows the rise and fall of the ground instead of standing on a fixed line.
        treeRound(cr, x, ridgeAt(lawn, kSide, x) + rng.range(10, 40), rng.range(60, 110), lit(hsv(rng.range(90, 130), 0.5, 0.5), light),
                  lit(hex(0x5a3a22), light), rng);
    }
    // The pond with its fountain, ducks and a path round it.
    double px = rng.range(220, 290), py = rng.range(380, 400), pr = rng.range(150, 170);
    // This is how the file draws its ellipses: scale the context, add a circle, then restore. In
    // cairo the path is not part of the saved state, so it keeps its flattened shape while paint
    // applied afterwards is not squashed. With pr = 160 the path round the pond reaches 178
    // sideways and 178 * 0.35 = 62.3 up and down, and the water inside it 160 and 56.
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
    // The ellipse becomes the clip but also stays as the current path, so the fill below can use
    // it again. The save just before it is needed because cairo can widen a clip only by
    // restoring.
    cairo_clip_preserve(cr);
    // The gradient ends match the pond's upper and lower edges, pr * 0.35 either side of the
    // centre, so both colours appear in full. Change this factor together with the scale used for
    // the ellipse.
    Pattern pond(cairo_pattern_create_linear(0, py - pr * 0.35, 0, py + pr * 0.35));
    addStops(pond.get(), {{0, lit(hex(0x3a7a9a), light)}, {1, lit(hex(0x6ab0c8), light)}});
    cairo_set_source(cr, pond.get());
    cairo_fill(cr);
    for (int i = 0; i < 30; ++i) {
        // Ripples are scattered over a box whose corners lie outside the ellipse. The clip cuts
        // off what would fall on the path or the grass.
        cairo_rectangle(cr, px + rng.range(-pr, pr), py + rng.range(-pr * 0.3, pr * 0.3), rng.range(8, 22), 1.5);
        setColor(cr, hex(0xffffff), 0.5);
        cairo_fill(cr);
    }
    // Dropping the clip here lets the fountain, which rises above the pond's edge, be drawn whole.
    cairo_restore(cr);
    // Fountain: a basin and arcs of water.
    double fy = py - 10;
    cairo_rectangle(cr, px - 5, fy - 50, 10, 50);
    setColor(cr, lit(hex(0xd8d4cc), light));
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, px, fy - 50);
    cairo_scale(cr, 1, 0.3);
    cairo_arc(cr, 0, 0, 30, 0, 2 * M_PI);
    cairo_restore(cr);
    // The basin takes the stone colour set for the column. The save and restore in between do not
    // disturb it, since the colour was set before them.
    cairo_fill(cr);
    // Seven jets start at one point 40 above the basin and fan out: the index i scales the
    // sideways pull, so i = 0 stays on the centre line and i = 3 lands 90 to the right. They are
    // stroked together, which keeps the opacity even where they cross near the source.
    for (int i = -3; i <= 3; ++i) {
        cairo_move_to(cr, px, fy - 90);
        cairo_curve_to(cr, px + i * 12, fy - 120, px + i * 24, fy - 90, px + i * 30, fy - 20);
    }
    setColor(cr, hex(0xeaf8ff), 0.75);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    glow(cr, px, fy - 95, 26, hex(0xffffff), 0.6);
    // The head is filled with the body's white, still set on the context, so the beak's colour
    // must come after it. The ducks all face right in drawing coordinates; mirroring turns them
    // together.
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
        // One bench is placed in the left part and one in the right, leaving the middle free for
        // the view of the pond. The value by is the ground line: the seat is 26 above it and the
        // backrest 44.
        double bx = i ? rng.range(380, 440) : rng.range(20, 80), by = rng.range(470, 490);
        cairo_rectangle(cr, bx, by - 26, 80, 6);
        cairo_rectangle(cr, bx, by - 44, 80, 5);
        cairo_rectangle(cr, bx + 6, by - 26, 4, 26);
        cairo_rectangle(cr, bx + 70, by - 26, 4, 26);
        setColor(cr, lit(hex(0x3a5a3a), light));
        cairo_fill(cr);
    }
    streetLamp(cr, rng.range(120, 170), 480, 150, evening(light));
    for (int i = 0; i < 40; ++i) {
        flower(cr, rng.range(0, kSide), rng.range(490, 512), rng.range(4, 7), 5,
               lit(hsv(rng.pick(std::vector<double>{0, 50, 300, 30}), 0.7, 1.0), light), hex(0xffd24a), rng.range(0, 6.28));
    }
    walker(cr, rng.range(60, 450), rng.range(455, 470), 50, lit(hsv(rng.range(0, 360), 0.6, 0.8), light), 0.7);
}

void viaductScene(cairo_t* cr, Random& rng, int, int variant) {
    static const Hour hours[] = {Hour::Golden, Hour::Morning, Hour::Dusk};
    Daylight light = daylight(hours[variant % 3]);
    if (variant == 1) mirror(cr);
    double horizon = rng.range(230, 260);
    skyFor(cr, light, horizon, rng.range(80, 430), rng.range(60, 110), 26, 0.5, rng);
    skyline(cr, rng, horizon + 20, 40, 160, light, 0.5);
    // As with the road in the shop street, the height passed is the full side, so the valley's
    // darker colour lies beyond the bottom of the picture.
    fillVertical(cr, 0, horizon + 20, kSide, kSide, {{0, lit(hsv(100, 0.35, 0.6), light)}, {1, lit(hsv(100, 0.45, 0.4), light)}});
    // Far houses seen through the arches.
    for (int i = 0; i < 16; ++i) {
        double x = rng.uniform() * kSide, y = rng.range(horizon + 60, horizon + 140), w = rng.range(24, 40);
        // These houses are painted before the viaduct, so they show through its arches and are
        // hidden by its piers. Haze of 0.3 on walls and roofs sets them behind the unhazed town
        // drawn later.
        cottage(cr, x, y, w, hazed(hsv(rng.range(20, 50), 0.3, 0.85), light, 0.3), hazed(hsv(rng.range(0, 20), 0.6, 0.6), light, 0.3),
                evening(light));
    }
    // The viaduct: a deck on round arches (drawn round for the board) over the valley.
    double deck = rng.range(250, 280), ground = 440, span = 96;
    Rgb brick = lit(hex(0xb06a4a), light);
    // The saved state is there for the fill rule set further down; without the restore, later
    // shapes with overlapping parts would come out with holes.
    cairo_save(cr);
    cairo_rectangle(cr, -10, deck, kSide + 20, ground - deck);
    // Arches continue one span past the right edge, so one that is cut by the edge is still drawn.
    // On the left, an arch before the first would end beyond the picture, as 96 - 34.56 is more
    // than 60.
    for (double ax = rng.range(-30, 0); ax < kSide + span; ax += span) {
        // The arch radius is 96 * 0.36 = 34.56, which leaves piers 96 - 69.12 = 26.88 wide. The
        // springing line is lowered by the radius times kRound so that the crown sits 40 below the
        // top of the brickwork.
        double r = span * 0.36;
        double spring = deck + 40 + r * kRound;
        cairo_new_sub_path(cr);
        cairo_move_to(cr, ax - r, ground);
        cairo_line_to(cr, ax - r, spring);
        // The callback adds to the path and paints nothing. With y pointing down, the sweep from
        // pi to two pi goes over the top from left to right, so it joins the line up the left side
        // to the line down the right.
        drawRound(cr, ax, spring, [&] { cairo_arc(cr, 0, 0, r, M_PI, 2 * M_PI); });
        cairo_line_to(cr, ax + r, ground);
        cairo_close_path(cr);
    }
    // Under the even-odd rule an arch inside the rectangle is crossed twice and stays unpainted,
    // which is what leaves the valley and houses visible through it. The default winding rule
    // could fill the openings with brick.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    Pattern bp(cairo_pattern_create_linear(0, deck, 0, ground));
    addStops(bp.get(), {{0, shade(brick, 0.1)}, {1, shade(brick, -0.3)}});
    cairo_set_source(cr, bp.get());
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_rectangle(cr, -10, deck, kSide + 20, ground - deck);
    cairo_clip(cr);
    for (double y = deck + 8; y < ground; y += 8) {
        cairo_move_to(cr, -10, y);
        cairo_line_to(cr, kSide + 10, y);
    }
    setColor(cr, shade(brick, -0.35), 0.25);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_restore(cr);
    cairo_rectangle(cr, -10, deck - 6, kSide + 20, 10);
    setColor(cr, shade(brick, -0.25));
    cairo_fill(cr);
    // The town in front, its roofs hiding the feet of the piers.
    for (int row = 0; row < 3; ++row) {
        // Three rows come nearer as they go down: y is 440, 474 and 508, and the width 54, 68 and
        // 82. Painting them in this order lets a nearer row cover the one behind, and the first
        // starts at the viaduct's ground line.
        double y = 440 + row * 34, w = 54 + row * 14;
        for (double x = rng.range(-w, 0); x < kSide; x += w * rng.range(1.0, 1.3)) {
            cottage(cr, x, y + rng.range(-6, 6), w, lit(hsv(rng.range(20, 50), 0.3, 0.88), light),
                    lit(hsv(rng.range(0, 20), 0.6, 0.62), light), evening(light));
        }
    }
    // The train: engine and carriages with lit windows.
    double tx = rng.range(-40, 60), cw = 110;
    Rgb body = lit(hsv(rng.pick(std::vector<double>{0, 210, 140, 45}), 0.7, 0.8), light);
    // Five vehicles of 110 with gaps of 6 make a train 580 long from tx. Index 0, the darker one
    // at the left, is the engine. Their lower edge, deck - 48 + 42, is deck - 6, the top of the
    // parapet band, so both must move together.
    for (int i = 0; i < 5; ++i) {
        double x = tx + i * (cw + 6);
        roundedRect(cr, x, deck - 48, cw, 42, 8);
        setColor(cr, i == 0 ? shade(body, -0.2) : body);
        cairo_fill(cr);
        cairo_rectangle(cr, x, deck - 22, cw, 5);
        setColor(cr, lit(hex(0xf4f0e8), light));
        cairo_fill(cr);
        // Windows 14 wide at steps of 20 run from 8 to 102 within the 110 of a carriage, leaving 8
        // at either end.
        for (int k = 0; k < 5; ++k) cairo_rectangle(cr, x + 8 + k * 20, deck - 42, 14, 14);
        setColor(cr, evening(light) ? hex(0xffe08a) : hex(0xcfe6f6));
        cairo_fill(cr);
    }
    // The overhead wire runs 4 above the carriage roofs. The masts in the next loop reuse its
    // colour and width, and being painted after the train they stand in front of it.
    cairo_move_to(cr, tx - 10, deck - 52);
    cairo_line_to(cr, tx + 5 * (cw + 6), deck - 52);
    setColor(cr, lit(hex(0x3a3a40), light));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    for (double px = 0; px < kSide; px += 60) {
        cairo_move_to(cr, px, deck - 6);
        cairo_line_to(cr, px, deck - 60);
    }
    cairo_stroke(cr);
    for (int i = 0; i < 3; ++i) bird(cr, rng.range(30, 480), rng.range(40, 160), rng.range(10, 16), hex(0x2b2b3a));
}

void rooftopsScene(cairo_t* cr, Random& rng, int, int variant) {
    static const Hour hours[] = {Hour::Golden, Hour::Night, Hour::Morning};
    Daylight light = daylight(hours[variant % 3]);
    if (variant == 2) mirror(cr);
    skyFor(cr, light, 220, rng.range(80, 430), rng.range(50, 100), 30, 0.4, rng);
    skyline(cr, rng, 240, 30, 120, light, 0.55);
    // Rows of pitched roofs, each row nearer and bigger, with chimneys, skylights and aerials.
    for (int row = 0; row < 4; ++row) {
        // Base lines are 250, 330, 410 and 490 and house sizes 60, 95, 130 and 165. The walls are
        // as tall as they are wide, so a row's lower part is meant to be covered by the roofs of
        // the next; keep the order from far to near.
        double base = 250 + row * 80, size = 60 + row * 35;
        for (double x = rng.range(-size, 0); x < kSide + size; x += size * rng.range(0.9, 1.2)) {
            Rgb roof = lit(hsv(rng.pick(std::vector<double>{10, 20, 200, 220}), rng.range(0.3, 0.55), rng.range(0.45, 0.7)), light);
            double peak = base - size * rng.range(0.35, 0.55);
            cairo_rectangle(cr, x, base, size, size);
            setColor(cr, lit(hsv(rng.range(20, 45), 0.3, 0.85), light));
            cairo_fill(cr);
            windowGrid(cr, x + 4, base + 6, size - 8, size * 0.6, 3, 2, hex(0xffd66b), lit(hex(0x6a8aa8), light),
                       light.night ? 0.6 : 0.0, rng);
            // The roof is painted after the wall and its windows and overhangs them by 4 at the
            // sides and 2 below, which hides the wall's upper edge.
            cairo_move_to(cr, x - 4, base + 2);
            cairo_line_to(cr, x + size / 2, peak);
            cairo_line_to(cr, x + size + 4, base + 2);
            cairo_close_path(cr);
            Pattern rp(cairo_pattern_create_linear(x, 0, x + size, 0));
            // The stops at 0.5 and 0.51 make the colour jump at the middle, so the triangle reads
            // as two slopes meeting at a ridge, the left lit and the right in shade.
            addStops(rp.get(), {{0, shade(roof, 0.15)}, {0.5, roof}, {0.51, shade(roof, -0.25)}, {1, shade(roof, -0.3)}});
            cairo_set_source(cr, rp.get());
            cairo_fill(cr);
            for (double ty = peak + 8; ty < base; ty += 7) {
                // Tile lines widen in proportion to the distance from the peak, up to size / 2 + 4
                // at the base. With size 60, base 250 and peak 220, the line at 228 gets 8 / 30 *
                // 34, about 9, on either side.
                double half = (ty - peak) / (base - peak) * (size / 2 + 4);
                cairo_move_to(cr, x + size / 2 - half, ty);
                cairo_line_to(cr, x + size / 2 + half, ty);
            }
            setColor(cr, shade(roof, -0.4), 0.35);
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
            if (rng.chance(0.7)) {
                double cx = x + size * rng.range(0.6, 0.8), ch = size * 0.35;
                // The chimney's foot is found on the right slope by proportion. With size 60 and
                // cx 42 from the left, it is 12 of 30 along, so the foot lies 0.4 of the way from
                // peak to base. The shaft rises ch = 21 from there, and 4 more is sunk into the
                // roof because the slope falls away to the right.
                cairo_rectangle(cr, cx, peak + (cx - x - size / 2) * (base - peak) / (size / 2) - ch, size * 0.12, ch + 4);
                setColor(cr, lit(hex(0x9a5a3a), light));
                cairo_fill(cr);
                // Smoke is decided inside the chimney's own 0.7 chance, so about 35 houses in 100
                // have it. Its puffs drift 6 right and 12 up at a time, with radii growing from 8
                // to 17.
                if (rng.chance(0.5)) {
                    for (int k = 0; k < 4; ++k) {
                        glow(cr, cx + size * 0.06 + k * 6, peak - ch - 8 - k * 12, 8 + k * 3, lit(hex(0xe8e8e8), light), 0.5);
                    }
                }
            }
            if (rng.chance(0.3)) {
                double ax = x + size * 0.3;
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
    setColor(cr, cat);
    cairo_fill(cr);
    roundPath(cr, cx + 4, cy - 18, 9);
    cairo_fill(cr);
    // The ears are mirrored about the head's centre at cx + 4 by multiplying the offsets with
    // side. Body, head, ears and tail all use the one colour set above, so do not set another in
    // between.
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
    // Birds turn pale at night, since the dark colour used by day would be lost against the night
    // sky.
    for (int i = 0; i < 5; ++i) bird(cr, rng.range(30, 480), rng.range(40, 200), rng.range(10, 16), light.night ? hex(0xd0d8ff) : hex(0x2b2b3a));
}

void harbourSkylineScene(cairo_t* cr, Random& rng, int, int variant) {
    static const Hour hours[] = {Hour::Dusk, Hour::Night, Hour::Golden};
    Daylight light = daylight(hours[variant % 3]);
    if (variant == 1) mirror(cr);
    double water = rng.range(310, 330);
    // The sun's x is kept because the water needs it too: passing the same value to skyFor and
    // waterBody puts the reflection beneath the light.
    double sunX = rng.range(80, 430);
    skyFor(cr, light, water, sunX, water - rng.range(60, 120), 34, 0.35, rng);
    skyline(cr, rng, water, 50, 140, light, 0.45);
    // The tall towers of the centre in front of the rest, and one needle tower.
    double x = rng.range(60, 120);
    for (int i = 0; i < 5; ++i) {
        double w = rng.range(34, 56), h = rng.range(150, 250);
        // Unlike the skyline behind, these towers are lit but not hazed, and at 150 to 250 they
        // are taller than its 140 at most. Both differences bring the centre forward.
        tower(cr, rng, x, water, w, h, lit(hsv(rng.pick(std::vector<double>{210, 200, 30}), 0.2, 0.7), light), light.night || evening(light));
        x += w + rng.range(10, 40);
    }
    double nx = rng.range(40, 470), nh = rng.range(230, 270);
    cairo_rectangle(cr, nx - 4, water - nh, 8, nh);
    setColor(cr, lit(hex(0x8a8a94), light));
    cairo_fill(cr);
    // The lens-shaped pod sits at four fifths of the needle's height, 200 up for a needle of 250.
    // The inner save and restore undo the extra flattening to 0.45, and the painting happens
    // inside the callback, so no path is left over.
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
    // The dashes are scattered over the 150 nearest the towers and must follow waterBody, which
    // would cover them. In the dark they take lamp colours; by day a single pale tint adjusted to
    // the light.
    for (int i = 0; i < 300; ++i) {
        double rx = rng.uniform() * kSide, ry = water + rng.range(2, 150), w = rng.range(4, 14);
        cairo_rectangle(cr, rx, ry, w, 1.8);
        setColor(cr, (light.night || evening(light)) ? rng.pick(std::vector<Rgb>{hex(0xffd66b), hex(0xffa040), hex(0xc0e0ff)})
                                                    : lit(hex(0xd0e0f0), light), rng.range(0.2, 0.55));
        cairo_fill(cr);
    }
    // A ferry crossing and the promenade rail in front.
    double fx = rng.range(80, 350), fy = rng.range(400, 430);
    cairo_move_to(cr, fx - 60, fy - 14);
    cairo_line_to(cr, fx + 70, fy - 14);
    cairo_line_to(cr, fx + 56, fy);
    cairo_line_to(cr, fx - 50, fy);
    cairo_close_path(cr);
    setColor(cr, lit(hex(0xf4f0e8), light));
    cairo_fill(cr);
    cairo_rectangle(cr, fx - 40, fy - 30, 80, 16);
    // The cabin shares the hull's colour, so it is filled before the blue stripe changes it. The
    // windows that follow span fx - 34 to fx + 34 within the cabin's fx - 40 to fx + 40.
    cairo_fill(cr);
    cairo_rectangle(cr, fx - 60, fy - 6, 116, 4);
    setColor(cr, lit(hex(0x2a6ab0), light));
    cairo_fill(cr);
    for (int i = 0; i < 6; ++i) cairo_rectangle(cr, fx - 34 + i * 12, fy - 26, 8, 7);
    setColor(cr, evening(light) ? hex(0xffe08a) : hex(0x3a5a7a));
    cairo_fill(cr);
    cairo_rectangle(cr, 0, kSide - 50, kSide, 4);
    cairo_rectangle(cr, 0, kSide - 30, kSide, 4);
    // Posts join the two rails in one path. The default winding rule keeps the crossings solid, so
    // the rail comes out as one silhouette over the ferry and water.
    for (double px = 0; px < kSide; px += 30) cairo_rectangle(cr, px, kSide - 50, 4, 50);
    setColor(cr, hex(0x1a1c24));
    cairo_fill(cr);
}

void clockTowerScene(cairo_t* cr, Random& rng, int, int variant) {
    static const Hour hours[] = {Hour::Morning, Hour::Golden, Hour::Dusk};
    Daylight light = daylight(hours[variant % 3]);
    if (variant == 1) mirror(cr);
    // The sun is kept to x of 330 or more, clear of the clock tower, whose spire reaches at most
    // 200 + 42 + 10 = 252. The sky's lower edge at 280 is hidden by houses whose tops lie between
    // 140 and 210.
    skyFor(cr, light, 280, rng.range(330, 450), rng.range(50, 90), 24, 0.5, rng);
    // Gabled houses round the square.
    double x = -10, line = 360;
    while (x < kSide) {
        double w = rng.range(60, 90);
        houseFront(cr, x, line, w, rng.range(150, 220), lit(hsv(rng.pick(std::vector<double>{30, 45, 10, 160, 200}), 0.35, 0.9), light),
                   lit(hex(0x8a3a2a), light), evening(light), rng.chance(0.5), rng);
        // Houses are set edge to edge with no gap, because the sky does not reach down to the
        // square and a gap would show the bare picture.
        x += w;
    }
    // The tower: a tall shaft, the clock (drawn round for the board), a belfry and a spire.
    double tx = rng.range(120, 200), tw = 84, top = 110;
    Rgb stone = lit(hex(0xd8c8a8), light);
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
    cairo_rectangle(cr, tx - tw / 2 - 6, top - 50, tw + 12, 50);
    setColor(cr, shade(stone, -0.1));
    cairo_fill(cr);
    for (int i = 0; i < 3; ++i) {
        // Three openings 16 wide start 10, 36 and 62 from the left side, ending at 78 of the
        // shaft's 84. The arc's centre lies 8 to the right of the rising line with radius 8, so it
        // begins exactly where that line ends.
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
    double cy = top + 60, cr0 = 32;
    // Inside the callback the clock's centre is the origin. The gold disc is 5 larger than the
    // white face painted over it, which leaves the rim. Each fill clears the path, so the next arc
    // is not joined to the last by a stray line.
    drawRound(cr, tx, cy, [&] {
        cairo_arc(cr, 0, 0, cr0 + 5, 0, 2 * M_PI);
        setColor(cr, lit(hex(0xc8a040), light));
        cairo_fill(cr);
        cairo_arc(cr, 0, 0, cr0, 0, 2 * M_PI);
        setColor(cr, hex(0xfaf6ea));
        cairo_fill(cr);
        for (int i = 0; i < 12; ++i) {
            // Twelve marks, 30 degrees apart, run from 0.8 to 0.95 of the radius. The minute hand
            // stops at 0.78, just short of them.
            double a = i * M_PI / 6;
            cairo_move_to(cr, std::cos(a) * cr0 * 0.8, std::sin(a) * cr0 * 0.8);
            cairo_line_to(cr, std::cos(a) * cr0 * 0.95, std::sin(a) * cr0 * 0.95);
        }
        setColor(cr, hex(0x202020));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        // The two hands get independent random angles, so they need not agree on a real time. They
        // are stroked separately because the hour hand is thicker.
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
    // Rows and stones grow with the distance from the far edge of the square, giving depth. At y =
    // 460, with line at 360, the next row is 10 + 6 = 16 lower and stones are 14 + 15 = 29 apart.
    for (double y = line + 6; y < kSide; y += 10 + (y - line) * 0.06) {
        double step = 14 + (y - line) * 0.15;
        // A row whose y truncates to an odd number is shifted by half a step, which breaks up the
        // columns. The first row, at 366, is even and starts at 0.
        for (double cx = (static_cast<int>(y) % 2) * step / 2; cx < kSide; cx += step) {
            cairo_save(cr);
            cairo_translate(cr, cx, y);
            // The unit circle is scaled directly to the stone's half sizes. A half width of 0.45
            // steps makes a stone 0.9 steps wide, so the remaining tenth shows the ground as a
            // joint.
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
        // Six pieces of fruit at steps of 13 stay within the 80 wide stall. Their centres are 4
        // above the counter's top and the radius is 6, so they seem to rest on it.
        for (int k = 0; k < 6; ++k) {
            roundPath(cr, sx + 8 + k * 13, sy - 34, 6);
            setColor(cr, lit(hsv(rng.pick(std::vector<double>{0, 30, 50, 100}), 0.8, 0.9), light));
            cairo_fill(cr);
        }
        // The awning is sw + 12 = 92 wide, 6 over at each side, in five strips of 18.4. Odd strips
        // take the stall's colour, so an odd number of strips puts white at both ends.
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
    for (int i = 0; i < 6; ++i) walker(cr, rng.range(20, 490), rng.range(470, 505), rng.range(44, 56), lit(hsv(rng.range(0, 360), 0.55, 0.75), light), rng.range(-1, 1));
    for (int i = 0; i < 4; ++i) bird(cr, rng.range(30, 480), rng.range(30, 150), rng.range(9, 14), hex(0x2b2b3a));
}

void cafeScene(cairo_t* cr, Random& rng, int, int variant) {
    static const Hour hours[] = {Hour::Dusk, Hour::Noon, Hour::Night};
    Daylight light = daylight(hours[variant % 3]);
    if (variant == 1) mirror(cr);
    skyFor(cr, light, 160, rng.range(80, 430), rng.range(30, 60), 18, 0.4, rng);
    // The café's front: a big lit window and door under a deep awning.
    double line = 330;
    double x = -10;
    while (x < kSide) {
        double w = rng.range(120, 170);
        houseFront(cr, x, line, w, rng.range(230, 290), lit(hsv(rng.pick(std::vector<double>{30, 15, 200}), 0.35, 0.85), light),
                   lit(hex(0x6a3a2a), light), evening(light) || light.night, false, rng);
        x += w;
    }
    Rgb front = lit(hex(0x2a4a3a), light);
    // The café is laid over the lower 120 of the house row, so it must follow that loop. Its sides
    // at 40 and 470 leave some of the neighbours visible.
    cairo_rectangle(cr, 40, line - 120, 430, 120);
    setColor(cr, front);
    cairo_fill(cr);
    for (int i = 0; i < 3; ++i) {
        // Windows start at 60, 200 and 340 and are 110 wide. The glow at 115 + i * 140 and line -
        // 55 is the middle of each pane, so it has to change with the rectangle.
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
    for (double sx = 10; sx < 500; sx += 30) {
        // An arc from 0 to pi is the lower half of the circle, because y points down, and filling
        // it closes it straight across at the awning's edge. The awning colour is still set.
        cairo_arc(cr, sx + 15, line - 90, 15, 0, M_PI);
        cairo_fill(cr);
    }
    // String lights along the front.
    for (int i = 0; i < 26; ++i) {
        // Dividing by 25.0 spreads the 26 lamps from one side to the other with t going from 0 to
        // 1. The sine makes three half waves, swinging 20 about line - 140; at t = 1/6 the string
        // hangs lowest, at line - 120.
        double t = i / 25.0, lx = t * kSide, ly = line - 150 + 20 * std::sin(t * M_PI * 3) + 10;
        glow(cr, lx, ly, 9, hex(0xffe090), (evening(light) || light.night) ? 0.9 : 0.5);
    }
    // The terrace: tables with parasols, chairs, cups; the pavement.
    fillVertical(cr, 0, line, kSide, kSide - line, {{0, lit(hex(0xc0a888), light)}, {1, lit(hex(0x8a7050), light)}});
    for (double y = line + 10; y < kSide; y += 22) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, kSide, y);
    }
    for (double px = -200; px < kSide + 200; px += 40) {
        // Paving lines are drawn in to 0.4 of their distance from x = 256 at the far edge: the one
        // at 0 in front starts at 153.6. Beginning 200 outside both sides fills the far corners
        // better than starting at the edges.
        cairo_move_to(cr, 256 + (px - 256) * 0.4, line);
        cairo_line_to(cr, px, kSide);
    }
    setColor(cr, lit(hex(0x6a5840), light), 0.3);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    for (int i = 0; i < 3; ++i) {
        double tx = 90 + i * 165 + rng.range(-15, 15), ty = rng.range(440, 470);
        Rgb cloth = lit(hsv(rng.pick(std::vector<double>{0, 210, 45}), 0.2, 0.97), light);
        // The pole reaches ty - 150 and is painted first. The parasol's curve peaks at 0.25 * 130
        // + 0.75 * 170 = 160 above the ground, so it covers the pole's end.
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
        // The chairs face each other across the table: side flips the offsets, so the seat extends
        // 16 towards the table and the back leans 4 away from it.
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
    streetLamp(cr, rng.range(10, 40), kSide, 230, evening(light) || light.night);
}

void ferrisWheelScene(cairo_t* cr, Random& rng, int, int variant) {
    static const Hour hours[] = {Hour::Dusk, Hour::Noon, Hour::Night};
    Daylight light = daylight(hours[variant % 3]);
    if (variant == 1) mirror(cr);
    double water = rng.range(360, 380);
    // As in the harbour scene, one x serves the sky and the water, so the reflection stays under
    // the sun.
    double sunX = rng.range(300, 440);
    skyFor(cr, light, water, sunX, rng.range(80, 140), 30, 0.45, rng);
    skyline(cr, rng, water, 40, 130, light, 0.5);
    // The wheel, drawn round for the board: rim, spokes, gondolas, the A-frame legs.
    double wx = rng.range(190, 260), wy = rng.range(190, 220), r = rng.range(140, 155);
    bool lights = evening(light) || light.night;
    Rgb frame = lights ? hex(0xf0f0f8) : lit(hex(0xe8e8f0), light);
    // The supports are drawn before the wheel, which then turns in front of them, and they end at
    // the waterline, where the river painted later begins.
    for (int side : {-1, 1}) {
        cairo_move_to(cr, wx, wy);
        cairo_line_to(cr, wx + side * r * 0.55, water);
    }
    setColor(cr, shade(frame, -0.3));
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
    // A single angle turns the spokes, the rim lights and the gondolas. It must be drawn once,
    // here; separate values would leave the gondolas hanging between the spokes.
    double turn = rng.range(0, 1);
    drawRound(cr, wx, wy, [&] {
        cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
        // Without a new sub-path cairo would join the end of the outer circle to the start of the
        // inner one with a line, and the stroke would show it.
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
            // There are 48 lights to 16 spokes, so each third light falls on a spoke's end. They
            // are skipped by day.
            for (int i = 0; i < 48; ++i) {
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
        // Gondolas are placed outside drawRound so that their cabins stay upright and are not
        // reshaped. The vertical offset must then be multiplied by kRound here to meet the rim as
        // drawn.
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
            // Coloured dashes are limited to wx - r to wx + r, directly below the wheel, and come
            // after waterBody so that they lie on its surface.
            double rx = wx + rng.range(-r, r), ry = water + rng.range(2, 120), w = rng.range(4, 12);
            cairo_rectangle(cr, rx, ry, w, 1.8);
            setColor(cr, hsv(rng.range(0, 360), 0.5, 1.0), 0.5);
            cairo_fill(cr);
        }
    }
    cairo_rectangle(cr, 0, kSide - 40, kSide, 40);
    setColor(cr, lit(hex(0x8a8070), light));
    cairo_fill(cr);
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
        double w = rng.range(44, 64), h = rng.range(180, 250);
        // These six hues appear again in the dashes on the canal below, which is what makes the
        // water seem to reflect the houses. Change both lists together.
        Rgb wall = lit(hsv(rng.pick(std::vector<double>{15, 25, 35, 200, 0, 45}), rng.range(0.35, 0.6), rng.range(0.55, 0.85)), light);
        bool night = light.night || evening(light);
        houseFront(cr, x, quay, w, h, wall, wall, night, false, rng);
        // A stepped gable on top.
        for (int s = 0; s < 3; ++s) {
            // The steps have widths of 1, 0.7 and 0.4 of the house, 14 high each, centred and
            // stacked. A house 50 wide gets 50, 35 and 20. An extra 1 in the height lets a step
            // overlap the one beneath.
            double sw = w * (1 - s * 0.3), sh = 14;
            cairo_rectangle(cr, x + (w - sw) / 2, quay - h - (s + 1) * sh, sw, sh + 1);
        }
        setColor(cr, night ? shade(wall, -0.55) : wall);
        cairo_fill(cr);
        cairo_rectangle(cr, x + w / 2 - 5, quay - h - 30, 10, 12);
        setColor(cr, night ? hex(0xffd66b) : hex(0x3a4a5a));
        cairo_fill(cr);
        // The short beam starts at the top of the gable, 3 * 14 = 42 above the wall, and must move
        // if the number or height of the steps changes.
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
        setColor(cr, light.night ? hex(0xffd66b) : lit(hsv(rng.pick(std::vector<double>{15, 25, 35, 200, 0, 45}), 0.5, 0.8), light), 0.35);
        cairo_fill(cr);
    }
    // A hump bridge over the canal and a boat moored below.
    double bx = rng.range(200, 320), by = quay + 60;
    Rgb brick = lit(hex(0x9a5a40), light);
    cairo_move_to(cr, bx - 170, quay + 12);
    cairo_curve_to(cr, bx - 80, by - 90, bx + 80, by - 90, bx + 170, quay + 12);
    cairo_line_to(cr, bx + 170, by - 20);
    cairo_line_to(cr, bx + 90, by - 20);
    // The outline is being followed from right to left here, so the arc must run the negative way:
    // from 0 down to minus pi it passes over the top and leaves an opening under the bridge. The
    // callback adds to the path, and the fill comes once it is closed.
    drawRound(cr, bx, by + 10, [&] { cairo_arc_negative(cr, 0, 0, 90, 0, M_PI); });
    cairo_line_to(cr, bx - 170, by - 20);
    cairo_close_path(cr);
    setColor(cr, brick);
    cairo_fill(cr);
    cairo_move_to(cr, bx - 170, quay + 4);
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
    cairo_curve_to(cr, boatX + 70, boatY, boatX + 60, boatY + 4, boatX - 60, boatY + 4);
    cairo_close_path(cr);
    setColor(cr, lit(hex(0x2a5a3a), light));
    cairo_fill(cr);
    cairo_rectangle(cr, boatX - 40, boatY - 34, 90, 20);
    setColor(cr, lit(hex(0xe8d8b0), light));
    cairo_fill(cr);
    // Five windows at steps of 17 run from boatX - 34 to boatX + 44, within the cabin's boatX - 40
    // to boatX + 50.
    for (int i = 0; i < 5; ++i) cairo_rectangle(cr, boatX - 34 + i * 17, boatY - 30, 10, 10);
    setColor(cr, light.night ? hex(0xffe08a) : lit(hex(0x4a6a8a), light));
    cairo_fill(cr);
    for (int i = 0; i < 6; ++i) {
        // Flowers are centred 4 above the cabin's roof, so the cabin has to be painted first for
        // them to sit along its upper edge.
        flower(cr, boatX - 30 + i * 16, boatY - 38, 5, 5, lit(hsv(rng.pick(std::vector<double>{0, 50, 300}), 0.7, 1.0), light), hex(0xffd24a), 0);
    }
    // Bicycles along the railing on the near side.
    for (int i = 0; i < 3; ++i) {
        double cx = rng.range(20, 480), cy = kSide - 10;
        for (double wx : {-14.0, 14.0}) {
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
        // The frame is stroked with the width of 2 left over from the wheels, so a change there
        // changes the frame too.
        cairo_stroke(cr);
    }
}

} // namespace

std::span<const Subject> citySubjects() {
    // The array is static because the returned span merely points at it and has to remain valid
    // after the call. Being constant, it can be read by several threads, and C++ guarantees that
    // its first initialisation is safe among them. Each entry pairs a scene with the name that
    // identifies it, and ten scenes with three hours each give thirty different settings.
    static const Subject subjects[] = {
        {"a street with shops", shopStreetScene},
        {"a bridge at night", nightBridgeScene},
        {"a park with a fountain", parkScene},
        {"a train on a viaduct", viaductScene},
        {"rooftops and chimneys", rooftopsScene},
        {"a skyline across the harbour", harbourSkylineScene},
        {"a clock tower over a market", clockTowerScene},
        {"a café terrace", cafeScene},
        {"a ferris wheel by the river", ferrisWheelScene},
        {"a canal with narrow houses", canalScene},
    };
    return subjects;
}

} // namespace tessavel::art
