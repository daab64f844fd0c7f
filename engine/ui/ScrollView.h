#pragma once
// A vertical scroll view: dragging anywhere over it moves its `content` up and down inside
// the `viewport` (its own object when none is set); let go, the content glides on with the
// speed it had and slows down (inertia, `decelerationRate` of the speed left after one
// second); a press stops it. The mouse wheel over it scrolls `wheelStep` logical pixels a
// notch (and stops a glide; during a drag it does nothing). The content never leaves the
// viewport: its top edge stays at or above the viewport's top and its bottom edge at or
// below the viewport's bottom (a content shorter than the viewport stays at the top).
//
// Scrolling moves the content's local position along y only; the content should be a
// child of the viewport (or at least not rotated against it). Time is the frame step's
// (unscaled, as the interface does not slow down with the game).

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/EventSystem.h"

#include <glm/vec2.hpp>

namespace tessavel {

class ScrollView : public Component, public PointerHandler {
    TESSAVEL_COMPONENT(ScrollView)
public:
    ObjectHandle content;
    ObjectHandle viewport;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float wheelStep = 100.0f;

    // Current speed of the content along y, logical pixels per second.
    float velocity() const { return velocity_; }
    bool isDragging() const { return dragging_; }
    // 1 at the top of the content, 0 at its bottom; writing it scrolls there.
    float verticalNormalizedPosition() const;
    void setVerticalNormalizedPosition(float p);
    // Moves the content back inside the viewport now.
    void clamp();
    // Scrolls at once, as little as it takes, so that `descendant`'s rect lies inside the
    // viewport with a little room (as far as the content can go); stops a glide.
    void scrollToShow(const SceneObject& descendant);

    bool handlesPointer(PointerEventKind kind) const override;
    bool onPointer(const PointerEventData& event) override;

protected:
    void update() override;

private:
    struct Bounds {
        float minY, maxY; // the range of content local y that keeps it inside the viewport
    };
    bool bounds(Bounds& out) const;
    // Pointer movement in the content's parent space.
    float toContentSpace(glm::vec2 screenDelta) const;

    float velocity_ = 0;
    bool dragging_ = false;
    double lastDragTime_ = 0;
    float dragStartY_ = 0;
    glm::vec2 dragStartPointer_{0.0f};
};

} // namespace tessavel
