/*
 * Walks from an object up to its root and folds the active, enabled fade groups it meets into one
 * product or one yes-or-no answer, with nothing cached between calls.
 */
#include "engine/ui/FadeGroup.h"

#include "engine/core/SceneObject.h"

#include <algorithm>

namespace tessavel {

void FadeGroup::describe(TypeBuilder<FadeGroup>& type) {
    type.field("alpha", &FadeGroup::alpha)
        .field("interactable", &FadeGroup::interactable)
        .field("blocksInput", &FadeGroup::blocksInput);
}

namespace {
template <class F>
void forEachGroup(const SceneObject& object, F&& f) {
    for (const SceneObject* o = &object; o; o = o->parent())
        for (FadeGroup* g : o->getComponents<FadeGroup>())
            if (g->isActiveAndEnabled()) f(*g);
}
} // namespace

float fadeAlpha(const SceneObject& object) {
    float alpha = 1.0f;
    // Each alpha is clamped before it multiplies, so a group at 1.5 above one at 0.5 gives 0.5,
    // not 0.75.
    forEachGroup(object, [&](const FadeGroup& g) { alpha *= std::clamp(g.alpha, 0.0f, 1.0f); });
    return alpha;
}

bool fadeBlocksInput(const SceneObject& object) {
    bool blocks = true;
    // One group with the flag off settles the answer, wherever it sits.
    forEachGroup(object, [&](const FadeGroup& g) { blocks = blocks && g.blocksInput; });
    return blocks;
}

bool fadeInteractable(const SceneObject& object) {
    bool interactable = true;
    forEachGroup(object, [&](const FadeGroup& g) { interactable = interactable && g.interactable; });
    return interactable;
}

} // namespace tessavel
