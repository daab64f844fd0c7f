// The subjects of the pattern quest: ten families of ornament (star tiles, waves, a
// mandala, tartan, meanders, honeycomb, fans, parquet, an op-art warp, a trellis), each
// in three palettes and scales.
//
// A repeating pattern repeats its cells too, which a player could not tell apart, so every
// pattern's colours drift across the picture and fall off from a light spot: no two tiles
// are quite the same colour.
#include "tools/art/Cairo.h"
#include "tools/art/Subjects.h"
#include "tools/art/Themes.h"
#include "tools/art/themes/PropsB.h"

#include <algorithm>
#include <cmath>

namespace tessavel::art {

namespace {

using namespace propsb;

// Patterns are drawn in a frame squashed to kRound so that what is round in them looks
// round on the board: the frame is kSide wide and kTall high.
constexpr double kTall = kSide / kRound;

// The colours of one picture: a few inks around a base hue, drifting with position and
// darkening away from a light spot.
struct Inks {
    // Hues are in degrees and drift is degrees per frame unit, so a driftX of 0.1 turns the hue by
    // 40 degrees across 400 units. The light position is in frame units too, not picture units.
    double hue, driftX, driftY;
    double lightX, lightY;
    // Must not be empty, because at() takes the ink number modulo this size. inksFor fills in four
    // entries for each scheme.
    std::vector<std::pair<double, double>> hueAndValue;  // per ink: hue offset, value
    double saturation;

