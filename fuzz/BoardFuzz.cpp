// The board builder on any level texts: the input's first line is the hurdle list, the
// second the board list, the rest the piece list. They become the working copy's quest 0
// level 0, and the game screen's board is built from them and run past the tray's layout
// freeze.
//
// The game screen is loaded once (with the generated pictures where the build has them: see
// fuzz/CMakeLists.txt); for each input what a build changes (the board and the trays) is
// replaced by a copy of it as it was loaded, before any build, so every input starts from
// the same screen without the cost of loading one.

#include "engine/store/PreferenceStore.h"
#include "fuzz/FuzzSupport.h"
#include "game/state/ProgressKeys.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>

namespace {

using namespace tessavel;

// What a build changes on the game screen: the board and the two trays ("Canvas/Diagram",
// "Canvas/BlankTray", "Canvas/ColorTray"). Copied aside together (so that their references
// to each other point within the copy) before the screen's first frame.
struct BoardSide {
    static constexpr const char* kNames[3] = {"Diagram", "BlankTray", "ColorTray"};
    ObjectHandle canvas;
    ObjectHandle live[3];
    SceneObject* pristine = nullptr; // inactive root holding the three copies
};

bool loadBoardSide(Engine& engine, BoardSide& side) {
    if (!engine.loadSceneFileNow(fuzz::assetsFolder() / "scenes" / "game.json", 3)) return false;
    SceneObject* canvas = nullptr;
    for (SceneObject* root : engine.roots())
        if (root->name() == "Canvas") canvas = root;
    if (!canvas) return false;
    side.canvas = ObjectHandle(canvas);
    // The three move under an inactive holder for the copy, and back to their places.
    SceneObject* holder = engine.createObject("BoardSide");
    holder->setActive(false);
    std::size_t places[3] = {};
    for (int i = 0; i < 3; ++i) {
        SceneObject* part = canvas->findChild(BoardSide::kNames[i]);
        if (!part) return false;
        side.live[i] = ObjectHandle(part);
        places[i] = part->siblingIndex();
        part->setParent(holder, false);
    }
    side.pristine = engine.instantiate(*holder);
    for (int i = 0; i < 3; ++i) {
        side.live[i]->setParent(canvas, false);
        side.live[i]->setSiblingIndex(places[i]);
    }
    engine.destroy(*holder);
    return true;
}

// Puts fresh copies of the three where the live ones are; the live ones go at the end of
// the next frame, in which the copies build their board.
void resetBoardSide(Engine& engine, BoardSide& side) {
    SceneObject* canvas = side.canvas.get();
    SceneObject* copies = engine.instantiate(*side.pristine);
    for (int i = 0; i < 3; ++i) {
        SceneObject* old = side.live[i].get();
        SceneObject* fresh = copies->findChild(BoardSide::kNames[i]);
        fresh->setParent(canvas, false);
        fresh->setSiblingIndex(old->siblingIndex() + 1);
        engine.destroy(*old);
        side.live[i] = ObjectHandle(fresh);
    }
    engine.destroy(*copies);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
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
    static BoardSide side;
    static const bool loaded = loadBoardSide(*engine, side);
    if (!loaded) __builtin_trap();
    resetBoardSide(*engine, side);
    // The build, then past the layout freeze (0.3 s).
    engine->step();
    engine->step(0.35);
    return 0;
}
