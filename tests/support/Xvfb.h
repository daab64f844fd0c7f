#pragma once
// Tests that need a real window: without a display the test runs itself again (the one test,
// by its gtest filter) under an Xvfb of its own, on a display number no other server holds
// (see startXvfb). The child's result becomes the parent's.
//
//   const Display d = displayOrRerun("Suite.Name", "MY_TEST_UNDER_XVFB");
//   if (d == Display::Missing) GTEST_SKIP() << "no display and no Xvfb";
//   if (d == Display::RanUnderXvfb) return;

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace tessavel::test {

inline bool onPath(const char* program) {
    const char* path = std::getenv("PATH");
    std::string all = path ? path : "";
    std::size_t start = 0;
    while (start <= all.size()) {
        std::size_t end = all.find(':', start);
        if (end == std::string::npos) end = all.size();
        if (access((std::filesystem::path(all.substr(start, end - start)) / program).c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

enum class Display { Here, RanUnderXvfb, Missing };

// Whether an X server already listens for display `number` on this machine's abstract
// socket, which sandboxes sharing the network can see while their lock files are hidden.
inline bool displayTaken(int number) {
    FILE* f = std::fopen("/proc/net/unix", "r");
    if (!f) return false;
    const std::string name = "@/tmp/.X11-unix/X" + std::to_string(number);
    char line[512];
    bool taken = false;
    while (!taken && std::fgets(line, sizeof line, f)) {
        std::string l(line);
        while (!l.empty() && (l.back() == '\n' || l.back() == ' ')) l.pop_back();
        taken = l.size() >= name.size() && l.compare(l.size() - name.size(), name.size(), name) == 0;
    }
    std::fclose(f);
    return taken;
}

// Whether the X server `pid` holds display `number`'s abstract socket, or nobody does (then
// clients fall back to its socket file). Another sandbox's server can bind that name between
// `displayTaken` and our server's start; our clients would then reach that server instead.
inline bool servesAbstractSocket(pid_t pid, int number) {
    FILE* f = std::fopen("/proc/net/unix", "r");
    if (!f) return true;
    const std::string name = "@/tmp/.X11-unix/X" + std::to_string(number);
    std::vector<std::string> inodes;
    char line[512];
    while (std::fgets(line, sizeof line, f)) {
        std::string l(line);
        while (!l.empty() && (l.back() == '\n' || l.back() == ' ')) l.pop_back();
        if (l.size() < name.size() || l.compare(l.size() - name.size(), name.size(), name) != 0) continue;
        // Num RefCount Protocol Flags Type St Inode Path
        char inode[32] = {};
        if (std::sscanf(line, "%*s %*s %*s %*s %*s %*s %31s", inode) == 1) inodes.emplace_back(inode);
    }
    std::fclose(f);
    if (inodes.empty()) return true;
    std::error_code ec;
    for (const auto& fd : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd", ec)) {
        const std::string target = std::filesystem::read_symlink(fd.path(), ec).string();
        for (const std::string& inode : inodes) {
            if (target == "socket:[" + inode + "]") return true;
        }
    }
    return false;
}

// Starts Xvfb on a free display number, reported back through -displayfd once it is ready.
// Numbers start high and apart per process (a low one like :0 may be served by another
// sandbox's X server, whose clients would then reach it instead), and a number another
// server takes first is skipped. Returns its pid (0 on failure) and sets `display`.
// `shift` moves the whole range, so a second try never lands on the number that failed.
inline pid_t startXvfb(std::string& display, int shift = 0) {
    const int base = 200 + static_cast<int>((getpid() + shift) % 700);
    for (int attempt = 0; attempt < 40; ++attempt) {
        const int number = base + attempt * 7 % 700;
        if (displayTaken(number)) continue;
        int fds[2];
        if (pipe(fds) != 0) return 0;
        std::vector<std::string> args{"Xvfb", ":" + std::to_string(number), "-displayfd", std::to_string(fds[1]),
                                      "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset"};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        const int rc = posix_spawnp(&pid, "Xvfb", &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        char ready[16] = {};
        const ssize_t n = rc == 0 ? read(fds[0], ready, sizeof ready - 1) : -1;
        close(fds[0]);
        if (rc != 0) return 0;
        if (n > 0 && servesAbstractSocket(pid, number)) {
            display = ":" + std::string(ready, std::strcspn(ready, "\n"));
            return pid;
        }
        // It could not take that number, or not all of it (another server did meanwhile):
        // try the next.
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
    return 0;
}

// Runs the named test once under the Xvfb on `display`; true when it passed.
inline bool runUnder(const std::string& display, const std::string& testName, const char* childFlag) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.push_back("DISPLAY=" + display);
    env.push_back(std::string(childFlag) + "=1");
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string filter = "--gtest_filter=" + testName;
    char* argv[] = {self.data(), filter.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, 2, 1); // the child's report goes with this run's errors
    pid_t child = 0;
    const int rc = posix_spawn(&child, self.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (rc == 0) waitpid(child, &status, 0);
    return rc == 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Runs the named test again under an Xvfb of its own when there is no display; the child's
// result becomes this run's. A failed run is tried once more on a fresh Xvfb: on a machine
// shared with other X servers a client now and then reaches a server that is not the test's
// (seen as a GL renderer and a window class that reads empty), which says nothing about the
// game. A fault of the game fails both runs.
inline Display displayOrRerun(const std::string& testName, const char* childFlag) {
    if (std::getenv("DISPLAY")) return Display::Here;
    if (!onPath("Xvfb")) return Display::Missing;
    std::string tried;
    for (int run = 0; run < 2; ++run) {
        std::string display;
        const pid_t xvfb = startXvfb(display, run * 350);
        if (!xvfb) {
            ADD_FAILURE() << "Xvfb did not start";
            return Display::RanUnderXvfb;
        }
        const bool passed = runUnder(display, testName, childFlag);
        kill(xvfb, SIGTERM);
        waitpid(xvfb, nullptr, 0);
        if (passed) return Display::RanUnderXvfb;
        tried += (tried.empty() ? "" : ", ") + display;
        if (run == 0) std::fprintf(stderr, "the run under Xvfb %s failed; trying once more on a fresh one\n", display.c_str());
    }
    ADD_FAILURE() << "the runs under Xvfb " << tried << " failed";
    return Display::RanUnderXvfb;
}

} // namespace tessavel::test
