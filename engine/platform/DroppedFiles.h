#pragma once
// Files the player hands to the game from outside: dropped on the window (SDL's drop event),
// named with `--import FILE`, or dropped through the drive protocol's {"cmd":"drop"}. The
// backend queues them as they come; the game takes them at a frame's beginning and decides
// what they are. A browser's file picker hands its file the same way.
//
// Attached to the engine as a service.

#include <filesystem>
#include <utility>
#include <vector>

namespace tessavel {

class DroppedFiles {
public:
    void push(std::filesystem::path file) { pending_.push_back(std::move(file)); }
    // The files queued since the last call, in the order they came.
    std::vector<std::filesystem::path> take() { return std::exchange(pending_, {}); }

private:
    std::vector<std::filesystem::path> pending_;
};

} // namespace tessavel
