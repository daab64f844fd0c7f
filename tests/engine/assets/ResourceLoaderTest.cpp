// The resource loader over a small assets folder made by each test: finding sprites,
// pictures, sheets, fonts and sounds by resource path; what it refuses; what it logs; and
// the picture cache (decoded once, shared, bounded, safe under parallel preloading).

#include "engine/assets/ResourceLoader.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace tessavel {
namespace {

namespace fs = std::filesystem;

// Runs a ResourceLoader against real files that each test writes into its own folder, then judges
// it by what it returns, by its decode counter and by the log. The usual path is to write files
// with the helpers, make the loader on root_, ask for paths without their extension, and count the
// lines logged since SetUp. The late-file tests turn that order round: they ask first and write
// the file afterwards, to play its arrival. The log belongs to the whole process, so SetUp notes
// where it stands and TearDown turns its echo back on.
class ResourceLoaderTest : public testing::Test {
protected:
    void SetUp() override {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        // Suite and test name together keep tests apart. The name of a parameterised test contains
        // slashes, so its folder is nested deeper, which create_directories allows for.
        root_ = fs::path(testing::TempDir()) / "resource-loader" / (std::string(info->test_suite_name()) + "." + info->name());
        // Clears what an earlier run left behind; TearDown does not delete the folder, so the
        // files of a failed test can still be looked at.
        fs::remove_all(root_);
        fs::create_directories(root_ / "Resources");
        Log::setEcho(false);
        // Lines from earlier tests in the same process stay in the log, so counts start from here.
        logStart_ = Log::count();
    }
    void TearDown() override { Log::setEcho(true); }

    fs::path res(const std::string& rel) const { return root_ / "Resources" / rel; }

