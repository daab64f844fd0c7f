/*
 * Draws the interface sprites, the two sprite sheets and the icon with cairo, from recipes that
 * pair a name and a pixel size with a draw function. renderSprite and buildSheet make the surface,
 * run the recipe and check cairo's status once afterwards, throwing if drawing failed. The draw
 * functions are built from a few shared layers: a soft shadow, a gradient tile, a clipped gloss
 * and a rim. These layers change the context's colour, line width and path as they go, so a draw
 * function sets what it needs before each stroke or fill. Random decoration uses constant seeds.
 */
#include "tools/art/Sprites.h"

#include "tools/art/Draw.h"
#include "tools/art/Random.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>

// fontconfig, which cairo's text API uses, keeps its font cache for the life of the process
// and never frees it; under LeakSanitizer (the sanitizer build runs this tool and its tests)
// that cache would be reported as a leak. Nothing of ours is hidden by this: the suppression
// names fontconfig alone. The hook is read only by LeakSanitizer.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace tessavel::art {

namespace {

// The one face all lettering uses: DejaVu Sans Bold from fonts-dejavu-core, found through
// fontconfig. Only the drawn letters ship, not the font file.
void boldFont(cairo_t* cr) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
}

// Sets the current path to `text` centred on (cx, cy), as large as fits in maxW x maxH.
void fittedText(cairo_t* cr, const std::string& text, double cx, double cy, double maxW, double maxH) {
    boldFont(cr);
    // The text is measured at size 100 and scaled by the tighter side: text 200 wide and 70 high
    // in a 100 x 70 box gets the factor 0.5 and size 50. The floor of 1.0 avoids dividing by zero
    // for text without ink.
    cairo_set_font_size(cr, 100);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    double size = 100 * std::min(maxW / std::max(e.width, 1.0), maxH / std::max(e.height, 1.0));
    cairo_set_font_size(cr, size);
    // Measured again because glyph extents need not grow exactly in step with the font size, and
    // the centring depends on them.
    cairo_text_extents(cr, text.c_str(), &e);
    cairo_new_path(cr);
    // Centres the ink, not the advance box: with width 40, bearing 2 and cx 50 the origin is 28,
    // so the ink runs from 30 to 70. The path is left for the caller to paint, and the font size
    // stays set.
    cairo_move_to(cr, cx - e.width / 2 - e.x_bearing, cy - e.height / 2 - e.y_bearing);
    cairo_text_path(cr, text.c_str());
}

// A soft shadow under the current shape: the shape redrawn in widening, fading strokes.
void softShadow(cairo_t* cr, const std::function<void()>& shape, double dx, double dy, double blur, double alpha) {
    cairo_save(cr);
    cairo_translate(cr, dx, dy);
    const int steps = 6;
    // The strokes go from widest to narrowest. With blur 8 the widths run from 16 down to about
    // 2.7, so the outermost reaches 8 pixels past the edge and more layers overlap the nearer one
    // gets to the shape.
    for (int i = steps; i >= 1; --i) {
        // Stroking consumes the path, so the shape is built anew for each layer. It has to lay its
        // whole path each time, and it does so inside the shifted frame.
        shape();
        cairo_set_line_width(cr, blur * 2 * i / steps);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_source_rgba(cr, 0, 0, 0, alpha / steps);
        cairo_stroke(cr);
    }
    shape();
    cairo_set_source_rgba(cr, 0, 0, 0, alpha);
    cairo_fill(cr);
    cairo_restore(cr);
}

// A glossy highlight over the upper part of a shape (the shape must be the clip).
void gloss(cairo_t* cr, double x, double y, double w, double h, double alpha) {
    // The highlight fades to nothing at 55% of the height, exactly where the rectangle ends, so no
    // lower edge shows. The rectangle has square corners, which is why callers clip to their shape
    // first.
    Pattern p(cairo_pattern_create_linear(0, y, 0, y + h * 0.55));
    cairo_pattern_add_color_stop_rgba(p.get(), 0, 1, 1, 1, alpha);
    cairo_pattern_add_color_stop_rgba(p.get(), 1, 1, 1, 1, 0);
    cairo_rectangle(cr, x, y, w, h * 0.55);
    cairo_set_source(cr, p.get());
    cairo_fill(cr);
}

void tile(cairo_t* cr, double x, double y, double w, double h, double r, Rgb top, Rgb bottom, double alpha) {
    roundedRect(cr, x, y, w, h, r);
    // The gradient spans the tile's own height, so the two colours fall on its top and bottom
    // edges whatever its size; alpha applies to both.
    Pattern p(cairo_pattern_create_linear(0, y, 0, y + h));
    addStops(p.get(), {{0, top}, {1, bottom}}, alpha);
    cairo_set_source(cr, p.get());
    cairo_fill(cr);
}

// The shadow inside a sunken rounded shape (inset m, corner r): it falls from the top edge,
// `depth` pixels deep, starting at `alpha`.
void innerShadow(cairo_t* cr, double m, double w, double h, double r, double depth, double alpha) {
    // Here w and h are the whole sprite's size, not the inset shape's; the inset is taken off in
    // the next line. The clip gives the shadow the shape's rounded top corners and is undone at
    // the end.
    cairo_save(cr);
    roundedRect(cr, m, m, w - 2 * m, h - 2 * m, r);
    cairo_clip(cr);
    Pattern inner(cairo_pattern_create_linear(0, m, 0, m + depth));
    cairo_pattern_add_color_stop_rgba(inner.get(), 0, 0.15, 0.2, 0.35, alpha);
    cairo_pattern_add_color_stop_rgba(inner.get(), 1, 0.15, 0.2, 0.35, 0);
    cairo_rectangle(cr, 0, 0, w, m + depth);
    cairo_set_source(cr, inner.get());
    cairo_fill(cr);
    cairo_restore(cr);
}

