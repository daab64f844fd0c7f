#pragma once
// The finished picture on the level-complete panel: before its first frame (when the panel
// first opens) it gives `picture` the level's own picture, whole, by the stored quest and
// level ("questType", "levelNumber"), so the player sees what they completed without the
// board's hurdles and seams while the hidden cells are still growing in behind the panel.
// A missing picture leaves the image without a sprite.

#include "engine/core/Component.h"
#include "engine/ui/Image.h"

namespace tessavel {

class FinishedPicture : public Component {
    TESSAVEL_COMPONENT(FinishedPicture)
public:
    Handle<Image> picture;

protected:
    void start() override;
};

} // namespace tessavel
