// The rewarded-video service over the simulated network: one ads object whatever scenes
// are entered, the load request, a video watched or closed early, the reload, loads that
// fail or never finish, and the VideoDone list.

#include "engine/EngineSetup.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/drive/DriveProtocol.h"
#include "engine/platform/RewardedVideo.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerInput.h"
#include "game/GameTypes.h"
#include "game/ads/Ads.h"
#include "game/ads/AdsClient.h"
#include "game/ads/Ads_Script.h"
#include "game/ads/GlobalValues.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace tessavel::test {
namespace {

// A caller of the service as the hint shop is: its reward operation records the outcome
// and takes itself off VideoDone.
class RewardRecorder : public Component {
    TESSAVEL_COMPONENT(RewardRecorder)
public:
    // One entry per call, in call order, so comparing the whole vector checks both how often the
    // caller was told and what it heard.
    std::vector<bool> outcomes;
    // When false, the entry stays on VideoDone after a raise, which lets a test keep an entry
    // whose target is then destroyed.
    bool removeItself = true;
    void VideoWatched(bool status) {
        outcomes.push_back(status);
        // This runs while VideoDone is calling its entries, so the list has to accept a removal in
        // the middle of a raise. The pair must equal the one that was added: the same target and
        // the same operation name.
        if (removeItself) AdsClient::VideoDone.remove({this, "VideoWatched"});
    }
};
// VideoDone entries name the operation by this string, so it has to match the "VideoWatched" used
// wherever an entry is added or removed.
void RewardRecorder::describe(TypeBuilder<RewardRecorder>& type) { type.op("VideoWatched", &RewardRecorder::VideoWatched); }

std::filesystem::path fixture(const std::string& name) { return std::filesystem::path(TESSAVEL_FIXTURES) / name; }

class AdsTest : public ::testing::Test {
protected:
    // The engine goes first, while the statics its components use still hold their values; the
    // reset then leaves nothing of this test for the next one.
    void TearDown() override {
        engine.reset();
        resetStatics();
    }
    // These statics belong to the process, not to an engine, so they would carry over from test to
    // test. The videoID set here differs from the unit in the settings file, so a load that asks
    // for "unit-from-settings" shows that the settings were applied.
    static void resetStatics() {
        GlobalValues::adsActive = false;
        GlobalValues::videoID = "tessavel-rewarded-test";
        Ads_Script::current = nullptr;
        Ads_Script::Reward_Video_Shown = false;
        AdsClient::VideoDone.clear();
    }
    // An engine with the simulated network of that --ads value, on a screen with an Ads.
    void start(const std::string& ads = "ready") {
        resetStatics();
        engine = std::make_unique<Engine>();
        registerEngineTypes(engine->registry());
        registerGameTypes(engine->registry());
        // The recorder exists only in this test, so neither registration call above covers it.
        engine->registry().add<RewardRecorder>();
        EngineOptions options;
        options.assetsDir = fixture("ads"); // its settings.json names the ad unit
        options.ads = ads;
        ASSERT_TRUE(setUpEngine(*engine, options));
        enter("ads-home.json");
        recorder = &engine->createObject("Shop")->addComponent<RewardRecorder>();
        // Tests may enter further scenes after this; keeping the object keeps the `recorder`
        // pointer valid across those loads.
        engine->keepAcrossLoads(recorder->object());
    }
    // The step after the load gives the new scene its first frame; by the time this returns from
    // start(), the first video request has been made.
    void enter(const std::string& scene) {
        ASSERT_TRUE(engine->loadSceneFileNow(fixture("scenes") / scene));
        engine->step();
    }
    // Counts 60 frames to the second and rounds to the nearest frame: 1.1 s gives 66 frames, 5.1 s
    // gives 306.
    void stepSeconds(double s) {
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) engine->step();
    }
    SimulatedRewardedVideo& network() { return *engine->service<SimulatedRewardedVideo>(); }
    // Needs a scene with an Ads to have been entered, since resetStatics() leaves `current` null.
    Ads_Script& service() { return *Ads_Script::current; }
    // `mark` is a Log::count() taken earlier, so a test sees just the lines logged from that
    // moment on.
    std::vector<std::string> logSince(std::size_t mark) {
        std::vector<std::string> texts;
        for (const LogLine& l : Log::lines(mark)) texts.push_back(l.text);
        return texts;
    }
    static bool contains(const std::vector<std::string>& lines, const std::string& text) {
        return std::find(lines.begin(), lines.end(), text) != lines.end();
    }
    // Returns every match rather than the first, so that a duplicate shows up as a second entry
    // and a removed object as an empty result.
    std::vector<SceneObject*> objectsNamed(const std::string& name) {
        std::vector<SceneObject*> found;
        engine->visitAll([&](SceneObject& o) {
            if (o.name() == name) found.push_back(&o);
        });
        return found;
    }
    // Asks for a video as the shop does.
    void watch() {
        // The order matters: a video must be loaded before it can be shown, and the caller must be
        // on VideoDone before the showing whose outcome it wants to hear. The overlay is expected
        // at once, without a frame in between.
        ASSERT_TRUE(service().isVideoReady());
        AdsClient::VideoDone.add({recorder, "VideoWatched"});
        service().Show_Video_Ads();
        ASSERT_NE(network().overlay(), nullptr);
    }
    // Press and release go in separate frames, so each is handled on its own.
    void tap(glm::vec2 p) {
        engine->service<PointerInput>()->push({PointerEvent::Down, p});
        engine->step();
        engine->service<PointerInput>()->push({PointerEvent::Up, p});
        engine->step();
        engine->step(); // the close the click posted is heard when the next frame begins
    }

