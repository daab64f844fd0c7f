/*
 * Fills the quest screen from the preference store and opens its quests. onCreate() does the whole
 * job in one pass: it handles quest 0, writes the solved counts into the labels and ends with
 * unlockQuests(), which can also be called by name from the scene. The open flags are written
 * through ChangeScene's static methods, so both classes use the same keys.
 */
#include "game/progress/Score.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/store/PreferenceStore.h"
#include "game/progress/ChangeScene.h"
#include "game/state/ProgressKeys.h"

#include <string>

namespace tessavel {

namespace {
// Position of the lock overlay among a tile's children, counted from 0. Reordering the children of
// a tile in the scene breaks this link.
constexpr int kLockChild = 4;
}

void Score::describe(TypeBuilder<Score>& type) {
    type.field("completedLevelsforCategory0", &Score::completedLevelsforCategory0)
        .field("completedLevelsforCategory1", &Score::completedLevelsforCategory1)
        .field("completedLevelsforCategory2", &Score::completedLevelsforCategory2)
        .field("completedLevelsforCategory3", &Score::completedLevelsforCategory3)
        .field("completedLevelsforCategory4", &Score::completedLevelsforCategory4)
        .field("completedLevelsforCategory5", &Score::completedLevelsforCategory5)
        .field("completedLevelsforCategory6", &Score::completedLevelsforCategory6)
        .field("completedLevelsforCategory7", &Score::completedLevelsforCategory7)
        .field("completedLevelsforCategory8", &Score::completedLevelsforCategory8)
        .field("completedLevelsforCategory9", &Score::completedLevelsforCategory9)
        .field("Quests_parent", &Score::Quests_parent)
        .op("unlockQuests", &Score::unlockQuests);
}

// quest must be 0 to 9, since it indexes the array unchecked. The loop in onCreate() runs up to
// kQuestCount, so raising that count means adding labels here as well. The result is null when the
// label is not set.
Text* Score::label(int quest) const {
    const Handle<Text>* labels[] = {&completedLevelsforCategory0, &completedLevelsforCategory1, &completedLevelsforCategory2,
                                    &completedLevelsforCategory3, &completedLevelsforCategory4, &completedLevelsforCategory5,
                                    &completedLevelsforCategory6, &completedLevelsforCategory7, &completedLevelsforCategory8,
                                    &completedLevelsforCategory9};
    return labels[quest]->get();
}

void Score::onCreate() {
    if (ChangeScene::GetUnlocked_quest(0) != 1) ChangeScene::SetUnlocked_quest(0);
    const PreferenceStore* store = engine().service<PreferenceStore>();
    for (int q = 0; q < keys::kQuestCount; ++q) {
        // A quest with no stored count shows 0, and so does each quest when there is no store.
        const int solved = store ? store->getInt(keys::solvedCountKey(q), 0) : 0;
        if (Text* text = label(q)) text->text = std::to_string(solved);
    }
    unlockQuests();
}

void Score::unlockQuests() {
    SceneObject* tiles = Quests_parent.get();
    if (!tiles) {
        Log::error("Score: no Quests_parent to unlock the quests of");
        return;
    }
    // Starts at 1 because onCreate() deals with quest 0. The child index doubles as the quest
    // number, so the order of the tiles matters.
    for (std::size_t i = 1; i < tiles->childCount(); ++i) {
        ChangeScene::SetUnlocked_quest(static_cast<int>(i));
        // A tile without a fifth child is logged, and the loop goes on with the next one.
        if (SceneObject* lock = tiles->child(i)->child(kLockChild)) lock->setActive(false);
        else Log::error("Score: quest tile " + std::to_string(i) + " has no lock overlay (child 4)");
    }
}

} // namespace tessavel
