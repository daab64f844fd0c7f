// The vertical scroll view: dragged content, the glide after a fling, the limits.

#include "InputTestSupport.h"

#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"

#include <gtest/gtest.h>

namespace tessavel::test {
namespace {

// A 200 x 400 viewport centred at (200, 600) (it spans y 400 to 800) holding a 200 x 1000
// content (pivot at its top) whose top starts at the viewport's top. Content local y runs
// from 200 (top showing) to 800 (bottom showing).
struct ListWorld : InputWorld {
    SceneObject& view = target(canvas("Canvas"), "View", {200, 600}, {200, 400});
    SceneObject& content = rect(view, "Content", {0, 0}, {200, 1000});
    ScrollView& scroll = view.addComponent<ScrollView>();
    ListWorld() {
        content.transform().setPivot({0.5f, 1.0f});
        content.transform().setLocalPosition({0, 200, 0});
        scroll.content = ObjectHandle(&content);
    }
    float y() const { return content.transform().localPosition().y; }
    void steps(int n) {
        for (int i = 0; i < n; ++i) engine.step();
    }
};

TEST(ScrollView, DragMovesTheContentWithThePointerFromThePress) {
    ListWorld w;
    w.down(200, 500);
    w.move(200, 505); // under the drag threshold: nothing moves
    EXPECT_EQ(w.y(), 200);
    w.move(200, 520);
    EXPECT_FLOAT_EQ(w.y(), 220); // the whole way from the press, threshold included
    w.move(200, 650);
    EXPECT_FLOAT_EQ(w.y(), 350);
    EXPECT_NEAR(w.scroll.verticalNormalizedPosition(), 1.0f - 150.0f / 600.0f, 1e-5);
}

TEST(ScrollView, ContentNeverLeavesTheViewport) {
    ListWorld w;
    // Pulling down at the top: already as low as it goes.
    w.down(200, 500);
    w.move(200, 300);
    EXPECT_FLOAT_EQ(w.y(), 200);
    w.up(200, 300);
    // Pushing far up: stops with the content's bottom on the viewport's bottom.
    w.down(200, 450);
    w.move(200, 1250);
    EXPECT_FLOAT_EQ(w.y(), 800);
    w.up(200, 1250);
    w.steps(120);
    EXPECT_FLOAT_EQ(w.y(), 800);
    EXPECT_EQ(w.scroll.velocity(), 0.0f);
}

TEST(ScrollView, FlingGlidesOnSlowsDownAndStops) {
    ListWorld w;
    w.scroll.setVerticalNormalizedPosition(1.0f);
    w.down(200, 450);
    for (int i = 1; i <= 5; ++i) w.move(200, 450 + 12.0f * i); // 12 px a frame: 720 px/s
    w.up(200, 510);
    const float released = w.y();
    EXPECT_GT(w.scroll.velocity(), 500.0f);
    w.steps(10);
    const float after10 = w.y();
    EXPECT_GT(after10, released + 50);
    w.steps(10);
    EXPECT_LT(w.y() - after10, after10 - released); // slowing down
    w.steps(600);
    EXPECT_EQ(w.scroll.velocity(), 0.0f);
    const float rest = w.y();
    w.steps(10);
    EXPECT_EQ(w.y(), rest);
    EXPECT_LE(rest, 800.0f);
}

TEST(ScrollView, PressStopsTheGlide) {
    ListWorld w;
    w.scroll.setVerticalNormalizedPosition(1.0f);
    w.down(200, 450);
    for (int i = 1; i <= 5; ++i) w.move(200, 450 + 12.0f * i);
    w.up(200, 510);
    w.steps(3);
    w.down(200, 500);
    const float held = w.y();
    w.steps(20);
    EXPECT_EQ(w.y(), held);
    EXPECT_EQ(w.scroll.velocity(), 0.0f);
}

TEST(ScrollView, RestingBeforeLettingGoThrowsNothing) {
    ListWorld w;
    w.down(200, 450);
    w.move(200, 500);
    w.steps(30); // half a second without moving
    w.up(200, 500);
    const float at = w.y();
    w.steps(30);
    EXPECT_EQ(w.y(), at);
}

TEST(ScrollView, WithoutInertiaTheContentStopsAtRelease) {
    ListWorld w;
    w.scroll.inertia = false;
    w.down(200, 450);
    for (int i = 1; i <= 5; ++i) w.move(200, 450 + 12.0f * i);
    w.up(200, 510);
    const float at = w.y();
    w.steps(30);
    EXPECT_EQ(w.y(), at);
}

TEST(ScrollView, ContentShorterThanTheViewportStaysAtTheTop) {
    ListWorld w;
    w.content.transform().setSize({200, 100});
    w.down(200, 500);
    w.move(200, 700);
    EXPECT_FLOAT_EQ(w.y(), 200);
}

// The wheel scrolls the list under the mouse, also when it rests on an item of the list, a
// notch at a time, within the same limits as a drag; it stops a glide; elsewhere it does nothing.
TEST(ScrollView, TheWheelScrollsTheListUnderTheMouse) {
    ListWorld w;
    SceneObject& item = w.target(w.content, "Item", {0, -100}, {200, 100});
    item.addComponent<Button>();
    auto wheel = [&](float x, float y, float notches) {
        PointerEvent e{PointerEvent::Wheel, {x, y}};
        e.wheel = notches;
        w.engine.service<PointerInput>()->push(e);
        w.engine.step();
    };
    wheel(200, 700, -2); // towards the bottom, over the item
    EXPECT_FLOAT_EQ(w.y(), 200 + 2 * w.scroll.wheelStep);
    wheel(200, 500, 0.5f); // a touchpad's half notch back
    EXPECT_FLOAT_EQ(w.y(), 200 + 1.5f * w.scroll.wheelStep);
    wheel(600, 500, -3); // beside the list
    EXPECT_FLOAT_EQ(w.y(), 200 + 1.5f * w.scroll.wheelStep);
    wheel(200, 500, -100);
    EXPECT_FLOAT_EQ(w.y(), 800) << "stops with the bottom showing";
    wheel(200, 500, 100);
    EXPECT_FLOAT_EQ(w.y(), 200) << "stops with the top showing";
    EXPECT_FALSE(w.events().isPressed()) << "the wheel presses nothing";

    w.down(200, 450);
    w.move(200, 700);
    w.up(200, 700);
    ASSERT_NE(w.scroll.velocity(), 0.0f);
    wheel(200, 500, 1);
    EXPECT_EQ(w.scroll.velocity(), 0.0f) << "a turn of the wheel stops the glide";
}

TEST(ScrollView, ButtonsInTheListClickWhenTappedAndNotWhenScrolled) {
    ListWorld w;
    SceneObject& item = w.target(w.content, "Item", {0, -100}, {200, 100}); // y 650 to 750 on screen
    item.addComponent<Button>().onClick = {InputWorld::bind(item, "click")};
    w.tap(200, 700);
    EXPECT_EQ(w.log, (std::vector<std::string>{"Item.click@200,700"}));
    w.down(200, 700);
    w.move(200, 760);
    w.up(200, 760);
    EXPECT_EQ(w.log.size(), 1u);
}

} // namespace
} // namespace tessavel::test
