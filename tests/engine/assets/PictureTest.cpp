// Pictures: pixel access, copies, commits, and PNG decoding and encoding, including the
// files a decoder must refuse (truncated, oversized, corrupt, not PNG at all).

#include "engine/assets/Picture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace tessavel {
namespace {

// Checks Picture against pixels known in advance: noise from a seeded generator, flat colours, or
// colours that spell out their own coordinates. Good PNG bytes come from encodePng itself, and the
// refusal cases cut, edit or replace them, using helpers that know just enough of the chunk layout
// to change one thing. Failure shows as an empty vector, a null pointer or false, with the reason
// in an error string. The saving tests work on real files in the temporary directory.
std::shared_ptr<Picture> noisePicture(int w, int h, std::uint32_t seed) {
    auto p = std::make_shared<Picture>(w, h);
    std::mt19937 rng(seed);
    // std::mt19937 gives the same numbers for the same seed on every platform, so a failing
    // picture can be made again.
    for (std::size_t i = 0; i < p->byteSize(); ++i) p->data()[i] = static_cast<std::uint8_t>(rng());
    return p;
}

// PNG chunks carry a CRC-32 of their type and data; a test that edits a header recomputes it.
std::uint32_t crc32(const std::uint8_t* data, std::size_t n) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < n; ++i) {
        c ^= data[i];
        // 0u - (c & 1u) is all ones when the low bit is set and zero otherwise, so the polynomial
        // is mixed in without a branch.
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}

// PNG stores numbers with the high byte first: 20000, or 0x4E20, becomes 00 00 4E 20.
void putBe32(std::uint8_t* p, std::uint32_t v) {
    p[0] = std::uint8_t(v >> 24);
    p[1] = std::uint8_t(v >> 16);
    p[2] = std::uint8_t(v >> 8);
    p[3] = std::uint8_t(v);
}

// The IHDR chunk sits right after the 8-byte signature: length (4), "IHDR", 13 bytes, CRC.
std::vector<std::uint8_t> withHeaderSize(std::vector<std::uint8_t> png, std::uint32_t w, std::uint32_t h) {
    // The chunk's data starts at 8 + 4 + 4 = 16 with the width; the height follows at 20.
    putBe32(png.data() + 16, w);
    putBe32(png.data() + 20, h);
    // The CRC covers type and data, 4 + 13 = 17 bytes from offset 12, and sits behind them at 29.
    // Left stale, it could get the file refused before the size is looked at.
    putBe32(png.data() + 29, crc32(png.data() + 12, 17));
    return png;
}

// Offset of the first IDAT chunk's data.
std::size_t idatOffset(const std::vector<std::uint8_t>& png) {
    // i stands on a chunk's length field. The step of 12 + len passes length, type, data and CRC,
    // so the 13-byte IHDR at 8 leads to 33. A result of 0 means no IDAT was found, so callers that
    // use it as an offset must pass a PNG that has one.
    for (std::size_t i = 8; i + 8 <= png.size();) {
        const std::uint32_t len = std::uint32_t(png[i]) << 24 | std::uint32_t(png[i + 1]) << 16 | std::uint32_t(png[i + 2]) << 8 | png[i + 3];
        if (std::memcmp(png.data() + i + 4, "IDAT", 4) == 0) return i + 8;
        i += 12 + len;
    }
    return 0;
}

struct RoundTripCase {
    const char* name;
    int width, height;
    PngSpeed speed;
};

class PngRoundTrip : public testing::TestWithParam<RoundTripCase> {};

TEST_P(PngRoundTrip, DecodesToExactlyTheEncodedPixels) {
    const auto& c = GetParam();
    // 513 x 7 gives 513 * 7919 + 7 = 4062454. The two 512 x 512 cases get the same seed, so both
    // speeds are tried on the same pixels.
    const std::uint32_t seed = static_cast<std::uint32_t>(c.width * 7919 + c.height);
    SCOPED_TRACE("noise seed " + std::to_string(seed));
    auto original = noisePicture(c.width, c.height, seed);
    std::string error;
    auto png = original->encodePng(error, c.speed);
    ASSERT_FALSE(png.empty()) << error;
    auto back = Picture::decodePng(png, error);
    ASSERT_TRUE(back) << error;
    ASSERT_EQ(back->width(), c.width);
    ASSERT_EQ(back->height(), c.height);
    // The sizes are asserted first because memcmp reads byteSize() bytes from both. Noise also
    // puts colour under low alpha, and that has to survive too.
    EXPECT_EQ(0, std::memcmp(back->data(), original->data(), original->byteSize()));
}

