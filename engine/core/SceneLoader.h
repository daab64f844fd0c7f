#pragma once
// The scene loader: builds a Scene from a scene file (assets/scenes/*.json).
//
// File format, every key:
//   {"name": "Game", "templates": {"Cell": OBJECT, ...}, "objects": [OBJECT | INSTANCES, ...]}
//   OBJECT:    {"name", "tag", "active", "rect": {"size", "pivot", "anchorMin", "anchorMax",
//               "position"}, "position", "rotation", "scale", "components": [{"type": T,
//               field: value, ..., "enabled": bool}], "children": [OBJECT | INSTANCES, ...]}
//   INSTANCES: {"use": template, "count": n, "start": first index, "grid": {"columns",
//               "origin", "step"}, "override": {"name", "tag", "active", "rect",
//               "position", "rotation", "scale"}}; "{i}" in the template's strings becomes
//               start + k and "{i0}" becomes k, for copy k.
//
// The loader is strict: an unknown key, component type, field, template or record field, a
// value of the wrong type, a reference that matches nothing, bad JSON or a missing "name"
// is an error, reported as "file:line:column: object path: what is wrong". It works in two
// passes: first every object and component is built (nothing is live, so no callback
// runs), then field values are converted and set, which resolves references to objects,
// components, templates and assets now that the whole tree exists. On any error no scene
// is returned and everything built so far is destroyed without a callback.
//
// Reference paths are those of ObjectPath.h, resolved against the scene being built, then
// against the objects that survive loads. Inside a template stored for run-time copies, a
// path may also start with a template's name to reach into that template's own tree.
// A missing asset is not an error: the field stays none and an information line is logged.
//
// With a file cache, a file built before from the tree kept for it is, when nothing of that
// build depended on more than the file (no property written, no reference into the objects
// that survive loads, no missing asset), copied from that first build (copyScene) instead of
// being built again: the same objects, components and fields, at a fraction of the cost.

#include "engine/core/Value.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace tessavel {

class Engine;
class Registry;
class Scene;

// Finds assets for the scene loader; the resource loader implements it and is attached to
// the engine as the service AssetResolver.
class AssetResolver {
public:
    virtual ~AssetResolver() = default;
    // The asset of that kind at a resource path ("block", "Sounds/click", "Level#5"), or null.
    virtual AssetPtr resolveAsset(AssetKind kind, std::string_view path) = 0;
};

// An AssetResolver made from a function (tests, adaptors).
class FunctionAssetResolver : public AssetResolver {
public:
    using Function = std::function<AssetPtr(AssetKind, std::string_view)>;
    explicit FunctionAssetResolver(Function f) : f_(std::move(f)) {}
    AssetPtr resolveAsset(AssetKind kind, std::string_view path) override { return f_ ? f_(kind, path) : nullptr; }

private:
    Function f_;
};

class JsonFileCache;
class JsonValue;

class SceneLoader {
public:
    // `assets` may be null (every asset reference is then left none); `survivors` is the
    // scene of objects that survive loads, searched after the new scene for references.
    explicit SceneLoader(const Registry& registry, AssetResolver* assets = nullptr, const Scene* survivors = nullptr);

    // Builds the scene in `file`; null with `error` set when anything is wrong. With a file
    // cache, a file unchanged since it was last parsed is built from the tree kept then.
    std::unique_ptr<Scene> loadFile(const std::filesystem::path& file, std::string& error) const;
    // Builds a scene from a text; `fileName` names it in errors. `parsedTree`, when given,
    // receives the parsed text (also when building fails on what it says).
    std::unique_ptr<Scene> loadText(std::string_view text, std::string_view fileName, std::string& error,
                                    std::shared_ptr<const JsonValue>* parsedTree = nullptr) const;
    // Where parsed scene files are kept between loads (not owned; null: none).
    void setFileCache(JsonFileCache* cache) { cache_ = cache; }

private:
    // `copyable` (when given) says whether a copy of the scene is what another build would give.
    std::unique_ptr<Scene> buildTree(const JsonValue& tree, std::string_view fileName, std::string& error,
                                     bool* copyable = nullptr) const;

    const Registry& registry_;
    AssetResolver* assets_;
    const Scene* survivors_;
    JsonFileCache* cache_ = nullptr;
};

// Reads `assetsDir`/scenes/scenes.json ({"scenes": ["home.json", ...]}) into the engine's
// scene list. Entries must be plain file names: one with '/', '\' or ".." is refused (logged
// at error level, and its number then fails to load) while the other numbers keep theirs.
// False, with an error line, when the list cannot be read at all (the list is then unchanged).
bool loadSceneList(Engine& engine, const std::filesystem::path& assetsDir);

// Makes the engine build scenes with a SceneLoader (assets through its AssetResolver
// service, when it has one) and registers the Binding record.
void installSceneLoader(Engine& engine);

// The set-up of scenes as data: the scene loader always, the scene list when `assetsDir` is set.
void setUpScenes(Engine& engine, const std::filesystem::path& assetsDir);

} // namespace tessavel
