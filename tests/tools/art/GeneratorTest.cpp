// Whole generation into a folder: every file the game loads, identical bytes on a second
// run, and failures reported rather than thrown or hidden.
#include "tools/art/Generator.h"
#include "tools/art/Pictures.h"
#include "tools/art/Sprites.h"

#include <gtest/gtest.h>

#include <array>
#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>
#include <unistd.h>

namespace tessavel::art {
namespace {

namespace fs = std::filesystem;

// A fresh folder under the system temporary folder, removed afterwards.
class TempFolder {
public:
    // The tag keeps two folders of one test apart, and the process id keeps apart test programs
    // running at the same time. A folder left behind under the same name is cleared first, so old
    // files cannot pass for new ones.
    explicit TempFolder(const std::string& tag)
        : path_(fs::temp_directory_path() / ("tessavel-art-" + tag + "-" + std::to_string(::getpid()))) {
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    // Uses the overload that reports through an error code, since a filesystem exception leaving a
    // destructor would end the whole test program.
    ~TempFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Opens in binary so that bytes compare as stored. A file that cannot be opened reads as an empty
// string, so existence has to be checked separately.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ArtGenerator, WritesEveryAssetAndTheSameBytesTwice) {
    TempFolder first("first"), second("second");
    GenerationReport a = generateAssets(first.path(), 0);
    ASSERT_TRUE(a.ok()) << (a.failures.empty() ? "" : a.failures.front());
    // Counts levels, not files: the small copies are left out here but are part of the file count
    // checked below.
    EXPECT_EQ(a.pictures, kQuestCount * kLevelsPerQuest);
    EXPECT_GE(a.minVariance, kMinCellVariance);
    EXPECT_GE(a.minDistance, kMinCellDistance);

    // Built from the same recipe tables and path functions that name the assets, so a new sprite,
    // sheet or icon size extends the expectation by itself. The pictures come first, each full one
    // followed by its small copy.
    std::vector<fs::path> expected;
    for (int q = 0; q < kQuestCount; ++q)
        for (int l = 0; l < kLevelsPerQuest; ++l) {
            expected.push_back(picturePath(q, l));
            expected.push_back(smallPicturePath(q, l));
        }
    for (const SpriteRecipe& s : spriteRecipes()) {
        expected.push_back("Resources/" + s.name + ".png");
        if (s.standIn) expected.push_back("Resources/" + s.name + "@320.png");
    }
    for (const SheetRecipe& s : sheetRecipes()) {
        expected.push_back("Resources/" + s.name + ".png");
        expected.push_back("Resources/" + s.name + ".sheet.json");
    }
    for (int size : kIconSizes) expected.push_back(iconPath(size));
    for (const fs::path& p : expected) EXPECT_TRUE(fs::is_regular_file(first.path() / p)) << p;
    // The loop above finds missing files only; the equal count also catches a file reported beyond
    // the expected ones.
    EXPECT_EQ(a.files, static_cast<int>(expected.size()));

    // Small copies are the picture scaled down: the same colours where it is flat.
    Surface full = readPng(first.path() / picturePath(2, 7));
    Surface small = readPng(first.path() / smallPicturePath(2, 7));
    EXPECT_EQ(smallPicturePath(2, 7), "Resources/Diagrams/2/07@168.png");
    // The number in the file name is the height. A 432 x 504 picture divided by 3 gives 144 x 168.
    EXPECT_EQ(cairo_image_surface_get_width(small.get()), 144);
    EXPECT_EQ(cairo_image_surface_get_height(small.get()), 168);
    // Averages the first three bytes of each four-byte pixel over the whole surface. Their colour
    // order does not matter, as both sides of a comparison are read the same way.
    auto mean = [](cairo_surface_t* s) {
        // Finishes any pending drawing before the pixel memory is read directly.
        cairo_surface_flush(s);
        const unsigned char* d = cairo_image_surface_get_data(s);
        double sum[3] = {};
        const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
        // Rows are found by the stride, which may be larger than four bytes times the width.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int c = 0; c < 3; ++c) sum[c] += d[y * cairo_image_surface_get_stride(s) + x * 4 + c];
        return std::array<double, 3>{sum[0] / (w * h), sum[1] / (w * h), sum[2] / (w * h)};
    };
    const auto fullMean = mean(full.get()), smallMean = mean(small.get());
    // Scaling down keeps the average colour, so 3 steps out of 255 leave room for rounding and
    // resampling but not for another picture or swapped channels.
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(smallMean[c], fullMean[c], 3.0) << "channel " << c;
    // A stand-in keeps its sprite's shape.
    Surface background = readPng(first.path() / "Resources/Panels/background.png");
    Surface standIn = readPng(first.path() / "Resources/Panels/background@320.png");
    // Here too the name gives the height, 320, and the width follows from the shape of the sprite.
    EXPECT_EQ(cairo_image_surface_get_width(standIn.get()), 180);
    EXPECT_EQ(cairo_image_surface_get_height(standIn.get()), 320);
    const auto backgroundMean = mean(background.get()), standInMean = mean(standIn.get());
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(standInMean[c], backgroundMean[c], 3.0) << "channel " << c;

    // Written sheets describe their written atlases.
    for (const SheetRecipe& s : sheetRecipes()) {
        Surface atlas = readPng(first.path() / "Resources" / (s.name + ".png"));
        auto sheet = nlohmann::json::parse(readFile(first.path() / "Resources" / (s.name + ".sheet.json")));
        // Each entry is x, y, width and height, so the sums are the right and bottom edges, which
        // may touch the atlas border but not cross it.
        for (const auto& r : sheet.at("sprites")) {
            EXPECT_LE(r[0].get<int>() + r[2].get<int>(), cairo_image_surface_get_width(atlas.get())) << s.name;
            EXPECT_LE(r[1].get<int>() + r[3].get<int>(), cairo_image_surface_get_height(atlas.get())) << s.name;
        }
    }

    // A second run, with tasks landing on other threads, gives the same files byte for byte.
    GenerationReport b = generateAssets(second.path(), 3);
    ASSERT_TRUE(b.ok()) << (b.failures.empty() ? std::string() : b.failures.front());
    // Compares every seventh file to save time. Full and small pictures alternate in the list and
    // 7 is odd, so the sample takes both kinds: index 0 is a full picture, 7 a small one, 14 a
    // full one.
    for (std::size_t i = 0; i < expected.size(); i += 7) {
        EXPECT_EQ(readFile(first.path() / expected[i]), readFile(second.path() / expected[i])) << expected[i];
    }
    // Compared by name because the stride above may step over it.
    EXPECT_EQ(readFile(first.path() / "Resources/Level.sheet.json"), readFile(second.path() / "Resources/Level.sheet.json"));
}

TEST(ArtGenerator, ReportsAFolderItCannotWriteAndStillRunsTheRest) {
    TempFolder folder("blocked");
    // A plain file where the Resources folder should go: nothing under it can be written.
    std::ofstream(folder.path() / "Resources") << "not a folder";
    // Must return a report even though the folder is blocked; an exception here would fail the
    // test.
    GenerationReport r = generateAssets(folder.path(), 0);
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.failures.front().find("Resources"), std::string::npos) << r.failures.front();
    // Icons live outside Resources and are still written.
    EXPECT_TRUE(fs::is_regular_file(folder.path() / iconPath(512)));
    // The blocking file must survive, not be replaced by a folder to make room for the assets.
    EXPECT_EQ(readFile(folder.path() / "Resources"), "not a folder");
}

} // namespace
} // namespace tessavel::art
