#pragma once
// A chooser of files that the system shows the player (the browser's file picker in the web
// page). The file chosen arrives later, in a frame of its own, through DroppedFiles as a
// copy made for the game (DroppedFiles::pushCopy), so the game handles it exactly as a file
// dropped on the window. Platforms without such a chooser attach none: the game then says
// how else files come in.
//
// Attached to the engine as a service, by the platform that has one.

#include <cstddef>
#include <string>
#include <vector>

namespace tessavel {

class FilePicker {
public:
    virtual ~FilePicker() = default;

    // Shows the chooser for files of these media types ("image/png", ...); the player may
    // also cancel it, and then nothing arrives. A chosen file larger than `maxBytes` arrives
    // cut to maxBytes + 1 bytes, enough for the reader to refuse it as too large without
    // holding all of it. False when the chooser cannot be shown.
    virtual bool open(const std::vector<std::string>& mediaTypes, std::size_t maxBytes) = 0;
};

} // namespace tessavel
