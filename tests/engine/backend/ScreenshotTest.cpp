// The drive protocol's screenshot of the showcase scene, headless: what it writes is the
// frame the offscreen renderer draws, and every picture the scene shows was decoded once.

#include "engine/EngineSetup.h"
#include "engine/assets/Picture.h"
#include "engine/assets/ResourceLoader.h"
#include "engine/backend/Renderer.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/drive/DriveProtocol.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstring>
#include <filesystem>
#include <set>

namespace tessavel {
namespace {

namespace fs = std::filesystem;

// Sets up the engine with the showcase scene and talks to it as a drive client would: each request
// goes to the protocol as a line of JSON and its answer is parsed back. Skipped when the build has
// no generated sprites.
class ShowcaseScreenshot : public testing::Test {
protected:
    void SetUp() override {
        EngineOptions options;
        options.assetsDir = fs::path(TESSAVEL_BUILD_DIR) / "assets";
        if (!fs::exists(options.assetsDir / "Resources" / "cell.png")) GTEST_SKIP() << "the build's generated sprites are missing";
        // The component types have to be registered before the scene file that uses them is
        // loaded.
        registerEngineTypes(engine_.registry());
        ASSERT_TRUE(setUpEngine(engine_, options));
        ASSERT_TRUE(engine_.loadSceneFileNow(fs::path(TESSAVEL_FIXTURES) / "scenes" / "showcase.json"));
        backend_ = std::make_unique<HeadlessBackend>(engine_);
        drive_ = std::make_unique<DriveProtocol>(engine_, *backend_);
    }
    nlohmann::json ask(const nlohmann::json& request) { return nlohmann::json::parse(drive_->answerLine(request.dump())); }

    // Destroyed in reverse order: the protocol before the backend it was given, and both before
    // the engine.
    Engine engine_;
    std::unique_ptr<HeadlessBackend> backend_;
    std::unique_ptr<DriveProtocol> drive_;
};

TEST_F(ShowcaseScreenshot, WritesTheDrawnFrameAsPng) {
    ASSERT_EQ(ask({{"cmd", "step"}, {"frames", 2}})["ok"], true);
    const fs::path file = fs::path(testing::TempDir()) / "showcase-screenshot.png";
    fs::remove(file);
    auto answer = ask({{"cmd", "screenshot"}, {"path", file.string()}});
    ASSERT_EQ(answer["ok"], true) << answer.dump();
    EXPECT_EQ(answer["width"], 720);
    EXPECT_EQ(answer["height"], 1280);
    std::string error;
    auto shot = Picture::loadPng(file, error);
    ASSERT_TRUE(shot) << error;
    // No step lies between the screenshot and this capture, so both show the same state. PNG is
    // lossless, so the bytes must match exactly; the sizes are asserted first because memcmp reads
    // that many from both.
    auto drawn = captureScreen(engine_);
    ASSERT_EQ(shot->byteSize(), drawn->byteSize());
    EXPECT_EQ(0, std::memcmp(shot->data(), drawn->data(), drawn->byteSize()));

    // Many images share few pictures: each was decoded once.
    std::set<const Picture*> shown;
    // Sprites that share a picture count once, as the set holds picture addresses. The minimum of
    // 8 keeps a scene without images from passing as 0 equals 0. The second capture must not have
    // decoded again either.
    for (Image* image : engine_.findComponents<Image>())
        if (image->sprite) shown.insert(image->sprite->picture().get());
    EXPECT_GE(shown.size(), 8u);
    EXPECT_EQ(engine_.service<ResourceLoader>()->decodeCount(), shown.size());
}

// A missing path, a path that is a number and a path in a directory that does not exist: each has
// to come back as an answer with "ok" false, and the same connection has to go on serving
// requests.
TEST_F(ShowcaseScreenshot, BadPathsAnswerErrors) {
    auto missing = ask({{"cmd", "screenshot"}});
    EXPECT_EQ(missing["ok"], false);
    auto notText = ask({{"cmd", "screenshot"}, {"path", 5}});
    EXPECT_EQ(notText["ok"], false);
    auto noDir = ask({{"cmd", "screenshot"}, {"path", (fs::path(testing::TempDir()) / "no-such-dir" / "x.png").string()}});
    EXPECT_EQ(noDir["ok"], false);
    EXPECT_NE(noDir["error"].get<std::string>().find("cannot"), std::string::npos) << noDir.dump();
    // The game goes on.
    EXPECT_EQ(ask({{"cmd", "step"}, {"frames", 1}})["ok"], true);
}

} // namespace
} // namespace tessavel
