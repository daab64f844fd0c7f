#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessavel {

// The three texts of one level as the level-data file holds them: "Data"[0] the hurdle cells, "Data"[1] the
// board cells (both separated by ","), "Data"[2] the pieces (separated by "-", each a list separated by ",").
struct LevelTexts {
    std::string hurdles;
    std::string board;
    std::string pieces;

    bool operator==(const LevelTexts&) const = default;
};

// A whole set of levels by quest and level index, as the generator makes it and the writer writes it.
struct LevelSet {
    std::vector<std::vector<LevelTexts>> quests;

    bool operator==(const LevelSet&) const = default;
};

// One broken rule, placed as precisely as it can be: the quest and level indices as the file numbers them
// (from 0; -1 where the fault belongs to the whole file or the whole quest), the field ("Quest", "Level",
// "Data", "Data[1]", ...) and a message that quotes the offending text.
struct LevelFault {
    int quest = -1;
    int level = -1;
    std::string field;
    std::string message;

    // "quest 2 level 17 Data[2]: piece "8,9,15" is not edge-connected"
    std::string toString() const;
    bool operator==(const LevelFault&) const = default;
};

// What reading a level-data file found. A level whose "Data" could not be read as three texts is kept as an
// empty entry so that the indices of the others stay right; the fault says why.
struct LevelFileContents {
    std::vector<std::vector<std::optional<LevelTexts>>> quests;
    std::vector<LevelFault> faults;
    // True when the file was not read at all (missing, too large, nested too deep, not JSON); faults says why.
    bool refused = false;
};

// Bounds checked before any parsing, so that a hostile or broken file costs neither memory nor stack.
// The format itself nests six deep: root, "Quest", a quest, "Level", a level, "Data"; a depth above the
// one limit of every JSON reader (kMaxJsonDepth) is taken as that limit.
struct LevelReadLimits {
    std::size_t maxBytes = 16u << 20;
    int maxDepth = 6;
};

inline constexpr int levelQuestCount = 10;
inline constexpr int levelsPerQuest = 30;
inline constexpr int levelDataEntries = 3;

// Reads the file format: root "Quest"[10]."Level"[30]."Data"[3], each entry a string (a JSON integer is
// taken as its decimal text). Keys other than these are ignored. Every shape fault is collected, not just
// the first.
LevelFileContents readLevelText(std::string_view text, const LevelReadLimits& limits = {});
LevelFileContents readLevelFile(const std::filesystem::path& path, const LevelReadLimits& limits = {});

// A level set as reading its written file would give it, with the same faults for wrong counts.
LevelFileContents contentsOf(const LevelSet& levels);

// The file format as text: one level per line, so a change to a level is a one-line diff.
std::string writeLevelText(const LevelSet& levels);
// Writes through a temporary file beside the target and a rename, so a failed write leaves the old file whole.
// Returns an empty string on success, otherwise what went wrong.
std::string writeLevelFile(const std::filesystem::path& path, const LevelSet& levels);

// Splits a list at every separator, keeping empty parts: "1,,2" gives "1", "", "2"; "" gives one empty part.
std::vector<std::string_view> splitList(std::string_view text, char separator);
// A cell number: decimal digits without sign or space whose value is 1 to 42; leading zeros are allowed, as
// the file converts each part as a decimal number ("07" is cell 7).
std::optional<int> parseCellNumber(std::string_view part);

} // namespace tessavel
