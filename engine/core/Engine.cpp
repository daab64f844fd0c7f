/*
 * Runs the frame loop over two scenes, the current one and a persistent one that survives loads.
 * Each step works from a snapshot of components, and whatever would free memory under a running
 * callback (destroys, removals, scene loads) is queued and carried out at the end of the frame.
 * Delayed calls and routines refer to their component through handles, so they lapse when it goes.
 * Copying a tree happens in two passes: the objects and components are made first, then the fields
 * are filled with references redirected into the copy. Operations are found by name through the
 * registry, with the argument deciding between overloads.
 */
#include "engine/core/Engine.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <limits>

namespace tessavel {

namespace {
// Live engines in order of construction: current() is the newest, whatever order the
// others are destroyed in.
std::vector<Engine*>& liveEngines() {
    // A function-local static is built on first use, so an engine constructed during static
    // initialisation still finds the list ready.
    static std::vector<Engine*> engines;
    return engines;
}
// Slack for summed frame times: ten steps of 0.1 add up to 0.9999999999999999, and without it a
// call due at 1.0 would slip to the next frame.
constexpr double kTimeEpsilon = 1e-9;
} // namespace

Engine::Engine() : scene_(std::make_unique<Scene>("Empty")), persistent_(std::make_unique<Scene>("Persistent")) {
    adoptScene(*scene_);
    adoptScene(*persistent_);
    scene_->live_ = true;
    persistent_->live_ = true;
    liveEngines().push_back(this);
}

// Coroutine frames go first, while the components their locals may refer to still exist. Then the
// destroy callbacks run with both scenes whole, and only after that are the scenes freed. Services
// are cleared last, so they outlast every component.
Engine::~Engine() {
    for (auto& r : routines_)
        if (r->handle) r->handle.destroy();
    routines_.clear();
    for (Scene* s : {scene_.get(), persistent_.get()})
        for (std::size_t i = 0; i < s->roots_.size(); ++i) callDestroyTree(*s->roots_[i]);
    scene_.reset();
    persistent_.reset();
    services_.clear();
    std::erase(liveEngines(), this);
}

Engine* Engine::current() { return liveEngines().empty() ? nullptr : liveEngines().back(); }

// The template store gets the engine pointer too, but is not marked live here.
void Engine::adoptScene(Scene& scene) {
    scene.engine_ = this;
    if (scene.templates_) scene.templates_->engine_ = this;
}

// Without a dt the step uses the engine's fixed frame time. The component pointers in the snapshot
// stay usable through the phases because destroy() and removeComponent() only queue their work;
// processDestroys() must therefore come after the last use of the snapshots, and the scene load
// after that.
void Engine::step(std::optional<double> dt) {
    clock_.advance(dt.value_or(frameTime_));
    for (auto& s : systems_) s->beginFrame(*this);

    // Before-first-frame calls of everything active, then the per-frame calls. A component
    // that became active during this frame's start calls still gets start() before update().
    std::vector<Component*> comps = snapshot(true);
    for (Component* c : comps) {
        if (!c->started_ && c->isActiveAndEnabled()) {
            c->started_ = true;
            c->start();
        }
    }
    for (Component* c : comps) {
        // Checked again for each component, because an earlier update() may have disabled this one
        // or deactivated its object.
        if (!c->isActiveAndEnabled()) continue;
        if (!c->started_) {
            c->started_ = true;
            c->start();
        }
        c->update();
    }
    runDelayedCalls();
    resumeRoutines(false);
    for (auto& s : systems_) s->afterUpdate(*this);
    // Taken afresh so that objects activated since the first snapshot are included; the started_
    // test below holds back components that have not had start() yet.
    comps = snapshot(true);
    for (Component* c : comps)
        if (c->started_ && c->isActiveAndEnabled()) c->lateUpdate();
    resumeRoutines(true);
    for (auto& s : systems_) s->endFrame(*this);
    processDestroys();
    processPendingLoad();
}

namespace {
void collectComponents(const SceneObject& o, bool activeOnly, std::vector<Component*>& out) {
    // An inactive object hides its whole subtree, so the walk stops there. Disabled components of
    // active objects are still collected, which is why callers test isActiveAndEnabled().
    if (activeOnly && !o.activeSelf()) return;
    for (std::size_t i = 0; i < o.componentCount(); ++i) out.push_back(o.component(i));
    for (std::size_t i = 0; i < o.childCount(); ++i) collectComponents(*o.child(i), activeOnly, out);
}
} // namespace

std::vector<Component*> Engine::snapshot(bool activeOnly) const {
    std::vector<Component*> out;
    out.reserve(lastSnapshotSize_);
    for (Scene* s : {scene_.get(), persistent_.get()})
        for (std::size_t i = 0; i < s->roots_.size(); ++i) collectComponents(*s->roots_[i], activeOnly, out);
    // Only a hint for the next reserve(): a wrong size costs an allocation, not correctness.
    lastSnapshotSize_ = out.size();
    return out;
}

// The due time is in scaled game time: at time 2.0 a delay of 0.5 gives 2.5, and a negative delay
// counts as zero. The rising order number separates calls due at the same moment.
void Engine::scheduleCall(Component& target, std::string op, double seconds) {
    calls_.push_back({ComponentHandle(&target), std::move(op), clock_.time() + std::max(0.0, seconds), callOrder_++});
}

// An empty name cancels every pending call of the component.
void Engine::cancelCalls(Component& target, std::string_view op) {
    std::erase_if(calls_, [&](const DelayedCall& c) { return c.target.get() == &target && (op.empty() || c.op == op); });
}

// Due calls are moved out of calls_ before the first one runs, so an operation may schedule more
// without invalidating the iteration. A call scheduled from here with no delay therefore waits for
// the next frame.
void Engine::runDelayedCalls() {
    const double now = clock_.time() + kTimeEpsilon;
    std::vector<DelayedCall> due;
    for (auto it = calls_.begin(); it != calls_.end();) {
        if (it->due <= now) {
            due.push_back(std::move(*it));
            it = calls_.erase(it);
        } else {
            ++it;
        }
    }
    // Calls run by due time rather than by when they were made: one due at 1.2 with order 7
    // precedes one due at 1.3 with order 4. Equal times fall back to the lower order number.
    std::sort(due.begin(), due.end(), [](const DelayedCall& a, const DelayedCall& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (DelayedCall& call : due) {
        Component* c = call.target.get();
        if (!c) continue; // its component is gone: the call is cancelled
        if (!callOperation(*c, call.op))
            Log::error(std::string(c->typeName()) + " has no operation named " + call.op + " to call later");
    }
    // Delayed destroys come after the calls and only join the destroy queue here, so the objects
    // go at the end of this same frame. An object that is already gone just loses its entry.
    for (auto it = delayedDestroys_.begin(); it != delayedDestroys_.end();) {
        if (it->due <= now) {
            if (SceneObject* o = it->object.get()) destroy(*o);
            it = delayedDestroys_.erase(it);
        } else {
            ++it;
        }
    }
}

// Takes the coroutine frame over from the Routine; from here on the entry's handle owns it and a
// sweep must destroy it. Entries live on the heap, so `raw` stays valid when the first step starts
// another routine and routines_ grows. The entry is listed before that step runs, so
// stopRoutines() can find it from within the body.
void Engine::startRoutine(Component& owner, std::string name, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return;
    h.promise().clock = &clock_;
    auto entry = std::make_unique<RoutineEntry>();
    entry->owner = ComponentHandle(&owner);
    entry->ownerRaw = &owner;
    entry->name = std::move(name);
    entry->handle = h;
    RoutineEntry* raw = entry.get();
    routines_.push_back(std::move(entry));
    resume(*raw);
}

void Engine::resume(RoutineEntry& entry) {
    if (entry.dead || !entry.handle) return;
    // Cleared before resuming, so the wait seen afterwards is the one the body set in this step. A
    // body that suspends without setting one stays at None and is resumed in the next regular
    // pass.
    entry.handle.promise().wait = WaitKind::None;
    entry.handle.resume();
    // Only marked here, not destroyed: this may be running inside another routine's body, and the
    // frames are freed in the sweeps.
    if (entry.handle.done()) entry.dead = true;
}

// Runs twice per frame: the regular pass after the delayed calls, and the end-of-frame pass after
// lateUpdate(). The count is fixed at the start, so routines started during a pass are not resumed
// again by it.
void Engine::resumeRoutines(bool endOfFrame) {
    const long long frame = clock_.frameCount();
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count && i < routines_.size(); ++i) {
        RoutineEntry* e = routines_[i].get();
        if (e->dead) continue;
        if (!e->owner) {
            e->dead = true; // ends with its component
            continue;
        }
        const auto& p = e->handle.promise();
        bool ready = false;
        switch (p.wait) {
        case WaitKind::EndOfFrame: ready = endOfFrame; break;
        // The frame test keeps a wait begun in this frame from ending in it: one begun in frame 10
        // resumes in frame 11 at the earliest, even if its time is already up.
        case WaitKind::NextFrame: ready = !endOfFrame && frame > p.waitFrame; break;
        case WaitKind::ScaledSeconds:
            ready = !endOfFrame && frame > p.waitFrame && clock_.time() + kTimeEpsilon >= p.waitUntil;
            break;
        case WaitKind::RealSeconds:
            ready = !endOfFrame && frame > p.waitFrame && clock_.realTime() + kTimeEpsilon >= p.waitUntil;
            break;
        case WaitKind::None: ready = !endOfFrame; break;
        }
        if (ready) resume(*e);
    }
    // Sweep finished and stopped routines; we are outside every coroutine body here.
    std::erase_if(routines_, [](const std::unique_ptr<RoutineEntry>& e) {
        // The frame must be destroyed by hand, since erasing the entry would only drop a bare
        // handle.
        if (!e->dead) return false;
        if (e->handle) e->handle.destroy();
        return true;
    });
}

// Marks instead of destroying, because a routine may stop itself and its frame is then still
// executing. The handle is compared along with the raw pointer, so an entry left by a dead
// component is not matched by a new one at the same address.
void Engine::stopRoutines(Component& owner, std::string_view name) {
    for (auto& e : routines_)
        if (e->ownerRaw == &owner && e->owner.get() == &owner && (name.empty() || e->name == name)) e->dead = true;
}

double EngineSystem::secondsUntilDue(const Engine&) const { return std::numeric_limits<double>::infinity(); }

// Tells how many real seconds may pass before a frame has work to do: 0 when something waits for
// the very next frame, infinity when nothing is scheduled. Everything that can become due by time
// must be counted here, or a caller relying on the answer would wait past it.
double Engine::secondsUntilDue() const {
    // Destroys, removals and a load wait for the end of the next frame.
    if (!destroyQueue_.empty() || !removeQueue_.empty() || pendingLoad_) return 0;
    constexpr double never = std::numeric_limits<double>::infinity();
    // With the clock at 10, a call due at 13 is 1.5 real seconds away at scale 2 and 6 at scale
    // 0.5.
    const double scale = clock_.timeScale();
    // Scaled seconds become real ones at the present time scale; a stopped clock never gets there.
    auto scaled = [&](double due) { return scale > 0 ? std::max(0.0, (due - clock_.time()) / scale) : never; };
    double soonest = never;
    for (const DelayedCall& c : calls_) soonest = std::min(soonest, scaled(c.due));
    for (const DelayedDestroy& d : delayedDestroys_) soonest = std::min(soonest, scaled(d.due));
    for (const auto& e : routines_) {
        if (e->dead || !e->owner) continue;
        const auto& p = e->handle.promise();
        switch (p.wait) {
        case WaitKind::ScaledSeconds: soonest = std::min(soonest, scaled(p.waitUntil)); break;
        // Real-time waits ignore the time scale, so they still come due while game time is
        // stopped.
        case WaitKind::RealSeconds: soonest = std::min(soonest, std::max(0.0, p.waitUntil - clock_.realTime())); break;
        default: return 0; // wakes in the next frame
        }
    }
    for (const auto& s : systems_) soonest = std::min(soonest, s->secondsUntilDue(*this));
    return soonest;
}

// Leaves out entries that are stopped, finished or ownerless but not yet swept.
std::size_t Engine::routineCount() const {
    return static_cast<std::size_t>(std::count_if(routines_.begin(), routines_.end(), [](const auto& e) { return !e->dead && e->owner; }));
}

// With a delay the object is only noted with its due time; otherwise it is queued for the end of
// the frame. The pending flag makes repeated calls harmless. Queues hold handles because the
// object may disappear earlier, for instance together with its parent.
void Engine::destroy(SceneObject& object, double delay) {
    if (delay > 0) {
        delayedDestroys_.push_back({ObjectHandle(&object), clock_.time() + delay});
        return;
    }
    if (object.pendingDestroy_) return;
    object.pendingDestroy_ = true;
    destroyQueue_.push_back(ObjectHandle(&object));
}

void Engine::removeComponent(Component& component) {
    if (component.pendingRemoval_) return;
    component.pendingRemoval_ = true;
    removeQueue_.push_back(ComponentHandle(&component));
}

// Runs the callbacks without freeing anything: an object's own components first, then its
// children. Each flag is set before its callback, so a nested or repeated pass does not call it
// twice. The loops go by index because a callback may add to these lists and move their storage.
void Engine::callDestroyTree(SceneObject& object) {
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component* c = object.components_[i].get();
        if (c->destroyed_) continue;
        if (c->enabledCalled_) {
            c->enabledCalled_ = false;
            c->onDisable();
        }
        c->destroyed_ = true;
        // A component whose object was never active had no onCreate(), so it gets no onDestroy()
        // either.
        if (c->created_) c->onDestroy();
    }
    for (std::size_t i = 0; i < object.children_.size(); ++i) callDestroyTree(*object.children_[i]);
}

// The frame stamp is what destroyNow() compares to recognise short-lived objects.
void Engine::countMade(SceneObject& root) {
    const long long frame = clock_.frameCount();
    root.visit([&](SceneObject& o) {
        o.madeInFrame_ = frame;
        ++counts_.made;
    });
}

// An object made in frame 40 and destroyed at the end of frame 40 counts as short-lived. The
// callbacks run while the tree is still linked to its parent; only then is it detached and freed.
void Engine::destroyNow(SceneObject& object) {
    const long long frame = clock_.frameCount();
    object.visit([&](SceneObject& o) {
        ++counts_.destroyed;
        if (o.madeInFrame_ == frame) ++counts_.shortLived;
    });
    callDestroyTree(object);
    std::unique_ptr<SceneObject> owned = object.detach();
    owned.reset();
}

void Engine::processDestroys() {
    // Callbacks may queue more work; repeat until nothing is left.
    while (!removeQueue_.empty() || !destroyQueue_.empty()) {
        // The queue is taken whole, so callbacks can add to the member while this batch is walked.
        // The clear() is needed because a moved-from vector is only guaranteed to be valid, not
        // empty.
        auto removals = std::move(removeQueue_);
        removeQueue_.clear();
        for (ComponentHandle& h : removals) {
            Component* c = h.get();
            // The handle comes back null when the component went away earlier in this round.
            if (!c || !c->object_) continue;
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                c->onDisable();
            }
            if (!c->destroyed_) {
                c->destroyed_ = true;
                if (c->created_) c->onDestroy();
            }
            ++counts_.componentsRemoved;
            auto& list = c->object_->components_;
            // Erasing the owner frees the component, so `c` must not be used after this.
            std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
        }
        auto destroys = std::move(destroyQueue_);
        destroyQueue_.clear();
        // An object destroyed along with an ancestor earlier in the batch resolves to null and is
        // skipped.
        for (ObjectHandle& h : destroys)
            if (SceneObject* o = h.get()) destroyNow(*o);
    }
    // Swept after the destroys, so routines whose components have just gone are freed in the same
    // frame.
    std::erase_if(routines_, [](const std::unique_ptr<RoutineEntry>& e) {
        if (!e->dead && e->owner) return false;
        if (e->handle) e->handle.destroy();
        return true;
    });
}

