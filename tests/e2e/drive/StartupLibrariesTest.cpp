// The libraries a headless run maps, read from the running game's /proc/PID/maps between
// drive commands: a start that only answers the protocol maps none of SDL2, the sound mixer,
// the font library or the picture decoders; a screenshot opens SDL2 and the font library
// (and still draws its text), an import the decoder of its file's kind alone (a JPEG:
// libjpeg, and neither libwebp nor SDL2_image); the mixer is for the window alone.

#include "tests/e2e/drive/GameProcess.h"

#include "engine/assets/Picture.h"
#include "tests/support/ImageFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace tessavel::test {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

const std::vector<std::string> kDeferred{"libSDL2-2.0.so", "libSDL2_mixer-2.0.so", "libSDL2_ttf-2.0.so", "libSDL2_image-2.0.so",
                                         "libexif.so", "libjpeg.so", "libwebp.so"};

// Which of the deferred libraries the process has mapped now.
std::vector<std::string> mappedOf(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/maps");
    const std::string maps{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_FALSE(maps.empty()) << "no maps for process " << pid;
    std::vector<std::string> mapped;
    for (const std::string& library : kDeferred)
        if (maps.find("/" + library) != std::string::npos) mapped.push_back(library);
    return mapped;
}

class StartupLibraries : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tessavel-libs-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    fs::path dir_;
};

TEST_F(StartupLibraries, EachOpensOnlyWhenFirstNeeded) {
    GameProcess game({"--headless", "--drive", "--scene", "0", "--data-dir", (dir_ / "data").string()}, dir_ / "stderr.log");
    ASSERT_EQ(game.send({{"cmd", "step"}, {"frames", 2}})["ok"], true) << game.log();
    EXPECT_EQ(mappedOf(game.pid()), std::vector<std::string>{}) << "after the first answer";

    const Json shot = game.send({{"cmd", "screenshot"}, {"path", (dir_ / "home.png").string()}});
    ASSERT_EQ(shot["ok"], true) << shot << game.log();
    EXPECT_EQ(mappedOf(game.pid()), (std::vector<std::string>{"libSDL2-2.0.so", "libSDL2_ttf-2.0.so"})) << "after a screenshot";

    Picture picture(64, 48);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) picture.setPixel(x, y, {static_cast<std::uint8_t>(x * 4), 120, 200, 255});
    const std::vector<std::uint8_t> jpeg = test::jpegOf(picture);
    ASSERT_FALSE(jpeg.empty());
    std::ofstream(dir_ / "mine.jpg", std::ios::binary)
        .write(reinterpret_cast<const char*>(jpeg.data()), static_cast<std::streamsize>(jpeg.size()));
    const Json imported = game.send({{"cmd", "import"}, {"path", (dir_ / "mine.jpg").string()}});
    ASSERT_EQ(imported["ok"], true) << imported << game.log();
    EXPECT_EQ(mappedOf(game.pid()), (std::vector<std::string>{"libSDL2-2.0.so", "libSDL2_ttf-2.0.so", "libjpeg.so"}))
        << "after an import: " << imported;
    EXPECT_EQ(game.send({{"cmd", "quit"}})["ok"], true);
}

} // namespace
} // namespace tessavel::test
