#pragma once
// Values as the registry, the scene loader and the drive protocol see them.
//
// A Value is one of: none, bool, int, float, text, 2D or 3D vector, colour, a handle to an
// object or component, an asset (sprite, audio clip, ...), a list or an ordered map. Records
// (plain structs registered with fields) travel as maps. TypeTraits<T> converts a C++ field
// type to and from a Value and describes it as a FieldType, which tells the scene loader
// how to read that field from JSON.

#include "engine/core/Handle.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace tessavel {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
};

enum class AssetKind { Sprite, AudioClip, Font, Picture, SpriteSheet };
const char* assetKindName(AssetKind kind);

// Something the resource loader hands out and scenes refer to by resource path.
class Asset {
public:
    virtual ~Asset() = default;
    virtual AssetKind kind() const = 0;
    // The name the drive protocol reports: a resource path ("Diagrams/3/07"), or "Sheet#i".
    virtual std::string referenceName() const = 0;
};
using AssetPtr = std::shared_ptr<Asset>;

// A template: an object tree kept outside the scene's hierarchy, which the game copies.
struct Template {
    ObjectHandle root;
    SceneObject* get() const { return root.get(); }
    explicit operator bool() const { return static_cast<bool>(root); }
};

struct Value;
using ValueList = std::vector<Value>;
using ValueMap = std::vector<std::pair<std::string, Value>>;

struct Value {
    using Storage = std::variant<std::monostate, bool, int, float, std::string, glm::vec2, glm::vec3, Color,
                                 ObjectHandle, ComponentHandle, AssetPtr, Template, ValueList, ValueMap>;
    Storage v;

    Value() = default;
    template <class T, class = std::enable_if_t<std::is_constructible_v<Storage, T&&>>>
    Value(T&& x) : v(std::forward<T>(x)) {}
    Value(const char* s) : v(std::string(s)) {}

    bool isNone() const { return std::holds_alternative<std::monostate>(v); }
    template <class T>
    const T* as() const { return std::get_if<T>(&v); }
};

class TypeInfo;

// What kind of value a field, property or operation argument holds.
enum class Kind { None, Bool, Int, Float, Text, Vec2, Vec3, Color, Object, Component, Asset, Template, List, Map, Record, Enum };

struct FieldType {
    Kind kind = Kind::None;
    std::string componentType;              // Kind::Component: the registered type name ("" = any)
    AssetKind assetKind = AssetKind::Sprite; // Kind::Asset
    std::shared_ptr<const FieldType> element; // Kind::List and Kind::Map: the element type
    std::string recordType;                 // Kind::Record: the registered record name
    std::vector<std::string> enumNames;     // Kind::Enum: names by integer value

    std::string describe() const;
};

template <class T, class Enable = void>
struct TypeTraits; // specialised below; a field of an unsupported type fails to compile

template <> struct TypeTraits<bool> {
    static FieldType type() { return {Kind::Bool}; }
    static Value toValue(bool x) { return x; }
    static bool fromValue(const Value& v, bool& out) { if (auto p = v.as<bool>()) { out = *p; return true; } return false; }
};
template <> struct TypeTraits<int> {
    static FieldType type() { return {Kind::Int}; }
    static Value toValue(int x) { return x; }
    static bool fromValue(const Value& v, int& out) { if (auto p = v.as<int>()) { out = *p; return true; } return false; }
};
template <> struct TypeTraits<float> {
    static FieldType type() { return {Kind::Float}; }
    static Value toValue(float x) { return x; }
    static bool fromValue(const Value& v, float& out) {
        if (auto p = v.as<float>()) { out = *p; return true; }
        if (auto p = v.as<int>()) { out = static_cast<float>(*p); return true; }
        return false;
    }
};
template <> struct TypeTraits<std::string> {
    static FieldType type() { return {Kind::Text}; }
    static Value toValue(const std::string& x) { return x; }
    static bool fromValue(const Value& v, std::string& out) { if (auto p = v.as<std::string>()) { out = *p; return true; } return false; }
};
// A text kept once and shared by everything that holds it (a whole file's contents): read
// and written as a text like std::string, but copied without copying its characters.
using SharedText = std::shared_ptr<const std::string>;
template <> struct TypeTraits<SharedText> {
    static FieldType type() { return {Kind::Text}; }
    static Value toValue(const SharedText& x) { return x ? *x : std::string(); }
    static bool fromValue(const Value& v, SharedText& out) {
        if (auto p = v.as<std::string>()) { out = std::make_shared<const std::string>(*p); return true; }
        return false;
    }
};
template <> struct TypeTraits<glm::vec2> {
    static FieldType type() { return {Kind::Vec2}; }
    static Value toValue(glm::vec2 x) { return x; }
    static bool fromValue(const Value& v, glm::vec2& out) {
        if (auto p = v.as<glm::vec2>()) { out = *p; return true; }
        if (auto p = v.as<glm::vec3>()) { out = {p->x, p->y}; return true; }
        return false;
    }
};
template <> struct TypeTraits<glm::vec3> {
    static FieldType type() { return {Kind::Vec3}; }
    static Value toValue(glm::vec3 x) { return x; }
    static bool fromValue(const Value& v, glm::vec3& out) {
        if (auto p = v.as<glm::vec3>()) { out = *p; return true; }
        if (auto p = v.as<glm::vec2>()) { out = {p->x, p->y, 0}; return true; }
        return false;
    }
};
template <> struct TypeTraits<Color> {
    static FieldType type() { return {Kind::Color}; }
    static Value toValue(Color x) { return x; }
    static bool fromValue(const Value& v, Color& out) { if (auto p = v.as<Color>()) { out = *p; return true; } return false; }
};
template <> struct TypeTraits<ObjectHandle> {
    static FieldType type() { return {Kind::Object}; }
    static Value toValue(const ObjectHandle& x) { return x; }
    static bool fromValue(const Value& v, ObjectHandle& out) {
        if (v.isNone()) { out = nullptr; return true; }
        if (auto p = v.as<ObjectHandle>()) { out = *p; return true; }
        return false;
    }
};
template <> struct TypeTraits<Template> {
    static FieldType type() { return {Kind::Template}; }
    static Value toValue(const Template& x) { return x; }
    static bool fromValue(const Value& v, Template& out) {
        if (v.isNone()) { out = {}; return true; }
        if (auto p = v.as<Template>()) { out = *p; return true; }
        return false;
    }
};