void drawCell(cairo_t* cr, double w, double h) {
    // A sunken slot: darker at the top edge as if in shadow, lighter below.
    const double m = 4, r = 16;
    tile(cr, m, m, w - 2 * m, h - 2 * m, r, hex(0x9fb3cc), hex(0xdbe6f3), 0.65);
    innerShadow(cr, m, w, h, r, 14, 0.3);
    // The rim is 2 wide and its path lies 1 inside the tile, so its outer edge meets the tile's
    // edge. The corner radius shrinks by the same 1 to keep the curves parallel; the other rims in
    // these sprites follow the same rule.
    roundedRect(cr, m + 1, m + 1, w - 2 * m - 2, h - 2 * m - 2, r - 1);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void drawBlock(cairo_t* cr, double w, double h) {
    // A dark stone tile with a carved cross: a cell nothing can be placed on.
    const double m = 3, r = 14;
    softShadow(cr, [&] { roundedRect(cr, m, m + 1, w - 2 * m, h - 2 * m - 1, r); }, 0, 1.5, 2, 0.35);
    tile(cr, m, m, w - 2 * m, h - 2 * m - 2, r, hex(0x6b7080), hex(0x3b3f4c), 1);
    // The specks and the gloss may fall outside the rounded tile, so they are clipped to it; the
    // clip is lifted again before the cross and the rim are drawn.
    cairo_save(cr);
    roundedRect(cr, m, m, w - 2 * m, h - 2 * m - 2, r);
    cairo_clip(cr);
    // A constant seed keeps the specks in the same places from run to run.
    Random rng(96);
    for (int i = 0; i < 70; ++i) {
        cairo_arc(cr, rng.uniform() * w, rng.uniform() * h, rng.range(0.8, 2.4), 0, 2 * M_PI);
        setColor(cr, rng.chance(0.5) ? hex(0x8a8fa0) : hex(0x2c2f38), 0.5);
        cairo_fill(cr);
    }
    gloss(cr, 0, m, w, h, 0.22);
    cairo_restore(cr);
    // Both coordinates of the cross come from the width, 28.8 to 67.2 in a 96 pixel sprite, so it
    // sits in the middle only when the sprite is square.
    const double a = w * 0.3, b = w * 0.7;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The first pass lays a pale copy 1.5 pixels lower, the second the dark cross over it. The
    // sliver of light left along the lower edges is what makes the cross look cut in.
    for (int pass = 0; pass < 2; ++pass) {
        double off = pass == 0 ? 1.5 : 0;
        cairo_move_to(cr, a, a + off);
        cairo_line_to(cr, b, b + off);
        cairo_move_to(cr, b, a + off);
        cairo_line_to(cr, a, b + off);
        cairo_set_line_width(cr, w * 0.11);
        if (pass == 0) cairo_set_source_rgba(cr, 1, 1, 1, 0.22);
        else setColor(cr, hex(0x24262e));
        cairo_stroke(cr);
    }
    roundedRect(cr, m + 1, m + 1, w - 2 * m - 2, h - 2 * m - 4, r - 1);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.18);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void drawPieceBacking(cairo_t* cr, double w, double h) {
    const double m = 2, r = 14;
    // Unlike the slot in drawCell this tile is fully opaque, so whatever lies under it does not
    // show through.
    tile(cr, m, m, w - 2 * m, h - 2 * m, r, hex(0xffffff), hex(0xe8eef7), 1);
    roundedRect(cr, m + 1, m + 1, w - 2 * m - 2, h - 2 * m - 2, r - 1);
    setColor(cr, hex(0xc3cfe0));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void drawWhite(cairo_t* cr, double w, double h) {
    const double m = 2, r = 14;
    roundedRect(cr, m, m, w - 2 * m, h - 2 * m, r);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
}

void drawOutline(cairo_t* cr, double w, double h) {
    const double m = 4, r = 14;
    roundedRect(cr, m, m, w - 2 * m, h - 2 * m, r);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.22);
    // Filling with preserve keeps the path, so the stroke that follows uses the same outline.
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.75);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

// The shadow of one cell of a lifted piece: white, tinted by the image, with an alpha of
// smoothstep falloffs along x and y. The sprite is drawn over the cell's pitch plus `soft`
// on every side; the falloff runs from `soft` inside the pitch's edge to `soft` outside
// it. Two neighbours' falloffs are mirror images that add up to one, so the shadows of a
// piece's cells join into one even shadow without darker seams where they overlap.
void drawLiftShadow(cairo_t* cr, double w, double h) {
    // The shadow is written straight into the pixels, ignoring the context's position, scale and
    // clip. It therefore has to be drawn on a surface of its own, as renderSprite does, and would
    // land in the wrong place in a sheet.
    cairo_surface_t* target = cairo_get_target(cr);
    // Needed before touching the pixels directly; the mark_dirty call at the end tells cairo in
    // turn that they have changed.
    cairo_surface_flush(target);
    unsigned char* data = cairo_image_surface_get_data(target);
    const int stride = cairo_image_surface_get_stride(target);
    // At the sprite's 112 pixels this is 12, which leaves a pitch of 88 between neighbouring
    // cells.
    const double soft = w * 12.0 / 112.0; // the falloff's half width, at the size it is shown
    auto falloff = [soft](double distanceFromEdge) {
        // A point 6 inside the edge gives t = 0.75 and a falloff of 0.84375; for the neighbour the
        // same point is 6 outside, with t = 0.25 and 0.15625. The two add up to 1, and at the edge
        // itself both are 0.5.
        const double t = std::clamp((distanceFromEdge + soft) / (2 * soft), 0.0, 1.0);
        return t * t * (3 - 2 * t);
    };
    for (int y = 0; y < static_cast<int>(h); ++y) {
        // The stride counts bytes, so the row is found with a byte pointer before it is read as
        // 32-bit pixels.
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < static_cast<int>(w); ++x) {
            // Distance inside the pitch's edge: the pitch is the sprite less `soft` each side.
            const double dx = std::min(x + 0.5, w - x - 0.5) - soft;
            const double dy = std::min(y + 0.5, h - y - 0.5) - soft;
            // The falloffs multiply, so where four cells meet, their four products still add up to
            // one.
            const auto a = static_cast<std::uint32_t>(std::lround(255 * falloff(dx) * falloff(dy)));
            row[x] = (a << 24) | (a << 16) | (a << 8) | a; // premultiplied white
        }
    }
    cairo_surface_mark_dirty(target);
}

// The landing light over one free board cell: a warm glow filling the cell and spilling a
// little past its edge, so it still shows round a piece held over it.
void drawLandingLight(cairo_t* cr, double w, double h) {
    // At 112 pixels the cell is 84 wide with a margin of 14 on each side, which is the room the
    // glow has to spread into.
    const double cell = w * 84.0 / 112.0, m = (w - cell) / 2, r = 16;
    // Ten faint layers, the widest reaching the sprite's edge and the narrowest 1.4 pixels past
    // the cell. Just outside the cell all ten overlap, which builds up to an alpha of about 0.52.
    for (int i = 10; i >= 1; --i) {
        const double spread = m * i / 10.0;
        roundedRect(cr, m - spread, m - spread, cell + 2 * spread, cell + 2 * spread, r + spread);
        cairo_set_source_rgba(cr, 1.0, 0.86, 0.42, 0.07);
        cairo_fill(cr);
    }
    roundedRect(cr, m, m, cell, cell, r);
    // The radius of 0.7 cells nearly equals the distance from the centre to a corner, so the last
    // colour is reached just about at the corners.
    Pattern fill(cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, cell * 0.7));
    cairo_pattern_add_color_stop_rgba(fill.get(), 0, 1.0, 0.98, 0.85, 0.75);
    cairo_pattern_add_color_stop_rgba(fill.get(), 1, 1.0, 0.88, 0.5, 0.55);
    cairo_set_source(cr, fill.get());
    cairo_fill(cr);
    roundedRect(cr, m + 1.5, m + 1.5, cell - 3, cell - 3, r - 1.5);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

using Glyph = void (*)(cairo_t*, double cx, double cy, double s);

