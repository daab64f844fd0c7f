#include "engine/backend/DrawingSetup.h"

#include "engine/core/EngineOptions.h"
#include "engine/assets/Picture.h"
#include "engine/assets/ResourceLoader.h"
#include "engine/backend/Renderer.h"
#include "engine/backend/ScreenCapture.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace tessavel {

namespace {

// Decoded pictures are large blocks made on the decode threads and freed when a screen's
// pictures go. By default glibc gives each such thread an arena of its own and, once a large
// block has been freed, serves the next ones from those arenas instead of mapping them, so
// memory freed by a screen left stays in the process: resident memory grew screen by screen
// (a play session's panel at 40 to 60 MiB, where this keeps it at 34 to 38). Blocks of a
// quarter MiB and more are mapped and given back when freed, and every thread shares one arena.
void returnFreedPicturesToTheSystem() {
#if defined(__GLIBC__)
    static const bool done = [] {
        mallopt(M_MMAP_THRESHOLD, 256 * 1024);
        mallopt(M_ARENA_MAX, 1);
        return true;
    }();
    (void)done;
#endif
}

} // namespace

void setUpDrawing(Engine& engine, const EngineOptions& options) {
    returnFreedPicturesToTheSystem();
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
