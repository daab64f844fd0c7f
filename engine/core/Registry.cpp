/*
 * Answers lookups by name over what types declared about themselves, and holds the non-template
 * parts of copying and resetting. Component types are looked up in the registry's own map, while
 * records sit in a process-wide table behind a mutex, shared by all registries. Lookups return
 * pointers into those descriptions, not copies.
 */
#include "engine/core/Registry.h"

#include "engine/core/SceneObject.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"

#include <mutex>

namespace tessavel {

const FieldInfo* TypeInfo::field(std::string_view n) const {
    for (const auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const StaticInfo* TypeInfo::staticField(std::string_view n) const {
    for (const auto& s : statics)
        if (s.name == n) return &s;
    return nullptr;
}

std::vector<const OpInfo*> TypeInfo::opsNamed(std::string_view n) const {
    std::vector<const OpInfo*> out;
    for (const auto& o : ops)
        if (o.name == n) out.push_back(&o);
    return out;
}

// Skips overloads that take an argument, so a name registered in both forms still gives the plain
// one.
const OpInfo* TypeInfo::noArgOp(std::string_view n) const {
    for (const auto& o : ops)
        if (o.name == n && !o.hasArg) return &o;
    return nullptr;
}

void Registry::reportUnregistered(std::string_view type, std::string_view use) {
    Log::error(std::string(type) + " registers no such operation or routine (" + std::string(use) + ")");
}

void Registry::resetStatics() const {
    for (const auto& [name, info] : types_)
        for (const StaticInfo& s : info->statics)
            if (s.reset) s.reset();
}

void RemappedCopy<Template>::copy(const Template& from, Template& to, const ReferenceMap& map) {
    SceneObject* made = from.get() ? map.copyOf(from.get()) : nullptr;
    // An empty template, or one whose object lies outside the copied tree, is taken over
    // unchanged.
    to = made ? Template{ObjectHandle(made)} : from;
}

bool mayHoldReferences(const FieldType& type) {
    switch (type.kind) {
    case Kind::Bool:
    case Kind::Int:
    case Kind::Float:
    case Kind::Text:
    case Kind::Vec2:
    case Kind::Vec3:
    case Kind::Color:
    case Kind::Asset:
    case Kind::Enum: return false;
    case Kind::List:
    // A list of lists of ints recurses down to Int and gives false; a container with no element
    // type counts as able to hold references.
    case Kind::Map: return !type.element || mayHoldReferences(*type.element);
    // Answering true is the cautious side: field() then installs no plain copy, which would leave
    // references pointing into the original tree.
    default: return true;
    }
}

const TypeInfo* Registry::find(std::string_view name) const {
    auto it = types_.find(name);
    if (it != types_.end()) return it->second.get();
    // A name missing from this registry may still be a record published by another one.
    return recordInfo(name);
}

std::vector<const TypeInfo*> Registry::types() const {
    std::vector<const TypeInfo*> out;
    for (const auto& [n, t] : types_) out.push_back(t.get());
    return out;
}

std::unique_ptr<Component> Registry::create(std::string_view name) const {
    auto it = types_.find(name);
    // Records found through find() are not looked for here, and a type without a create function
    // gives null.
    if (it == types_.end() || !it->second->create) return nullptr;
    return it->second->create();
}

namespace {
struct RecordTable {
    std::mutex mutex;
    std::map<std::string, const TypeInfo*, std::less<>> records;
};
RecordTable& recordTable() {
    static RecordTable t;
    return t;
}
} // namespace

void detail::publishRecord(const TypeInfo& info) {
    RecordTable& t = recordTable();
    std::lock_guard lock(t.mutex);
    // Stores the address without owning it, so info must outlive its use through the table;
    // publishing a name again replaces the earlier pointer.
    t.records[info.name] = &info;
}

const TypeInfo* Registry::recordInfo(std::string_view name) {
    RecordTable& t = recordTable();
    std::lock_guard lock(t.mutex);
    auto it = t.records.find(name);
    return it == t.records.end() ? nullptr : it->second;
}

} // namespace tessavel
