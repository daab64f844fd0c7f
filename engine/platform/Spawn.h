#pragma once
// Starting a desktop helper program (xdg-open, a share command) without a shell: the
// arguments go to the program exactly as given, so text from data can never become a
// command. Its standard input and output are /dev/null (its chatter stays off the drive
// protocol's output); it is reaped off the main thread, so it may run as long as it likes
// and leaves no zombie.

#include <functional>
#include <string>
#include <vector>

namespace tessavel {

// How a helper ended: its exit status, or 128 + the signal that ended it.
using OnHelperExit = std::function<void(int status)>;

// Runs argv[0] (looked up on PATH) with argv. Returns 0, or the errno of the failed spawn.
// `onExit`, when given, is called once the helper has ended, on the reaping thread (not
// the main one); it is not called when the helper's end cannot be learnt.
int spawnDetached(const std::vector<std::string>& argv, OnHelperExit onExit = {});

} // namespace tessavel
