/*
 * Carries out bindings by resolving target, component and operation in turn, each step needing the
 * one before. The first step that fails logs what was missing and ends that binding alone.
 */
#include "engine/core/Binding.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectPath.h"
#include "engine/core/SceneObject.h"

namespace tessavel {

// These names are the keys a binding is read from and written to as a map; conversion refuses a
// map holding any key not listed here.
void Binding::describe(TypeBuilder<Binding>& type) {
    type.field("target", &Binding::target)
        .field("component", &Binding::component)
        .field("op", &Binding::op)
        .field("arg", &Binding::arg);
}

bool invokeBinding(Engine& engine, const Binding& binding) {
    SceneObject* target = binding.target.get();
    if (!target) {
        Log::error("binding " + binding.component + "." + binding.op + ": its target object is gone");
        return false;
    }
    Component* component = target->getComponent(binding.component);
    if (!component) {
        Log::error("binding " + binding.component + "." + binding.op + ": " + pathOf(*target) + " has no " +
                   binding.component + " component");
        return false;
    }
    if (!engine.callOperation(*component, binding.op, binding.arg)) {
        Log::error("binding " + binding.component + "." + binding.op + ": " + pathOf(*target) + ": " + binding.component +
                   " has no operation " + binding.op + " taking that argument");
        return false;
    }
    return true;
}

int invokeBindings(Engine& engine, const std::vector<Binding>& bindings) {
    int called = 0;
    // A binding may change the list it came from (a click that loads a scene, or rebinds):
    // iterate over a copy.
    const std::vector<Binding> copy = bindings;
    // A failure does not stop the rest: of three bindings whose second has lost its target, the
    // first and third still run and 2 is returned.
    for (const Binding& b : copy)
        if (invokeBinding(engine, b)) ++called;
    return called;
}

} // namespace tessavel
