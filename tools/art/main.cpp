// tessavel-art: generates the game's pictures, sprites, sheets and icons.
//
//   tessavel-art generate -o DIR [--jobs N]        write every asset under DIR
//   tessavel-art check [--jobs N]                  measure the 300 pictures, write nothing
//   tessavel-art contact -o FILE.png [--quest Q] [--level L] [--grid] [--raw]
//   tessavel-art contact -o FILE.png --sprites   every sprite, sheet and icon on one sheet
//   tessavel-art list                              quest, level and subject of every picture
//   tessavel-art icon -o FILE.png --size N         the game's icon at N x N (the web page's icons)
//       --raw shows the scenes before the detail pass, marking flat (red) and alike (yellow) cells
//
// Exit status 0 on success; 1 when a file could not be written or a picture misses the
// cell thresholds (each named on standard error); 2 for a bad command line.
#include "tools/art/Generator.h"
#include "tools/art/Pictures.h"
#include "tools/art/Sprites.h"
#include "tools/art/Subjects.h"

#include <cstdio>
#include <cstring>
#include <exception>
#include <optional>
#include <string>

namespace {

using namespace tessavel::art;

int usage() {
    std::fprintf(stderr,
                 "usage: tessavel-art generate -o DIR [--jobs N]\n"
                 "       tessavel-art check [--jobs N]\n"
                 "       tessavel-art contact -o FILE.png [--quest Q] [--level L] [--grid] [--raw]\n"
                 "       tessavel-art contact -o FILE.png --sprites\n"
                 "       tessavel-art list\n"
                 "       tessavel-art icon -o FILE.png --size N\n");
    return 2;
}

std::optional<int> parseInt(const char* text) {
    try {
        std::size_t used = 0;
        int value = std::stoi(text, &used);
        if (used != std::strlen(text)) return std::nullopt;
        return value;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

int report(const GenerationReport& r, bool wrote) {
    std::fprintf(stderr, "tessavel-art: %d pictures%s in %.2f s; minimum cell variance %.1f (%s), "
                 "minimum cell distance %.1f (%s); %d features added in at most %d rounds\n",
                 r.pictures, wrote ? (", " + std::to_string(r.files) + " files").c_str() : "", r.seconds,
                 r.minVariance, r.minVarianceAt.c_str(), r.minDistance, r.minDistanceAt.c_str(), r.detailCells, r.maxDetailRounds);
    std::fprintf(stderr, "tessavel-art: features added per quest:");
    for (int n : r.detailCellsPerQuest) std::fprintf(stderr, " %d", n);
    std::fprintf(stderr, "\n");
    std::fprintf(stderr, "tessavel-art: luminance deviation %.3f (%s) to %.3f; closest two pictures %.1f apart (%s)\n",
                 r.minLuminanceDeviation, r.minLuminanceAt.c_str(), r.maxLuminanceDeviation, r.minPrintDistance,
                 r.minPrintAt.c_str());
    std::fprintf(stderr, "tessavel-art: luminance deviation per quest:");
    for (const auto& [lo, hi] : r.luminanceRangePerQuest) std::fprintf(stderr, " %.3f-%.3f", lo, hi);
    std::fprintf(stderr, "\n");
    for (const std::string& line : r.pending) std::fprintf(stderr, "tessavel-art: pending: %s\n", line.c_str());
    for (const std::string& failure : r.failures) std::fprintf(stderr, "tessavel-art: error: %s\n", failure.c_str());
    return r.ok() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    const std::string command = argv[1];
    std::string output;
    int jobs = 0, quest = -1, level = 0, size = 0;
    bool grid = false, raw = false, sprites = false;
    for (int i = 2; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (arg == "-o") {
            const char* v = value();
            if (!v) return usage();
            output = v;
        } else if (arg == "--jobs" || arg == "--quest" || arg == "--level" || arg == "--size") {
            const char* v = value();
            std::optional<int> n = v ? parseInt(v) : std::nullopt;
            if (!n) {
                std::fprintf(stderr, "tessavel-art: %s needs a number\n", arg.c_str());
                return 2;
            }
            (arg == "--jobs" ? jobs : arg == "--quest" ? quest : arg == "--size" ? size : level) = *n;
        } else if (arg == "--grid") {
            grid = true;
        } else if (arg == "--raw") {
            raw = true;
        } else if (arg == "--sprites") {
            sprites = true;
        } else {
            std::fprintf(stderr, "tessavel-art: unknown argument %s\n", arg.c_str());
            return usage();
        }
    }
    try {
        if (command == "generate") {
            if (output.empty()) return usage();
            return report(generateAssets(output, jobs), true);
        }
        if (command == "check") return report(measureAll(jobs), false);
        if (command == "list") {
            for (int q = 0; q < kQuestCount; ++q) {
                for (int l = 0; l < kLevelsPerQuest; ++l) std::printf("%d %02d %s\n", q, l, subjectOf(q, l).name);
            }
            return 0;
        }
        if (command == "icon") {
            if (output.empty() || size < 16 || size > 1024) {
                std::fprintf(stderr, "tessavel-art: icon needs -o FILE.png and a --size from 16 to 1024\n");
                return 2;
            }
            writePng(renderIcon(size).get(), output);
            return 0;
        }
        if (command == "contact") {
            if (output.empty()) return usage();
            if (quest >= kQuestCount || level < 0 || level >= kLevelsPerQuest) {
                std::fprintf(stderr, "tessavel-art: quest must be 0 to 9 and level 0 to 29\n");
                return 2;
            }
            writePng(sprites ? renderSpritePreview().get() : renderContactSheet(quest, level, grid, raw).get(), output);
            return 0;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tessavel-art: error: %s\n", e.what());
        return 1;
    }
    return usage();
}
