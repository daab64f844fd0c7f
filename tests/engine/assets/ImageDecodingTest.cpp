#include "engine/assets/ImageDecoding.h"

#include "tests/support/ImageFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace tessavel {
namespace {

using test::Bytes;

// A picture of a colour gradient, so a scaled decode still has something to average.
std::shared_ptr<Picture> gradient(int width, int height) {
    auto picture = std::make_shared<Picture>(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture->setPixel(x, y, {static_cast<std::uint8_t>(x * 255 / width), static_cast<std::uint8_t>(y * 255 / height), 90, 255});
    return picture;
}

Bytes fixture(const std::string& name) {
    std::ifstream in(std::filesystem::path(TESSAVEL_FIXTURES) / "pictures" / name, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct ScaleCase {
    std::string name;
    std::function<Bytes()> bytes;
    int needWidth, needHeight; // what the caller needs covered
    int width, height;         // the decode expected
};
void PrintTo(const ScaleCase& c, std::ostream* out) { *out << c.name; }

class ScaledDecode : public ::testing::TestWithParam<ScaleCase> {};

// A decoder that can scale decodes at the smallest size that still covers the need (in
// eighths of the file's size), never below it, and tells the file's own size.
TEST_P(ScaledDecode, DecodesTheSmallestSizeThatCovers) {
    const ScaleCase& c = GetParam();
    const Bytes bytes = c.bytes();
    int fileWidth = 0, fileHeight = 0;
    ASSERT_TRUE(imageSizeOf(bytes, fileWidth, fileHeight));
    const DecodedImage decoded =
        decodeImage(bytes, {}, [&](int w, int h) { return w >= c.needWidth && h >= c.needHeight; });
    ASSERT_TRUE(decoded.picture) << decoded.detail;
    EXPECT_EQ(decoded.fileWidth, fileWidth);
    EXPECT_EQ(decoded.fileHeight, fileHeight);
    EXPECT_EQ(decoded.picture->width(), c.width);
    EXPECT_EQ(decoded.picture->height(), c.height);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ScaledDecode,
    ::testing::Values(
        ScaleCase{"JpegQuarter", [] { return test::jpegOf(*gradient(1600, 1200)); }, 400, 300, 400, 300},
        ScaleCase{"JpegRoundsUp", [] { return test::jpegOf(*gradient(1001, 999)); }, 376, 375, 376, 375},
        ScaleCase{"JpegEighthOfAHugeOne", [] { return fixture("plain-7000x7000.jpg"); }, 432, 504, 875, 875},
        ScaleCase{"JpegSmallerThanNeededIsWhole", [] { return test::jpegOf(*gradient(100, 80)); }, 432, 504, 100, 80},
        ScaleCase{"WebPHalf", [] { return test::webpOf(*gradient(1000, 1000)); }, 500, 500, 500, 500},
        ScaleCase{"PngIsAlwaysWhole", [] {
                      std::string error;
                      return gradient(900, 900)->encodePng(error);
                  }, 100, 100, 900, 900}),
    [](const ::testing::TestParamInfo<ScaleCase>& info) { return info.param.name; });

TEST(ImageDecoding, ColoursComeBackInEveryInk) {
    auto picture = std::make_shared<Picture>(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) picture->setPixel(x, y, {200, 40, 120, 255});
    for (test::JpegInk ink : {test::JpegInk::Rgb, test::JpegInk::Cmyk, test::JpegInk::AdobeCmyk}) {
        const DecodedImage decoded = decodeImage(test::jpegOf(*picture, {100, ink}));
        ASSERT_TRUE(decoded.picture) << decoded.detail;
        const Rgba8 seen = decoded.picture->pixel(8, 8);
        EXPECT_NEAR(seen.r, 200, 6) << "ink " << int(ink);
        EXPECT_NEAR(seen.g, 40, 6) << "ink " << int(ink);
        EXPECT_NEAR(seen.b, 120, 6) << "ink " << int(ink);
        EXPECT_EQ(seen.a, 255);
    }
}

// Each kind goes to its own decoder: the bytes of one kind under another's signature are
// damaged, whatever another decoder would make of them; unknown bytes reach none.
TEST(ImageDecoding, RefusesWhatItsDecoderCannotRead) {
    auto picture = gradient(64, 64);
    const Bytes jpeg = test::jpegOf(*picture);
    Bytes pngOverJpeg = jpeg;
    const Bytes signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    pngOverJpeg.insert(pngOverJpeg.begin(), signature.begin(), signature.end());
    Bytes cut = jpeg;
    cut.resize(jpeg.size() * 3 / 4); // no end marker: libjpeg warns the data ran out
    Bytes progressive = test::jpegOf(*gradient(640, 480), {90, test::JpegInk::Rgb, false, true});
    progressive.resize(progressive.size() / 2);
    Bytes flipped = jpeg;
    for (std::size_t i = jpeg.size() / 2; i < jpeg.size() / 2 + 40; ++i) flipped[i] ^= 0x5a;

    const struct {
        const char* name;
        Bytes bytes;
        DecodeFault fault;
    } cases[] = {
        {"png signature over a jpeg", pngOverJpeg, DecodeFault::Damaged},
        {"jpeg cut short", cut, DecodeFault::Damaged},
        {"progressive jpeg cut short", progressive, DecodeFault::Damaged},
        {"jpeg with corrupt data", flipped, DecodeFault::Damaged},
        {"text", Bytes{'h', 'e', 'l', 'l', 'o'}, DecodeFault::NotAPicture},
    };
    for (const auto& c : cases) {
        const DecodedImage decoded = decodeImage(c.bytes);
        EXPECT_FALSE(decoded.picture) << c.name;
        EXPECT_EQ(decoded.fault, c.fault) << c.name << ": " << decoded.detail;
        EXPECT_FALSE(decoded.detail.empty()) << c.name;
    }
}

// A progressive JPEG keeps all its coefficients until the end, at any scale: one whose
// coefficients exceed the working memory allowed is refused before they are made.
TEST(ImageDecoding, RefusesAProgressiveJpegBeyondItsWorkingMemory) {
    const Bytes bytes = test::jpegOf(*gradient(1200, 1000), {80, test::JpegInk::Rgb, false, true});
    DecodeLimits limits;
    limits.maxWorkingBytes = 2u << 20;
    const DecodedImage refused = decodeImage(bytes, limits, [](int w, int h) { return w >= 100 && h >= 100; });
    EXPECT_EQ(refused.fault, DecodeFault::TooLarge) << refused.detail;
    limits.maxWorkingBytes = 16u << 20;
    EXPECT_TRUE(decodeImage(bytes, limits).picture);
}

} // namespace
} // namespace tessavel
