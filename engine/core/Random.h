#pragma once
// The one seeded random generator that serves every draw of the game.
// Distributions are written here rather than taken from <random>, whose results differ
// between standard library versions, so a seed replays the same game everywhere.

#include <cstdint>

namespace tessavel {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) { setSeed(seed); }
    void setSeed(std::uint64_t seed);
    std::uint64_t next(); // 64 random bits
    // Uniform integer in [lo, hiExclusive); lo when the range is empty.
    int range(int lo, int hiExclusive);
    // Uniform float in [lo, hi).
    float range(float lo, float hi);
    float value(); // uniform in [0, 1)

private:
    std::uint64_t state_[4]{};
};

} // namespace tessavel
