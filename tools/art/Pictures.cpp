/*
 * Draws a level picture in two stages: drawScene paints the quest's subject over an opaque base,
 * and renderPicture then measures the cells and adds features to those that fail, until the
 * measure passes or the rounds run out. The subject comes from the quest's list, which wraps round
 * when it is shorter than the quest. Both stages draw random numbers from generators fixed by
 * quest, level and stage, so extra detail rounds leave the scene itself unchanged. A quest or
 * level out of range throws before anything is drawn.
 */
#include "tools/art/Pictures.h"

#include "tools/art/Subjects.h"
#include "tools/art/Themes.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace tessavel::art {

namespace {

using SubjectList = std::span<const Subject> (*)();

// Indexed by quest number, in the same order as kThemeNames; drawScene's exception for quest 8
// also relies on the patterns staying at that index.
constexpr SubjectList kSubjectLists[kQuestCount] = {
    landscapeSubjects, seaSubjects,      spaceSubjects,   flowerSubjects,  citySubjects,
    forestSubjects,    desertSubjects,   mountainSubjects, patternSubjects, festivalSubjects};
constexpr const char* kThemeNames[kQuestCount] = {"landscapes", "sea",    "sky and space", "flowers",  "city",
                                                  "forest",     "desert", "mountains",     "patterns", "festivals"};

// Enough rounds for the worst pictures seen; each round touches only failing cells.
constexpr int kMaxDetailRounds = 20;

void checkRange(int quest, int level) {
    if (quest < 0 || quest >= kQuestCount || level < 0 || level >= kLevelsPerQuest) {
        throw std::out_of_range("no level picture for quest " + std::to_string(quest) + ", level " +
                                std::to_string(level));
    }
}

Rgb meanColor(const CellStats& cell) { return {cell.mean[0] / 255.0, cell.mean[1] / 255.0, cell.mean[2] / 255.0}; }

} // namespace

std::span<const Subject> subjectsOf(int quest) {
    checkRange(quest, 0);
    return kSubjectLists[quest]();
}

const Subject& subjectOf(int quest, int level) {
    checkRange(quest, level);
    std::span<const Subject> subjects = subjectsOf(quest);
    // The list repeats over the levels: with 10 subjects, level 23 shows subject 3, and
    // subjectVariant gives 2 as the third time round.
    return subjects[static_cast<std::size_t>(level) % subjects.size()];
}

int subjectVariant(int quest, int level) {
    checkRange(quest, level);
    return level / static_cast<int>(subjectsOf(quest).size());
}

const char* themeName(int quest) {
    checkRange(quest, 0);
    return kThemeNames[quest];
}

std::string picturePath(int quest, int level) {
    checkRange(quest, level);
    char name[64];
    std::snprintf(name, sizeof name, "Resources/Diagrams/%d/%02d.png", quest, level);
    return name;
}

PixelView pixelsOf(cairo_surface_t* surface) {
    // cairo may hold back drawing, so it is flushed before the pixels are read. The data belongs
    // to the surface, which must outlive the use of it.
    cairo_surface_flush(surface);
    return {cairo_image_surface_get_data(surface), cairo_image_surface_get_width(surface),
            cairo_image_surface_get_height(surface), cairo_image_surface_get_stride(surface)};
}

void mapThemeFrame(cairo_t* cr) { cairo_scale(cr, kPictureWidth / kSide, kPictureHeight / kSide); }

Surface drawScene(int quest, int level) {
    checkRange(quest, level);
    Surface surface = makeSurface(kPictureWidth, kPictureHeight);
    Context cr = makeContext(surface.get());
    mapThemeFrame(cr.get());
    // An opaque base first: every theme paints its whole sky, but the picture must be opaque
    // even where a theme leaves a gap at an edge.
    cairo_set_source_rgb(cr.get(), 0.5, 0.5, 0.5);
    cairo_paint(cr.get());
    Random rng = Random::forPicture(quest, level, 1);
    subjectOf(quest, level).draw(cr.get(), rng, level, subjectVariant(quest, level));
    if (quest != 8) {
        // Light across the whole scene from one side: no two places of a picture are lit
        // quite alike, which helps tell mirrored parts of a scene apart.
        double a = rng.range(0, 2 * M_PI);
        double cx = kSide / 2, cy = kSide / 2, r = kSide * 0.7;
        Pattern light(cairo_pattern_create_linear(cx - std::cos(a) * r, cy - std::sin(a) * r, cx + std::cos(a) * r,
                                                  cy + std::sin(a) * r));
        cairo_pattern_add_color_stop_rgba(light.get(), 0, 1, 1, 1, 0.12);
        cairo_pattern_add_color_stop_rgba(light.get(), 0.5, 1, 1, 1, 0);
        cairo_pattern_add_color_stop_rgba(light.get(), 1, 0, 0, 0, 0.14);
        cairo_set_source(cr.get(), light.get());
        cairo_paint(cr.get());
    }
    // A cairo context keeps its first error and ignores later drawing, so one check at the end
    // covers the whole scene.
    if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error(picturePath(quest, level) + ": drawing failed: " +
                                 cairo_status_to_string(cairo_status(cr.get())));
    }
    return surface;
}

RenderedPicture renderPicture(int quest, int level) {
    RenderedPicture result{drawScene(quest, level), {}, 0};
    Random rng = Random::forPicture(quest, level, 2);
    for (;;) {
        // Measuring comes before the exit test, so the measure returned describes the surface as
        // it stands. After 20 rounds a picture is returned even if it still fails, and the caller
        // learns that from the measure.
        result.measure = measurePicture(pixelsOf(result.surface.get()));
        if (result.measure.passes() || result.detailRounds == kMaxDetailRounds) break;
        ++result.detailRounds;
        // Flags rather than a list: a cell that is flat and also in several pairs gets one feature
        // per round.
        std::vector<bool> touched(result.measure.cells.size(), false);
        for (int cell : result.measure.flatCells) touched[static_cast<std::size_t>(cell)] = true;
        // Of two alike cells, change the later one (the earlier may be alike a third cell
        // too); a pair that resists a few rounds gets a feature in both.
        for (const auto& [a, b] : result.measure.closePairs) {
            touched[static_cast<std::size_t>(b)] = true;
            // From the fifth round on, both cells of a pair are changed.
            if (result.detailRounds > 4) touched[static_cast<std::size_t>(a)] = true;
        }
        Context cr = makeContext(result.surface.get());
        for (std::size_t i = 0; i < touched.size(); ++i) {
            if (!touched[i]) continue;
            ++result.detailCells;
            int column = static_cast<int>(i) % kGridColumns, row = static_cast<int>(i) / kGridColumns;
            CellBounds bounds = cellBounds(kPictureWidth, kPictureHeight, column, row);
            cairo_save(cr.get());
            // The clip keeps a feature inside its own cell, so mending one cell cannot alter its
            // neighbours.
            cairo_rectangle(cr.get(), bounds.x0, bounds.y0, bounds.x1 - bounds.x0, bounds.y1 - bounds.y0);
            cairo_clip(cr.get());
            // The generator runs on through all rounds, so a cell touched again gets fresh random
            // numbers; the mean colour is the one measured at the start of this round.
            decorate(cr.get(), quest, level, bounds, meanColor(result.measure.cells[i]), rng);
            cairo_restore(cr.get());
        }
    }
    return result;
}

} // namespace tessavel::art
