#pragma once
// SDL2, opened the first time a window, an offscreen picture, a sound device or a picture
// import needs it, rather than by the dynamic loader at every start: SDL2 alone brings about
// fifty libraries (X11, Wayland, sound servers, D-Bus) that a headless run answering the
// drive protocol never uses. Its functions are one table (the SharedLibrary seam), bound to
// the linked library where SDL2 is linked in statically (the web page).
//
// The code that draws, opens windows or decodes through SDL calls sdl().SDL_Function(...);
// each way in (the window backend, an offscreen renderer, the sound device, an import)
// first makes sure of it with openSdl(), which names the library when it cannot be loaded.

#include "engine/core/SharedLibrary.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <string>

namespace tessavel {

// Every SDL2 function the engine and the game call.
#define TESSAVEL_SDL_FUNCTIONS(F) \
    F(SDL_AddEventWatch) F(SDL_ConvertSurfaceFormat) F(SDL_CreateRGBSurfaceWithFormat) \
    F(SDL_CreateRGBSurfaceWithFormatFrom) F(SDL_CreateRenderer) F(SDL_CreateSoftwareRenderer) \
    F(SDL_CreateTexture) F(SDL_CreateTextureFromSurface) F(SDL_CreateWindow) F(SDL_DelEventWatch) F(SDL_Delay) \
    F(SDL_DestroyRenderer) F(SDL_DestroyTexture) F(SDL_DestroyWindow) F(SDL_FreeSurface) \
    F(SDL_GameControllerClose) F(SDL_GameControllerGetJoystick) F(SDL_GameControllerName) \
    F(SDL_GameControllerOpen) F(SDL_GetCurrentVideoDriver) F(SDL_GetDisplayUsableBounds) F(SDL_GetError) \
    F(SDL_GetPerformanceCounter) F(SDL_GetPerformanceFrequency) F(SDL_GetRendererInfo) \
    F(SDL_GetRendererOutputSize) F(SDL_GetWindowDisplayMode) F(SDL_GetWindowFlags) F(SDL_GetWindowPixelFormat) F(SDL_GetWindowSize) \
    F(SDL_GetWindowWMInfo) F(SDL_HasIntersection) F(SDL_InitSubSystem) F(SDL_IntersectRect) \
    F(SDL_JoystickInstanceID) F(SDL_NumJoysticks) F(SDL_PollEvent) F(SDL_QueryTexture) F(SDL_QuitSubSystem) F(SDL_RWFromConstMem) \
    F(SDL_RWFromFile) F(SDL_RWclose) F(SDL_RenderClear) F(SDL_RenderCopy) F(SDL_RenderFillRect) \
    F(SDL_RenderFlush) F(SDL_RenderGeometry) F(SDL_RenderPresent) F(SDL_RenderReadPixels) \
    F(SDL_RenderSetClipRect) F(SDL_SetHint) F(SDL_SetRenderDrawBlendMode) F(SDL_SetRenderDrawColor) \
    F(SDL_SetRenderTarget) F(SDL_SetTextureBlendMode) F(SDL_SetWindowFullscreen) F(SDL_SetWindowIcon) \
    F(SDL_SetWindowMinimumSize) F(SDL_SoftStretchLinear) F(SDL_UnionRect) F(SDL_UpdateTexture) F(SDL_UpdateWindowSurfaceRects) \
    F(SDL_WaitEventTimeout) F(SDL_free)

struct SdlFunctions {
    static constexpr const char* kSoname = "libSDL2-2.0.so.0";
#define TESSAVEL_SDL_MEMBER(name) decltype(&::name) name = nullptr;
    TESSAVEL_SDL_FUNCTIONS(TESSAVEL_SDL_MEMBER)
#undef TESSAVEL_SDL_MEMBER

    bool bind(SharedLibrary& library);
};

// Opens SDL2 the first time (any thread); null, and `error` (when given) naming the library
// and what is missing, when it cannot be loaded.
const SdlFunctions* openSdl(std::string* error = nullptr);

// SDL2's functions, for code that runs only once openSdl() has succeeded: inside a window,
// a renderer, an open sound device, an import that has opened it.
const SdlFunctions& sdl();

} // namespace tessavel