// A glyph is placed round (cx, cy), sized by s, and takes its colour, line width and line ends
// from the caller. This triangle's box sits 0.08 s to the right of centre, which brings its centre
// of mass closer to cx.
void glyphPlay(cairo_t* cr, double cx, double cy, double s) {
    cairo_move_to(cr, cx - s * 0.32, cy - s * 0.45);
    cairo_line_to(cr, cx + s * 0.48, cy);
    cairo_line_to(cr, cx - s * 0.32, cy + s * 0.45);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void glyphBack(cairo_t* cr, double cx, double cy, double s) {
    cairo_move_to(cr, cx + s * 0.1, cy - s * 0.42);
    cairo_line_to(cr, cx - s * 0.32, cy);
    cairo_line_to(cr, cx + s * 0.1, cy + s * 0.42);
    // The shaft starts just inside the tip, so its round end disappears in the arrowhead's corner.
    cairo_move_to(cr, cx - s * 0.3, cy);
    cairo_line_to(cr, cx + s * 0.42, cy);
    cairo_stroke(cr);
}

void glyphNext(cairo_t* cr, double cx, double cy, double s) {
    // The first triangle ends at 0.08 s and the second starts at 0.12 s, leaving a thin gap
    // between them; one fill paints both.
    for (double dx : {-0.28, 0.12}) {
        cairo_move_to(cr, cx + s * dx, cy - s * 0.38);
        cairo_line_to(cr, cx + s * (dx + 0.36), cy);
        cairo_line_to(cr, cx + s * dx, cy + s * 0.38);
        cairo_close_path(cr);
    }
    cairo_fill(cr);
}

void glyphHint(cairo_t* cr, double cx, double cy, double s) {
    // A light bulb.
    cairo_arc(cr, cx, cy - s * 0.12, s * 0.3, M_PI * 0.75, M_PI * 2.25);
    // The arc before this runs over the top from the lower left to the lower right and stays open
    // below; these lines narrow it to the neck, and the two bars further down form the screw base.
    cairo_line_to(cr, cx + s * 0.14, cy + s * 0.25);
    cairo_line_to(cr, cx - s * 0.14, cy + s * 0.25);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_rectangle(cr, cx - s * 0.14, cy + s * 0.3, s * 0.28, s * 0.07);
    cairo_rectangle(cr, cx - s * 0.11, cy + s * 0.41, s * 0.22, s * 0.07);
    cairo_fill(cr);
}

void glyphShare(cairo_t* cr, double cx, double cy, double s) {
    double ax = cx - s * 0.3, ay = cy, bx = cx + s * 0.28, by = cy - s * 0.32, dx = cx + s * 0.28, dy = cy + s * 0.32;
    cairo_move_to(cr, bx, by);
    cairo_line_to(cr, ax, ay);
    cairo_line_to(cr, dx, dy);
    // The links are drawn at 60% of the caller's line width and the width is then put back, so the
    // change does not leak out of the glyph.
    double lw = cairo_get_line_width(cr);
    cairo_set_line_width(cr, lw * 0.6);
    cairo_stroke(cr);
    cairo_set_line_width(cr, lw);
    for (auto [x, y] : {std::pair{ax, ay}, std::pair{bx, by}, std::pair{dx, dy}}) {
        // cairo_arc joins itself to the current point with a line; a new sub-path keeps the three
        // dots from being linked by stray edges.
        cairo_new_sub_path(cr);
        cairo_arc(cr, x, y, s * 0.14, 0, 2 * M_PI);
    }
    cairo_fill(cr);
}

void glyphRestart(cairo_t* cr, double cx, double cy, double s) {
    // The arc runs from -63 to 243 degrees, so 54 degrees stay open at the top.
    cairo_arc(cr, cx, cy, s * 0.34, -M_PI * 0.35, M_PI * 1.35);
    cairo_stroke(cr);
    // This is the arc's starting point, worked out again so that the arrowhead sits on that end.
    double a = -M_PI * 0.35, ex = cx + std::cos(a) * s * 0.34, ey = cy + std::sin(a) * s * 0.34;
    cairo_move_to(cr, ex + s * 0.2, ey - s * 0.02);
    cairo_line_to(cr, ex - s * 0.04, ey + s * 0.22);
    cairo_line_to(cr, ex - s * 0.14, ey - s * 0.14);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void glyphUndo(cairo_t* cr, double cx, double cy, double s) {
    // An arrow that hooks back to the left: the drop before is taken back.
    cairo_move_to(cr, cx - s * 0.26, cy - s * 0.2);
    cairo_line_to(cr, cx + s * 0.08, cy - s * 0.2);
    // The half circle's centre lies 0.28 s below the upper line and its radius is the same, so it
    // starts on that line at -0.2 s and ends at 0.36 s, where the lower line carries on.
    cairo_arc(cr, cx + s * 0.08, cy + s * 0.08, s * 0.28, -M_PI / 2, M_PI / 2);
    cairo_line_to(cr, cx - s * 0.24, cy + s * 0.36);
    cairo_stroke(cr);
    cairo_move_to(cr, cx - s * 0.52, cy - s * 0.2);
    cairo_line_to(cr, cx - s * 0.2, cy - s * 0.47);
    cairo_line_to(cr, cx - s * 0.2, cy + s * 0.07);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void glyphSettings(cairo_t* cr, double cx, double cy, double s) {
    // A cog: eight teeth round a ring, the middle left open.
    for (int i = 0; i < 8; ++i) {
        const double a = i * M_PI / 4;
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, a);
        cairo_rectangle(cr, -s * 0.09, -s * 0.46, s * 0.18, s * 0.2);
        // The path is already fixed in place when it is built, so restoring before the fill drops
        // the rotation but keeps the tooth where it was turned to. The teeth reach in to 0.26 s,
        // under the ring's 0.32 s, so no gap shows.
        cairo_restore(cr);
        cairo_fill(cr);
    }
    // Both circles run the same way, so the default winding rule would fill the middle; even-odd
    // leaves it open. The rule is set back at the end because later fills on this context rely on
    // the default.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_arc(cr, cx, cy, s * 0.32, 0, 2 * M_PI);
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, s * 0.13, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

void glyphHome(cairo_t* cr, double cx, double cy, double s) {
    cairo_move_to(cr, cx - s * 0.46, cy - s * 0.02);
    cairo_line_to(cr, cx, cy - s * 0.44);
    cairo_line_to(cr, cx + s * 0.46, cy - s * 0.02);
    cairo_close_path(cr);
    cairo_fill(cr);
    // The walls begin 0.04 s above the roof's lower edge, so the two fills overlap without a seam.
    cairo_rectangle(cr, cx - s * 0.3, cy - s * 0.06, s * 0.6, s * 0.46);
    cairo_fill(cr);
}

void glyphLevels(cairo_t* cr, double cx, double cy, double s) {
    // Squares of 0.24 s at steps of 0.3 s reach from -0.42 s to 0.42 s, so the grid of nine is
    // centred.
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            roundedRect(cr, cx - s * 0.42 + c * s * 0.3, cy - s * 0.42 + r * s * 0.3, s * 0.24, s * 0.24, s * 0.05);
        }
    }
    cairo_fill(cr);
}

void speaker(cairo_t* cr, double cx, double cy, double s) {
    // The speaker stays left of cx - 0.02 s, which leaves the right half to the sound waves or the
    // cross that the two sound glyphs add.
    cairo_move_to(cr, cx - s * 0.42, cy - s * 0.14);
    cairo_line_to(cr, cx - s * 0.24, cy - s * 0.14);
    cairo_line_to(cr, cx - s * 0.02, cy - s * 0.36);
    cairo_line_to(cr, cx - s * 0.02, cy + s * 0.36);
    cairo_line_to(cr, cx - s * 0.24, cy + s * 0.14);
    cairo_line_to(cr, cx - s * 0.42, cy + s * 0.14);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void glyphSoundOn(cairo_t* cr, double cx, double cy, double s) {
    speaker(cr, cx, cy, s);
    for (double r : {0.2, 0.36}) {
        // Without a new sub-path the second wave would be tied to the end of the first by a line.
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx + s * 0.02, cy, s * r, -M_PI / 4, M_PI / 4);
    }
    double lw = cairo_get_line_width(cr);
    cairo_set_line_width(cr, lw * 0.7);
    cairo_stroke(cr);
    cairo_set_line_width(cr, lw);
}

void glyphSoundOff(cairo_t* cr, double cx, double cy, double s) {
    speaker(cr, cx, cy, s);
    double lw = cairo_get_line_width(cr);
    cairo_set_line_width(cr, lw * 0.7);
    // The cross is centred 0.28 s right of the middle, where the waves are in the other glyph, so
    // the speaker stays put when the button changes.
    cairo_move_to(cr, cx + s * 0.12, cy - s * 0.16);
    cairo_line_to(cr, cx + s * 0.44, cy + s * 0.16);
    cairo_move_to(cr, cx + s * 0.44, cy - s * 0.16);
    cairo_line_to(cr, cx + s * 0.12, cy + s * 0.16);
    cairo_stroke(cr);
    cairo_set_line_width(cr, lw);
}

void glyphClose(cairo_t* cr, double cx, double cy, double s) {
    cairo_move_to(cr, cx - s * 0.3, cy - s * 0.3);
    cairo_line_to(cr, cx + s * 0.3, cy + s * 0.3);
    cairo_move_to(cr, cx + s * 0.3, cy - s * 0.3);
    cairo_line_to(cr, cx - s * 0.3, cy + s * 0.3);
    cairo_stroke(cr);
}

void roundButton(cairo_t* cr, double w, double h, Rgb color, Glyph glyph) {
    // The disc sits 2 above the middle to make room for its shadow: at 128 pixels its lower edge
    // is at about 117, and with an offset of 4 and a blur of 4 the shadow ends near 125, inside
    // the sprite.
    const double cx = w / 2, cy = h / 2 - 2, r = w * 0.43;
    softShadow(cr, [&] { cairo_new_path(cr); cairo_arc(cr, cx, cy, r, 0, 2 * M_PI); }, 0, 4, 4, 0.3);
    // Body: a darker rim under a lighter face gives the button its depth.
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy + 2, r, 0, 2 * M_PI);
    setColor(cr, shade(color, -0.35));
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, r - 1, 0, 2 * M_PI);
    Pattern body(cairo_pattern_create_linear(0, cy - r, 0, cy + r));
    addStops(body.get(), {{0, shade(color, 0.25)}, {1, shade(color, -0.12)}});
    cairo_set_source(cr, body.get());
    cairo_fill(cr);
    cairo_save(cr);
    cairo_arc(cr, cx, cy, r - 1, 0, 2 * M_PI);
    cairo_clip(cr);
    // The inner save covers only the stretch that turns a unit circle into an ellipse. It is
    // restored before the fill, while the outer save still holds the clip to the button's face.
    cairo_save(cr);
    cairo_translate(cr, cx, cy - r * 0.42);
    cairo_scale(cr, r * 0.78, r * 0.45);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.22);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_arc(cr, cx, cy, r - 3, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The glyph, with a faint shadow so it reads on any face colour.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The dark pass comes first and 2.5 lower, so the white one covers all but its lower edge.
    // Glyphs must work from the position and line width given, as they are drawn twice.
    for (int pass = 0; pass < 2; ++pass) {
        cairo_set_line_width(cr, w * 0.085);
        if (pass == 0) cairo_set_source_rgba(cr, 0, 0, 0, 0.2);
        else cairo_set_source_rgb(cr, 1, 1, 1);
        glyph(cr, cx, cy + (pass == 0 ? 2.5 : 0), r * 1.05);
    }
}

