/*
 * Reads and writes progress straight through the engine's preference store and caches nothing
 * here, so a new balance is seen by the next read.
 */
#include "game/state/CurrentLevel.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/PreferenceStore.h"
#include "game/state/ProgressKeys.h"

namespace tessavel {

LevelPlace currentLevel(const Engine& engine) {
    const PreferenceStore* store = engine.service<PreferenceStore>();
    if (!store) return {};
    return {store->getInt(keys::kQuestType, 0), store->getInt(keys::kLevelNumber, 0)};
}

// A null engine, a missing store and an unset key give the same default, 10.
int hintBalance(const Engine* engine) {
    const PreferenceStore* store = engine ? engine->service<PreferenceStore>() : nullptr;
    return store ? store->getInt(keys::kHints, keys::kDefaultHints) : keys::kDefaultHints;
}

// Flushed on each change, not left for a later flush.
void setHintBalance(Engine* engine, int hints) {
    if (PreferenceStore* store = engine ? engine->service<PreferenceStore>() : nullptr) {
        store->setInt(keys::kHints, hints);
        store->flush();
    } else {
        Log::error("ChangeScene: no preference store; the hint balance is not kept");
    }
}

} // namespace tessavel
