#pragma once
// The platform folder's registration (the rewarded-video overlay's close button) and set-up:
// the back key, the build settings of settings.json, the record of what reached the
// platform, the URL opener, the share sheet and the simulated rewarded-video network chosen
// by --ads.

namespace tessavel {

class Registry;
class Engine;
struct EngineOptions;

void registerPlatformTypes(Registry& registry);
void setUpPlatform(Engine& engine, const EngineOptions& options);


} // namespace tessavel
