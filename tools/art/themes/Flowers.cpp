// The subjects of the flowers quest: flowers close up (a rose, a butterfly on daisies, a
// vase on a table) and in their places (fields, a pond, a blossoming tree, a garden arch).
#include "tools/art/Cairo.h"
#include "tools/art/Subjects.h"
#include "tools/art/Themes.h"
#include "tools/art/themes/PropsA.h"

#include <algorithm>
#include <cmath>

namespace tessavel::art {

namespace {

using namespace propsa;

// Out-of-focus light behind a close-up: soft discs of several sizes.
void bokeh(cairo_t* cr, Random& rng, int count, std::vector<double> hues, double value) {
    // The list of hues is copied in by the caller and read on every pass, so it needs at least one
    // entry whenever count is above zero. The discs are independent of each other, and a count of
    // zero draws nothing.
    for (int i = 0; i < count; ++i) {
        // Centres are spread over the whole square with no margin, so a disc of radius 60 placed
        // near an edge is simply cut off by it. The three draws are made in this order, and
        // changing the order gives another picture from the same random sequence.
        double x = rng.uniform() * kSide, y = rng.uniform() * kSide, r = rng.range(14, 60);
        // The jitter of up to 15 can push a hue outside 0 to 360: a picked hue of 0 may come out
        // as -15. hsv therefore has to accept hues beyond the ends of the circle.
        Rgb c = hsv(rng.pick(hues) + rng.range(-15, 15), rng.range(0.3, 0.6), value);
        roundPath(cr, x, y, r);
        // Low opacity lets overlapping discs build up like light. Two discs at 0.4 cover 1 - 0.6 *
        // 0.6 = 0.64 of what lies beneath, so the background still shows through.
        setColor(cr, c, rng.range(0.15, 0.4));
        cairo_fill(cr);
    }
}

// A blurred garden behind a close-up: a soft gradient of greens with light through it.
void gardenBlur(cairo_t* cr, Random& rng, Rgb top, Rgb bottom, std::vector<double> hues) {
    // The opaque gradient has to come first because it covers the whole square; the glows and
    // discs that follow are translucent and only tint it.
    fillVertical(cr, 0, 0, kSide, kSide, {{0, top}, {1, bottom}});
    for (int i = 0; i < 26; ++i) {
        glow(cr, rng.uniform() * kSide, rng.uniform() * kSide, rng.range(60, 160),
             hsv(rng.range(80, 140), 0.5, rng.range(0.3, 0.8)), rng.range(0.2, 0.45));
    }
    // The list is moved because nothing here reads it again. Drawing the discs last leaves them on
    // top of the green glows, at full brightness.
    bokeh(cr, rng, 40, std::move(hues), 1.0);
}

// Paints from back to front: wall, picture, window, table, stems, vase, flower heads, cup. Each
// layer hides the rough ends of the one before it, so the order of the blocks matters as much as
// their coordinates. The third parameter is unused and unnamed, but it must stay so that the
// function fits the table in flowerSubjects.
void vaseScene(cairo_t* cr, Random& rng, int, int variant) {
    static const Hour hours[] = {Hour::Morning, Hour::Golden, Hour::Noon};
    // The remainder keeps the index within the three hours, given a variant of zero or more. The
    // hour repeats from variant 3 onwards, while the comparison in the next line does not: variant
    // 4 has the light of variant 1 but skips the mirror call.
    Daylight light = daylight(hours[variant % 3]);
    // Called before the first shape, so that everything in the scene is drawn through the same
    // context state.
    if (variant == 1) mirror(cr);
    // A wall, a window with the garden outside, a table.
    Rgb wall = lit(hsv(rng.pick(std::vector<double>{40, 200, 150, 20}), 0.25, 0.85), light);
    fillVertical(cr, 0, 0, kSide, kSide, {{0, shade(wall, -0.1)}, {1, shade(wall, 0.05)}});
    // Stripes 16 wide every 32 leave a gap of equal width between them, and the sprig positions
    // below count on this spacing.
    for (double x = 0; x < kSide; x += 32) {
        cairo_rectangle(cr, x, 0, 16, 340);
        setColor(cr, shade(wall, 0.06), 0.5);
        cairo_fill(cr);
    }
    // Wallpaper sprigs between the stripes, each a little lighter or darker.
    for (double y = 20; y < 340; y += 40) {
        // Alternate rows shift by 16, half the spacing. At y = 20 the quotient 0.5 truncates to 0
        // and the row starts at x = 24, the middle of a gap; at y = 60 it is 1 and the row starts
        // at 40, the middle of a stripe.
        for (double x = 24 + (static_cast<int>(y / 40) % 2) * 16; x < kSide; x += 32) {
            flower(cr, x, y, 6, 5, shade(wall, rng.range(-0.3, 0.25)), shade(wall, -0.3), rng.range(0, 1));
        }
    }
    // The window's left edge is drawn first because the picture's position depends on it. With wx
    // at most 260 the picture starts no further right than 70, so its frame ends at 70 + 110 + 8 =
    // 188, clear of the window frame, which starts at 220 or more.
    double wx = rng.range(230, 300), wy = 40, ww = 190, wh = 230;
    // A small framed picture of a sailing boat on the wall beside the window.
    double fx = wx > 260 ? rng.range(40, 90) : rng.range(40, 70), fy = rng.range(60, 110), fw = 110, fh = 86;
    // A solid board 8 larger on every side; the painted scene then covers the middle and leaves
    // the rim as a frame.
    cairo_rectangle(cr, fx - 8, fy - 8, fw + 16, fh + 16);
    setColor(cr, lit(hex(0x8a5a2a), light));
    cairo_fill(cr);
    // The stops at 0.6 and 0.61 are less than one unit apart on a picture 86 high, which gives a
    // crisp horizon between sky and sea without a second rectangle.
    fillVertical(cr, fx, fy, fw, fh, {{0, lit(hex(0x9ad0f0), light)}, {0.6, lit(hex(0xe8f4ff), light)}, {0.61, lit(hex(0x3a80b0), light)}, {1, lit(hex(0x2a5a8a), light)}});
    sailBoat(cr, fx + fw * 0.5, fy + fh * 0.66, 16, lit(hex(0x7a3b2e), light), hex(0xfaf6ee), hex(0xe8e0d0));
    // The frame is a filled block, 10 larger than the opening on each side. The view is painted
    // over it, so the frame must come first.
    cairo_rectangle(cr, wx - 10, wy - 10, ww + 20, wh + 20);
    setColor(cr, lit(hex(0xf4f0e8), light));
    cairo_fill(cr);
    // From here to the matching restore, drawing is confined to the window opening. Without the
    // restore, the glazing bars would still fit but the table, the vase and all that follows would
    // be clipped away.
    cairo_save(cr);
    cairo_rectangle(cr, wx, wy, ww, wh);
    cairo_clip(cr);
    paintSky(cr, light.top, light.horizon, wy + wh, wx + ww * 0.7, wy + 40, light.sunHalo, 0.5);
    cloudBank(cr, rng, wy + 10, wy + 120, hex(0xffffff), 0.85, 0.6);
    // The hills are made for the full width of the picture, not that of the window, so ridgeAt can
    // look them up with ordinary picture coordinates. The clip hides the parts outside the
    // opening.
    auto hills = rollingLine(rng, kSide, 32, wy + wh - 40, 20, 2);
    fillRidge(cr, hills, kSide, kSide, true, lit(hsv(100, 0.45, 0.7), light), lit(hsv(100, 0.5, 0.5), light));
    for (int i = 0; i < 8; ++i) {
        double x = wx + rng.uniform() * ww;
        // The foot sits 10 below the ridge line, y growing downwards, so no tree seems to float
        // above a slope.
        treeRound(cr, x, ridgeAt(hills, kSide, x) + 10, rng.range(30, 50), lit(hsv(110, 0.5, 0.45), light), hex(0x5a3a22), rng);
    }
    cairo_restore(cr);
    // Drawn after the clip is lifted and over the view. Subtracting 4 centres each bar of 8 on the
    // middle of the opening.
    cairo_rectangle(cr, wx + ww / 2 - 4, wy, 8, wh);
    cairo_rectangle(cr, wx, wy + wh / 2 - 4, ww, 8);
    setColor(cr, lit(hex(0xf4f0e8), light));
    cairo_fill(cr);
    // Light falling through the window across the wall and table.
    cairo_move_to(cr, wx, wy + wh);
    // The patch leans left as it falls. It is 190 wide at the sill, and at the bottom it runs from
    // wx - 200 to wx + 70, which is 270, so the light widens with distance.
    cairo_line_to(cr, wx + ww, wy + wh);
    cairo_line_to(cr, wx + ww - 120, kSide);
    cairo_line_to(cr, wx - 200, kSide);
    cairo_close_path(cr);
    setColor(cr, light.sunCore, 0.18);
    cairo_fill(cr);
    // Height of the table's back edge. The grain, the vase and the cup are all measured from it,
    // so moving the table moves them along.
    double table = 360;
    fillVertical(cr, 0, table, kSide, kSide - table, {{0, lit(hex(0xa8784a), light)}, {1, lit(hex(0x5a3a22), light)}});
    for (int i = 0; i < 12; ++i) {
        double y = table + 8 + i * 13 + rng.range(-3, 3);
        cairo_move_to(cr, 0, y);
        cairo_curve_to(cr, 170, y + rng.range(-4, 4), 340, y + rng.range(-4, 4), kSide, y + rng.range(-3, 3));
        setColor(cr, lit(hex(0x4a2a18), light), 0.3);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
    // The vase, and its bouquet: stems, leaves, then the heads.
    double vx = rng.range(150, 210), vy = table + 70, vh = 130;
    // The lit colour is fixed once and then shaded lighter and darker by the gradient, so the
    // highlights follow the hour of the scene.
    Rgb glaze = lit(hsv(rng.pick(std::vector<double>{200, 10, 180, 230, 40}), 0.55, 0.75), light);
    // An ellipse is made by scaling a circle. The points are transformed as they enter the path,
    // and cairo_restore leaves the path alone, so the fill after it still sees the flattened
    // shape. The same pattern of save, scale, arc, restore and fill is used throughout this file.
    cairo_save(cr);
    cairo_translate(cr, vx + 20, vy + 2);
    cairo_scale(cr, 1, 0.2);
    cairo_arc(cr, 0, 0, 70, 0, 2 * M_PI);
    cairo_restore(cr);
    setColor(cr, hex(0x000000), 0.2);
    cairo_fill(cr);
    // The head positions are stored because they are needed twice: for the stems before the vase
    // is painted, and for the flowers after it.
    std::vector<std::pair<double, double>> heads;
    for (int i = 0; i < 11; ++i) {
        // The angle stays within 1 radian of straight up. With d = 200 and the angle exactly
        // upwards, the head lands 150 above its origin, which lies 10 below the rim; the smaller
        // vertical factor makes the bouquet broader than it is tall.
        double a = -M_PI / 2 + rng.range(-1.0, 1.0), d = rng.range(110, 200);
        heads.push_back({vx + std::cos(a) * d * 0.9, vy - vh + 10 + std::sin(a) * d * 0.75});
    }
    for (auto [hx, hy] : heads) {
        // Every stem starts at the same point, 20 below the rim. The vase is filled afterwards and
        // hides where they meet.
        stalk(cr, vx, vy - vh + 20, hx, hy, 3, lit(hex(0x4a7a3a), light));
        leaf(cr, (vx + hx) / 2, (vy - vh + hy) / 2 + 10, rng.range(22, 34), rng.range(-2.6, -0.5), lit(hsv(110, 0.55, 0.5), light));
    }
    // The outline runs down the left side, through the foot and up the right side with mirrored
    // numbers, and closing it draws the rim. Any change to one side needs the same change on the
    // other, and in the second copy of this outline below.
    cairo_move_to(cr, vx - 30, vy - vh);
    cairo_curve_to(cr, vx - 26, vy - vh + 30, vx - 58, vy - vh * 0.6, vx - 50, vy - vh * 0.3);
    cairo_curve_to(cr, vx - 44, vy - 10, vx - 30, vy, vx, vy);
    cairo_curve_to(cr, vx + 30, vy, vx + 44, vy - 10, vx + 50, vy - vh * 0.3);
    cairo_curve_to(cr, vx + 58, vy - vh * 0.6, vx + 26, vy - vh + 30, vx + 30, vy - vh);
    cairo_close_path(cr);
    // The gradient runs sideways across 110 units, so the bright stop at 0.3 falls at vx - 22. An
    // off-centre highlight and a dark right edge make the flat shape look round.
    Pattern vp(cairo_pattern_create_linear(vx - 55, 0, vx + 55, 0));
    addStops(vp.get(), {{0, shade(glaze, -0.2)}, {0.3, shade(glaze, 0.35)}, {0.6, glaze}, {1, shade(glaze, -0.4)}});
    cairo_set_source(cr, vp.get());
    cairo_fill(cr);
    // cairo_fill has consumed the outline, so it is traced again, this time as a clip. The bands
    // can then be plain rectangles wider than the vase and still end exactly on its curved sides.
    cairo_save(cr);
    cairo_move_to(cr, vx - 30, vy - vh);
    cairo_curve_to(cr, vx - 26, vy - vh + 30, vx - 58, vy - vh * 0.6, vx - 50, vy - vh * 0.3);
    cairo_curve_to(cr, vx - 44, vy - 10, vx - 30, vy, vx, vy);
    cairo_curve_to(cr, vx + 30, vy, vx + 44, vy - 10, vx + 50, vy - vh * 0.3);
    cairo_curve_to(cr, vx + 58, vy - vh * 0.6, vx + 26, vy - vh + 30, vx + 30, vy - vh);
    cairo_close_path(cr);
    cairo_clip(cr);
    // Heights are fractions of the vase measured up from its foot: with a height of 130 the bands
    // start 45.5 and 71.5 above it.
    for (double band : {0.35, 0.55}) cairo_rectangle(cr, vx - 60, vy - vh * band, 120, 5);
    setColor(cr, lit(hex(0xf4e8c8), light), 0.8);
    cairo_fill(cr);
    cairo_restore(cr);
    // Painted after the vase, so that low flowers hang over the rim. The thresholds below split
    // one draw into shares: 30 percent roses, 30 percent daisies, 20 percent tulips and 20 percent
    // simple flowers. A draw of 0.65, for example, gives a tulip.
    for (auto [hx, hy] : heads) {
        double pick = rng.uniform(), r = rng.range(20, 30);
        // A colour is drawn for the daisies too, although they are always white. Moving this into
        // the other branches would shift the random numbers for everything after it.
        Rgb c = lit(hsv(rng.pick(std::vector<double>{0, 340, 30, 50, 280, 200}), 0.6, 0.98), light);
        if (pick < 0.3) rose(cr, hx, hy, r, c, rng.range(0, 6.28));
        else if (pick < 0.6) daisy(cr, hx, hy, r, lit(hex(0xfaf8f0), light), hex(0xf0b020), rng.range(0, 6.28));
        else if (pick < 0.8) tulipHead(cr, hx, hy, r * 1.3, c);
        else flower(cr, hx, hy, r, 6, c, hex(0xffd24a), rng.range(0, 6.28));
    }
    // A fallen petal and a cup beside the vase.
    double cx = vx + rng.range(140, 200), cy = table + 60;
    roundedRect(cr, cx - 24, cy - 36, 48, 38, 8);
    setColor(cr, lit(hex(0xf4f0e8), light));
    cairo_fill(cr);
    // The handle is the right half of a circle, stroked in the colour that is still set from the
    // cup's body.
    cairo_arc(cr, cx + 28, cy - 18, 10, -M_PI / 2, M_PI / 2);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    cairo_save(cr);
    // The opening is a circle of radius 22 flattened to a quarter, centred on the top edge of the
    // cup, which suggests a view from slightly above.
    cairo_translate(cr, cx, cy - 36);
    cairo_scale(cr, 1, 0.25);
    cairo_arc(cr, 0, 0, 22, 0, 2 * M_PI);
    cairo_restore(cr);
    setColor(cr, lit(hex(0x6a3a20), light));
    cairo_fill(cr);
}

// The field is built in rows from the horizon towards the viewer, so that near flowers cover far
// ones. Variant 2 adds three large flowers in front, and variant 1 goes through mirror.
void sunflowerScene(cairo_t* cr, Random& rng, int, int variant) {
    static const Hour hours[] = {Hour::Noon, Hour::Golden, Hour::Morning};
    Daylight light = daylight(hours[variant % 3]);
    if (variant == 1) mirror(cr);
    double horizon = rng.range(180, 210);
    skyFor(cr, light, horizon, rng.range(80, 430), rng.range(60, 110), 28, 0.6, rng);
    auto far = rollingLine(rng, kSide, 32, horizon + 10, 14, 2);
    fillRidge(cr, far, kSide, kSide, true, hazed(hsv(90, 0.4, 0.6), light, 0.4), lit(hsv(80, 0.5, 0.5), light));
    cottage(cr, rng.range(40, 400), horizon + 14, 44, hex(0xf3e2c7), hex(0xb0402a), false);
    // Rows of heads, tiny far off, a few huge ones in front, all turned to the sun.
    for (int row = 0; row < 14; ++row) {
        // Squaring t crowds the far rows together and spreads the near ones. Row 0 lies 20 below
        // the horizon with radius 3, row 6 about 84 below with radius 12.8, and row 13 lies 320
        // below with radius 49.
        double t = row / 13.0, y = horizon + 20 + t * t * 300, r = 3 + t * t * 46;
        // The gap is drawn anew at each step and scales with the head size, so heads stand close
        // in every row. Starting up to one radius outside the left edge and ending one radius past
        // the right edge keeps the sides from looking bare. The radius is at least 3, so x always
        // advances.
        for (double x = rng.range(-r, 0); x < kSide + r; x += r * rng.range(1.6, 2.2)) {
            double yy = y + rng.range(-r * 0.3, r * 0.3);
            // The width has a floor of 1, since 15 percent of a radius of 3 would be a hairline of
            // 0.45.
            stalk(cr, x, yy + r * 3, x + rng.range(-3, 3), yy, std::max(1.0, r * 0.15), lit(hex(0x4a7a2a), light));
            // Detail is spent only where it can be seen. By the radius formula, rows 0 to 3 are
            // plain discs, rows 4 and 5 get full heads, and from row 6 on the plants have leaves
            // as well.
            if (r > 12) {
                leaf(cr, x, yy + r * 1.6, r * 1.1, rng.range(-0.6, 0.2), lit(hsv(95, 0.6, 0.5), light));
                leaf(cr, x, yy + r * 2.1, r * 1.1, M_PI + rng.range(-0.2, 0.6), lit(hsv(100, 0.6, 0.45), light));
            }
            if (r > 6) sunflowerHead(cr, x, yy, r, rng.range(0, 6.28));
            else {
                roundPath(cr, x, yy, r);
                setColor(cr, lit(hex(0xf0b820), light));
                cairo_fill(cr);
            }
        }
    }
    if (variant == 2) {
        // Close up: three tall sunflowers right in front, looking over the field.
        for (int i = 0; i < 3; ++i) {
            // The bases are 90, 250 and 410, and the middle flower is raised by 60 so that the
            // three do not stand in a line.
            double x = 90 + i * 160 + rng.range(-30, 30), y = rng.range(250, 330) - (i == 1 ? 60 : 0), r = rng.range(62, 78);
            // Starting 10 below the bottom edge hides the cut end of the stem. The head is drawn
            // last and covers the other end.
            stalk(cr, x + rng.range(-20, 20), kSide + 10, x, y, 10, lit(hex(0x3a6a22), light));
            leaf(cr, x + 4, y + r * 1.9, r * 1.2, rng.range(-0.5, 0.1), lit(hsv(95, 0.6, 0.5), light));
            leaf(cr, x - 4, y + r * 2.6, r * 1.2, M_PI + rng.range(-0.1, 0.5), lit(hsv(100, 0.6, 0.45), light));
            sunflowerHead(cr, x, y, r, rng.range(0, 6.28));
        }
    }
    bee(cr, rng.range(100, 400), rng.range(240, 320), 9);
    // The upper limit depends on the horizon, which is at least 180 here, so the range always runs
    // from 40 to 140 or more and the birds stay in the sky.
    for (int i = 0; i < 3; ++i) bird(cr, rng.range(30, 480), rng.range(40, horizon - 40), rng.range(10, 16), hex(0x2b2b3a));
}

// Coloured bands and the single flowers on them share one simple perspective: a width of 40 near
// the horizon opening to 1500 below the picture. Here variant 2 goes through mirror and variant 1
// gets the close-up flowers.
void tulipScene(cairo_t* cr, Random& rng, int, int variant) {
    static const Hour hours[] = {Hour::Morning, Hour::Noon, Hour::Dusk};
    Daylight light = daylight(hours[variant % 3]);
    if (variant == 2) mirror(cr);
    double horizon = rng.range(200, 230);
    skyFor(cr, light, horizon, rng.range(80, 430), rng.range(60, 120), 28, 0.55, rng);
    auto far = rollingLine(rng, kSide, 32, horizon + 6, 8, 2);
    fillRidge(cr, far, kSide, kSide, true, hazed(hsv(100, 0.4, 0.6), light, 0.4), lit(hsv(100, 0.5, 0.5), light));
    windmill(cr, rng.range(360, 440), horizon + 12, 110, rng.range(0, 1.5), lit(hex(0x6a4a3a), light), lit(hex(0xf4efe6), light), false);
    // Bands of colour running to the horizon, each a row of tulips.
    static const double hues[] = {0, 50, 320, 30, 280, 350, 60};
    // The horizontal point that the bands run towards. Band edges and flower positions are both
    // offsets from it.
    double vx = rng.range(150, 300);
    int bands = 12;
    for (int i = 0; i < bands; ++i) {
        // The band's two edges as fractions from -0.5 to 0.5 around the vanishing point. Band 6
        // has the edges 0 and 1/12, so it is about 3 wide near the horizon and 125 wide at the
        // lower end.
        double t0 = static_cast<double>(i) / bands - 0.5, t1 = static_cast<double>(i + 1) / bands - 0.5;
        // The index wraps at 7, the number of hues, and the variant shifts the whole sequence:
        // band 8 in variant 1 takes entry 2. The flowers below use the same expression, so they
        // match the band they stand in.
        Rgb c = lit(hsv(hues[(i + variant) % 7], 0.75, 0.95), light);
        // Odd bands are the green strips between the coloured ones, and the flower loop skips the
        // same bands.
        bool green = i % 2 == 1;
        cairo_move_to(cr, vx + t0 * 40, horizon + 10);
        cairo_line_to(cr, vx + t1 * 40, horizon + 10);
        // The lower corners lie 200 below the picture, so the wide ends are out of sight and the
        // edges look as if they ran on past the viewer.
        cairo_line_to(cr, vx + t1 * 1500, kSide + 200);
        cairo_line_to(cr, vx + t0 * 1500, kSide + 200);
        cairo_close_path(cr);
        setColor(cr, green ? lit(hsv(100, 0.55, 0.45), light) : shade(c, -0.1));
        cairo_fill(cr);
    }
    // The flowers of the near rows.
    for (int i = 0; i < 1400; ++i) {
        // The square root favours large values and so puts more flowers in front: a draw of 0.25
        // already gives t = 0.5, and three quarters of the flowers land in the nearer half.
        double t = std::sqrt(rng.uniform()), y = horizon + 14 + t * (kSide - horizon);
        int band = rng.integer(0, bands - 1);
        // About half of the 1400 tries fall on green strips and draw nothing, so the number of
        // flowers is well below the loop count.
        if (band % 2 == 1) continue;
        // Staying between 0.15 and 0.85 of the band keeps the flowers off the green strips on
        // either side.
        double u = (band + rng.range(0.15, 0.85)) / bands - 0.5;
        // Repeats the perspective of the bands: at horizon + 10 the factor is 40, and at kSide +
        // 200 it reaches 1500. If the corner points of the bands change, these numbers must change
        // with them, or the flowers drift off their rows.
        double x = vx + u * (40 + (1500 - 40) * (y - horizon - 10) / (kSide + 190 - horizon));
        // Near the viewer most of the 1500 wide field lies outside the picture. The margin of 20
        // keeps flowers that are cut by the edge.
        if (x < -20 || x > kSide + 20) continue;
        double s = 2 + 18 * t * t;
        Rgb c = lit(hsv(hues[(band + variant) % 7] + rng.range(-6, 6), 0.75, rng.range(0.85, 1.0)), light);
        // The size passes 7 once t is above about 0.53. Nearer tulips get a stem, a leaf and a
        // full head; the others are small rectangles, which are enough at that size.
        if (s > 7) {
            stalk(cr, x, y + s * 1.6, x, y, std::max(1.0, s * 0.12), lit(hex(0x4a7a3a), light));
            leaf(cr, x, y + s * 1.4, s * 1.1, -M_PI / 2 - 0.4, lit(hsv(110, 0.55, 0.5), light));
            tulipHead(cr, x, y, s, c);
        } else {
            cairo_rectangle(cr, x - s * 0.4, y - s * 0.8, s * 0.8, s);
            setColor(cr, c);
            cairo_fill(cr);
        }
    }
    if (variant == 1) {
        // Close up: a bunch of tall tulips in front of the rows.
        for (int i = 0; i < 7; ++i) {
            // Seven stems 72 apart, from 40 to 472, each moved by up to 15, so they stay in order
            // and span the picture.
            double x = 40 + i * 72 + rng.range(-15, 15), y = rng.range(340, 420), s = rng.range(46, 60);
            // The bounds are the first and last index of hues and have to follow the length of
            // that array.
            Rgb c = lit(hsv(hues[rng.integer(0, 6)], 0.8, 0.97), light);
            // The stem ends a little below the head's centre, and the head is drawn over it, which
            // hides the join.
            stalk(cr, x + rng.range(-10, 10), kSide + 10, x, y + s * 0.3, 6, lit(hex(0x3a7a2a), light));
            leaf(cr, x, y + s * 2.2, s * 1.5, -M_PI / 2 - rng.range(0.3, 0.6), lit(hsv(110, 0.55, 0.45), light));
            tulipHead(cr, x, y, s, c);
        }
    }
}

// Built outwards from the rose's centre: stem, thorns, leaves and buds are all offsets from it,
// and the rose is painted over their ends. Variant changes the hue and the brightness of the
// garden, and variant 1 also goes through mirror.
void roseScene(cairo_t* cr, Random& rng, int, int variant) {
    static const double hues[] = {350, 20, 330};
    if (variant == 1) mirror(cr);
    // The upper green brightens by 0.1 for each variant, from 0.3 for variant 0 to 0.5 for variant
    // 2.
    gardenBlur(cr, rng, hsv(110, 0.45, 0.3 + 0.1 * variant), hsv(90, 0.5, 0.14), {50, 90, 30});
    double hue = hues[variant % 3];
    // A curving stem with thorns and leaves, two buds and the open rose.
    double rx = rng.range(230, 290), ry = rng.range(190, 230);
    cairo_move_to(cr, rx + 30, kSide + 10);
    // The curve ends 60 below the centre of the rose. The flower's radius is at least 105, so the
    // end disappears behind it.
    cairo_curve_to(cr, rx + 80, 420, rx - 40, 340, rx, ry + 60);
    setColor(cr, hex(0x3a6a2a));
    cairo_set_line_width(cr, 9);
    cairo_stroke(cr);
    for (int i = 0; i < 5; ++i) {
        // The thorns sit on a sine wave that only approximates the stem; they are not computed
        // from the curve above. Changing the stem's control points means adjusting this formula as
        // well.
        double t = 0.2 + i * 0.15, y = ry + 60 + (kSide - ry - 60) * t, x = rx + 10 + std::sin(t * 5) * 30;
        cairo_move_to(cr, x, y);
        // Odd thorns point right and even ones left. Each is a thin triangle, closed by the fill.
        cairo_line_to(cr, x + (i % 2 ? 10 : -10), y - 6);
        cairo_line_to(cr, x, y - 8);
        setColor(cr, hex(0x5a3a20));
        cairo_fill(cr);
    }
    for (int i = 0; i < 4; ++i) {
        double y = ry + 110 + i * 70, x = rx + std::sin(i * 1.3) * 30;
        // Each spray is a fan of three leaves half a radian apart, the middle one 55 long and the
        // outer two 43. The sprays alternate between the left and the right side of the stem.
        for (int k = -1; k <= 1; ++k) leaf(cr, x, y, 55 - std::abs(k) * 12, (i % 2 ? -0.4 : M_PI + 0.4) + k * 0.5, hsv(110, 0.55, 0.5));
    }
    for (int b = 0; b < 2; ++b) {
        // The first bud sits lower on the left, the second higher on the right. Both stalks leave
        // the main stem around the same height, 200 below the centre of the rose.
        double bx = rx + (b ? 140 : -130), by = ry + (b ? 40 : 110);
        stalk(cr, rx + (b ? 20 : -10), ry + 200, bx, by + 20, 5, hex(0x3a6a2a));
        tulipHead(cr, bx, by, 36, hsv(hue, 0.7, 0.85));
        leaf(cr, bx, by + 22, 26, -M_PI / 2 + (b ? 0.8 : -0.8), hex(0x4a8a3a));
    }
    // Drawn after the stem, leaves and buds so that the open flower covers all the places where
    // they meet.
    rose(cr, rx, ry, rng.range(105, 120), hsv(hue, 0.75, 0.92), rng.range(0, 6.28));
    // Dew drops on the petals and leaves.
    for (int i = 0; i < 10; ++i) {
        // The drops are scattered over a box around the plant without testing what lies under
        // them, so a few may sit on the background.
        double x = rx + rng.range(-120, 120), y = ry + rng.range(-80, 260), r = rng.range(3, 6);
        roundPath(cr, x, y, r);
        setColor(cr, hex(0xffffff), 0.35);
        cairo_fill(cr);
        // A small bright spot, up and to the left by 0.3 of the radius, turns the faint disc into
        // a drop lit from that side.
        roundPath(cr, x - r * 0.3, y - r * 0.3, r * 0.35);
        setColor(cr, hex(0xffffff), 0.9);
        cairo_fill(cr);
    }
    butterfly(cr, rng.range(60, 160), rng.range(60, 140), 26, hsv(rng.range(30, 60), 0.8, 1.0), hex(0x202020), rng.range(-0.4, 0.4));
}

// Hills and lawn come first, then a tree grown by repeated forking, whose branch ends are
// collected and covered with blossom. Petals and the bench are painted last.
void blossomScene(cairo_t* cr, Random& rng, int, int variant) {
    static const Hour hours[] = {Hour::Noon, Hour::Golden, Hour::Morning};
    Daylight light = daylight(hours[variant % 3]);
    if (variant == 1) mirror(cr);
    double horizon = rng.range(330, 360);
    skyFor(cr, light, horizon, rng.range(300, 440), rng.range(60, 110), 26, 0.45, rng);
    auto far = ridgeLine(rng, kSide, 5, horizon, 70, 0.45);
    fillRidge(cr, far, kSide, kSide, false, hazed(hsv(230, 0.2, 0.7), light, 0.5), hazed(hsv(230, 0.2, 0.6), light, 0.4));
    // The returned line of the lawn is kept because the tree needs it to find the ground under its
    // trunk.
    auto lawn = meadow(cr, rng, horizon + 40, 12, hsv(95, 0.5, 0.7), light, 140);
    // The tree: a leaning trunk, branching limbs, and clouds of pink blossom.
    double tx = rng.range(180, 240), ty = ridgeAt(lawn, kSide, tx) + 20;
    Rgb bark = lit(hex(0x4a3028), light);
    // One straight piece of the tree: its start point, its direction in radians, its length and
    // its stroke width. The end point is computed when the piece is drawn.
    struct Limb { double x, y, a, len, w; };
    // The list doubles as a work queue. It starts with the trunk, which points up with a lean of
    // 0.15 radians to the right.
    std::vector<Limb> limbs{{tx, ty, -M_PI / 2 + 0.15, 130, 22}};
    std::vector<std::pair<double, double>> tips;
    // Round ends fill the notches that would otherwise show where two limbs leave their parent at
    // an angle.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The loop appends to the list it walks through, so it uses an index and reads the size anew
    // each time; an iterator would be invalidated when the vector grows. Limbs are handled level
    // by level, and at most 60 of them are drawn.
    for (std::size_t i = 0; i < limbs.size() && i < 60; ++i) {
        // This has to be a copy. The push_back calls below can move the vector's storage, and a
        // reference into it would then dangle while the second child is still being computed.
        Limb l = limbs[i];
        double ex = l.x + std::cos(l.a) * l.len, ey = l.y + std::sin(l.a) * l.len;
        cairo_move_to(cr, l.x, l.y);
        cairo_line_to(cr, ex, ey);
        setColor(cr, bark);
        cairo_set_line_width(cr, l.w);
        cairo_stroke(cr);
        // Limbs longer than 30 fork, and shorter ones become tips that carry blossom. At the
        // strongest shrinking the lengths run 130, 78, 46.8, 28.1, so a tip appears after three
        // forks at the earliest.
        if (l.len > 30) {
            // One child turns left of its parent and the next one right. Width falls by a fixed
            // 0.65 per fork, from 22 to 14.3 to about 9.3, while angle and length vary.
            limbs.push_back({ex, ey, l.a - rng.range(0.3, 0.8), l.len * rng.range(0.6, 0.78), l.w * 0.65});
            limbs.push_back({ex, ey, l.a + rng.range(0.3, 0.8), l.len * rng.range(0.6, 0.78), l.w * 0.65});
        } else {
            tips.push_back({ex, ey});
        }
    }
    Rgb pink = lit(hsv(rng.range(335, 350), 0.35, 1.0), light);
    // Blossom in many small clusters, shadowed underneath, so the crown reads as flowers.
    for (int pass = 0; pass < 2; ++pass) {
        // The first pass paints dark clusters 6 lower at all tips, the second paints lighter ones
        // 4 higher. Finishing the dark pass for the whole crown before the light one keeps the
        // shadows from covering lit blossom on a neighbouring tip.
        for (auto [x, y] : tips) {
            for (int k = 0; k < 7; ++k) {
                double bx = x + rng.range(-34, 34), by = y + rng.range(-26, 26) + (pass ? -4 : 6), r = rng.range(9, 17);
                Rgb c = shade(pink, pass ? rng.range(0.0, 0.35) : rng.range(-0.35, -0.1));
                // The inner circle of the gradient is moved up and left, so each cluster looks
                // like a ball lit from that side.
                Pattern p(cairo_pattern_create_radial(bx - r * 0.3, by - r * 0.4, r * 0.1, bx, by, r));
                addStops(p.get(), {{0, shade(c, 0.3)}, {1, shade(c, -0.15)}});
                cairo_arc(cr, bx, by, r, 0, 2 * M_PI);
                cairo_set_source(cr, p.get());
                cairo_fill(cr);
            }
        }
    }
    for (int i = 0; i < 260; ++i) {
        auto [x, y] = tips[static_cast<std::size_t>(rng.integer(0, static_cast<int>(tips.size()) - 1))];
        // Tiny flowers spread slightly wider than the clusters, so they break up the round
        // outlines at the rim of the crown.
        flower(cr, x + rng.range(-40, 40), y + rng.range(-30, 30), rng.range(3, 6), 5, shade(pink, 0.3), hex(0xe05a7a), rng.range(0, 6.28));
    }
    // Petals drifting down and lying on the grass, a bench under the tree.
    for (int i = 0; i < 70; ++i) {
        double x = rng.uniform() * kSide, y = rng.range(100, kSide);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        // Half a turn is enough, because an ellipse looks the same after turning by 180 degrees.
        cairo_rotate(cr, rng.range(0, M_PI));
        cairo_scale(cr, 4, 2.4);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        setColor(cr, shade(pink, 0.25), 0.9);
        cairo_fill(cr);
    }
    // The bench stands 30 lower than the foot of the trunk, which places it nearer to the viewer.
    // The rectangles are seat, back rest and two legs, filled together in one colour.
    double bx = tx + rng.range(80, 140), by = ty + 30;
    cairo_rectangle(cr, bx, by - 28, 90, 7);
    cairo_rectangle(cr, bx, by - 46, 90, 6);
    cairo_rectangle(cr, bx + 6, by - 28, 5, 28);
    cairo_rectangle(cr, bx + 80, by - 28, 5, 28);
    setColor(cr, lit(hex(0x8a5a3a), light));
    cairo_fill(cr);
}

// Water, reflections and ripples come first, then the reeds and bank along the top, then the pads
// sorted by depth, and finally flowers and animals. The flowers and the frog are placed by reading
// back the list of pads.
void lilyScene(cairo_t* cr, Random& rng, int, int variant) {
    static const Hour hours[] = {Hour::Morning, Hour::Golden, Hour::Noon};
    Daylight light = daylight(hours[variant % 3]);
    if (variant == 2) mirror(cr);
    // The pond from above its bank: dark water holding the sky, reeds at the back.
    fillVertical(cr, 0, 0, kSide, kSide, {{0, lit(hex(0x3a8a9a), light)}, {1, lit(hex(0x0a3444), light)}});
    // The sky and the clouds mirrored in the water.
    for (int i = 0; i < 22; ++i) {
        glow(cr, rng.uniform() * kSide, rng.uniform() * kSide, rng.range(50, 130),
             rng.chance(0.5) ? shade(light.top, 0.3) : lit(hex(0x0a3040), light), rng.range(0.2, 0.4));
    }
    for (int i = 0; i < 8; ++i) {
        double x = rng.uniform() * kSide, y = rng.uniform() * kSide;
        // The lambda draws around its own origin, which drawRound puts at (x, y). The stroke comes
        // after the call, so the pen is not affected by whatever drawRound did to the coordinates.
        drawRound(cr, x, y, [&] {
            // Three rings of radius 14, 28 and 42 in one path. Starting a new sub-path after each
            // arc keeps cairo from joining the end of one ring to the start of the next with a
            // line.
            for (int k = 1; k < 4; ++k) cairo_arc(cr, 0, 0, k * 14, 0, 2 * M_PI), cairo_new_sub_path(cr);
        });
        setColor(cr, hex(0xffffff), 0.15);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    for (int i = 0; i < 70; ++i) {
        double x = rng.uniform() * kSide, h = rng.range(40, 110);
        // All reeds start at the same height, 70. The strip of bank painted after them, from 55 to
        // 75, hides their feet.
        cairo_move_to(cr, x, 70);
        cairo_curve_to(cr, x, 70 - h * 0.5, x + rng.range(-8, 8), 70 - h * 0.8, x + rng.range(-14, 14), 70 - h);
        setColor(cr, lit(hsv(rng.range(70, 110), 0.55, rng.range(0.3, 0.55)), light));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    fillVertical(cr, 0, 55, kSide, 20, {{0, lit(hex(0x3a5a2a), light)}, {1, lit(hex(0x2a4a3a), light)}});
    // Lily pads (each with its notch), drawn round for the board, and the flowers on them.
    struct Pad { double x, y, r; };
    // The pads are collected before any is drawn, because they have to be sorted by depth and are
    // used again for the flowers and the frog.
    std::vector<Pad> pads;
    for (int i = 0; i < 16; ++i) {
        double t = rng.uniform();
        // One draw sets both depth and size, so they always agree: t = 0 gives a pad at height 100
        // with radius 18, and t = 1 one at 520 with radius 64.
        pads.push_back({rng.range(0, kSide), 100 + t * 420, 18 + 46 * t});
    }
    // Sorting by height makes nearer pads overlap farther ones. Since the radius grows with
    // height, the list is also ordered from small to large, which the choice of pads for flowers
    // and frog relies on.
    std::sort(pads.begin(), pads.end(), [](const Pad& a, const Pad& b) { return a.y < b.y; });
    for (const Pad& p : pads) {
        double notch = rng.range(0, 2 * M_PI);
        drawRound(cr, p.x, p.y, [&] {
            cairo_move_to(cr, 0, 0);
            // The arc leaves out a quarter radian on each side of the notch direction. Starting
            // from the centre and closing the path turns that gap into the wedge-shaped cut of a
            // lily pad.
            cairo_arc(cr, 0, 0, p.r, notch + 0.25, notch + 2 * M_PI - 0.25);
            cairo_close_path(cr);
            // The gradient is created inside the lambda, so its coordinates are relative to the
            // pad's centre, like the path it fills.
            Pattern g(cairo_pattern_create_radial(-p.r * 0.3, -p.r * 0.3, 0, 0, 0, p.r));
            addStops(g.get(), {{0, lit(hsv(100, 0.55, 0.75), light)}, {1, lit(hsv(110, 0.6, 0.4), light)}});
            cairo_set_source(cr, g.get());
            cairo_fill(cr);
            for (int k = 0; k < 7; ++k) {
                // Seven veins start at 0.5 and end at 5.0 radians past the notch. The leaf itself
                // covers 0.25 to about 6.03, so no vein runs through the cut.
                double a = notch + 0.5 + k * 0.75;
                cairo_move_to(cr, 0, 0);
                cairo_line_to(cr, std::cos(a) * p.r * 0.9, std::sin(a) * p.r * 0.9);
            }
            setColor(cr, lit(hsv(100, 0.5, 0.35), light), 0.5);
            cairo_set_line_width(cr, 1.2);
            cairo_stroke(cr);
        });
    }
    for (int i = 0; i < 5; ++i) {
        // Index 4 skips the four farthest and smallest pads. The lower bound assumes a list longer
        // than that; it has 16 entries. The same pad may be picked twice.
        const Pad& p = pads[static_cast<std::size_t>(rng.integer(4, static_cast<int>(pads.size()) - 1))];
        Rgb c = lit(hsv(rng.pick(std::vector<double>{330, 345, 50, 0}), rng.range(0.25, 0.5), 1.0), light);
        double r = p.r * 0.6, fx = p.x + rng.range(-p.r * 0.3, p.r * 0.3), fy = p.y - p.r * 0.2;
        for (int ring = 0; ring < 2; ++ring) {
            for (int k = 0; k < 8; ++k) {
                // Eight petals spread about 1.26 radians to each side of straight up. The second
                // ring is turned by 0.18, half the spacing, and is a quarter shorter, so its
                // petals fall between those behind them.
                double a = -M_PI / 2 + (k - 3.5) * 0.36 + ring * 0.18;
                double len = r * (ring ? 0.75 : 1.0);
                cairo_save(cr);
                cairo_translate(cr, fx, fy);
                cairo_rotate(cr, a);
                cairo_move_to(cr, 0, 0);
                cairo_curve_to(cr, len * 0.3, -len * 0.25, len * 0.8, -len * 0.2, len, 0);
                cairo_curve_to(cr, len * 0.8, len * 0.2, len * 0.3, len * 0.25, 0, 0);
                cairo_restore(cr);
                // Created after the restore, so the gradient is upright in the picture and not
                // turned with the petal. All petals of a flower shade from the same light top to
                // the same dark centre.
                Pattern pp(cairo_pattern_create_linear(fx, fy - r, fx, fy));
                addStops(pp.get(), {{0, shade(c, 0.3)}, {1, shade(c, -0.2)}});
                cairo_set_source(cr, pp.get());
                cairo_fill(cr);
            }
        }
        roundPath(cr, fx, fy - r * 0.1, r * 0.18);
        setColor(cr, hex(0xffd030));
        cairo_fill(cr);
    }
    // A dragonfly and a frog on a pad.
    double dx = rng.range(80, 430), dy = rng.range(140, 260);
    cairo_move_to(cr, dx - 26, dy);
    cairo_line_to(cr, dx + 14, dy);
    setColor(cr, hex(0x2a7ab8));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // Two wings on each side. k moves the second pair 7 back along the body and turns it by a
    // smaller angle, so the pairs do not cover each other.
    for (int side : {-1, 1}) {
        for (int k : {0, 1}) {
            cairo_save(cr);
            cairo_translate(cr, dx + 6 - k * 7, dy);
            cairo_rotate(cr, side * (1.4 - k * 0.25));
            cairo_scale(cr, 22, 5);
            // The circle is centred at 0.9 and not at 0, so after scaling by 22 the wing reaches
            // outwards from the body, with only about 2 units on the other side.
            cairo_arc(cr, 0.9, 0, 1, 0, 2 * M_PI);
            cairo_restore(cr);
            setColor(cr, hex(0xe8f8ff), 0.6);
            cairo_fill(cr);
        }
    }
    // After the sort the last pad is the nearest and largest. The reference stays valid because
    // the list is not changed any more.
    const Pad& fp = pads.back();
    double fx = fp.x, fy = fp.y - fp.r * 0.2;
    roundPath(cr, fx, fy, 16);
    setColor(cr, hex(0x4a9a3a));
    cairo_fill(cr);
    // Each eye is a green bump of radius 6 with a dark disc of half that size on top, so the bumps
    // have to be drawn first.
    for (int side : {-1, 1}) {
        roundPath(cr, fx + side * 8, fy - 12, 6);
        setColor(cr, hex(0x5aaa4a));
        cairo_fill(cr);
        roundPath(cr, fx + side * 8, fy - 12, 3);
        setColor(cr, hex(0x101010));
        cairo_fill(cr);
    }
}

// The background blur, the grass and a scatter of daisies lead up to one large daisy with the
// butterfly on it. The main flower is drawn after the others so that nothing in the meadow covers
// it.
void butterflyScene(cairo_t* cr, Random& rng, int, int variant) {
    static const double hues[] = {30, 200, 280};
    if (variant == 1) mirror(cr);
    gardenBlur(cr, rng, hsv(150, 0.4, 0.6), hsv(100, 0.55, 0.35), {60, 300, 200});
    // A meadow close up: grass blades, daisies at several depths, a butterfly on the nearest.
    for (int i = 0; i < 140; ++i) {
        double x = rng.uniform() * kSide, h = rng.range(80, 300);
        cairo_move_to(cr, x, kSide + 5);
        // The blade starts below the edge and bends more towards the tip: the sideways limit is 30
        // at the second control point and 50 at the end.
        cairo_curve_to(cr, x, kSide - h * 0.5, x + rng.range(-30, 30), kSide - h * 0.8, x + rng.range(-50, 50), kSide - h);
        setColor(cr, hsv(rng.range(80, 130), 0.6, rng.range(0.3, 0.7)), 0.85);
        cairo_set_line_width(cr, rng.range(2, 5));
        cairo_stroke(cr);
    }
    for (int i = 0; i < 14; ++i) {
        // A single draw links height in the picture with size: t = 0 gives a daisy at 160 with
        // radius 10, and t = 1 one at 490 with radius 40.
        double t = rng.uniform(), x = rng.uniform() * kSide, y = 160 + t * 330, r = 10 + 30 * t;
        stalk(cr, x, kSide + 5, x + rng.range(-10, 10), y, 2 + t * 2, hex(0x4a8a3a));
        // Every third daisy, starting with the first, is tinted pink, which makes five of the
        // fourteen.
        daisy(cr, x, y, r, i % 3 ? hex(0xfaf8f2) : hsv(rng.range(300, 340), 0.35, 1.0), hex(0xf0b020), rng.range(0, 6.28));
    }
    double fx = rng.range(200, 300), fy = rng.range(260, 300);
    stalk(cr, fx + 20, kSide + 5, fx, fy, 5, hex(0x4a8a3a));
    leaf(cr, fx + 10, fy + 120, 60, -0.5, hex(0x4a9a3a));
    daisy(cr, fx, fy, 70, hex(0xfcfaf4), hex(0xf0a818), rng.range(0, 6.28));
    // The butterfly is 50 above the middle of a daisy of radius 70, so it rests on the upper
    // petals. It has to follow the daisy in drawing order.
    butterfly(cr, fx + 8, fy - 50, 62, hsv(hues[variant % 3], 0.85, 1.0), variant == 1 ? hex(0xffffff) : hex(0x202020), rng.range(-0.25, 0.25));
    // Taking the next hue in the list guarantees another colour than the large butterfly: in
    // variant 2 the index wraps to 0, giving 30 beside 280.
    butterfly(cr, rng.range(40, 140), rng.range(60, 140), 22, hsv(hues[(variant + 1) % 3], 0.7, 1.0), hex(0xffffff), rng.range(-0.6, 0.6));
    bee(cr, rng.range(360, 460), rng.range(100, 200), 12);
}

// The street is drawn first, then the awning and posts, then three tiers of buckets from back to
// front, and the sign last. Tier positions and bucket spacing are derived from the stall's left
// edge and width.
void stallScene(cairo_t* cr, Random& rng, int, int variant) {
    static const Hour hours[] = {Hour::Morning, Hour::Noon, Hour::Golden};
    Daylight light = daylight(hours[variant % 3]);
    if (variant == 1) mirror(cr);
    // A street behind: house fronts.
    skyFor(cr, light, 120, rng.range(80, 430), rng.range(30, 60), 18, 0.6, rng);
    // The first house begins slightly outside the left edge. Each is at least 80 wide, so the loop
    // ends after a few houses, and the last one runs past the right edge and leaves no gap.
    double x = -10;
    while (x < kSide) {
        double w = rng.range(80, 130);
        houseFront(cr, x, 330, w, rng.range(220, 290), lit(hsv(rng.range(0, 60), 0.3, 0.9), light), lit(hex(0x8a3a2a), light),
                   false, false, rng);
        x += w;
    }
    // The ground begins at 330, the same height that is passed to the house fronts, so the two
    // have to be changed together.
    fillVertical(cr, 0, 330, kSide, kSide - 330, {{0, lit(hex(0xb0a090), light)}, {1, lit(hex(0x8a7a6a), light)}});
    for (double y = 336; y < kSide; y += 16) {
        // Every other course is shifted by 14, half a stone. At y = 336 the quotient is 21, which
        // is odd and shifts the row; at 352 it is 22 and the row starts at 0.
        for (double cx = (static_cast<int>(y) / 16 % 2) * 14; cx < kSide; cx += 28) {
            roundedRect(cr, cx, y, 26, 14, 4);
        }
    }
    setColor(cr, lit(hex(0x6a5a4a), light), 0.35);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    // The stall: striped awning, a table with tiers of buckets full of flowers.
    double sx = 40, sw = 430, awning = 150;
    Rgb stripe = lit(hsv(rng.pick(std::vector<double>{140, 0, 210, 330}), 0.6, 0.85), light);
    // Ten strips of 43 each, coloured and cream in turn. Each is painted over the right edge of
    // the one before.
    for (int i = 0; i < 10; ++i) {
        double ax = sx + i * sw / 10;
        cairo_move_to(cr, ax, awning);
        cairo_line_to(cr, ax + sw / 10, awning);
        cairo_line_to(cr, ax + sw / 10 + 4, awning + 40);
        // The lower half of a circle forms the scalloped hem. Its radius of 23.5 and its centre at
        // ax + 23.5 make it end at ax + 47, exactly where the right side of the strip came down,
        // and at ax on the left. It overhangs the next strip by 4, which that strip then covers.
        cairo_arc(cr, ax + sw / 20 + 2, awning + 40, sw / 20 + 2, 0, M_PI);
        cairo_close_path(cr);
        setColor(cr, i % 2 ? stripe : lit(hex(0xfaf6ee), light));
        cairo_fill(cr);
    }
    cairo_rectangle(cr, sx + 6, awning + 40, 6, 300);
    cairo_rectangle(cr, sx + sw - 12, awning + 40, 6, 300);
    setColor(cr, lit(hex(0x4a3a30), light));
    cairo_fill(cr);
    for (int tier = 0; tier < 3; ++tier) {
        // The tiers are 75 apart, and each lower one is 12 wider on both sides. As they are drawn
        // from the top down, the flowers of a lower tier can overlap the shelf above.
        double ty = 300 + tier * 75, inset = 30 - tier * 12;
        cairo_rectangle(cr, sx + inset, ty, sw - 2 * inset, 12);
        setColor(cr, lit(hex(0x9a6a40), light));
        cairo_fill(cr);
        int buckets = 5 + tier;
        for (int b = 0; b < buckets; ++b) {
            // The buckets divide the shelf evenly, with 12 kept free at each end. On the top tier
            // that leaves 430 - 60 - 24 = 346 for five buckets, 69.2 apart. The half added to b
            // centres each in its share.
            double bx = sx + inset + 12 + (b + 0.5) * (sw - 2 * inset - 24) / buckets, bw = 26 + tier * 4;
            double hue = rng.pick(std::vector<double>{0, 30, 50, 300, 330, 270, 200, 15});
            Rgb c = lit(hsv(hue, 0.7, 0.97), light);
            // Flowers first so the bucket hides their stems.
            for (int k = 0; k < 9; ++k) {
                double fx = bx + rng.range(-bw * 0.7, bw * 0.7), fy = ty - 30 - rng.range(0, 40);
                // All stems meet 10 above the shelf, which is inside the area that the bucket
                // covers.
                stalk(cr, bx, ty - 10, fx, fy, 2, lit(hex(0x4a7a3a), light));
                double r = rng.range(7, 11) + tier * 1.5;
                // The kind of flower depends on the position, so neighbouring buckets differ,
                // while all nine flowers in one bucket share kind and colour.
                switch (b % 3) {
                case 0: tulipHead(cr, fx, fy, r * 1.3, c); break;
                case 1: daisy(cr, fx, fy, r, c, hex(0x5a3a10), rng.range(0, 6.28)); break;
                default: rose(cr, fx, fy, r, c, rng.range(0, 6.28)); break;
                }
            }
            cairo_move_to(cr, bx - bw / 2, ty - 26);
            cairo_line_to(cr, bx + bw / 2, ty - 26);
            cairo_line_to(cr, bx + bw * 0.38, ty);
            cairo_line_to(cr, bx - bw * 0.38, ty);
            cairo_close_path(cr);
            // The gradient is given in picture coordinates, so each bucket needs its own to have
            // its light side on the left.
            Pattern zinc(cairo_pattern_create_linear(bx - bw / 2, 0, bx + bw / 2, 0));
            addStops(zinc.get(), {{0, lit(hex(0xd8dce0), light)}, {1, lit(hex(0x7a8088), light)}});
            cairo_set_source(cr, zinc.get());
            cairo_fill(cr);
        }
    }
    // A chalkboard sign.
    double cx = rng.range(380, 440);
    // The path is left open at the bottom, so the stroke gives two slanting legs and a top bar.
    // The dark board is painted over them afterwards.
    cairo_move_to(cr, cx - 30, kSide - 5);
    cairo_line_to(cr, cx - 20, kSide - 90);
    cairo_line_to(cr, cx + 20, kSide - 90);
    cairo_line_to(cr, cx + 30, kSide - 5);
    setColor(cr, lit(hex(0x8a5a3a), light));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    cairo_rectangle(cr, cx - 24, kSide - 86, 48, 60);
    setColor(cr, hex(0x2a3430));
    cairo_fill(cr);
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, cx - 16, kSide - 72 + i * 16);
        // Only the right end varies, so the chalk strokes look like lines of writing with an even
        // left margin.
        cairo_line_to(cr, cx + rng.range(0, 16), kSide - 72 + i * 16);
    }
    setColor(cr, hex(0xf0f0e8), 0.8);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// Path, stones and flower borders share one taper that runs towards a point on the horizon, and
// the arch is centred on that point so the path leads through it. Here variant 2 goes through
// mirror.
void archScene(cairo_t* cr, Random& rng, int, int variant) {
    static const Hour hours[] = {Hour::Golden, Hour::Morning, Hour::Noon};
    Daylight light = daylight(hours[variant % 3]);
    if (variant == 2) mirror(cr);
    double horizon = rng.range(230, 260);
    skyFor(cr, light, horizon, rng.range(200, 320), rng.range(120, 170), 28, 0.45, rng);
    auto far = rollingLine(rng, kSide, 32, horizon, 14, 2);
    fillRidge(cr, far, kSide, kSide, true, hazed(hsv(100, 0.4, 0.6), light, 0.4), lit(hsv(100, 0.5, 0.5), light));
    for (int i = 0; i < 8; ++i) {
        double x = rng.uniform() * kSide;
        treeRound(cr, x, ridgeAt(far, kSide, x) + 10, rng.range(40, 70), hazed(hsv(110, 0.5, 0.45), light, 0.3), hex(0x5a3a22), rng);
    }
    // The path runs from the viewer through the arch into the garden.
    fillVertical(cr, 0, horizon + 10, kSide, kSide, {{0, lit(hsv(95, 0.5, 0.6), light)}, {1, lit(hsv(100, 0.55, 0.45), light)}});
    double vx = rng.range(220, 290);
    // The path is 8 to each side of the centre near the horizon and 170 at the bottom edge. The
    // loops for stones and borders use the same two numbers.
    cairo_move_to(cr, vx - 8, horizon + 14);
    cairo_line_to(cr, vx + 8, horizon + 14);
    cairo_line_to(cr, vx + 170, kSide + 5);
    cairo_line_to(cr, vx - 170, kSide + 5);
    cairo_close_path(cr);
    setColor(cr, lit(hex(0xd8c8a8), light));
    cairo_fill(cr);
    for (int i = 0; i < 40; ++i) {
        // half follows the taper of the path: 8 at t = 0, 89 at t = 0.5 and 170 at t = 1. The
        // square root puts more stones in front, where the path is wide.
        double t = std::sqrt(rng.uniform()), y = horizon + 14 + t * (kSide - horizon), half = 8 + 162 * t;
        // The factor 0.9 keeps the centres of the stones away from the edge of the path.
        double x = vx + rng.range(-half, half) * 0.9, r = 2 + 10 * t;
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, 1, 0.5);
        cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
        cairo_restore(cr);
        setColor(cr, lit(hex(0xa89878), light));
        cairo_fill(cr);
    }
    // Flower borders on both sides of the path.
    for (int i = 0; i < 500; ++i) {
        double t = std::sqrt(rng.uniform()), y = horizon + 14 + t * (kSide - horizon), half = 8 + 162 * t;
        // The flowers start 2 outside the path edge, and the border widens with nearness, from 10
        // far off to 130 at the front. The far limit stays above 2, so the range is never
        // reversed.
        double side = rng.chance(0.5) ? -1 : 1, x = vx + side * (half + rng.range(2, 120 * t + 10));
        double r = 1.5 + 9 * t;
        flower(cr, x, y, r, 5, lit(hsv(rng.pick(std::vector<double>{0, 50, 280, 320, 30, 200}), 0.65, 1.0), light), hex(0xffd24a), rng.range(0, 6.28));
    }
    // The arch: two posts and a round top (drawn round for the board), wound with roses.
    double ax = vx, base = 470, half = 120, postTop = 250;
    // One colour is used for the posts and for the round top, so they look like a single piece.
    Rgb white = lit(hex(0xf0ece4), light);
    cairo_set_line_width(cr, 10);
    setColor(cr, white);
    // Two separate sub-paths in one stroke; the second move_to lifts the pen, so no bar is drawn
    // between the posts.
    cairo_move_to(cr, ax - half, base);
    cairo_line_to(cr, ax - half, postTop);
    cairo_move_to(cr, ax + half, base);
    cairo_line_to(cr, ax + half, postTop);
    cairo_stroke(cr);
    drawRound(cr, ax, postTop, [&] {
        // With y pointing down, the angles from pi to two pi give the upper half of the circle.
        // The radius equals half the distance between the posts, so both ends meet the post tops.
        cairo_arc(cr, 0, 0, half, M_PI, 2 * M_PI);
        setColor(cr, white);
        cairo_set_line_width(cr, 10);
        cairo_stroke(cr);
    });
    for (int i = 0; i < 70; ++i) {
        // u is a position along the frame: up to 0.3 on the left post, up to 0.6 on the right
        // post, the rest on the curve. For example, 0.15 is halfway up the left post, at 470 - 220
        // * 0.5 = 360, and 0.8 is the very top of the arch.
        double u = rng.uniform(), px, py;
        if (u < 0.3) px = ax - half, py = base - (base - postTop) * (u / 0.3);
        else if (u < 0.6) px = ax + half, py = base - (base - postTop) * ((u - 0.3) / 0.3);
        else {
            double a = M_PI + (u - 0.6) / 0.4 * M_PI;
            // The vertical part is multiplied by kRound because this point is computed outside
            // drawRound, while the arch itself was drawn through it. Without the factor the roses
            // would not follow the frame.
            px = ax + std::cos(a) * half, py = postTop + std::sin(a) * half * kRound;
        }
        leaf(cr, px, py, rng.range(12, 20), rng.range(0, 2 * M_PI), lit(hsv(110, 0.55, 0.45), light));
        // Roughly every second leaf gets a rose. It is drawn after its leaf, but leaves from later
        // passes can still cover part of it, which makes the growth look tangled.
        if (rng.chance(0.55)) rose(cr, px + rng.range(-6, 6), py + rng.range(-6, 6), rng.range(8, 13), lit(hsv(rng.pick(std::vector<double>{350, 330, 10}), 0.65, 0.95), light), rng.range(0, 6.28));
    }
    butterfly(cr, rng.range(60, 160), rng.range(150, 230), 16, hsv(rng.range(0, 60), 0.8, 1.0), hex(0x202020), 0.3);
}

// Hills, cottage and trees stand behind a field that is filled with many wheat stalks and then
// with poppies. The field's gradient covers the lower ends of the background, so it has to come
// after them.
void poppyScene(cairo_t* cr, Random& rng, int, int variant) {
    static const Hour hours[] = {Hour::Golden, Hour::Noon, Hour::Dusk};
    Daylight light = daylight(hours[variant % 3]);
    if (variant == 1) mirror(cr);
    double horizon = rng.range(220, 250);
    skyFor(cr, light, horizon, rng.range(80, 430), rng.range(80, 140), 30, 0.45, rng);
    auto far = rollingLine(rng, kSide, 32, horizon, 16, 2);
    fillRidge(cr, far, kSide, kSide, true, hazed(hsv(60, 0.4, 0.7), light, 0.4), lit(hsv(45, 0.55, 0.7), light));
    // The last argument becomes true only when the light's dim value is below 0.85, so it follows
    // the hour chosen by the variant.
    cottage(cr, rng.range(60, 380), ridgeAt(far, kSide, 200) + 14, 50, hex(0xe8d8c0), hex(0x8a4a3a), light.dim < 0.85);
    for (int i = 0; i < 4; ++i) {
        double x = rng.uniform() * kSide;
        treeRound(cr, x, ridgeAt(far, kSide, x) + 12, rng.range(40, 60), hazed(hsv(100, 0.5, 0.4), light, 0.2), hex(0x4a3020), rng);
    }
    // Wheat: ears on stalks, thick in front, a haze of gold behind, poppies among it.
    fillVertical(cr, 0, horizon + 20, kSide, kSide, {{0, lit(hex(0xe8c060), light)}, {1, lit(hex(0xb08830), light)}});
    for (int i = 0; i < 900; ++i) {
        double t = std::sqrt(rng.uniform()), y = horizon + 20 + t * (kSide - horizon), x = rng.uniform() * kSide;
        // The height of the stalk grows with the square of nearness, from 4 at the back to 54 in
        // front, so the far field melts into a texture.
        double h = 4 + 50 * t * t;
        cairo_move_to(cr, x, y + h);
        // The sway is scaled by t, so distant stalks stay almost straight and only near ones lean
        // visibly.
        cairo_line_to(cr, x + rng.range(-3, 3) * t, y);
        setColor(cr, lit(hsv(rng.range(40, 50), 0.6, rng.range(0.6, 0.95)), light));
        cairo_set_line_width(cr, 0.8 + t);
        cairo_stroke(cr);
        cairo_save(cr);
        cairo_translate(cr, x, y - h * 0.05);
        // The ear grows with nearness, from half axes of 1 by 3 far off to 3 by 11 in front, and
        // sits at the top end of the stalk.
        cairo_scale(cr, 1 + t * 2, 3 + t * 8);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        setColor(cr, lit(hsv(rng.range(38, 48), 0.65, rng.range(0.7, 1.0)), light));
        cairo_fill(cr);
    }
    for (int i = 0; i < 90; ++i) {
        double t = std::sqrt(rng.uniform()), y = horizon + 24 + t * (kSide - horizon), x = rng.uniform() * kSide;
        double r = 2 + 22 * t * t;
        // Flowers pass radius 6 once t is above about 0.43. Smaller ones are dots of red in the
        // wheat, where a stem would not be seen.
        if (r > 6) stalk(cr, x, y + r * 4, x + rng.range(-6, 6), y, std::max(1.0, r * 0.08), lit(hex(0x4a7a3a), light));
        drawRound(cr, x, y, [&] {
            for (int k = 0; k < 4; ++k) {
                double a = k * M_PI / 2 + 0.4;
                // Four circles, each centred at 0.35 of the radius and 0.62 in size, reach 0.97,
                // so the gradient of radius r covers them fully. They lie in one path and are
                // filled once, which makes them a single blossom without seams.
                cairo_arc(cr, std::cos(a) * r * 0.35, std::sin(a) * r * 0.35, r * 0.62, 0, 2 * M_PI);
                cairo_new_sub_path(cr);
            }
            Pattern p(cairo_pattern_create_radial(0, 0, 0, 0, 0, r));
            addStops(p.get(), {{0, lit(hex(0xa01010), light)}, {0.4, lit(hex(0xe82a1a), light)}, {1, lit(hex(0xff5a3a), light)}});
            cairo_set_source(cr, p.get());
            cairo_fill(cr);
            // The dark centre is filled after the petals, and the path of the petals is already
            // gone, because cairo_fill cleared it.
            cairo_arc(cr, 0, 0, r * 0.2, 0, 2 * M_PI);
            setColor(cr, hex(0x1a1010));
            cairo_fill(cr);
        });
    }
    for (int i = 0; i < 3; ++i) bird(cr, rng.range(30, 480), rng.range(40, horizon - 50), rng.range(10, 16), hex(0x2b2b3a));
}


// ---- Scenes shown once each: every level of the quest its own subject. ----

// A flower head of many thin petals in rings (a dahlia, a chrysanthemum), drawn round.
void ringedBloom(cairo_t* cr, double x, double y, double r, Rgb outer, Rgb inner, int rings) {
    drawRound(cr, x, y, [&] {
        // Rings go from the outside in, so the shorter inner petals lie on top of the longer ones.
        // rings must be at least 1 for any petal to appear; with 0 only the centre is drawn.
        for (int ring = 0; ring < rings; ++ring) {
            // Dividing by rings + 1 keeps the innermost ring from shrinking to nothing. With r =
            // 170 and 6 rings the lengths run from 170 down to about 48.6, and the petal count
            // rises from 14 to 24.
            double rr = r * (1.0 - ring / double(rings + 1)), n = 14 + ring * 2;
            // The fraction runs from 0 on the outermost ring to 1 on the innermost. The lower
            // limit of 1 prevents a division of zero by zero for a flower with a single ring.
            Rgb c = mix(outer, inner, ring / double(std::max(rings - 1, 1)));
            for (int k = 0; k < n; ++k) {
                // Petals are spread evenly around the circle. The turn of 0.3 per ring keeps the
                // petals of one ring from lining up with those of the next.
                double a = k * 2 * M_PI / n + ring * 0.3;
                cairo_save(cr);
                cairo_rotate(cr, a);
                cairo_move_to(cr, 0, -rr * 0.12);
                cairo_curve_to(cr, rr * 0.5, -rr * 0.2, rr * 0.9, -rr * 0.12, rr, 0);
                cairo_curve_to(cr, rr * 0.9, rr * 0.12, rr * 0.5, rr * 0.2, 0, rr * 0.12);
                cairo_close_path(cr);
                cairo_restore(cr);
                // The rotation has been undone, but a radial gradient around the centre looks the
                // same from every direction, so each petal darkens towards the middle.
                Pattern p(cairo_pattern_create_radial(0, 0, 0, 0, 0, rr));
                addStops(p.get(), {{0, shade(c, -0.3)}, {1, shade(c, 0.15)}});
                cairo_set_source(cr, p.get());
                // The path is kept for the thin darker outline that follows; without it,
                // neighbouring petals of one ring would merge into a disc.
                cairo_fill_preserve(cr);
                setColor(cr, shade(c, -0.4), 0.5);
                cairo_set_line_width(cr, 0.8);
                cairo_stroke(cr);
            }
        }
        cairo_arc(cr, 0, 0, r * 0.1, 0, 2 * M_PI);
        setColor(cr, shade(inner, -0.4));
        cairo_fill(cr);
    });
}

// A bell-shaped flower hanging from (x, y): bluebells, fuchsias, snowdrops.
void bell(cairo_t* cr, double x, double y, double s, Rgb c, double tilt) {
    // The origin is moved to the point where the flower hangs, so tilt swings the bell around its
    // attachment and not around its middle.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, tilt);
    cairo_move_to(cr, -s * 0.3, 0);
    // The bell widens from 0.3 of its size at the top to 0.6 at the mouth. The hem alternates
    // between 1.0, 0.9 and 1.05, which gives the points of the petals. Both sides use mirrored
    // numbers.
    cairo_curve_to(cr, -s * 0.45, s * 0.5, -s * 0.5, s * 0.8, -s * 0.6, s);
    cairo_line_to(cr, -s * 0.3, s * 0.9);
    cairo_line_to(cr, 0, s * 1.05);
    cairo_line_to(cr, s * 0.3, s * 0.9);
    cairo_line_to(cr, s * 0.6, s);
    cairo_curve_to(cr, s * 0.5, s * 0.8, s * 0.45, s * 0.5, s * 0.3, 0);
    cairo_close_path(cr);
    // The fill is done before the restore, so this gradient is in the tilted coordinates and the
    // light side turns with the bell.
    Pattern p(cairo_pattern_create_linear(-s * 0.6, 0, s * 0.6, 0));
    addStops(p.get(), {{0, shade(c, 0.3)}, {1, shade(c, -0.35)}});
    cairo_set_source(cr, p.get());
    cairo_fill(cr);
    cairo_restore(cr);
}

// Neither of the two integers is used, so this scene has one composition and only the random
// numbers vary it. The same is true of the scenes that follow.
void bumblebeeScene(cairo_t* cr, Random& rng, int, int) {
    gardenBlur(cr, rng, hex(0x9ad070), hex(0x2a5a20), {90, 120, 60});
    // Clover heads on their stalks, a fat bumblebee on the biggest.
    for (int i = 0; i < 14; ++i) {
        double x = rng.range(20, 490), y = rng.range(120, 460), r = rng.range(14, 34);
        // The stalk runs from the head down to the bottom edge, and the head is drawn afterwards
        // over its upper end.
        stalk(cr, x, y, x + rng.range(-20, 20), 512, 3, hex(0x3a7a2a));
        leaf(cr, x, y + 60, r * 1.5, rng.range(0, 6.28), hex(0x4a8a3a));
        drawRound(cr, x, y, [&] {
            for (int k = 0; k < 40; ++k) {
                // The square root spreads the florets evenly over the disc. With a plain uniform
                // distance they would crowd in the middle, since the inner rings have less area.
                double a = rng.range(0, 2 * M_PI), d = r * std::sqrt(rng.uniform());
                cairo_arc(cr, std::cos(a) * d, std::sin(a) * d, r * 0.18, 0, 2 * M_PI);
                // d / r runs from 0 at the centre to 1 at the rim, so the head changes colour
                // outwards. The radius is at least 14, so the division is always defined.
                setColor(cr, mix(hex(0xf0a0d0), hex(0xa03a7a), d / r));
                cairo_fill(cr);
            }
        });
    }
    double bx = rng.range(220, 290), by = rng.range(220, 260), s = 52;
    drawRound(cr, bx, by, [&] {
        // The two wings are mirrored by the sign of w and drawn before the body, which covers the
        // place where they join.
        for (int w = -1; w <= 1; w += 2) {
            cairo_save(cr);
            cairo_translate(cr, w * s * 0.3, -s * 0.55);
            cairo_rotate(cr, w * 0.5);
            cairo_scale(cr, s * 0.3, s * 0.55);
            cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
            cairo_restore(cr);
            setColor(cr, hex(0xe8f4ff), 0.6);
            cairo_fill(cr);
        }
        cairo_save(cr);
        cairo_scale(cr, s * 0.6, s * 0.45);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        setColor(cr, hex(0x1a1610));
        cairo_fill(cr);
        for (int b = 0; b < 2; ++b) {
            cairo_save(cr);
            cairo_arc(cr, 0, 0, s * 0.6, 0, 2 * M_PI);
            cairo_clip(cr);
            cairo_rectangle(cr, -s * 0.3 + b * s * 0.4, -s, s * 0.18, 2 * s);
            setColor(cr, hex(0xf8c820));
            cairo_fill(cr);
            cairo_restore(cr);
        }
        // The dark head lies on the right and the pale tail on the left, both overlapping the ends
        // of the body ellipse.
        cairo_arc(cr, s * 0.62, 0, s * 0.25, 0, 2 * M_PI);
        setColor(cr, hex(0x1a1610));
        cairo_fill(cr);
        cairo_arc(cr, -s * 0.6, 0, s * 0.12, 0, 2 * M_PI);
        setColor(cr, hex(0xf8f0e0));
        cairo_fill(cr);
    });
}

// The flower is placed first, and the bird is then positioned relative to it, 200 to the left and
// 120 higher, so the two stay matched when the flower moves.
void hummingbirdScene(cairo_t* cr, Random& rng, int, int) {
    gardenBlur(cr, rng, hex(0x2a6a4a), hex(0x0a2a1a), {150, 100, 170});
    // A big red hibiscus with its long stamen, and the bird hovering at it.
    double fx = rng.range(300, 360), fy = 320, r = 110;
    for (int i = 0; i < 4; ++i) leaf(cr, fx + rng.range(-80, 80), fy + rng.range(60, 160), 90, rng.range(1.5, 4.5), hex(0x2a7a3a));
    drawRound(cr, fx, fy, [&] {
        // Five petals, 72 degrees apart. Each outline starts and ends at the centre, so they
        // overlap there and need no separate closing line.
        for (int k = 0; k < 5; ++k) {
            cairo_save(cr);
            cairo_rotate(cr, k * 2 * M_PI / 5 + 0.3);
            cairo_move_to(cr, 0, 0);
            cairo_curve_to(cr, r * 0.4, -r * 0.5, r * 1.1, -r * 0.45, r, 0);
            cairo_curve_to(cr, r * 1.1, r * 0.45, r * 0.4, r * 0.5, 0, 0);
            cairo_restore(cr);
            Pattern p(cairo_pattern_create_radial(0, 0, 0, 0, 0, r));
            addStops(p.get(), {{0, hex(0x7a0a1a)}, {0.35, hex(0xe8203a)}, {1, hex(0xff6a70)}});
            cairo_set_source(cr, p.get());
            cairo_fill(cr);
        }
        cairo_move_to(cr, 0, 0);
        // The stamen points up and to the left, towards the bird. The six dots of the loop below
        // start at its tip and step back to the right.
        cairo_line_to(cr, -r * 0.9, -r * 0.5);
        setColor(cr, hex(0xf0e0a0));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        for (int k = 0; k < 6; ++k) {
            cairo_arc(cr, -r * 0.9 + k * 4, -r * 0.5 - k * 2, 4, 0, 2 * M_PI);
            setColor(cr, hex(0xffd020));
            cairo_fill(cr);
        }
    });
    // The hummingbird: small body, long thin beak to the flower, blurred wings.
    double bx = fx - 200, by = fy - 120;
    // Three long translucent ellipses, 0.35 radians apart around the same shoulder, suggest
    // beating wings. Where all three overlap they cover about 1 - 0.65 * 0.65 * 0.65 = 0.73.
    for (int w = 0; w < 3; ++w) {
        cairo_save(cr);
        cairo_translate(cr, bx + 5, by - 10);
        cairo_rotate(cr, -1.9 + w * 0.35);
        cairo_scale(cr, 60, 12);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        setColor(cr, hex(0xc8e8e0), 0.35);
        cairo_fill(cr);
    }
    cairo_save(cr);
    cairo_translate(cr, bx, by);
    // The body leans by 0.5 radians, head end down. The offsets used for head, beak and tail were
    // chosen for this angle and do not follow if it changes.
    cairo_rotate(cr, 0.5);
    cairo_scale(cr, 34, 15);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    // Set after the restore, so the shading runs from the top to the bottom of the picture and not
    // along the leaning body.
    Pattern body(cairo_pattern_create_linear(bx, by - 20, bx, by + 20));
    addStops(body.get(), {{0, hex(0x30d080)}, {1, hex(0x0a5a5a)}});
    cairo_set_source(cr, body.get());
    cairo_fill(cr);
    drawRound(cr, bx + 28, by + 6, [&] {
        cairo_arc(cr, 0, 0, 12, 0, 2 * M_PI);
        setColor(cr, hex(0x20b070));
        cairo_fill(cr);
        cairo_arc(cr, 4, 2, 6, 0, M_PI);
        setColor(cr, hex(0xe02060));
        cairo_fill(cr);
        cairo_arc(cr, 4, -3, 2, 0, 2 * M_PI);
        setColor(cr, hex(0x101010));
        cairo_fill(cr);
    });
    // The beak starts inside the head, which has radius 12 around bx + 28, and ends at bx + 92,
    // just short of the stamen's tip at bx + 101.
    cairo_move_to(cr, bx + 38, by + 8);
    cairo_line_to(cr, bx + 92, by + 34);
    setColor(cr, hex(0x1a1a1a));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    cairo_move_to(cr, bx - 30, by - 14);
    cairo_line_to(cr, bx - 60, by - 30);
    cairo_line_to(cr, bx - 56, by - 8);
    cairo_close_path(cr);
    setColor(cr, hex(0x0a4a4a));
    cairo_fill(cr);
}

// The floor and the wood are one gradient; trunks are drawn over it, and flowers over their feet.
// Depth comes from size and height in the picture, not from any drawing order among the flowers.
void bluebellWoodScene(cairo_t* cr, Random& rng, int, int) {
    // Beech trunks in spring light, the floor a blue haze of bluebells thickening in front.
    fillVertical(cr, 0, 0, kSide, kSide, {{0, hex(0xd8f0a0)}, {0.45, hex(0x8ac060)}, {0.55, hex(0x6a70c0)}, {1, hex(0x3a3a9a)}});
    for (int i = 0; i < 30; ++i) glow(cr, rng.uniform() * kSide, rng.range(0, 220), rng.range(30, 70), hex(0xf0ffc0), 0.35);
    // Each pair is a horizontal position and a trunk width. The small random shift is added to the
    // position only.
    const double trunks[][2] = {{50, 34}, {160, 22}, {250, 14}, {330, 26}, {440, 40}, {210, 10}};
    for (const auto& t : trunks) {
        double x = t[0] + rng.range(-10, 10), w = t[1];
        Pattern p(cairo_pattern_create_linear(x - w / 2, 0, x + w / 2, 0));
        addStops(p.get(), {{0, hex(0xa8a8a0)}, {0.4, hex(0xd8d8d0)}, {1, hex(0x5a5a58)}});
        // Wider trunks also reach further down, so they seem nearer: a width of 40 ends at 420, a
        // width of 10 at 330.
        cairo_rectangle(cr, x - w / 2, 0, w, 300 + w * 3);
        cairo_set_source(cr, p.get());
        cairo_fill(cr);
    }
    for (int i = 0; i < 500; ++i) {
        // One draw sets height, size and, in the next line, brightness. At t = 0 a flower is at
        // 270 with size 2, at t = 1 it is at 520 with size 11.
        double t = rng.uniform(), x = rng.uniform() * kSide, y = 270 + t * 250, s = 2 + 9 * t * t;
        Rgb c = hsv(rng.range(230, 255), 0.6, 0.7 + 0.3 * t);
        // About three in ten flowers lie near enough to be drawn as four hanging bells on a stalk.
        // The rest become translucent dots, which blend into a haze.
        if (t > 0.7) {
            stalk(cr, x, y, x + s * 0.3, y + s * 3, 1.5, hex(0x3a7a3a));
            for (int k = 0; k < 4; ++k) bell(cr, x + k * s * 0.5, y + k * s * 0.6, s, c, -0.3);
        } else {
            drawRound(cr, x, y, [&] { cairo_arc(cr, 0, 0, s * 0.6, 0, 2 * M_PI); setColor(cr, c, 0.8); cairo_fill(cr); });
        }
    }
}

// The room and its blurred lights come first, then sill, pot, leaves, stem and blossoms. The pot,
// the leaves and the flowers are all offsets from px, so one number moves the whole plant.
void orchidScene(cairo_t* cr, Random& rng, int, int) {
    // A white moth orchid in a blue pot on a sill, a dark room behind.
    fillVertical(cr, 0, 0, kSide, kSide, {{0, hex(0x2a2a3a)}, {1, hex(0x4a3a3a)}});
    bokeh(cr, rng, 14, {30, 40, 200}, 0.6);
    cairo_rectangle(cr, 0, 420, kSide, 92);
    setColor(cr, hex(0xa87a50));
    cairo_fill(cr);
    // A lighter strip of 8 along the top makes the front edge of the sill catch the light.
    cairo_rectangle(cr, 0, 420, kSide, 8);
    setColor(cr, hex(0xd0a070));
    cairo_fill(cr);
    double px = rng.range(200, 260);
    cairo_move_to(cr, px - 60, 330);
    cairo_line_to(cr, px + 60, 330);
    cairo_line_to(cr, px + 45, 430);
    // The pot ends 10 below the top of the sill, so it stands on the surface and not on its edge.
    cairo_line_to(cr, px - 45, 430);
    cairo_close_path(cr);
    Pattern pot(cairo_pattern_create_linear(px - 60, 0, px + 60, 0));
    addStops(pot.get(), {{0, hex(0x6ab0e0)}, {1, hex(0x1a4a7a)}});
    cairo_set_source(cr, pot.get());
    cairo_fill(cr);
    // Three leaves, pointing to the left, upwards and to the right. They are drawn after the pot
    // and so hang over its rim.
    for (int k = 0; k < 3; ++k) leaf(cr, px + (k - 1) * 30, 335, 90, M_PI * (k == 0 ? 1.05 : k == 1 ? 1.6 : -0.05), hex(0x2a7a3a));
    cairo_move_to(cr, px, 330);
    cairo_curve_to(cr, px + 10, 200, px + 60, 100, px + 160, 90);
    setColor(cr, hex(0x4a6a3a));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    for (int i = 0; i < 5; ++i) {
        // The blossoms follow their own formula, which runs close to the stem but is not taken
        // from its curve. The first is at px + 23.5 and about 260, the last near px + 154 and 114,
        // while the radius shrinks from 34 to 22 towards the tip.
        double t = 0.3 + i * 0.17, x = px + 10 + 150 * t * t, y = 330 - 240 * t + 20 * t * t, r = 34 - i * 3;
        drawRound(cr, x, y, [&] {
            for (int k = 0; k < 5; ++k) {
                double a = k * 2 * M_PI / 5 - M_PI / 2;
                cairo_save(cr);
                cairo_rotate(cr, a);
                cairo_scale(cr, r, r * (k % 2 ? 0.7 : 0.9));
                // The ellipse is centred at 0.55 with the same radius, so each petal begins at the
                // flower's centre and reaches 1.1 times r. Odd petals are narrower.
                cairo_arc(cr, 0.55, 0, 0.55, 0, 2 * M_PI);
                cairo_restore(cr);
                setColor(cr, hex(0xfcf4ff));
                cairo_fill(cr);
            }
            cairo_arc(cr, 0, r * 0.15, r * 0.28, 0, 2 * M_PI);
            setColor(cr, hex(0xd83a8a));
            cairo_fill(cr);
            cairo_arc(cr, 0, 0, r * 0.1, 0, 2 * M_PI);
            setColor(cr, hex(0xffd040));
            cairo_fill(cr);
        });
    }
}

// Sky and lights, the stalk, the round seed head, then loose seeds and grass. The seed head and
// the drifting seeds are drawn by the same lambda, with a long shaft for one and a short shaft for
// the other.
void dandelionScene(cairo_t* cr, Random& rng, int, int) {
    fillVertical(cr, 0, 0, kSide, kSide, {{0, hex(0x1a3a6a)}, {0.7, hex(0xe89050)}, {1, hex(0x5a3a20)}});
    bokeh(cr, rng, 20, {30, 45, 200}, 0.9);
    // The seed clock against the evening sky, seeds drifting off it.
    double x = rng.range(200, 260), y = rng.range(200, 240), r = 110;
    stalk(cr, x, y, x + 30, 512, 5, hex(0x4a6a2a));
    // Draws one seed from its foot outwards at angle a: a faint shaft, then a fan of hairs at its
    // end. It works in picture coordinates, so it applies kRound to the vertical parts itself,
    // which keeps the ball in step with the disc drawn by drawRound.
    auto seed = [&](double sx, double sy, double a, double len) {
        cairo_move_to(cr, sx, sy);
        cairo_line_to(cr, sx + std::cos(a) * len, sy + std::sin(a) * len * kRound);
        setColor(cr, hex(0xf8f4e8), 0.7);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        // Seven hairs, spread up to 0.54 radians to each side of the shaft, each a quarter of its
        // length. They are gathered into one path, and the stroke below uses the width still set
        // for the shaft.
        for (int k = -3; k <= 3; ++k) {
            double b = a + k * 0.18;
            cairo_move_to(cr, sx + std::cos(a) * len, sy + std::sin(a) * len * kRound);
            cairo_line_to(cr, sx + std::cos(a) * len + std::cos(b) * len * 0.25, sy + (std::sin(a) * len + std::sin(b) * len * 0.25) * kRound);
        }
        setColor(cr, hex(0xffffff), 0.85);
        cairo_stroke(cr);
    };
    // All shafts start at the centre, with lengths between 75 and 100 percent of the radius, which
    // gives the ball a soft rim.
    for (int i = 0; i < 160; ++i) seed(x, y, rng.range(0, 2 * M_PI), r * rng.range(0.75, 1.0));
    // Drawn after the seeds to cover the knot where the 160 shafts meet.
    drawRound(cr, x, y, [&] { cairo_arc(cr, 0, 0, 12, 0, 2 * M_PI); setColor(cr, hex(0x8a7a50)); cairo_fill(cr); });
    for (int i = 0; i < 12; ++i) {
        // The lower bound follows the seed head, at most 260 + 80 = 340, so it stays below 500.
        // The seeds are therefore always to the right of the clock's centre.
        double sx = rng.range(x + 80, 500), sy = rng.range(40, 300);
        // Angles between -2.5 and -0.6 all point upwards, so the loose seeds float with their
        // hairs on top.
        seed(sx, sy, rng.range(-2.5, -0.6), 22);
    }
    for (int i = 0; i < 40; ++i) {
        double gx = rng.uniform() * kSide;
        cairo_move_to(cr, gx, 512);
        // The blades start exactly at the bottom edge and are drawn last, so they stand in front
        // of the stalk.
        cairo_line_to(cr, gx + rng.range(-15, 15), 512 - rng.range(30, 90));
        setColor(cr, hex(0x2a3a14));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
}

// All parts are placed from the window's rectangle. Flowers are drawn after the box and its
// leaves, so that they spill over its upper edge.
void windowBoxScene(cairo_t* cr, Random& rng, int, int) {
    // A cream house wall with blue shutters, a window box spilling red geraniums.
    fillVertical(cr, 0, 0, kSide, kSide, {{0, hex(0xf4e4c0)}, {1, hex(0xd8c098)}});
    for (int i = 0; i < 40; ++i) glow(cr, rng.uniform() * kSide, rng.uniform() * kSide, rng.range(20, 60), hex(0xb09870), 0.2);
    const double wx = 140, wy = 80, ww = 230, wh = 250;
    cairo_rectangle(cr, wx, wy, ww, wh);
    setColor(cr, hex(0x2a3a4a));
    cairo_fill(cr);
    // The inner rectangle is 10 smaller on every side, which leaves the dark one visible as a
    // frame. The bars that follow cross the frame as well as the glass.
    cairo_rectangle(cr, wx + 10, wy + 10, ww - 20, wh - 20);
    Pattern glass(cairo_pattern_create_linear(wx, wy, wx + ww, wy + wh));
    addStops(glass.get(), {{0, hex(0x9ac8e8)}, {0.5, hex(0x3a5a7a)}, {1, hex(0x6a8aa8)}});
    cairo_set_source(cr, glass.get());
    cairo_fill(cr);
    cairo_rectangle(cr, wx + ww / 2 - 4, wy, 8, wh);
    cairo_rectangle(cr, wx, wy + wh / 2 - 4, ww, 8);
    setColor(cr, hex(0xf8f8f0));
    cairo_fill(cr);
    for (int s = -1; s <= 1; s += 2) {
        // The shutters are 84 wide and stand 6 away from the window on both sides: the left one
        // runs from 50 to 134 beside an edge at 140, the right one starts at 376 beside an edge at
        // 370.
        double sx = s < 0 ? wx - 90 : wx + ww + 6;
        cairo_rectangle(cr, sx, wy - 6, 84, wh + 12);
        setColor(cr, hex(0x2a6ab0));
        cairo_fill(cr);
        // Twelve slats 21 apart run from 86 to 321, inside a shutter that reaches from 74 to 336.
        // All are filled together after the loop.
        for (int k = 0; k < 12; ++k) {
            cairo_rectangle(cr, sx + 8, wy + 6 + k * 21, 68, 4);
        }
        setColor(cr, hex(0x1a4a8a));
        cairo_fill(cr);
    }
    cairo_rectangle(cr, wx - 30, wy + wh + 40, ww + 60, 60);
    setColor(cr, hex(0x8a5a30));
    cairo_fill(cr);
    for (int i = 0; i < 16; ++i) leaf(cr, wx - 20 + i * 18, wy + wh + 44, rng.range(30, 50), rng.range(3.4, 6.0), hex(0x3a8a3a));
    // Nine clusters, 32 apart, of seven small flowers each. The hue range up to 365 crosses the
    // end of the colour circle to stay around pure red.
    for (int i = 0; i < 9; ++i) {
        double x = wx - 10 + i * 32 + rng.range(-8, 8), y = wy + wh + 10 + rng.range(-25, 15);
        for (int k = 0; k < 7; ++k)
            flower(cr, x + rng.range(-14, 14), y + rng.range(-12, 12), rng.range(6, 9), 5, hsv(rng.range(350, 365), 0.85, 0.95), hex(0xffe0e0), rng.range(0, 6));
    }
    // Angles from 1.2 to 2.0 lie around straight down, so these leaves trail over the lower edge
    // of the box.
    for (int i = 0; i < 5; ++i) leaf(cr, wx + rng.range(0, ww), wy + wh + 100, rng.range(40, 70), rng.range(1.2, 2.0), hex(0x3a7a2a));
}

// The glass roof is a grid of white lines, with plants in two rows of pots in front of it. The
// front row is larger and has one pot less, which gives the depth.
void greenhouseScene(cairo_t* cr, Random& rng, int, int) {
    // Inside a glasshouse: white glazing bars overhead, benches of potted plants, a fern.
    fillVertical(cr, 0, 0, kSide, kSide, {{0, hex(0xe8f8f0)}, {0.6, hex(0xa8d0b8)}, {1, hex(0x5a6a50)}});
    for (int i = 0; i < 9; ++i) {
        // The sloping bars fan out from one point above the picture to ends 115 apart, the outer
        // ones beyond both sides. Together with the level bars they are stroked once, after both
        // loops.
        cairo_move_to(cr, 256, -60);
        cairo_line_to(cr, -200 + i * 115, 300);
    }
    for (int j = 0; j < 5; ++j) {
        cairo_move_to(cr, 0, 30 + j * 55);
        cairo_line_to(cr, kSide, 30 + j * 55);
    }
    setColor(cr, hex(0xffffff), 0.9);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // Panes catch the light differently; climbers hang from the roof.
    for (int i = 0; i < 40; ++i) glow(cr, rng.uniform() * kSide, rng.range(0, 300), rng.range(20, 50), rng.chance(0.5) ? hex(0x5a9a7a) : hex(0xffffff), 0.35);
    for (int i = 0; i < 8; ++i) {
        double x = rng.range(20, 490), len = rng.range(60, 180);
        stalk(cr, x, 0, x + rng.range(-20, 20), len, 2, hex(0x3a7a3a));
        // Six leaves are spaced along the climber from the roof to five sixths of its length, so
        // the thin end stays bare.
        for (int k = 0; k < 6; ++k) leaf(cr, x + rng.range(-8, 8), len * k / 6.0, rng.range(12, 22), rng.range(0, 6.28), hsv(rng.range(90, 130), 0.6, 0.5));
    }
    for (int row = 0; row < 2; ++row) {
        double y = 330 + row * 110;
        cairo_rectangle(cr, 0, y, kSide, 14);
        setColor(cr, hex(0x8a6a4a));
        cairo_fill(cr);
        // Seven pots at the back and six in front, spread evenly over the width. The size grows
        // from 26 to 36 with the row, and the rim lies one size above the bench.
        for (int i = 0; i < 7 - row; ++i) {
            double x = 40 + i * (kSide / (7 - row)) + rng.range(-10, 10), s = 26 + row * 10;
            cairo_move_to(cr, x - s * 0.6, y - s);
            cairo_line_to(cr, x + s * 0.6, y - s);
            cairo_line_to(cr, x + s * 0.45, y);
            cairo_line_to(cr, x - s * 0.45, y);
            cairo_close_path(cr);
            setColor(cr, hex(0xc8643a));
            cairo_fill(cr);
            // The leaves start at the rim and point between left and right through upwards. They
            // are drawn after the pot, so no stem is needed to join them.
            for (int k = 0; k < 6; ++k) leaf(cr, x, y - s, s * rng.range(0.8, 1.4), rng.range(3.6, 5.8), hsv(rng.range(90, 140), 0.6, rng.range(0.4, 0.7)));
            // Six in ten pots get a flower, one pot size above the rim. The other pots show leaves
            // only.
            if (rng.chance(0.6)) flower(cr, x, y - s * 2, s * 0.35, 5, hsv(rng.pick(std::vector<double>{0, 50, 300, 30}), 0.7, 1), hex(0xffe080), 0);
        }
    }
    // The fern is twelve fronds from one point near the right edge, at angles from nearly level
    // left to straight up.
    for (int k = 0; k < 12; ++k) leaf(cr, 470, 300, rng.range(80, 140), rng.range(3.3, 4.7), hex(0x2a7a2a));
}

// Door, knob and panels are fixed; the wreath is a ring of leaves with flowers scattered along the
// same circle. The ring is computed point by point, so each position applies kRound to its
// vertical part.
void wreathScene(cairo_t* cr, Random& rng, int, int) {
    // A wreath of flowers and leaves hung on a dark green door.
    fillVertical(cr, 0, 0, kSide, kSide, {{0, hex(0x1a4a3a)}, {1, hex(0x0a2a20)}});
    for (int k = 0; k < 3; ++k) {
        cairo_rectangle(cr, 50 + k * 140, 30, 120, 452);
        setColor(cr, hex(0x2a5a48));
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
    }
    drawRound(cr, 430, 300, [&] { cairo_arc(cr, 0, 0, 14, 0, 2 * M_PI); setColor(cr, hex(0xd8b050)); cairo_fill(cr); });
    const double cx = 256, cy = 250, R = 150;
    // Sixty leaves, 6 degrees apart. Each is turned by 0.6 to 2.4 radians from the outward
    // direction, centred near a quarter turn, so the leaves lie along the ring instead of sticking
    // out.
    for (int i = 0; i < 60; ++i) {
        double a = i * 2 * M_PI / 60;
        leaf(cr, cx + std::cos(a) * R, cy + std::sin(a) * R * kRound, rng.range(30, 46), a + rng.range(0.6, 2.4), hsv(rng.range(90, 130), 0.6, rng.range(0.35, 0.6)));
    }
    for (int i = 0; i < 22; ++i) {
        // Flowers are placed at random angles within 20 of the circle, so they may overlap and
        // leave gaps, which keeps the wreath from looking stamped.
        double a = rng.range(0, 2 * M_PI), d = R + rng.range(-20, 20);
        double x = cx + std::cos(a) * d, y = cy + std::sin(a) * d * kRound;
        // The three kinds take turns: of 22 flowers, eight are roses and seven each are daisies
        // and small blossoms.
        int kind = i % 3;
        if (kind == 0) drawRound(cr, x, y, [&] { rose(cr, 0, 0, rng.range(14, 22), hsv(rng.range(340, 360), 0.7, 0.9), rng.range(0, 6)); });
        else if (kind == 1) daisy(cr, x, y, rng.range(12, 18), hex(0xffffff), hex(0xffc020), rng.range(0, 6));
        else flower(cr, x, y, rng.range(8, 12), 5, hex(0xf0c0e0), hex(0xa03a7a), rng.range(0, 6));
    }
    // The ribbon bow at the top.
    for (int s = -1; s <= 1; s += 2) {
        // Each side of the bow has two sub-paths, a loop that returns to the knot and a narrow
        // tail. The knot is the top of the ring, so R and kRound appear here again and must match
        // the wreath.
        cairo_move_to(cr, cx, cy - R * kRound);
        cairo_curve_to(cr, cx + s * 60, cy - R * kRound - 50, cx + s * 70, cy - R * kRound + 20, cx, cy - R * kRound);
        cairo_move_to(cr, cx, cy - R * kRound);
        cairo_line_to(cr, cx + s * 30, cy - R * kRound + 80);
        cairo_line_to(cr, cx + s * 14, cy - R * kRound + 80);
        cairo_close_path(cr);
    }
    setColor(cr, hex(0xd82a3a));
    cairo_fill(cr);
}

void paperBouquetScene(cairo_t* cr, Random& rng, int, int) {
    // A bunch of tulips, roses and daisies wrapped in brown paper, lying on a pale table.
    // A blue gingham tablecloth, its checks running at a slant.
    fillVertical(cr, 0, 0, kSide, kSide, {{0, hex(0xf4f4f8)}, {1, hex(0xc8ccd8)}});
    cairo_save(cr);
    // The whole grid is turned by 0.18 radians. The stripes begin at -200 and are 900 long, with
    // some to spare on each side, so the turned corners still cover the cloth.
    cairo_rotate(cr, 0.18);
    for (int i = -4; i < 14; ++i) {
        cairo_rectangle(cr, i * 48, -200, 24, 900);
        cairo_rectangle(cr, -200, i * 48, 900, 24);
    }
    cairo_restore(cr);
    // All stripes are in one path and filled once, so the crossings get the same opacity of 0.35
    // as the single stripes and no darker squares appear.
    setColor(cr, hex(0x3a6ac8), 0.35);
    cairo_fill(cr);
    for (int i = 0; i < 14; ++i) glow(cr, rng.uniform() * kSide, rng.uniform() * kSide, rng.range(30, 80), hex(0x1a2a5a), 0.2);
    // The point where the stems meet. Flowers fan out from it, and the paper and the ribbon are
    // drawn relative to it.
    const double bx = 160, by = 420;
    for (int i = 0; i < 12; ++i) {
        // The fan turns from -0.9 to -0.02 radians in steps of 0.08. The jitter of 0.04 is half a
        // step, so neighbouring stems keep their order. At -0.9 and length 230 the head is at
        // about 303, 240.
        double a = -0.9 + i * 0.08 + rng.range(-0.04, 0.04), len = rng.range(230, 320);
        double x = bx + std::cos(a) * len, y = by + std::sin(a) * len;
        stalk(cr, bx, by, x, y, 3, hex(0x3a7a2a));
        int kind = i % 3;
        if (kind == 0) tulipHead(cr, x, y, rng.range(22, 30), hsv(rng.pick(std::vector<double>{0, 330, 45}), 0.8, 0.95));
        else if (kind == 1) drawRound(cr, x, y, [&] { rose(cr, 0, 0, rng.range(20, 28), hsv(rng.range(340, 360), 0.6, 0.95), rng.range(0, 6)); });
        else daisy(cr, x, y, rng.range(18, 26), hex(0xffffff), hex(0xffc020), rng.range(0, 6));
    }
    // The paper is a triangle painted after the flowers, so it hides the lower stems and their
    // meeting point while the heads look out above it.
    cairo_move_to(cr, bx - 80, by - 110);
    cairo_line_to(cr, bx + 150, by - 200);
    cairo_line_to(cr, bx + 40, by + 60);
    cairo_close_path(cr);
    Pattern paper(cairo_pattern_create_linear(bx - 80, by - 110, bx + 150, by));
    addStops(paper.get(), {{0, hex(0xd8b078)}, {1, hex(0x8a6a40)}});
    cairo_set_source(cr, paper.get());
    cairo_fill(cr);
    cairo_move_to(cr, bx - 20, by - 60);
    cairo_line_to(cr, bx + 80, by - 100);
    setColor(cr, hex(0xe8e0d0));
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    // Four short stems come out again below the paper, as if the hidden ones ran on through it.
    for (int i = 0; i < 4; ++i) stalk(cr, bx + 40, by + 40, bx + 10 + i * 10, 512, 3, hex(0x3a7a2a));
}

// The hour is fixed and not taken from a variant. Basket and chains hang from the middle of the
// picture, and each trailing stem carries three pairs of bells.
void fuchsiaBasketScene(cairo_t* cr, Random& rng, int, int) {
    Daylight light = daylight(Hour::Morning);
    skyFor(cr, light, 512, 420, 80, 24, 0.5, rng);
    // A hanging basket on its chains in front of a brick wall, pink and violet fuchsias
    // dangling from its trailing stems.
    cairo_rectangle(cr, 0, 330, kSide, 182);
    setColor(cr, hex(0xa84a30));
    cairo_fill(cr);
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 9; ++c) {
            // Bricks of 56 by 20 on a grid of 60 by 24 leave joints of 4, in which the rectangle
            // painted before shows as mortar. Odd rows are shifted by 30, half a brick.
            cairo_rectangle(cr, c * 60 + (r % 2) * 30 - 30, 332 + r * 24, 56, 20);
            setColor(cr, hsv(rng.range(8, 18), 0.6, rng.range(0.5, 0.7)));
            cairo_fill(cr);
        }
    const double bx = 256, by = 220;
    // Three chains spread from one point at the top edge to the left, the middle and the right of
    // the basket.
    for (int s = -1; s <= 1; ++s) {
        cairo_move_to(cr, bx, 0);
        cairo_line_to(cr, bx + s * 80, by - 20);
    }
    setColor(cr, hex(0x3a3a3a));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    drawRound(cr, bx, by, [&] {
        // The angles from 0 to pi give the lower half of the circle; closing the path draws the
        // flat upper rim.
        cairo_arc(cr, 0, 0, 90, 0, M_PI);
        cairo_close_path(cr);
        setColor(cr, hex(0x6a4a2a));
        cairo_fill(cr);
    });
    for (int i = 0; i < 12; ++i) leaf(cr, bx + rng.range(-90, 90), by - 5, rng.range(25, 40), rng.range(3.6, 5.8), hex(0x3a7a2a));
    for (int i = 0; i < 10; ++i) {
        // Ten stems start 22 apart, slightly beyond both sides of the basket, and hang down by
        // different lengths. They are drawn after the basket and so fall in front of it.
        double x0 = bx - 100 + i * 22, len = rng.range(60, 200);
        stalk(cr, x0, by + 10, x0 + rng.range(-20, 20), by + len, 2, hex(0x5a3a2a));
        for (int k = 0; k < 3; ++k) {
            // The bells sit at 0, one third and two thirds of the stem's length, so a longer stem
            // spaces them further apart. With a length of 60 they are 20 apart.
            double y = by + 20 + k * len / 3;
            bell(cr, x0 + rng.range(-8, 8), y, 16, hex(0xe02a8a), rng.range(-0.3, 0.3));
            // The smaller violet bell starts 12 lower than a pink one of size 16, so its lower
            // half shows beneath the hem, as the inner petals of a fuchsia do.
            bell(cr, x0 + rng.range(-4, 4), y + 12, 8, hex(0x7a2ac8), 0);
        }
    }
}

// The wall covers everything from 100 down, so only a strip of the sky stays visible. Each plant
// has one colour and stands in front of the wall and window.
void hollyhockScene(cairo_t* cr, Random& rng, int, int) {
    Daylight light = daylight(Hour::Noon);
    skyFor(cr, light, 140, 420, 50, 20, 0.4, rng);
    // A whitewashed cottage wall with a small window, tall hollyhocks in front of it.
    cairo_rectangle(cr, 0, 100, kSide, 412);
    setColor(cr, hex(0xf4f0e4));
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 100, kSide, 30);
    setColor(cr, hex(0x5a4a3a));
    cairo_fill(cr);
    cairo_rectangle(cr, 300, 190, 120, 110);
    setColor(cr, hex(0x3a5a3a));
    cairo_fill(cr);
    cairo_rectangle(cr, 310, 200, 100, 90);
    setColor(cr, hex(0x9ab8c8));
    cairo_fill(cr);
    fillVertical(cr, 0, 460, kSide, 52, {{0, hex(0x6a9a3a)}, {1, hex(0x2a4a1a)}});
    const double hues[] = {340, 0, 320, 50, 290};
    for (int i = 0; i < 6; ++i) {
        double x = 40 + i * 85 + rng.range(-15, 15), top = rng.range(140, 240);
        stalk(cr, x, 512, x + rng.range(-10, 10), top, 5, hex(0x3a6a2a));
        for (int k = 0; k < 4; ++k) leaf(cr, x, 480 - k * 40, rng.range(30, 45), k % 2 ? 0.2 : 2.9, hex(0x4a7a2a));
        // There are five hues for six plants, so the last plant repeats the colour of the first.
        Rgb c = hsv(hues[i % 5], 0.55, 0.95);
        // Flowers are set every 28 from the top of the stalk down to 420, and they grow by 1 for
        // every 25 units of height: 10 at the tip and about 20 at 250 below it. A taller plant
        // therefore gets more flowers, and the lower stalk is left to the leaves.
        for (double y = top; y < 420; y += 28) {
            double r = 10 + (y - top) / 25;
            flower(cr, x + rng.range(-6, 6), y, r, 5, c, shade(c, -0.5), rng.range(0, 6));
        }
    }
    bee(cr, rng.range(100, 400), rng.range(150, 300), 12);
}

void magnoliaScene(cairo_t* cr, Random& rng, int, int) {
    // A magnolia branch against a clear spring sky: big cup-shaped pink and white flowers.
    fillVertical(cr, 0, 0, kSide, kSide, {{0, hex(0x3a7ad0)}, {1, hex(0xb8d8f0)}});
    // The main branch and two side branches are separate sub-paths, stroked together with one
    // width.
    cairo_move_to(cr, -10, 420);
    cairo_curve_to(cr, 120, 380, 200, 300, 300, 260);
    cairo_curve_to(cr, 380, 230, 450, 140, 520, 100);
    cairo_move_to(cr, 200, 320);
    cairo_curve_to(cr, 220, 220, 180, 150, 150, 60);
    cairo_move_to(cr, 330, 250);
    cairo_curve_to(cr, 380, 300, 430, 330, 520, 340);
    setColor(cr, hex(0x3a2a28));
    cairo_set_line_width(cr, 10);
    cairo_stroke(cr);
    // Hand-picked positions on or near the branches; the first, for example, is the end of the
    // upward branch. If the curves above are changed, these need to move with them.
    const double spots[][2] = {{150, 60}, {300, 250}, {470, 120}, {440, 330}, {90, 400}, {200, 180}, {380, 200}};
    for (const auto& s : spots) {
        double x = s[0] + rng.range(-10, 10), y = s[1] + rng.range(-10, 10), r = rng.range(40, 56);
        drawRound(cr, x, y, [&] {
            for (int k = 0; k < 6; ++k) {
                // Six petals fan out to 0.8 radians on each side of straight up. The outline
                // itself points upwards, so the rotation adds a quarter turn back to the angle.
                double a = -M_PI / 2 + (k - 2.5) * 0.32;
                cairo_save(cr);
                cairo_rotate(cr, a + M_PI / 2);
                cairo_move_to(cr, 0, r * 0.2);
                cairo_curve_to(cr, -r * 0.45, -r * 0.2, -r * 0.3, -r * 0.9, 0, -r);
                cairo_curve_to(cr, r * 0.3, -r * 0.9, r * 0.45, -r * 0.2, 0, r * 0.2);
                cairo_restore(cr);
                // Created after the rotation is undone, so all petals share one upright gradient,
                // dark at the base and nearly white at the tips.
                Pattern p(cairo_pattern_create_linear(0, r * 0.2, 0, -r));
                addStops(p.get(), {{0, hex(0xc02a7a)}, {0.6, hex(0xf0a0c8)}, {1, hex(0xfff4f8)}});
                cairo_set_source(cr, p.get());
                cairo_fill(cr);
            }
        });
    }
}

// The tunnel is seven arches drawn from the far end to the near one, with clusters hanging from
// each. Every measure of an arch comes from a single depth factor.
void wisteriaScene(cairo_t* cr, Random& rng, int, int) {
    // A tunnel of wisteria over a path: violet clusters hang from the arches and lead the eye
    // down to bright daylight at the far end.
    fillVertical(cr, 0, 0, kSide, kSide, {{0, hex(0x3a2a4a)}, {0.5, hex(0x6a5a7a)}, {1, hex(0x5a4a3a)}});
    drawRound(cr, 256, 300, [&] { glow(cr, 0, 0, 120, hex(0xfff8e0), 0.9); });
    // The path narrows from 328 at the bottom to 52 at the height where the bright end of the
    // tunnel lies.
    cairo_move_to(cr, 230, 300);
    cairo_line_to(cr, 282, 300);
    cairo_line_to(cr, 420, 512);
    cairo_line_to(cr, 92, 512);
    cairo_close_path(cr);
    setColor(cr, hex(0xc8b090));
    cairo_fill(cr);
    for (int a = 6; a >= 0; --a) {
        // Each arch further back shrinks by 0.72. The nearest has t = 1, with radius 260 and its
        // foot at 520; the farthest has t of about 0.14, radius 62 and its foot near 331. Constant
        // parts keep the far arches from vanishing.
        double t = std::pow(0.72, a), w = 30 + 230 * t, h = 40 + 300 * t, y = 300 + 220 * t;
        drawRound(cr, 256, y - h, [&] {
            cairo_arc(cr, 0, 0, w, M_PI, 2 * M_PI);
            setColor(cr, hex(0x3a2a20));
            cairo_set_line_width(cr, 2 + 6 * t);
            cairo_stroke(cr);
        });
        for (int k = 0; k < 14; ++k) {
            // The clusters hang from the middle of 14 equal parts of the half circle, so none sits
            // at the very ends. As the points are computed outside drawRound, the vertical part is
            // multiplied by kRound to stay on the arch.
            double ang = M_PI + (k + 0.5) * M_PI / 14, x = 256 + std::cos(ang) * w, yy = y - h + std::sin(ang) * w * kRound;
            double len = (20 + 80 * t) * rng.range(0.7, 1.2);
            for (int p = 0; p < 8; ++p) {
                // Eight discs hang one below the other and shrink from full size to one eighth,
                // which forms the tapering shape of the cluster.
                double py = yy + p * len / 8, pr = (1 - p / 8.0) * (3 + 9 * t);
                // The sideways scatter is scaled by the depth factor, up to 6 for the nearest
                // arch, so far clusters stay narrow.
                drawRound(cr, x + rng.range(-2, 2) * t * 3, py, [&] {
                    cairo_arc(cr, 0, 0, pr, 0, 2 * M_PI);
                    setColor(cr, hsv(rng.range(265, 285), 0.45, 0.95 - p * 0.03));
                    cairo_fill(cr);
                });
            }
        }
    }
}

// Soil and seedlings are laid over the whole bed first, and the can is painted on top, hiding the
// plants beneath it. Spout, handle and water are offsets from the can's centre.
void seedlingsScene(cairo_t* cr, Random& rng, int, int) {
    // A green watering can on dark soil among rows of young seedlings and a trowel.
    fillVertical(cr, 0, 0, kSide, kSide, {{0, hex(0x4a3020)}, {1, hex(0x2a1a10)}});
    for (int i = 0; i < 300; ++i) {
        cairo_arc(cr, rng.uniform() * kSide, rng.uniform() * kSide, rng.range(1, 3), 0, 2 * M_PI);
        setColor(cr, rng.chance(0.5) ? hex(0x6a4a30) : hex(0x1a1008), 0.8);
        cairo_fill(cr);
    }
    for (int row = 0; row < 5; ++row) {
        for (int i = 0; i < 9; ++i) {
            // Rows are 100 apart and the plants in them 56. Odd rows are shifted by 28, half the
            // spacing.
            double x = 30 + i * 56 + (row % 2) * 28, y = 80 + row * 100, s = rng.range(14, 24);
            stalk(cr, x, y, x, y - s, 2, hex(0x7ac040));
            // The two leaves start at the tip of the stem and point up to the left and up to the
            // right.
            leaf(cr, x, y - s, s, 3.6, hex(0x8ad050));
            leaf(cr, x, y - s, s, 5.8, hex(0x7ac040));
        }
    }
    double cx = rng.range(280, 330), cy = 300;
    cairo_move_to(cr, cx - 70, cy - 60);
    cairo_line_to(cr, cx + 70, cy - 60);
    cairo_line_to(cr, cx + 80, cy + 60);
    cairo_line_to(cr, cx - 80, cy + 60);
    cairo_close_path(cr);
    Pattern can(cairo_pattern_create_linear(cx - 80, 0, cx + 80, 0));
    addStops(can.get(), {{0, hex(0x5ac080)}, {1, hex(0x1a6a3a)}});
    cairo_set_source(cr, can.get());
    cairo_fill(cr);
    // The spout starts inside the body, low on the left, and rises away from it. The disc drawn
    // next covers its open end.
    cairo_move_to(cr, cx - 75, cy + 30);
    cairo_line_to(cr, cx - 190, cy - 80);
    setColor(cr, hex(0x2a8a50));
    cairo_set_line_width(cr, 12);
    cairo_stroke(cr);
    drawRound(cr, cx - 195, cy - 86, [&] { cairo_arc(cr, 0, 0, 16, 0, 2 * M_PI); setColor(cr, hex(0x2a8a50)); cairo_fill(cr); });
    drawRound(cr, cx, cy - 60, [&] { cairo_arc(cr, 0, 0, 60, M_PI, 2 * M_PI); setColor(cr, hex(0x1a5a30)); cairo_set_line_width(cr, 10); cairo_stroke(cr); });
    for (int i = 0; i < 20; ++i) {
        // dx spreads the drops sideways, and dy is how far each has fallen. The term with 0.3
        // moves a drop left as it falls, by 36 at the lowest, so the water follows a slanting
        // line. All drops are stroked together afterwards.
        double dx = rng.range(-30, 30), dy = rng.range(0, 120);
        cairo_move_to(cr, cx - 200 + dx * 0.5 - dy * 0.3, cy - 80 + dy);
        cairo_line_to(cr, cx - 204 + dx * 0.5 - dy * 0.3, cy - 70 + dy);
    }
    setColor(cr, hex(0xa0d8ff), 0.8);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_move_to(cr, 60, 470);
    cairo_line_to(cr, 170, 430);
    setColor(cr, hex(0xa87a40));
    cairo_set_line_width(cr, 10);
    cairo_stroke(cr);
    // The blade begins where the handle line ended, a little above and below it, so the two look
    // joined.
    cairo_move_to(cr, 170, 420);
    cairo_line_to(cr, 240, 390);
    cairo_line_to(cr, 200, 450);
    cairo_close_path(cr);
    setColor(cr, hex(0xb8b8c0));
    cairo_fill(cr);
}

// The hedge is drawn to 260, and the snow line near 270 is filled over its lower leaves. Flowers
// and robin stand on the snow and so come after it.
void snowdropScene(cairo_t* cr, Random& rng, int, int) {
    // Snowdrops pushing through the snow at the foot of a dark hedge, a robin beside them.
    fillVertical(cr, 0, 0, kSide, 260, {{0, hex(0x1a2a1a)}, {1, hex(0x3a4a3a)}});
    for (int i = 0; i < 60; ++i) leaf(cr, rng.uniform() * kSide, rng.range(0, 260), rng.range(20, 40), rng.range(0, 6.28), hsv(rng.range(100, 140), 0.5, rng.range(0.15, 0.35)));
    auto snow = rollingLine(rng, kSide, 32, 270, 16, 3);
    fillRidge(cr, snow, kSide, kSide, true, hex(0xffffff), hex(0xb8c8e0));
    for (int i = 0; i < 12; ++i) {
        double x = rng.range(30, 480), base = rng.range(330, 490), h = rng.range(60, 120);
        stalk(cr, x, base, x + 6, base - h, 3, hex(0x3a8a4a));
        leaf(cr, x, base, h * 0.6, 4.5, hex(0x4a9a5a));
        cairo_move_to(cr, x + 6, base - h);
        // The stalk's tip bends over in a small hook. The curve ends at x + 20 and base - h + 10,
        // and the bell is hung from exactly that point, so both have to change together.
        cairo_curve_to(cr, x + 16, base - h - 6, x + 20, base - h + 4, x + 20, base - h + 10);
        setColor(cr, hex(0x3a8a4a));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        bell(cr, x + 20, base - h + 10, 16, hex(0xf8fcff), 0.1);
    }
    // The robin: round body, red breast, short legs, thin beak.
    double rx = rng.range(330, 420), ry = 380;
    // The parts are layered discs facing left: brown body, red breast over it, brown head over
    // both, and a red throat and the eye last. Their order decides which colour shows where they
    // overlap.
    drawRound(cr, rx, ry, [&] {
        cairo_save(cr);
        cairo_scale(cr, 1.2, 1);
        cairo_arc(cr, 0, 0, 26, 0, 2 * M_PI);
        cairo_restore(cr);
        setColor(cr, hex(0x7a5a3a));
        cairo_fill(cr);
        cairo_arc(cr, -12, 4, 18, 0, 2 * M_PI);
        setColor(cr, hex(0xe8502a));
        cairo_fill(cr);
        cairo_arc(cr, -16, -22, 16, 0, 2 * M_PI);
        setColor(cr, hex(0x7a5a3a));
        cairo_fill(cr);
        cairo_arc(cr, -18, -12, 10, 0, M_PI);
        setColor(cr, hex(0xe8502a));
        cairo_fill(cr);
        cairo_arc(cr, -22, -26, 2.5, 0, 2 * M_PI);
        setColor(cr, hex(0x101010));
        cairo_fill(cr);
    });
    // Beak, two legs and tail are four separate lines in one path, drawn after the body with a
    // common colour and width.
    cairo_move_to(cr, rx - 34, ry - 24);
    cairo_line_to(cr, rx - 46, ry - 22);
    cairo_move_to(cr, rx - 4, ry + 24);
    cairo_line_to(cr, rx - 6, ry + 36);
    cairo_move_to(cr, rx + 8, ry + 24);
    cairo_line_to(cr, rx + 8, ry + 36);
    cairo_move_to(cr, rx + 28, ry - 4);
    cairo_line_to(cr, rx + 56, ry - 14);
    setColor(cr, hex(0x3a2a1a));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

// The flower is built from the petals up: ten petals, the ring of filaments, five stamens and,
// last, the three stigmas, each layer smaller than the one beneath it.
void passionFlowerScene(cairo_t* cr, Random& rng, int, int) {
    gardenBlur(cr, rng, hex(0x2a4a2a), hex(0x0a1a10), {120, 90});
    // The passion flower's ten pale petals, its ring of purple filaments, the stamens on top.
    double x = rng.range(230, 280), y = rng.range(230, 270), r = 150;
    for (int i = 0; i < 3; ++i) leaf(cr, x + rng.range(-150, 150), y + rng.range(100, 220), 90, rng.range(0, 6.28), hex(0x2a6a2a));
    drawRound(cr, x, y, [&] {
        for (int k = 0; k < 10; ++k) {
            cairo_save(cr);
            // A step of 36 degrees gives ten petals. The two alternating tones keep neighbours
            // apart, since there are no outlines.
            cairo_rotate(cr, k * M_PI / 5);
            cairo_scale(cr, r, r * 0.22);
            cairo_arc(cr, 0.5, 0, 0.5, 0, 2 * M_PI);
            cairo_restore(cr);
            setColor(cr, k % 2 ? hex(0xf0f0f8) : hex(0xd8e0f0));
            cairo_fill(cr);
        }
        // Ninety lines, 4 degrees apart, are collected and stroked in one go. The outer end is
        // turned by 0.05 radians, which gives the ring a slight twist.
        for (int k = 0; k < 90; ++k) {
            double a = k * 2 * M_PI / 90;
            cairo_move_to(cr, std::cos(a) * r * 0.15, std::sin(a) * r * 0.15);
            cairo_line_to(cr, std::cos(a + 0.05) * r * 0.7, std::sin(a + 0.05) * r * 0.7);
        }
        // The gradient colours the strokes by distance from the centre, so all filaments change
        // colour at the same radius. With r = 150 the white band lies at about 51 and the violet
        // one at 69.
        Pattern fil(cairo_pattern_create_radial(0, 0, r * 0.1, 0, 0, r * 0.7));
        addStops(fil.get(), {{0, hex(0x4a1a6a)}, {0.4, hex(0xffffff)}, {0.6, hex(0x6a3ac8)}, {1, hex(0xa8a0f0)}});
        cairo_set_source(cr, fil.get());
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        for (int k = 0; k < 5; ++k) {
            double a = k * 2 * M_PI / 5;
            cairo_move_to(cr, 0, 0);
            cairo_line_to(cr, std::cos(a) * r * 0.28, std::sin(a) * r * 0.28);
            setColor(cr, hex(0x9ac040));
            cairo_set_line_width(cr, 6);
            cairo_stroke(cr);
            cairo_save(cr);
            cairo_translate(cr, std::cos(a) * r * 0.3, std::sin(a) * r * 0.3);
            // The extra quarter turn sets the long side of the anther across the stamen instead of
            // along it.
            cairo_rotate(cr, a + M_PI / 2);
            cairo_scale(cr, 14, 5);
            cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
            cairo_restore(cr);
            setColor(cr, hex(0xd8c030));
            cairo_fill(cr);
        }
        for (int k = 0; k < 3; ++k) {
            // Three styles, 120 degrees apart, the first pointing straight up. They come last
            // because they lie above the stamens.
            double a = k * 2 * M_PI / 3 - M_PI / 2;
            cairo_move_to(cr, 0, 0);
            cairo_line_to(cr, std::cos(a) * r * 0.18, std::sin(a) * r * 0.18);
            setColor(cr, hex(0x7a2a3a));
            cairo_set_line_width(cr, 4);
            cairo_stroke(cr);
        }
    });
}

// Three flowers of the same construction: a large one with six rings on a stalk, and two smaller
// ones with four rings near opposite corners. The stalk and the leaf are drawn first so that the
// main bloom covers the upper end.
void dahliaScene(cairo_t* cr, Random& rng, int, int) {
    gardenBlur(cr, rng, hex(0x5a2a4a), hex(0x1a0a18), {320, 30, 280});
    double x = rng.range(230, 280), y = rng.range(220, 260);
    stalk(cr, x, y, x - 30, 512, 7, hex(0x3a6a2a));
    leaf(cr, x - 20, 420, 90, 3.4, hex(0x3a7a2a));
    ringedBloom(cr, x, y, 170, hex(0xff5a3a), hex(0xffd040), 6);
    ringedBloom(cr, rng.range(60, 110), rng.range(420, 470), 70, hex(0xe02a6a), hex(0xffa0c0), 4);
    ringedBloom(cr, rng.range(420, 470), rng.range(60, 100), 55, hex(0xf0a030), hex(0xfff0a0), 4);
}

void ladybirdScene(cairo_t* cr, Random& rng, int, int) {
    gardenBlur(cr, rng, hex(0xd0f0a0), hex(0x4a8a3a), {80, 100, 60});
    // One broad leaf filling the picture, its veins, a dew drop and a ladybird walking on it.
    cairo_move_to(cr, 40, 480);
    // Two curves run between the lower left and the upper right corner and enclose the leaf. The
    // gradient and the midrib use the same two end points.
    cairo_curve_to(cr, 0, 260, 200, 40, 470, 30);
    cairo_curve_to(cr, 500, 260, 330, 470, 40, 480);
    cairo_close_path(cr);
    Pattern p(cairo_pattern_create_linear(40, 480, 470, 30));
    addStops(p.get(), {{0, hex(0x1a5a1a)}, {0.5, hex(0x4aa03a)}, {1, hex(0x9ad060)}});
    cairo_set_source(cr, p.get());
    cairo_fill(cr);
    cairo_move_to(cr, 40, 480);
    cairo_curve_to(cr, 200, 330, 330, 180, 470, 30);
    // Midrib and side veins are gathered in one path and stroked once, so the 0.6 opacity does not
    // add up where they meet.
    for (int k = 1; k < 8; ++k) {
        double t = k / 8.0, vx = 40 + 430 * t, vy = 480 - 450 * t + 40 * std::sin(t * M_PI);
        cairo_move_to(cr, vx, vy);
        cairo_line_to(cr, vx - 70 + t * 20, vy - 90 + t * 30);
        cairo_move_to(cr, vx, vy);
        cairo_line_to(cr, vx + 80 - t * 20, vy + 40);
    }
    setColor(cr, hex(0xc8f0a0), 0.6);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    drawRound(cr, 150, 300, [&] {
        cairo_arc(cr, 0, 0, 20, 0, 2 * M_PI);
        Pattern d(cairo_pattern_create_radial(-6, -6, 2, 0, 0, 20));
        addStops(d.get(), {{0, hex(0xffffff)}, {1, hex(0x6ab060)}}, 0.8);
        cairo_set_source(cr, d.get());
        cairo_fill(cr);
    });
    double lx = rng.range(270, 320), ly = rng.range(200, 240);
    drawRound(cr, lx, ly, [&] {
        // The six legs come first. They start at 20 from the middle, under a shell of radius 40,
        // so only the outer parts remain visible.
        for (int k = -1; k <= 1; ++k)
            for (int s = -1; s <= 1; s += 2) {
                cairo_move_to(cr, s * 20, k * 16);
                cairo_line_to(cr, s * 46, k * 22 + 6);
            }
        setColor(cr, hex(0x101010));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        cairo_arc(cr, 0, -38, 16, 0, 2 * M_PI);
        setColor(cr, hex(0x101010));
        cairo_fill(cr);
        // The shell is painted after the head and covers its lower part. The gradient's bright
        // centre lies up and to the left, which makes the shell look domed.
        cairo_arc(cr, 0, 0, 40, 0, 2 * M_PI);
        Pattern b(cairo_pattern_create_radial(-12, -12, 4, 0, 0, 40));
        addStops(b.get(), {{0, hex(0xff7a5a)}, {1, hex(0xb01010)}});
        cairo_set_source(cr, b.get());
        cairo_fill(cr);
        cairo_move_to(cr, 0, -40);
        cairo_line_to(cr, 0, 40);
        setColor(cr, hex(0x101010));
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        // Three mirrored pairs, one spot of each on either side of the line between the wings.
        const double spots[][2] = {{-18, -14}, {18, -14}, {-22, 12}, {22, 12}, {-8, 26}, {8, 26}};
        for (const auto& s : spots) {
            cairo_arc(cr, s[0], s[1], 7, 0, 2 * M_PI);
            setColor(cr, hex(0x101010));
            cairo_fill(cr);
        }
    });
}

void pressedFlowerScene(cairo_t* cr, Random& rng, int, int) {
    // An open old book on a dark wooden table, a pressed pansy and a fern between its pages.
    fillVertical(cr, 0, 0, kSide, kSide, {{0, hex(0x4a2a18)}, {1, hex(0x2a160c)}});
    for (int i = 0; i < 14; ++i) {
        cairo_move_to(cr, 0, i * 38 + rng.range(-6, 6));
        cairo_curve_to(cr, 170, i * 38 + 10, 340, i * 38 - 10, kSide, i * 38 + rng.range(-6, 6));
        setColor(cr, hex(0x6a4a30), 0.4);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    // Both pages come from the same code, mirrored around the spine at 256 by the sign of s. The
    // gradient runs outwards from the spine, so each page is darkest at the fold.
    for (int s = -1; s <= 1; s += 2) {
        cairo_move_to(cr, 256, 90);
        cairo_curve_to(cr, 256 + s * 80, 70, 256 + s * 180, 70, 256 + s * 220, 80);
        cairo_line_to(cr, 256 + s * 220, 450);
        cairo_curve_to(cr, 256 + s * 180, 440, 256 + s * 80, 440, 256, 460);
        cairo_close_path(cr);
        Pattern page(cairo_pattern_create_linear(256, 0, 256 + s * 220, 0));
        addStops(page.get(), {{0, hex(0xc8b890)}, {0.2, hex(0xf0e6cc)}, {1, hex(0xe8dcc0)}});
        cairo_set_source(cr, page.get());
        cairo_fill(cr);
        // Fourteen lines, 22 apart, stand for print. They are drawn as part of the page, so the
        // pressed flowers lie over them.
        for (int l = 0; l < 14; ++l) {
            cairo_move_to(cr, 256 + s * 30, 120 + l * 22);
            cairo_line_to(cr, 256 + s * 195, 120 + l * 22);
        }
        setColor(cr, hex(0x8a7a60), 0.35);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    // The pansy pressed flat, and a fern frond.
    double px = 150, py = 250;
    drawRound(cr, px, py, [&] {
        // Colours and angles are matched by index. The two violet petals point upwards and are
        // drawn first, then the yellow ones at the sides, and the lowest petal, pointing down,
        // lies on top.
        const Rgb petals[] = {hex(0x5a2a8a), hex(0x5a2a8a), hex(0xf0c030), hex(0xf0c030), hex(0xe8a020)};
        const double angles[] = {-2.2, -0.9, 2.6, 0.5, 1.57};
        for (int k = 0; k < 5; ++k) {
            cairo_save(cr);
            cairo_rotate(cr, angles[k]);
            cairo_scale(cr, 46, 34);
            cairo_arc(cr, 0.7, 0, 0.7, 0, 2 * M_PI);
            cairo_restore(cr);
            // At an opacity of 0.9 the petals let a little of the page and of each other show
            // through, as dried petals do.
            setColor(cr, petals[k], 0.9);
            cairo_fill(cr);
        }
        cairo_arc(cr, 0, 0, 8, 0, 2 * M_PI);
        setColor(cr, hex(0x2a1a3a));
        cairo_fill(cr);
    });
    cairo_move_to(cr, 330, 420);
    cairo_curve_to(cr, 350, 300, 380, 200, 400, 120);
    setColor(cr, hex(0x6a7a3a));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    for (int k = 0; k < 14; ++k) {
        // The leaflets start at the foot of the stem, 40 long, and shrink to about 14 near the
        // tip. Their positions use a formula close to the stem's curve but separate from it.
        double t = k / 14.0, x = 330 + 70 * t + 10 * t * t, y = 420 - 300 * t, len = 40 * (1 - t * 0.7);
        leaf(cr, x, y, len, M_PI + 0.3, hex(0x7a8a40));
        leaf(cr, x, y, len, -0.3, hex(0x6a7a38));
    }
    (void)rng;
}

// The chain is a wavy ring computed twice by the same formula, first as a thin stem and then as
// the places for the daisies.
void daisyChainScene(cairo_t* cr, Random& rng, int, int) {
    // Close over a lawn: a daisy chain laid in a loop on the grass, clover and a few buttercups.
    fillVertical(cr, 0, 0, kSide, kSide, {{0, hex(0x4a9a3a)}, {1, hex(0x1a5a1a)}});
    for (int i = 0; i < 700; ++i) {
        double x = rng.uniform() * kSide, y = rng.uniform() * kSide;
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + rng.range(-5, 5), y - rng.range(10, 22));
        setColor(cr, hsv(rng.range(85, 120), 0.6, rng.range(0.3, 0.8)));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    // Buttercups are scattered after the grass and before the chain, so that the chain always lies
    // on top of them.
    for (int i = 0; i < 10; ++i) flower(cr, rng.uniform() * kSide, rng.uniform() * kSide, rng.range(7, 10), 5, hex(0xffd820), hex(0xe8a010), rng.range(0, 6));
    const double cx = 256, cy = 260, R = 170;
    // Clears whatever path is left over, so that the ring is the only thing stroked below.
    cairo_new_path(cr);
    // Going up to and including 60 returns to the starting angle, which closes the ring with a
    // last short line.
    for (int k = 0; k <= 60; ++k) {
        // The sine of three times the angle gives the ring three gentle bulges, with a radius
        // between about 150 and 190.
        double a = k * 2 * M_PI / 60, rr = R * (1 + 0.12 * std::sin(a * 3));
        double x = cx + std::cos(a) * rr, y = cy + std::sin(a) * rr * kRound * 0.9;
        if (k) cairo_line_to(cr, x, y);
        else cairo_move_to(cr, x, y);
    }
    setColor(cr, hex(0x5a8a3a));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    for (int k = 0; k < 18; ++k) {
        // Repeats the radius formula of the stem above, and the 0.9 below it, so the flowers sit
        // on the ring. The daisies are 20 degrees apart and are drawn after the stem to cover it.
        double a = k * 2 * M_PI / 18, rr = R * (1 + 0.12 * std::sin(a * 3));
        daisy(cr, cx + std::cos(a) * rr, cy + std::sin(a) * rr * kRound * 0.9, rng.range(16, 22), hex(0xffffff), hex(0xffc820), rng.range(0, 6));
    }
}

} // namespace

// Pairs a description of each picture with the function that paints it. Every function in the
// table has the same four parameters, whether or not it reads the last two, so a new scene needs
// that signature and an entry here.
std::span<const Subject> flowerSubjects() {
    // Each subject is shown once; close-ups alternate with flowers in their places.
    static const Subject subjects[] = {
        {"a vase of flowers indoors by a window", vaseScene},
        {"a sunflower field", sunflowerScene},
        {"tulip fields", tulipScene},
        {"a rose with buds", roseScene},
        {"a cherry tree in blossom", blossomScene},
        {"water lilies on a pond", lilyScene},
        {"a butterfly on a daisy", butterflyScene},
        {"a flower stall", stallScene},
        {"a rose arch over a garden path", archScene},
        {"poppies in the wheat", poppyScene},
        {"a bumblebee on clover", bumblebeeScene},
        {"bluebells in a beech wood", bluebellWoodScene},
        {"a hummingbird at a hibiscus", hummingbirdScene},
        {"a window box of geraniums", windowBoxScene},
        {"a dandelion clock", dandelionScene},
        {"an orchid in a pot indoors", orchidScene},
        {"hollyhocks by a cottage wall", hollyhockScene},
        {"a wreath of flowers on a door", wreathScene},
        {"a magnolia branch", magnoliaScene},
        {"inside a greenhouse", greenhouseScene},
        {"a dahlia", dahliaScene},
        {"a hanging basket of fuchsias", fuchsiaBasketScene},
        {"a ladybird on a leaf", ladybirdScene},
        {"a wisteria tunnel", wisteriaScene},
        {"a bouquet in brown paper", paperBouquetScene},
        {"snowdrops and a robin", snowdropScene},
        {"a passion flower", passionFlowerScene},
        {"a watering can among seedlings", seedlingsScene},
        {"a pressed flower in a book", pressedFlowerScene},
        {"a daisy chain on the lawn", daisyChainScene},
    };
    // The span only points at the table and does not copy it. The array is static, so it outlives
    // the call and callers may keep the span.
    return subjects;
}

} // namespace tessavel::art
