#include "engine/backend/DrawingSetup.h"

#include "engine/core/EngineOptions.h"
#include "engine/assets/Picture.h"
#include "engine/assets/ResourceLoader.h"
#include "engine/backend/Renderer.h"
#include "engine/backend/ScreenCapture.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/drive/DriveProtocol.h"

namespace tessavel {

namespace {

// {"cmd":"screenshot","path":F}: draws the current frame offscreen and writes it to F as PNG.
void addScreenshotCommand(DriveProtocol& drive) {
    drive.addCommand("screenshot", [&drive](const DriveProtocol::Json& request, DriveProtocol::Json& answer) {
        const auto& path = DriveProtocol::require(request, "path");
        if (!path.is_string() || path.get<std::string>().empty()) throw DriveError("\"path\" must be a file name");
        std::shared_ptr<Picture> picture = drive.backend().capture();
        if (!picture) throw DriveError("screenshots are not available");
        std::string error;
        if (!picture->savePng(path.get<std::string>(), error)) throw DriveError(error);
        answer["path"] = path;
        answer["width"] = picture->width();
        answer["height"] = picture->height();
    });
    // `call` arguments that name assets ("Sounds/click", "Level#5") resolve through the loader.
    if (auto* loader = drive.engine().service<ResourceLoader>()) {
        drive.setAssetLookup([loader](AssetKind kind, const std::string& name) { return loader->load(kind, name); });
    }
}

} // namespace

void setUpDrawing(Engine& engine, const EngineOptions& options) {
    auto loader = std::make_shared<ResourceLoader>(options.assetsDir);
    // Headless runs draw only for screenshots, which decode what they draw then: nothing is
    // decoded ahead for them.
    loader->setPrefetching(!options.headless);
    engine.setService<AssetResolver>(loader);
    engine.setService<ResourceLoader>(std::move(loader));

    auto capture = std::make_shared<ScreenCapture>();
    engine.addSystem(capture);
    engine.setService(std::move(capture));

    HeadlessBackend::setCaptureHook([](Engine& e) { return captureScreen(e); });
    addDriveCommands(engine, addScreenshotCommand);
}

} // namespace tessavel