// Only the last request in a frame counts, as each one replaces the pending load. An empty path
// means the number selects the file; the number -1 marks a scene loaded by path.
void Engine::loadScene(int number) { pendingLoad_ = PendingLoad{number, {}}; }
void Engine::loadSceneFile(std::filesystem::path file) { pendingLoad_ = PendingLoad{-1, std::move(file)}; }

void Engine::processPendingLoad() {
    if (!pendingLoad_) return;
    PendingLoad load = std::move(*pendingLoad_);
    // Emptied before loading, so that a load requested by the new scene's callbacks is kept for
    // the end of the next frame.
    pendingLoad_.reset();
    if (load.file.empty()) {
        // With three files in the list the valid numbers are 0, 1 and 2. A bad number leaves the
        // current scene running.
        if (load.number < 0 || load.number >= static_cast<int>(sceneFiles_.size())) {
            loadFailed("scene " + std::to_string(load.number) + ": no such scene in the scene list (it has " +
                       std::to_string(sceneFiles_.size()) + ")");
            return;
        }
        load.file = sceneFiles_[static_cast<std::size_t>(load.number)];
    }
    loadSceneFileNow(load.file, load.number);
}

void Engine::loadFailed(std::string why) {
    Log::error(why);
    lastLoadError_ = std::move(why);
}

