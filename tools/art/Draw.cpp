/*
 * Turns colours, gradients and random numbers into cairo shapes. Most functions build a path, set
 * a source and fill or stroke it at once, which also empties the path; roundedRect, starPath and
 * ridgePath only leave a path for the caller to paint. Ridges take two steps: ridgeLine or
 * rollingLine returns evenly spaced y values without their x positions, so ridgeAt, ridgePath and
 * fillRidge must all be given the same width for one line. The random motifs share the caller's
 * generator, so the order of draws is part of the picture.
 */
#include "tools/art/Draw.h"

#include "tools/art/Cairo.h"

#include <algorithm>
#include <cmath>

namespace tessavel::art {

Rgb hsv(double hue, double saturation, double value) {
    // fmod keeps the sign, so -30 stays -30 and needs the added turn to become 330.
    double h = std::fmod(hue, 360.0);
    if (h < 0) h += 360.0;
    double c = value * saturation;
    // x is the channel that ramps up or down within a 60 degree sector, while c is the full one.
    // Hue 30 at full saturation and value gives c = 1, x = 0.5 and m = 0, an orange of (1, 0.5,
    // 0).
    double x = c * (1 - std::fabs(std::fmod(h / 60.0, 2.0) - 1));
    double m = value - c;
    double r = 0, g = 0, b = 0;
    if (h < 60) { r = c; g = x; }
    else if (h < 120) { r = x; g = c; }
    else if (h < 180) { g = c; b = x; }
    else if (h < 240) { g = x; b = c; }
    else if (h < 300) { r = x; b = c; }
    else { r = c; b = x; }
    return {r + m, g + m, b + m};
}

// Reads 0xRRGGBB: 0xfff6e6 becomes about (1, 0.965, 0.902).
Rgb hex(unsigned rgb) {
    return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0};
}

// t = 0 gives a and t = 1 gives b. t is not clamped, so values outside that range run past the two
// colours.
Rgb mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb shade(Rgb c, double amount) {
    // An amount of -0.25 mixes a quarter of black in, leaving 75% of each channel.
    return amount >= 0 ? mix(c, {1, 1, 1}, amount) : mix(c, {0, 0, 0}, -amount);
}

// The Rec. 709 weights, which sum to 1, applied to the components as they stand, with no gamma
// step.
double luminance(Rgb c) { return 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b; }

