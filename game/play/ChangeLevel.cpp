/*
 * Sets the badge's sprite once, at start, from the level being played and the loaded number sheet.
 * A missing sheet leaves the sprite list empty, so it ends in the same range check as a level with
 * no number.
 */
#include "game/play/ChangeLevel.h"

#include "engine/assets/ResourceLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Image.h"
#include "game/mypics/MyPictures.h"
#include "game/state/ProgressKeys.h"
#include "game/state/CurrentLevel.h"

#include <string>

namespace tessavel {

void ChangeLevel::describe(TypeBuilder<ChangeLevel>& type) {
    type.field("levelNumberSpriteSheet", &ChangeLevel::levelNumberSpriteSheet).field("levelNumber", &ChangeLevel::levelNumber);
}

void ChangeLevel::start() {
    levelNumber = playedLevel(engine()).level();
    ResourceLoader* loader = engine().service<ResourceLoader>();
    levelNumberSpriteSheet.clear();
    // Cleared first, so no sprites from an earlier value remain when the loader or the sheet is
    // missing.
    if (auto sheet = loader ? loader->sheet("Numbers") : nullptr) levelNumberSpriteSheet = sheet->sprites();
    Image* badge = object().getComponent<Image>();
    if (!badge) {
        Log::error("ChangeLevel: the level badge has no image");
        return;
    }
    // Levels count from 0: level 0 takes sprite 1, which reads "1".
    const int index = levelNumber + 1;
    // A stored level outside the sheet shows no number rather than reading past it.
    if (index < 0 || static_cast<std::size_t>(index) >= levelNumberSpriteSheet.size()) {
        Log::error("ChangeLevel: no number sprite " + std::to_string(index) + " for level " + std::to_string(levelNumber));
        badge->sprite = nullptr;
        return;
    }
    badge->sprite = levelNumberSpriteSheet[static_cast<std::size_t>(index)];
}

} // namespace tessavel
