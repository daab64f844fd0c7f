// Landscapes, forests, deserts and mountains: layered silhouettes under a lit sky.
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

void drawForest(cairo_t* cr, Random& rng, int level) {
    // Palettes: misty teal, autumn, deep summer green, moonlit night, rosy dawn.
    struct Look {
        Rgb top, fog, tree, ground;
        bool night;
    };
    static const Look looks[] = {
        {hex(0x9fd6d2), hex(0xe6f4ea), hex(0x1f5e4f), hex(0x2d4b2a), false},
        {hex(0xf4b36a), hex(0xfde3b8), hex(0x7a3b1d), hex(0x5a3a1e), false},
        {hex(0x8fd16a), hex(0xe9f7c9), hex(0x1d5a26), hex(0x27451c), false},
        {hex(0x0d1b36), hex(0x3b5578), hex(0x0f2a2a), hex(0x0c1f1c), true},
        {hex(0xf2a0b6), hex(0xfbe1d6), hex(0x4b3a6a), hex(0x3a2d4a), false},
    };
    const Look& look = looks[level % 5];
    double lightX = rng.range(60, kSide - 60), lightY = rng.range(40, 140);
    paintSky(cr, look.top, look.fog, 330, lightX, lightY, look.night ? hex(0xbcd0ff) : hex(0xfff6d0),
             look.night ? 0.3 : 0.6);
    if (look.night) {
        nightSky(cr, rng, 240);
        moon(cr, lightX, lightY, 26, hex(0xf1eed6), rng);
    } else {
        sun(cr, lightX, lightY, rng.range(22, 34), hex(0xfff6d0), hex(0xffe59a), false);
        cloudBank(cr, rng, 10, 200, mix(hex(0xffffff), look.fog, 0.3), 0.85, rng.range(0.35, 0.6));
    }

    const int rows = rng.integer(4, 5);
    std::vector<std::vector<double>> grounds;
    for (int r = 0; r < rows; ++r) {
        double t = static_cast<double>(r) / (rows - 1);
        double base = 210 + t * 250 + rng.range(-10, 10);
        Rgb c = mix(look.fog, look.tree, 0.3 + 0.7 * t);
        c = mix(c, shade(look.tree, rng.range(-0.1, 0.15)), 0.15);
        auto line = rollingLine(rng, kSide, 32, base, 12, 2);
        double h = 70 + 90 * t;
        for (double x = rng.range(-20, 10); x < kSide + 20; x += h * rng.range(0.28, 0.45)) {
            double th = h * rng.range(0.7, 1.15);
            Rgb tc = mix(shade(c, rng.range(-0.1, 0.1)), hsv(rng.range(20, 150), 0.5, 0.6), 0.15 + 0.15 * t);
            if (rng.chance(0.25)) leafyTree(cr, x, ridgeAt(line, kSide, x) + 4, th * 0.8, tc, shade(c, -0.3), rng);
            else pine(cr, x, ridgeAt(line, kSide, x) + 4, th, tc, shade(c, -0.3));
        }
        fillRidge(cr, line, kSide, kSide, true, c, shade(c, -0.15));
        // Mist between rows: the forest fades with distance.
        if (r < rows - 1) {
            Pattern mist(cairo_pattern_create_linear(0, base - 60, 0, base + 10));
            cairo_pattern_add_color_stop_rgba(mist.get(), 0, look.fog.r, look.fog.g, look.fog.b, 0);
            cairo_pattern_add_color_stop_rgba(mist.get(), 1, look.fog.r, look.fog.g, look.fog.b, 0.35);
            cairo_rectangle(cr, 0, base - 60, kSide, 70);
            cairo_set_source(cr, mist.get());
            cairo_fill(cr);
        }
        grounds.push_back(line);
    }
    // Light shafts through the trees.
    if (!look.night) {
        cairo_save(cr);
        for (int i = 0; i < 5; ++i) {
            double x = lightX + rng.range(-200, 200);
            cairo_move_to(cr, lightX, lightY);
            cairo_line_to(cr, x - 20, kSide);
            cairo_line_to(cr, x + 25, kSide);
            cairo_close_path(cr);
        }
        setColor(cr, hex(0xfffbe6), 0.09);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    // Foreground trunks framing the scene.
    for (int i = 0; i < rng.integer(1, 2); ++i) {
        double x = i == 0 ? rng.range(-20, 50) : rng.range(kSide - 70, kSide);
        double w = rng.range(26, 44);
        Pattern bark(cairo_pattern_create_linear(x, 0, x + w, 0));
        addStops(bark.get(), {{0, shade(look.ground, -0.4)}, {0.4, shade(look.ground, 0.15)}, {1, shade(look.ground, -0.5)}});
        cairo_rectangle(cr, x, 0, w, kSide);
        cairo_set_source(cr, bark.get());
        cairo_fill(cr);
        setColor(cr, shade(look.ground, -0.55), 0.6);
        cairo_set_line_width(cr, 1.5);
        for (double y = rng.range(0, 30); y < kSide; y += rng.range(18, 40)) {
            double bx = x + rng.range(4, w - 8);
            cairo_move_to(cr, bx, y);
            cairo_curve_to(cr, bx + 3, y + 8, bx - 3, y + 16, bx + 1, y + 24);
        }
        cairo_stroke(cr);
    }
    // Forest floor: ferns, mushrooms, leaves or fireflies.
    grassTufts(cr, 0, 450, kSide, 62, 90, shade(look.ground, 0.4), rng);
    int mushrooms = rng.integer(2, 5);
    for (int i = 0; i < mushrooms; ++i) {
        double x = rng.range(20, kSide - 20), y = rng.range(470, 505), s = rng.range(8, 15);
        cairo_rectangle(cr, x - s * 0.25, y - s, s * 0.5, s);
        setColor(cr, hex(0xf3ead7));
        cairo_fill(cr);
        cairo_arc(cr, x, y - s, s, M_PI, 2 * M_PI);
        cairo_close_path(cr);
        setColor(cr, look.night ? hex(0x8a2a2a) : hex(0xd9362b));
        cairo_fill(cr);
        for (int d = 0; d < 3; ++d) {
            cairo_arc(cr, x + (d - 1) * s * 0.5, y - s * 1.45 + (d == 1 ? -s * 0.1 : s * 0.2), s * 0.14, 0, 2 * M_PI);
            setColor(cr, hex(0xffffff));
            cairo_fill(cr);
        }
    }
    if (look.night) {
        for (int i = 0; i < 40; ++i) {
            twinkle(cr, rng.uniform() * kSide, rng.range(250, 500), rng.range(2, 4), hex(0xf7f59a), 0.9);
        }
    } else {
        int leaves = level % 5 == 1 ? 60 : 18;
        for (int i = 0; i < leaves; ++i) {
            double x = rng.uniform() * kSide, y = rng.uniform() * kSide;
            cairo_save(cr);
            cairo_translate(cr, x, y);
            cairo_rotate(cr, rng.range(0, 6.28));
            cairo_scale(cr, rng.range(3, 6), rng.range(1.5, 2.5));
            cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
            cairo_restore(cr);
            setColor(cr, hsv(rng.range(10, 55), 0.8, 0.95), 0.9);
            cairo_fill(cr);
        }
    }
}

void drawDesert(cairo_t* cr, Random& rng, int level) {
    struct Look {
        Rgb top, horizon, sand, sunCore;
        bool night;
    };
    static const Look looks[] = {
        {hex(0xf6c26b), hex(0xfdebc0), hex(0xe8b46a), hex(0xfff3c2), false},
        {hex(0xd9504a), hex(0xf9c46b), hex(0xd98a4e), hex(0xffe0a0), false},
        {hex(0x5aa7e6), hex(0xf3e2b5), hex(0xeec47e), hex(0xffffe6), false},
        {hex(0x141642), hex(0x5a3f70), hex(0x8a6a8a), hex(0xf3efda), true},
        {hex(0x9b6fd0), hex(0xffc48c), hex(0xe49a6a), hex(0xfff0c8), false},
    };
    const Look& look = looks[level % 5];
    double horizon = rng.range(250, 310);
    double sunX = rng.range(80, kSide - 80), sunY = rng.range(90, horizon - 40);
    paintSky(cr, look.top, look.horizon, horizon, sunX, sunY, look.sunCore, look.night ? 0.25 : 0.5);
    if (look.night) {
        nightSky(cr, rng, horizon);
        moon(cr, sunX, sunY, 26, look.sunCore, rng);
    } else {
        sunburst(cr, sunX, sunY, rng.integer(9, 14), hex(0xffffff), 0.22, rng.range(0, 1));
        sun(cr, sunX, sunY, rng.range(40, 62), look.sunCore, look.horizon, false);
        // Dry skies: streaks of high cloud and a few small clouds.
        cloudBank(cr, rng, 20, horizon - 30, hex(0xffffff), 0.9, 0.45);
    }
    // Pyramids or mesas on the horizon.
    if (rng.chance(0.6)) {
        int count = rng.integer(1, 3);
        double x = rng.range(30, 200);
        for (int i = 0; i < count; ++i) {
            double s = rng.range(50, 110);
            Rgb lit = mix(look.sand, look.horizon, 0.35), dark = shade(lit, -0.3);
            cairo_move_to(cr, x, horizon + 15);
            cairo_line_to(cr, x + s * 0.5, horizon + 15 - s * 0.62);
            cairo_line_to(cr, x + s * 0.62, horizon + 15);
            cairo_close_path(cr);
            setColor(cr, lit);
            cairo_fill(cr);
            cairo_move_to(cr, x + s * 0.5, horizon + 15 - s * 0.62);
            cairo_line_to(cr, x + s, horizon + 15);
            cairo_line_to(cr, x + s * 0.62, horizon + 15);
            cairo_close_path(cr);
            setColor(cr, dark);
            cairo_fill(cr);
            x += s * rng.range(0.9, 1.6);
        }
    } else {
        auto mesa = ridgeLine(rng, kSide, 4, horizon + 15, 60, 0.3);
        for (double& v : mesa) v = std::round((v - horizon) / 25) * 25 + horizon;
        Rgb c = mix(shade(look.sand, -0.2), look.horizon, 0.4);
        fillRidge(cr, mesa, kSide, kSide, false, c, shade(c, -0.1));
    }
    // A low range of sand behind everything, then single dunes from back to front, each with
    // its own tone, a lit face towards the sun and a shadowed lee face behind its crest.
    auto back = rollingLine(rng, kSide, 32, horizon + 25, 18, 2);
    fillRidge(cr, back, kSide, kSide, true, mix(look.sand, look.horizon, 0.35), shade(look.sand, -0.1));
    const bool sunLeft = sunX < kSide / 2;
    const int rows = 4;
    for (int r = 0; r < rows; ++r) {
        double t = static_cast<double>(r) / (rows - 1);
        int count = rng.integer(2, 3);
        for (int k = 0; k < count; ++k) {
            double w = rng.range(220, 420) * (0.7 + 0.5 * t), h = rng.range(40, 90) * (0.6 + 0.6 * t);
            double cx = (k + rng.range(0.1, 0.9)) * kSide / count, base = horizon + 40 + t * (kSide - horizon - 10);
            double px = cx + rng.range(-0.15, 0.2) * w, py = base - h;
            Rgb tone = hsv(30 + rng.range(-10, 8), rng.range(0.4, 0.6), rng.range(0.78, 0.95));
            tone = mix(tone, look.sand, 0.5);
            tone = mix(tone, look.horizon, 0.35 * (1 - t));
            if (look.night) tone = shade(tone, -0.45);
            auto outline = [&] {
                cairo_new_path(cr);
                cairo_move_to(cr, cx - w / 2, base + 4);
                cairo_curve_to(cr, cx - w * 0.3, base - h * 0.15, px - w * 0.2, py, px, py);
                cairo_curve_to(cr, px + w * 0.15, py + h * 0.05, cx + w * 0.3, base - h * 0.2, cx + w / 2, base + 4);
                cairo_line_to(cr, cx + w / 2, kSide + 4);
                cairo_line_to(cr, cx - w / 2, kSide + 4);
                cairo_close_path(cr);
            };
            cairo_save(cr);
            outline();
            Pattern body(cairo_pattern_create_linear(0, py, 0, base + 60));
            addStops(body.get(), {{0, shade(tone, 0.18)}, {1, shade(tone, -0.15)}});
            cairo_set_source(cr, body.get());
            cairo_fill_preserve(cr);
            cairo_clip(cr);
            // The lee face lies on the side away from the sun.
            double side = sunLeft ? 1 : -1;
            cairo_move_to(cr, px, py);
            cairo_curve_to(cr, px + side * w * 0.04, py + h * 0.4, px - side * w * 0.06, base - h * 0.2, px + side * w * 0.08,
                           base + 60);
            cairo_line_to(cr, px + side * w, base + 60);
            cairo_line_to(cr, px + side * w, py - 20);
            cairo_close_path(cr);
            setColor(cr, shade(tone, -0.35), 0.75);
            cairo_fill(cr);
            // Wind ripples over the lit face.
            setColor(cr, shade(tone, -0.35), 0.5);
            cairo_set_line_width(cr, 1.4);
            for (double off = rng.range(6, 12); off < h + 60; off += rng.range(6, 11)) {
                double phase = rng.range(0, 6.28);
                for (double x = cx - w / 2; x <= cx + w / 2; x += 4) {
                    double y = py + off + (std::fabs(x - px) / w) * h * 0.6 + 2.5 * std::sin(x * 0.06 + phase);
                    if (x == cx - w / 2) cairo_move_to(cr, x, y);
                    else cairo_line_to(cr, x, y);
                }
                cairo_stroke(cr);
            }
            cairo_restore(cr);
            if (r == 1 && k == 0 && rng.chance(0.5)) {
                // A camel caravan along a crest.
                double x = px - 60;
                for (int c = 0; c < rng.integer(2, 4); ++c, x += 30) {
                    double y = py + std::fabs(x - px) / w * h * 0.9 + 2;
                    setColor(cr, shade(tone, -0.65));
                    cairo_save(cr);
                    cairo_translate(cr, x, y - 13);
                    cairo_scale(cr, 10, 5.5);
                    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
                    cairo_restore(cr);
                    cairo_fill(cr);
                    cairo_arc(cr, x - 2, y - 18, 4.5, 0, 2 * M_PI);
                    cairo_fill(cr);
                    cairo_set_line_width(cr, 2);
                    for (double lx : {-7.0, -3.0, 4.0, 8.0}) {
                        cairo_move_to(cr, x + lx, y - 9);
                        cairo_line_to(cr, x + lx, y);
                    }
                    cairo_move_to(cr, x + 8, y - 14);
                    cairo_line_to(cr, x + 14, y - 22);
                    cairo_stroke(cr);
                    cairo_arc(cr, x + 15, y - 23, 3, 0, 2 * M_PI);
                    cairo_fill(cr);
                }
            }
            if (r >= 2 && rng.chance(0.5)) {
                double x = cx + rng.range(-w * 0.35, w * 0.35), y = base - h * rng.range(0.05, 0.3);
                double ch = rng.range(40, 75) * (0.7 + 0.3 * t), cw = ch * 0.16;
                Rgb g = look.night ? hex(0x2f4a3a) : hex(0x4f8a4a);
                setColor(cr, g);
                roundedRect(cr, x - cw / 2, y - ch, cw, ch, cw / 2);
                cairo_fill(cr);
                cairo_set_line_width(cr, cw * 0.8);
                cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                cairo_move_to(cr, x - cw / 2, y - ch * 0.45);
                cairo_line_to(cr, x - cw * 1.6, y - ch * 0.45);
                cairo_line_to(cr, x - cw * 1.6, y - ch * 0.75);
                cairo_move_to(cr, x + cw / 2, y - ch * 0.6);
                cairo_line_to(cr, x + cw * 1.5, y - ch * 0.6);
                cairo_line_to(cr, x + cw * 1.5, y - ch * 0.85);
                cairo_stroke(cr);
            }
        }
    }
    // Dry shrubs scattered over the near dunes.
    for (int i = 0; i < rng.integer(5, 9); ++i) {
        double x = rng.range(10, kSide - 10), y = rng.range(horizon + 60, kSide - 8), s = rng.range(5, 11);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        for (int k = 0; k < 7; ++k) {
            double a = -M_PI / 2 + rng.range(-1.1, 1.1);
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + std::cos(a) * s * rng.range(0.8, 1.5), y + std::sin(a) * s * rng.range(0.8, 1.5));
        }
        setColor(cr, look.night ? hex(0x3a3040) : hex(0x7a5a32));
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
    }
    int pebbles = rng.integer(4, 10);
    for (int i = 0; i < pebbles; ++i) {
        double x = rng.uniform() * kSide, y = rng.range(440, 510);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, rng.range(2, 5), rng.range(1.2, 2.5));
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        setColor(cr, shade(look.sand, rng.range(-0.5, -0.2)), 0.8);
        cairo_fill(cr);
    }
    if (!look.night) {
        for (int i = 0; i < rng.integer(1, 3); ++i) {
            bird(cr, rng.range(30, kSide - 30), rng.range(40, horizon - 40), rng.range(12, 20), hex(0x3a2a2a));
        }
    }
}

