// The working copy of the level data, and the diagnostic listing.

#include "tests/game/GameFixture.h"

#include "game/board/MoveJSON.h"
#include "game/board/TestingJson.h"

#include <sstream>

namespace tessavel::test {
namespace {

std::string readAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

using MoveJSONTest = GameFixture;

TEST_F(MoveJSONTest, CopiesOnceAndNeverReplacesTheWorkingCopy) {
    const auto copy = dataDir / "data.json";
    ASSERT_FALSE(std::filesystem::exists(copy));
    openGame(0, 0);
    EXPECT_EQ(readAll(copy), readAll(assetsDir() / "data.json"));
    EXPECT_FALSE(DiagramCreation::colorBackgroundObject.empty()) << "the board is built from the fresh copy";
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
    EXPECT_FALSE(std::filesystem::exists(dataDir.parent_path() / "data.json.tmp"));
    bool said = false;
    for (const LogLine& l : Log::lines(before)) said |= l.level == LogLevel::Error && l.text.find("not a file name") != std::string::npos;
    EXPECT_TRUE(said);
}

TEST_F(MoveJSONTest, ListingNamesEveryPieceCellOnce) {
    nlohmann::json data;
    for (int q = 0; q < 10; ++q)
        for (int l = 0; l < 30; ++l) data["Quest"][q]["Level"][l]["Data"] = {"", "1", "1"};
    data["Quest"][0]["Level"][0]["Data"] = {"", "4,7,8,9", "7,8-9-04"};
    std::ofstream(dataDir / "data.json") << data.dump();
    SceneObject* holder = engine->createObject("Holder");
    holder->addComponent<TestingJson>();
    const std::size_t before = Log::count();
    engine->step();
    std::vector<std::string> lines;
    for (const LogLine& l : Log::lines(before))
        if (l.text.rfind("Quest ", 0) == 0) lines.push_back(l.text);
    ASSERT_EQ(lines.size(), 3u + 299u);
    EXPECT_EQ(lines[0], "Quest 0 Level 0 Option 0 BlockNumber 7");
    EXPECT_EQ(lines[1], "Quest 0 Level 0 Option 0 BlockNumber 8");
    EXPECT_EQ(lines[2], "Quest 0 Level 0 Option 1 BlockNumber 9");
    EXPECT_EQ(lines[3], "Quest 0 Level 1 Option 0 BlockNumber 1") << "04 does not match 4: texts are compared exactly";
}

} // namespace
} // namespace tessavel::test