void drawWide(cairo_t* cr, double w, double h) {
    const double m = 6, r = (h - 2 * m) / 2;
    softShadow(cr, [&] { cairo_new_path(cr); roundedRect(cr, m, m, w - 2 * m, h - 2 * m - 4, r); }, 0, 4, 4, 0.3);
    // A darker copy 4 pixels lower; the lighter face covers the rest of it, so a rim shows along
    // the bottom and the button looks thick.
    roundedRect(cr, m, m + 4, w - 2 * m, h - 2 * m - 4, r);
    setColor(cr, hex(0x1f8a3a));
    cairo_fill(cr);
    tile(cr, m, m, w - 2 * m, h - 2 * m - 4, r, hex(0x6be585), hex(0x2fb350), 1);
    cairo_save(cr);
    roundedRect(cr, m, m, w - 2 * m, h - 2 * m - 4, r);
    // The gloss is a plain rectangle, so it has to be clipped to the rounded face.
    cairo_clip(cr);
    gloss(cr, m, m, w - 2 * m, h - 2 * m, 0.35);
    cairo_restore(cr);
    roundedRect(cr, m + 2, m + 2, w - 2 * m - 4, h - 2 * m - 8, r - 2);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

void drawPanel(cairo_t* cr, double w, double h) {
    // Margin and corners are in fixed pixels, so the two panel sizes that use this function get
    // the same edge. The margin of 14 holds the shadow, which reaches 5 + 8 = 13 below the panel.
    const double m = 14, r = 40;
    softShadow(cr, [&] { cairo_new_path(cr); roundedRect(cr, m, m, w - 2 * m, h - 2 * m, r); }, 0, 5, 8, 0.25);
    tile(cr, m, m, w - 2 * m, h - 2 * m, r, hex(0xffffff), hex(0xeef3fb), 1);
    cairo_save(cr);
    roundedRect(cr, m, m, w - 2 * m, h - 2 * m, r);
    cairo_clip(cr);
    // A tinted band over the top 120 pixels that fades into white, so it runs into the panel
    // without a visible lower edge; the clip rounds off its upper corners.
    Pattern band(cairo_pattern_create_linear(0, m, 0, m + 120));
    addStops(band.get(), {{0, hex(0xdfe9ff)}, {1, hex(0xffffff)}});
    cairo_rectangle(cr, 0, 0, w, m + 120);
    cairo_set_source(cr, band.get());
    cairo_fill(cr);
    cairo_restore(cr);
    roundedRect(cr, m + 1.5, m + 1.5, w - 2 * m - 3, h - 2 * m - 3, r - 1.5);
    setColor(cr, hex(0xd3ddee));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

// The mount the finished picture lies in on the level-complete panel: a white frame with
// a soft shadow, a warm gilt edge and a thin inner line where the picture meets it.
void drawPictureFrame(cairo_t* cr, double w, double h) {
    const double m = 8, r = 22, border = 16;
    softShadow(cr, [&] { cairo_new_path(cr); roundedRect(cr, m, m + 2, w - 2 * m, h - 2 * m - 2, r); }, 0, 4, 6, 0.3);
    tile(cr, m, m, w - 2 * m, h - 2 * m, r, hex(0xffffff), hex(0xf1f4fa), 1);
    roundedRect(cr, m + 1.5, m + 1.5, w - 2 * m - 3, h - 2 * m - 3, r - 1.5);
    setColor(cr, hex(0xf0b84a));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The window starts 8 + 16 = 24 pixels in. In the 420 x 482 sprite that leaves 372 x 434,
    // which is exactly 6 : 7, so a change to the margin, the border or the sprite's size has to
    // keep that shape.
    const double inner = m + border;
    // The line is 3 wide and its path lies 1.5 outside the window, so it borders the picture
    // without covering any of it.
    cairo_rectangle(cr, inner - 1.5, inner - 1.5, w - 2 * inner + 3, h - 2 * inner + 3);
    cairo_set_source_rgba(cr, 0.1, 0.15, 0.3, 0.3);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

// The plate behind the level-complete panel's middle pair of buttons (play again, and go on
// or go home), which keeps the two together as one choice.
void drawButtonPair(cairo_t* cr, double w, double h) {
    const double m = 4, r = 34;
    roundedRect(cr, m, m, w - 2 * m, h - 2 * m, r);
    // The darker colour is at the top and an inner shadow follows, the reverse of the raised
    // tiles, so the plate looks sunken.
    Pattern p(cairo_pattern_create_linear(0, m, 0, h - m));
    addStops(p.get(), {{0, hex(0xdfe7f5)}, {1, hex(0xeef3fb)}});
    cairo_set_source(cr, p.get());
    cairo_fill(cr);
    innerShadow(cr, m, w, h, r, 12, 0.22);
    roundedRect(cr, m + 1, m + 1, w - 2 * m - 2, h - 2 * m - 2, r - 1);
    setColor(cr, hex(0xc9d5e8));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void drawBar(cairo_t* cr, double w, double h) {
    // The lowest 10 pixels are kept free for the shadow, which needs 3 + 5 = 8 of them. The bar
    // itself runs to the sprite's top and side edges, and only its lower corners are round.
    const double r = 34, shadow = 10;
    auto shape = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, w, 0);
        cairo_line_to(cr, w, h - shadow - r);
        // cairo_arc draws the line from the current point to its own start, so the right corner,
        // the bottom edge and the left corner join up without extra calls.
        cairo_arc(cr, w - r, h - shadow - r, r, 0, M_PI / 2);
        cairo_arc(cr, r, h - shadow - r, r, M_PI / 2, M_PI);
        cairo_close_path(cr);
    };
    softShadow(cr, shape, 0, 3, 5, 0.25);
    shape();
    Pattern p(cairo_pattern_create_linear(0, 0, 0, h - shadow));
    addStops(p.get(), {{0, hex(0x7d6ff7)}, {1, hex(0x5546d1)}});
    cairo_set_source(cr, p.get());
    cairo_fill(cr);
    cairo_save(cr);
    shape();
    cairo_clip(cr);
    gloss(cr, 0, 0, w, h - shadow, 0.25);
    cairo_restore(cr);
}

void drawToast(cairo_t* cr, double w, double h) {
    const double m = 4;
    // A radius of half the height makes the ends full half circles.
    roundedRect(cr, m, m, w - 2 * m, h - 2 * m, (h - 2 * m) / 2);
    cairo_set_source_rgba(cr, 0.12, 0.12, 0.18, 0.86);
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.25);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void drawBackground(cairo_t* cr, double w, double h) {
    // The end point is shifted by 30% of the width, which tilts the bands of colour slightly.
    Pattern p(cairo_pattern_create_linear(0, 0, w * 0.3, h));
    addStops(p.get(), {{0, hex(0xbfe0ff)}, {0.5, hex(0xe9e2ff)}, {1, hex(0xffe4d6)}});
    cairo_set_source(cr, p.get());
    cairo_paint(cr);
    // Floating rounded tiles and soft circles: a quiet nod to the puzzle, never busy.
    Random rng(1280);
    for (int i = 0; i < 26; ++i) {
        double s = rng.range(40, 140);
        cairo_save(cr);
        cairo_translate(cr, rng.uniform() * w, rng.uniform() * h);
        cairo_rotate(cr, rng.range(-0.6, 0.6));
        // Built in the turned frame and filled after the restore, so the square keeps its angle
        // while the context is clean for the next one.
        roundedRect(cr, -s / 2, -s / 2, s, s, s * 0.22);
        cairo_restore(cr);
        cairo_set_source_rgba(cr, 1, 1, 1, rng.range(0.12, 0.28));
        cairo_fill(cr);
    }
    for (int i = 0; i < 18; ++i) {
        glow(cr, rng.uniform() * w, rng.uniform() * h, rng.range(30, 120), hsv(rng.range(180, 340), 0.3, 1), 0.25);
    }
}

// Bold lettering: shadow, dark outer outline, white inner outline, gradient fill.
void lettering(cairo_t* cr, const std::string& text, double w, double h, Rgb top, Rgb bottom, Rgb outline) {
    const double cx = w / 2, cy = h / 2;
    fittedText(cr, text, cx, cy + 4, w * 0.86, h * 0.62);
    // Each stroke and fill uses up the path, so one copy is kept and appended again for every
    // layer.
    cairo_path_t* path = cairo_copy_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, 0, 6);
    // The copy holds user-space coordinates, so appending it in the shifted frame moves the whole
    // word 6 pixels down.
    cairo_append_path(cr, path);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.25);
    cairo_set_line_width(cr, h * 0.12);
    cairo_stroke(cr);
    cairo_restore(cr);
    cairo_append_path(cr, path);
    setColor(cr, outline);
    // A stroke lies half outside the letters. At a height of 160 the dark line reaches 9.6 pixels
    // out and the white one 4, so 5.6 pixels of the outline show; the fill drawn last covers the
    // inner halves.
    cairo_set_line_width(cr, h * 0.12);
    cairo_stroke(cr);
    cairo_append_path(cr, path);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, h * 0.05);
    cairo_stroke(cr);
    cairo_append_path(cr, path);
    Pattern fill(cairo_pattern_create_linear(0, cy - h * 0.3, 0, cy + h * 0.3));
    addStops(fill.get(), {{0, top}, {0.5, mix(top, bottom, 0.5)}, {1, bottom}});
    cairo_set_source(cr, fill.get());
    cairo_fill(cr);
    // A band of shine across the upper half of the letters.
    cairo_save(cr);
    cairo_append_path(cr, path);
    // Clipping to the letters turns the plain rectangle below into a shine that lies on them
    // alone.
    cairo_clip(cr);
    cairo_rectangle(cr, 0, cy - h * 0.32, w, h * 0.16);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.3);
    cairo_fill(cr);
    cairo_restore(cr);
    // A path from cairo_copy_path belongs to the caller and has to be freed by hand.
    cairo_path_destroy(path);
}

