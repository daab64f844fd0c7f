#pragma once
// The one pointer of the game from SDL's mouse and touch events: the left mouse button and
// the first finger down both become the pointer; a second finger, or the mouse while a
// finger is down, is ignored. The mouse events SDL makes up from touches (and the touches
// it makes up from the mouse) are dropped, so a tap on a touch screen is one press, not two.
// Moves are passed on only while the pointer is down. The mouse wheel is passed on at the
// mouse's position whether or not the pointer is down, in notches with the direction the
// system's "natural scrolling" setting asks for already applied.
//
// Finger events say so (PointerEvent::touch).
//
// The window backend feeds every SDL event through translate() and pushes what comes out
// into PointerInput.

#include "engine/ui/PointerInput.h"

#include <SDL.h>

#include <functional>
#include <optional>

namespace tessavel {

class PointerTranslator {
public:
    // A position in window coordinates (SDL's points, y down) to logical screen pixels.
    using ToLogical = std::function<glm::vec2(glm::vec2 windowPoint)>;

    // `windowSize` in points: finger positions come as fractions of the window.
    std::optional<PointerEvent> translate(const SDL_Event& event, glm::vec2 windowSize, const ToLogical& toLogical);

    bool isDown() const { return mouseDown_ || finger_.has_value(); }

private:
    bool mouseDown_ = false;
    std::optional<SDL_FingerID> finger_;
};

} // namespace tessavel
