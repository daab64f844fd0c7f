/*
 * Renders the game's art on a small thread pool and gathers what happened into one report.
 * generateAssets turns pictures, sprites, sheets and icons into tasks that write files; measureAll
 * runs the same picture tasks with a null folder, so they measure and write nothing. The tasks
 * share a single Collector, which guards its state with a mutex, and take() has to come after
 * runTasks has joined its threads because it moves the report out. The contact sheet and the
 * sprite preview stand apart: they draw on the calling thread and hand back a surface.
 */
#include "tools/art/Generator.h"

#include "tools/art/GameCheck.h"
#include "tools/art/Pictures.h"
#include "tools/art/Sprites.h"
#include "tools/art/Subjects.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <mutex>
#include <thread>
#include <vector>

namespace tessavel::art {

namespace {

// What the tasks report back, guarded by one mutex.
class Collector {
public:
    // The lock is held for the whole call, so the picture's print is taken under it too; the
    // rendering itself has already happened in the task, outside the lock.
    void picture(int quest, int level, const RenderedPicture& picture) {
        std::lock_guard lock(mutex_);
        const PictureMeasure& m = picture.measure;
        std::string where = picturePath(quest, level);
        ++report_.pictures;
        // Cells count from 0 in the measure and from 1 in the report, so flattestCell 0 is named
        // cell 1. On a tie the picture that arrived first keeps its place.
        if (m.minVariance < report_.minVariance) {
            report_.minVariance = m.minVariance;
            report_.minVarianceAt = where + " cell " + std::to_string(m.flattestCell + 1);
        }
        if (m.minDistance < report_.minDistance) {
            report_.minDistance = m.minDistance;
            report_.minDistanceAt =
                where + " cells " + std::to_string(m.closestA + 1) + " and " + std::to_string(m.closestB + 1);
        }
        report_.maxDetailRounds = std::max(report_.maxDetailRounds, picture.detailRounds);
        report_.detailCells += picture.detailCells;
        report_.detailCellsPerQuest[quest] += picture.detailCells;
        // Threads finish in no fixed order, so an entry carries its quest and level rather than
        // relying on its position.
        entries_.push_back({quest, level, subjectOf(quest, level).name, printPicture(pixelsOf(picture.surface.get()))});
        if (!m.passes()) report_.failures.push_back(where + ": " + m.describe());
        // The board shows a picture over square cells: anything of another shape would be stretched.
        const int width = cairo_image_surface_get_width(picture.surface.get());
        const int height = cairo_image_surface_get_height(picture.surface.get());
        // The test cross-multiplies whole numbers, so nothing is rounded: 432 x 504 passes because
        // 432 * 7 and 504 * 6 are both 3024.
        if (!atBoardAspect(width, height))
            report_.failures.push_back(where + ": " + std::to_string(width) + " x " + std::to_string(height) +
                                       " is not the board's 6 : 7");
    }
    void wrote(int files = 1) {
        std::lock_guard lock(mutex_);
        report_.files += files;
    }
    void failed(const std::string& what) {
        std::lock_guard lock(mutex_);
        report_.failures.push_back(what);
    }
    // The report, with the game rules checked over every picture measured.
    GenerationReport take() {
        // To be called once, after the workers are done: the game rules look across pictures, so
        // they need the full set of entries.
        std::lock_guard lock(mutex_);
        std::vector<std::span<const Subject>> lists;
        for (int q = 0; q < kQuestCount; ++q) lists.push_back(subjectsOf(q));
        GameCheck game;
        checkSubjects(lists, kQuestHeldToGameRules, kLevelsPerQuest, game);
        checkPictures(entries_, kQuestHeldToGameRules, game);
        report_.failures.insert(report_.failures.end(), game.failures.begin(), game.failures.end());
        report_.pending = std::move(game.pending);
        report_.minLuminanceDeviation = game.minLuminanceDeviation;
        report_.maxLuminanceDeviation = game.maxLuminanceDeviation;
        report_.minLuminanceAt = game.minLuminanceAt;
        report_.luminanceRangePerQuest = game.luminanceRangePerQuest;
        report_.minPrintDistance = game.minPrintDistance;
        report_.minPrintAt = game.minPrintAt;
        // Failures were added in thread order; sorting makes the same set read the same from run
        // to run.
        std::sort(report_.failures.begin(), report_.failures.end());
        return std::move(report_);
    }

private:
    std::mutex mutex_;
    std::vector<PictureEntry> entries_;
    // The minimums start at infinity so that the first picture sets them; the struct's default of
    // 0 would stand as a minimum no picture had. With no picture measured they stay infinite.
    GenerationReport report_ = [] {
        GenerationReport r;
        r.minVariance = std::numeric_limits<double>::infinity();
        r.minDistance = std::numeric_limits<double>::infinity();
        return r;
    }();
};

using Task = std::function<void(Collector&)>;

// Runs tasks on a small pool; a task that throws is reported and the rest go on.
void runTasks(const std::vector<Task>& tasks, int threads, Collector& collector) {
    // hardware_concurrency may return 0 when the count is unknown, hence the floor of one.
    if (threads < 1) threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    // With an empty task list this gives 0 threads: none is started below, and the direct worker()
    // call returns at once.
    threads = std::min(threads, static_cast<int>(tasks.size()));
    std::atomic<std::size_t> next{0};
    auto worker = [&] {
        // The atomic increment hands each index to one worker alone, so tasks need no queue or
        // lock; a worker stops at the first index past the end.
        for (std::size_t i = next++; i < tasks.size(); i = next++) {
            // An exception that left a std::thread's function would end the whole process, so it
            // is turned into a report line here.
            try {
                tasks[i](collector);
            } catch (const std::exception& e) {
                collector.failed(e.what());
            }
        }
    };
    std::vector<std::thread> pool;
    // Counting starts at 1 because the calling thread works as well: 4 threads means 3 started
    // here plus this one.
    for (int t = 1; t < threads; ++t) pool.emplace_back(worker);
    worker();
    // The workers hold references to this function's locals, so it must not return before they
    // have ended.
    for (std::thread& t : pool) t.join();
}

// The surface scaled down to width x height with cairo's box-filtered downscaling.
void writeSmallCopy(cairo_surface_t* surface, int width, int height, const std::filesystem::path& path) {
    Surface small = makeSurface(width, height);
    Context cr = makeContext(small.get());
    // A 432 pixel wide source for a 144 pixel copy gives a scale of 1/3, so the source painted at
    // the origin fills the copy exactly.
    cairo_scale(cr.get(), double(width) / cairo_image_surface_get_width(surface), double(height) / cairo_image_surface_get_height(surface));
    cairo_set_source_surface(cr.get(), surface, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr.get()), CAIRO_FILTER_GOOD);
    cairo_paint(cr.get());
    writePng(small.get(), path);
}

// Pictures are split into quest halves so that the slowest quest does not set the pace.
std::vector<Task> pictureTasks(const std::filesystem::path* folder) {
    std::vector<Task> tasks;
    for (int quest = 0; quest < kQuestCount; ++quest) {
        for (int half = 0; half < 2; ++half) {
            // The folder is kept as a pointer, so the caller's path has to outlive the tasks;
            // quest and half are copied because the loop changes them.
            tasks.push_back([quest, half, folder](Collector& c) {
                // With 30 levels, half 0 covers levels 0 to 14 and half 1 covers 15 to 29. A throw
                // ends the task, and with it the remaining levels of that half.
                for (int level = half * kLevelsPerQuest / 2; level < (half + 1) * kLevelsPerQuest / 2; ++level) {
                    RenderedPicture picture = renderPicture(quest, level);
                    c.picture(quest, level, picture);
                    if (folder) {
                        writePng(picture.surface.get(), *folder / picturePath(quest, level));
                        writeSmallCopy(picture.surface.get(), kSmallPictureWidth, kSmallPictureHeight, *folder / smallPicturePath(quest, level));
                        c.wrote(2);
                    }
                }
            });
        }
    }
    return tasks;
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

std::string smallPicturePath(int quest, int level) {
    std::string path = picturePath(quest, level);
    return path.insert(path.size() - 4, "@" + std::to_string(kSmallPictureHeight));
}

GenerationReport generateAssets(const std::filesystem::path& folder, int threads) {
    auto start = std::chrono::steady_clock::now();
    std::vector<Task> tasks = pictureTasks(&folder);
    const std::filesystem::path resources = folder / "Resources";
    for (const SpriteRecipe& recipe : spriteRecipes()) {
        // The recipe is captured by reference, which holds because spriteRecipes() returns a
        // static vector that outlives the tasks.
        tasks.push_back([&recipe, resources](Collector& c) {
            Surface sprite = renderSprite(recipe);
            writePng(sprite.get(), resources / (recipe.name + ".png"));
            c.wrote();
            if (recipe.standIn) {
                // The longer side becomes 320: a 720 x 1280 sprite gets scale 0.25 and a copy of
                // 180 x 320. The floor of 1 keeps a very thin sprite from rounding to an empty
                // surface.
                const double scale = double(kStandInSize) / std::max(recipe.width, recipe.height);
                writeSmallCopy(sprite.get(), std::max(1, int(std::lround(recipe.width * scale))),
                               std::max(1, int(std::lround(recipe.height * scale))),
                               resources / (recipe.name + "@" + std::to_string(kStandInSize) + ".png"));
                c.wrote();
            }
        });
    }
    for (const SheetRecipe& recipe : sheetRecipes()) {
        tasks.push_back([&recipe, resources](Collector& c) {
            Sheet sheet = buildSheet(recipe);
            writePng(sheet.atlas.get(), resources / (recipe.name + ".png"));
            writeText(sheetJson(sheet), resources / (recipe.name + ".sheet.json"));
            c.wrote(2);
        });
    }
    // Icons go under the asset folder itself, not under Resources, and all sizes share one task.
    tasks.push_back([folder](Collector& c) {
        for (int size : kIconSizes) {
            writePng(renderIcon(size).get(), folder / iconPath(size));
            c.wrote();
        }
    });
    Collector collector;
    runTasks(tasks, threads, collector);
    GenerationReport report = collector.take();
    report.seconds = secondsSince(start);
    return report;
}

GenerationReport measureAll(int threads) {
    auto start = std::chrono::steady_clock::now();
    Collector collector;
    runTasks(pictureTasks(nullptr), threads, collector);
    GenerationReport report = collector.take();
    report.seconds = secondsSince(start);
    return report;
}

Surface renderContactSheet(int quest, int level, bool grid, bool raw) {
    const int thumbW = 216, thumbH = 252, gap = 16, label = 30;
    const int count = quest < 0 ? kQuestCount : kLevelsPerQuest;
    const int columns = quest < 0 ? 5 : 6;
    // Rounds up to whole rows: 30 levels in 6 columns give 5 rows and a sheet of 1408 x 1506; 10
    // quests in 5 columns give 2 rows and 1176 x 612.
    const int rows = (count + columns - 1) / columns;
    const int width = columns * thumbW + (columns + 1) * gap;
    const int height = rows * (thumbH + label) + (rows + 1) * gap;
    Surface sheet = makeSurface(width, height);
    Context cr = makeContext(sheet.get());
    cairo_set_source_rgb(cr.get(), 0.16, 0.17, 0.2);
    cairo_paint(cr.get());
    for (int i = 0; i < count; ++i) {
        int q = quest < 0 ? i : quest, l = quest < 0 ? level : i;
        RenderedPicture picture;
        // drawScene does not measure, so the raw scene is measured here; the marks drawn below
        // read that result.
        if (raw) {
            picture.surface = drawScene(q, l);
            picture.measure = measurePicture(pixelsOf(picture.surface.get()));
        } else {
            picture = renderPicture(q, l);
        }
        double x = gap + (i % columns) * (thumbW + gap), y = gap + (i / columns) * (thumbH + label + gap);
        // The move and the half-size scale apply to the picture alone; grid, marks and caption are
        // drawn in sheet pixels after the restore.
        cairo_save(cr.get());
        cairo_translate(cr.get(), x, y);
        cairo_scale(cr.get(), static_cast<double>(thumbW) / kPictureWidth, static_cast<double>(thumbH) / kPictureHeight);
        cairo_set_source_surface(cr.get(), picture.surface.get(), 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr.get()), CAIRO_FILTER_GOOD);
        cairo_paint(cr.get());
        cairo_restore(cr.get());
        if (grid) {
            cairo_set_source_rgba(cr.get(), 1, 1, 1, 0.45);
            cairo_set_line_width(cr.get(), 1);
            for (int c = 1; c < 6; ++c) {
                cairo_move_to(cr.get(), x + c * thumbW / 6.0, y);
                cairo_line_to(cr.get(), x + c * thumbW / 6.0, y + thumbH);
            }
            for (int r = 1; r < 7; ++r) {
                cairo_move_to(cr.get(), x, y + r * thumbH / 7.0);
                cairo_line_to(cr.get(), x + thumbW, y + r * thumbH / 7.0);
            }
            cairo_stroke(cr.get());
            // A flag per cell means a cell found in several close pairs is framed once.
            std::vector<bool> alike(picture.measure.cells.size(), false);
            for (const auto& [a, b] : picture.measure.closePairs) alike[static_cast<std::size_t>(a)] = alike[static_cast<std::size_t>(b)] = true;
            for (std::size_t c = 0; c < alike.size(); ++c) {
                double cx = x + (c % 6) * thumbW / 6.0, cy = y + (c / 6) * thumbH / 7.0;
                if (alike[c]) {
                    cairo_rectangle(cr.get(), cx + 2, cy + 2, thumbW / 6.0 - 4, thumbH / 7.0 - 4);
                    cairo_set_source_rgba(cr.get(), 1, 0.9, 0, 0.9);
                    cairo_set_line_width(cr.get(), 2);
                    cairo_stroke(cr.get());
                }
            }
            for (int c : picture.measure.flatCells) {
                double cx = x + (c % 6) * thumbW / 6.0, cy = y + (c / 6) * thumbH / 7.0;
                cairo_move_to(cr.get(), cx + 4, cy + 4);
                cairo_line_to(cr.get(), cx + thumbW / 6.0 - 4, cy + thumbH / 7.0 - 4);
                cairo_set_source_rgba(cr.get(), 1, 0.1, 0.1, 0.9);
                cairo_set_line_width(cr.get(), 2);
                cairo_stroke(cr.get());
            }
        }
        // "5/03  a stream through the woods": which picture, and what it is meant to show.
        std::string caption = std::to_string(q) + "/" + (l < 10 ? "0" : "") + std::to_string(l) + "  " + subjectOf(q, l).name;
        cairo_select_font_face(cr.get(), "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        // Long subject names shrink to stay under their own picture.
        double fontSize = 12;
        cairo_text_extents_t extents;
        // Tries 12, 11.5 and so on down to 7, where the caption is accepted even if it is still
        // too wide, so the loop ends for any name.
        for (;; fontSize -= 0.5) {
            cairo_set_font_size(cr.get(), fontSize);
            cairo_text_extents(cr.get(), caption.c_str(), &extents);
            if (extents.x_advance <= thumbW || fontSize <= 7) break;
        }
        cairo_set_source_rgb(cr.get(), 0.9, 0.9, 0.92);
        cairo_move_to(cr.get(), x, y + thumbH + 20);
        cairo_show_text(cr.get(), caption.c_str());
    }
    return sheet;
}

Surface renderSpritePreview() {
    std::vector<std::pair<Surface, double>> items;
    for (const SpriteRecipe& recipe : spriteRecipes()) {
        // Scales down but not up: a 720 x 1280 sprite shrinks to about 169 x 300, a 96 pixel one
        // keeps its size.
        double scale = std::min(1.0, 300.0 / std::max(recipe.width, recipe.height));
        items.emplace_back(renderSprite(recipe), scale);
    }
    for (const SheetRecipe& recipe : sheetRecipes()) items.emplace_back(buildSheet(recipe).atlas, 1.0);
    for (int size : kIconSizes) items.emplace_back(renderIcon(size), size > 256 ? 0.5 : 1.0);
    const int width = 1600, gap = 12;
    // Lay items out left to right in rows, then draw them over a checkerboard.
    std::vector<std::array<double, 3>> places;
    double x = gap, y = gap, rowH = 0;
    for (auto& [surface, scale] : items) {
        double w = cairo_image_surface_get_width(surface.get()) * scale, h = cairo_image_surface_get_height(surface.get()) * scale;
        if (x + w + gap > width) {
            x = gap;
            y += rowH + gap;
            rowH = 0;
        }
        places.push_back({x, y, scale});
        x += w + gap;
        rowH = std::max(rowH, h);
    }
    // The height is known only once the last row is placed, which is why placing and drawing are
    // separate passes; places[i] belongs to items[i].
    Surface preview = makeSurface(width, static_cast<int>(y + rowH + gap));
    Context cr = makeContext(preview.get());
    // The squares alternate in both directions, so transparent parts and soft edges of the sprites
    // show against them.
    for (int cy = 0; cy < cairo_image_surface_get_height(preview.get()); cy += 16) {
        for (int cx = 0; cx < width; cx += 16) {
            double v = ((cx + cy) / 16) % 2 ? 0.62 : 0.72;
            cairo_set_source_rgb(cr.get(), v, v, v + 0.04);
            cairo_rectangle(cr.get(), cx, cy, 16, 16);
            cairo_fill(cr.get());
        }
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
        cairo_save(cr.get());
        cairo_translate(cr.get(), places[i][0], places[i][1]);
        cairo_scale(cr.get(), places[i][2], places[i][2]);
        cairo_set_source_surface(cr.get(), items[i].first.get(), 0, 0);
        cairo_paint(cr.get());
        cairo_restore(cr.get());
    }
    return preview;
}

} // namespace tessavel::art
