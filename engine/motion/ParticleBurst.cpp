/*
 * Throws out short-lived child objects and moves them itself, asking the tween system only whether
 * motion is reduced. Play() creates the objects and records a handle, velocity and age for each in
 * particles_; update() ages, moves and fades them until their life is over, and Stop() destroys
 * them early. Because particles_ holds handles, an object destroyed elsewhere is noticed and its
 * entry dropped.
 */
#include "engine/motion/ParticleBurst.h"

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/motion/Tween.h"
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tessavel {

void ParticleBurst::describe(TypeBuilder<ParticleBurst>& type) {
    type.field("sprite", &ParticleBurst::sprite)
        .field("count", &ParticleBurst::count)
        .field("speed", &ParticleBurst::speed)
        .field("life", &ParticleBurst::life)
        .field("fade", &ParticleBurst::fade)
        .field("size", &ParticleBurst::size)
        .field("color", &ParticleBurst::color)
        .field("gravity", &ParticleBurst::gravity)
        .field("playOnCreate", &ParticleBurst::playOnCreate)
        .op("Play", &ParticleBurst::Play)
        .op("Stop", &ParticleBurst::Stop);
}

void ParticleBurst::start() {
    if (playOnCreate) Play();
}

void ParticleBurst::Play() {
    if (!hasObject() || !object().isLive() || TweenSystem::of(engine()).reducedMotion()) return;
    Random& rng = random();
    // A count of zero or less gives n = 0, so the loop is skipped and its division by n never
    // meets zero.
    const int n = std::clamp(count, 0, 1000);
    // Each particle gets its own slice of the circle: with n = 4, i = 1 and a draw of 0.5 the
    // angle is 1.5 / 4 of a turn, 135 degrees.
    for (int i = 0; i < n; ++i) {
        SceneObject* p = engine().createObject("Particle", &object());
        Transform& t = p->transform();
        t.enableRect();
        t.setSize(glm::vec2(size));
        t.setLocalPosition(glm::vec3(0.0f));
        Image& image = p->addComponent<Image>();
        image.sprite = sprite;
        image.color = color;
        image.raycastTarget = false; // particles never catch the pointer
        // Evenly round the circle with some scatter, and speeds from half to the full speed.
        const float angle = (static_cast<float>(i) + rng.range(0.0f, 1.0f)) * 2.0f * std::numbers::pi_v<float> / static_cast<float>(n);
        const float s = speed * rng.range(0.5f, 1.0f);
        particles_.push_back({ObjectHandle(p), glm::vec2(std::cos(angle), std::sin(angle)) * s, 0.0f});
    }
}

void ParticleBurst::Stop() {
    for (Particle& p : particles_)
        if (SceneObject* o = p.object.get()) engine().destroy(*o);
    particles_.clear();
}

void ParticleBurst::update() {
    if (particles_.empty()) return;
    const float dt = static_cast<float>(clock().deltaTime());
    for (Particle& p : particles_) {
        SceneObject* o = p.object.get();
        if (!o) continue;
        p.age += dt;
        if (p.age >= life) {
            engine().destroy(*o);
            // Emptying the handle lets the erase_if below drop this entry in the same frame.
            p.object = nullptr;
            continue;
        }
        p.velocity.y -= gravity * dt;
        Transform& t = o->transform();
        t.setLocalPosition(t.localPosition() + glm::vec3(p.velocity * dt, 0.0f));
        // Computed from the burst's own alpha, not the image's current one, so the fade doesn't
        // compound: alpha 0.8 at a quarter of the life gives 0.6.
        if (fade && life > 0)
            if (auto* image = o->getComponent<Image>()) image->color.a = color.a * (1.0f - p.age / life);
    }
    std::erase_if(particles_, [](const Particle& p) { return !p.object; });
}

void ParticleBurst::onDisable() { Stop(); }

} // namespace tessavel
