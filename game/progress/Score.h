#pragma once
// The quest screen: shows how many levels of each quest are solved and opens every quest.
// When created it marks quest 0 open, writes each quest's solved count into its label and
// then runs the unlocking pass over the quest tiles: every tile from 1 on is marked open in
// the store and its lock overlay (the tile's child 4) is hidden. The screen keeps no state;
// it shows the store as it is each time the scene loads.

#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace tessavel {

class Score : public Component {
    TESSAVEL_COMPONENT(Score)
public:
    Handle<Text> completedLevelsforCategory0, completedLevelsforCategory1, completedLevelsforCategory2,
        completedLevelsforCategory3, completedLevelsforCategory4, completedLevelsforCategory5,
        completedLevelsforCategory6, completedLevelsforCategory7, completedLevelsforCategory8,
        completedLevelsforCategory9;
    // Parent of the quest tiles; child i is the tile of quest i.
    ObjectHandle Quests_parent;

    // For tiles 1 and up: mark the quest open and hide the tile's lock overlay.
    void unlockQuests();

protected:
    void onCreate() override;

private:
    Text* label(int quest) const;
};

} // namespace tessavel
