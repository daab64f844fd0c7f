#pragma once
// Registration of the drawing side of the UI: Canvas, Image, Mask, FadeGroup, Text.
// (Buttons, relays, layout groups and the scroll view register in registerInputTypes.)

namespace tessavel {

class Registry;

void registerUiTypes(Registry& registry);

} // namespace tessavel
