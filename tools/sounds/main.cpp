// tessavel-sounds OUTDIR: renders every sound effect and music loop of the game into OUTDIR and
// prints what it wrote.

#include "tools/sounds/SoundCatalogue.h"

#include <chrono>
#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: tessavel-sounds OUTDIR\n");
        return 2;
    }
    try {
        auto started = std::chrono::steady_clock::now();
        auto written = tessavel::sounds::writeSounds(argv[1]);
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
