#pragma once
// The ui folder's registration and set-up. registerUiTypes adds the drawing side (Canvas,
// Image, Mask, FadeGroup, Text) and the touchable side (buttons, pointer relays, layout
// groups, the scroll view, the drag mover, and the Binding and Padding records).
//
// setUpUi attaches the pointer queue and the event system, the key queue and the focus
// navigator.

namespace tessavel {

class Registry;
class Engine;

void registerUiTypes(Registry& registry);
void setUpUi(Engine& engine);

} // namespace tessavel
