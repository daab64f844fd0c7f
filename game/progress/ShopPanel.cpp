#include "game/progress/ShopPanel.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/EventSystem.h"
#include "game/ads/Ads_Script.h"
#include "game/board/DiagramCreation.h"
#include "game/presentation/Toast.h"
#include "game/progress/ChangeScene.h"
#include "game/state/ProgressKeys.h"

namespace tessavel {

bool ShopPanel::UpdateText = false;

void ShopPanel::describe(TypeBuilder<ShopPanel>& type) {
    type.field("totalhints", &ShopPanel::totalhints)
        .field("GameHintText", &ShopPanel::GameHintText)
        .field("like", &ShopPanel::like)
        .field("rate", &ShopPanel::rate)
        .field("listener", &ShopPanel::listener)
        .op("OnBack", &ShopPanel::OnBack)
        .op("HintsonLike", &ShopPanel::HintsonLike)
        .op("HintsonRateus", &ShopPanel::HintsonRateus)
        .op("HintByWatchVideo", &ShopPanel::HintByWatchVideo)
        .op("Reward", &ShopPanel::Reward)
        .staticField("UpdateText", &ShopPanel::UpdateText);
}

namespace {
int storedFlag(Engine& engine, const char* key) {
    const PreferenceStore* store = engine.service<PreferenceStore>();
    return store ? store->getInt(key, 0) : 0;
}
} // namespace

namespace {
// The label of a shop button, "Label" under it, written from the price table.
void writeRewardLabel(SceneObject* button, const prices::HintReward& reward) {
    SceneObject* label = button ? button->findChild("Label") : nullptr;
    if (Text* text = label ? label->getComponent<Text>() : nullptr) text->text = prices::buttonLabel(reward);
}
} // namespace

void ShopPanel::start() {
    SceneObject* card = object().findChild("Card");
    writeRewardLabel(card ? card->findChild("Video") : nullptr, prices::kVideoReward);
    writeRewardLabel(rate ? &rate->object() : nullptr, prices::kRateReward);
    writeRewardLabel(like ? &like->object() : nullptr, prices::kLikeReward);
    if (like && storedFlag(engine(), keys::kHasLike) == 1) like->interactable = false;
    if (rate && storedFlag(engine(), keys::kHasRate) == 1) rate->interactable = false;
}

void ShopPanel::onEnable() {
    if (Text* label = totalhints.get()) label->text = "Total Hints : " + std::to_string(ChangeScene::getHints());
}

void ShopPanel::update() {
    if (!UpdateText) return;
    if (Text* label = totalhints.get()) label->text = "Total Hints : " + std::to_string(ChangeScene::getHints());
    UpdateText = false;
}

// A panel destroyed with its scene while a video is showing must not stay on the event, but
// the reward it asked for is still the player's: each of its registrations is handed to a
// listener that outlives it.
void ShopPanel::onDestroy() {
    while (AdsClient::VideoDone.remove(VideoWatched(this, &ShopPanel::Reward))) AdsClient::VideoDone.add(VideoWatched(&RewardWithoutPanel));
}

void ShopPanel::RewardWithoutPanel(bool flag) {
    if (flag) {
        ChangeScene::setHints(ChangeScene::getHints() + prices::kVideoReward.hints);
        // A shop opened later shows the new total, and so does the screen now up.
        UpdateText = true;
        if (Engine* engine = Engine::current()) {
            for (DiagramCreation* board : engine->findComponents<DiagramCreation>()) board->set_text();
        }
    }
    AdsClient::VideoDone.remove(VideoWatched(&RewardWithoutPanel));
}

void ShopPanel::writeLabels() {
    const int hints = ChangeScene::getHints();
    if (Text* label = GameHintText.get()) label->text = std::to_string(hints);
    if (Text* label = totalhints.get()) label->text = "Total Hints : " + std::to_string(hints);
}

void ShopPanel::OnBack() {
    if (engine().scene().name() == "Game") {
        SceneObject* board = engine().findObject("Diagram");
        DiagramCreation* builder = board ? board->getComponent<DiagramCreation>() : nullptr;
        if (builder) builder->set_text();
        else Log::error("ShopPanel: no board \"Diagram\" to show the hint count on");
    }
    object().setActive(false);
}

// The reward is paid by the listener's ChangeScene; the toast and the disabled button follow
// only when it was paid, so a shop without a listener never claims hints it did not give.
void ShopPanel::takeOnce(const char* flagKey, void (ChangeScene::*reward)(), Handle<Button>& button, int hints) {
    if (storedFlag(engine(), flagKey) != 0) return;
    SceneObject* target = listener.get();
    if (!target || engine().sendMessage(*target, reward) == 0 || storedFlag(engine(), flagKey) == 0) {
        const std::string* message = engine().registry().nameOf<ChangeScene>(reward, "ShopPanel");
        Log::error("ShopPanel: " + (message ? *message : std::string("the reward")) + " was not taken: no listener carries it");
        return;
    }
    writeLabels();
    const EventSystem* events = engine().service<EventSystem>();
    SceneObject* pressed = events ? events->selected() : nullptr;
    Button* pressedButton = pressed ? pressed->getComponent<Button>() : nullptr;
    if (!pressedButton) pressedButton = button.get();
    if (pressedButton) pressedButton->interactable = false;
    Toast::Show(prices::rewardToast(hints), 1.5f);
}

void ShopPanel::HintsonRateus() { takeOnce(keys::kHasRate, &ChangeScene::RateUs, rate, prices::kRateReward.hints); }

void ShopPanel::HintsonLike() { takeOnce(keys::kHasLike, &ChangeScene::LikeUs, like, prices::kLikeReward.hints); }

void ShopPanel::HintByWatchVideo() {
    Ads_Script* ads = Ads_Script::current.get();
    if (!ads || !ads->isVideoReady()) {
        Toast::Show("AD Is Not Ready Yet", 1.5f);
        return;
    }
    // One registration per panel: a second press before the outcome must not double the reward.
    const VideoWatched handler(this, &ShopPanel::Reward);
    AdsClient::VideoDone.remove(handler);
    AdsClient::VideoDone.add(handler);
    ads->Show_Video_Ads();
}

void ShopPanel::Reward(bool flag) {
    if (flag) {
        ChangeScene::setHints(ChangeScene::getHints() + prices::kVideoReward.hints);
        writeLabels();
    }
    AdsClient::VideoDone.remove(VideoWatched(this, &ShopPanel::Reward));
}

} // namespace tessavel
