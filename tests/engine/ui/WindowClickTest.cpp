// A click through the real window: the X server (Xvfb) moves its pointer over the showcase's
// sound button and presses and releases its button, exactly as a person's mouse would; the
// window turns that into pointer events, the event system hit-tests and the button plays
// its sound; focus changes of the window pause and resume the sound. Without a display the test runs
// itself again under an Xvfb of its own (tests/support/Xvfb.h), and skips only when Xvfb is
// not installed.

#include "engine/EngineSetup.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/ObjectPath.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/EventSystem.h"

#include "tests/support/Xvfb.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace tessavel {
namespace {

namespace fs = std::filesystem;

const char* kUnderXvfb = "TESSAVEL_CLICK_TEST_UNDER_XVFB";

// The X test extension, loaded at run time so the build needs no X headers: a fake pointer
// that the X server treats as the real mouse.
class FakeMouse {
public:
    FakeMouse() {
        x11_ = dlopen("libX11.so.6", RTLD_LAZY | RTLD_LOCAL);
        xtst_ = dlopen("libXtst.so.6", RTLD_LAZY | RTLD_LOCAL);
        if (!x11_ || !xtst_) return;
        open_ = reinterpret_cast<void* (*)(const char*)>(dlsym(x11_, "XOpenDisplay"));
        close_ = reinterpret_cast<int (*)(void*)>(dlsym(x11_, "XCloseDisplay"));
        sync_ = reinterpret_cast<int (*)(void*, int)>(dlsym(x11_, "XSync"));
        motion_ = reinterpret_cast<int (*)(void*, int, int, int, unsigned long)>(dlsym(xtst_, "XTestFakeMotionEvent"));
        button_ = reinterpret_cast<int (*)(void*, unsigned, int, unsigned long)>(dlsym(xtst_, "XTestFakeButtonEvent"));
        if (open_ && close_ && sync_ && motion_ && button_) display_ = open_(nullptr);
    }
    ~FakeMouse() {
        if (display_) close_(display_);
        if (xtst_) dlclose(xtst_);
        if (x11_) dlclose(x11_);
    }
    bool ready() const { return display_ != nullptr; }
    void moveTo(int x, int y) {
        motion_(display_, -1, x, y, 0);
        sync_(display_, 0);
    }
    void button(bool down) {
        button_(display_, 1, down ? 1 : 0, 0);
        sync_(display_, 0);
    }

private:
    void* x11_ = nullptr;
    void* xtst_ = nullptr;
    void* display_ = nullptr;
    void* (*open_)(const char*) = nullptr;
    int (*close_)(void*) = nullptr;
    int (*sync_)(void*, int) = nullptr;
    int (*motion_)(void*, int, int, int, unsigned long) = nullptr;
    int (*button_)(void*, unsigned, int, unsigned long) = nullptr;
};

TEST(WindowClick, PressingTheShowcaseButtonWithTheMousePlaysItsSound) {
    const test::Display display = test::displayOrRerun("WindowClick.PressingTheShowcaseButtonWithTheMousePlaysItsSound", kUnderXvfb);
    if (display == test::Display::Missing) GTEST_SKIP() << "no display and no Xvfb (install xvfb)";
    if (display == test::Display::RanUnderXvfb) return;
    FakeMouse mouse;
    if (!mouse.ready()) GTEST_SKIP() << "the X test extension is not available";

    EngineOptions options;
    options.assetsDir = fs::path(TESSAVEL_BUILD_DIR) / "assets";
    if (!fs::exists(options.assetsDir / "Resources" / "Sounds" / "click.wav")) GTEST_SKIP() << "the build's generated assets are missing";
    options.dataDir = fs::path(testing::TempDir()) / "window-click-data";
    fs::create_directories(options.dataDir);
    options.headless = false;
    options.mute = true;
    options.windowWidth = 360;
    options.windowHeight = 640;
    Engine engine;
    registerEngineTypes(engine.registry());
    ASSERT_TRUE(setUpEngine(engine, options));
    ASSERT_TRUE(engine.loadSceneFileNow(fs::path(TESSAVEL_FIXTURES) / "scenes" / "showcase.json"));
    auto backend = SdlBackend::open(engine, options);
    ASSERT_TRUE(backend);
    for (int i = 0; i < 3; ++i) backend->stepFrame();

    SceneObject* button = resolvePath(engine, "InputCanvas/SoundButton");
    ASSERT_NE(button, nullptr);
    auto* source = button->getComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_FALSE(source->isPlaying());

    // The button's centre, from logical pixels to the window's pixels to the X screen's.
    const glm::vec3 centre = button->transform().worldCenter();
    const View view = backend->view();
    const glm::vec2 pixel = view.toOutput(glm::vec2(centre));
    int ww = 1, wh = 1, wx = 0, wy = 0;
    SDL_GetWindowSize(backend->window(), &ww, &wh);
    SDL_GetWindowPosition(backend->window(), &wx, &wy);
    const int sx = wx + static_cast<int>(pixel.x * ww / view.outputWidth);
    const int sy = wy + static_cast<int>(pixel.y * wh / view.outputHeight);

    const EventSystem* events = engine.service<EventSystem>();
    ASSERT_NE(events, nullptr);
    auto stepUntil = [&](auto done) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < until) {
            backend->stepFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return done();
    };
    mouse.moveTo(sx, sy);
    mouse.button(true);
    ASSERT_TRUE(stepUntil([&] { return events->isPressed(); })) << "the press never reached the game";
    mouse.button(false);
    ASSERT_TRUE(stepUntil([&] { return !events->isPressed(); })) << "the release never reached the game";
    EXPECT_EQ(events->lastHandledPath(), "InputCanvas/SoundButton");
    EXPECT_EQ(events->selected(), button);
    EXPECT_TRUE(source->isPlaying());

    // The window losing its focus pauses every sound; getting it back resumes them.
    auto* audio = engine.service<AudioSystem>();
    ASSERT_NE(audio, nullptr);
    auto focus = [&](Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        e.window.windowID = SDL_GetWindowID(backend->window());
        SDL_PushEvent(&e);
        backend->stepFrame();
    };
    focus(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_TRUE(audio->isPaused());
    focus(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_FALSE(audio->isPaused());
}

} // namespace
} // namespace tessavel