// Handles to components of a registered type: Handle<Image>, Handle<Text>, ...
template <class T>
struct TypeTraits<Handle<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static FieldType type() {
        FieldType t{Kind::Component};
        if constexpr (!std::is_same_v<T, Component>) t.componentType = std::string(T::kTypeName);
        return t;
    }
    static Value toValue(const Handle<T>& x) { return ComponentHandle(x.get()); }
    static bool fromValue(const Value& v, Handle<T>& out);
};

// Assets: std::shared_ptr<Sprite>, std::shared_ptr<AudioClip>, ... (T::kAssetKind names the kind).
template <class T>
struct TypeTraits<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<Asset, T>>> {
    static FieldType type() {
        FieldType t{Kind::Asset};
        t.assetKind = T::kAssetKind;
        return t;
    }
    static Value toValue(const std::shared_ptr<T>& x) { return AssetPtr(x); }
    static bool fromValue(const Value& v, std::shared_ptr<T>& out) {
        if (v.isNone()) { out = nullptr; return true; }
        if (auto p = v.as<AssetPtr>()) {
            if (!*p) { out = nullptr; return true; }
            if ((*p)->kind() != T::kAssetKind) return false;
            out = std::static_pointer_cast<T>(*p);
            return true;
        }
        return false;
    }
};

template <class T>
struct TypeTraits<std::vector<T>> {
    static FieldType type() {
        FieldType t{Kind::List};
        t.element = std::make_shared<FieldType>(TypeTraits<T>::type());
        return t;
    }
    static Value toValue(const std::vector<T>& xs) {
        ValueList list;
        list.reserve(xs.size());
        for (const auto& x : xs) list.push_back(TypeTraits<T>::toValue(x));
        return list;
    }
    static bool fromValue(const Value& v, std::vector<T>& out) {
        const ValueList* list = v.as<ValueList>();
        if (!list) return false;
        std::vector<T> result(list->size());
        for (std::size_t i = 0; i < list->size(); ++i)
            if (!TypeTraits<T>::fromValue((*list)[i], result[i])) return false;
        out = std::move(result);
        return true;
    }
};

template <class T>
struct TypeTraits<std::map<std::string, T>> {
    static FieldType type() {
        FieldType t{Kind::Map};
        t.element = std::make_shared<FieldType>(TypeTraits<T>::type());
        return t;
    }
    static Value toValue(const std::map<std::string, T>& xs) {
        ValueMap map;
        for (const auto& [k, x] : xs) map.emplace_back(k, TypeTraits<T>::toValue(x));
        return map;
    }
    static bool fromValue(const Value& v, std::map<std::string, T>& out) {
        const ValueMap* map = v.as<ValueMap>();
        if (!map) return false;
        std::map<std::string, T> result;
        for (const auto& [k, x] : *map)
            if (!TypeTraits<T>::fromValue(x, result[k])) return false;
        out = std::move(result);
        return true;
    }
};

// Enumerations declare their names with TESSAVEL_ENUM_NAMES(Type, "a", "b", ...) at namespace
// scope; values are the integers 0, 1, ... in that order.
template <class E>
struct EnumNames; // specialised by TESSAVEL_ENUM_NAMES

template <class E>
struct TypeTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    static FieldType type() {
        FieldType t{Kind::Enum};
        t.enumNames = EnumNames<E>::names();
        return t;
    }
    static Value toValue(E x) { return static_cast<int>(x); }
    static bool fromValue(const Value& v, E& out) {
        if (auto p = v.as<int>()) {
            if (*p < 0 || *p >= static_cast<int>(EnumNames<E>::names().size())) return false;
            out = static_cast<E>(*p);
            return true;
        }
        return false;
    }
};

#define TESSAVEL_ENUM_NAMES(E, ...)                                                   \
    template <>                                                                        \
    struct tessavel::EnumNames<E> {                                                    \
        static const std::vector<std::string>& names() {                              \
            static const std::vector<std::string> n{__VA_ARGS__};                     \
            return n;                                                                  \
        }                                                                              \
    }

// Records: plain structs that declare `static void describe(RecordBuilder<T>&)` and
// `static constexpr std::string_view kRecordName`. Their TypeTraits live in Registry.h.

} // namespace tessavel
