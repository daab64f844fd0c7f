// The whole game played through the drive protocol: every one of the 300 levels, from a
// fresh data directory, as a player would: press on a cell of each piece and drag it to
// the piece's place (the mean of its board cells), wait for the panel, check the quest
// percentage and press Next. On level 29 of a quest it checks the last-level panel, presses
// Home (which records the solve) and opens the next quest as the quest and level screens
// do. At the end every level is solved in the store.

#include "tests/e2e/game/DriveClient.h"

#include "game/board/levelfile/LevelFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

namespace tessavel::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Splits a piece's comma list into its cell numbers in the order written, so front() is the first
// cell named. Each part must parse as a cell number; the texts come from a level file that SetUp
// found free of faults.
std::vector<int> cellsOf(std::string_view text) {
    std::vector<int> cells;
    for (std::string_view part : splitList(text, ',')) cells.push_back(*parseCellNumber(part));
    return cells;
}

// solvedBefore counts the quest's levels solved before this one: 0 gives "3.3%", 14 gives "50.0%"
// and 29 gives "100.0%". The division is done in float and widened only for printing.
std::string percentText(int solvedBefore) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f%%", static_cast<double>(static_cast<float>(solvedBefore + 1) / 30.0f * 100.0f));
    return buffer;
}

class Playthrough : public ::testing::Test {
protected:
    void SetUp() override {
        dataDir_ = fs::temp_directory_path() / ("tessavel-playthrough-" + std::to_string(getpid()));
        // A directory left under the same process id would bring old solves into the percentages,
        // which must start from none.
        fs::remove_all(dataDir_);
        LevelFileContents contents = readLevelFile(fs::path(TESSAVEL_SOURCE_DIR) / "assets" / "data.json");
        // A fatal failure in SetUp keeps the test body from running, so the solver never indexes
        // an unfilled levels_.
        ASSERT_TRUE(contents.faults.empty());
        levels_ = std::move(contents.quests);
    }
    void TearDown() override { fs::remove_all(dataDir_); }

    json position(DriveClient& game, const std::string& path) {
        return game.ok({{"cmd", "get"}, {"path", path}})["object"]["position"];
    }

    // Plays the loaded level to its panel.
    void solveLevel(DriveClient& game, int quest, int level) {
        const LevelTexts& texts = *levels_[static_cast<std::size_t>(quest)][static_cast<std::size_t>(level)];
        std::vector<std::string_view> pieces = splitList(texts.pieces, '-');
        for (std::size_t k = 0; k < pieces.size(); ++k) {
            std::vector<int> cells = cellsOf(pieces[k]);
            // Slots are numbered on across the rows: piece 3 is Row0/Slot3 and piece 4 is
            // Row1/Slot4.
            const std::string row = k < 4 ? "Row0" : "Row1";
            const std::string piece = "Canvas/ColorTray/" + row + "/Slot" + std::to_string(k) + "/Piece";
            // The press goes on a block, as the mean of a bent piece's cells can fall outside the
            // piece.
            json from = position(game, piece + "/ColorBlock" + std::to_string(cells.front()));
            double tx = 0, ty = 0;
            for (int c : cells) {
                // Cells count from 1 in the level text and from 0 in the board's names, so cell 1
                // is "#0".
                json p = position(game, "Canvas/Diagram/#" + std::to_string(c - 1));
                tx += p[0].get<double>();
                ty += p[1].get<double>();
            }
            tx /= static_cast<double>(cells.size());
            ty /= static_cast<double>(cells.size());
            game.ok({{"cmd", "drag"}, {"from", {from[0], from[1]}}, {"to", {tx, ty}}, {"steps", 6}});
            json placed = game.ok({{"cmd", "get"}, {"path", piece}, {"component", "Compare"}});
            // Checked after each drag, so a refused piece is named here instead of showing up
            // later as a missing panel.
            ASSERT_TRUE(placed["fields"]["Replace"].get<bool>())
                << "quest " << quest << " level " << level << " piece " << k << " was not accepted";
        }
        game.ok({{"cmd", "wait"}, {"seconds", 3.2}});
        json panel = game.ok({{"cmd", "get"}, {"path", "UiCanvas/Panel"}});
        ASSERT_TRUE(panel["object"]["activeInHierarchy"].get<bool>()) << "no panel on quest " << quest << " level " << level;
    }

