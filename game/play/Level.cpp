/*
 * Fills the level select screen from the stored progress in one pass at start. It reads the quest
 * and its solved count, loads the marks, decodes all thumbnails, and then dresses each button. The
 * current level is marked last, over what the loop gave it. Missing services or sprites leave
 * blanks instead of stopping the pass, but without a list nothing can be marked.
 */
#include "game/play/Level.h"

#include "engine/assets/ResourceLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Image.h"
#include "game/state/ProgressKeys.h"
#include "game/state/CurrentLevel.h"

#include <string>

namespace tessavel {

namespace {
// Sprites of the sheet "Level".
constexpr int kSolved = 0;
constexpr int kUnsolved = 2;
constexpr int kCurrent = 5;
constexpr int kSecondMark = 9;
constexpr int kSolvedBadge = 10;
constexpr int kCurrentBadge = 11;

// Accepts null, so a lookup that may find nothing can be passed straight in.
Image* imageOf(SceneObject* object) { return object ? object->getComponent<Image>() : nullptr; }
} // namespace

void Level::describe(TypeBuilder<Level>& type) {
    type.field("levelList", &Level::levelList)
        .field("solvedLevels", &Level::solvedLevels)
        .field("questType", &Level::questType)
        .field("totalLevel", &Level::totalLevel)
        .field("levelSpriteSheet", &Level::levelSpriteSheet)
        .field("title", &Level::title)
        .field("questNames", &Level::questNames)
        .op("solvedLevelNumbers", &Level::solvedLevelNumbers);
}

void Level::start() { solvedLevelNumbers(); }

// Gives null for an index outside the sheet, so a short or missing sheet leaves images without a
// sprite.
SpritePtr Level::levelSprite(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= levelSpriteSheet.size()) return nullptr;
    return levelSpriteSheet[static_cast<std::size_t>(index)];
}

void Level::solvedLevelNumbers() {
    const PreferenceStore* store = engine().service<PreferenceStore>();
    ResourceLoader* loader = engine().service<ResourceLoader>();
    // Without a store every value reads as 0: all levels look unsolved and level 0 is the current
    // one.
    auto readInt = [store](const std::string& key) { return store ? store->getInt(key, 0) : 0; };
    questType = currentLevel(engine()).quest;
    solvedLevels = readInt(keys::solvedCountKey(questType));

    // A quest index without a name leaves the title's text as it was.
    if (Text* label = title.get(); label && questType >= 0 && static_cast<std::size_t>(questType) < questNames.size())
        label->text = questNames[static_cast<std::size_t>(questType)];

    levelSpriteSheet.clear();
    if (auto sheet = loader ? loader->sheet("Level") : nullptr) levelSpriteSheet = sheet->sprites();
    else Log::error("Level: no sprite sheet \"Level\" for the level marks");

    SceneObject* list = levelList.get();
    if (!list) {
        Log::error("Level: no levelList to mark");
        return;
    }
    // The number of buttons sets the range, not totalLevel, so the list's children must stand in
    // level order.
    const int count = static_cast<int>(list->childCount());
    if (loader) {
        std::vector<std::string> pictures;
        // These must be the same paths the loop below asks for, or the decoding done ahead would
        // not serve it.
        for (int i = 0; i < count; ++i) pictures.push_back(keys::picturePath(questType, i));
        loader->preload(pictures);
    }
    for (int i = 0; i < count; ++i) {
        SceneObject* button = list->child(static_cast<std::size_t>(i));
        // Only the value 1 counts as solved, which is what Compare::recordSolve stores.
        const bool solved = readInt(keys::solvedKey(questType, i)) == 1;
        if (Image* background = imageOf(button)) {
            background->sprite = levelSprite(kUnsolved);
            if (solved) background->sprite = levelSprite(kSolved);
        }
        if (Image* badge = imageOf(button->findChild("Badge"))) badge->sprite = solved ? levelSprite(kSolvedBadge) : nullptr;
        // The mark and the frame are found by position, child 1 and child 0, and the thumbnail is
        // the frame's first child. Only "Badge" is found by name, so reordering a button's
        // children breaks the others.
        if (Image* mark = imageOf(button->child(1))) mark->sprite = levelSprite(kSecondMark);
        SceneObject* frame = button->child(0);
        if (Image* thumbnail = imageOf(frame ? frame->child(0) : nullptr))
            thumbnail->sprite = loader ? loader->sprite(keys::picturePath(questType, i)) : nullptr;
    }

    // With the default total of 30, a count of 30 still marks the current level; only 31 or more
    // skips it.
    if (solvedLevels > totalLevel) return;
    const int current = readInt(keys::questLevelKey(questType));
    // The stored mark is not validated anywhere else; one outside the list marks nothing.
    if (current < 0 || current >= count) {
        Log::error("Level: the current level " + std::to_string(current) + " of quest " + std::to_string(questType) +
                   " has no button");
        return;
    }
    SceneObject* button = list->child(static_cast<std::size_t>(current));
    // Replaces the solved look: a level that is both solved and current shows the current
    // background and badge.
    if (Image* background = imageOf(button)) background->sprite = levelSprite(kCurrent);
    if (Image* badge = imageOf(button->findChild("Badge"))) badge->sprite = levelSprite(kCurrentBadge);
}

} // namespace tessavel
