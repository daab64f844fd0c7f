#pragma once
// The keys of play without a pointer from SDL's keyboard and game controller events:
//   - the arrow keys and a controller's d-pad: Up, Down, Left, Right (a held arrow key
//     repeats; a held d-pad button does not);
//   - Enter (the keypad's too) and Space, a controller's A: Press;
//   - Tab: Next, Shift+Tab: Previous; a controller's right and left shoulder buttons: the same;
//   - a controller's B: the back key, as Escape is.
// GameControllers opens every controller SDL's game controller API knows as it is plugged in
// (and those plugged in before the window opened, which SDL announces the same way), and
// closes it when it goes.
//
// The window backend feeds every SDL event through these and pushes what comes out into
// KeyInput (or presses the BackKey).

#include "engine/ui/KeyInput.h"

#include <SDL.h>

#include <optional>
#include <vector>

namespace tessavel {

struct SdlKey {
    bool back = false; // the back key rather than a key of KeyInput
    UiKey key = UiKey::Press;
};

// What an SDL event means to play without a pointer; none for everything else.
std::optional<SdlKey> translateSdlKey(const SDL_Event& event);

class GameControllers {
public:
    GameControllers() = default;
    ~GameControllers();
    GameControllers(const GameControllers&) = delete;
    GameControllers& operator=(const GameControllers&) = delete;

    // Opens or closes controllers as SDL announces them; false for any other event.
    bool handle(const SDL_Event& event);
    std::size_t count() const { return open_.size(); }

private:
    std::vector<SDL_GameController*> open_;
};

} // namespace tessavel
