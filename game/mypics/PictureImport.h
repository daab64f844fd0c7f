#pragma once
// Turns the bytes of a file a player brings (a photo, a drawing) into a level picture: a
// PNG, JPEG or WebP decoded through SDL2_image, turned upright as its EXIF orientation says,
// cut to the largest centred square and resampled to 512 x 512 with a proper filter
// (stb_image_resize: Mitchell when shrinking, Catmull-Rom when enlarging, in linear light),
// and made opaque over white, as the board draws pictures without transparency.
//
// What is refused, before anything is decoded where the file's header tells: a file that is
// none of the three kinds (whatever its name says), one larger than kMaxImportBytes or whose
// header gives more than kMaxImportSide pixels a side or kMaxImportPixels in all, and one
// that does not decode (truncated, damaged). Each refusal has a message for the player;
// nothing here touches the disk.

#include "engine/assets/Picture.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace tessavel {

inline constexpr int kImportedPictureSize = 512;
inline constexpr std::size_t kMaxImportBytes = 64u << 20;
inline constexpr int kMaxImportSide = 16384;
inline constexpr std::int64_t kMaxImportPixels = 50'000'000;

// NoDecoder: the decoding library could not be loaded, so no picture can be added.
enum class ImportFault { None, NotAPicture, TooLarge, Damaged, NoDecoder };

struct ImportedPicture {
    std::shared_ptr<Picture> picture; // 512 x 512, opaque; null on a fault
    ImportFault fault = ImportFault::None;
    std::string message;              // for the player, on a fault
    std::string detail;               // for the log: what exactly is wrong
};

// The kinds of file read, by their first bytes.
enum class ImageKind { Unknown, Png, Jpeg, WebP };
ImageKind imageKindOf(std::span<const std::uint8_t> bytes);

// Width and height from the header, without decoding; false when the header is cut short
// or holds no size.
bool imageSizeOf(std::span<const std::uint8_t> bytes, int& width, int& height);

// The EXIF orientation (1 to 8) of a JPEG, PNG (eXIf) or WebP (EXIF chunk); 1 when the file
// has none or it cannot be read.
int exifOrientationOf(std::span<const std::uint8_t> bytes);

ImportedPicture importPicture(std::span<const std::uint8_t> bytes);

// A fingerprint of the file's bytes (64-bit FNV-1a): the same file gives the same number on
// every machine, which names the stored picture and seeds its levels.
std::uint64_t fingerprintOf(std::span<const std::uint8_t> bytes);

} // namespace tessavel
