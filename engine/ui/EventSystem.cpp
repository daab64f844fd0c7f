#include "engine/ui/EventSystem.h"

#include "engine/core/Component.h"
#include "engine/core/ObjectPath.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/RectGeometry.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

namespace tessavel {

namespace {

// Whether the object itself is something the pointer can hit: an enabled Image or Text
// that is a raycast target. `padding` gets how far its hit area reaches past its rect: the
// largest raycastPadding of its target images (never less than 0). Its rect and masks are
// checked by the caller.
bool isRaycastTarget(const SceneObject& object, float& padding) {
    bool target = false;
    padding = 0.0f;
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        const Component* c = object.component(i);
        const std::string_view type = c->typeName();
        if (type == Image::kTypeName) {
            const auto* image = static_cast<const Image*>(c);
            if (!image->raycastTarget || !c->enabled()) continue;
            padding = std::max(padding, image->raycastPadding);
            target = true;
        } else if (type == Text::kTypeName) {
            if (static_cast<const Text*>(c)->raycastTarget && c->enabled()) target = true;
        }
    }
    return target;
}

const Canvas* enabledCanvas(const SceneObject& object) {
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        const Component* c = object.component(i);
        if (c->typeName() == Canvas::kTypeName && c->enabled()) return static_cast<const Canvas*>(c);
    }
    return nullptr;
}

struct CanvasEntry {
    SceneObject* root;
    const Canvas* canvas;
    std::size_t order; // hierarchy order among canvases
};

// The canvases the renderer draws, in drawing order: every active, enabled canvas without a
// canvas above it; camera mode first, then overlay; by sortOrder; then hierarchy order.
std::vector<CanvasEntry> canvasesInDrawOrder(const Engine& engine) {
    std::vector<CanvasEntry> out;
    std::vector<SceneObject*> stack;
    for (SceneObject* root : engine.roots()) {
        stack.push_back(root);
        while (!stack.empty()) {
            SceneObject* o = stack.back();
            stack.pop_back();
            if (!o->activeSelf()) continue;
            if (const Canvas* canvas = enabledCanvas(*o)) {
                out.push_back({o, canvas, out.size()});
                continue; // a canvas inside a canvas is drawn in place
            }
            for (std::size_t i = o->childCount(); i-- > 0;) stack.push_back(o->child(i));
        }
    }
    std::stable_sort(out.begin(), out.end(), [](const CanvasEntry& a, const CanvasEntry& b) {
        const int ma = a.canvas->renderMode == RenderMode::Camera ? 0 : 1;
        const int mb = b.canvas->renderMode == RenderMode::Camera ? 0 : 1;
        if (ma != mb) return ma < mb;
        if (a.canvas->sortOrder != b.canvas->sortOrder) return a.canvas->sortOrder < b.canvas->sortOrder;
        return a.order < b.order;
    });
    return out;
}

// `world` is the object's world matrix, carried down the tree so no object's parent chain is
// walked again for each of its descendants.
bool isHitAt(const SceneObject& object, const glm::mat4& world, glm::vec2 point) {
    const Transform& t = object.transform();
    float padding = 0.0f;
    if (!t.hasRect() || !isRaycastTarget(object, padding)) return false;
    const auto toLocal = ScreenAffine::fromWorld(world).inverse();
    if (!toLocal) return false; // seen edge-on
    const glm::vec2 p = toLocal->apply(point);
    const glm::vec2 lo = t.rectMin() - padding, hi = t.rectMax() + padding;
    if (p.x < lo.x || p.x > hi.x || p.y < lo.y || p.y > hi.y) return false;
    // The object's own mask clips its descendants, not its hit area (the rect test above
    // already covers it when there is no padding).
    if (!passesMasks(object, glm::vec3(point, 0.0f), false)) return false;
    return fadeBlocksInput(object);
}

// Visits a canvas's tree from the topmost drawn object down (the reverse of drawing order:
// later children first, each subtree before its root). Stops when `f` returns true.
template <class F>
bool visitTopmostFirst(SceneObject& object, const glm::mat4& parentWorld, F& f) {
    if (!object.activeSelf()) return false;
    const glm::mat4 world = parentWorld * object.transform().localMatrix();
    for (std::size_t i = object.childCount(); i-- > 0;)
        if (visitTopmostFirst(*object.child(i), world, f)) return true;
    return f(object, world);
}

glm::mat4 parentWorldOf(const SceneObject& object) {
    return object.parent() ? object.parent()->transform().localToWorld() : glm::mat4(1.0f);
}

} // namespace

SceneObject* EventSystem::hitTest(const Engine& engine, glm::vec2 point) const {
    SceneObject* found = nullptr;
    auto check = [&](SceneObject& o, const glm::mat4& world) {
        if (!isHitAt(o, world, point)) return false;
        found = &o;
        return true;
    };
    const std::vector<CanvasEntry> canvases = canvasesInDrawOrder(engine);
    for (std::size_t i = canvases.size(); i-- > 0;)
        if (visitTopmostFirst(*canvases[i].root, parentWorldOf(*canvases[i].root), check)) break;
    return found;
}

std::vector<SceneObject*> EventSystem::hitTestAll(const Engine& engine, glm::vec2 point) const {
    std::vector<SceneObject*> out;
    auto check = [&](SceneObject& o, const glm::mat4& world) {
        if (isHitAt(o, world, point)) out.push_back(&o);
        return false;
    };
    const std::vector<CanvasEntry> canvases = canvasesInDrawOrder(engine);
    for (std::size_t i = canvases.size(); i-- > 0;) visitTopmostFirst(*canvases[i].root, parentWorldOf(*canvases[i].root), check);
    return out;
}

