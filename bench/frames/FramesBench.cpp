// What a player feels, frame by frame: each moment of the frame-budget table measured
// through the game's real sequences, by driving the real executable (headless, or in the
// window under an Xvfb this program starts itself), and printed beside its anchor as a ratio.
//
//   bench_frames [--game LABEL=PATH]... [--cpus A,B] [--quick] [--only TEXT]
//
// Every --game is measured in the same run, one after another per row, so an older build
// (say, one made from an earlier commit in a separate checkout) sits in a column beside this
// one. Without --game it measures the build it belongs to. The anchors are built in: a blank
// SDL2 + SDL2_ttf + SDL2_mixer program (frames_anchor_blank) and a bare read and parse of
// data.json (frames_anchor_parse, and the same in this process, with the scene objects the
// game screen has). Rows marked
// "2 cores" run the game under `taskset -c A,B`. Each figure is a median (or the p99 or the
// worst frame where the row says so) of round trips through the drive protocol, whose own
// cost (a request that runs no frame) is measured and shown. Figures only: nothing fails on time.

#include "engine/assets/Picture.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/board/levelfile/LevelFile.h"
#include "tests/support/XvfbServer.h"

#include <nlohmann/json.hpp>
#include <simdjson.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <poll.h>
#include <sched.h>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace tessavel {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

double quantile(std::vector<double> v, double q) {
    if (v.empty()) return NAN;
    std::sort(v.begin(), v.end());
    const double at = q * static_cast<double>(v.size() - 1);
    const std::size_t lo = static_cast<std::size_t>(std::floor(at)), hi = std::min(lo + 1, v.size() - 1);
    return v[lo] + (v[hi] - v[lo]) * (at - static_cast<double>(lo));
}
double median(const std::vector<double>& v) { return quantile(v, 0.5); }
double worst(const std::vector<double>& v) { return v.empty() ? NAN : *std::max_element(v.begin(), v.end()); }

struct Options {
    std::vector<std::pair<std::string, fs::path>> games; // label, executable
    std::string cpus;                                     // for the rows run on two cores
    bool quick = false;
    std::string only; // measure only the rows whose text holds this
};
Options g_options;
pid_t g_xvfb = 0;

// Spawns `args` with standard input and output as pipes (standard error to /dev/null).
struct Child {
    pid_t pid = -1;
    FILE* in = nullptr;
    int out = -1;
    std::string buffer;

