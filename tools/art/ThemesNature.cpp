// Landscapes: layered silhouettes under a lit sky, and the sky painting the themes share.
#include "tools/art/Cairo.h"
#include "tools/art/Themes.h"

#include <algorithm>
#include <cmath>

namespace tessavel::art {

namespace {

struct Mood {
    Rgb top, horizon, sunCore, sunHalo;
    bool night;
};

// Five times of day, picked by level so a quest cycles through all of them.
Mood moodFor(int index) {
    switch (index % 5) {
    case 0: return {hex(0x7cc4f0), hex(0xfde4c4), hex(0xfff2b0), hex(0xffd27a), false};  // morning
    case 1: return {hex(0x3b86db), hex(0xc6e9ff), hex(0xfffbe0), hex(0xfff0a0), false};  // noon
    case 2: return {hex(0xf19a5a), hex(0xffe6a0), hex(0xfff0c0), hex(0xffb347), false};  // golden hour
    case 3: return {hex(0x2e2a6e), hex(0xf4896b), hex(0xffd9a0), hex(0xff8a65), false};  // dusk
    default: return {hex(0x081634), hex(0x2c4f88), hex(0xf4f1dc), hex(0xbcd0ff), true};  // night
    }
}

void skyWithLight(cairo_t* cr, const Mood& mood, double horizonY, double sunX, double sunY, double sunR,
                  Random& rng) {
    paintSky(cr, mood.top, mood.horizon, horizonY + 40, sunX, sunY, mood.sunHalo, mood.night ? 0.25 : 0.55);
    if (mood.night) {
        nightSky(cr, rng, horizonY);
        moon(cr, sunX, sunY, sunR * 0.8, mood.sunCore, rng);
    } else {
        if (rng.chance(0.5)) sunburst(cr, sunX, sunY, rng.integer(10, 16), hex(0xffffff), 0.12, rng.range(0, 1));
        sun(cr, sunX, sunY, sunR, mood.sunCore, mood.sunHalo, rng.chance(0.5));
    }
}

// A sky's clouds; `count` (1 to 4) sets how cloudy it is.
void clouds(cairo_t* cr, const Mood& mood, double maxY, int count, Random& rng) {
    Rgb c = mood.night ? hex(0x5a6d9a) : mix(hex(0xffffff), mood.horizon, 0.25);
    cloudBank(cr, rng, 20, maxY, c, mood.night ? 0.5 : 0.9, 0.3 + 0.12 * count);
}

void house(cairo_t* cr, double x, double baseY, double size, bool night, Random& rng) {
    Rgb wall = rng.pick(std::vector<Rgb>{hex(0xf3e2c7), hex(0xe9c9a3), hex(0xf6f0e6), hex(0xd9a27c)});
    Rgb roof = rng.pick(std::vector<Rgb>{hex(0xc0392b), hex(0x8e4b32), hex(0x3d5a80), hex(0x6d4c7d)});
    if (night) wall = shade(wall, -0.55), roof = shade(roof, -0.5);
    cairo_rectangle(cr, x, baseY - size * 0.7, size, size * 0.7);
    setColor(cr, wall);
    cairo_fill(cr);
    cairo_move_to(cr, x - size * 0.12, baseY - size * 0.68);
    cairo_line_to(cr, x + size * 0.5, baseY - size * 1.15);
    cairo_line_to(cr, x + size * 1.12, baseY - size * 0.68);
    cairo_close_path(cr);
    setColor(cr, roof);
    cairo_fill(cr);
    cairo_rectangle(cr, x + size * 0.42, baseY - size * 0.36, size * 0.18, size * 0.36);
    setColor(cr, shade(roof, -0.3));
    cairo_fill(cr);
    for (double wx : {0.12, 0.7}) {
        cairo_rectangle(cr, x + size * wx, baseY - size * 0.55, size * 0.18, size * 0.16);
        setColor(cr, night ? hex(0xffd36b) : hex(0x9fd3f0));
        cairo_fill(cr);
        if (night) glow(cr, x + size * (wx + 0.09), baseY - size * 0.47, size * 0.35, hex(0xffc94d), 0.35);
    }
}

// Crop rows across a hill: curved stripes clipped to the hill shape.
void fieldRows(cairo_t* cr, const std::vector<double>& line, double bottom, Rgb c, Random& rng) {
    cairo_save(cr);
    ridgePath(cr, line, kSide, bottom, true);
    cairo_clip(cr);
    double tilt = rng.range(-0.6, 0.6);
    double spacing = rng.range(9, 15);
    for (double x = -300; x < kSide + 300; x += spacing) {
        cairo_move_to(cr, x, bottom);
        cairo_curve_to(cr, x + tilt * 80, bottom - 80, x + tilt * 160 + 40, bottom - 160, x + tilt * 300 + 120,
                       bottom - 320);
    }
    setColor(cr, shade(c, -0.22), 0.35);
    cairo_set_line_width(cr, spacing * 0.35);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Fields of different crops over a hill, with hedgerows between them.
void patchwork(cairo_t* cr, const std::vector<double>& line, double base, double hue, double dim, Random& rng) {
    cairo_save(cr);
    ridgePath(cr, line, kSide, kSide, true);
    cairo_clip(cr);
    double top = *std::min_element(line.begin(), line.end());
    std::vector<double> cuts{-40};
    while (cuts.back() < kSide + 40) cuts.push_back(cuts.back() + rng.range(60, 150));
    double lean = rng.range(-0.5, 0.5);
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
        for (double y = top; y < kSide; y += rng.range(30, 60)) {
            double y2 = y + rng.range(30, 60), x0 = cuts[i], x1 = cuts[i + 1];
            cairo_move_to(cr, x0 + lean * (y - base), y);
            cairo_line_to(cr, x1 + lean * (y - base), y);
            cairo_line_to(cr, x1 + lean * (y2 - base), y2);
            cairo_line_to(cr, x0 + lean * (y2 - base), y2);
            cairo_close_path(cr);
            double crop = rng.pick(std::vector<double>{hue, hue + 15, hue - 20, 48, 35, 80});
            setColor(cr, hsv(crop, rng.range(0.35, 0.65), rng.range(0.55, 0.85) * dim), 0.55);
            cairo_fill_preserve(cr);
            setColor(cr, hsv(hue + 10, 0.6, 0.3 * dim), 0.55);
            cairo_set_line_width(cr, 2.5);
            cairo_stroke(cr);
        }
    }
    cairo_restore(cr);
}

void fence(cairo_t* cr, double y, Rgb c) {
    setColor(cr, c);
    cairo_set_line_width(cr, 3);
    for (double x = -10; x < kSide + 20; x += 34) {
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x, y - 26);
    }
    cairo_move_to(cr, -10, y - 18);
    cairo_line_to(cr, kSide + 10, y - 22);
    cairo_move_to(cr, -10, y - 8);
    cairo_line_to(cr, kSide + 10, y - 11);
    cairo_stroke(cr);
}

} // namespace

