#pragma once
// Frame time, scaled game time, real time and the frame count, all from process start.
// Only the frame step advances it (time is passed in), so headless runs are exact.

namespace tessavel {

class Clock {
public:
    // Advances one frame: `realDelta` seconds of real time, scaled by the time scale for game time.
    void advance(double realDelta) {
        unscaledDelta_ = realDelta;
        delta_ = realDelta * timeScale_;
        time_ += delta_;
        realTime_ += realDelta;
        ++frame_;
    }
    double time() const { return time_; }          // scaled game time
    double deltaTime() const { return delta_; }    // scaled time of the current frame
    double realTime() const { return realTime_; }
    double unscaledDeltaTime() const { return unscaledDelta_; }
    long long frameCount() const { return frame_; }
    double timeScale() const { return timeScale_; }
    void setTimeScale(double s) { timeScale_ = s < 0 ? 0 : s; }

private:
    double time_ = 0, delta_ = 0, realTime_ = 0, unscaledDelta_ = 0, timeScale_ = 1;
    long long frame_ = 0;
};

} // namespace tessavel