EventSystem::Target EventSystem::nearestHandler(SceneObject* from, PointerEventKind kind) const {
    for (SceneObject* o = from; o; o = o->parent()) {
        for (std::size_t i = 0; i < o->componentCount(); ++i) {
            Component* c = o->component(i);
            if (!c->isActiveAndEnabled()) continue;
            auto* h = dynamic_cast<PointerHandler*>(c);
            if (h && h->handlesPointer(kind)) return Target{ComponentHandle(c), ObjectHandle(o)};
        }
    }
    return {};
}

bool EventSystem::deliver(const Target& target, PointerEventKind kind) {
    Component* c = target.component.get();
    if (!c || !c->isActiveAndEnabled()) return false;
    auto* h = dynamic_cast<PointerHandler*>(c);
    if (!h) return false;
    PointerEventData data;
    data.kind = kind;
    data.position = position_;
    data.pressPosition = pressPosition_;
    data.delta = delta_;
    data.target = pressTarget_;
    ++delivered_;
    const bool reacted = h->onPointer(data);
    const bool tapKind = kind == PointerEventKind::Press || kind == PointerEventKind::Release || kind == PointerEventKind::Click;
    if (reacted && tapKind) {
        lastHandled_ = target.object;
        lastHandledPath_ = target.object ? pathOf(*target.object) : std::string();
    }
    return reacted;
}

void EventSystem::beginFrame(Engine& engine) {
    PointerInput* input = engine.service<PointerInput>();
    if (!input || input->empty()) return;
    for (const PointerEvent& e : input->take()) handle(engine, e);
}

void EventSystem::sceneChanged(Engine&) {
    // The objects of a press in progress are gone with the old scene (unless they survive
    // loads); a press that began there does not go on in the new one.
    pressed_ = false;
    dragging_ = false;
    pressHandler_ = releaseHandler_ = clickHandler_ = beginDragHandler_ = dragHandler_ = endDragHandler_ = {};
    pressTarget_ = nullptr;
    selected_ = nullptr;
}

void EventSystem::handle(Engine& engine, const PointerEvent& event) {
    switch (event.kind) {
    case PointerEvent::Down:
        if (pressed_) release(engine, lastPosition_); // a lost release: end the old press first
        touch_ = event.touch;
        press(engine, event.position);
        break;
    case PointerEvent::Move:
        if (pressed_) {
            move(event.position);
        } else {
            position_ = lastPosition_ = event.position;
        }
        break;
    case PointerEvent::Up:
        if (pressed_) {
            release(engine, event.position);
        } else {
            position_ = lastPosition_ = event.position;
        }
        break;
    case PointerEvent::Wheel: scroll(engine, event.position, event.wheel); break;
    }
}

void EventSystem::scroll(Engine& engine, glm::vec2 position, float wheel) {
    SceneObject* target = hitTest(engine, position);
    const Target handler = nearestHandler(target, PointerEventKind::Scroll);
    Component* c = handler.component.get();
    auto* h = c ? dynamic_cast<PointerHandler*>(c) : nullptr;
    if (!h) return;
    PointerEventData data;
    data.kind = PointerEventKind::Scroll;
    data.position = position;
    data.pressPosition = pressPosition_;
    data.target = ObjectHandle(target);
    data.wheel = wheel;
    ++delivered_;
    h->onPointer(data);
}

void EventSystem::press(Engine& engine, glm::vec2 position) {
    position_ = pressPosition_ = lastPosition_ = position;
    delta_ = glm::vec2(0.0f);
    pressed_ = true;
    dragging_ = false;
    ++presses_;
    lastHandled_ = nullptr;
    lastHandledPath_.clear();
    SceneObject* target = hitTest(engine, position);
    pressTarget_ = ObjectHandle(target);
    pressHandler_ = nearestHandler(target, PointerEventKind::Press);
    releaseHandler_ = nearestHandler(target, PointerEventKind::Release);
    clickHandler_ = nearestHandler(target, PointerEventKind::Click);
    beginDragHandler_ = nearestHandler(target, PointerEventKind::BeginDrag);
    dragHandler_ = nearestHandler(target, PointerEventKind::Drag);
    endDragHandler_ = nearestHandler(target, PointerEventKind::EndDrag);
    deliver(pressHandler_, PointerEventKind::Press);
}

void EventSystem::move(glm::vec2 position) {
    delta_ = position - lastPosition_;
    position_ = position;
    lastPosition_ = position;
    if (!dragging_) {
        if (glm::distance(position, pressPosition_) < kDragThreshold) return;
        dragging_ = true;
        deliver(beginDragHandler_, PointerEventKind::BeginDrag);
    }
    deliver(dragHandler_, PointerEventKind::Drag);
}

void EventSystem::release(Engine& engine, glm::vec2 position) {
    if (position != lastPosition_) move(position);
    position_ = position;
    delta_ = glm::vec2(0.0f);
    deliver(releaseHandler_, PointerEventKind::Release);
    const bool dragTaken = dragging_ && (beginDragHandler_ || dragHandler_ || endDragHandler_);
    if (clickHandler_ && !dragTaken) {
        // A click needs the release over the same clickable thing as the press.
        Target over = nearestHandler(hitTest(engine, position), PointerEventKind::Click);
        if (over.component.get() == clickHandler_.component.get()) deliver(clickHandler_, PointerEventKind::Click);
    }
    if (dragging_) deliver(endDragHandler_, PointerEventKind::EndDrag);
    pressed_ = false;
    dragging_ = false;
    pressHandler_ = releaseHandler_ = clickHandler_ = beginDragHandler_ = dragHandler_ = endDragHandler_ = {};
}

} // namespace tessavel
