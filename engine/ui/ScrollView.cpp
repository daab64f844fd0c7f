#include "engine/ui/ScrollView.h"

#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/FocusNavigator.h"

#include <algorithm>
#include <cmath>
#include <glm/mat4x4.hpp>

namespace tessavel {

void ScrollView::describe(TypeBuilder<ScrollView>& type) {
    type.field("content", &ScrollView::content)
        .field("viewport", &ScrollView::viewport)
        .field("inertia", &ScrollView::inertia)
        .field("decelerationRate", &ScrollView::decelerationRate)
        .field("wheelStep", &ScrollView::wheelStep)
        .property<float>("verticalNormalizedPosition", &ScrollView::verticalNormalizedPosition,
                         &ScrollView::setVerticalNormalizedPosition);
}

bool ScrollView::bounds(Bounds& out) const {
    SceneObject* c = content.get();
    if (!c || !c->transform().hasRect()) return false;
    SceneObject* view = viewport ? viewport.get() : &object();
    const Transform& vt = view->transform();
    if (!vt.hasRect()) return false;
    const Transform& ct = c->transform();
    // The viewport's top and bottom in the content's parent space.
    const glm::mat4 toParent = ct.parent() ? ct.parent()->worldToLocal() * vt.localToWorld() : vt.localToWorld();
    const float viewBottom = (toParent * glm::vec4(0.0f, vt.rectMin().y, 0.0f, 1.0f)).y;
    const float viewTop = (toParent * glm::vec4(0.0f, vt.rectMax().y, 0.0f, 1.0f)).y;
    const float lo = std::min(viewBottom, viewTop), hi = std::max(viewBottom, viewTop);
    // The content's edges relative to its local position, scaled as it is drawn.
    const float scaleY = ct.localScale().y;
    const float bottomOffset = ct.rectMin().y * scaleY, topOffset = ct.rectMax().y * scaleY;
    const float height = topOffset - bottomOffset;
    // y with the content's top at the viewport's top; scrolling up raises y until the
    // content's bottom reaches the viewport's bottom.
    const float topAligned = hi - topOffset;
    out.minY = topAligned;
    out.maxY = height > hi - lo ? lo - bottomOffset : topAligned;
    return true;
}

void ScrollView::clamp() {
    Bounds b;
    if (!bounds(b)) return;
    Transform& t = content->transform();
    glm::vec3 p = t.localPosition();
    const float y = std::clamp(p.y, b.minY, b.maxY);
    if (y != p.y) {
        p.y = y;
        t.setLocalPosition(p);
        velocity_ = 0;
    }
}

float ScrollView::verticalNormalizedPosition() const {
    Bounds b;
    if (!bounds(b) || b.maxY <= b.minY) return 1.0f;
    // Top of the content showing: y at its lowest.
    return 1.0f - (content->transform().localPosition().y - b.minY) / (b.maxY - b.minY);
}

void ScrollView::setVerticalNormalizedPosition(float p) {
    Bounds b;
    if (!bounds(b)) return;
    Transform& t = content->transform();
    glm::vec3 pos = t.localPosition();
    pos.y = b.minY + (1.0f - std::clamp(p, 0.0f, 1.0f)) * (b.maxY - b.minY);
    t.setLocalPosition(pos);
    velocity_ = 0;
}

void ScrollView::scrollToShow(const SceneObject& descendant) {
    // Room left above and below, so a tile's badge that stands out of its rect shows too.
    constexpr float kRoom = 24.0f;
    SceneObject* c = content.get();
    if (!c) return;
    const ScreenBox view = screenBoxOf(viewport ? *viewport.get() : object());
    const ScreenBox box = screenBoxOf(descendant);
    if (view.empty() || box.empty()) return;
    float shift = 0.0f; // on screen, up
    if (box.max.y + kRoom > view.max.y) shift = view.max.y - (box.max.y + kRoom);
    else if (box.min.y - kRoom < view.min.y) shift = view.min.y - (box.min.y - kRoom);
    velocity_ = 0;
    if (shift == 0.0f) return;
    Transform& t = c->transform();
    glm::vec3 p = t.localPosition();
    p.y += toContentSpace({0.0f, shift});
    Bounds b;
    if (bounds(b)) p.y = std::clamp(p.y, b.minY, b.maxY);
    t.setLocalPosition(p);
}

float ScrollView::toContentSpace(glm::vec2 screenDelta) const {
    const Transform* parent = content ? content->transform().parent() : nullptr;
    if (!parent) return screenDelta.y;
    const glm::vec4 d = parent->worldToLocal() * glm::vec4(screenDelta, 0.0f, 0.0f);
    return d.y;
}

bool ScrollView::handlesPointer(PointerEventKind kind) const {
    return kind == PointerEventKind::Press || kind == PointerEventKind::BeginDrag || kind == PointerEventKind::Drag ||
           kind == PointerEventKind::EndDrag || kind == PointerEventKind::Scroll;
}

bool ScrollView::onPointer(const PointerEventData& event) {
    SceneObject* c = content.get();
    if (!c) return false;
    Transform& t = c->transform();
    switch (event.kind) {
    case PointerEventKind::Press: velocity_ = 0; return true;
    case PointerEventKind::BeginDrag:
        dragging_ = true;
        velocity_ = 0;
        dragStartY_ = t.localPosition().y;
        // From the press, so the threshold's distance is not lost.
        dragStartPointer_ = event.pressPosition;
        lastDragTime_ = clock().realTime();
        return true;
    case PointerEventKind::Drag: {
        if (!dragging_) return false;
        glm::vec3 p = t.localPosition();
        const float before = p.y;
        p.y = dragStartY_ + toContentSpace(event.position - dragStartPointer_);
        Bounds b;
        if (bounds(b)) p.y = std::clamp(p.y, b.minY, b.maxY);
        t.setLocalPosition(p);
        // Speed from the last movement, smoothed so one uneven frame does not fling the list.
        const double now = clock().realTime();
        const double dt = std::max(now - lastDragTime_, clock().unscaledDeltaTime());
        if (dt > 0) {
            const float speed = static_cast<float>((p.y - before) / dt);
            velocity_ = velocity_ == 0 ? speed : 0.5f * (velocity_ + speed);
        }
        lastDragTime_ = now;
        return true;
    }
    case PointerEventKind::Scroll: {
        if (dragging_) return true;
        velocity_ = 0;
        glm::vec3 p = t.localPosition();
        // Towards the top of the list is towards the lowest content y (see bounds()).
        p.y -= event.wheel * wheelStep;
        Bounds b;
        if (bounds(b)) p.y = std::clamp(p.y, b.minY, b.maxY);
        t.setLocalPosition(p);
        return true;
    }
    case PointerEventKind::EndDrag:
        dragging_ = false;
        // A finger that rested before letting go throws nothing.
        if (!inertia || clock().realTime() - lastDragTime_ > 0.1) velocity_ = 0;
        return true;
    default: return false;
    }
}

void ScrollView::update() {
    if (dragging_ || velocity_ == 0 || !content) return;
    const float dt = static_cast<float>(clock().unscaledDeltaTime());
    Transform& t = content->transform();
    glm::vec3 p = t.localPosition();
    p.y += velocity_ * dt;
    t.setLocalPosition(p);
    velocity_ *= std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
    if (std::fabs(velocity_) < 1.0f) velocity_ = 0;
    clamp();
}

} // namespace tessavel
