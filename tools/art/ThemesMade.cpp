// Flowers and cities, and the small features added to flat cells.
#include "tools/art/Cairo.h"
#include "tools/art/Subjects.h"
#include "tools/art/Themes.h"
#include "tools/art/themes/PropsB.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tessavel::art {

namespace {

void stem(cairo_t* cr, double x0, double y0, double x1, double y1, Rgb c, double width, Random& rng) {
    double bend = rng.range(-20, 20);
    cairo_move_to(cr, x0, y0);
    cairo_curve_to(cr, x0 + bend, (y0 * 2 + y1) / 3, x1 - bend, (y0 + y1 * 2) / 3, x1, y1);
    setColor(cr, c);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    // A leaf halfway up.
    double lx = (x0 + x1) / 2 + bend * 0.3, ly = (y0 + y1) / 2, side = rng.chance(0.5) ? 1 : -1, s = width * 6;
    cairo_move_to(cr, lx, ly);
    cairo_curve_to(cr, lx + side * s * 0.5, ly - s * 0.6, lx + side * s, ly - s * 0.3, lx + side * s * 1.2, ly - s * 0.7);
    cairo_curve_to(cr, lx + side * s * 0.8, ly + s * 0.1, lx + side * s * 0.3, ly + s * 0.1, lx, ly);
    setColor(cr, shade(c, 0.1));
    cairo_fill(cr);
}

void tulip(cairo_t* cr, double x, double y, double s, Rgb c) {
    cairo_move_to(cr, x - s * 0.6, y - s * 0.6);
    cairo_curve_to(cr, x - s * 0.7, y + s * 0.2, x - s * 0.3, y + s * 0.5, x, y + s * 0.5);
    cairo_curve_to(cr, x + s * 0.3, y + s * 0.5, x + s * 0.7, y + s * 0.2, x + s * 0.6, y - s * 0.6);
    cairo_line_to(cr, x + s * 0.3, y - s * 0.25);
    cairo_line_to(cr, x, y - s * 0.7);
    cairo_line_to(cr, x - s * 0.3, y - s * 0.25);
    cairo_close_path(cr);
    Pattern p(cairo_pattern_create_linear(x - s * 0.6, 0, x + s * 0.6, 0));
    addStops(p.get(), {{0, shade(c, 0.25)}, {0.5, c}, {1, shade(c, -0.3)}});
    cairo_set_source(cr, p.get());
    cairo_fill(cr);
}

void lavender(cairo_t* cr, double x, double y, double s, Rgb c, Random& rng) {
    for (int i = 0; i < 8; ++i) {
        double t = i / 7.0;
        cairo_arc(cr, x + rng.range(-1, 1) * s * 0.15, y - t * s * 1.4, s * 0.14 * (1.1 - 0.5 * t), 0, 2 * M_PI);
        setColor(cr, shade(c, rng.range(-0.15, 0.2)));
        cairo_fill(cr);
    }
}

void sunflower(cairo_t* cr, double x, double y, double r, double rot) {
    flower(cr, x, y, r, 16, hex(0xf6c22c), hex(0x6a3b1a), rot);
    cairo_arc(cr, x, y, r * 0.38, 0, 2 * M_PI);
    setColor(cr, hex(0x5a2f12));
    cairo_fill(cr);
}

void bokeh(cairo_t* cr, int count, Random& rng) {
    for (int i = 0; i < count; ++i) {
        double r = rng.range(10, 45);
        cairo_arc(cr, rng.uniform() * kSide, rng.uniform() * kSide, r, 0, 2 * M_PI);
        setColor(cr, hsv(rng.range(0, 360), 0.25, 1.0), rng.range(0.1, 0.3));
        cairo_fill(cr);
    }
}

// One randomly chosen flower kind at (x, y).
void anyFlower(cairo_t* cr, double x, double y, double r, const std::vector<double>& hues, Random& rng) {
    Rgb c = hsv(rng.pick(hues) + rng.range(-10, 10), rng.range(0.45, 0.8), rng.range(0.85, 1.0));
    switch (rng.integer(0, 4)) {
    case 0: flower(cr, x, y, r, rng.integer(5, 8), c, hex(0xf7c948), rng.range(0, 6.28)); break;
    case 1: flower(cr, x, y, r, 12, hex(0xfafafa), hex(0xf2b632), rng.range(0, 6.28)); break;
    case 2: tulip(cr, x, y, r, c); break;
    case 3: sunflower(cr, x, y, r, rng.range(0, 6.28)); break;
    default:
        flower(cr, x, y, r, 5, c, shade(c, -0.6), rng.range(0, 6.28));
        flower(cr, x, y, r * 0.55, 5, shade(c, 0.3), shade(c, -0.6), rng.range(0, 6.28));
        break;
    }
}

void building(cairo_t* cr, double x, double baseY, double w, double h, Rgb wall, Rgb lit, Rgb unlit, bool night,
              Random& rng) {
    Pattern p(cairo_pattern_create_linear(x, 0, x + w, 0));
    addStops(p.get(), {{0, shade(wall, 0.12)}, {0.7, wall}, {1, shade(wall, -0.2)}});
    cairo_rectangle(cr, x, baseY - h, w, h + 2);
    cairo_set_source(cr, p.get());
    cairo_fill(cr);
    // Roof: flat with a ledge, a spire, a stepped top or a water tank.
    switch (rng.integer(0, 3)) {
    case 0:
        cairo_rectangle(cr, x - 2, baseY - h - 4, w + 4, 5);
        setColor(cr, shade(wall, -0.25));
        cairo_fill(cr);
        break;
    case 1:
        cairo_move_to(cr, x + w / 2, baseY - h - w * 0.6);
        cairo_line_to(cr, x + w * 0.8, baseY - h);
        cairo_line_to(cr, x + w * 0.2, baseY - h);
        cairo_close_path(cr);
        setColor(cr, shade(wall, -0.15));
        cairo_fill(cr);
        cairo_move_to(cr, x + w / 2, baseY - h - w * 0.6);
        cairo_line_to(cr, x + w / 2, baseY - h - w * 0.6 - 18);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        if (night) twinkle(cr, x + w / 2, baseY - h - w * 0.6 - 18, 4, hex(0xff5050), 1);
        break;
    case 2:
        cairo_rectangle(cr, x + w * 0.2, baseY - h - h * 0.12, w * 0.6, h * 0.12 + 1);
        setColor(cr, shade(wall, -0.08));
        cairo_fill(cr);
        break;
    default:
        cairo_rectangle(cr, x + w * 0.55, baseY - h - 14, w * 0.3, 12);
        setColor(cr, shade(wall, -0.3));
        cairo_fill(cr);
        break;
    }
    double ww = std::max(3.0, w * rng.range(0.1, 0.16)), wh = ww * rng.range(1.0, 1.6);
    double gapX = ww * rng.range(0.6, 1.0), gapY = wh * rng.range(0.5, 0.9);
    int cols = std::max(1, static_cast<int>((w - gapX) / (ww + gapX)));
    double startX = x + (w - cols * ww - (cols - 1) * gapX) / 2;
    for (double wy = baseY - h + gapY + 2; wy + wh < baseY - 6; wy += wh + gapY) {
        for (int c = 0; c < cols; ++c) {
            bool on = rng.chance(night ? 0.55 : 0.25);
            cairo_rectangle(cr, startX + c * (ww + gapX), wy, ww, wh);
            setColor(cr, on ? lit : unlit, on ? rng.range(0.75, 1.0) : 0.9);
            cairo_fill(cr);
        }
    }
}

void car(cairo_t* cr, double x, double y, double s, Rgb c, bool night) {
    roundedRect(cr, x, y - s * 0.45, s * 2, s * 0.45, s * 0.15);
    setColor(cr, c);
    cairo_fill(cr);
    roundedRect(cr, x + s * 0.4, y - s * 0.8, s * 1.1, s * 0.4, s * 0.15);
    cairo_fill(cr);
    cairo_rectangle(cr, x + s * 0.5, y - s * 0.72, s * 0.4, s * 0.28);
    cairo_rectangle(cr, x + s * 1.0, y - s * 0.72, s * 0.4, s * 0.28);
    setColor(cr, hex(0xbfe4f5), 0.9);
    cairo_fill(cr);
    for (double wx : {0.45, 1.55}) {
        cairo_arc(cr, x + s * wx, y, s * 0.22, 0, 2 * M_PI);
        setColor(cr, hex(0x202024));
        cairo_fill(cr);
    }
    if (night) glow(cr, x + s * 2, y - s * 0.25, s * 1.2, hex(0xfff0a0), 0.6);
}

} // namespace

