/*
 * Maps SDL events to the keys of play and keeps the list of open controllers. The mapping is
 * stateless: each press is judged from its own event alone. The controller list changes only on
 * device events, and SDL sends button events only for controllers that are open, so device events
 * must reach handle() before a controller's buttons can come out of translateSdlKey().
 */
#include "engine/backend/sdl/SdlKeys.h"

#include "engine/core/Log.h"
#include "engine/core/SdlLibrary.h"

#include <algorithm>
#include <string>

namespace tessavel {

std::optional<SdlKey> translateSdlKey(const SDL_Event& event) {
    if (event.type == SDL_KEYDOWN) {
        const SDL_Keysym& k = event.key.keysym;
        // Only the arrows repeat while held: a held Enter or Tab must not press or pick again.
        switch (k.sym) {
        case SDLK_UP: return SdlKey{false, UiKey::Up};
        case SDLK_DOWN: return SdlKey{false, UiKey::Down};
        case SDLK_LEFT: return SdlKey{false, UiKey::Left};
        case SDLK_RIGHT: return SdlKey{false, UiKey::Right};
        default: break;
        }
        if (event.key.repeat) return std::nullopt;
        switch (k.sym) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
        case SDLK_SPACE: return SdlKey{false, UiKey::Press};
        // The modifiers come from the event itself, so either Shift key held at the moment of the
        // press gives Previous.
        case SDLK_TAB: return SdlKey{false, (k.mod & KMOD_SHIFT) ? UiKey::Previous : UiKey::Next};
        default: return std::nullopt;
        }
    }
    if (event.type == SDL_CONTROLLERBUTTONDOWN) {
        switch (event.cbutton.button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return SdlKey{false, UiKey::Up};
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return SdlKey{false, UiKey::Down};
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return SdlKey{false, UiKey::Left};
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return SdlKey{false, UiKey::Right};
        case SDL_CONTROLLER_BUTTON_A: return SdlKey{false, UiKey::Press};
        // With back set, the key beside it carries no meaning; Press merely fills the field.
        case SDL_CONTROLLER_BUTTON_B: return SdlKey{true, UiKey::Press};
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return SdlKey{false, UiKey::Next};
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return SdlKey{false, UiKey::Previous};
        default: return std::nullopt;
        }
    }
    return std::nullopt;
}

GameControllers::~GameControllers() {
    // The list holds one reference per controller, because handle() gives back duplicates at once,
    // so one close each balances the opens.
    for (SDL_GameController* c : open_) sdl().SDL_GameControllerClose(c);
}

bool GameControllers::handle(const SDL_Event& event) {
    if (event.type == SDL_CONTROLLERDEVICEADDED) {
        // `which` is a device index here; the controller may already be open (SDL announces
        // those present at start too).
        SDL_GameController* c = sdl().SDL_GameControllerOpen(event.cdevice.which);
        if (!c) {
            Log::info(std::string("game controller: cannot open it: ") + sdl().SDL_GetError());
            // True says the event was a controller announcement, not that opening worked. The
            // controller is not listed, so its later removal finds nothing to close.
            return true;
        }
        // SDL returns the same pointer for a controller that is already open and counts one more
        // reference, so comparing pointers finds the duplicate.
        if (std::find(open_.begin(), open_.end(), c) != open_.end()) {
            sdl().SDL_GameControllerClose(c); // the extra reference just taken
            return true;
        }
        open_.push_back(c);
        const char* name = sdl().SDL_GameControllerName(c);
        Log::info(std::string("game controller: ") + (name ? name : "unnamed") + " connected");
        return true;
    }
    if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
        // `which` is the joystick's instance id here.
        const auto it = std::find_if(open_.begin(), open_.end(), [&](SDL_GameController* c) {
            // Device indices shift as devices come and go, while an instance id stays with one
            // connection, so the id is read from each open controller's joystick.
            return sdl().SDL_JoystickInstanceID(sdl().SDL_GameControllerGetJoystick(c)) == event.cdevice.which;
        });
        if (it != open_.end()) {
            sdl().SDL_GameControllerClose(*it);
            open_.erase(it);
            Log::info("game controller: disconnected");
        }
        return true;
    }
    return false;
}

} // namespace tessavel
