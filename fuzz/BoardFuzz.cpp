// The board builder on any level texts: the input's first line is the hurdle list, the
// second the board list, the rest the piece list. They become the working copy's quest 0
// level 0, and the game screen opens on it and runs past the tray's layout freeze.

#include "engine/store/PreferenceStore.h"
#include "fuzz/FuzzSupport.h"
#include "game/state/ProgressKeys.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tessavel;
    fuzz::quietLog();
    static const auto dir = fuzz::scratchFolder("board");
    static Engine* engine = fuzz::makeGameEngine(dir).release();
    if (!engine) __builtin_trap();

    std::string_view rest(reinterpret_cast<const char*>(data), size);
    std::string texts[3];
    for (int i = 0; i < 2; ++i) {
        const std::size_t end = rest.find('\n');
        texts[i] = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    texts[2] = rest;
    nlohmann::json level = nlohmann::json::object();
    level["Quest"][0]["Level"][0]["Data"] = {texts[0], texts[1], texts[2]};
    std::ofstream(dir / "data.json", std::ios::binary | std::ios::trunc)
        << level.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);

    PreferenceStore* store = engine->service<PreferenceStore>();
    store->setInt(keys::kQuestType, 0);
    store->setInt(keys::kLevelNumber, 0);
    if (!engine->loadSceneFileNow(fuzz::assetsFolder() / "scenes" / "game.json", 3)) __builtin_trap();
    for (int frame = 0; frame < 24; ++frame) engine->step();
    return 0;
}
