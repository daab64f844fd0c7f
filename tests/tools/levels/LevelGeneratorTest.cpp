#include "game/board/levelfile/LevelGenerator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>

#include "game/board/levelfile/LevelRules.h"
#include "game/board/levelfile/Tiling.h"
#include "tests/tools/levels/TestLevels.h"
#include "tools/levels/QuestSearch.h"

namespace tessavel {
namespace {

class GeneratedLevels : public ::testing::TestWithParam<std::uint64_t> {
protected:
    const LevelSet& levels() { return testing::levelsOfSeed(GetParam()); }
};

TEST_P(GeneratedLevels, KeepEveryRule) {
    SCOPED_TRACE("seed " + std::to_string(GetParam()));
    for (const LevelFault& fault : checkLevelSet(levels())) ADD_FAILURE() << fault.toString();
}

TEST_P(GeneratedLevels, AreNotRepeatedEvenShiftedAcrossTheGrid) {
    SCOPED_TRACE("seed " + std::to_string(GetParam()));
    std::set<std::string> seen;
    for (const auto& quest : levels().quests)
        for (const LevelTexts& level : quest) {
            LevelShape shape = *shapeOf(level);
            // Slide the whole level up and left as far as it goes, then write it in a fixed order.
            while (grid::translate(shape.board, -1, 0, shape.board)) {
                grid::translate(shape.hurdles, -1, 0, shape.hurdles);
                for (auto& piece : shape.pieces) grid::translate(piece, -1, 0, piece);
            }
            while (grid::translate(shape.board, 0, -1, shape.board)) {
                grid::translate(shape.hurdles, 0, -1, shape.hurdles);
                for (auto& piece : shape.pieces) grid::translate(piece, 0, -1, piece);
            }
            std::sort(shape.pieces.begin(), shape.pieces.end());
            EXPECT_TRUE(
                seen.insert(textsOf(shape).board + "|" + textsOf(shape).hurdles + "|" + textsOf(shape).pieces).second)
                << level.board << " / " << level.pieces;
        }
}

// The first levels teach; then board size, pieces and hurdles grow across the quests and within each quest,
// and so does the searching a solver needs to find the one way to finish.
TEST_P(GeneratedLevels, GrowHarderAcrossAndWithinQuests) {
    SCOPED_TRACE("seed " + std::to_string(GetParam()));
    struct Totals {
        double cells = 0, pieces = 0, hurdles = 0, nodes = 0;
    };
    auto totals = [](const std::vector<LevelTexts>& levels, int from, int to) {
        Totals t;
        for (int l = from; l < to; ++l) {
            const LevelShape shape = *shapeOf(levels[l]);
            t.cells += grid::size(shape.board);
            t.pieces += static_cast<double>(shape.pieces.size());
            t.hurdles += grid::size(shape.hurdles);
            t.nodes += static_cast<double>(findArrangements(shape.freeCells(), shape.pieces).nodes);
        }
        return t;
    };
    const auto& quests = levels().quests;
    for (int l = 0; l < tutorialLevels; ++l) {
        const LevelShape shape = *shapeOf(quests[0][l]);
        EXPECT_EQ(shape.hurdles, 0u) << "teaching level " << l;
        EXPECT_GE(shape.pieces.size(), 2u) << "teaching level " << l;
        EXPECT_LE(shape.pieces.size(), 3u) << "teaching level " << l;
    }
    Totals previous = totals(quests[0], 0, levelsPerQuest);
    for (int q = 1; q < levelQuestCount; ++q) {
        const Totals now = totals(quests[q], 0, levelsPerQuest);
        EXPECT_GT(now.cells, previous.cells) << "quest " << q;
        EXPECT_GE(now.pieces, previous.pieces) << "quest " << q;
        EXPECT_GE(now.hurdles, previous.hurdles) << "quest " << q;
        EXPECT_GE(now.nodes, previous.nodes) << "quest " << q;
        previous = now;
    }
    for (int q = 0; q < levelQuestCount; ++q) {
        const Totals first = totals(quests[q], 0, 10), last = totals(quests[q], 20, 30);
        EXPECT_LT(first.cells, last.cells) << "quest " << q;
        EXPECT_LE(first.pieces, last.pieces) << "quest " << q;
        EXPECT_LE(first.nodes, last.nodes) << "quest " << q;
    }
    EXPECT_GT(totals(quests[9], 0, 30).nodes, 2 * totals(quests[0], 0, 30).nodes);
}

// Past the tutorial a level makes the player search: no more forced levels than `check` allows, quest medians
// that never fall, and inside each quest a gentle climb, its last ten levels' median search at most two and a
// half times its first ten's and never below it.
TEST_P(GeneratedLevels, NeedSearchThatRisesGently) {
    SCOPED_TRACE("seed " + std::to_string(GetParam()));
    const std::vector<QuestSearch> quests = questSearch(levels());
    for (const LevelFault& fault : searchFaults(quests)) ADD_FAILURE() << fault.toString();
    int forced = 0;
    for (const QuestSearch& quest : quests) forced += static_cast<int>(quest.forcedLevels.size());
    EXPECT_LE(forced, 3) << "forced levels are the last resort, not one in ten";
    auto median = [](const std::vector<LevelTexts>& levels, int from) {
        std::vector<std::uint64_t> nodes;
        for (int l = from; l < from + 10; ++l) {
            const LevelShape shape = *shapeOf(levels[l]);
            nodes.push_back(searchNeeded(shape.freeCells(), shape.pieces).nodes);
        }
        std::sort(nodes.begin(), nodes.end());
        return static_cast<double>(nodes[4] + nodes[5]) / 2;
    };
    for (int q = 0; q < levelQuestCount; ++q) {
        const double first = median(levels().quests[q], 0), last = median(levels().quests[q], 20);
        EXPECT_GE(last, first) << "quest " << q;
        EXPECT_LE(last, 2.5 * first) << "quest " << q;
    }
    EXPECT_GE(quests[9].medianNodes, 5 * quests[0].medianNodes) << "the last quest is far harder than the first";
}

INSTANTIATE_TEST_SUITE_P(Seeds, GeneratedLevels, ::testing::Values(1u, 7u, 2026u, 9007199254740993u));

TEST(GenerateLevels, TheSameSeedGivesTheSameFile) {
    const LevelSet first = generateLevels(11);
    EXPECT_TRUE(first == generateLevels(11));
    EXPECT_FALSE(first == generateLevels(12));
}

// The shipped levels are what the generator makes from seed 2026: a change to the generator that would change
// them shows here, and the regenerated file has to be committed with it.
TEST(GenerateLevels, TheCommittedLevelsComeFromSeed2026) {
    std::ifstream in(std::filesystem::path(TESSAVEL_SOURCE_DIR) / "assets" / "data.json", std::ios::binary);
    ASSERT_TRUE(in) << "assets/data.json is missing";
    const std::string committed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(committed == writeLevelText(testing::levelsOfSeed(2026)))
        << "regenerate it: tessavel-levels generate --seed 2026 -o assets/data.json";
}

// A player's own picture gets five levels that keep every rule the checker holds the game's levels to, each
// with one arrangement, none alike, and rising in cells, pieces and the searching they take.
TEST(PictureLevels, KeepEveryRuleAndRise) {
    for (std::uint64_t seed : {0ull, 1ull, 0x9e3779b97f4a7c15ull, 0xffffffffffffffffull}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const std::vector<LevelTexts> levels = generatePictureLevels(seed);
        ASSERT_EQ(levels.size(), 5u);
        std::set<std::string> seen;
        double previousHardness = -1;
        for (int l = 0; l < 5; ++l) {
            for (const LevelFault& fault : checkLevel(0, l, levels[l])) ADD_FAILURE() << fault.toString();
            const LevelShape shape = *shapeOf(levels[l]);
            if (auto fault = checkArrangement(0, l, shape)) ADD_FAILURE() << fault->toString();
            EXPECT_TRUE(seen.insert(levels[l].board + "|" + levels[l].hurdles).second) << "level " << l;
            const double hardness = grid::size(shape.freeCells()) + 4.0 * static_cast<double>(shape.pieces.size());
            EXPECT_GE(hardness + 6, previousHardness) << "level " << l << " is much easier than the one before";
            previousHardness = hardness;
        }
        const LevelShape first = *shapeOf(levels.front()), last = *shapeOf(levels.back());
        EXPECT_LT(grid::size(first.freeCells()), grid::size(last.freeCells()));
        EXPECT_LT(first.pieces.size(), last.pieces.size());
    }
}

TEST(PictureLevels, TheSameSeedGivesTheSameLevels) {
    EXPECT_EQ(generatePictureLevels(42), generatePictureLevels(42));
    EXPECT_NE(generatePictureLevels(42), generatePictureLevels(43));
    // Fixed here so that a change to the generator that would give a player's pictures other levels shows.
    const std::vector<LevelTexts> levels = generatePictureLevels(42);
    EXPECT_EQ(levels.front().board + " / " + levels.front().pieces,
              "8,9,10,11,14,15,16,17,21,22,23 / 17,23-10,11,16,22-8,9,14,15");
}

} // namespace
} // namespace tessavel
