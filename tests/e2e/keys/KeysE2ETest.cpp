// The game played by keys alone through the drive protocol: from the home screen (with its
// rate prompt up) to quest 0 level 0, both pieces lifted with Tab, moved with the arrows to
// their places and dropped with Enter, the panel opened and its Next pressed. The drive reads
// where things are, as a player looks at the screen; every action is a key.

#include "tests/e2e/game/DriveClient.h"

#include "game/board/levelfile/LevelFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

namespace tessavel::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class KeysE2E : public ::testing::Test {
protected:
    void SetUp() override {
        dataDir_ = fs::temp_directory_path() / ("tessavel-keys-e2e-" + std::to_string(getpid()));
        fs::remove_all(dataDir_);
    }
    void TearDown() override { fs::remove_all(dataDir_); }

    std::vector<std::string> args() const {
        const fs::path build = TESSAVEL_BUILD_DIR;
        // Seed 1 opens the home screen with the rate prompt over it.
        return {(build / "tessavel").string(), "--headless", "--drive", "--data-dir", dataDir_.string(), "--assets",
                (build / "assets").string(), "--seed", "1"};
    }
    static json key(DriveClient& game, const char* name) { return game.ok({{"cmd", "key"}, {"key", name}})["focus"]; }
    static std::string sceneName(DriveClient& game) { return game.ok({{"cmd", "scene"}})["name"]; }
    static json position(DriveClient& game, const std::string& path) {
        return game.ok({{"cmd", "get"}, {"path", path}})["object"]["position"];
    }
    // Enter on the focus, then the frames in which the load it asks for takes effect.
    static void pressAndLoad(DriveClient& game, const std::string& expectScene) {
        key(game, "enter");
        game.ok({{"cmd", "step"}, {"frames", 3}});
        ASSERT_EQ(sceneName(game), expectScene);
    }

    fs::path dataDir_;
};

TEST_F(KeysE2E, QuestZeroLevelZeroToItsPanelAndOnByKeysAlone) {
    DriveClient game(args());
    game.ok({{"cmd", "step"}, {"frames", 2}});
    ASSERT_EQ(sceneName(game), "Home");

    // The first key only shows the ring, and under the prompt only the prompt's buttons count.
    const json first = key(game, "down");
    ASSERT_TRUE(first.is_string());
    EXPECT_EQ(first.get<std::string>().rfind("Canvas/RatePanel/", 0), 0u) << first;
    EXPECT_EQ(key(game, "up"), "Canvas/RatePanel/Card/CloseButton");
    EXPECT_EQ(key(game, "enter"), "Canvas/Play") << "the prompt closed and the ring went to the first button";
    ASSERT_FALSE(game.ok({{"cmd", "get"}, {"path", "Canvas/RatePanel"}})["object"]["active"].get<bool>());
    pressAndLoad(game, "Quests");

    // The ring comes along to each screen, on its first button (the back button, top left).
    EXPECT_EQ(key(game, "down"), "Canvas/Quests/Quest0");
    pressAndLoad(game, "Levels");
    EXPECT_EQ(key(game, "down"), "Canvas/LevelScroll/levelList/Level0");
    pressAndLoad(game, "Game");
    json values = game.ok({{"cmd", "prefs"}})["values"];
    ASSERT_EQ(values["questType"], 0);
    ASSERT_EQ(values["levelNumber"], 0);

    // Tab goes along the top bar's buttons to the pieces and lifts them in turn (after a drop,
    // the next one still in the tray); each goes to its place by arrows and drops with Enter.
    game.ok({{"cmd", "wait"}, {"seconds", 0.5}});
    LevelFileContents contents = readLevelFile(fs::path(TESSAVEL_BUILD_DIR) / "assets" / "data.json");
    ASSERT_TRUE(contents.faults.empty());
    const LevelTexts& level = *contents.quests[0][0];
    const std::vector<std::string_view> pieces = splitList(level.pieces, '-');
    ASSERT_EQ(pieces.size(), 2u);
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        const std::string piece = "Canvas/ColorTray/Row0/Slot" + std::to_string(k) + "/Piece";
        json focused = key(game, "tab");
        for (int buttons = 0; k == 0 && buttons < 6 && focused != "Canvas/ColorTray"; ++buttons) {
            EXPECT_EQ(focused.get<std::string>().rfind("Canvas/TopBar/", 0), 0u) << focused;
            focused = key(game, "tab");
        }
        EXPECT_EQ(focused, "Canvas/ColorTray");
        ASSERT_EQ(game.ok({{"cmd", "get"}, {"path", "Canvas/ColorTray"}, {"component", "PieceKeys"}})["fields"]["held"], piece);
        const int cell = *parseCellNumber(splitList(pieces[k], ',').front());
        const json from = position(game, piece + "/ColorBlock" + std::to_string(cell));
        const json to = position(game, "Canvas/Diagram/#" + std::to_string(cell - 1));
        const long right = std::lround((to[0].get<double>() - from[0].get<double>()) / 88.0);
        const long down = std::lround((from[1].get<double>() - to[1].get<double>()) / 88.0);
        for (long i = 0; i < std::labs(right); ++i) key(game, right > 0 ? "right" : "left");
        for (long i = 0; i < std::labs(down); ++i) key(game, down > 0 ? "down" : "up");
        EXPECT_EQ(key(game, "enter"), nullptr) << "a drop gives the focus up";
        const json placed = game.ok({{"cmd", "get"}, {"path", piece}, {"component", "Compare"}})["fields"];
        ASSERT_TRUE(placed["Replace"].get<bool>()) << "piece " << k << " was not accepted";
    }
    game.ok({{"cmd", "wait"}, {"seconds", 3.2}});
    ASSERT_TRUE(game.ok({{"cmd", "get"}, {"path", "UiCanvas/Panel"}})["object"]["activeInHierarchy"].get<bool>());

    // The panel's buttons in a row: the level list, Replay, Next.
    EXPECT_EQ(key(game, "right"), "UiCanvas/Panel/Card/Levels");
    EXPECT_EQ(key(game, "right"), "UiCanvas/Panel/Card/Restart");
    EXPECT_EQ(key(game, "right"), "UiCanvas/Panel/Card/Next");
    pressAndLoad(game, "Game");
    values = game.ok({{"cmd", "prefs"}})["values"];
    EXPECT_EQ(values["levelNumber"], 1);
    EXPECT_EQ(values["Solved00"], 1);
    EXPECT_EQ(values["solvedLevel0"], 1);

    game.ok({{"cmd", "quit"}});
    EXPECT_EQ(game.finish(), 0);
}

} // namespace
} // namespace tessavel::test