// The new scene is built completely before the old one is touched, so any failure returns false
// with the current scene intact and the reason in lastLoadError_.
bool Engine::loadSceneFileNow(const std::filesystem::path& file, int number) {
    lastLoadError_.clear();
    if (!builder_) {
        loadFailed(file.string() + ": no scene loader is set up");
        return false;
    }
    std::string error;
    std::unique_ptr<Scene> scene = builder_(*this, file, error);
    if (!scene) {
        loadFailed(error.empty() ? file.string() + ": the scene could not be built" : error);
        return false;
    }
    scene->setNumber(number);
    // A file name set by the builder takes precedence.
    if (scene->file().empty()) scene->setFile(file.string());
    activateScene(std::move(scene));
    return true;
}

void Engine::setScene(std::unique_ptr<Scene> scene) { activateScene(std::move(scene)); }

// The order matters: the old scene's destroy callbacks run first, the new scene takes its place,
// and only then is the old one freed. Freeing it empties the handles into it, which is how the
// stale calls and routines below are recognised; those of persistent objects carry on.
void Engine::activateScene(std::unique_ptr<Scene> scene) {
    std::unique_ptr<Scene> old = std::move(scene_);
    for (std::size_t i = 0; i < old->roots_.size(); ++i) callDestroyTree(*old->roots_[i]);
    adoptScene(*scene);
    scene_ = std::move(scene);
    old.reset();
    ++sceneGeneration_;
    calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [](const DelayedCall& c) { return !c.target; }), calls_.end());
    std::erase_if(routines_, [](const std::unique_ptr<RoutineEntry>& e) {
        if (!e->dead && e->owner) return false;
        if (e->handle) e->handle.destroy();
        return true;
    });
    // Marked live before the callbacks, and the systems hear of the change only once every active
    // root has been created and enabled.
    scene_->live_ = true;
    for (std::size_t i = 0; i < scene_->roots_.size(); ++i) callCreateEnable(*scene_->roots_[i]);
    for (auto& s : systems_) s->sceneChanged(*this);
}

