// tessavel: the game's executable. Reads the command line, builds the engine with every
// component type and service, opens the first scene and runs either the interactive loop
// or the drive protocol, on the window or headless. Quitting (normally, by the drive's
// quit, at the end of the drive's input, or on SIGINT, SIGTERM or SIGHUP) flushes the store.

#include "engine/EngineSetup.h"
#include "engine/backend/CommandLine.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/drive/DriveProtocol.h"
#include "engine/store/PreferenceStore.h"

#if __has_include("engine/backend/sdl/SdlBackend.h")
#include "engine/backend/sdl/SdlBackend.h"
#define TESSAVEL_HAS_WINDOW 1
#endif
#ifdef TESSAVEL_HAS_GAME
#include "game/GameTypes.h"
#include "game/mypics/MyPictures.h"
#endif
#include "engine/platform/DroppedFiles.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

using namespace tessavel;

// SIGINT, SIGTERM and SIGHUP end the game the way quitting does: the handler only sets
// the flag (and wakes the watchdog); the loops see it within a frame or a poll and end
// with the flush. The signal's number is kept for the watchdog's line.
std::atomic<bool> g_stopSignal{false};
std::atomic<int> g_stopSignalNumber{0};
// Set once the main thread, after a stop signal, has begun the flush: the watchdog stands down.
std::atomic<bool> g_leftLoop{false};
int g_wakeWatchdog[2] = {-1, -1};
static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<int>::is_always_lock_free,
              "the signal handler writes these");

// How long the main thread has, after a stop signal, to begin the flush before the process
// ends without it: a main thread stuck in one long call must not keep the game
// alive until SIGKILL.
constexpr auto kStopGrace = std::chrono::milliseconds(1500);

extern "C" void onStopSignal(int signal) {
    const int savedErrno = errno;
    g_stopSignalNumber.store(signal);
    g_stopSignal.store(true);
    if (g_wakeWatchdog[1] >= 0) {
        const char byte = 1;
        [[maybe_unused]] ssize_t n = ::write(g_wakeWatchdog[1], &byte, 1);
    }
    errno = savedErrno;
}

// Waits for a stop signal; then gives the main thread kStopGrace to begin the flush, and
// ends the process if it has not.
void watchStopSignals() {
    char byte;
    while (::read(g_wakeWatchdog[0], &byte, 1) < 0 && errno == EINTR) {
    }
    const auto until = std::chrono::steady_clock::now() + kStopGrace;
    while (std::chrono::steady_clock::now() < until) {
        if (g_leftLoop.load()) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (g_leftLoop.load()) return;
    const int signal = g_stopSignalNumber.load();
    Log::error(std::string("stopped by signal ") + std::to_string(signal) + " (" + ::strsignal(signal) +
               "), but the game did not stop within 1.5 s: it ends without saving");
    std::_Exit(128 + signal);
}

// Installed first thing, so that no signal at start kills the game without its flush, and
// before SDL starts: SDL installs its own handlers only where none is set.
void installStopSignals() {
#ifndef __EMSCRIPTEN__
    if (::pipe2(g_wakeWatchdog, O_CLOEXEC) == 0) std::thread(watchStopSignals).detach();
#endif
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    // Restart interrupted reads: the drive's reader thread must not take a signal for the
    // end of its input. The loops poll the flag instead.
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
}

// Turns a stop signal into the engine's quit request at the start of a frame, so any
// backend's loop ends the way a quit from the game does.
class StopSignalSystem : public EngineSystem {
public:
    void beginFrame(Engine& engine) override {
        if (g_stopSignal.load()) engine.requestQuit();
    }
};

std::filesystem::path executablePath(const char* argv0) {
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path(argv0) : self;
}

bool openFirstScene(Engine& engine, const CommandLine& commandLine) {
    if (commandLine.sceneFile) return engine.loadSceneFileNow(*commandLine.sceneFile, -1);
    const auto& list = engine.sceneList();
    int number = commandLine.sceneNumber;
#ifdef TESSAVEL_HAS_GAME
    // Pictures to import open on the screen that lists them.
    if (!commandLine.importFiles.empty() && !commandLine.sceneGiven) number = kMyPicturesScene;
#endif
    if (number >= static_cast<int>(list.size())) {
        Log::error("scene " + std::to_string(number) + ": no such scene in the scene list (it has " +
                   std::to_string(list.size()) + ")" + (list.empty() ? "; no assets folder was found (give --assets DIR)" : ""));
        return false;
    }
    return engine.loadSceneFileNow(list[static_cast<std::size_t>(number)], number);
}

#ifdef __EMSCRIPTEN__
// In the web page --drive answers the drive protocol from the page's script instead of
// standard input (the browser test asks the game where things are); the game runs on in
// real time meanwhile. A normal page load does not pass it.
std::unique_ptr<DriveProtocol> g_pageDrive;
std::string g_pageDriveAnswer;
Engine* g_pageEngine = nullptr;
#endif

} // namespace

