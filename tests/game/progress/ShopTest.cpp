// The hint shop on the home and game screens: its labels, the video reward, and the rate
// and like rewards, each paid once per install.

#include "tests/game/progress/ScreensFixture.h"

#include "engine/platform/PlatformRecord.h"
#include "engine/platform/NativeBridge.h"
#include "engine/platform/RewardedVideo.h"
#include "engine/platform/Settings.h"
#include "engine/ui/EventSystem.h"
#include "game/ads/Ads_Script.h"
#include "game/ads/GlobalValues.h"
#include "game/presentation/Toast.h"
#include "game/progress/CheckFacebookAppInstall.h"
#include "game/progress/CoinsManager.h"
#include "game/progress/ShopPanel.h"

#include <algorithm>

namespace tessavel::test {
namespace {

// Drives the shop through button clicks and single engine frames, then reads the outcome from the
// stored "Hints" balance, the label texts, the toast, the recorded URLs and the log. A test that
// clicks a card button opens a screen first and then the shop with openShop(), which lets the
// panel start. The ad classes, ShopPanel::UpdateText and ChangeScene hold static state that
// outlives a screen, so the fixture resets it on both sides of a test. Video tests also step
// simulated time, since a video needs it to load and to report its end. The last test covers a
// separate coin wallet kept under "TotalCoins".
class ShopTest : public ScreensFixture {
protected:
    void SetUp() override {
        // The statics are cleared before the base fixture sets up, so nothing it starts can see
        // values from an earlier test.
        resetAds();
        ScreensFixture::SetUp();
    }
    // Mirrors SetUp: the base goes down first, so whatever its teardown still leaves in the
    // statics is cleared afterwards.
    void TearDown() override {
        ScreensFixture::TearDown();
        resetAds();
    }
    // A listener left in VideoDone would break the later checks that count exactly one pending
    // request, and a leftover UpdateText would trigger a label rewrite nobody asked for.
    static void resetAds() {
        GlobalValues::adsActive = false;
        Ads_Script::current = nullptr;
        Ads_Script::Reward_Video_Shown = false;
        AdsClient::VideoDone.clear();
        ShopPanel::UpdateText = false;
        ChangeScene::fb.clear();
        ChangeScene::facebook.clear();
    }
    // Opens the shop of the screen and runs the frame in which it starts.
    ShopPanel& openShop() {
        at("ShopCanvas/ShopPanel")->setActive(true);
        engine->step();
        return *at("ShopCanvas/ShopPanel")->getComponent<ShopPanel>();
    }
    // The selection is set before the handler runs, so a handler that asks the EventSystem for the
    // pressed button finds this one. The step afterwards gives the scene a frame to react before
    // the test reads it.
    void click(const std::string& path) {
        engine->service<EventSystem>()->setSelected(at(path));
        at(path)->getComponent<Button>()->click();
        engine->step();
    }
    bool interactable(const std::string& path) { return at(path)->getComponent<Button>()->interactable; }
    // The fallback of 10 is the starting balance, so a result of 10 does not prove that the key
    // was ever written.
    int balance() { return store().getInt("Hints", 10); }
    std::string toast() { return Toast::instance ? Toast::instance->message : "(no toast)"; }
    std::vector<std::string> urls() {
        const auto& urls = engine->service<PlatformRecord>()->urls;
        return {urls.begin(), urls.end()};
    }
    std::string setting(const char* key) { return engine->service<Settings>()->get(key); }
    // Looks only at lines logged from the given count on and needs the level and the whole text to
    // match. Take Log::count() before the action under test.
    static bool logged(std::size_t since, LogLevel level, const std::string& text) {
        std::vector<LogLine> lines = Log::lines(since);
        return std::any_of(lines.begin(), lines.end(), [&](const LogLine& l) { return l.level == level && l.text == text; });
    }
    const std::string card = "ShopCanvas/ShopPanel/Card/";
};

TEST_F(ShopTest, AFreshInstallShowsTenHints) {
    openScene(0);
    openShop();
    EXPECT_EQ(textOf(card + "Total"), "Total Hints : 10");
}

TEST_F(ShopTest, RatingPaysTwoHintsOnceAndTheButtonStaysOffOnLaterVisits) {
    openScene(3);
    openShop();
    const std::size_t mark = Log::count();
    click(card + "Rate");
    EXPECT_EQ(balance(), 12);
    EXPECT_EQ(store().getInt("hasRate", 0), 1);
    // The award message is expected at Error level; logging it at another level fails this check.
    EXPECT_TRUE(logged(mark, LogLevel::Error, "User has been awarded by two coin"));
    EXPECT_EQ(textOf(card + "Total"), "Total Hints : 12");
    EXPECT_EQ(textOf("Canvas/TopBar/HintButton/HintCount/Label"), "12");
    EXPECT_FALSE(interactable(card + "Rate"));
    EXPECT_EQ(textOf(card + "Rate/Label"), "Rated: thank you!") << "no longer promises +2";
    EXPECT_EQ(toast(), "2 Hints Added");
    EXPECT_EQ(urls(), std::vector<std::string>{setting("storePage") + "?id=" + setting("appId")});

    // Through the shop again: nothing at all; directly: the page again, no hints.
    at("ShopCanvas/ShopPanel")->getComponent<ShopPanel>()->HintsonRateus();
    // HintsonRateus() above adds no page once the reward is paid, while RateUs() opens it again:
    // one URL from the click plus one from here makes 2.
    navigation().RateUs();
    EXPECT_EQ(balance(), 12);
    EXPECT_EQ(urls().size(), 2u);

    openScene(0);
    openShop();
    EXPECT_FALSE(interactable(card + "Rate")) << "the flag turns the button off on every later visit";
    EXPECT_EQ(textOf(card + "Rate/Label"), "Rated: thank you!");
    // Rate and like have separate flags, "hasRate" and "hasLike", so using up one reward leaves
    // the other on offer.
    EXPECT_TRUE(interactable(card + "Like"));
    EXPECT_EQ(textOf(card + "Like/Label"), "Like our page: +2");
}

// "Rate now" on the home screen's prompt is the shop's Rate: the store page, two hints once,
// the toast; then the prompt closes and is not shown again.
TEST_F(ShopTest, RateNowOnTheHomePromptRatesAsTheShopDoes) {
    openScene(0);
    at("Canvas/RatePanel")->setActive(true);
    engine->step();
    click("Canvas/RatePanel/Card/RateButton");
    EXPECT_EQ(balance(), 12);
    EXPECT_EQ(store().getInt("hasRate", 0), 1);
    EXPECT_EQ(urls(), std::vector<std::string>{setting("storePage") + "?id=" + setting("appId")});
    EXPECT_EQ(toast(), "2 Hints Added");
    EXPECT_FALSE(at("Canvas/RatePanel")->activeSelf());
    openShop();
    EXPECT_FALSE(interactable(card + "Rate")) << "the shop knows it was paid";
}

// No shop is opened here, so the stored flag alone has to stop the second payment: 10 becomes 12
// and stays 12.
TEST_F(ShopTest, RatingFromAButtonOfItsOwnAlsoPaysOnce) {
    openScene(0);
    navigation().RateUs();
    navigation().RateUs();
    EXPECT_EQ(balance(), 12);
    EXPECT_EQ(store().getInt("hasRate", 0), 1);
}

// A shop whose listener is gone pays nothing, so it must not say it did.
TEST_F(ShopTest, WithoutAListenerNothingIsClaimed) {
    openScene(0);
    ShopPanel& shop = openShop();
    // The click still reaches the button; only the receiver of the reward is missing. The balance
    // must stay at 10 and the button must stay on.
    shop.listener = nullptr;
    click(card + "Rate");
    EXPECT_EQ(balance(), 10);
    EXPECT_TRUE(interactable(card + "Rate"));
    EXPECT_NE(toast(), "2 Hints Added");
}

struct LikeCase {
    const char* name;
    std::vector<std::string> packages; // none: no native bridge
    // Decides whether a FakeNativeBridge is installed. The packages are used only when this is
    // true, so an empty list with a bridge means a device with no packages, not a missing bridge.
    bool bridge;
    const char* linkKey;               // the setting opened; null: nothing opens
};

class LikeTest : public ShopTest, public ::testing::WithParamInterface<LikeCase> {};

// Payment does not depend on which page opens: even OffThePhone, which opens none, goes from 10 to
// 12.
TEST_P(LikeTest, OpensTheRightPageAndPaysOnce) {
    const LikeCase& c = GetParam();
    if (c.bridge) engine->setService<NativeBridge>(std::make_shared<FakeNativeBridge>(c.packages));
    openScene(0);
    openShop();
    const std::size_t mark = Log::count();
    click(card + "Like");
    EXPECT_EQ(balance(), 12);
    EXPECT_EQ(store().getInt("hasLike", 0), 1);
    EXPECT_FALSE(interactable(card + "Like"));
    EXPECT_EQ(toast(), "2 Hints Added");
    // The log line must appear exactly when there is no bridge, so this checks its absence in the
    // bridged cases too.
    EXPECT_EQ(logged(mark, LogLevel::Info, "Native code runs on Android devices"), !c.bridge);
    EXPECT_EQ(urls(), c.linkKey ? std::vector<std::string>{setting(c.linkKey)} : std::vector<std::string>{});
    navigation().LikeUs();
    EXPECT_EQ(balance(), 12) << "only the first like pays";
}

// The app link needs the exact package name. One capital letter, as in NameDiffersInCase, counts
// as not installed and leads to the web page.
INSTANTIATE_TEST_SUITE_P(
    Phones, LikeTest,
    ::testing::Values(LikeCase{"OffThePhone", {}, false, nullptr},
                      LikeCase{"AppInstalled", {"com.android.chrome", "com.facebook.katana"}, true, "makerAppLink"},
                      LikeCase{"AppMissing", {"com.android.chrome"}, true, "makerPage"},
                      LikeCase{"NameDiffersInCase", {"com.Facebook.katana"}, true, "makerPage"},
                      LikeCase{"NoPackages", {}, true, "makerPage"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShopTest, ThePackageProbeFailsWithoutABridge) {
    openScene(0);
    EXPECT_THROW(CheckFacebookAppInstall::checkPackageAppIsPresent("com.facebook.katana"), NativeBridgeError);
    // A bridge service that is present but absent in function must fail with the same exception as
    // no service at all.
    engine->setService<NativeBridge>(std::make_shared<AbsentNativeBridge>());
    EXPECT_THROW(CheckFacebookAppInstall::checkPackageAppIsPresent("com.facebook.katana"), NativeBridgeError);
}

TEST_F(ShopTest, AWatchedVideoPaysOneHintAndTheCloseAfterItNothing) {
    openScene(3);
    ShopPanel& shop = openShop();
    stepSeconds(1.5); // the simulated network loads
    ASSERT_TRUE(Ads_Script::current && Ads_Script::current->isVideoReady());
    click(card + "Video");
    click(card + "Video"); // a second press while the video shows
    ASSERT_EQ(AdsClient::VideoDone.size(), 1u) << "one request pending per shop";
    // Raised by hand instead of through the simulated video: first watched, then closed. The first
    // pays 10 + 1 = 11, and the close must neither pay again nor take the hint back.
    AdsClient::VideoDone.raise(true);
    AdsClient::VideoDone.raise(false);
    EXPECT_EQ(balance(), 11);
    EXPECT_EQ(textOf(card + "Total"), "Total Hints : 11");
    EXPECT_EQ(textOf("Canvas/TopBar/HintButton/HintCount/Label"), "11");
    EXPECT_TRUE(AdsClient::VideoDone.empty());
    shop.Reward(false);
    EXPECT_EQ(balance(), 11);
}

// The reward belongs to the wallet: a video watched to the end after the screen whose shop
// asked for it was left (the panel destroyed with it) still pays its one hint, flushed, and
// the board now up shows it; a video closed early in the same case pays nothing; neither
// leaves a listener behind.
TEST_F(ShopTest, AVideoEndingAfterItsShopIsGonePaysWhatItEarned) {
    struct Case { int shopOn, leftFor; bool watched; };
    for (const Case c : {Case{3, 0, true}, Case{3, 0, false}, Case{0, 3, true}, Case{0, 3, false}}) {
        const std::string what = "shop on " + std::to_string(c.shopOn) + ", left for " + std::to_string(c.leftFor) +
                                 (c.watched ? ", watched" : ", closed");
        // All four cases share one engine and one store, so each is measured against the balance
        // it starts with: 10 to 11, 11, 12, 12.
        const int before = balance();
        openScene(c.shopOn);
        openShop();
        stepSeconds(1.5);
        click(card + "Video");
        openScene(c.leftFor); // the shop is gone; the video shows on
        stepSeconds(0.1);
        // The request has to outlive the panel that made it, otherwise there would be nobody left
        // to pay.
        ASSERT_EQ(AdsClient::VideoDone.size(), 1u) << what;
        ASSERT_TRUE(engine->service<SimulatedRewardedVideo>()->finish(c.watched)) << what;
        stepSeconds(0.1);
        const int after = before + (c.watched ? 1 : 0);
        EXPECT_EQ(balance(), after) << what;
        // Reads the flushed values rather than the live ones, so a reward held only in memory
        // fails here.
        EXPECT_EQ(std::get<std::int32_t>(store().flushedValues().at("Hints")), after) << what << ": flushed";
        if (c.leftFor == 3) {
            EXPECT_EQ(textOf("Canvas/TopBar/HintButton/HintCount/Label"), std::to_string(after)) << what;
        }
        EXPECT_TRUE(AdsClient::VideoDone.empty()) << what;
        stepSeconds(1.5); // the next video loads
    }
}

TEST_F(ShopTest, AVideoClosedEarlyPaysNothing) {
    openScene(0);
    openShop();
    stepSeconds(1.5);
    click(card + "Video");
    // Ends the showing video as not watched; the frames stepped next let the result reach the
    // listener, which must then be gone without paying.
    ASSERT_TRUE(engine->service<SimulatedRewardedVideo>()->finish(false));
    stepSeconds(0.1);
    EXPECT_EQ(balance(), 10);
    EXPECT_TRUE(AdsClient::VideoDone.empty());
}

TEST_F(ShopTest, WithNoVideoLoadedTheButtonOnlySaysSo) {
    openScene(0);
    openShop();
    // No time is stepped after opening the shop, unlike in the video tests above, so the click
    // meets an unloaded video and must not register a listener.
    ASSERT_FALSE(Ads_Script::current->isVideoReady()) << "the network has not loaded yet";
    click(card + "Video");
    EXPECT_EQ(toast(), "AD Is Not Ready Yet");
    EXPECT_TRUE(AdsClient::VideoDone.empty());
    EXPECT_EQ(balance(), 10);
}

TEST_F(ShopTest, GoingBackOnTheGameScreenShowsTheBalanceOnTheBoard) {
    openScene(3);
    openShop();
    store().setInt("Hints", 4); // changed behind the labels' back
    // Back has to reread the store, not reuse an amount it remembers, for the board to show 4.
    click(card + "Back");
    EXPECT_FALSE(at("ShopCanvas/ShopPanel")->activeSelf());
    EXPECT_EQ(textOf("Canvas/TopBar/HintButton/HintCount/Label"), "4");
}

TEST_F(ShopTest, TheUpdateRequestRewritesTheTotalOnTheNextFrame) {
    openScene(0);
    openShop();
    store().setInt("Hints", 3);
    // The flag is a one-shot request: the panel's next frame rewrites the total and clears it.
    ShopPanel::UpdateText = true;
    engine->step();
    EXPECT_EQ(textOf(card + "Total"), "Total Hints : 3");
    EXPECT_FALSE(ShopPanel::UpdateText);
}

TEST_F(ShopTest, TheNavigationRewardAndLabelActions) {
    openScene(3);
    // The two labels are assigned by hand because the shop is not opened in this test; navigation
    // writes to them directly.
    navigation().GameHintText = at("Canvas/TopBar/HintButton/HintCount/Label")->getComponent<Text>();
    navigation().HintText = at(card + "Total")->getComponent<Text>();
    navigation().Reward();
    EXPECT_EQ(balance(), 11);
    EXPECT_EQ(textOf("Canvas/TopBar/HintButton/HintCount/Label"), "11");
    EXPECT_EQ(textOf(card + "Total"), "Total Hints : 11");
    store().setInt("Hints", 5);
    // Refreshes the labels without paying: the balance stays at the 5 just stored.
    navigation().UpdateText();
    engine->step();
    EXPECT_EQ(balance(), 5);
    EXPECT_EQ(textOf(card + "Total"), "Total Hints : 5");
    EXPECT_EQ(toast(), "Hints Added");
}

TEST_F(ShopTest, TheCoinWalletKeepsItsBalanceAndNeverGoesBelowZero) {
    openScene(0);
    CoinsManager& wallet = engine->createObject("Wallet")->addComponent<CoinsManager>();
    EXPECT_EQ(wallet.GetCoins(), 500);
    wallet.AddCoins(20);
    EXPECT_TRUE(wallet.ConsumeCoins(120));
    EXPECT_FALSE(wallet.ConsumeCoins(401)) << "more than it holds";
    // A negative amount must be refused, since subtracting it would add coins. The sum is 500 + 20
    // - 120 = 400, and both refusals leave it untouched.
    EXPECT_FALSE(wallet.ConsumeCoins(-5));
    EXPECT_EQ(wallet.GetCoins(), 400);
    EXPECT_EQ(store().getInt("TotalCoins", 0), 400);
    CoinsManager& later = engine->createObject("Wallet2")->addComponent<CoinsManager>();
    EXPECT_EQ(later.GetCoins(), 400) << "read back from the store";
}

} // namespace
} // namespace tessavel::test
