#include "engine/backend/sdl/SdlBackend.h"

#include "engine/core/EngineOptions.h"
#include "engine/assets/Picture.h"
#include "engine/assets/ResourceLoader.h"
#include "engine/backend/FramePacing.h"
#include "engine/core/Engine.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/SdlLibrary.h"
#include "engine/core/SharedLibrary.h"
#include "engine/platform/BackKey.h"
#include "engine/platform/DroppedFiles.h"
#include "engine/ui/KeyInput.h"
#include "engine/ui/PointerInput.h"


#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <SDL_syswm.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#if defined(__SANITIZE_ADDRESS__)
// libdbus, which SDL's video starts for the screensaver and input methods, keeps memory for
// the life of the process (SDL_Quit does not give it back); LeakSanitizer would report it on
// every windowed run.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
#endif

namespace tessavel {

namespace {

constexpr const char* kDefaultAppId = "io.github.tessavel.Tessavel";

// The application identifier of settings.json ("appId"), which names the window's class
// so desktops match the window with the installed desktop file and icon.
std::string readAppId(const std::filesystem::path& assetsDir) {
    if (assetsDir.empty()) return kDefaultAppId;
    std::ifstream in(assetsDir / "settings.json");
    if (!in) return kDefaultAppId;
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A broken file is reported by Settings::load; the window keeps the default.
    const JsonParseResult parsed = parseJson(text);
    const JsonValue* id = parsed.value ? parsed.value->find("appId") : nullptr;
    if (id && id->isString() && !id->string().empty()) return id->string();
    return kDefaultAppId;
}

// Whether the window's X display offers direct rendering: DRI2 or DRI3, or NVIDIA's own
// GLX, which has neither. Xvfb and VNC servers offer none: GL there is a software rasteriser
// behind a detour, slower than SDL's own. The question goes over SDL's own connection to the
// display (a second connection can be refused under load, which once picked GL on Xvfb);
// libX11 is the copy SDL's X11 video has already loaded.
#ifndef __EMSCRIPTEN__
struct XlibFunctions {
    static constexpr const char* kSoname = "libX11.so.6";
    decltype(&::XQueryExtension) XQueryExtension;

    bool bind(SharedLibrary& library) { return TESSAVEL_BIND(library, *this, XQueryExtension); }
};
#endif

bool x11HasDirectRendering(SDL_Window* window) {
#ifdef __EMSCRIPTEN__
    (void)window;
    return true;
#else
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!sdl().SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11 || !info.info.x11.display) return true;
    const XlibFunctions* xlib = loadLibrary<XlibFunctions>().functions;
    if (!xlib) return true; // cannot tell: leave the choice to SDL
    Display* display = info.info.x11.display;
    int op = 0, event = 0, error = 0;
    return xlib->XQueryExtension(display, "DRI3", &op, &event, &error) ||
           xlib->XQueryExtension(display, "DRI2", &op, &event, &error) ||
           xlib->XQueryExtension(display, "NV-GLX", &op, &event, &error);
#endif
}

// Whether to draw the window with SDL's software renderer, and why (for the log line).
bool wantSoftwareRenderer(SDL_Window* window, std::string& why) {
    if (const char* choice = std::getenv("TESSAVEL_RENDERER")) {
        if (std::strcmp(choice, "software") == 0) {
            why = "TESSAVEL_RENDERER=software";
            return true;
        }
        return false;
    }
    const char* driver = sdl().SDL_GetCurrentVideoDriver();
    if (driver && std::strcmp(driver, "x11") == 0 && !x11HasDirectRendering(window)) {
        why = "the display has no direct rendering";
        return true;
    }
    return false;
}

// Textures made at the window's scale: opaque pictures in the window's own format where the
// renderer takes it (copied as they are, without conversion), the others in the 8888 layout
// with alpha that matches it.
void drawAtWindowScale(Renderer& renderer, SDL_Window* window, SDL_Renderer* target) {
    SDL_RendererInfo info{};
    if (sdl().SDL_GetRendererInfo(target, &info) != 0) return;
    auto takes = [&](Uint32 format) {
        for (Uint32 i = 0; i < info.num_texture_formats; ++i)
            if (info.texture_formats[i] == format) return true;
        return false;
    };
    const Uint32 windowFormat = sdl().SDL_GetWindowPixelFormat(window);
    const bool bgr = windowFormat == SDL_PIXELFORMAT_BGR888 || windowFormat == SDL_PIXELFORMAT_ABGR8888;
    Uint32 alpha = bgr ? SDL_PIXELFORMAT_ABGR8888 : SDL_PIXELFORMAT_ARGB8888;
    if (!takes(alpha)) alpha = bgr ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_ABGR8888;
    if (!takes(alpha)) return; // neither: every picture drawn from its own texture, as offscreen
    const bool windowFits = SDL_BITSPERPIXEL(windowFormat) == 32 && SDL_ISPIXELFORMAT_PACKED(windowFormat) &&
                            SDL_PIXELLAYOUT(windowFormat) == SDL_PACKEDLAYOUT_8888 && takes(windowFormat);
    renderer.makeTexturesAtOutputScale(windowFits ? windowFormat : alpha, alpha);
}

} // namespace

