#pragma once
// The audio folder's registration (AudioSource) and set-up: the audio system, which plays
// through SDL2_mixer in a window and simulates headless or when no sound device opens.

namespace tessavel {

class Registry;
class Engine;
struct EngineOptions;

void registerAudioTypes(Registry& registry);
void setUpAudio(Engine& engine, const EngineOptions& options);

} // namespace tessavel
