/*
 * Takes a file's bytes through one sequence of checks and conversions to a finished level picture,
 * and also scales pictures and hashes bytes. The cheap checks on kind, byte count and header size
 * come before the decoder runs, and the first one that fails returns through refuse with a null
 * picture. The decoded pixels are then turned, cropped and made opaque in a single pass, so the
 * resize at the end reads one plain crop. No state is kept between calls.
 */
#include "game/mypics/PictureImport.h"

#include <stb_image_resize.h>

#include <algorithm>
#include <vector>

namespace tessavel {

namespace {

// Source pixel of output pixel (x, y) for each EXIF orientation of a w x h picture.
void sourceOf(int orientation, int x, int y, int w, int h, int& sx, int& sy) {
    // Orientations 5 to 8 swap the axes, so x and y run over an upright picture h wide and w high,
    // while w and h stay the stored sides. With orientation 6 and a stored 4 x 3 picture, output
    // (0, 0) reads stored (0, 2), the bottom left, and output (2, 3) reads (3, 0), the top right.
    // Values outside 2 to 8 copy straight through.
    switch (orientation) {
    case 2: sx = w - 1 - x, sy = y; break;
    case 3: sx = w - 1 - x, sy = h - 1 - y; break;
    case 4: sx = x, sy = h - 1 - y; break;
    case 5: sx = y, sy = x; break;
    case 6: sx = y, sy = h - 1 - x; break;
    case 7: sx = w - 1 - y, sy = h - 1 - x; break;
    case 8: sx = w - 1 - y, sy = x; break;
    default: sx = x, sy = y; break;
    }
}

// Leaves `picture` null, which marks the result as a refusal together with the fault.
ImportedPicture refuse(ImportFault fault, std::string message, std::string detail) {
    ImportedPicture result;
    result.fault = fault;
    result.message = std::move(message);
    result.detail = std::move(detail);
    return result;
}

constexpr const char* kNotAPicture = "This file is not a picture (PNG, JPEG or WebP)";
constexpr const char* kTooLarge = "This picture is too large";
constexpr const char* kDamaged = "This picture is damaged and cannot be read";
constexpr const char* kDecoderMissing = "Pictures cannot be added: the picture decoder is not installed";

} // namespace

// The xor comes before the multiplication, which makes this the 1a variant, and the product wraps
// modulo 2^64. Changing either step changes every number, and with it the names and seeds derived
// from them. Empty input gives the starting value.
std::uint64_t fingerprintOf(std::span<const std::uint8_t> bytes) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (std::uint8_t b : bytes) hash = (hash ^ b) * 0x100000001b3ull;
    return hash;
}

std::shared_ptr<Picture> resampledPicture(const Picture& source, int width, int height) {
    if (source.empty() || width <= 0 || height <= 0) return nullptr;
    auto picture = std::make_shared<Picture>(width, height);
    // A stride of 0 means tightly packed rows. Channel 3 is named as alpha, so colours are
    // weighted by it and transparent pixels do not bleed into their neighbours.
    if (!stbir_resize_uint8_srgb(source.data(), source.width(), source.height(), 0, picture->data(), width, height, 0, 4,
                                 3, 0))
        return nullptr;
    picture->commit();
    return picture;
}

