#pragma once
// An Xvfb of a program's own, for the window tests and the window benchmarks: started on a
// display number no other server holds, reported ready through -displayfd. No gtest here, so
// benchmarks include it too.

#include <cerrno>
#include <cstdio>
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
inline pid_t startXvfb(std::string& display) {
    const int base = 200 + static_cast<int>(getpid() % 700);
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
        // The server writes its number and then, in a second write, the newline: the pipe
        // stays open until that has come too, or the server's second write fails and it
        // exits with "Cannot write display number" while its clients start.
        char ready[16] = {};
        std::size_t n = 0;
        while (rc == 0 && n < sizeof ready - 1 && !std::memchr(ready, '\n', n)) {
            const ssize_t got = read(fds[0], ready + n, sizeof ready - 1 - n);
            if (got > 0) n += static_cast<std::size_t>(got);
            else if (got == 0 || errno != EINTR) break;
        }
        close(fds[0]);
        if (rc != 0) return 0;
        if (std::memchr(ready, '\n', n) && servesAbstractSocket(pid, number)) {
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

} // namespace tessavel::test
