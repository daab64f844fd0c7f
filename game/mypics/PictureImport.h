#pragma once
// Turns the bytes of a file a player brings (a photo, a drawing) into a level picture: a
// PNG, JPEG or WebP decoded by its own library (engine/assets/ImageDecoding.h), turned
// upright as its EXIF orientation says, cut to the largest centred part of the board's
// aspect (6 wide to 7 high) and resampled to 432 x 504 with a proper filter
// (stb_image_resize: Mitchell when shrinking, Catmull-Rom when enlarging, in linear light),
// and made opaque over white, as the board draws pictures without transparency.
//
// What is refused, before anything is decoded where the file's header tells: a file that is
// none of the three kinds (whatever its name says), one larger than kMaxImportBytes or whose
// header gives more than kMaxImportSide pixels a side or kMaxImportPixels in all, and one
// that does not decode (truncated, damaged, or one the decoder warns about). Each refusal
// has a message for the player; nothing here touches the disk.

#include "engine/assets/ImageDecoding.h"
#include "engine/assets/Picture.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace tessavel {

// The stored picture: the board's aspect, 6 wide to 7 high.
inline constexpr int kImportedPictureWidth = 432;
inline constexpr int kImportedPictureHeight = 504;
inline constexpr std::size_t kMaxImportBytes = 64u << 20;
inline constexpr int kMaxImportSide = 16384;
inline constexpr std::int64_t kMaxImportPixels = 50'000'000;

// NoDecoder: the decoding library could not be loaded, so no picture can be added.
enum class ImportFault { None, NotAPicture, TooLarge, Damaged, NoDecoder };

struct ImportedPicture {
    std::shared_ptr<Picture> picture; // kImportedPictureWidth x kImportedPictureHeight, opaque; null on a fault
    ImportFault fault = ImportFault::None;
    std::string message;              // for the player, on a fault
    std::string detail;               // for the log: what exactly is wrong
};

ImportedPicture importPicture(std::span<const std::uint8_t> bytes);

// `source` resampled to `width` x `height` with the import's filter (a smaller copy of an
// imported picture: a thumbnail); null when it cannot be.
std::shared_ptr<Picture> resampledPicture(const Picture& source, int width, int height);

// A fingerprint of the file's bytes (64-bit FNV-1a): the same file gives the same number on
// every machine, which names the stored picture and seeds its levels.
std::uint64_t fingerprintOf(std::span<const std::uint8_t> bytes);

} // namespace tessavel