std::unique_ptr<SdlBackend> SdlBackend::open(Engine& engine, const EngineOptions& options) {
    if (std::string why; !openSdl(&why)) {
        Log::error("window: " + why);
        return nullptr;
    }
    const std::string appId = readAppId(options.assetsDir);
    // SDL reads the window class from the environment when its video starts; a value the
    // user has set stays.
    setenv("SDL_VIDEO_X11_WMCLASS", appId.c_str(), 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", appId.c_str(), 0);
    sdl().SDL_SetHint(SDL_HINT_APP_NAME, "Tessavel");
    // Smooth scaling of pictures drawn larger or smaller than their pixels.
    sdl().SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // Leave the desktop's compositor alone, as a windowed game should.
    sdl().SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    bool started = false;
    {
        // The game takes keys, never typed text: Xlib's input method need not read the
        // locale's table of compose sequences (thousands of lines, a large part of the time
        // to the first frame) when SDL's video opens it. Only for that moment: programs the
        // game starts (the file chooser) get the user's environment.
        const bool composeSet = std::getenv("XCOMPOSEFILE") != nullptr;
        if (!composeSet) setenv("XCOMPOSEFILE", "/dev/null", 1);
        started = sdl().SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
        if (!composeSet) unsetenv("XCOMPOSEFILE");
    }
    if (!started) {
        Log::error(std::string("window: SDL could not start its video: ") + sdl().SDL_GetError());
        return nullptr;
    }
    // Without a display SDL falls back to a driver that shows nothing; the game would run on
    // with no window. Those drivers are for whoever asks for them by name.
    if (const char* driver = sdl().SDL_GetCurrentVideoDriver();
        driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
        const char* asked = std::getenv("SDL_VIDEODRIVER");
        if (!asked || std::strcmp(asked, driver) != 0) {
            Log::error(std::string("window: no display to open a window on (SDL found none and fell back to its \"") + driver +
                       "\" driver); set DISPLAY or WAYLAND_DISPLAY");
            sdl().SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
            return nullptr;
        }
    }
    int width = options.windowWidth, height = options.windowHeight;
    if (width <= 0 || height <= 0) {
        // Nine tenths of the usable display height, in the screen's portrait shape.
        SDL_Rect usable{0, 0, 0, 0};
        height = sdl().SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 ? usable.h * 9 / 10 : 960;
        height = std::min(height, static_cast<int>(kScreenSize.y));
        width = static_cast<int>(std::lround(height * kScreenSize.x / kScreenSize.y));
    }
    // The scene is loaded: its first frame's pictures decode, off the main thread, while the
    // window opens. Not before SDL's video has started: that may fork a helper (D-Bus's
    // autolaunch), and a fork while other threads allocate is not safe under every allocator.
    Renderer(nullptr).requestPictures(engine, View::letterbox(width, height));
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window = sdl().SDL_CreateWindow("Tessavel", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window) {
        Log::error(std::string("window: cannot open a window: ") + sdl().SDL_GetError());
        sdl().SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    sdl().SDL_SetWindowMinimumSize(window, 180, 320);

    // Decided once the window is there (its display is the one asked); both hints are read
    // when the renderer is made.
    std::string why;
    const bool software = wantSoftwareRenderer(window, why);
    if (software) {
        sdl().SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        sdl().SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    }

    SDL_Renderer* renderer = nullptr;
    bool vsync = false;
    if (!software) {
        renderer = sdl().SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        vsync = renderer != nullptr;
    }
    if (!renderer) renderer = sdl().SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        Log::error(std::string("window: cannot make a renderer: ") + sdl().SDL_GetError());
        sdl().SDL_DestroyWindow(window);
        sdl().SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    std::unique_ptr<SdlBackend> backend(new SdlBackend(engine, window, renderer, vsync));
    int pw = 0, ph = 0;
    sdl().SDL_GetRendererOutputSize(renderer, &pw, &ph);
    Log::info("window: " + std::to_string(width) + " x " + std::to_string(height) + " (" + std::to_string(pw) + " x " +
              std::to_string(ph) + " pixels), renderer " + backend->rendererName() + (software ? " (" + why + ")" : ""));
    return backend;
}

SdlBackend::SdlBackend(Engine& engine, SDL_Window* window, SDL_Renderer* renderer, bool vsync)
    : engine_(engine), window_(window), sdl_(renderer), renderer_(std::make_unique<Renderer>(renderer)), vsync_(vsync) {
    softwareWindow_ = rendererName() == "software";
    if (sdl().SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) controllers_ = std::make_unique<GameControllers>();
    else Log::info(std::string("game controllers are off: ") + sdl().SDL_GetError());
    // The first frame shows the pictures that were asked for before the window opened (what
    // the scene showed once loaded), waiting for those still decoding; what its first frame
    // switches on comes in as it decodes, as on any later frame. After it the window never
    // waits for a decode.
    renderer_->waitForPictures = false;
    renderer_->waitForRequestedPictures = true;
    drawAtWindowScale(*renderer_, window_, sdl_);
    // The icon is decoded off the main thread and set once it is there: the first frame
    // does not wait for it.
    if (auto* loader = engine_.service<ResourceLoader>()) {
        icon_ = loader->picture("icon");
        if (icon_) icon_->requestPixels();
    }
}

SdlBackend::~SdlBackend() {
    if (controllers_) {
        controllers_.reset();
        sdl().SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    renderer_.reset();
    dropFrameTexture();
    sdl().SDL_DestroyRenderer(sdl_);
    sdl().SDL_DestroyWindow(window_);
    sdl().SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

std::string SdlBackend::rendererName() const {
    SDL_RendererInfo info{};
    return sdl().SDL_GetRendererInfo(sdl_, &info) == 0 && info.name ? info.name : "unknown";
}

View SdlBackend::view() const {
    int w = 0, h = 0;
    sdl().SDL_GetRendererOutputSize(sdl_, &w, &h);
    return View::letterbox(w, h);
}

bool SdlBackend::isFullscreen() const { return (sdl().SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0; }

void SdlBackend::setFullscreen(bool on) {
    if (sdl().SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log::error(std::string("window: cannot switch fullscreen: ") + sdl().SDL_GetError());
    needsRedraw_ = true;
}

glm::vec2 SdlBackend::logicalMouse(glm::vec2 point) const {
    // Mouse positions are in window points; on HiDPI displays a point is several pixels.
    int ww = 1, wh = 1;
    sdl().SDL_GetWindowSize(window_, &ww, &wh);
    const View v = view();
    const glm::vec2 pixels{point.x * static_cast<float>(v.outputWidth) / std::max(ww, 1),
                           point.y * static_cast<float>(v.outputHeight) / std::max(wh, 1)};
    return v.toLogical(pixels);
}

void SdlBackend::handle(const SDL_Event& event) {
    int ww = 1, wh = 1;
    sdl().SDL_GetWindowSize(window_, &ww, &wh);
    if (auto pointerEvent = pointer_.translate(event, {static_cast<float>(ww), static_cast<float>(wh)},
                                               [this](glm::vec2 point) { return logicalMouse(point); })) {
        if (auto* pointer = engine_.service<PointerInput>()) pointer->push(*pointerEvent);
        return;
    }
    if (controllers_ && controllers_->handle(event)) return;
    if (const std::optional<SdlKey> key = translateSdlKey(event)) {
        if (key->back) {
            if (auto* back = engine_.service<BackKey>()) back->press();
        } else if (auto* keys = engine_.service<KeyInput>()) {
            keys->push(key->key);
        }
        return;
    }
    switch (event.type) {
    case SDL_QUIT:
        engine_.suspend();
        engine_.requestQuit();
        break;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_HIDDEN: engine_.suspend(); break; // a browser tab going to the background hides it
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED:
            needsRedraw_ = true;
            renderer_->invalidate();
            break;
        default: break;
        }
        break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
        // The textures are gone with the device: start the caches afresh.
        renderer_ = std::make_unique<Renderer>(sdl_);
        renderer_->waitForPictures = false;
        drawAtWindowScale(*renderer_, window_, sdl_);
        dropFrameTexture();
        needsRedraw_ = true;
        break;
    case SDL_DROPFILE:
        if (event.drop.file) {
            if (auto* files = engine_.service<DroppedFiles>()) files->push(event.drop.file);
            sdl().SDL_free(event.drop.file);
        }
        break;
    case SDL_KEYDOWN:
        if (event.key.repeat) break;
        if (event.key.keysym.sym == SDLK_F11) {
            setFullscreen(!isFullscreen());
        } else if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) {
            if (auto* back = engine_.service<BackKey>()) back->press();
        }
        break;
    default: break;
    }
}

bool SdlBackend::processEvents() {
    SDL_Event event;
    bool any = false;
    while (sdl().SDL_PollEvent(&event)) {
        handle(event);
        any = true;
    }
    return any;
}

bool SdlBackend::waitForEvent(double seconds) {
    const Uint32 ms = static_cast<Uint32>(seconds * 1000.0);
    if (ms == 0) return false;
    // With a joystick attached SDL waits by polling every millisecond: sleeping costs less.
    if (sdl().SDL_NumJoysticks() > 0) {
        sdl().SDL_Delay(ms);
        return false;
    }
    SDL_Event event;
    if (!sdl().SDL_WaitEventTimeout(&event, static_cast<int>(ms))) return false;
    handle(event);
    return true;
}

SDL_Texture* SdlBackend::frameTexture(const View& view) {
    if (frameTextureFailed_) return nullptr;
    if (frame_ && frameWidth_ == view.outputWidth && frameHeight_ == view.outputHeight) return frame_;
    dropFrameTexture();
    SDL_RendererInfo info{};
    if (sdl().SDL_GetRendererInfo(sdl_, &info) != 0 || !(info.flags & SDL_RENDERER_TARGETTEXTURE)) {
        frameTextureFailed_ = true;
        return nullptr;
    }
    frame_ = sdl().SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET, view.outputWidth, view.outputHeight);
    if (!frame_) {
        Log::info(std::string("window: redrawing whole frames: no texture to keep the frame in: ") + sdl().SDL_GetError());
        frameTextureFailed_ = true;
        return nullptr;
    }
    frameWidth_ = view.outputWidth;
    frameHeight_ = view.outputHeight;
    renderer_->invalidate();
    return frame_;
}

void SdlBackend::dropFrameTexture() {
    if (frame_) sdl().SDL_DestroyTexture(frame_);
    frame_ = nullptr;
    frameWidth_ = frameHeight_ = 0;
}

void SdlBackend::setIconWhenDecoded() {
    if (!icon_ || !icon_->pixelsReady()) return;
    if (SDL_Surface* surface = sdl().SDL_CreateRGBSurfaceWithFormatFrom(icon_->data(), icon_->width(), icon_->height(), 32,
                                                                  icon_->width() * 4, SDL_PIXELFORMAT_RGBA32)) {
        sdl().SDL_SetWindowIcon(window_, surface);
        sdl().SDL_FreeSurface(surface);
    }
    icon_.reset();
}

bool SdlBackend::present() {
    const bool shown = drawAndShow();
    // Only a frame asked to wait does (the first; readWindow's): the next ones never do.
    renderer_->waitForPictures = renderer_->waitForRequestedPictures = false;
    return shown;
}

bool SdlBackend::drawAndShow() {
    setIconWhenDecoded();
    const View v = view();
    if (needsRedraw_) renderer_->invalidate();
    needsRedraw_ = false;
    decodedAtPresent_ = Picture::decodedCount();
    if (softwareWindow_) {
        const Damage damage = renderer_->drawChanges(engine_, v);
        if (damage.empty()) return false;
        sdl().SDL_RenderFlush(sdl_);
        // The window's surface holds the whole frame; only the damaged parts go to the display.
        if (damage.full || sdl().SDL_UpdateWindowSurfaceRects(window_, damage.rects.data(), static_cast<int>(damage.rects.size())) != 0)
            sdl().SDL_RenderPresent(sdl_);
        return true;
    }
    if (SDL_Texture* frame = frameTexture(v)) {
        sdl().SDL_SetRenderTarget(sdl_, frame);
        const Damage damage = renderer_->drawChanges(engine_, v);
        sdl().SDL_SetRenderTarget(sdl_, nullptr);
        if (damage.empty()) return false;
        sdl().SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
        sdl().SDL_RenderCopy(sdl_, frame, nullptr, nullptr);
        sdl().SDL_RenderPresent(sdl_);
        return true;
    }
    // Nothing keeps the frame: a changed one is drawn whole.
    if (renderer_->drawChanges(engine_, v, false).empty()) return false;
    sdl().SDL_RenderPresent(sdl_);
    return true;
}

std::shared_ptr<Picture> SdlBackend::readWindow() {
    const View v = view();
    // What is read back is the whole frame, every picture in it decoded.
    renderer_->waitForPictures = true;
    present();
    auto picture = std::make_shared<Picture>(v.outputWidth, v.outputHeight);
    int rc = 0;
    if (frame_) {
        sdl().SDL_SetRenderTarget(sdl_, frame_);
        rc = sdl().SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_RGBA32, picture->data(), v.outputWidth * 4);
        sdl().SDL_SetRenderTarget(sdl_, nullptr);
    } else if (softwareWindow_) {
        rc = sdl().SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_RGBA32, picture->data(), v.outputWidth * 4);
    } else {
        // What was presented is gone from the back buffer: draw it again to read it.
        renderer_->draw(engine_, v);
        rc = sdl().SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_RGBA32, picture->data(), v.outputWidth * 4);
        sdl().SDL_RenderPresent(sdl_);
    }
    if (rc != 0) {
        Log::error(std::string("window: cannot read back the window's pixels: ") + sdl().SDL_GetError());
        picture = nullptr;
    }
    return picture;
}

