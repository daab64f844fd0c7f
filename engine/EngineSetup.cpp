#include "engine/EngineSetup.h"

#include "engine/audio/AudioTypes.h"
#include "engine/backend/DrawingSetup.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneLoader.h"
#include "engine/motion/MotionTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/platform/PlatformTypes.h"
#include "engine/platform/WebPlatform.h"
#include "engine/store/StoreSetup.h"
#include "engine/ui/UiTypes.h"

#include <cstdlib>

namespace tessavel {

void registerEngineTypes(Registry& registry) {
    registerUiTypes(registry);
    registerPhysicsTypes(registry);
    registerAudioTypes(registry);
    registerMotionTypes(registry);
    registerPlatformTypes(registry);
}

bool setUpEngine(Engine& engine, const EngineOptions& options) {
    engine.setFrameTime(options.frameTime);
    engine.random().setSeed(options.seed);
    // Where the assets and the persistent data live, for anything that reads or writes files.
    engine.setService(std::make_shared<EngineOptions>(options));
    // Resources, screen capture and screenshots (before the scenes, whose assets it resolves).
    setUpDrawing(engine, options);
    // Scenes as data: the scene loader, and the scene list of the assets folder when there is one.
    setUpScenes(engine, options.assetsDir);
    // The back key, settings.json, links, the share sheet and the rewarded-video network.
    setUpPlatform(engine, options);
#ifdef __EMSCRIPTEN__
    // In the web page a quest's level pictures are fetched when first asked for.
    if (!options.headless) setUpWebPlatform(engine, options);
#endif
    // Pointer input and its drive commands, tweens, audio.
    setUpUi(engine);
    setUpMotion(engine);
    setUpAudio(engine, options);
    // The preference store, flushed before quitting and when the app goes to the background.
    setUpStore(engine, options.dataDir);
    return true;
}

std::filesystem::path findAssetsDir(const std::optional<std::filesystem::path>& explicitDir, const std::filesystem::path& executable) {
    namespace fs = std::filesystem;
    auto holdsScenes = [](const fs::path& dir) {
        std::error_code ec;
        return fs::exists(dir / "scenes" / "scenes.json", ec);
    };
    if (explicitDir) return holdsScenes(*explicitDir) ? *explicitDir : fs::path{};
    std::error_code ec;
    fs::path exeDir = fs::weakly_canonical(executable, ec).parent_path();
    for (const fs::path& candidate : {exeDir / "assets", exeDir.parent_path() / "share" / "tessavel"})
        if (holdsScenes(candidate)) return candidate;
    return {};
}

} // namespace tessavel
