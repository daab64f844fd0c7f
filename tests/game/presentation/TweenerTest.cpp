// The UI element tweener's steps (the pop of a scale step, the delay and anchored target of
// a position step, the short way of a rotation step) and the continuous Rotation.

#include "tests/game/GameFixture.h"

#include "engine/ui/Canvas.h"
#include "game/presentation/Rotation.h"
#include "game/presentation/UIElementTweener.h"

#include <cmath>

namespace tessavel::test {
namespace {

// Runs tweens frame by frame and checks the path an element takes as well as where it ends. The
// scale and position tests play the steps of a panel from a scene file, while the rotation tests
// build an element in code. That element stays inactive until its steps are filled in, since
// enabling it is what starts them.
class TweenerTest : public GameFixture {
protected:
    void loadFixture() {
        ASSERT_TRUE(engine->loadSceneFileNow(std::filesystem::path(TESSAVEL_FIXTURES) / "scenes" / "tweener.json"));
        engine->step();
    }
    SceneObject* panel() { return at("Canvas/Panel"); }
    // An element on a full-screen canvas, inactive so its steps are set before it is enabled.
    SceneObject* makeElement(std::vector<TweenProperties> steps) {
        SceneObject* canvas = engine->createObject("Canvas");
        canvas->transform().enableRect();
        canvas->transform().setSize({720, 1280});
        canvas->transform().setLocalPosition({360, 640, 0});
        canvas->addComponent<Canvas>();
        SceneObject* element = canvas->createChild("Element");
        element->transform().enableRect();
        element->setActive(false);
        element->addComponent<UIElementTweener>().tweenProperties = std::move(steps);
        return element;
    }
};

TEST_F(TweenerTest, AScaleStepPopsFromNothingWithTheDefaultOvershootEachTimeShown) {
    loadFixture();
    const auto& step = panel()->getComponent<UIElementTweener>()->tweenProperties.at(0);
    EXPECT_EQ(step.animationType, Ease::EaseInOutBack) << "the default ease of a step";
    for (int showing = 0; showing < 2; ++showing) {
        // Leaves a wrong scale behind before each showing. An ease from 0.7 to 1 would stay well
        // above zero, so the dip below zero further down proves that the step starts from its own
        // initial value.
        panel()->transform().setLocalScale(glm::vec3(0.7f));
        panel()->setActive(true);
        // Both start outside any scale the tween reaches, so the first frame replaces them.
        float lowest = 10, highest = -10;
        for (int i = 0; i < 60; ++i) {
            engine->step();
            lowest = std::min(lowest, panel()->transform().localScale().x);
            highest = std::max(highest, panel()->transform().localScale().x);
        }
        EXPECT_EQ(lowest < 0.0f, true) << "in-out back dips below the start, showing " << showing;
        EXPECT_GT(highest, 1.05f) << "and overshoots full size, showing " << showing;
        EXPECT_EQ(panel()->transform().localScale(), glm::vec3(1.0f)) << "ends at full size";
        // Hiding the panel lets the next setActive(true) count as a new showing, which must play
        // the step again.
        panel()->setActive(false);
    }
}

TEST_F(TweenerTest, APositionStepWaitsItsDelayInGameTimeThenMovesInAnchoredCoordinates) {
    loadFixture();
    engine->clock().setTimeScale(0.5); // 0.3 s of game time is 0.6 s of frames
    panel()->setActive(true);
    auto* tweener = panel()->getComponent<UIElementTweener>();
    tweener->PlayTween(1);
    const glm::vec2 start = panel()->transform().anchoredPosition();
    // No frame has run since PlayTween, so this is also the game time at which the step began.
    const double enabledAt = engine->clock().time();
    double firstMove = -1;
    for (int i = 0; i < 240; ++i) {
        engine->step();
        // Keeps only the first change. If the panel never moves, firstMove stays at -1 and the
        // lower bound below fails.
        if (firstMove < 0 && panel()->transform().anchoredPosition() != start) firstMove = engine->clock().time() - enabledAt;
    }
    // The tiny slack absorbs rounding in the summed frame times; the upper bound allows the move
    // to show up to three frames late.
    EXPECT_GE(firstMove, 0.3 - 1e-9) << "no motion before 0.3 s of game time";
    EXPECT_LT(firstMove, 0.3 + 3 * engine->frameTime());
    EXPECT_EQ(panel()->transform().anchoredPosition(), glm::vec2(100, 50));
    // The panel's anchors are its parent's centre: (100, 50) from there, not from the origin.
    EXPECT_EQ(glm::vec2(panel()->transform().position()), glm::vec2(460, 690));
    tweener->PlayTween(2);
    tweener->PlayTween(-1);
    engine->step();
    EXPECT_EQ(engine->routineCount(), 0u) << "an index outside the steps starts nothing";
}

// One turn from start to final. The name becomes part of the test's name, so it must be unique and
// hold only letters and digits.
struct TurnCase {
    const char* name;
    float start, final;
    float travel; // signed degrees the element turns
};

class ShortWayTest : public TweenerTest, public ::testing::WithParamInterface<TurnCase> {};

// The turn unwrapped frame by frame, from the snap to the end of the tween.
TEST_P(ShortWayTest, ARotationStepTurnsTheShortWay) {
    const TurnCase& c = GetParam();
    TweenProperties step;
    step.tweenType = TweenType::rotation;
    // Makes the element jump to its initial angle first, so the turn is measured from c.start and
    // not from its unrotated pose.
    step.SuddenMove = true;
    step.initialVector = {0, 0, c.start};
    step.finalVector = {0, 0, c.final};
    step.time = 0.5f;
    step.animationType = Ease::Linear;
    step.OnStartPlay = true;
    SceneObject* element = makeElement({step});
    element->setActive(true);
    engine->step(); // the zero wait ends, the element snaps
    float last = element->transform().eulerAngles().z;
    // Compares modulo a full turn, because an angle of 350 may just as well be read back as -10.
    EXPECT_NEAR(std::remainder(last - c.start, 360.0f), 0.0f, 1e-3f);
    float travel = 0;
    // Runs well past the step's 0.5 s, so an element that kept turning after its end would be
    // caught.
    for (int i = 0; i < 45; ++i) {
        engine->step();
        const float now = element->transform().eulerAngles().z;
        // Takes the smallest signed difference, so going from 359 to 1 adds 2 and not -358. This
        // holds while the element turns less than 180 degrees a frame.
        travel += std::remainder(now - last, 360.0f);
        last = now;
    }
    EXPECT_NEAR(travel, c.travel, 1e-2f);
}

// The expected travel is final minus start, brought into the range from -180 up to but not
// including 180: 10 - 350 = -340 becomes 20, and 270 - 0 becomes -90. A half turn is equally short
// both ways, and these cases fix it as -180.
INSTANTIATE_TEST_SUITE_P(Turns, ShortWayTest,
                         ::testing::Values(TurnCase{"ThreeQuartersIsAQuarterBack", 0, 270, -90},
                                           TurnCase{"AcrossZeroUpward", 350, 10, 20},
                                           TurnCase{"AcrossZeroDownward", 10, 350, -20},
                                           TurnCase{"AHalfTurnTieGoesDown", 0, 180, -180},
                                           TurnCase{"AHalfTurnTieFromAbove", 90, 270, -180},
                                           TurnCase{"APlainTurn", 30, 120, 90}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenerTest, RotationTurnsOneFullTurnInTwelveSecondsAboutItself) {
    // With no steps the tweener has nothing to play, so the turning comes from Rotation alone.
    SceneObject* element = makeElement({});
    // Off the canvas centre, so that turning about any point but its own would shift the element
    // and fail the position checks.
    element->transform().setLocalPosition({120, -80, 0});
    element->addComponent<Rotation>();
    element->setActive(true);
    const glm::vec3 position = element->transform().position();
    auto angleAfter = [&](double seconds) {
        stepSeconds(seconds);
        return element->transform().eulerAngles().z;
    };
    // The calls add up: the readings are taken 3, 6 and 12 seconds after the start.
    EXPECT_NEAR(angleAfter(3), 90.0f, 0.05f) << "counter-clockwise, 30 degrees a second";
    EXPECT_NEAR(angleAfter(3), 180.0f, 0.05f);
    EXPECT_NEAR(std::remainder(angleAfter(6), 360.0f), 0.0f, 0.05f) << "a full turn after 12 s";
    const glm::vec3 after = element->transform().position();
    EXPECT_NEAR(after.x, position.x, 1e-3f);
    EXPECT_NEAR(after.y, position.y, 1e-3f);
}

} // namespace
} // namespace tessavel::test
