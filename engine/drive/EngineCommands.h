#pragma once
// The drive protocol's commands over the engine's services, each group in its own file and
// each command reaching its service only through the service's public interface, whichever
// service the engine holds when the command runs (one it lacks answers an error). Every
// protocol adds them when it is made, so the services know nothing of the protocol: it sits
// on top of them as one more front end.

#include "engine/drive/DriveProtocol.h"

namespace tessavel {

// setpref, prefs and flush over the preference store, and the check that a session ends
// with nothing unflushed.
void addStoreCommands(DriveProtocol& drive);
// pointer, drag, tap, click and wheel through the pointer queue and real hit testing.
void addInputCommands(DriveProtocol& drive);
// key, drop, platform and ad over the back key, key input, dropped files, the platform
// record and the simulated rewarded-video network.
void addPlatformCommands(DriveProtocol& drive);
// audio: the voices the audio system plays.
void addAudioCommands(DriveProtocol& drive);
// screenshot over the backend's capture; `call` arguments that name assets go through the
// resource loader.
void addScreenshotCommand(DriveProtocol& drive);

} // namespace tessavel