    // Takes a path relative to Resources, with its extension. The assertion is fatal only to this
    // helper: if saving fails, the failure is recorded but the calling test runs on.
    void writePng(const std::string& rel, int w, int h, Rgba8 color = {255, 0, 0, 255}) const {
        Picture p(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) p.setPixel(x, y, color);
        fs::create_directories(res(rel).parent_path());
        std::string error;
        ASSERT_TRUE(p.savePng(res(rel), error)) << error;
    }
    // Unlike writePng this takes the full path, so a test can also write outside Resources, as the
    // font test does. The stream is a temporary, closed at the end of its statement, so the file
    // is complete before a loader looks at it.
    void writeText(const fs::path& file, const std::string& text) const {
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    void writeBytes(const fs::path& file, const std::vector<std::uint8_t>& bytes) const {
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    std::vector<LogLine> newLogLines() const { return Log::lines(logStart_); }
    // Counts lines of exactly this level that contain the text; a line holding it twice counts
    // once. Comparing the result with 1 checks both that a fault is reported and that asking again
    // does not repeat it.
    int linesMentioning(const std::string& text, LogLevel level) const {
        int n = 0;
        for (const auto& l : newLogLines()) n += l.level == level && l.text.find(text) != std::string::npos;
        return n;
    }

    fs::path root_;
    std::size_t logStart_ = 0;
};

// Lowest byte first whatever the machine's own order: 0x12345678 is appended as 78 56 34 12.
void le32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(std::uint8_t(v >> (8 * i)));
}
void le16(std::vector<std::uint8_t>& b, std::uint16_t v) {
    b.push_back(std::uint8_t(v));
    b.push_back(std::uint8_t(v >> 8));
}

// A silent 16-bit WAV whose length is frames / rate. wav(22050, 2, 11025) holds 11025 * 2 * 2 =
// 44100 bytes of samples at 88200 bytes a second, so half a second.
std::vector<std::uint8_t> wav(std::uint32_t rate, std::uint16_t channels, std::uint32_t frames) {
    std::vector<std::uint8_t> b;
    const std::uint32_t data = frames * channels * 2;
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    // The size counts what follows this field: 36 more header bytes, then the samples.
    le32(b, 36 + data);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    // The size of the format fields below: 2 + 2 + 4 + 4 + 2 + 2 = 16 bytes. Adding a field means
    // changing this and the 36 above.
    le32(b, 16);
    le16(b, 1);
    le16(b, channels);
    le32(b, rate);
    le32(b, rate * channels * 2);
    le16(b, std::uint16_t(channels * 2));
    le16(b, 16);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    le32(b, data);
    b.resize(b.size() + data, 0);
    return b;
}

// The two Ogg pages the length needs: the Vorbis identification header, and a last page
// whose granule position counts the samples.
std::vector<std::uint8_t> ogg(std::uint32_t rate, std::uint64_t samples) {
    std::vector<std::uint8_t> b;
    // Writes a 27-byte page header, one byte for the packet's size, then the packet. With a single
    // size byte the packet must stay under 255 bytes; the two used here have 30 and 40.
    auto page = [&](std::uint64_t granule, const std::vector<std::uint8_t>& packet) {
        b.insert(b.end(), {'O', 'g', 'g', 'S', 0, 0});
        for (int i = 0; i < 8; ++i) b.push_back(std::uint8_t(granule >> (8 * i)));
        le32(b, 1);
        le32(b, 0);
        le32(b, 0); // checksum: not read for the length
        b.push_back(1);
        b.push_back(std::uint8_t(packet.size()));
        b.insert(b.end(), packet.begin(), packet.end());
    };
    // These 12 bytes put the sample rate at offset 12 of the packet. The test with a cut Ogg file
    // depends on that position.
    std::vector<std::uint8_t> id{1, 'v', 'o', 'r', 'b', 'i', 's', 0, 0, 0, 0, 2};
    le32(id, rate);
    id.resize(30, 0);
    page(0, id);
    // The body is only filler: the length comes from the sample count in this page's header
    // divided by the rate in the first page.
    page(samples, std::vector<std::uint8_t>(40, 0));
    return b;
}

TEST_F(ResourceLoaderTest, FindsSpritesAndPicturesByPathWithoutExtension) {
    writePng("Diagrams/3/07.png", 8, 4);
    ResourceLoader loader(root_);
    auto sprite = loader.sprite("Diagrams/3/07");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->referenceName(), "Diagrams/3/07");
    EXPECT_EQ(sprite->rect().w, 8);
    EXPECT_EQ(sprite->rect().h, 4);
    // Compares pointers, not pixels: the sprite and a direct request must share one picture
    // object.
    EXPECT_EQ(sprite->picture(), loader.picture("Diagrams/3/07"));
    EXPECT_EQ(sprite->picture()->pixel(7, 3), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(loader.load(AssetKind::Sprite, "Diagrams/3/07"), sprite);
    EXPECT_EQ(loader.resolveAsset(AssetKind::Picture, "Diagrams/3/07"), sprite->picture());
}

TEST_F(ResourceLoaderTest, APictureUsedFortyTimesIsDecodedOnce) {
    writePng("cell.png", 16, 16);
    ResourceLoader loader(root_);
    std::vector<SpritePtr> held;
    // Every sprite is held, so no request can miss because its picture was dropped in between.
    for (int i = 0; i < 40; ++i) held.push_back(loader.sprite("cell"));
    EXPECT_EQ(loader.decodeCount(), 1u);
    EXPECT_TRUE(std::all_of(held.begin(), held.end(), [&](const SpritePtr& s) { return s && s->picture() == held[0]->picture(); }));
}

TEST_F(ResourceLoaderTest, PreloadDecodesEachPictureOnceInParallel) {
    std::vector<std::string> paths;
    for (int i = 0; i < 30; ++i) {
        const std::string path = "Diagrams/1/" + std::string(i < 10 ? "0" : "") + std::to_string(i);
        writePng(path + ".png", 64, 64);
        paths.push_back(path);
        paths.push_back(path); // asked for twice: still decoded once
    }
    paths.push_back("Diagrams/1/missing");
    ResourceLoader loader(root_);
    loader.preload(paths, 8);
    // 61 requests, 30 decodes: repeated paths share one, and the missing file adds none.
    EXPECT_EQ(loader.decodeCount(), 30u);
    // Callers racing the preload on the same pictures share its results.
    std::vector<std::thread> racers;
    // Nobody holds the pictures here, so the count stays at 30 only while the default cache budget
    // has room for all of them: 30 * 64 * 64 * 4 bytes, or 480 KiB.
    for (int t = 0; t < 4; ++t)
        racers.emplace_back([&] {
            for (const auto& p : paths) loader.picture(p);
        });
    for (auto& t : racers) t.join();
    EXPECT_EQ(loader.decodeCount(), 30u);
}

TEST_F(ResourceLoaderTest, CacheKeepsRecentPicturesWithinItsBudgetAndNeverDuplicatesHeldOnes) {
    for (const char* name : {"a", "b", "c"}) writePng(std::string(name) + ".png", 16, 16); // 1 KiB each
    // 2048 bytes is two pictures of 16 * 16 * 4 = 1024 bytes. The steps below depend on their
    // order, since each request also changes which two pictures are the recent ones.
    ResourceLoader loader(root_, 2048); // room for two
    auto heldA = loader.picture("a");
    loader.picture("b");
    loader.picture("c"); // over budget: "a" leaves the cache's recent list, but it is still held
    // Found through its holder without a decode, "a" becomes recent again and pushes "b" out. The
    // fourth decode below relies on this.
    EXPECT_EQ(loader.picture("a"), heldA);
    EXPECT_EQ(loader.decodeCount(), 3u);
    // Recent now: a, c. "b" was dropped by everyone and evicted, so it is decoded again.
    loader.picture("b");
    EXPECT_EQ(loader.decodeCount(), 4u);
    // Recent: b, a. "a" stays cached without any holder; "c" went.
    heldA.reset();
    loader.picture("a");
    EXPECT_EQ(loader.decodeCount(), 4u);
    loader.picture("c");
    EXPECT_EQ(loader.decodeCount(), 5u);
}

TEST_F(ResourceLoaderTest, SheetsGiveTheirSpritesInOrder) {
    writePng("Level.png", 40, 20);
    // Each entry is x, y, width, height in atlas pixels. The third lies inside the first, so
    // overlapping sprites are accepted.
    writeText(res("Level.sheet.json"), R"({"sprites": [[0, 0, 20, 20], [20, 0, 20, 20], [5, 5, 10, 10]]})");
    ResourceLoader loader(root_);
    auto sheet = loader.sheet("Level");
    ASSERT_TRUE(sheet);
    ASSERT_EQ(sheet->sprites().size(), 3u);
    EXPECT_EQ(sheet->sprites()[1]->rect().x, 20);
    EXPECT_EQ(sheet->sprites()[2]->referenceName(), "Level#2");
    EXPECT_EQ(loader.sprite("Level#1"), sheet->sprites()[1]);
    EXPECT_EQ(loader.sheet("Level"), sheet);
    EXPECT_EQ(loader.decodeCount(), 1u);
    // Indices start at 0, so with three sprites 3 is the first one past the end.
    EXPECT_EQ(loader.sprite("Level#3"), nullptr);
    EXPECT_EQ(loader.sprite("Level#x"), nullptr);
    EXPECT_EQ(loader.sprite("Level#-1"), nullptr);
}

struct BadSheetCase {
    const char* name;
    const char* json;
    const char* errorMentions;
};

// Gives each bad sheet the folder and log helpers of ResourceLoaderTest, with a fresh folder per
// case.
class BadSheet : public ResourceLoaderTest, public testing::WithParamInterface<BadSheetCase> {};

// The atlas itself is good, so the sheet file is the only thing at fault. The sheet is asked for
// directly and again through "Level#0", yet one error is expected: the failure is remembered, not
// found anew.
TEST_P(BadSheet, IsRefusedNamingTheFileAndTheFault) {
    writePng("Level.png", 40, 20);
    writeText(res("Level.sheet.json"), GetParam().json);
    ResourceLoader loader(root_);
    EXPECT_EQ(loader.sheet("Level"), nullptr);
    EXPECT_EQ(loader.sprite("Level#0"), nullptr);
    EXPECT_EQ(linesMentioning("Level.sheet.json", LogLevel::Error), 1);
    EXPECT_EQ(linesMentioning(GetParam().errorMentions, LogLevel::Error), 1);
}

// In OutsideTheAtlas the first sprite is valid and the second spans 30 + 20 = 50 of 40 pixels,
// which shows that one bad rectangle refuses the whole sheet and that the message gives its index.
INSTANTIATE_TEST_SUITE_P(Files, BadSheet,
                         testing::Values(BadSheetCase{"NotJson", "{\"sprites\": [[0, 0,", "not valid JSON"},
                                         BadSheetCase{"NoList", "{\"rects\": []}", "\"sprites\" array"},
                                         BadSheetCase{"ShortRect", "{\"sprites\": [[0, 0, 20]]}", "sprite 0"},
                                         BadSheetCase{"FractionalRect", "{\"sprites\": [[0, 0, 2.5, 20]]}", "whole pixels"},
                                         BadSheetCase{"OutsideTheAtlas", "{\"sprites\": [[0, 0, 20, 20], [30, 0, 20, 20]]}",
                                                      "sprite 1: [30, 0, 20, 20] does not lie inside the 40 x 20 atlas"},
                                         BadSheetCase{"EmptyRect", "{\"sprites\": [[0, 0, 0, 20]]}", "sprite 0"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResourceLoaderTest, MissingOrWrongKindGivesNoneAndOneInfoLine) {
    // A valid sound, so that the sprite request below fails for its kind and not for a broken
    // file.
    writeBytes(res("Sounds/click.wav"), wav(8000, 1, 800));
    writePng("block.png", 4, 4);
    ResourceLoader loader(root_);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(loader.sprite("nothing/here"), nullptr);
        EXPECT_EQ(loader.sprite("Sounds/click"), nullptr);
        EXPECT_EQ(loader.audioClip("block"), nullptr);
        EXPECT_EQ(loader.sheet("block"), nullptr);
    }
    EXPECT_EQ(linesMentioning("nothing/here", LogLevel::Info), 1);
    EXPECT_EQ(linesMentioning("\"Sounds/click\" is a sound, not picture", LogLevel::Info), 1);
    EXPECT_EQ(linesMentioning("\"block\" is a picture, not sound", LogLevel::Info), 1);
    EXPECT_EQ(linesMentioning("\"block\" is a picture, not a sprite sheet", LogLevel::Info), 1);
    // Asking for something absent or of another kind is not an error; a warning or error line here
    // would fail the test.
    for (const auto& l : newLogLines()) EXPECT_EQ(l.level, LogLevel::Info) << l.text;
}

// Late files as the web page has them: three pictures of one package, announced at 8 x 8.
class FakeLateFiles : public LateFiles {
public:
    // The loader asks with the path below root_, extension included. The request is recorded
    // before it is answered, so refused ones show up in asked too. rfind with position 0 tests for
    // a prefix.
    std::optional<std::pair<int, int>> request(const std::string& file) override {
        asked.push_back(file);
        if (file.rfind("Resources/Diagrams/3/", 0) != 0) return std::nullopt;
        return std::make_pair(8, 8);
    }
    // And one sound, the music, announced at 26.5 s.
    std::optional<double> requestSound(const std::string& file) override {
        asked.push_back(file);
        if (file != "Resources/Sounds/music.ogg") return std::nullopt;
        return 26.5;
    }
    std::vector<std::string> asked;
};

// No music file is ever written, so the 26.5 s can only come from the announcement.
TEST_F(ResourceLoaderTest, ALateSoundIsHandedOutAtItsLengthBeforeItsFileIsThere) {
    ResourceLoader loader(root_);
    auto late = std::make_shared<FakeLateFiles>();
    loader.setLateFiles(late);
    const AudioClipPtr music = loader.audioClip("Sounds/music");
    ASSERT_TRUE(music);
    EXPECT_TRUE(music->arrivesLate());
    EXPECT_DOUBLE_EQ(music->length(), 26.5);
    EXPECT_EQ(music->file().filename(), "music.ogg");
    EXPECT_EQ(loader.audioClip("Sounds/music"), music) << "one clip, asked for once";
    // The whole list is compared, so a request under a .wav name or a second request for the same
    // file would fail here.
    EXPECT_EQ(late->asked, std::vector<std::string>{"Resources/Sounds/music.ogg"});
    EXPECT_EQ(loader.audioClip("Sounds/none"), nullptr) << "not a late file: missing, as ever";
    // Written after the loader was made: the lookup has to see the disk as it is at the time of
    // the call.
    writeBytes(res("Sounds/click.wav"), wav(8000, 1, 800));
    const AudioClipPtr click = loader.audioClip("Sounds/click");
    ASSERT_TRUE(click) << "a shipped file is no late one";
    EXPECT_FALSE(click->arrivesLate());
}

TEST_F(ResourceLoaderTest, LatePicturesAreHandedOutAtTheirSizeAndFilledWhenTheirFilesArrive) {
    ResourceLoader loader(root_);
    auto late = std::make_shared<FakeLateFiles>();
    loader.setLateFiles(late);

    SpritePtr sprite = loader.sprite("Diagrams/3/07");
    ASSERT_TRUE(sprite);
    const PicturePtr picture = sprite->picture();
    EXPECT_EQ(picture->width(), 8);
    EXPECT_EQ(picture->pixel(3, 3), (Rgba8{0, 0, 0, 0}));
    EXPECT_EQ(sprite->rect().w, 8);
    EXPECT_EQ(late->asked, std::vector<std::string>{"Resources/Diagrams/3/07.png"});
    EXPECT_EQ(loader.picture("Diagrams/3/07"), picture); // one placeholder, not one per request
    EXPECT_EQ(loader.sprite("Diagrams/4/00"), nullptr);  // not a late file: missing, as ever

    const std::uint64_t version = picture->version();
    // The version must stay put when nothing came, or the unchanged picture would be uploaded
    // again after each call.
    loader.deliverLateFiles(); // nothing has arrived
    EXPECT_EQ(picture->version(), version);
    EXPECT_EQ(loader.lateCount(), 1u);

    writePng("Diagrams/3/07.png", 8, 8, {0, 200, 0, 255});
    loader.deliverLateFiles();
    // The placeholder is filled in place. The sprite and everyone else holding this picture see
    // the new pixels without asking again.
    EXPECT_EQ(picture->pixel(3, 3), (Rgba8{0, 200, 0, 255}));
    EXPECT_GT(picture->version(), version); // drawing uploads it again
    EXPECT_EQ(loader.lateCount(), 0u);
    for (const auto& l : newLogLines()) EXPECT_NE(l.level, LogLevel::Error) << l.text;
}

TEST_F(ResourceLoaderTest, ALateFileThatArrivesBrokenOrAtAnotherSizeLeavesItsPictureTransparent) {
    ResourceLoader loader(root_);
    loader.setLateFiles(std::make_shared<FakeLateFiles>());
    const PicturePtr wrongSize = loader.picture("Diagrams/3/01");
    const PicturePtr broken = loader.picture("Diagrams/3/02");
    ASSERT_TRUE(wrongSize && broken);
    writePng("Diagrams/3/01.png", 16, 16);
    writeText(res("Diagrams/3/02.png"), "not a picture");
    loader.deliverLateFiles();
    EXPECT_EQ(wrongSize->pixel(0, 0), (Rgba8{0, 0, 0, 0}));
    EXPECT_EQ(broken->pixel(0, 0), (Rgba8{0, 0, 0, 0}));
    EXPECT_EQ(linesMentioning("Resources/Diagrams/3/01.png: arrived at 16 x 16 pixels, announced as 8 x 8", LogLevel::Error), 1);
    EXPECT_EQ(linesMentioning("Resources/Diagrams/3/02.png:", LogLevel::Error), 1);
    // Failed arrivals leave the waiting list as well; otherwise each later delivery would try them
    // again.
    EXPECT_EQ(loader.lateCount(), 0u);
}

TEST_F(ResourceLoaderTest, LatePicturesThatArriveTogetherAreFilledAFewAFrame) {
    ResourceLoader loader(root_);
    loader.setLateFiles(std::make_shared<FakeLateFiles>());
    std::vector<PicturePtr> pictures;
    // Seven pictures, 10 to 16, all on disk before the first delivery.
    for (int i = 10; i < 17; ++i) {
        pictures.push_back(loader.picture("Diagrams/3/" + std::to_string(i)));
        writePng("Diagrams/3/" + std::to_string(i) + ".png", 8, 8, {0, 0, 255, 255});
    }
    // One call fills three of the seven and leaves four; the two calls after it finish the rest. A
    // change to the number filled per call changes the 4 expected below.
    loader.deliverLateFiles();
    EXPECT_EQ(loader.lateCount(), 4u);
    loader.deliverLateFiles();
    loader.deliverLateFiles();
    EXPECT_EQ(loader.lateCount(), 0u);
    for (const auto& p : pictures) EXPECT_EQ(p->pixel(1, 1), (Rgba8{0, 0, 255, 255}));
}

TEST_F(ResourceLoaderTest, BrokenPictureGivesNoneAndAnErrorNamingTheFile) {
    writePng("good.png", 32, 32);
    std::ifstream in(res("good.png"), std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Half the file keeps the PNG signature and header, so the cut has to be noticed from the
    // missing end.
    bytes.resize(bytes.size() / 2);
    writeBytes(res("cut.png"), bytes);
    ResourceLoader loader(root_);
    EXPECT_EQ(loader.sprite("cut"), nullptr);
    EXPECT_EQ(loader.sprite("cut"), nullptr);
    EXPECT_EQ(linesMentioning("Resources/cut.png: truncated", LogLevel::Error), 1);
    EXPECT_TRUE(loader.sprite("good")); // one bad file spoils nothing else
}

// Whether a file is whole is read from its last bytes; a file that ends otherwise is walked
// chunk by chunk: bytes after IEND are harmless, a file cut just before IEND is not.
TEST_F(ResourceLoaderTest, AFileIsWholeWhenItsChunksReachIend) {
    writePng("good.png", 16, 16, {0, 255, 0, 255});
    std::ifstream in(res("good.png"), std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::uint8_t> trailing = bytes;
    trailing.insert(trailing.end(), {'e', 'x', 't', 'r', 'a'});
    writeBytes(res("trailing.png"), trailing);
    // The closing IEND chunk is 12 bytes: length, name and checksum of 4 each, and no data.
    writeBytes(res("noend.png"), std::vector<std::uint8_t>(bytes.begin(), bytes.end() - 12));
    ResourceLoader loader(root_);
    const auto kept = loader.sprite("trailing");
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->picture()->pixel(3, 3), (Rgba8{0, 255, 0, 255}));
    EXPECT_EQ(loader.sprite("noend"), nullptr);
    EXPECT_EQ(linesMentioning("Resources/noend.png: truncated", LogLevel::Error), 1);
}

TEST_F(ResourceLoaderTest, PixelsAreDecodedOnlyWhenNeededAndOnceWhenAskedForOffTheMainThread) {
    writePng("read.png", 8, 8, {0, 255, 0, 255});
    writePng("drawn.png", 8, 8, {0, 0, 255, 255});
    ResourceLoader loader(root_);
    // The counter is shared by all pictures in the process, so only the difference from here means
    // anything.
    const auto before = Picture::decodedCount();
    auto read = loader.sprite("read");
    auto drawn = loader.sprite("drawn");
    ASSERT_TRUE(read && drawn);
    EXPECT_EQ(read->rect().w, 8); // the size comes from the header
    EXPECT_FALSE(read->picture()->pixelsReady());
    EXPECT_EQ(Picture::decodedCount(), before);
    // A pixel read decodes there and then.
    EXPECT_EQ(read->picture()->pixel(3, 3), (Rgba8{0, 255, 0, 255}));
    EXPECT_TRUE(read->picture()->pixelsReady());
    // Asked for, the pixels arrive on a worker; reading them afterwards decodes nothing more.
    drawn->picture()->requestPixels();
    // Asking twice must not decode twice; the total of two further down would show it.
    drawn->picture()->requestPixels();
    // Waits for the worker, without which the check that the pixels are ready would depend on
    // timing.
    loader.drainDecodes();
    EXPECT_TRUE(drawn->picture()->pixelsReady());
    EXPECT_EQ(drawn->picture()->pixel(0, 0), (Rgba8{0, 0, 255, 255}));
    // One decode for "read" and one for "drawn". This has to be checked before the prefetch below
    // adds its own.
    EXPECT_EQ(Picture::decodedCount(), before + 2);
    // Prefetching decodes ahead, unless it is off (headless runs).
    writePng("next.png", 8, 8);
    writePng("unseen.png", 8, 8);
    loader.prefetch("next");
    // Switched off only after "next" was asked for, so the same loader shows both behaviours.
    loader.setPrefetching(false);
    loader.prefetch("unseen");
    loader.drainDecodes();
    EXPECT_TRUE(loader.picture("next")->pixelsReady());
    EXPECT_FALSE(loader.picture("unseen")->pixelsReady());
}

TEST_F(ResourceLoaderTest, CorruptDataFoundWhenDecodingLeavesATransparentPictureAndOneError) {
    writePng("good.png", 16, 16);
    std::ifstream in(res("good.png"), std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Spoil the compressed pixels, leaving every chunk whole.
    const auto idat = std::search(bytes.begin(), bytes.end(), std::begin("IDAT"), std::begin("IDAT") + 4);
    ASSERT_NE(idat, bytes.end());
    // Starts after the four letters of the chunk name and changes eight bytes of data. Length and
    // name stay intact, so the walk over the chunks finds nothing wrong and the fault appears only
    // when the pixels are decoded.
    for (int i = 4; i < 12; ++i) idat[i] ^= 0x5A;
    writeBytes(res("spoilt.png"), bytes);
    ResourceLoader loader(root_);
    auto sprite = loader.sprite("spoilt");
    // The sprite is still handed out, because its size comes from the intact header.
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->picture()->pixel(5, 5), (Rgba8{0, 0, 0, 0}));
    EXPECT_EQ(loader.sprite("spoilt")->picture()->pixel(6, 6), (Rgba8{0, 0, 0, 0}));
    EXPECT_EQ(linesMentioning("Resources/spoilt.png: corrupt PNG data", LogLevel::Error), 1);
}

TEST_F(ResourceLoaderTest, SmallerCopiesServeSmallDrawingsAndPixelReadsSeeTheFullPicture) {
    writePng("Diagrams/0/05.png", 288, 336, {255, 0, 0, 255});
    // The number after the @ matches the copy's height. The copy is blue and the full picture red,
    // so a pixel tells which of them was used.
    writePng("Diagrams/0/05@168.png", 144, 168, {0, 0, 255, 255});
    writePng("plain.png", 320, 320);
    ResourceLoader loader(root_);
    auto picture = loader.picture("Diagrams/0/05");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->variantFor(100, 140).width(), 144);
    // One pixel taller than the 168 of the copy, so the full 336 must serve; a copy is never
    // stretched.
    EXPECT_EQ(picture->variantFor(100, 169).width(), 288);
    EXPECT_EQ(picture->variantFor(100, 140).pixel(0, 0), (Rgba8{0, 0, 255, 255}));
    EXPECT_EQ(picture->pixel(0, 0), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(loader.sprite("Diagrams/0/05")->referenceName(), "Diagrams/0/05");
    EXPECT_EQ(loader.picture("plain")->variantFor(10, 10).width(), 320);
}

class RefusedPath : public ResourceLoaderTest, public testing::WithParamInterface<const char*> {};

TEST_P(RefusedPath, IsNeverOpened) {
    // A real file where each refused path would lead if it were followed.
    writePng("inside.png", 2, 2);
    fs::create_directories(root_ / "Resources" / "sub");
    std::string error;
    // Lies beside Resources, exactly where "../outside" and "sub/../../outside" would lead. The
    // sub folder exists so that the second can really be followed.
    ASSERT_TRUE(Picture(2, 2).savePng(root_ / "outside.png", error)) << error;
    ResourceLoader loader(root_);
    EXPECT_EQ(loader.sprite(GetParam()), nullptr);
    EXPECT_EQ(loader.audioClip(GetParam()), nullptr);
    EXPECT_EQ(loader.sheet(GetParam()), nullptr);
    EXPECT_EQ(loader.decodeCount(), 0u);
    // At least one and not exactly one, because three requests are made and each may report its
    // refusal.
    EXPECT_GE(linesMentioning("refused", LogLevel::Error), 1);
}

INSTANTIATE_TEST_SUITE_P(Paths, RefusedPath,
                         testing::Values("../outside", "sub/../../outside", "/Resources/inside", "sub\\..\\inside", "./inside",
                                         "sub//inside", "", "C:/inside"),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so
                             // "../outside" becomes "P0____outside". The index keeps names
                             // distinct when different punctuation turns into the same
                             // underscores.
                             std::string n;
                             for (char ch : std::string(info.param)) n += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return "P" + std::to_string(info.index) + "_" + n;
                         });

TEST_F(ResourceLoaderTest, SoundClipsKnowTheirFileAndLength) {
    writeBytes(res("Sounds/click.wav"), wav(22050, 2, 11025));
    writeBytes(res("Sounds/music.ogg"), ogg(44100, 44100 * 5 / 2));
    // The WAV lasts one second and the Ogg two, both under one resource path, so the clip must
    // pick between them.
    writeBytes(res("Sounds/both.wav"), wav(8000, 1, 8000));
    writeBytes(res("Sounds/both.ogg"), ogg(8000, 16000));
    ResourceLoader loader(root_);
    auto click = loader.audioClip("Sounds/click");
    ASSERT_TRUE(click);
    EXPECT_DOUBLE_EQ(click->length(), 0.5);
    EXPECT_EQ(click->referenceName(), "Sounds/click");
    EXPECT_EQ(click->file().filename(), "click.wav");
    auto music = loader.audioClip("Sounds/music");
    ASSERT_TRUE(music);
    EXPECT_DOUBLE_EQ(music->length(), 2.5);
    // WAV is preferred when both exist.
    auto both = loader.load(AssetKind::AudioClip, "Sounds/both");
    ASSERT_TRUE(both);
    EXPECT_EQ(std::static_pointer_cast<AudioClip>(both)->file().extension(), ".wav");
}

TEST_F(ResourceLoaderTest, BrokenSoundFilesAreErrors) {
    writeText(res("Sounds/noise.wav"), "RIFF....NOPE");
    auto cut = ogg(44100, 1000);
    // The first page is 28 header bytes and a 30-byte packet. Cutting at 40 leaves 12 bytes of the
    // packet, which ends just before the sample rate.
    cut.resize(40); // the identification header is cut off
    writeBytes(res("Sounds/cut.ogg"), cut);
    ResourceLoader loader(root_);
    EXPECT_EQ(loader.audioClip("Sounds/noise"), nullptr);
    EXPECT_EQ(loader.audioClip("Sounds/cut"), nullptr);
    EXPECT_EQ(linesMentioning("Resources/Sounds/noise.wav: not a WAVE file", LogLevel::Error), 1);
    EXPECT_EQ(linesMentioning("Resources/Sounds/cut.ogg", LogLevel::Error), 1);
}

TEST_F(ResourceLoaderTest, FontsComeFromTheFontsFolder) {
    // The loader hands out the font by its file alone; the contents are not checked at this point.
    writeText(root_ / "fonts" / "DejaVuSans.ttf", "not really a font, but a file");
    ResourceLoader loader(root_);
    auto font = loader.font("DejaVuSans");
    ASSERT_TRUE(font);
    EXPECT_EQ(font->file(), root_ / "fonts" / "DejaVuSans.ttf");
    EXPECT_EQ(loader.font("Missing"), nullptr);
    // Followed literally this would reach the real font file, so getting none shows that font
    // names are held to their folder too.
    EXPECT_EQ(loader.font("../fonts/DejaVuSans"), nullptr);
}

} // namespace
} // namespace tessavel
