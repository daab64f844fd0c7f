#pragma once
// The soak: plays a headless game through the drive protocol with random moves for a
// bounded time or number of steps, from one seed, and checks the game as it goes. After
// every step the game must answer; every few steps no board cell may be "Full" without a
// piece or a hurdle on it, the hint balance must not be below zero, and prefs.json (when
// there is one) must be a valid store file. The moves are taps, clicks on buttons, drags
// aimed at board cells and random ones, the back key, scene loads, waits, hints, ends of
// ad videos and whole solves of the level on screen.
//
// The same seed against the same build plays the same steps: a failure names its seed and
// step, and the requests sent so far are kept (one per line) so that they can be piped
// into the game to replay it.
//
// The game's resident memory is read at the start, once it has settled (after the first
// minute, or half of a shorter soak), and at the end: a soak whose game grew by more than
// `maxGrowthMb` after settling fails, as a game that leaks would run out of memory in a
// long session.

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>

namespace tessavel::soak {

struct SoakOptions {
    std::filesystem::path game;    // the tessavel executable
    std::filesystem::path assets;  // its assets folder (data.json gives the whole solves)
    std::filesystem::path work;    // scratch folder: data directory (emptied first), game log, request trace
    std::uint64_t seed = 1;
    double seconds = 60;           // wall-clock bound
    long long steps = 0;           // step bound; 0 for none
    int checkEvery = 10;           // invariants every this many steps
    double maxGrowthMb = 0;        // resident growth allowed after settling; 0 for no bound
};

// The game's resident memory in MiB at three moments of the soak (0 when unknown).
struct SoakMemory {
    double startMb = 0;
    double settledMb = 0;
    double endMb = 0;
    double settledAtSeconds = 0;
};

struct SoakResult {
    bool passed = false;
    long long steps = 0;
    long long checks = 0;
    std::string failure; // what went wrong, when it did
    SoakMemory memory;
};

// Runs one soak, writing progress lines to `report`.
SoakResult runSoak(const SoakOptions& options, std::ostream& report);

} // namespace tessavel::soak
