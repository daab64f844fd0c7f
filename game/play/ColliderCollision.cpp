/*
 * Answers which board cell lies beneath one cell of a piece. CheckNow keeps its answer in
 * isReplaceable and otherObj, which do not follow later moves, so a caller runs it just before
 * reading them.
 */
#include "game/play/ColliderCollision.h"

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"

namespace tessavel {

ObjectHandle ColliderCollision::board;

void ColliderCollision::describe(TypeBuilder<ColliderCollision>& type) {
    type.field("otherObj", &ColliderCollision::otherObj)
        .field("isReplaceable", &ColliderCollision::isReplaceable)
        .op("CheckNow", &ColliderCollision::CheckNow)
        .staticField("board", &ColliderCollision::board);
}

SceneObject* ColliderCollision::boardCellUnder() const {
    const glm::vec3 p = transform().position();
    const SceneObject* onBoard = board.get();
    if (!onBoard) return nullptr;
    // The filter compares the direct parent, so a collider nested deeper under the board is passed
    // over.
    BoxCollider* hit = pointQuery(engine(), glm::vec2(p.x, p.y), [onBoard](const BoxCollider& c) {
        return c.object().parent() == onBoard;
    });
    return hit ? &hit->object() : nullptr;
}

void ColliderCollision::CheckNow() {
    SceneObject* cell = boardCellUnder();
    // A cell with another tag, such as "Full", ends like no cell at all: otherObj becomes null.
    if (cell && cell->compareTag("Empty")) {
        isReplaceable = true;
        otherObj = ObjectHandle(cell);
    } else {
        isReplaceable = false;
        otherObj = nullptr;
    }
}

} // namespace tessavel
