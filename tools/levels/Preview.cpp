/*
 * Renders one quest of a level file as rows of tiles on a single cairo image and saves it as a
 * PNG; built without cairo, it offers stubs that only report that there is no preview.
 * drawQuestSheet gets the figures from solveLevels, sums them up for the title, then hands
 * drawTile the texts and the stats found at the same index for each level. The drawing helpers
 * share only the cairo context, and each sets the colour and font it needs rather than relying on
 * what the last one left. Errors travel as returned text, with an empty string for success.
 */
#include "tools/levels/Preview.h"

#include <vector>

#include "game/board/levelfile/LevelRules.h"
#include "tools/levels/SolveTable.h"

#ifdef TESSAVEL_HAVE_CAIRO
#include <cairo.h>

#include "tools/art/Cairo.h"
#include "tools/art/Draw.h"
#ifdef TESSAVEL_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#endif

namespace tessavel {

#ifndef TESSAVEL_HAVE_CAIRO

bool previewAvailable() { return false; }

// Keeps the signature of the cairo version, so a caller links in either build and gets the reason
// as an ordinary error text.
std::string drawQuestSheet(const LevelFileContents&, int, const std::filesystem::path&) {
    return "this build of the tool has no preview: cairo was not found when it was built";
}

#else

namespace {

// Channels run from 0 to 1, the range cairo takes, not from 0 to 255.
struct Colour {
    double r, g, b;
};

// Shifts and masks out each byte of 0xRRGGBB, then divides by 255.0 to avoid integer division. For
// 0x4E79A7 the red byte is 78, which gives about 0.306.
Colour hex(unsigned rgb) { return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0}; }
// Moves each channel from a towards b: t = 0 gives a, t = 1 gives b, and t is not clamped. White
// mixed with black at 0.4 gives 0.6 in each channel.
Colour mix(Colour a, Colour b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// Eight clearly different hues, one per tray place.
const Colour pieceColours[maxPiecesPerLevel] = {hex(0x4E79A7), hex(0xF28E2B), hex(0x59A14F), hex(0xE15759),
                                                hex(0xB07AA1), hex(0xEDC948), hex(0x76B7B2), hex(0xFF9DA7)};
const Colour white{1, 1, 1};
const Colour black{0, 0, 0};
const Colour sheetBackground = hex(0xEEF0F4);
const Colour ink = hex(0x2B2F3A);
const Colour quietInk = hex(0x7A8090);
const Colour emptyPlace = hex(0xF1F2F5);
const Colour hurdleFill = hex(0x454A5A);
const Colour faultRed = hex(0xC8323C);

// All sizes are in pixels of the finished image. The tile sizes below derive from this one and the
// grid, so a change here resizes the whole sheet, while the text sizes and offsets in drawTile are
// fixed numbers and stay as they are.
constexpr double cellSize = 22;
constexpr double tilePadding = 14;
constexpr double tileHeader = 24;
constexpr double tileFooter = 26;
constexpr double tileWidth = grid::columns * cellSize + 2 * tilePadding;
// From top to bottom: padding, header line, grid, footer line and half a padding, which comes to
// 71 pixels plus 22 for each grid row.
constexpr double tileHeight = tilePadding + tileHeader + grid::rows * cellSize + tileFooter + tilePadding / 2;
constexpr int sheetColumns = 6;
constexpr double gap = 16;
constexpr double margin = 32;
// Must leave room for the title block: its lowest baseline, the legend's, is at margin + 52 = 84.
constexpr double titleHeight = 92;

void setColour(cairo_t* cr, Colour c, double alpha = 1) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

// x is the left end of the line and y its baseline, not its top. The font is chosen anew on each
// call, so callers need not restore it.
void text(cairo_t* cr, double x, double y, double size, bool bold, Colour colour, const std::string& line) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    setColour(cr, colour);
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, line.c_str());
}

// Must select the same face, weight and size as text does, or right-aligned lines would miss their
// edge. The advance is used rather than the ink width because it is the distance the pen moves
// over the whole line.
double textWidth(cairo_t* cr, double size, bool bold, const std::string& line) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, line.c_str(), &extents);
    return extents.x_advance;
}