    std::unique_ptr<Engine> engine;
    // Owned by the engine through the "Shop" object; it dangles once the engine is reset.
    RewardRecorder* recorder = nullptr;
};

// With the entry made by start(), scenes holding an Ads are entered five times, yet one object,
// one client and one load request must remain.
TEST_F(AdsTest, OneAdsObjectWhateverScenesAreEnteredAndHowOften) {
    start();
    for (const char* scene : {"ads-shop.json", "ads-home.json", "ads-shop.json", "ads-home.json"}) enter(scene);
    const auto ads = objectsNamed("Ads");
    ASSERT_EQ(ads.size(), 1u);
    EXPECT_EQ(Ads_Script::current.get(), ads[0]->getComponent<Ads_Script>());
    EXPECT_EQ(service().ads.get(), ads[0]->getComponent<AdsClient>()) << "the copy's own client";
    EXPECT_TRUE(GlobalValues::adsActive);
    EXPECT_EQ(network().loads().size(), 1u) << "one first load, not one per scene";
}

// The request is checked right after start(), and readiness twice: false straight away, true after
// 66 frames, because the simulated load takes time to complete.
TEST_F(AdsTest, TheFirstLoadAsksForTheSettingsUnitWithTheOneExtraPair) {
    start();
    ASSERT_EQ(network().loads().size(), 1u);
    const auto& [request, unit] = network().loads()[0];
    EXPECT_EQ(unit, "unit-from-settings");
    using Extras = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(request.extras, (Extras{{"is_designed_for_families", "true"}}));
    EXPECT_FALSE(service().isVideoReady()) << "a load completes later";
    stepSeconds(1.1);
    EXPECT_TRUE(service().isVideoReady());
}

// One way for a video to end, with the outcome the caller must then hear.
struct EndingCase {
    const char* name;
    const char* how; // "countdown" then the close button, "button" early, "finish", "close"
    bool rewarded;
};

