#include "game/board/levelfile/Tiling.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "game/board/levelfile/LevelRules.h"
#include "tests/tools/levels/TestLevels.h"

namespace tessavel {
namespace {

using testing::cells;

struct TilingCase {
    const char* name;
    const char* freeCells;
    std::vector<const char*> pieces;
    std::uint64_t tilings;
};

class CountTilings : public ::testing::TestWithParam<TilingCase> {};

TEST_P(CountTilings, CountsEveryWayThePiecesCoverTheFreeCells) {
    const TilingCase& c = GetParam();
    std::vector<grid::CellSet> pieces;
    for (const char* piece : c.pieces) pieces.push_back(cells(piece));
    EXPECT_EQ(countTilings(cells(c.freeCells), pieces), c.tilings);
}

// Small boards whose tilings can be counted by hand. Rows of the grid are 1-6, 7-12, 13-18.
INSTANTIATE_TEST_SUITE_P(
    KnownCases, CountTilings,
    ::testing::Values(
        // One piece that is the whole board fits once, wherever it is written.
        TilingCase{"OnePieceIsTheBoard", "15,16,21", {"1,2,7"}, 1},
        // Two horizontal dominoes on a 2 x 2 square: either one on top.
        TilingCase{"TwoDominoesOnASquare", "1,2,7,8", {"1,2", "7,8"}, 2},
        // Four single cells on a 2 x 2 square: every order, 4!.
        TilingCase{"FourSingleCells", "1,2,7,8", {"1", "2", "7", "8"}, 24},
        // Three vertical dominoes side by side on 2 x 3: 3! orders.
        TilingCase{"ThreeVerticalDominoes", "1,2,3,7,8,9", {"1,7", "2,8", "3,9"}, 6},
        // 2 x 4 with two vertical and two horizontal dominoes: the horizontal pair stacks at the left, middle or
        // right (3 layouts), each with 2! x 2! orders of like pieces.
        TilingCase{"MixedDominoesOnTwoByFour", "1,2,3,4,7,8,9,10", {"1,7", "2,8", "3,4", "9,10"}, 12},
        // A ring of eight cells round a hurdle at 8: two ways to pair the ring, each with 2! x 2! orders.
        TilingCase{"RingRoundAHurdle", "1,2,3,7,9,13,14,15", {"1,2", "13,14", "3,9", "7,13"}, 8},
        // Pieces never turn: a vertical domino does not fit a horizontal gap.
        TilingCase{"NoTurning", "20,21", {"1,7"}, 0},
        // Cells 6 and 7 are consecutive numbers but not neighbours: a slide never wraps round a row end.
        TilingCase{"NoWrapRoundARowEnd", "6,7", {"1,2"}, 0},
        // Sizes that do not add up to the free cells leave a gap or an overlap.
        TilingCase{"PiecesTooSmall", "1,2,3", {"1,2"}, 0}, TilingCase{"PiecesTooLarge", "1,2", {"1,2", "3"}, 0},
        // An L that fits only where the board has room for its foot.
        TilingCase{"LOnlyWhereItFits", "1,7,13,14,2,8", {"1,7,13,14", "1,7"}, 1}),
    [](const ::testing::TestParamInfo<TilingCase>& info) { return std::string(info.param.name); });

TEST(CountTilingsLimit, StopsAtTheLimit) {
    const std::vector<grid::CellSet> singles{cells("1"), cells("2"), cells("3"), cells("4"),
                                             cells("7"), cells("8"), cells("9"), cells("10")};
    EXPECT_EQ(countTilings(cells("1,2,3,4,7,8,9,10"), singles), 40320u);
    EXPECT_EQ(countTilings(cells("1,2,3,4,7,8,9,10"), singles, 100), 100u);
    EXPECT_TRUE(findArrangements(cells("1,2,3,4,7,8,9,10"), singles, 100).capped);
    EXPECT_FALSE(findArrangements(cells("1,2,3,4,7,8,9,10"), singles).capped);
}

TEST(FindArrangements, KeepsEachPieceWhereItLiesInPieceOrder) {
    const Arrangements found = findArrangements(cells("1,2,7,8"), {cells("1,2"), cells("7,8")}, 10, 1);
    EXPECT_EQ(found.count, 2u);
    ASSERT_EQ(found.found.size(), 1u);
    const auto& first = found.found.front();
    EXPECT_TRUE((first == std::vector{cells("1,2"), cells("7,8")}) || (first == std::vector{cells("7,8"), cells("1,2")}));
}

// The solver starts where there is least choice, so a level whose every step is forced takes one node per
// piece: the L's foot fits only at 14, then the domino only at 2.
TEST(FindArrangements, AForcedLevelTakesOneNodePerPiece) {
    const Arrangements found = findArrangements(cells("1,7,13,14,2,8"), {cells("1,7,13,14"), cells("1,7")});
    EXPECT_EQ(found.count, 1u);
    EXPECT_EQ(found.nodes, 2u);
}

// The tray order is shuffled after a level is made, so the effort must not depend on it. On this level two
// pieces tie for the fewest placements at one step of the search, which is where the order could creep in.
TEST(FindArrangements, NodesDoNotDependOnThePieceOrder) {
    const LevelShape shape = *shapeOf({"24,27,40", "14,15,19,20,21,22,23,24,26,27,28,29,30,31,32,33,34,35,36,37,38,39,40,41,42",
                                       "28,29,30,35-14,19,20,26,32-23-15,21,22-31,33,34,37,38,39-36,41,42"});
    const Arrangements listed = findArrangements(shape.freeCells(), shape.pieces);
    EXPECT_EQ(listed.count, 1u);
    std::vector<grid::CellSet> order = shape.pieces;
    std::sort(order.begin(), order.end());
    do {
        const Arrangements other = findArrangements(shape.freeCells(), order);
        ASSERT_EQ(other.nodes, listed.nodes);
        ASSERT_EQ(other.count, 1u);
    } while (std::next_permutation(order.begin(), order.end()));
}

struct SearchCase {
    const char* name;
    LevelTexts level;
    std::uint64_t nodes;
    bool forced;
};

class SearchNeededOnALevel : public ::testing::TestWithParam<SearchCase> {};

// The nodes and the forced flag, whatever order the tray lists the pieces in.
TEST_P(SearchNeededOnALevel, CountsTheTriesInAnyPieceOrder) {
    const LevelShape shape = *shapeOf(GetParam().level);
    std::vector<grid::CellSet> order = shape.pieces;
    std::sort(order.begin(), order.end());
    do {
        const SearchNeeded search = searchNeeded(shape.freeCells(), order);
        ASSERT_EQ(search.nodes, GetParam().nodes);
        ASSERT_EQ(search.forced, GetParam().forced);
    } while (std::next_permutation(order.begin(), order.end()));
}

// Rows of the grid: 1-6, 7-12, 13-18.
INSTANTIATE_TEST_SUITE_P(
    Levels, SearchNeededOnALevel,
    ::testing::Values(
        // The L's foot cell 14 takes only the L, then the domino has one place left.
        SearchCase{"Forced", {"", "1,2,7,8,13,14", "1,7,13,14-2,8"}, 2, true},
        // On this 3 x 3 block every cell can take two pieces or more; the top right corner, first among the
        // fewest, takes the hook or the domino, and the domino there leads nowhere after two more tries.
        SearchCase{"ChoiceInACorner", {"", "1,2,3,7,8,9,13,14,15", "2,3,8-9,15-1,7,13,14"}, 5, false},
        // On a 2 x 4 block the top left corner takes the left L or the domino: one wrong try.
        SearchCase{"OneWrongTry", {"", "1,2,3,4,7,8,9,10", "4,9,10-1,7,8-2,3"}, 4, false}),
    [](const ::testing::TestParamInfo<SearchCase>& info) { return std::string(info.param.name); });

TEST(SearchNeeded, TriesNothingWhenThePiecesCannotFill) {
    EXPECT_EQ(searchNeeded(cells("1,2,3"), {cells("1,2")}).nodes, 0u);
    EXPECT_EQ(searchNeeded(cells("1,2"), {}).nodes, 0u);
}

// The cut a level is made from is itself a tiling, so every level the generator makes has at least one.
TEST(CountTilingsOnLevels, EveryGeneratedLevelHasItsOwnCut) {
    for (const auto& quest : testing::cleanLevels().quests)
        for (const LevelTexts& level : quest) {
            const LevelShape shape = *shapeOf(level);
            EXPECT_GE(countTilings(shape.freeCells(), shape.pieces, 1), 1u) << level.pieces;
        }
}

} // namespace
} // namespace tessavel