    explicit Child(std::vector<std::string> args) {
        int toChild[2], fromChild[2];
        if (pipe(toChild) != 0 || pipe(fromChild) != 0) throw std::runtime_error("pipe failed");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
        posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
        posix_spawn_file_actions_addclose(&actions, toChild[1]);
        posix_spawn_file_actions_addclose(&actions, fromChild[0]);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(toChild[0]);
        close(fromChild[1]);
        if (rc != 0) throw std::runtime_error("cannot start " + args[0]);
        in = fdopen(toChild[1], "w");
        out = fromChild[0];
    }
    ~Child() {
        if (in) fclose(in);
        if (out >= 0) close(out);
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    // The next line of standard output; throws when the child has gone.
    std::string line() {
        for (;;) {
            if (auto nl = buffer.find('\n'); nl != std::string::npos) {
                std::string l = buffer.substr(0, nl);
                buffer.erase(0, nl + 1);
                return l;
            }
            char chunk[65536];
            const ssize_t n = read(out, chunk, sizeof chunk);
            if (n <= 0) throw std::runtime_error("the program stopped answering");
            buffer.append(chunk, static_cast<std::size_t>(n));
        }
    }
    void send(const std::string& text) {
        fputs(text.c_str(), in);
        fputc('\n', in);
        fflush(in);
    }
    int finish() {
        if (in) fclose(in);
        in = nullptr;
        int status = 0;
        waitpid(pid, &status, 0);
        pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

// A drive session with one build of the game.
struct Session {
    std::unique_ptr<Child> child;

    Session(const fs::path& game, const std::vector<std::string>& options, bool headless, bool twoCores, const fs::path& dataDir,
            const std::vector<std::string>& prefix = {}) {
        std::vector<std::string> args = prefix;
        if (twoCores && !g_options.cpus.empty()) args.insert(args.end(), {"taskset", "-c", g_options.cpus});
        args.push_back(game.string());
        if (headless) args.push_back("--headless");
        for (const char* a : {"--drive", "--mute", "--seed", "7", "--window-size", "518x921"}) args.push_back(a);
        args.push_back("--data-dir");
        args.push_back(dataDir.string());
        args.insert(args.end(), options.begin(), options.end());
        child = std::make_unique<Child>(args);
    }
    json ask(const json& request) {
        child->send(request.dump());
        json answer = json::parse(child->line());
        if (!answer.value("ok", false)) throw std::runtime_error(request.dump() + " failed: " + answer.dump());
        return answer;
    }
    // Milliseconds from sending a request to its answer.
    double timed(const json& request) {
        const auto start = Clock::now();
        ask(request);
        return msSince(start);
    }
    glm::vec2 position(const std::string& path) {
        json p = ask({{"cmd", "get"}, {"path", path}})["object"]["position"];
        return {p[0].get<float>(), p[1].get<float>()};
    }
    // The median round trip of a request that runs no frame: the protocol's own share of a figure.
    double protocolMs() {
        std::vector<double> v;
        for (int i = 0; i < 50; ++i) v.push_back(timed({{"cmd", "scene"}}));
        return median(v);
    }
    void quit() {
        ask({{"cmd", "quit"}});
        child->finish();
    }
};

fs::path scratchDir(const std::string& name) {
    fs::path d = fs::temp_directory_path() / ("tessavel-bench-frames-" + std::to_string(getpid())) / name;
    fs::remove_all(d);
    fs::create_directories(d);
    return d;
}

// An Xvfb of our own, so the figures do not depend on whatever else draws on a shared
// display.
bool startXvfb() {
    std::string display;
    g_xvfb = tessavel::test::startXvfb(display);
    if (!g_xvfb) return false;
    setenv("DISPLAY", display.c_str(), 1);
    return true;
}

fs::path assetsOf(const fs::path& game) { return game.parent_path() / "assets"; }

// The shipped levels, for placing pieces where they belong.
struct Levels {
    std::vector<std::vector<std::optional<LevelTexts>>> quests;
    explicit Levels(const fs::path& dataJson) { quests = readLevelFile(dataJson).quests; }
    std::vector<std::vector<int>> pieces(int quest, int level) const {
        std::vector<std::vector<int>> out;
        const auto& texts = quests.at(static_cast<std::size_t>(quest)).at(static_cast<std::size_t>(level));
        if (!texts) return out;
        for (std::string_view piece : splitList(texts->pieces, '-')) {
            std::vector<int> cells;
            for (std::string_view part : splitList(piece, ',')) cells.push_back(*parseCellNumber(part));
            out.push_back(cells);
        }
        return out;
    }
};

std::string piecePath(std::size_t k) {
    return "Canvas/ColorTray/" + std::string(k < 4 ? "Row0" : "Row1") + "/Slot" + std::to_string(k) + "/Piece";
}

// Drags every piece of the loaded level to its place, as a player would; the last drag
// starts the reveal.
void solve(Session& s, const Levels& levels, int quest, int level) {
    const auto pieces = levels.pieces(quest, level);
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        const glm::vec2 from = s.position(piecePath(k) + "/ColorBlock" + std::to_string(pieces[k].front()));
        glm::vec2 to{0.0f};
        for (int c : pieces[k]) to += s.position("Canvas/Diagram/#" + std::to_string(c - 1));
        to /= static_cast<float>(pieces[k].size());
        s.ask({{"cmd", "drag"}, {"from", {from.x, from.y}}, {"to", {to.x, to.y}}, {"steps", 6}});
    }
}

// ---- the rows ----

struct Figure {
    double value = NAN;   // milliseconds, or percent of a core
    std::string note;     // what else was seen
};
using Measure = std::function<Figure(const fs::path& game)>;

// The worst of a row's frames as its figure, with their p99 and median beside it.
Figure framesFigure(const std::vector<double>& frames, const std::string& more = {}) {
    char note[160];
    std::snprintf(note, sizeof note, "p99 %.2f, median %.2f ms of %zu frames", quantile(frames, 0.99), median(frames),
                  frames.size());
    return {worst(frames), more.empty() ? std::string(note) : std::string(note) + "; " + more};
}

// Resident memory of a running process, in MiB (NAN once it has gone).
double residentMiB(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return NAN;
}

Figure dragFrame(const fs::path& game) {
    Session s(game, {"--assets", assetsOf(game).string(), "--scene", "3"}, false, true, scratchDir("drag"));
    Levels levels(assetsOf(game) / "data.json");
    s.ask({{"cmd", "step"}, {"frames", 30}});
    const auto pieces = levels.pieces(0, 0);
    const glm::vec2 from = s.position(piecePath(0) + "/ColorBlock" + std::to_string(pieces[0].front()));
    s.ask({{"cmd", "pointer"}, {"action", "down"}, {"x", from.x}, {"y", from.y}});
    s.ask({{"cmd", "step"}});
    std::vector<double> frames;
    const int n = g_options.quick ? 120 : 600;
    for (int i = 0; i < n; ++i) {
        const float a = static_cast<float>(i) * 0.05f;
        const glm::vec2 p = from + glm::vec2{std::sin(a) * 150.0f, 300.0f + std::cos(a) * 200.0f};
        s.ask({{"cmd", "pointer"}, {"action", "move"}, {"x", p.x}, {"y", p.y}});
        frames.push_back(s.timed({{"cmd", "step"}}));
    }
    const double protocol = s.protocolMs();
    s.quit();
    char note[128];
    std::snprintf(note, sizeof note, "median %.2f ms; protocol %.3f ms", median(frames), protocol);
    return {quantile(frames, 0.99), note};
}

// Every frame from the last piece's drop to the panel's entry done, over a few levels.
Figure revealFrames(const fs::path& game) {
    Session s(game, {"--assets", assetsOf(game).string(), "--scene", "3"}, false, true, scratchDir("reveal"));
    Levels levels(assetsOf(game) / "data.json");
    std::vector<double> frames, worstFrames;
    const int count = g_options.quick ? 2 : 4;
    for (int level = 0; level < count; ++level) {
        s.ask({{"cmd", "step"}, {"frames", 2}});
        solve(s, levels, 0, level);
        std::vector<double> these;
        for (int i = 0; i < 200; ++i) these.push_back(s.timed({{"cmd", "step"}}));
        worstFrames.push_back(worst(these));
        frames.insert(frames.end(), these.begin(), these.end());
        s.ask({{"cmd", "click"}, {"path", "UiCanvas/Panel/Card/Next"}});
        s.ask({{"cmd", "step"}});
    }
    s.quit();
    char note[96];
    std::snprintf(note, sizeof note, "%d reveals, median of their worst %.2f ms", count, median(worstFrames));
    return framesFigure(frames, note);
}

// The level list's first frames, each quest's list opened once from the quest screen (so
// none of its pictures has been seen): the frame in which the load takes effect and the first
// frame the list draws; the figure is the worse of the two.
Figure levelListFirstFrame(const fs::path& game, bool headless, bool twoCores) {
    std::vector<double> worse, sums, frames;
    const int sessions = g_options.quick ? 1 : 2;
    for (int round = 0; round < sessions; ++round) {
        Session s(game, {"--assets", assetsOf(game).string(), "--scene", "1"}, headless, twoCores, scratchDir("list"));
        s.ask({{"cmd", "step"}, {"frames", 10}});
        for (int quest = 0; quest < 10; ++quest) {
            s.ask({{"cmd", "setpref"}, {"key", "questType"}, {"int", quest}});
            const double load = s.timed({{"cmd", "load"}, {"scene", 2}});
            const double first = s.timed({{"cmd", "step"}});
            worse.push_back(std::max(load, first));
            sums.push_back(load + first);
            frames.push_back(load);
            frames.push_back(first);
            s.ask({{"cmd", "load"}, {"scene", 1}});
            s.ask({{"cmd", "step"}, {"frames", 5}});
        }
        s.quit();
    }
    char note[128];
    std::snprintf(note, sizeof note, "%zu first visits, the load's frame and the first drawn; both together %.2f ms",
                  worse.size(), median(sums));
    return framesFigure(frames, note);
}

// Next on the level-complete panel, pressed and released as a player would: the press, the
// release (whose click loads the next level) and the new level's first frame, each timed;
// the figure is the worst of them over the levels.
Figure nextLevel(const fs::path& game) {
    Session s(game, {"--assets", assetsOf(game).string(), "--scene", "3"}, false, true, scratchDir("next"));
    Levels levels(assetsOf(game) / "data.json");
    std::vector<double> frames, press, release, first;
    const int count = g_options.quick ? 3 : 10;
    for (int level = 0; level < count; ++level) {
        s.ask({{"cmd", "step"}, {"frames", 2}});
        solve(s, levels, 0, level);
        s.ask({{"cmd", "wait"}, {"seconds", 3.2}});
        const glm::vec2 next = s.position("UiCanvas/Panel/Card/Next");
        s.ask({{"cmd", "pointer"}, {"action", "down"}, {"x", next.x}, {"y", next.y}});
        press.push_back(s.timed({{"cmd", "step"}}));
        s.ask({{"cmd", "pointer"}, {"action", "up"}, {"x", next.x}, {"y", next.y}});
        release.push_back(s.timed({{"cmd", "step"}}));
        first.push_back(s.timed({{"cmd", "step"}}));
    }
    s.quit();
    for (const auto* kind : {&press, &release, &first}) frames.insert(frames.end(), kind->begin(), kind->end());
    char note[160];
    std::snprintf(note, sizeof note, "the press, the release and the next level's first frame (worst %.2f, %.2f, %.2f ms)",
                  worst(press), worst(release), worst(first));
    return framesFigure(frames, note);
}

// The quest screen opened from the level list, again and again (its first visit, which
// stores the quests it unlocks, left out): the load's frame and the next three.
Figure questScreenOpen(const fs::path& game) {
    Session s(game, {"--assets", assetsOf(game).string(), "--scene", "2"}, false, true, scratchDir("quests"));
    s.ask({{"cmd", "step"}, {"frames", 10}});
    s.ask({{"cmd", "load"}, {"scene", 1}});
    s.ask({{"cmd", "step"}, {"frames", 10}});
    std::vector<double> frames;
    const int visits = g_options.quick ? 5 : 20;
    for (int i = 0; i < visits; ++i) {
        s.ask({{"cmd", "load"}, {"scene", 2}});
        s.ask({{"cmd", "step"}, {"frames", 5}});
        frames.push_back(s.timed({{"cmd", "load"}, {"scene", 1}}));
        for (int f = 0; f < 3; ++f) frames.push_back(s.timed({{"cmd", "step"}}));
    }
    s.quit();
    return framesFigure(frames, std::to_string(visits) + " visits");
}

// fsync and fdatasync calls (strace counts them) over ten visits of the quest screen from
// the level list, once a first session has stored what the first visit unlocks.
Figure questScreenFsyncs(const fs::path& game) {
    const fs::path data = scratchDir("fsync");
    {
        Session first(game, {"--assets", assetsOf(game).string(), "--scene", "1"}, true, false, data);
        first.ask({{"cmd", "step"}, {"frames", 5}});
        first.quit();
    }
    const fs::path trace = data.parent_path() / "fsync.trace";
    Session s(game, {"--assets", assetsOf(game).string(), "--scene", "2"}, true, false, data,
              {"strace", "-f", "-qq", "-e", "trace=fsync,fdatasync", "-o", trace.string()});
    s.ask({{"cmd", "step"}, {"frames", 5}});
    for (int i = 0; i < 10; ++i) {
        s.ask({{"cmd", "load"}, {"scene", 1}});
        s.ask({{"cmd", "step"}, {"frames", 5}});
        s.ask({{"cmd", "load"}, {"scene", 2}});
        s.ask({{"cmd", "step"}, {"frames", 5}});
    }
    s.quit();
    std::ifstream in(trace);
    if (!in) throw std::runtime_error("no strace output (is strace installed?)");
    int calls = 0;
    for (std::string line; std::getline(in, line);)
        if (line.find("fsync(") != std::string::npos || line.find("fdatasync(") != std::string::npos) ++calls;
    return {static_cast<double>(calls), "ten visits, then quit"};
}

// `count` pictures of the player's, different from each other, as PNG files to import.
std::vector<fs::path> picturesToImport(int count) {
    const fs::path folder = scratchDir("import-" + std::to_string(count));
    std::vector<fs::path> files;
    for (int i = 0; i < count; ++i) {
        Picture picture(640, 480);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                picture.setPixel(x, y, Rgba8{static_cast<std::uint8_t>(x * 255 / 640), static_cast<std::uint8_t>(y * 255 / 480),
                                             static_cast<std::uint8_t>(i * 37 % 256), 255});
        files.push_back(folder / ("photo" + std::to_string(i) + ".png"));
        std::string error;
        if (!picture.savePng(files.back(), error)) throw std::runtime_error("cannot write " + files.back().string() + ": " + error);
    }
    return files;
}

// My pictures opened for the first time in a session, with `count` pictures imported in an
// earlier one: the load's frame and the 30 after it, while the thumbnails come in.
Figure myPicturesFirstOpen(const fs::path& game, int count) {
    const fs::path data = scratchDir("mypics-" + std::to_string(count));
    const std::vector<fs::path> files = picturesToImport(count);
    {
        Session importing(game, {"--assets", assetsOf(game).string(), "--scene", "0"}, true, false, data);
        for (const fs::path& file : files) importing.ask({{"cmd", "import"}, {"path", file.string()}});
        importing.quit();
    }
    std::vector<double> frames;
    const int sessions = g_options.quick ? 1 : 3;
    for (int round = 0; round < sessions; ++round) {
        Session s(game, {"--assets", assetsOf(game).string(), "--scene", "0"}, false, true, data);
        s.ask({{"cmd", "step"}, {"frames", 10}});
        frames.push_back(s.timed({{"cmd", "load"}, {"scene", 4}}));
        for (int i = 0; i < 30; ++i) frames.push_back(s.timed({{"cmd", "step"}}));
        s.quit();
    }
    return framesFigure(frames, std::to_string(sessions) + " sessions");
}

// Resident memory after each screen of a play session in the window: home, the quests, a
// quest's level list, the game screen, the level-complete panel. The figure is the largest.
Figure sessionMemory(const fs::path& game) {
    Session s(game, {"--assets", assetsOf(game).string(), "--scene", "0"}, false, true, scratchDir("memory"));
    Levels levels(assetsOf(game) / "data.json");
    const pid_t pid = s.child->pid;
    std::vector<std::pair<const char*, double>> seen;
    auto settle = [&](const char* screen) {
        s.ask({{"cmd", "step"}, {"frames", 60}});
        seen.push_back({screen, residentMiB(pid)});
    };
    settle("home");
    s.ask({{"cmd", "load"}, {"scene", 1}});
    settle("quests");
    s.ask({{"cmd", "load"}, {"scene", 2}});
    settle("list");
    s.ask({{"cmd", "load"}, {"scene", 3}});
    settle("game");
    solve(s, levels, 0, 0);
    s.ask({{"cmd", "wait"}, {"seconds", 3.2}});
    settle("panel");
    s.quit();
    std::string note;
    double most = 0;
    for (const auto& [screen, mib] : seen) {
        char part[48];
        std::snprintf(part, sizeof part, "%s%s %.1f", note.empty() ? "" : ", ", screen, mib);
        note += part;
        most = std::max(most, mib);
    }
    return {most, note + " MiB"};
}

Figure reopenGameScreen(const fs::path& game) {
    Session s(game, {"--assets", assetsOf(game).string(), "--scene", "3"}, true, false, scratchDir("reopen"));
    s.ask({{"cmd", "step"}, {"frames", 5}});
    std::vector<double> samples;
    const int n = g_options.quick ? 50 : 300;
    for (int i = 0; i < n; ++i) {
        const auto start = Clock::now();
        s.ask({{"cmd", "load"}, {"scene", 3}});
        s.ask({{"cmd", "step"}});
        samples.push_back(msSince(start));
    }
    const double protocol = s.protocolMs();
    s.quit();
    char note[96];
    std::snprintf(note, sizeof note, "less two protocol round trips of %.3f ms", protocol);
    return {median(samples) - 2 * protocol, note};
}

// Milliseconds from spawning a program to the first line it writes.
double toFirstLine(std::vector<std::string> args, const std::string& input) {
    const auto start = Clock::now();
    Child c(std::move(args));
    if (!input.empty()) c.send(input);
    c.line();
    const double ms = msSince(start);
    return ms;
}

Figure startupWindow(const fs::path& game) {
    const fs::path data = scratchDir("startup");
    std::vector<double> samples;
    const int n = g_options.quick ? 3 : 10;
    for (int i = 0; i < n; ++i) {
        // The first step draws and shows the first frame; its answer comes right after.
        samples.push_back(toFirstLine({game.string(), "--drive", "--mute", "--window-size", "518x921", "--data-dir", data.string(),
                                       "--assets", assetsOf(game).string()},
                                      R"({"cmd":"step"})"));
    }
    return {median(samples), ""};
}

Figure startupHeadless(const fs::path& game) {
    const fs::path data = scratchDir("headless");
    std::vector<double> samples;
    const int n = g_options.quick ? 5 : 20;
    for (int i = 0; i < n; ++i)
        samples.push_back(toFirstLine({game.string(), "--headless", "--drive", "--data-dir", data.string(), "--assets",
                                       assetsOf(game).string()},
                                      R"({"cmd":"scene"})"));
    return {median(samples), ""};
}

double cpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto close = text.rfind(')');
    if (close == std::string::npos) return NAN;
    std::vector<std::string> fields;
    std::size_t at = close + 2;
    while (at < text.size()) {
        const std::size_t end = text.find(' ', at);
        fields.push_back(text.substr(at, end - at));
        if (end == std::string::npos) break;
        at = end + 1;
    }
    // utime and stime are fields 14 and 15 of the line, 12 and 13 after the name.
    if (fields.size() < 13) return NAN;
    return (std::stod(fields[11]) + std::stod(fields[12])) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The game on the quest screen, where nothing moves, playing as a person would (no drive):
// the share of one core it uses once it has settled.
Figure idleWindow(const fs::path& game) {
    const fs::path data = scratchDir("idle");
    Child c({game.string(), "--mute", "--window-size", "518x921", "--data-dir", data.string(), "--assets", assetsOf(game).string(),
             "--scene", "1"});
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    const double seconds = g_options.quick ? 2.0 : 4.0;
    const double before = cpuSeconds(c.pid);
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    const double after = cpuSeconds(c.pid);
    kill(c.pid, SIGTERM);
    c.finish();
    return {(after - before) / seconds * 100.0, ""};
}

// ---- the anchors ----

// Reads data.json, parses it with simdjson, walks every value, and builds `objects` scene
// objects with an image each: the least that opening the game screen has to do.
void parseAndBuild(const fs::path& dataJson, int objects) {
    simdjson::dom::parser parser;
    simdjson::dom::element root;
    if (parser.load(dataJson.string()).get(root)) throw std::runtime_error("cannot parse " + dataJson.string());
    std::size_t strings = 0;
    std::function<void(simdjson::dom::element)> walk = [&](simdjson::dom::element e) {
        if (e.is_string()) strings += std::string_view(e).size();
        else if (e.is_array())
            for (auto item : simdjson::dom::array(e)) walk(item);
        else if (e.is_object())
            for (auto field : simdjson::dom::object(e)) walk(field.value);
    };
    walk(root);
    Scene scene("Floor");
    SceneObject* canvas = scene.createRoot("Canvas");
    canvas->transform().enableRect();
    for (int i = 0; i < objects; ++i) {
        SceneObject* o = canvas->createChild("Cell");
        o->transform().enableRect();
        o->transform().setSize({80, 80});
        o->addComponent<Image>();
    }
    if (strings == 0) std::puts("");
}

double floorOpenGameScreen(const fs::path& dataJson) {
    std::vector<double> v;
    for (int i = 0; i < 300; ++i) {
        const auto start = Clock::now();
        parseAndBuild(dataJson, 266);
        v.push_back(msSince(start));
    }
    return median(v);
}

double floorBareWindow() {
    std::vector<double> v;
    const std::string font = (assetsOf(g_options.games.back().second) / "fonts/DejaVuSans.ttf").string();
    for (int i = 0; i < (g_options.quick ? 3 : 10); ++i) v.push_back(toFirstLine({ANCHOR_BLANK, font}, ""));
    return median(v);
}

// The blank window's resident memory once its frame is shown (it holds until its input ends).
double blankWindowMiB() {
    const std::string font = (assetsOf(g_options.games.back().second) / "fonts/DejaVuSans.ttf").string();
    Child c({ANCHOR_BLANK, font, "--hold"});
    c.line();
    const double mib = residentMiB(c.pid);
    c.finish();
    return mib;
}

double floorParseProcess(const fs::path& dataJson) {
    std::vector<double> v;
    for (int i = 0; i < (g_options.quick ? 5 : 20); ++i)
        v.push_back(toFirstLine({ANCHOR_PARSE, dataJson.string()}, ""));
    return median(v);
}

// Two cores of those this process may use, the last two (away from core 0, where the
// system's own work tends to land).
std::string defaultCpus() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0) return "";
    std::vector<int> cpus;
    for (int i = 0; i < CPU_SETSIZE; ++i)
        if (CPU_ISSET(i, &set)) cpus.push_back(i);
    if (cpus.size() < 2) return "";
    return std::to_string(cpus[cpus.size() - 2]) + "," + std::to_string(cpus.back());
}