void praise(cairo_t* cr, double w, double h, const std::string& text, Rgb top, Rgb bottom, Rgb outline,
            std::uint64_t seed) {
    Random rng(seed);
    for (int i = 0; i < 7; ++i) {
        // The twinkles stay in the outer 16% on either side, from 8 to 76.8 or from 403.2 to 472
        // in a 480 pixel sprite. They are drawn first, so the lettering covers any that reach
        // under it.
        double x = rng.chance(0.5) ? rng.range(8, w * 0.16) : rng.range(w * 0.84, w - 8);
        twinkle(cr, x, rng.range(16, h - 16), rng.range(5, 11), hex(0xfff3b0), 0.95);
    }
    lettering(cr, text, w, h, top, bottom, outline);
}

void drawTitle(cairo_t* cr, double w, double h) {
    const std::string word = "Tessavel";
    static const unsigned colors[] = {0xff5a5f, 0xffb400, 0x4cd964, 0x2ec4ff, 0x8a5cf6, 0xff6fb5, 0xffa03a, 0x34c6a8};
    // Sizes the font to fit; the path it leaves is replaced letter by letter below.
    fittedText(cr, word, w / 2, h / 2, w * 0.88, h * 0.6);
    cairo_new_path(cr);
    // Letters one by one so each gets its colour; a shared outline joins them into a logo.
    cairo_text_extents_t e;
    // Uses the font size that fittedText left set. Start and baseline come from the whole word, so
    // the word is centred as one although its letters are placed singly.
    cairo_text_extents(cr, word.c_str(), &e);
    double x = w / 2 - e.width / 2 - e.x_bearing, baseline = h / 2 - e.height / 2 - e.y_bearing;
    // The list owns the copied paths, and the loop at the end of the function frees them.
    std::vector<std::pair<cairo_path_t*, Rgb>> letters;
    for (std::size_t i = 0; i < word.size(); ++i) {
        std::string letter(1, word[i]);
        cairo_new_path(cr);
        // Even letters sit 4 pixels higher and odd ones 4 lower, which gives the word its bounce;
        // x moves on by each letter's advance.
        cairo_move_to(cr, x, baseline + (i % 2 ? 4 : -4));
        cairo_text_path(cr, letter.c_str());
        letters.emplace_back(cairo_copy_path(cr), hex(colors[i % 8]));
        cairo_text_extents_t le;
        cairo_text_extents(cr, letter.c_str(), &le);
        x += le.x_advance;
    }
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // A layer is finished for all letters before the next begins. Drawing letter by letter would
    // lay one letter's dark outline over the coloured fill of the letter before it.
    for (int pass = 0; pass < 4; ++pass) {
        for (auto& [path, c] : letters) {
            cairo_new_path(cr);
            if (pass == 0) {
                cairo_save(cr);
                cairo_translate(cr, 0, 7);
                // The shift is in force only while the path is appended; that is enough to place
                // the shadow 7 pixels lower.
                cairo_append_path(cr, path);
                cairo_restore(cr);
                cairo_set_source_rgba(cr, 0.1, 0.05, 0.25, 0.3);
                cairo_set_line_width(cr, h * 0.13);
                cairo_stroke(cr);
            } else if (pass == 1) {
                cairo_append_path(cr, path);
                setColor(cr, hex(0x2a1c5a));
                cairo_set_line_width(cr, h * 0.12);
                cairo_stroke(cr);
            } else if (pass == 2) {
                cairo_append_path(cr, path);
                cairo_set_source_rgb(cr, 1, 1, 1);
                cairo_set_line_width(cr, h * 0.05);
                cairo_stroke(cr);
            } else {
                cairo_append_path(cr, path);
                Pattern fill(cairo_pattern_create_linear(0, h * 0.2, 0, h * 0.8));
                addStops(fill.get(), {{0, shade(c, 0.35)}, {1, shade(c, -0.15)}});
                cairo_set_source(cr, fill.get());
                cairo_fill(cr);
            }
        }
    }
    for (auto& [path, c] : letters) cairo_path_destroy(path);
}