    // The ink number wraps, so ink 4 gives ink 0 again. Brightness depends on the distance to the
    // light in frame heights: value 0.95 gives 1.026 at the light, clamped to 1, and 0.95 * 0.58 =
    // 0.55 one height away. Dark inks also lose a little saturation. The hue is not wrapped here,
    // so hsv can be handed angles below 0 or above 360.
    Rgb at(int ink, double x, double y, double jitter = 0) const {
        const auto& [offset, value] = hueAndValue[static_cast<std::size_t>(ink) % hueAndValue.size()];
        double d = std::hypot(x - lightX, y - lightY) / kTall;
        double v = std::clamp(value * (1.08 - 0.5 * d), 0.12, 1.0);
        return hsv(hue + offset + driftX * x + driftY * y + jitter, saturation * (0.8 + 0.2 * value), v);
    }
};

// Three schemes by variant: analogous, complementary, triadic, each with light and dark inks.
Inks inksFor(Random& rng, int variant) {
    // Uses up random numbers from the same generator the pattern draws with later, so adding or
    // removing a draw here changes the whole picture for a given seed.
    Inks f;
    f.hue = rng.range(0, 360);
    f.driftX = rng.range(0.06, 0.14) * (rng.chance(0.5) ? 1 : -1);
    f.driftY = rng.range(0.04, 0.1) * (rng.chance(0.5) ? 1 : -1);
    // Keeps the light at least 80 units inside the frame, so the brightest place is within the
    // picture and not on its edge.
    f.lightX = rng.range(80, kSide - 80);
    f.lightY = rng.range(80, kTall - 80);
    f.saturation = rng.range(0.55, 0.8);
    switch (variant % 3) {
    // The order of the inks matters to the patterns, which pick them by number. Ink 3 is the
    // darkest in this scheme and in the default one, but the lightest (0.98) in the complementary
    // scheme, where ink 2 is the dark one. Grounds painted with ink 3 are therefore light in that
    // variant.
    case 0: f.hueAndValue = {{0, 0.95}, {30, 0.55}, {-25, 0.8}, {15, 0.3}}; break;
    case 1: f.hueAndValue = {{0, 0.9}, {180, 0.75}, {10, 0.35}, {190, 0.98}}; break;
    default: f.hueAndValue = {{0, 0.85}, {120, 0.9}, {240, 0.6}, {60, 0.3}}; break;
    }
    return f;
}

// Cairo applies the last transform to a point first, so points are turned about the frame's centre
// and only then squashed. Scaling after the rotation instead would skew the squash along with the
// pattern. The save here has to be matched by frameEnd.
void frameBegin(cairo_t* cr, double rotation) {
    cairo_save(cr);
    cairo_scale(cr, 1, kRound);
    if (rotation != 0) {
        cairo_translate(cr, kSide / 2, kTall / 2);
        cairo_rotate(cr, rotation);
        cairo_translate(cr, -kSide / 2, -kTall / 2);
    }
}

// Brings back the matrix from before frameBegin, and with it the source colour and line width, so
// nothing a pattern sets leaks into the lighting drawn afterwards.
void frameEnd(cairo_t* cr) { cairo_restore(cr); }

// Reach of a rotated frame: draw from -margin to kSide + margin to cover the picture.
constexpr double kMargin = 140;

void starTiles(cairo_t* cr, Random& rng, const Inks& f, int variant) {
    // Tile sizes that never match the board's cell (kSide / 6), so that no two cells frame the
    // same piece of the pattern.
    static const double sizes[] = {62, 104, 74};
    double size = sizes[variant % 3];
    setColor(cr, f.at(3, kSide / 2, kTall / 2));
    cairo_paint(cr);
    for (double y = -kMargin; y < kTall + kMargin; y += size) {
        for (double x = -kMargin; x < kSide + kMargin; x += size) {
            double j = rng.range(-10, 10);
            // Eight-pointed star, a smaller one inside it, and a cross of four kites where
            // the tiles meet.
            starPath(cr, x, y, size * 0.5, size * 0.34, 8, M_PI / 8);
            setColor(cr, f.at(0, x, y, j));
            cairo_fill(cr);
            starPath(cr, x, y, size * 0.32, size * 0.2, 8, 0);
            setColor(cr, f.at(1, x, y, j));
            cairo_fill(cr);
            cairo_arc(cr, x, y, size * 0.1, 0, 2 * M_PI);
            setColor(cr, f.at(2, x, y, j));
            cairo_fill(cr);
            double cx = x + size / 2, cy = y + size / 2;
            for (int k = 0; k < 4; ++k) {
                double a = k * M_PI / 2;
                cairo_move_to(cr, cx, cy);
                cairo_line_to(cr, cx + std::cos(a - 0.3) * size * 0.2, cy + std::sin(a - 0.3) * size * 0.2);
                cairo_line_to(cr, cx + std::cos(a) * size * 0.3, cy + std::sin(a) * size * 0.3);
                cairo_line_to(cr, cx + std::cos(a + 0.3) * size * 0.2, cy + std::sin(a + 0.3) * size * 0.2);
                cairo_close_path(cr);
            }
            setColor(cr, f.at(2, cx, cy, j + 20));
            cairo_fill(cr);
        }
    }
    // Gold interlace over the joints.
    setColor(cr, hex(0xf0d080), 0.6);
    cairo_set_line_width(cr, 2);
    for (double y = -kMargin; y < kTall + kMargin; y += size) {
        for (double x = -kMargin; x < kSide + kMargin; x += size) {
            starPath(cr, x, y, size * 0.5, size * 0.34, 8, M_PI / 8);
        }
    }
    cairo_stroke(cr);
}

// Rows overlap: each is half a radius below the last and covers the lower part of it, leaving
// bands of arcs. The sweep goes little past the frame, which is enough only while this pattern is
// drawn without rotation.
void waves(cairo_t* cr, Random& rng, const Inks& f, int variant) {
    double r = 36 + variant * 10;
    int row = 0;
    for (double y = -r; y < kTall + r * 2; y += r * 0.5, ++row) {
        // Half discs in a row are 2r apart and just touch. Odd rows start r further right, so
        // their crests stand over the joints of the row before: with r = 36, even rows have
        // centres at -36, 36, 108 and odd rows at 0, 72, 144.
        for (double x = (row % 2) * r - r; x < kSide + r * 2; x += r * 2) {
            double j = rng.range(-12, 12);
            // Goes from the largest half disc to the smallest, since each is painted over the one
            // before. With r = 36 the radii are about 36, 29, 22, 15 and 9.
            for (int ring = 0; ring < 5; ++ring) {
                double rr = r * (1 - ring * 0.19);
                cairo_arc(cr, x, y, rr, M_PI, 2 * M_PI);
                cairo_close_path(cr);
                // Odd rings take ink 3 as a separator, and rings 0, 2 and 4 take inks 0, 1 and 2
                // through the integer division.
                setColor(cr, ring % 2 ? f.at(3, x, y, j) : f.at(ring / 2, x, y, j));
                cairo_fill(cr);
            }
        }
    }
}

void mandala(cairo_t* cr, Random& rng, const Inks& f, int variant) {
    double cx = kSide / 2 + rng.range(-60, 60), cy = kTall / 2 + rng.range(-60, 60);
    setColor(cr, f.at(3, cx, cy));
    cairo_paint(cr);
    // A faint lattice of dots behind.
    for (double y = 10; y < kTall; y += 24) {
        // Shifts every other row by half a step. The rows y = 10, 34, 58, 82 leave remainders 10,
        // 34, 10, 34, so they start at x = 15, 27, 15, 27.
        for (double x = 10 + std::fmod(y, 48) / 2; x < kSide; x += 24) {
            cairo_arc(cr, x, y, 2.5, 0, 2 * M_PI);
            setColor(cr, f.at(1, x, y), 0.6);
            cairo_fill(cr);
        }
    }
    int petals = 8 + variant * 4;
    // Rings of petals from the rim inwards, each ring's petals as many as fit around it.
    for (int ring = 11; ring >= 0; --ring) {
        double r = 34 + ring * 34;
        double len = 34 + ring * 1.5;
        // The integer division by 4 and multiplication by 4 round the count down to a multiple of
        // four. Ring 1 has radius 68 and length 35.5, which gives 21.9, cut to 21 and then to 20.
        // The innermost ring uses the plain petal count, the least any ring may have.
        int n = ring == 0 ? petals : std::max(petals, static_cast<int>(2 * M_PI * r / (len * (ring % 2 ? 0.55 : 0.8))) / 4 * 4);
        // The second limit is 95% of half the arc each petal has to itself, so petals in a ring
        // stay apart. For ring 1 with 20 petals it gives 10.1, below the 11.4 that the length
        // alone would allow.
        double wid = std::min(len * (ring % 2 ? 0.32 : 0.48), M_PI * r / n * 0.95);
        for (int k = 0; k < n; ++k) {
            // Odd rings are turned by half a petal step.
            double a = k * 2 * M_PI / n + (ring % 2) * M_PI / n;
            double px = cx + std::cos(a) * r, py = cy + std::sin(a) * r;
            // The translation and rotation are needed only while the outline is built. Cairo's
            // path is not part of the saved state, so it survives the restore and is filled and
            // stroked in plain frame coordinates.
            cairo_save(cr);
            cairo_translate(cr, px, py);
            cairo_rotate(cr, a);
            cairo_move_to(cr, -len * 0.6, 0);
            cairo_curve_to(cr, -len * 0.2, -wid, len * 0.3, -wid, len * 0.6, 0);
            cairo_curve_to(cr, len * 0.3, wid, -len * 0.2, wid, -len * 0.6, 0);
            cairo_restore(cr);
            setColor(cr, f.at(ring % 3, px, py, rng.range(-8, 8)));
            cairo_fill_preserve(cr);
            setColor(cr, f.at(3, px, py), 0.7);
            cairo_set_line_width(cr, 1.2);
            cairo_stroke(cr);
            if (ring % 2 == 0) {
                cairo_arc(cr, px, py, 3 + ring * 0.4, 0, 2 * M_PI);
                setColor(cr, f.at(1, px, py, 40));
                cairo_fill(cr);
            }
        }
        // Drawn after this ring's petals and before the next ring inwards, whose petal tips
        // therefore lie over the circle. The radius stays positive: it is 18 for ring 0.
        cairo_arc(cr, cx, cy, r - 16, 0, 2 * M_PI);
        setColor(cr, f.at((ring + 1) % 4, cx, cy), 0.5);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    starPath(cr, cx, cy, 26, 12, petals, 0);
    setColor(cr, f.at(0, cx, cy, 30));
    cairo_fill(cr);
}

void tartan(cairo_t* cr, Random& rng, const Inks& f, int variant) {
    setColor(cr, f.at(0, kSide / 2, kTall / 2));
    cairo_paint(cr);
    // One sett of stripes repeated both ways; where stripes cross the colours mix, as in weave.
    struct Stripe {
        double offset, width;
        int ink;
    };
    std::vector<Stripe> sett;
    // A sett longer than a cell and out of step with it, so cells differ in the stripes they hold.
    double period = 150 + variant * 37, at = 0;
    while (at < period) {
        double w = rng.range(6, 36);
        sett.push_back({at, w, rng.integer(1, 3)});
        at += w + rng.range(6, 26);
    }
    // One thin over-check in the opposite hue, as tartans have.
    sett.push_back({rng.range(0, period), rng.range(2, 4), -1});
    for (int pass = 0; pass < 2; ++pass) {
        for (double base = -kMargin; base < kSide + kMargin; base += period) {
            for (const Stripe& s : sett) {
                double p = base + s.offset;
                if (pass == 0) cairo_rectangle(cr, p, -kMargin, s.width, kTall + 2 * kMargin);
                else cairo_rectangle(cr, -kMargin, p, kSide + 2 * kMargin, s.width);
                double x = pass == 0 ? p : kSide / 2, y = pass == 0 ? kTall / 2 : p;
                if (s.ink < 0) setColor(cr, hsv(f.hue + 180 + f.driftX * x + f.driftY * y, 0.75, 0.95), 0.85);
                else setColor(cr, f.at(s.ink, x, y), 0.8);
                cairo_fill(cr);
            }
        }
    }
    // Twill: fine diagonal lines.
    setColor(cr, hex(0x000000), 0.12);
    cairo_set_line_width(cr, 1);
    for (double d = -kTall - kMargin; d < kSide + kMargin; d += 4) {
        cairo_move_to(cr, d, -kMargin);
        cairo_line_to(cr, d + kTall + 2 * kMargin, kTall + kMargin);
    }
    cairo_stroke(cr);
}

void meanders(cairo_t* cr, Random& rng, const Inks& f, int variant) {
    // Truchet tiles: each square carries two quarter-circle bands in one of two turns, and
    // the bands join into endless winding paths.
    double size = 56 + variant * 12;
    for (double y = -kMargin; y < kTall + kMargin; y += size) {
        for (double x = -kMargin; x < kSide + kMargin; x += size) {
            cairo_rectangle(cr, x, y, size, size);
            setColor(cr, f.at(3, x, y, rng.range(-10, 10)));
            cairo_fill(cr);
            // Two bands, each a quarter ring about opposite corners of the tile.
            bool turn = rng.chance(0.5);
            // A band is centred on the middle of a tile edge and spans 0.35 to 0.65 of it. That
            // holds for both turns, so any two neighbours join up whichever way each was turned.
            double r = size / 2, half = size * 0.15;
            // Each row holds a corner and the angle at which its quarter circle enters the tile.
            // Cairo's angles grow from +x towards +y, which points down here, so the top left
            // corner starts at 0 and the bottom right at pi.
            const double corners[2][3] = {{turn ? x : x + size, y, turn ? 0.0 : M_PI / 2},
                                          {turn ? x + size : x, y + size, turn ? M_PI : 1.5 * M_PI}};
            for (int band = 0; band < 2; ++band) {
                const auto& [ox, oy, a0] = corners[band];
                cairo_new_path(cr);
                cairo_arc(cr, ox, oy, r + half, a0, a0 + M_PI / 2);
                // Runs back along the inner edge in the opposite direction, so that closing the
                // path gives a quarter ring.
                cairo_arc_negative(cr, ox, oy, r - half, a0 + M_PI / 2, a0);
                cairo_close_path(cr);
                // Coloured by the arc's corner and without jitter, so that tiles whose arcs share
                // a corner carry on in practically the same colour.
                setColor(cr, f.at(0, ox, oy));
                cairo_fill(cr);
                cairo_arc(cr, ox, oy, r, a0, a0 + M_PI / 2);
                setColor(cr, f.at(1, ox, oy));
                cairo_set_line_width(cr, size * 0.06);
                cairo_stroke(cr);
            }
            // The two bands leave a gap of about 0.114 of the tile at its centre, and this dot,
            // 0.12 across, bridges it.
            cairo_arc(cr, x + size / 2, y + size / 2, size * 0.06, 0, 2 * M_PI);
            setColor(cr, f.at(2, x, y));
            cairo_fill(cr);
        }
    }
}

void honeycomb(cairo_t* cr, Random& rng, const Inks& f, int variant) {
    double size = 30 + variant * 8;
    setColor(cr, f.at(3, kSide / 2, kTall / 2));
    cairo_paint(cr);
    // Spacing for hexagons standing on a point: at size 30, cells are about 52 apart in a row and
    // rows are 45 apart, with odd rows shifted by half a cell.
    double w = std::sqrt(3.0) * size, h = 1.5 * size;
    int row = 0;
    for (double y = -kMargin; y < kTall + kMargin; y += h, ++row) {
        for (double x = (row % 2 ? w / 2 : 0) - kMargin; x < kSide + kMargin; x += w) {
            // One draw decides both the ink and the plug: below 0.6 is ink 0, below 0.85 ink 1,
            // the rest ink 2. Plugs need more than 0.9, so they appear only in ink 2 cells.
            double fill = rng.uniform();
            cairo_new_path(cr);
            for (int i = 0; i < 6; ++i) {
                double a = M_PI / 6 + i * M_PI / 3;
                // The factor 0.88 shrinks the cell below its spacing, and the ground shows through
                // as walls.
                cairo_line_to(cr, x + std::cos(a) * size * 0.88, y + std::sin(a) * size * 0.88);
            }
            cairo_close_path(cr);
            Pattern p(cairo_pattern_create_radial(x - size * 0.3, y - size * 0.3, size * 0.1, x, y, size));
            Rgb c = f.at(fill < 0.6 ? 0 : fill < 0.85 ? 1 : 2, x, y, rng.range(-10, 10));
            addStops(p.get(), {{0, shade(c, 0.4)}, {0.8, c}, {1, shade(c, -0.3)}});
            cairo_set_source(cr, p.get());
            cairo_fill(cr);
            if (fill > 0.9) {
                cairo_arc(cr, x, y, size * 0.35, 0, 2 * M_PI);
                setColor(cr, shade(c, -0.4));
                cairo_fill(cr);
            }
        }
    }
}

void fans(cairo_t* cr, Random& rng, const Inks& f, int variant) {
    // Art deco fans: scallops of radiating ribs, in offset rows.
    double r = 44 + variant * 10;
    int row = 0;
    // Runs a further r below the margin because a fan rises up to r above its base line, so rows
    // based below the picture can still reach into it. Each row also covers the lower part of the
    // previous one.
    for (double y = -kMargin; y < kTall + kMargin + r; y += r * 0.75, ++row) {
        for (double x = (row % 2) * r - kMargin; x < kSide + kMargin; x += r * 2) {
            double j = rng.range(-10, 10);
            cairo_move_to(cr, x, y);
            cairo_arc(cr, x, y, r, M_PI, 2 * M_PI);
            cairo_close_path(cr);
            setColor(cr, f.at(3, x, y, j));
            cairo_fill(cr);
            int ribs = 9;
            for (int k = 0; k < ribs; ++k) {
                // The half circle is split into nine slots of 20 degrees. A rib fills 14 of them
                // and the other 6 show the ink 3 backing.
                double a0 = M_PI + k * M_PI / ribs, a1 = a0 + M_PI / ribs * 0.7;
                cairo_move_to(cr, x, y);
                cairo_arc(cr, x, y, r * 0.92, a0, a1);
                cairo_close_path(cr);
                setColor(cr, f.at(k % 2 ? 0 : 1, x, y, j + k * 3));
                cairo_fill(cr);
            }
            // Covers the narrow ends of the ribs, which all meet at the fan's base point.
            cairo_arc(cr, x, y, r * 0.3, M_PI, 2 * M_PI);
            cairo_close_path(cr);
            setColor(cr, f.at(2, x, y, j));
            cairo_fill(cr);
            cairo_arc(cr, x, y, r * 0.98, M_PI, 2 * M_PI);
            setColor(cr, hex(0xf4e0a0), 0.7);
            cairo_set_line_width(cr, 1.5);
            cairo_stroke(cr);
        }
    }
}

void parquet(cairo_t* cr, Random& rng, const Inks& f, int variant) {
    // Herringbone: blocks laid at right angles in zigzag columns, each with its own grain.
    double len = 70 + variant * 14, wid = len / 3.5;
    for (double col = -kMargin * 2; col < kSide + kMargin * 2; col += len * 0.7071 * 2) {
        for (double y = -kMargin * 2; y < kTall + kMargin * 2; y += wid * 1.4142) {
            for (int side = 0; side < 2; ++side) {
                cairo_save(cr);
                cairo_translate(cr, col + side * len * 0.7071, y + side * wid * 0.7071);
                cairo_rotate(cr, side ? -M_PI / 4 : M_PI / 4);
                cairo_rectangle(cr, 0, 0, len, wid);
                cairo_restore(cr);
                double x = col + side * len * 0.7071;
                Rgb c = f.at(side ? 0 : 1, x, y, rng.range(-14, 14));
                c = shade(c, rng.range(-0.12, 0.12));
                setColor(cr, c);
                cairo_fill_preserve(cr);
                setColor(cr, shade(c, -0.4), 0.8);
                cairo_set_line_width(cr, 1.2);
                cairo_stroke(cr);
            }
        }
    }
}

void opArt(cairo_t* cr, Random& rng, const Inks& f, int variant) {
    // A checkerboard bulging out around a point, as if the picture swelled there.
    double cx = rng.range(150, kSide - 150), cy = rng.range(150, kTall - 150), strength = 0.5 + 0.15 * variant;
    double cell = 40;
    // Pushes a point away from the centre by a factor that fades with distance. At strength 0.5
    // the factor is 1.5 at the centre and 1.07 at 260 units, moving that point to about 278. It
    // never falls below 1, so the grid only spreads outwards.
    auto warp = [&](double x, double y, double& ox, double& oy) {
        double dx = x - cx, dy = y - cy, d = std::hypot(dx, dy) / 260;
        double k = 1 + strength * std::exp(-d * d * 2);
        ox = cx + dx * k;
        oy = cy + dy * k;
    };
    // These counts are fixed and do not follow kSide or kTall. Before warping, the cells cover x
    // from -320 to 800 and y from -320 to 960, so a larger frame or smaller cell needs wider
    // loops.
    for (int j = -8; j < 24; ++j) {
        for (int i = -8; i < 20; ++i) {
            double x0 = i * cell, y0 = j * cell;
            cairo_new_path(cr);
            for (int e = 0; e < 4; ++e) {
                // Each side is cut into six pieces so that it can bend. The step t stops at 5/6
                // because the next side begins with the corner. Neighbouring cells warp the same
                // points on their shared side and so fit together.
                for (int s = 0; s < 6; ++s) {
                    double t = s / 6.0;
                    double px = e == 0 ? x0 + cell * t : e == 1 ? x0 + cell : e == 2 ? x0 + cell * (1 - t) : x0;
                    double py = e == 0 ? y0 : e == 1 ? y0 + cell * t : e == 2 ? y0 + cell : y0 + cell * (1 - t);
                    double ox, oy;
                    warp(px, py, ox, oy);
                    cairo_line_to(cr, ox, oy);
                }
            }
            cairo_close_path(cr);
            double mx, my;
            warp(x0 + cell / 2, y0 + cell / 2, mx, my);
            // For negative sums the remainder is -1, not 1, which still counts as true, so the
            // checks alternate properly across zero.
            setColor(cr, (i + j) % 2 ? f.at(3, mx, my) : f.at(0, mx, my));
            cairo_fill(cr);
        }
    }
}

void trellis(cairo_t* cr, Random& rng, const Inks& f, int variant) {
    // A Moorish quatrefoil trellis: rows of four-lobed tiles outlined in a light ink.
    double s = 60 + variant * 12;
    setColor(cr, f.at(1, kSide / 2, kTall / 2));
    cairo_paint(cr);
    for (double y = -kMargin; y < kTall + kMargin; y += s) {
        // Recovers the row's parity from y: with s = 60 the remainder goes 0, 60, 0, 60, and the
        // rows giving 60 are shifted by half a tile.
        for (double x = -kMargin + (std::fmod(std::fabs(y + kMargin), 2 * s) > s * 0.5 ? s / 2 : 0); x < kSide + kMargin;
             x += s) {
            double r = s * 0.26;
            cairo_new_path(cr);
            // Four arcs of 270 degrees, each starting a quarter turn after the last. Cairo links
            // an arc to the current point with a line, so they form one closed outline. Lobes
            // reach 2r = 0.52 s, so neighbours in a row overlap slightly.
            cairo_arc(cr, x, y - r, r, M_PI * 0.75, M_PI * 2.25);
            cairo_arc(cr, x + r, y, r, M_PI * 1.25, M_PI * 2.75);
            cairo_arc(cr, x, y + r, r, M_PI * 1.75, M_PI * 3.25);
            cairo_arc(cr, x - r, y, r, M_PI * 0.25, M_PI * 1.75);
            cairo_close_path(cr);
            Rgb c = f.at(0, x, y, rng.range(-12, 12));
            setColor(cr, c);
            cairo_fill_preserve(cr);
            setColor(cr, f.at(3, x, y), 1);
            cairo_set_line_width(cr, s * 0.07);
            cairo_stroke(cr);
            starPath(cr, x, y, r * 0.7, r * 0.3, 4, M_PI / 4);
            setColor(cr, f.at(2, x, y, 20));
            cairo_fill(cr);
        }
    }
}

using PatternDraw = void (*)(cairo_t*, Random&, const Inks&, int);

// The inks are chosen first, as the pattern and the glow both need them. Turning rotation on uses
// one more random number, which changes what the pattern draws after it.
void drawPattern(cairo_t* cr, Random& rng, int variant, PatternDraw draw, bool rotate) {
    Inks f = inksFor(rng, variant);
    frameBegin(cr, rotate ? rng.range(-0.3, 0.3) : 0);
    setColor(cr, f.at(3, kSide / 2, kTall / 2));
    // Paint fills the whole surface whatever the transform, so places a pattern leaves open show
    // this ground.
    cairo_paint(cr);
    draw(cr, rng, f, variant);
    frameEnd(cr);
    // A light spot and a soft vignette, as if the pattern were lit tiles or cloth.
    roundGlow(cr, f.lightX, f.lightY * kRound, kSide * 0.6, hex(0xffffff), 0.2);
    // Drawn after frameEnd in picture units, so the circle is a true one. It is clear out to 0.3
    // of the side, and in the corners, 0.707 of the side away, the black reaches an opacity of
    // about 0.27.
    Pattern vignette(cairo_pattern_create_radial(kSide / 2, kSide / 2, kSide * 0.3, kSide / 2, kSide / 2, kSide * 0.75));
    cairo_pattern_add_color_stop_rgba(vignette.get(), 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(vignette.get(), 1, 0, 0, 0, 0.3);
    cairo_set_source(cr, vignette.get());
    cairo_paint(cr);
}

// Taking the pattern and flag as template arguments makes each instance a plain function with no
// state of its own, which can go straight into the table. The unnamed int is ignored.
template <PatternDraw Draw, bool Rotate>
void subject(cairo_t* cr, Random& rng, int, int variant) {
    drawPattern(cr, rng, variant, Draw, Rotate);
}

} // namespace

std::span<const Subject> patternSubjects() {
    // Static because the returned span only points at the array, which must outlive the call.
    // Rotation is on only for patterns that begin out at -kMargin. Waves and the mandala's dots
    // start close to the frame and would leave bare corners if turned.
    static const Subject subjects[] = {
        {"star tiles", subject<starTiles, false>},
        {"waves", subject<waves, false>},
        {"a mandala", subject<mandala, false>},
        {"tartan", subject<tartan, true>},
        {"meanders", subject<meanders, false>},
        {"honeycomb", subject<honeycomb, true>},
        {"fans", subject<fans, false>},
        {"parquet", subject<parquet, false>},
        {"a swelling checkerboard", subject<opArt, false>},
        {"a trellis", subject<trellis, true>},
    };
    return subjects;
}

} // namespace tessavel::art
