// The level pictures as shipped: the cell property for all 300, opacity, variety within a
// quest, file names and determinism.
#include "tools/art/Pictures.h"

#include "tools/art/themes/PropsA.h"
#include "tools/art/themes/PropsB.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <future>
#include <stdexcept>

namespace tessavel::art {
namespace {

class ArtQuestPictures : public testing::TestWithParam<int> {};

// Mean colour of each of the 42 cells, as one vector: how the picture looks at a glance.
std::vector<double> glance(const PictureMeasure& m) {
    std::vector<double> v;
    for (const CellStats& c : m.cells) v.insert(v.end(), c.mean, c.mean + 3);
    return v;
}

double rms(const std::vector<double>& a, const std::vector<double>& b) {
    double sum = 0;
    for (std::size_t i = 0; i < a.size(); ++i) sum += (a[i] - b[i]) * (a[i] - b[i]);
    return std::sqrt(sum / static_cast<double>(a.size()));
}

TEST_P(ArtQuestPictures, EveryCellIsTexturedAndUnlikeTheOthers) {
    const int quest = GetParam();
    std::vector<std::vector<double>> glances;
    for (int level = 0; level < kLevelsPerQuest; ++level) {
        RenderedPicture p = renderPicture(quest, level);
        // The board's shape at 72 pixels a cell, so nothing that shows it stretches it.
        ASSERT_EQ(cairo_image_surface_get_width(p.surface.get()), 432);
        ASSERT_EQ(cairo_image_surface_get_height(p.surface.get()), 504);
        EXPECT_TRUE(p.measure.passes()) << picturePath(quest, level) << ": " << p.measure.describe();
        EXPECT_GE(p.measure.minVariance, kMinCellVariance) << picturePath(quest, level);
        EXPECT_GE(p.measure.minDistance, kMinCellDistance) << picturePath(quest, level);
        // The board shows the picture as it is: any transparency would show the cell sprite through.
        PixelView px = pixelsOf(p.surface.get());
        int seeThrough = 0;
        for (int y = 0; y < px.height; ++y) {
            for (int x = 0; x < px.width; ++x) {
                std::uint32_t word;
                std::memcpy(&word, px.data + y * px.stride + x * 4, 4);
                seeThrough += (word >> 24) != 0xff;
            }
        }
        EXPECT_EQ(seeThrough, 0) << picturePath(quest, level);
        glances.push_back(glance(p.measure));
    }
    // Thirty levels of a quest are thirty different pictures. Levels that share a time of day
    // measure about 9 to 12 apart at a glance; a level drawn from another's seed would be 0.
    double closest = 1e9;
    int a = 0, b = 0;
    for (std::size_t i = 0; i < glances.size(); ++i) {
        for (std::size_t j = i + 1; j < glances.size(); ++j) {
            double d = rms(glances[i], glances[j]);
            if (d < closest) closest = d, a = static_cast<int>(i), b = static_cast<int>(j);
        }
    }
    EXPECT_GT(closest, 5.0) << "levels " << a << " and " << b << " of quest " << quest << " look alike";
}

INSTANTIATE_TEST_SUITE_P(AllQuests, ArtQuestPictures, testing::Range(0, kQuestCount),
                         [](const testing::TestParamInfo<int>& info) {
                             std::string name = themeName(info.param);
                             for (char& c : name) if (c == ' ') c = '_';
                             return name;
                         });

TEST(ArtPictures, SameBytesOnEveryRunAndThread) {
    for (int quest = 0; quest < kQuestCount; ++quest) {
        const int level = (quest * 7) % kLevelsPerQuest;
        std::vector<unsigned char> first = encodePng(renderPicture(quest, level).surface.get());
        std::vector<unsigned char> other =
            std::async(std::launch::async, [&] { return encodePng(renderPicture(quest, level).surface.get()); }).get();
        EXPECT_EQ(first, other) << picturePath(quest, level);
    }
}

struct PathCase {
    const char* name;
    int quest, level;
    const char* path;
};

class ArtPicturePath : public testing::TestWithParam<PathCase> {};

TEST_P(ArtPicturePath, FollowsTheResourceNaming) {
    EXPECT_EQ(picturePath(GetParam().quest, GetParam().level), GetParam().path);
}

INSTANTIATE_TEST_SUITE_P(Cases, ArtPicturePath,
                         testing::Values(PathCase{"FirstLevel", 0, 0, "Resources/Diagrams/0/00.png"},
                                         PathCase{"LeadingZero", 3, 7, "Resources/Diagrams/3/07.png"},
                                         PathCase{"TwoDigits", 0, 12, "Resources/Diagrams/0/12.png"},
                                         PathCase{"LastLevel", 9, 29, "Resources/Diagrams/9/29.png"}),
                         [](const testing::TestParamInfo<PathCase>& info) { return info.param.name; });

// What the themes draw round (kRound as tall as wide in their frame) comes out round in the
// picture's pixels, whichever of the two prop sets draws it.
TEST(ArtPictures, ARoundThingDrawnForTheBoardIsRoundInThePicture) {
    for (double round : {propsa::kRound, propsb::kRound}) {
        Surface surface = makeSurface(kPictureWidth, kPictureHeight);
        {
            Context cr = makeContext(surface.get());
            mapThemeFrame(cr.get());
            cairo_translate(cr.get(), 256, 256);
            cairo_scale(cr.get(), 1, round);
            cairo_arc(cr.get(), 0, 0, 150, 0, 2 * M_PI);
            cairo_set_source_rgb(cr.get(), 1, 1, 1);
            cairo_fill(cr.get());
        }
        PixelView px = pixelsOf(surface.get());
        int left = px.width, right = -1, top = px.height, bottom = -1;
        for (int y = 0; y < px.height; ++y)
            for (int x = 0; x < px.width; ++x) {
                std::uint32_t word;
                std::memcpy(&word, px.data + y * px.stride + x * 4, 4);
                if ((word >> 24) < 0x80) continue;
                left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
            }
        EXPECT_NEAR(right - left, bottom - top, 1) << "across " << right - left << ", down " << bottom - top;
    }
}

TEST(ArtPictures, RejectsLevelsOutsideTheGame) {
    EXPECT_THROW(picturePath(10, 0), std::out_of_range);
    EXPECT_THROW(picturePath(0, 30), std::out_of_range);
    EXPECT_THROW(renderPicture(-1, 0), std::out_of_range);
    EXPECT_THROW(drawScene(0, -1), std::out_of_range);
}

} // namespace
} // namespace tessavel::art
