// The executable in drive mode, as scripts use it: build/tessavel --headless --drive on a
// fixture scene with a scratch data directory. Checks the answers, that bad input leaves
// the game running, and that every way of ending (quit, end of input, SIGTERM, SIGINT and
// SIGHUP, waiting or busy, headless or in a window) leaves the written preferences durably
// on disk; the exit statuses of bad command lines; and what reaches standard error.

#include "tests/e2e/drive/GameProcess.h"
#include "tests/support/XvfbServer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace tessavel::test {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

const fs::path kFixture = fs::path(TESSAVEL_FIXTURES) / "scenes" / "drive.json";

// Gives each test a scratch directory of its own, so preferences and standard error from one run
// cannot reach another. The parameterised fixtures below build on it.
class DriveSession : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(gameExecutable())) << gameExecutable() << " is not built";
        // mkdtemp overwrites the six X's in place, so it needs a writable buffer; afterwards the
        // string holds the name of the directory it made.
        std::string pattern = (fs::temp_directory_path() / "tessavel-e2e-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        // With an error code a failed removal is not thrown, so it does not fail the test.
        // TearDown also runs when an assertion stopped SetUp early; dir_ is then empty and nothing
        // is removed.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    std::unique_ptr<GameProcess> start(std::vector<std::string> extra = {}) {
        std::vector<std::string> args{"--headless", "--drive", "--scene", kFixture.string(), "--data-dir",
                                      (dir_ / "data").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return std::make_unique<GameProcess>(args, dir_ / "stderr.log");
    }
    // The store file's integers, as the next run would read them.
    Json storedInts() {
        std::ifstream in(dir_ / "data" / "prefs.json");
        // Null stands for no file yet as well as for a file without "ints"; the flush test
        // compares with it to show that nothing has been written.
        if (!in) return nullptr;
        return Json::parse(in, nullptr, false).value("ints", Json());
    }

    fs::path dir_;
};