// The edges of a set's cells that face a cell outside it, stroked just inside the set.
void outline(cairo_t* cr, double x0, double y0, grid::CellSet set, Colour colour, double width) {
    setColour(cr, colour);
    cairo_set_line_width(cr, width);
    // Square caps lengthen each stroke by half its width at both ends. That makes up for the
    // inset, so strokes of neighbouring cells join and corners close.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
    // Shifts the stroke's centre inwards so its whole width falls inside the cell: a width of 2
    // covers pixels 0 to 2 from the edge. Two pieces side by side therefore keep both their
    // outlines.
    const double inset = width / 2;
    for (int cell = grid::firstCell; cell <= grid::lastCell; ++cell) {
        if (!grid::contains(set, cell)) continue;
        const double x = x0 + grid::columnOf(cell) * cellSize, y = y0 + grid::rowOf(cell) * cellSize;
        const auto n = grid::neighbours(cell); // up, down, left, right
        // A neighbour of 0 means the grid ends there. It counts as open, so a set touching the rim
        // of the grid still gets its edge.
        auto open = [&](int neighbour) { return neighbour == 0 || !grid::contains(set, neighbour); };
        if (open(n[0])) {
            cairo_move_to(cr, x + inset, y + inset);
            cairo_line_to(cr, x + cellSize - inset, y + inset);
        }
        if (open(n[1])) {
            cairo_move_to(cr, x + inset, y + cellSize - inset);
            cairo_line_to(cr, x + cellSize - inset, y + cellSize - inset);
        }
        if (open(n[2])) {
            cairo_move_to(cr, x + inset, y + inset);
            cairo_line_to(cr, x + inset, y + cellSize - inset);
        }
        if (open(n[3])) {
            cairo_move_to(cr, x + cellSize - inset, y + inset);
            cairo_line_to(cr, x + cellSize - inset, y + cellSize - inset);
        }
    }
    // One stroke draws the edges gathered from all cells and clears the path for the next drawing.
    cairo_stroke(cr);
}

void drawHurdle(cairo_t* cr, double x, double y) {
    setColour(cr, hurdleFill);
    cairo_rectangle(cr, x + 1, y + 1, cellSize - 2, cellSize - 2);
    cairo_fill(cr);
    setColour(cr, white, 0.55);
    cairo_set_line_width(cr, 1.6);
    // The cross keeps this distance from the cell's edges, so in a 22 pixel cell it runs from 6 to
    // 16 both ways.
    const double m = 6;
    cairo_move_to(cr, x + m, y + m);
    cairo_line_to(cr, x + cellSize - m, y + cellSize - m);
    cairo_move_to(cr, x + cellSize - m, y + m);
    cairo_line_to(cr, x + m, y + cellSize - m);
    cairo_stroke(cr);
}

// Only exactly 1 takes the bare word: "1 node", but "0 nodes" and "3 nodes". It fits just words
// whose plural adds an s.
std::string plural(long long n, const char* word) { return std::to_string(n) + " " + word + (n == 1 ? "" : "s"); }

