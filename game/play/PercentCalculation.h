#pragma once
// The quest's progress on the level-complete panel: before its first frame (when the
// panel first opens) it shows (solved levels, counting the one just finished) / 30 as a
// percentage with one decimal, e.g. "16.7%". On a level of the player's own picture it is
// that picture's progress over its own levels, and `caption` (if set) says so.

#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace tessavel {

class PercentCalculation : public Component {
    TESSAVEL_COMPONENT(PercentCalculation)
public:
    Handle<Text> percentage;
    Handle<Text> caption;
    float percent = 0.0f;

protected:
    void start() override;
};

// The label text for a percentage: one digit after the point, then "%".
std::string formatPercent(float percent);

} // namespace tessavel
