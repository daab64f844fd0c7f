#include "game/board/levelfile/LevelFile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "tests/tools/levels/TestLevels.h"

namespace tessavel {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Turns faults into their messages, so a test can match wording, number and order at once.
std::vector<std::string> lines(const std::vector<LevelFault>& faults) {
    std::vector<std::string> out;
    for (const LevelFault& fault : faults) out.push_back(fault.toString());
    return out;
}

TEST(ReadLevelFile, ReadsEveryShapeFaultAndKeepsTheReadableLevels) {
    const LevelFileContents contents = readLevelFile(testing::fixture("wrong-shapes.json"));
    // Shape faults do not refuse the file; reading goes on past each one, which is why the list
    // below runs through quests 0 to 3.
    EXPECT_FALSE(contents.refused);
    EXPECT_THAT(lines(contents.faults),
                ElementsAre("Quest: has 4 quests, expected 10",                                                //
                            "quest 0 Level: has 6 levels, expected 30",                                        //
                            "quest 0 level 1 Data: [\"\",\"1,2\"] has 2 entries, expected 3",                  //
                            "quest 0 level 2 Data[0]: false is a boolean, not a string or an integer",         //
                            "quest 0 level 2 Data[2]: 1.5 is a fractional number, not a string or an integer", //
                            "quest 0 level 3 Data: \"1,2\" is a string, not an array of 3 texts",              //
                            "quest 0 level 4 Data: \"Data\" is missing",                                       //
                            "quest 0 level 5 Level: entry \"level\" is a string, not an object",               //
                            "quest 1 Level: {\"Data\":[\"\",\"1\",\"1\"]} is an object, not an array",         //
                            "quest 2 Level: \"Level\" is missing",                                             //
                            "quest 3 Quest: entry [\"not\",\"a\",\"quest\"] is an array, not an object"));
    // Indices stay true to the file: unreadable levels hold their place.
    ASSERT_EQ(contents.quests.size(), 4u);
    // Level 0 is readable and levels 1 to 5 are empty optionals. Dropping them instead would shift
    // later levels to wrong numbers.
    ASSERT_EQ(contents.quests[0].size(), 6u);
    // A JSON integer stands for its decimal text.
    EXPECT_EQ(contents.quests[0][0], (LevelTexts{"", "7", "7"}));
    for (int l = 1; l < 6; ++l) EXPECT_FALSE(contents.quests[0][l].has_value()) << "level " << l;
}

// The text is a std::string because one case is built at run time; the message need only be part
// of the fault's text.
struct RefusalCase {
    const char* name;
    std::string text;
    const char* message;
};

class RefusedText : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(RefusedText, IsNotReadAndSaysWhy) {
    const LevelFileContents contents = readLevelText(GetParam().text);
    EXPECT_TRUE(contents.refused);
    EXPECT_TRUE(contents.quests.empty());
    ASSERT_EQ(contents.faults.size(), 1u);
    EXPECT_THAT(contents.faults[0].toString(), HasSubstr(GetParam().message));
}

// Six levels are what a proper file uses: object, Quest array, quest object, Level array, level
// object, Data array. In VeryDeep the seventh bracket, at column 7, is therefore the first one too
// many, and in DeepObjects it is the empty object inside f.
INSTANTIATE_TEST_SUITE_P(
    Texts, RefusedText,
    ::testing::Values(
        RefusalCase{"Empty", "", "not valid JSON"},
        RefusalCase{"Truncated", "{\"Quest\": [", "not valid JSON: parse error at line 1"},
        RefusalCase{"TrailingGarbage", "{} x", "not valid JSON"},
        // Far deeper than the parser's own recursion would survive.
        RefusalCase{"VeryDeep", std::string(100000, '['), "JSON nests deeper than 6 levels (line 1, column 7)"},
        RefusalCase{"DeepObjects", "{\"a\":{\"b\":{\"c\":{\"d\":{\"e\":{\"f\":{}}}}}}}", "deeper than 6 levels"}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

TEST(ReadLevelFile, RefusesFilesBeforeParsingThem) {
    const auto nested = readLevelFile(testing::fixture("bad-nesting.json"));
    EXPECT_TRUE(nested.refused);
    EXPECT_THAT(lines(nested.faults), ElementsAre(HasSubstr("nests deeper than 6 levels (line 1, column 59)")));

    const auto truncated = readLevelFile(testing::fixture("truncated.json"));
    EXPECT_TRUE(truncated.refused);
    EXPECT_THAT(lines(truncated.faults), ElementsAre(HasSubstr("not valid JSON")));

    // Too large: refused on its size alone, whatever it holds.
    LevelReadLimits small;
    // The first test reads this same fixture under the default limits without refusal, so the 64
    // byte limit alone makes the difference here.
    small.maxBytes = 64;
    const auto large = readLevelFile(testing::fixture("wrong-shapes.json"), small);
    EXPECT_TRUE(large.refused);
    EXPECT_THAT(lines(large.faults), ElementsAre(HasSubstr("more than the 64 a level file may have")));

    // A missing file comes back as a refusal with a fault, not as an exception.
    const auto missing = readLevelFile(testing::fixture("no-such-file.json"));
    EXPECT_TRUE(missing.refused);
    EXPECT_THAT(lines(missing.faults), ElementsAre(HasSubstr("cannot read")));
}

TEST(ReadLevelText, BracketsInsideStringsAreNotNesting) {
    // The brackets in Note would pass the limit of 6 if they were counted. The escaped quote in
    // the middle must not end the string early, or the four brackets after it would count as
    // nesting.
    const LevelFileContents contents = readLevelText(
        "{\"Note\": \"[[[[[[[[{{{{ \\\" [[[[\", \"Quest\": [{\"Level\": [{\"Data\": [\"\", \"1\", \"1\"]}]}]}");
    EXPECT_FALSE(contents.refused);
    ASSERT_EQ(contents.quests.size(), 1u);
    EXPECT_EQ(contents.quests[0][0], (LevelTexts{"", "1", "1"}));
}

TEST(WriteLevelFile, WhatIsWrittenReadsBackTheSame) {
    const LevelSet& levels = testing::cleanLevels();
    testing::TemporaryFolder folder;
    const auto path = folder.path() / "data.json";
    // An empty return means success, so comparing with an empty string also prints the error text
    // if writing fails.
    ASSERT_EQ(writeLevelFile(path, levels), "");
    const LevelFileContents contents = readLevelFile(path);
    EXPECT_TRUE(contents.faults.empty());
    ASSERT_EQ(contents.quests.size(), levels.quests.size());
    for (std::size_t q = 0; q < levels.quests.size(); ++q) {
        // Sizes are asserted before the inner loop, because it indexes both sides with the same l.
        ASSERT_EQ(contents.quests[q].size(), levels.quests[q].size());
        for (std::size_t l = 0; l < levels.quests[q].size(); ++l)
            EXPECT_EQ(*contents.quests[q][l], levels.quests[q][l]);
    }
    // No temporary file may remain beside the target after a successful write.
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "data.json.tmp"));
}

TEST(WriteLevelFile, AFailedWriteLeavesTheOldFileWhole) {
    testing::TemporaryFolder folder;
    const auto path = folder.path() / "data.json";
    { std::ofstream(path) << "old"; }
    // A folder where the temporary file should go makes the write fail.
    std::filesystem::create_directory(folder.path() / "data.json.tmp");
    // The writer cannot use its temporary name, so it must give up before it touches data.json.
    EXPECT_THAT(writeLevelFile(path, testing::cleanLevels()), HasSubstr("cannot"));
    std::ifstream in(path);
    std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, "old");
    // A missing parent folder is an error and is not created.
    EXPECT_THAT(writeLevelFile(folder.path() / "missing" / "data.json", testing::cleanLevels()), HasSubstr("cannot"));
}

