#include "engine/platform/PlatformTypes.h"

#include "engine/core/EngineOptions.h"
#include "engine/core/Engine.h"
#include "engine/core/ObjectPath.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Registry.h"
#include "engine/drive/DriveProtocol.h"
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
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/KeyInput.h"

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
    addDriveCommands(engine, registerPlatformDrive);
}

void registerPlatformDrive(DriveProtocol& drive) {
    using Json = DriveProtocol::Json;
    // The back key, or one of the keys that play without a pointer; one frame runs, and the
    // answer says where the focus ring is after it.
    drive.addCommand("key", [&drive](const Json& req, Json& ans) {
        const std::string& name = DriveProtocol::textAt(req, "key");
        Engine& engine = drive.engine();
        if (name == "back") {
            BackKey* back = engine.service<BackKey>();
            if (!back) throw DriveError("this engine has no back key");
            back->press();
        } else if (const std::optional<UiKey> key = uiKeyFromName(name)) {
            KeyInput* keys = engine.service<KeyInput>();
            if (!keys) throw DriveError("this engine has no key input");
            keys->push(*key);
        } else {
            throw DriveError("\"key\" must be one of \"back\", \"up\", \"down\", \"left\", \"right\", \"enter\", \"tab\", "
                             "\"shift+tab\"");
        }
        drive.stepFrames(1);
        const FocusNavigator* focus = engine.service<FocusNavigator>();
        const Component* on = focus && focus->ringShown() ? focus->focused() : nullptr;
        ans["focus"] = on ? Json(pathOf(on->object())) : Json(nullptr);
    });
    // A file dropped on the window, as SDL's drop event hands it; the game takes it in the next frame.
    drive.addCommand("drop", [&drive](const Json& req, Json&) {
        const Json& path = DriveProtocol::require(req, "path");
        if (!path.is_string() || path.get<std::string>().empty()) throw DriveError("\"path\" must be a file name");
        DroppedFiles* files = drive.engine().service<DroppedFiles>();
        if (!files) throw DriveError("this engine takes no dropped files");
        files->push(path.get<std::string>());
        drive.stepFrames(1);
    });
    drive.addCommand("platform", [&drive](const Json&, Json& ans) {
        Engine& engine = drive.engine();
        Json shares = Json::array(), urls = Json::array();
        bool quit = engine.quitRequested();
        if (const auto* record = engine.service<PlatformRecord>()) {
            for (const ShareRecord& s : record->shares) shares.push_back({{"file", s.file}, {"subject", s.subject}, {"text", s.text}});
            for (const std::string& u : record->urls) urls.push_back(u);
            quit = quit || record->quit;
        }
        ans["shares"] = std::move(shares);
        ans["urls"] = std::move(urls);
        ans["quit"] = quit;
    });
}

} // namespace tessavel
