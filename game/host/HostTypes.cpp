/*
 * Puts the host bridge component into the registry it is handed.
 */
#include "engine/core/Registry.h"
#include "game/GameTypes.h"
#include "game/host/WP_Events_Controller.h"

namespace tessavel {

void registerHostTypes(Registry& registry) { registry.add<WP_Events_Controller>(); }

} // namespace tessavel
