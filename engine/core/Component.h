#pragma once
// Components: the behaviour attached to scene objects.
//
// Lifecycle, per component, in this order:
//   1. onCreate()     once, when its object is first active in the hierarchy of a live scene
//                     (at scene load, when added to such an object, or when an object that
//                     was inactive at load first becomes active).
//   2. onEnable()     right after onCreate, and each time the component becomes active and
//                     enabled again.
//   3. start()        once, before its first update(): in the next frame step.
//   4. update()       every frame while active and enabled.
//   5. lateUpdate()   every frame, after every update(), the delayed calls and the routines.
//   6. onDisable()    when it stops being active and enabled (also before onDestroy).
//   7. onDestroy()    when it or its object is destroyed (at the end of the frame).
// Within one phase objects are visited depth-first in sibling order, components in the
// order they were added. At scene load every object gets onCreate/onEnable (per component)
// in that order; the start() calls of the whole scene run in the next frame before any
// update(). A component added during a frame gets start() in the next frame, before its
// first update(). Components of an object inactive at load get no callback at all until the
// object first becomes active in the hierarchy.
//
// A frame step runs: clock, input delivery, start(), update(), delayed calls, routines,
// systems' after-update work (tweens), lateUpdate(), end-of-frame routines, deferred
// destroys and removals, and then a pending scene load.

#include "engine/core/Handle.h"
#include "engine/core/Registry.h"
#include "engine/core/Routine.h"

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace tessavel {

class SceneObject;
class Transform;
class Engine;
class Clock;
class Random;

class Component {
public:
    Component() = default;
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    virtual std::string_view typeName() const = 0;

    SceneObject& object() const { return *object_; }
    Transform& transform() const;
    bool hasObject() const { return object_ != nullptr; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // The engine of the object's scene (valid once attached to an object of a scene).
    Engine& engine() const;
    const Clock& clock() const;
    Random& random() const;

    // Delayed call of the registered no-argument operation `op` after `seconds` of scaled
    // time. Cancelled when this component is destroyed.
    void invoke(std::string_view op, double seconds);
    void cancelInvoke(std::string_view op);
    // Starts a routine under a name; its first step runs now.
    void startRoutine(std::string_view name, Routine routine);
    // Starts the registered routine of that name.
    bool startRoutine(std::string_view name);
    void stopRoutine(std::string_view name);
    void stopAllRoutines();

    // The same by member, for a component calling its own operations and routines: the name
    // is the one C registered the member under (an error line, and nothing done, when C
    // registers none), so a misspelling cannot compile. `startRoutine(&C::r, args...)`
    // starts C's routine r on this component with those arguments.
    template <class C>
    void invoke(void (C::*op)(), double seconds) {
        if (const std::string* name = registeredName<C>(op, "invoke")) invoke(*name, seconds);
    }
    template <class C>
    void cancelInvoke(void (C::*op)()) {
        if (const std::string* name = registeredName<C>(op, "cancelInvoke")) cancelInvoke(*name);
    }
    template <class C, class... P, class... A>
    void startRoutine(Routine (C::*routine)(P...), A&&... args) {
        static_assert(std::is_base_of_v<Component, C>, "a routine of a component");
        if (const std::string* name = registeredName<C>(routine, "startRoutine"))
            startRoutine(*name, (static_cast<C&>(*this).*routine)(std::forward<A>(args)...));
    }
    template <class C, class... P>
    void stopRoutine(Routine (C::*routine)(P...)) {
        if (const std::string* name = registeredName<C>(routine, "stopRoutine")) stopRoutine(*name);
    }

    const LifeToken& lifeToken() const { return life_; }

    // The name C registered `member` under, or null with an error line naming `use`.
    template <class C, class F>
    const std::string* registeredName(F member, std::string_view use) const;

private:
    const Registry& registry() const;

public:
    bool isStarted() const { return started_; }

protected:
    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

private:
    friend class SceneObject;
    friend class Engine;

    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool enabledCalled_ = false; // onEnable ran and onDisable has not since
    bool started_ = false;
    bool destroyed_ = false;
    bool pendingRemoval_ = false;
    LifeToken life_{static_cast<Component*>(this)};
};

// Declares a component's registration; define `void T::describe(TypeBuilder<T>&)` beside it.
#define TESSAVEL_COMPONENT(T)                                                  \
public:                                                                         \
    static constexpr std::string_view kTypeName = #T;                          \
    std::string_view typeName() const override { return kTypeName; }           \
    static void describe(::tessavel::TypeBuilder<T>& type);                    \
                                                                                \
private:

// Declares a record's registration (a plain struct registered for its fields).
#define TESSAVEL_RECORD(T)                                                     \
    static constexpr std::string_view kRecordName = #T;                        \
    static void describe(::tessavel::TypeBuilder<T>& type);

template <class T>
bool TypeTraits<Handle<T>, std::enable_if_t<std::is_base_of_v<Component, T>>>::fromValue(const Value& v, Handle<T>& out) {
    if (v.isNone()) { out = nullptr; return true; }
    if (auto p = v.as<ComponentHandle>()) {
        Component* c = p->get();
        if (!c) { out = nullptr; return true; }
        T* t = dynamic_cast<T*>(c);
        if (!t) return false;
        out = t;
        return true;
    }
    return false;
}

namespace detail {
// The TypeInfo of a record type, built once from its describe().
template <class T>
const TypeInfo& recordType() {
    static const TypeInfo info = [] {
        TypeInfo i;
        i.name = std::string(T::kRecordName);
        i.isRecord = true;
        TypeBuilder<T> b(i);
        T::describe(b);
        return i;
    }();
    return info;
}
void publishRecord(const TypeInfo& info);
} // namespace detail

template <class T>
Value TypeTraits<T, std::enable_if_t<std::is_class_v<T> && requires { T::kRecordName; }>>::toValue(const T& x) {
    ValueMap map;
    for (const FieldInfo& f : detail::recordType<T>().fields) map.emplace_back(f.name, f.get(&x));
    return map;
}

template <class T>
bool TypeTraits<T, std::enable_if_t<std::is_class_v<T> && requires { T::kRecordName; }>>::fromValue(const Value& v, T& out) {
    const ValueMap* map = v.as<ValueMap>();
    if (!map) return false;
    T result{};
    const TypeInfo& info = detail::recordType<T>();
    for (const auto& [name, value] : *map) {
        const FieldInfo* f = info.field(name);
        if (!f || !f->set(&result, value)) return false;
    }
    out = std::move(result);
    return true;
}

template <class T>
TypeBuilder<T>& TypeBuilder<T>::routine(std::string name, Routine (T::*fn)()) {
    OpInfo o;
    o.name = name;
    o.member = MemberKey::of(fn);
    o.isRoutine = true;
    o.call = [fn, name](Component& c, const Value&) -> Value {
        c.startRoutine(name, (static_cast<T&>(c).*fn)());
        return {};
    };
    info_.ops.push_back(std::move(o));
    return *this;
}

template <class C, class F>
const std::string* Component::registeredName(F member, std::string_view use) const {
    return registry().nameOf<C>(member, use);
}

template <class T>
void Registry::add() {
    static_assert(std::is_base_of_v<Component, T>, "Registry::add takes component types");
    auto info = std::make_unique<TypeInfo>();
    info->name = std::string(T::kTypeName);
    info->create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    TypeBuilder<T> builder(*info);
    T::describe(builder);
    types_[info->name] = std::move(info);
}

template <class T>
void Registry::addRecord() {
    detail::publishRecord(detail::recordType<T>());
}

} // namespace tessavel
