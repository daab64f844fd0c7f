#include "engine/backend/DrawingSetup.h"

#include "engine/core/EngineOptions.h"
#include "engine/assets/Picture.h"
#include "engine/assets/ResourceLoader.h"
#include "engine/backend/Renderer.h"
#include "engine/backend/ScreenCapture.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"

namespace tessavel {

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
}

} // namespace tessavel
