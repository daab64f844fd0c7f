#pragma once
// Object paths: how scene files, the drive protocol and error messages name an object.
//
// A path is segments joined by '/', starting from a root object. A segment is a name (the
// first object of that name at that level) or "#i", the i-th object at that level counting
// from 0, inactive ones included ("Canvas/Diagram/#6"). pathOf answers the path that reads
// back to the same object: names where a name is unique among its siblings and is a plain
// name (not empty, no '/', not of the form "#digits"), "#i" otherwise.
//
// Against an Engine the root level is the live scene's roots, then the objects that survive
// loads; against a Scene it is that scene's roots (the scene loader resolves references in
// a scene that is not live yet).

#include <string>
#include <string_view>
#include <vector>

namespace tessavel {

class Engine;
class Scene;
class SceneObject;

// The object at `path`, or null when it matches nothing (also for an empty or malformed path).
SceneObject* resolvePath(const Engine& engine, std::string_view path);
SceneObject* resolvePath(const Scene& scene, std::string_view path);
// Resolves against an explicit list of root objects.
SceneObject* resolvePath(const std::vector<SceneObject*>& roots, std::string_view path);
// Resolves the rest of a path below `start` ("" gives `start` itself).
SceneObject* resolvePathBelow(SceneObject& start, std::string_view path);

// The path of `object` from its root level (the engine's roots for a live object, else the
// roots of its own scene), in the form that resolvePath reads back.
std::string pathOf(const SceneObject& object);

} // namespace tessavel
