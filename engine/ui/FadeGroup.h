#pragma once
// A fade group: its alpha multiplies the alpha of everything drawn below its object.
// `interactable` false makes buttons below it not react; `blocksInput` false makes the
// objects below it transparent to touches (the pointer hits what lies underneath).
// Nested groups multiply alphas; any group below which input is not blocked wins.

#include "engine/core/Component.h"

namespace tessavel {

class SceneObject;

class FadeGroup : public Component {
    TESSAVEL_COMPONENT(FadeGroup)
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksInput = true;
};

// The product of the alphas of the active, enabled fade groups on the object and its ancestors.
float fadeAlpha(const SceneObject& object);
// False when some active, enabled fade group on the object or an ancestor does not block input.
bool fadeBlocksInput(const SceneObject& object);
// False when some active, enabled fade group on the object or an ancestor is not interactable.
bool fadeInteractable(const SceneObject& object);

} // namespace tessavel
