// The headless backend: frames of the engine's fixed frame time, and the loop that ends
// when the game asks to quit.

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

#include <gtest/gtest.h>

namespace tessavel {
namespace {

// Asks to quit in its tenth frame.
class Quitter : public Component {
    TESSAVEL_COMPONENT(Quitter)
public:
    int frames = 0;

protected:
    void update() override {
        if (++frames == 10) engine().requestQuit();
    }
};
[[maybe_unused]] void Quitter::describe(TypeBuilder<Quitter>&) {}

TEST(HeadlessBackend, StepsTheFixedFrameTimeAndRunsUntilTheGameQuits) {
    Engine engine;
    engine.setFrameTime(0.05);
    HeadlessBackend backend(engine);
    EXPECT_TRUE(backend.isHeadless());
    backend.stepFrame();
    EXPECT_EQ(engine.clock().frameCount(), 1);
    EXPECT_DOUBLE_EQ(engine.clock().time(), 0.05);
    EXPECT_DOUBLE_EQ(engine.clock().realTime(), 0.05) << "real time advances with the steps";

    Quitter& quitter = engine.createObject("Q")->addComponent<Quitter>();
    EXPECT_EQ(backend.runUntilQuit(), 0);
    EXPECT_EQ(quitter.frames, 10);
    EXPECT_EQ(engine.clock().frameCount(), 11);
}

} // namespace
} // namespace tessavel
