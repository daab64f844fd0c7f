#pragma once
// A small UI world for input tests: an engine with the UI and input types and services,
// canvases and rect objects placed in screen pixels, and a probe component whose bound
// operations write "Object.op@x,y" (the pointer position they read) into a shared list.

#include "engine/core/EngineOptions.h"
#include "engine/audio/AudioTypes.h"
#include "engine/motion/MotionTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/core/Binding.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/UiTypes.h"

#include <cmath>
#include <string>
#include <vector>

namespace tessavel::test {

class InputProbe : public Component {
    TESSAVEL_COMPONENT(InputProbe)
public:
    static inline std::vector<std::string>* log = nullptr;
    void press() { note("press"); }
    void drag() { note("drag"); }
    void release() { note("release"); }
    void enddrag() { note("enddrag"); }
    void click() { note("click"); }
    // Writes which object is selected while the click's operation runs.
    void clickSelected() {
        const EventSystem* events = engine().service<EventSystem>();
        const SceneObject* selected = events ? events->selected() : nullptr;
        if (log) log->push_back(object().name() + ".selected=" + (selected ? selected->name() : "none"));
    }

private:
    void note(const char* what) {
        if (!log) return;
        const EventSystem* events = engine().service<EventSystem>();
        const glm::vec2 p = events ? events->currentPointerPosition() : glm::vec2(-1.0f);
        log->push_back(object().name() + "." + what + "@" + std::to_string(std::lround(p.x)) + "," + std::to_string(std::lround(p.y)));
    }
};

inline void InputProbe::describe(TypeBuilder<InputProbe>& type) {
    type.op("press", &InputProbe::press)
        .op("drag", &InputProbe::drag)
        .op("release", &InputProbe::release)
        .op("enddrag", &InputProbe::enddrag)
        .op("click", &InputProbe::click)
        .op("clickSelected", &InputProbe::clickSelected);
}

struct InputWorld {
    Engine engine;
    std::vector<std::string> log;

    InputWorld() {
        registerUiTypes(engine.registry());
        registerPhysicsTypes(engine.registry());
        registerAudioTypes(engine.registry());
        registerMotionTypes(engine.registry());
        engine.registry().add<InputProbe>();
        EngineOptions options;
        options.headless = true;
        setUpUi(engine);
        setUpMotion(engine);
        setUpAudio(engine, options);
        InputProbe::log = &log;
    }
    ~InputWorld() { InputProbe::log = nullptr; }
    InputWorld(const InputWorld&) = delete;
    InputWorld& operator=(const InputWorld&) = delete;

    // A full-screen canvas whose children's local positions are screen positions.
    SceneObject& canvas(const std::string& name, RenderMode mode = RenderMode::Overlay, int sortOrder = 0) {
        SceneObject* o = engine.createObject(name);
        o->transform().enableRect();
        o->transform().setSize({720.0f, 1280.0f});
        o->transform().setPivot({0.0f, 0.0f});
        Canvas& c = o->addComponent<Canvas>();
        c.renderMode = mode;
        c.sortOrder = sortOrder;
        return *o;
    }
    // A rect object centred at `centre` (in its parent's local space), `size` big.
    SceneObject& rect(SceneObject& parent, const std::string& name, glm::vec2 centre, glm::vec2 size) {
        SceneObject* o = engine.createObject(name, &parent);
        o->transform().enableRect();
        o->transform().setSize(size);
        o->transform().setLocalPosition(glm::vec3(centre, 0.0f));
        return *o;
    }
    // The same with a hit-target image.
    SceneObject& target(SceneObject& parent, const std::string& name, glm::vec2 centre, glm::vec2 size) {
        SceneObject& o = rect(parent, name, centre, size);
        o.addComponent<Image>();
        return o;
    }
    // A binding to a probe operation on `target` (which gets a probe if it has none).
    static Binding bind(SceneObject& target, const char* op) {
        if (!target.getComponent<InputProbe>()) target.addComponent<InputProbe>();
        return Binding{ObjectHandle(&target), "InputProbe", op, {}};
    }

    EventSystem& events() { return *engine.service<EventSystem>(); }
    void push(PointerEvent::Kind kind, float x, float y) { engine.service<PointerInput>()->push({kind, {x, y}}); }
    void down(float x, float y) { push(PointerEvent::Down, x, y); engine.step(); }
    void move(float x, float y) { push(PointerEvent::Move, x, y); engine.step(); }
    void up(float x, float y) { push(PointerEvent::Up, x, y); engine.step(); }
    void tap(float x, float y) { down(x, y); up(x, y); }
};

} // namespace tessavel::test
