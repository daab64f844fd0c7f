/*
 * Compares pictures and subject names across quests and collects what breaks the rules as lines of
 * text. A picture is first reduced to a small print of block colours plus one contrast figure, and
 * the later comparisons need only these, not the pixels. Subject lists are checked separately, by
 * name. Both checks add to the same result, where a line counts as a failure or as pending
 * depending on whether a quest it concerns is held.
 */
#include "tools/art/GameCheck.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <stdexcept>

namespace tessavel::art {

namespace {

// Level numbers are padded to two digits: quest 3, level 7 gives "3/07".
std::string at(int quest, int level) {
    char text[16];
    std::snprintf(text, sizeof text, "%d/%02d", quest, level);
    return text;
}

// A quest outside the list counts as not held, so its misses become pending: with ten entries,
// quest 10 gives false.
bool isHeld(std::span<const bool> held, int quest) {
    return quest >= 0 && static_cast<std::size_t>(quest) < held.size() && held[static_cast<std::size_t>(quest)];
}

void record(GameCheck& out, bool held, std::string line) {
    (held ? out.failures : out.pending).push_back(std::move(line));
}

} // namespace

PicturePrint printPicture(const PixelView& view) {
    // With at least one pixel per block in both directions, no block of the print stays empty.
    if (view.width < kPrintColumns || view.height < kPrintRows)
        throw std::invalid_argument("picture " + std::to_string(view.width) + " x " + std::to_string(view.height) +
                                    " is smaller than its " + std::to_string(kPrintColumns) + " x " +
                                    std::to_string(kPrintRows) + " print");
    PicturePrint print;
    print.blocks.assign(static_cast<std::size_t>(kPrintColumns * kPrintRows * 3), 0.0);
    std::vector<int> counts(static_cast<std::size_t>(kPrintColumns * kPrintRows), 0);
    double sum = 0, sumSq = 0;
    for (int y = 0; y < view.height; ++y) {
        // Integer scaling spreads the rows over the blocks even when the height is no multiple of
        // 14. At height 700, row 49 gives 686 / 700 = 0 and row 50 gives 700 / 700 = 1.
        const int by = y * kPrintRows / view.height;
        for (int x = 0; x < view.width; ++x) {
            std::uint32_t word;
            // Rows are found by stride, since they may be padded beyond width * 4. Copying into a
            // whole word lets the shifts below pick out the channels whatever the machine's byte
            // order.
            std::memcpy(&word, view.data + static_cast<std::size_t>(y) * static_cast<std::size_t>(view.stride) +
                                   static_cast<std::size_t>(x) * 4,
                        sizeof word);
            const double rgb[3] = {double((word >> 16) & 0xff), double((word >> 8) & 0xff), double(word & 0xff)};
            const double lum = (0.2126 * rgb[0] + 0.7152 * rgb[1] + 0.0722 * rgb[2]) / 255.0;
            sum += lum;
            sumSq += lum * lum;
            const std::size_t block = static_cast<std::size_t>(by * kPrintColumns + x * kPrintColumns / view.width);
            for (int c = 0; c < 3; ++c) print.blocks[block * 3 + static_cast<std::size_t>(c)] += rgb[c];
            ++counts[block];
        }
    }
    // Three consecutive values belong to one block, so i / 3 finds the pixel count that turns the
    // sum into a mean.
    for (std::size_t i = 0; i < print.blocks.size(); ++i) print.blocks[i] /= std::max(counts[i / 3], 1);
    const double n = static_cast<double>(view.width) * view.height;
    // Mean of squares minus square of the mean. Half black and half white gives 0.5 - 0.25 = 0.25,
    // a deviation of 0.5. For a flat picture rounding can push the difference just below zero, and
    // the clamp keeps the root from becoming NaN.
    print.luminanceDeviation = std::sqrt(std::max(0.0, sumSq / n - (sum / n) * (sum / n)));
    return print;
}

double printDistance(const PicturePrint& a, const PicturePrint& b) {
    // Prints that cannot be compared are infinitely far apart, so they never count as
    // near-duplicates.
    if (a.blocks.size() != b.blocks.size() || a.blocks.empty()) return std::numeric_limits<double>::infinity();
    double sum = 0;
    for (std::size_t i = 0; i < a.blocks.size(); ++i) sum += (a.blocks[i] - b.blocks[i]) * (a.blocks[i] - b.blocks[i]);
    // The mean runs over all channel values: prints that differ by 30 in red alone give sqrt(900 /
    // 3), about 17.3, which is still under the limit of 20.
    return std::sqrt(sum / static_cast<double>(a.blocks.size()));
}

void checkSubjects(std::span<const std::span<const Subject>> lists, std::span<const bool> held, int levelsPerQuest,
                   GameCheck& out) {
    // Where each subject name is first shown: quest and level.
    std::map<std::string, std::pair<int, int>> firstShown;
    for (std::size_t q = 0; q < lists.size(); ++q) {
        const int quest = static_cast<int>(q);
        const std::span<const Subject> subjects = lists[q];
        if (subjects.empty()) {
            record(out, isHeld(held, quest), "quest " + std::to_string(quest) + " has no subjects");
            continue;
        }
        std::map<std::string, int> inQuest;  // name -> first level in this quest
        std::vector<std::string> repeats;
        for (int level = 0; level < levelsPerQuest; ++level) {
            // Levels beyond the end of the list start it again: with 12 subjects, level 12 shows
            // subject 0.
            const char* name = subjects[static_cast<std::size_t>(level) % subjects.size()].name;
            auto [it, fresh] = inQuest.emplace(name, level);
            if (!fresh) {
                repeats.push_back(at(quest, level) + " \"" + name + "\" repeats " + at(quest, it->second));
                // A repeat inside the quest stops here, so a name shared with another quest is
                // reported once per quest, not once per level. It also means that an entry already
                // in firstShown is from an earlier quest.
                continue;
            }
            auto [first, unseen] = firstShown.emplace(name, std::pair{quest, level});
            if (!unseen) {
                const auto [otherQuest, otherLevel] = first->second;
                // One held quest is enough to make the clash a failure, even when the other is
                // still pending.
                record(out, isHeld(held, quest) || isHeld(held, otherQuest),
                       "subject \"" + std::string(name) + "\" is in two quests: " + at(otherQuest, otherLevel) +
                           " and " + at(quest, level));
            }
        }
        // Repeats alone are no miss: 40 levels over 30 different names pass. They are only used to
        // explain a count that is too low.
        if (static_cast<int>(inQuest.size()) < kSubjectsPerQuest) {
            std::string line = "quest " + std::to_string(quest) + " shows " + std::to_string(inQuest.size()) +
                               " subjects, " + std::to_string(kSubjectsPerQuest) + " needed";
            // With fewer levels than subjects needed nothing repeats, and there is no level to name.
            if (!repeats.empty()) line += ": " + repeats.front();
            if (repeats.size() > 1) line += " (and " + std::to_string(repeats.size() - 1) + " more levels)";
            record(out, isHeld(held, quest), line);
        }
    }
}

void checkPictures(std::span<const PictureEntry> pictures, std::span<const bool> held, GameCheck& out) {
    // Starting at infinity lets the first value replace it. With fewer than two pictures the
    // smallest distance stays infinite.
    out.minLuminanceDeviation = out.minPrintDistance = std::numeric_limits<double>::infinity();
    out.maxLuminanceDeviation = 0;
    // Report in level order whatever order the pictures were measured in.
    std::vector<const PictureEntry*> sorted;
    // The pointers refer to the caller's entries, which avoids copying the prints while sorting.
    for (const PictureEntry& p : pictures) sorted.push_back(&p);
    std::sort(sorted.begin(), sorted.end(), [](const PictureEntry* a, const PictureEntry* b) {
        return std::pair{a->quest, a->level} < std::pair{b->quest, b->level};
    });
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        const PictureEntry& p = *sorted[i];
        const double dev = p.print.luminanceDeviation;
        if (dev < out.minLuminanceDeviation) {
            out.minLuminanceDeviation = dev;
            out.minLuminanceAt = at(p.quest, p.level);
        }
        out.maxLuminanceDeviation = std::max(out.maxLuminanceDeviation, dev);
        if (p.quest >= 0) {
            auto& ranges = out.luminanceRangePerQuest;
            // Grows to the highest quest seen: if quest 4 comes first there are five entries, and
            // 0 to 3 stay at zero until they get a picture.
            if (ranges.size() <= static_cast<std::size_t>(p.quest)) ranges.resize(static_cast<std::size_t>(p.quest) + 1, {0, 0});
            auto& [lo, hi] = ranges[static_cast<std::size_t>(p.quest)];
            lo = hi == 0 ? dev : std::min(lo, dev);
            hi = std::max(hi, dev);
        }
        if (dev < kMinLuminanceDeviation) {
            char line[256];
            std::snprintf(line, sizeof line, "%s \"%s\": luminance deviation %.3f, below the floor %.2f",
                          at(p.quest, p.level).c_str(), p.subject, dev, kMinLuminanceDeviation);
            record(out, isHeld(held, p.quest), line);
        }
        // Starting after i compares each pair once and names the earlier level first. The work
        // grows with the square of the count: 300 pictures make 44,850 comparisons.
        for (std::size_t j = i + 1; j < sorted.size(); ++j) {
            const PictureEntry& o = *sorted[j];
            const double d = printDistance(p.print, o.print);
            // Strictly less, so among equal distances the first pair in level order is the one
            // named.
            if (d < out.minPrintDistance) {
                out.minPrintDistance = d;
                out.minPrintAt = at(p.quest, p.level) + " and " + at(o.quest, o.level);
            }
            if (d < kMinPrintDistance) {
                char line[384];
                std::snprintf(line, sizeof line, "%s \"%s\" and %s \"%s\" are near-duplicates (distance %.1f, %.0f needed)",
                              at(p.quest, p.level).c_str(), p.subject, at(o.quest, o.level).c_str(), o.subject, d,
                              kMinPrintDistance);
                record(out, isHeld(held, p.quest) || isHeld(held, o.quest), line);
            }
        }
    }
}

} // namespace tessavel::art
