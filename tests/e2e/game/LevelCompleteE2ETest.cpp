// A finished level keeps, however the game ends: quest 0 level 0 played to its panel
// through the drive protocol, then the game quits, or is killed, while the panel shows and
// before any of its buttons is pressed. Started again on the same data directory, the
// level is solved: in the store and in the quest screen's count.

#include "tests/e2e/game/DriveClient.h"

#include "game/board/levelfile/LevelFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace tessavel::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

enum class Ending { Quit, Kill };

class LevelCompleteE2E : public ::testing::TestWithParam<Ending> {
protected:
    void SetUp() override {
        dataDir_ = fs::temp_directory_path() / ("tessavel-complete-e2e-" + std::to_string(getpid()));
        fs::remove_all(dataDir_);
    }
    void TearDown() override { fs::remove_all(dataDir_); }

    std::vector<std::string> args(const char* scene) const {
        const fs::path build = TESSAVEL_BUILD_DIR;
        return {(build / "tessavel").string(), "--headless", "--drive", "--data-dir", dataDir_.string(),
                "--assets", (build / "assets").string(), "--scene", scene};
    }
    static json position(DriveClient& game, const std::string& path) {
        return game.ok({{"cmd", "get"}, {"path", path}})["object"]["position"];
    }
    // Drags every piece of quest 0 level 0 by its first cell onto the mean of its cells.
    static void placeEveryPiece(DriveClient& game) {
        LevelFileContents contents = readLevelFile(fs::path(TESSAVEL_BUILD_DIR) / "assets" / "data.json");
        ASSERT_TRUE(contents.faults.empty());
        const std::vector<std::string_view> pieces = splitList(contents.quests[0][0]->pieces, '-');
        for (std::size_t k = 0; k < pieces.size(); ++k) {
            const std::string piece = "Canvas/ColorTray/" + std::string(k < 4 ? "Row0" : "Row1") + "/Slot" + std::to_string(k) + "/Piece";
            std::vector<int> cells;
            for (std::string_view c : splitList(pieces[k], ',')) cells.push_back(*parseCellNumber(c));
            const json from = position(game, piece + "/ColorBlock" + std::to_string(cells.front()));
            double x = 0, y = 0;
            for (int c : cells) {
                const json p = position(game, "Canvas/Diagram/#" + std::to_string(c - 1));
                x += p[0].get<double>() / static_cast<double>(cells.size());
                y += p[1].get<double>() / static_cast<double>(cells.size());
            }
            game.ok({{"cmd", "drag"}, {"from", {from[0], from[1]}}, {"to", {x, y}}, {"steps", 6}});
        }
    }

    fs::path dataDir_;
};

TEST_P(LevelCompleteE2E, TheSolveKeepsWhenTheGameEndsOnThePanel) {
    {
        DriveClient game(args("3"));
        game.ok({{"cmd", "wait"}, {"seconds", 0.5}});
        placeEveryPiece(game);
        game.ok({{"cmd", "wait"}, {"seconds", 3.5}});
        ASSERT_TRUE(game.ok({{"cmd", "get"}, {"path", "UiCanvas/Panel"}})["object"]["activeInHierarchy"].get<bool>());
        const json flushed = game.ok({{"cmd", "prefs"}})["flushed"];
        EXPECT_EQ(flushed.value("Solved00", json()), 1) << "on disk before any button: " << flushed;
        EXPECT_EQ(flushed.value("solvedLevel0", json()), 1);
        if (GetParam() == Ending::Quit) {
            game.ok({{"cmd", "quit"}});
            EXPECT_EQ(game.finish(), 0);
        }
        // Ending::Kill: the client kills the game (SIGKILL) as it goes out of scope.
    }
    DriveClient again(args("1"));
    again.ok({{"cmd", "step"}, {"frames", 2}});
    const json values = again.ok({{"cmd", "prefs"}})["values"];
    EXPECT_EQ(values.value("Solved00", json()), 1);
    EXPECT_EQ(values.value("solvedLevel0", json()), 1) << "counted once";
    EXPECT_EQ(again.ok({{"cmd", "get"}, {"path", "Canvas/Quests/Quest0/Solved"}})["object"]["text"], "1")
        << "the quest screen counts it";
}

INSTANTIATE_TEST_SUITE_P(Endings, LevelCompleteE2E, ::testing::Values(Ending::Quit, Ending::Kill),
                         [](const auto& info) { return info.param == Ending::Quit ? "Quit" : "Kill"; });

} // namespace
} // namespace tessavel::test
