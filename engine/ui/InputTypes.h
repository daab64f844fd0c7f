#pragma once
// Registration and set-up of what makes the game touchable, audible and animated: buttons,
// pointer relays, layout groups, the scroll view and the drag mover (ui), box colliders
// (physics), audio sources (audio), particle bursts and pulses (motion).
//
// setUpInput attaches the pointer queue, the event system, the tween system and the audio
// system (SDL2_mixer with a window, the simulation headless), and adds the drive
// protocol's pointer, drag, tap, click and key commands.

namespace tessavel {

class Registry;
class Engine;
class DriveProtocol;
struct EngineOptions;

void registerInputTypes(Registry& registry);
void setUpInput(Engine& engine, const EngineOptions& options);

// The drive commands pointer, drag, tap, click and key (setUpInput adds them for every
// protocol made afterwards).
void registerInputDrive(DriveProtocol& drive);

} // namespace tessavel
