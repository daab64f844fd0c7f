// The Settings screen through the drive protocol, as a player uses it: found on the home
// screen and in the game screen's top bar, each control set by pointer and by key, the values
// stored and flushed on the way out, the volumes heard in the audio backend, reduced motion
// taking the particles away, and Back returning where the player came from.

#include "tests/e2e/game/DriveClient.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace tessavel::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class SettingsE2E : public ::testing::Test {
protected:
    void SetUp() override {
        dataDir_ = fs::temp_directory_path() / ("tessavel-settings-e2e-" + std::to_string(getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dataDir_);
    }
    void TearDown() override { fs::remove_all(dataDir_); }

    std::vector<std::string> args() const {
        const fs::path build = TESSAVEL_BUILD_DIR;
        return {(build / "tessavel").string(), "--headless", "--drive", "--data-dir", dataDir_.string(), "--assets",
                (build / "assets").string(), "--seed", "2"};
    }
    static std::string sceneName(DriveClient& game) { return game.ok({{"cmd", "scene"}})["name"]; }
    static void press(DriveClient& game, const std::string& path) {
        ASSERT_EQ(game.ok({{"cmd", "click"}, {"path", path}})["hit"], path);
        game.ok({{"cmd", "step"}, {"frames", 3}});
    }
    static json key(DriveClient& game, const char* name) { return game.ok({{"cmd", "key"}, {"key", name}})["focus"]; }
    static float slider(DriveClient& game, const std::string& name) {
        return game.ok({{"cmd", "get"}, {"path", "Canvas/Card/" + name}, {"component", "Slider"}})["fields"]["value"].get<float>();
    }
    // The volume the audio backend plays the looping music at.
    static float musicHeard(DriveClient& game) {
        const json voices = game.ok({{"cmd", "audio"}})["voices"];
        for (const json& v : voices)
            if (v["loop"].get<bool>() && v["playing"].get<bool>()) return v["volume"].get<float>();
        ADD_FAILURE() << "no music playing";
        return -1;
    }

    fs::path dataDir_;
};

TEST_F(SettingsE2E, FromHomeEachControlIsSetStoredAndHeardThenBackGoesHome) {
    DriveClient game(args());
    game.ok({{"cmd", "step"}, {"frames", 10}});
    ASSERT_EQ(sceneName(game), "Home");
    EXPECT_EQ(game.ok({{"cmd", "find"}, {"name", "Settings"}})["paths"], json::array({"Canvas/Settings"}));
    const float full = musicHeard(game);
    press(game, "Canvas/Settings");
    ASSERT_EQ(sceneName(game), "Settings");
    EXPECT_FLOAT_EQ(slider(game, "MusicVolume"), 1.0f);

    // Music by pointer: a tap at the track's middle, then a drag to a quarter.
    const json centre = game.ok({{"cmd", "click"}, {"path", "Canvas/Card/MusicVolume"}})["position"];
    game.ok({{"cmd", "step"}, {"frames", 1}});
    EXPECT_NEAR(slider(game, "MusicVolume"), 0.5f, 0.01f);
    EXPECT_NEAR(musicHeard(game), full * 0.5f, 0.01f) << "applied at once";
    const float x = centre[0], y = centre[1];
    const float quarter = game.ok({{"cmd", "get"}, {"path", "Canvas/Card/MusicVolume"}})["object"]["size"][0].get<float>() / 4;
    game.ok({{"cmd", "drag"}, {"from", {x, y}}, {"to", {x - quarter, y}}});
    game.ok({{"cmd", "step"}, {"frames", 1}});
    EXPECT_NEAR(slider(game, "MusicVolume"), 0.25f, 0.01f);
    EXPECT_NEAR(musicHeard(game), full * 0.25f, 0.01f);

    // Effects by key: Tab to it, Left twice.
    json focus = key(game, "tab");
    for (int i = 0; i < 8 && focus != "Canvas/Card/EffectsVolume"; ++i) focus = key(game, "tab");
    ASSERT_EQ(focus, "Canvas/Card/EffectsVolume");
    key(game, "left");
    key(game, "left");
    EXPECT_NEAR(slider(game, "EffectsVolume"), 0.8f, 0.001f);

    press(game, "Canvas/Card/ReducedMotion");
    EXPECT_EQ(game.ok({{"cmd", "get"}, {"path", "Canvas/Card/ReducedMotion/Label"}})["object"]["text"], "On");
    json values = game.ok({{"cmd", "prefs"}})["values"];
    EXPECT_NEAR(values["musicLevel"].get<float>(), 0.25f, 0.01f);
    EXPECT_NEAR(values["effectsLevel"].get<float>(), 0.8f, 0.001f);
    EXPECT_EQ(values["reducedMotion"], 1);
    EXPECT_FALSE(values.contains("volume")) << "the sound switches are not touched";

    game.ok({{"cmd", "key"}, {"key", "back"}});
    game.ok({{"cmd", "step"}, {"frames", 3}});
    ASSERT_EQ(sceneName(game), "Home");
    json flushed = game.ok({{"cmd", "prefs"}})["flushed"];
    EXPECT_NEAR(flushed["musicLevel"].get<float>(), 0.25f, 0.01f) << "flushed when the screen is left";
    EXPECT_EQ(flushed["reducedMotion"], 1);
    EXPECT_NEAR(musicHeard(game), full * 0.25f, 0.01f);

    // The sound button still switches everything off and on; the level scales what it lets through.
    press(game, "Canvas/SoundText");
    EXPECT_FLOAT_EQ(musicHeard(game), 0.0f);
    press(game, "Canvas/SoundText");
    EXPECT_NEAR(musicHeard(game), full * 0.25f, 0.01f);
    game.ok({{"cmd", "quit"}});
    EXPECT_EQ(game.finish(), 0);
}

