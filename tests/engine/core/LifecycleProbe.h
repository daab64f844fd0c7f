#pragma once
// A component that writes every lifecycle callback it gets into a shared event list as
// "Object.callback", so tests compare whole sequences of callbacks across objects.

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

#include <functional>
#include <string>
#include <vector>

namespace tessavel::test {

class Probe : public Component {
    TESSAVEL_COMPONENT(Probe)
public:
    std::vector<std::string>* events = nullptr;
    // Where probes without a list of their own write (copies, which the registry makes).
    static inline std::vector<std::string>* sink = nullptr;
    // Runs in update(), once per frame, after the event is written.
    std::function<void(Probe&)> onUpdate;

    void Ping() { note("Ping"); }

protected:
    void onCreate() override { note("create"); }
    void onEnable() override { note("enable"); }
    void start() override { note("start"); }
    void update() override {
        note("update");
        if (onUpdate) onUpdate(*this);
    }
    void lateUpdate() override { note("late"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }

private:
    void note(const char* what) {
        if (auto* out = events ? events : sink) out->push_back(object().name() + "." + what);
    }
};

inline void Probe::describe(TypeBuilder<Probe>& type) { type.op("Ping", &Probe::Ping); }

// Adds a probe writing into `events` to `object`.
inline Probe& addProbe(SceneObject& object, std::vector<std::string>& events) {
    Probe& p = object.addComponent<Probe>();
    p.events = &events;
    return p;
}

// Points Probe::sink at a list for the scope's lifetime.
struct ProbeSink {
    explicit ProbeSink(std::vector<std::string>& events) { Probe::sink = &events; }
    ~ProbeSink() { Probe::sink = nullptr; }
};

} // namespace tessavel::test
