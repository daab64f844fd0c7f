// A player's own pictures through the drive protocol, as a player meets them: pictures named
// with --import (a good one and a text file named .png) open My pictures with one row; a
// level of the picture is played on the game screen to its panel, and Next records it under
// the picture's own keys (no key of the 300 levels is written); the level list button goes
// back to My pictures, which shows the progress; a file dropped on the home screen opens My
// pictures with it; Remove asks, then deletes the picture's files.

#include "tests/e2e/game/DriveClient.h"

#include "engine/assets/Picture.h"
#include "game/board/levelfile/LevelFile.h"
#include "game/board/levelfile/LevelGenerator.h"
#include "game/mypics/PictureImport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace tessavel::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A small landscape: sky over grass with a sun, so a screenshot shows which way is up.
std::vector<std::uint8_t> landscapePng(int width, int height, Rgba8 sky) {
    Picture picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int dx = x - width * 3 / 4, dy = y - height / 4;
            Rgba8 c = y < height * 3 / 5 ? sky : Rgba8{70, 150, 60, 255};
            if (dx * dx + dy * dy < height * height / 100) c = {250, 215, 70, 255};
            picture.setPixel(x, y, c);
        }
    std::string error;
    return picture.encodePng(error);
}

class MyPicturesE2E : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("tessavel-mypics-e2e-" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        std::ofstream(dir_ / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return dir_ / name;
    }
    std::vector<std::string> args(std::vector<std::string> more) const {
        const fs::path build = TESSAVEL_BUILD_DIR;
        std::vector<std::string> a{(build / "tessavel").string(), "--headless", "--drive", "--data-dir", (dir_ / "data").string(),
                                   "--assets", (build / "assets").string(), "--seed", "5"};
        a.insert(a.end(), more.begin(), more.end());
        return a;
    }
    static json position(DriveClient& game, const std::string& path) {
        return game.ok({{"cmd", "get"}, {"path", path}})["object"]["position"];
    }
    static std::string text(DriveClient& game, const std::string& path) {
        return game.ok({{"cmd", "get"}, {"path", path}})["object"]["text"].get<std::string>();
    }
    static std::vector<std::string> logSince(DriveClient& game, int since) {
        std::vector<std::string> lines;
        const json answer = game.ok({{"cmd", "log"}, {"since", since}});
        for (const json& line : answer["lines"]) lines.push_back(line["text"]);
        return lines;
    }

    // Drags each piece to the mean of its board cells, as the playthrough does, and waits for the panel.
    static void solve(DriveClient& game, const LevelTexts& level) {
        const std::vector<std::string_view> pieces = splitList(level.pieces, '-');
        for (std::size_t k = 0; k < pieces.size(); ++k) {
            std::vector<int> cells;
            for (std::string_view part : splitList(pieces[k], ',')) cells.push_back(*parseCellNumber(part));
            const std::string piece = "Canvas/ColorTray/" + std::string(k < 4 ? "Row0" : "Row1") + "/Slot" + std::to_string(k) + "/Piece";
            const json from = position(game, piece + "/ColorBlock" + std::to_string(cells.front()));
            double tx = 0, ty = 0;
            for (int c : cells) {
                const json p = position(game, "Canvas/Diagram/#" + std::to_string(c - 1));
                tx += p[0].get<double>() / static_cast<double>(cells.size());
                ty += p[1].get<double>() / static_cast<double>(cells.size());
            }
            game.ok({{"cmd", "drag"}, {"from", {from[0], from[1]}}, {"to", {tx, ty}}, {"steps", 6}});
            ASSERT_TRUE(game.ok({{"cmd", "get"}, {"path", piece}, {"component", "Compare"}})["fields"]["Replace"].get<bool>())
                << "piece " << k << " was not accepted";
        }
        game.ok({{"cmd", "wait"}, {"seconds", 3.2}});
        ASSERT_TRUE(game.ok({{"cmd", "get"}, {"path", "UiCanvas/Panel"}})["object"]["activeInHierarchy"].get<bool>());
    }

    fs::path dir_;
};

