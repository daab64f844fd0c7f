/*
 * Runs a puzzle piece's drop and, once the pieces all lie on the board, the end of the level. A
 * drop goes through compare, which either claims board cells by tagging them "Full" or sends the
 * piece back to its tray; an accepted drop then schedules moveNextLevel. The piece that finds the
 * level complete records the solve, starts the picture growing in and, on a timer, the panel,
 * whose actions lead on to the next level, a replay, the level list or sharing. Pieces share the
 * board through the cells' tags and the level through the preference store.
 */
#include "game/play/Compare.h"

#include "engine/assets/ResourceLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/motion/ParticleBurst.h"
#include "engine/motion/Tween.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerRelay.h"
#include "game/mypics/MyPictures.h"
#include "game/play/ColliderCollision.h"
#include "game/play/Drag.h"
#include "game/play/LastLevel.h"
#include "game/presentation/SoundsManager.h"
#include "game/state/ProgressKeys.h"
#include "game/share/Test.h"
#include "game/state/CurrentLevel.h"

#include <algorithm>

namespace tessavel {

// Names are given as strings, so renaming a member does not change the name it is registered
// under. ImageComplete is registered as a routine because it is a coroutine that runs over several
// frames.
void Compare::describe(TypeBuilder<Compare>& type) {
    type.field("panel", &Compare::panel)
        .field("BlocksParent", &Compare::BlocksParent)
        .field("children", &Compare::children)
        .field("collideObjects", &Compare::collideObjects)
        .field("Replace", &Compare::Replace)
        .field("trayScale", &Compare::trayScale)
        .field("center", &Compare::center)
        .field("levelNumber", &Compare::levelNumber)
        .field("questType", &Compare::questType)
        .field("levelSolved", &Compare::levelSolved)
        .field("TransitionSound", &Compare::TransitionSound)
        .field("CompleteSound", &Compare::CompleteSound)
        .field("PanelSound", &Compare::PanelSound)
        .field("PopSound", &Compare::PopSound)
        .field("CompleteParticle", &Compare::CompleteParticle)
        .field("PlaceParticle", &Compare::PlaceParticle)
        .field("UiCanvas", &Compare::UiCanvas)
        .field("Complements", &Compare::Complements)
        .field("ComplementImage", &Compare::ComplementImage)
        .field("ComplementImageCompletion", &Compare::ComplementImageCompletion)
        .field("tex", &Compare::tex)
        .field("Imag_Tex", &Compare::Imag_Tex)
        .op("valueInitialization", &Compare::valueInitialization)
        .op("compare", &Compare::compare)
        .op("moveNextLevel", &Compare::moveNextLevel)
        .routine("ImageComplete", &Compare::ImageComplete)
        .op("WaitForCompleteImage", &Compare::WaitForCompleteImage)
        .op("CompletePanel", &Compare::CompletePanel)
        .op("nextLevel", &Compare::nextLevel)
        .op("sameLevel", &Compare::sameLevel)
        .op("UpdatelastLevelPref", &Compare::UpdatelastLevelPref)
        .op("levelscene", &Compare::levelscene)
        .op("ShareImage", &Compare::ShareImage);
}

void Compare::start() { valueInitialization(); }

// Takes a snapshot: levelSolved is the count as it stood before this level was solved, and
// recordSolve relies on that. Without a store the fields keep their values.
void Compare::valueInitialization() {
    const PreferenceStore* store = engine().service<PreferenceStore>();
    if (!store) return;
    const LevelPlace place = currentLevel(engine());
    questType = place.quest;
    levelNumber = place.level;
    levelSolved = store->getInt(keys::solvedCountKey(questType), 0);
}

void Compare::playEffect(const std::shared_ptr<AudioClip>& clip) {
    if (SoundsManager* sounds = SoundsManager::instance.get()) sounds->PlaySFX1(clip);
    else Log::info("no sound manager to play a sound");
}

// Decides a drop. The cells held so far are freed first, so a piece moved by one cell may overlap
// its own old place. One blocked probe ends the search with Replace false, and no cell is tagged
// "Full" until the probes have all passed.
void Compare::compare() {
    for (ObjectHandle& cell : collideObjects)
        if (cell) cell->setTag("Empty");
    center = glm::vec3(0.0f);
    collideObjects.clear();

    children.clear();
    for (ColliderCollision* probe : object().getComponentsInChildren<ColliderCollision>(false)) children.emplace_back(probe);
    for (Handle<ColliderCollision>& probe : children) {
        probe->CheckNow();
        if (!probe->isReplaceable) {
            Replace = false;
            break;
        }
        Replace = true;
        collideObjects.push_back(probe->otherObj);
    }

    if (Replace) {
        playEffect(TransitionSound);
        for (ObjectHandle& cell : collideObjects) {
            center += cell->transform().position();
            cell->setTag("Full");
            if (SceneObject* particle = PlaceParticle.get()) {
                SceneObject* copy = engine().instantiate(*particle, cell.get(), false);
                copy->transform().setPosition(cell->transform().position());
                engine().destroy(*copy, 1.0);
            }
        }
        shakeRotation(engine(), object(), glm::vec3(0.0f, 0.0f, 5.0f), 0.6f);
        // Snaps the piece to the average of its cells' positions: cells at x 1, 2 and 3 put it at
        // x 2.
        transform().setPosition(center / static_cast<float>(collideObjects.size()));
        // Accepted drops are numbered upwards from a running counter, so a higher placedAt_ means
        // a later drop; sendToTray sets it to 0.
        placedAt_ = ++acceptedDrops_;
        invoke(&Compare::moveNextLevel, 0.01);
        Drag::isdragging = false;
    } else {
        sendToTray();
        playEffect(PopSound);
        Drag::isdragging = false;
    }
}

// Undoes a placement completely: it frees the cells, forgets them and returns the piece to its
// parent's origin at tray size. After a failed drop the list may hold the cells found before the
// blocked one.
void Compare::sendToTray() {
    for (ObjectHandle& covered : collideObjects)
        if (covered) covered->setTag("Empty");
    collideObjects.clear();
    Replace = false;
    placedAt_ = 0;
    transform().setLocalPosition(glm::vec3(0.0f));
    transform().setLocalScale(glm::vec3(trayScale));
}

// Previews a drop without changing tags or the piece. The piece's own cells count as free although
// they are still tagged "Full", which matches compare freeing them first. The result is all or
// nothing: one cell off the board or taken gives an empty list.
std::vector<SceneObject*> Compare::landingPlace() const {
    std::vector<SceneObject*> cells;
    for (const ColliderCollision* probe : object().getComponentsInChildren<ColliderCollision>(false)) {
        SceneObject* cell = probe->boardCellUnder();
        const bool ownCell = cell && std::any_of(collideObjects.begin(), collideObjects.end(),
                                                 [cell](const ObjectHandle& covered) { return covered.get() == cell; });
        if (!cell || !(cell->compareTag("Empty") || ownCell)) return {};
        cells.push_back(cell);
    }
    return cells;
}

// Runs shortly after each accepted drop, on the piece dropped, and does nothing until every piece
// found has Replace set.
void Compare::moveNextLevel() {
    // The level's pieces are the active ones: the tray's unused slots stay inactive.
    const std::vector<Compare*> pieces = engine().findComponents<Compare>();
    if (pieces.empty()) return;
    for (const Compare* c : pieces)
        if (!c->Replace) return;
    // The solve is kept the moment the level is complete, flushed to disk: quitting, or the
    // game being killed, while the picture grows in or the panel shows loses nothing. The
    // panel's buttons then find it recorded and write nothing more.
    recordSolve();
    if (PreferenceStore* store = engine().service<PreferenceStore>()) store->flush();
    if (engine().service<PreferenceStore>() && playedLevel(engine()).isLast()) {
        if (SceneObject* listener = engine().findObject("Listener")) engine().sendMessage(*listener, &LastLevel::lastLevel);
        else Log::error("no object named Listener for the last level");
    }
    SceneObject* root = &object();
    while (root->parent()) root = root->parent();
    if (auto* canvas = root->getComponent<Canvas>()) canvas->renderMode = RenderMode::Camera;
    for (PointerRelay* relay : engine().findComponents<PointerRelay>(false)) engine().removeComponent(*relay);
    // While the picture grows in, what comes next decodes off the main thread: the panel's
    // pictures and the praise, so the panel appears whole in one frame, and the next level's
    // picture, so Next opens on a drawn board.
    if (auto* loader = engine().service<ResourceLoader>()) {
        if (SceneObject* p = panel.get())
            for (Image* image : p->getComponentsInChildren<Image>(true)) loader->prefetch(image->sprite);
        for (const SpritePtr& praise : Complements) loader->prefetch(praise);
        // An own picture's next level shows the same picture, already drawn.
        if (const PlayedLevel level = played(); !level.isOwn() && !level.isLast()) loader->prefetch(level.next().picturePath());
    }
    // The two run side by side: the panel comes after 3 seconds whether or not the cells have
    // finished. Cells start about 0.1 s apart and grow for 1 s, so with 20 hidden cells the last
    // starts near 1.9 s and is full size near 2.9 s.
    startRoutine(&Compare::ImageComplete);
    invoke(&Compare::WaitForCompleteImage, 3.0);
}

// Shows the board's hidden children one after another. The board and its child count are looked up
// again on every pass, because either may have changed during the wait.
Routine Compare::ImageComplete() {
    for (std::size_t i = 0;; ++i) {
        SceneObject* board = BlocksParent.get();
        if (!board || i >= board->childCount()) co_return;
        SceneObject* cell = board->child(i);
        // Children already active are skipped without a wait, so they leave no gap in the rhythm.
        if (cell->activeSelf()) continue;
        cell->setActive(true);
        SoundsManager* sounds = SoundsManager::instance.get();
        AudioSource* effects = SoundsManager::sfxSource.get();
        // A pop is skipped while the effects source is still playing, so quick steps do not pile
        // up sounds.
        if (sounds && !(effects && effects->isPlaying())) sounds->PlaySFX1(PopSound);
        tweenLocalScale(engine(), *cell, glm::vec3(1.0f), 1.0f);
        co_await WaitSeconds{0.1};
    }
}

void Compare::WaitForCompleteImage() {
    playEffect(CompleteSound);
    if (ParticleBurst* burst = CompleteParticle.get()) burst->Play();
    if (ComplementImage && !Complements.empty())
        ComplementImage->sprite = Complements[static_cast<std::size_t>(random().range(0, static_cast<int>(Complements.size())))];
    CompletePanel();
}

void Compare::CompletePanel() {
    // A separate draw from the one in WaitForCompleteImage, so the panel may show a different
    // praise.
    if (ComplementImageCompletion && !Complements.empty())
        ComplementImageCompletion->sprite =
            Complements[static_cast<std::size_t>(random().range(0, static_cast<int>(Complements.size())))];
    playEffect(PanelSound);
    if (Canvas* canvas = UiCanvas.get()) canvas->renderMode = RenderMode::Overlay;
    if (SceneObject* p = panel.get()) p->setActive(true);
}

// An own picture comes from the stored choice; a quest level is built from this piece's own
// questType and levelNumber, so nextLevel must finish with the old level before it changes
// levelNumber.
PlayedLevel Compare::played() {
    const PlayedLevel chosen = playedLevel(engine());
    return chosen.isOwn() ? chosen : PlayedLevel::questLevel(questType, levelNumber);
}

// Can be called repeatedly for one level: the solved key is the guard. With levelSolved 4 the
// first call writes a count of 5, and later calls find the key set and return, as does replaying a
// level solved before.
void Compare::recordSolve() {
    PreferenceStore* store = engine().service<PreferenceStore>();
    if (!store) return;
    // An own picture's level counts under its own keys, never under a quest's; it has no count key.
    const PlayedLevel level = played();
    const std::string solved = level.solvedKey();
    if (store->getInt(solved, 0) != 0) return;
    store->setInt(solved, 1);
    if (const std::string count = level.solvedCountKey(); !count.empty()) store->setInt(count, levelSolved + 1);
}

void Compare::nextLevel() {
    recordSolve();
    const PlayedLevel next = played().next();
    if (!next.isOwn()) levelNumber = next.level();
    // The choice is stored before the scene loads, because components there read the level being
    // played when they start.
    playLevel(engine(), next);
    engine().loadScene(kGameScene);
}

void Compare::sameLevel() {
    recordSolve();
    engine().loadScene(3);
}

void Compare::UpdatelastLevelPref() {
    recordSolve();
    const PlayedLevel level = played();
    if (PreferenceStore* store = engine().service<PreferenceStore>()) store->setInt(level.reachedKey(), level.level());
}

// Records nothing itself, so leaving for the list counts as a solve only if moveNextLevel has
// already written one.
void Compare::levelscene() { engine().loadScene(playedLevel(engine()).listScene()); }

void Compare::ShareImage() {
    tex = std::make_shared<Picture>(kShareWidth, kShareHeight);
    const SpritePtr sprite = playedLevelPicture(engine());
    Imag_Tex = sprite ? sprite->picture() : nullptr;
    if (!Imag_Tex || Imag_Tex->empty()) {
        Log::error("ShareImage: no picture at " + playedLevel(engine()).picturePath() + " to share");
        return;
    }
    const int w = Imag_Tex->width(), h = Imag_Tex->height();
    if (w == kShareWidth && h == kShareHeight) {
        tex->copyFrom(*Imag_Tex, {0, 0, kShareWidth, kShareHeight}, 0, 0);
    } else {
        // A picture of another size or shape (an own picture stored square by an older version)
        // is scaled to fit whole, its shape kept, centred on white.
        const double scale = std::min(static_cast<double>(kShareWidth) / w, static_cast<double>(kShareHeight) / h);
        const int shownW = std::max(1, static_cast<int>(w * scale)), shownH = std::max(1, static_cast<int>(h * scale));
        const int left = (kShareWidth - shownW) / 2, top = (kShareHeight - shownH) / 2;
        for (int y = 0; y < kShareHeight; ++y)
            for (int x = 0; x < kShareWidth; ++x) {
                const bool inside = x >= left && x < left + shownW && y >= top && y < top + shownH;
                tex->setPixel(x, y, inside ? Imag_Tex->pixel((x - left) * w / shownW, (y - top) * h / shownH)
                                           : Rgba8{255, 255, 255, 255});
            }
    }
    tex->commit();
    Test* sharer = nullptr;
    // Stops at the first tagged camera that has a Test; if none has one, sharer ends null.
    for (SceneObject* camera : engine().findObjectsWithTag("MainCamera"))
        if ((sharer = camera->getComponent<Test>())) break;
    if (!sharer) {
        Log::error("ShareImage: no Test component on the main camera");
        return;
    }
    sharer->ShareScreenshotWithText(tex);
}

} // namespace tessavel