    fs::path dataDir_;
    std::vector<std::vector<std::optional<LevelTexts>>> levels_;
};

TEST_F(Playthrough, EveryLevelOfEveryQuest) {
    const fs::path build = TESSAVEL_BUILD_DIR;
    // One process plays the whole run, so each level starts from what the one before left in the
    // game and its prefs.
    DriveClient game({(build / "tessavel").string(), "--headless", "--drive", "--scene", "3", "--data-dir", dataDir_.string(),
                      "--assets", (build / "assets").string(), "--seed", "7"});
    for (int quest = 0; quest < 10; ++quest) {
        for (int level = 0; level < 30; ++level) {
            json scene = game.ok({{"cmd", "scene"}});
            ASSERT_EQ(scene["name"], "Game");
            game.ok({{"cmd", "step"}, {"frames", 2}});
            solveLevel(game, quest, level);
            // An ASSERT in solveLevel returns from that helper alone; without this check the loop
            // would go on from an unsolved level.
            if (HasFatalFailure()) return;
            json label = game.ok({{"cmd", "get"}, {"path", "UiCanvas/Panel/Card/Percentage"}});
            // Levels are solved in order from none, so the level's index is also the number solved
            // before it: level 2 expects "10.0%".
            EXPECT_EQ(label["object"]["text"], percentText(level)) << "quest " << quest << " level " << level;
            if (level < 29) {
                json hit = game.ok({{"cmd", "click"}, {"path", "UiCanvas/Panel/Card/Next"}});
                // A click that lands on nothing can still answer ok, with a null hit, so the hit
                // is checked apart.
                ASSERT_FALSE(hit["hit"].is_null());
                game.ok({{"cmd", "step"}, {"frames", 1}});
            } else {
                EXPECT_FALSE(game.ok({{"cmd", "get"}, {"path", "UiCanvas/Panel/Card/Next"}})["object"]["active"].get<bool>());
                EXPECT_TRUE(game.ok({{"cmd", "get"}, {"path", "UiCanvas/Panel/Card/Home"}})["object"]["active"].get<bool>());
                json restart = game.ok({{"cmd", "get"}, {"path", "UiCanvas/Panel/Card/Restart"}})["object"];
                EXPECT_EQ(restart["size"], json({80.0, 80.0}));
                EXPECT_EQ(restart["localPosition"], json({-50.0, -367.0, 0.0}));
                game.ok({{"cmd", "click"}, {"path", "UiCanvas/Panel/Card/Home"}});
                game.ok({{"cmd", "step"}, {"frames", 1}});
                if (quest < 9) {
                    // Both prefs are set before the load, so that the scene opens on them: after
                    // quest 3, questType 4 and levelNumber 0 lead to the first level of quest 4.
                    game.ok({{"cmd", "setpref"}, {"key", "questType"}, {"int", quest + 1}});
                    game.ok({{"cmd", "setpref"}, {"key", "levelNumber"}, {"int", 0}});
                    game.ok({{"cmd", "load"}, {"scene", 3}});
                }
            }
        }
        std::printf("quest %d: 30 levels solved\n", quest);
        std::fflush(stdout);
    }
    // Read before quit, while there is still a process to answer.
    json values = game.ok({{"cmd", "prefs"}})["values"];
    for (int quest = 0; quest < 10; ++quest) {
        // A missing key reads as null, which is unequal to 30, so it fails this check instead of
        // throwing.
        EXPECT_EQ(values.value("solvedLevel" + std::to_string(quest), json()), 30) << "quest " << quest;
        // Quest and level are joined with no separator, so quest 1 level 12 is "Solved112". Quests
        // have one digit, which keeps the keys distinct.
        for (int level = 0; level < 30; ++level)
            EXPECT_EQ(values.value("Solved" + std::to_string(quest) + std::to_string(level), json()), 1)
                << "quest " << quest << " level " << level;
    }
    game.ok({{"cmd", "quit"}});
    // finish closes the game's input and waits for it to end; an exit by a signal comes back as -1
    // and fails here too.
    EXPECT_EQ(game.finish(), 0);
}

} // namespace
} // namespace tessavel::test
