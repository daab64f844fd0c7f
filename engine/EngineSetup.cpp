#include "engine/EngineSetup.h"

#include "engine/backend/DrawingSetup.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneLoader.h"
#include "engine/platform/RewardedVideo.h"
#include "engine/drive/PlatformRecord.h"
#include "engine/platform/Settings.h"
#include "engine/platform/ShareSheet.h"
#include "engine/platform/UrlOpener.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/InputTypes.h"
#include "engine/ui/UiTypes.h"

#include <cstdlib>

namespace tessavel {

void registerEngineTypes(Registry& registry) {
    (void)registry;
    // Each engine folder adds its registration call here.
    registerUiTypes(registry);
    registerInputTypes(registry);
    // The rewarded-video overlay's close button.
    registerPlatformTypes(registry);
}

bool setUpEngine(Engine& engine, const EngineOptions& options) {
    engine.setFrameTime(options.frameTime);
    engine.random().setSeed(options.seed);
    // Where the assets and the persistent data live, for anything that reads or writes files.
    engine.setService(std::make_shared<EngineOptions>(options));
    // Each engine folder adds its services here.
    // Resources, the back key, screen capture and screenshots (before the scenes, whose assets it resolves).
    setUpDrawing(engine, options);
    // Scenes as data: the scene loader, and the scene list of the assets folder when there is one.
    setUpScenes(engine, options.assetsDir);
    // Platform services: the build settings of settings.json, the record of what reached the
    // platform (the drive's `platform` command) and the URL opener, which opens nothing headless.
    {
        engine.setService(std::make_shared<Settings>(options.assetsDir.empty() ? Settings() : Settings::load(options.assetsDir / "settings.json")));
        if (!engine.service<PlatformRecord>()) engine.setService(std::make_shared<PlatformRecord>());
        PlatformRecord* record = engine.service<PlatformRecord>();
        std::shared_ptr<UrlOpener> opener;
        if (options.headless) opener = std::make_shared<RecordingUrlOpener>(record);
        else opener = std::make_shared<DesktopUrlOpener>(record);
        engine.setService<UrlOpener>(opener);
        // A system too: it tells the game, at a frame's beginning, of links it could not open.
        engine.addSystem(opener);
    }
    // The share sheet: headless it only records; on the desktop it runs the configured share
    // command on the file ($TESSAVEL_SHARE_COMMAND or the "shareCommand" setting, default none).
    {
        PlatformRecord* record = engine.service<PlatformRecord>();
        if (options.headless) engine.setService<ShareSheet>(std::make_shared<RecordingShareSheet>(record));
        else engine.setService<ShareSheet>(std::make_shared<DesktopShareSheet>(DesktopShareSheet::configuredCommand(engine.service<Settings>()), record));
    }
    // The simulated rewarded-video network chosen by --ads, and the drive's `ad` command.
    setUpRewardedVideo(engine, options.ads);
    // Pointer input and its drive commands, tweens, audio.
    setUpInput(engine, options);
    // The preference store, flushed before quitting and when the app goes to the background.
    if (!options.dataDir.empty()) {
        auto store = std::make_shared<PreferenceStore>(options.dataDir / "prefs.json");
        engine.addSuspendHandler([weak = std::weak_ptr<PreferenceStore>(store)] {
            if (auto s = weak.lock()) s->flush();
        });
        engine.setService(std::move(store));
    }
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
