#pragma once
// Easing curves: how a tween's progress (0 to 1 in time) becomes progress in value.
//
// The standard set: linear, and quad, cubic, quart, quint, sine, expo, circ, back, elastic
// and bounce, each in its in, out and in-out form. Scenes and code choose them by name,
// "linear" or "ease" + form + family: "easeInQuad", "easeOutExpo", "easeInOutBack".
//
// Every curve gives exactly 0 at 0 and 1 at 1 (progress outside 0 to 1 is clamped first).
// Out forms mirror the in forms (out(t) = 1 - in(1 - t)); in-out forms run the in form at
// double speed for the first half and its mirror for the second, so they are symmetric:
// f(1 - t) = 1 - f(t). Back overshoots (about -10% and 110% for in-out back); elastic
// rings; bounce bounces.

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Value.h"

namespace tessavel {

enum class Ease {
    Linear,
    EaseInQuad, EaseOutQuad, EaseInOutQuad,
    EaseInCubic, EaseOutCubic, EaseInOutCubic,
    EaseInQuart, EaseOutQuart, EaseInOutQuart,
    EaseInQuint, EaseOutQuint, EaseInOutQuint,
    EaseInSine, EaseOutSine, EaseInOutSine,
    EaseInExpo, EaseOutExpo, EaseInOutExpo,
    EaseInCirc, EaseOutCirc, EaseInOutCirc,
    EaseInBack, EaseOutBack, EaseInOutBack,
    EaseInElastic, EaseOutElastic, EaseInOutElastic,
    EaseInBounce, EaseOutBounce, EaseInOutBounce,
};
inline constexpr int kEaseCount = static_cast<int>(Ease::EaseInOutBounce) + 1;

// The ease a tween gets when none is given.
inline constexpr Ease kDefaultEase = Ease::EaseOutExpo;

// The eased progress for progress t.
float ease(Ease type, float t);
// The ease of that name ("easeInOutBack"), or none.
std::optional<Ease> easeByName(std::string_view name);
// Its name.
const char* easeName(Ease type);

} // namespace tessavel

TESSAVEL_ENUM_NAMES(tessavel::Ease, "linear", "easeInQuad", "easeOutQuad", "easeInOutQuad", "easeInCubic", "easeOutCubic",
                    "easeInOutCubic", "easeInQuart", "easeOutQuart", "easeInOutQuart", "easeInQuint", "easeOutQuint",
                    "easeInOutQuint", "easeInSine", "easeOutSine", "easeInOutSine", "easeInExpo", "easeOutExpo",
                    "easeInOutExpo", "easeInCirc", "easeOutCirc", "easeInOutCirc", "easeInBack", "easeOutBack",
                    "easeInOutBack", "easeInElastic", "easeOutElastic", "easeInOutElastic", "easeInBounce",
                    "easeOutBounce", "easeInOutBounce");
