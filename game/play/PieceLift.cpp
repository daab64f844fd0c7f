/*
 * Keeps a piece's shadow and the board's landing lights in step with the piece while it is held.
 * Each lift() copies the piece's present transform to the shadow and relights the layer from
 * Compare's answer, so it has to run again after every move. settle() hides the shadow and sends
 * an empty list through the same lighting step.
 */
#include "game/play/PieceLift.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/play/ColliderCollision.h"
#include "game/play/Compare.h"

#include <algorithm>

namespace tessavel {

void PieceLift::describe(TypeBuilder<PieceLift>& type) {
    type.field("lights", &PieceLift::lights)
        .field("shadowSprite", &PieceLift::shadowSprite)
        .field("shadowSize", &PieceLift::shadowSize)
        .field("shadowOffset", &PieceLift::shadowOffset)
        .field("shadowColor", &PieceLift::shadowColor)
        .op("lift", &PieceLift::lift)
        .op("settle", &PieceLift::settle);
}

void PieceLift::lift() {
    if (SceneObject* s = shadow()) {
        s->setActive(true);
        s->transform().setPosition(transform().position() + shadowOffset);
        // Local values can be copied as they stand because the shadow and the piece share the slot
        // as parent.
        s->transform().setLocalScale(transform().localScale());
        s->transform().setLocalRotation(transform().localRotation());
    }
    const Compare* compare = object().getComponent<Compare>();
    light(compare ? compare->landingPlace() : std::vector<SceneObject*>{});
}

void PieceLift::settle() {
    // Reads the handle, not shadow(), so settling a piece that was never lifted makes no shadow.
    if (SceneObject* s = shadow_.get()) s->setActive(false);
    light({});
}

// Made at the first lift, as the slot's child just before the piece, so that it is drawn
// right under the piece wherever Drag moves the slot; kept (hidden) for the next lift.
SceneObject* PieceLift::shadow() {
    if (SceneObject* s = shadow_.get()) return s;
    SceneObject* slot = object().parent();
    // Without a shadow lift() still lights the landing cells.
    if (!slot || !shadowSprite) return nullptr;
    SceneObject* s = slot->createChild("Shadow");
    s->transform().enableRect();
    s->setSiblingIndex(object().siblingIndex());
    for (const ColliderCollision* cell : object().getComponentsInChildren<ColliderCollision>(true)) {
        SceneObject* part = s->createChild("Shadow" + cell->object().name());
        part->transform().enableRect();
        part->transform().setSize(glm::vec2(shadowSize));
        part->transform().setLocalPosition(cell->transform().localPosition());
        Image& image = part->addComponent<Image>();
        image.sprite = shadowSprite;
        image.color = shadowColor;
        image.raycastTarget = false;
    }
    shadow_ = ObjectHandle(s);
    return s;
}

void PieceLift::light(const std::vector<SceneObject*>& cells) {
    SceneObject* layer = lights.get();
    if (!layer) return;
    for (std::size_t i = 0; i < layer->childCount(); ++i) {
        // Matches by sibling index: board cells at indices 3 and 4 light children 3 and 4 and put
        // out the rest. An empty list matches nothing.
        const bool lit = std::any_of(cells.begin(), cells.end(), [i](const SceneObject* cell) { return cell->siblingIndex() == i; });
        SceneObject* light = layer->child(i);
        if (light->activeSelf() != lit) light->setActive(lit);
    }
}

} // namespace tessavel
