#include "engine/ui/FocusRing.h"

#include "engine/assets/Picture.h"
#include "engine/assets/Sprite.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace tessavel {

namespace {

constexpr int R = FocusRing::kRadius;
constexpr int L = FocusRing::kLine;
constexpr int kSide = 2 * R + 1;
// The dark edges and the bright band between them.
constexpr Rgba8 kEdge{24, 30, 78, 255};
constexpr Rgba8 kBand{255, 204, 40, 255};
constexpr float kEdgeWidth = 2.0f;

float coverage(float v) { return std::clamp(v, 0.0f, 1.0f); }

// A ring of outer radius R and width L centred in a (2R + 1)-pixel square, antialiased: its
// quadrants are the corners, its middle row and column the sides' cross-section.
std::shared_ptr<Picture> ringPicture() {
    auto picture = std::make_shared<Picture>(kSide, kSide, "FocusRing");
    const float c = static_cast<float>(kSide) * 0.5f;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const float d = std::hypot(static_cast<float>(x) + 0.5f - c, static_cast<float>(y) + 0.5f - c);
            const float t = static_cast<float>(R) + 0.5f - d; // depth into the line from its outer edge
            const float alpha = coverage(t + 0.5f) * coverage(static_cast<float>(L) - t + 0.5f);
            const float band = coverage(t - kEdgeWidth + 0.5f) * coverage(static_cast<float>(L) - kEdgeWidth - t + 0.5f);
            auto mix = [band](std::uint8_t edge, std::uint8_t bright) {
                return static_cast<std::uint8_t>(std::lround(edge + (bright - edge) * band));
            };
            picture->setPixel(x, y, {mix(kEdge.r, kBand.r), mix(kEdge.g, kBand.g), mix(kEdge.b, kBand.b),
                                     static_cast<std::uint8_t>(std::lround(255.0f * alpha))});
        }
    }
    picture->commit();
    return picture;
}

// The parts in order: four corners (top left, top right, bottom left, bottom right), then the
// top, bottom, left and right sides; each a rect of the ring picture (rows from the top).
constexpr PixelRect kPartRects[8] = {
    {0, 0, R, R},         {R + 1, 0, R, R},         {0, R + 1, R, R}, {R + 1, R + 1, R, R},
    {R, 0, 1, L},         {R, kSide - L, 1, L},      {0, R, L, 1},     {kSide - L, R, L, 1},
};

} // namespace

void FocusRing::build(Engine& engine) {
    if (!picture_) picture_ = ringPicture();
    SceneObject* root = engine.createObject("FocusRing");
    root->transform().enableRect();
    root->transform().setSize({720.0f, 1280.0f});
    root->transform().setLocalPosition({360.0f, 640.0f, 0.0f});
    auto& canvas = root->addComponent<Canvas>();
    canvas.renderMode = RenderMode::Overlay;
    canvas.sortOrder = kSortOrder;
    static constexpr const char* kNames[8] = {"TopLeft", "TopRight", "BottomLeft", "BottomRight", "Top", "Bottom", "Left", "Right"};
    for (int i = 0; i < 8; ++i) {
        SceneObject* part = root->createChild(kNames[i]);
        part->transform().enableRect();
        Image& image = part->addComponent<Image>();
        image.sprite = std::make_shared<Sprite>(picture_, kPartRects[i], "FocusRing");
        image.raycastTarget = false;
        parts_[i] = part->handle();
    }
    root_ = root->handle();
    shownBox_ = {};
}

void FocusRing::show(Engine& engine, const ScreenBox& box) {
    if (!root_) build(engine);
    SceneObject* root = root_.get();
    if (!root->activeSelf()) root->setActive(true);
    // Room around the box, and never smaller than its own corners.
    glm::vec2 lo = box.min - kMargin, hi = box.max + kMargin;
    const glm::vec2 centre = (lo + hi) * 0.5f;
    const glm::vec2 half = glm::max((hi - lo) * 0.5f, glm::vec2(static_cast<float>(R)));
    lo = centre - half;
    hi = centre + half;
    if (lo == shownBox_.min && hi == shownBox_.max) return;
    shownBox_ = {lo, hi};
    const float r = static_cast<float>(R), l = static_cast<float>(L);
    const float w = hi.x - lo.x - 2.0f * r, h = hi.y - lo.y - 2.0f * r;
    const glm::vec2 places[8] = {
        {lo.x + r / 2, hi.y - r / 2}, {hi.x - r / 2, hi.y - r / 2}, {lo.x + r / 2, lo.y + r / 2}, {hi.x - r / 2, lo.y + r / 2},
        {centre.x, hi.y - l / 2},     {centre.x, lo.y + l / 2},     {lo.x + l / 2, centre.y},     {hi.x - l / 2, centre.y},
    };
    const glm::vec2 sizes[8] = {{r, r}, {r, r}, {r, r}, {r, r}, {w, l}, {w, l}, {l, h}, {l, h}};
    for (int i = 0; i < 8; ++i) {
        SceneObject* part = parts_[i].get();
        if (!part) continue;
        part->transform().setSize(sizes[i]);
        part->transform().setPosition({places[i].x, places[i].y, 0.0f});
    }
}

void FocusRing::hide() {
    if (SceneObject* root = root_.get(); root && root->activeSelf()) root->setActive(false);
}

} // namespace tessavel
