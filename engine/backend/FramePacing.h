#pragma once
// How long the window's loop waits before its next step. While things change the loop
// steps once per display refresh; once nothing has been shown and no input has come for
// kSettleSeconds, it steps only when the engine has something scheduled (a delayed call, a
// routine's wait, a running animation: Engine::secondsUntilDue) and at least every
// kIdleSeconds, and any input wakes it at once. Game time stays real time throughout: a
// step after a longer wait advances by the time that passed, so a delay still ends when it
// is due, within a refresh.

#include <algorithm>

namespace tessavel {

class FramePacing {
public:
    static constexpr double kSettleSeconds = 0.5;
    static constexpr double kIdleSeconds = 0.1;

    // `frameSeconds`: one display refresh.
    explicit FramePacing(double frameSeconds) : frame_(frameSeconds) {}

    // After a step of `dt` seconds that took `spentSeconds` of work: `changed` when the frame
    // showed anything new or input came since the last step; `dueSeconds()` says what the
    // engine has of its next scheduled work (asked only once settled). Returns the seconds to
    // wait for input before the next step (0: step now).
    template <class Due>
    double afterStep(bool changed, double dt, double spentSeconds, Due&& dueSeconds) {
        quiet_ = changed ? 0 : quiet_ + dt;
        double interval = frame_;
        // Never sooner than a refresh: scheduled work due earlier waits for it, as before.
        if (idle()) interval = std::clamp(static_cast<double>(dueSeconds()), frame_, std::max(frame_, kIdleSeconds));
        return std::max(0.0, interval - spentSeconds);
    }

    // Whether the loop has settled into waiting for input or scheduled work.
    bool idle() const { return quiet_ + 1e-9 >= kSettleSeconds; }

private:
    double frame_;
    double quiet_ = 0;
};

} // namespace tessavel
