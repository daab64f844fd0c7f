#pragma once
// A round shape to check that a picture is shown at its own shape: a picture of a red disc
// on blue, and the measure of the red part of what was drawn, across and down. A disc that
// is shown stretched measures as an oval.

#include "engine/assets/Picture.h"

#include <algorithm>
#include <memory>

namespace tessavel::test {

// A width x height picture, blue, with a red disc in its middle as wide as 0.6 of its
// narrower side.
inline std::shared_ptr<Picture> discPicture(int width, int height) {
    auto picture = std::make_shared<Picture>(width, height);
    const double r = 0.3 * std::min(width, height), cx = width / 2.0, cy = height / 2.0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            picture->setPixel(x, y, dx * dx + dy * dy <= r * r ? Rgba8{255, 0, 0, 255} : Rgba8{0, 0, 255, 255});
        }
    picture->commit();
    return picture;
}

struct DiscExtent {
    int across = 0, down = 0;
    bool found() const { return across > 0 && down > 0; }
};

// The red part's bounding box over the pixels [x0, x1) x [y0, y1) of a picture (rows from the top).
inline DiscExtent discExtent(const Picture& picture, int x0, int y0, int x1, int y1) {
    int left = x1, right = x0 - 1, top = y1, bottom = y0 - 1;
    for (int y = std::max(0, y0); y < std::min(picture.height(), y1); ++y)
        for (int x = std::max(0, x0); x < std::min(picture.width(), x1); ++x) {
            const Rgba8 p = picture.pixel(x, y);
            if (p.r < 180 || p.g > 90 || p.b > 90) continue;
            left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
        }
    return right < left ? DiscExtent{} : DiscExtent{right - left + 1, bottom - top + 1};
}
inline DiscExtent discExtent(const Picture& picture) { return discExtent(picture, 0, 0, picture.width(), picture.height()); }

} // namespace tessavel::test
