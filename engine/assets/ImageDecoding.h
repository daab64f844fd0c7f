#pragma once
// Decoding the picture files a player brings: PNG, JPEG and WebP, each by its own library
// (libspng, libjpeg-turbo, libwebp), chosen from the file's first bytes and never from its
// name, so no other parser ever sees the bytes. A file of any other kind is refused before
// any library is asked.
//
// The decode is bounded: the header's size is checked against DecodeLimits before any pixel
// buffer is made; a JPEG is decoded through its DCT scaling at the smallest scale that still
// gives what the caller needs (`covers`), so a 24 MP photo costs about what a 1.5 MP one
// does; libjpeg's own working memory is capped; a PNG's chunks are capped by libspng's limits.
// A file that a decoder finds damaged is refused, and so is one that it would only decode by
// guessing: a JPEG whose data runs short or is corrupt makes libjpeg warn and fill in grey,
// and any such warning is a refusal here.
//
// The JPEG and WebP libraries (and libexif, for the orientation) are opened at the first
// decode that needs them (engine/core/SharedLibrary.h); the web page and the fuzz build link
// them instead (TESSAVEL_LINKED_DECODERS).

#include "engine/assets/Picture.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

namespace tessavel {

// The kinds of file read, by their first bytes.
enum class ImageKind { Unknown, Png, Jpeg, WebP };
ImageKind imageKindOf(std::span<const std::uint8_t> bytes);

// Width and height from the header, without decoding; false when the header is cut short
// or holds no size.
bool imageSizeOf(std::span<const std::uint8_t> bytes, int& width, int& height);

// The EXIF orientation (1 to 8) of a JPEG, PNG (eXIf) or WebP (EXIF chunk); 1 when the file
// has none or it cannot be read.
int exifOrientationOf(std::span<const std::uint8_t> bytes);

struct DecodeLimits {
    int maxSide = 16384;
    std::int64_t maxPixels = 50'000'000;
    // The decoder's own working memory beyond the pixels it hands back (libjpeg's buffers,
    // a progressive JPEG's coefficients); a file that needs more is refused as too large.
    std::size_t maxWorkingBytes = 96u << 20;
};

// NoDecoder: the library for the file's kind could not be loaded.
enum class DecodeFault { None, NotAPicture, TooLarge, Damaged, NoDecoder };

struct DecodedImage {
    // RGBA8, straight alpha, rows from the top, as stored (before any EXIF turn); possibly
    // scaled down from the header's size. Null on a fault.
    std::shared_ptr<Picture> picture;
    int fileWidth = 0, fileHeight = 0; // the header's size
    DecodeFault fault = DecodeFault::None;
    std::string detail; // on a fault: what exactly is wrong, for the log
};

// Whether pixels decoded at `width` x `height` (scaled from the file's size, as stored) are
// still enough for the caller; decoders that can scale pick the smallest such size.
using CoversNeed = std::function<bool(int width, int height)>;

// Decodes the bytes by their kind; with `covers`, at a reduced size where the decoder can.
DecodedImage decodeImage(std::span<const std::uint8_t> bytes, const DecodeLimits& limits = {},
                         const CoversNeed& covers = {});

} // namespace tessavel
