/*
 * Owns trees of objects as an ordered list of roots, and keeps templates in a second, nested scene
 * made on first use. Adding a root hands its ownership to the scene and returns a plain pointer
 * for further work.
 */
#include "engine/core/Scene.h"

namespace tessavel {

Scene::~Scene() { roots_.clear(); }

SceneObject* Scene::addRoot(std::unique_ptr<SceneObject> object) {
    SceneObject* raw = object.get();
    raw->parent_ = nullptr;
    roots_.push_back(std::move(object));
    raw->assignScene(this);
    if (live_ && raw->activeInHierarchy()) raw->propagateActivation(true);
    return raw;
}

SceneObject* Scene::createRoot(std::string name) { return addRoot(std::make_unique<SceneObject>(std::move(name))); }

SceneObject* Scene::findRoot(std::string_view name) const {
    for (const auto& r : roots_)
        if (r->name() == name) return r.get();
    return nullptr;
}

SceneObject* Scene::addTemplate(std::string name, std::unique_ptr<SceneObject> object) {
    if (!templates_) {
        templates_ = std::make_unique<Scene>(name_ + " templates");
        templates_->templateStore_ = true;
        templates_->engine_ = engine_;
    }
    SceneObject* raw = templates_->addRoot(std::move(object));
    // A second template of the same name takes over the map entry, while the earlier tree stays
    // among the store's roots.
    templateNames_[std::move(name)] = raw;
    return raw;
}

SceneObject* Scene::findTemplate(std::string_view name) const {
    auto it = templateNames_.find(name);
    return it == templateNames_.end() ? nullptr : it->second;
}

} // namespace tessavel
