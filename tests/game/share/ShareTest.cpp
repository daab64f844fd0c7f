// Sharing the finished picture and screen captures from the game screen: the files written
// into the data directory, what reaches the share sheet, and the failures that must share
// nothing.

#include "tests/game/GameFixture.h"

#include "engine/assets/Picture.h"
#include "engine/assets/ResourceLoader.h"
#include "engine/platform/PlatformRecord.h"
#include "engine/platform/ShareSheet.h"
#include "game/presentation/Toast.h"
#include "game/play/Compare.h"
#include "game/share/Test.h"

#include <gmock/gmock.h>

#include <regex>

namespace tessavel::test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

const std::string kShareText = "Puzzle Are Best For Mind Practices\nhttps://tessavel.example/store?id=io.github.tessavel.Tessavel\n";

class ShareTest : public GameFixture {
protected:
    Compare& compare() { return *piece(0)->getComponent<Compare>(); }
    tessavel::Test& sharer() { return *at("Main Camera")->getComponent<tessavel::Test>(); }
    std::deque<ShareRecord>& shares() { return engine->service<PlatformRecord>()->shares; }
    bool loggedError(std::size_t since, const std::string& part) {
        for (const LogLine& line : Log::lines(since))
            if (line.level == LogLevel::Error && line.text.find(part) != std::string::npos) return true;
        return false;
    }
    static PicturePtr readPng(const fs::path& file) {
        std::string error;
        PicturePtr picture = Picture::loadPng(file, error);
        EXPECT_TRUE(picture) << file << ": " << error;
        return picture;
    }
    std::vector<fs::path> pngFiles() {
        std::vector<fs::path> out;
        for (const auto& entry : fs::directory_iterator(dataDir))
            if (entry.path().extension() == ".png") out.push_back(entry.path());
        return out;
    }
};

struct PictureCase {
    const char* name;
    int quest, level;
    const char* resource;
};

class SharePictureTest : public ShareTest, public ::testing::WithParamInterface<PictureCase> {};

