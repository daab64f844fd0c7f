// The start-up anchor as a program of its own: the blank window's first frame
// (BlankWindowFrame.h), writing one line when the frame is shown, as the game answers its
// first step.
//
//   frames_anchor_blank FONT.ttf [--hold]
//
// With --hold it keeps the window until its standard input ends, so its resident memory
// can be read while the frame is up.

#include "bench/frames/anchors/BlankWindowFrame.h"

#include <cstdio>
#include <cstring>

namespace {
bool g_hold = false;
}

int main(int argc, char** argv) {
    g_hold = argc > 2 && std::strcmp(argv[2], "--hold") == 0;
    return blankWindowFirstFrame(argc > 1 ? argv[1] : nullptr, [] {
        std::puts("{\"ok\":true}");
        std::fflush(stdout);
        if (g_hold)
            while (std::getchar() != EOF) {
            }
    });
}
