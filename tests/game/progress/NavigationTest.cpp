// Navigation between the screens: the back key, the links, the level list's remembered
// scroll position and the rate prompt's own buttons.

#include "tests/game/progress/ScreensFixture.h"

#include "engine/platform/PlatformRecord.h"
#include "engine/platform/BackKey.h"
#include "engine/platform/Settings.h"
#include "engine/platform/UrlOpener.h"
#include "game/presentation/Toast.h"
#include "engine/ui/Button.h"
#include "game/host/WP_Events_Controller.h"

namespace tessavel::test {
namespace {

// Drives the screens through their own buttons, the back key and ChangeScene, and checks where
// each leads. Tests open a screen by its number, act, and run frames before looking, since a key
// press or a scene load shows its result only after stepping. The link tests swap the Settings and
// UrlOpener services before opening Home, so that the click meets the replacements.
class Navigation : public ScreensFixture {
protected:
    void TearDown() override {
        // The flag is static and would carry over into later tests, so it is put back here, which
        // also runs when a test stops at a failed assertion.
        WP_Events_Controller::can_exit = true;
        ScreensFixture::TearDown();
    }
    bool backKeyQuits() {
        engine->service<BackKey>()->press();
        engine->step();
        return engine->quitRequested();
    }
    glm::vec3 listPosition() { return at("Canvas/LevelScroll/levelList")->transform().position(); }
};

class BackKeyOnScreen : public Navigation, public ::testing::WithParamInterface<int> {};

TEST_P(BackKeyOnScreen, QuitsOnlyOnTheHomeScreen) {
    openScene(GetParam());
    engine->step();
    EXPECT_FALSE(engine->quitRequested()) << "no quit without the key";
    EXPECT_EQ(backKeyQuits(), GetParam() == 0);
}

// The lambda stands outside the fixture classes, so sceneName has to be public and static; it
// names the cases Home, Quests, Levels and Game.
INSTANTIATE_TEST_SUITE_P(Screens, BackKeyOnScreen, ::testing::Values(0, 1, 2, 3),
                         [](const auto& info) { return std::string(ScreensFixture::sceneName(info.param)); });

TEST_F(Navigation, TheHostCanHoldBackTheQuit) {
    openScene(0);
    WP_Events_Controller::can_exit = false;
    EXPECT_FALSE(backKeyQuits());
    // The same key on the same screen now quits, which shows that the flag alone held back the
    // first press.
    WP_Events_Controller::can_exit = true;
    EXPECT_TRUE(backKeyQuits());
}

TEST_F(Navigation, TheLinksOpenTheSettingsPagesAndAreRecorded) {
    openScene(0);
    const Settings& settings = *engine->service<Settings>();
    // The expected urls come from these same settings, so both must be filled in for the
    // comparison below to prove anything.
    ASSERT_FALSE(settings.get("privacyPolicy").empty());
    ASSERT_FALSE(settings.get("termsOfUse").empty());
    at("Canvas/PrivacyPolicy")->getComponent<Button>()->click();
    at("Canvas/TermsOfUse")->getComponent<Button>()->click();
    EXPECT_EQ(engine->service<PlatformRecord>()->urls,
              (std::deque<std::string>{settings.get("privacyPolicy"), settings.get("termsOfUse")}));
    EXPECT_EQ(engine->scene().name(), "Home") << "a link leaves the screen as it is";
}

TEST_F(Navigation, ALinkMissingFromTheSettingsOpensNothing) {
    engine->setService(std::make_shared<Settings>());
    openScene(0);
    // Marked after the screen has opened, so that lines logged while loading are not taken for the
    // link's error.
    const std::size_t before = Log::count();
    navigation().privacyPolicy();
    EXPECT_TRUE(engine->service<PlatformRecord>()->urls.empty());
    std::vector<LogLine> lines = Log::lines(before);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().level, LogLevel::Error);
}

// An opener that fails the way a desktop's can: at once (no xdg-open) or later (xdg-open
// found nothing to open the link with).
class FailingOpener : public UrlOpener {
public:
    enum class Fails { AtOnce, Later, Never } fails = Fails::Never;
    std::function<void()> failLater;

protected:
    // Returning false reports a failure at once. Later returns true, as a launch that worked
    // would, and keeps the callback for the test to call; in the other modes failLater stays
    // empty.
    bool launch(const std::string&, std::function<void()> failedLater) override {
        if (fails == Fails::Later) failLater = std::move(failedLater);
        return fails != Fails::AtOnce;
    }
};

// A link that cannot be opened tells the player so in a toast, not only in the log,
// however it fails; a link that opens says nothing.
TEST_F(Navigation, ALinkThatCannotBeOpenedShowsAToast) {
    // Refused pairs an opener that would accept the launch with an ftp link, so its toast can only
    // come from the link itself being turned down.
    const struct {
        const char* name;
        FailingOpener::Fails fails;
        const char* privacyLink;
        bool toast;
    } cases[] = {{"Opens", FailingOpener::Fails::Never, "https://tessavel.example/privacy", false},
                 {"Refused", FailingOpener::Fails::Never, "ftp://tessavel.example/privacy", true},
                 {"NoOpener", FailingOpener::Fails::AtOnce, "https://tessavel.example/privacy", true},
                 {"OpenerFailsLater", FailingOpener::Fails::Later, "https://tessavel.example/privacy", true}};
    for (const auto& c : cases) {
        auto opener = std::make_shared<FailingOpener>();
        opener->fails = c.fails;
        // The explicit type registers the opener as UrlOpener; left to deduction it would be
        // FailingOpener.
        engine->setService<UrlOpener>(opener);
        engine->addSystem(opener);
        engine->setService(std::make_shared<Settings>(std::map<std::string, std::string, std::less<>>{{"privacyPolicy", c.privacyLink}}));
        // Home is loaded anew for each case, and its toast must start with an empty message:
        // OpenerFailsLater checks for that right after two cases that showed one.
        openScene(0);
        at("Canvas/PrivacyPolicy")->getComponent<Button>()->click();
        engine->step();
        // Only the Later case has stored a callback. Calling it after the click's frame plays the
        // part of an opener that gives up some time after starting.
        if (opener->failLater) {
            EXPECT_EQ(Toast::instance->message, "") << c.name << ": nothing until the opener has failed";
            opener->failLater();
            engine->step();
        }
        EXPECT_EQ(Toast::instance->message, c.toast ? "The link could not be opened" : "") << c.name;
    }
}

TEST_F(Navigation, TheLevelListIsWhereItWasLeftPerQuestWithinARun) {
    store().setInt("questType", 2);
    openScene(2);
    const glm::vec3 scenePosition = listPosition();
    SceneObject* list = at("Canvas/LevelScroll/levelList");
    // Moves the list itself by 400 units instead of dragging it; the position is then read back
    // through listPosition(), the same way as in the later comparisons.
    list->transform().setLocalPosition(list->transform().localPosition() + glm::vec3(0, 400, 0));
    const glm::vec3 scrolled = listPosition();

    navigation().gameScene(7);
    followLoad();
    ASSERT_EQ(engine->scene().name(), "Game");
    // Without an argument the quest stays the stored one, here 2; levelScene(3) below stores a new
    // one.
    navigation().levelScene();
    followLoad();
    EXPECT_EQ(listPosition(), scrolled) << "quest 2's list is where it was left";

    navigation().questScene();
    followLoad();
    navigation().levelScene(3);
    followLoad();
    EXPECT_EQ(store().getInt("questType"), 3);
    EXPECT_EQ(listPosition(), scenePosition) << "quest 3's list opens at the scene's position";

    navigation().questScene();
    followLoad();
    // Quest 3's list has been opened in between, so this also shows that its position did not
    // replace the one kept for quest 2.
    navigation().levelScene(2);
    followLoad();
    EXPECT_EQ(listPosition(), scrolled);
}

TEST_F(Navigation, TheRatePromptsButtonsCloseIt) {
    openScene(0);
    SceneObject* panel = at("Canvas/RatePanel");
    for (const char* button : {"Card/RateButton", "Card/LaterButton", "Card/CloseButton"}) {
        // Each click closes the panel, so it is opened again for the next button.
        panel->setActive(true);
        at(std::string("Canvas/RatePanel/") + button)->getComponent<Button>()->click();
        EXPECT_FALSE(panel->activeSelf()) << button;
    }
    EXPECT_EQ(engine->scene().name(), "Home");
}

TEST_F(Navigation, ThePlayButtonPulses) {
    openScene(0);
    const float start = at("Canvas/Play")->transform().localScale().x;
    // One second takes the button to its largest, 1.1, and the next brings it back to where it
    // began: a full pulse lasts two seconds.
    stepSeconds(1.0);
    EXPECT_NEAR(at("Canvas/Play")->transform().localScale().x, 1.1f, 0.01f);
    stepSeconds(1.0);
    EXPECT_NEAR(at("Canvas/Play")->transform().localScale().x, start, 0.01f);
}

} // namespace
} // namespace tessavel::test