int run() {
    if (!startXvfb()) {
        std::fprintf(stderr, "bench_frames: no display and no Xvfb to start\n");
        return 1;
    }
    if (g_options.games.empty()) g_options.games.push_back({"this build", fs::path(TESSAVEL_BUILD_DIR) / "tessavel"});
    const fs::path dataJson = assetsOf(g_options.games.back().second) / "data.json";
    std::printf("display %s; two-core rows pinned to cpus %s\n", std::getenv("DISPLAY"),
                g_options.cpus.empty() ? "(none: fewer than two)" : g_options.cpus.c_str());
    const double budget = 1000.0 / 120.0;
    std::printf("anchors: 120 Hz frame %.2f ms; ", budget);
    std::fflush(stdout);
    const double bare = floorBareWindow();
    const double parseProcess = floorParseProcess(dataJson);
    const double openFloor = floorOpenGameScreen(dataJson);
    const double blankMiB = blankWindowMiB();
    const double memoryGoal = 1.5 * blankMiB + 8.0;
    std::printf("blank SDL2+ttf+mixer window %.1f ms, %.1f MiB resident; data.json-only process %.2f ms; data.json read+walk + 266 objects %.3f ms\n\n",
                bare, blankMiB, parseProcess, openFloor);
    char memoryGoalText[48];
    std::snprintf(memoryGoalText, sizeof memoryGoalText, "<= 1.5 x blank + 8 = %.0f", memoryGoal);

    struct Row {
        const char* moment;
        const char* goal;
        const char* unit;
        double anchor;
        const char* anchorName;
        Measure measure;
    };
    const double goal = 4.0;
    const std::vector<Row> rows = {
        {"a frame while dragging, window, 2 cores, p99", "keep (0.24 ms)", "ms", goal, "4 ms", dragFrame},
        {"completion reveal, window, 2 cores, worst", "< 4 ms", "ms", goal, "4 ms", revealFrames},
        {"level list, first frame, window, 2 cores, worst", "< 4 ms", "ms", goal, "4 ms",
         [](const fs::path& g) { return levelListFirstFrame(g, false, true); }},
        {"level list, first frame, headless, worst", "", "ms", goal, "4 ms",
         [](const fs::path& g) { return levelListFirstFrame(g, true, false); }},
        {"Next: press to next level, window, 2 cores, worst", "< 4 ms", "ms", goal, "4 ms", nextLevel},
        {"quest screen open, window, 2 cores, worst", "< 4 ms", "ms", goal, "4 ms", questScreenOpen},
        {"quest screen: fsync in ten visits, headless", "0", "calls", 0, "", questScreenFsyncs},
        {"My pictures first open, 8 pictures, window, 2 cores, worst", "< 4 ms", "ms", goal, "4 ms",
         [](const fs::path& g) { return myPicturesFirstOpen(g, 8); }},
        {"My pictures first open, 128 pictures, window, 2 cores, worst", "< 4 ms; <= 1.5 x 8", "ms", goal, "4 ms",
         [](const fs::path& g) { return myPicturesFirstOpen(g, 128); }},
        {"resident memory over a play session, window, 2 cores", memoryGoalText, "MiB", blankMiB, "blank", sessionMemory},
        {"opening the game screen, same level again, headless", "< 3 x floor", "ms", openFloor, "floor", reopenGameScreen},
        {"start-up to first frame, window", "< 1.3 x blank", "ms", bare, "blank", startupWindow},
        {"headless start to first drive answer", "< 5 x parse", "ms", parseProcess, "parse", startupHeadless},
        {"a window where nothing moves, % of one core", "< 1 %", "%", 0, "", idleWindow},
    };
    std::printf("%-62s %-24s", "moment", "goal");
    for (const auto& [label, path] : g_options.games) std::printf(" | %-34s", label.c_str());
    std::printf("\n");
    for (const Row& row : rows) {
        if (!g_options.only.empty() && std::string(row.moment).find(g_options.only) == std::string::npos) continue;
        std::printf("%-62s %-24s", row.moment, row.goal);
        std::fflush(stdout);
        std::vector<std::string> notes;
        for (const auto& [label, path] : g_options.games) {
            Figure f;
            try {
                f = row.measure(path);
            } catch (const std::exception& e) {
                f.note = std::string("failed: ") + e.what();
            }
            char cell[96];
            if (row.anchor > 0)
                std::snprintf(cell, sizeof cell, "%8.3f %s = %6.2f x %s", f.value, row.unit, f.value / row.anchor, row.anchorName);
            else
                std::snprintf(cell, sizeof cell, "%8.3f %s", f.value, row.unit);
            std::printf(" | %-34s", cell);
            std::fflush(stdout);
            if (!f.note.empty()) notes.push_back(label + ": " + f.note);
        }
        std::printf("\n");
        for (const auto& n : notes) std::printf("%-62s   %s\n", "", n.c_str());
    }
    return 0;
}

} // namespace
} // namespace tessavel

