#pragma once
// The 2D point query: which box colliders contain a point of the screen plane.
//
// Only active, enabled colliders of live objects take part, visited in hierarchy order (the
// live scene's roots, then the objects that survive loads, depth-first in sibling order);
// the first one that contains the point is the answer. A query can be narrowed to the
// colliders on some objects (and below them) or to those a predicate accepts, so that a
// probe sees, say, board cells and never the pieces dragged over them.

#include <glm/vec2.hpp>

#include <functional>
#include <vector>

namespace tessavel {

class Engine;
class SceneObject;
class BoxCollider;

using ColliderFilter = std::function<bool(const BoxCollider&)>;

// The first collider containing the point, or null.
BoxCollider* pointQuery(const Engine& engine, glm::vec2 point, const ColliderFilter& accept = {});
// The same, among the colliders on `among` and their descendants only.
BoxCollider* pointQuery(const Engine& engine, glm::vec2 point, const std::vector<SceneObject*>& among);
// Every collider containing the point, in hierarchy order.
std::vector<BoxCollider*> pointQueryAll(const Engine& engine, glm::vec2 point, const ColliderFilter& accept = {});

} // namespace tessavel
