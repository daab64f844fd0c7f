#include "game/mypics/MyPictures.h"

#include "game/board/levelfile/LevelGenerator.h"
#include "game/board/levelfile/LevelRules.h"

#include "tests/support/ImageFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

namespace tessavel {
namespace {

namespace fs = std::filesystem;
using test::Bytes;
using test::JpegInk;
using test::jpegOf;

constexpr Rgba8 kRed{220, 30, 30, 255};
constexpr Rgba8 kBlue{30, 30, 220, 255};

// A picture whose left half is red and right half blue, so a crop or a turn shows in its corners.
std::shared_ptr<Picture> halves(int width, int height) {
    auto picture = std::make_shared<Picture>(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) picture->setPixel(x, y, x < width / 2 ? kRed : kBlue);
    return picture;
}

Bytes pngOf(const Picture& picture) {
    std::string error;
    Bytes bytes = picture.encodePng(error);
    EXPECT_FALSE(bytes.empty()) << error;
    return bytes;
}

// A JPEG of the picture with an EXIF block saying it is to be shown turned a quarter clockwise
// (orientation 6, as a phone held upright writes it).
Bytes jpegTurnedClockwise(Picture& picture) {
    Bytes jpeg = jpegOf(picture);
    const Bytes exif{0xFF, 0xE1, 0x00, 34, 'E', 'x', 'i', 'f', 0, 0, 'I', 'I', 0x2A, 0, 8, 0, 0, 0,
                     1, 0, 0x12, 0x01, 3, 0, 1, 0, 0, 0, 6, 0, 0, 0, 0, 0, 0, 0};
    jpeg.insert(jpeg.begin() + 2, exif.begin(), exif.end());
    return jpeg;
}

// The PNG chunk's CRC-32 over its type and data (all of `chunk` but its 4-byte length).
std::uint32_t crcOf(const Bytes& chunk) {
    std::uint32_t crc = 0xffffffffu;
    for (std::size_t i = 4; i < chunk.size(); ++i) {
        crc ^= chunk[i];
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A PNG chunk with the given length field, type and data, and its CRC.
Bytes chunkOf(std::uint32_t length, const char* type, const Bytes& data) {
    Bytes chunk;
    for (int shift = 24; shift >= 0; shift -= 8) chunk.push_back(static_cast<std::uint8_t>(length >> shift));
    chunk.insert(chunk.end(), type, type + 4);
    chunk.insert(chunk.end(), data.begin(), data.end());
    const std::uint32_t crc = crcOf(chunk);
    for (int shift = 24; shift >= 0; shift -= 8) chunk.push_back(static_cast<std::uint8_t>(crc >> shift));
    return chunk;
}

const Bytes kPngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// A PNG's signature and 16 x 16 header chunk of the given colour type.
Bytes pngHead(std::uint8_t colorType) {
    Bytes png = kPngSignature;
    const Bytes header = chunkOf(13, "IHDR", {0, 0, 0, 16, 0, 0, 0, 16, 8, colorType, 0, 0, 0});
    png.insert(png.end(), header.begin(), header.end());
    return png;
}

// 45 bytes: a text chunk whose length says 100,000 bytes, in a file that ends four bytes in.
Bytes pngTextClaimingMore() {
    Bytes png = pngHead(2);
    const Bytes text{0, 0x01, 0x86, 0xa0, 't', 'E', 'X', 't', 'T', 'i', 't', 'l'};
    png.insert(png.end(), text.begin(), text.end());
    return png;
}

// 134 bytes: a palette PNG whose transparency chunk says it runs far past the end of the file.
Bytes palettePngClaimingMore() {
    Bytes png = pngHead(3);
    const Bytes palette = chunkOf(9, "PLTE", {255, 0, 0, 0, 255, 0, 0, 0, 255});
    png.insert(png.end(), palette.begin(), palette.end());
    const Bytes data{0, 0x10, 0, 0, 't', 'R', 'N', 'S', 0, 0x80};
    png.insert(png.end(), data.begin(), data.end());
    png.resize(134, 0);
    return png;
}

// A RIFF header that says WebP, over the text of a vector drawing; its length field is four
// spaces, so the header holds no zero byte to stop a text search for "<svg".
Bytes webpHeaderOverSvg() {
    const std::string text = "RIFF    WEBP<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\">"
                             "<rect width=\"64\" height=\"64\" fill=\"#00ff00\"/></svg>";
    return Bytes(text.begin(), text.end());
}

// The first half of a JPEG with its end marker put back, as a cut download "repaired" looks.
Bytes halfJpegWithEnd() {
    auto picture = halves(200, 160);
    Bytes bytes = jpegOf(*picture);
    bytes.resize(bytes.size() / 2);
    bytes.insert(bytes.end(), {0xFF, 0xD9});
    return bytes;
}

Bytes fixture(const std::string& name) {
    std::ifstream in(fs::path(TESSAVEL_FIXTURES) / "pictures" / name, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A PNG of the picture with an eXIf chunk saying it is to be shown turned a quarter anticlockwise
// (orientation 8), placed right after the header chunk.
Bytes pngTurnedAnticlockwise(const Picture& picture) {
    Bytes png = pngOf(picture);
    const Bytes tiff{'M', 'M', 0, 0x2A, 0, 0, 0, 8, 0, 1, 0x01, 0x12, 0, 3, 0, 0, 0, 1, 0, 8, 0, 0, 0, 0, 0, 0};
    const Bytes chunk = chunkOf(static_cast<std::uint32_t>(tiff.size()), "eXIf", tiff);
    png.insert(png.begin() + 33, chunk.begin(), chunk.end());
    return png;
}

bool near(Rgba8 a, Rgba8 b) { return std::abs(a.r - b.r) < 40 && std::abs(a.g - b.g) < 40 && std::abs(a.b - b.b) < 40; }

class MyPicturesTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        for (char& c : name)
            if (c == '/') c = '-';
        dir = fs::temp_directory_path() / ("tessavel-mypics-" + std::to_string(getpid()) + "-" + name);
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path write(const std::string& name, const Bytes& bytes) {
        const fs::path file = dir / name;
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return file;
    }
    std::vector<std::string> stored() const {
        std::vector<std::string> names;
        if (fs::exists(dir / "data" / "pictures"))
            for (const auto& entry : fs::directory_iterator(dir / "data" / "pictures")) names.push_back(entry.path().filename());
        return names;
    }

    fs::path dir;
};

struct ImportCase {
    std::string name;
    std::string file;
    std::function<Bytes()> bytes;
    std::string message; // empty: the picture is added
    // For pictures that are added: what the stored 432 x 504 picture shows at its four quarter points
    // (top-left, top-right, bottom-left, bottom-right).
    std::vector<Rgba8> quarters;
};

void PrintTo(const ImportCase& c, std::ostream* out) { *out << c.name; }

class ImportTable : public MyPicturesTest, public ::testing::WithParamInterface<ImportCase> {};

// Each good file gives five playable levels and its picture, upright and centre-cropped; each bad one a
// clear message, and nothing at all is left in the data directory.
TEST_P(ImportTable, AddsGoodFilesAndStoresNothingForBadOnes) {
    const ImportCase& c = GetParam();
    MyPictures pictures(dir / "data");
    const Bytes bytes = c.bytes();
    const AddOutcome outcome = pictures.addFile(write(c.file, bytes));
    if (!c.message.empty()) {
        EXPECT_FALSE(outcome.added);
        EXPECT_EQ(outcome.message, c.message);
        EXPECT_FALSE(outcome.detail.empty());
        EXPECT_TRUE(stored().empty()) << stored().front();
        EXPECT_TRUE(pictures.list().empty());
        return;
    }
    ASSERT_TRUE(outcome.added) << outcome.message << ": " << outcome.detail;
    const std::vector<OwnPicture> list = pictures.list();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].id, outcome.id);
    // The levels come from the file's fingerprint, so another machine makes the same ones.
    EXPECT_EQ(list[0].levels, generatePictureLevels(fingerprintOf(bytes)));
    ASSERT_EQ(list[0].levels.size(), 5u);
    for (int l = 0; l < 5; ++l) {
        for (const LevelFault& fault : checkLevel(0, l, list[0].levels[l])) ADD_FAILURE() << fault.toString();
        if (auto fault = checkArrangement(0, l, *shapeOf(list[0].levels[l]))) ADD_FAILURE() << fault->toString();
    }
    const SpritePtr sprite = pictures.sprite(outcome.id);
    ASSERT_TRUE(sprite);
    const Picture& picture = *sprite->picture();
    ASSERT_EQ(picture.width(), 432);
    ASSERT_EQ(picture.height(), 504);
    const int points[4][2] = {{108, 126}, {324, 126}, {108, 378}, {324, 378}};
    for (int i = 0; i < 4; ++i) {
        const Rgba8 seen = picture.pixel(points[i][0], points[i][1]);
        EXPECT_TRUE(near(seen, c.quarters[static_cast<std::size_t>(i)]))
            << "quarter " << i << " is " << int(seen.r) << "," << int(seen.g) << "," << int(seen.b);
    }
    EXPECT_EQ(picture.pixel(5, 5).a, 255);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ImportTable,
    ::testing::Values(
        // 300 x 200: the middle 171 x 200 is kept, half red, half blue.
        ImportCase{"Png", "photo.png", [] { return pngOf(*halves(300, 200)); }, "", {kRed, kBlue, kRed, kBlue}},
        // Stored 80 x 40, shown a quarter turn clockwise: the red left half comes to the top.
        ImportCase{"JpegWithExifRotation", "phone.jpg", [] { return jpegTurnedClockwise(*halves(80, 40)); }, "",
                   {kRed, kRed, kBlue, kBlue}},
        // Big-endian EXIF this time, in a PNG: the blue right half comes to the top.
        ImportCase{"PngWithExifRotation", "scan.png", [] { return pngTurnedAnticlockwise(*halves(80, 40)); }, "",
                   {kBlue, kBlue, kRed, kRed}},
        ImportCase{"TruncatedPng", "cut.png",
                   [] {
                       Bytes bytes = pngOf(*halves(300, 200));
                       bytes.resize(bytes.size() / 2);
                       return bytes;
                   },
                   "This picture is damaged and cannot be read", {}},
        ImportCase{"TruncatedJpeg", "cut.jpg",
                   [] {
                       Bytes bytes = jpegTurnedClockwise(*halves(200, 100));
                       bytes.resize(bytes.size() * 2 / 3);
                       return bytes;
                   },
                   "This picture is damaged and cannot be read", {}},
        ImportCase{"TextNamedPng", "notes.png",
                   [] {
                       const std::string text = "shopping: milk, eggs\n";
                       return Bytes(text.begin(), text.end());
                   },
                   "This file is not a picture (PNG, JPEG or WebP)", {}},
        // A whole, valid PNG, refused from its header before any decoding.
        ImportCase{"HugePng", "panorama.png", [] { return pngOf(*halves(20000, 40)); }, "This picture is too large", {}},
        ImportCase{"EmptyFile", "empty.jpg", [] { return Bytes{}; }, "This file is not a picture (PNG, JPEG or WebP)", {}},
        // 140 x 300, taller than the board: the middle 140 x 163 is kept.
        ImportCase{"TallWebP", "tall.webp", [] { return test::webpOf(*halves(140, 300), true); }, "",
                   {kRed, kBlue, kRed, kBlue}},
        // Print and photo tools write CMYK; Adobe's store the inks inverted.
        ImportCase{"CmykJpeg", "print.jpg", [] { return jpegOf(*halves(120, 140), {95, JpegInk::Cmyk}); }, "",
                   {kRed, kBlue, kRed, kBlue}},
        ImportCase{"AdobeCmykJpeg", "adobe.jpg", [] { return jpegOf(*halves(120, 140), {95, JpegInk::AdobeCmyk}); }, "",
                   {kRed, kBlue, kRed, kBlue}},
        ImportCase{"ProgressiveArithmeticJpeg", "coded.jpg",
                   [] { return jpegOf(*halves(600, 700), {90, JpegInk::Rgb, true, true}); }, "", {kRed, kBlue, kRed, kBlue}},
        // 7000 x 7000 of one colour in a few hundred bytes: decoded at an eighth of its size.
        ImportCase{"LargeDeclaredJpeg", "plain.jpg", [] { return fixture("plain-7000x7000.jpg"); }, "",
                   std::vector<Rgba8>(4, Rgba8{90, 160, 210, 255})},
        ImportCase{"PngTextClaimingMore", "title.png", pngTextClaimingMore, "This picture is damaged and cannot be read", {}},
        ImportCase{"PalettePngClaimingMore", "icon.png", palettePngClaimingMore, "This picture is damaged and cannot be read",
                   {}},
        ImportCase{"WebPHeaderOverSvg", "drawing.webp", webpHeaderOverSvg, "This picture is damaged and cannot be read", {}},
        ImportCase{"HalfJpegWithEndMarker", "mended.jpg", halfJpegWithEnd, "This picture is damaged and cannot be read", {}}),
    [](const ::testing::TestParamInfo<ImportCase>& info) { return info.param.name; });

TEST_F(MyPicturesTest, AFileAddedTwiceIsOnePictureAndRemovingItLeavesNothing) {
    MyPictures pictures(dir / "data");
    const fs::path file = write("a.png", pngOf(*halves(64, 64)));
    const AddOutcome first = pictures.addFile(file);
    ASSERT_TRUE(first.added);
    const AddOutcome second = pictures.addFile(file);
    EXPECT_FALSE(second.added);
    EXPECT_EQ(second.message, "This picture is already in My pictures");
    EXPECT_EQ(pictures.list().size(), 1u);

    const AddOutcome other = pictures.addFile(write("b.png", pngOf(*halves(64, 90))));
    ASSERT_TRUE(other.added);
    ASSERT_EQ(pictures.list().size(), 2u);
    EXPECT_EQ(pictures.list()[0].id, other.id) << "the newest comes first";

    std::string error;
    ASSERT_TRUE(pictures.remove(first.id, error)) << error;
    ASSERT_EQ(pictures.list().size(), 1u);
    EXPECT_EQ(pictures.list()[0].id, other.id);
    EXPECT_EQ(stored().size(), 3u) << "the picture, its levels and its thumbnail";
    // Ids are file names, never paths.
    EXPECT_FALSE(pictures.remove("../prefs.json", error));
    EXPECT_FALSE(pictures.find("../../etc"));
}

// A folder that was tampered with or cut short lists what is whole and leaves the rest out.
// What cannot even be opened as a file says which it is, and stores nothing.
TEST_F(MyPicturesTest, AMissingFileOrAFolderIsRefusedByName) {
    MyPictures pictures(dir / "data");
    EXPECT_EQ(pictures.addFile(dir / "gone.png").message, "The file could not be found");
    fs::create_directories(dir / "album.png");
    EXPECT_EQ(pictures.addFile(dir / "album.png").message, "This is not a picture file");
    EXPECT_TRUE(stored().empty());
}

TEST_F(MyPicturesTest, ListingLeavesOutBrokenPairs) {
    MyPictures pictures(dir / "data");
    const AddOutcome good = pictures.addFile(write("a.png", pngOf(*halves(64, 64))));
    ASSERT_TRUE(good.added);
    const fs::path folder = dir / "data" / "pictures";
    std::ofstream(folder / "0123456789abcdef.levels.json") << "{\"Quest\": [";
    std::ofstream(folder / "0123456789abcdef.png") << "x";
    std::ofstream(folder / "1111111111111111.levels.json")
        << "{\"Quest\": [{\"Level\": [{\"Data\": [\"\", \"1,2\", \"1,2,3\"]}]}]}";
    std::ofstream(folder / "1111111111111111.png") << "x";
    std::ofstream(folder / "2222222222222222.levels.json") << "{}"; // no picture beside it
    const std::vector<OwnPicture> list = pictures.list();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].id, good.id);
    EXPECT_FALSE(pictures.sprite("0123456789abcdef")) << "a broken picture file gives no sprite";
}

// The screen shows a small copy made at import, decoded off the main thread; a pair from
// before thumbnails (or whose copy is gone) shows the picture itself, and removing a picture
// takes its copy with it.
TEST_F(MyPicturesTest, AThumbnailIsStoredAtImportAndGoesWithThePicture) {
    MyPictures pictures(dir / "data");
    const AddOutcome added = pictures.addFile(write("a.png", pngOf(*halves(300, 200))));
    ASSERT_TRUE(added.added);
    const fs::path thumb = dir / "data" / "pictures" / (added.id + ".thumb.png");
    std::string error;
    const auto stored = Picture::loadPng(thumb, error);
    ASSERT_TRUE(stored) << error;
    const Picture& full = *pictures.sprite(added.id)->picture();
    EXPECT_EQ(stored->width(), kThumbnailWidth);
    EXPECT_EQ(stored->height(), kThumbnailWidth * full.height() / full.width());
    EXPECT_TRUE(near(stored->pixel(10, stored->height() / 2), kRed));
    EXPECT_TRUE(near(stored->pixel(kThumbnailWidth - 10, stored->height() / 2), kBlue));

    auto queue = std::make_shared<DecodeQueue>(1);
    const SpritePtr shown = pictures.thumbnail(added.id, queue);
    ASSERT_TRUE(shown);
    EXPECT_FALSE(shown->picture()->pixelsReady()) << "decoded when drawn, not when the row is made";
    EXPECT_EQ(shown->picture()->width(), kThumbnailWidth);

    const AddOutcome older = pictures.addFile(write("b.png", pngOf(*halves(64, 90))));
    ASSERT_TRUE(older.added);
    fs::remove(dir / "data" / "pictures" / (older.id + ".thumb.png"));
    const SpritePtr fallback = pictures.thumbnail(older.id, queue);
    ASSERT_TRUE(fallback);
    EXPECT_EQ(fallback->picture()->width(), pictures.sprite(older.id)->picture()->width());

    ASSERT_TRUE(pictures.remove(added.id, error)) << error;
    EXPECT_FALSE(fs::exists(thumb));
}

// The folder is read once; from then on the list is what was added and removed through it,
// in the same order a fresh read gives.
TEST_F(MyPicturesTest, TheListIsKeptInMemoryAndMatchesTheFolder) {
    MyPictures pictures(dir / "data");
    std::vector<std::string> ids;
    for (int i = 0; i < 3; ++i) {
        const AddOutcome added = pictures.addFile(write("p" + std::to_string(i) + ".png", pngOf(*halves(40 + i, 40))));
        ASSERT_TRUE(added.added);
        ids.push_back(added.id);
    }
    std::string error;
    ASSERT_TRUE(pictures.remove(ids[1], error)) << error;
    // Not read again: a pair put in the folder behind its back does not list until a new start.
    fs::copy_file(dir / "data" / "pictures" / (ids[0] + ".png"), dir / "data" / "pictures" / "00000000000000aa.png");
    fs::copy_file(dir / "data" / "pictures" / (ids[0] + ".levels.json"), dir / "data" / "pictures" / "00000000000000aa.levels.json");
    auto idsOf = [](const std::vector<OwnPicture>& list) {
        std::vector<std::string> out;
        for (const OwnPicture& p : list) out.push_back(p.id);
        return out;
    };
    EXPECT_EQ(idsOf(pictures.list()), (std::vector<std::string>{ids[2], ids[0]}));
    EXPECT_FALSE(pictures.find(ids[1]));

    MyPictures restarted(dir / "data");
    restarted.readAhead();
    const std::vector<OwnPicture> fresh = restarted.list();
    ASSERT_EQ(fresh.size(), 3u);
    EXPECT_EQ(fresh[0].id, ids[2]);
    EXPECT_EQ(fresh[0].levels, pictures.list()[0].levels);
    EXPECT_TRUE(restarted.find("00000000000000aa"));
}

TEST(PictureHeaders, SizeAndOrientationComeFromTheHeader) {
    int w = 0, h = 0;
    const Bytes png = pngOf(*halves(30, 20));
    ASSERT_TRUE(imageSizeOf(png, w, h));
    EXPECT_EQ(w, 30);
    EXPECT_EQ(h, 20);
    EXPECT_EQ(exifOrientationOf(png), 1);
    auto source = halves(50, 10);
    const Bytes jpeg = jpegTurnedClockwise(*source);
    ASSERT_TRUE(imageSizeOf(jpeg, w, h));
    EXPECT_EQ(w, 50);
    EXPECT_EQ(h, 10);
    EXPECT_EQ(exifOrientationOf(jpeg), 6);
    EXPECT_FALSE(imageSizeOf(Bytes(png.begin(), png.begin() + 20), w, h));
}

} // namespace
} // namespace tessavel
