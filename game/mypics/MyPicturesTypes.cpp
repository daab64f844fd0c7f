#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "engine/drive/DriveProtocol.h"
#include "engine/platform/DroppedFiles.h"
#include "game/GameTypes.h"
#include "game/mypics/MyPictures.h"
#include "game/mypics/MyPicturesScreen.h"
#include "game/presentation/Toast.h"

namespace tessavel {

namespace {

constexpr float kToastSeconds = 2.5f;

void refreshScreens(Engine& engine) {
    for (MyPicturesScreen* screen : engine.findComponents<MyPicturesScreen>()) screen->refresh();
}

// After the frame's updates, so a scene that has just opened has its toast and its list.
class DroppedPictures : public EngineSystem {
public:
    void afterUpdate(Engine& engine) override {
        DroppedFiles* files = engine.service<DroppedFiles>();
        if (!files) return;
        for (const std::filesystem::path& file : files->take()) {
            const AddOutcome outcome = importAndLog(engine, file);
            const std::string& screen = engine.scene().name();
            // Mid-level the player stays where they are; elsewhere they see the new picture.
            if (screen == "Game" || screen == "MyPictures") {
                refreshScreens(engine);
                Toast::Show(outcome.message, kToastSeconds);
            } else {
                MyPicturesScreen::pendingToast = outcome.message;
                engine.loadScene(kMyPicturesScene);
            }
        }
    }
};

void registerImportDrive(DriveProtocol& drive) {
    using Json = DriveProtocol::Json;
    drive.addCommand("import", [&drive](const Json& req, Json& ans) {
        const Json& path = DriveProtocol::require(req, "path");
        if (!path.is_string() || path.get<std::string>().empty()) throw DriveError("\"path\" must be a file name");
        const AddOutcome outcome = importAndLog(drive.engine(), path.get<std::string>());
        refreshScreens(drive.engine());
        Toast::Show(outcome.message, kToastSeconds);
        if (!outcome.added) throw DriveError(outcome.message + (outcome.detail.empty() ? "" : " (" + outcome.detail + ")"));
        ans["id"] = outcome.id;
        ans["message"] = outcome.message;
    });
}

} // namespace

void registerMyPicturesTypes(Registry& registry) {
    registry.add<MyPicturesScreen>();
    registry.add<MyPictureRow>();
}

void setUpMyPictures(Engine& engine) {
    engine.addSystem(std::make_shared<DroppedPictures>());
    addDriveCommands(engine, registerImportDrive);
}

} // namespace tessavel
