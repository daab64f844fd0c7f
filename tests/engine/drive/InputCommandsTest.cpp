// The drive protocol's input commands, on the showcase scene: they go through the same
// queue, hit testing and delivery as the window's mouse.

#include "engine/EngineSetup.h"
#include "engine/audio/AudioSource.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/ObjectPath.h"
#include "engine/core/SceneObject.h"
#include "engine/drive/DriveProtocol.h"
#include "engine/motion/ParticleBurst.h"
#include "engine/platform/BackKey.h"
#include "engine/ui/ScrollView.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>

namespace tessavel {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Loads the showcase scene into a full engine and puts a protocol with a headless backend over it.
// Tests send requests through ask and then look at the same engine's objects directly.
class ShowcaseInput : public testing::Test {
protected:
    void SetUp() override {
        EngineOptions options;
        options.assetsDir = fs::path(TESSAVEL_BUILD_DIR) / "assets";
        // One generated file stands for them all. Skipping in SetUp also keeps the test body from
        // running, so a tree without built assets reports a skip and no failures.
        if (!fs::exists(options.assetsDir / "Resources" / "Sounds" / "click.wav")) GTEST_SKIP() << "the build's generated assets are missing";
        registerEngineTypes(engine_.registry());
        ASSERT_TRUE(setUpEngine(engine_, options));
        ASSERT_TRUE(engine_.loadSceneFileNow(fs::path(TESSAVEL_FIXTURES) / "scenes" / "showcase.json"));
        backend_ = std::make_unique<HeadlessBackend>(engine_);
        drive_ = std::make_unique<DriveProtocol>(engine_, *backend_);
        // Two frames have already run when a test body starts, so tests compare frame counts with
        // one they read themselves, not with zero.
        ASSERT_EQ(ask({{"cmd", "step"}, {"frames", 2}})["ok"], true);
    }
    Json ask(const Json& request) { return Json::parse(drive_->answerLine(request.dump())); }
    // Throws instead of returning null, so that chains such as at(path).transform() need no check;
    // gtest reports the exception as a failure of the test.
    SceneObject& at(const char* path) {
        SceneObject* o = resolvePath(engine_, path);
        if (!o) throw std::runtime_error(std::string("no ") + path);
        return *o;
    }