class VideoEndingTest : public AdsTest, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(VideoEndingTest, TheCallerHearsOnceAndANewLoadStartsOnTheNextFrame) {
    const EndingCase& c = GetParam();
    start();
    stepSeconds(1.1);
    // Taken once the load has completed, so the lines compared at the end concern the showing and
    // what follows it.
    const std::size_t mark = Log::count();
    watch();
    engine->step();
    EXPECT_FALSE(service().isVideoReady()) << "the video on screen is used up";
    // The overlay is on top of everything, so the screen under it takes no touch.
    SceneObject* hit = engine->service<EventSystem>()->hitTest(*engine, {360, 640});
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->name(), "Backdrop");
    SceneObject* close = network().overlay()->findChild("Close");
    // Read while the overlay still exists, because it is gone after the close and the tap needs
    // the position.
    const glm::vec2 closeAt(close->transform().position());
    const std::string how = c.how;
    if (how == "countdown") {
        // The 306 frames outlast the countdown, so the reward arrives before the close button is
        // touched. The single-entry check after the branches then proves that closing adds no
        // second call.
        stepSeconds(5.1);
        EXPECT_EQ(recorder->outcomes, std::vector<bool>{true}) << "earned when the countdown runs out";
        tap(closeAt);
    } else if (how == "button") {
        // Two seconds are 120 frames, short of the countdown, so this close must report false.
        stepSeconds(2);
        tap(closeAt);
    } else {
        // Covers both remaining cases: "finish" passes true and earns the reward, "close" passes
        // false. The step after it lets the game hear the events.
        ASSERT_TRUE(network().finish(how == "finish"));
        engine->step();
    }
    EXPECT_EQ(recorder->outcomes, std::vector<bool>{c.rewarded});
    EXPECT_TRUE(AdsClient::VideoDone.empty());
    // One load from start() plus one for this close.
    EXPECT_EQ(network().loads().size(), 2u) << "reloaded in the frame that heard the close";
    EXPECT_FALSE(Ads_Script::Reward_Video_Shown);
    // Long enough for the reload to complete, and for a repeated reload to show up as a third
    // request.
    stepSeconds(3);
    EXPECT_EQ(network().loads().size(), 2u) << "once per close";
    EXPECT_TRUE(service().isVideoReady());
    EXPECT_TRUE(objectsNamed("RewardedVideoOverlay").empty());

    const auto lines = logSince(mark);
    const std::vector<std::string> order{"HandleRewardBasedVideoOpened event received",
                                         "HandleRewardBasedVideoStarted event received"};
    EXPECT_TRUE(contains(lines, order[0]) && contains(lines, order[1]));
    EXPECT_EQ(contains(lines, "Rewarded.."), c.rewarded);
    if (c.rewarded) {
        auto rewarded = std::find(lines.begin(), lines.end(), "Rewarded..");
        ASSERT_NE(rewarded + 1, lines.end());
        EXPECT_EQ(*(rewarded + 1), "HandleRewardBasedVideoRewarded event received for 1 reward");
        // Compares positions in the log: the reward has to be heard before the close.
        EXPECT_LT(rewarded - lines.begin(),
                  std::find(lines.begin(), lines.end(), "HandleRewardBasedVideoClosed event received") - lines.begin());
    }
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "HandleRewardBasedVideoClosed event received"), 1);
}