void paintSky(cairo_t* cr, Rgb top, Rgb horizon, double horizonY, double glowX, double glowY, Rgb glowColor,
              double glowAlpha) {
    fillVertical(cr, 0, 0, kSide, kSide, {{0, top}, {std::clamp(horizonY / kSide, 0.05, 1.0), horizon}, {1, horizon}});
    glow(cr, glowX, glowY, kSide * 0.7, glowColor, glowAlpha);
    // A faint diagonal sheen keeps wide stretches of sky from being uniform left to right.
    Pattern sheen(cairo_pattern_create_linear(0, 0, kSide, kSide * 0.4));
    cairo_pattern_add_color_stop_rgba(sheen.get(), 0, 1, 1, 1, 0.1);
    cairo_pattern_add_color_stop_rgba(sheen.get(), 1, 0, 0, 0, 0.08);
    cairo_rectangle(cr, 0, 0, kSide, kSide);
    cairo_set_source(cr, sheen.get());
    cairo_fill(cr);
}

void drawLandscape(cairo_t* cr, Random& rng, int level) {
    Mood mood = moodFor(level);
    double horizon = rng.range(190, 270);
    double sunX = rng.range(70, kSide - 70), sunY = rng.range(60, horizon - 50);
    skyWithLight(cr, mood, horizon, sunX, sunY, rng.range(28, 44), rng);
    clouds(cr, mood, horizon - 40, rng.integer(2, 4), rng);

    // Season: spring greens, summer yellow-greens, autumn ambers, lavender fields.
    double hue = rng.pick(std::vector<double>{105, 90, 125, 40, 28, 275});
    double dim = mood.night ? 0.45 : (level % 5 == 3 ? 0.7 : 1.0);

    auto far = ridgeLine(rng, kSide, 5, horizon + 10, rng.range(40, 90), 0.45);
    Rgb farColor = mix(hsv(220, 0.35, 0.75 * dim), mood.horizon, 0.45);
    fillRidge(cr, far, kSide, kSide, false, farColor, shade(farColor, -0.1));
    // Distant woods along the far range, lighter where the haze is thicker.
    for (double x = rng.range(-10, 0); x < kSide + 10; x += rng.range(5, 12)) {
        double y = ridgeAt(far, kSide, x) + rng.range(10, 45);
        Rgb c = mix(hsv(hue + rng.range(-20, 20), 0.4, 0.45 * dim), farColor, rng.range(0.2, 0.6));
        pine(cr, x, y, rng.range(12, 26), c, c);
    }

    int layers = rng.integer(3, 4);
    for (int i = 0; i < layers; ++i) {
        double t = static_cast<double>(i) / (layers - 1);
        double base = horizon + 25 + t * (kSide - horizon - 70);
        auto line = rollingLine(rng, kSide, 48, base, rng.range(18, 40), 3);
        Rgb c = hsv(hue + rng.range(-12, 12) + i * 4, 0.45 + 0.25 * t, (0.62 + 0.25 * t) * dim);
        c = mix(c, mood.horizon, 0.35 * (1 - t));
        fillRidge(cr, line, kSide, kSide, true, shade(c, 0.12), shade(c, -0.25));
        if (i > 0 && rng.chance(0.6)) patchwork(cr, line, base, hue, dim, rng);
        else if (rng.chance(0.45)) fieldRows(cr, line, kSide, c, rng);
        int trees = rng.integer(1, 5);
        for (int k = 0; k < trees; ++k) {
            double x = rng.range(10, kSide - 10);
            double h = 22 + 40 * t + rng.range(0, 14);
            Rgb leaves = hsv(hue + rng.range(-25, 15), 0.55, (0.45 + 0.2 * t) * dim);
            if (rng.chance(0.5)) pine(cr, x, ridgeAt(line, kSide, x) + 3, h, leaves, shade(leaves, -0.5));
            else leafyTree(cr, x, ridgeAt(line, kSide, x) + 3, h, leaves, hex(0x6b4a2f), rng);
        }
        if (i == 1 && rng.chance(0.6)) {
            double x = rng.range(40, kSide - 90);
            house(cr, x, ridgeAt(line, kSide, x + 20) + 6, rng.range(34, 48), mood.night, rng);
        }
        grassTufts(cr, 0, base - 10, kSide, kSide - base, 40 + 40 * i, c, rng);
    }
    if (rng.chance(0.4)) fence(cr, kSide - rng.range(20, 50), shade(hex(0x8a6a4a), mood.night ? -0.5 : 0));
    int flowers = mood.night ? 0 : rng.integer(20, 45);
    for (int i = 0; i < flowers; ++i) {
        double x = rng.uniform() * kSide, y = kSide - rng.uniform() * 90;
        flower(cr, x, y, rng.range(3, 7), 5, hsv(rng.pick(std::vector<double>{0, 50, 300, 200, 30}), 0.6, 1.0),
               hex(0xffd24a), rng.range(0, 6.28));
    }
    int birds = rng.integer(0, 4);
    for (int i = 0; i < birds; ++i) {
        bird(cr, rng.range(30, kSide - 30), rng.range(50, horizon - 20), rng.range(10, 20),
             mood.night ? hex(0xc8d4ff) : hex(0x2b2b3a));
    }
}

} // namespace tessavel::art
