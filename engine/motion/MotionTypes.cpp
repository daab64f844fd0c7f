/*
 * Adds the two motion components to the registry, and attaches the tween system by calling of()
 * for its side effect.
 */
#include "engine/motion/MotionTypes.h"

#include "engine/core/Registry.h"
#include "engine/motion/ParticleBurst.h"
#include "engine/motion/ScalePulse.h"
#include "engine/motion/Tween.h"

namespace tessavel {

void registerMotionTypes(Registry& registry) {
    registry.add<ParticleBurst>();
    registry.add<ScalePulse>();
}

void setUpMotion(Engine& engine) { TweenSystem::of(engine); }

} // namespace tessavel
