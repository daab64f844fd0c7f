// The drive protocol's audio command, over the audio system's voices.

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/drive/EngineCommands.h"

namespace tessavel {

// {"cmd": "audio"}: the voices as the audio backend has them, so a test hears what plays.
void addAudioCommands(DriveProtocol& drive) {
    drive.addCommand("audio", [&drive](const DriveProtocol::Json&, DriveProtocol::Json& ans) {
        DriveProtocol::Json voices = DriveProtocol::Json::array();
        if (const AudioSystem* audio = drive.engine().service<AudioSystem>())
            for (const AudioSystem::VoiceState& v : audio->voices())
                voices.push_back({{"clip", v.clip}, {"volume", DriveProtocol::floatJson(v.volume)}, {"loop", v.loop}, {"playing", v.playing}});
        ans["voices"] = std::move(voices);
    });
}

} // namespace tessavel
