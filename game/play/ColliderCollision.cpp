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

void ColliderCollision::CheckNow() {
    glm::vec3 p = transform().position();
    BoxCollider* hit = pointQuery(engine(), glm::vec2(p.x, p.y), [](const BoxCollider& c) {
        const SceneObject* parent = c.object().parent();
        return parent && parent->getComponent<DiagramCreation>() != nullptr;
    });
    if (hit && hit->object().compareTag("Empty")) {
        isReplaceable = true;
        otherObj = ObjectHandle(&hit->object());
    } else {
        isReplaceable = false;
        otherObj = nullptr;
    }
}

} // namespace tessavel
