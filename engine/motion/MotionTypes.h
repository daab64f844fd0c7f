#pragma once
// The motion folder's registration (ParticleBurst, ScalePulse) and set-up: the tween system.

namespace tessavel {

class Registry;
class Engine;

void registerMotionTypes(Registry& registry);
void setUpMotion(Engine& engine);

} // namespace tessavel
