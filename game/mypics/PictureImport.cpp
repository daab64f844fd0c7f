/*
 * Checks an image file's raw bytes step by step and turns them into a square, opaque picture.
 * importPicture() runs the cheap tests first (kind, byte count, header size, JPEG end marker) and
 * loads the decoding libraries only for a file that passes them. Two small walkers, one for JPEG
 * segments and one for WebP chunks, step through the containers for both the size and the
 * orientation readers. After decoding, each output pixel is traced back to its stored one, so
 * turning, cropping and blending happen in a single pass before the resampling. Every failure
 * leaves through refuse(), with no picture set.
 */
#include "game/mypics/PictureImport.h"

#include "engine/core/SdlLibrary.h"
#include "engine/core/SharedLibrary.h"

#include <SDL.h>
#include <SDL_image.h>
#include <libexif/exif-data.h>
#include <stb_image_resize.h>

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

namespace tessavel {

namespace {

// These readers build numbers byte by byte, so neither alignment nor the machine's byte order
// matters: the bytes 01 02 give 258 from be16 and 513 from le16. They check no bounds; the caller
// must have done so.
std::uint32_t be16(const std::uint8_t* p) { return static_cast<std::uint32_t>(p[0]) << 8 | p[1]; }
std::uint32_t be32(const std::uint8_t* p) { return be16(p) << 16 | be16(p + 2); }
std::uint32_t le16(const std::uint8_t* p) { return static_cast<std::uint32_t>(p[1]) << 8 | p[0]; }
std::uint32_t le24(const std::uint8_t* p) { return static_cast<std::uint32_t>(p[2]) << 16 | le16(p); }
std::uint32_t le32(const std::uint8_t* p) { return static_cast<std::uint32_t>(p[3]) << 24 | le24(p); }

// A text that runs past the end counts as no match. A literal passed as `text` ends at its first
// zero byte, so a signature containing zeros has to be compared with memcmp instead.
bool startsWith(std::span<const std::uint8_t> bytes, std::size_t at, std::string_view text) {
    return bytes.size() >= at + text.size() && std::memcmp(bytes.data() + at, text.data(), text.size()) == 0;
}

// The JPEG's segments up to the start of its image data: calls `segment(marker, body, length)`
// for each; returns the offset just past the start-of-scan segment, or 0 when the markers
// are broken or cut short before it.
template <typename Segment>
std::size_t walkJpeg(std::span<const std::uint8_t> bytes, Segment&& segment) {
    // Skips the two-byte start marker, which imageKindOf() has already seen. The loop needs four
    // bytes at a time: marker and length.
    std::size_t at = 2;
    while (at + 4 <= bytes.size()) {
        if (bytes[at] != 0xFF) return 0;
        const std::uint8_t marker = bytes[at + 1];
        if (marker == 0xFF) {
            // Markers may be padded with extra 0xFF bytes. Moving on by one lets the next 0xFF act
            // as the marker's first byte.
            ++at; // fill byte
            continue;
        }
        // These markers stand alone; reading a length after them would take the next marker for a
        // number.
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {
            at += 2;
            continue;
        }
        // The length counts its own two bytes but not the marker. FF E1 00 10 means 16: a body of
        // 14 bytes, with the next marker 18 bytes after this one. A value under 2 would make
        // `length - 2` wrap round.
        const std::size_t length = be16(&bytes[at + 2]);
        if (length < 2 || at + 2 + length > bytes.size()) return 0;
        segment(marker, bytes.data() + at + 4, length - 2);
        at += 2 + length;
        // Coded image data follows this segment without a length, so the walk can't go further.
        if (marker == 0xDA) return at;
    }
    return 0;
}

// The RIFF chunks of a WebP file: calls `chunk(fourcc, body, length)` for each whole one.
template <typename Chunk>
void walkWebP(std::span<const std::uint8_t> bytes, Chunk&& chunk) {
    // The first 12 bytes are "RIFF", a length and "WEBP". The callback can't stop the walk, so
    // callers wanting the first match must remember that they have it.
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::size_t length = le32(&bytes[at + 4]);
        // Subtracting from the size, which the loop condition keeps from wrapping, avoids the
        // overflow that adding a huge length to `at` could cause.
        if (length > bytes.size() - at - 8) return;
        chunk(std::string_view(reinterpret_cast<const char*>(&bytes[at]), 4), bytes.data() + at + 8, length);
        // Chunks are padded to an even length: a body of 5 bytes takes 8 + 5 + 1 = 14.
        at += 8 + length + (length & 1);
    }
}

// The decoders, loaded at the first import: until a player brings a picture, the game maps
// neither them nor the dozens of codec libraries SDL2_image links.
struct ImageFunctions {
    static constexpr const char* kSoname = "libSDL2_image-2.0.so.0";
    decltype(&::IMG_Load_RW) IMG_Load_RW;

