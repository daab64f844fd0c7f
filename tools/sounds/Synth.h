#pragma once
// Building blocks shared by the sound effects and the music: a seeded random generator, wavetable
// oscillators, envelopes, a voice mixer that can wrap a voice's tail around a loop, a reverb, and
// peak measurement and normalisation. Everything is deterministic: no clock, no global state that
// changes between runs.

#include "tools/sounds/AudioBuffer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace tessavel::sounds {

// SplitMix64: small, fast and the same on every platform, unlike the standard distributions.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next();
    // Uniform in [0, 1).
    double uniform() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }
    // Uniform in [-1, 1).
    float bipolar() { return static_cast<float>(uniform() * 2.0 - 1.0); }

private:
    std::uint64_t state_;
};

double midiToHz(double midi);
double dbToGain(double db);
double gainToDb(double gain);

// One cycle of a periodic waveform, sampled finely enough that linear interpolation is exact to
// about -120 dB. Additive timbres are summed into a table once, so an oscillator costs one lookup
// per sample however many harmonics it has.
class Wavetable {
public:
    static constexpr int kSize = 4096;

    // Harmonic k+1 gets amplitude harmonics[k]; the result is scaled to a peak of 1.
    static Wavetable fromHarmonics(std::initializer_list<double> harmonics);
    static const Wavetable& sine();

    // Value at a phase given in cycles (any real number; only its fraction matters).
    float at(double cycles) const {
        double position = (cycles - std::floor(cycles)) * kSize;
        int index = static_cast<int>(position);
        float frac = static_cast<float>(position - index);
        return table_[index] + (table_[index + 1] - table_[index]) * frac;
    }

private:
    std::array<float, kSize + 1> table_{};
};

inline float sine(double cycles) { return Wavetable::sine().at(cycles); }

// A phase accumulator in cycles; double precision keeps minutes of phase exact.
struct Phasor {
    double phase = 0.0;
    double increment = 0.0;

    Phasor() = default;
    Phasor(double hz, double startPhase = 0.0) : phase(startPhase), increment(hz / kSampleRate) {}
    double advance() {
        double current = phase;
        phase += increment;
        if (phase >= 1.0) phase -= std::floor(phase);
        return current;
    }
};

// An exponential decay computed by one multiplication per sample: value() starts at 1 and falls
// by 1/e every `tau` seconds.
struct Decay {
    double value = 1.0;
    double factor = 1.0;

    Decay() = default;
    explicit Decay(double tau) : factor(std::exp(-1.0 / (tau * kSampleRate))) {}
    double next() {
        double current = value;
        value *= factor;
        return current;
    }
};

// Attack, decay to a sustain level, hold, release: the shape of a note's loudness. The attack is
// a raised cosine and the release a cubic fade that reaches exactly zero, so a note neither
// starts nor ends with a step.
struct Envelope {
    double attack = 0.01;  // seconds to full level
    double decay = 0.1;    // time constant of the fall to `sustain`; 0 for none
    double sustain = 1.0;
    double release = 0.2;  // seconds from the end of the hold to silence

    double length(double hold) const { return hold + release; }
};

// Plays an envelope for a note held `hold` seconds, one sample per next(), without a
// transcendental function per sample.
class EnvelopeRun {
public:
    EnvelopeRun(const Envelope& envelope, double hold);
    double next();

private:
    std::int64_t frame_ = 0;
    std::int64_t attackFrames_;
    std::int64_t holdFrames_;
    std::int64_t releaseFrames_;
    double sustain_;
    bool decays_;
    Decay decay_;
    double level_ = 0.0; // the level reached when the release starts
};

// Where a voice's frames go once they run past the end of the buffer.
enum class Tail {
    Drop, // a one-shot sound: the buffer is long enough for everything that matters
    Wrap, // a loop: the tail lands at the start, so the loop's last frame flows into its first
};

struct StereoFrame {
    float left = 0.0f;
    float right = 0.0f;
};

// Equal-power panning, worked out once per voice: -1 is left, 0 centre (both sides at 1/sqrt 2),
// 1 right.
struct Pan {
    float left;
    float right;

    explicit Pan(float position);
    StereoFrame operator()(float sample) const { return {sample * left, sample * right}; }
};

// Adds `length` frames of a voice into `out` from frame `start` (not negative) on. `next()` is
// called once per frame, in order, and returns a StereoFrame; mono buffers get the mean of both
// sides. The last 8 ms of the voice are faded out so that ending a voice at its length never
// leaves a step. With Tail::Wrap a voice longer than the buffer keeps wrapping, which is still
// exactly what an endless repetition of the loop would hold.
template <class Voice>
void mixVoice(AudioBuffer& out, std::int64_t start, std::int64_t length, Tail tail, Voice&& next) {
    const auto frames = static_cast<std::int64_t>(out.frames());
    if (frames == 0 || length <= 0 || start < 0) return;
    if (tail == Tail::Drop && start >= frames) return;
    const std::int64_t fade = std::min<std::int64_t>(secondsToFrames(0.008), length / 4 + 1);
    std::int64_t index = start % frames;
    for (std::int64_t i = 0; i < length; ++i) {
        StereoFrame f = next();
        std::int64_t left = length - i;
        if (left <= fade) {
            float x = static_cast<float>(left) / static_cast<float>(fade);
            f.left *= x * x;
            f.right *= x * x;
        }
        if (out.channels == 1) {
            out.samples[static_cast<std::size_t>(index)] += 0.5f * (f.left + f.right);
        } else {
            auto base = static_cast<std::size_t>(index) * static_cast<std::size_t>(out.channels);
            out.samples[base] += f.left;
            out.samples[base + 1] += f.right;
        }
        if (++index == frames) {
            if (tail == Tail::Drop) return;
            index = 0;
        }
    }
}

// A stereo Schroeder-Moorer reverb (eight damped combs, four allpasses per side), enough to give
// the dry voices a room.
struct ReverbSettings {
    double roomSize = 0.84; // comb feedback
    double damping = 0.25;  // high-frequency loss in the feedback
    double wet = 0.25;
    double dry = 1.0;
};

// Applies the reverb in place. With Tail::Wrap the buffer is treated as one period of an endless
// loop: first passes (at least four seconds' worth) only fill the reverb's memory, so the kept
// pass starts with the tail of the loop's own end ringing into its start. With Tail::Drop the reverb starts silent and its
// tail is cut at the end of the buffer (leave room for it).
void applyReverb(AudioBuffer& buffer, const ReverbSettings& settings, Tail tail);

// Largest absolute sample value.
float peak(const AudioBuffer& buffer);
// Scales the buffer so that its peak is `peakDb` dBFS; a silent buffer stays silent.
void normalise(AudioBuffer& buffer, double peakDb);
// Fades the last `seconds` to zero, for one-shot sounds whose quiet tail is cut.
void fadeOut(AudioBuffer& buffer, double seconds);

} // namespace tessavel::sounds
