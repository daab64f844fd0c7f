// The drive protocol's screenshot command, over the backend's capture, and the asset lookup
// that lets `call` arguments name assets through the resource loader.

#include "engine/assets/Picture.h"
#include "engine/assets/ResourceLoader.h"
#include "engine/core/Backend.h"
#include "engine/core/Engine.h"
#include "engine/drive/EngineCommands.h"

namespace tessavel {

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

} // namespace tessavel
