#pragma once
// A pointer relay forwards the pointer events of its object (and of the hit targets below
// it) to bound operations: `onPress` at the press, `onDrag` at every drag movement,
// `onRelease` at the release, `onEndDrag` at the end of a drag (after the release).
//
// It takes only the kinds of event it has bindings for, so a relay with presses only lets
// a drag pass on to a relay or scroll view above it.

#include "engine/core/Binding.h"
#include "engine/core/Component.h"
#include "engine/ui/EventSystem.h"

#include <vector>

namespace tessavel {

class PointerRelay : public Component, public PointerHandler {
    TESSAVEL_COMPONENT(PointerRelay)
public:
    std::vector<Binding> onPress;
    std::vector<Binding> onDrag;
    std::vector<Binding> onRelease;
    std::vector<Binding> onEndDrag;

    bool handlesPointer(PointerEventKind kind) const override;
    bool onPointer(const PointerEventData& event) override;

private:
    const std::vector<Binding>* bindingsFor(PointerEventKind kind) const;
};

} // namespace tessavel