// The level's own picture, copied whole into a 432 x 504 PNG named "screenshot.png", shared
// at once with the game's subject and the store link.
TEST_P(SharePictureTest, WritesTheLevelsPictureAndSharesIt) {
    const PictureCase& c = GetParam();
    openGame(0, 0);
    store().setInt("questType", c.quest);
    store().setInt("levelNumber", c.level);
    compare().ShareImage();

    ASSERT_TRUE(compare().Imag_Tex);
    EXPECT_EQ(compare().Imag_Tex->path(), c.resource);
    const fs::path file = dataDir / "screenshot.png";
    ASSERT_EQ(shares().size(), 1u);
    EXPECT_EQ(shares()[0].file, file.string());
    EXPECT_EQ(shares()[0].subject, "Tessavel");
    EXPECT_EQ(shares()[0].text, kShareText);
    EXPECT_EQ(sharer().url, "https://tessavel.example/store?id=io.github.tessavel.Tessavel");

    PicturePtr written = readPng(file);
    ASSERT_TRUE(written);
    ASSERT_EQ(written->width(), 432);
    ASSERT_EQ(written->height(), 504);
    PicturePtr source = engine->service<ResourceLoader>()->picture(c.resource);
    ASSERT_TRUE(source);
    for (auto [x, y] : {std::pair{0, 0}, {431, 0}, {0, 503}, {431, 503}, {256, 137}, {77, 401}})
        EXPECT_EQ(written->pixel(x, y), source->pixel(x, y)) << "at " << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Levels, SharePictureTest,
                         ::testing::Values(PictureCase{"FirstLevel", 0, 0, "Diagrams/0/00"},
                                           PictureCase{"Level9", 2, 9, "Diagrams/2/09"},
                                           PictureCase{"Level10", 2, 10, "Diagrams/2/10"},
                                           PictureCase{"LastLevelOfLastQuest", 9, 29, "Diagrams/9/29"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShareTest, SharingTwiceRewritesTheFileAndOpensTheSheetEachTime) {
    openGame(0, 0);
    std::ofstream(dataDir / "screenshot.png") << "an older file that is not a picture";
    compare().ShareImage();
    store().setInt("levelNumber", 3);
    compare().ShareImage();
    ASSERT_EQ(shares().size(), 2u);
    PicturePtr written = readPng(dataDir / "screenshot.png");
    ASSERT_TRUE(written);
    EXPECT_EQ(written->pixel(100, 100), engine->service<ResourceLoader>()->picture("Diagrams/0/03")->pixel(100, 100));
}

// A desktop without a share command keeps each shared picture in the Pictures folder, named
// after the quest and the level, never over a file that is there (the player's own, or an
// earlier share), and a toast says where it went; screenshot.png is written as always.
TEST_F(ShareTest, WithoutAShareCommandEachShareIsKeptInPicturesNeverOverAFile) {
    const fs::path pictures = dataDir / "home" / "Pictures";
    engine->setService<ShareSheet>(std::make_shared<DesktopShareSheet>("", engine->service<PlatformRecord>(), pictures));
    openGame(0, 0);
    store().setInt("questType", 1);
    store().setInt("levelNumber", 3);
    fs::create_directories(pictures);
    std::ofstream(pictures / "Tessavel Sea 4.png") << "the player's own";
    compare().ShareImage();
    compare().ShareImage();

    ASSERT_EQ(shares().size(), 2u);
    EXPECT_TRUE(fs::exists(dataDir / "screenshot.png"));
    std::ifstream own(pictures / "Tessavel Sea 4.png");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(own), {}), "the player's own");
    PicturePtr source = engine->service<ResourceLoader>()->picture("Diagrams/1/03");
    for (const char* name : {"Tessavel Sea 4 (2).png", "Tessavel Sea 4 (3).png"}) {
        PicturePtr kept = readPng(pictures / name);
        ASSERT_TRUE(kept) << name;
        EXPECT_EQ(kept->pixel(200, 300), source->pixel(200, 300)) << name;
    }
    ASSERT_TRUE(Toast::instance);
    EXPECT_THAT(Toast::instance->message, ::testing::StartsWith("Saved to "));
    EXPECT_THAT(Toast::instance->message, ::testing::EndsWith("Pictures/Tessavel Sea 4 (3).png"));

    // The folder cannot be made (a file stands in its place): the share goes on, the toast says so.
    fs::remove_all(dataDir / "home");
    std::ofstream(dataDir / "home") << "not a folder";
    compare().ShareImage();
    EXPECT_EQ(shares().size(), 3u);
    EXPECT_EQ(Toast::instance->message, "The picture could not be saved");
}

TEST_F(ShareTest, TheKeptCopysNameIsTheQuestAndTheLevelAsThePlayerCountsThem) {
    openGame(0, 0);
    EXPECT_EQ(sharer().savedPictureName(0, 0), "Tessavel Landscapes 1.png");
    EXPECT_EQ(sharer().savedPictureName(9, 29), "Tessavel Festivals 30.png");
    EXPECT_EQ(sharer().savedPictureName(12, 4), "Tessavel quest 13 level 5.png") << "a quest without a name";
    sharer().questNames = {"Up/Down"};
    EXPECT_EQ(sharer().savedPictureName(0, 1), "Tessavel Up-Down 2.png") << "a name, never a path";
}

TEST_F(ShareTest, AMissingPictureWritesAndSharesNothing) {
    openGame(0, 0);
    store().setInt("questType", 12);
    const std::size_t since = Log::count();
    compare().ShareImage();
    EXPECT_TRUE(loggedError(since, "Diagrams/12/00"));
    EXPECT_TRUE(shares().empty());
    EXPECT_FALSE(fs::exists(dataDir / "screenshot.png"));
}

// The file cannot be replaced (a folder stands in its place): the error is logged and
// nothing is shared, neither the new picture nor whatever was there.
TEST_F(ShareTest, AFileThatCannotBeWrittenIsReportedAndNothingIsShared) {
    openGame(0, 0);
    fs::create_directories(dataDir / "screenshot.png" / "inside");
    const std::size_t since = Log::count();
    compare().ShareImage();
    stepSeconds(0.5);
    EXPECT_TRUE(loggedError(since, "could not write"));
    EXPECT_TRUE(shares().empty());
}

