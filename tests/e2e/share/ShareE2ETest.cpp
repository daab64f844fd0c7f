// Sharing from the level-complete panel through the drive protocol: the Share button is
// reachable on an ordinary level and on a quest's last level, writes the picture into the
// data directory and hands it to the share sheet.

#include "tests/e2e/game/DriveClient.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace tessavel::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class ShareE2E : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        dataDir_ = fs::temp_directory_path() / ("tessavel-share-e2e-" + std::to_string(getpid()) + "-" + std::to_string(GetParam()));
        fs::remove_all(dataDir_);
    }
    void TearDown() override { fs::remove_all(dataDir_); }
    std::vector<std::string> args() const {
        const fs::path build = TESSAVEL_BUILD_DIR;
        return {(build / "tessavel").string(), "--headless", "--drive", "--data-dir", dataDir_.string(), "--assets",
                (build / "assets").string()};
    }
    fs::path dataDir_;
};

// A data directory given relative to the working directory (here one that even begins with
// "-", like an option) still reaches the share sheet as the file's full path.
TEST(ShareE2EDataDir, ARelativeDataDirectoryIsSharedByItsFullPath) {
    const fs::path build = TESSAVEL_BUILD_DIR;
    const fs::path dir = fs::current_path() / ("-share-relative-" + std::to_string(getpid()));
    fs::remove_all(dir);
    {
        DriveClient game({(build / "tessavel").string(), "--headless", "--drive", "--data-dir", dir.filename().string(),
                          "--assets", (build / "assets").string()});
        game.ok({{"cmd", "load"}, {"scene", 3}});
        game.ok({{"cmd", "step"}, {"frames", 30}});
        game.ok({{"cmd", "call"}, {"path", "Canvas/ColorTray/Row0/Slot0/Piece"}, {"component", "Compare"}, {"op", "ShareImage"}});
        json shares = game.ok({{"cmd", "platform"}})["shares"];
        ASSERT_EQ(shares.size(), 1u);
        EXPECT_EQ(shares[0]["file"], (fs::weakly_canonical(dir) / "screenshot.png").string());
        game.ok({{"cmd", "quit"}});
    }
    EXPECT_TRUE(fs::exists(dir / "screenshot.png"));
    fs::remove_all(dir);
}

TEST_P(ShareE2E, TheShareButtonOfTheCompletePanelSharesTheLevelsPicture) {
    const int level = GetParam();
    DriveClient game(args());
    game.ok({{"cmd", "setpref"}, {"key", "questType"}, {"int", 4}});
    game.ok({{"cmd", "setpref"}, {"key", "levelNumber"}, {"int", level}});
    game.ok({{"cmd", "load"}, {"scene", 3}});
    game.ok({{"cmd", "step"}, {"frames", 30}});
    const std::string piece = "Canvas/ColorTray/Row0/Slot0/Piece";
    if (level == 29) game.ok({{"cmd", "call"}, {"path", "Listener"}, {"component", "LastLevel"}, {"op", "lastLevel"}});
    game.ok({{"cmd", "call"}, {"path", piece}, {"component", "Compare"}, {"op", "CompletePanel"}});
    game.ok({{"cmd", "step"}, {"frames", 2}});

    // Real hit testing: nothing of the panel covers the button in either layout.
    EXPECT_EQ(game.ok({{"cmd", "click"}, {"path", "UiCanvas/Panel/Card/Share"}})["hit"], "UiCanvas/Panel/Card/Share");
    json shares = game.ok({{"cmd", "platform"}})["shares"];
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_EQ(shares[0]["file"], (dataDir_ / "screenshot.png").string());
    EXPECT_EQ(shares[0]["subject"], "Tessavel");
    EXPECT_EQ(shares[0]["text"], "Puzzle Are Best For Mind Practices\nhttps://tessavel.example/store?id=io.github.tessavel.Tessavel\n");

    std::ifstream png(dataDir_ / "screenshot.png", std::ios::binary);
    std::string head(24, '\0');
    png.read(head.data(), 24);
    ASSERT_EQ(head.substr(1, 3), "PNG");
    const auto be32 = [&](int at) {
        return (unsigned(static_cast<unsigned char>(head[at])) << 24) | (unsigned(static_cast<unsigned char>(head[at + 1])) << 16) |
               (unsigned(static_cast<unsigned char>(head[at + 2])) << 8) | unsigned(static_cast<unsigned char>(head[at + 3]));
    };
    EXPECT_EQ(be32(16), 432u) << "the board's shape";
    EXPECT_EQ(be32(20), 504u);
    game.ok({{"cmd", "quit"}});
}

INSTANTIATE_TEST_SUITE_P(Levels, ShareE2E, ::testing::Values(3, 29), [](const auto& info) {
    return info.param == 29 ? std::string("LastLevel") : std::string("OrdinaryLevel");
});

} // namespace
} // namespace tessavel::test
