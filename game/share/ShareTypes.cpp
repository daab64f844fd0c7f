/*
 * Adds the screenshot sharing component, `Test`, to the given type registry.
 */
#include "engine/core/Registry.h"
#include "game/GameTypes.h"
#include "game/share/Test.h"

namespace tessavel {

void registerShareTypes(Registry& registry) { registry.add<Test>(); }

} // namespace tessavel
