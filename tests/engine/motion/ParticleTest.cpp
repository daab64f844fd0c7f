// Particle bursts: children that fly out, fade and go.

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/motion/ParticleBurst.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

namespace tessavel {
namespace {

TEST(ParticleBurst, PlaysOnCreationFliesOutFadesAndCleansUp) {
    Engine engine;
    SceneObject* holder = engine.createObject("Burst");
    auto& burst = holder->addComponent<ParticleBurst>();
    burst.count = 8;
    // 30 frames at 60 a second.
    burst.life = 0.5f;
    burst.speed = 100.0f;
    EXPECT_EQ(holder->childCount(), 0u);
    engine.step(); // plays before its first frame, moves in it
    ASSERT_EQ(holder->childCount(), 8u);
    for (int i = 0; i < 14; ++i) engine.step();
    // One step above and 14 in the loop make 15 frames, 0.25 s, half of the life.
    const float flown = 15.0f / 60.0f; // seconds of flight so far
    float alphaSum = 0;
    for (std::size_t i = 0; i < holder->childCount(); ++i) {
        SceneObject* p = holder->child(i);
        // Local positions are measured from the holder, so the length is the distance flown. With
        // speeds from 50 to 100 it lies between 12.5 and 25.
        const float d = glm::length(glm::vec2(p->transform().localPosition()));
        EXPECT_GE(d, flown * 50 - 0.01f) << "at least half the speed";
        EXPECT_LE(d, flown * 100 + 0.01f);
        const Image* image = p->getComponent<Image>();
        ASSERT_NE(image, nullptr);
        EXPECT_FALSE(image->raycastTarget);
        alphaSum += image->color.a;
    }
    // Half the life has gone, so the average alpha has fallen to about a half.
    EXPECT_NEAR(alphaSum / 8, 0.5f, 0.05f);
    // 35 frames in all, five past the end of the life.
    for (int i = 0; i < 20; ++i) engine.step();
    EXPECT_EQ(holder->childCount(), 0u);
    EXPECT_FALSE(burst.isPlaying());
}

TEST(ParticleBurst, PlaysOnRequestAndStopClears) {
    Engine engine;
    SceneObject* holder = engine.createObject("Burst");
    auto& burst = holder->addComponent<ParticleBurst>();
    // Set before the first step, because the burst plays there and not in addComponent.
    burst.playOnCreate = false;
    burst.count = 5;
    engine.step();
    EXPECT_EQ(holder->childCount(), 0u);
    burst.Play();
    // A second Play adds to the first instead of restarting it: 5 + 5 = 10.
    burst.Play();
    EXPECT_EQ(burst.particleCount(), 10u);
    burst.Stop();
    engine.step();
    EXPECT_EQ(holder->childCount(), 0u);
}

TEST(ParticleBurst, CopiedTemplateBurstsWhereItIsPut) {
    // As a drop copies its particle template onto a board cell and removes it a second later.
    Engine engine;
    SceneObject* cell = engine.createObject("Cell");
    cell->transform().setLocalPosition({300, 400, 0});
    // The template stands outside the engine's scene, so no step plays it; only the copy bursts.
    auto burstTemplate = std::make_unique<SceneObject>("Place");
    burstTemplate->addComponent<ParticleBurst>().count = 4;
    engine.registry().add<ParticleBurst>();
    SceneObject* copy = engine.instantiate(*burstTemplate, cell);
    // Removal is a second away, so copy may still be used after the next step. After the loop, 62
    // frames in, only the cell is looked at.
    engine.destroy(*copy, 1.0);
    engine.step();
    EXPECT_EQ(copy->childCount(), 4u);
    for (int i = 0; i < 61; ++i) engine.step();
    EXPECT_EQ(cell->childCount(), 0u);
}

} // namespace
} // namespace tessavel
