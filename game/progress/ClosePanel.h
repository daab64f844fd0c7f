#pragma once
// A panel's own close action: buttons inside a panel (the home screen's rate prompt) call
// `close` to hide it again. Without `panel` set it hides its own object.

#include "engine/core/Component.h"

namespace tessavel {

class ClosePanel : public Component {
    TESSAVEL_COMPONENT(ClosePanel)
public:
    ObjectHandle panel;

    void close();
};

} // namespace tessavel
