#pragma once
// A picture: a width x height grid of RGBA8 pixels (8 bits per channel, straight alpha),
// rows from the top. Sprites are rectangles of pictures; the share feature creates one,
// copies pixels into it and encodes it as PNG; screen captures arrive as pictures.
//
// Drawing uploads a picture to a texture lazily. Writes through the pixel accessors do not
// reach the screen until commit(), which bumps version(); a renderer keeps one texture per
// picture (by id()) and re-uploads when the version it holds is older.
//
// PNG: decodePng refuses files over the size limits, truncated files and corrupt data with
// an error text that says what is wrong; encodePng writes with a fast zlib setting by
// default (the slow, slightly smaller one is there for comparison).
//
// A deferred picture (openPng, what the resource loader hands out) knows its size from the
// file's header and decodes its pixels only when first needed: any pixel read or write
// decodes them then and there (waiting for a decode already under way), and drawing asks
// for them with requestPixels(), which decodes on a DecodeQueue's thread and returns at
// once. A file whose data turns out corrupt once decoded leaves the picture transparent,
// with the error reported through the decoder's `onError`.

#include "engine/assets/Sprite.h"
#include "engine/core/Value.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tessavel {

struct Rgba8 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba8&) const = default;
};

// What decodePng accepts. The defaults admit any picture the game ships (512 x 512 and
// smaller atlases) with room to spare, and keep a hostile header from allocating gigabytes.
struct PngLimits {
    std::uint32_t maxWidth = 8192;
    std::uint32_t maxHeight = 8192;
    std::uint64_t maxPixels = 4096ull * 4096ull;
    // Largest ancillary chunk (text, profiles) kept in memory while decoding.
    std::size_t maxChunkBytes = 4u << 20;
};

enum class PngSpeed {
    Fast,    // zlib level 1 with the Sub filter: about ten times faster than Default
    Default, // libspng's defaults (zlib level 6, adaptive filters)
};

class DecodeQueue;

class Picture : public Asset, public std::enable_shared_from_this<Picture> {
public:
    static constexpr AssetKind kAssetKind = AssetKind::Picture;

    // A transparent picture. Sizes below zero count as zero.
    Picture(int width, int height, std::string path = {});
    ~Picture() override;
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    AssetKind kind() const override { return kAssetKind; }
    std::string referenceName() const override { return path_; }
    // The resource path it was loaded from ("Diagrams/3/07"), empty for made pictures.
    const std::string& path() const { return path_; }

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }

    // The pixel at (x, y) from the top-left; transparent black outside the picture.
    Rgba8 pixel(int x, int y) const;
    // Writes one pixel (outside the picture: nothing). Not visible until commit().
    void setPixel(int x, int y, Rgba8 c);
    // Every pixel, row by row from the top.
    std::vector<Rgba8> pixels() const;
    // Replaces every pixel; false (and nothing changed) when the count is not width * height.
    bool setPixels(std::span<const Rgba8> pixels);
    // Copies `from`'s pixels inside `rect` to (destX, destY) of this picture, clipped to both.
    void copyFrom(const Picture& from, PixelRect rect, int destX, int destY);
    // Raw bytes, 4 per pixel, width * 4 per row.
    std::uint8_t* data() { return ensurePixels(), bytes_.data(); }
    const std::uint8_t* data() const { return ensurePixels(), bytes_.data(); }
    // What the pixels take (decoded or not yet).
    std::size_t byteSize() const { return static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4u; }

    // Whether the pixels are there: always for made pictures, once decoded for deferred ones.
    bool pixelsReady() const { return ready_.load(std::memory_order_acquire); }
    // Starts decoding a deferred picture's pixels on its queue, if that has not begun;
    // returns at once. Without a queue (gone, or never given) the pixels wait for first use.
    void requestPixels() const;
    // requestPixels() for every smaller variant.
    void requestSmallerVariants() const {
        for (const auto& v : smaller_) v->requestPixels();
    }
    // Whether the pixels are there or on their way (asked for, or being decoded).
    bool pixelsRequested() const;
    // Decodes now (or waits for the decode under way) unless the pixels are there.
    void waitForPixels() const { ensurePixels(); }
    // Deferred pictures whose pixels were decoded, in this process so far.
    static std::uint64_t decodedCount();

    // Smaller copies of this picture made ahead of time (the same content, scaled down), which
    // drawing may use where the picture is drawn small. Pixel reads always see this picture.
    void addSmallerVariant(std::shared_ptr<Picture> variant);
    // The largest of the smaller copies narrower than `than` (this picture or one of its
    // copies) whose pixels are there, or with `orOnTheirWay` also asked for: what a window
    // may draw in its place until its pixels arrive. Null when there is none.
    const Picture* standInFor(const Picture& than, bool orOnTheirWay) const;
    // The smallest of this picture and its smaller variants that is at least `width` x `height`
    // pixels; this picture when none is.
    const Picture& variantFor(float width, float height) const;

    // Publishes pixel changes to drawing.
    void commit() { ++version_; }
    std::uint64_t version() const { return version_; }
    // Unique for the life of the process, so a texture cache never mistakes a new picture
    // for a freed one at the same address.
    std::uint64_t id() const { return id_; }

    // Decodes PNG bytes into an RGBA8 picture; null with `error` set when the bytes are not
    // a PNG, are truncated or corrupt, or exceed `limits`.
    static std::shared_ptr<Picture> decodePng(std::span<const std::uint8_t> bytes, std::string& error,
                                              const PngLimits& limits = {}, std::string path = {});
    // Reads and decodes a file; errors name what is wrong (not the file: callers add it).
    static std::shared_ptr<Picture> loadPng(const std::filesystem::path& file, std::string& error,
                                            const PngLimits& limits = {}, std::string path = {});
    // Checks a file's header and chunk structure without reading its data (a truncated or
    // mislabelled file is refused here, as loadPng would refuse it); the file is read and
    // decoded on first use, on `queue` when drawing asks. `onError` hears a decode that fails
    // (corrupt data, or a file gone or changed since).
    static std::shared_ptr<Picture> openPng(const std::filesystem::path& file, std::string& error, const PngLimits& limits,
                                            std::string path, std::weak_ptr<DecodeQueue> queue,
                                            std::function<void(const std::string&)> onError = {});
    // Reads a file in one go; null with `error` set when it cannot, or when it is larger than
    // any picture within `limits` could be.
    static std::optional<std::vector<std::uint8_t>> readFile(const std::filesystem::path& file, std::string& error,
                                                             const PngLimits& limits = {});
    // Encodes as an 8-bit RGBA PNG. Empty with `error` set when encoding fails.
    std::vector<std::uint8_t> encodePng(std::string& error, PngSpeed speed = PngSpeed::Fast) const;
    // Encodes and writes the file (replacing it); false with `error` set on failure.
    bool savePng(const std::filesystem::path& file, std::string& error, PngSpeed speed = PngSpeed::Fast) const;

private:
    struct Deferred;
    void ensurePixels() const;
    // Decodes a deferred picture's pixels (the caller has claimed the decode).
    void decodeDeferred() const;

    int width_;
    int height_;
    std::string path_;
    mutable std::vector<std::uint8_t> bytes_;
    std::uint64_t version_ = 1;
    std::uint64_t id_;
    mutable std::atomic<bool> ready_{true};
    std::unique_ptr<Deferred> deferred_;
    std::vector<std::shared_ptr<Picture>> smaller_; // smallest first
};
using PicturePtr = std::shared_ptr<Picture>;

} // namespace tessavel
