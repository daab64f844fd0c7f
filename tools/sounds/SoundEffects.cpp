/*
 * Synthesises the short interface sounds from decaying sines, gliding tones, filtered noise and
 * the shared instruments. Each render function allocates a silent buffer of fixed length, adds its
 * voices at chosen times and fades the end. The longer stereo sounds also pass through a reverb,
 * which has to come before the fade. Random seeds are constants, so the sounds do not depend on
 * outside state.
 */
#include "tools/sounds/SoundEffects.h"

#include "tools/sounds/Instruments.h"
#include "tools/sounds/Synth.h"

#include <array>
#include <numbers>

namespace tessavel::sounds {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

AudioBuffer silence(int channels, double seconds) {
    return AudioBuffer(channels, static_cast<std::size_t>(secondsToFrames(seconds)));
}

// Band of white noise between two corner frequencies, made from two one-pole low-passes.
class NoiseBand {
public:
    NoiseBand(double lowHz, double highHz, std::uint64_t seed)
        : rng_(seed), low_(coefficient(lowHz)), high_(coefficient(highHz)) {}
    // Both low-passes follow the same noise sample. Subtracting the slower one removes what lies
    // below the low corner, and the faster one has already damped what lies above the high corner.
    // Equal corners would cancel to silence.
    float next() {
        float n = rng_.bipolar();
        lowState_ += low_ * (n - lowState_);
        highState_ += high_ * (n - highState_);
        return highState_ - lowState_;
    }

private:
    // Smoothing factor of a one-pole low-pass. For a positive frequency it lies between 0 and 1,
    // so the state moves towards the input without overshooting.
    static float coefficient(double hz) { return static_cast<float>(1.0 - std::exp(-kTwoPi * hz / kSampleRate)); }
    Rng rng_;
    float low_;
    float high_;
    float lowState_ = 0.0f;
    float highState_ = 0.0f;
};

// A sine whose frequency glides from `fromHz` towards `toHz` with time constant `glide`, as a
// bubble's resonance rises while it closes.
void addBubble(AudioBuffer& out, double at, double fromHz, double toHz, double glide, double tau, float gain) {
    double phase = 0.0;
    Decay sweep(glide);
    Decay level(tau);
    // The voice lasts until the buffer ends, so `at` must lie before that end.
    const double seconds = out.seconds() - at;
    EnvelopeRun onset({0.0008, 0.0, 1.0, 0.004}, seconds);
    mixVoice(out, secondsToFrames(at), secondsToFrames(seconds), Tail::Drop, [&] {
        // Phase is accumulated in cycles, frame by frame, so it stays continuous while the
        // frequency moves. Gliding from 380 to 1200 Hz, a sweep value of 1 gives 380, 0.5 gives
        // 790 and 0 gives 1200.
        phase += (toHz + (fromHz - toHz) * sweep.next()) / kSampleRate;
        float s = static_cast<float>(gain * onset.next() * level.next() * sine(phase));
        return StereoFrame{s, s};
    });
}

// Sum of decaying sines, one per mode: frequencies, amplitudes and time constants.
template <std::size_t N>
void addModes(AudioBuffer& out, double at, const std::array<double, N>& hz, const std::array<double, N>& amplitudes,
              const std::array<double, N>& taus, float gain) {
    std::array<Phasor, N> modes;
    std::array<Decay, N> decays{};
    for (std::size_t k = 0; k < N; ++k) {
        modes[k] = Phasor(hz[k]);
        decays[k] = Decay(taus[k]);
    }
    const double seconds = out.seconds() - at;
    EnvelopeRun onset({0.0006, 0.0, 1.0, 0.004}, seconds);
    mixVoice(out, secondsToFrames(at), secondsToFrames(seconds), Tail::Drop, [&] {
        double sum = 0.0;
        // Each mode has its own decay and phase, and both must advance once per frame for pitch
        // and ring time to hold.
        for (std::size_t k = 0; k < N; ++k) sum += amplitudes[k] * decays[k].next() * sine(modes[k].advance());
        float s = static_cast<float>(gain * onset.next() * sum);
        return StereoFrame{s, s};
    });
}

void addNoiseBurst(AudioBuffer& out, double lowHz, double highHz, double tau, float gain, std::uint64_t seed) {
    NoiseBand noise(lowHz, highHz, seed);
    Decay level(tau);
    // After ten time constants the level is down to e^-10, about -87 dB, so rendering further
    // would add nothing audible. A tau of 0.0025 gives 25 ms of noise.
    const double seconds = std::min(out.seconds(), tau * 10.0);
    EnvelopeRun onset({0.0004, 0.0, 1.0, 0.003}, seconds);
    mixVoice(out, 0, secondsToFrames(seconds), Tail::Drop, [&] {
        float s = static_cast<float>(gain * onset.next() * level.next()) * noise.next();
        return StereoFrame{s, s};
    });
}

} // namespace

