#pragma once
// Tests that need a real window: without a display the test runs itself again (the one test,
// by its gtest filter) under an Xvfb of its own, on a display number no other server holds
// (see startXvfb). The child's result becomes the parent's.
//
//   const Display d = displayOrRerun("Suite.Name", "MY_TEST_UNDER_XVFB");
//   if (d == Display::Missing) GTEST_SKIP() << "no display and no Xvfb";
//   if (d == Display::RanUnderXvfb) return;

#include "tests/support/XvfbServer.h"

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
    const bool passed = runUnder(display, testName, childFlag);
    kill(xvfb, SIGTERM);
    waitpid(xvfb, nullptr, 0);
    if (!passed) ADD_FAILURE() << "the run under Xvfb " << display << " failed";
    return Display::RanUnderXvfb;
}

} // namespace tessavel::test