void drawLock(cairo_t* cr, double w, double h) {
    roundedRect(cr, 4, 4, w - 8, h - 8, 22);
    cairo_set_source_rgba(cr, 0.1, 0.12, 0.2, 0.55);
    cairo_fill(cr);
    const double cx = w / 2, cy = h / 2 + 10, bw = w * 0.46, bh = h * 0.36;
    cairo_arc(cr, cx, cy - bh * 0.5, bw * 0.32, M_PI, 2 * M_PI);
    // The shackle's legs end at 0.3 bh above the body's centre while the body's top is at 0.5 bh,
    // so the body drawn afterwards hides their ends.
    cairo_line_to(cr, cx + bw * 0.32, cy - bh * 0.3);
    cairo_move_to(cr, cx - bw * 0.32, cy - bh * 0.3);
    cairo_line_to(cr, cx - bw * 0.32, cy - bh * 0.5);
    setColor(cr, hex(0xd8dde8));
    cairo_set_line_width(cr, w * 0.08);
    cairo_stroke(cr);
    softShadow(cr, [&] { cairo_new_path(cr); roundedRect(cr, cx - bw / 2, cy - bh / 2, bw, bh, 8); }, 0, 3, 3, 0.3);
    tile(cr, cx - bw / 2, cy - bh / 2, bw, bh, 8, hex(0xffd45a), hex(0xe59a1a), 1);
    // The circle and the slot below it overlap and go into a single fill, which merges them into
    // one keyhole.
    cairo_arc(cr, cx, cy - bh * 0.06, bw * 0.09, 0, 2 * M_PI);
    cairo_rectangle(cr, cx - bw * 0.04, cy - bh * 0.06, bw * 0.08, bh * 0.28);
    setColor(cr, hex(0x7a4a10));
    cairo_fill(cr);
}

void drawStar(cairo_t* cr, double w, double h) {
    const double cx = w / 2, cy = h / 2 + 2, r = w * 0.44;
    softShadow(cr, [&] { cairo_new_path(cr); starPath(cr, cx, cy + 1, r, r * 0.48, 5, 0); }, 0, 2, 2, 0.3);
    starPath(cr, cx, cy, r, r * 0.48, 5, 0);
    Pattern p(cairo_pattern_create_linear(0, cy - r, 0, cy + r));
    addStops(p.get(), {{0, hex(0xffe56a)}, {1, hex(0xffa51a)}});
    cairo_set_source(cr, p.get());
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The path is kept for the border. The border then covers the fill's edge, and a smaller pale
    // star on top serves as the highlight.
    cairo_fill_preserve(cr);
    setColor(cr, hex(0xd9820a));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    starPath(cr, cx, cy - 2, r * 0.55, r * 0.26, 5, 0);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    cairo_fill(cr);
}

void drawSpark(cairo_t* cr, double w, double h) {
    // The last stop is fully transparent at half the width, and cairo carries no colour past it
    // for this pattern's extent, so painting the whole surface leaves the corners clear.
    Pattern p(cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, w / 2));
    cairo_pattern_add_color_stop_rgba(p.get(), 0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(p.get(), 0.3, 1, 0.95, 0.7, 0.7);
    cairo_pattern_add_color_stop_rgba(p.get(), 1, 1, 0.85, 0.4, 0);
    cairo_set_source(cr, p.get());
    cairo_paint(cr);
    starPath(cr, w / 2, h / 2, w * 0.48, w * 0.06, 4, 0);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
    cairo_fill(cr);
}

// The hint count's badge: a pill wide enough for three digits on one line.
void drawHintCount(cairo_t* cr, double w, double h) {
    // At 112 x 64 the margin is 5.12 and the pill about 101.8 x 53.8. It sits 1 pixel high to
    // leave its shadow more room below.
    const double m = h * 0.08, x = m, y = m - 1, bw = w - 2 * m, bh = h - 2 * m;
    auto pill = [&] { cairo_new_path(cr); roundedRect(cr, x, y, bw, bh, bh / 2); };
    softShadow(cr, pill, 0, 2, 2, 0.3);
    pill();
    Pattern p(cairo_pattern_create_linear(0, y, 0, y + bh));
    addStops(p.get(), {{0, hex(0xff6b6b)}, {1, hex(0xd62839)}});
    cairo_set_source(cr, p.get());
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, h * 0.07);
    cairo_stroke(cr);
}

