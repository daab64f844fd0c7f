#include "game/board/levelfile/LevelRules.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/tools/levels/TestLevels.h"

namespace tessavel {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

std::vector<std::string> lines(const std::vector<LevelFault>& faults) {
    std::vector<std::string> out;
    for (const LevelFault& fault : faults) out.push_back(fault.toString());
    return out;
}

// One broken level put in place of quest 2 level 17 of a clean set; the check must name exactly its faults.
struct BrokenLevel {
    const char* name;
    LevelTexts data;
    std::vector<std::string> faults;
};

class BrokenLevelInACleanSet : public ::testing::TestWithParam<BrokenLevel> {};

TEST_P(BrokenLevelInACleanSet, IsNamedWithQuestLevelFieldAndText) {
    LevelSet levels = testing::cleanLevels();
    levels.quests[2][17] = GetParam().data;
    std::vector<std::string> expected;
    for (const std::string& fault : GetParam().faults) expected.push_back("quest 2 level 17 " + fault);
    EXPECT_THAT(lines(checkLevelSet(levels)), ElementsAreArray(expected));
}

// Rows of the grid: 1-6, 7-12, 13-18.
INSTANTIATE_TEST_SUITE_P(
    Faults, BrokenLevelInACleanSet,
    ::testing::Values(
        BrokenLevel{"NotANumber", {"", "1,2,x", "1,2"}, {"Data[1]: \"x\" is not a decimal cell number"}},
        BrokenLevel{"SignedNumber", {"+1", "1,2", "1,2"}, {"Data[0]: \"+1\" is not a decimal cell number"}},
        // "02" is cell 2, so it repeats the "2" beside it.
        BrokenLevel{"LeadingZeroRepeatsACell", {"", "1,2,02", "1,2-02"},
                    {"Data[1]: cell \"02\" is listed twice", "Data[2]: cell \"02\" is in more than one piece"}},
        BrokenLevel{"LeadingZeroOutsideTheGrid", {"", "1,043", "1,043"},
                    {"Data[1]: \"043\" is outside 1 to 42", "Data[2]: \"043\" is outside 1 to 42"}},
        BrokenLevel{"CellOutsideTheGrid",
                    {"", "42,43", "0,42"},
                    {"Data[1]: \"43\" is outside 1 to 42", "Data[2]: \"0\" is outside 1 to 42"}},
        BrokenLevel{"NinePieces",
                    {"", "1,2,3,4,5,6,7,8,9", "1-2-3-4-5-6-7-8-9"},
                    {"Data[2]: \"1-2-3-4-5-6-7-8-9\" has 9 pieces, at most 8 fit the tray"}},
        BrokenLevel{"PieceCellOutsideTheBoard",
                    {"", "1,2,3", "1,2-3,4"},
                    {"Data[2]: cell \"4\" of piece \"3,4\" is not a board cell"}},
        BrokenLevel{"UncoveredCell", {"", "1,2,3,7", "1,2-3"}, {"Data[2]: board cell \"7\" is covered by no piece"}},
        BrokenLevel{"UncoveredCells", {"", "1,2,3,7", "2"}, {"Data[2]: board cells \"1,3,7\" are covered by no piece"}},
        BrokenLevel{"DisconnectedPiece",
                    {"", "8,9,14,15", "8,15-9,14"},
                    {"Data[2]: piece \"8,15\" is not edge-connected", "Data[2]: piece \"9,14\" is not edge-connected"}},
        // 6 and 7 are consecutive numbers, but 6 ends the top row and 7 starts the next.
        BrokenLevel{"PieceAcrossARowEnd",
                    {"", "1,2,3,4,5,6,7,8,9,10,11,12", "6,7-1,2,3-4,5,10,11-8,9-12"},
                    {"Data[2]: piece \"6,7\" is not edge-connected",
                     "Data[2]: piece \"6,7\" is 2 x 6 cells (rows x columns), more than the 4 x 4 a tray place holds"}},
        BrokenLevel{"BoardNotConnected", {"", "1,3", "1-3"}, {"Data[1]: board \"1,3\" is not edge-connected"}},
        BrokenLevel{"PieceTooWide",
                    {"", "1,2,3,4,5", "1,2,3,4,5"},
                    {"Data[2]: piece \"1,2,3,4,5\" is 1 x 5 cells (rows x columns), more than the 4 x 4 a tray place "
                     "holds"}},
        BrokenLevel{"HurdleOffTheBoard", {"9", "1,2", "1,2"}, {"Data[0]: hurdle \"9\" is not a board cell"}},
        BrokenLevel{"PieceOnAHurdle", {"2", "1,2,3", "1,2,3"}, {"Data[2]: cell \"2\" of piece \"1,2,3\" is a hurdle"}},
        BrokenLevel{"CellInTwoPieces", {"", "1,2", "1,2-2"}, {"Data[2]: cell \"2\" is in more than one piece"}},
        BrokenLevel{"CellListedTwice", {"", "1,2,2", "1,2"}, {"Data[1]: cell \"2\" is listed twice"}},
        BrokenLevel{
            "EmptyBoard", {"", "", "1"}, {"Data[1]: the board list is empty; a level needs at least one board cell"}},
        BrokenLevel{
            "EmptyPieceList", {"", "1", ""}, {"Data[2]: the piece list is empty; a level needs at least one piece"}},
        BrokenLevel{"EmptyPart", {"", "1,,2", "1,2"}, {"Data[1]: \"1,,2\" has an empty part"}},
        BrokenLevel{"EmptyPiece", {"", "1,2", "1--2"}, {"Data[2]: \"1--2\" has an empty piece"}},
        // The game reads a hurdle list that starts with an empty part as no hurdles at all, silently.
        BrokenLevel{"HurdleListStartingWithAComma", {",2", "1,2,3", "1-3"}, {"Data[0]: \",2\" has an empty part"}}),
    [](const ::testing::TestParamInfo<BrokenLevel>& info) { return std::string(info.param.name); });

// A level that keeps every rule of its own but whose pieces also cover its free cells another way: the player
// could finish it with the picture scrambled. The check names the other arrangement, piece by piece in the
// level's piece order.
struct SecondArrangement {
    const char* name;
    LevelTexts data;
    const char* arrangement;
};

class SecondArrangementInACleanSet : public ::testing::TestWithParam<SecondArrangement> {};

TEST_P(SecondArrangementInACleanSet, IsRefusedWithItsCells) {
    LevelSet levels = testing::cleanLevels();
    levels.quests[2][17] = GetParam().data;
    EXPECT_THAT(lines(checkLevelSet(levels)),
                ElementsAre(std::string("quest 2 level 17 Data[2]: the pieces have a second arrangement, \"") +
                            GetParam().arrangement + "\""));
}

// Rows of the grid: 1-6, 7-12, 13-18.
INSTANTIATE_TEST_SUITE_P(
    Faults, SecondArrangementInACleanSet,
    ::testing::Values(
        // Two pieces of one shape always trade places.
        SecondArrangement{"TwoPiecesOfOneShape", {"", "1,2,7,8", "1,2-7,8"}, "7,8-1,2"},
        // Three single cells: the first other order the search meets.
        SecondArrangement{"SingleCells", {"", "1,2,3", "1-2-3"}, "1-3-2"},
        // Different shapes that still fit another way: on this 2 x 3 block the square and the upright domino
        // can trade ends.
        SecondArrangement{"DifferentShapesFitTwoWays", {"", "1,2,3,7,8,9", "1,2,7,8-3,9"}, "2,3,8,9-1,7"},
        // A ring round a hurdle, four pieces of four shapes: the upright domino and the flat one can go round
        // either side.
        SecondArrangement{
            "RingRoundAHurdle", {"8", "1,2,3,7,8,9,13,14,15", "1,2,3-7,13-14,15-9"}, "1,2,3-9,15-13,14-7"}),
    [](const ::testing::TestParamInfo<SecondArrangement>& info) { return std::string(info.param.name); });

// A cell written with a leading zero is that cell: the level is the one written plainly.
TEST(CheckLevelSet, TakesACellWrittenWithALeadingZeroAsItsNumber) {
    LevelSet levels = testing::cleanLevels();
    levels.quests[2][17] = {"", "01,2,3,07", "01,2,3-07"};
    EXPECT_THAT(lines(checkLevelSet(levels)), IsEmpty());
    EXPECT_EQ(shapeOf(levels.quests[2][17]), shapeOf({"", "1,2,3,7", "1,2,3-7"}));
}

TEST(CheckArrangement, PassesALevelWithOnlyItsOwnArrangement) {
    // An L and a domino in a 2 x 3 block with one corner cut off: the domino fits only the top right.
    const LevelShape shape = *shapeOf({"", "1,2,3,7,8", "1,7,8-2,3"});
    EXPECT_EQ(checkArrangement(0, 0, shape), std::nullopt);
}

TEST(CheckLevelSet, NamesALevelThatRepeatsAnotherHoweverItIsWritten) {
    LevelSet levels = testing::cleanLevels();
    levels.quests[0][3] = {"", "1,2,3,7", "1,7-2,3"};
    levels.quests[2][17] = {"", "7,3,2,1", "3,2-7,1"};
    EXPECT_THAT(lines(checkLevelSet(levels)), ElementsAre("quest 2 level 17 Data: the same level as quest 0 level 3"));
}

TEST(CheckLevelSet, NamesWrongCounts) {
    LevelSet levels = testing::cleanLevels();
    levels.quests[4].pop_back();
    levels.quests.pop_back();
    EXPECT_THAT(lines(checkLevelSet(levels)),
                ElementsAre("Quest: has 9 quests, expected 10", "quest 4 Level: has 29 levels, expected 30"));
}

TEST(CheckLevelFile, ARefusedFileIsOneFault) {
    const auto faults = checkLevelFile(readLevelFile(testing::fixture("bad-nesting.json")));
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_THAT(faults[0].toString(), ::testing::HasSubstr("nests deeper than 6 levels"));
}

TEST(ShapeOf, ReadsTheWorkedExample) {
    const auto shape = shapeOf({"5", "1,2,3,4,5,6,7,8,9,10", "1,2,3-4,6-7,8,9,10"});
    ASSERT_TRUE(shape.has_value());
    EXPECT_EQ(shape->board, testing::cells("1,2,3,4,5,6,7,8,9,10"));
    EXPECT_EQ(shape->hurdles, testing::cells("5"));
    EXPECT_THAT(shape->pieces, ElementsAre(testing::cells("1,2,3"), testing::cells("4,6"), testing::cells("7,8,9,10")));
    // The worked example keeps every rule but one: its piece 4,6 straddles the hurdle.
    EXPECT_THAT(lines(checkLevel(0, 0, {"5", "1,2,3,4,5,6,7,8,9,10", "1,2,3-4,6-7,8,9,10"})),
                ElementsAre("quest 0 level 0 Data[2]: piece \"4,6\" is not edge-connected"));
    EXPECT_EQ(shapeOf({"", "1,x", "1"}), std::nullopt);
}

} // namespace
} // namespace tessavel