// One session runs from start to end, so later expectations rest on earlier commands: the frame
// count, the stored level and the newest log line all depend on the order here.
TEST_F(DriveSession, AnswersCommandsAndQuitsWithADurableFlush) {
    auto game = start();
    EXPECT_EQ(game->send({{"cmd", "scene"}}), Json::parse(R"({"ok": true, "number": -1, "name": "Drive"})"));
    // Each frame advances the clock by 1/60 s, so three frames make 3 / 60 = 0.05.
    EXPECT_EQ(game->send({{"cmd", "step"}, {"frames", 3}}), Json::parse(R"({"ok": true, "frame": 3, "time": 0.05, "realtime": 0.05})"));

    Json title = game->send({{"cmd", "get"}, {"path", "Canvas/Title"}});
    ASSERT_EQ(title["ok"], true) << title << game->log();
    EXPECT_EQ(title["object"]["text"], "Drive");
    EXPECT_EQ(title["object"]["position"], Json::parse("[360.0, 1100.0, 0.0]"));
    Json tile = game->send({{"cmd", "get"}, {"path", "Canvas/#1"}})["object"];
    EXPECT_EQ(tile["color"], Json::parse("[1.0, 0.5, 0.0, 1.0]"));
    EXPECT_EQ(tile["localScale"], Json::parse("[2.0, 2.0, 1.0]"));
    // Both objects are named Tile, so find answers with numbered paths, which get accepts as well,
    // as with the first tile above.
    EXPECT_EQ(game->send({{"cmd", "find"}, {"name", "Tile"}})["paths"], Json::parse(R"(["Canvas/#1", "Canvas/#2"])"));
    EXPECT_EQ(game->send({{"cmd", "find"}, {"tag", "Secret"}})["paths"], Json::parse(R"(["Canvas/Hidden"])"));

    // Bad input of every kind answers an error, and the game goes on.
    game->writeLine("this is not json");
    EXPECT_THAT(game->readLine(), HasSubstr(R"("ok":false)"));
    EXPECT_EQ(game->send({{"cmd", "teleport"}})["ok"], false);
    EXPECT_EQ(game->send({{"cmd", "get"}, {"path", "Canvas/Nothing"}})["ok"], false);
    EXPECT_EQ(game->send({{"cmd", "load"}, {"scene", 99}})["ok"], false);
    // A step without a count moves one frame. Getting 4 after the earlier 3 also shows that none
    // of the refused commands in between advanced the game.
    EXPECT_EQ(game->send({{"cmd", "step"}})["frame"], 4);

    EXPECT_EQ(game->send({{"cmd", "setpref"}, {"key", "levelNumber"}, {"int", 17}})["ok"], true);
    Json prefs = game->send({{"cmd", "prefs"}});
    EXPECT_EQ(prefs["values"]["levelNumber"], 17);
    // setpref changes the value in memory only: it shows under "values" while "flushed" stays
    // empty.
    EXPECT_EQ(prefs["flushed"], Json::object());
    EXPECT_EQ(game->send({{"cmd", "platform"}}), Json::parse(R"({"ok": true, "shares": [], "urls": [], "quit": false})"));
    // A scene file that does not load is an error the log explains, and the scene stays.
    const fs::path missing = dir_ / "missing.json";
    Json failed = game->send({{"cmd", "load"}, {"scene", missing.string()}});
    EXPECT_EQ(failed["ok"], false);
    EXPECT_THAT(failed["error"].get<std::string>(), HasSubstr("missing.json"));
    EXPECT_EQ(game->send({{"cmd", "scene"}})["name"], "Drive");
    Json log = game->send({{"cmd", "log"}, {"since", 0}});
    ASSERT_FALSE(log["lines"].empty());
    // The failed load must have logged last, so a command that writes to the log cannot be put
    // between that load and this query.
    EXPECT_EQ(log["lines"].back()["level"], "error");
    EXPECT_THAT(log["lines"].back()["text"].get<std::string>(), HasSubstr("missing.json"));
    // Reading from 0 returns the whole log, so "next" equals the number of lines.
    EXPECT_EQ(log["next"], log["lines"].size());

    EXPECT_EQ(game->send({{"cmd", "quit"}}), Json::parse(R"({"ok": true})"));
    EXPECT_EQ(game->waitExit(), 0) << game->log();
    EXPECT_EQ(game->restOfOutput(), "") << "nothing is answered after quit";
    // Read only after the exit. Nothing was flushed earlier in the session, so this value got to
    // disk through quit.
    EXPECT_EQ(storedInts(), Json::parse(R"({"levelNumber": 17})"));
}

// Reads the file on both sides of the flush. No quit is sent before the second read, so it is the
// flush command, and not the end of the session, that has to write the file.
TEST_F(DriveSession, FlushAnswersOnlyOnceTheFileIsWritten) {
    auto game = start();
    game->send({{"cmd", "setpref"}, {"key", "Hints"}, {"int", 9}});
    EXPECT_EQ(storedInts(), nullptr);
    EXPECT_EQ(game->send({{"cmd", "flush"}}), Json::parse(R"({"ok": true})"));
    EXPECT_EQ(storedInts(), Json::parse(R"({"Hints": 9})"));
}

// One way of ending a session. The name becomes part of the test's name, so it must be unique and
// hold only letters, digits and underscores.
struct Ending {
    std::string name;
    std::function<void(GameProcess&)> end;
};

// WithParamInterface adds just the parameter; TestWithParam would bring in a second
// ::testing::Test base beside the one from DriveSession.
class DriveEnding : public DriveSession, public ::testing::WithParamInterface<Ending> {};

TEST_P(DriveEnding, FlushesWhatWasWritten) {
    auto game = start();
    // Waiting for each answer makes sure the value is set before the ending arrives; otherwise a
    // signal could overtake the command.
    ASSERT_EQ(game->send({{"cmd", "setpref"}, {"key", "questType"}, {"int", 4}})["ok"], true);
    ASSERT_EQ(game->send({{"cmd", "setpref"}, {"key", "volume"}, {"float", 0.5}})["ok"], true);
    GetParam().end(*game);
    EXPECT_EQ(game->waitExit(), 0) << game->log();
    // The float set above is absent because storedInts reads the integers alone.
    EXPECT_EQ(storedInts(), Json::parse(R"({"questType": 4})"));
}

INSTANTIATE_TEST_SUITE_P(E2e, DriveEnding,
                         ::testing::Values(Ending{"EndOfInput", [](GameProcess& g) { g.closeInput(); }},
                                           Ending{"Sigterm", [](GameProcess& g) { g.signal(SIGTERM); }},
                                           Ending{"Sigint", [](GameProcess& g) { g.signal(SIGINT); }},
                                           Ending{"Sighup", [](GameProcess& g) { g.signal(SIGHUP); }}),
                         [](const auto& info) { return info.param.name; });

struct StopCase {
    std::string name;
    int signal;
    bool window; // in a window of an Xvfb of the test's own, else headless
    bool busy;   // in the middle of a command that steps a million frames, else waiting for one
};

class StopSignal : public DriveSession, public ::testing::WithParamInterface<StopCase> {};

// Signals a game that is waiting for a command or deep in a long step. Either way it must exit
// with status 0 and leave the unflushed preference on disk; a busy one must also answer the step
// it broke off.
TEST_P(StopSignal, EndsTheSessionWithTheFlush) {
    const StopCase& c = GetParam();
    std::vector<std::string> environment;
    std::string display;
    pid_t xvfb = 0;
    if (c.window) {
        xvfb = startXvfb(display);
        // The skip returns from the test here, before a game is started.
        if (!xvfb) GTEST_SKIP() << "no Xvfb to open the window on (install xvfb)";
        environment.push_back("DISPLAY=" + display);
    }
    {
        // The game screen: its million frames take seconds, so the signal comes mid-command.
        std::vector<std::string> args{"--drive", "--mute", "--data-dir", (dir_ / "data").string(), "--assets",
                                      (fs::path(TESSAVEL_BUILD_DIR) / "assets").string(), "--scene", "3"};
        if (!c.window) args.push_back("--headless");
        // The game lives in this inner block, so it is destroyed before the display server is
        // stopped below.
        GameProcess game(args, dir_ / "stderr.log", environment);
        ASSERT_EQ(game.send({{"cmd", "setpref"}, {"key", "questType"}, {"int", 4}})["ok"], true) << game.log();
        if (c.busy) {
            // send would wait for the answer, which is not due until the step ends; writeLine
            // returns at once and leaves time for the signal.
            game.writeLine(Json({{"cmd", "step"}, {"frames", 1000000}}).dump());
            std::this_thread::sleep_for(std::chrono::milliseconds(200)); // well into the million frames
        }
        game.signal(c.signal);
        if (c.busy) {
            // The interrupted step still owes its one answer line, so it is read before waiting
            // for the exit.
            const Json answer = Json::parse(game.readLine());
            EXPECT_EQ(answer["ok"], false) << answer;
            EXPECT_THAT(answer.value("error", ""), HasSubstr("stopped by a signal after")) << answer;
        }
        EXPECT_EQ(game.waitExit(), 0) << game.log();
        EXPECT_EQ(storedInts(), Json::parse(R"({"questType": 4})")) << game.log();
    }
    if (xvfb) {
        // Waiting after the signal collects the ended child, so no zombie process is left for the
        // rest of the test run.
        kill(xvfb, SIGTERM);
        waitpid(xvfb, nullptr, 0);
    }
}

// A headless game that waits is already covered by DriveEnding, so here the waiting cases all have
// a window.
INSTANTIATE_TEST_SUITE_P(E2e, StopSignal,
                         ::testing::Values(StopCase{"BusySigterm", SIGTERM, false, true},
                                           StopCase{"BusySigint", SIGINT, false, true},
                                           StopCase{"BusySighup", SIGHUP, false, true},
                                           StopCase{"WindowWaitingSigterm", SIGTERM, true, false},
                                           StopCase{"WindowWaitingSighup", SIGHUP, true, false},
                                           StopCase{"WindowBusySigint", SIGINT, true, true}),
                         [](const auto& info) { return info.param.name; });

// A picture's file name is outside input: whatever it holds, it cannot add a line of its own.
TEST_F(DriveSession, AFileNameCannotForgeALogLine) {
    // The name holds a real newline, which Linux allows. Printed as it is, its second half would
    // start a line that looks like an error from the preference store.
    const fs::path named = dir_ / "holiday\n[error] preference store: forged.png";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // game opens it.
    std::ofstream(named) << "not a picture";
    GameProcess game({"--headless", "--drive", "--data-dir", (dir_ / "data").string(), "--assets",
                      (fs::path(TESSAVEL_BUILD_DIR) / "assets").string(), "--import", named.string()},
                     dir_ / "stderr.log");
    ASSERT_EQ(game.send({{"cmd", "step"}, {"frames", 3}})["ok"], true) << game.log();
    const Json lines = game.send({{"cmd", "log"}})["lines"];
    bool escaped = false;
    for (const Json& line : lines) {
        const std::string text = line["text"].get<std::string>();
        EXPECT_EQ(text.find('\n'), std::string::npos) << text;
        // The doubled backslash in the source is a single one in the log: the newline, byte 10,
        // must appear as the four characters \x0a.
        escaped = escaped || text.find("holiday\\x0a[error] preference store: forged.png") != std::string::npos;
    }
    // Without this check the test would also pass if the file's name were never logged at all.
    EXPECT_TRUE(escaped) << lines;
    game.send({{"cmd", "quit"}});
    EXPECT_EQ(game.waitExit(), 0);
    // Standard error is checked line by line as well, after the exit, when the game can add
    // nothing more to it.
    std::istringstream log(game.log());
    for (std::string line; std::getline(log, line);) EXPECT_THAT(line, Not(StartsWith("[error] preference store"))) << game.log();
}

// The game's diagnostic lines are for the drive's log; standard error gets them only when
// asked, while the engine's own lines and errors always reach it.
class DiagnosticLines : public DriveSession, public ::testing::WithParamInterface<bool> {};

// Runs the same session with and without --verbose. The drive's log must hold the diagnostics both
// times, while standard error must hold them in the verbose run alone.
TEST_P(DiagnosticLines, AreInTheDrivesLogAndOnStandardErrorOnlyWhenVerbose) {
    const bool verbose = GetParam();
    std::vector<std::string> args{"--headless", "--drive", "--data-dir", (dir_ / "data").string(), "--assets",
                                  (fs::path(TESSAVEL_BUILD_DIR) / "assets").string(), "--scene", "3"};
    if (verbose) args.push_back("--verbose");
    GameProcess game(args, dir_ / "stderr.log");
    ASSERT_EQ(game.send({{"cmd", "step"}, {"frames", 120}})["ok"], true) << game.log();
    std::vector<std::string> texts;
    const Json lines = game.send({{"cmd", "log"}})["lines"];
    for (const Json& line : lines) texts.push_back(line["text"].get<std::string>());
    // A superset match allows other lines and any order, so new log lines do not break the test.
    EXPECT_THAT(texts, ::testing::IsSupersetOf({"2", "HandleRewardBasedVideoLoaded event received."}));
    // This load fails in both runs and so provides the error that the last check looks for.
    game.send({{"cmd", "load"}, {"scene", (dir_ / "missing.json").string()}});
    game.send({{"cmd", "quit"}});
    EXPECT_EQ(game.waitExit(), 0);
    const std::string log = game.log();
    // Comparing with verbose checks both directions: the line must be there when it is true and
    // missing when it is false. The newline in the pattern keeps a text such as "20" from
    // matching.
    EXPECT_EQ(log.find("[info] 2\n") != std::string::npos, verbose) << log;
    EXPECT_EQ(log.find("[info] HandleRewardBasedVideoLoaded event received.") != std::string::npos, verbose) << log;
    EXPECT_THAT(log, HasSubstr("missing.json")) << "errors reach standard error either way";
}

INSTANTIATE_TEST_SUITE_P(E2e, DiagnosticLines, ::testing::Bool(),
                         [](const auto& info) { return info.param ? std::string("Verbose") : std::string("Quiet"); });

// One command line and what it must lead to. An argument that is exactly "DATA" or "FILE" stands
// for a path in the scratch directory, which does not exist yet when the cases are listed.
struct ExitCase {
    std::string name;
    std::vector<std::string> args;
    int status;
    std::string output; // the start of standard output, or a part of the log
    // Changes to the game's environment (see GameProcess); "LOOP" stands for a path that
    // resolves through a loop of symbolic links.
    std::vector<std::string> environment = {};
};

class CommandLineExit : public DriveSession, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(CommandLineExit, ExitsWithTheDocumentedStatus) {
    std::vector<std::string> args = GetParam().args;
    std::ofstream(dir_ / "a-file") << "not a folder";
    // The two links point at each other, so resolving either never reaches a file. The targets are
    // relative to the links' own folder, and a link may be made before its target exists.
    fs::create_symlink("loop-b", dir_ / "loop-a");
    fs::create_symlink("loop-a", dir_ / "loop-b");
    for (std::string& a : args) {
        if (a == "DATA") a = (dir_ / "data").string();
        if (a == "FILE") a = (dir_ / "a-file").string();
    }
    // Copied because the parameter is const. Here the word is replaced inside the entry, so
    // "XDG_DATA_HOME=LOOP" keeps its variable name and gets the path of loop-a as its value.
    std::vector<std::string> environment = GetParam().environment;
    for (std::string& e : environment)
        if (auto at = e.find("LOOP"); at != std::string::npos) e.replace(at, 4, (dir_ / "loop-a").string());
    GameProcess game(args, dir_ / "stderr.log", environment);
    // With its input closed, a drive session that starts against expectation ends with status 0
    // instead of waiting for commands, so the status check fails and the test does not hang.
    game.closeInput();
    EXPECT_EQ(game.waitExit(), GetParam().status) << game.log();
    // Some cases answer on standard output and others on standard error, so the expected text is
    // looked for in both together.
    std::string said = game.restOfOutput() + game.log();
    EXPECT_THAT(said, HasSubstr(GetParam().output));
}

// The expected statuses are 0 for an answered request, 2 for a bad option or data directory, and 1
// when the scene or the display cannot be opened. /proc/self is an existing folder in which even
// root cannot create a file.
INSTANTIATE_TEST_SUITE_P(
    E2e, CommandLineExit,
    ::testing::Values(ExitCase{"Version", {"--version"}, 0, "tessavel "},
                      ExitCase{"Help", {"--help"}, 0, "--drive"},
                      ExitCase{"UnknownOption", {"--fly"}, 2, "unknown option --fly"},
                      ExitCase{"BadFrameTime", {"--headless", "--dt", "zero"}, 2, "--dt"},
                      ExitCase{"BadAds", {"--headless", "--ads", "sometimes"}, 2, "--ads"},
                      ExitCase{"MissingSceneFile", {"--headless", "--drive", "--data-dir", "DATA", "--scene", "no-such-scene.json"}, 1,
                               "no-such-scene.json"},
                      // The default data directory cannot be resolved: these still answer.
                      ExitCase{"VersionWithoutADataDirectory", {"--version"}, 0, "tessavel ", {"XDG_DATA_HOME=LOOP"}},
                      ExitCase{"HelpWithoutADataDirectory", {"--help"}, 0, "--drive", {"XDG_DATA_HOME=LOOP"}},
                      ExitCase{"DataDirIsAFile", {"--headless", "--drive", "--data-dir", "FILE"}, 2,
                               "a-file' is a file, not a folder"},
                      ExitCase{"DataDirCannotBeWritten", {"--headless", "--drive", "--data-dir", "/proc/self"}, 2,
                               "--data-dir: cannot write in the folder '/proc/"},
                      ExitCase{"NoDisplay", {"--mute", "--data-dir", "DATA", "--scene", kFixture.string()}, 1,
                               "window: no display to open a window on", {"DISPLAY", "WAYLAND_DISPLAY"}}),
    [](const auto& info) { return info.param.name; });

} // namespace
} // namespace tessavel::test
