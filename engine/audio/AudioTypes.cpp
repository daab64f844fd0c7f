#include "engine/audio/AudioTypes.h"

#include "engine/core/EngineOptions.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "engine/drive/DriveProtocol.h"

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
    // {"cmd": "audio"}: the voices as the audio backend has them, so a test hears what plays.
    addDriveCommands(engine, [&engine](DriveProtocol& drive) {
        drive.addCommand("audio", [&engine](const DriveProtocol::Json&, DriveProtocol::Json& ans) {
            DriveProtocol::Json voices = DriveProtocol::Json::array();
            if (const AudioSystem* audio = engine.service<AudioSystem>())
                for (const AudioSystem::VoiceState& v : audio->voices())
                    voices.push_back({{"clip", v.clip}, {"volume", DriveProtocol::floatJson(v.volume)}, {"loop", v.loop}, {"playing", v.playing}});
            ans["voices"] = std::move(voices);
        });
    });
}

} // namespace tessavel