    // Declared first and so destroyed last: the backend and the protocol both refer to it. Those
    // two are pointers because they are created only once the scene is loaded.
    Engine engine_;
    std::unique_ptr<HeadlessBackend> backend_;
    std::unique_ptr<DriveProtocol> drive_;
};

TEST_F(ShowcaseInput, ClickPressesTheButtonWhichPlaysItsSoundAndBurst) {
    auto* source = at("InputCanvas/SoundButton").getComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    ASSERT_NE(source->clip, nullptr);
    // Silent before the click, so the sound found playing afterwards is the click's doing. No step
    // is sent in between: the answer comes after the press and release have been delivered.
    EXPECT_FALSE(source->isPlaying());
    const Json answer = ask({{"cmd", "click"}, {"path", "InputCanvas/SoundButton"}});
    ASSERT_EQ(answer["ok"], true) << answer.dump();
    EXPECT_EQ(answer["hit"], "InputCanvas/SoundButton");
    EXPECT_TRUE(source->isPlaying());
    EXPECT_GT(at("InputCanvas/Sparkles").getComponent<ParticleBurst>()->particleCount(), 0u);
}

// A click that lands where nothing handles it still succeeds, with a null "hit". A path that leads
// to no object is an error instead, as the ClickNowhere case shows.
TEST_F(ShowcaseInput, ClickOnSomethingWithoutAHandlerAnswersNull) {
    const Json answer = ask({{"cmd", "click"}, {"path", "OverlayCanvas/Title"}});
    ASSERT_EQ(answer["ok"], true);
    EXPECT_TRUE(answer["hit"].is_null());
}

TEST_F(ShowcaseInput, DragMovesTheTokenWithThePointer) {
    SceneObject& token = at("InputCanvas/Token");
    const glm::vec3 start = token.transform().position();
    // The token is grabbed 10 to the right of its position and the pointer ends at start.x - 200,
    // a travel of -210. The token moves by that travel, to start.x - 210, and does not jump to the
    // pointer.
    const Json answer = ask({{"cmd", "drag"}, {"from", {start.x + 10, start.y}}, {"to", {start.x - 200, start.y - 300}}, {"steps", 6}});
    ASSERT_EQ(answer["ok"], true) << answer.dump();
    const glm::vec3 end = token.transform().position();
    EXPECT_NEAR(end.x, start.x - 210, 1e-3); // keeps the grab offset
    EXPECT_NEAR(end.y, start.y - 300, 1e-3);
}

TEST_F(ShowcaseInput, DragScrollsTheList) {
    auto* scroll = at("InputCanvas/List").getComponent<ScrollView>();
    SceneObject& content = at("InputCanvas/List/Content");
    const float before = content.transform().localPosition().y;
    // 1 is the unscrolled end of the list; scrolling on lowers the value, which is what the last
    // checks rely on.
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
    ASSERT_EQ(ask({{"cmd", "drag"}, {"from", {66, 650}}, {"to", {66, 950}}, {"steps", 10}})["ok"], true);
    // The pointer travels 300 upwards; the content has to follow for more than 250 of it, not for
    // the exact distance.
    EXPECT_GT(content.transform().localPosition().y, before + 250);
    // Time for the motion left over from the release to run out. The velocity is then compared
    // with exactly 0, so it has to come to a full stop and not merely become small.
    ASSERT_EQ(ask({{"cmd", "wait"}, {"seconds", 3}})["ok"], true);
    EXPECT_LT(scroll->verticalNormalizedPosition(), 1.0f);
    EXPECT_EQ(scroll->velocity(), 0.0f);
}

TEST_F(ShowcaseInput, WheelScrollsTheListInOneFrame) {
    SceneObject& content = at("InputCanvas/List/Content");
    const float before = content.transform().localPosition().y;
    const long long frame = engine_.clock().frameCount();
    // The sign turns round: a dy of -1.5 raises the content by 1.5 wheel steps. With a step of 40
    // that would be 60, all of it within the single frame that the command runs.
    ASSERT_EQ(ask({{"cmd", "wheel"}, {"x", 66}, {"y", 650}, {"dy", -1.5}})["ok"], true);
    EXPECT_EQ(engine_.clock().frameCount(), frame + 1);
    const float step = at("InputCanvas/List").getComponent<ScrollView>()->wheelStep;
    EXPECT_FLOAT_EQ(content.transform().localPosition().y, before + 1.5f * step);
}

TEST_F(ShowcaseInput, TapOnAListItemClicksIt) {
    // tap takes coordinates where click takes a path, so the item's world position is read first.
    // Pressing and releasing on one spot inside the scroll view counts as a click on the item, not
    // as a scroll.
    const glm::vec3 item = at("InputCanvas/List/Content/Item2").transform().position();
    const Json answer = ask({{"cmd", "tap"}, {"x", item.x}, {"y", item.y}});
    ASSERT_EQ(answer["ok"], true);
    EXPECT_EQ(answer["hit"], "InputCanvas/List/Content/Item2");
}

TEST_F(ShowcaseInput, PointerCommandsRunAFrameEachAndReleaseAwayMovesFirst) {
    SceneObject& token = at("InputCanvas/Token");
    const glm::vec3 start = token.transform().position();
    const long long frame = engine_.clock().frameCount();
    ASSERT_EQ(ask({{"cmd", "pointer"}, {"action", "down"}, {"x", start.x}, {"y", start.y}})["ok"], true);
    EXPECT_EQ(engine_.clock().frameCount(), frame + 1);
    // No move is sent between down and up. The token can end 100 higher only if the release first
    // carries the pointer to its own position and drags the token along.
    ASSERT_EQ(ask({{"cmd", "pointer"}, {"action", "up"}, {"x", start.x}, {"y", start.y + 100}})["ok"], true);
    EXPECT_NEAR(token.transform().position().y, start.y + 100, 1e-3);
}

TEST_F(ShowcaseInput, KeyBackIsSeenForOneFrame) {
    ASSERT_EQ(ask({{"cmd", "key"}, {"key", "back"}})["ok"], true);
    // The key's frame has already run when the answer arrives, and the press is still visible
    // until the next step clears it.
    EXPECT_TRUE(engine_.service<BackKey>()->pressedThisFrame());
    ask({{"cmd", "step"}, {"frames", 1}});
    EXPECT_FALSE(engine_.service<BackKey>()->pressedThisFrame());
}

// One refused request. The error is a fragment to look for in the message, not the whole message.
struct BadInput {
    const char* name;
    Json request;
    const char* error;
};

// gtest finds this by argument-dependent lookup, so it has to stay in BadInput's namespace.
// Without it, failures would show the parameter in gtest's generic form instead of by name.
void PrintTo(const BadInput& b, std::ostream* os) { *os << b.name; }

// ShowcaseInput is already a testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class InputDriveErrors : public ShowcaseInput, public testing::WithParamInterface<BadInput> {};

TEST_P(InputDriveErrors, AnswerAnErrorAndChangeNothing) {
    const long long frame = engine_.clock().frameCount();
    const Json answer = ask(GetParam().request);
    EXPECT_EQ(answer["ok"], false);
    // A missing "error" reads as empty text, in which the fragment is not found, so the check
    // fails and prints the answer instead of throwing.
    EXPECT_NE(answer.value("error", "").find(GetParam().error), std::string::npos) << answer.dump();
    // A refused request must not run a frame, whereas an accepted pointer command runs one.
    EXPECT_EQ(engine_.clock().frameCount(), frame);
}

// Most fragments are the quoted name of the field at fault: MissingY sends only x and expects "y"
// in the message, and ShortFrom gives "from" one number instead of two. TextCoordinate shows that
// the text "1" is not converted to a number.
INSTANTIATE_TEST_SUITE_P(
    Cases, InputDriveErrors,
    testing::Values(BadInput{"UnknownAction", {{"cmd", "pointer"}, {"action", "hover"}, {"x", 1}, {"y", 2}}, "\"action\""},
                    BadInput{"MissingY", {{"cmd", "pointer"}, {"action", "down"}, {"x", 1}}, "\"y\""},
                    BadInput{"TextCoordinate", {{"cmd", "tap"}, {"x", "1"}, {"y", 2}}, "must be a number"},
                    BadInput{"ShortFrom", {{"cmd", "drag"}, {"from", {1}}, {"to", {2, 3}}}, "\"from\""},
                    BadInput{"ZeroSteps", {{"cmd", "drag"}, {"from", {1, 2}}, {"to", {2, 3}}, {"steps", 0}}, "\"steps\""},
                    BadInput{"ClickNowhere", {{"cmd", "click"}, {"path", "InputCanvas/Nothing"}}, "no object"},
                    BadInput{"ClickWithoutRect", {{"cmd", "click"}, {"path", "InputCanvas/Missing/#0"}}, "no object"},
                    BadInput{"UnknownKey", {{"cmd", "key"}, {"key", "menu"}}, "\"key\""},
                    BadInput{"WheelWithoutTurn", {{"cmd", "wheel"}, {"x", 66}, {"y", 650}}, "\"dy\""}),
    [](const testing::TestParamInfo<BadInput>& info) { return std::string(info.param.name); });

} // namespace
} // namespace tessavel
