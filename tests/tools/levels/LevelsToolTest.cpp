/*
 * Drives the levels tool in-process through runLevelsTool, with string streams in place of the
 * console, and judges it by exit status and printed text. The check tests read fixture files with
 * known faults, while the generate and preview tests write into a temporary folder and read the
 * result back. Status 0 stands for success, 1 for a fault in the data or a quest that is absent,
 * and 2 for a command line the tool refuses. Much of the wording and column layout is compared
 * literally, so a changed message or table header has to be changed here too.
 */
#include "tools/levels/LevelsTool.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/tools/levels/TestLevels.h"
#include "tools/levels/Preview.h"

namespace tessavel {
namespace {

using ::testing::HasSubstr;

struct ToolRun {
    int status = 0;
    std::string out;
    std::string err;
};

// The arguments start at the command, without a program name. The streams are local, so each run's
// text starts empty.
ToolRun run(std::vector<std::string> args) {
    std::ostringstream out, err;
    const int status = runLevelsTool(args, out, err);
    return {status, out.str(), err.str()};
}

TEST(LevelsToolCheck, PrintsOneLinePerFaultAndFailsOnAny) {
    const std::string file = testing::fixture("broken-levels.json").string();
    const ToolRun r = run({"check", file});
    EXPECT_EQ(r.status, 1);
    // The whole report is compared, so the order of the faults counts as well. The closing 7 is
    // the number of fault lines above the table. All five levels lie within the tutorial, which is
    // why the forced column reads 0/0.
    EXPECT_EQ(r.out, "Quest: has 1 quests, expected 10\n"
                     "quest 0 Level: has 5 levels, expected 30\n"
                     "quest 0 level 1 Data[2]: piece \"8,15\" is not edge-connected\n"
                     "quest 0 level 1 Data[2]: piece \"9,14\" is not edge-connected\n"
                     "quest 0 level 2 Data[1]: \"x\" is not a decimal cell number\n"
                     "quest 0 level 3 Data: the same level as quest 0 level 0\n"
                     "quest 0 level 4 Data[2]: the pieces have a second arrangement, \"7,8-1,2\"\n"
                     "search per quest (solver nodes; forced: past the tutorial / allowed)\n"
                     "  quest  levels  forced  median  largest\n"
                     "      0       2     0/0     2.0        2\n" +
                         file + ": 5 levels in 1 quests, 7 rules broken\n");
}

// Past the tutorial at most one level in ten may be forced, and no quest's median search may fall.
TEST(LevelsToolCheck, FailsOnForcedLevelsAndAFallingMedian) {
    const std::string file = testing::fixture("search-faults.json").string();
    const ToolRun r = run({"check", file});
    EXPECT_EQ(r.status, 1);
    // Levels 6 and 11 are both forced. Ten levels past the tutorial allow 10 / 10 = 1, which level
    // 6 uses up, so level 11 is the one named.
    EXPECT_THAT(r.out, HasSubstr("quest 0 level 11 Data: every step is forced, the solver never tries a wrong piece; "
                                 "the quest has 2 such levels of 10 past the tutorial, at most 1 (one in ten)\n"));
    // Quest 0 has seven levels of 2 nodes and eight of 5, so the eighth of the fifteen sorted
    // values, 5, is its median.
    EXPECT_THAT(r.out, HasSubstr("quest 1: median search 4.0 nodes is below quest 0's 5.0\n"));
    EXPECT_THAT(r.out, HasSubstr("  quest  levels  forced  median  largest\n"
                                 "      0      15     2/1     5.0        5\n"
                                 "      1      10     0/1     4.0        4\n"));
}

TEST(LevelsToolCheck, RefusesADeeplyNestedFile) {
    const ToolRun r = run({"check", testing::fixture("bad-nesting.json").string()});
    // The command line is well formed, so a file refused while reading gives 1 and not 2.
    EXPECT_EQ(r.status, 1);
    EXPECT_THAT(r.out, HasSubstr("nests deeper than 6 levels"));
    EXPECT_THAT(r.out, HasSubstr("not checked"));
}

TEST(LevelsTool, GeneratesAFileThatPassesCheckAndSolves) {
    testing::TemporaryFolder folder;
    const std::string file = (folder.path() / "data.json").string();
    // The later runs read this file, so a failure here ends the test.
    ASSERT_EQ(run({"generate", "--seed", "5", "-o", file}).status, 0);
    const ToolRun checked = run({"check", file});
    EXPECT_EQ(checked.status, 0) << checked.out;
    // Faults are printed ahead of the table, so a report that opens with the table has none.
    EXPECT_THAT(checked.out, ::testing::StartsWith("search per quest"));
    EXPECT_THAT(checked.out, ::testing::EndsWith(file + ": 300 levels in 10 quests, every rule kept, every level "
                                                        "with one arrangement of its pieces\n"));

    // The first level of the first quest teaches: no hurdles, pieces of different shapes that fit one way,
    // every placement forced, so the solver tries one node per piece.
    const ToolRun one = run({"solve", file, "--quest", "0", "--level", "0"});
    EXPECT_EQ(one.status, 0);
    const std::string header = "quest 0\n  level  cells  hurdles  pieces  shapes  arrangements   nodes\n";
    // Has to be an assertion: the next line cuts the header off by its length, and substr throws
    // when the output is shorter than that.
    ASSERT_THAT(one.out, ::testing::StartsWith(header));
    std::istringstream row(one.out.substr(header.size()));
    // The starting values fail the checks below, so a row that is missing or cut short cannot pass
    // by accident.
    int level = -1, cells = 0, hurdles = -1, pieces = 0, shapes = 0;
    std::string arrangements;
    unsigned long long nodes = 0;
    row >> level >> cells >> hurdles >> pieces >> shapes >> arrangements >> nodes;
    EXPECT_EQ(level, 0);
    EXPECT_EQ(hurdles, 0);
    EXPECT_GE(pieces, 2);
    EXPECT_EQ(shapes, pieces);
    EXPECT_EQ(arrangements, "1");
    EXPECT_EQ(nodes, static_cast<unsigned long long>(pieces));
    // Without --quest the tool goes through the whole file. Quests count from 0, so quest 9 is the
    // tenth.
    const ToolRun all = run({"solve", file});
    EXPECT_THAT(all.out, HasSubstr("quest 9\n"));
    EXPECT_THAT(all.out, HasSubstr("quest means\n"));
}

TEST(LevelsTool, WrongCommandLinesExitWithTwo) {
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{},
                                               {"shuffle"},
                                               {"generate"},
                                               {"generate", "--seed", "-3"},
                                               {"generate", "--seed", "1x"},
                                               {"check"},
                                               {"check", "a.json", "b.json"},
                                               {"solve", "a.json", "--level", "3"},
                                               {"solve", "a.json", "--quest", "two"},
                                               {"preview", "a.json", "--quest", "1"},
                                               {"check", "a.json", "--fast"}}) {
        const ToolRun r = run(args);
        EXPECT_EQ(r.status, 2) << ::testing::PrintToString(args);
        // The cases share this line, so the printed arguments are what tells which one failed.
        EXPECT_THAT(r.err, HasSubstr("usage")) << ::testing::PrintToString(args);
    }
}