// Level button backgrounds: a rounded tile whose border shows around the thumbnail.
void levelTile(cairo_t* cr, double w, double h, Rgb top, Rgb bottom, Rgb border, double glowAlpha, Rgb glowColor) {
    const double m = 10, r = 24;
    // A tile has either a glow or a shadow. The glow's eight layers spread from 8 pixels out to 1,
    // which stays within the margin of 10, and where all overlap, a glowAlpha of 0.9 builds up to
    // about 0.62.
    if (glowAlpha > 0) {
        for (int i = 8; i >= 1; --i) {
            roundedRect(cr, m - i, m - i, w - 2 * m + 2 * i, h - 2 * m + 2 * i, r + i);
            setColor(cr, glowColor, glowAlpha / 8);
            cairo_fill(cr);
        }
    } else {
        softShadow(cr, [&] { cairo_new_path(cr); roundedRect(cr, m, m, w - 2 * m, h - 2 * m, r); }, 0, 3, 3, 0.25);
    }
    tile(cr, m, m, w - 2 * m, h - 2 * m, r, top, bottom, 1);
    roundedRect(cr, m + 1.5, m + 1.5, w - 2 * m - 3, h - 2 * m - 3, r - 1.5);
    setColor(cr, border);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void badge(cairo_t* cr, double x, double y, double r, Rgb c) {
    // The path must be empty on entry, or the arc would be joined to what is left of it. The
    // coloured disc is 3 smaller than the white one, which leaves a white ring.
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
    cairo_arc(cr, x, y, r - 3, 0, 2 * M_PI);
    setColor(cr, c);
    cairo_fill(cr);
}

// The tick of a solved level and the play mark of the quest's current level, in the tile's
// upper-right corner. The backgrounds carry them, and sprites 10 and 11 carry them alone
// so the level list can draw them over the thumbnail.
void solvedBadge(cairo_t* cr, double w) {
    // Placed from the right edge, at (114, 26) in a 140 pixel sprite. The tile and the mark-only
    // sprite both call this, so the two marks land on the same spot.
    badge(cr, w - 26, 26, 16, hex(0x2fae52));
    cairo_move_to(cr, w - 34, 26);
    cairo_line_to(cr, w - 28, 32);
    cairo_line_to(cr, w - 18, 20);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void currentBadge(cairo_t* cr, double w) {
    badge(cr, w - 26, 26, 16, hex(0xff8a1e));
    cairo_move_to(cr, w - 30, 19);
    cairo_line_to(cr, w - 19, 26);
    cairo_line_to(cr, w - 30, 33);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
}

void drawLevelSprite(cairo_t* cr, int index, double w, double h) {
    // The index is the sprite's place in the sheet, so reordering the cases changes which picture
    // a given rectangle holds. The sheet recipe's count of 12 has to match the cases here.
    switch (index) {
    case 0:  // solved
        // With a glow of 0 levelTile draws its shadow instead and does not read the glow colour,
        // so an empty one will do.
        levelTile(cr, w, h, hex(0x6ee08a), hex(0x2fae52), hex(0x1f8a3a), 0, {});
        solvedBadge(cr, w);
        break;
    case 1:  // solved, gold variant
        levelTile(cr, w, h, hex(0xffe27a), hex(0xf0a818), hex(0xc98208), 0, {});
        badge(cr, w - 26, 26, 16, hex(0xf0a818));
        starPath(cr, w - 26, 27, 10, 4.5, 5, 0);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_fill(cr);
        break;
    case 2:  // unsolved
        levelTile(cr, w, h, hex(0xf4f7fb), hex(0xd7dfea), hex(0xb4c0d2), 0, {});
        break;
    case 3:  // locked
        levelTile(cr, w, h, hex(0xc3c8d2), hex(0x9aa1ae), hex(0x7c8494), 0, {});
        badge(cr, w - 26, 26, 16, hex(0x7c8494));
        cairo_rectangle(cr, w - 33, 24, 14, 10);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_fill(cr);
        // The arc from pi to 2 pi is the upper half circle, since y grows downwards; it forms the
        // shackle over the body just filled.
        cairo_arc(cr, w - 26, 24, 4.5, M_PI, 2 * M_PI);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        break;
    case 4:  // unsolved, blue variant
        levelTile(cr, w, h, hex(0xe3f0ff), hex(0xb8d4f5), hex(0x8fb2e0), 0, {});
        break;
    case 5:  // current: warm and glowing
        levelTile(cr, w, h, hex(0xffe07a), hex(0xff9a2e), hex(0xe0731a), 0.9, hex(0xffc93c));
        currentBadge(cr, w);
        break;
    case 6:  // current, pink variant
        levelTile(cr, w, h, hex(0xffb3d1), hex(0xf25c9a), hex(0xc93a78), 0.9, hex(0xff7ab8));
        break;
    case 7:  // pressed
        levelTile(cr, w, h, hex(0xc9d3e2), hex(0xaab6c8), hex(0x8e9bb0), 0, {});
        break;
    case 8:  // disabled
        roundedRect(cr, 10, 10, w - 20, h - 20, 24);
        cairo_set_source_rgba(cr, 0.6, 0.64, 0.7, 0.5);
        cairo_fill(cr);
        break;
    case 9: {  // the frame drawn over every button: a white rim round the thumbnail's window
        const double inset = kLevelWindowInset, r = 6;
        // One length serves for both sides, so the window is square and centred only in a square
        // sprite.
        const double side = w - 2 * inset;
        roundedRect(cr, inset, inset, side, side, r);
        cairo_set_source_rgba(cr, 0.1, 0.15, 0.3, 0.35);
        // The dark line is 6 wide and the white one over it 3.5, so 1.25 pixels of dark show on
        // either side and set the rim off from light and dark pictures alike.
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
        roundedRect(cr, inset, inset, side, side, r);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_set_line_width(cr, 3.5);
        cairo_stroke(cr);
        // A faint sheen over the window's upper-left corner, as glass over the picture.
        cairo_save(cr);
        roundedRect(cr, inset, inset, side, side, r);
        cairo_clip(cr);
        cairo_move_to(cr, inset, inset);
        cairo_line_to(cr, w * 0.5, inset);
        cairo_line_to(cr, inset, h * 0.5);
        cairo_close_path(cr);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.12);
        cairo_fill(cr);
        cairo_restore(cr);
        break;
    }
    case 10:  // the solved tick alone, drawn over the thumbnail where sprite 0 has it
        solvedBadge(cr, w);
        break;
    default:  // 11: the current level's mark alone, drawn over the thumbnail where sprite 5 has it
        currentBadge(cr, w);
        break;
    }
}

void drawNumberSprite(cairo_t* cr, int index, double w, double h) {
    const double cx = w / 2, cy = h / 2 - 1, r = w * 0.44;
    softShadow(cr, [&] { cairo_new_path(cr); cairo_arc(cr, cx, cy, r, 0, 2 * M_PI); }, 0, 2.5, 3, 0.3);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    Pattern p(cairo_pattern_create_linear(0, cy - r, 0, cy + r));
    addStops(p.get(), {{0, hex(0x8f7cff)}, {1, hex(0x5a3fd6)}});
    cairo_set_source(cr, p.get());
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, w * 0.06);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_clip(cr);
    gloss(cr, cx - r, cy - r, 2 * r, 2 * r, 0.3);
    cairo_restore(cr);
    // The index itself is the number shown, so the sheet's 31 sprites read 0 to 30.
    std::string text = std::to_string(index);
    // A single digit gets a narrower box: with r about 42 it may be 30 wide, two digits 53. One
    // width for both would let a lone digit grow until the height limit stopped it.
    fittedText(cr, text, cx, cy, r * (text.size() > 1 ? 1.25 : 0.7), r * 0.95);
    // The digits are painted twice, first as a shadow 2.5 lower and then in white, so their path
    // is kept.
    cairo_path_t* path = cairo_copy_path(cr);
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, 0, 2.5);
    cairo_append_path(cr, path);
    cairo_set_source_rgba(cr, 0.1, 0.05, 0.3, 0.45);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_append_path(cr, path);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
    cairo_path_destroy(path);
}

// The icon: a rounded square of four picture tiles (sun over hills), one lifted out.
void drawIcon(cairo_t* cr, double s) {
    const double m = s * 0.06, r = s * 0.2;
    // The shadow's blur is 2% of the size, under one pixel at 48, so smaller icons go without it.
    if (s >= 48) softShadow(cr, [&] { cairo_new_path(cr); roundedRect(cr, m, m, s - 2 * m, s - 2 * m, r); }, 0, s * 0.015, s * 0.02, 0.3);
    tile(cr, m, m, s - 2 * m, s - 2 * m, r, hex(0x7d6ff7), hex(0x4a3cc8), 1);
    // At 256 the picture is 153.6 wide, the gap 6.4 and a tile 73.6. The gap is held to at least
    // one pixel because 2.5% of a 16 pixel icon would be 0.4 and the tiles would run together.
    const double inner = s * 0.2, size = s - 2 * inner, gap = std::max(1.0, s * 0.025), half = (size - gap) / 2;
    // Draws the whole picture each time it is called; the clip set for a tile lets its quarter
    // through, so the four tiles together show one scene.
    auto scene = [&](double ox, double oy) {
        cairo_save(cr);
        cairo_translate(cr, ox, oy);
        fillVertical(cr, 0, 0, size, size, {{0, hex(0x5ec8ff)}, {0.6, hex(0xfff0c8)}, {1, hex(0xfff0c8)}});
        cairo_arc(cr, size * 0.68, size * 0.34, size * 0.15, 0, 2 * M_PI);
        setColor(cr, hex(0xffd23a));
        cairo_fill(cr);
        cairo_move_to(cr, 0, size * 0.7);
        cairo_curve_to(cr, size * 0.3, size * 0.48, size * 0.55, size * 0.62, size, size * 0.55);
        cairo_line_to(cr, size, size);
        cairo_line_to(cr, 0, size);
        cairo_close_path(cr);
        setColor(cr, hex(0x3fbf5a));
        cairo_fill(cr);
        cairo_move_to(cr, 0, size * 0.86);
        cairo_curve_to(cr, size * 0.4, size * 0.72, size * 0.7, size * 0.9, size, size * 0.8);
        cairo_line_to(cr, size, size);
        cairo_line_to(cr, 0, size);
        cairo_close_path(cr);
        setColor(cr, hex(0x23914a));
        cairo_fill(cr);
        cairo_restore(cr);
    };
    for (int i = 0; i < 4; ++i) {
        double tx = (i % 2) * (half + gap), ty = (i / 2) * (half + gap);
        // Tile 1 is the upper right one. It moves right and up by 5% of the size, 12.8 pixels at
        // 256, and its part of the scene moves with it because the shift applies to both.
        double lift = i == 1 ? s * 0.05 : 0;
        cairo_save(cr);
        cairo_translate(cr, inner + lift, inner - lift);
        if (i == 1 && s >= 32) {
            // The shadow falls to the lower left, back towards the place the tile came from. It
            // has to be drawn before the clip, which would cut off all that lies outside the tile.
            softShadow(cr, [&] { cairo_new_path(cr); roundedRect(cr, tx, ty, half, half, s * 0.04); }, -lift * 0.6, lift * 0.8, s * 0.02, 0.35);
        }
        roundedRect(cr, tx, ty, half, half, s * 0.04);
        cairo_clip(cr);
        scene(0, 0);
        cairo_restore(cr);
    }
    cairo_save(cr);
    roundedRect(cr, m, m, s - 2 * m, s - 2 * m, r);
    cairo_clip(cr);
    gloss(cr, m, m, s - 2 * m, s - 2 * m, 0.18);
    cairo_restore(cr);
}

