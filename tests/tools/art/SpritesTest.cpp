// Sprites, sheets and icons: the names and sizes the game's layouts rely on, and the
// sheet contract of the resource loader.
#include "tools/art/Sprites.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstring>

namespace tessavel::art {
namespace {

// Cairo's ARGB32 pixels are 32-bit words in the machine's byte order with alpha in the top byte,
// so reading a whole word and shifting works on either byte order. memcpy avoids reading the byte
// buffer through a pointer of another type. The point must lie inside the surface, as nothing here
// checks it.
std::uint8_t alphaAt(cairo_surface_t* s, int x, int y) {
    cairo_surface_flush(s);
    std::uint32_t word;
    std::memcpy(&word, cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s) + x * 4, 4);
    return static_cast<std::uint8_t>(word >> 24);
}

// One sprite the layouts depend on. The name is the recipe's name, which is also its path under
// Resources without the extension: Buttons/play is written as Resources/Buttons/play.png.
struct Required {
    const char* name;
    int width, height;
    bool rounded;  // corners clear, for sprites drawn as rounded shapes
};

class ArtRequiredSprite : public testing::TestWithParam<Required> {};

TEST_P(ArtRequiredSprite, ExistsAtItsSizeAndIsDrawn) {
    const Required& r = GetParam();
    const SpriteRecipe* recipe = nullptr;
    // The pointer is used after the loop, so spriteRecipes() has to return a list that outlives
    // it. If two recipes shared a name the later one would be tested; NamesAreUnique rules that
    // out.
    for (const SpriteRecipe& s : spriteRecipes()) {
        if (s.name == r.name) recipe = &s;
    }
    // Must stop the test here, since the recipe is dereferenced next.
    ASSERT_NE(recipe, nullptr) << r.name << " is not generated";
    Surface s = renderSprite(*recipe);
    ASSERT_EQ(cairo_image_surface_get_width(s.get()), r.width);
    ASSERT_EQ(cairo_image_surface_get_height(s.get()), r.height);
    // Any alpha above 0 counts as drawn, so a half transparent centre passes.
    EXPECT_GT(alphaAt(s.get(), r.width / 2, r.height / 2), 0) << "centre of " << r.name << " is empty";
    // Two opposite corners stand for all four. For a 128 x 128 button they are (0, 0) and (127,
    // 127).
    if (r.rounded) {
        EXPECT_EQ(alphaAt(s.get(), 0, 0), 0);
        EXPECT_EQ(alphaAt(s.get(), r.width - 1, r.height - 1), 0);
    }
}

// GoogleTest accepts letters, digits and underscores in parameter names, so the slash of a folder
// is replaced: Buttons/play runs as Buttons_play.
std::string requiredName(const testing::TestParamInfo<Required>& info) {
    std::string n = info.param.name;
    for (char& c : n) if (c == '/') c = '_';
    return n == "7" ? "PieceBacking" : n;
}

INSTANTIATE_TEST_SUITE_P(
    Layout, ArtRequiredSprite,
    testing::Values(Required{"cell", 96, 96, true}, Required{"block", 96, 96, true}, Required{"7", 96, 96, true},
                    Required{"white", 96, 96, true}, Required{"outline", 96, 96, true},
                    Required{"Buttons/play", 128, 128, true}, Required{"Buttons/back", 128, 128, true},
                    Required{"Buttons/hint", 128, 128, true}, Required{"Buttons/share", 128, 128, true},
                    Required{"Buttons/next", 128, 128, true}, Required{"Buttons/restart", 128, 128, true},
                    Required{"Buttons/undo", 128, 128, true},
                    Required{"Buttons/home", 128, 128, true}, Required{"Buttons/levels", 128, 128, true},
                    Required{"Buttons/sound_on", 128, 128, true}, Required{"Buttons/sound_off", 128, 128, true},
                    Required{"Buttons/close", 128, 128, true}, Required{"Buttons/wide", 360, 110, true},
                    Required{"Panels/panel", 600, 800, true}, Required{"Panels/bar", 720, 120, false},
                    Required{"Panels/toast", 500, 90, true}, Required{"Panels/background", 720, 1280, false},
                    Required{"Panels/title", 600, 200, true}, Required{"Praise/great", 480, 160, true},
                    Required{"Praise/awesome", 480, 160, true}, Required{"Praise/welldone", 480, 160, true},
                    Required{"Praise/perfect", 480, 160, true}, Required{"lock", 128, 128, true},
                    Required{"star", 96, 96, true}, Required{"spark", 32, 32, false},
                    Required{"hintcount", 112, 64, true}, Required{"icon", 256, 256, true}),
    requiredName);

// The name decides the output file, so two recipes with one name would write to the same path.
// insert() returns false in second when the name is already there.
TEST(ArtSprites, NamesAreUnique) {
    std::set<std::string> names;
    for (const SpriteRecipe& s : spriteRecipes()) EXPECT_TRUE(names.insert(s.name).second) << s.name;
}

// Returns a reference into the list and not a copy, so sheetRecipes() must keep that list alive.
// An unknown name throws, which fails the calling test with the name in the message.
const SheetRecipe& sheetNamed(const std::string& name) {
    for (const SheetRecipe& s : sheetRecipes()) {
        if (s.name == name) return s;
    }
    throw std::runtime_error("no sheet " + name);
}

struct SheetCase {
    const char* name;
    std::size_t minimumCount;
};

class ArtSheet : public testing::TestWithParam<SheetCase> {};

// Checks the layout in memory first, then that the JSON carries the same rectangles in the same
// order. The order matters because sprites have no names in the sheet and are picked by index.
TEST_P(ArtSheet, RectanglesAreInsideTheAtlasApartAndListedInTheFile) {
    Sheet sheet = buildSheet(sheetNamed(GetParam().name));
    const int w = cairo_image_surface_get_width(sheet.atlas.get()), h = cairo_image_surface_get_height(sheet.atlas.get());
    ASSERT_GE(sheet.rects.size(), GetParam().minimumCount);
    for (std::size_t i = 0; i < sheet.rects.size(); ++i) {
        const SheetRect& r = sheet.rects[i];
        EXPECT_TRUE(r[0] >= 0 && r[1] >= 0 && r[2] > 0 && r[3] > 0 && r[0] + r[2] <= w && r[1] + r[3] <= h)
            << "sprite " << i;
        for (std::size_t j = 0; j < i; ++j) {
            const SheetRect& o = sheet.rects[j];
            // Two rectangles are apart when one begins at or after the other's end, across or
            // down. Touching edges are allowed: with x 0 and width 10, a neighbour at x 10 is
            // apart, while one at x 9 overlaps unless the two are separated vertically.
            bool apart = r[0] >= o[0] + o[2] || o[0] >= r[0] + r[2] || r[1] >= o[1] + o[3] || o[1] >= r[1] + r[3];
            EXPECT_TRUE(apart) << "sprites " << j << " and " << i << " overlap";
        }
    }
    nlohmann::json file = nlohmann::json::parse(sheetJson(sheet));
    ASSERT_TRUE(file.at("sprites").is_array());
    // Equal sizes keep the index into the parsed array in range below.
    ASSERT_EQ(file["sprites"].size(), sheet.rects.size());
    for (std::size_t i = 0; i < sheet.rects.size(); ++i) {
        EXPECT_EQ(file["sprites"][i].get<std::vector<int>>(),
                  std::vector<int>(sheet.rects[i].begin(), sheet.rects[i].end()));
    }
}

// The counts are lower limits, so sheets may grow. Level needs at least 12 because the test of its
// marks reads sprites up to index 11.
INSTANTIATE_TEST_SUITE_P(Sheets, ArtSheet, testing::Values(SheetCase{"Level", 12}, SheetCase{"Numbers", 31}),
                         [](const testing::TestParamInfo<SheetCase>& info) { return info.param.name; });

// The pixels of one sprite of a sheet, for comparing sprites.
std::vector<std::uint32_t> spritePixels(const Sheet& sheet, std::size_t i) {
    // Pixels are collected row by row, alpha included. Vectors of different length are unequal, so
    // sprites that differ in area compare as different without a separate size check.
    const SheetRect& r = sheet.rects[i];
    cairo_surface_t* s = sheet.atlas.get();
    cairo_surface_flush(s);
    std::vector<std::uint32_t> px;
    for (int y = r[1]; y < r[1] + r[3]; ++y) {
        for (int x = r[0]; x < r[0] + r[2]; ++x) {
            std::uint32_t word;
            std::memcpy(&word, cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s) + x * 4, 4);
            px.push_back(word);
        }
    }
    return px;
}

