#include "game/play/ColliderCollision.h"

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "game/board/DiagramCreation.h"

namespace tessavel {

void ColliderCollision::describe(TypeBuilder<ColliderCollision>& type) {
    type.field("otherObj", &ColliderCollision::otherObj)
        .field("isReplaceable", &ColliderCollision::isReplaceable)
        .op("CheckNow", &ColliderCollision::CheckNow);
}

SceneObject* ColliderCollision::boardCellUnder() const {
    const glm::vec3 p = transform().position();
    BoxCollider* hit = pointQuery(engine(), glm::vec2(p.x, p.y), [](const BoxCollider& c) {
        const SceneObject* parent = c.object().parent();
        return parent && parent->getComponent<DiagramCreation>() != nullptr;
    });
    return hit ? &hit->object() : nullptr;
}

void ColliderCollision::CheckNow() {
    SceneObject* cell = boardCellUnder();
    if (cell && cell->compareTag("Empty")) {
        isReplaceable = true;
        otherObj = ObjectHandle(cell);
    } else {
        isReplaceable = false;
        otherObj = nullptr;
    }
}

} // namespace tessavel
