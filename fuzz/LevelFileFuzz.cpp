// The level file reader and the level checker on any text: they read data.json as the
// level tools and the game's copy of it hold it.

#include "fuzz/FuzzSupport.h"
#include "game/board/levelfile/LevelFile.h"
#include "game/board/levelfile/LevelRules.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tessavel;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const LevelFileContents contents = readLevelText(text);
    for (const LevelFault& fault : checkLevelFile(contents)) (void)fault.toString();
    return 0;
}
