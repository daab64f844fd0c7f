#pragma once
// A particle burst: `count` small sprites thrown out from its object's pivot in every
// direction at about `speed` logical pixels per second, each living `life` seconds and,
// with `fade`, fading out as it goes. It plays before its first frame when `playOnCreate`
// is set, and whenever Play() is called (a new burst joins one still in the air).
//
// The particles are child objects with an Image each, so the renderer draws them with the
// rest of the canvas; the burst moves and fades them every frame in scaled game time and
// destroys them at the end of their life. Disabling the burst clears its particles. With
// reduced motion on (TweenSystem::setReducedMotion) a burst throws nothing.

#include "engine/assets/Sprite.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <glm/vec2.hpp>

#include <vector>

namespace tessavel {

class ParticleBurst : public Component {
    TESSAVEL_COMPONENT(ParticleBurst)
public:
    SpritePtr sprite;
    int count = 16;
    float speed = 240.0f;
    float life = 0.6f;
    bool fade = true;
    float size = 24.0f;
    Color color;
    // Downward pull, logical pixels per second squared.
    float gravity = 0.0f;
    bool playOnCreate = true;

    void Play();
    void Stop();
    bool isPlaying() const { return !particles_.empty(); }
    std::size_t particleCount() const { return particles_.size(); }

protected:
    void start() override;
    void update() override;
    void onDisable() override;

private:
    struct Particle {
        ObjectHandle object;
        glm::vec2 velocity;
        float age = 0;
    };
    std::vector<Particle> particles_;
};

} // namespace tessavel