void drawMountains(cairo_t* cr, Random& rng, int level) {
    Mood mood = moodFor(level + 1);
    double sunX = rng.range(70, kSide - 70), sunY = rng.range(50, 150);
    skyWithLight(cr, mood, 300, sunX, sunY, rng.range(24, 36), rng);
    if (!mood.night) clouds(cr, mood, 200, rng.integer(1, 3), rng);

    const bool lake = rng.chance(0.5);
    const double groundY = lake ? rng.range(370, 400) : kSide;
    Rgb rock = rng.pick(std::vector<Rgb>{hex(0x5d6b8a), hex(0x6a5d7a), hex(0x4f6a6a), hex(0x7a6a5a)});
    double dim = mood.night ? 0.45 : 1.0;
    struct Range {
        std::vector<double> line;
        Rgb c;
    };
    std::vector<Range> ranges;
    for (int r = 0; r < 3; ++r) {
        double t = r / 2.0;
        double base = (lake ? groundY : 400) - 40 + t * 50;
        double amp = 200 - 50 * t + rng.range(-30, 30);
        auto line = ridgeLine(rng, kSide, 6, base, amp, 0.52);
        Rgb c = shade(mix(mix(rock, mood.horizon, 0.55 * (1 - t)), mood.top, 0.1), -0.25 * t);
        c = shade(c, dim - 1);
        double peak = *std::min_element(line.begin(), line.end());
        fillRidge(cr, line, kSide, kSide, false, shade(c, 0.1), shade(c, -0.2));
        cairo_save(cr);
        ridgePath(cr, line, kSide, kSide, false);
        cairo_clip(cr);
        {
            // Each range warms towards the sun and cools away from it.
            Pattern side(cairo_pattern_create_linear(sunX, 0, sunX < kSide / 2 ? kSide : 0, 0));
            Rgb warm = mood.sunHalo;
            cairo_pattern_add_color_stop_rgba(side.get(), 0, warm.r, warm.g, warm.b, 0.22);
            cairo_pattern_add_color_stop_rgba(side.get(), 1, 0.1, 0.15, 0.35, 0.25);
            cairo_set_source(cr, side.get());
            cairo_paint(cr);
        }
        // Shadowed faces: from each local peak, a darker wedge falls to the right.
        for (std::size_t i = 1; i + 1 < line.size(); ++i) {
            if (line[i] < line[i - 1] && line[i] <= line[i + 1]) {
                double x = kSide * static_cast<double>(i) / static_cast<double>(line.size() - 1);
                cairo_move_to(cr, x, line[i]);
                cairo_line_to(cr, x + (base - line[i]) * 0.9, base + 60);
                cairo_line_to(cr, x + (base - line[i]) * 0.15, base + 60);
                cairo_close_path(cr);
            }
        }
        setColor(cr, shade(c, -0.35), 0.4);
        cairo_fill(cr);
        // Snow above a jagged snow line on the two far ranges.
        if (r < 2) {
            double snowY = peak + (base - peak) * rng.range(0.3, 0.45);
            cairo_move_to(cr, 0, 0);
            for (int s = 0; s <= 32; ++s) cairo_line_to(cr, s * kSide / 32, snowY + rng.range(-10, 10));
            cairo_line_to(cr, kSide, 0);
            cairo_close_path(cr);
            Pattern snow(cairo_pattern_create_linear(0, peak, 0, snowY));
            addStops(snow.get(), {{0, shade(hex(0xffffff), dim - 1)}, {1, shade(hex(0xdfe8f5), dim - 1)}});
            cairo_set_source(cr, snow.get());
            cairo_fill(cr);
        }
        cairo_restore(cr);
        ranges.push_back({line, c});
        // Mist at the feet of each range.
        Pattern mist(cairo_pattern_create_linear(0, base - 70, 0, base));
        cairo_pattern_add_color_stop_rgba(mist.get(), 0, mood.horizon.r, mood.horizon.g, mood.horizon.b, 0);
        cairo_pattern_add_color_stop_rgba(mist.get(), 1, mood.horizon.r, mood.horizon.g, mood.horizon.b, 0.3);
        cairo_rectangle(cr, 0, base - 70, kSide, 70);
        cairo_set_source(cr, mist.get());
        cairo_fill(cr);
    }
    Rgb pineColor = shade(hsv(150, 0.45, 0.35), dim - 1);
    if (lake) {
        // Foothill forest along the shore, then the lake with the range mirrored in it.
        auto shore = rollingLine(rng, kSide, 32, groundY, 8, 2);
        for (double x = 0; x < kSide; x += rng.range(9, 16)) {
            pine(cr, x, ridgeAt(shore, kSide, x) + 2, rng.range(24, 44), pineColor, shade(pineColor, -0.4));
        }
        fillRidge(cr, shore, kSide, kSide, true, pineColor, pineColor);
        double top = groundY + 6;
        cairo_save(cr);
        cairo_rectangle(cr, 0, top, kSide, kSide - top);
        cairo_clip(cr);
        fillVertical(cr, 0, top, kSide, kSide - top, {{0, shade(mood.horizon, -0.15)}, {1, shade(mood.top, -0.2)}});
        for (const Range& range : ranges) {
            cairo_save(cr);
            cairo_translate(cr, 0, 2 * top);
            cairo_scale(cr, 1, -1);
            fillRidge(cr, range.line, kSide, kSide, false, range.c, range.c);
            cairo_restore(cr);
        }
        cairo_rectangle(cr, 0, top, kSide, kSide - top);
        setColor(cr, shade(mood.top, -0.1), 0.45);
        cairo_fill(cr);
        setColor(cr, hex(0xffffff), 0.35);
        cairo_set_line_width(cr, 1.3);
        for (int i = 0; i < 45; ++i) {
            double y = top + rng.range(4, kSide - top), x = rng.uniform() * kSide, w = rng.range(10, 50);
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + w, y);
        }
        cairo_stroke(cr);
        glow(cr, sunX, top + (top - sunY) * 0.6, 60, mood.sunHalo, 0.25);
        cairo_restore(cr);
    } else {
        auto meadow = rollingLine(rng, kSide, 32, 440, 20, 2);
        Rgb grass = shade(hsv(rng.range(80, 130), 0.5, 0.6), dim - 1);
        fillRidge(cr, meadow, kSide, kSide, true, shade(grass, 0.15), shade(grass, -0.3));
        for (int i = 0; i < rng.integer(4, 9); ++i) {
            double x = rng.range(0, kSide);
            pine(cr, x, ridgeAt(meadow, kSide, x) + rng.range(4, 30), rng.range(40, 80), pineColor,
                 shade(pineColor, -0.4));
        }
        grassTufts(cr, 0, 450, kSide, 62, 100, grass, rng);
        for (int i = 0; i < rng.integer(3, 7); ++i) {
            double x = rng.range(10, kSide - 10), y = rng.range(470, 505), s = rng.range(6, 16);
            cairo_move_to(cr, x - s, y);
            cairo_curve_to(cr, x - s, y - s * 1.1, x + s, y - s * 1.2, x + s, y);
            cairo_close_path(cr);
            setColor(cr, shade(hex(0x8a8a90), dim - 1 + rng.range(-0.1, 0.1)));
            cairo_fill(cr);
        }
    }
    for (int i = 0; i < rng.integer(2, 5); ++i) {
        bird(cr, rng.range(30, kSide - 30), rng.range(40, 200), rng.range(10, 18),
             mood.night ? hex(0xd0d8ff) : hex(0x2b2b3a));
    }
}

} // namespace tessavel::art
