// The PNG decoder on any bytes, with the limits the resource loader uses; a picture it
// accepts must encode again.

#include "engine/assets/Picture.h"
#include "fuzz/FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tessavel;
    std::string error;
    auto picture = Picture::decodePng(std::span<const std::uint8_t>(data, size), error);
    if (!picture) {
        if (error.empty()) __builtin_trap(); // a refusal always says why
        return 0;
    }
    if (picture->width() <= 64 && picture->height() <= 64 && picture->encodePng(error).empty()) __builtin_trap();
    return 0;
}
