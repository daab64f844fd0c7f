/*
 * Finds colliders under a point by walking the scene depth first from the roots, an object's own
 * colliders before its children's. The queries share that walk and differ in what their test
 * returns: true ends it at the first accepted hit, false carries on to collect them all.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"

namespace tessavel {

namespace {
// Visits active, enabled colliders under `object` in hierarchy order until `f` says stop.
template <class F>
bool visitColliders(SceneObject& object, F& f) {
    // An inactive object cuts off its whole subtree, so checking each object's own flag on the way
    // down is enough.
    if (!object.activeSelf()) return false;
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        Component* c = object.component(i);
        // The type name is checked before the cast, as component() gives only the base type.
        if (c->typeName() == BoxCollider::kTypeName && c->enabled() && f(*static_cast<BoxCollider*>(c))) return true;
    }
    for (std::size_t i = 0; i < object.childCount(); ++i)
        if (visitColliders(*object.child(i), f)) return true;
    return false;
}
} // namespace

BoxCollider* pointQuery(const Engine& engine, glm::vec2 point, const ColliderFilter& accept) {
    BoxCollider* found = nullptr;
    auto test = [&](BoxCollider& c) {
        // The filter is asked only about colliders that contain the point; an empty one accepts
        // them all.
        if (!c.containsPoint(point) || (accept && !accept(c))) return false;
        found = &c;
        return true;
    };
    for (SceneObject* root : engine.roots())
        if (visitColliders(*root, test)) break;
    return found;
}

// Accepts colliders on the listed objects or their descendants. Hierarchy order picks the hit, not
// list order; null entries are skipped, and an empty list finds nothing.
BoxCollider* pointQuery(const Engine& engine, glm::vec2 point, const std::vector<SceneObject*>& among) {
    return pointQuery(engine, point, [&among](const BoxCollider& c) {
        for (const SceneObject* o : among)
            if (o && (&c.object() == o || c.object().isDescendantOf(o))) return true;
        return false;
    });
}

std::vector<BoxCollider*> pointQueryAll(const Engine& engine, glm::vec2 point, const ColliderFilter& accept) {
    std::vector<BoxCollider*> out;
    auto test = [&](BoxCollider& c) {
        if (c.containsPoint(point) && (!accept || accept(c))) out.push_back(&c);
        return false;
    };
    for (SceneObject* root : engine.roots()) visitColliders(*root, test);
    return out;
}

} // namespace tessavel