    bool bind(SharedLibrary& library) { return TESSAVEL_BIND(library, *this, IMG_Load_RW); }
};

// The libexif calls used by the two functions below. A new call needs both a pointer here and a
// line in bind(), which succeeds only when each name is bound.
struct ExifFunctions {
    static constexpr const char* kSoname = "libexif.so.12";
    decltype(&::exif_data_new_from_data) exif_data_new_from_data;
    decltype(&::exif_data_unref) exif_data_unref;
    decltype(&::exif_data_get_byte_order) exif_data_get_byte_order;
    decltype(&::exif_content_get_entry) exif_content_get_entry;
    decltype(&::exif_get_short) exif_get_short;

    bool bind(SharedLibrary& library) {
        return TESSAVEL_BIND(library, *this, exif_data_new_from_data) &&
               TESSAVEL_BIND(library, *this, exif_data_unref) &&
               TESSAVEL_BIND(library, *this, exif_data_get_byte_order) &&
               TESSAVEL_BIND(library, *this, exif_content_get_entry) && TESSAVEL_BIND(library, *this, exif_get_short);
    }
};

// Takes over `data` and releases it. Null, a missing tag or a value outside 1 to 8 all give 1,
// meaning stored upright.
int orientationFromExif(const ExifFunctions& exif, ExifData* data) {
    if (!data) return 1;
    int orientation = 1;
    // The first of the picture's folders of tags that has one, as libexif's own lookup does.
    ExifEntry* entry = nullptr;
    for (int ifd = 0; ifd < EXIF_IFD_COUNT && !entry; ++ifd)
        entry = exif.exif_content_get_entry(data->ifd[ifd], EXIF_TAG_ORIENTATION);
    // exif_get_short reads two bytes whatever the entry holds, so type and size are checked first.
    // The byte order comes from the block itself.
    if (entry && entry->format == EXIF_FORMAT_SHORT && entry->components >= 1 && entry->size >= 2)
        orientation = exif.exif_get_short(entry->data, exif.exif_data_get_byte_order(data));
    // The entry belongs to `data`, so its value must have been read by now.
    exif.exif_data_unref(data);
    return orientation >= 1 && orientation <= 8 ? orientation : 1;
}

// An EXIF block as PNG and WebP keep it: the TIFF structure, sometimes behind "Exif\0\0".
// Without libexif no orientation is read, and the picture is taken as it is stored.
int orientationFromBlock(const std::uint8_t* body, std::size_t length) {
    const ExifFunctions* exif = loadLibrary<ExifFunctions>().functions;
    if (!exif) return 1;
    // libexif expects the "Exif" header in front, so it is added unless the block brings its own,
    // as those from JPEG files do.
    std::vector<std::uint8_t> block{'E', 'x', 'i', 'f', 0, 0};
    if (length >= 6 && std::memcmp(body, "Exif\0\0", 6) == 0) block.clear();
    block.insert(block.end(), body, body + length);
    return orientationFromExif(*exif, exif->exif_data_new_from_data(block.data(), static_cast<unsigned>(block.size())));
}

// Source pixel of output pixel (x, y) for each EXIF orientation of a w x h picture.
void sourceOf(int orientation, int x, int y, int w, int h, int& sx, int& sy) {
    // From 5 on, width and height trade places, so x runs below h and y below w. For orientation 6
    // and a stored 4 x 3 picture, shown as 3 x 4, output (0, 0) comes from (0, 2), the stored
    // bottom left, and output (2, 3) from (3, 0).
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

ImageKind imageKindOf(std::span<const std::uint8_t> bytes) {
    if (startsWith(bytes, 0, "\x89PNG\r\n\x1a\n")) return ImageKind::Png;
    if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) return ImageKind::Jpeg;
    // Bytes 4 to 7 hold a length and are not compared. "RIFF" alone isn't enough, since WAV and
    // AVI files start with it too.
    if (startsWith(bytes, 0, "RIFF") && startsWith(bytes, 8, "WEBP")) return ImageKind::WebP;
    return ImageKind::Unknown;
}

bool imageSizeOf(std::span<const std::uint8_t> bytes, int& width, int& height) {
    width = height = 0;
    switch (imageKindOf(bytes)) {
    case ImageKind::Png:
        // After the 8-byte signature come the chunk's length, its name at 12, the width at 16 and
        // the height at 20, hence 24 bytes.
        if (bytes.size() < 24 || !startsWith(bytes, 12, "IHDR")) return false;
        // Sizes above 2^31 read as negative here and are refused as too large by the caller.
        width = static_cast<int>(std::min<std::uint32_t>(be32(&bytes[16]), 0x7fffffff));
        // The clamp keeps a huge value positive as an int, so it ends up over kMaxImportSide
        // rather than looking like a missing size.
        height = static_cast<int>(std::min<std::uint32_t>(be32(&bytes[20]), 0x7fffffff));
        break;
    case ImageKind::Jpeg:
        walkJpeg(bytes, [&](std::uint8_t marker, const std::uint8_t* body, std::size_t length) {
            // Frame headers use C0 to CF except C4, C8 and CC, which mean other things. The body
            // holds one byte of sample precision, then the height before the width. Only the first
            // frame counts.
            const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
            if (frame && length >= 5 && width == 0) {
                height = static_cast<int>(be16(body + 1));
                width = static_cast<int>(be16(body + 3));
            }
        });
        break;
    case ImageKind::WebP:
        walkWebP(bytes, [&](std::string_view fourcc, const std::uint8_t* body, std::size_t length) {
            // The first chunk with a size decides. In an extended file that is VP8X, whose canvas
            // size is the one wanted.
            if (width != 0) return;
            if (fourcc == "VP8X" && length >= 10) {
                // Stored as 24 bits less one, so 0 means 1 pixel.
                width = static_cast<int>(le24(body + 4)) + 1;
                height = static_cast<int>(le24(body + 7)) + 1;
            } else if (fourcc == "VP8 " && length >= 10) {
                // Only the low 14 bits are the size; the upper two are a scaling hint. Unlike the
                // other two forms, it is not stored less one.
                width = static_cast<int>(le16(body + 6) & 0x3fff);
                height = static_cast<int>(le16(body + 8) & 0x3fff);
            } else if (fourcc == "VP8L" && length >= 5) {
                // After a signature byte, bits 0 to 13 hold the width less one and bits 14 to 27
                // the height less one. For 512 x 256 they are 511 and 255.
                const std::uint32_t bits = le32(body + 1);
                width = static_cast<int>(bits & 0x3fff) + 1;
                height = static_cast<int>((bits >> 14) & 0x3fff) + 1;
            }
        });
        break;
    case ImageKind::Unknown: return false;
    }
    return width > 0 && height > 0;
}

int exifOrientationOf(std::span<const std::uint8_t> bytes) {
    int orientation = 1;
    switch (imageKindOf(bytes)) {
    case ImageKind::Jpeg:
        walkJpeg(bytes, [&](std::uint8_t marker, const std::uint8_t* body, std::size_t length) {
            // Other data, such as XMP, uses the same marker, so the header is compared too. Later
            // blocks are still tried while the result is 1.
            if (marker == 0xE1 && length > 6 && std::memcmp(body, "Exif\0\0", 6) == 0 && orientation == 1)
                orientation = orientationFromBlock(body, length);
        });
        break;
    case ImageKind::Png: {
        std::size_t at = 8;
        while (at + 12 <= bytes.size()) {
            const std::size_t length = be32(&bytes[at]);
            // The 12 bytes are length, name and checksum around the body. A chunk that claims more
            // than the file holds ends the search with 1.
            if (length > bytes.size() - at - 12) break;
            if (startsWith(bytes, at + 4, "eXIf")) return orientationFromBlock(&bytes[at + 8], length);
            if (startsWith(bytes, at + 4, "IDAT")) break; // EXIF that counts comes before the image data
            at += 12 + length;
        }
        break;
    }
    case ImageKind::WebP:
        walkWebP(bytes, [&](std::string_view fourcc, const std::uint8_t* body, std::size_t length) {
            if (fourcc == "EXIF" && orientation == 1) orientation = orientationFromBlock(body, length);
        });
        break;
    case ImageKind::Unknown: break;
    }
    return orientation;
}

std::uint64_t fingerprintOf(std::span<const std::uint8_t> bytes) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    // XOR comes before the multiplication, which is what makes this the 1a variant, and the
    // product is meant to wrap at 64 bits. Changing either step gives every file a new number.
    for (std::uint8_t b : bytes) hash = (hash ^ b) * 0x100000001b3ull;
    return hash;
}

