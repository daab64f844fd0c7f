#include "engine/platform/Spawn.h"

#include <algorithm>
#include <cerrno>
#include <thread>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace tessavel {

namespace {

// Waits for the helper to end: its exit status, 128 + the signal that ended it, or -1 when
// its end cannot be learnt.
int reap(pid_t pid) {
    int status = 0;
    pid_t reaped = -1;
    while ((reaped = waitpid(pid, &status, 0)) < 0 && errno == EINTR) {
    }
    if (reaped != pid) return -1;
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

// Starts the helper with standard input from /dev/null and standard output to `outputFd`
// (/dev/null when it is -1).
int start(const std::vector<std::string>& args, int outputFd, pid_t& pid) {
    if (args.empty()) return EINVAL;
#ifdef __EMSCRIPTEN__
    // A web page starts no programs; its platform services go through the browser instead.
    (void)outputFd;
    (void)pid;
    return ENOSYS;
#else
    std::vector<std::string> copies = args;
    std::vector<char*> argv;
    for (std::string& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (outputFd >= 0) posix_spawn_file_actions_adddup2(&actions, outputFd, 1);
    else posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    const int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return failed;
#endif
}

} // namespace

int spawnDetached(const std::vector<std::string>& args, OnHelperExit onExit) {
    pid_t pid = -1;
    if (const int failed = start(args, -1, pid)) return failed;
    std::thread([pid, onExit = std::move(onExit)] {
        const int status = reap(pid);
        if (status >= 0 && onExit) onExit(status);
    }).detach();
    return 0;
}

int spawnReading(const std::vector<std::string>& args, std::size_t maxOutput, OnHelperOutput onExit, pid_t* pidOut) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return errno;
    pid_t pid = -1;
    const int failed = start(args, fds[1], pid);
    close(fds[1]);
    if (failed) {
        close(fds[0]);
        return failed;
    }
    if (pidOut) *pidOut = pid;
    std::thread([pid, fd = fds[0], maxOutput, onExit = std::move(onExit)] {
        std::string output;
        char buffer[4096];
        for (;;) {
            const ssize_t got = read(fd, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) break;
            const std::size_t room = maxOutput - std::min(maxOutput, output.size());
            output.append(buffer, std::min(room, static_cast<std::size_t>(got)));
        }
        close(fd);
        const int status = reap(pid);
        if (status >= 0 && onExit) onExit(status, std::move(output));
    }).detach();
    return 0;
}

} // namespace tessavel
