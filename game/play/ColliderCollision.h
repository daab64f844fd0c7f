#pragma once
// The probe on every cell of a piece: finds the board cell under the piece cell's centre
// and tells whether it is free ("Empty"). Only board cells (children of `board`, which the
// board builder names when it starts) are seen, never the cells of pieces.

#include "engine/core/Component.h"

namespace tessavel {

class ColliderCollision : public Component {
    TESSAVEL_COMPONENT(ColliderCollision)
public:
    ObjectHandle otherObj;
    bool isReplaceable = false;
    // The board object whose children are the cells pieces land on.
    static ObjectHandle board;

    void CheckNow();
    // The board cell whose collider contains this cell's centre, whatever its tag, or null:
    // the point query CheckNow decides by.
    SceneObject* boardCellUnder() const;
};

} // namespace tessavel
