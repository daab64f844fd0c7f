/*
 * Shows the player's own pictures as rows with level buttons, and lets the player add, remove or
 * play them. refresh() rebuilds all rows from the MyPictures list and the stored progress, so any
 * change to either is followed by another refresh() instead of an edit to single rows. Removal
 * takes two steps: a row passes its id to askRemove(), which keeps it in `pendingRemoval` and
 * opens the panel, and the panel's answer then confirms or cancels. Playing records the chosen
 * level before the game scene loads.
 */
#include "game/mypics/MyPicturesScreen.h"

#include "engine/assets/ResourceLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/FilePicker.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Image.h"
#include "game/mypics/MyPictures.h"
#include "game/state/CurrentLevel.h"
#include "game/presentation/Toast.h"

namespace tessavel {

// Static, so that a message set before this scene loads outlives the previous screen; start()
// shows it.
std::string MyPicturesScreen::pendingToast;

namespace {
// Sprites of the sheets "Level" and "Numbers", as the level list uses them.
constexpr int kSolved = 0;
constexpr int kUnsolved = 2;
constexpr int kCurrent = 5;
constexpr int kSolvedBadge = 10;
constexpr int kCurrentBadge = 11;

// What a chooser offers: the kinds PictureImport reads.
const std::vector<std::string> kPictureTypes{"image/png", "image/jpeg", "image/webp"};
constexpr const char* kHowToAdd = "Drop a picture on the window, or start the game with --import FILE";

// Returns null when the loader, the sheet or the index is missing, so an incomplete sheet leaves
// an image without a sprite instead of reading past the end.
SpritePtr sheetSprite(ResourceLoader* loader, const char* sheet, int index) {
    auto found = loader ? loader->sheet(sheet) : nullptr;
    if (!found || index < 0 || static_cast<std::size_t>(index) >= found->sprites().size()) return nullptr;
    return found->sprites()[static_cast<std::size_t>(index)];
}

Image* imageOf(SceneObject* object) { return object ? object->getComponent<Image>() : nullptr; }
} // namespace

void MyPicturesScreen::describe(TypeBuilder<MyPicturesScreen>& type) {
    type.field("list", &MyPicturesScreen::list)
        .field("row", &MyPicturesScreen::row)
        .field("emptyNote", &MyPicturesScreen::emptyNote)
        .field("removePanel", &MyPicturesScreen::removePanel)
        .field("withPicker", &MyPicturesScreen::withPicker)
        .field("withoutPicker", &MyPicturesScreen::withoutPicker)
        .field("rowHeight", &MyPicturesScreen::rowHeight)
        .field("pendingRemoval", &MyPicturesScreen::pendingRemoval)
        .op("refresh", &MyPicturesScreen::refresh)
        .op("askRemove", &MyPicturesScreen::askRemove)
        .op("removeConfirmed", &MyPicturesScreen::removeConfirmed)
        .op("removeCancelled", &MyPicturesScreen::removeCancelled)
        .op("addPicture", &MyPicturesScreen::addPicture)
        .staticField("pendingToast", &MyPicturesScreen::pendingToast);
}

void MyPicturesScreen::start() {
    // Whether a file chooser is registered decides which notes are active: one group is switched
    // on and the other off.
    const bool picker = engine().service<FilePicker>() != nullptr;
    for (ObjectHandle& note : withPicker)
        if (SceneObject* object = note.get()) object->setActive(picker);
    for (ObjectHandle& note : withoutPicker)
        if (SceneObject* object = note.get()) object->setActive(!picker);
    refresh();
    if (!pendingToast.empty()) {
        Toast::Show(pendingToast, 2.5f);
        // Cleared once shown, because the static text would otherwise appear again each time the
        // screen opens.
        pendingToast.clear();
    }
}

void MyPicturesScreen::refresh() {
    SceneObject* content = list.get();
    SceneObject* original = row.get();
    if (!content || !original) {
        Log::error("MyPicturesScreen: no list or row template");
        return;
    }
    // Old rows are destroyed and all are made anew, so nothing of a removed picture or outdated
    // progress stays on screen.
    for (std::size_t i = 0; i < content->childCount(); ++i) engine().destroy(*content->child(i));

    MyPictures* pictures = myPicturesOf(engine());
    const std::vector<OwnPicture> all = pictures ? pictures->list() : std::vector<OwnPicture>{};
    const PreferenceStore* store = engine().service<PreferenceStore>();
    ResourceLoader* loader = engine().service<ResourceLoader>();
    if (SceneObject* note = emptyNote.get()) note->setActive(all.empty());

    // The content's top stays at the viewport's top; it is as tall as its rows.
    const float viewport = content->parent() ? content->parent()->transform().size().y : 0.0f;
    // The extra 20 units are a margin of 10 above the first row and 10 below the last. Positions
    // are measured from centres: with a row height of 100, three rows and a viewport of 200, the
    // height is 320 and the content sits at 100 - 160 = -60, which lines up both tops.
    const float height = std::max(viewport, rowHeight * static_cast<float>(all.size()) + 20.0f);
    content->transform().setSize({content->transform().size().x, height});
    content->transform().setLocalPosition({0.0f, viewport / 2 - height / 2, 0.0f});

    for (std::size_t p = 0; p < all.size(); ++p) {
        const OwnPicture& picture = all[p];
        SceneObject* copy = engine().instantiate(*original, content, false);
        copy->setName("Picture" + std::to_string(p));
        copy->setActive(true);
        // The half row turns a top edge into a centre. With the height of 320 and row height of
        // 100, the rows sit at 100, 0 and -100.
        copy->transform().setLocalPosition({0.0f, height / 2 - 10.0f - rowHeight * (static_cast<float>(p) + 0.5f), 0.0f});
        if (auto* rowComponent = copy->getComponent<MyPictureRow>()) rowComponent->picture = picture.id;
        if (Image* thumbnail = imageOf(copy->findChild("Frame") ? copy->findChild("Frame")->findChild("Thumbnail") : nullptr))
            thumbnail->sprite = pictures->thumbnail(picture.id, loader ? loader->decodeQueue() : std::weak_ptr<DecodeQueue>{});
        const int solved = store ? ownSolvedCount(*store, picture) : 0;
        // A picture never played reads 0 here, which marks its first level as the current one.
        const int reached = store ? store->getInt(ownLevelKey(picture.id), 0) : 0;
        if (SceneObject* progress = copy->findChild("Progress"))
            if (Text* text = progress->getComponent<Text>())
                text->text = std::to_string(solved) + " of " + std::to_string(picture.levels.size()) + " solved";
        for (std::size_t l = 0; l < picture.levels.size(); ++l) {
            SceneObject* button = copy->findChild("Level" + std::to_string(l));
            if (!button) continue;
            const bool isSolved = store && store->getInt(ownSolvedKey(picture.id, static_cast<int>(l)), 0) == 1;
            // Solved wins over current, so a reached level that is already solved gets the solved
            // look, and no button may be marked current.
            const bool isCurrent = !isSolved && static_cast<int>(l) == reached;
            if (Image* background = imageOf(button))
                background->sprite = sheetSprite(loader, "Level", isSolved ? kSolved : isCurrent ? kCurrent : kUnsolved);
            if (Image* badge = imageOf(button->findChild("Badge")))
                badge->sprite = isSolved ? sheetSprite(loader, "Level", kSolvedBadge)
                                         : isCurrent ? sheetSprite(loader, "Level", kCurrentBadge) : nullptr;
            // Level indices start at 0 and the number sprites are taken from index 1, so level 0
            // uses sprite 1.
            if (Image* number = imageOf(button->findChild("Number")))
                number->sprite = sheetSprite(loader, "Numbers", static_cast<int>(l) + 1);
        }
    }
}

void MyPicturesScreen::askRemove(const std::string& picture) {
    pendingRemoval = picture;
    if (SceneObject* panel = removePanel.get()) panel->setActive(true);
}

void MyPicturesScreen::removeConfirmed() {
    if (SceneObject* panel = removePanel.get()) panel->setActive(false);
    // Takes the id and empties the field in one step, so a second confirmation finds no id and
    // removes nothing.
    const std::string id = std::exchange(pendingRemoval, {});
    MyPictures* pictures = myPicturesOf(engine());
    // The copy is fetched before the removal because its level count is still needed afterwards to
    // reset the progress keys.
    const std::optional<OwnPicture> picture = pictures ? pictures->find(id) : std::nullopt;
    std::string error;
    if (!picture || !pictures->remove(id, error)) {
        Log::error("my pictures: picture " + id + " could not be removed: " + (error.empty() ? "no such picture" : error));
        Toast::Show("The picture could not be removed", 2.0f);
        refresh();
        return;
    }
    // A picture added again later starts afresh.
    if (PreferenceStore* store = engine().service<PreferenceStore>()) {
        // Ids come from the file's bytes, so the same file would get these keys again. Writing 0
        // equals the default used when reading them.
        for (std::size_t l = 0; l < picture->levels.size(); ++l) store->setInt(ownSolvedKey(id, static_cast<int>(l)), 0);
        store->setInt(ownLevelKey(id), 0);
        store->flush();
    }
    Log::info("my pictures: removed " + id);
    Toast::Show("Picture removed", 1.5f);
    refresh();
}

// Without a chooser the toast explains the other ways to add a picture. Refusing to open is the
// only failure handled here.
void MyPicturesScreen::addPicture() {
    FilePicker* picker = engine().service<FilePicker>();
    if (!picker) {
        Toast::Show(kHowToAdd, 3.0f);
    } else if (!picker->open(kPictureTypes, kMaxImportBytes)) {
        Log::error("my pictures: the file chooser could not be opened");
        Toast::Show("The file chooser could not be opened", 2.5f);
    }
}

void MyPicturesScreen::removeCancelled() {
    // Forgetting the id makes a confirmation that arrives after the cancel fail the lookup.
    pendingRemoval.clear();
    if (SceneObject* panel = removePanel.get()) panel->setActive(false);
}

void MyPictureRow::describe(TypeBuilder<MyPictureRow>& type) {
    type.field("picture", &MyPictureRow::picture).op("play", &MyPictureRow::play).op("askRemove", &MyPictureRow::askRemove);
}

void MyPictureRow::play(int level) {
    // A level outside 0 to pictureLevelCount - 1, or a row that was never given an id, is ignored
    // without a message.
    if (level < 0 || level >= pictureLevelCount || !MyPictures::isValidId(picture)) return;
    // The choice must be recorded before the scene loads, since the game screen learns from it
    // which picture and level to show.
    playLevel(engine(), PlayedLevel::ownLevel(picture, level));
    engine().loadScene(kGameScene);
}

void MyPictureRow::askRemove() {
    // Hands the id to the first screen found and stops. Without a screen the request has no
    // effect.
    for (MyPicturesScreen* screen : engine().findComponents<MyPicturesScreen>()) {
        screen->askRemove(picture);
        return;
    }
}

} // namespace tessavel
