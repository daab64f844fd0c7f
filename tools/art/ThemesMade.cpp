// The small features the detail pass adds to flat or alike cells.
#include "tools/art/Cairo.h"
#include "tools/art/Subjects.h"
#include "tools/art/Themes.h"
#include "tools/art/themes/PropsA.h"
#include "tools/art/themes/PropsB.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tessavel::art {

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
    // In the city only the scenes by a river, a harbour or a canal have water (their names
    // say so); elsewhere a bluish cell is a house front.
    const char* subject = subjectOf(quest, level).name;
    const bool cityWater = quest == 4 && (std::strstr(subject, "river") || std::strstr(subject, "harbour") ||
                                          std::strstr(subject, "canal") || std::strstr(subject, "bridge"));
    const bool hasWater = quest == 1 || cityWater;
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
        // The ground under a night sky or of a moon: a lantern or a rock catching the light,
        // with a crater rim on grey ground.
        if (dark && rng.chance(0.5)) {
            // A lantern or a far window, warm against the night.
            glow(cr, x, y, w * 0.32, hex(0xffb050), 0.6);
            cairo_rectangle(cr, x - w * 0.04, y - w * 0.05, w * 0.08, w * 0.1);
            setColor(cr, hex(0xffe8a0));
            cairo_fill(cr);
            return;
        }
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
    if (quest == 3 && std::strstr(subjectOf(quest, level).name, "indoors")) {
        // A room: a wallpaper sprig on the wall, a fallen flower on the table.
        Rgb c = y < kSide * 0.68 ? shade(background, luminance(background) > 0.5 ? -0.35 : 0.35)
                                 : hsv(rng.pick(std::vector<double>{0, 45, 300, 330}), 0.6, 1.0);
        flower(cr, x, y, w * rng.range(0.14, 0.2), 5, c, shade(c, -0.3), rng.range(0, 6.28));
        return;
    }
    // Pale sea cells below the top of the picture are the sky over a low horizon.
    if (high || quest == 2 || (quest == 1 && !sand && !water && luminance(background) > 0.62)) {
        // White cloud on a blue sky; on a pale sky a cloud would vanish, so a balloon, or in
        // the space quest (dust skies, cloud seas) a cloud a shade darker than the sky.
        // Balloons only where they are the subject; elsewhere a few birds, dark on the pale sky.
        if (luminance(background) > 0.72 && quest == 2) cloud(cr, x - w * 0.3, y, w * 0.6, shade(background, -0.28), 0.9, rng);
        else if (luminance(background) > 0.72 && std::strstr(subject, "balloon")) balloon();
        // Many flower pictures are close-ups on a table or a leaf: a butterfly fits all of them.
        else if (luminance(background) > 0.72 && quest == 3)
            propsa::butterfly(cr, x, y, w * 0.2, hsv(rng.range(0, 360), 0.75, 0.95), shade(background, -0.7), rng.range(-0.4, 0.4));
        else if (luminance(background) > 0.72) {
            for (int i = 0; i < 3; ++i)
                tessavel::art::bird(cr, x + rng.range(-0.3, 0.3) * w, y + rng.range(-0.25, 0.25) * h, w * rng.range(0.18, 0.3), shade(background, -0.6));
        }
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
        // In scenes with water (their names say so), a boat low down where a cell is
        // water-coloured; on brown or orange ground (soil, a cliff) and on far purple
        // mountains a rock; flowers and trees on green and on near purple (lavender).
        const bool greenish = background.g > background.r && background.g > background.b;
        const char* name = subjectOf(quest, level).name;
        const bool wet = std::strstr(name, "lake") || std::strstr(name, "river") || std::strstr(name, "waterfall") ||
                         std::strstr(name, "stream");
        if (wet && (bluish || (!greenish && background.b >= background.g && y > kSide * 0.55))) {
            boat();
            return;
        }
        if (!greenish && (background.b < background.g || y < kSide * 0.55)) {
            rock(shade(background, luminance(background) > 0.5 ? -rng.range(0.25, 0.5) : rng.range(0.25, 0.5)));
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
        if (cityWater && y > kSide * 0.6) {
            boat();  // dark or grey water by night is still water
            break;
        }
        if (y > kSide * 0.8 && std::max({background.r, background.g, background.b}) -
                                       std::min({background.r, background.g, background.b}) < 0.08) {
            // Grey low down is a road or a pavement: a car going by.
            double s = w * rng.range(0.16, 0.2), cx = x - s;
            Rgb c = hsv(rng.pick(std::vector<double>{0, 210, 45, 120, 280}), 0.7, dark ? 0.6 : 0.85);
            roundedRect(cr, cx, y - s * 0.45, s * 2, s * 0.45, s * 0.15);
            roundedRect(cr, cx + s * 0.4, y - s * 0.8, s * 1.1, s * 0.4, s * 0.15);
            setColor(cr, c);
            cairo_fill(cr);
            cairo_rectangle(cr, cx + s * 0.5, y - s * 0.72, s * 0.9, s * 0.28);
            setColor(cr, hex(0xbfe4f5));
            cairo_fill(cr);
            for (double wx : {0.45, 1.55}) cairo_arc(cr, cx + s * wx, y, s * 0.22, 0, 2 * M_PI), cairo_new_sub_path(cr);
            setColor(cr, hex(0x202024));
            cairo_fill(cr);
            break;
        }
        if (y > kSide * 0.72 && !(background.g > background.r + 0.04 && background.g > background.b)) {
            // The ground of a street, a square or a terrace: someone walking by.
            double ph = h * rng.range(0.45, 0.6);
            Rgb coat = hsv(rng.range(0, 360), 0.6, dark ? 0.65 : 0.85);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_width(cr, ph * 0.1);
            setColor(cr, shade(coat, -0.6));
            cairo_move_to(cr, x, y + ph * 0.05);
            cairo_line_to(cr, x - ph * 0.1, y + ph * 0.5);
            cairo_move_to(cr, x, y + ph * 0.05);
            cairo_line_to(cr, x + ph * 0.1, y + ph * 0.5);
            cairo_stroke(cr);
            roundedRect(cr, x - ph * 0.13, y - ph * 0.35, ph * 0.26, ph * 0.45, ph * 0.08);
            setColor(cr, coat);
            cairo_fill(cr);
            cairo_arc(cr, x, y - ph * 0.45, ph * 0.09, 0, 2 * M_PI);
            setColor(cr, hex(0xe8c0a0));
            cairo_fill(cr);
            break;
        }
        if (background.g > background.r + 0.04 && background.g > background.b) {
            // Green in a city is a park or a garden: a tree, not a building.
            leafyTree(cr, x, y + h * 0.25, h * 0.6, hsv(rng.range(90, 140), 0.55, dark ? 0.3 : 0.5), hex(0x6b4a2f), rng);
            break;
        }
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
