/*
 * Expands one seed into four state words and derives the integer and float draws from the same
 * 64-bit stream. The order and number of draws therefore decide what a seed replays.
 */
#include "engine/core/Random.h"

namespace tessavel {

namespace {
std::uint64_t splitmix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}
std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
} // namespace

void Random::setSeed(std::uint64_t seed) {
    // splitmix advances seed by reference, so the four words differ and the state cannot be all
    // zero, where xoshiro would stay stuck.
    for (auto& s : state_) s = splitmix(seed);
}

// xoshiro256** : small, fast and well distributed.
std::uint64_t Random::next() {
    const std::uint64_t result = rotl(state_[1] * 5, 7) * 9;
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = rotl(state_[3], 45);
    return result;
}

int Random::range(int lo, int hiExclusive) {
    // An empty range uses up no draw.
    if (hiExclusive <= lo) return lo;
    // Widened first because hiExclusive - lo can overflow an int.
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hiExclusive) - lo);
    // Rejection keeps the draw uniform for spans that do not divide 2^64.
    std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t r;
    do r = next(); while (r >= limit);
    return static_cast<int>(lo + static_cast<std::int64_t>(r % span));
}

// The top 24 bits fit a float exactly, so the largest result is 1 - 2^-24, below 1.
float Random::value() { return static_cast<float>(next() >> 40) / static_cast<float>(1ULL << 24); }

float Random::range(float lo, float hi) { return lo + (hi - lo) * value(); }

} // namespace tessavel