TEST_F(SettingsE2E, TabWalksTheScreenInReadingOrder) {
    DriveClient game(args());
    game.ok({{"cmd", "step"}, {"frames", 2}});
    press(game, "Canvas/Settings");
    ASSERT_EQ(sceneName(game), "Settings");
    std::vector<json> order;
    json focus = key(game, "tab"); // shows the ring on the first
    for (int i = 0; i < 5; ++i) {
        order.push_back(focus);
        focus = key(game, "tab");
    }
    EXPECT_EQ(order, (std::vector<json>{"Canvas/Back", "Canvas/Card/MusicVolume", "Canvas/Card/EffectsVolume",
                                        "Canvas/Card/ReducedMotion", "Canvas/Back"}));
    // Up and Down walk the column too; Enter on a switch flips it.
    ASSERT_EQ(focus, "Canvas/Card/MusicVolume");
    EXPECT_EQ(key(game, "down"), "Canvas/Card/EffectsVolume");
    EXPECT_EQ(key(game, "down"), "Canvas/Card/ReducedMotion");
    key(game, "enter");
    EXPECT_EQ(game.ok({{"cmd", "prefs"}})["values"]["reducedMotion"], 1);
    game.ok({{"cmd", "quit"}});
    EXPECT_EQ(game.finish(), 0);
}

TEST_F(SettingsE2E, FromTheGameScreenBackReturnsToTheSameLevelWithReducedMotion) {
    DriveClient game(args());
    game.ok({{"cmd", "step"}, {"frames", 2}});
    game.ok({{"cmd", "setpref"}, {"key", "questType"}, {"int", 1}});
    game.ok({{"cmd", "setpref"}, {"key", "levelNumber"}, {"int", 4}});
    game.ok({{"cmd", "load"}, {"scene", 3}});
    game.ok({{"cmd", "step"}, {"frames", 3}});
    ASSERT_EQ(sceneName(game), "Game");
    press(game, "Canvas/TopBar/SettingsButton");
    ASSERT_EQ(sceneName(game), "Settings");
    press(game, "Canvas/Card/ReducedMotion");
    press(game, "Canvas/Back");
    ASSERT_EQ(sceneName(game), "Game");
    json values = game.ok({{"cmd", "prefs"}})["values"];
    EXPECT_EQ(values["questType"], 1);
    EXPECT_EQ(values["levelNumber"], 4);
    EXPECT_EQ(game.ok({{"cmd", "get"}, {"path", "Canvas/TopBar/LevelBadge"}})["object"]["sprite"], "Numbers#5");

    // The completion's particles are not thrown with reduced motion on.
    game.ok({{"cmd", "call"}, {"path", "Canvas/CompleteParticle"}, {"component", "ParticleBurst"}, {"op", "Play"}});
    game.ok({{"cmd", "step"}, {"frames", 1}});
    EXPECT_EQ(game.ok({{"cmd", "find"}, {"name", "Particle"}})["paths"].size(), 0u);
    game.ok({{"cmd", "quit"}});
    EXPECT_EQ(game.finish(), 0);
}

} // namespace
} // namespace tessavel::test
