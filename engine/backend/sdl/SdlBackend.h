#pragma once
// The SDL2 window: the game as people play it.
//
// The 720 x 1280 logical portrait screen is scaled to fit the window and centred, with
// black bars where the window's shape differs (letterboxing); the window is resizable and
// HiDPI-aware (it draws at the display's real pixel size, so text stays crisp). Keys: F11
// toggles fullscreen, Escape is the back key (BackKey); the arrows, Enter and Tab, and game
// controllers, play without a pointer (SdlKeys: KeyInput). Closing the window quits, flushing
// what the game would flush (Engine::suspend); losing focus flushes too. The mouse's left
// button and the first finger become the one pointer (PointerTranslator), whose events go to
// PointerInput in logical pixels.
//
// Where the display has no direct rendering (Xvfb, a VNC server), or when the environment
// variable TESSAVEL_RENDERER is "software", it uses SDL's software renderer with
// SDL_FRAMEBUFFER_ACCELERATION=0: a software GL would cost about 50 ms and 75 MB at start
// for nothing.
//
// A frame in which nothing changed is not drawn or presented at all; one in which something
// changed redraws only the damaged rectangles (Renderer::drawChanges). With SDL's software
// renderer those are drawn straight into the window's surface, which keeps the last frame,
// and only they are sent to the display; with an accelerated renderer the frame is kept in
// a target texture, redrawn where damaged and copied to the window. Exposing or resizing
// the window redraws it whole. Pictures are never waited for: one whose pixels are still
// being decoded appears in the first frame after they arrive.
//
// runUntilQuit() steps the engine in real time (one frame per display refresh; in the web
// page the browser calls each frame and the call never returns); stepFrame()
// steps the engine's fixed frame time, so a drive session is as exact with the window as
// headless. Screenshots (capture()) are drawn offscreen at the logical size, the same
// picture whatever the window's size.

#include "engine/core/Backend.h"
#include "engine/backend/Renderer.h"
#include "engine/backend/sdl/SdlKeys.h"
#include "engine/backend/sdl/SdlPointer.h"

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>

namespace tessavel {

class Engine;
struct EngineOptions;

class SdlBackend : public Backend {
public:
    // Opens the window; null (with an error line in the log) when SDL cannot.
    static std::unique_ptr<SdlBackend> open(Engine& engine, const EngineOptions& options);
    ~SdlBackend() override;

    void stepFrame() override;
    std::shared_ptr<Picture> capture() override;
    int runUntilQuit() override;
    void pollIdle() override;
    bool isHeadless() const override { return false; }

    // Handles the window's pending events (input, focus, resizing, closing); false when
    // there were none.
    bool processEvents();
    // Brings the window up to date with the current frame; false when nothing had changed,
    // so nothing was drawn or shown.
    bool present();
    // Brings the window up to date and reads back what it shows, at the window's pixel size
    // (letterbox bars included).
    std::shared_ptr<Picture> readWindow();

    View view() const;
    void setFullscreen(bool on);
    bool isFullscreen() const;
    SDL_Window* window() const { return window_; }
    // The SDL render driver in use ("software", "opengl", ...).
    std::string rendererName() const;
    const Renderer& renderer() const { return *renderer_; }

private:
    SdlBackend(Engine& engine, SDL_Window* window, SDL_Renderer* renderer, bool vsync);
    void handle(const SDL_Event& event);
    // present() without the reset of the renderer's waiting.
    bool drawAndShow();
    // Waits up to `seconds` for an event and handles the first; false when none came.
    bool waitForEvent(double seconds);
    // A window position in points (y down) as logical screen pixels (y up).
    glm::vec2 logicalMouse(glm::vec2 point) const;

#ifdef __EMSCRIPTEN__
    // One frame of the browser's loop (runUntilQuit).
    void browserFrame();
    Uint64 lastFrame_ = 0;
    bool firstFrameTold_ = false;
#endif

    Engine& engine_;
    SDL_Window* window_;
    SDL_Renderer* sdl_;
    std::unique_ptr<Renderer> renderer_;
    bool vsync_;
    // Makes (or remakes, at a new output size) the texture that keeps the frame; null when
    // the renderer cannot draw into textures.
    SDL_Texture* frameTexture(const View& view);
    void dropFrameTexture();
    void setIconWhenDecoded();

    PointerTranslator pointer_;
    // Null when SDL's game controller API could not start.
    std::unique_ptr<GameControllers> controllers_;
    bool needsRedraw_ = true;
    bool softwareWindow_ = false;     // SDL's software renderer, drawing into the window's surface
    SDL_Texture* frame_ = nullptr;    // accelerated: the kept frame
    int frameWidth_ = 0, frameHeight_ = 0;
    bool frameTextureFailed_ = false;
    std::uint64_t decodedAtPresent_ = 0; // Picture::decodedCount() when last presented
    std::shared_ptr<Picture> icon_;      // until it is decoded and set
};

std::unique_ptr<Backend> makeSdlBackend(Engine& engine, const EngineOptions& options);

} // namespace tessavel