TEST(LevelsToolPreview, DrawsAQuestSheetAsPng) {
    if (!previewAvailable()) GTEST_SKIP() << "built without cairo";
    testing::TemporaryFolder folder;
    const std::string data = (folder.path() / "data.json").string();
    // An empty string means the file was written; other text would show up in the failure.
    ASSERT_EQ(writeLevelFile(data, testing::cleanLevels()), "");
    const auto png = folder.path() / "quest3.png";
    const ToolRun r = run({"preview", data, "--quest", "3", "-o", png.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    std::ifstream in(png, std::ios::binary);
    // 24 bytes reach just past the height: an 8-byte signature, 4 bytes of chunk length, 4 of
    // chunk type, then width at 16 and height at 20. A shorter file leaves zeros, which fail the
    // size checks.
    std::string head(24, '\0');
    in.read(head.data(), 24);
    EXPECT_EQ(head.substr(0, 8), "\x89PNG\r\n\x1a\n");
    // Width and height from the header: six tiles across, five rows of them and a title.
    auto bigEndian = [&](int at) {
        // PNG stores numbers with the high byte first, so 00 00 03 84 is 900. The casts matter
        // where char is signed: 0x84 would turn negative and set all the higher bits.
        return (static_cast<unsigned char>(head[at]) << 24) | (static_cast<unsigned char>(head[at + 1]) << 16) |
               (static_cast<unsigned char>(head[at + 2]) << 8) | static_cast<unsigned char>(head[at + 3]);
    };
    EXPECT_GT(bigEndian(16), 800);
    EXPECT_GT(bigEndian(20), bigEndian(16));
    // A second sheet in the same process draws as well as the first (fonts are released after each).
    EXPECT_EQ(run({"preview", data, "--quest", "0", "-o", (folder.path() / "quest0.png").string()}).status, 0);
    EXPECT_GT(std::filesystem::file_size(folder.path() / "quest0.png"), 10000u);

    // The data holds quests 0 to 9, so 10 is the first number past the end. The arguments
    // themselves parse, hence status 1, and no picture may be left behind.
    const ToolRun missing = run({"preview", data, "--quest", "10", "-o", (folder.path() / "none.png").string()});
    EXPECT_EQ(missing.status, 1);
    EXPECT_THAT(missing.err, HasSubstr("quest 10 is not in the file"));
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "none.png"));
}

} // namespace
} // namespace tessavel
