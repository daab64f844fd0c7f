/*
 * Chooses a binding list by event kind and runs it. The query and the delivery both go through
 * bindingsFor(), so a relay claims just the kinds it acts on.
 */
#include "engine/ui/PointerRelay.h"

#include "engine/core/Engine.h"

namespace tessavel {

void PointerRelay::describe(TypeBuilder<PointerRelay>& type) {
    type.field("onPress", &PointerRelay::onPress)
        .field("onDrag", &PointerRelay::onDrag)
        .field("onRelease", &PointerRelay::onRelease)
        .field("onEndDrag", &PointerRelay::onEndDrag);
}

const std::vector<Binding>* PointerRelay::bindingsFor(PointerEventKind kind) const {
    switch (kind) {
    case PointerEventKind::Press: return &onPress;
    case PointerEventKind::Drag: return &onDrag;
    case PointerEventKind::Release: return &onRelease;
    case PointerEventKind::EndDrag: return &onEndDrag;
    // Kinds such as BeginDrag and Scroll have no list; both callers treat null like an empty one.
    default: return nullptr;
    }
}

bool PointerRelay::handlesPointer(PointerEventKind kind) const {
    const std::vector<Binding>* list = bindingsFor(kind);
    return list && !list->empty();
}

bool PointerRelay::onPointer(const PointerEventData& event) {
    const std::vector<Binding>* list = bindingsFor(event.kind);
    if (!list || list->empty()) return false;
    // The bindings get the engine but not the event, so they see no pointer position from here.
    invokeBindings(engine(), *list);
    return true;
}

} // namespace tessavel
