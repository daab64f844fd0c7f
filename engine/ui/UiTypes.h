#pragma once
// The ui folder's registration and set-up. registerUiTypes adds the drawing side (Canvas,
// Image, Mask, FadeGroup, Text) and the touchable side (buttons, pointer relays, layout
// groups, the scroll view, the drag mover, and the Binding and Padding records).
//
// setUpUi attaches the pointer queue and the event system, the key queue and the focus
// navigator, and adds the drive protocol's pointer, drag, tap, click and wheel commands.

namespace tessavel {

class Registry;
class Engine;
class DriveProtocol;

void registerUiTypes(Registry& registry);
void setUpUi(Engine& engine);

// The drive commands pointer, drag, tap, click and wheel (setUpUi adds them for every
// protocol made afterwards).
void registerInputDrive(DriveProtocol& drive);

} // namespace tessavel
