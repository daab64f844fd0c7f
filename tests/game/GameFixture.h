#pragma once
// A game engine as the executable sets it up (every engine and game type registered, the
// build's assets, a fresh data directory), headless, with helpers to open a level of the
// game screen from level data written for the test.

#include "engine/EngineSetup.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectPath.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/PointerInput.h"
#include "game/GameTypes.h"
#include "game/board/DiagramCreation.h"
#include "game/play/Drag.h"
#include "game/presentation/SoundsManager.h"
#include "game/progress/ChangeScene.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

namespace tessavel::test {

struct TestLevel {
    std::string hurdles, board, pieces;
};

class GameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        for (char& c : name)
            if (c == '/') c = '-';
        dataDir = fs::temp_directory_path() / ("tessavel-game-" + std::to_string(getpid()) + "-" + name);
        fs::remove_all(dataDir);
        fs::create_directories(dataDir);
        resetStatics();
        engine = std::make_unique<Engine>();
        registerEngineTypes(engine->registry());
        registerGameTypes(engine->registry());
        EngineOptions options;
        options.assetsDir = assetsDir();
        options.dataDir = dataDir;
        options.headless = true;
        options.seed = 3;
        ASSERT_TRUE(setUpEngine(*engine, options));
    }
    void TearDown() override {
        engine.reset();
        resetStatics();
        std::filesystem::remove_all(dataDir);
    }

    // Every registered static field of the engine and the game back to its first value.
    static void resetStatics() {
        Registry registry;
        registerEngineTypes(registry);
        registerGameTypes(registry);
        registry.resetStatics();
    }

    static std::filesystem::path assetsDir() { return std::filesystem::path(TESSAVEL_BUILD_DIR) / "assets"; }

    PreferenceStore& store() { return *engine->service<PreferenceStore>(); }

    // Writes a working copy of the level data in which quest `quest`, level `level` is `level`'s texts.
    void writeLevel(int quest, int levelIndex, const TestLevel& level) {
        std::ifstream in(assetsDir() / "data.json");
        nlohmann::json data = nlohmann::json::parse(in);
        data["Quest"][quest]["Level"][levelIndex]["Data"] = {level.hurdles, level.board, level.pieces};
        std::ofstream(dataDir / "data.json") << data.dump();
    }

    // Opens the game screen on that level (the store's "questType" and "levelNumber") and
    // runs its first frame, in which the board is built.
    void openGame(int quest, int level) {
        store().setInt("questType", quest);
        store().setInt("levelNumber", level);
        ASSERT_TRUE(engine->loadSceneFileNow(assetsDir() / "scenes" / "game.json", 3));
        engine->step();
    }

    void stepSeconds(double seconds) {
        const int frames = static_cast<int>(seconds / engine->frameTime() + 0.999);
        for (int i = 0; i < frames; ++i) engine->step();
    }

    // One pointer event, delivered in the next frame (as the drive protocol does); `touch`
    // for a finger's.
    void pointer(PointerEvent::Kind kind, glm::vec2 p, bool touch = false) {
        engine->service<PointerInput>()->push({kind, p, 0.0f, touch});
        engine->step();
    }
    // Press at `from`, move in `steps` steps to `to`, release there, one frame each.
    void drag(glm::vec2 from, glm::vec2 to, int steps = 6, bool touch = false) {
        pointer(PointerEvent::Down, from, touch);
        for (int k = 1; k <= steps; ++k) pointer(PointerEvent::Move, from + (to - from) * (static_cast<float>(k) / steps), touch);
        pointer(PointerEvent::Up, to, touch);
        engine->step();
    }
    glm::vec2 screen(SceneObject* o) { return glm::vec2(o->transform().position()); }
    // The mean screen position of board cells: where a piece of those cells belongs.
    glm::vec2 placeOf(const std::vector<int>& cells) {
        glm::vec2 sum(0.0f);
        for (int n : cells) sum += screen(cell(n));
        return sum / static_cast<float>(cells.size());
    }

    SceneObject* at(const std::string& path) {
        SceneObject* o = resolvePath(*engine, path);
        EXPECT_NE(o, nullptr) << "no object at " << path;
        return o;
    }
    SceneObject* board() { return at("Canvas/Diagram"); }
    SceneObject* cell(int n) { return board()->child(static_cast<std::size_t>(n - 1)); }
    SceneObject* piece(int k) {
        return at("Canvas/ColorTray/" + std::string(k < 4 ? "Row0" : "Row1") + "/Slot" + std::to_string(k) + "/Piece");
    }

    std::filesystem::path dataDir;
    std::unique_ptr<Engine> engine;
};

} // namespace tessavel::test