void drawFlowers(cairo_t* cr, Random& rng, int level) {
    static const std::vector<std::vector<double>> palettes{
        {0, 330, 50}, {280, 300, 200}, {20, 40, 0}, {330, 350, 280}, {200, 50, 320}, {60, 30, 10}};
    const auto& hues = palettes[static_cast<std::size_t>(level) % palettes.size()];
    if (level % 2 == 0) {
        // A meadow: sky, distant hills, and flowers growing larger towards the front.
        double horizon = rng.range(150, 220);
        Rgb top = rng.pick(std::vector<Rgb>{hex(0x7cc4f0), hex(0xa8d8f0), hex(0xf5b0a0)});
        paintSky(cr, top, hex(0xfff4de), horizon, rng.range(80, 430), rng.range(40, 120), hex(0xfff2c0), 0.5);
        sun(cr, rng.range(60, kSide - 60), rng.range(40, horizon - 50), rng.range(22, 32), hex(0xfff6d0), hex(0xffe08a), true);
        cloudBank(cr, rng, 15, horizon - 20, hex(0xffffff), 0.9, rng.range(0.4, 0.7));
        auto far = rollingLine(rng, kSide, 32, horizon + 10, 20, 3);
        fillRidge(cr, far, kSide, kSide, true, hex(0x9cc98a), hex(0x7ab36a));
        auto field = rollingLine(rng, kSide, 32, horizon + 45, 15, 2);
        Rgb grass = hsv(rng.range(90, 120), 0.55, 0.65);
        fillRidge(cr, field, kSide, kSide, true, shade(grass, 0.1), shade(grass, -0.35));
        const int rows = 9;
        for (int r = 0; r < rows; ++r) {
            double t = static_cast<double>(r) / (rows - 1);
            double y = horizon + 55 + t * t * (kSide - horizon - 40);
            double size = 3 + t * 24;
            int count = static_cast<int>(34 - t * 22);
            grassTufts(cr, 0, y - 10, kSide, 20, 20, grass, rng);
            for (int i = 0; i < count; ++i) {
                double x = rng.uniform() * kSide, fy = y + rng.range(-8, 8) * (0.5 + t);
                if (size > 10) stem(cr, x, fy + size * 2.5, x, fy, shade(grass, -0.2), size * 0.12, rng);
                if (t < 0.3) {
                    cairo_arc(cr, x, fy, size * 0.5, 0, 2 * M_PI);
                    setColor(cr, hsv(rng.pick(hues), 0.55, 1.0));
                    cairo_fill(cr);
                } else if (rng.chance(0.15)) {
                    lavender(cr, x, fy + size, size, hsv(270, 0.45, 0.85), rng);
                } else {
                    anyFlower(cr, x, fy, size, hues, rng);
                }
            }
        }
        for (int i = 0; i < rng.integer(2, 4); ++i) {
            // Butterflies.
            double x = rng.range(40, kSide - 40), y = rng.range(horizon, 420), s = rng.range(6, 10);
            Rgb c = hsv(rng.range(0, 360), 0.7, 1.0);
            for (double side : {-1.0, 1.0}) {
                cairo_save(cr);
                cairo_translate(cr, x + side * s * 0.6, y);
                cairo_scale(cr, s * 0.7, s);
                cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
                cairo_restore(cr);
                setColor(cr, c);
                cairo_fill(cr);
            }
            cairo_rectangle(cr, x - 1, y - s * 0.7, 2, s * 1.4);
            setColor(cr, hex(0x222222));
            cairo_fill(cr);
        }
    } else {
        // A close-up bouquet over a soft bokeh background.
        Rgb a = hsv(rng.pick(hues) + 20, 0.25, 0.98), b = hsv(rng.pick(hues) - 40, 0.45, 0.75);
        Pattern bg(cairo_pattern_create_linear(rng.range(0, kSide), 0, rng.range(0, kSide), kSide));
        addStops(bg.get(), {{0, a}, {1, b}});
        cairo_set_source(cr, bg.get());
        cairo_paint(cr);
        bokeh(cr, 40, rng);
        for (int i = 0; i < 14; ++i) {
            double x = rng.uniform() * kSide, y = rng.uniform() * kSide, s = rng.range(20, 40), ang = rng.range(0, 6.28);
            cairo_save(cr);
            cairo_translate(cr, x, y);
            cairo_rotate(cr, ang);
            cairo_move_to(cr, 0, 0);
            cairo_curve_to(cr, s * 0.5, -s * 0.5, s * 1.5, -s * 0.4, s * 2, 0);
            cairo_curve_to(cr, s * 1.5, s * 0.4, s * 0.5, s * 0.5, 0, 0);
            cairo_restore(cr);
            Rgb leaf = hsv(rng.range(90, 140), 0.55, rng.range(0.4, 0.7));
            setColor(cr, leaf);
            cairo_fill_preserve(cr);
            setColor(cr, shade(leaf, 0.3), 0.6);
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
        }
        int big = rng.integer(7, 11);
        for (int i = 0; i < big; ++i) {
            double x = rng.range(30, kSide - 30), y = rng.range(30, kSide - 30);
            anyFlower(cr, x, y, rng.range(40, 80), hues, rng);
        }
        for (int i = 0; i < 30; ++i) {
            anyFlower(cr, rng.uniform() * kSide, rng.uniform() * kSide, rng.range(10, 22), hues, rng);
        }
        for (int i = 0; i < 25; ++i) {
            twinkle(cr, rng.uniform() * kSide, rng.uniform() * kSide, rng.range(2, 5), hex(0xffffff), 0.7);
        }
    }
}

