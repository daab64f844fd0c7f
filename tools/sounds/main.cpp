// tessavel-sounds [--ogg] OUTDIR: renders every sound effect and music loop of the game into
// OUTDIR and prints what it wrote. With --ogg the effects are Ogg Vorbis too (for the web page).

#include "tools/sounds/SoundCatalogue.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>

int main(int argc, char** argv) {
    const bool allOgg = argc == 3 && std::strcmp(argv[1], "--ogg") == 0;
    if (argc != 2 + (allOgg ? 1 : 0)) {
        std::fprintf(stderr, "usage: tessavel-sounds [--ogg] OUTDIR\n");
        return 2;
    }
    try {
        auto started = std::chrono::steady_clock::now();
        auto written = tessavel::sounds::writeSounds(argv[argc - 1], allOgg);
        double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        for (const auto& w : written) {
            std::printf("%-16s %6.3f s  %s  peak %6.2f dBFS  %8zu bytes\n", w.fileName.c_str(), w.seconds,
                        w.channels == 1 ? "mono  " : "stereo", w.peakDb, w.bytes);
        }
        std::printf("tessavel-sounds: %zu sounds in %.2f s\n", written.size(), elapsed);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tessavel-sounds: %s\n", e.what());
        return 1;
    }
    return 0;
}
