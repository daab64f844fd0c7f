#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "engine/drive/DriveProtocol.h"
#include "engine/platform/DroppedFiles.h"
#include "game/GameTypes.h"
#include "game/mypics/MyPictures.h"
#include "game/mypics/MyPicturesScreen.h"
#include "game/presentation/Toast.h"

#include <cstdint>
#include <optional>

namespace tessavel {

namespace {

constexpr float kToastSeconds = 2.5f;

void refreshScreens(Engine& engine) {
    for (MyPicturesScreen* screen : engine.findComponents<MyPicturesScreen>()) screen->refresh();
}

// After the frame's updates, so a scene that has just opened has its toast and its list.
// Decoding a large photo takes a moment (most of a second in a browser): for a file over
// kLargeFile the player is first told that it is being added, and the import waits until
// that toast has faded in (kAnnounceSeconds of real time, the toast's fade), so the pause
// comes with a message on the screen. Smaller files are added in the frame they arrive.
class DroppedPictures : public EngineSystem {
public:
    static constexpr std::uintmax_t kLargeFile = 1u << 20;
    static constexpr double kAnnounceSeconds = 0.35;

    void afterUpdate(Engine& engine) override {
        DroppedFiles* files = engine.service<DroppedFiles>();
        if (!files || !files->hasPending()) {
            announcedAt_.reset();
            return;
        }
        const double now = engine.clock().realTime();
        if (!announcedAt_ && files->pendingBytes() > kLargeFile) {
            Toast::Show("Adding the picture\u2026", 30.0f);
            announcedAt_ = now;
        }
        if (announcedAt_ && now < *announcedAt_ + kAnnounceSeconds) return;
        announcedAt_.reset();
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

private:
    std::optional<double> announcedAt_;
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
    // Listed while the player is on other screens: My pictures opens without reading the folder.
    if (MyPictures* pictures = myPicturesOf(engine)) pictures->readAhead();
    engine.addSystem(std::make_shared<DroppedPictures>());
    addDriveCommands(engine, registerImportDrive);
}

} // namespace tessavel