void Engine::callCreateEnable(SceneObject& root) {
    // An inactive root gets no callback now; its components are created when it is first
    // activated.
    if (root.activeInHierarchy()) root.propagateActivation(true);
}

// Moves an object, with its subtree, to the top of the persistent scene. A child leaves its
// parent, which can change whether it is active: one under an inactive parent becomes active as a
// root. Activation is propagated only on such a change, so a plain move does not repeat the enable
// callbacks.
void Engine::keepAcrossLoads(SceneObject& object) {
    if (object.scene_ == persistent_.get() && !object.parent_) return;
    bool was = object.isLive() && object.activeInHierarchy();
    std::unique_ptr<SceneObject> owned = object.detach();
    if (!owned) return;
    SceneObject* raw = persistent_->roots_.emplace_back(std::move(owned)).get();
    raw->assignScene(persistent_.get());
    bool now = raw->activeInHierarchy();
    if (was != now) raw->propagateActivation(now);
}

SceneObject* Engine::createObject(std::string name, SceneObject* parent) {
    auto object = std::make_unique<SceneObject>(std::move(name));
    countMade(*object);
    // Without a parent the object becomes a root of the current scene, not of the persistent one.
    if (parent) return parent->addChild(std::move(object));
    return scene_->addRoot(std::move(object));
}

