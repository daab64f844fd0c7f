// Hit testing a pointer over a screen of 300 hit targets: a 15 x 20 grid of buttons under
// one canvas (the worst the game shows is a level list of 30 with their pictures), with the
// point at the bottom of the drawing order, so every target is looked at; and a whole tap
// (press and release, with delivery) over the same screen.

#include "engine/core/EngineOptions.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/audio/AudioTypes.h"
#include "engine/motion/MotionTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/ui/Mask.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/UiTypes.h"

#include <benchmark/benchmark.h>

namespace tessavel {
namespace {

struct Grid {
    Engine engine;
    SceneObject* first = nullptr;
    explicit Grid(bool masked) {
        registerUiTypes(engine.registry());
        registerPhysicsTypes(engine.registry());
        registerAudioTypes(engine.registry());
        registerMotionTypes(engine.registry());
        EngineOptions options;
        setUpUi(engine);
        setUpMotion(engine);
        setUpAudio(engine, options);
        SceneObject* canvas = engine.createObject("Canvas");
        canvas->transform().enableRect();
        canvas->transform().setSize({720, 1280});
        canvas->transform().setPivot({0, 0});
        canvas->addComponent<Canvas>();
        SceneObject* parent = canvas;
        if (masked) {
            parent = engine.createObject("Window", canvas);
            parent->transform().enableRect();
            parent->transform().setSize({720, 1280});
            parent->transform().setLocalPosition({360, 640, 0});
            parent->addComponent<Mask>();
        }
        for (int row = 0; row < 20; ++row)
            for (int col = 0; col < 15; ++col) {
                SceneObject* o = engine.createObject("Target", parent);
                o->transform().enableRect();
                o->transform().setSize({44, 60});
                const glm::vec3 at(24.0f + 48 * col, 32.0f + 64 * row, 0);
                o->transform().setLocalPosition(masked ? at - glm::vec3(360, 640, 0) : at);
                o->addComponent<Image>();
                o->addComponent<Button>();
                if (!first) first = o;
            }
        engine.step();
    }
};

void BM_HitTest300Targets(benchmark::State& state) {
    Grid grid(state.range(0) != 0);
    EventSystem& events = *grid.engine.service<EventSystem>();
    const glm::vec2 point(24, 32); // the first target: drawn first, found last
    for (auto _ : state) {
        SceneObject* hit = events.hitTest(grid.engine, point);
        benchmark::DoNotOptimize(hit);
        if (hit != grid.first) state.SkipWithError("wrong target");
    }
}
BENCHMARK(BM_HitTest300Targets)->ArgName("masked")->Arg(0)->Arg(1);

void BM_HitTestMiss300Targets(benchmark::State& state) {
    Grid grid(false);
    EventSystem& events = *grid.engine.service<EventSystem>();
    for (auto _ : state) benchmark::DoNotOptimize(events.hitTest(grid.engine, {-10, -10}));
}
BENCHMARK(BM_HitTestMiss300Targets);

void BM_TapOver300Targets(benchmark::State& state) {
    Grid grid(false);
    EventSystem& events = *grid.engine.service<EventSystem>();
    for (auto _ : state) {
        events.handle(grid.engine, {PointerEvent::Down, {24, 32}});
        events.handle(grid.engine, {PointerEvent::Up, {24, 32}});
    }
}
BENCHMARK(BM_TapOver300Targets);

} // namespace
} // namespace tessavel

BENCHMARK_MAIN();
