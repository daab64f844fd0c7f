// The real SDL window on the showcase scene. Without a display the test runs itself again
// under an Xvfb of its own, and skips only when Xvfb is not installed.
//
// It checks that the window shows what the offscreen renderer draws, letterboxed; that the
// software renderer is chosen on a display without direct rendering; that mouse, Escape,
// F11, focus loss and closing do what they should; and that the drive protocol works with
// the window.

#include "engine/EngineSetup.h"
#include "engine/assets/Picture.h"
#include "engine/assets/ResourceLoader.h"
#include "engine/backend/Renderer.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectPath.h"
#include "engine/core/SceneObject.h"
#include "engine/drive/DriveProtocol.h"
#include "engine/platform/BackKey.h"
#include "engine/ui/KeyInput.h"
#include "engine/ui/PointerInput.h"

#include "tests/engine/backend/WindowClass.h"
#include "tests/support/Xvfb.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace tessavel {
namespace {

namespace fs = std::filesystem;

const char* kChildFlag = "TESSAVEL_WINDOW_TEST_UNDER_XVFB";

#define REQUIRE_DISPLAY()                                                                                       \
    do {                                                                                                        \
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();                               \
        const test::Display d = test::displayOrRerun(std::string(info->test_suite_name()) + "." + info->name(), kChildFlag);           \
        if (d == test::Display::Missing) GTEST_SKIP() << "no display and no Xvfb (install xvfb)";                    \
        if (d == test::Display::RanUnderXvfb) return;                                                                 \
    } while (false)

class WindowTest : public testing::Test {
protected:
    void SetUp() override {
        assets_ = fs::path(TESSAVEL_BUILD_DIR) / "assets";
        if (!fs::exists(assets_ / "Resources" / "cell.png")) GTEST_SKIP() << "the build's generated sprites are missing";
        options_.assetsDir = assets_;
        options_.dataDir = fs::path(testing::TempDir()) / "window-test-data";
        fs::create_directories(options_.dataDir);
        options_.headless = false;
        options_.windowWidth = 360;
        options_.windowHeight = 640;
        registerEngineTypes(engine_.registry());
        ASSERT_TRUE(setUpEngine(engine_, options_));
        ASSERT_TRUE(engine_.loadSceneFileNow(fs::path(TESSAVEL_FIXTURES) / "scenes" / "showcase.json"));
    }

    static SDL_Event key(SDL_Keycode code) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = code;
        return e;
    }
    static SDL_Event windowEvent(Uint8 what, SDL_Window* w) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        e.window.windowID = SDL_GetWindowID(w);
        return e;
    }

    fs::path assets_;
    EngineOptions options_;
    Engine engine_;
};

// Mean absolute difference per channel between two pictures of one size.
double meanDifference(const Picture& a, const Picture& b) {
    double sum = 0;
    for (std::size_t i = 0; i < a.byteSize(); ++i) sum += std::abs(int(a.data()[i]) - int(b.data()[i]));
    return sum / static_cast<double>(a.byteSize());
}

// The share of pixels of which some channel differs by more than a rounding would.
double differingShare(const Picture& a, const Picture& b) {
    std::size_t differing = 0;
    for (std::size_t i = 0; i < a.byteSize(); i += 4)
        for (std::size_t c = 0; c < 3; ++c)
            if (std::abs(int(a.data()[i + c]) - int(b.data()[i + c])) > 24) {
                ++differing;
                break;
            }
    return static_cast<double>(differing) / static_cast<double>(a.byteSize() / 4);
}