namespace {
// What a copy maps from the original to the copy. A small copy (a cell, a picture layer) is
// searched straight through; a large one (a whole scene) is sorted by original once made,
// so each reference found in a field is looked up by halving.
struct CopyMaps {
    struct Made {
        const Component* original;
        Component* copy;
        const TypeInfo* type;
    };
    // Objects and components count together: 6 objects with 10 components make 16 and are searched
    // straight through, one more and the maps are sorted.
    static constexpr std::size_t kSearchedThrough = 16;

    std::vector<std::pair<const SceneObject*, SceneObject*>> objects;
    std::vector<Made> components; // in the order they were made
    std::vector<std::pair<const Component*, Component*>> sortedComponents;
    bool sorted = false;
    // The types met: a copy meets a handful of types many times.
    std::vector<const TypeInfo*> typesMet;

    const TypeInfo* typeOf(const Registry& registry, std::string_view name) {
        for (const TypeInfo* info : typesMet)
            if (info->name == name) return info;
        const TypeInfo* info = registry.find(name);
        // An unknown type is not remembered, so each component of that type asks the registry
        // again.
        if (info) typesMet.push_back(info);
        return info;
    }

    // Call it after the last pair is added and before the first look-up, since halving needs
    // complete, sorted lists. The objects are sorted in place, while `components` keeps its order
    // and a second list is sorted, so fields are still filled in the order the components were
    // made.
    void prepareLookUps() {
        if (objects.size() + components.size() <= kSearchedThrough) return;
        std::sort(objects.begin(), objects.end());
        sortedComponents.reserve(components.size());
        for (const Made& m : components) sortedComponents.emplace_back(m.original, m.copy);
        std::sort(sortedComponents.begin(), sortedComponents.end());
        sorted = true;
    }
    // Empty again, keeping the room it had.
    void clear() {
        objects.clear();
        components.clear();
        sortedComponents.clear();
        sorted = false;
        typesMet.clear(); // another engine's copy may come next, with a registry of its own
    }
    // Null means the original lies outside the copied tree, and callers then leave the reference
    // as it was.
    SceneObject* copyOf(const SceneObject* original) const { return lookUp(objects, original); }
    Component* copyOf(const Component* original) const {
        if (sorted) return lookUp(sortedComponents, original);
        for (const Made& m : components)
            if (m.original == original) return m.copy;
        return nullptr;
    }
    template <class T>
    T* lookUp(const std::vector<std::pair<const T*, T*>>& map, const T* original) const {
        if (!sorted) {
            for (const auto& [from, to] : map)
                if (from == original) return to;
            return nullptr;
        }
        auto it = std::lower_bound(map.begin(), map.end(), original, [](const auto& entry, const T* o) { return entry.first < o; });
        return it != map.end() && it->first == original ? it->second : nullptr;
    }
};

// The maps of the copy being made. They are kept from one copy to the next, so copying a
// cell or a picture layer allocates none; a copy started while one is being made gets maps
// of its own (none is: copies are placed, and their callbacks run, after their maps are done).
class CopyMapsInUse {
public:
    CopyMapsInUse() {
        if (!scratch().inUse) {
            scratch().inUse = true;
            scratch().maps.clear();
            maps_ = &scratch().maps;
        } else {
            own_ = std::make_unique<CopyMaps>();
            maps_ = own_.get();
        }
    }
    ~CopyMapsInUse() {
        // Only the user of the shared maps releases them; one with maps of its own must leave the
        // flag to the outer copy.
        if (!own_) scratch().inUse = false;
    }
    CopyMapsInUse(const CopyMapsInUse&) = delete;
    CopyMapsInUse& operator=(const CopyMapsInUse&) = delete;
    CopyMaps& get() { return *maps_; }

private:
    struct Scratch {
        CopyMaps maps;
        bool inUse = false;
    };
    static Scratch& scratch() {
        // One set per thread, so the flag needs no locking.
        thread_local Scratch kept;
        return kept;
    }
    std::unique_ptr<CopyMaps> own_;
    CopyMaps* maps_ = nullptr;
};

// Copies the tree below `src` into `copy` (made and named, not yet in any scene).
void cloneInto(SceneObject& copy, const SceneObject& src, const Registry& registry, CopyMaps& maps,
               const Engine::ComponentFilter& leaveOut) {
    copy.setTag(src.tag());
    copy.setActive(src.activeSelf());
    copy.transform().copyLocalFrom(src.transform());
    maps.objects.emplace_back(&src, &copy);
    copy.reserveComponents(src.componentCount());
    for (std::size_t i = 0; i < src.componentCount(); ++i) {
        const Component* c = src.component(i);
        // A component left out enters no map, so a handle to it that passes through remap() keeps
        // pointing at the original.
        if (leaveOut && leaveOut(*c)) continue;
        const TypeInfo* info = maps.typeOf(registry, c->typeName());
        std::unique_ptr<Component> made = info && info->create ? info->create() : nullptr;
        if (!made) {
            Log::error("copy of " + src.debugPath() + ": component type " + std::string(c->typeName()) +
                       " is not registered and is left out");
            continue;
        }
        made->setEnabled(c->enabled());
        Component* raw = made.get();
        copy.attach(std::move(made)); // not live yet: no callbacks
        // The fields are not filled yet: they may refer to parts of the tree that have no copy so
        // far.
        maps.components.push_back({c, raw, info});
    }
    copy.reserveChildren(src.childCount());
    for (std::size_t i = 0; i < src.childCount(); ++i) {
        const SceneObject& child = *src.child(i);
        // Linked in while still empty, so joining its parent costs nothing to walk.
        SceneObject* made = copy.addChild(std::make_unique<SceneObject>(child.name()));
        cloneInto(*made, child, registry, maps, leaveOut);
    }
}

// Redirects handles that point into the copied tree, at any depth of lists and maps. When a panel
// is copied, a handle to its own button becomes the copy's button, while a handle to something
// outside the panel stays unchanged.
void remap(Value& v, const CopyMaps& maps) {
    if (auto* o = std::get_if<ObjectHandle>(&v.v)) {
        if (SceneObject* copy = maps.copyOf(static_cast<const SceneObject*>(o->get()))) *o = ObjectHandle(copy);
    } else if (auto* c = std::get_if<ComponentHandle>(&v.v)) {
        if (Component* copy = maps.copyOf(static_cast<const Component*>(c->get()))) *c = ComponentHandle(copy);
    } else if (auto* t = std::get_if<Template>(&v.v)) {
        if (SceneObject* copy = maps.copyOf(static_cast<const SceneObject*>(t->get()))) t->root = ObjectHandle(copy);
    } else if (auto* l = std::get_if<ValueList>(&v.v)) {
        for (Value& x : *l) remap(x, maps);
    } else if (auto* m = std::get_if<ValueMap>(&v.v)) {
        for (auto& [k, x] : *m) remap(x, maps);
    }
}

// Gives the typed field copiers access to the same maps. It holds only a reference, so it must not
// outlive them.
struct CopiedReferences : ReferenceMap {
    const CopyMaps& maps;
    explicit CopiedReferences(const CopyMaps& m) : maps(m) {}
    SceneObject* copyOf(const SceneObject* original) const override { return maps.copyOf(original); }
    Component* copyOf(const Component* original) const override { return maps.copyOf(original); }
    void remap(Value& value) const override { tessavel::remap(value, maps); }
};

// Every registered field of each copied component from its original, references into the
// copy remapped (properties are left: their writes do more than store a value).
void copyFields(CopyMaps& maps) {
    // Must run once the whole tree is cloned, so that a field can refer to an object made later
    // than its owner. A field takes the first way it offers: a plain copy, a typed copy with
    // remapping, or a round trip through Value.
    maps.prepareLookUps();
    const CopiedReferences references(maps);
    for (const CopyMaps::Made& made : maps.components) {
        for (const FieldInfo& f : made.type->fields) {
            if (f.isProperty) continue;
            if (f.copy) {
                f.copy(made.original, made.copy);
                continue;
            }
            if (f.copyRemapped) {
                f.copyRemapped(made.original, made.copy, references);
                continue;
            }
            Value v = f.get(made.original);
            remap(v, maps);
            f.set(made.copy, v);
        }
    }
}
} // namespace

