#include "engine/motion/Easing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tessavel {

namespace {

constexpr double kPi = std::numbers::pi;
// The overshoot of back: about 10% past the target for the out form.
constexpr double kBack = 1.70158;
// In-out back overshoots by the same 10% on each side with this larger constant.
constexpr double kBackInOut = kBack * 1.525;
// The period of elastic's ringing, as a share of the curve; in-out rings slower.
constexpr double kElasticPeriod = 0.3;
constexpr double kElasticPeriodInOut = 0.3 * 1.5;

enum class Family { Quad, Cubic, Quart, Quint, Sine, Expo, Circ, Back, Elastic, Bounce };

double bounceOut(double t) {
    constexpr double n = 7.5625, d = 2.75;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5 / d;
        return n * t * t + 0.75;
    }
    if (t < 2.5 / d) {
        t -= 2.25 / d;
        return n * t * t + 0.9375;
    }
    t -= 2.625 / d;
    return n * t * t + 0.984375;
}

// The in form of each family on [0, 1]; `inOut` picks the in-out variant's constants.
double easeIn(Family family, double t, bool inOut) {
    switch (family) {
    case Family::Quad: return t * t;
    case Family::Cubic: return t * t * t;
    case Family::Quart: return t * t * t * t;
    case Family::Quint: return t * t * t * t * t;
    case Family::Sine: return 1 - std::cos(t * kPi / 2);
    case Family::Expo: return t <= 0 ? 0 : std::pow(2.0, 10 * (t - 1));
    case Family::Circ: return 1 - std::sqrt(std::max(0.0, 1 - t * t));
    case Family::Back: {
        const double s = inOut ? kBackInOut : kBack;
        return t * t * ((s + 1) * t - s);
    }
    case Family::Elastic: {
        if (t <= 0) return 0;
        if (t >= 1) return 1;
        const double p = inOut ? kElasticPeriodInOut : kElasticPeriod;
        const double s = p / 4;
        return -std::pow(2.0, 10 * (t - 1)) * std::sin((t - 1 - s) * 2 * kPi / p);
    }
    case Family::Bounce: return 1 - bounceOut(1 - t);
    }
    return t;
}

} // namespace

float ease(Ease type, float progress) {
    if (!(progress > 0.0f)) return 0.0f; // also NaN
    if (progress >= 1.0f) return 1.0f;
    if (type == Ease::Linear) return progress;
    const int index = static_cast<int>(type) - 1;
    if (index < 0 || index >= kEaseCount - 1) return progress;
    const auto family = static_cast<Family>(index / 3);
    const int form = index % 3; // 0 in, 1 out, 2 in-out
    const double t = progress;
    double v;
    if (form == 0) {
        v = easeIn(family, t, false);
    } else if (form == 1) {
        v = 1 - easeIn(family, 1 - t, false);
    } else {
        v = t < 0.5 ? easeIn(family, 2 * t, true) / 2 : 1 - easeIn(family, 2 - 2 * t, true) / 2;
    }
    return static_cast<float>(v);
}

std::optional<Ease> easeByName(std::string_view name) {
    const auto& names = EnumNames<Ease>::names();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<Ease>(i);
    return std::nullopt;
}

const char* easeName(Ease type) {
    const auto& names = EnumNames<Ease>::names();
    const auto i = static_cast<std::size_t>(type);
    return i < names.size() ? names[i].c_str() : "linear";
}

} // namespace tessavel
