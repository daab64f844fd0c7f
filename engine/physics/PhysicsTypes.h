#pragma once
// The physics folder's registration: BoxCollider. The point query needs no service.

namespace tessavel {

class Registry;

void registerPhysicsTypes(Registry& registry);

} // namespace tessavel