// One set of maps spans roots and templates, so references between the two are redirected into the
// copy as well. The result belongs to no engine yet, and its components get their create callbacks
// only when a scene like this is activated.
std::unique_ptr<Scene> copyScene(const Scene& original, const Registry& registry) {
    auto copy = std::make_unique<Scene>(original.name());
    copy->setNumber(original.number());
    copy->setFile(original.file());
    CopyMaps maps;
    for (const auto& root : original.roots_) {
        auto made = std::make_unique<SceneObject>(root->name());
        cloneInto(*made, *root, registry, maps, nullptr);
        copy->addRoot(std::move(made));
    }
    if (original.templates_)
        for (const auto& root : original.templates_->roots_) {
            std::string name;
            // The names are kept apart from the templates, so each is found by the address of its
            // original; a template without an entry is added under an empty name.
            for (const auto& [n, stored] : original.templateNames_)
                if (stored == root.get()) name = n;
            auto made = std::make_unique<SceneObject>(root->name());
            cloneInto(*made, *root, registry, maps, nullptr);
            copy->addTemplate(std::move(name), std::move(made));
        }
    copyFields(maps);
    return copy;
}

SceneObject* Engine::instantiate(const SceneObject& original, SceneObject* parent, bool keepWorld) {
    return instantiate(original, parent, keepWorld, nullptr);
}