ImportedPicture importPicture(std::span<const std::uint8_t> bytes) {
    const ImageKind kind = imageKindOf(bytes);
    if (kind == ImageKind::Unknown) return refuse(ImportFault::NotAPicture, kNotAPicture, "not a PNG, JPEG or WebP file");
    // This limit also keeps the byte count within an int, which the SDL stream below needs.
    if (bytes.size() > kMaxImportBytes)
        return refuse(ImportFault::TooLarge, kTooLarge, std::to_string(bytes.size()) + " bytes, more than " +
                                                            std::to_string(kMaxImportBytes));
    int width = 0, height = 0;
    if (!imageSizeOf(bytes, width, height))
        return refuse(ImportFault::Damaged, kDamaged, "the header gives no picture size");
    // Both limits are needed: 10000 x 6000 passes on its sides but has 60 million pixels, while
    // 8000 x 6000 has 48 million and is taken.
    if (width > kMaxImportSide || height > kMaxImportSide ||
        static_cast<std::int64_t>(width) * height > kMaxImportPixels)
        return refuse(ImportFault::TooLarge, kTooLarge,
                      std::to_string(width) + " x " + std::to_string(height) + " pixels, more than " +
                          std::to_string(kMaxImportSide) + " a side or " + std::to_string(kMaxImportPixels) + " in all");
    // A JPEG decoder fills a cut-off file with grey and calls it a success; its end marker
    // (never found inside the coded data, where 0xFF bytes are escaped) tells it is whole.
    if (kind == ImageKind::Jpeg) {
        // Searching from the scan data on avoids the end marker of a thumbnail embedded in an
        // earlier segment. An offset of 0 means broken segments and counts as not ended. Bytes
        // after the end marker do no harm.
        const std::size_t data = walkJpeg(bytes, [](std::uint8_t, const std::uint8_t*, std::size_t) {});
        bool ended = false;
        for (std::size_t i = data; data != 0 && i + 1 < bytes.size() && !ended; ++i)
            ended = bytes[i] == 0xFF && bytes[i + 1] == 0xD9;
        if (!ended) return refuse(ImportFault::Damaged, kDamaged, "the JPEG data ends early");
    }

    if (std::string why; !openSdl(&why)) return refuse(ImportFault::NoDecoder, kDecoderMissing, why);
    const LoadedLibrary<ImageFunctions>& image = loadLibrary<ImageFunctions>();
    if (!image.functions) return refuse(ImportFault::NoDecoder, kDecoderMissing, image.error);
    // Refused here although orientationFromBlock() could go on without libexif, since a turned
    // photo would then be imported lying on its side.
    if (const LoadedLibrary<ExifFunctions>& exif = loadLibrary<ExifFunctions>(); !exif.functions)
        return refuse(ImportFault::NoDecoder, kDecoderMissing, exif.error);
    SDL_RWops* stream = sdl().SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 hands the stream to IMG_Load_RW, which closes it on failure as well, so it must not be
    // closed again here. The stream reads `bytes` in place.
    SDL_Surface* decoded = stream ? image.functions->IMG_Load_RW(stream, 1) : nullptr;
    if (!decoded) return refuse(ImportFault::Damaged, kDamaged, std::string("cannot be decoded: ") + sdl().SDL_GetError());
    // RGBA32 means the bytes lie as R, G, B, A in memory on every machine, which the loop below
    // relies on.
    SDL_Surface* rgba = sdl().SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    sdl().SDL_FreeSurface(decoded);
    if (!rgba) return refuse(ImportFault::Damaged, kDamaged, std::string("cannot be converted: ") + sdl().SDL_GetError());
    // The loop below indexes the surface by the header's width and height, so it stays inside the
    // pixels only when both agree.
    if (rgba->w != width || rgba->h != height) {
        // The header and the decoder disagree: trust neither.
        sdl().SDL_FreeSurface(rgba);
        return refuse(ImportFault::Damaged, kDamaged, "the decoded size differs from the header's");
    }

    // Upright, then the centred square, then opaque over white.
    const int orientation = exifOrientationOf(bytes);
    const bool swaps = orientation >= 5;
    const int uprightW = swaps ? height : width, uprightH = swaps ? width : height;
    const int side = std::min(uprightW, uprightH);
    // A 4000 x 3000 photo with orientation 6 stands 3000 x 4000: side 3000, left 0, top 500.
    // Output (0, 0) is then upright (0, 500), stored at (500, 2999). An odd leftover pixel is cut
    // at the right or bottom.
    const int left = (uprightW - side) / 2, top = (uprightH - side) / 2;
    std::vector<std::uint8_t> square(static_cast<std::size_t>(side) * static_cast<std::size_t>(side) * 4);
    const auto* source = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            int sx = 0, sy = 0;
            sourceOf(orientation, left + x, top + y, width, height, sx, sy);
            // Rows are stepped by pitch because SDL may pad them beyond width * 4.
            const std::uint8_t* p = source + static_cast<std::size_t>(sy) * rgba->pitch + static_cast<std::size_t>(sx) * 4;
            std::uint8_t* q = &square[(static_cast<std::size_t>(y) * side + x) * 4];
            const unsigned a = p[3];
            // Blends over white, with 127 added to round to nearest. Colour 100 at alpha 128 gives
            // (12800 + 32385 + 127) / 255 = 177; alpha 255 keeps the colour and alpha 0 gives 255.
            // Done before resampling, so hidden colours of transparent pixels can't bleed into
            // their neighbours.
            for (int c = 0; c < 3; ++c) q[c] = static_cast<std::uint8_t>((p[c] * a + 255 * (255 - a) + 127) / 255);
            q[3] = 255;
        }
    sdl().SDL_FreeSurface(rgba);

    auto picture = std::make_shared<Picture>(kImportedPictureSize, kImportedPictureSize);
    // A stride of 0 means tightly packed rows. Alpha is 255 everywhere by now, so the fourth
    // channel needs no special weighting.
    if (!stbir_resize_uint8_srgb(square.data(), side, side, 0, picture->data(), kImportedPictureSize,
                                 kImportedPictureSize, 0, 4, STBIR_ALPHA_CHANNEL_NONE, 0))
        return refuse(ImportFault::Damaged, kDamaged, "the picture could not be resampled");
    picture->commit();
    ImportedPicture result;
    // `fault` keeps its default None, so success shows both there and in a picture that isn't
    // null.
    result.picture = std::move(picture);
    return result;
}

} // namespace tessavel
