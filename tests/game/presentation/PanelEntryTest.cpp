// The level-complete panel's entry: drawn clear in the frame it opens, it fades in and its
// card grows to full size, overshooting a little, within a quarter of a second of game time.

#include "tests/game/GameFixture.h"

#include "engine/ui/FadeGroup.h"

#include <algorithm>

namespace tessavel::test {
namespace {

class PanelEntryTest : public GameFixture, public ::testing::WithParamInterface<double> {};

TEST_P(PanelEntryTest, FadesAndGrowsInOverAQuarterSecondOfGameTime) {
    const double timeScale = GetParam();
    writeLevel(0, 0, {"", "1,2", "1,2"});
    openGame(0, 0);
    stepSeconds(0.1);
    engine->clock().setTimeScale(timeScale);
    SceneObject* panel = at("UiCanvas/Panel");
    SceneObject* card = at("UiCanvas/Panel/Card");
    const FadeGroup& fade = *panel->getComponent<FadeGroup>();
    auto scale = [&] { return card->transform().localScale().x; };

    panel->setActive(true); // what the frame that opens it draws
    EXPECT_EQ(fade.alpha, 0.0f);
    EXPECT_EQ(scale(), 0.8f);
    // Real seconds of the frame step: 0.25 s of game time at this time scale.
    const double entry = 0.25 / timeScale;
    float largest = 0.0f, lastAlpha = 0.0f;
    for (double t = 0; t < entry - 0.03; t += engine->frameTime()) {
        engine->step();
        EXPECT_GE(fade.alpha, lastAlpha) << "at " << t << " s";
        lastAlpha = fade.alpha;
        largest = std::max(largest, scale());
    }
    EXPECT_LT(lastAlpha, 1.0f) << "still coming in just before the end";
    EXPECT_GT(largest, 1.0f) << "the card overshoots";
    stepSeconds(0.06);
    EXPECT_EQ(fade.alpha, 1.0f);
    EXPECT_EQ(card->transform().localScale(), glm::vec3(1.0f));
}

INSTANTIATE_TEST_SUITE_P(TimeScales, PanelEntryTest, ::testing::Values(1.0, 0.5),
                         [](const auto& info) { return info.param == 1.0 ? "Normal" : "HalfSpeed"; });

} // namespace
} // namespace tessavel::test
