#pragma once
// The level select screen's marks. Before its first frame it gives every level button of
// `levelList` (child i is level i) its background (unsolved, solved, or the quest's
// current level, from the sheet "Level"), its second mark and the level's picture as the
// thumbnail. The thirty pictures are decoded in parallel first, so a first visit does not
// wait for them one after another.
//
// The thumbnail lies inside the frame's window, over the background, so the background's
// own tick or current-level badge would be hidden under it: a button's child named "Badge",
// drawn after the thumbnail, shows that badge alone (sprite 10 or 11 of the sheet, none for
// an unsolved level). `title` shows the quest's name from `questNames` (by quest index).

#include "engine/assets/Sprite.h"
#include "engine/core/Component.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

namespace tessavel {

class Level : public Component {
    TESSAVEL_COMPONENT(Level)
public:
    ObjectHandle levelList;
    int solvedLevels = 0;
    int questType = 0;
    int totalLevel = 30;
    std::vector<SpritePtr> levelSpriteSheet;
    Handle<Text> title;
    std::vector<std::string> questNames;

    // Sets every button's marks and thumbnail from the store.
    void solvedLevelNumbers();

protected:
    void start() override;

private:
    SpritePtr levelSprite(int index) const;
};

} // namespace tessavel
