/*
 * Turns path text into an object by picking one segment per level, and turns an object back into
 * such text by climbing its parents. The resolvers differ in where the first level comes from and
 * then share the same downward walk. Both directions rely on parseIndex to tell an index from a
 * name, which keeps written paths readable by the resolvers.
 */
#include "engine/core/ObjectPath.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

#include <charconv>

namespace tessavel {

namespace {

// "#12" -> 12; false for anything that is not '#' followed by decimal digits only.
bool parseIndex(std::string_view segment, std::size_t& index) {
    if (segment.size() < 2 || segment[0] != '#') return false;
    const char* first = segment.data() + 1;
    const char* last = segment.data() + segment.size();
    for (const char* p = first; p < last; ++p)
        if (*p < '0' || *p > '9') return false;
    // Digits too large for size_t fail here, so such a segment is looked up as a name instead.
    auto [end, ec] = std::from_chars(first, last, index);
    return ec == std::errc() && end == last;
}

// One segment at a level given as `count` and `at(i)`.
template <class At>
SceneObject* pick(std::string_view segment, std::size_t count, At at) {
    if (segment.empty()) return nullptr;
    std::size_t index = 0;
    // An index out of range gives null without trying names, so an object really named "#3" cannot
    // be reached by that name.
    if (parseIndex(segment, index)) return index < count ? at(index) : nullptr;
    for (std::size_t i = 0; i < count; ++i) {
        SceneObject* o = at(i);
        if (o->name() == segment) return o;
    }
    return nullptr;
}

std::string_view firstSegment(std::string_view& rest) {
    std::size_t slash = rest.find('/');
    std::string_view segment = rest.substr(0, slash);
    // With no slash left, rest becomes empty; "A/" leaves the same empty rest, which is why
    // callers note the slash before calling this.
    rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
    return segment;
}

SceneObject* walkDown(SceneObject* current, std::string_view rest, bool hadSlash) {
    // A trailing slash or an empty segment ("A//B") matches nothing.
    while (current && (!rest.empty() || hadSlash)) {
        // For "A/" below a start object, the first round takes "A" and records the slash; rest is
        // now empty, yet the loop runs once more, and the empty segment makes pick return null.
        // Without the flag, "A/" would resolve like "A".
        hadSlash = rest.find('/') != std::string_view::npos;
        std::string_view segment = firstSegment(rest);
        SceneObject* parent = current;
        current = pick(segment, parent->childCount(), [parent](std::size_t i) { return parent->child(i); });
    }
    return current;
}

SceneObject* resolveFromLevel(std::string_view path, std::size_t count, const auto& at) {
    if (path.empty()) return nullptr;
    bool hadSlash = path.find('/') != std::string_view::npos;
    std::string_view rest = path;
    std::string_view segment = firstSegment(rest);
    return walkDown(pick(segment, count, at), rest, hadSlash);
}

bool isPlainName(const std::string& name) {
    std::size_t ignored = 0;
    // Uses the resolver's own index test: "#12" is refused, while "#" and "#x" count as plain
    // names because pick compares them as names too.
    return !name.empty() && name.find('/') == std::string::npos && !parseIndex(name, ignored);
}

} // namespace

SceneObject* resolvePath(const std::vector<SceneObject*>& roots, std::string_view path) {
    return resolveFromLevel(path, roots.size(), [&roots](std::size_t i) { return roots[i]; });
}

SceneObject* resolvePath(const Engine& engine, std::string_view path) { return resolvePath(engine.roots(), path); }

SceneObject* resolvePath(const Scene& scene, std::string_view path) {
    return resolveFromLevel(path, scene.rootCount(), [&scene](std::size_t i) { return scene.root(i); });
}

SceneObject* resolvePathBelow(SceneObject& start, std::string_view path) {
    if (path.empty()) return &start;
    // The path is not empty here, so the walk enters its loop without the flag.
    return walkDown(&start, path, false);
}

std::string pathOf(const SceneObject& object) {
    std::vector<std::string> segments;
    for (const SceneObject* o = &object; o; o = o->parent()) {
        std::vector<const SceneObject*> siblings;
        if (const SceneObject* p = o->parent()) {
            for (const auto& c : p->children()) siblings.push_back(c.get());
        } else {
            Scene* scene = o->scene();
            Engine* engine = o->engine();
            // For a live object, the current and persistent scenes' roots form one level, so the
            // index must be counted over the engine's joined list, the one resolvePath uses.
            if (engine && (scene == &engine->scene() || scene == &engine->persistentScene())) {
                for (SceneObject* r : engine->roots()) siblings.push_back(r);
            } else if (scene) {
                for (const auto& r : scene->roots()) siblings.push_back(r.get());
            } else {
                siblings.push_back(o);
            }
        }
        std::size_t index = 0;
        int sameName = 0;
        for (std::size_t i = 0; i < siblings.size(); ++i) {
            if (siblings[i] == o) index = i;
            if (siblings[i]->name() == o->name()) ++sameName;
        }
        // With siblings named A, B, A, the last one becomes "#2" and the middle one "B". The index
        // counts all siblings, not just those sharing the name.
        segments.push_back(sameName == 1 && isPlainName(o->name()) ? o->name() : "#" + std::to_string(index));
    }
    std::string path;
    // Segments were gathered from the object upwards, so they are joined in reverse.
    for (auto it = segments.rbegin(); it != segments.rend(); ++it) {
        if (!path.empty()) path += '/';
        path += *it;
    }
    return path;
}

} // namespace tessavel