void SdlBackend::stepFrame() {
    processEvents();
    engine_.step();
    present();
}

std::shared_ptr<Picture> SdlBackend::capture() { return captureScreen(engine_); }

void SdlBackend::pollIdle() {
    processEvents();
    // Pictures decoded since the last frame was shown appear without waiting for the next step.
    if (needsRedraw_ || Picture::decodedCount() != decodedAtPresent_) present();
}

#ifdef __EMSCRIPTEN__
void SdlBackend::browserFrame() {
    const Uint64 began = sdl().SDL_GetPerformanceCounter();
    processEvents();
    if (!engine_.quitRequested()) {
        const double frequency = static_cast<double>(sdl().SDL_GetPerformanceFrequency());
        const Uint64 now = sdl().SDL_GetPerformanceCounter();
        // A tab in the background gets no frames; coming back must not fast-forward the game.
        const double dt = std::clamp((now - lastFrame_) / frequency, 0.0, 0.1);
        lastFrame_ = now;
        engine_.step(dt);
        present();
        // The page hears of the first frame (it hides its loading bar then) and of every
        // frame's own work in milliseconds (its test checks the worst).
        const double workMs = (sdl().SDL_GetPerformanceCounter() - began) * 1000.0 / frequency;
        EM_ASM({ if (Module.tessavelFrameWork) Module.tessavelFrameWork($0); }, workMs);
        if (!firstFrameTold_) {
            firstFrameTold_ = true;
            EM_ASM({ if (Module.tessavelFirstFrame) Module.tessavelFirstFrame(); });
        }
    }
    if (engine_.quitRequested()) {
        engine_.suspend();
        emscripten_cancel_main_loop();
        EM_ASM({ if (Module.tessavelQuit) Module.tessavelQuit(); });
    }
}
#endif

