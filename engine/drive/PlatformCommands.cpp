// The drive protocol's platform commands: key (the back key and the keys that play without
// a pointer), drop (a file handed to the game), platform (what reached the platform services)
// and ad (the end of the simulated video), each over its service's public interface.

#include "engine/core/Engine.h"
#include "engine/core/ObjectPath.h"
#include "engine/core/SceneObject.h"
#include "engine/drive/EngineCommands.h"
#include "engine/platform/BackKey.h"
#include "engine/platform/DroppedFiles.h"
#include "engine/platform/PlatformRecord.h"
#include "engine/platform/RewardedVideo.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/KeyInput.h"

namespace tessavel {

void addPlatformCommands(DriveProtocol& drive) {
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
    drive.addCommand("ad", [&drive](const DriveProtocol::Json& request, DriveProtocol::Json&) {
        const auto& action = DriveProtocol::require(request, "action");
        if (!action.is_string() || (action != "finish" && action != "close"))
            throw DriveError("ad: action must be \"finish\" or \"close\"");
        auto* network = drive.engine().service<SimulatedRewardedVideo>();
        if (!network) throw DriveError("ad: no rewarded-video network");
        if (!network->finish(action == "finish")) throw DriveError("ad: no video is being shown");
        // One frame, so the game has heard the outcome when the answer comes.
        drive.stepFrames(1);
    });
}

} // namespace tessavel
