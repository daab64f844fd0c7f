/*
 * Enters the presentation types in the engine's registry. Components go in through add, while
 * TweenProperties, a plain record held in UIElementTweener's list and not a component itself, goes
 * in through addRecord.
 */
#include "engine/core/Registry.h"
#include "game/GameTypes.h"
#include "game/presentation/PanelEntry.h"
#include "game/presentation/Rotation.h"
#include "game/presentation/SettingsScreen.h"
#include "game/presentation/SoundsManager.h"
#include "game/presentation/Toast.h"
#include "game/presentation/TweenProperties.h"
#include "game/presentation/UIElementTweener.h"

namespace tessavel {

void registerPresentationTypes(Registry& registry) {
    registry.add<SoundsManager>();
    registry.add<Toast>();
    registry.addRecord<TweenProperties>();
    registry.add<UIElementTweener>();
    registry.add<Rotation>();
    registry.add<PanelEntry>();
    registry.add<SettingsScreen>();
}

} // namespace tessavel
