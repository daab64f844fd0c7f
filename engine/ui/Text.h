#pragma once
// A text label drawn with SDL2_ttf in the bundled DejaVu font, inside its object's rect,
// crisp at the window's real pixel size.

#include "engine/core/Component.h"

#include <string>

namespace tessavel {

enum class TextAlign { Left, Center, Right };

class Text : public Component {
    TESSAVEL_COMPONENT(Text)
public:
    std::string text;
    float fontSize = 36.0f;  // logical pixels
    Color color{0.1f, 0.1f, 0.12f, 1.0f};
    bool bold = false;
    TextAlign align = TextAlign::Center;
    bool raycastTarget = false;
};

} // namespace tessavel

TESSAVEL_ENUM_NAMES(tessavel::TextAlign, "left", "center", "right");
