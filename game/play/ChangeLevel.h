#pragma once
// The level badge of the game screen: before its first frame it shows the number of the
// level being played, sprite "levelNumber" + 1 of the sheet "Numbers" (sprite 1 is "1"),
// on its own object's image.

#include "engine/assets/Sprite.h"
#include "engine/core/Component.h"

#include <vector>

namespace tessavel {

class ChangeLevel : public Component {
    TESSAVEL_COMPONENT(ChangeLevel)
public:
    std::vector<SpritePtr> levelNumberSpriteSheet;
    int levelNumber = 0;

protected:
    void start() override;
};

} // namespace tessavel