SceneObject* Engine::instantiate(const SceneObject& original, SceneObject* parent, bool keepWorld, const ComponentFilter& leaveOut) {
    auto copy = std::make_unique<SceneObject>(original.name());
    {
        // The inner block gives the shared maps back before the copy joins a live tree. The
        // callbacks run at that point may instantiate further objects and can then use the same
        // maps.
        CopyMapsInUse maps;
        cloneInto(*copy, original, registry_, maps.get(), leaveOut);
        copyFields(maps.get());
    }
    SceneObject* raw = copy.get();
    countMade(*raw);
    // Place it first (not yet live), then adopt, so callbacks see the final placement.
    if (parent) {
        // Sets the local placement so that the copy stands where the original does once it is
        // under the new parent. Without keepWorld the copied local values simply apply there.
        if (keepWorld) raw->transform_.setWorldMatrixUnder(&parent->transform(), original.transform().localToWorld());
        return parent->addChild(std::move(copy));
    }
    if (keepWorld) raw->transform_.setWorldMatrix(original.transform().localToWorld());
    return scene_->addRoot(std::move(copy));
}

// Lists the current scene's roots before the persistent ones, which also sets the order of the
// searches below. The list is a copy, so a visitor that adds a root does not disturb the loop.
std::vector<SceneObject*> Engine::roots() const {
    std::vector<SceneObject*> out;
    for (Scene* s : {scene_.get(), persistent_.get()})
        for (const auto& r : s->roots_) out.push_back(r.get());
    return out;
}