ImportedPicture importPicture(std::span<const std::uint8_t> bytes) {
    const ImageKind kind = imageKindOf(bytes);
    // Checked before the size, so a huge file of another kind is reported as not a picture rather
    // than as too large.
    if (kind == ImageKind::Unknown) return refuse(ImportFault::NotAPicture, kNotAPicture, "not a PNG, JPEG or WebP file");
    if (bytes.size() > kMaxImportBytes)
        return refuse(ImportFault::TooLarge, kTooLarge, std::to_string(bytes.size()) + " bytes, more than " +
                                                            std::to_string(kMaxImportBytes));
    int width = 0, height = 0;
    if (!imageSizeOf(bytes, width, height))
        return refuse(ImportFault::Damaged, kDamaged, "the header gives no picture size");
    if (width > kMaxImportSide || height > kMaxImportSide ||
        static_cast<std::int64_t>(width) * height > kMaxImportPixels)
        return refuse(ImportFault::TooLarge, kTooLarge,
                      std::to_string(width) + " x " + std::to_string(height) + " pixels, more than " +
                          std::to_string(kMaxImportSide) + " a side or " + std::to_string(kMaxImportPixels) + " in all");

    // Decoded no larger than the stored picture needs: once upright, at least its size, so
    // that the crop of the board's aspect is too.
    const int orientation = exifOrientationOf(bytes);
    const bool swaps = orientation >= 5;
    DecodeLimits limits;
    limits.maxSide = kMaxImportSide;
    limits.maxPixels = kMaxImportPixels;
    // Tells whether a decode of w x h stored pixels is big enough once upright. A 4000 x 3000
    // photo with orientation 6 stands 3000 x 4000: at 500 x 375 it would be only 375 wide and
    // fail, at 1000 x 750 it is 750 x 1000 and passes.
    const CoversNeed covers = [swaps](int w, int h) {
        return (swaps ? h : w) >= kImportedPictureWidth && (swaps ? w : h) >= kImportedPictureHeight;
    };
    DecodedImage decoded = decodeImage(bytes, limits, covers);
    if (!decoded.picture) {
        switch (decoded.fault) {
        case DecodeFault::NoDecoder: return refuse(ImportFault::NoDecoder, kDecoderMissing, decoded.detail);
        case DecodeFault::TooLarge: return refuse(ImportFault::TooLarge, kTooLarge, decoded.detail);
        case DecodeFault::NotAPicture: return refuse(ImportFault::NotAPicture, kNotAPicture, decoded.detail);
        default: return refuse(ImportFault::Damaged, kDamaged, decoded.detail);
        }
    }
    // Compares the file's size as the decoder read it, not the size of `picture`, which may have
    // been decoded smaller.
    if (decoded.fileWidth != width || decoded.fileHeight != height)
        // The header and the decoder disagree: trust neither.
        return refuse(ImportFault::Damaged, kDamaged, "the decoded size differs from the header's");

    // Upright, then the centred part of the board's aspect, then opaque over white.
    Picture& source = *decoded.picture;
    const int w = source.width(), h = source.height();
    const int uprightW = swaps ? h : w, uprightH = swaps ? w : h;
    int cropW = uprightW, cropH = uprightH;
    // Cross-multiplying compares the aspects without fractions; the longer side is then cut,
    // rounded to the nearest pixel. Upright 4000 x 3000 is too wide: cropW becomes 2571, left 714
    // and top 0. Upright 3000 x 4000 is too high: cropH becomes 3500 and top 250.
    if (static_cast<std::int64_t>(uprightW) * kImportedPictureHeight > static_cast<std::int64_t>(uprightH) * kImportedPictureWidth)
        cropW = std::max(1, static_cast<int>((static_cast<std::int64_t>(uprightH) * kImportedPictureWidth +
                                              kImportedPictureHeight / 2) / kImportedPictureHeight));
    else
        cropH = std::max(1, static_cast<int>((static_cast<std::int64_t>(uprightW) * kImportedPictureHeight +
                                              kImportedPictureWidth / 2) / kImportedPictureWidth));
    const int left = (uprightW - cropW) / 2, top = (uprightH - cropH) / 2;
    // Blends over white with rounding: alpha 0 gives 255, alpha 255 leaves the colour as it was,
    // and black at alpha 128 gives 127. Alpha is read first and written last, so p and q may be
    // the same pixel.
    const auto opaque = [](const std::uint8_t* p, std::uint8_t* q) {
        const unsigned a = p[3];
        for (int c = 0; c < 3; ++c) q[c] = static_cast<std::uint8_t>((p[c] * a + 255 * (255 - a) + 127) / 255);
        q[3] = 255;
    };
    const std::uint8_t* pixels = source.data();
    const std::size_t pitch = static_cast<std::size_t>(w) * 4;
    std::vector<std::uint8_t> turned;
    const std::uint8_t* crop = nullptr;
    std::size_t cropPitch = 0;
    if (orientation == 1) {
        // Taken where it lies: only the part kept is made opaque.
        std::uint8_t* base = source.data() + static_cast<std::size_t>(top) * pitch + static_cast<std::size_t>(left) * 4;
        for (int y = 0; y < cropH; ++y)
            for (int x = 0; x < cropW; ++x) {
                std::uint8_t* p = base + static_cast<std::size_t>(y) * pitch + static_cast<std::size_t>(x) * 4;
                opaque(p, p);
            }
        crop = base;
        // Rows of the crop still lie a full decoded row apart, so the resize must step by the
        // whole picture's pitch, not by cropW * 4.
        cropPitch = pitch;
    } else {
        turned.resize(static_cast<std::size_t>(cropW) * static_cast<std::size_t>(cropH) * 4);
        for (int y = 0; y < cropH; ++y)
            for (int x = 0; x < cropW; ++x) {
                int sx = 0, sy = 0;
                // The crop offsets are in upright coordinates, so they are added before the
                // mapping back to stored pixels.
                sourceOf(orientation, left + x, top + y, w, h, sx, sy);
                opaque(pixels + static_cast<std::size_t>(sy) * pitch + static_cast<std::size_t>(sx) * 4,
                       &turned[(static_cast<std::size_t>(y) * cropW + x) * 4]);
            }
        crop = turned.data();
        cropPitch = static_cast<std::size_t>(cropW) * 4;
    }

    auto picture = std::make_shared<Picture>(kImportedPictureWidth, kImportedPictureHeight);
    // Alpha is 255 throughout the crop by now, so no alpha weighting is asked for.
    if (!stbir_resize_uint8_srgb(crop, cropW, cropH, static_cast<int>(cropPitch), picture->data(), kImportedPictureWidth,
                                 kImportedPictureHeight, 0, 4, STBIR_ALPHA_CHANNEL_NONE, 0))
        return refuse(ImportFault::Damaged, kDamaged, "the picture could not be resampled");
    picture->commit();
    ImportedPicture result;
    result.picture = std::move(picture);
    return result;
}

} // namespace tessavel
