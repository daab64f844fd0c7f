#pragma once
// How a dragged piece shows that it is lifted and where it would land. Sits on each piece
// beside Drag and Compare; the piece's pointer relay calls lift() after every drag movement
// (after Drag has moved the piece) and settle() at the end of the drag.
//
// While lifted, a soft shadow (one `shadowSprite` image per cell, `shadowSize` across,
// joined into one shadow by the sprite's falloff) lies `shadowOffset` below the piece,
// drawn under it and over everything else, and the light cells of `lights` (child n - 1
// lies over board cell n) show the free cells that a drop would take now. Which cells those
// are is Compare::landingPlace(), the same probe as the drop, so the light never promises a
// drop that would be refused, and nothing is lit where the drop would fail. Nothing here
// changes the piece, its cells' tags or the drop.

#include "engine/assets/Sprite.h"
#include "engine/core/Component.h"
#include "engine/ui/Image.h"

#include <glm/vec3.hpp>

namespace tessavel {

class PieceLift : public Component {
    TESSAVEL_COMPONENT(PieceLift)
public:
    ObjectHandle lights;
    SpritePtr shadowSprite;
    float shadowSize = 112.0f;
    glm::vec3 shadowOffset{8.0f, -14.0f, 0.0f};
    Color shadowColor{0.08f, 0.1f, 0.22f, 0.32f};

    void lift();
    void settle();

private:
    SceneObject* shadow();
    void light(const std::vector<SceneObject*>& cells);

    ObjectHandle shadow_;
};

} // namespace tessavel
