#pragma once
// Interleaved floating-point audio at the game's one sample rate: what every generator renders
// into and every file writer reads. Samples are nominally within [-1, 1]; each asset is normalised
// to its target peak before it is written.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tessavel::sounds {

inline constexpr int kSampleRate = 44100;

struct AudioBuffer {
    int channels = 1;
    std::vector<float> samples;

    AudioBuffer() = default;
    AudioBuffer(int channelCount, std::size_t frameCount)
        : channels(channelCount), samples(frameCount * static_cast<std::size_t>(channelCount), 0.0f) {}

    std::size_t frames() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
    double seconds() const { return static_cast<double>(frames()) / kSampleRate; }
    float& at(std::size_t frame, int channel) { return samples[frame * static_cast<std::size_t>(channels) + static_cast<std::size_t>(channel)]; }
    float at(std::size_t frame, int channel) const { return samples[frame * static_cast<std::size_t>(channels) + static_cast<std::size_t>(channel)]; }
};

inline std::int64_t secondsToFrames(double seconds) { return static_cast<std::int64_t>(seconds * kSampleRate + 0.5); }

} // namespace tessavel::sounds
