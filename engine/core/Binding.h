#pragma once
// A binding: what a button click or a pointer-relay event calls. It names the target object,
// the registered component type on it, the operation and, optionally, its argument.
//
// Components hold bindings as fields of type std::vector<Binding> (onClick, onPress, ...);
// the scene loader fills them from `{"target": path, "component": T, "op": NAME, "arg": A}`
// (the target defaults to the object holding the binding), checks that the operation
// exists, and converts the argument to the operation's argument type, so a binding that
// loaded is one that can be called. Copies of objects remap targets inside the copied tree.

#include "engine/core/Component.h"
#include "engine/core/Registry.h"
#include "engine/core/Value.h"

#include <string>

namespace tessavel {

class Engine;

// A field that holds any Value as it is (a binding's argument, whose type is the
// operation's); it describes itself as Kind::None.
template <>
struct TypeTraits<Value> {
    static FieldType type() { return {Kind::None}; }
    static Value toValue(const Value& x) { return x; }
    static bool fromValue(const Value& v, Value& out) {
        out = v;
        return true;
    }
};

struct Binding {
    TESSAVEL_RECORD(Binding)

    ObjectHandle target;
    std::string component; // registered type name
    std::string op;
    Value arg; // none: the operation takes no argument
};

// Calls the binding: the operation `op` on the first component of type `component` on the
// target, through Engine::callOperation. False, with an error line in the log, when the
// target is gone or lacks that component or operation.
// A copied binding calls into the copy when its target lies in the copied tree.
template <>
struct RemappedCopy<Binding> {
    static constexpr bool available = true;
    static void copy(const Binding& from, Binding& to, const ReferenceMap& map) {
        to = from;
        RemappedCopy<ObjectHandle>::copy(from.target, to.target, map);
        map.remap(to.arg);
    }
};

bool invokeBinding(Engine& engine, const Binding& binding);
// Calls every binding in order; returns how many succeeded.
int invokeBindings(Engine& engine, const std::vector<Binding>& bindings);

} // namespace tessavel
