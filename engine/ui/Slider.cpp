/*
 * Turns pointer positions and the Left and Right keys into a value, and the value into the
 * placement of two objects. Both inputs end in setValue, which stores the value and redraws before
 * it runs the bindings. valueAt and showValue are opposite mappings over the same rect: a point to
 * a value, and a value through fraction() to a local x. minValue may be above maxValue; the value
 * then falls from left to right.
 */
#include "engine/ui/Slider.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/FadeGroup.h"

#include <algorithm>
#include <cmath>

namespace tessavel {

void Slider::describe(TypeBuilder<Slider>& type) {
    type.field("value", &Slider::value)
        .field("minValue", &Slider::minValue)
        .field("maxValue", &Slider::maxValue)
        .field("keyStep", &Slider::keyStep)
        .field("interactable", &Slider::interactable)
        .field("fill", &Slider::fill)
        .field("handle", &Slider::handle)
        .field("onValueChanged", &Slider::onValueChanged)
        .op("setValue", &Slider::setValue);
}

void Slider::setValue(float v) {
    if (!std::isfinite(v)) return;
    // std::clamp needs its lower bound first, so limits given in reverse are sorted.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (v == value) return;
    value = v;
    showValue();
    invokeBindings(engine(), onValueChanged);
}

float Slider::fraction() const {
    const float span = maxValue - minValue;
    // Equal limits would divide by zero, and a NaN span fails this test too.
    if (!(std::fabs(span) > 0.0f)) return 0.0f;
    // Reversed limits work as well, since both signs cancel: from 10 to 0, a value of 4 gives -6 /
    // -10 = 0.6.
    return std::clamp((value - minValue) / span, 0.0f, 1.0f);
}

bool Slider::isInteractable() const { return interactable && fadeInteractable(object()); }

float Slider::valueAt(glm::vec2 screen) const {
    const Transform& t = object().transform();
    const glm::vec3 local = t.inverseTransformPoint(glm::vec3(screen, 0.0f));
    const float width = t.rectMax().x - t.rectMin().x;
    // Without a width there is no place to read, so the present value stands.
    if (!(width > 0.0f)) return value;
    const float f = std::clamp((local.x - t.rectMin().x) / width, 0.0f, 1.0f);
    return minValue + f * (maxValue - minValue);
}

bool Slider::handlesPointer(PointerEventKind kind) const {
    return kind == PointerEventKind::Press || kind == PointerEventKind::BeginDrag || kind == PointerEventKind::Drag;
}

bool Slider::onPointer(const PointerEventData& event) {
    if (!isInteractable() || !handlesPointer(event.kind)) return false;
    setValue(valueAt(event.position));
    return true;
}

bool Slider::canTakeFocus() const {
    return isInteractable() && object().transform().hasRect() && pointerCanReach(engine(), object());
}

bool Slider::onKey(UiKey key) {
    if (key != UiKey::Left && key != UiKey::Right) return false;
    const FocusNavigator* focus = engine().service<FocusNavigator>();
    if (!focus || !focus->ringShown() || focus->focused() != this || !isInteractable()) return false;
    // Steps counted from the low end, so repeated keys land on the same marks whatever the
    // pointer left the value at, and the ends are always reached.
    const float step = std::fabs(keyStep) > 0.0f ? std::fabs(keyStep) : 0.1f;
    // Right moves towards maxValue, which means a smaller number when the limits are reversed.
    const float dir = (key == UiKey::Right) == (maxValue >= minValue) ? 1.0f : -1.0f;
    const float lo = std::min(minValue, maxValue);
    const float steps = (value - lo) / step;
    // With lo 0 and step 0.1, a value of 0.25 is 2.5 steps: Right goes to mark 3, Left to mark 2.
    // The 1e-3 absorbs rounding, so 2.9999 steps counts as 3 and Right goes on to 4.
    const float mark = dir > 0 ? std::floor(steps + 1e-3f) + 1.0f : std::ceil(steps - 1e-3f) - 1.0f;
    setValue(lo + mark * step);
    return true;
}

void Slider::showValue() {
    const Transform& t = object().transform();
    if (!t.hasRect()) return;
    const float left = t.rectMin().x;
    const float width = t.rectMax().x - left;
    const float f = fraction();
    if (SceneObject* o = fill.get(); o && o->transform().hasRect()) {
        Transform& ft = o->transform();
        const float w = width * f;
        ft.setSize({w, ft.size().y});
        glm::vec3 p = ft.localPosition();
        // Offsetting by the pivot's share keeps the left edge in place: left 0, w 40 and pivot 0.5
        // give x 20.
        p.x = left + ft.pivot().x * w;
        ft.setLocalPosition(p);
    }
    if (SceneObject* o = handle.get()) {
        Transform& ht = o->transform();
        glm::vec3 p = ht.localPosition();
        p.x = left + f * width;
        ht.setLocalPosition(p);
    }
}

} // namespace tessavel