// Paints from back to front, so the order of the steps matters: shadow, card, empty grid, pieces,
// bare board, hurdles, then outlines on top. x and y are the tile's top left corner. The stats
// decide the colouring and the footer, while the shape is read from the texts again, so a level
// that breaks a rule can still be drawn.
void drawTile(cairo_t* cr, double x, double y, int level, const std::optional<LevelTexts>& texts,
              const LevelStats& stats) {
    const bool valid = stats.valid;
    // A second arrangement is a fault too: check refuses it.
    const bool faulty = !valid || stats.arrangements != 1;
    // The shadow is the card's own shape moved by 1 and 2 pixels. The card painted next covers all
    // but its rim.
    setColour(cr, black, 0.06);
    art::roundedRect(cr, x + 1, y + 2, tileWidth, tileHeight, 10);
    cairo_fill(cr);
    setColour(cr, faulty ? mix(white, faultRed, 0.08) : white);
    art::roundedRect(cr, x, y, tileWidth, tileHeight, 10);
    cairo_fill(cr);
    if (faulty) {
        setColour(cr, faultRed);
        cairo_set_line_width(cr, 2);
        art::roundedRect(cr, x, y, tileWidth, tileHeight, 10);
        cairo_stroke(cr);
    }

    text(cr, x + tilePadding, y + tilePadding + 14, 16, true, ink, std::to_string(level));
    // An invalid level's counts are left at 0, so only a valid one can show its hurdles here.
    if (valid && stats.hurdles > 0) {
        const std::string hurdles = plural(stats.hurdles, "hurdle");
        text(cr, x + tileWidth - tilePadding - textWidth(cr, 10.5, false, hurdles), y + tilePadding + 13, 10.5, false,
             quietInk, hurdles);
    }

    const double gx = x + tilePadding, gy = y + tilePadding + tileHeader;
    for (int cell = grid::firstCell; cell <= grid::lastCell; ++cell) {
        setColour(cr, emptyPlace);
        cairo_rectangle(cr, gx + grid::columnOf(cell) * cellSize + 1, gy + grid::rowOf(cell) * cellSize + 1,
                        cellSize - 2, cellSize - 2);
        cairo_fill(cr);
    }

    // Empty both when the file gave no texts for the level and when its texts yield no shape. The
    // tile then shows just the empty grid, and the footer says "unreadable".
    const auto shape = texts ? shapeOf(*texts) : std::nullopt;
    if (shape) {
        for (std::size_t p = 0; p < shape->pieces.size(); ++p) {
            // The remainder keeps the index inside the colour table whatever number of pieces a
            // faulty level lists; with a limit of 8, a ninth piece would take the first colour
            // again.
            const Colour colour = pieceColours[p % maxPiecesPerLevel];
            setColour(cr, mix(colour, white, 0.18));
            // Cells outside the board are masked off here and in the outlines below. Where pieces
            // of a faulty level overlap, the later one hides the earlier.
            for (int cell = grid::firstCell; cell <= grid::lastCell; ++cell)
                if (grid::contains(shape->pieces[p] & shape->board, cell))
                    cairo_rectangle(cr, gx + grid::columnOf(cell) * cellSize, gy + grid::rowOf(cell) * cellSize,
                                    cellSize, cellSize);
            cairo_fill(cr);
        }
        // Board cells no piece covers stay visible as bare board.
        grid::CellSet covered = 0;
        for (grid::CellSet piece : shape->pieces) covered |= piece;
        setColour(cr, mix(emptyPlace, ink, 0.12));
        for (int cell = grid::firstCell; cell <= grid::lastCell; ++cell)
            if (grid::contains(shape->freeCells() & ~covered, cell))
                cairo_rectangle(cr, gx + grid::columnOf(cell) * cellSize, gy + grid::rowOf(cell) * cellSize, cellSize,
                                cellSize);
        cairo_fill(cr);
        for (int cell = grid::firstCell; cell <= grid::lastCell; ++cell)
            if (grid::contains(shape->hurdles & shape->board, cell))
                drawHurdle(cr, gx + grid::columnOf(cell) * cellSize, gy + grid::rowOf(cell) * cellSize);
        for (std::size_t p = 0; p < shape->pieces.size(); ++p)
            outline(cr, gx, gy, shape->pieces[p] & shape->board, mix(pieceColours[p % maxPiecesPerLevel], black, 0.4),
                    2);
        outline(cr, gx, gy, shape->board, ink, 1.4);
    }

    // The footer's baseline lies 19 pixels below the grid, within the 26 that tileFooter reserves.
    const double fy = gy + grid::rows * cellSize + 19;
    if (valid && stats.arrangements == 1) {
        // The solver's nodes tell how much searching the level takes.
        const std::string nodes = plural(static_cast<long long>(stats.nodes), "node");
        text(cr, x + tilePadding, fy, 11, false, quietInk, plural(stats.pieces, "piece"));
        text(cr, x + tileWidth - tilePadding - textWidth(cr, 11, false, nodes), fy, 11, false, quietInk, nodes);
    } else if (valid) {
        // Also reached with no arrangement at all, which reads "0 arrangements". A capped count is
        // only a lower bound, hence the ">= " in front.
        text(cr, x + tilePadding, fy, 11, true, faultRed,
             (stats.arrangementsCapped ? ">= " : "") +
                 plural(static_cast<long long>(stats.arrangements), "arrangement"));
    } else {
        text(cr, x + tilePadding, fy, 11, true, faultRed,
             shape ? "breaks a rule" : "unreadable");
    }
}

// Turns an exception from the art library into returned text, so drawQuestSheet still reaches its
// cleanup after a failed write.
std::string writePng(cairo_surface_t* surface, const std::filesystem::path& png) {
    try {
        art::writePng(surface, png);
    } catch (const std::exception& e) {
        return e.what();
    }
    return {};
}

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};

} // namespace

bool previewAvailable() { return true; }

