#pragma once

#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <string_view>

#include "game/board/levelfile/BoardGrid.h"
#include "game/board/levelfile/LevelFile.h"
#include "game/board/levelfile/LevelGenerator.h"

namespace tessavel::testing {

// The levels of a seed, made once per test program: generating takes a good part of a second.
inline const LevelSet& levelsOfSeed(std::uint64_t seed) {
    static std::map<std::uint64_t, LevelSet> made;
    auto found = made.find(seed);
    if (found == made.end()) found = made.emplace(seed, generateLevels(seed)).first;
    return found->second;
}

// A clean set of 300 levels to break one level of: the committed ones, which levels_check_data keeps clean.
// Reading them costs a millisecond where generating costs far more under the sanitizers, and every test
// process needs them afresh.
inline const LevelSet& cleanLevels() {
    static const LevelSet levels = [] {
        const LevelFileContents contents =
            readLevelFile(std::filesystem::path(TESSAVEL_SOURCE_DIR) / "assets" / "data.json");
        LevelSet set;
        for (const auto& quest : contents.quests) {
            auto& out = set.quests.emplace_back();
            for (const auto& level : quest) out.push_back(level.value_or(LevelTexts{}));
        }
        return set;
    }();
    return levels;
}

// "1,2,7" as a cell set; the test data is well formed.
inline grid::CellSet cells(std::string_view list) {
    grid::CellSet set = 0;
    for (std::string_view part : splitList(list, ',')) set |= grid::bitOf(*parseCellNumber(part));
    return set;
}

// A fresh folder under the system's temporary folder, removed with the object.
class TemporaryFolder {
public:
    TemporaryFolder() {
        std::random_device entropy;
        path_ = std::filesystem::temp_directory_path() / ("tessavel-levels-" + std::to_string(entropy()));
        std::filesystem::create_directories(path_);
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

inline std::filesystem::path fixture(const std::string& name) {
    return std::filesystem::path(TESSAVEL_FIXTURES) / "levels" / name;
}

} // namespace tessavel::testing
