#include "engine/platform/PlatformTypes.h"

#include "engine/core/EngineOptions.h"
#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "engine/platform/BackKey.h"
#include "engine/platform/DesktopFilePicker.h"
#include "engine/platform/DroppedFiles.h"
#include "engine/platform/PicturesFolder.h"
#include "engine/platform/PlatformRecord.h"
#include "engine/platform/RewardedVideo.h"
#include "engine/platform/Settings.h"
#include "engine/platform/ShareSheet.h"
#include "engine/platform/UrlOpener.h"
#include "engine/platform/WebPlatform.h"

#include <cstdlib>

namespace tessavel {

void registerPlatformTypes(Registry& registry) { registry.add<RewardedVideoOverlay>(); }

void setUpPlatform(Engine& engine, const EngineOptions& options) {
    if (!engine.service<BackKey>()) {
        auto back = std::make_shared<BackKey>();
        engine.addSystem(back);
        engine.setService(std::move(back));
    }
    if (!engine.service<DroppedFiles>()) {
        auto dropped = std::make_shared<DroppedFiles>();
        engine.addSystem(dropped);
        engine.setService(std::move(dropped));
    }
    engine.setService(std::make_shared<Settings>(options.assetsDir.empty() ? Settings() : Settings::load(options.assetsDir / "settings.json")));
    if (!engine.service<PlatformRecord>()) engine.setService(std::make_shared<PlatformRecord>());
    PlatformRecord* record = engine.service<PlatformRecord>();
    // The URL opener opens nothing headless; it is a system too, so it tells the game, at a
    // frame's beginning, of links it could not open.
    std::shared_ptr<UrlOpener> opener;
    if (options.headless) opener = std::make_shared<RecordingUrlOpener>(record);
#ifdef __EMSCRIPTEN__
    else opener = std::make_shared<WebUrlOpener>(record); // a new tab
#else
    else opener = std::make_shared<DesktopUrlOpener>(record);
#endif
    engine.setService<UrlOpener>(opener);
    engine.addSystem(opener);
    // The share sheet: headless it only records; on the desktop it runs the configured share
    // command on the file ($TESSAVEL_SHARE_COMMAND or the "shareCommand" setting), or without
    // one, the default, keeps a copy in the person's Pictures folder. In the web page the
    // browser's share function takes the file, else it is downloaded.
    if (options.headless) engine.setService<ShareSheet>(std::make_shared<RecordingShareSheet>(record));
#ifdef __EMSCRIPTEN__
    else engine.setService<ShareSheet>(std::make_shared<WebShareSheet>(record));
#else
    else
        engine.setService<ShareSheet>(std::make_shared<DesktopShareSheet>(
            DesktopShareSheet::configuredCommand(engine.service<Settings>()), record,
            picturesDirectory([](const char* name) -> const char* { return std::getenv(name); })));
#endif
#ifndef __EMSCRIPTEN__
    // The desktop's own file chooser, where its helper is installed (the web page attaches
    // the browser's).
    if (!options.headless && !engine.service<FilePicker>()) {
        const char* path = std::getenv("PATH");
        if (const auto helper = DesktopFilePicker::findHelper(path ? path : "")) {
            auto picker = std::make_shared<DesktopFilePicker>(*helper);
            engine.addSystem(picker);
            engine.setService<FilePicker>(std::move(picker));
        }
    }
#endif
    setUpRewardedVideo(engine, options.ads);
}

} // namespace tessavel
