// A frame with 100 running tweens (the level-complete reveal runs up to 42 scale tweens,
// with pulses and shakes beside them), against the same frame without tweens, so the
// difference is what the tweens cost; and the ease curves on their own.

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/motion/Easing.h"
#include "engine/motion/Tween.h"

#include <benchmark/benchmark.h>

namespace tessavel {
namespace {

void BM_FrameWithTweens(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Engine engine;
    std::vector<SceneObject*> objects;
    for (int i = 0; i < 100; ++i) objects.push_back(engine.createObject("Element"));
    for (int i = 0; i < count; ++i) {
        TweenOptions o;
        o.ease = static_cast<Ease>(i % kEaseCount);
        o.loop = LoopType::PingPong; // runs for ever, so every frame has `count` tweens
        switch (i % 4) {
        case 0: tweenLocalScale(engine, *objects[i], glm::vec3(1.1f), 1.0f, o); break;
        case 1: tweenLocalPosition(engine, *objects[i], {100, 200, 0}, 0.7f, o); break;
        case 2: tweenRotation(engine, *objects[i], {0, 0, 90}, 1.3f, o); break;
        default: tweenFloat(engine, *objects[i], 0, 1, 0.5f, [](float) {}, o); break;
        }
    }
    TweenSystem::of(engine);
    engine.step();
    for (auto _ : state) engine.step();
    state.counters["tweens"] = static_cast<double>(TweenSystem::of(engine).count());
}
BENCHMARK(BM_FrameWithTweens)->ArgName("tweens")->Arg(0)->Arg(100);

void BM_EaseAllCurves(benchmark::State& state) {
    float t = 0;
    for (auto _ : state) {
        float sum = 0;
        for (int e = 0; e < kEaseCount; ++e) sum += ease(static_cast<Ease>(e), t);
        benchmark::DoNotOptimize(sum);
        t = t > 1 ? 0 : t + 0.001f;
    }
    state.SetItemsProcessed(state.iterations() * kEaseCount);
}
BENCHMARK(BM_EaseAllCurves);

} // namespace
} // namespace tessavel

BENCHMARK_MAIN();