int main(int argc, char** argv) {
    using namespace tessavel;
    g_options.cpus = defaultCpus();
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--game" && i + 1 < argc) {
            const std::string v = argv[++i];
            const auto eq = v.find('=');
            g_options.games.push_back(eq == std::string::npos ? std::pair{v, fs::path(v)}
                                                              : std::pair{v.substr(0, eq), fs::path(v.substr(eq + 1))});
        } else if (a == "--cpus" && i + 1 < argc) {
            g_options.cpus = argv[++i];
        } else if (a == "--only" && i + 1 < argc) {
            g_options.only = argv[++i];
        } else if (a == "--quick") {
            g_options.quick = true;
        } else if (a.rfind("--benchmark_", 0) == 0) {
            // bench/run.sh passes Google Benchmark's options to every bench_*: not ours.
        } else {
            std::fprintf(stderr, "usage: bench_frames [--game LABEL=PATH]... [--cpus A,B] [--quick] [--only TEXT]\n");
            return 2;
        }
    }
    int status = 1;
    try {
        status = run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_frames: %s\n", e.what());
    }
    if (g_xvfb > 0) {
        kill(g_xvfb, SIGTERM);
        waitpid(g_xvfb, nullptr, 0);
    }
    fs::remove_all(fs::temp_directory_path() / ("tessavel-bench-frames-" + std::to_string(getpid())));
    return status;
}