void drawCity(cairo_t* cr, Random& rng, int level) {
    const int time = level % 3;  // day, sunset, night
    const bool night = time == 2;
    Rgb top = time == 0 ? hex(0x4a9be6) : time == 1 ? hex(0x4a3a8a) : hex(0x070f2a);
    Rgb horizon = time == 0 ? hex(0xd6efff) : time == 1 ? hex(0xffa36b) : hex(0x30386a);
    double sx = rng.range(60, kSide - 60), sy = rng.range(50, 170);
    paintSky(cr, top, horizon, 330, sx, sy, time == 1 ? hex(0xffc070) : hex(0xfff4d0), night ? 0.2 : 0.5);
    if (night) {
        nightSky(cr, rng, 260);
        moon(cr, sx, sy, rng.range(20, 30), hex(0xf2eed8), rng);
    } else {
        sun(cr, sx, sy + (time == 1 ? 120 : 0), rng.range(26, 40), hex(0xfff3c8), time == 1 ? hex(0xff8a50) : hex(0xfff0a0), false);
        cloudBank(cr, rng, 15, 230, time == 1 ? hex(0xffc4a0) : hex(0xffffff), 0.85, rng.range(0.4, 0.7));
    }
    const bool river = rng.chance(0.4);
    const double street = river ? rng.range(380, 410) : rng.range(420, 450);
    Rgb lit = hex(0xffd66b), unlit = night ? hex(0x1a2040) : time == 1 ? hex(0x5a4a6a) : hex(0x8ac4e8);
    // Three depths of buildings, the far ones paler.
    for (int layer = 0; layer < 3; ++layer) {
        double t = layer / 2.0;
        Rgb wall = night ? hsv(rng.range(220, 250), 0.4, 0.18 + 0.1 * t) : time == 1 ? hsv(rng.range(260, 300), 0.3, 0.5 - 0.1 * t)
                                                                              : hsv(rng.range(190, 230), 0.2, 0.85 - 0.2 * t);
        wall = mix(wall, horizon, 0.45 * (1 - t));
        double maxH = 260 - 60 * t;
        for (double x = rng.range(-30, 0); x < kSide;) {
            double w = rng.range(34, 70) * (0.8 + 0.3 * t), h = rng.range(maxH * 0.35, maxH);
            Rgb c = shade(wall, rng.range(-0.08, 0.08));
            if (!night && layer == 2) c = mix(c, hsv(rng.range(0, 60), 0.35, 0.85), 0.4);
            building(cr, x, street - 6 * (2 - layer), w, h, c, lit, shade(unlit, -0.1 * layer), night, rng);
            x += w + rng.range(4, 26);
        }
    }
    if (river) {
        fillVertical(cr, 0, street, kSide, kSide - street, {{0, shade(horizon, -0.3)}, {1, shade(top, -0.3)}});
        for (int i = 0; i < 90; ++i) {
            double x = rng.uniform() * kSide, y = street + rng.range(3, kSide - street), w = rng.range(6, 26);
            cairo_rectangle(cr, x, y, w, 1.6);
            setColor(cr, night ? lit : hex(0xffffff), rng.range(0.2, 0.6));
            cairo_fill(cr);
        }
        // An arched bridge over the river.
        double by = street + rng.range(30, 60);
        cairo_rectangle(cr, 0, by - 10, kSide, 10);
        setColor(cr, night ? hex(0x2a2a40) : hex(0x8a5a4a));
        cairo_fill(cr);
        for (double x = -20; x < kSide; x += 128) {
            cairo_move_to(cr, x, by);
            cairo_curve_to(cr, x + 20, by + 40, x + 108, by + 40, x + 128, by);
            cairo_set_line_width(cr, 6);
            cairo_stroke(cr);
            cairo_rectangle(cr, x - 5, by - 10, 10, kSide - by + 10);
            cairo_fill(cr);
        }
        for (double x = 10; x < kSide; x += 32) {
            twinkle(cr, x, by - 14, 3, night ? hex(0xfff0a0) : hex(0xffffff), night ? 1 : 0.5);
        }
    } else {
        fillVertical(cr, 0, street, kSide, 14, {{0, hex(0xb8b4ae)}, {1, hex(0x8e8a86)}});
        fillVertical(cr, 0, street + 14, kSide, kSide - street - 14, {{0, hex(0x4a4a52)}, {1, hex(0x2c2c33)}});
        double lane = street + 14 + (kSide - street - 14) / 2;
        for (double x = rng.range(-30, 0); x < kSide; x += 48) {
            cairo_rectangle(cr, x, lane - 2, 26, 4);
            setColor(cr, hex(0xf2f2e6));
            cairo_fill(cr);
        }
        for (double x = rng.range(20, 60); x < kSide; x += rng.range(110, 160)) {
            cairo_rectangle(cr, x - 1.5, street - 60, 3, 62);
            setColor(cr, hex(0x2a2a30));
            cairo_fill(cr);
            cairo_arc(cr, x, street - 62, 5, 0, 2 * M_PI);
            setColor(cr, night ? hex(0xfff2b0) : hex(0xdadada));
            cairo_fill(cr);
            if (night) glow(cr, x, street - 62, 40, hex(0xffe08a), 0.5);
        }
        // Shop fronts with striped awnings along the pavement.
        for (double x = rng.range(-20, 10); x < kSide;) {
            double w = rng.range(50, 90);
            Rgb a = hsv(rng.range(0, 360), 0.65, night ? 0.6 : 0.9);
            cairo_rectangle(cr, x, street - 34, w - 6, 34);
            setColor(cr, night ? hex(0xffe6a8) : hex(0xcfe6f2), night ? 0.85 : 0.9);
            cairo_fill(cr);
            for (int k = 0; k < 6; ++k) {
                cairo_move_to(cr, x + k * (w - 6) / 6, street - 44);
                cairo_line_to(cr, x + (k + 1) * (w - 6) / 6, street - 44);
                cairo_line_to(cr, x + (k + 1) * (w - 6) / 6 + 3, street - 32);
                cairo_line_to(cr, x + k * (w - 6) / 6 + 3, street - 32);
                cairo_close_path(cr);
                setColor(cr, k % 2 ? hex(0xffffff) : a);
                cairo_fill(cr);
            }
            x += w;
        }
        double cross = rng.range(60, kSide - 120);
        for (int k = 0; k < 6; ++k) {
            cairo_rectangle(cr, cross + k * 14, street + 18, 8, kSide - street - 20);
            setColor(cr, hex(0xf2f2e6), 0.85);
            cairo_fill(cr);
        }
        for (int i = 0; i < rng.integer(3, 5); ++i) {
            car(cr, rng.range(0, kSide - 60), lane + rng.range(-10, 20), rng.range(18, 26),
                hsv(rng.range(0, 360), 0.7, 0.85), night);
        }
    }
    if (!night) {
        for (int i = 0; i < rng.integer(1, 4); ++i) {
            bird(cr, rng.range(30, kSide - 30), rng.range(40, 200), rng.range(10, 18), hex(0x2a2a3a));
        }
    }
}

