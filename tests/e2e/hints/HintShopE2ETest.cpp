// Hints as a player uses them, through the drive protocol: the hint button on the game
// screen, and the shop's video, rate and like buttons with each simulated ad network.

#include "tests/e2e/game/DriveClient.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace tessavel::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Gives each test its own data directory and the short drive calls the tests are written in.
// VideoE2E builds on it for the runs that vary the ad network.
class HintsE2E : public ::testing::Test {
protected:
    void SetUp() override {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // A parameterised test's name holds a slash, as in
        // "TheVideoButtonPaysOnlyForAWatchedVideo/Ready", which would otherwise make a nested
        // directory; it ends in "-Ready" instead.
        for (char& c : name)
            if (c == '/') c = '-';
        dataDir_ = fs::temp_directory_path() / ("tessavel-hints-e2e-" + std::to_string(getpid()) + "-" + name);
        fs::remove_all(dataDir_);
    }
    void TearDown() override { fs::remove_all(dataDir_); }

    // The program's path comes first because DriveClient starts args[0]. Every call names the same
    // data directory, so a second game in one test finds what the first stored.
    std::vector<std::string> args(const std::string& ads, int scene = 0) const {
        const fs::path build = TESSAVEL_BUILD_DIR;
        return {(build / "tessavel").string(), "--headless", "--drive", "--data-dir", dataDir_.string(), "--assets",
                (build / "assets").string(), "--seed", "2", "--ads", ads, "--scene", std::to_string(scene)};
    }
    // The hit must be the very path asked for, so a button that is covered or switched off fails
    // here. The ASSERT leaves only this helper; the calling test runs on. The two frames let the
    // press take effect before anything is read.
    static void press(DriveClient& game, const std::string& path) {
        ASSERT_EQ(game.ok({{"cmd", "click"}, {"path", path}})["hit"], path);
        game.ok({{"cmd", "step"}, {"frames", 2}});
    }
    static json object(DriveClient& game, const std::string& path) { return game.ok({{"cmd", "get"}, {"path", path}})["object"]; }
    static std::string text(DriveClient& game, const std::string& path) { return object(game, path)["text"]; }
    // Reads the count held by the running game, which the tests compare with the labels and the
    // stored prefs.
    static int hints(DriveClient& game) { return game.ok({{"cmd", "static"}, {"name", "ChangeScene.Hints"}})["value"]; }

    fs::path dataDir_;
};

TEST_F(HintsE2E, TheHintButtonShowsAPieceAndCountsDown) {
    DriveClient game(args("ready", 3));
    game.ok({{"cmd", "step"}, {"frames", 30}});
    EXPECT_EQ(text(game, "Canvas/TopBar/HintButton/HintCount/Label"), "10");
    EXPECT_TRUE(object(game, "Canvas/TopBar/HintButton/HintCount")["activeInHierarchy"]);
    press(game, "Canvas/TopBar/HintButton");
    EXPECT_EQ(text(game, "Canvas/TopBar/HintButton/HintCount/Label"), "9");
    EXPECT_EQ(hints(game), 9);
    EXPECT_EQ(game.ok({{"cmd", "static"}, {"name", "DiagramCreation.hint_index"}})["value"], 1);
    // No scene change or quit has come between the press and this read, so the press itself must
    // have stored the count.
    EXPECT_EQ(game.ok({{"cmd", "prefs"}})["values"]["Hints"], 9) << "stored at once";
    EXPECT_EQ(game.ok({{"cmd", "find"}, {"name", "Ads"}})["paths"].size(), 1u) << "the ads object exists on a start at the game";
}

// One simulated network and what the shop should do with it. Hints start at 10, so hintsAfter is
// 11 for a paid video and 10 for none.
struct VideoCase {
    const char* name;
    const char* ads;
    int hintsAfter;
    // Also steers the test: with no toast expected, a video is taken to be running and is
    // finished.
    const char* toast; // null: no toast
};

