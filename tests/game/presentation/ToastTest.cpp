// Toasts: the fade in real time, a message replacing another, touches passing through, and
// a screen without a toast.

#include "tests/game/GameFixture.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/presentation/Toast.h"

#include <algorithm>
#include <vector>

namespace tessavel::test {
namespace {

class ToastTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Toast::instance = nullptr;
    }
    void TearDown() override {
        GameFixture::TearDown();
        Toast::instance = nullptr;
    }

    // A screen with the toast made first (so it must move itself on top) and a hit target
    // under it, where the toast's own background would catch touches if it blocked them.
    void makeScreen() {
        SceneObject* canvas = engine->createObject("Canvas");
        canvas->transform().enableRect();
        canvas->transform().setSize({720, 1280});
        canvas->transform().setLocalPosition({360, 640, 0});
        canvas->addComponent<Canvas>();
        SceneObject* toast = canvas->createChild("Toast");
        toast->transform().enableRect();
        toast->transform().setSize({500, 120});
        toast->addComponent<Image>().raycastTarget = true;
        toast->addComponent<FadeGroup>();
        SceneObject* label = toast->createChild("Label");
        label->transform().enableRect();
        label->transform().setSize({500, 120});
        label->addComponent<Text>().raycastTarget = true;
        toast->addComponent<Toast>();
        SceneObject* below = canvas->createChild("Below");
        below->transform().enableRect();
        below->transform().setSize({600, 600});
        below->addComponent<Image>().raycastTarget = true;
        engine->step();
    }
    Toast& toast() { return *Toast::instance; }
    float alpha() { return toast().canvasGroup->alpha; }
    std::string label() { return toast().toastText->text; }
    // Steps until the toast is hidden again (at most a minute), returning the alpha after each frame.
    std::vector<float> runToEnd() {
        std::vector<float> alphas;
        for (int i = 0; i < 3600 && !(alphas.size() > 1 && alphas.back() == 0.0f); ++i) {
            engine->step();
            alphas.push_back(alpha());
        }
        return alphas;
    }
    static int countEqual(const std::vector<float>& xs, float v) {
        return static_cast<int>(std::count(xs.begin(), xs.end(), v));
    }
};

TEST_F(ToastTest, SetsItselfUpHiddenOnTopAndTransparent) {
    makeScreen();
    ASSERT_NE(Toast::instance.get(), nullptr);
    EXPECT_EQ(alpha(), 0.0f);
    EXPECT_FALSE(toast().canvasGroup->blocksInput);
    EXPECT_FALSE(toast().canvasGroup->interactable);
    EXPECT_EQ(at("Canvas")->children().back()->name(), "Toast") << "moved to the last place to draw on top";
}

TEST_F(ToastTest, FadesInTwentyStepsHoldsItsTimeInRealTimeAndFadesOutTwentySteps) {
    makeScreen();
    engine->clock().setTimeScale(0); // a paused game still shows its toasts
    Toast::Show("Hints Added", 1.5f);
    EXPECT_FLOAT_EQ(alpha(), 0.05f) << "the first step runs inside Show";
    std::vector<float> alphas{alpha()};
    for (float a : runToEnd()) alphas.push_back(a);

    for (int k = 0; k < 20; ++k) EXPECT_FLOAT_EQ(alphas[k], 0.05f * (k + 1)) << "fade-in step " << k + 1;
    EXPECT_EQ(alphas[19], 1.0f) << "fully visible after 20 steps";
    const int held = countEqual(alphas, 1.0f);
    EXPECT_NEAR(held, 90, 1) << "1.5 s of real time at 60 frames a second";
    const std::vector<float> fadeOut(alphas.begin() + 19 + held, alphas.end());
    ASSERT_EQ(fadeOut.size(), 20u) << "hidden after 20 more steps";
    EXPECT_FLOAT_EQ(fadeOut.front(), 0.95f);
    EXPECT_EQ(fadeOut.back(), 0.0f);
    EXPECT_EQ(label(), "Hints Added");
    engine->step(); // the last 0.01 s wait
    EXPECT_EQ(engine->routineCount(), 0u);
}

TEST_F(ToastTest, ASecondMessageReplacesTheFirstAtOnceWithItsOwnDuration) {
    makeScreen();
    Toast::Show("Hints Added", 1.5f);
    for (int i = 0; i < 30; ++i) engine->step();
    ASSERT_EQ(alpha(), 1.0f);
    Toast::Show("AD Is Not Ready Yet", 0.5f);
    EXPECT_FLOAT_EQ(alpha(), 0.05f) << "fades in from 0 again";
    std::vector<float> alphas = runToEnd();
    EXPECT_EQ(label(), "AD Is Not Ready Yet");
    EXPECT_NEAR(countEqual(alphas, 1.0f), 30, 1) << "its own 0.5 s, not the first message's 1.5 s";
    engine->step();
    EXPECT_EQ(engine->routineCount(), 0u) << "the first fade was stopped";
}

// Disable() hides the toast but leaves its fade running; a message shown then must not be
// cut short when the old fade reaches its fade-out.
TEST_F(ToastTest, AMessageAfterDisableIsNotHiddenByTheOldFade) {
    makeScreen();
    Toast::Show("Hints Added", 0.5f);
    for (int i = 0; i < 30; ++i) engine->step();
    Toast::Disable();
    EXPECT_EQ(alpha(), 0.0f);
    Toast::Show("2 Hints Added", 1.5f);
    std::vector<float> alphas = runToEnd();
    EXPECT_NEAR(countEqual(alphas, 1.0f), 90, 1);
    EXPECT_EQ(label(), "2 Hints Added");
}

TEST_F(ToastTest, TouchesPassThroughAtEveryAlpha) {
    makeScreen();
    auto* events = engine->service<EventSystem>();
    ASSERT_NE(events, nullptr);
    const glm::vec2 centre{360, 640};
    Toast::Show("Hints Added", 0.2f);
    int frames = 0;
    do {
        SceneObject* hit = events->hitTest(*engine, centre);
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->name(), "Below") << "at alpha " << alpha();
        engine->step();
        ++frames;
    } while (alpha() > 0.0f && frames < 600);
    EXPECT_GT(frames, 40);
}

TEST_F(ToastTest, ShowWithoutAToastLogsAndShowsNothing) {
    auto expectLogged = [] {
        const std::size_t mark = Log::count();
        Toast::Show("Hints Added", 1.5f);
        const auto lines = Log::lines(mark);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].level, LogLevel::Info);
        EXPECT_EQ(lines[0].text, "There is no toast object in the scene.");
    };
    expectLogged();
    // A toast whose screen has gone counts as none.
    makeScreen();
    engine->setScene(std::make_unique<Scene>("Next"));
    engine->step();
    expectLogged();
    Toast::Disable(); // does nothing, and does not fail
}

} // namespace
} // namespace tessavel::test
