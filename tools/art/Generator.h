#pragma once
// Writes every generated asset into an asset folder, spread over worker threads, and
// renders contact sheets for looking at the pictures.

#include "tools/art/Cairo.h"

#include <filesystem>
#include <string>
#include <vector>

namespace tessavel::art {

struct GenerationReport {
    double seconds = 0;
    int files = 0;
    int pictures = 0;
    double minVariance = 0;  // over all cells of all pictures
    std::string minVarianceAt;
    double minDistance = 0;  // over all cell pairs within each picture
    std::string minDistanceAt;
    int maxDetailRounds = 0;
    int detailCells = 0;  // features the detail pass added, over all pictures
    int detailCellsPerQuest[10] = {};
    // Over the whole game (GameCheck.h): the luminance deviation's range and the closest two pictures.
    double minLuminanceDeviation = 0, maxLuminanceDeviation = 0;
    std::string minLuminanceAt;
    std::vector<std::pair<double, double>> luminanceRangePerQuest;
    double minPrintDistance = 0;
    std::string minPrintAt;
    // One line per picture that misses the cell thresholds, per miss of the game rules in a
    // quest held to them, and per task that failed.
    std::vector<std::string> failures;
    // Misses of the game rules in quests not yet held to them: reported, not failing.
    std::vector<std::string> pending;

    bool ok() const { return failures.empty(); }
};

// The small copy written beside each level picture, for the level and quest screens'
// thumbnails: the picture's shape at a third of its size (the game's resource loader looks
// for "NN@168.png", named by its longer side, beside "NN.png").
inline constexpr int kSmallPictureWidth = 144;
inline constexpr int kSmallPictureHeight = 168;
// "Resources/Diagrams/Q/LL@168.png": the small copy of a level picture.
std::string smallPicturePath(int quest, int level);
// The longer side of a sprite's stand-in copy (SpriteRecipe::standIn), "NAME@320.png".
inline constexpr int kStandInSize = 320;

// Generates pictures (each with its small copy), sprites, sheets and icons under `folder`. `threads` below 1 means
// one per hardware thread. Errors are collected, not thrown: every other task still runs.
GenerationReport generateAssets(const std::filesystem::path& folder, int threads);

// Measures all 300 pictures without writing anything (same report, files = 0).
GenerationReport measureAll(int threads);

// A contact sheet: with quest < 0, one picture of each quest at `level`; otherwise all
// thirty levels of that quest. Pictures are shown at the board's 6 : 7 proportions, with
// the cell grid over them when `grid` is set. With `raw`, pictures are shown as their theme
// draws them, before the detail pass, with flat cells crossed out and cells alike another
// framed, which shows where a theme needs more variety.
Surface renderContactSheet(int quest, int level, bool grid, bool raw = false);

// Every sprite, both sheets and the icon sizes on one checkered sheet (large panels scaled
// down), for looking at them all at once.
Surface renderSpritePreview();

} // namespace tessavel::art
