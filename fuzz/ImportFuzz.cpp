// The import of a player's picture on any bytes: the same decode (by the kind its first
// bytes say), orientation, crop and resample as the game, with the game's limits. A picture
// it accepts is the stored size and opaque; a refusal always says why.

#include "fuzz/FuzzSupport.h"
#include "game/mypics/PictureImport.h"

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tessavel;
    const ImportedPicture imported = importPicture(std::span<const std::uint8_t>(data, size));
    if (!imported.picture) {
        if (imported.message.empty() || imported.detail.empty()) __builtin_trap();
        return 0;
    }
    const Picture& picture = *imported.picture;
    if (picture.width() != kImportedPictureWidth || picture.height() != kImportedPictureHeight) __builtin_trap();
    if (picture.pixel(0, 0).a != 255 || picture.pixel(kImportedPictureWidth - 1, kImportedPictureHeight - 1).a != 255)
        __builtin_trap();
    return 0;
}
