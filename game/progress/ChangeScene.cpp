/*
 * Turns button presses into stored choices and scene loads, and pays the hint rewards for videos,
 * rating and liking. Quest and level numbers pass from one scene to the next through the
 * PreferenceStore, so they are written before the load that needs them. Scroll positions and the
 * sound manager's creation flag are statics instead, and last for the run. Most calls tolerate a
 * missing service: a sound, a link or a stored value is skipped, and navigation still goes on.
 */
#include "game/progress/ChangeScene.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/motion/Tween.h"
#include "engine/platform/BackKey.h"
#include "engine/platform/NativeBridge.h"
#include "engine/platform/Settings.h"
#include "engine/platform/UrlOpener.h"
#include "engine/store/PreferenceStore.h"
#include "game/mypics/MyPictures.h"
#include "game/host/WP_Events_Controller.h"
#include "game/presentation/SettingsScreen.h"
#include "game/presentation/SoundsManager.h"
#include "game/presentation/Toast.h"
#include "game/progress/CheckFacebookAppInstall.h"
#include "game/state/ProgressKeys.h"
#include "game/state/Comforts.h"
#include "game/state/CurrentLevel.h"

namespace tessavel {

bool ChangeScene::instantiated = false;
// Ten slots, indexed by quest; start and rememberScroll check for 0 to 9 before indexing, so a
// change of size must be made in all three places.
std::vector<glm::vec3> ChangeScene::LastScrollPostion(10, glm::vec3(0.0f));
std::string ChangeScene::fb;
std::string ChangeScene::facebook;

namespace {
constexpr const char* kFacebookPackage = "com.facebook.katana";
constexpr const char* kLinkFailedToast = "The link could not be opened";
} // namespace

// The casts choose which overload each "levelScene" entry binds, because the bare member name is
// ambiguous.
void ChangeScene::describe(TypeBuilder<ChangeScene>& type) {
    type.field("SoundManager", &ChangeScene::SoundManager)
        .field("PlayBtn", &ChangeScene::PlayBtn)
        .field("RatePanel", &ChangeScene::RatePanel)
        .field("BtnSound", &ChangeScene::BtnSound)
        .field("BG", &ChangeScene::BG)
        .field("HintText", &ChangeScene::HintText)
        .field("GameHintText", &ChangeScene::GameHintText)
        .field("ScrollerPosition", &ChangeScene::ScrollerPosition)
        .field("questType", &ChangeScene::questType)
        .op("homeScene", &ChangeScene::homeScene)
        .op("questScene", &ChangeScene::questScene)
        .op("levelScene", static_cast<void (ChangeScene::*)(int)>(&ChangeScene::levelScene))
        .op("levelScene", static_cast<void (ChangeScene::*)()>(&ChangeScene::levelScene))
        .op("gameScene", &ChangeScene::gameScene)
        .op("myPicturesScene", &ChangeScene::myPicturesScene)
        .op("settingsScene", &ChangeScene::settingsScene)
        .op("ButtonSound", &ChangeScene::ButtonSound)
        .op("SoundOnOff", &ChangeScene::SoundOnOff)
        .op("isMoveTowardsGame", &ChangeScene::isMoveTowardsGame)
        .op("playBG", &ChangeScene::playBG)
        .op("privacyPolicy", &ChangeScene::privacyPolicy)
        .op("termofUse", &ChangeScene::termofUse)
        .op("Reward", &ChangeScene::Reward)
        .op("UpdateText", &ChangeScene::UpdateText)
        .op("RateUs", &ChangeScene::RateUs)
        .op("LikeUs", &ChangeScene::LikeUs)
        .staticField("instantiated", &ChangeScene::instantiated)
        .staticField("LastScrollPostion", &ChangeScene::LastScrollPostion)
        .staticField("fb", &ChangeScene::fb)
        .staticField("facebook", &ChangeScene::facebook)
        .staticProperty("Hints", &ChangeScene::getHints, &ChangeScene::setHints);
}

namespace {
// Gives null both for a missing engine and for a missing store, so one check covers the two. It
// takes a pointer because the static methods pass Engine::current(), which may be null.
PreferenceStore* storeOf(Engine* engine) { return engine ? engine->service<PreferenceStore>() : nullptr; }
} // namespace

void ChangeScene::start() {
    // Before anything of this screen moves: reduced motion holds from its first frame.
    applyComforts(engine());
    PreferenceStore* store = storeOf(&engine());
    if (SceneObject* prompt = RatePanel.get()) {
        // The draw is tested first, so the store is read only when it hits. The flag is the one
        // payOnce sets through RateUs, so a player who has taken the rate reward is not prompted
        // again; without a store the prompt can still appear.
        if (random().range(0, 6) == 1 && (!store || store->getInt(keys::kHasRate, 0) == 0)) prompt->setActive(true);
    }
    if (SceneObject* play = PlayBtn.get()) scaleTo(engine(), *play, glm::vec3(1.1f), 1.0f, "linear", LoopType::PingPong);
    // The flag is raised before the template is looked at, so creation is attempted once per run
    // and later scenes do not add a second manager.
    if (!instantiated) {
        instantiated = true;
        if (SceneObject* original = SoundManager.get()) {
            SceneObject* manager = engine().instantiate(*original);
            // Later scenes skip this block, so the one manager has to survive their loading.
            engine().keepAcrossLoads(*manager);
        } else {
            Log::error("ChangeScene: no SoundManager template to create the sound manager from");
        }
    }
    if (SceneObject* content = ScrollerPosition.get()) {
        const int q = currentQuest();
        // A slot still at zero has nothing saved, and the list then keeps the position its scene
        // gave it.
        if (q >= 0 && q <= 9 && LastScrollPostion[static_cast<std::size_t>(q)] != glm::vec3(0.0f))
            content->transform().setPosition(LastScrollPostion[static_cast<std::size_t>(q)]);
    }
    // Delayed rather than called inline because playBG depends on SoundsManager::instance, and
    // without it only logs and plays nothing.
    invoke(&ChangeScene::playBG, 0.1);
}

void ChangeScene::update() {
    // Only the scene named "Home" answers the back key here, and can_exit can hold even that back.
    if (engine().scene().name() != "Home" || !WP_Events_Controller::can_exit) return;
    const BackKey* back = engine().service<BackKey>();
    if (back && back->pressedThisFrame()) engine().requestQuit();
}

// A missing manager is only logged, so the action that asked for the click still runs.
void ChangeScene::clickSound() {
    if (SoundsManager* sounds = SoundsManager::instance.get()) sounds->PlaySFX1(BtnSound);
    else Log::info("no sound manager for the click sound");
}

// The stored quest wins; the questType field serves as the default when the key is absent and as
// the whole answer when there is no store.
int ChangeScene::currentQuest() const {
    PreferenceStore* store = storeOf(&engine());
    return store ? store->getInt(keys::kQuestType, questType) : questType;
}

// Has to run before loadScene, while the list's content still exists. With quest 3 stored the
// position goes to slot 3; with quest 12, or on a screen without ScrollerPosition, nothing is
// saved.
void ChangeScene::rememberScroll() {
    SceneObject* content = ScrollerPosition.get();
    const int q = currentQuest();
    if (content && q >= 0 && q <= 9) LastScrollPostion[static_cast<std::size_t>(q)] = content->transform().position();
}

void ChangeScene::homeScene() {
    clickSound();
    engine().loadScene(0);
}

void ChangeScene::questScene() {
    clickSound();
    rememberScroll();
    engine().loadScene(1);
}

void ChangeScene::levelScene(int quest) {
    clickSound();
    playQuestLevels();
    if (GetUnlocked_quest(quest) == 1) {
        // Stored before the load because the next scene's start reads this key through
        // currentQuest to pick the scroll slot.
        if (PreferenceStore* store = storeOf(&engine())) store->setInt(keys::kQuestType, quest);
        engine().loadScene(2);
    }
}

void ChangeScene::levelScene() {
    clickSound();
    // The game screen's way back: to the list its level came from.
    engine().loadScene(playedLevel(engine()).listScene());
}

void ChangeScene::myPicturesScene() {
    clickSound();
    engine().loadScene(kMyPicturesScene);
}

void ChangeScene::settingsScene(int from) {
    clickSound();
    rememberScroll();
    // Set before the load, since the Settings screen lives in another scene and finds its way back
    // through this static.
    SettingsScreen::returnScene = from;
    engine().loadScene(kSettingsScene);
}

void ChangeScene::gameScene(int level) {
    clickSound();
    // Called for its side effect as well: it refreshes questType, which currentQuest falls back on
    // when rememberScroll runs below.
    if (!isMoveTowardsGame(level)) return;
    playQuestLevels();
    if (PreferenceStore* store = storeOf(&engine())) store->setInt(keys::kLevelNumber, level);
    rememberScroll();
    engine().loadScene(3);
}

void ChangeScene::ButtonSound() { clickSound(); }

void ChangeScene::SoundOnOff() {
    clickSound();
    if (SoundsManager* sounds = SoundsManager::instance.get()) {
        // The click above is requested before these two change the sound, so it is played under
        // the previous setting.
        sounds->ChangeSfx();
        sounds->ChangeVolume();
    }
}

bool ChangeScene::isMoveTowardsGame(int level) {
    (void)level;
    if (storeOf(&engine())) questType = currentLevel(engine()).quest;
    return true;
}

void ChangeScene::playBG() {
    SoundsManager* sounds = SoundsManager::instance.get();
    if (!sounds) {
        Log::info("no sound manager for the background music");
        return;
    }
    // Only scenes that have a "SoundText" object get their sound images refreshed.
    if (engine().findObject("SoundText")) sounds->SetImages();
    AudioSource* music = SoundsManager::musicSource.get();
    // The manager outlives scene loads, so its music may already be playing; the check keeps each
    // new scene from restarting the track.
    if (music && !music->isPlaying()) sounds->PlaySFX(BG);
}

void ChangeScene::privacyPolicy() { openSetting("privacyPolicy"); }

void ChangeScene::termofUse() { openSetting("termsOfUse"); }

// An empty link stands for a missing Settings service as well as an empty value; either way the
// key is logged and nothing is opened.
void ChangeScene::openSetting(const char* key) {
    const Settings* settings = engine().service<Settings>();
    const std::string link = settings ? settings->get(key) : std::string();
    if (link.empty()) {
        Log::error(std::string("ChangeScene: no \"") + key + "\" link in the settings");
        return;
    }
    openLink(link);
}

// Static, so that code without a ChangeScene at hand, such as ShopPanel, can reach the balance.
int ChangeScene::getHints() { return hintBalance(Engine::current()); }

void ChangeScene::setHints(int hints) { setHintBalance(Engine::current(), hints); }

// Reads the balance once so that both labels show the same number; either label may be unset.
void ChangeScene::writeHintLabels() {
    const int hints = getHints();
    if (Text* label = HintText.get()) label->text = "Total Hints : " + std::to_string(hints);
    if (Text* label = GameHintText.get()) label->text = std::to_string(hints);
}

void ChangeScene::Reward() {
    setHints(getHints() + prices::kVideoReward.hints);
    writeHintLabels();
}

void ChangeScene::UpdateText() {
    writeHintLabels();
    Toast::Show(prices::rewardToast(prices::kVideoReward.hints), 1.5f);
}

// Pays the rate or like reward unless its flag says it was paid. The flag is not flushed
// here: the balance's own flush, just before, writes it too.
void ChangeScene::payOnce(const char* flagKey, int hints) {
    PreferenceStore* store = storeOf(&engine());
    // Without a store nothing is paid, because the flag could not be recorded and the reward could
    // be taken repeatedly.
    if (!store || store->getInt(flagKey, 0) != 0) return;
    // Must stay ahead of setHints, whose flush carries this flag to storage too. With a balance of
    // 10 and a reward of 2, the first call leaves 12 and the flag at 1; a second call returns
    // above and the balance stays 12.
    store->setInt(flagKey, 1);
    setHints(getHints() + hints);
    Log::error("User has been awarded by two coin");
}

// The player hears of a link that could not be opened (the opener says why in the log). The
// toast is shown on whatever screen is up when the opener's verdict comes.
void ChangeScene::openLink(const std::string& link) {
    // The callback captures nothing, so it can still run after this component has gone with its
    // scene.
    if (UrlOpener* opener = engine().service<UrlOpener>())
        opener->open(link, [](const std::string&) { Toast::Show(kLinkFailedToast, 2.0f); });
    else Log::error("ChangeScene: no URL opener for " + link);
}

void ChangeScene::RateUs() {
    clickSound();
    const Settings* settings = engine().service<Settings>();
    const std::string store = settings ? settings->get("storePage") : std::string();
    const std::string appId = settings ? settings->get("appId") : std::string();
    // The id joins an existing query with "&" or starts one with "?": "page?x=1" and id "abc" give
    // "page?x=1&id=abc", while "page" gives "page?id=abc".
    if (store.empty() || appId.empty()) Log::error("ChangeScene: no \"storePage\" or \"appId\" in the settings");
    else openLink(store + (store.find('?') == std::string::npos ? "?id=" : "&id=") + appId);
    // Does not wait for the link's outcome, which arrives later by callback; ShopPanel::takeOnce
    // reads this flag straight after sending RateUs.
    payOnce(keys::kHasRate, prices::kRateReward.hints);
}

void ChangeScene::LikeUs() {
    clickSound();
    const Settings* settings = engine().service<Settings>();
    // A non-empty static overrides the build setting; with neither available the result is empty
    // and is logged below.
    auto linkOf = [&](const std::string& fixed, const char* key) {
        return !fixed.empty() ? fixed : settings ? settings->get(key) : std::string();
    };
    try {
        // Throws when the native bridge is missing or fails. The choice between app link and web
        // page cannot be made then, so the catch skips opening either.
        const bool app = CheckFacebookAppInstall::checkPackageAppIsPresent(kFacebookPackage);
        const std::string link = app ? linkOf(fb, "makerAppLink") : linkOf(facebook, "makerPage");
        if (link.empty()) Log::error("ChangeScene: no link to the maker's page in the settings");
        else openLink(link);
    } catch (const NativeBridgeError&) {
        Log::diagnostic("Native code runs on Android devices");
    }
    payOnce(keys::kHasLike, prices::kLikeReward.hints);
}

int ChangeScene::GetUnlocked_quest(int quest) {
    PreferenceStore* store = storeOf(Engine::current());
    // Without a store every quest counts as open, so levelScene(int) still loads the level list.
    if (!store) return 1;
    store->setInt(keys::unlockedQuestKey(quest), 1);
    return store->getInt(keys::unlockedQuestKey(quest), 0);
}

void ChangeScene::SetUnlocked_quest(int quest) {
    if (quest > 13) return;
    if (PreferenceStore* store = storeOf(Engine::current())) {
        store->setInt(keys::unlockedQuestKey(quest), 1);
        // GetUnlocked_quest writes the same key without flushing; here the change reaches storage
        // at once.
        store->flush();
    }
}

} // namespace tessavel