SpriteRecipe button(const std::string& name, unsigned color, Glyph glyph) {
    // The part before the slash becomes a folder when the sprite is written. Colour and glyph are
    // captured by value because the recipe outlives this call.
    return {"Buttons/" + name, 128, 128,
            [color, glyph](cairo_t* cr, double w, double h) { roundButton(cr, w, h, hex(color), glyph); }};
}

SpriteRecipe praiseRecipe(const std::string& name, const std::string& text, unsigned top, unsigned bottom,
                      unsigned outline, std::uint64_t seed) {
    // Everything is captured by copy, the text included, since the references passed in may be
    // gone when the recipe is drawn.
    return {"Praise/" + name, 480, 160, [=](cairo_t* cr, double w, double h) {
                praise(cr, w, h, text, hex(top), hex(bottom), hex(outline), seed);
            }};
}

} // namespace

const std::vector<SpriteRecipe>& spriteRecipes() {
    // Built on the first call and kept for the whole run. Tasks hold references to these entries,
    // so the list must stay unchanged. A name is also the file's path without ".png", so two
    // recipes must not share one.
    static const std::vector<SpriteRecipe> recipes = {
        {"cell", 96, 96, drawCell},
        {"block", 96, 96, drawBlock},
        {"7", 96, 96, drawPieceBacking},
        {"white", 96, 96, drawWhite},
        {"outline", 96, 96, drawOutline},
        {"shadow", 112, 112, drawLiftShadow},
        {"light", 112, 112, drawLandingLight},
        button("play", 0x34c759, glyphPlay),
        button("back", 0x3a86ff, glyphBack),
        button("hint", 0xffb703, glyphHint),
        button("share", 0x2ec4b6, glyphShare),
        button("next", 0x2fbf71, glyphNext),
        button("restart", 0xfb8500, glyphRestart),
        button("undo", 0x06a77d, glyphUndo),
        button("home", 0x8338ec, glyphHome),
        button("levels", 0x4361ee, glyphLevels),
        button("sound_on", 0x00a6d6, glyphSoundOn),
        button("sound_off", 0x8d99ae, glyphSoundOff),
        button("close", 0xef476f, glyphClose),
        button("settings", 0x5c677d, glyphSettings),
        {"Buttons/wide", 360, 110, drawWide},
        {"Panels/panel", 600, 800, drawPanel},
        {"Panels/card", 640, 980, drawPanel},
        {"Panels/frame", 420, 482, drawPictureFrame},
        {"Panels/pair", 236, 150, drawButtonPair},
        {"Panels/bar", 720, 120, drawBar},
        {"Panels/toast", 500, 90, drawToast},
        {"Panels/background", 720, 1280, drawBackground, true},
        {"Panels/title", 600, 200, drawTitle},
        praiseRecipe("great", "Great!", 0xfff27a, 0xffa21a, 0xc2410c, 11),
        praiseRecipe("awesome", "Awesome!", 0x9ef0ff, 0x2f8cff, 0x1e2a8a, 12),
        praiseRecipe("welldone", "Well done!", 0xb8ff8a, 0x2fbf4a, 0x14532d, 13),
        praiseRecipe("perfect", "Perfect!", 0xffb8e6, 0xe23a9a, 0x6b1048, 14),
        {"lock", 128, 128, drawLock},
        {"star", 96, 96, drawStar},
        {"spark", 32, 32, drawSpark},
        {"hintcount", 112, 64, drawHintCount},
        {"icon", 256, 256, [](cairo_t* cr, double w, double) { drawIcon(cr, w); }},
    };
    return recipes;
}

Surface renderSprite(const SpriteRecipe& recipe) {
    Surface surface = makeSurface(recipe.width, recipe.height);
    Context cr = makeContext(surface.get());
    recipe.draw(cr.get(), recipe.width, recipe.height);
    // cairo remembers the first error and ignores the calls after it, so a single check here
    // covers the whole recipe. The exception carries the sprite's name.
    if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error(recipe.name + ": drawing failed: " + cairo_status_to_string(cairo_status(cr.get())));
    }
    return surface;
}

const std::vector<SheetRecipe>& sheetRecipes() {
    static const std::vector<SheetRecipe> recipes = {
        {"Level", 140, 140, 5, 12, drawLevelSprite},
        {"Numbers", 96, 96, 8, 31, drawNumberSprite},
    };
    return recipes;
}

Sheet buildSheet(const SheetRecipe& recipe) {
    // Rounds up, so a last row may be partly empty: 12 sprites in 5 columns need 3 rows, 31 in 8
    // columns need 4. Padding goes round the outside as well as between sprites.
    const int rows = (recipe.count + recipe.columns - 1) / recipe.columns;
    const int width = recipe.columns * recipe.spriteWidth + (recipe.columns + 1) * kSheetPadding;
    const int height = rows * recipe.spriteHeight + (rows + 1) * kSheetPadding;
    Sheet sheet{makeSurface(width, height), {}};
    Context cr = makeContext(sheet.atlas.get());
    for (int i = 0; i < recipe.count; ++i) {
        int x = kSheetPadding + (i % recipe.columns) * (recipe.spriteWidth + kSheetPadding);
        int y = kSheetPadding + (i / recipe.columns) * (recipe.spriteHeight + kSheetPadding);
        // Rectangles are added in index order, so entry i describes what the recipe drew for index
        // i.
        sheet.rects.push_back({x, y, recipe.spriteWidth, recipe.spriteHeight});
        cairo_save(cr.get());
        cairo_rectangle(cr.get(), x, y, recipe.spriteWidth, recipe.spriteHeight);
        // The clip keeps a sprite's shadow or glow out of its neighbours, and the move after it
        // lets the recipe draw from (0, 0). The restore undoes both, along with any line or colour
        // settings the sprite left behind.
        cairo_clip(cr.get());
        cairo_translate(cr.get(), x, y);
        recipe.draw(cr.get(), i, recipe.spriteWidth, recipe.spriteHeight);
        cairo_restore(cr.get());
    }
    if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error(recipe.name + " sheet: drawing failed: " +
                                 cairo_status_to_string(cairo_status(cr.get())));
    }
    return sheet;
}

std::string sheetJson(const Sheet& sheet) {
    nlohmann::json sprites = nlohmann::json::array();
    // Each sprite becomes a plain array of x, y, width and height. Its place in the list is its
    // index, as the file holds no names.
    for (const SheetRect& r : sheet.rects) sprites.push_back({r[0], r[1], r[2], r[3]});
    return nlohmann::json{{"sprites", sprites}}.dump() + "\n";
}

Surface renderIcon(int size) {
    Surface surface = makeSurface(size, size);
    Context cr = makeContext(surface.get());
    // Every size is drawn afresh rather than scaled from a large one, so the choices drawIcon
    // makes for small sizes take effect.
    drawIcon(cr.get(), size);
    return surface;
}

std::string iconPath(int size) {
    std::string n = std::to_string(size);
    // Follows the folder layout of the freedesktop hicolor icon theme: size 48 goes under
    // "48x48/apps".
    return "icons/hicolor/" + n + "x" + n + "/apps/io.github.tessavel.Tessavel.png";
}

} // namespace tessavel::art