AudioBuffer renderClick() {
    AudioBuffer out = silence(1, 0.045);
    // The 700 Hz mode rings more than twice as long as the 1400 Hz one, so the click darkens as it
    // dies.
    addModes<2>(out, 0.0, {1400.0, 700.0}, {0.6, 0.4}, {0.0035, 0.008}, 1.0f);
    addNoiseBurst(out, 1500.0, 7000.0, 0.0012, 1.2f, 0xC11C);
    fadeOut(out, 0.008);
    return out;
}

AudioBuffer renderPop() {
    AudioBuffer out = silence(1, 0.055);
    addBubble(out, 0.0, 380.0, 1200.0, 0.012, 0.011, 1.0f);
    // A second, quieter and higher bubble starts 16 ms after the first, while that one is still
    // sounding.
    addBubble(out, 0.016, 700.0, 1550.0, 0.008, 0.008, 0.45f);
    fadeOut(out, 0.008);
    return out;
}

AudioBuffer renderPlace() {
    AudioBuffer out = silence(1, 0.45);
    addNoiseBurst(out, 1200.0, 4500.0, 0.0025, 1.6f, 0x91ACE);
    // Higher modes are weaker and die sooner, so the hit starts bright and leaves mostly the 620
    // Hz tone.
    addModes<3>(out, 0.0, {620.0, 1710.0, 3150.0}, {0.6, 0.3, 0.15}, {0.045, 0.02, 0.008}, 1.0f);
    // The little tone: E6 with a fifth above it, notes of both music keys.
    addModes<2>(out, 0.002, {midiToHz(88), midiToHz(95)}, {0.3, 0.1}, {0.16, 0.09}, 1.0f);
    // The E6 tone has a time constant of 0.16 s and is still at about 6% when the buffer ends, so
    // without the fade it would be cut off audibly.
    fadeOut(out, 0.05);
    return out;
}

// Five plucked notes start 85 ms apart, the last at 0.34 s, and lead into a brass chord at 0.42 s
// with a middle C below it on electric piano.
AudioBuffer renderComplete() {
    AudioBuffer out = silence(2, 2.2);
    const FmPatch pluck = brightPluck();
    constexpr std::array<int, 5> arpeggio{72, 76, 79, 84, 88}; // C5 E5 G5 C6 E6
    for (std::size_t k = 0; k < arpeggio.size(); ++k) {
        // Moves the notes from left to right in equal steps, from -0.5 for the first to 0.5 for
        // the fifth.
        float position = -0.5f + 0.25f * static_cast<float>(k);
        addFm(out, {secondsToFrames(0.085 * static_cast<double>(k)), 0.25, midiToHz(arpeggio[k]), 0.3f, position}, pluck, Tail::Drop);
    }
    const FmPatch brass = softBrass();
    constexpr std::array<int, 4> chord{72, 76, 79, 84};
    constexpr std::array<float, 4> pans{-0.45f, 0.15f, -0.15f, 0.45f};
    const std::int64_t chordStart = secondsToFrames(0.42);
    for (std::size_t k = 0; k < chord.size(); ++k) {
        addFm(out, {chordStart, 1.0, midiToHz(chord[k]), 0.17f, pans[k]}, brass, Tail::Drop);
    }
    addFm(out, {chordStart, 1.1, midiToHz(60), 0.22f, 0.0f}, electricPiano(), Tail::Drop);
    // Sparkles: high bell pings scattered over the held chord.
    Rng rng(0xFA2FA2E);
    constexpr std::array<int, 4> sparkles{96, 100, 91, 103}; // C7 E7 G6 G7
    for (int k = 0; k < 7; ++k) {
        // Pings are spaced 0.14 s apart, the last based at 1.29 s, with a small random delay so
        // that they do not sound mechanical.
        double at = 0.45 + 0.14 * k + 0.05 * rng.uniform();
        int midi = sparkles[static_cast<std::size_t>(k) % sparkles.size()];
        addBell(out, {secondsToFrames(at), 0.0, midiToHz(midi), 0.05f, k % 2 == 0 ? 0.6f : -0.6f}, 0.25, Tail::Drop);
    }
    applyReverb(out, {0.8, 0.3, 0.3, 1.0}, Tail::Drop);
    // Fading after the reverb brings its tail down too; in the other order the tail would be cut
    // off at the buffer's end.
    fadeOut(out, 0.35);
    return out;
}

// G5 is followed 0.13 s later by C6, a fourth higher. A faint C7 starts together with the C6 and
// decays faster, adding sparkle to its attack.
AudioBuffer renderChime() {
    AudioBuffer out = silence(2, 1.6);
    addBell(out, {0, 0.0, midiToHz(79), 0.5f, -0.2f}, 0.45, Tail::Drop);
    addBell(out, {secondsToFrames(0.13), 0.0, midiToHz(84), 0.45f, 0.2f}, 0.5, Tail::Drop);
    addBell(out, {secondsToFrames(0.13), 0.0, midiToHz(96), 0.06f, 0.5f}, 0.2, Tail::Drop);
    applyReverb(out, {0.8, 0.3, 0.28, 1.0}, Tail::Drop);
    fadeOut(out, 0.3);
    return out;
}

} // namespace tessavel::sounds