TEST_F(MyPicturesE2E, ImportPlayToThePanelAndRemove) {
    const std::vector<std::uint8_t> png = landscapePng(900, 600, {90, 160, 230, 255});
    const std::string id = [&] {
        char hex[17];
        std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(fingerprintOf(png)));
        return std::string(hex);
    }();
    const std::vector<LevelTexts> levels = generatePictureLevels(fingerprintOf(png));
    const std::string notes = "not a picture at all\n";
    DriveClient game(args({"--import", write("garden.png", png).string(), "--import",
                           write("notes.png", std::vector<std::uint8_t>(notes.begin(), notes.end())).string()}));

    game.ok({{"cmd", "step"}, {"frames", 3}});
    EXPECT_EQ(game.ok({{"cmd", "scene"}})["name"], "MyPictures");
    const std::vector<std::string> log = logSince(game, 0);
    EXPECT_NE(std::find(log.begin(), log.end(), "my pictures: added " + (dir_ / "garden.png").string() + " as " + id), log.end())
        << "the good picture is added";
    EXPECT_NE(std::find_if(log.begin(), log.end(), [](const std::string& l) {
                  return l.find("notes.png: not a PNG, JPEG or WebP file; nothing is stored") != std::string::npos;
              }), log.end()) << "the text file is refused";
    EXPECT_EQ(std::count(log.begin(), log.end(), "There is no toast object in the scene."), 0) << "the player is told";
    EXPECT_EQ(game.ok({{"cmd", "find"}, {"component", "MyPictureRow"}})["paths"],
              json::array({"Canvas/PictureScroll/pictureList/Picture0"}));
    EXPECT_FALSE(game.ok({{"cmd", "get"}, {"path", "Canvas/EmptyNote"}})["object"]["active"].get<bool>());
    EXPECT_EQ(text(game, "Canvas/PictureScroll/pictureList/Picture0/Progress"), "0 of 5 solved");

    // The first level, on the game screen, with the picture's own cut and picture.
    EXPECT_EQ(game.ok({{"cmd", "click"}, {"path", "Canvas/PictureScroll/pictureList/Picture0/Level0"}})["hit"],
              "Canvas/PictureScroll/pictureList/Picture0/Level0");
    game.ok({{"cmd", "step"}, {"frames", 30}});
    ASSERT_EQ(game.ok({{"cmd", "scene"}})["name"], "Game");
    solve(game, levels[0]);
    EXPECT_EQ(game.ok({{"cmd", "get"}, {"path", "UiCanvas/Panel/Card/Frame/Picture"}})["object"]["sprite"], "MyPictures/" + id);
    EXPECT_EQ(text(game, "UiCanvas/Panel/Card/Percentage"), "20.0%");
    EXPECT_EQ(text(game, "UiCanvas/Panel/Card/Caption"), "Picture progress");

    game.ok({{"cmd", "click"}, {"path", "UiCanvas/Panel/Card/Next"}});
    game.ok({{"cmd", "step"}, {"frames", 30}});
    ASSERT_EQ(game.ok({{"cmd", "scene"}})["name"], "Game");
    EXPECT_EQ(game.ok({{"cmd", "get"}, {"path", "Canvas/TopBar/LevelBadge"}})["object"]["sprite"], "Numbers#2");
    const json values = game.ok({{"cmd", "prefs"}})["values"];
    EXPECT_EQ(values.value("MyPictures." + id + ".solved0", json()), 1);
    EXPECT_EQ(values.value("MyPictures." + id + ".level", json()), 1);
    for (const char* key : {"Solved00", "solvedLevel0", "levelNumber", "levelNumber0", "questType"})
        EXPECT_FALSE(values.contains(key)) << key << " belongs to the 300 levels";

    // Back to the list it came from, which shows the progress.
    game.ok({{"cmd", "click"}, {"path", "Canvas/TopBar/LevelsButton"}});
    game.ok({{"cmd", "step"}, {"frames", 10}});
    ASSERT_EQ(game.ok({{"cmd", "scene"}})["name"], "MyPictures");
    EXPECT_EQ(text(game, "Canvas/PictureScroll/pictureList/Picture0/Progress"), "1 of 5 solved");

    // A picture dropped on the home screen opens My pictures with it, the newest first.
    game.ok({{"cmd", "load"}, {"scene", 0}});
    game.ok({{"cmd", "drop"}, {"path", write("sea.png", landscapePng(400, 700, {40, 90, 200, 255})).string()}});
    game.ok({{"cmd", "step"}, {"frames", 3}});
    EXPECT_EQ(game.ok({{"cmd", "scene"}})["name"], "MyPictures");
    EXPECT_EQ(game.ok({{"cmd", "find"}, {"component", "MyPictureRow"}})["paths"].size(), 2u);
    EXPECT_EQ(text(game, "Canvas/PictureScroll/pictureList/Picture1/Progress"), "1 of 5 solved");

    // Remove asks first; keeping it changes nothing, removing it deletes its files.
    game.ok({{"cmd", "click"}, {"path", "Canvas/PictureScroll/pictureList/Picture1/Remove"}});
    game.ok({{"cmd", "step"}, {"frames", 2}});
    EXPECT_TRUE(game.ok({{"cmd", "get"}, {"path", "Canvas/RemovePanel"}})["object"]["active"].get<bool>());
    game.ok({{"cmd", "click"}, {"path", "Canvas/RemovePanel/Card/KeepButton"}});
    game.ok({{"cmd", "step"}, {"frames", 2}});
    EXPECT_TRUE(fs::exists(dir_ / "data" / "pictures" / (id + ".png")));
    game.ok({{"cmd", "click"}, {"path", "Canvas/PictureScroll/pictureList/Picture1/Remove"}});
    game.ok({{"cmd", "step"}, {"frames", 2}});
    game.ok({{"cmd", "click"}, {"path", "Canvas/RemovePanel/Card/RemoveButton"}});
    game.ok({{"cmd", "step"}, {"frames", 2}});
    EXPECT_FALSE(fs::exists(dir_ / "data" / "pictures" / (id + ".png")));
    EXPECT_FALSE(fs::exists(dir_ / "data" / "pictures" / (id + ".levels.json")));
    EXPECT_EQ(game.ok({{"cmd", "find"}, {"component", "MyPictureRow"}})["paths"].size(), 1u);

    // The drive's import answers what came of it.
    const json refused = game.send({{"cmd", "import"}, {"path", (dir_ / "notes.png").string()}});
    EXPECT_FALSE(refused["ok"].get<bool>());
    EXPECT_EQ(refused["error"], "This file is not a picture (PNG, JPEG or WebP) (not a PNG, JPEG or WebP file)");
    EXPECT_EQ(game.finish(), 0);
}

} // namespace
} // namespace tessavel