void setColor(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

void addStops(cairo_pattern_t* pattern, Stops stops, double alpha) {
    for (const auto& [offset, c] : stops) {
        cairo_pattern_add_color_stop_rgba(pattern, offset, c.r, c.g, c.b, alpha);
    }
}

void fillVertical(cairo_t* cr, double x, double y, double w, double h, Stops stops) {
    // Both ends share the same x, so colour changes only with y: offset 0 lies at y and offset 1
    // at y + h.
    Pattern p(cairo_pattern_create_linear(0, y, 0, y + h));
    addStops(p.get(), stops);
    cairo_rectangle(cr, x, y, w, h);
    cairo_set_source(cr, p.get());
    cairo_fill(cr);
}

void glow(cairo_t* cr, double x, double y, double radius, Rgb c, double alpha) {
    Pattern p(cairo_pattern_create_radial(x, y, 0, x, y, radius));
    cairo_pattern_add_color_stop_rgba(p.get(), 0, c.r, c.g, c.b, alpha);
    // Dropping to 45% of alpha at 40% of the radius makes a bright core with a long tail. The last
    // stop reaches zero exactly at the arc's edge, so no rim shows.
    cairo_pattern_add_color_stop_rgba(p.get(), 0.4, c.r, c.g, c.b, alpha * 0.45);
    cairo_pattern_add_color_stop_rgba(p.get(), 1, c.r, c.g, c.b, 0);
    cairo_arc(cr, x, y, radius, 0, 2 * M_PI);
    cairo_set_source(cr, p.get());
    cairo_fill(cr);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
    // Limits the radius to half the shorter side, or the corner arcs would overlap. A 100 x 22 box
    // asked for radius 50 gets 11.
    double r = std::min({radius, w / 2, h / 2});
    // Starts a new piece without dropping the existing path, which lets cloud add its puffs to the
    // same shape. It also stops cairo from joining the first arc to an earlier point.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void sun(cairo_t* cr, double x, double y, double radius, Rgb core, Rgb halo, bool rays) {
    glow(cr, x, y, radius * 3.2, halo, 0.55);
    if (rays) {
        cairo_save(cr);
        cairo_translate(cr, x, y);
        // Keep this even: long and short rays alternate by i % 2, and an odd count would put two
        // long ones side by side where the circle closes.
        const int count = 14;
        for (int i = 0; i < count; ++i) {
            double a = i * 2 * M_PI / count;
            cairo_move_to(cr, std::cos(a - 0.07) * radius * 1.15, std::sin(a - 0.07) * radius * 1.15);
            cairo_line_to(cr, std::cos(a) * radius * (i % 2 ? 1.6 : 1.9), std::sin(a) * radius * (i % 2 ? 1.6 : 1.9));
            cairo_line_to(cr, std::cos(a + 0.07) * radius * 1.15, std::sin(a + 0.07) * radius * 1.15);
            cairo_close_path(cr);
        }
        setColor(cr, shade(core, 0.1), 0.5);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    // The small inner circle is shifted up and left to place the highlight there. It must stay
    // inside the outer circle for the gradient to cover the whole disc.
    Pattern p(cairo_pattern_create_radial(x - radius * 0.3, y - radius * 0.3, radius * 0.1, x, y, radius));
    addStops(p.get(), {{0, shade(core, 0.55)}, {0.7, core}, {1, mix(core, halo, 0.4)}});
    cairo_arc(cr, x, y, radius, 0, 2 * M_PI);
    cairo_set_source(cr, p.get());
    cairo_fill(cr);
}

void moon(cairo_t* cr, double x, double y, double radius, Rgb c, Random& rng) {
    glow(cr, x, y, radius * 2.6, shade(c, 0.2), 0.35);
    cairo_save(cr);
    cairo_arc(cr, x, y, radius, 0, 2 * M_PI);
    // The paint below covers the whole clip, so the clip is what gives the moon its round shape.
    // cairo can only narrow a clip, hence the save and restore around it.
    cairo_clip(cr);
    Pattern p(cairo_pattern_create_radial(x - radius * 0.35, y - radius * 0.35, radius * 0.1, x, y, radius * 1.05));
    addStops(p.get(), {{0, shade(c, 0.5)}, {1, shade(c, -0.18)}});
    cairo_set_source(cr, p.get());
    cairo_paint(cr);
    int craters = rng.integer(4, 7);
    for (int i = 0; i < craters; ++i) {
        // A crater reaches at most 0.7 + 0.22 = 0.92 of the radius, so none touches the moon's
        // edge.
        double a = rng.range(0, 2 * M_PI), d = rng.range(0, 0.7) * radius, r = rng.range(0.08, 0.22) * radius;
        cairo_arc(cr, x + std::cos(a) * d, y + std::sin(a) * d, r, 0, 2 * M_PI);
        setColor(cr, shade(c, -0.25), 0.45);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void cloud(cairo_t* cr, double x, double y, double width, Rgb c, double alpha, Random& rng) {
    // A row of overlapping puffs over a flat base, lit from above.
    int puffs = rng.integer(3, 5);
    double h = width * 0.22;
    cairo_new_path(cr);
    roundedRect(cr, x, y - h * 0.5, width, h, h * 0.5);
    for (int i = 0; i < puffs; ++i) {
        double t = (i + 0.5) / puffs;
        // Puffs shrink away from the middle. Three puffs have t of 1/6, 1/2 and 5/6, giving
        // factors of 0.8, 1 and 0.8 on their random radii.
        double r = width * rng.range(0.13, 0.22) * (1.0 - 0.6 * std::fabs(t - 0.5));
        cairo_new_sub_path(cr);
        cairo_arc(cr, x + width * (0.12 + 0.76 * t), y - h * 0.3 - r * 0.4, r, 0, 2 * M_PI);
    }
    // Base and puffs all run in the same direction, so the winding rule fills their overlaps
    // solid, where even-odd would punch holes. Filling them as one path also keeps a translucent
    // cloud at one even alpha.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    Pattern p(cairo_pattern_create_linear(0, y - width * 0.35, 0, y + h * 0.5));
    addStops(p.get(), {{0, shade(c, 0.35)}, {0.75, c}, {1, shade(c, -0.15)}}, alpha);
    cairo_set_source(cr, p.get());
    cairo_fill(cr);
}

void cirrus(cairo_t* cr, double x, double y, double length, Rgb c, double alpha, Random& rng) {
    double tilt = rng.range(-0.08, 0.08);
    for (int i = 0; i < 3; ++i) {
        double l = length * rng.range(0.5, 1.0), h = rng.range(2.5, 6);
        cairo_save(cr);
        cairo_translate(cr, x + length / 2 + rng.range(-length * 0.2, length * 0.2), y + i * rng.range(5, 9));
        cairo_rotate(cr, tilt);
        cairo_scale(cr, l / 2, h);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        // The path is not part of the saved state, so the stretched ellipse survives the restore
        // while the tilt and scale are undone before the next streak.
        cairo_restore(cr);
        setColor(cr, c, alpha * rng.range(0.6, 1.0));
        cairo_fill(cr);
    }
}

void cloudBank(cairo_t* cr, Random& rng, double top, double bottom, Rgb c, double alpha, double density) {
    const double rowH = rng.range(55, 75);
    // Rows are spaced by rowH. With top 0, bottom 200 and rowH 60 they sit at y = 30, 90 and 150,
    // with scales of 1.025, 0.875 and 0.725.
    for (double y = top + rowH * 0.5; y < bottom; y += rowH) {
        // Clouds nearer the horizon are farther away, so smaller.
        double scale = 1.1 - 0.5 * std::clamp((y - top) / std::max(bottom - top, 1.0), 0.0, 1.0);
        // Starts left of the edge so that clouds can be cut by it, and assumes a sky 512 units
        // wide.
        for (double x = rng.range(-70, 0); x < 512;) {
            double w = rng.range(60, 150) * scale;
            double cy = y + rng.range(-rowH * 0.3, rowH * 0.3);
            if (rng.chance(density)) cloud(cr, x, cy, w, shade(c, rng.range(-0.08, 0.04)), alpha, rng);
            else cirrus(cr, x, cy, w * 1.3, c, alpha * 0.55, rng);
            // The step is always positive, which ends the loop. A factor below 1 can let
            // neighbours overlap, though the added 10 to 40 often opens a gap.
            x += w * rng.range(0.9, 1.4) + rng.range(10, 40);
        }
    }
}

// The band is a line through (cx, cy) at angle a: glows first, then small stars scattered about
// it. Nothing is clipped at horizonY, so land has to be drawn afterwards to cover what spills
// below. horizonY should exceed 50, or the range for the streaks' height runs backwards.
void nightSky(cairo_t* cr, Random& rng, double horizonY) {
    double a = rng.range(-0.9, 0.9), cx = rng.range(150, 360), cy = horizonY * rng.range(0.3, 0.6);
    for (int i = 0; i < 9; ++i) {
        double t = rng.range(-1, 1) * 330;
        Rgb c = hsv(rng.pick(std::vector<double>{250, 280, 200, 320}), 0.45, 0.8);
        glow(cr, cx + std::cos(a) * t, cy + std::sin(a) * t, rng.range(50, 110), c, rng.range(0.12, 0.25));
    }
    for (int i = 0; i < 260; ++i) {
        // Adding two uniform numbers favours the middle, so stars crowd towards the band's axis
        // and thin out to 45 units on either side.
        double t = rng.range(-1, 1) * 380, off = (rng.uniform() + rng.uniform() - 1) * 45;
        cairo_arc(cr, cx + std::cos(a) * t - std::sin(a) * off, cy + std::sin(a) * t + std::cos(a) * off,
                  rng.range(0.4, 1.1), 0, 2 * M_PI);
        setColor(cr, hex(0xfff6e6), rng.range(0.3, 0.8));
        cairo_fill(cr);
    }
    starField(cr, 0, 0, 512, horizonY, 150, rng);
    for (int i = 0; i < 4; ++i) {
        cirrus(cr, rng.range(-40, 420), rng.range(20, horizonY - 30), rng.range(90, 200), hex(0x8a9ac8), 0.35, rng);
    }
}

void sunburst(cairo_t* cr, double x, double y, int rays, Rgb c, double alpha, double turn) {
    const double reach = 1100;
    for (int i = 0; i < rays; ++i) {
        // Each wedge fills half of its share of the circle, leaving an equal gap. With 12 rays,
        // both wedge and gap are 15 degrees.
        double a0 = turn + i * 2 * M_PI / rays, a1 = a0 + M_PI / rays;
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + std::cos(a0) * reach, y + std::sin(a0) * reach);
        cairo_line_to(cr, x + std::cos(a1) * reach, y + std::sin(a1) * reach);
        cairo_close_path(cr);
    }
    // Beyond 600 units the gradient holds its last stop, so the far ends of the wedges stay at 40%
    // of alpha.
    Pattern p(cairo_pattern_create_radial(x, y, 0, x, y, 600));
    cairo_pattern_add_color_stop_rgba(p.get(), 0, c.r, c.g, c.b, alpha);
    cairo_pattern_add_color_stop_rgba(p.get(), 1, c.r, c.g, c.b, alpha * 0.4);
    cairo_set_source(cr, p.get());
    cairo_fill(cr);
}

void bird(cairo_t* cr, double x, double y, double span, Rgb c) {
    // Two curves meet at (x, y), the lowest point, with the wing tips 0.18 of the span above it.
    cairo_move_to(cr, x - span / 2, y - span * 0.18);
    cairo_curve_to(cr, x - span * 0.3, y - span * 0.32, x - span * 0.1, y - span * 0.2, x, y);
    cairo_curve_to(cr, x + span * 0.1, y - span * 0.2, x + span * 0.3, y - span * 0.32, x + span / 2, y - span * 0.18);
    setColor(cr, c);
    // Spans below about 13 keep a 1.2 wide line, so distant birds do not fade away.
    cairo_set_line_width(cr, std::max(1.2, span * 0.09));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void starPath(cairo_t* cr, double x, double y, double outer, double inner, int points, double rotation) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Subtracting a quarter turn points the first tip straight up when rotation is 0. Vertices
        // alternate between outer and inner radius, so 4 points make 8 vertices 45 degrees apart.
        double a = rotation - M_PI / 2 + i * M_PI / points;
        double r = i % 2 ? inner : outer;
        cairo_line_to(cr, x + std::cos(a) * r, y + std::sin(a) * r);
    }
    cairo_close_path(cr);
}

void twinkle(cairo_t* cr, double x, double y, double radius, Rgb c, double alpha) {
    glow(cr, x, y, radius * 1.2, c, alpha * 0.5);
    starPath(cr, x, y, radius, radius * 0.18, 4, 0);
    setColor(cr, shade(c, 0.4), alpha);
    cairo_fill(cr);
}

void starField(cairo_t* cr, double x, double y, double w, double h, int count, Random& rng, double alpha) {
    for (int i = 0; i < count; ++i) {
        double sx = x + rng.uniform() * w, sy = y + rng.uniform() * h;
        double size = rng.uniform();
        Rgb tint = rng.pick(std::vector<Rgb>{hex(0xffffff), hex(0xfff3c4), hex(0xcfe3ff), hex(0xffd6e8)});
        // About 3 in 100 stars become sparkles. The rest are dots whose radius grows with the same
        // number, from 0.5 to about 1.86.
        if (size > 0.97) {
            twinkle(cr, sx, sy, rng.range(4, 8), tint, alpha);
        } else {
            cairo_arc(cr, sx, sy, 0.5 + size * 1.4, 0, 2 * M_PI);
            setColor(cr, tint, alpha * (0.45 + 0.55 * rng.uniform()));
            cairo_fill(cr);
        }
    }
}

std::vector<double> ridgeLine(Random& rng, double width, int segmentsLog2, double baseY, double amplitude,
                              double roughness) {
    std::size_t n = std::size_t{1} << segmentsLog2;
    std::vector<double> h(n + 1, 0.0);
    h[0] = rng.range(-1, 1);
    h[n] = rng.range(-1, 1);
    double scale = 1.0;
    for (std::size_t step = n; step > 1; step /= 2) {
        // Fills the midpoints of the current step from neighbours that coarser passes have already
        // set. With 8 segments the passes set index 4, then 2 and 6, then the odd ones.
        for (std::size_t i = step / 2; i < n; i += step) {
            h[i] = (h[i - step / 2] + h[i + step / 2]) / 2 + rng.range(-1, 1) * scale;
        }
        // At roughness 0.5 the scale stays 1, so fine detail moves as far as the large shapes. At
        // 0.3 the passes use 1, 0.6 and 0.36.
        scale *= 2 * roughness;
    }
    double lo = *std::min_element(h.begin(), h.end()), hi = *std::max_element(h.begin(), h.end());
    double span = std::max(hi - lo, 1e-6);
    (void)width;
    // Stretches the heights so the lowest sits on baseY and the highest exactly amplitude above
    // it, which is a smaller y. The floor on span avoids dividing by zero on a level line.
    for (double& v : h) v = baseY - (v - lo) / span * amplitude;
    return h;
}

std::vector<double> rollingLine(Random& rng, double width, int samples, double baseY, double amplitude, int waves) {
    std::vector<double> freq, phase, amp;
    for (int i = 0; i < waves; ++i) {
        freq.push_back(rng.range(0.6, 1.6) * (i + 1));
        phase.push_back(rng.range(0, 2 * M_PI));
        amp.push_back(1.0 / (i + 1));
    }
    std::vector<double> line(static_cast<std::size_t>(samples) + 1);
    for (int s = 0; s <= samples; ++s) {
        double t = static_cast<double>(s) / samples, v = 0, norm = 0;
        for (int i = 0; i < waves; ++i) {
            // The 0.5 makes a freq of 1 half a cycle across the line, so the first wave spans only
            // 0.3 to 0.8 of a cycle.
            v += amp[i] * std::sin(t * M_PI * 2 * freq[i] * 0.5 + phase[i]);
            norm += amp[i];
        }
        // Dividing by the summed amplitudes keeps the line within amplitude on both sides of
        // baseY, whereas ridgeLine only rises from it. This needs at least one wave and one
        // sample.
        line[static_cast<std::size_t>(s)] = baseY - v / norm * amplitude;
    }
    (void)width;
    return line;
}

double ridgeAt(const std::vector<double>& line, double width, double x) {
    double t = std::clamp(x / width, 0.0, 1.0) * static_cast<double>(line.size() - 1);
    // Stops one short of the last sample so that i + 1 exists. For 9 values at x = width, t is 8,
    // i is 7 and f is 1, which returns the last value. The line needs at least two values.
    std::size_t i = std::min(static_cast<std::size_t>(t), line.size() - 2);
    double f = t - static_cast<double>(i);
    return line[i] * (1 - f) + line[i + 1] * f;
}

void ridgePath(cairo_t* cr, const std::vector<double>& line, double width, double bottom, bool smooth) {
    double step = width / static_cast<double>(line.size() - 1);
    cairo_new_path(cr);
    // Running 2 units past both sides keeps the antialiased vertical edges out of the picture.
    cairo_move_to(cr, -2, bottom);
    cairo_line_to(cr, -2, line[0]);
    for (std::size_t i = 0; i < line.size(); ++i) {
        double x = static_cast<double>(i) * step;
        if (!smooth || i == 0) {
            cairo_line_to(cr, x, line[i]);
        } else {
            double px = x - step;
            // Both control points lie midway in x at the heights of their own ends. The curve is
            // therefore level at every sample, joins without a kink and never rises above the
            // samples.
            cairo_curve_to(cr, px + step / 2, line[i - 1], x - step / 2, line[i], x, line[i]);
        }
    }
    cairo_line_to(cr, width + 2, line.back());
    cairo_line_to(cr, width + 2, bottom);
    cairo_close_path(cr);
}

void fillRidge(cairo_t* cr, const std::vector<double>& line, double width, double bottom, bool smooth, Rgb top,
               Rgb bottomColor) {
    // y grows downwards, so the smallest value is the summit, where the gradient starts.
    double peak = *std::min_element(line.begin(), line.end());
    ridgePath(cr, line, width, bottom, smooth);
    Pattern p(cairo_pattern_create_linear(0, peak, 0, bottom));
    addStops(p.get(), {{0, top}, {1, bottomColor}});
    cairo_set_source(cr, p.get());
    cairo_fill(cr);
}

void pine(cairo_t* cr, double x, double baseY, double height, Rgb c, Rgb trunk) {
    double w = height * 0.42;
    cairo_rectangle(cr, x - height * 0.035, baseY - height * 0.18, height * 0.07, height * 0.18);
    setColor(cr, trunk);
    cairo_fill(cr);
    const int tiers = 3;
    for (int i = 0; i < tiers; ++i) {
        // Tiers are drawn from the top down, each lapping over the one above. For height 100 they
        // span 100 to 54, 78 to 34 and 56 to 14 above the base, widening as they go.
        double top = baseY - height + i * height * 0.22;
        double bottom = baseY - height * 0.14 - (tiers - 1 - i) * height * 0.2;
        double half = w * (0.55 + 0.22 * i);
        cairo_move_to(cr, x, top);
        cairo_line_to(cr, x + half, bottom);
        cairo_line_to(cr, x - half, bottom);
        cairo_close_path(cr);
        Pattern p(cairo_pattern_create_linear(x - half, 0, x + half, 0));
        // The stops at 0.5 and 0.51 make a nearly hard edge down the middle, with a lit left side
        // and a shaded right.
        addStops(p.get(), {{0, shade(c, 0.12)}, {0.5, c}, {0.51, shade(c, -0.2)}, {1, shade(c, -0.3)}});
        cairo_set_source(cr, p.get());
        cairo_fill(cr);
    }
}

void leafyTree(cairo_t* cr, double x, double baseY, double height, Rgb leaves, Rgb trunk, Random& rng) {
    cairo_move_to(cr, x - height * 0.05, baseY);
    cairo_line_to(cr, x - height * 0.03, baseY - height * 0.55);
    cairo_line_to(cr, x + height * 0.03, baseY - height * 0.55);
    cairo_line_to(cr, x + height * 0.05, baseY);
    cairo_close_path(cr);
    setColor(cr, trunk);
    cairo_fill(cr);
    double r = height * 0.3;
    // Places the crown's centre one r below the tree's top. For height 100 that is 70 above the
    // base, with the trunk reaching up to 55 behind the leaves.
    double cy = baseY - height + r;
    int blobs = rng.integer(4, 6);
    for (int i = 0; i < blobs; ++i) {
        double a = i * 2 * M_PI / blobs + rng.range(-0.3, 0.3);
        double bx = x + std::cos(a) * r * 0.55, by = cy + std::sin(a) * r * 0.45 + r * 0.15;
        double br = r * rng.range(0.55, 0.75);
        Pattern p(cairo_pattern_create_radial(bx - br * 0.4, by - br * 0.5, br * 0.1, bx, by, br));
        addStops(p.get(), {{0, shade(leaves, 0.25)}, {1, shade(leaves, -0.2)}});
        cairo_arc(cr, bx, by, br, 0, 2 * M_PI);
        cairo_set_source(cr, p.get());
        cairo_fill(cr);
    }
}

void flower(cairo_t* cr, double x, double y, double radius, int petals, Rgb petal, Rgb centre, double rotation) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, rotation);
    for (int i = 0; i < petals; ++i) {
        cairo_save(cr);
        cairo_rotate(cr, i * 2 * M_PI / petals);
        cairo_translate(cr, radius * 0.55, 0);
        cairo_scale(cr, radius * 0.5, radius * 0.26);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        // Undoes the petal's own rotation and scale before painting. The gradient then stays
        // centred on the flower and the outline keeps an even width instead of being squashed with
        // the ellipse.
        cairo_restore(cr);
        Pattern p(cairo_pattern_create_radial(0, 0, radius * 0.1, 0, 0, radius * 1.05));
        addStops(p.get(), {{0, shade(petal, -0.25)}, {0.6, petal}, {1, shade(petal, 0.3)}});
        cairo_set_source(cr, p.get());
        cairo_fill_preserve(cr);
        setColor(cr, shade(petal, -0.35), 0.5);
        cairo_set_line_width(cr, std::max(0.6, radius * 0.03));
        cairo_stroke(cr);
    }
    // Drawn last to cover the petals' inner ends, which start 0.05 of the radius from the centre.
    Pattern p(cairo_pattern_create_radial(-radius * 0.08, -radius * 0.08, 0, 0, 0, radius * 0.3));
    addStops(p.get(), {{0, shade(centre, 0.35)}, {1, shade(centre, -0.25)}});
    cairo_arc(cr, 0, 0, radius * 0.26, 0, 2 * M_PI);
    cairo_set_source(cr, p.get());
    cairo_fill(cr);
    cairo_restore(cr);
}

void grassTufts(cairo_t* cr, double x, double y, double w, double h, int count, Rgb c, Random& rng) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < count; ++i) {
        double gx = x + rng.uniform() * w, gy = y + rng.uniform() * h;
        // Tufts lower in the area look nearer, so the factor grows from 0.6 at the top to 1.6 at
        // the bottom when h is at least 1.
        double len = rng.range(5, 12) * (0.6 + (gy - y) / std::max(h, 1.0));
        for (int b = -1; b <= 1; ++b) {
            cairo_move_to(cr, gx, gy);
            cairo_curve_to(cr, gx + b * len * 0.15, gy - len * 0.5, gx + b * len * 0.45, gy - len * 0.8,
                           gx + b * len * 0.55, gy - len);
        }
        setColor(cr, shade(c, rng.range(-0.25, 0.3)), 0.85);
        cairo_set_line_width(cr, 1.3);
        // One stroke for all three blades keeps their shared root from darkening where they
        // overlap.
        cairo_stroke(cr);
    }
}

} // namespace tessavel::art
