#pragma once
// Measures how well a level picture can be told apart cell by cell. The board shows the
// picture stretched over 6 x 7 cells; a cell that is one flat colour, or that looks like
// another cell of the same picture, gives the player nothing to place a piece by.
//
// A cell's variance is the mean over red, green and blue of the variance of its pixels
// (0-255 scale, squared). Two cells' distance is the root mean square difference of their
// signatures: the mean colour of each of 4 x 4 blocks of the cell (0-255 scale), which
// compares both overall colour and coarse layout.

#include <cstdint>
#include <string>
#include <vector>

namespace tessavel::art {

inline constexpr int kGridColumns = 6;
inline constexpr int kGridRows = 7;
inline constexpr int kSignatureSide = 8;

// Thresholds a shipped picture must meet. A standard deviation of about 8 levels is a
// clearly visible texture or gradient; a signature distance of 12 is an obvious difference
// in colour or layout at the size a cell is shown.
inline constexpr double kMinCellVariance = 64.0;
inline constexpr double kMinCellDistance = 12.0;

// Pixels as cairo keeps them in an ARGB32 surface: native-endian 32-bit words, alpha
// premultiplied. The measure ignores alpha (pictures are opaque).
struct PixelView {
    const unsigned char* data = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;
};

// Pixel bounds of cell (column, row) for a picture of the given size: [x0, x1) x [y0, y1).
struct CellBounds {
    int x0, y0, x1, y1;
};
CellBounds cellBounds(int width, int height, int column, int row);

struct CellStats {
    double variance = 0;
    double mean[3] = {0, 0, 0};
    std::vector<double> signature;  // kSignatureSide^2 blocks x 3 channels
};

double cellDistance(const CellStats& a, const CellStats& b);

struct PictureMeasure {
    std::vector<CellStats> cells;  // row-major, kGridColumns x kGridRows
    double minVariance = 0;
    int flattestCell = 0;
    double minDistance = 0;
    int closestA = 0, closestB = 0;
    std::vector<int> flatCells;                  // below kMinCellVariance
    std::vector<std::pair<int, int>> closePairs;  // below kMinCellDistance, a < b

    bool passes() const { return flatCells.empty() && closePairs.empty(); }
    // One line naming the worst cells, for error messages.
    std::string describe() const;
};

// Throws std::invalid_argument when the picture is smaller than the grid.
PictureMeasure measurePicture(const PixelView& pixels);

} // namespace tessavel::art
