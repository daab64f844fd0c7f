#pragma once
// Runs the game as a child process in drive mode and talks to it line by line, as a
// script would: send a JSON request, read its one-line JSON answer.

#include <nlohmann/json.hpp>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace tessavel::test {

class DriveClient {
public:
    explicit DriveClient(const std::vector<std::string>& args) {
        int toChild[2], fromChild[2];
        if (pipe(toChild) != 0 || pipe(fromChild) != 0) throw std::runtime_error("pipe failed");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
        posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
        posix_spawn_file_actions_addclose(&actions, toChild[1]);
        posix_spawn_file_actions_addclose(&actions, fromChild[0]);
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0)
            throw std::runtime_error("could not start " + args[0]);
        posix_spawn_file_actions_destroy(&actions);
        close(toChild[0]);
        close(fromChild[1]);
        in_ = fdopen(toChild[1], "w");
        out_ = fdopen(fromChild[0], "r");
    }
    ~DriveClient() {
        if (in_) fclose(in_);
        if (out_) fclose(out_);
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    DriveClient(const DriveClient&) = delete;
    DriveClient& operator=(const DriveClient&) = delete;

    // Sends one request and returns its answer (throws when the game has gone).
    nlohmann::json send(const nlohmann::json& request) {
        std::string line = request.dump() + "\n";
        if (fputs(line.c_str(), in_) < 0 || fflush(in_) != 0) throw std::runtime_error("the game stopped reading");
        std::string answer;
        for (int c; (c = fgetc(out_)) != EOF && c != '\n';) answer.push_back(static_cast<char>(c));
        if (answer.empty()) throw std::runtime_error("the game gave no answer to " + request.dump());
        return nlohmann::json::parse(answer);
    }
    // Sends a request that must succeed; returns its answer.
    nlohmann::json ok(const nlohmann::json& request) {
        nlohmann::json a = send(request);
        if (!a.value("ok", false)) throw std::runtime_error(request.dump() + " failed: " + a.dump());
        return a;
    }
    // Closes the game's input and waits for its exit status.
    int finish() {
        if (in_) fclose(in_);
        in_ = nullptr;
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid_ = -1;
    FILE* in_ = nullptr;
    FILE* out_ = nullptr;
};

} // namespace tessavel::test
