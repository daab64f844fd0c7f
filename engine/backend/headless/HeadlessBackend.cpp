/*
 * Drives the engine step by step and forwards screenshot requests to an installable drawing
 * function.
 */
#include "engine/backend/headless/HeadlessBackend.h"

#include "engine/core/Engine.h"

#include <stdexcept>

namespace tessavel {

namespace {
// Built on first use, so static initialisers elsewhere can install a hook before main() runs.
HeadlessBackend::CaptureHook& captureHook() {
    static HeadlessBackend::CaptureHook hook;
    return hook;
}
} // namespace

void HeadlessBackend::stepFrame() { engine_.step(); }

std::shared_ptr<Picture> HeadlessBackend::capture() {
    if (!captureHook()) throw std::runtime_error("screenshots are not available");
    return captureHook()(engine_);
}

// A quit requested beforehand returns without stepping a frame.
int HeadlessBackend::runUntilQuit() {
    while (!engine_.quitRequested()) stepFrame();
    return 0;
}

void HeadlessBackend::setCaptureHook(CaptureHook hook) { captureHook() = std::move(hook); }
bool HeadlessBackend::hasCaptureHook() { return static_cast<bool>(captureHook()); }

} // namespace tessavel
