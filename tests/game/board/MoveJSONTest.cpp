// The working copy of the level data, and the diagnostic listing.

#include "tests/game/GameFixture.h"

#include "game/board/MoveJSON.h"
#include "game/board/TestingJson.h"

#include <gmock/gmock.h>

#include <regex>
#include <sstream>

namespace tessavel::test {
namespace {

// Reads in binary mode, so that comparisons between files are byte for byte. A file that cannot be
// opened gives an empty string, not an error.
std::string readAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

using MoveJSONTest = GameFixture;

TEST_F(MoveJSONTest, CopiesOnceAndNeverReplacesTheWorkingCopy) {
    const auto copy = dataDir / "data.json";
    // The first half of the test needs a data directory with no working copy yet.
    ASSERT_FALSE(std::filesystem::exists(copy));
    openGame(0, 0);
    EXPECT_EQ(readAll(copy), readAll(assetsDir() / "data.json"));
    EXPECT_FALSE(DiagramCreation::colorBackgroundObject.empty()) << "the board is built from the fresh copy";
    // The edit makes the working copy differ from the shipped file; without it, a second copy on
    // reopening would go unnoticed.
    writeLevel(0, 0, {"", "1,2", "1,2"});
    const std::string edited = readAll(copy);
    openGame(0, 0);
    EXPECT_EQ(readAll(copy), edited);
}

TEST_F(MoveJSONTest, RefusesANameThatIsAPath) {
    SceneObject* holder = engine->createObject("Holder");
    auto& mover = holder->addComponent<MoveJSON>();
    const std::size_t before = Log::count();
    mover.moveJSONData("../data.json");
    // Looks for the temporary name beside the data directory, so even a copy that was started and
    // not finished would show.
    EXPECT_FALSE(std::filesystem::exists(dataDir.parent_path() / "data.json.tmp"));
    bool said = false;
    // Other lines may be logged as well; one error with this text is enough.
    for (const LogLine& l : Log::lines(before)) said |= l.level == LogLevel::Error && l.text.find("not a file name") != std::string::npos;
    EXPECT_TRUE(said);
}

TEST_F(MoveJSONTest, RefusesAFolderOfTheAssetsAndWritesNothing) {
    SceneObject* holder = engine->createObject("Holder");
    auto& mover = holder->addComponent<MoveJSON>();
    const std::size_t before = Log::count();
    // This is a plain name with no path in it, so the refusal has to come from what the name
    // refers to in the assets.
    mover.moveJSONData("scenes");
    EXPECT_FALSE(std::filesystem::exists(dataDir / "scenes"));
    EXPECT_FALSE(std::filesystem::exists(dataDir / "scenes.tmp"));
    bool said = false;
    for (const LogLine& l : Log::lines(before)) said |= l.level == LogLevel::Error && l.text.find("is a folder") != std::string::npos;
    EXPECT_TRUE(said);
}

// A temporary name planted in the data directory is never written through: the file it
// points to stays as it was, and the working copy is a real file with the shipped bytes.
TEST_F(MoveJSONTest, ThePlantedTemporaryNameIsNotFollowed) {
    // The target lies next to the data directory and carries its name, which keeps it apart from
    // files of other data directories.
    const auto outside = dataDir.parent_path() / (dataDir.filename().string() + "-outside");
    std::ofstream(outside) << "keep me";
    // The link has to exist before the game opens, since opening makes the copy. Writing through
    // it would replace "keep me".
    std::filesystem::create_symlink(outside, dataDir / "data.json.tmp");
    openGame(0, 0);
    EXPECT_EQ(readAll(outside), "keep me");
    EXPECT_FALSE(std::filesystem::is_symlink(dataDir / "data.json"));
    EXPECT_EQ(readAll(dataDir / "data.json"), readAll(assetsDir() / "data.json"));
    // symlink_status looks at the link itself. A plain exists() would follow it and miss a link
    // whose target is gone.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(dataDir / "data.json.tmp")));
    // The file lies outside the data directory, so the test removes it itself.
    std::filesystem::remove(outside);
}

// One broken working copy: name becomes the test's suffix, text is the file's whole content, and
// says is the reason expected right after the path in the error line.
struct CorruptCopyCase {
    const char* name;
    std::string text;
    const char* says;
};

class CorruptWorkingCopy : public GameFixture, public ::testing::WithParamInterface<CorruptCopyCase> {};

// A working copy that cannot be level data at all is kept aside and the shipped one put in
// its place, with one error line, and the level plays from it at once.
TEST_P(CorruptWorkingCopy, IsSetAsideAndTheBundledCopyTakesItsPlace) {
    const CorruptCopyCase& c = GetParam();
    std::ofstream(dataDir / "data.json") << c.text;
    const std::size_t before = Log::count();
    // No test data is written for this level, so a board here can come only from the bundled copy.
    openGame(2, 5);
    std::vector<std::string> errors;
    for (const LogLine& l : Log::lines(before))
        if (l.level == LogLevel::Error) errors.push_back(l.text);
    ASSERT_EQ(errors.size(), 1u) << errors.front();
    EXPECT_THAT(errors[0], ::testing::HasSubstr((dataDir / "data.json").string() + ": " + c.says));
    // MatchesRegex has to match the whole line, so the leading .* takes in the path and the
    // reason, and nothing may follow the last word.
    EXPECT_THAT(errors[0], ::testing::MatchesRegex(".*; set aside as data\\.json\\.corrupt-[0-9]{8}T[0-9]{6}Z and replaced by the bundled copy"));
    std::smatch aside;
    // The time stamp is not known beforehand, so the name of the kept file is read out of the
    // message.
    ASSERT_TRUE(std::regex_search(errors[0], aside, std::regex("data\\.json\\.corrupt-[0-9T]+Z")));
    const std::string asideName = aside.str();
    // The bytes set aside must equal the broken input, even where that input is empty.
    EXPECT_EQ(readAll(dataDir / asideName), c.text);
    EXPECT_EQ(readAll(dataDir / "data.json"), readAll(assetsDir() / "data.json"));
    EXPECT_FALSE(DiagramCreation::colorBackgroundObject.empty()) << "the level is built from the bundled copy";
}

// The first three texts fail as JSON; the last three parse but have the wrong shape. In
// NestedTooDeep, 300 brackets open on one line, and the 257th is the first beyond 256 levels,
// hence column 257.
INSTANTIATE_TEST_SUITE_P(
    Copies, CorruptWorkingCopy,
    ::testing::Values(CorruptCopyCase{"OneBrace", "{", "the text ends before an array or object is closed"},
                      CorruptCopyCase{"Empty", "", "no JSON value"},
                      CorruptCopyCase{"NestedTooDeep", std::string(300, '[') + std::string(300, ']'),
                                      "line 1, column 257: nested deeper than 256 levels"},
                      CorruptCopyCase{"AnArray", "[1]", "the top level is an array, not an object"},
                      CorruptCopyCase{"NoQuests", R"({"Levels": []})", "there is no \"Quest\" array"},
                      CorruptCopyCase{"QuestsNotAnArray", R"({"Quest": {}})", "\"Quest\" is an object, not an array"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MoveJSONTest, ListingNamesEveryPieceCellOnce) {
    nlohmann::json data;
    for (int q = 0; q < 10; ++q)
        for (int l = 0; l < 30; ++l) data["Quest"][q]["Level"][l]["Data"] = {"", "1", "1"};
    data["Quest"][0]["Level"][0]["Data"] = {"", "4,7,8,9", "7,8-9-04"};
    data["Quest"][0]["Level"][1]["Data"] = {"", "07,8", "07,8"};
    std::ofstream(dataDir / "data.json") << data.dump();
    SceneObject* holder = engine->createObject("Holder");
    holder->addComponent<TestingJson>();
    const std::size_t before = Log::count();
    engine->step();
    std::vector<std::string> lines;
    for (const LogLine& l : Log::lines(before))
        if (l.text.rfind("Quest ", 0) == 0) lines.push_back(l.text);
    ASSERT_EQ(lines.size(), 3u + 2u + 298u);
    EXPECT_EQ(lines[0], "Quest 0 Level 0 Option 0 BlockNumber 7");
    EXPECT_EQ(lines[1], "Quest 0 Level 0 Option 0 BlockNumber 8");
    EXPECT_EQ(lines[2], "Quest 0 Level 0 Option 1 BlockNumber 9");
    EXPECT_EQ(lines[3], "Quest 0 Level 1 Option 0 BlockNumber 07") << "the cell text as written";
    EXPECT_EQ(lines[4], "Quest 0 Level 1 Option 0 BlockNumber 8");
    EXPECT_EQ(lines[5], "Quest 0 Level 2 Option 0 BlockNumber 1") << "04 does not match 4: texts are compared exactly";
}

} // namespace
} // namespace tessavel::test
