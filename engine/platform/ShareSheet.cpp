#include "engine/platform/ShareSheet.h"

#include "engine/core/Log.h"
#include "engine/drive/PlatformRecord.h"
#include "engine/platform/Settings.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace tessavel {

bool ShareSheet::share(const ShareRequest& request) {
    if (record_) record_->shares.push_back({request.file, request.subject, request.text});
    Log::info("share sheet: " + request.file + " (subject \"" + request.subject + "\")");
    return present(request);
}

std::string DesktopShareSheet::configuredCommand(const Settings* settings) {
    if (const char* env = std::getenv("TESSAVEL_SHARE_COMMAND"); env && *env) return env;
    return settings ? settings->get("shareCommand") : std::string();
}

bool DesktopShareSheet::present(const ShareRequest& request) {
    // No command is the default: the request is logged and recorded, and that is all.
    if (command_.empty()) return true;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The command's own chatter stays off the drive protocol's standard output.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    std::string program = command_;
    std::string file = request.file;
    char* argv[] = {program.data(), file.data(), nullptr};
    pid_t pid = -1;
    const int failed = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) {
        Log::error("share sheet: could not run \"" + command_ + "\": " + std::strerror(failed));
        return false;
    }
    // The command may stay open as long as its window does; reap it off the main thread.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

} // namespace tessavel
