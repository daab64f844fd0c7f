#pragma once
// Weak references to scene objects and components.
//
// Every SceneObject and Component owns a LifeToken; a Handle shares the token's cell and
// reads as none (nullptr) once the thing it names has been destroyed. State that outlives
// a scene (static fields, the drive protocol, delayed calls) holds handles, never raw
// pointers, so it cannot reach freed memory.

#include <memory>
#include <type_traits>

namespace tessavel {

class SceneObject;
class Component;

namespace detail {
struct LifeCell {
    void* target = nullptr;
};
} // namespace detail

// Owned by the referent; clears the shared cell when the referent goes away. The cell is
// made when the first handle is taken: most objects and components of a screen never get
// one, and a screen is built on every visit. Like the objects it belongs to, a token is
// used on the engine's thread only.
class LifeToken {
public:
    explicit LifeToken(void* target) : target_(target) {}
    ~LifeToken() {
        if (cell_) cell_->target = nullptr;
    }
    LifeToken(const LifeToken&) = delete;
    LifeToken& operator=(const LifeToken&) = delete;
    const std::shared_ptr<detail::LifeCell>& cell() const {
        if (!cell_) cell_ = std::make_shared<detail::LifeCell>(detail::LifeCell{target_});
        return cell_;
    }

private:
    void* target_;
    mutable std::shared_ptr<detail::LifeCell> cell_;
};

// A handle to a SceneObject or to a Component (or a subclass of Component).
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) {
        if (target) cell_ = target->lifeToken().cell();
    }

    T* get() const {
        if (!cell_ || !cell_->target) return nullptr;
        // The cell stores the referent as its root type, so a subclass handle casts from there.
        if constexpr (std::is_same_v<T, SceneObject>) return static_cast<T*>(cell_->target);
        else return static_cast<T*>(static_cast<Component*>(cell_->target));
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Handle& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }
    void reset() { cell_.reset(); }

private:
    std::shared_ptr<detail::LifeCell> cell_;
};

using ObjectHandle = Handle<SceneObject>;
using ComponentHandle = Handle<Component>;

} // namespace tessavel
