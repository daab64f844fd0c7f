#pragma once
// The art tool's own random generator. Pictures must come out byte for byte the same on
// every machine and standard library, so this is a fixed algorithm (splitmix64) with its own
// conversions to ranges, rather than std's distributions, whose results are not specified.

#include <cstdint>
#include <vector>

namespace tessavel::art {

class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}

    // A generator for one purpose of one picture: the same (quest, level, purpose) always
    // gives the same sequence, and different purposes do not disturb each other.
    static Random forPicture(int quest, int level, std::uint64_t purpose) {
        return Random(0x7e55a7e1ULL ^ (static_cast<std::uint64_t>(quest) << 40) ^
                      (static_cast<std::uint64_t>(level) << 20) ^ (purpose * 0x9e3779b97f4a7c15ULL));
    }

    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }

    // Uniform in [0, 1).
    double uniform() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }
    // Uniform in [lo, hi).
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    // Uniform integer in [lo, hi], both ends included.
    int integer(int lo, int hi) {
        return lo + static_cast<int>(next() % static_cast<std::uint64_t>(hi - lo + 1));
    }
    bool chance(double p) { return uniform() < p; }

    template <typename T>
    const T& pick(const std::vector<T>& items) {
        return items[static_cast<std::size_t>(integer(0, static_cast<int>(items.size()) - 1))];
    }

private:
    std::uint64_t state_;
};

} // namespace tessavel::art
