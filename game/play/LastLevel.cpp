/*
 * Changes the panel's buttons for a level with no successor: one is hidden, one resized and moved,
 * one shown. Each handle is tested by itself, so an unset one does not hold up the others.
 */
#include "game/play/LastLevel.h"

#include "engine/core/SceneObject.h"

namespace tessavel {

void LastLevel::describe(TypeBuilder<LastLevel>& type) {
    type.field("nextButton", &LastLevel::nextButton)
        .field("homeButton", &LastLevel::homeButton)
        .field("restartButton", &LastLevel::restartButton)
        .op("lastLevel", &LastLevel::lastLevel);
}

// Compare::moveNextLevel sends this before the panel opens.
void LastLevel::lastLevel() {
    if (SceneObject* next = nextButton.get()) next->setActive(false);
    if (SceneObject* restart = restartButton.get()) {
        restart->transform().setSize({80.0f, 80.0f});
        restart->transform().setLocalPosition({-50.0f, -367.0f, 0.0f});
    }
    if (SceneObject* home = homeButton.get()) home->setActive(true);
}

} // namespace tessavel
