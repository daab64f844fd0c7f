#pragma once
// Starting a desktop helper program (xdg-open, a share command) without a shell: the
// arguments go to the program exactly as given, so text from data can never become a
// command. Its standard input and output are /dev/null (its chatter stays off the drive
// protocol's output); it is reaped off the main thread, so it may run as long as it likes
// and leaves no zombie.

#include <string>
#include <vector>

namespace tessavel {

// Runs argv[0] (looked up on PATH) with argv. Returns 0, or the errno of the failed spawn.
int spawnDetached(const std::vector<std::string>& argv);

} // namespace tessavel