#ifdef __EMSCRIPTEN__
extern "C" EMSCRIPTEN_KEEPALIVE const char* tessavel_drive(const char* line) {
    if (!g_pageDrive) return R"({"ok":false,"error":"the page was not opened with the drive protocol"})";
    g_pageDriveAnswer = g_pageDrive->answerLine(line ? line : "");
    return g_pageDriveAnswer.c_str();
}

// The page is going to the background or away (the tab hidden, a reload, closing): flush
// now, while the page still runs code.
extern "C" EMSCRIPTEN_KEEPALIVE void tessavel_suspend() {
    if (g_pageEngine) g_pageEngine->suspend();
}
#endif

int main(int argc, char** argv) {
    CommandLineResult parsed = parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.commandLine) {
        std::cerr << "tessavel: " << parsed.error << "\n";
        return 2;
    }
    const CommandLine& commandLine = *parsed.commandLine;
    if (commandLine.help) {
        std::cout << commandLineUsage();
        return 0;
    }
    if (commandLine.version) {
        std::cout << "tessavel " TESSAVEL_VERSION "\n";
        return 0;
    }
    installStopSignals();
    Log::setVerbose(commandLine.verbose);
#ifndef __EMSCRIPTEN__
    // Refused now rather than found out at the first flush, when what was played is lost.
    if (std::string why = prepareDataDirectory(commandLine.options.dataDir); !why.empty()) {
        std::cerr << "tessavel: " << (commandLine.dataDirGiven ? "--data-dir: " : "the data directory: ") << why
                  << (commandLine.dataDirGiven ? "" : " (give another with --data-dir)") << "\n";
        return 2;
    }
#endif

    EngineOptions options = commandLine.options;
    options.seed = chooseSeed(commandLine);
    if (!commandLine.seedGiven && options.seed != commandLine.options.seed)
        Log::info("random seed " + std::to_string(options.seed) + " (give --seed to replay it)");
    options.assetsDir = commandLine.assetsDir ? *commandLine.assetsDir : findAssetsDir(std::nullopt, executablePath(argv[0]));

    Engine engine;
    // First of the suspend handlers, so it runs before the store's flush: a main thread that
    // reaches the flush after a stop signal is not stuck.
    engine.addSuspendHandler([] {
        if (g_stopSignal.load()) g_leftLoop.store(true);
    });
    registerEngineTypes(engine.registry());
#ifdef TESSAVEL_HAS_GAME
    registerGameTypes(engine.registry());
#endif
    if (!setUpEngine(engine, options)) {
        std::cerr << "tessavel: the engine could not start (see the log above)\n";
        return 1;
    }

#ifdef TESSAVEL_HAS_GAME
    setUpGame(engine);
#endif
    // Pictures named on the command line come in as dropped ones do, in the first frame.
    if (auto* dropped = engine.service<DroppedFiles>())
        for (const std::filesystem::path& file : commandLine.importFiles) dropped->push(file);

    // The first scene before the window: its pictures decode while the window opens.
    if (!openFirstScene(engine, commandLine)) {
        std::cerr << "tessavel: the first scene could not be opened (see the log above)\n";
        return 1;
    }

    std::unique_ptr<Backend> backend;
    if (options.headless) {
        backend = std::make_unique<HeadlessBackend>(engine);
    } else {
#ifdef TESSAVEL_HAS_WINDOW
        backend = makeSdlBackend(engine, options);
        if (!backend) {
            std::cerr << "tessavel: the window could not be opened (see the log above); --headless runs without one\n";
            return 1;
        }
#else
        std::cerr << "tessavel: this build has no window backend yet; run it with --headless\n";
        return 1;
#endif
    }
    engine.addSystem(std::make_shared<StopSignalSystem>());

    int status = 0;
#ifdef __EMSCRIPTEN__
    g_pageEngine = &engine;
    if (commandLine.drive) g_pageDrive = std::make_unique<DriveProtocol>(engine, *backend);
    status = backend->runUntilQuit(); // the browser's loop: does not return
#else
    if (commandLine.drive) {
        DriveProtocol drive(engine, *backend);
        status = drive.serve(std::cin, std::cout, g_stopSignal);
    } else {
        status = backend->runUntilQuit();
        engine.suspend();
    }
#endif
    return status;
}
