/*
 * Fills a registry with the input, sound and motion types, and equips an engine with the services
 * behind them. The pointer queue, event system, back key and audio system are each made only when
 * the engine has no such service, so one installed beforehand is kept. Except for the pointer
 * queue, which is a service alone, these are added both as a system and as a service, one shared
 * object in both roles.
 */
#include "engine/ui/InputTypes.h"

#include "engine/EngineSetup.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "engine/drive/DriveProtocol.h"
#include "engine/motion/ParticleBurst.h"
#include "engine/motion/ScalePulse.h"
#include "engine/motion/Tween.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/BackKey.h"
#include "engine/ui/Button.h"
#include "engine/ui/DragMover.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/PointerRelay.h"
#include "engine/ui/ScrollView.h"

namespace tessavel {

void registerInputTypes(Registry& registry) {
    // Records are values held inside components: relays keep lists of Binding, layout groups a
    // Padding.
    registry.addRecord<Binding>();
    registry.addRecord<Padding>();
    registry.add<Button>();
    registry.add<PointerRelay>();
    registry.add<HorizontalLayoutGroup>();
    registry.add<VerticalLayoutGroup>();
    registry.add<ScrollView>();
    registry.add<DragMover>();
    registry.add<BoxCollider>();
    registry.add<AudioSource>();
    registry.add<ParticleBurst>();
    registry.add<ScalePulse>();
}

void setUpInput(Engine& engine, const EngineOptions& options) {
    if (!engine.service<PointerInput>()) engine.setService(std::make_shared<PointerInput>());
    if (!engine.service<EventSystem>()) {
        auto events = std::make_shared<EventSystem>();
        engine.addSystem(events);
        // Moved only after addSystem has had its use of the pointer; the other order would pass it
        // null.
        engine.setService(std::move(events));
    }
    if (!engine.service<BackKey>()) {
        auto back = std::make_shared<BackKey>();
        engine.addSystem(back);
        engine.setService(std::move(back));
    }
    // Called for its effect of attaching the tween system; the result is not needed.
    TweenSystem::of(engine);
    if (!engine.service<AudioSystem>()) {
        // Headless runs never touch the sound device; a window without one simulates too.
        auto audio = std::make_shared<AudioSystem>(options.headless, options.mute, !options.headless);
        engine.addSystem(audio);
        engine.setService(std::move(audio));
    }
    addDriveCommands(engine, registerInputDrive);
}

} // namespace tessavel
