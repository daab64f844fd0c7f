#pragma once
// The hint shop: a panel, opened by activating its object, in which the player earns hints
// by watching a rewarded video to the end (one hint each) and by rating and liking the game
// (two each, once per install, paid by ChangeScene's RateUs and LikeUs on `listener`).
// It keeps its total label ("Total Hints : N") and, on the game screen, the hint count
// label up to date; its back button closes it and, on the game screen, rewrites the
// board's count label.

#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace tessavel {

class ChangeScene;

class ShopPanel : public Component {
    TESSAVEL_COMPONENT(ShopPanel)
public:
    Handle<Text> totalhints;
    Handle<Text> GameHintText;
    Handle<Button> like;
    Handle<Button> rate;
    ObjectHandle listener;

    // A request to rewrite the total label on the next frame of an active shop.
    static bool UpdateText;

    void OnBack();
    void HintsonLike();
    void HintsonRateus();
    void HintByWatchVideo();
    // The rewarded video's outcome: true pays one hint. Either way this panel stops listening.
    void Reward(bool flag);
    // The same outcome for a video whose panel was destroyed while it showed (its scene was
    // left): the hint belongs to the wallet, so it is paid and flushed all the same; only
    // the gone panel's labels are not written.
    static void RewardWithoutPanel(bool flag);

protected:
    void start() override;
    void onEnable() override;
    void update() override;
    void onDestroy() override;

private:
    void writeLabels();
    // `reward` is the listener's operation that pays it, sent as a message.
    void takeOnce(const char* flagKey, void (ChangeScene::*reward)(), Handle<Button>& button, int hints);
};

} // namespace tessavel