INSTANTIATE_TEST_SUITE_P(Endings, VideoEndingTest,
                         ::testing::Values(EndingCase{"CountdownThenCloseButton", "countdown", true},
                                           EndingCase{"CloseButtonEarly", "button", false},
                                           EndingCase{"DriveFinish", "finish", true},
                                           EndingCase{"DriveClose", "close", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A load that brings no video. The text after "fail:" is the reason the network reports, so
// "fail:No fill" must appear in the log as the message "No fill".
struct NoVideoCase {
    const char* name;
    const char* ads;
    const char* logged; // the outcome of the first load, or "" for none
};

class NoVideoTest : public AdsTest, public ::testing::WithParamInterface<NoVideoCase> {};

TEST_P(NoVideoTest, NothingLoadsNothingRetriesAndShowingOnlyLogs) {
    const NoVideoCase& c = GetParam();
    // Taken before start(), unlike in the endings test, because the outcome of the first load is
    // itself one of the lines looked for.
    const std::size_t mark = Log::count();
    start(c.ads);
    // 1800 frames, far more than the 66 that suffice for a successful load, so a retry would have
    // time to appear.
    stepSeconds(30);
    auto lines = logSince(mark);
    if (*c.logged) {
        EXPECT_TRUE(contains(lines, c.logged));
    }
    EXPECT_FALSE(contains(lines, "HandleRewardBasedVideoLoaded event received."));
    EXPECT_FALSE(service().isVideoReady());
    EXPECT_EQ(network().loads().size(), 1u) << "no retry";

    AdsClient::VideoDone.add({recorder, "VideoWatched"});
    const std::size_t showMark = Log::count();
    service().Show_Video_Ads();
    engine->step();
    // The comparison is with the whole log since the mark: the call and the frame after it may
    // write this line and nothing else.
    EXPECT_EQ(logSince(showMark), std::vector<std::string>{"Reward based video ad is not ready yet."});
    EXPECT_EQ(network().overlay(), nullptr);
    EXPECT_TRUE(recorder->outcomes.empty());
    EXPECT_EQ(AdsClient::VideoDone.size(), 1u) << "stays until a later showing raises it";
}

INSTANTIATE_TEST_SUITE_P(
    Loads, NoVideoTest,
    ::testing::Values(NoVideoCase{"Fails", "fail:No fill", "HandleRewardBasedVideoFailedToLoad event received with message: No fill"},
                      NoVideoCase{"NeverFinishes", "never", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsTest, VideoDoneCallsInOrderAndRemovesTheLatestEqualEntry) {
    start();
    auto& other = engine->createObject("Other")->addComponent<RewardRecorder>();
    // The same pair twice: both run in one raise, each removing one entry; a removal during
    // the raise does not cut it short.
    AdsClient::VideoDone.add({recorder, "VideoWatched"});
    AdsClient::VideoDone.add({&other, "VideoWatched"});
    AdsClient::VideoDone.add({recorder, "VideoWatched"});
    // The list is recorder, other, recorder. Walking the live list would go wrong: the first call
    // removes one recorder entry, the second removes other's, and the walk ends with the recorder
    // called once and an entry left over. Two outcomes and an empty list show that all three
    // entries ran.
    AdsClient::VideoDone.raise(true);
    EXPECT_EQ(recorder->outcomes, (std::vector<bool>{true, true}));
    EXPECT_EQ(other.outcomes, std::vector<bool>{true});
    EXPECT_TRUE(AdsClient::VideoDone.empty());

    // Other's entry must now outlive its target for the last check.
    other.removeItself = false;
    AdsClient::VideoDone.add({&other, "VideoWatched"});
    // The operation name matches but the target does not, so this is a different entry.
    AdsClient::VideoDone.remove({recorder, "VideoWatched"}); // not in the list: nothing changes
    EXPECT_EQ(AdsClient::VideoDone.size(), 1u);
    // A target that is gone is skipped.
    engine->destroy(other.object());
    // Gives the destruction a frame to take effect before the raise; `other` must not be used from
    // here on.
    engine->step();
    AdsClient::VideoDone.raise(false);
    // Skipping is not removing: the stale entry keeps its place in the list.
    EXPECT_EQ(AdsClient::VideoDone.size(), 1u);
}

// The events are posted straight to the network with no video on screen and VideoDone empty, so
// logging and reloading are shown not to depend on a caller.
TEST_F(AdsTest, ARewardWithNoCallerLogsItsAmountAndTypeAndTheCloseStillReloads) {
    start();
    stepSeconds(1.1);
    const std::size_t mark = Log::count();
    // The type "T" and the amount 10 come out in the log as "10 T", amount first.
    network().post(RewardedVideoEvent::Rewarded, {{}, "T", 10});
    network().post(RewardedVideoEvent::Closed);
    // One frame delivers both events, in the order they were posted.
    engine->step();
    EXPECT_EQ(logSince(mark), (std::vector<std::string>{"Rewarded..", "HandleRewardBasedVideoRewarded event received for 10 T",
                                                        "HandleRewardBasedVideoClosed event received"}));
    EXPECT_EQ(network().loads().size(), 2u);
}

TEST_F(AdsTest, TheDriveEndsTheVideoBeingShownAndAnswersOnceTheGameHasHeard) {
    start();
    HeadlessBackend backend(*engine);
    DriveProtocol drive(*engine, backend);
    auto ask = [&](const char* line) { return nlohmann::json::parse(drive.answerLine(line)); };
    // Asked before any video is shown, so the drive must refuse with an error.
    auto answer = ask(R"({"cmd":"ad","action":"finish"})");
    EXPECT_EQ(answer["ok"], false);
    EXPECT_EQ(answer["error"], "ad: no video is being shown");
    stepSeconds(1.1);
    watch();
    answer = ask(R"({"cmd":"ad","action":"skip"})");
    EXPECT_EQ(answer["ok"], false) << "an unknown action";
    ASSERT_NE(network().overlay(), nullptr) << "and the video goes on";
    answer = ask(R"({"cmd":"ad","action":"finish"})");
    EXPECT_EQ(answer["ok"], true) << answer.dump();
    // No frame is stepped here after the answer: by the time the drive replies, the reward has
    // reached the caller and the reload has been requested.
    EXPECT_EQ(recorder->outcomes, std::vector<bool>{true});
    EXPECT_EQ(network().loads().size(), 2u);
}

} // namespace
} // namespace tessavel::test