INSTANTIATE_TEST_SUITE_P(Sizes, PngRoundTrip,
                         testing::Values(RoundTripCase{"OnePixel", 1, 1, PngSpeed::Fast},
                                         RoundTripCase{"OddShape", 513, 7, PngSpeed::Fast},
                                         RoundTripCase{"SharedPicture", 512, 512, PngSpeed::Fast},
                                         RoundTripCase{"SharedPictureDefaultSetting", 512, 512, PngSpeed::Default}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PngEncode, FastSettingCompressesFlatPicturesWell) {
    // A flat picture must not come out as raw pixels: the fast setting still compresses.
    Picture flat(512, 512);
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 512; ++x) flat.setPixel(x, y, {200, 100, 50, 255});
    std::string error;
    auto png = flat.encodePng(error, PngSpeed::Fast);
    ASSERT_FALSE(png.empty()) << error;
    // Raw pixels take 1048576 bytes, so the limit comes to 20971.
    EXPECT_LT(png.size(), 512u * 512u * 4u / 50u);
}

TEST(PngEncode, EmptyPictureIsAnError) {
    std::string error;
    EXPECT_TRUE(Picture(0, 10).encodePng(error).empty());
    EXPECT_NE(error.find("empty"), std::string::npos);
}

// make is a plain function pointer, so the lambdas in the table cannot capture anything. An empty
// {} for limits keeps the decoder's defaults.
struct BadPngCase {
    const char* name;
    // Makes the bad bytes from a good 64 x 64 PNG.
    std::vector<std::uint8_t> (*make)(const std::vector<std::uint8_t>& good);
    const char* errorMentions;
    PngLimits limits;
};

class BadPng : public testing::TestWithParam<BadPngCase> {};

TEST_P(BadPng, IsRefusedWithAClearError) {
    const auto& c = GetParam();
    std::string error;
    auto good = noisePicture(64, 64, 5)->encodePng(error);
    ASSERT_FALSE(good.empty()) << error;
    std::string decodeError;
    EXPECT_EQ(Picture::decodePng(c.make(good), decodeError, c.limits), nullptr);
    EXPECT_NE(decodeError.find(c.errorMentions), std::string::npos) << "error was: " << decodeError;
}

// Half the side of the 64 x 64 test picture, so an intact file is refused for the caller's limit
// alone.
PngLimits smallLimits() {
    PngLimits l;
    l.maxWidth = 32;
    l.maxHeight = 32;
    return l;
}

