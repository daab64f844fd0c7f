/*
 * Checks how search effort is summed up per quest and which faults follow from the sums. The first
 * test takes a fixture file through questSearch and compares the counts, the forced levels and the
 * medians. The parameterised cases skip the solver: they build QuestSearch values by hand and
 * compare the text of what searchFaults returns, so each limit can be hit exactly.
 */
#include "tools/levels/QuestSearch.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/tools/levels/TestLevels.h"

namespace tessavel {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// search-faults.json: quest 0 is five forced tutorial levels (2 nodes each), then ten levels of which 6 and 11
// are forced and the others a 3 x 3 block of 5 nodes; quest 1 is ten levels of a 2 x 4 block of 4 nodes.
TEST(QuestSearch, CountsForcedLevelsPastTheTutorialAndTakesTheMedianOfMeasuredLevels) {
    LevelFileContents contents = readLevelFile(testing::fixture("search-faults.json"));
    ASSERT_FALSE(contents.refused);
    // A level that breaks a rule is not measured: quest 0 keeps 14 levels, 7 of 2 nodes and 7 of 5.
    contents.quests[0][14] = LevelTexts{"", "1,2", "1"};
    const std::vector<QuestSearch> quests = questSearch(contents);
    ASSERT_EQ(quests.size(), 2u);
    EXPECT_EQ(quests[0].measured, 14);
    // The tutorial is levels 0 to 4, which leaves levels 5 to 13 once level 14 is broken.
    EXPECT_EQ(quests[0].pastTutorial, 9);
    EXPECT_THAT(quests[0].forcedLevels, ElementsAre(6, 11));
    // One in ten is rounded down: 9 levels allow none, while the 10 of quest 1 allow one.
    EXPECT_EQ(quests[0].forcedAllowed(), 0);
    // With 14 values the median is the mean of the seventh and eighth, (2 + 5) / 2.
    EXPECT_EQ(quests[0].medianNodes, 3.5);
    EXPECT_EQ(quests[0].largestNodes, 5u);
    EXPECT_EQ(quests[1].measured, 10);
    EXPECT_EQ(quests[1].pastTutorial, 10) << "the tutorial is only the start of quest 0";
    EXPECT_TRUE(quests[1].forcedLevels.empty());
    EXPECT_EQ(quests[1].forcedAllowed(), 1);
    EXPECT_EQ(quests[1].medianNodes, 4.0);
}

// The faults are listed in the order searchFaults gives them, since the comparison is ordered. The
// name becomes part of the test's name, so it has to be unique and hold only letters, digits and
// underscores.
struct SearchFaultCase {
    const char* name;
    std::vector<QuestSearch> quests;
    std::vector<std::string> faults;
};

// Sets measured equal to pastTutorial, even for quest 0, and leaves largestNodes at its default.
QuestSearch quest(int index, int pastTutorial, std::vector<int> forced, double median) {
    QuestSearch q;
    q.quest = index;
    q.measured = pastTutorial;
    q.pastTutorial = pastTutorial;
    q.forcedLevels = std::move(forced);
    q.medianNodes = median;
    return q;
}

class SearchFaults : public ::testing::TestWithParam<SearchFaultCase> {};

TEST_P(SearchFaults, NameTheLevelOrQuestAtFault) {
    std::vector<std::string> said;
    for (const LevelFault& fault : searchFaults(GetParam().quests)) said.push_back(fault.toString());
    EXPECT_THAT(said, ElementsAreArray(GetParam().faults));
}

// Thirty levels allow 30 / 10 = 3, so of the forced levels 0, 7, 12 and 29 only the last is named.
const std::string forcedOf30 = "every step is forced, the solver never tries a wrong piece; the quest has 4 such "
                               "levels of 30 past the tutorial, at most 3 (one in ten)";

// The cases sit on the limits: 25 levels allow 2 forced ones and 30 allow 3, and an equal median
// is no fall. After an empty quest the comparison reaches back, so quest 2 is measured against
// quest 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, SearchFaults,
    ::testing::Values(
        SearchFaultCase{"OneInTenIsAllowed", {quest(0, 25, {5, 9}, 4), quest(1, 30, {1, 2, 3}, 4)}, {}},
        SearchFaultCase{"TheFourthOfThirtyIsNamed",
                        {quest(0, 25, {}, 4), quest(1, 30, {0, 7, 12, 29}, 5)},
                        {"quest 1 level 29 Data: " + forcedOf30}},
        SearchFaultCase{"EveryLevelBeyondTheAllowanceIsNamed",
                        {quest(0, 25, {5, 6, 7, 8}, 4)},
                        {"quest 0 level 7 Data: every step is forced, the solver never tries a wrong piece; the "
                         "quest has 4 such levels of 25 past the tutorial, at most 2 (one in ten)",
                         "quest 0 level 8 Data: every step is forced, the solver never tries a wrong piece; the "
                         "quest has 4 such levels of 25 past the tutorial, at most 2 (one in ten)"}},
        SearchFaultCase{"AMedianThatFalls",
                        {quest(0, 25, {}, 5), quest(1, 30, {}, 5), quest(2, 30, {}, 4.5), quest(3, 30, {}, 9)},
                        {"quest 2: median search 4.5 nodes is below quest 1's 5.0"}},
        // A quest with nothing measured (every level broken, which check names anyway) is passed over.
        SearchFaultCase{"AnEmptyQuestIsPassedOver",
                        {quest(0, 25, {}, 6), quest(1, 0, {}, 0), quest(2, 30, {}, 5)},
                        {"quest 2: median search 5.0 nodes is below quest 0's 6.0"}}),
    [](const ::testing::TestParamInfo<SearchFaultCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace tessavel
