#pragma once
// The engine: the live scene, the objects that survive loads, the clock, the random
// generator, the registry, delayed calls, routines, deferred destroys and scene loading.
// It knows nothing of windows: a backend calls step() once per frame.
//
// Services (the preference store, the resource loader, audio, input, platform services)
// are attached by type with setService/service, so the core depends on none of them.
// Systems (input delivery, tweens, audio) hook into the frame through EngineSystem.
//
// Several engines may exist (tests); Engine::current() is the most recently constructed
// one still alive, for static accessors of the game that have no component at hand.

#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace tessavel {

class Engine;

// Per-frame work of an engine subsystem.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void beginFrame(Engine&) {}  // after the clock advanced, before start()/update()
    virtual void afterUpdate(Engine&) {} // after update(), delayed calls and routines
    virtual void endFrame(Engine&) {}    // after lateUpdate() and end-of-frame routines
    virtual void sceneChanged(Engine&) {}
    // Real seconds until this system next has work that a frame must do (0: every frame,
    // as while something animates; infinity: nothing until something else happens).
    virtual double secondsUntilDue(const Engine&) const;
};

// Builds a scene from a file; the scene loader implements it.
using SceneBuilder = std::function<std::unique_ptr<Scene>(Engine&, const std::filesystem::path& file, std::string& error)>;

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* current();

    Registry& registry() { return registry_; }
    Clock& clock() { return clock_; }
    Random& random() { return random_; }

    // The fixed frame time of step() without argument (1/60 s unless set).
    double frameTime() const { return frameTime_; }
    void setFrameTime(double dt) { frameTime_ = dt; }
    // Runs one frame of `dt` seconds of real time (frameTime() when not given).
    void step(std::optional<double> dt = std::nullopt);

    // The live scene (never null: an empty scene until one is set).
    Scene& scene() { return *scene_; }
    // The scene of the objects that survive loads.
    Scene& persistentScene() { return *persistent_; }
    // Makes `scene` live at once, replacing the current one (destroy callbacks of the old
    // scene first, then create/enable of the new one). Persistent objects stay.
    void setScene(std::unique_ptr<Scene> scene);

    // Scene list: file per number. Load requests take effect at the end of the frame.
    void setSceneList(std::vector<std::filesystem::path> files) { sceneFiles_ = std::move(files); }
    const std::vector<std::filesystem::path>& sceneList() const { return sceneFiles_; }
    void setSceneBuilder(SceneBuilder builder) { builder_ = std::move(builder); }
    void loadScene(int number);
    void loadSceneFile(std::filesystem::path file);
    // Builds and sets a scene now; false (and an error line in the log) when it fails,
    // leaving the current scene as it was.
    bool loadSceneFileNow(const std::filesystem::path& file, int number = -1);
    bool hasPendingLoad() const { return pendingLoad_.has_value(); }
    // Why the last scene load failed (also logged); empty once a load succeeds or before any fails.
    const std::string& lastLoadError() const { return lastLoadError_; }
    // Counts scene changes, so callers can tell when a requested load took effect.
    long long sceneGeneration() const { return sceneGeneration_; }

    // Moves a root object to the scene of objects that survive loads.
    void keepAcrossLoads(SceneObject& object);

    // Creates an object: under `parent`, or as a root of the live scene.
    SceneObject* createObject(std::string name, SceneObject* parent = nullptr);
    // Deep copy of `original` through the registry, placed under `parent` (a root of the
    // live scene when null). References inside the copied tree are remapped to the copy;
    // others are kept. The copy keeps the original's name and, with keepWorld, its place on
    // screen (otherwise its local values). Its callbacks run as for any new object.
    SceneObject* instantiate(const SceneObject& original, SceneObject* parent = nullptr, bool keepWorld = false);
    // The same, leaving out every component of the tree for which `leaveOut` is true (a
    // reference to one of those keeps pointing at the original's).
    using ComponentFilter = std::function<bool(const Component&)>;
    SceneObject* instantiate(const SceneObject& original, SceneObject* parent, bool keepWorld, const ComponentFilter& leaveOut);

    // Deferred destroy at the end of the frame (or after `delay` seconds of scaled time).
    void destroy(SceneObject& object, double delay = 0);
    void removeComponent(Component& component);

    // Objects made while the game runs (copies, createObject, createChild; a scene's own
    // objects are not counted) and objects destroyed (Engine::destroy; not the teardown of a
    // replaced scene), counted from the engine's start. `shortLived` are the destroyed ones
    // made in the frame that destroyed them: work that frame did for nothing. For tests and
    // benchmarks that look at what a visit of a screen costs.
    struct ObjectCounts {
        long long made = 0;
        long long destroyed = 0;
        long long shortLived = 0;
        long long componentsRemoved = 0;
    };
    const ObjectCounts& objectCounts() const { return counts_; }

    // Queries over the live scene, then the persistent objects, in hierarchy order.
    SceneObject* findObject(std::string_view name, bool includeInactive = false) const;
    std::vector<SceneObject*> findObjectsWithTag(std::string_view tag, bool includeInactive = false) const;
    template <class T>
    std::vector<T*> findComponents(bool includeInactive = false) const;
    template <class T>
    T* findComponent(bool includeInactive = false) const;
    template <class T>
    void destroyAll(bool includeInactive = false);
    // Every root: the live scene's, then the persistent ones.
    std::vector<SceneObject*> roots() const;
    // Visits every live object depth-first.
    void visitAll(const std::function<void(SceneObject&)>& f) const;

    // By-name message: calls the no-argument operation `op` on every component of
    // `object` that has one. Returns how many were called.
    int sendMessage(SceneObject& object, std::string_view op);
    // The same by member: the message is the name C registered `op` under (nothing is sent,
    // and an error line says so, when C registers none).
    template <class C>
    int sendMessage(SceneObject& object, void (C::*op)()) {
        const std::string* name = registry().nameOf<C>(op, "sendMessage");
        return name ? sendMessage(object, *name) : 0;
    }
    // Calls a registered operation by name; picks the overload that takes `arg`'s kind (no
    // argument when arg is none). Returns false when the component has no such operation.
    bool callOperation(Component& component, std::string_view op, const Value& arg = {}, Value* result = nullptr);

    // Services by type.
    template <class T>
    void setService(std::shared_ptr<T> service) { services_[std::type_index(typeid(T))] = std::move(service); }
    template <class T>
    T* service() const {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    void addSystem(std::shared_ptr<EngineSystem> system) { systems_.push_back(std::move(system)); }

    // Quit request (from the game or the window); the backend reads it.
    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    // Called before quitting and when the app loses focus (flushes the store, ...).
    void addSuspendHandler(std::function<void()> handler) { suspendHandlers_.push_back(std::move(handler)); }
    void suspend();

    // Internal bookkeeping used by components.
    void scheduleCall(Component& target, std::string op, double seconds);
    void cancelCalls(Component& target, std::string_view op);
    void startRoutine(Component& owner, std::string name, Routine routine);
    void stopRoutines(Component& owner, std::string_view name); // empty name: all
    std::size_t routineCount() const;

    // Real seconds from now until a step next has scheduled work: a delayed call or destroy
    // falls due, a routine wakes, or a system asks for frames (0 when the very next frame
    // has some; infinity when nothing is scheduled and only input or a component's update
    // can change anything). A window that has drawn nothing for a while waits this long
    // (or for input) before its next step instead of stepping every refresh.
    double secondsUntilDue() const;

private:
    friend class SceneObject;
    friend class Component;

    struct DelayedCall {
        ComponentHandle target;
        std::string op;
        double due;
        long long order;
    };
    struct DelayedDestroy {
        ObjectHandle object;
        double due;
    };
    struct RoutineEntry {
        ComponentHandle owner;
        Component* ownerRaw; // to match entries after the owner is gone
        std::string name;
        Routine::Handle handle;
        bool dead = false;
    };
    struct PendingLoad {
        int number = -1;
        std::filesystem::path file;
    };

    std::vector<Component*> snapshot(bool activeOnly) const;
    void runDelayedCalls();
    void resumeRoutines(bool endOfFrame);
    void resume(RoutineEntry& entry);
    void processDestroys();
    void destroyNow(SceneObject& object);
    void processPendingLoad();
    void activateScene(std::unique_ptr<Scene> scene);
    void callCreateEnable(SceneObject& root);
    void callDestroyTree(SceneObject& object);
    void adoptScene(Scene& scene);
    void countMade(SceneObject& root);

    Registry registry_;
    Clock clock_;
    Random random_;
    double frameTime_ = 1.0 / 60.0;
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<Scene> persistent_;
    std::vector<std::filesystem::path> sceneFiles_;
    SceneBuilder builder_;
    std::optional<PendingLoad> pendingLoad_;
    std::string lastLoadError_;
    void loadFailed(std::string why);
    long long sceneGeneration_ = 0;

    std::vector<DelayedCall> calls_;
    long long callOrder_ = 0;
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<ObjectHandle> destroyQueue_;
    std::vector<ComponentHandle> removeQueue_;
    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
    std::vector<std::shared_ptr<EngineSystem>> systems_;
    std::vector<std::function<void()>> suspendHandlers_;
    bool quitRequested_ = false;
    ObjectCounts counts_;
    mutable std::size_t lastSnapshotSize_ = 0; // a frame's snapshot is about as large as the last
};

// A copy of a scene that is not live (one the scene loader built): roots and templates,
// every registered field, references inside the scene remapped to the copy, as a second
// build of the same file would make it. Properties are not copied.
std::unique_ptr<Scene> copyScene(const Scene& original, const Registry& registry);

template <class T>
std::vector<T*> Engine::findComponents(bool includeInactive) const {
    std::vector<T*> out;
    for (SceneObject* r : roots()) {
        auto part = r->getComponentsInChildren<T>(includeInactive);
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

template <class T>
T* Engine::findComponent(bool includeInactive) const {
    for (SceneObject* r : roots())
        if (T* t = r->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
void Engine::destroyAll(bool includeInactive) {
    for (T* c : findComponents<T>(includeInactive)) removeComponent(*c);
}

} // namespace tessavel
