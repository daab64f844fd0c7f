#pragma once
// A scene object: name, tag, active flag, parent, ordered children, a transform (with an
// optional UI rect) and components. Objects own their children and components.
//
// Sibling order is drawing order: later siblings draw on top. An object lives in a Scene:
// the loaded scene, the engine's scene of objects that survive loads, or a scene's store
// of templates (which are never live: their components get no callbacks).
//
// Lifecycle callbacks (see Component.h for the order) run only for objects of a live scene.
// setActive and adding components call them at once; destroying an object or removing a
// component is deferred to the end of the frame (Engine::destroy).

#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tessavel {

class Component;
class Scene;
class Engine;

class SceneObject {
public:
    explicit SceneObject(std::string name = "Object");
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    // Runs enable/disable (and first-time create) callbacks for the subtree when its
    // activity in the hierarchy changes.
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    SceneObject* parent() const { return parent_; }
    std::size_t childCount() const { return children_.size(); }
    SceneObject* child(std::size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
    const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }
    // First child of that name, or null.
    SceneObject* findChild(std::string_view name) const;
    bool isDescendantOf(const SceneObject* ancestor) const;

    // Index among siblings (among the scene's roots for a root).
    std::size_t siblingIndex() const;
    void setSiblingIndex(std::size_t index);
    void setAsLastSibling();
    void setAsFirstSibling();

    // Moves this object under `parent` (null: a root of the same scene), as its last child.
    // keepWorld keeps the placement on screen; otherwise the local values stay as they are.
    void setParent(SceneObject* parent, bool keepWorld = true);
    // Room for that many children or components, for code that knows how many it will add.
    void reserveChildren(std::size_t n) { children_.reserve(n); }
    void reserveComponents(std::size_t n) { components_.reserve(n); }
    // Adopts a new child (used by the loader and by copies); returns it.
    SceneObject* addChild(std::unique_ptr<SceneObject> child);
    // Creates an empty child.
    SceneObject* createChild(std::string name);

    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }
    // Adds an already made component (from the registry); returns it.
    Component& attach(std::unique_ptr<Component> component);

    std::size_t componentCount() const { return components_.size(); }
    Component* component(std::size_t i) const { return i < components_.size() ? components_[i].get() : nullptr; }
    // First component whose registered type name is `typeName`, or null.
    Component* getComponent(std::string_view typeName) const;
    template <class T>
    T* getComponent() const;
    template <class T>
    std::vector<T*> getComponents() const;
    // Components of type T on this object and its descendants, in hierarchy order
    // (depth-first, sibling order); inactive descendants only when includeInactive.
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* getComponentInParent() const;

    // Visits this object and its descendants depth-first in sibling order.
    template <class F>
    void visit(F&& f, bool includeInactive = true) {
        if (!includeInactive && !active_) return;
        f(*this);
        for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->visit(f, includeInactive);
    }

    Scene* scene() const;
    Engine* engine() const;
    // Whether this object belongs to a live scene (callbacks run).
    bool isLive() const;
    bool isPendingDestroy() const { return pendingDestroy_; }

    const LifeToken& lifeToken() const { return life_; }
    ObjectHandle handle() { return ObjectHandle(this); }

    // Path from its root: names joined by '/' (see Engine::pathOf for the drive form).
    std::string debugPath() const;

private:
    friend class Scene;
    friend class Engine;
    friend class Component;

    void propagateActivation(bool nowActive);
    void assignScene(Scene* scene);
    std::unique_ptr<SceneObject> detach();

    std::string name_;
    std::string tag_ = "Untagged";
    bool active_ = true;
    bool pendingDestroy_ = false;
    long long madeInFrame_ = -1; // the frame a running game made it in (Engine::objectCounts)
    SceneObject* parent_ = nullptr;
    Scene* scene_ = nullptr; // the scene of the root, kept on every object
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Transform transform_{*this};
    LifeToken life_{this};
};

} // namespace tessavel

#include "engine/core/Component.h"

namespace tessavel {

template <class T>
T* SceneObject::getComponent() const {
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::getComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T>
std::vector<T*> SceneObject::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    const_cast<SceneObject*>(this)->visit(
        [&](SceneObject& o) {
            if (!includeInactive && !o.activeInHierarchy()) return;
            for (const auto& c : o.components_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        },
        true);
    return out;
}

template <class T>
T* SceneObject::getComponentInChildren(bool includeInactive) const {
    auto all = getComponentsInChildren<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
}

template <class T>
T* SceneObject::getComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (T* t = o->getComponent<T>()) return t;
    return nullptr;
}

} // namespace tessavel
