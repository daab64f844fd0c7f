#include "engine/backend/FramePacing.h"

#include <algorithm>

namespace tessavel {

double FramePacing::afterStep(bool changed, double dt, double spentSeconds, double dueSeconds) {
    quiet_ = changed ? 0 : quiet_ + dt;
    double interval = frame_;
    // Never sooner than a refresh: scheduled work due earlier waits for it, as before.
    if (idle()) interval = std::clamp(dueSeconds, frame_, std::max(frame_, kIdleSeconds));
    return std::max(0.0, interval - spentSeconds);
}

} // namespace tessavel
