#pragma once
// Tests that need a real window: without a display the test runs itself again (the one test,
// by its gtest filter) under an Xvfb of its own, started with -displayfd so that windowed
// tests running at the same time never race for a display number. The child's result
// becomes the parent's.
//
//   const Display d = displayOrRerun("Suite.Name", "MY_TEST_UNDER_XVFB");
//   if (d == Display::Missing) GTEST_SKIP() << "no display and no Xvfb";
//   if (d == Display::RanUnderXvfb) return;

#include <gtest/gtest.h>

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

// Starts Xvfb on a display number it picks itself (-displayfd), so tests that do this at the
// same time never race for one. Returns its pid (0 on failure) and sets `display`.
inline pid_t startXvfb(std::string& display) {
    int fds[2];
    if (pipe(fds) != 0) return 0;
    std::vector<std::string> args{"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"};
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
    char number[16] = {};
    const ssize_t n = rc == 0 ? read(fds[0], number, sizeof number - 1) : -1;
    close(fds[0]);
    if (rc != 0) return 0;
    if (n <= 0) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        return 0;
    }
    display = ":" + std::string(number, std::strcspn(number, "\n"));
    return pid;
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
