#pragma once
// The rules over the whole game's pictures, beyond each picture's own cells (CellMetrics.h):
// every quest shows thirty different subjects, no subject is in two quests, every picture has
// enough overall contrast, and no two pictures of the game look nearly the same.
//
// Quests are held to these rules once their theme has been redrawn for them
// (`kQuestHeldToGameRules`): a quest not yet held has what it misses reported as pending, which
// does not fail the build, so the rules can be in force before every theme meets them.

#include "tools/art/CellMetrics.h"
#include "tools/art/Subjects.h"

#include <array>
#include <span>
#include <string>
#include <vector>

namespace tessavel::art {

inline constexpr int kSubjectsPerQuest = 30;
// Standard deviation of a picture's luminance (0-1, Rec. 709 weights on the stored values) below
// which the whole picture reads as one murky or washed-out field.
inline constexpr double kMinLuminanceDeviation = 0.10;
// A picture's print: the mean colour of each of 12 x 14 blocks (2 x 2 per cell), 0-255 scale.
inline constexpr int kPrintColumns = 12;
inline constexpr int kPrintRows = 14;
// Two pictures whose prints differ by less than this root mean square (0-255 scale) are
// near-duplicates: at that distance a recolouring or a redrawn copy of one scene sits, while
// two different scenes, even of one palette, are well above 30.
inline constexpr double kMinPrintDistance = 20.0;

// Which quests are held to the rules above; the others are reported as pending.
inline constexpr std::array<bool, 10> kQuestHeldToGameRules = {true, true, true, true, true,
                                                               true, false, false, false, false};

struct PicturePrint {
    double luminanceDeviation = 0;
    std::vector<double> blocks;  // kPrintColumns x kPrintRows x 3, row-major
};

// Throws std::invalid_argument for a picture smaller than the print.
PicturePrint printPicture(const PixelView& pixels);
double printDistance(const PicturePrint& a, const PicturePrint& b);

// One picture as the game rules see it.
struct PictureEntry {
    int quest = 0;
    int level = 0;
    const char* subject = "";
    PicturePrint print;
};

struct GameCheck {
    std::vector<std::string> failures;  // in held quests
    std::vector<std::string> pending;   // in quests not yet held
    double minLuminanceDeviation = 0, maxLuminanceDeviation = 0;
    std::string minLuminanceAt;
    // The same range per quest (index = quest; quests without pictures keep 0 and 0).
    std::vector<std::pair<double, double>> luminanceRangePerQuest;
    double minPrintDistance = 0;
    std::string minPrintAt;
};

// Checks the subject lists: `lists[q]` are quest q's subjects, shown level L = subject
// L % count. `held[q]` says whether quest q's misses are failures or pending.
void checkSubjects(std::span<const std::span<const Subject>> lists, std::span<const bool> held, int levelsPerQuest,
                   GameCheck& out);

// Checks contrast and near-duplicates over `pictures` (any order).
void checkPictures(std::span<const PictureEntry> pictures, std::span<const bool> held, GameCheck& out);

} // namespace tessavel::art
