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

// Starts Xvfb on a free display number, reported back through -displayfd once it is ready.
// Numbers start high and apart per process (a low one like :0 may be served by another
// sandbox's X server, whose clients would then reach it instead), and a number another
// server takes first is skipped. Returns its pid (0 on failure) and sets `display`.
inline pid_t startXvfb(std::string& display) {
    const int base = 200 + static_cast<int>(getpid() % 700);
    for (int attempt = 0; attempt < 40; ++attempt) {
        const int number = base + attempt * 7 % 700;
        if (displayTaken(number)) continue;
        int fds[2];
        if (pipe(fds) != 0) return 0;
        std::vector<std::string> args{"Xvfb", ":" + std::to_string(number), "-displayfd", std::to_string(fds[1]),
                                      "-screen", "0", "1280x1024x24", "-nolisten", "tcp"};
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
        if (n > 0) {
            display = ":" + std::string(ready, std::strcspn(ready, "\n"));
            return pid;
        }
        // It could not take that number (another server did meanwhile): try the next.
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
    return 0;
}

// Runs the named test again under an Xvfb of its own when there is no display; the child's
// result becomes this run's.
inline Display displayOrRerun(const std::string& testName, const char* childFlag) {
    if (std::getenv("DISPLAY")) return Display::Here;
    if (!onPath("Xvfb")) return Display::Missing;
    std::string display;
    const pid_t xvfb = startXvfb(display);
    if (!xvfb) {
        ADD_FAILURE() << "Xvfb did not start";
        return Display::RanUnderXvfb;
    }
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
    kill(xvfb, SIGTERM);
    waitpid(xvfb, nullptr, 0);
    EXPECT_TRUE(rc == 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the run under Xvfb " << display << " failed";
    return Display::RanUnderXvfb;
}

} // namespace tessavel::test