// A cut at 20 bytes keeps the width and loses the height. The two edited headers claim 400 million
// and 64 million pixels over data for 4096, and the error has to speak of the size, not of missing
// data.
INSTANTIATE_TEST_SUITE_P(
    Files, BadPng,
    testing::Values(
        BadPngCase{"Empty", [](const auto&) { return std::vector<std::uint8_t>{}; }, "empty", {}},
        BadPngCase{"NotPng", [](const auto&) { return std::vector<std::uint8_t>(100, 'x'); }, "not a PNG", {}},
        BadPngCase{"CutInsideTheHeader", [](const auto& g) { return std::vector<std::uint8_t>(g.begin(), g.begin() + 20); },
                   "truncated", {}},
        BadPngCase{"CutAtTheStartOfTheImageData",
                   [](const auto& g) { return std::vector<std::uint8_t>(g.begin(), g.begin() + idatOffset(g) + 10); },
                   "truncated", {}},
        BadPngCase{"CutHalfwayThroughTheImageData",
                   [](const auto& g) { return std::vector<std::uint8_t>(g.begin(), g.begin() + idatOffset(g) + (g.size() - idatOffset(g)) / 2); },
                   "truncated", {}},
        BadPngCase{"HeaderClaimsHugeSize", [](const auto& g) { return withHeaderSize(g, 20000, 20000); }, "too large", {}},
        BadPngCase{"HeaderClaimsManyPixels", [](const auto& g) { return withHeaderSize(g, 8000, 8000); }, "too large", {}},
        BadPngCase{"OverTheCallersLimit", [](const auto& g) { return g; }, "too large", smallLimits()},
        BadPngCase{"CorruptImageData",
                   [](const auto& g) {
                       auto b = g;
                       // Changes 36 bytes and leaves the file's length alone, so the error has to
                       // say corrupt, not truncated.
                       for (std::size_t i = idatOffset(g) + 4; i < idatOffset(g) + 40; ++i) b[i] ^= 0x5A;
                       return b;
                   },
                   "corrupt", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Picture, PixelsCopiesAndCommits) {
    Picture p(4, 3);
    EXPECT_EQ(p.pixel(0, 0), (Rgba8{0, 0, 0, 0})); // made transparent
    p.setPixel(3, 2, {1, 2, 3, 4});
    p.setPixel(4, 0, {9, 9, 9, 9}); // outside: ignored
    EXPECT_EQ(p.pixel(3, 2), (Rgba8{1, 2, 3, 4}));
    EXPECT_EQ(p.pixel(-1, 0), Rgba8{});

    auto all = p.pixels();
    ASSERT_EQ(all.size(), 12u);
    // Pixels run row by row: y * width + x is 2 * 4 + 3 = 11, the last of 12.
    EXPECT_EQ(all[2 * 4 + 3], (Rgba8{1, 2, 3, 4}));
    EXPECT_FALSE(p.setPixels(std::vector<Rgba8>(11)));
    EXPECT_EQ(p.pixel(3, 2), (Rgba8{1, 2, 3, 4})); // a refused write changes nothing
    ASSERT_TRUE(p.setPixels(std::vector<Rgba8>(12, Rgba8{7, 7, 7, 7})));
    EXPECT_EQ(p.pixel(0, 0), (Rgba8{7, 7, 7, 7}));

    const auto before = p.version();
    p.commit();
    EXPECT_GT(p.version(), before);
    EXPECT_NE(Picture(1, 1).id(), Picture(1, 1).id());
}

TEST(Picture, CopyFromClipsToBothPictures) {
    Picture from(4, 4);
    // Red holds x and green holds y, so a copied pixel tells where it came from.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) from.setPixel(x, y, {std::uint8_t(x), std::uint8_t(y), 0, 255});
    Picture to(3, 3);
    // Source rect sticks out to the upper left; destination sticks out to the lower right.
    to.copyFrom(from, {-1, -1, 3, 3}, 1, 1);
    EXPECT_EQ(to.pixel(0, 0), Rgba8{});                  // untouched
    EXPECT_EQ(to.pixel(2, 2), (Rgba8{0, 0, 0, 255}));    // from (0, 0)
    EXPECT_EQ(to.pixel(1, 1), Rgba8{});                  // from (-1, -1): outside the source
    to.copyFrom(from, {0, 0, 4, 4}, 0, 0);
    EXPECT_EQ(to.pixel(2, 1), (Rgba8{2, 1, 0, 255}));
}

TEST(Picture, SavePngReplacesTheFileWhole) {
    const auto dir = std::filesystem::path(testing::TempDir()) / "picture-save";
    std::filesystem::create_directories(dir);
    const auto file = dir / "shot.png";
    std::string error;
    ASSERT_TRUE(noisePicture(16, 16, 1)->savePng(file, error)) << error;
    ASSERT_TRUE(noisePicture(8, 8, 2)->savePng(file, error)) << error;
    auto back = Picture::loadPng(file, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->width(), 8);
    EXPECT_FALSE(std::filesystem::exists(dir / "shot.png.partial"));
}

// A failed write names the failing call's own error, never a later clean-up's "Success",
// and leaves no half-written file behind.
TEST(Picture, SavePngFailuresSayWhatFailed) {
    const auto dir = std::filesystem::path(testing::TempDir()) / "picture-save-fail";
    std::filesystem::create_directories(dir / "occupied" / "inside");
    const struct {
        std::filesystem::path target;
        const char* reason;
    } cases[] = {
        {dir / "no-such-dir" / "x.png", "No such file or directory"},
        {dir / "occupied", "Is a directory"}, // the rename over a directory fails
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(noisePicture(8, 8, 2)->savePng(c.target, error)) << c.target;
        EXPECT_THAT(error, ::testing::HasSubstr(c.target.string())) << "names the file";
        EXPECT_THAT(error, ::testing::HasSubstr(c.reason));
        EXPECT_THAT(error, ::testing::Not(::testing::HasSubstr("Success")));
        std::filesystem::path partial = c.target;
        // += extends the file name itself, giving occupied.partial beside the directory; /= would
        // name a file inside it.
        partial += ".partial";
        EXPECT_FALSE(std::filesystem::exists(partial)) << partial;
    }
}

// The share writes screenshot.png through this: a link planted under the temporary name is
// removed, never written through, and the picture lands as a file of its own.
TEST(Picture, SavePngNeverWritesThroughAPlantedTemporaryName) {
    const auto dir = std::filesystem::path(testing::TempDir()) / "picture-planted";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const auto outside = dir / "outside.txt";
    { std::ofstream(outside) << "keep me"; }
    std::filesystem::create_symlink(outside, dir / "screenshot.png.partial");
    std::string error;
    ASSERT_TRUE(noisePicture(8, 8, 3)->savePng(dir / "screenshot.png", error)) << error;
    std::ifstream in(outside);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "keep me");
    EXPECT_FALSE(std::filesystem::is_symlink(dir / "screenshot.png"));
    EXPECT_TRUE(Picture::loadPng(dir / "screenshot.png", error)) << error;
    // symlink_status looks at the link itself; a plain exists would follow it and miss a link
    // whose target is gone.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(dir / "screenshot.png.partial")));
}

} // namespace
} // namespace tessavel
