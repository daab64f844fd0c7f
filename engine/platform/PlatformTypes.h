#pragma once
// The platform folder's registration (the rewarded-video overlay's close button) and set-up:
// the back key, the build settings of settings.json, the record of what reached the
// platform, the URL opener, the share sheet and the simulated rewarded-video network chosen
// by --ads, with the drive protocol's `key`, `platform` and `ad` commands.

namespace tessavel {

class Registry;
class Engine;
class DriveProtocol;
struct EngineOptions;

void registerPlatformTypes(Registry& registry);
void setUpPlatform(Engine& engine, const EngineOptions& options);

// The drive commands `key` and `platform` (setUpPlatform adds them for every protocol made
// afterwards).
void registerPlatformDrive(DriveProtocol& drive);

} // namespace tessavel
