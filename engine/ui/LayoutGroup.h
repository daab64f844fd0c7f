#pragma once
// Layout groups: a horizontal or vertical row of their object's active children.
//
// Each frame step (in lateUpdate, so headless runs too) a group places every active child
// that has a rect, in sibling order: left to right for a horizontal group, top to bottom for
// a vertical one, `spacing` logical pixels apart, inside the group's rect less `padding`.
// `childAlignment` places the row as a whole along the group's axis and each child across
// it. Children keep their own sizes (and their z); only their positions change. Inactive
// children are skipped and take no room.
//
// A group that is switched off (component disabled, or its object inactive) does nothing:
// the children stay where it last put them, whatever happens to their sibling order.

#include "engine/core/Component.h"

namespace tessavel {

class SceneObject;

// Space kept free inside a group's rect, in logical pixels.
struct Padding {
    TESSAVEL_RECORD(Padding)
    float left = 0, right = 0, top = 0, bottom = 0;
};

enum class ChildAlignment { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class LayoutGroup : public Component {
public:
    float spacing = 0;
    Padding padding;
    ChildAlignment childAlignment = ChildAlignment::UpperLeft;

    // Places the active children now.
    void arrange();
    virtual bool isVertical() const = 0;

protected:
    void lateUpdate() override { arrange(); }

    template <class T>
    static void describeLayout(TypeBuilder<T>& type) {
        type.field("spacing", &T::spacing)
            .field("padding", &T::padding)
            .field("childAlignment", &T::childAlignment)
            .op("arrange", &T::arrange);
    }
};

class HorizontalLayoutGroup : public LayoutGroup {
    TESSAVEL_COMPONENT(HorizontalLayoutGroup)
public:
    bool isVertical() const override { return false; }
};

class VerticalLayoutGroup : public LayoutGroup {
    TESSAVEL_COMPONENT(VerticalLayoutGroup)
public:
    bool isVertical() const override { return true; }
};

} // namespace tessavel

TESSAVEL_ENUM_NAMES(tessavel::ChildAlignment, "upperLeft", "upperCenter", "upperRight", "middleLeft", "middleCenter",
                    "middleRight", "lowerLeft", "lowerCenter", "lowerRight");
