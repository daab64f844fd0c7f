// The start-up anchor as a program of its own: the blank window's first frame
// (BlankWindowFrame.h), writing one line when the frame is shown, as the game answers its
// first step.
//
//   frames_anchor_blank FONT.ttf

#include "bench/frames/anchors/BlankWindowFrame.h"

#include <cstdio>

int main(int argc, char** argv) {
    return blankWindowFirstFrame(argc > 1 ? argv[1] : nullptr, [] {
        std::puts("{\"ok\":true}");
        std::fflush(stdout);
    });
}
