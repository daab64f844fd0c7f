/*
 * Adds BoxCollider to the registry, the one type registered here.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/core/Registry.h"
#include "engine/physics/BoxCollider.h"

namespace tessavel {

void registerPhysicsTypes(Registry& registry) { registry.add<BoxCollider>(); }

} // namespace tessavel
