/*
 * Reduces mouse, wheel and touch events to the game's single pointer, or to nothing when an event
 * doesn't concern it. A press claims the pointer for the mouse or for one finger, and further
 * presses are refused until the claim is released; that claim is the only state kept between
 * events. Positions go through the caller's conversion before they leave.
 */
#include "engine/backend/sdl/SdlPointer.h"

namespace tessavel {

std::optional<PointerEvent> PointerTranslator::translate(const SDL_Event& event, glm::vec2 windowSize, const ToLogical& toLogical) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || isDown()) return std::nullopt;
        mouseDown_ = true;
        return PointerEvent{PointerEvent::Down, toLogical({static_cast<float>(event.button.x), static_cast<float>(event.button.y)})};
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) return std::nullopt;
        return PointerEvent{PointerEvent::Move, toLogical({static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)})};
    case SDL_MOUSEBUTTONUP:
        // A release counts only when the mouse's own press was taken, so a press refused during a
        // touch leaves no lone Up behind.
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || !mouseDown_) return std::nullopt;
        mouseDown_ = false;
        return PointerEvent{PointerEvent::Up, toLogical({static_cast<float>(event.button.x), static_cast<float>(event.button.y)})};
    case SDL_MOUSEWHEEL: {
        const SDL_MouseWheelEvent& w = event.wheel;
        if (w.which == SDL_TOUCH_MOUSEID) return std::nullopt;
        // preciseY can hold fractions of a notch; the whole-number y stands in when it is zero.
        float notches = w.preciseY != 0.0f ? w.preciseY : static_cast<float>(w.y);
        if (w.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
        if (notches == 0.0f) return std::nullopt; // sideways only
        PointerEvent out{PointerEvent::Wheel, toLogical({static_cast<float>(w.mouseX), static_cast<float>(w.mouseY)})};
        out.wheel = notches;
        return out;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        const SDL_TouchFingerEvent& f = event.tfinger;
        if (f.touchId == SDL_MOUSE_TOUCHID) return std::nullopt;
        // In a 720 x 1280 window the fractions (0.5, 0.25) become the point (360, 320).
        const glm::vec2 at = toLogical({f.x * windowSize.x, f.y * windowSize.y});
        if (event.type == SDL_FINGERDOWN) {
            if (isDown()) return std::nullopt;
            finger_ = f.fingerId;
            return PointerEvent{PointerEvent::Down, at, 0.0f, true};
        }
        // Only the finger that claimed the pointer may move or release it.
        if (!finger_ || *finger_ != f.fingerId) return std::nullopt;
        if (event.type == SDL_FINGERUP) {
            finger_.reset();
            return PointerEvent{PointerEvent::Up, at, 0.0f, true};
        }
        return PointerEvent{PointerEvent::Move, at, 0.0f, true};
    }
    default: return std::nullopt;
    }
}

} // namespace tessavel
