#include "engine/platform/Spawn.h"

#include <cerrno>
#include <thread>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace tessavel {

int spawnDetached(const std::vector<std::string>& args, OnHelperExit onExit) {
    if (args.empty()) return EINVAL;
#ifdef __EMSCRIPTEN__
    // A web page starts no programs; its platform services go through the browser instead.
    return ENOSYS;
#endif
    std::vector<std::string> copies = args;
    std::vector<char*> argv;
    for (std::string& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) return failed;
    std::thread([pid, onExit = std::move(onExit)] {
        int status = 0;
        pid_t reaped = -1;
        while ((reaped = waitpid(pid, &status, 0)) < 0 && errno == EINTR) {
        }
        if (reaped != pid || !onExit) return;
        if (WIFEXITED(status)) onExit(WEXITSTATUS(status));
        else if (WIFSIGNALED(status)) onExit(128 + WTERMSIG(status));
    }).detach();
    return 0;
}

} // namespace tessavel
