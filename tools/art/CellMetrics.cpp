/*
 * Scores a picture by cutting it into a grid of cells and asking how flat each one is and how
 * alike each pair is. measurePicture checks the size, takes cell limits from cellBounds, has
 * measureCell reduce each cell to a variance and a signature, then compares all pairs with
 * cellDistance. Everything after that first pass works on the stored cells, not on the pixels.
 * describe turns the result into text.
 */
#include "tools/art/CellMetrics.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <sstream>
#include <stdexcept>

namespace tessavel::art {

namespace {

// Copies the word out with memcpy because the byte pointer promises no alignment. Shifting the
// native-endian word gives red, green and blue on either byte order.
void pixelRgb(const PixelView& view, int x, int y, double out[3]) {
    std::uint32_t word;
    std::memcpy(&word, view.data + static_cast<std::size_t>(y) * static_cast<std::size_t>(view.stride) +
                           static_cast<std::size_t>(x) * 4,
                sizeof word);
    out[0] = (word >> 16) & 0xff;
    out[1] = (word >> 8) & 0xff;
    out[2] = word & 0xff;
}

CellStats measureCell(const PixelView& view, const CellBounds& b) {
    CellStats stats;
    double sum[3] = {0, 0, 0}, sumSq[3] = {0, 0, 0};
    const int n = kSignatureSide;
    std::vector<double> blockSum(static_cast<std::size_t>(n * n * 3), 0.0);
    std::vector<int> blockCount(static_cast<std::size_t>(n * n), 0);
    const int w = b.x1 - b.x0, h = b.y1 - b.y0;
    for (int y = b.y0; y < b.y1; ++y) {
        // Scales the offset to a block index in 0 to n - 1. With h = 73 and n = 8, row 72 gives
        // 576 / 73 = 7.
        int by = (y - b.y0) * n / h;
        for (int x = b.x0; x < b.x1; ++x) {
            int bx = (x - b.x0) * n / w;
            double rgb[3];
            pixelRgb(view, x, y, rgb);
            std::size_t block = static_cast<std::size_t>(by * n + bx);
            for (int c = 0; c < 3; ++c) {
                sum[c] += rgb[c];
                sumSq[c] += rgb[c] * rgb[c];
                blockSum[block * 3 + static_cast<std::size_t>(c)] += rgb[c];
            }
            ++blockCount[block];
        }
    }
    const double count = static_cast<double>(w) * h;
    for (int c = 0; c < 3; ++c) {
        stats.mean[c] = sum[c] / count;
        // Variance is the mean of the squares minus the square of the mean, averaged over three
        // channels. Half the pixels at 0 and half at 16 give 128 - 64 = 64, which just escapes the
        // flat list because that test is strict.
        stats.variance += (sumSq[c] / count - stats.mean[c] * stats.mean[c]) / 3.0;
    }
    // Rounding can leave a single-coloured cell slightly below zero.
    stats.variance = std::max(stats.variance, 0.0);
    stats.signature.resize(blockSum.size());
    for (std::size_t i = 0; i < blockSum.size(); ++i) {
        stats.signature[i] = blockSum[i] / std::max(blockCount[i / 3], 1);
    }
    return stats;
}

} // namespace

CellBounds cellBounds(int width, int height, int column, int row) {
    // Neighbours compute their shared edge by the same formula, so cells neither overlap nor leave
    // gaps. At width 512 the columns start at 0, 85, 170 and so on.
    return {column * width / kGridColumns, row * height / kGridRows, (column + 1) * width / kGridColumns,
            (row + 1) * height / kGridRows};
}

// Both signatures must have the same, non-zero length. If every entry differs by 12, the distance
// is 12.
double cellDistance(const CellStats& a, const CellStats& b) {
    double sum = 0;
    for (std::size_t i = 0; i < a.signature.size(); ++i) {
        double d = a.signature[i] - b.signature[i];
        sum += d * d;
    }
    return std::sqrt(sum / static_cast<double>(a.signature.size()));
}

PictureMeasure measurePicture(const PixelView& pixels) {
    // Requires at least 48 x 56 pixels, so that each block of each cell holds a pixel.
    if (pixels.data == nullptr || pixels.width < kGridColumns * kSignatureSide ||
        pixels.height < kGridRows * kSignatureSide || pixels.stride < pixels.width * 4) {
        throw std::invalid_argument("picture of " + std::to_string(pixels.width) + " x " +
                                    std::to_string(pixels.height) + " is too small to measure cells");
    }
    PictureMeasure m;
    for (int row = 0; row < kGridRows; ++row) {
        for (int column = 0; column < kGridColumns; ++column) {
            m.cells.push_back(measureCell(pixels, cellBounds(pixels.width, pixels.height, column, row)));
        }
    }
    // Starting from infinity lets the first cell and the first pair replace the zero defaults.
    m.minVariance = std::numeric_limits<double>::infinity();
    m.minDistance = std::numeric_limits<double>::infinity();
    const int count = static_cast<int>(m.cells.size());
    for (int a = 0; a < count; ++a) {
        const CellStats& cell = m.cells[static_cast<std::size_t>(a)];
        if (cell.variance < m.minVariance) {
            m.minVariance = cell.variance;
            m.flattestCell = a;
        }
        if (cell.variance < kMinCellVariance) m.flatCells.push_back(a);
        // Starting at a + 1 visits each pair once and keeps a < b.
        for (int b = a + 1; b < count; ++b) {
            double d = cellDistance(cell, m.cells[static_cast<std::size_t>(b)]);
            if (d < m.minDistance) {
                m.minDistance = d;
                m.closestA = a;
                m.closestB = b;
            }
            if (d < kMinCellDistance) m.closePairs.emplace_back(a, b);
        }
    }
    return m;
}

std::string PictureMeasure::describe() const {
    // Cells are named by their board number (1 to 42), as the level data names them.
    std::ostringstream out;
    out << "minimum variance " << minVariance << " (cell " << flattestCell + 1 << "), minimum distance "
        << minDistance << " (cells " << closestA + 1 << " and " << closestB + 1 << "); " << flatCells.size()
        << " flat cells, " << closePairs.size() << " alike pairs";
    return out.str();
}

} // namespace tessavel::art