void Engine::visitAll(const std::function<void(SceneObject&)>& f) const {
    for (SceneObject* r : roots()) r->visit(f, true);
}

SceneObject* Engine::findObject(std::string_view name, bool includeInactive) const {
    SceneObject* found = nullptr;
    for (SceneObject* r : roots()) {
        r->visit([&](SceneObject& o) {
            // The visit is not cut short after a match; the test of `found` makes the first one in
            // tree order win.
            if (!found && o.name() == name && (includeInactive || o.activeInHierarchy())) found = &o;
        });
        if (found) break;
    }
    return found;
}

std::vector<SceneObject*> Engine::findObjectsWithTag(std::string_view tag, bool includeInactive) const {
    std::vector<SceneObject*> out;
    for (SceneObject* r : roots())
        r->visit([&](SceneObject& o) {
            if (o.tag() == tag && (includeInactive || o.activeInHierarchy())) out.push_back(&o);
        });
    return out;
}

// Every component that has a no-argument operation of this name is called, not just the first. A
// result of 0 means that none had one.
int Engine::sendMessage(SceneObject& object, std::string_view op) {
    int called = 0;
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        Component* c = object.component(i);
        const TypeInfo* info = registry_.find(c->typeName());
        if (!info) continue;
        if (const OpInfo* o = info->noArgOp(op)) {
            o->call(*c, {});
            ++called;
        }
    }
    return called;
}

namespace {
// How well a value fits an argument type: 2 exact, 1 convertible, 0 not at all.
int argFit(const FieldType& t, const Value& v) {
    switch (t.kind) {
    case Kind::Int: return v.as<int>() ? 2 : 0;
    // A whole number is accepted for a float but ranks lower, so where both overloads exist the
    // value 3 goes to the int one (2 against 1).
    case Kind::Float: return v.as<float>() ? 2 : (v.as<int>() ? 1 : 0);
    case Kind::Bool: return v.as<bool>() ? 2 : 0;
    case Kind::Text: return v.as<std::string>() ? 2 : 0;
    case Kind::Object: return v.as<ObjectHandle>() ? 2 : (v.isNone() ? 1 : 0);
    case Kind::Component: return v.as<ComponentHandle>() ? 2 : (v.isNone() ? 1 : 0);
    case Kind::Asset: return v.as<AssetPtr>() ? 2 : (v.isNone() ? 1 : 0);
    case Kind::Vec2: return v.as<glm::vec2>() ? 2 : 0;
    case Kind::Vec3: return v.as<glm::vec3>() ? 2 : 0;
    default: return 0;
    }
}
} // namespace

// Picks the overload that fits the argument best. Without an argument an operation that takes none
// scores 3 and so beats one that would accept an empty handle, which scores 1. False means that
// the type is unregistered, the name unknown or the argument unsuitable; nothing has been called
// then.
bool Engine::callOperation(Component& component, std::string_view op, const Value& arg, Value* result) {
    const TypeInfo* info = registry_.find(component.typeName());
    if (!info) return false;
    const OpInfo* best = nullptr;
    int bestFit = 0;
    for (const OpInfo* o : info->opsNamed(op)) {
        int fit = !o->hasArg ? (arg.isNone() ? 3 : 0) : argFit(o->argType, arg);
        // A strict comparison: fit 0 is never chosen, and on a tie the overload listed first
        // stays.
        if (fit > bestFit) {
            best = o;
            bestFit = fit;
        }
    }
    if (!best) return false;
    Value r = best->call(component, arg);
    if (result) *result = std::move(r);
    return true;
}

void Engine::suspend() {
    for (auto& h : suspendHandlers_) h();
}

} // namespace tessavel
