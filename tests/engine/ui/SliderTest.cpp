// The slider: pressing and dragging on its track, keys while it holds the focus, clamping to
// its range, the bindings called on each change (and only then), and the look that follows.

#include "tests/engine/ui/InputTestSupport.h"

#include "engine/ui/Button.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/KeyInput.h"
#include "engine/ui/Slider.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

namespace tessavel::test {
namespace {

// A 400 px track from x = 160 to 560 at y = 640, a fill and a handle, and a button below it.
class SliderWorld : public ::testing::Test {
protected:
    SliderWorld() : screen(w.canvas("Canvas")) {
        SceneObject& track = w.target(screen, "Music", {360, 640}, {400, 40});
        slider = &track.addComponent<Slider>();
        slider->value = 0.5f;
        slider->onValueChanged.push_back(InputWorld::bind(track, "click"));
        fill = &w.rect(track, "Fill", {0, 0}, {400, 40});
        fill->addComponent<Image>().raycastTarget = false;
        knob = &w.target(track, "Handle", {0, 0}, {48, 48});
        slider->fill = ObjectHandle(fill);
        slider->handle = ObjectHandle(knob);
        SceneObject& below = w.target(screen, "Below", {360, 400}, {200, 80});
        below.addComponent<Button>();
        w.engine.step();
    }
    void key(UiKey k) {
        w.engine.service<KeyInput>()->push(k);
        w.engine.step();
    }
    std::size_t changes() const { return static_cast<std::size_t>(std::count_if(w.log.begin(), w.log.end(), [](const std::string& s) { return s.rfind("Music.click", 0) == 0; })); }
    FocusNavigator& focus() { return *w.engine.service<FocusNavigator>(); }

    InputWorld w;
    SceneObject& screen;
    Slider* slider = nullptr;
    SceneObject* fill = nullptr;
    SceneObject* knob = nullptr;
};

TEST_F(SliderWorld, StartsWithItsLookOnTheValue) {
    EXPECT_FLOAT_EQ(fill->transform().size().x, 200.0f);
    EXPECT_FLOAT_EQ(fill->transform().localPosition().x, -100.0f); // left edge on the track's
    EXPECT_FLOAT_EQ(knob->transform().localPosition().x, 0.0f);
    EXPECT_EQ(changes(), 0u);
}

TEST_F(SliderWorld, ClickOnTheTrackJumpsThere) {
    w.tap(260, 640);
    EXPECT_FLOAT_EQ(slider->value, 0.25f);
    EXPECT_EQ(changes(), 1u);
    EXPECT_FLOAT_EQ(knob->transform().localPosition().x, -100.0f);
    EXPECT_FLOAT_EQ(fill->transform().size().x, 100.0f);
    // A tap on the handle itself reaches the slider too.
    w.tap(260, 650);
    EXPECT_EQ(changes(), 1u) << "the same value again calls nothing";
}

TEST_F(SliderWorld, DragFollowsThePointerAndClampsAtTheEnds) {
    w.down(360, 640);
    w.move(460, 645);
    EXPECT_FLOAT_EQ(slider->value, 0.75f);
    w.move(900, 700); // past the right end, and off the track
    EXPECT_FLOAT_EQ(slider->value, 1.0f);
    w.move(-50, 700);
    EXPECT_FLOAT_EQ(slider->value, 0.0f);
    w.up(-50, 700);
    EXPECT_FLOAT_EQ(slider->value, 0.0f);
    EXPECT_FLOAT_EQ(fill->transform().size().x, 0.0f);
    EXPECT_FLOAT_EQ(knob->transform().localPosition().x, -200.0f);
}

TEST_F(SliderWorld, ArrowKeysStepWhileFocusedAndUpDownMoveOn) {
    key(UiKey::Next); // shows the ring on the first in reading order: the slider
    ASSERT_EQ(focus().focused(), slider);
    key(UiKey::Right);
    EXPECT_NEAR(slider->value, 0.6f, 1e-5f);
    for (int i = 0; i < 8; ++i) key(UiKey::Right);
    EXPECT_FLOAT_EQ(slider->value, 1.0f);
    const std::size_t atTop = changes();
    key(UiKey::Right);
    EXPECT_EQ(changes(), atTop) << "clamped at the end: no change, no call";
    // A value the pointer left between marks steps to the next mark down.
    w.tap(372, 640); // 0.53; the press hides the ring, so give it back first
    key(UiKey::Next);
    focus().setFocus(w.engine, slider);
    key(UiKey::Left);
    EXPECT_NEAR(slider->value, 0.5f, 1e-5f);
    key(UiKey::Down);
    EXPECT_EQ(focus().focused()->object().name(), "Below");
    key(UiKey::Left);
    EXPECT_NEAR(slider->value, 0.5f, 1e-5f) << "keys reach only the focused slider";
}

TEST_F(SliderWorld, NotInteractableOrNotANumberChangesNothing) {
    slider->interactable = false;
    w.tap(160, 640);
    EXPECT_FLOAT_EQ(slider->value, 0.5f);
    EXPECT_FALSE(slider->canTakeFocus());
    slider->interactable = true;
    screen.addComponent<FadeGroup>().interactable = false;
    w.tap(160, 640);
    EXPECT_FLOAT_EQ(slider->value, 0.5f);
    slider->setValue(std::numeric_limits<float>::quiet_NaN());
    slider->setValue(std::numeric_limits<float>::infinity());
    EXPECT_FLOAT_EQ(slider->value, 0.5f);
    slider->setValue(7.0f);
    EXPECT_FLOAT_EQ(slider->value, 1.0f);
    EXPECT_EQ(changes(), 1u);
}

} // namespace
} // namespace tessavel::test