TEST_F(ShareTest, NoSharerOnTheMainCameraSharesNothing) {
    openGame(0, 0);
    engine->removeComponent(sharer());
    engine->step();
    const std::size_t since = Log::count();
    compare().ShareImage();
    EXPECT_TRUE(loggedError(since, "no Test component on the main camera"));
    EXPECT_TRUE(shares().empty());
}

// Without a picture the screen is captured into the file at the end of the frame; the share
// waits for it.
TEST_F(ShareTest, AShareOfNoPictureWaitsForTheScreenCapture) {
    openGame(0, 0);
    sharer().ShareScreenshotWithText(nullptr);
    EXPECT_TRUE(shares().empty());
    stepSeconds(0.2);
    ASSERT_EQ(shares().size(), 1u);
    PicturePtr written = readPng(dataDir / "screenshot.png");
    ASSERT_TRUE(written);
    EXPECT_EQ(written->width(), 720);
    EXPECT_EQ(written->height(), 1280);
}

TEST_F(ShareTest, CaptureTimeIsDayMonthYearAndTwentyFourHourTime) {
    std::tm t{};
    t.tm_year = 2026 - 1900;
    t.tm_mon = 2;
    t.tm_mday = 7;
    t.tm_hour = 18;
    t.tm_min = 5;
    t.tm_sec = 9;
    EXPECT_EQ(tessavel::Test::captureTime(t), "07-03-2026_18:05:09");
}

// Two captures asked for in one frame: both share their dated file once, with the sample
// texts; in the same second they are the same file.
TEST_F(ShareTest, ScreenCapturesAreDatedAndSharedOnceEach) {
    openGame(0, 0);
    sharer().ScreenshotName = "board.png";
    sharer().Screenshot();
    sharer().Screenshot();
    EXPECT_TRUE(shares().empty()) << "the capture waits for the end of the frame";
    stepSeconds(0.2);
    ASSERT_EQ(shares().size(), 2u);
    const std::regex dated(R"(\d\d-\d\d-\d{4}_\d\d:\d\d:\d\d_board\.png)");
    for (const ShareRecord& share : shares()) {
        const fs::path file(share.file);
        EXPECT_EQ(file.parent_path(), dataDir);
        EXPECT_TRUE(std::regex_match(file.filename().string(), dated)) << file;
        EXPECT_EQ(share.subject, "Subject goes here");
        EXPECT_EQ(share.text, "Hello world!");
        PicturePtr written = readPng(file);
        ASSERT_TRUE(written);
        EXPECT_EQ(written->width(), 720);
        EXPECT_EQ(written->height(), 1280);
    }
    EXPECT_FALSE(fs::exists(dataDir / "screenshot.png"));
}

TEST_F(ShareTest, ANameThatIsNotAPlainFileNameIsRefused) {
    openGame(0, 0);
    for (const char* name : {"../escape.png", "sub/pic.png", "", ".."}) {
        sharer().ScreenshotName = name;
        const std::size_t since = Log::count();
        compare().ShareImage();
        EXPECT_TRUE(loggedError(since, "not a plain file name")) << name;
    }
    EXPECT_TRUE(shares().empty());
    EXPECT_FALSE(fs::exists(dataDir.parent_path() / "escape.png"));
}

TEST_F(ShareTest, ClearingDeletesEveryPictureDirectlyInTheDataDirectory) {
    openGame(0, 0);
    sharer().Clear_SavedScreenShots();
    EXPECT_TRUE(fs::exists(dataDir / "data.json")) << "nothing to clear deletes nothing";

    compare().ShareImage();
    std::ofstream(dataDir / "07-03-2026_18:05:09_screenshot.png") << "x";
    fs::create_directories(dataDir / "kept");
    std::ofstream(dataDir / "kept" / "inner.png") << "x";
    sharer().Clear_SavedScreenShots();
    EXPECT_TRUE(pngFiles().empty());
    EXPECT_TRUE(fs::exists(dataDir / "data.json"));
    EXPECT_TRUE(fs::exists(dataDir / "kept" / "inner.png"));
}

} // namespace
} // namespace tessavel::test
