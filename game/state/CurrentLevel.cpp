/*
 * Picks the level to play from two sources: an own picture's level held in memory for the life of
 * the process, and the quest and level numbers in the preference store. The choice in memory wins
 * while it is set. The hint functions take the engine as a pointer and accept null, which reads as
 * the default balance.
 */
#include "game/state/CurrentLevel.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/PreferenceStore.h"
#include "game/state/ProgressKeys.h"

#include <optional>

namespace tessavel {

namespace {

std::optional<PlayedLevel>& ownChoice() {
    static std::optional<PlayedLevel> choice;
    return choice;
}

} // namespace

LevelPlace currentLevel(const Engine& engine) {
    const PreferenceStore* store = engine.service<PreferenceStore>();
    if (!store) return {};
    return {store->getInt(keys::kQuestType, 0), store->getInt(keys::kLevelNumber, 0)};
}

PlayedLevel playedLevel(const Engine& engine) {
    if (const std::optional<PlayedLevel>& own = ownChoice()) return *own;
    const LevelPlace place = currentLevel(engine);
    return PlayedLevel::questLevel(place.quest, place.level);
}

void playOwnLevel(std::string picture, int level) { ownChoice() = PlayedLevel::ownLevel(std::move(picture), level); }

void playQuestLevels() { ownChoice().reset(); }

void playLevel(Engine& engine, const PlayedLevel& level) {
    PreferenceStore* store = engine.service<PreferenceStore>();
    // Storing a quest's level does not clear an own picture chosen earlier, so playedLevel goes on
    // answering with that picture until playQuestLevels is called.
    if (level.isOwn()) playOwnLevel(level.picture(), level.level());
    else if (store) store->setInt(keys::kLevelNumber, level.level());
    if (store) store->setInt(level.reachedKey(), level.level());
}

int hintBalance(const Engine* engine) {
    const PreferenceStore* store = engine ? engine->service<PreferenceStore>() : nullptr;
    return store ? store->getInt(keys::kHints, keys::kDefaultHints) : keys::kDefaultHints;
}

void setHintBalance(Engine* engine, int hints) {
    if (PreferenceStore* store = engine ? engine->service<PreferenceStore>() : nullptr) {
        store->setInt(keys::kHints, hints);
        // Flushed at once, unlike the level keys that playLevel leaves to a later flush.
        store->flush();
    } else {
        Log::error("ChangeScene: no preference store; the hint balance is not kept");
    }
}

} // namespace tessavel