int SdlBackend::runUntilQuit() {
#ifdef __EMSCRIPTEN__
    // The browser runs the loop: one frame per animation frame, handing control back to the
    // page in between. This call does not return; what main() holds stays alive.
    lastFrame_ = sdl().SDL_GetPerformanceCounter();
    emscripten_set_main_loop_arg([](void* self) { static_cast<SdlBackend*>(self)->browserFrame(); }, this, 0, 1);
    return 0;
#endif
    const double frequency = static_cast<double>(sdl().SDL_GetPerformanceFrequency());
    SDL_DisplayMode mode{};
    const int refresh = sdl().SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : 60;
    FramePacing pacing(1.0 / refresh);
    Uint64 last = sdl().SDL_GetPerformanceCounter();
    bool input = false;
    while (!engine_.quitRequested()) {
        input = processEvents() || input;
        if (engine_.quitRequested()) break;
        const Uint64 now = sdl().SDL_GetPerformanceCounter();
        // A stall (a dragged window, a debugger) must not fast-forward the game; an idle
        // wait (FramePacing::kIdleSeconds) is no stall.
        const double dt = std::clamp((now - last) / frequency, 0.0, 0.25);
        last = now;
        engine_.step(dt);
        const bool shown = present();
        const double spent = (sdl().SDL_GetPerformanceCounter() - now) / frequency;
        // A shown frame on a synchronised renderer is paced by the display already.
        const double wait = pacing.afterStep(shown || input, dt, spent, [this] { return engine_.secondsUntilDue(); });
        input = false;
        if (vsync_ && shown) continue;
        input = waitForEvent(wait);
    }
    return 0;
}

std::unique_ptr<Backend> makeSdlBackend(Engine& engine, const EngineOptions& options) {
    return SdlBackend::open(engine, options);
}

} // namespace tessavel
