#pragma once
// The registry: what every component type (and record type) declares about itself.
//
// A component class declares its registration with TESSAVEL_COMPONENT(Name) inside the class
// and defines `void Name::describe(TypeBuilder<Name>& type)` next to it, listing:
//   - fields:      type.field("next", &DiagramCreation::next)
//   - properties:  type.property("volume", &SoundsManager::volume, &SoundsManager::setVolume)
//   - operations:  type.op("compare", &Compare::compare)          (no argument)
//                  type.op("PlaySFX1", &SoundsManager::PlaySFX1)  (one argument; overloads by argument)
//   - routines:    type.routine("ImageComplete", &Compare::ImageComplete)
//                  type.namedRoutine("TweenPosition", &UIElementTweener::TweenPosition)
//                                   (one the component starts itself with arguments: named, not callable)
//   - statics:     type.staticField("isdragging", &Drag::isdragging)
//                  type.staticProperty("Hints", &ChangeScene::getHints, &ChangeScene::setHints)
// Each engine folder and game folder has one function that adds its types to a Registry
// (registerUiTypes(registry), registerBoardTypes(registry), ...): no self-registration.
// The scene loader, delayed calls, messages, the drive protocol and object copies all use
// this table. Code that calls its own operations names them by member, not by text
// (`invoke(&Compare::moveNextLevel, 0.01)`): nameOf() finds the registered name of a member,
// so a misspelt operation does not compile and an unregistered one is an error line.

#include "engine/core/Value.h"

#include <functional>
#include <map>
#include <typeinfo>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tessavel {

class Component;
class Routine;

// What a copy of an object tree maps: the copy of each object and component of the copied
// tree (null for one outside it, which a copied reference keeps pointing at).
class ReferenceMap {
public:
    virtual ~ReferenceMap() = default;
    virtual SceneObject* copyOf(const SceneObject* original) const = 0;
    virtual Component* copyOf(const Component* original) const = 0;
    // Replaces every reference inside `value` that has a copy by its copy.
    virtual void remap(Value& value) const = 0;
};

// Copies a field value of a type that holds references, pointing them into the copy
// (`available` for the types it knows: handles, templates, values, lists of those; others
// go through Value, see FieldInfo::copyRemapped).
template <class F, class Enable = void>
struct RemappedCopy {
    static constexpr bool available = false;
};
template <class T>
struct RemappedCopy<Handle<T>> {
    static constexpr bool available = true;
    static void copy(const Handle<T>& from, Handle<T>& to, const ReferenceMap& map) {
        T* original = from.get();
        if constexpr (std::is_same_v<T, SceneObject>) {
            SceneObject* made = original ? map.copyOf(original) : nullptr;
            to = made ? Handle<T>(made) : from;
        } else {
            // A component's copy is made from its own registered type, so it is a T as well.
            Component* made = original ? map.copyOf(static_cast<const Component*>(original)) : nullptr;
            to = made ? Handle<T>(static_cast<T*>(made)) : from;
        }
    }
};
template <>
struct RemappedCopy<Template> {
    static constexpr bool available = true;
    static void copy(const Template& from, Template& to, const ReferenceMap& map);
};
template <>
struct RemappedCopy<Value> {
    static constexpr bool available = true;
    static void copy(const Value& from, Value& to, const ReferenceMap& map) {
        to = from;
        map.remap(to);
    }
};
template <class T>
struct RemappedCopy<std::vector<T>> {
    static constexpr bool available = RemappedCopy<T>::available;
    static void copy(const std::vector<T>& from, std::vector<T>& to, const ReferenceMap& map) {
        to.resize(from.size());
        for (std::size_t i = 0; i < from.size(); ++i) RemappedCopy<T>::copy(from[i], to[i], map);
    }
};

// `get` and `set` take the Component (as a Component* converted to void*) for component
// fields, and the record itself for record fields.
struct FieldInfo {
    std::string name;
    FieldType type;
    bool isProperty = false; // a property's write does more than store the value
    std::function<Value(const void*)> get;
    // Returns false when the value does not convert to the field's type.
    std::function<bool(void*, const Value&)> set;
    // Copies the field from one object to another of the type as it is, for a field that
    // can hold no reference to an object, component or template (so copies of a tree need
    // not remap it); null for properties and for fields that may hold references.
    std::function<void(const void* from, void* to)> copy;
    // The same for a field that holds references (RemappedCopy), pointing them into the
    // copy; null for properties and where the field goes through `get`, a remap and `set`.
    std::function<void(const void* from, void* to, const ReferenceMap& map)> copyRemapped;
};

// Whether a value of this type can hold a reference to an object, component or template
// (records and values of any type count as able to).
bool mayHoldReferences(const FieldType& type);