std::string drawQuestSheet(const LevelFileContents& contents, int quest, const std::filesystem::path& png) {
    // A refused file may carry no fault, so front() is called only once the list is known not to
    // be empty.
    if (contents.refused) return contents.faults.empty() ? "the file was not read" : contents.faults.front().message;
    if (quest < 0 || quest >= static_cast<int>(contents.quests.size()))
        return "quest " + std::to_string(quest) + " is not in the file (it has " +
               std::to_string(contents.quests.size()) + " quests, numbered from 0)";
    const auto& levels = contents.quests[quest];
    // Asks for the whole quest with no level filter. That yields one entry per level in file
    // order, invalid ones included, so stats[l] belongs to levels[l] below.
    const std::vector<LevelStats> stats = solveLevels(contents, quest);
    const int count = static_cast<int>(levels.size());
    // Rounds up to whole rows: 6 levels give 11 / 6 = 1 and 7 give 12 / 6 = 2. An empty quest
    // still gets one row, which keeps the height positive.
    const int sheetRows = std::max(1, (count + sheetColumns - 1) / sheetColumns);
    const int width = static_cast<int>(2 * margin + sheetColumns * tileWidth + (sheetColumns - 1) * gap);
    const int height = static_cast<int>(titleHeight + margin + sheetRows * tileHeight + (sheetRows - 1) * gap + margin);

    std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface(
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
    // Cairo reports a failed creation through the surface's status, not through a null pointer.
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return "cannot make a picture of that size";
    std::unique_ptr<cairo_t, ContextDeleter> context(cairo_create(surface.get()));
    cairo_t* cr = context.get();

    setColour(cr, sheetBackground);
    cairo_paint(cr);

    int valid = 0, oneWay = 0;
    double cells = 0, pieces = 0, hurdles = 0, nodes = 0;
    // Invalid levels are left out of sums and divisor alike. A valid level with several
    // arrangements has 0 nodes, and that 0 enters the mean.
    for (const LevelStats& s : stats) {
        if (!s.valid) continue;
        ++valid;
        cells += s.boardCells;
        pieces += s.pieces;
        hurdles += s.hurdles;
        nodes += static_cast<double>(s.nodes);
        oneWay += s.arrangements == 1 ? 1 : 0;
    }
    text(cr, margin, margin + 26, 30, true, ink, "Quest " + std::to_string(quest));
    text(cr, margin, margin + 50, 13, false, quietInk,
         "levels numbered as in the file, from 0; players see quest " + std::to_string(quest + 1) + ", levels 1 to " +
             std::to_string(count));
    // Guards the divisions by valid.
    if (valid > 0) {
        char summary[160];
        // A hex escape takes in every hex digit that follows it, so each one here needs the space
        // after it. Text beyond the buffer would be cut off, not overrun it.
        std::snprintf(
            summary, sizeof summary,
            "mean %.1f cells  \xC2\xB7  %.1f pieces  \xC2\xB7  %.1f hurdles  \xC2\xB7  %.1f nodes  \xC2\xB7  %d of %d "
            "with one arrangement",
            cells / valid, pieces / valid, hurdles / valid, nodes / valid, oneWay, valid);
        text(cr, width - margin - textWidth(cr, 13, false, summary), margin + 26, 13, false, ink, summary);
    }
    // Legend, right-aligned under the summary: what a hurdle looks like, and the colours in tray order.
    const std::string hurdleNote = "hurdle";
    const std::string trayNote = "pieces, in tray order";
    const double swatch = 11, swatchStep = 14;
    // Adds up the same steps that lx takes below, including the gaps of 5, 22 and 3. A change to
    // one must be made in the other, or the legend leaves the right margin.
    const double legendWidth = cellSize * 0.8 + 5 + textWidth(cr, 12, false, hurdleNote) + 22 +
                               maxPiecesPerLevel * swatchStep + 3 + textWidth(cr, 12, false, trayNote);
    double lx = width - margin - legendWidth;
    const double baseline = margin + 52;
    cairo_save(cr);
    // Translates before scaling, so the offset itself is not shrunk. The save and restore around
    // it keep the scale from reaching the rest of the sheet.
    cairo_translate(cr, lx, baseline - 13);
    cairo_scale(cr, 0.8, 0.8);
    drawHurdle(cr, 0, 0);
    cairo_restore(cr);
    lx += cellSize * 0.8 + 5;
    text(cr, lx, baseline, 12, false, quietInk, hurdleNote);
    lx += textWidth(cr, 12, false, hurdleNote) + 22;
    for (int p = 0; p < maxPiecesPerLevel; ++p) {
        setColour(cr, mix(pieceColours[p], white, 0.18));
        cairo_rectangle(cr, lx, baseline - swatch + 1, swatch, swatch);
        cairo_fill(cr);
        lx += swatchStep;
    }
    text(cr, lx + 3, baseline, 12, false, quietInk, trayNote);

    // Fills rows from left to right. With 6 columns, level 7 lands in column 1 of row 1, both
    // counted from 0.
    for (int l = 0; l < count; ++l) {
        const double x = margin + (l % sheetColumns) * (tileWidth + gap);
        const double y = titleHeight + margin + static_cast<double>(l / sheetColumns) * (tileHeight + gap);
        drawTile(cr, x, y, l, levels[l], stats[l]);
    }

    cairo_surface_flush(surface.get());
    const std::string written = writePng(surface.get(), png);
    // Both must be gone before the static data is reset below, since cairo expects no live objects
    // then.
    context.reset();
    surface.reset();
    // The toy font API keeps fonts cached for the life of the process; a tool drawing one sheet has no use for
    // them afterwards, and releasing them keeps leak checkers quiet.
    cairo_debug_reset_static_data();
#ifdef TESSAVEL_HAVE_FONTCONFIG
    // Comes after cairo's reset, because cairo's cached fonts hold fontconfig objects until then.
    FcFini();
#endif
    return written;
}

#endif

} // namespace tessavel
