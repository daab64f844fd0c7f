// The cost of one engine frame step on a scene of 1,000 objects, each with a component
// that works every frame: per-frame calls alone, and per-frame routines. The step's own
// overhead (walking the hierarchy, the start/update/late phases, routine bookkeeping) is
// what this measures; the components do almost nothing.

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

#include <benchmark/benchmark.h>

namespace tessavel {
namespace {

constexpr int kRows = 10;
constexpr int kPerRow = 100;

// Drifts its object a little every frame, as a tween or a dragged piece would.
class Drifter : public Component {
    TESSAVEL_COMPONENT(Drifter)
public:
    float speed = 1.0f;

protected:
    void update() override {
        glm::vec3 p = transform().localPosition();
        p.x += speed * static_cast<float>(clock().deltaTime());
        if (p.x > 720.0f) p.x -= 720.0f;
        transform().setLocalPosition(p);
    }
    void lateUpdate() override { ++lateCalls_; }

private:
    long long lateCalls_ = 0;
};
void Drifter::describe(TypeBuilder<Drifter>& type) { type.field("speed", &Drifter::speed); }

// Wakes every frame in a routine, as blinking labels and waiting sequences do.
class Waker : public Component {
    TESSAVEL_COMPONENT(Waker)
public:
    long long wakes = 0;
    Routine loop() {
        for (;;) {
            ++wakes;
            co_await NextFrame{};
        }
    }

protected:
    void start() override { startRoutine("loop", loop()); }
};
void Waker::describe(TypeBuilder<Waker>&) {}

// 10 rows of 100 objects under one canvas: 1,011 objects, 1,000 with a component of type T.
template <class T>
void buildScene(Engine& engine) {
    engine.registry().add<T>();
    auto scene = std::make_unique<Scene>("Bench");
    SceneObject* canvas = scene->createRoot("Canvas");
    for (int r = 0; r < kRows; ++r) {
        SceneObject* row = canvas->createChild("Row" + std::to_string(r));
        for (int i = 0; i < kPerRow; ++i) {
            SceneObject* cell = row->createChild("Cell" + std::to_string(i));
            cell->transform().setLocalPosition({static_cast<float>(i * 7), static_cast<float>(r * 100), 0});
            cell->addComponent<T>();
        }
    }
    engine.setScene(std::move(scene));
    engine.step(); // the start() calls
}

template <class T>
void BM_FrameStep(benchmark::State& state) {
    Engine engine;
    buildScene<T>(engine);
    for (auto _ : state) engine.step();
    state.counters["objects"] = kRows * kPerRow;
    state.counters["time_per_object"] =
        benchmark::Counter(static_cast<double>(kRows * kPerRow), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_FrameStep<Drifter>)->Name("FrameStep/1000_per_frame_components")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameStep<Waker>)->Name("FrameStep/1000_per_frame_routines")->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace tessavel
