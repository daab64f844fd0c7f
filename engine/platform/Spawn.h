#pragma once
// Starting a desktop helper program (xdg-open, a share command) without a shell: the
// arguments go to the program exactly as given, so text from data can never become a
// command. Its standard input and output are /dev/null (its chatter stays off the drive
// protocol's output); it is reaped off the main thread, so it may run as long as it likes
// and leaves no zombie.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace tessavel {

// How a helper ended: its exit status, or 128 + the signal that ended it.
using OnHelperExit = std::function<void(int status)>;

// Runs argv[0] (looked up on PATH) with argv. Returns 0, or the errno of the failed spawn.
// `onExit`, when given, is called once the helper has ended, on the reaping thread (not
// the main one); it is not called when the helper's end cannot be learnt.
int spawnDetached(const std::vector<std::string>& argv, OnHelperExit onExit = {});

// How a helper ended and what it wrote to its standard output.
using OnHelperOutput = std::function<void(int status, std::string output)>;

// Like spawnDetached, but the helper's standard output is read (its first `maxOutput` bytes
// kept, the rest read and dropped) and handed to `onExit` with its status, on the reaping
// thread. `pid`, when given, is set to the helper's process id (to end it early).
int spawnReading(const std::vector<std::string>& argv, std::size_t maxOutput, OnHelperOutput onExit, pid_t* pid = nullptr);

} // namespace tessavel