TEST_F(WindowTest, ShowsTheShowcaseAndHandlesTheWindowsEvents) {
    REQUIRE_DISPLAY();
    auto backend = SdlBackend::open(engine_, options_);
    ASSERT_TRUE(backend);
    if (std::getenv(kChildFlag)) {
        EXPECT_EQ(backend->rendererName(), "software"); // Xvfb has no direct rendering
        EXPECT_EQ(test::x11WindowClass(backend->window()), "io.github.tessavel.Tessavel");
    }
    EXPECT_STREQ(SDL_GetWindowTitle(backend->window()), "Tessavel");
    for (int i = 0; i < 3; ++i) backend->stepFrame();

    // The window shows the same frame the offscreen renderer draws at its size.
    auto shown = backend->readWindow();
    ASSERT_TRUE(shown);
    const View view = backend->view();
    ASSERT_EQ(shown->width(), view.outputWidth);
    OffscreenRenderer offscreen(view.outputWidth, view.outputHeight);
    auto expected = offscreen.capture(engine_);
    EXPECT_LT(meanDifference(*shown, *expected), 1.0);
    std::string error;
    shown->savePng(fs::path(testing::TempDir()) / "window-showcase.png", error);
    // Not one flat colour: the scene is there.
    EXPECT_NE(shown->pixel(view.outputWidth / 2, view.outputHeight / 3), shown->pixel(4, view.outputHeight - 4));

    // A wider window: the screen keeps its shape, with bars left and right.
    SDL_SetWindowSize(backend->window(), 800, 600);
    // The X server resizes asynchronously: wait (bounded) until the window has heard of it.
    for (int i = 0; i < 300 && backend->view().offset.x <= 100; ++i) {
        backend->processEvents();
        if (backend->view().offset.x <= 100) SDL_Delay(10);
    }
    auto wide = backend->readWindow();
    ASSERT_TRUE(wide);
    const View wideView = backend->view();
    EXPECT_GT(wideView.offset.x, 100);
    EXPECT_EQ(wide->pixel(5, wide->height() / 2), (Rgba8{0, 0, 0, 255}));
    EXPECT_NE(wide->pixel(wide->width() / 2, wide->height() / 2), (Rgba8{0, 0, 0, 255}));

    // A click at the window's centre is a press at the logical screen's centre.
    auto* pointer = engine_.service<PointerInput>();
    ASSERT_TRUE(pointer);
    pointer->take();
    int ww = 0, wh = 0;
    SDL_GetWindowSize(backend->window(), &ww, &wh);
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.x = ww / 2;
    press.button.y = wh / 2;
    press.button.windowID = SDL_GetWindowID(backend->window());
    SDL_PushEvent(&press);
    backend->processEvents();
    auto events = pointer->take();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, PointerEvent::Down);
    EXPECT_NEAR(events[0].position.x, 360, 3);
    EXPECT_NEAR(events[0].position.y, 640, 3);

    // The wheel turns at the mouse's place, in notches; a "natural scrolling" wheel is flipped.
    for (const auto& [direction, notches] : {std::pair{SDL_MOUSEWHEEL_NORMAL, 1.0f}, std::pair{SDL_MOUSEWHEEL_FLIPPED, -1.0f}}) {
        SDL_Event wheel{};
        wheel.type = SDL_MOUSEWHEEL;
        wheel.wheel.y = 1;
        wheel.wheel.preciseY = 1.0f;
        wheel.wheel.direction = direction;
        wheel.wheel.mouseX = ww / 2;
        wheel.wheel.mouseY = wh / 2;
        wheel.wheel.windowID = SDL_GetWindowID(backend->window());
        SDL_PushEvent(&wheel);
        backend->processEvents();
        // Only the wheel's own event counts: the X server may add pointer motion of its own.
        auto turned = pointer->take();
        std::erase_if(turned, [](const PointerEvent& e) { return e.kind != PointerEvent::Wheel; });
        ASSERT_EQ(turned.size(), 1u);
        EXPECT_EQ(turned[0].kind, PointerEvent::Wheel);
        EXPECT_FLOAT_EQ(turned[0].wheel, notches);
        EXPECT_NEAR(turned[0].position.y, 640, 3);
    }

    // Escape is the back key, seen in the next frame only.
    auto* back = engine_.service<BackKey>();
    ASSERT_TRUE(back);
    SDL_Event escape = key(SDLK_ESCAPE);
    SDL_PushEvent(&escape);
    backend->stepFrame();
    EXPECT_TRUE(back->pressedThisFrame());
    backend->stepFrame();
    EXPECT_FALSE(back->pressedThisFrame());

    // The arrows and Tab go to the keys of play without a pointer, in order.
    auto* keys = engine_.service<KeyInput>();
    ASSERT_TRUE(keys);
    for (SDL_Keycode code : {SDLK_DOWN, SDLK_TAB}) {
        SDL_Event e = key(code);
        SDL_PushEvent(&e);
    }
    backend->processEvents();
    EXPECT_EQ(keys->take(), (std::vector<UiKey>{UiKey::Down, UiKey::Next}));

    // F11 toggles fullscreen.
    SDL_Event f11 = key(SDLK_F11);
    SDL_PushEvent(&f11);
    backend->processEvents();
    EXPECT_TRUE(backend->isFullscreen());
    SDL_PushEvent(&f11);
    backend->processEvents();
    EXPECT_FALSE(backend->isFullscreen());

    // Losing focus flushes; closing flushes and quits.
    int suspends = 0;
    engine_.addSuspendHandler([&] { ++suspends; });
    SDL_Event focus = windowEvent(SDL_WINDOWEVENT_FOCUS_LOST, backend->window());
    SDL_PushEvent(&focus);
    backend->processEvents();
    EXPECT_EQ(suspends, 1);
    EXPECT_FALSE(engine_.quitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    backend->processEvents();
    EXPECT_EQ(suspends, 2);
    EXPECT_TRUE(engine_.quitRequested());
}

