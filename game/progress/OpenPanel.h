#pragma once
// A button's way to open a panel (the hint shop): `open` activates `panel`, or this
// component's own object when it is unset. Panels close themselves.

#include "engine/core/Component.h"

namespace tessavel {

class OpenPanel : public Component {
    TESSAVEL_COMPONENT(OpenPanel)
public:
    ObjectHandle panel;

    void open();
};

} // namespace tessavel
