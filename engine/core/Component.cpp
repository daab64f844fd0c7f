/*
 * The parts of a component that need its object or engine: switching it on and off with the
 * matching callbacks, and forwarding delayed calls and routines to the engine. The engine keeps
 * those under the component and a name, which is how they are cancelled or stopped later.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

#include <cassert>

namespace tessavel {

Component::~Component() = default;

Transform& Component::transform() const { return object_->transform(); }

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Off a live, active object only the flag changes and no callback runs.
    if (!object_ || !object_->isLive() || !object_->activeInHierarchy()) return;
    if (enabled && !enabledCalled_) {
        if (!created_) {
            // Flags are set before their callbacks, so a callback that calls setEnabled() again
            // sees the new state and cannot run onCreate twice.
            created_ = true;
            onCreate();
        }
        enabledCalled_ = true;
        onEnable();
    } else if (!enabled && enabledCalled_) {
        enabledCalled_ = false;
        onDisable();
    }
}

bool Component::isActiveAndEnabled() const { return enabled_ && object_ && object_->activeInHierarchy(); }

Engine& Component::engine() const {
    Engine* e = object_ ? object_->engine() : nullptr;
    if (!e) e = Engine::current();
    assert(e && "component used outside any engine");
    return *e;
}

const Clock& Component::clock() const { return engine().clock(); }
Random& Component::random() const { return engine().random(); }

// The name is copied because the call runs later, when the caller's text may be gone.
void Component::invoke(std::string_view op, double seconds) { engine().scheduleCall(*this, std::string(op), seconds); }
void Component::cancelInvoke(std::string_view op) { engine().cancelCalls(*this, op); }

void Component::startRoutine(std::string_view name, Routine routine) {
    engine().startRoutine(*this, std::string(name), std::move(routine));
}

bool Component::startRoutine(std::string_view name) {
    const TypeInfo* info = engine().registry().find(typeName());
    if (info) {
        for (const OpInfo* op : info->opsNamed(name)) {
            // Plain operations can share the name and are passed over. Calling a routine's entry
            // makes the Routine and hands it to the overload above, which starts it.
            if (op->isRoutine) {
                op->call(*this, {});
                return true;
            }
        }
    }
    Log::error(std::string(typeName()) + " has no routine named " + std::string(name));
    return false;
}

const Registry& Component::registry() const { return engine().registry(); }

void Component::stopRoutine(std::string_view name) { engine().stopRoutines(*this, name); }
void Component::stopAllRoutines() { engine().stopRoutines(*this, {}); }

} // namespace tessavel
