// The game screen's costs: opening it (scene load, reading and parsing the level data,
// building board and trays) for a level with 8 pieces, against the bare read and parse of
// data.json in the same run; and a frame of play while a piece is dragged.

#include "engine/EngineSetup.h"
#include "engine/core/Engine.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/platform/UrlReader.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/PointerInput.h"
#include "game/GameTypes.h"
#include "game/board/DiagramCreation.h"
#include "game/board/levelfile/LevelFile.h"
#include "game/presentation/SoundsManager.h"
#include "game/progress/ChangeScene.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace tessavel {
namespace {

namespace fs = std::filesystem;

const fs::path kAssets = fs::path(TESSAVEL_BUILD_DIR) / "assets";

// The first level of the shipped data with the full tray of 8 pieces.
std::pair<int, int> levelWithEightPieces() {
    LevelFileContents contents = readLevelFile(kAssets / "data.json");
    for (int q = 0; q < static_cast<int>(contents.quests.size()); ++q)
        for (int l = 0; l < static_cast<int>(contents.quests[q].size()); ++l)
            if (contents.quests[q][l] && splitList(contents.quests[q][l]->pieces, '-').size() == 8) return {q, l};
    return {9, 29};
}

struct GameScreen {
    fs::path dataDir = fs::temp_directory_path() / ("tessavel-bench-" + std::to_string(getpid()));
    std::unique_ptr<Engine> engine;

    GameScreen() {
        Log::setEcho(false);
        fs::remove_all(dataDir);
        engine = std::make_unique<Engine>();
        registerEngineTypes(engine->registry());
        registerGameTypes(engine->registry());
        EngineOptions options;
        options.assetsDir = kAssets;
        options.dataDir = dataDir;
        setUpEngine(*engine, options);
        auto [q, l] = levelWithEightPieces();
        engine->service<PreferenceStore>()->setInt("questType", q);
        engine->service<PreferenceStore>()->setInt("levelNumber", l);
        open();
    }
    ~GameScreen() {
        engine.reset();
        // The game's static fields back to their first values, for the next benchmark.
        Registry registry;
        registerEngineTypes(registry);
        registerGameTypes(registry);
        registry.resetStatics();
        fs::remove_all(dataDir);
        Log::setEcho(true);
    }
    // Loads the scene and runs the frame in which the board is built.
    void open() {
        engine->loadSceneFileNow(kAssets / "scenes" / "game.json", 3);
        engine->step();
    }
};

// Besides the time, what one visit makes and destroys (Engine::objectCounts): objects made,
// objects destroyed, the destroyed ones made in the same frame, components removed.
void BM_OpenGameScreen(benchmark::State& state) {
    GameScreen screen;
    const Engine::ObjectCounts before = screen.engine->objectCounts();
    long long visits = 0;
    for (auto _ : state) {
        screen.open();
        ++visits;
    }
    const Engine::ObjectCounts& after = screen.engine->objectCounts();
    auto perVisit = [&](long long Engine::ObjectCounts::*count) {
        return benchmark::Counter(static_cast<double>(after.*count - before.*count) / static_cast<double>(visits));
    };
    state.counters["made"] = perVisit(&Engine::ObjectCounts::made);
    state.counters["destroyed"] = perVisit(&Engine::ObjectCounts::destroyed);
    state.counters["shortLived"] = perVisit(&Engine::ObjectCounts::shortLived);
    state.counters["removed"] = perVisit(&Engine::ObjectCounts::componentsRemoved);
    state.SetLabel(std::to_string(DiagramCreation::colorBackgroundObject.size()) + " pieces");
}
BENCHMARK(BM_OpenGameScreen)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

void BM_ReadAndParseLevelData(benchmark::State& state) {
    const std::string path = (kAssets / "data.json").string();
    for (auto _ : state) {
        std::string error;
        std::optional<std::string> text = readWholeFile(path, error);
        JsonParseResult parsed = parseJson(*text);
        benchmark::DoNotOptimize(parsed.value);
    }
}
BENCHMARK(BM_ReadAndParseLevelData)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

void BM_FrameWhileDragging(benchmark::State& state) {
    GameScreen screen;
    for (int i = 0; i < 30; ++i) screen.engine->step();
    SceneObject* piece = DiagramCreation::colorBackgroundObject.front().get();
    glm::vec2 p(piece->child(0)->transform().position());
    PointerInput* input = screen.engine->service<PointerInput>();
    input->push({PointerEvent::Down, p});
    screen.engine->step();
    float t = 0;
    for (auto _ : state) {
        t += 1.0f;
        input->push({PointerEvent::Move, p + glm::vec2(20.0f + std::fmod(t, 200.0f), 30.0f)});
        screen.engine->step();
    }
}
BENCHMARK(BM_FrameWhileDragging)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace tessavel

BENCHMARK_MAIN();
