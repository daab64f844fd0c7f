/*
 * Adds the interface's component and record types to a registry, and equips an engine with the
 * services that feed them input. Each service is made only where the engine has none, so one
 * installed earlier is kept.
 */
#include "engine/ui/UiTypes.h"

#include "engine/core/Binding.h"
#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DragMover.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyInput.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/PointerRelay.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace tessavel {

void registerUiTypes(Registry& registry) {
    registry.add<Canvas>();
    registry.add<Image>();
    registry.add<Mask>();
    registry.add<FadeGroup>();
    registry.add<Text>();
    // Binding is a value held inside components, as in Slider's onValueChanged, so it goes in as a
    // record.
    registry.addRecord<Binding>();
    registry.addRecord<Padding>();
    registry.add<Button>();
    registry.add<PointerRelay>();
    registry.add<HorizontalLayoutGroup>();
    registry.add<VerticalLayoutGroup>();
    registry.add<ScrollView>();
    registry.add<DragMover>();
    registry.add<Slider>();
}

void setUpUi(Engine& engine) {
    if (!engine.service<PointerInput>()) engine.setService(std::make_shared<PointerInput>());
    // One shared object serves as both system and service, so a lookup finds the instance that the
    // engine runs. addSystem comes first because the move leaves the local pointer empty.
    if (!engine.service<EventSystem>()) {
        auto events = std::make_shared<EventSystem>();
        engine.addSystem(events);
        engine.setService(std::move(events));
    }
    // The keys come after the pointer in each frame, so a press this frame hides the ring first.
    if (!engine.service<KeyInput>()) engine.setService(std::make_shared<KeyInput>());
    // Added after the event system to keep the order described above.
    if (!engine.service<FocusNavigator>()) {
        auto focus = std::make_shared<FocusNavigator>();
        engine.addSystem(focus);
        engine.setService(std::move(focus));
    }
}

} // namespace tessavel