// Which member function an operation was registered from, so its name can be found from
// the member: the member pointer's type and a test of equality with another of that type.
struct MemberKey {
    const std::type_info* type = nullptr;
    std::function<bool(const void*)> equals;

    template <class F>
    static MemberKey of(F member) {
        return {&typeid(F), [member](const void* other) { return *static_cast<const F*>(other) == member; }};
    }
    template <class F>
    bool is(F member) const {
        return type && *type == typeid(F) && equals(&member);
    }
};

struct OpInfo {
    std::string name;
    MemberKey member;
    bool hasArg = false;
    FieldType argType;
    bool isRoutine = false;
    bool hasResult = false;
    // Calls the operation on the component. For routines, starts the routine by name.
    std::function<Value(Component&, const Value&)> call;
};

struct StaticInfo {
    std::string name;
    FieldType type;
    std::function<Value()> get;
    std::function<bool(const Value&)> set;
    // Puts a static field back to the value it had when first registered in this process
    // (none for static properties, which stand for state kept elsewhere).
    std::function<void()> reset;
};

class TypeInfo {
public:
    std::string name;
    bool isRecord = false;
    std::function<std::unique_ptr<Component>()> create; // components only
    std::vector<FieldInfo> fields;
    std::vector<OpInfo> ops;
    std::vector<StaticInfo> statics;
    // Routines started with arguments by the component itself: their names, for stopping
    // them and for the typed forms; they are not callable by name.
    std::vector<std::pair<std::string, MemberKey>> namedRoutines;

    // The registered name of an operation or routine member of this type, or null.
    template <class F>
    const std::string* nameOf(F member) const {
        for (const OpInfo& o : ops)
            if (o.member.is(member)) return &o.name;
        for (const auto& [name, key] : namedRoutines)
            if (key.is(member)) return &name;
        return nullptr;
    }

    const FieldInfo* field(std::string_view n) const;
    const StaticInfo* staticField(std::string_view n) const;
    // Every operation of that name (overloads differ by argument).
    std::vector<const OpInfo*> opsNamed(std::string_view n) const;
    // The no-argument operation of that name, if any.
    const OpInfo* noArgOp(std::string_view n) const;
};

template <class T>
class TypeBuilder;

// Records (plain structs registered for their fields): TweenProperties and the like.
template <class T>
struct TypeTraits<T, std::enable_if_t<std::is_class_v<T> && requires { T::kRecordName; }>> {
    static FieldType type() {
        FieldType t{Kind::Record};
        t.recordType = std::string(T::kRecordName);
        return t;
    }
    static Value toValue(const T& x);
    static bool fromValue(const Value& v, T& out);
};

class Registry {
public:
    Registry() = default;
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;

    // Adds component type T; T must declare TESSAVEL_COMPONENT(T) and define describe().
    template <class T>
    void add();
    // Adds record type T (a plain struct with kRecordName and describe(TypeBuilder<T>&)).
    template <class T>
    void addRecord();

    const TypeInfo* find(std::string_view name) const;
    // The name component type C registered `member` under; null (with an error line naming
    // the type and `use`) when C registers no such operation or routine.
    template <class C, class F>
    const std::string* nameOf(F member, std::string_view use) const {
        const TypeInfo* info = find(C::kTypeName);
        const std::string* name = info ? info->nameOf(member) : nullptr;
        if (!name) reportUnregistered(C::kTypeName, use);
        return name;
    }
    std::vector<const TypeInfo*> types() const;
    std::unique_ptr<Component> create(std::string_view name) const;
    // Puts every registered static field back to its first value, as a fresh process has it
    // (tests run one game after another in one process).
    void resetStatics() const;

