#include "engine/ui/LayoutGroup.h"

#include "engine/core/SceneObject.h"

#include <vector>

namespace tessavel {

void Padding::describe(TypeBuilder<Padding>& type) {
    type.field("left", &Padding::left).field("right", &Padding::right).field("top", &Padding::top).field("bottom", &Padding::bottom);
}

void HorizontalLayoutGroup::describe(TypeBuilder<HorizontalLayoutGroup>& type) { describeLayout(type); }
void VerticalLayoutGroup::describe(TypeBuilder<VerticalLayoutGroup>& type) { describeLayout(type); }

namespace {
// 0, 0.5 or 1: where along x (column) and y (row, from the bottom) the alignment puts things.
float alignX(ChildAlignment a) { return static_cast<float>(static_cast<int>(a) % 3) * 0.5f; }
float alignY(ChildAlignment a) { return 1.0f - static_cast<float>(static_cast<int>(a) / 3) * 0.5f; }
} // namespace

void LayoutGroup::arrange() {
    SceneObject& self = object();
    const Transform& rect = self.transform();
    std::vector<SceneObject*> children;
    for (std::size_t i = 0; i < self.childCount(); ++i) {
        SceneObject* c = self.child(i);
        if (c->activeSelf() && c->transform().hasRect()) children.push_back(c);
    }
    if (children.empty()) return;

    // Everything below is in the group's rect space: origin at the rect's lower-left corner.
    const glm::vec2 size = rect.hasRect() ? rect.size() : glm::vec2(0.0f);
    const glm::vec2 areaMin(padding.left, padding.bottom);
    const glm::vec2 areaSize = size - glm::vec2(padding.left + padding.right, padding.top + padding.bottom);
    const bool vertical = isVertical();
    const int axis = vertical ? 1 : 0, cross = vertical ? 0 : 1;
    const glm::vec2 align(alignX(childAlignment), alignY(childAlignment));

    float total = spacing * static_cast<float>(children.size() - 1);
    for (SceneObject* c : children) total += c->transform().size()[axis];
    // Along the axis: a horizontal row grows rightwards from its start, a vertical column
    // downwards from its top.
    float cursor = vertical ? areaMin.y + areaSize.y - (areaSize.y - total) * (1.0f - align.y)
                            : areaMin.x + (areaSize.x - total) * align.x;
    const glm::vec2 origin = -rect.pivot() * size; // the rect's lower-left corner from its pivot
    for (SceneObject* c : children) {
        Transform& t = c->transform();
        const glm::vec2 childSize = t.size();
        glm::vec2 corner(0.0f); // the child's lower-left corner in rect space
        if (vertical) {
            cursor -= childSize.y;
            corner.y = cursor;
            cursor -= spacing;
        } else {
            corner.x = cursor;
            cursor += childSize.x + spacing;
        }
        corner[cross] = areaMin[cross] + (areaSize[cross] - childSize[cross]) * align[cross];
        const glm::vec2 pivotAt = origin + corner + t.pivot() * childSize;
        t.setLocalPosition(glm::vec3(pivotAt, t.localPosition().z));
    }
}

} // namespace tessavel