TEST(WriteLevelFile, NeverWritesThroughAPlantedTemporaryName) {
    testing::TemporaryFolder folder;
    const auto outside = folder.path() / "outside.txt";
    { std::ofstream(outside) << "keep me"; }
    // Opening the temporary name for plain writing would follow this link and overwrite
    // outside.txt. The writer has to get the link out of the way and still succeed.
    std::filesystem::create_symlink(outside, folder.path() / "data.json.tmp");
    ASSERT_EQ(writeLevelFile(folder.path() / "data.json", testing::cleanLevels()), "");
    std::ifstream in(outside);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "keep me");
    // Renaming the link itself onto the target would leave data.json as a link, so the result must
    // be a file of its own.
    EXPECT_FALSE(std::filesystem::is_symlink(folder.path() / "data.json"));
    EXPECT_TRUE(readLevelFile(folder.path() / "data.json").faults.empty());
}

// There is one part more than there are separators, so an empty text gives a single empty part and
// ",5" gives two. Keeping empty parts preserves positions, and characters other than the given
// separator stay in the text: splitting "1,2-3" at the dash leaves "1,2" whole.
TEST(SplitList, KeepsEmptyParts) {
    EXPECT_THAT(splitList("", ','), ElementsAre(""));
    EXPECT_THAT(splitList("1,,2", ','), ElementsAre("1", "", "2"));
    EXPECT_THAT(splitList(",5", ','), ElementsAre("", "5"));
    EXPECT_THAT(splitList("1,2-3", '-'), ElementsAre("1,2", "3"));
}

// Each part is converted as a decimal number, so leading zeros count for nothing.
TEST(ParseCellNumber, TakesDecimalNumbersOfTheGrid) {
    for (const auto& [text, cell] : {std::pair{"1", 1}, {"42", 42}, {"07", 7}, {"007", 7}, {"042", 42}})
        EXPECT_EQ(parseCellNumber(text), cell) << '"' << text << '"';
    for (const char* bad :
         {"", "0", "00", "43", "043", "-1", "+1", " 1", "1 ", "x", "1.0", "100", "99999999999999999999"})
        EXPECT_EQ(parseCellNumber(bad), std::nullopt) << '"' << bad << '"';
}

} // namespace
} // namespace tessavel
