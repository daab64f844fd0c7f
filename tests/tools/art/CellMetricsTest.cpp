// The cell measure on small pictures whose answer is known.
#include "tools/art/Cairo.h"
#include "tools/art/CellMetrics.h"
#include "tools/art/Pictures.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tessavel::art {
namespace {

// 60 x 70 pixels: cells of exactly 10 x 10.
constexpr int kW = 60, kH = 70;

// Each cell split into two flat halves of its own two colours: every cell textured (the
// halves differ) and unlike every other (the colours step with the cell index).
Surface distinctCells() {
    // Colour steps are picked to stay within 0 to 255. The last cell is i = 41, so i * 6 ends at
    // 246 and 255 - i * 6 at 9, while the products with 37, 53 and 97 would run past 255 and are
    // wrapped. Cell 0, for example, gets (0, 255, 0) over (0, 0, 255), and cell 1 gets (6, 249,
    // 37) over (53, 97, 249).
    Surface s = makeSurface(kW, kH);
    Context cr = makeContext(s.get());
    for (int i = 0; i < kGridColumns * kGridRows; ++i) {
        double x = (i % kGridColumns) * 10.0, y = (i / kGridColumns) * 10.0;
        cairo_set_source_rgb(cr.get(), i * 6 / 255.0, (255 - i * 6) / 255.0, (i * 37 % 256) / 255.0);
        cairo_rectangle(cr.get(), x, y, 10, 5);
        cairo_fill(cr.get());
        cairo_set_source_rgb(cr.get(), (i * 53 % 256) / 255.0, (i * 97 % 256) / 255.0, (255 - i * 6) / 255.0);
        cairo_rectangle(cr.get(), x, y + 5, 10, 5);
        cairo_fill(cr.get());
    }
    return s;
}

// Overwrites cell `to` with the pixels of cell `from`, both counted from 0. The whole picture is
// copied to a second surface first, so the surface being painted is never its own source.
void copyCell(cairo_surface_t* s, int from, int to) {
    Surface copy = makeSurface(kW, kH);
    {
        // The inner block ends this context before the copy is used as a source below.
        Context c = makeContext(copy.get());
        cairo_set_source_surface(c.get(), s, 0, 0);
        cairo_paint(c.get());
    }
    Context cr = makeContext(s);
    double fx = (from % kGridColumns) * 10.0, fy = (from / kGridColumns) * 10.0;
    double tx = (to % kGridColumns) * 10.0, ty = (to / kGridColumns) * 10.0;
    cairo_rectangle(cr.get(), tx, ty, 10, 10);
    // Without the clip the paint below would lay the whole shifted picture over s, not just the
    // one cell.
    cairo_clip(cr.get());
    // The offset moves the source cell onto the target. For 3 to 40 the corners are (30, 0) and
    // (40, 60), so the copy is shifted by (10, 60) and pixel (40, 60) takes the colour of (30, 0).
    cairo_set_source_surface(cr.get(), copy.get(), tx - fx, ty - fy);
    cairo_paint(cr.get());
}

TEST(ArtCellMetrics, DistinctTexturedCellsPass) {
    Surface s = distinctCells();
    PictureMeasure m = measurePicture(pixelsOf(s.get()));
    EXPECT_TRUE(m.passes()) << m.describe();
    EXPECT_EQ(m.cells.size(), 42u);
}

TEST(ArtCellMetrics, FlatPictureHasEveryCellFlatAndAlike) {
    Surface s = makeSurface(kW, kH);
    Context cr = makeContext(s.get());
    cairo_set_source_rgb(cr.get(), 0.3, 0.6, 0.9);
    cairo_paint(cr.get());
    PictureMeasure m = measurePicture(pixelsOf(s.get()));
    EXPECT_FALSE(m.passes());
    EXPECT_EQ(m.flatCells.size(), 42u);
    // Each unordered pair counts once: 42 * 41 / 2 = 861.
    EXPECT_EQ(m.closePairs.size(), 42u * 41u / 2u);
    EXPECT_DOUBLE_EQ(m.minVariance, 0.0);
    EXPECT_DOUBLE_EQ(m.minDistance, 0.0);
}

TEST(ArtCellMetrics, CopiedCellIsFoundAsTheOnlyAlikePair) {
    Surface s = distinctCells();
    copyCell(s.get(), 3, 40);
    PictureMeasure m = measurePicture(pixelsOf(s.get()));
    // This has to stop the test when the count is wrong, because the next line indexes the list.
    ASSERT_EQ(m.closePairs.size(), 1u) << m.describe();
    // Pairs hold cell indices from 0 with the lower one first, while describe() counts from 1,
    // which is why 3 and 40 show up there as 4 and 41.
    EXPECT_EQ(m.closePairs[0], std::make_pair(3, 40));
    EXPECT_EQ(m.closestA, 3);
    EXPECT_EQ(m.closestB, 40);
    EXPECT_TRUE(m.flatCells.empty());
    EXPECT_NE(m.describe().find("cells 4 and 41"), std::string::npos) << "cells are named by board number";
}

TEST(ArtCellMetrics, VarianceAndDistanceUseTheEightBitScale) {
    // Cell 0 half black, half white: variance (255 / 2)^2 in every channel. Cell 1 black,
    // cell 2 white: their signatures differ by 255 everywhere.
    Surface s = distinctCells();
    Context cr = makeContext(s.get());
    cairo_set_source_rgb(cr.get(), 0, 0, 0);
    // Edges lie on whole pixels, so no antialiased grey mixes in and the figures below hold almost
    // exactly. Cell 0 has five black and five white columns: mean 127.5, every pixel 127.5 away
    // from it.
    cairo_rectangle(cr.get(), 0, 0, 5, 10);
    cairo_rectangle(cr.get(), 10, 0, 10, 10);
    cairo_fill(cr.get());
    cairo_set_source_rgb(cr.get(), 1, 1, 1);
    cairo_rectangle(cr.get(), 5, 0, 5, 10);
    cairo_rectangle(cr.get(), 20, 0, 10, 10);
    cairo_fill(cr.get());
    PictureMeasure m = measurePicture(pixelsOf(s.get()));
    EXPECT_NEAR(m.cells[0].variance, 127.5 * 127.5, 1e-6);
    EXPECT_NEAR(m.cells[1].variance, 0.0, 1e-9);
    // A difference of 255 in all components gives a distance of 255, so the distance is on the
    // scale of one channel and does not grow with the length of the signature.
    EXPECT_NEAR(cellDistance(m.cells[1], m.cells[2]), 255.0, 1e-9);
    EXPECT_NEAR(m.cells[2].mean[0], 255.0, 1e-9);
}

TEST(ArtCellMetrics, CellBoundsTileThePictureExactly) {
    // None of these sizes divides evenly by both 6 and 7: 512 / 6 is 85.33, 97 / 7 is 13.86 and 60
    // / 7 is 8.57. Cells must therefore differ in size and still meet without gaps.
    for (int size : {512, 97, 60}) {
        std::vector<int> hits(static_cast<std::size_t>(size * size), 0);
        for (int row = 0; row < kGridRows; ++row) {
            for (int column = 0; column < kGridColumns; ++column) {
                CellBounds b = cellBounds(size, size, column, row);
                // x1 and y1 are exclusive, so one cell's end may equal the next cell's start.
                for (int y = b.y0; y < b.y1; ++y)
                    for (int x = b.x0; x < b.x1; ++x) ++hits[static_cast<std::size_t>(y * size + x)];
            }
        }
        // A count of 0 is a gap between cells and 2 is an overlap. The assertion ends the test at
        // the first bad pixel instead of reporting thousands.
        for (int h : hits) ASSERT_EQ(h, 1) << "picture size " << size;
    }
}

TEST(ArtCellMetrics, RejectsPicturesTooSmallForTheGrid) {
    // One pixel too narrow for kSignatureSide columns in each cell; the height is the one the
    // tests above measure without trouble, so the width alone causes the throw.
    Surface s = makeSurface(kGridColumns * kSignatureSide - 1, kH);
    EXPECT_THROW(measurePicture(pixelsOf(s.get())), std::invalid_argument);
    EXPECT_THROW(measurePicture(PixelView{}), std::invalid_argument);
}

} // namespace
} // namespace tessavel::art
