/*
 * Runs the game as a child process, plays random moves on it and stops at the first sign that it
 * is broken. Game owns the process and its pipes and exchanges one JSON line per request; Player
 * picks the moves and checks the invariants through it; runSoak loops over both, samples memory
 * and writes the report. Failures are thrown, mostly as Broken, and end up as text in the result.
 * Requests are strictly one at a time: each waits for its answer before the next is sent.
 */
#include "tools/soak/Soak.h"

#include "game/board/levelfile/LevelFile.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <optional>
#include <random>
#include <set>
#include <stdexcept>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Handed to posix_spawn so that the game inherits this process's environment.
extern char** environ;

namespace tessavel::soak {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// A step that finds the game broken; the soak ends with its message.
struct Broken : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// How long one answer may take, even from the sanitizer build on a busy machine.
constexpr int kAnswerTimeoutMs = 300'000;
constexpr float kScreenWidth = 720, kScreenHeight = 1280;

// The game as a child process in drive mode: one request line in, one answer line out.
// Every request is also written to the trace, which replays the session when piped in.
class Game {
public:
    // Starts the game with its standard input and output on two pipes and its error output in
    // game.log. options.work must exist already, since the trace and the log are created in it.
    Game(const SoakOptions& options, const fs::path& dataDir) : trace_(options.work / "requests.jsonl") {
        const fs::path log = options.work / "game.log";
        std::vector<std::string> args = {options.game.string(), "--headless", "--drive", "--data-dir", dataDir.string(),
                                         "--assets", options.assets.string(), "--seed", std::to_string(options.seed),
                                         "--scene", "0", "--ads", "ready"};
        int toChild[2], fromChild[2];
        // With O_CLOEXEC the child keeps only the copies made by the dup2 actions below. If it
        // inherited the write end of its own input as well, closing in_ would never give it an end
        // of file.
        if (::pipe2(toChild, O_CLOEXEC) != 0 || ::pipe2(fromChild, O_CLOEXEC) != 0) throw Broken("cannot make pipes");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
        posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
        posix_spawn_file_actions_addopen(&actions, 2, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // Holds pointers into args, so args must not change between here and the spawn. The list
        // has to end with a null pointer.
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        // posix_spawn does not search PATH, so the game's path is used as given. It returns the
        // error number itself, which is why strerror gets spawned rather than errno.
        const int spawned = ::posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(toChild[0]);
        ::close(fromChild[1]);
        // The parent keeps just these two ends. Had it kept the child's write end open, a read
        // after the game's death would wait instead of reporting the end.
        in_ = toChild[1];
        out_ = fromChild[0];
        if (spawned != 0) throw Broken("cannot start " + args[0] + ": " + std::strerror(spawned));
    }
    // Covers every way out other than quit. quit and exitText set pid_ to -1 once they have reaped
    // the process, so a number the system may have given to another process is not killed here.
    ~Game() {
        if (in_ >= 0) ::close(in_);
        if (out_ >= 0) ::close(out_);
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    // A copy would close the same descriptors and kill the same process a second time.
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Sends a request; the answer must come, as one JSON object with "ok".
    Json send(const Json& request) {
        // dump() without an indent escapes line breaks inside strings, so a request stays on one
        // line and the newline ends it.
        const std::string line = request.dump() + "\n";
        // Written and flushed before the game sees the request, so the trace includes the one that
        // brings it down.
        trace_ << line << std::flush;
        recent_.push_back(request.dump());
        // Keeps the last 12 requests, which runSoak prints after a failure.
        if (recent_.size() > 12) recent_.pop_front();
        // A pipe may take just part of the line, so writing goes on from where it stopped. A
        // signal that interrupts the call is no error.
        for (std::size_t done = 0; done < line.size();) {
            const ssize_t n = ::write(in_, line.data() + done, line.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) throw Broken("the game stopped reading (it has exited?) at " + request.dump());
            done += static_cast<std::size_t>(n);
        }
        std::string answer;
        for (;;) {
            // Looks in the buffer before reading, since an earlier read may have brought more than
            // one line. From "ab\ncd" the answer is "ab", and "cd" stays for later.
            const std::size_t end = buffer_.find('\n');
            if (end != std::string::npos) {
                answer = buffer_.substr(0, end);
                buffer_.erase(0, end + 1);
                break;
            }
            pollfd p{out_, POLLIN, 0};
            // The limit applies to each wait for more bytes, so it starts again after every chunk
            // that arrives.
            const int ready = ::poll(&p, 1, kAnswerTimeoutMs);
            if (ready == 0) throw Broken("no answer within " + std::to_string(kAnswerTimeoutMs / 1000) + " s to " + request.dump());
            if (ready < 0 && errno == EINTR) continue;
            char chunk[65536];
            const ssize_t n = ::read(out_, chunk, sizeof chunk);
            if (n < 0 && errno == EINTR) continue;
            // 0 means that the game closed its output, normally by ending; exitText then adds how
            // it ended.
            if (n <= 0) throw Broken("the game ended without answering " + request.dump() + exitText());
            buffer_.append(chunk, static_cast<std::size_t>(n));
        }
        // With exceptions turned off a bad text gives a discarded value, so the message below can
        // quote the answer.
        Json parsed = Json::parse(answer, nullptr, false);
        if (parsed.is_discarded() || !parsed.is_object() || !parsed.contains("ok"))
            throw Broken("the answer to " + request.dump() + " is not a drive answer: " + answer.substr(0, 200));
        return parsed;
    }
    // As send, for a request that must succeed.
    Json ok(const Json& request) {
        Json answer = send(request);
        if (answer["ok"] != true) throw Broken(request.dump() + " failed: " + answer.dump());
        return answer;
    }
    // Ends the session with quit; true when the game exits with status 0.
    bool quit(std::string& why) {
        // The game has to answer quit like any other request. Only then is its input closed and
        // its exit awaited.
        send({{"cmd", "quit"}});
        ::close(in_);
        in_ = -1;
        int status = 0;
        ::waitpid(pid_, &status, 0);
        // The process is reaped now, so the destructor must not touch it again.
        pid_ = -1;
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
        why = WIFEXITED(status) ? "the game exited with status " + std::to_string(WEXITSTATUS(status))
                                : "the game died of signal " + std::to_string(WTERMSIG(status));
        return false;
    }
    const std::deque<std::string>& recent() const { return recent_; }

    // The game's resident set in MiB, from /proc; 0 when it cannot be read.
    double residentMb() const {
        // The line reads like "VmRSS:   204800 kB". strtod starts after the 6 characters of the
        // label, skips the blanks and stops at the unit; 204800 / 1024 gives 200 MiB.
        std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
        for (std::string line; std::getline(status, line);)
            if (line.rfind("VmRSS:", 0) == 0) return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
        return 0;
    }

private:
    // Waits for the process and reaps it, so it is for use once the game's output has ended. It
    // returns an empty text when there is nothing to wait for.
    std::string exitText() {
        int status = 0;
        if (::waitpid(pid_, &status, 0) != pid_) return "";
        pid_ = -1;
        if (WIFSIGNALED(status)) return " (it died of signal " + std::to_string(WTERMSIG(status)) + ")";
        return " (it exited with status " + std::to_string(WEXITSTATUS(status)) + ")";
    }

    // -1 in this and the two descriptors means there is none, which the destructor tests.
    pid_t pid_ = -1;
    int in_ = -1;
    int out_ = -1;
    // Bytes received but not yet taken as an answer; it may hold part of a line or several lines.
    std::string buffer_;
    std::ofstream trace_;
    std::deque<std::string> recent_;
};

class Player {
public:
    // Draws from the same seed that the game is started with. The levels come from the assets
    // directory that the game is given too, so solveLevel works from the same data.
    Player(Game& game, const SoakOptions& options) : game_(game), random_(options.seed) {
        const LevelFileContents contents = readLevelFile(options.assets / "data.json");
        levels_ = contents.quests;
        // Must name the data directory that runSoak passes to Game, or checkPrefsFile would find
        // no file and pass.
        checkPrefsFile_ = options.work / "data" / "prefs.json";
    }

    // One random move; the game must answer it.
    void step() {
        // One roll from 0 to 99 picks the move, and each limit minus the one before is its share
        // in percent: 14 for a tap, 24 for a button, 18 for an aimed drag, down to 5 for solving.
        // Most moves go through send, not ok, because the game may refuse one that does not fit
        // the current screen; only a missing or malformed answer is a failure.
        const int roll = between(0, 99);
        if (roll < 14) tap();
        else if (roll < 38) clickButton();
        else if (roll < 56) aimedDrag();
        else if (roll < 64) randomDrag();
        else if (roll < 68) game_.send({{"cmd", "key"}, {"key", "back"}});
        else if (roll < 73) loadScene();
        else if (roll < 81) game_.send({{"cmd", "wait"}, {"seconds", between(0, 200) / 100.0}});
        else if (roll < 86) game_.send({{"cmd", "step"}, {"frames", between(1, 30)}});
        else if (roll < 91) game_.send({{"cmd", "click"}, {"path", "Canvas/TopBar/HintButton"}});
        else if (roll < 95) game_.send({{"cmd", "ad"}, {"action", between(0, 1) ? "finish" : "close"}});
        else solveLevel();
    }

    // The invariants; throws Broken when one does not hold.
    void check() {
        // A store without "Hints" passes, and so does a value that is not an integer.
        const Json values = game_.ok({{"cmd", "prefs"}})["values"];
        if (auto hints = values.find("Hints"); hints != values.end() && hints->is_number_integer() && hints->get<long long>() < 0)
            throw Broken("the hint balance is " + hints->dump());
        checkFullCells();
        checkPrefsFile();
    }

private:
    // Both ends are included and lo must not exceed hi, so callers test a list for emptiness
    // before they draw an index up to size - 1.
    int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }
    Json point() { return Json::array({between(0, static_cast<int>(kScreenWidth)), between(0, static_cast<int>(kScreenHeight))}); }
    std::string scene() { return game_.ok({{"cmd", "scene"}}).value("name", ""); }

    // A refused query gives an empty list, so callers treat it like one that found nothing.
    std::vector<std::string> paths(const Json& query) {
        const Json answer = game_.send(query);
        std::vector<std::string> out;
        if (answer["ok"] == true)
            for (const Json& p : answer["paths"]) out.push_back(p.get<std::string>());
        return out;
    }
    std::optional<Json> position(const std::string& path) {
        const Json answer = game_.send({{"cmd", "get"}, {"path", path}});
        if (answer["ok"] != true) return std::nullopt;
        // Only the first two components are kept, as drags work in x and y.
        const Json& p = answer["object"]["position"];
        return Json::array({p[0], p[1]});
    }

    void tap() {
        const Json p = point();
        game_.send({{"cmd", "tap"}, {"x", p[0]}, {"y", p[1]}});
    }

    void clickButton() {
        const std::vector<std::string> buttons = paths({{"cmd", "find"}, {"component", "Button"}});
        // Falls back to a tap, so the step still sends the game a move.
        if (buttons.empty()) return tap();
        game_.send({{"cmd", "click"}, {"path", buttons[static_cast<std::size_t>(between(0, static_cast<int>(buttons.size()) - 1))]}});
    }

    // A piece of the tray to a board cell, or to where it belongs.
    void aimedDrag() {
        const std::vector<std::string> pieces = paths({{"cmd", "find"}, {"component", "Compare"}});
        const std::vector<std::string> cells = paths({{"cmd", "find"}, {"tag", "Empty"}});
        if (pieces.empty() || cells.empty()) return randomDrag();
        const std::string& piece = pieces[static_cast<std::size_t>(between(0, static_cast<int>(pieces.size()) - 1))];
        const Json children = game_.send({{"cmd", "get"}, {"path", piece}});
        std::optional<Json> from = position(piece);
        // Grabs a random child when the piece has any, addressed by index as "/#0", "/#1" and so
        // on; otherwise the piece's own position serves.
        if (children["ok"] == true && !children["object"]["children"].empty())
            from = position(piece + "/#" + std::to_string(between(0, static_cast<int>(children["object"]["children"].size()) - 1)));
        const std::optional<Json> to = position(cells[static_cast<std::size_t>(between(0, static_cast<int>(cells.size()) - 1))]);
        // Either object may have no position to give by now, in which case a random drag stands
        // in.
        if (!from || !to) return randomDrag();
        game_.send({{"cmd", "drag"}, {"from", *from}, {"to", *to}, {"steps", between(1, 8)}});
    }

    void randomDrag() { game_.send({{"cmd", "drag"}, {"from", point()}, {"to", point()}, {"steps", between(1, 10)}}); }

    void loadScene() {
        const int number = between(0, 3);
        // Scenes 2 and 3 first get a random quest from 0 to 9 and level from 0 to 29. The load
        // goes last, so the scene starts with these values in place.
        if (number >= 2) {
            game_.send({{"cmd", "setpref"}, {"key", "questType"}, {"int", between(0, 9)}});
            game_.send({{"cmd", "setpref"}, {"key", "levelNumber"}, {"int", between(0, 29)}});
        }
        game_.send({{"cmd", "load"}, {"scene", number}});
    }

    // Plays the level on screen to its end, as a player who knows the answer would.
    void solveLevel() {
        if (scene() != "Game") return loadScene();
        const Json values = game_.ok({{"cmd", "prefs"}})["values"];
        const int quest = values.value("questType", 0), level = values.value("levelNumber", 0);
        // The stored numbers need not name a level in the file, so they are checked before they
        // index levels_.
        if (quest < 0 || quest >= static_cast<int>(levels_.size()) || level < 0 ||
            level >= static_cast<int>(levels_[static_cast<std::size_t>(quest)].size()))
            return;
        const auto& texts = levels_[static_cast<std::size_t>(quest)][static_cast<std::size_t>(level)];
        if (!texts) return;
        const std::vector<std::string_view> pieces = splitList(texts->pieces, '-');
        for (std::size_t k = 0; k < pieces.size(); ++k) {
            std::vector<int> cells;
            for (std::string_view part : splitList(pieces[k], ','))
                if (auto n = parseCellNumber(part)) cells.push_back(*n);
            if (cells.empty()) return;
            // The first four slots are in Row0, the others in Row1, while the slot number runs on:
            // k = 5 gives Row1/Slot5.
            const std::string piece = "Canvas/ColorTray/" + std::string(k < 4 ? "Row0" : "Row1") + "/Slot" + std::to_string(k) + "/Piece";
            const std::optional<Json> from = position(piece + "/ColorBlock" + std::to_string(cells.front()));
            if (!from) return; // placed already, or the screen changed
            double x = 0, y = 0;
            for (int c : cells) {
                // Cell numbers start at 1 and child indices at 0, so cell 1 is "#0".
                const std::optional<Json> p = position("Canvas/Diagram/#" + std::to_string(c - 1));
                if (!p) return;
                x += (*p)[0].get<double>();
                y += (*p)[1].get<double>();
            }
            // The drop point is the mean of the cells' positions: x values of 100 and 140 give
            // 120. cells is known not to be empty here, so the division is sound.
            game_.send({{"cmd", "drag"}, {"from", *from}, {"to", {x / cells.size(), y / cells.size()}}, {"steps", 6}});
        }
        // Reached only when every piece was dragged; the early returns above skip the wait.
        game_.send({{"cmd", "wait"}, {"seconds", 3.2}});
    }

    // A board cell is "Full" only under a placed piece or as a hurdle.
    void checkFullCells() {
        // First collects the cells that placed pieces report, those whose "Replace" is true, and
        // then tests each "Full" cell against that set. Objects outside Canvas/Diagram are not
        // board cells and are passed over.
        std::set<std::string> covered;
        for (const std::string& piece : paths({{"cmd", "find"}, {"component", "Compare"}})) {
            const Json answer = game_.send({{"cmd", "get"}, {"path", piece}, {"component", "Compare"}});
            if (answer["ok"] != true || answer["fields"].value("Replace", false) != true) continue;
            for (const Json& cell : answer["fields"]["collideObjects"])
                if (cell.is_string()) covered.insert(cell.get<std::string>());
        }
        for (const std::string& cell : paths({{"cmd", "find"}, {"tag", "Full"}})) {
            if (cell.rfind("Canvas/Diagram/", 0) != 0) continue;
            if (cell.rfind("Canvas/Diagram/hurdle", 0) == 0 || covered.count(cell)) continue;
            throw Broken("board cell " + cell + " is \"Full\" with no piece or hurdle on it");
        }
    }

    // Whatever prefs.json holds is a whole store file: written atomically, never torn.
    void checkPrefsFile() {
        std::error_code ec;
        // A file that does not exist passes. With the error code argument a failed lookup does not
        // throw either.
        if (!fs::exists(checkPrefsFile_, ec)) return;
        std::ifstream in(checkPrefsFile_, std::ios::binary);
        // The extra parentheses keep the compiler from reading this line as a function
        // declaration.
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const Json parsed = Json::parse(text, nullptr, false);
        // "ints" and "floats" may be absent, but if present each must be an object; the version
        // must be 1.
        if (parsed.is_discarded() || !parsed.is_object() || parsed.value("version", 0) != 1 ||
            (parsed.contains("ints") && !parsed["ints"].is_object()) || (parsed.contains("floats") && !parsed["floats"].is_object()))
            throw Broken("prefs.json is not a valid store file: " + text.substr(0, 200));
    }

    // Held by reference, so the Game must outlive the Player; runSoak declares it outside the try
    // block.
    Game& game_;
    std::mt19937_64 random_;
    // Indexed by quest, then level. An entry without a value is a level with no texts, which
    // solveLevel leaves alone.
    std::vector<std::vector<std::optional<LevelTexts>>> levels_;
    fs::path checkPrefsFile_;
};

// A size or time with one decimal, as the report prints it.
std::string megabytes(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

} // namespace

SoakResult runSoak(const SoakOptions& options, std::ostream& report) {
    SoakResult result;
    std::signal(SIGPIPE, SIG_IGN); // a dead game shows as a failed write, not a killed soak
    // Each soak starts from a fresh data directory.
    std::error_code ec;
    fs::remove_all(options.work / "data", ec);
    fs::create_directories(options.work / "data", ec);
    const auto start = std::chrono::steady_clock::now();
    const auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
    // Declared outside the try block so the handler can still list the last requests. It stays
    // empty when the start itself fails, hence the test there.
    std::optional<Game> game;
    try {
        game.emplace(options, options.work / "data");
        Player player(*game, options);
        // Makes sure the game answers before its memory is measured for the first time.
        game->ok({{"cmd", "step"}});
        // Refers into result, so figures taken before a failure still reach the caller.
        SoakMemory& memory = result.memory;
        memory.startMb = game->residentMb();
        // Half the run, but at most 60 s: a 30 s soak settles at 15 s and a ten-minute one at 60
        // s.
        memory.settledAtSeconds = std::min(60.0, options.seconds / 2);
        bool settled = false;
        double nextReport = 60;
        // A step limit of 0 means that only time bounds the run. The clock is read between steps,
        // so a step under way is finished first.
        while (elapsed() < options.seconds && (options.steps == 0 || result.steps < options.steps)) {
            player.step();
            ++result.steps;
            // checkEvery is a divisor here and must not be 0.
            if (result.steps % options.checkEvery == 0) {
                player.check();
                ++result.checks;
            }
            if (!settled && elapsed() >= memory.settledAtSeconds) {
                memory.settledMb = game->residentMb();
                settled = true;
            }
            if (elapsed() >= nextReport) {
                report << "soak: " << result.steps << " steps, " << result.checks << " checks, " << static_cast<long long>(elapsed())
                       << " s, " << megabytes(game->residentMb()) << " MiB resident" << std::endl;
                nextReport += 60;
            }
        }
        // Covers the steps since the last regular check: 105 steps checked every 10 make 10 checks
        // and this one.
        player.check();
        ++result.checks;
        // Must be read before quit, because the /proc entry goes away with the process.
        memory.endMb = game->residentMb();
        if (!settled) memory.settledMb = memory.startMb; // a soak bounded by steps that ended early
        report << "soak: resident memory " << megabytes(memory.startMb) << " MiB at the start, " << megabytes(memory.settledMb)
               << " MiB after " << megabytes(memory.settledAtSeconds) << " s, " << megabytes(memory.endMb) << " MiB at the end"
               << std::endl;
        // Counted from the settled figure, so memory taken while starting up is not growth.
        // Settled at 200 and ending at 260 makes 60, which a limit of 50 refuses; a limit of 0 or
        // less turns the test off.
        const double growth = memory.endMb - memory.settledMb;
        if (options.maxGrowthMb > 0 && growth > options.maxGrowthMb)
            throw Broken("the game's resident memory grew by " + megabytes(growth) + " MiB after settling, more than the " +
                         megabytes(options.maxGrowthMb) + " MiB allowed");
        std::string why;
        if (!game->quit(why)) throw Broken(why);
        // Set last, so a run passes only if the game also exits with status 0.
        result.passed = true;
    } catch (const std::exception& e) {
        // Takes every standard exception, so an unexpected JSON type in an answer also counts as a
        // failure of the soak.
        result.failure = e.what();
        if (game) {
            report << "soak: the last requests:\n";
            for (const std::string& r : game->recent()) report << "  " << r << "\n";
        }
    }
    return result;
}

} // namespace tessavel::soak
