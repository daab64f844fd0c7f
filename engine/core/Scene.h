#pragma once
// A scene: an ordered list of root objects plus a store of templates (object trees kept
// outside the hierarchy, copied by the game at run time). Built by the scene loader or by
// code, then handed to the Engine, which makes it live.

#include "engine/core/SceneObject.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tessavel {

class Engine;
class Registry;

class Scene {
public:
    explicit Scene(std::string name = "Scene") : name_(std::move(name)) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    // The number in the scene list, or -1 for a scene loaded from a file.
    int number() const { return number_; }
    void setNumber(int n) { number_ = n; }
    const std::string& file() const { return file_; }
    void setFile(std::string f) { file_ = std::move(f); }

    std::size_t rootCount() const { return roots_.size(); }
    SceneObject* root(std::size_t i) const { return i < roots_.size() ? roots_[i].get() : nullptr; }
    const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }
    SceneObject* addRoot(std::unique_ptr<SceneObject> object);
    SceneObject* createRoot(std::string name);
    // First root of that name, or null.
    SceneObject* findRoot(std::string_view name) const;

    // Templates: stored under a name, never live.
    SceneObject* addTemplate(std::string name, std::unique_ptr<SceneObject> object);
    SceneObject* findTemplate(std::string_view name) const;

    bool isLive() const { return live_; }
    bool isTemplateStore() const { return templateStore_; }
    Engine* engine() const { return engine_; }

private:
    friend class Engine;
    friend class SceneObject;
    friend std::unique_ptr<Scene> copyScene(const Scene& original, const Registry& registry);

    std::string name_;
    std::string file_;
    int number_ = -1;
    bool live_ = false;
    bool templateStore_ = false;
    Engine* engine_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> roots_;
    std::unique_ptr<Scene> templates_; // a scene that is never live
    std::map<std::string, SceneObject*, std::less<>> templateNames_;
};

} // namespace tessavel