void decorate(cairo_t* cr, int quest, int level, const CellBounds& cell, Rgb background, Random& rng) {
    // Features are about half a cell across: big enough to change how the cell reads, and
    // chosen by what the cell shows (sky, water, ground) so they sit in the scene.
    const double w = cell.x1 - cell.x0, h = cell.y1 - cell.y0;
    const double x = cell.x0 + rng.range(0.3, 0.7) * w, y = cell.y0 + rng.range(0.35, 0.7) * h;
    const bool dark = luminance(background) < 0.35;
    const bool high = y < kSide * 0.4;
    const bool sand = background.g > 0.62 && background.r > background.b + 0.1;
    // Only the sea and the city's river have water; elsewhere a bluish cell is a hill at
    // night or in haze.
    const bool hasWater = quest == 1 || quest == 4;
    const bool water = hasWater && !high &&
                       ((background.b > background.r + 0.06 && background.b > background.g - 0.02) ||
                        (quest == 1 && !sand && background.b > background.r && luminance(background) < 0.62));
    auto puff = [&] {
        Rgb c = dark ? shade(background, 0.35) : mix(hex(0xffffff), background, 0.1);
        double cw = w * rng.range(0.55, 0.8);
        cloud(cr, x - cw / 2, y, cw, c, 0.92, rng);
    };
    auto glowStar = [&](Rgb c) {
        glow(cr, x, y, w * 0.35, c, 0.45);
        twinkle(cr, x, y, w * rng.range(0.12, 0.2), c, 1);
    };
    auto rock = [&](Rgb base) {
        double s = w * rng.range(0.16, 0.24);
        cairo_move_to(cr, x - s, y + s * 0.4);
        cairo_curve_to(cr, x - s, y - s * 0.8, x + s * 0.9, y - s, x + s, y + s * 0.4);
        cairo_close_path(cr);
        Pattern p(cairo_pattern_create_linear(x - s, y - s, x + s, y + s));
        addStops(p.get(), {{0, shade(base, 0.3)}, {1, shade(base, -0.35)}});
        cairo_set_source(cr, p.get());
        cairo_fill(cr);
    };
    auto boat = [&] {
        double s = w * rng.range(0.14, 0.2);
        cairo_move_to(cr, x - s, y - s * 0.25);
        cairo_line_to(cr, x + s, y - s * 0.25);
        cairo_line_to(cr, x + s * 0.7, y);
        cairo_line_to(cr, x - s * 0.7, y);
        cairo_close_path(cr);
        setColor(cr, hex(0x7a3b2e));
        cairo_fill(cr);
        cairo_move_to(cr, x, y - s * 0.3);
        cairo_line_to(cr, x, y - s * 1.9);
        cairo_line_to(cr, x + s * 0.85, y - s * 0.35);
        cairo_close_path(cr);
        setColor(cr, rng.pick(std::vector<Rgb>{hex(0xffffff), hex(0xffd27a), hex(0xff7a5a)}));
        cairo_fill(cr);
    };
    if (quest >= 5) {
        propsb::decorateCellB(cr, quest, level, cell, background, rng);
        return;
    }
    auto balloon = [&] {
        double r = w * rng.range(0.12, 0.17);
        Rgb a = hsv(rng.range(0, 360), 0.75, 0.95), b = hsv(rng.range(0, 360), 0.6, 1.0);
        cairo_save(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, x, y + r * 1.25);
        cairo_curve_to(cr, x - r * 1.4, y + r * 0.2, x - r * 1.1, y - r * 1.1, x, y - r * 1.1);
        cairo_curve_to(cr, x + r * 1.1, y - r * 1.1, x + r * 1.4, y + r * 0.2, x, y + r * 1.25);
        cairo_close_path(cr);
        cairo_clip(cr);
        setColor(cr, a);
        cairo_paint(cr);
        cairo_rectangle(cr, x - r * 0.25, y - r * 1.2, r * 0.5, r * 2.6);
        setColor(cr, b);
        cairo_fill(cr);
        cairo_restore(cr);
        cairo_rectangle(cr, x - r * 0.22, y + r * 1.5, r * 0.44, r * 0.3);
        setColor(cr, hex(0x8a5a3a));
        cairo_fill(cr);
    };
    // Scenes out in space (their names say "orbit" or "deep space") have no ground.
    const bool inSpace = quest == 2 && (std::strstr(subjectOf(quest, level).name, "orbit") ||
                                        std::strstr(subjectOf(quest, level).name, "deep space"));
    if (quest == 2 && !inSpace && y > kSide * 0.62) {
        // The ground under a night sky or of a moon: a rock catching the light, with a crater
        // rim on grey ground.
        rock(dark ? shade(background, rng.range(0.35, 0.6)) : shade(background, -rng.range(0.25, 0.5)));
        if (!dark) {
            cairo_save(cr);
            cairo_translate(cr, x + w * rng.range(-0.2, 0.2), y + h * 0.2);
            cairo_scale(cr, 1, 0.3);
            cairo_arc(cr, 0, 0, w * 0.18, 0, 2 * M_PI);
            cairo_restore(cr);
            setColor(cr, shade(background, -0.4), 0.9);
            cairo_fill(cr);
        }
        return;
    }
    if ((quest == 2 && dark) || (dark && high)) {
        if (quest == 2) {
            // Space gets a bright star, a small far planet or a far galaxy, not always the same.
            double pick = rng.uniform();
            if (pick < 0.4) {
                glowStar(hsv(rng.range(0, 360), 0.25, 1));
            } else if (pick < 0.75) {
                double r = w * rng.range(0.1, 0.16);
                Rgb c = hsv(rng.range(0, 360), 0.55, 0.95);
                cairo_save(cr);
                cairo_translate(cr, x, y);
                cairo_scale(cr, 1, 6.0 / 7.0);
                Pattern p(cairo_pattern_create_radial(-r * 0.4, -r * 0.4, r * 0.1, 0, 0, r));
                addStops(p.get(), {{0, shade(c, 0.4)}, {0.6, c}, {1, shade(c, -0.6)}});
                cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
                cairo_set_source(cr, p.get());
                cairo_fill(cr);
                cairo_restore(cr);
            } else {
                cairo_save(cr);
                cairo_translate(cr, x, y);
                cairo_rotate(cr, rng.range(0, M_PI));
                cairo_scale(cr, 1, 0.4);
                glow(cr, 0, 0, w * 0.3, hsv(rng.range(0, 360), 0.4, 1), 0.7);
                glow(cr, 0, 0, w * 0.1, hex(0xffffff), 0.9);
                cairo_restore(cr);
            }
        } else {
            glowStar(hsv(rng.range(0, 360), 0.25, 1));
        }
        return;
    }
    if (quest == 1 && std::strstr(subjectOf(quest, level).name, "under water")) {
        // Under the sea every cell is water: a few fish, or a trail of bubbles.
        if (rng.chance(0.7)) {
            Rgb c = hsv(rng.pick(std::vector<double>{40, 20, 200, 280, 55, 330}), 0.75, 0.95);
            for (int i = 0; i < 3; ++i) {
                double fx = x + rng.range(-w * 0.2, w * 0.2), fy = y + rng.range(-h * 0.2, h * 0.2), s = w * 0.09;
                cairo_save(cr);
                cairo_translate(cr, fx, fy);
                cairo_scale(cr, s, s * 0.55);
                cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
                cairo_restore(cr);
                setColor(cr, c);
                cairo_fill(cr);
                cairo_move_to(cr, fx - s * 0.9, fy);
                cairo_line_to(cr, fx - s * 1.5, fy - s * 0.45);
                cairo_line_to(cr, fx - s * 1.5, fy + s * 0.45);
                cairo_close_path(cr);
                cairo_fill(cr);
            }
        } else {
            for (int i = 0; i < 5; ++i) {
                double r = w * rng.range(0.03, 0.07), bx = x + rng.range(-w * 0.15, w * 0.15), by = y + (i - 2) * h * 0.14;
                cairo_arc(cr, bx, by, r, 0, 2 * M_PI);
                setColor(cr, hex(0xe0fbff), 0.8);
                cairo_set_line_width(cr, 1.5);
                cairo_stroke(cr);
            }
        }
        return;
    }
    // Pale sea cells below the top of the picture are the sky over a low horizon.
    if (high || quest == 2 || (quest == 1 && !sand && !water && luminance(background) > 0.62)) {
        // White cloud on a blue sky; on a pale sky a cloud would vanish, so a balloon.
        if (luminance(background) > 0.72) balloon();
        else puff();
        return;
    }
    if (quest == 0 && !high) {
        // Land at night gets fireflies; a lake or stream (bluish by day) a duck or a boat.
        const bool bluish = background.b > background.r + 0.06 && background.b > background.g - 0.02;
        if (dark && bluish) {
            // Moonlight broken on dark water.
            for (int i = 0; i < 5; ++i) {
                double ry = y + (i - 2) * h * 0.1, rw = w * rng.range(0.15, 0.4);
                cairo_rectangle(cr, x - rw / 2 + rng.range(-w * 0.1, w * 0.1), ry, rw, 2);
            }
            setColor(cr, hex(0xe8eeff), 0.8);
            cairo_fill(cr);
            return;
        }
        if (dark) {
            for (int i = 0; i < 4; ++i) {
                double fx = x + rng.range(-w * 0.25, w * 0.25), fy = y + rng.range(-h * 0.2, h * 0.2);
                glow(cr, fx, fy, w * 0.14, hex(0xf0ff90), 0.9);
            }
            return;
        }
        if (bluish) {
            boat();
            return;
        }
    }
    if (water) {
        double pick = rng.uniform();
        if (pick < 0.5) {
            boat();
        } else if (pick < 0.75) {
            // A red and white buoy.
            double r = w * 0.09;
            cairo_arc(cr, x, y, r, M_PI, 2 * M_PI);
            cairo_close_path(cr);
            setColor(cr, hex(0xe63946));
            cairo_fill(cr);
            cairo_rectangle(cr, x - r * 0.35, y - r * 2.2, r * 0.7, r * 1.4);
            setColor(cr, hex(0xffffff));
            cairo_fill(cr);
            cairo_arc(cr, x, y - r * 2.4, r * 0.35, 0, 2 * M_PI);
            setColor(cr, hex(0xffd166));
            cairo_fill(cr);
        } else {
            rock(shade(hex(0x6a6e7a), rng.range(-0.3, 0.4)));
            cairo_move_to(cr, x - w * 0.3, y + w * 0.1);
            cairo_curve_to(cr, x - w * 0.1, y + w * 0.04, x + w * 0.1, y + w * 0.16, x + w * 0.3, y + w * 0.1);
            setColor(cr, hex(0xffffff), 0.8);
            cairo_set_line_width(cr, 2.5);
            cairo_stroke(cr);
        }
        return;
    }
    switch (quest) {
    case 0:
        if (rng.chance(0.5)) leafyTree(cr, x, y + h * 0.25, h * 0.6, hsv(rng.range(80, 140), 0.55, dark ? 0.3 : 0.55), hex(0x6b4a2f), rng);
        else {
            for (int i = 0; i < 3; ++i) {
                flower(cr, x + rng.range(-w * 0.2, w * 0.2), y + rng.range(-h * 0.15, h * 0.15), w * rng.range(0.08, 0.12),
                       5, hsv(rng.range(0, 360), 0.6, 1.0), hex(0xffd24a), rng.range(0, 6.28));
            }
        }
        break;
    case 1:
        // Shells and starfish on sand; thrift, the cliff-top flower, on rock and grass.
        if (sand && y < kSide * 0.58) {
            puff();  // a golden sky over a low horizon, not a beach
        } else if (sand) {
            starPath(cr, x, y, w * 0.16, w * 0.07, 5, rng.range(0, 1));
            setColor(cr, hsv(rng.pick(std::vector<double>{15, 40, 330}), 0.7, 0.95));
            cairo_fill(cr);
        } else {
            Rgb leaves = hsv(rng.range(90, 130), 0.5, dark ? 0.3 : 0.5);
            for (int i = 0; i < 5; ++i) {
                cairo_arc(cr, x + (i - 2) * w * 0.07, y - (2 - std::abs(i - 2)) * h * 0.04, w * 0.09, 0, 2 * M_PI);
            }
            setColor(cr, leaves);
            cairo_fill(cr);
            for (int i = 0; i < 5; ++i) cairo_arc(cr, x + rng.range(-w * 0.15, w * 0.15), y - rng.range(h * 0.02, h * 0.12), w * 0.035, 0, 2 * M_PI);
            setColor(cr, hex(0xf08ab0));
            cairo_fill(cr);
        }
        break;
    case 3: {
        // Flowers grow low in the picture; higher up, where the scene is air, wall or water,
        // a butterfly. Hues avoid the greens and cyans no flower has.
        double hue = rng.pick(std::vector<double>{0, 20, 45, 55, 280, 300, 320, 340, 230});
        if (y < kSide * 0.68) {
            double s = w * rng.range(0.13, 0.18), turn = rng.range(-0.5, 0.5);
            cairo_save(cr);
            cairo_translate(cr, x, y);
            cairo_rotate(cr, turn);
            for (int side : {-1, 1}) {
                cairo_move_to(cr, 0, 0);
                cairo_curve_to(cr, side * s * 0.4, -s * 1.1, side * s * 1.3, -s * 0.9, side * s, -s * 0.1);
                cairo_curve_to(cr, side * s, s * 0.6, side * s * 0.4, s * 0.9, 0, s * 0.1);
                cairo_close_path(cr);
            }
            setColor(cr, hsv(hue, 0.8, dark ? 0.7 : 1.0));
            cairo_fill_preserve(cr);
            setColor(cr, hex(0x201a18));
            cairo_set_line_width(cr, 1.2);
            cairo_stroke(cr);
            cairo_rectangle(cr, -s * 0.08, -s * 0.5, s * 0.16, s);
            cairo_fill(cr);
            cairo_restore(cr);
        } else {
            flower(cr, x, y, w * rng.range(0.16, 0.24), rng.integer(5, 8), hsv(hue, 0.6, 1.0), hex(0xffd24a), rng.range(0, 6.28));
        }
        break;
    }
    case 4:
        cairo_rectangle(cr, x - w * 0.2, y - h * 0.3, w * 0.4, h * 0.6);
        setColor(cr, shade(background, dark ? 0.2 : -0.35));
        cairo_fill(cr);
        for (int i = 0; i < 6; ++i) {
            cairo_rectangle(cr, x - w * 0.14 + (i % 2) * w * 0.16, y - h * 0.24 + (i / 2) * h * 0.18, w * 0.1, h * 0.12);
            setColor(cr, rng.chance(0.6) ? hex(0xffd66b) : hex(0x9fc4e0));
            cairo_fill(cr);
        }
        break;
    default:
        // Each rock a different tone, so that two cells given rocks do not grow alike.
        rock(dark ? shade(background, rng.range(0.3, 0.6)) : shade(background, -rng.range(0.2, 0.5)));
        break;
    }
}

} // namespace tessavel::art
