#pragma once
// On the game screen's "Listener" object: on the last level of a quest the panel offers
// Home instead of Next (run by the by-name message "lastLevel").

#include "engine/core/Component.h"

namespace tessavel {

class LastLevel : public Component {
    TESSAVEL_COMPONENT(LastLevel)
public:
    ObjectHandle nextButton;
    ObjectHandle homeButton;
    ObjectHandle restartButton;

    void lastLevel();
};

} // namespace tessavel
