/*
 * Keeps a tree of objects consistent while it is edited: each object is owned by one list, its
 * parent's children or the scene's roots, and holds plain back pointers to that parent and scene.
 * Moves take the owning pointer out of one list and put it in another, then rewrite the scene
 * pointer through the whole subtree. Activity is derived by walking up the parents, and an edit
 * that changes it in a live scene ends in one recursive pass that runs the components' callbacks.
 * Links and scene must be in place before that pass, because callbacks may query the tree.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

#include <algorithm>

namespace tessavel {

SceneObject::SceneObject(std::string name) : name_(std::move(name)) {}

// Children and components go first so that their handles read as none before ours.
SceneObject::~SceneObject() {
    // Members are destroyed in reverse order of declaration, so without these calls life_,
    // declared last, would end before the children and components.
    children_.clear();
    components_.clear();
}

bool SceneObject::activeInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

Scene* SceneObject::scene() const { return scene_; }
Engine* SceneObject::engine() const { return scene_ ? scene_->engine() : nullptr; }
bool SceneObject::isLive() const { return scene_ && scene_->isLive(); }

void SceneObject::setActive(bool active) {
    if (active_ == active) return;
    // Compared before and after because an inactive ancestor masks the flag: under one,
    // setActive(true) gives false both times and no callback runs.
    bool was = activeInHierarchy();
    active_ = active;
    bool now = activeInHierarchy();
    if (was != now && isLive()) propagateActivation(now);
}

// Runs the callbacks for a subtree whose activity in the hierarchy just changed. Children
// that are inactive themselves saw no change and are skipped with their subtrees.
void SceneObject::propagateActivation(bool nowActive) {
    // Indexed, with the size read again each turn, because a callback may attach components and
    // reallocate the vector. One added that way has its flags set by attach, so reaching it here
    // does not call it twice.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (nowActive) {
            if (!c->created_) {
                c->created_ = true;
                c->onCreate();
            }
            // Checked again after onCreate, which may have disabled the component or deactivated
            // the object. The flag is set before the call, so a nested pass does not repeat it.
            if (c->enabled_ && !c->enabledCalled_ && activeInHierarchy()) {
                c->enabledCalled_ = true;
                c->onEnable();
            }
        } else if (c->enabledCalled_) {
            c->enabledCalled_ = false;
            c->onDisable();
        }
    }
    for (std::size_t i = 0; i < children_.size(); ++i) {
        SceneObject* child = children_[i].get();
        if (child->active_) child->propagateActivation(nowActive);
    }
}

SceneObject* SceneObject::findChild(std::string_view name) const {
    for (const auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

bool SceneObject::isDescendantOf(const SceneObject* ancestor) const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (o == ancestor) return true;
    return false;
}

std::size_t SceneObject::siblingIndex() const {
    const auto* list = parent_ ? &parent_->children_ : (scene_ ? &scene_->roots_ : nullptr);
    if (!list) return 0;
    for (std::size_t i = 0; i < list->size(); ++i)
        if ((*list)[i].get() == this) return i;
    return 0;
}

void SceneObject::setSiblingIndex(std::size_t index) {
    auto* list = parent_ ? &parent_->children_ : (scene_ ? &scene_->roots_ : nullptr);
    if (!list || list->empty()) return;
    std::size_t from = siblingIndex();
    // The clamp lets SIZE_MAX mean last. The index is the final position, counted after removal:
    // moving A to 2 in A B C D leaves B C D, then gives B C A D.
    index = std::min(index, list->size() - 1);
    if (from == index) return;
    auto self = std::move((*list)[from]);
    list->erase(list->begin() + static_cast<std::ptrdiff_t>(from));
    list->insert(list->begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
}

void SceneObject::setAsLastSibling() { setSiblingIndex(SIZE_MAX); }
void SceneObject::setAsFirstSibling() { setSiblingIndex(0); }

// Hands ownership to the caller, so dropping the result destroys the object; null when no list
// holds it. scene_ keeps its old value until assignScene.
std::unique_ptr<SceneObject> SceneObject::detach() {
    auto* list = parent_ ? &parent_->children_ : (scene_ ? &scene_->roots_ : nullptr);
    std::unique_ptr<SceneObject> self;
    if (list) {
        for (std::size_t i = 0; i < list->size(); ++i) {
            if ((*list)[i].get() == this) {
                self = std::move((*list)[i]);
                list->erase(list->begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
        }
    }
    parent_ = nullptr;
    return self;
}

void SceneObject::setParent(SceneObject* parent, bool keepWorld) {
    // Only a non-null parent returns early: a root given null goes on and becomes the last root.
    if (parent == parent_ && parent) return;
    if (parent && parent->isDescendantOf(this)) return; // would make a cycle
    Scene* targetScene = parent ? parent->scene_ : scene_;
    bool was = isLive() && activeInHierarchy();
    // Read before detach, while the old parent link still stands.
    glm::mat4 world = transform_.localToWorld();
    std::unique_ptr<SceneObject> self = detach();
    if (!self) return; // not owned by anything we know: nothing to move
    SceneObject* raw = self.get();
    if (parent) {
        raw->parent_ = parent;
        parent->children_.push_back(std::move(self));
    } else if (targetScene) {
        targetScene->roots_.push_back(std::move(self));
    }
    raw->assignScene(targetScene);
    // Placement is restored before the callbacks, so they see the final transform. A move between
    // two active parents in live scenes runs none.
    if (keepWorld) raw->transform_.setWorldMatrix(world);
    bool now = raw->isLive() && raw->activeInHierarchy();
    if (was != now) raw->propagateActivation(now);
}

SceneObject* SceneObject::addChild(std::unique_ptr<SceneObject> child) {
    SceneObject* raw = child.get();
    raw->parent_ = this;
    children_.push_back(std::move(child));
    raw->assignScene(scene_);
    if (raw->isLive() && raw->activeInHierarchy()) raw->propagateActivation(true);
    return raw;
}

SceneObject* SceneObject::createChild(std::string name) {
    auto child = std::make_unique<SceneObject>(std::move(name));
    if (Engine* e = engine()) e->countMade(*child);
    return addChild(std::move(child));
}

Component& SceneObject::attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.object_ = this;
    components_.push_back(std::move(component));
    // On an inactive or non-live object nothing runs here; propagateActivation makes the first
    // onCreate call later.
    if (isLive() && activeInHierarchy()) {
        c.created_ = true;
        c.onCreate();
        if (c.enabled_ && !c.enabledCalled_ && c.object_->activeInHierarchy()) {
            c.enabledCalled_ = true;
            c.onEnable();
        }
    }
    return c;
}

Component* SceneObject::getComponent(std::string_view typeName) const {
    for (const auto& c : components_)
        if (c->typeName() == typeName) return c.get();
    return nullptr;
}

std::string SceneObject::debugPath() const {
    std::string path = name_;
    for (const SceneObject* o = parent_; o; o = o->parent_) path = o->name_ + "/" + path;
    return path;
}

void SceneObject::assignScene(Scene* scene) {
    visit([scene](SceneObject& o) { o.scene_ = scene; });
}

} // namespace tessavel
