#include "engine/audio/AudioTypes.h"

#include "engine/core/EngineOptions.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Registry.h"

namespace tessavel {

void registerAudioTypes(Registry& registry) { registry.add<AudioSource>(); }

void setUpAudio(Engine& engine, const EngineOptions& options) {
    if (engine.service<AudioSystem>()) return;
    // Headless runs never touch the sound device; a window without one simulates too. The
    // window's device opens once the first frame is shown.
    auto audio = std::make_shared<AudioSystem>(true, options.mute, !options.headless);
    if (!options.headless) audio->openDeviceAfterFirstFrame();
    engine.addSystem(audio);
    engine.setService(std::move(audio));
}

} // namespace tessavel
