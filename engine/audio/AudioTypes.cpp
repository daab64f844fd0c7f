#include "engine/audio/AudioTypes.h"

#include "engine/EngineSetup.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Registry.h"

namespace tessavel {

void registerAudioTypes(Registry& registry) { registry.add<AudioSource>(); }

void setUpAudio(Engine& engine, const EngineOptions& options) {
    if (engine.service<AudioSystem>()) return;
    // Headless runs never touch the sound device; a window without one simulates too.
    auto audio = std::make_shared<AudioSystem>(options.headless, options.mute, !options.headless);
    engine.addSystem(audio);
    engine.setService(std::move(audio));
}

} // namespace tessavel
