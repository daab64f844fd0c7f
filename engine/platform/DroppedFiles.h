#pragma once
// Files the player hands to the game from outside: dropped on the window (SDL's drop event),
// named with `--import FILE`, dropped through the drive protocol's {"cmd":"drop"}, or chosen
// in a system's file chooser (FilePicker). The backend queues them as they come; the game
// takes them at a frame's beginning and decides what they are.
//
// A chooser may hand over a copy made only for the game (the browser's picked file, written
// into the page's memory): such a copy is removed at the end of the frame that took it, so
// it never outlives its import.
//
// Attached to the engine as a service, and as a system for the copies' removal.

#include "engine/core/Engine.h"

#include <cstdint>
#include <filesystem>
#include <utility>
#include <vector>

namespace tessavel {

class DroppedFiles : public EngineSystem {
public:
    void push(std::filesystem::path file) { pending_.push_back(std::move(file)); }
    // A copy that is the game's to remove once it has been taken.
    void pushCopy(std::filesystem::path file) {
        copies_.push_back(file);
        push(std::move(file));
    }
    // The files queued since the last call, in the order they came.
    std::vector<std::filesystem::path> take() { return std::exchange(pending_, {}); }
    // Whether files wait to be taken, and how large they are together (those that cannot be
    // read count as empty).
    bool hasPending() const { return !pending_.empty(); }
    std::uintmax_t pendingBytes() const;

    // Removes the copies taken by now; a copy still queued stays.
    void endFrame(Engine&) override;

private:
    std::vector<std::filesystem::path> pending_;
    std::vector<std::filesystem::path> copies_;
};

} // namespace tessavel
