#include "engine/ui/UiTypes.h"

#include "engine/core/Registry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"

namespace tessavel {

void registerUiTypes(Registry& registry) {
    registry.add<Canvas>();
    registry.add<Image>();
    registry.add<Mask>();
    registry.add<FadeGroup>();
    registry.add<Text>();
}

} // namespace tessavel