// Frames that change nothing are not drawn; a moved object redraws only around its old and
// new place, and what the window then shows is still exactly the whole frame.
TEST_F(WindowTest, RedrawsOnlyWhatChangedAndStillShowsTheWholeFrame) {
    REQUIRE_DISPLAY();
    auto backend = SdlBackend::open(engine_, options_);
    ASSERT_TRUE(backend);
    engine_.clock().setTimeScale(0.0); // the showcase's pulse and sparks hold still
    engine_.step();
    EXPECT_TRUE(backend->present());
    const int firstQuads = backend->renderer().stats().quads;
    // Once every decode is done the large background's full copy takes its stand-in's place.
    engine_.service<ResourceLoader>()->drainDecodes();
    engine_.step();
    backend->present();
    engine_.step();
    EXPECT_FALSE(backend->present()) << "a frame where nothing moved";
    // The first frame drew all that later ones do, its pictures asked for while the window
    // opened, but for the one spark its own first step made (that comes as it decodes).
    EXPECT_EQ(firstQuads + 1, backend->renderer().stats().quads);
    SceneObject* title = resolvePath(engine_, "OverlayCanvas/Title");
    ASSERT_TRUE(title);
    SDL_Event exposed = windowEvent(SDL_WINDOWEVENT_EXPOSED, backend->window());
    for (int i = 1; i <= 5; ++i) {
        // The last move takes it across the screen's top and right edges, where the window ends.
        title->transform().setLocalPosition(i < 5 ? title->transform().localPosition() + glm::vec3(40.0f, -90.0f, 0.0f)
                                                  : glm::vec3(300.0f, 625.0f, 0.0f));
        engine_.step();
        EXPECT_TRUE(backend->present());
        auto shown = backend->readWindow();
        // Uncovering the window draws it again, whole: the same picture. (A scaled picture cut
        // by a damaged rectangle's edge may sample a texel apart there: SDL's blitter rounds
        // the clipped source rectangle. A stale title would differ in some 6 % of the pixels.)
        SDL_PushEvent(&exposed);
        backend->processEvents();
        EXPECT_TRUE(backend->present());
        auto whole = backend->readWindow();
        ASSERT_TRUE(shown && whole);
        EXPECT_LT(differingShare(*shown, *whole), 0.002) << "after move " << i;
    }
}

TEST_F(WindowTest, DriveProtocolWorksWithTheWindow) {
    REQUIRE_DISPLAY();
    auto backend = SdlBackend::open(engine_, options_);
    ASSERT_TRUE(backend);
    DriveProtocol drive(engine_, *backend);
    auto step = nlohmann::json::parse(drive.answerLine(R"({"cmd":"step","frames":2})"));
    EXPECT_EQ(step["ok"], true);
    EXPECT_EQ(step["frame"], 2);
    const fs::path file = fs::path(testing::TempDir()) / "window-drive-shot.png";
    fs::remove(file);
    auto shot = nlohmann::json::parse(drive.answerLine(R"({"cmd":"screenshot","path":")" + file.string() + R"("})"));
    EXPECT_EQ(shot["ok"], true) << shot.dump();
    std::string error;
    auto picture = Picture::loadPng(file, error);
    ASSERT_TRUE(picture) << error;
    // Screenshots are the logical screen, whatever the window's size.
    EXPECT_EQ(picture->width(), 720);
    EXPECT_EQ(picture->height(), 1280);
}

// The window skips the compose table only while SDL's video starts: afterwards the
// environment is as it was, for the programs the game starts.
TEST_F(WindowTest, LeavesTheComposeSettingAsItFoundIt) {
    REQUIRE_DISPLAY();
    for (const char* before : {static_cast<const char*>(nullptr), "the-players-own-compose-file"}) {
        if (before) setenv("XCOMPOSEFILE", before, 1);
        else unsetenv("XCOMPOSEFILE");
        auto backend = SdlBackend::open(engine_, options_);
        ASSERT_TRUE(backend);
        const char* after = std::getenv("XCOMPOSEFILE");
        if (before) EXPECT_STREQ(after, before);
        else EXPECT_EQ(after, nullptr) << after;
    }
    unsetenv("XCOMPOSEFILE");
}

} // namespace
} // namespace tessavel