class VideoE2E : public HintsE2E, public ::testing::WithParamInterface<VideoCase> {};

TEST_P(VideoE2E, TheVideoButtonPaysOnlyForAWatchedVideo) {
    const VideoCase& c = GetParam();
    DriveClient game(args(c.ads));
    game.ok({{"cmd", "step"}, {"frames", 90}}); // the simulated network has had time to load
    press(game, "Canvas/ShopButton");
    ASSERT_EQ(text(game, "ShopCanvas/ShopPanel/Card/Total"), "Total Hints : 10");
    press(game, "ShopCanvas/ShopPanel/Card/Video");
    // The reward hangs on the video being finished, so this comes before the count is read. The
    // cases with a toast have no video to finish.
    if (!c.toast) game.ok({{"cmd", "ad"}, {"action", "finish"}});
    game.ok({{"cmd", "step"}, {"frames", 3}});
    EXPECT_EQ(hints(game), c.hintsAfter);
    EXPECT_EQ(text(game, "ShopCanvas/ShopPanel/Card/Total"), "Total Hints : " + std::to_string(c.hintsAfter));
    // The guard is needed, as comparing a std::string with a null char pointer is undefined.
    if (c.toast) {
        EXPECT_EQ(text(game, "ShopCanvas/Toast/Label"), c.toast);
    }
}

// The last argument names each case from its name field, which SetUp then sees as part of the
// test's name. "fail:no fill" keeps its space, since the game is spawned without a shell.
INSTANTIATE_TEST_SUITE_P(Networks, VideoE2E,
                         ::testing::Values(VideoCase{"Ready", "ready", 11, nullptr},
                                           VideoCase{"Failing", "fail:no fill", 10, "AD Is Not Ready Yet"},
                                           VideoCase{"NeverLoading", "never", 10, "AD Is Not Ready Yet"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HintsE2E, RateAndLikePayOnceEach) {
    {
        // This client lives in its own block, so its destructor has ended and reaped the first
        // game before the second opens the same data directory.
        DriveClient game(args("never"));
        game.ok({{"cmd", "step"}, {"frames", 2}});
        press(game, "Canvas/ShopButton");
        press(game, "ShopCanvas/ShopPanel/Card/Rate");
        EXPECT_EQ(text(game, "ShopCanvas/Toast/Label"), "2 Hints Added");
        press(game, "ShopCanvas/ShopPanel/Card/Like");
        // A plain click, because press would fail on the null hit that is wanted here.
        EXPECT_TRUE(game.ok({{"cmd", "click"}, {"path", "ShopCanvas/ShopPanel/Card/Rate"}})["hit"].is_null()) << "switched off";
        // 10 at the start, 2 for Rate and 2 for Like; the second click on Rate added nothing.
        EXPECT_EQ(hints(game), 14);
        EXPECT_FALSE(object(game, "ShopCanvas/ShopPanel/Card/Rate")["interactable"]);
        EXPECT_FALSE(object(game, "ShopCanvas/ShopPanel/Card/Like")["interactable"]);
        EXPECT_EQ(game.ok({{"cmd", "platform"}})["urls"].size(), 1u) << "the store page; off the phone no like page opens";
        game.ok({{"cmd", "quit"}});
    }
    // A new process on the same directory, so the 14 hints and the switched-off buttons can only
    // come from what was stored.
    DriveClient again(args("never"));
    again.ok({{"cmd", "step"}, {"frames", 2}});
    press(again, "Canvas/ShopButton");
    EXPECT_EQ(text(again, "ShopCanvas/ShopPanel/Card/Total"), "Total Hints : 14");
    EXPECT_FALSE(object(again, "ShopCanvas/ShopPanel/Card/Rate")["interactable"]);
    EXPECT_FALSE(object(again, "ShopCanvas/ShopPanel/Card/Like")["interactable"]);
}

} // namespace
} // namespace tessavel::test
