#include "engine/core/Registry.h"
#include "game/GameTypes.h"
#include "game/presentation/SoundsManager.h"

namespace tessavel {

void registerPresentationTypes(Registry& registry) { registry.add<SoundsManager>(); }

} // namespace tessavel