TEST(ArtSheets, EveryNumberBadgeIsDifferent) {
    Sheet sheet = buildSheet(sheetNamed("Numbers"));
    for (std::size_t i = 0; i < sheet.rects.size(); ++i) {
        // Starting j below i compares each pair once and never a sprite with itself; 31 badges
        // make 465 pairs.
        for (std::size_t j = 0; j < i; ++j) {
            EXPECT_NE(spritePixels(sheet, i), spritePixels(sheet, j)) << "numbers " << j << " and " << i;
        }
    }
}

TEST(ArtSheets, LevelMarksAreBackgroundsAndTheFrameIsClearInside) {
    Sheet sheet = buildSheet(sheetNamed("Level"));
    // The sprite's own position in the atlas is added to half its size, since alphaAt takes atlas
    // coordinates.
    auto centreAlpha = [&](std::size_t i) {
        const SheetRect& r = sheet.rects[i];
        return alphaAt(sheet.atlas.get(), r[0] + r[2] / 2, r[1] + r[3] / 2);
    };
    for (std::size_t background : {0u, 2u, 5u}) EXPECT_EQ(centreAlpha(background), 255) << "sprite " << background;
    // Sprites 9 to 11 are drawn over every button, thumbnail included: the frame and the two
    // badges alone, each clear over the picture; the badges are solid where the tiles have them.
    for (std::size_t overlay : {9u, 10u, 11u}) EXPECT_EQ(centreAlpha(overlay), 0) << "sprite " << overlay;
    for (std::size_t badge : {10u, 11u}) {
        const SheetRect& r = sheet.rects[badge];
        // The sample point is 26 pixels in from the right edge and 26 down from the top, inside
        // the badge. If a badge is moved or made smaller, this point has to follow it.
        EXPECT_EQ(alphaAt(sheet.atlas.get(), r[0] + r[2] - 26, r[1] + 26), 255) << "sprite " << badge;
    }
    // Solid centres would also pass for copies of one background, so the pixels themselves are
    // compared.
    EXPECT_NE(spritePixels(sheet, 0), spritePixels(sheet, 2));
    EXPECT_NE(spritePixels(sheet, 2), spritePixels(sheet, 5));
}

// Runs through kIconSizes, so a size added there is tested as well.
TEST(ArtIcons, EverySizeIsSquareAndNamedForTheIconTheme) {
    for (int size : kIconSizes) {
        Surface s = renderIcon(size);
        EXPECT_EQ(cairo_image_surface_get_width(s.get()), size);
        EXPECT_EQ(cairo_image_surface_get_height(s.get()), size);
        EXPECT_GT(alphaAt(s.get(), size / 2, size / 2), 0);
    }
    // The size goes into the folder, 48 giving 48x48, and the file name carries none. An icon
    // theme is searched by folder and name, so both parts must match exactly.
    EXPECT_EQ(iconPath(48), "icons/hicolor/48x48/apps/io.github.tessavel.Tessavel.png");
}

} // namespace
} // namespace tessavel::art