    // The registry records are described through when they convert to and from values.
    static const TypeInfo* recordInfo(std::string_view name);

private:
    static void reportUnregistered(std::string_view type, std::string_view use);
    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> types_;
};

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    // `member` may be a member of a base class of T.
    template <class F, class B>
    TypeBuilder& field(std::string name, F B::*member) {
        static_assert(std::is_base_of_v<B, T>, "field of another class");
        FieldInfo f;
        f.name = std::move(name);
        f.type = TypeTraits<F>::type();
        f.get = [member](const void* self) { return TypeTraits<F>::toValue(self_(self)->*member); };
        f.set = [member](void* self, const Value& v) { return TypeTraits<F>::fromValue(v, self_(self)->*member); };
        if constexpr (std::is_copy_assignable_v<F>)
            if (!mayHoldReferences(f.type)) f.copy = [member](const void* from, void* to) { self_(to)->*member = self_(from)->*member; };
        if constexpr (RemappedCopy<F>::available)
            if (!f.copy)
                f.copyRemapped = [member](const void* from, void* to, const ReferenceMap& map) {
                    RemappedCopy<F>::copy(self_(from)->*member, self_(to)->*member, map);
                };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    template <class F, class G, class S>
    TypeBuilder& property(std::string name, G getter, S setter) {
        FieldInfo f;
        f.name = std::move(name);
        f.type = TypeTraits<F>::type();
        f.isProperty = true;
        f.get = [getter](const void* self) { return TypeTraits<F>::toValue(std::invoke(getter, *self_(self))); };
        f.set = [setter](void* self, const Value& v) {
            F x{};
            if (!TypeTraits<F>::fromValue(v, x)) return false;
            std::invoke(setter, *self_(self), x);
            return true;
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // Operation without argument, with or without a result.
    template <class R, class B>
    TypeBuilder& op(std::string name, R (B::*fn)()) {
        static_assert(std::is_base_of_v<B, T>, "operation of another class");
        OpInfo o;
        o.name = std::move(name);
        o.member = MemberKey::of(fn);
        o.hasResult = !std::is_void_v<R>;
        o.call = [fn](Component& c, const Value&) -> Value {
            if constexpr (std::is_void_v<R>) { (static_cast<T&>(c).*fn)(); return {}; }
            else return TypeTraits<std::decay_t<R>>::toValue((static_cast<T&>(c).*fn)());
        };
        info_.ops.push_back(std::move(o));
        return *this;
    }

    // Operation with one argument (int, float, bool, text, object, component or asset).
    template <class R, class A, class B>
    TypeBuilder& op(std::string name, R (B::*fn)(A)) {
        static_assert(std::is_base_of_v<B, T>, "operation of another class");
        using Arg = std::decay_t<A>;
        OpInfo o;
        o.name = std::move(name);
        o.member = MemberKey::of(fn);
        o.hasArg = true;
        o.argType = TypeTraits<Arg>::type();
        o.hasResult = !std::is_void_v<R>;
        o.call = [fn](Component& c, const Value& v) -> Value {
            Arg a{};
            TypeTraits<Arg>::fromValue(v, a);
            if constexpr (std::is_void_v<R>) { (static_cast<T&>(c).*fn)(a); return {}; }
            else return TypeTraits<std::decay_t<R>>::toValue((static_cast<T&>(c).*fn)(a));
        };
        info_.ops.push_back(std::move(o));
        return *this;
    }

    // A routine: a member coroutine returning Routine; calling it by name starts it.
    TypeBuilder& routine(std::string name, Routine (T::*fn)());
    // A routine with arguments, which only the component starts: named, not callable.
    template <class... A>
    TypeBuilder& namedRoutine(std::string name, Routine (T::*fn)(A...)) {
        info_.namedRoutines.emplace_back(std::move(name), MemberKey::of(fn));
        return *this;
    }

    template <class F>
    TypeBuilder& staticField(std::string name, F* variable) {
        StaticInfo s;
        s.name = std::move(name);
        s.type = TypeTraits<F>::type();
        s.get = [variable] { return TypeTraits<F>::toValue(*variable); };
        s.set = [variable](const Value& v) { return TypeTraits<F>::fromValue(v, *variable); };
        s.reset = [variable, first = firstValueOf(variable)] { *variable = first; };
        info_.statics.push_back(std::move(s));
        return *this;
    }

    template <class F>
    TypeBuilder& staticProperty(std::string name, F (*getter)(), void (*setter)(F)) {
        StaticInfo s;
        s.name = std::move(name);
        s.type = TypeTraits<F>::type();
        s.get = [getter] { return TypeTraits<F>::toValue(getter()); };
        s.set = [setter](const Value& v) {
            F x{};
            if (!TypeTraits<F>::fromValue(v, x)) return false;
            if (setter) setter(x);
            return setter != nullptr;
        };
        info_.statics.push_back(std::move(s));
        return *this;
    }

private:
    // The value `variable` had when it was first registered, kept for the process.
    template <class F>
    static const F& firstValueOf(F* variable) {
        static std::map<F*, F> first;
        return first.try_emplace(variable, *variable).first->second;
    }

    // FieldInfo's `self` is the Component subobject for components (what a Component*
    // converts to) and the object itself for records, so a component whose first base is
    // not Component still reads its own fields.
    static const T* self_(const void* self) {
        if constexpr (std::is_base_of_v<Component, T>) return static_cast<const T*>(static_cast<const Component*>(self));
        else return static_cast<const T*>(self);
    }
    static T* self_(void* self) {
        if constexpr (std::is_base_of_v<Component, T>) return static_cast<T*>(static_cast<Component*>(self));
        else return static_cast<T*>(self);
    }

    TypeInfo& info_;
};

} // namespace tessavel
