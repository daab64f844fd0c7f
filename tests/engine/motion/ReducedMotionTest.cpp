// Reduced motion: shakes, pulses and particle bursts give way; tweens that carry the game's
// meaning (a move, a reveal) still play; switched off again, everything moves as before.

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/motion/ParticleBurst.h"
#include "engine/motion/ScalePulse.h"
#include "engine/motion/Tween.h"

#include <gtest/gtest.h>

namespace tessavel {
namespace {

TEST(ReducedMotion, DropsShakesPulsesAndParticlesButNotMoves) {
    Engine engine;
    TweenSystem& tweens = TweenSystem::of(engine);
    tweens.setReducedMotion(true);
    SceneObject* piece = engine.createObject("Piece");
    SceneObject* button = engine.createObject("Play");
    SceneObject* burstHolder = engine.createObject("Burst");
    burstHolder->addComponent<ParticleBurst>().count = 8;
    button->addComponent<ScalePulse>();

    // An id of 0 means that no tween was started.
    EXPECT_EQ(shakeRotation(engine, *piece, {0, 0, 5}, 0.6f), 0u);
    // A scale that swings back and forth counts as a pulse and is dropped; the plain scaleTo on
    // the next line carries a change of state and runs.
    EXPECT_EQ(scaleTo(engine, *button, glm::vec3(1.1f), 1.0f, Ease::Linear, LoopType::PingPong), 0u);
    const TweenId reveal = scaleTo(engine, *piece, glm::vec3(2.0f), 0.5f, Ease::Linear);
    const TweenId move = tweenLocalPosition(engine, *piece, {10, 0, 0}, 0.5f);
    EXPECT_NE(reveal, 0u);
    EXPECT_NE(move, 0u);
    // Some frames in the middle of the tweens: enough for a burst, pulse or shake to show itself,
    // had one begun.
    for (int i = 0; i < 12; ++i) engine.step();
    EXPECT_EQ(burstHolder->childCount(), 0u) << "a burst on creation throws nothing";
    EXPECT_EQ(button->transform().localScale(), glm::vec3(1.0f)) << "the pulse on start did not start";
    EXPECT_EQ(piece->transform().localRotation(), glm::quat(1, 0, 0, 0));
    burstHolder->getComponent<ParticleBurst>()->Play();
    EXPECT_EQ(burstHolder->childCount(), 0u);
    // Together with the 12 steps above this outlasts the 0.5 second tweens, so the piece is
    // compared with their end values.
    for (int i = 0; i < 30; ++i) engine.step();
    EXPECT_EQ(piece->transform().localScale(), glm::vec3(2.0f));
    EXPECT_FLOAT_EQ(piece->transform().localPosition().x, 10.0f);

    tweens.setReducedMotion(false);
    EXPECT_NE(shakeRotation(engine, *piece, {0, 0, 5}, 0.6f), 0u);
    burstHolder->getComponent<ParticleBurst>()->Play();
    // Each particle is a child of the holder. It had none until now, so all 8, the count set
    // above, come from this Play.
    EXPECT_EQ(burstHolder->childCount(), 8u);
}

} // namespace
} // namespace tessavel
