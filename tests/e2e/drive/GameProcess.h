#pragma once
// Runs build/tessavel as a child process: its standard input and output through pipes,
// its standard error into a file. Every read has a deadline, so a game that stops
// answering fails the test instead of hanging it.

#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace tessavel::test {

inline std::filesystem::path gameExecutable() { return std::filesystem::path(TESSAVEL_BUILD_DIR) / "tessavel"; }

class GameProcess {
public:
    // Starts the game with these arguments (after the program name); `stderrFile` takes its log.
    // `environment` changes this process's environment for the game: "NAME=VALUE" sets a
    // variable, a bare "NAME" removes it.
    GameProcess(const std::vector<std::string>& args, const std::filesystem::path& stderrFile,
                const std::vector<std::string>& environment = {})
        : stderrFile_(stderrFile) {
        ::signal(SIGPIPE, SIG_IGN); // a game that has exited makes writes fail, not kill the test
        int toChild[2], fromChild[2];
        if (pipe2(toChild, O_CLOEXEC) != 0 || pipe2(fromChild, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
        posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
        posix_spawn_file_actions_addopen(&actions, 2, stderrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        std::string program = gameExecutable().string();
        std::vector<std::string> all{program};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            const std::string entry = *e;
            const std::string name = entry.substr(0, entry.find('='));
            bool changed = false;
            for (const std::string& change : environment) changed = changed || change.substr(0, change.find('=')) == name;
            if (!changed) env.push_back(entry);
        }
        for (const std::string& change : environment)
            if (change.find('=') != std::string::npos) env.push_back(change);
        std::vector<char*> envp;
        for (std::string& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        int rc = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        close(toChild[0]);
        close(fromChild[1]);
        toChild_ = toChild[1];
        fromChild_ = fromChild[0];
        if (rc != 0) throw std::runtime_error("could not start " + program);
    }
    ~GameProcess() {
        closeInput();
        if (fromChild_ >= 0) close(fromChild_);
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    void writeLine(const std::string& line) {
        std::string data = line + "\n";
        if (write(toChild_, data.data(), data.size()) != static_cast<ssize_t>(data.size()))
            throw std::runtime_error("the game stopped reading");
    }
    // The next line of standard output; throws when none comes within the deadline.
    std::string readLine(std::chrono::seconds deadline = std::chrono::seconds(30)) {
        auto until = std::chrono::steady_clock::now() + deadline;
        for (;;) {
            if (auto nl = buffer_.find('\n'); nl != std::string::npos) {
                std::string line = buffer_.substr(0, nl);
                buffer_.erase(0, nl + 1);
                return line;
            }
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
            if (left.count() <= 0) throw std::runtime_error("no answer in time; the game's log:\n" + log());
            pollfd p{fromChild_, POLLIN, 0};
            if (poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
            char chunk[4096];
            ssize_t n = read(fromChild_, chunk, sizeof chunk);
            if (n <= 0) throw std::runtime_error("the game closed its output; its log:\n" + log());
            buffer_.append(chunk, static_cast<std::size_t>(n));
        }
    }
    nlohmann::json send(const nlohmann::json& request) {
        writeLine(request.dump());
        return nlohmann::json::parse(readLine());
    }
    void closeInput() {
        if (toChild_ >= 0) close(toChild_);
        toChild_ = -1;
    }
    void signal(int sig) { kill(pid_, sig); }
    pid_t pid() const { return pid_; }
    // The exit status, or -1 when it was killed by a signal or did not exit within the deadline.
    int waitExit(std::chrono::seconds deadline = std::chrono::seconds(30)) {
        auto until = std::chrono::steady_clock::now() + deadline;
        while (std::chrono::steady_clock::now() < until) {
            int status = 0;
            pid_t r = waitpid(pid_, &status, WNOHANG);
            if (r == pid_) {
                pid_ = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return -1;
    }
    // Everything left on standard output once the game has exited.
    std::string restOfOutput() {
        std::string out = buffer_;
        char chunk[4096];
        for (ssize_t n; (n = read(fromChild_, chunk, sizeof chunk)) > 0;) out.append(chunk, static_cast<std::size_t>(n));
        buffer_.clear();
        return out;
    }
    std::string log() const {
        std::ifstream in(stderrFile_);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

private:
    std::filesystem::path stderrFile_;
    pid_t pid_ = -1;
    int toChild_ = -1;
    int fromChild_ = -1;
    std::string buffer_;
};

} // namespace tessavel::test
