// The screens around the game through the drive protocol, as a player goes through them:
// from the home screen to a quest, a level and the game screen on that level; and the back
// key, which quits on the home screen only.

#include "tests/e2e/game/DriveClient.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace tessavel::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Starts the built game headless for each test and steers it with JSON commands sent through
// DriveClient. A click that changes the scene, or a back key, is followed by a step command, and
// its effect is then read back from the scene name, the preferences, an object or the platform's
// record. Each test has a data directory of its own, so preferences saved by one run cannot decide
// where another starts, and ends by sending quit and expecting finish to give 0.
class NavigationE2E : public ::testing::Test {
protected:
    void SetUp() override {
        dataDir_ = fs::temp_directory_path() / ("tessavel-nav-e2e-" + std::to_string(getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was killed never reached TearDown, and a later one may get the same process
        // id.
        fs::remove_all(dataDir_);
    }
    void TearDown() override { fs::remove_all(dataDir_); }

    std::vector<std::string> args() const {
        const fs::path build = TESSAVEL_BUILD_DIR;
        return {(build / "tessavel").string(), "--headless", "--drive", "--data-dir", dataDir_.string(), "--assets",
                (build / "assets").string(), "--seed", "2"};
    }
    static std::string sceneName(DriveClient& game) { return game.ok({{"cmd", "scene"}})["name"]; }
    // Clicks a button and runs the frames in which the load it asks for takes effect.
    static void press(DriveClient& game, const std::string& path) {
        json hit = game.ok({{"cmd", "click"}, {"path", path}});
        // A failed ASSERT leaves press but not the test that called it; the scene check after each
        // press is what stops the test.
        ASSERT_EQ(hit["hit"], path);
        game.ok({{"cmd", "step"}, {"frames", 3}});
    }

    fs::path dataDir_;
};

TEST_F(NavigationE2E, FromTheHomeScreenToLevel5OfQuest2) {
    DriveClient game(args());
    game.ok({{"cmd", "step"}, {"frames", 2}});
    ASSERT_EQ(sceneName(game), "Home");
    press(game, "Canvas/Play");
    ASSERT_EQ(sceneName(game), "Quests");
    press(game, "Canvas/Quests/Quest2");
    ASSERT_EQ(sceneName(game), "Levels");
    // The quest gives the folder, and the level gives the two-digit file name.
    EXPECT_EQ(game.ok({{"cmd", "get"}, {"path", "Canvas/LevelScroll/levelList/Level5/Picture/Thumbnail"}})["object"]["sprite"],
              "Diagrams/2/05");
    press(game, "Canvas/LevelScroll/levelList/Level5");
    ASSERT_EQ(sceneName(game), "Game");

    json values = game.ok({{"cmd", "prefs"}})["values"];
    EXPECT_EQ(values["questType"], 2);
    EXPECT_EQ(values["levelNumber"], 5);
    // Level 5 shows sprite 6 of the sheet, one above the level number.
    EXPECT_EQ(game.ok({{"cmd", "get"}, {"path", "Canvas/TopBar/LevelBadge"}})["object"]["sprite"], "Numbers#6");

    game.ok({{"cmd", "key"}, {"key", "back"}});
    game.ok({{"cmd", "step"}, {"frames", 1}});
    // Read before the quit command goes out, so that command cannot be what set the flag.
    EXPECT_FALSE(game.ok({{"cmd", "platform"}})["quit"].get<bool>()) << "the back key does not quit the game screen";
    game.ok({{"cmd", "quit"}});
    EXPECT_EQ(game.finish(), 0);
}

TEST_F(NavigationE2E, TheBackKeyQuitsOnTheHomeScreen) {
    DriveClient game(args());
    game.ok({{"cmd", "step"}, {"frames", 2}});
    ASSERT_EQ(sceneName(game), "Home");
    game.ok({{"cmd", "key"}, {"key", "back"}});
    game.ok({{"cmd", "step"}, {"frames", 1}});
    EXPECT_TRUE(game.ok({{"cmd", "platform"}})["quit"].get<bool>());
    game.ok({{"cmd", "quit"}});
    EXPECT_EQ(game.finish(), 0);
}

TEST_F(NavigationE2E, TheHomeScreensLinksReachThePlatform) {
    DriveClient game(args());
    game.ok({{"cmd", "step"}, {"frames", 2}});
    game.ok({{"cmd", "click"}, {"path", "Canvas/PrivacyPolicy"}});
    game.ok({{"cmd", "click"}, {"path", "Canvas/TermsOfUse"}});
    json urls = game.ok({{"cmd", "platform"}})["urls"];
    ASSERT_EQ(urls.size(), 2u);
    // rfind from position 0 matches at the very start or not at all, so this is a starts-with
    // test.
    EXPECT_EQ(urls[0].get<std::string>().rfind("https://", 0), 0u);
    EXPECT_EQ(urls[1].get<std::string>().rfind("https://", 0), 0u);
    game.ok({{"cmd", "quit"}});
    EXPECT_EQ(game.finish(), 0);
}

} // namespace
} // namespace tessavel::test
