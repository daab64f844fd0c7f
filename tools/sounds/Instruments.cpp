/*
 * Synthesises the instruments, adding one note or drum hit at a time to an audio buffer. The first
 * three functions only fill in patches for addFm; the other voices have their settings built in. A
 * voice sets up its oscillators, decays and envelope, then gives mixVoice a start, a length and a
 * lambda that computes the next frame. That lambda changes the captured generators at each call,
 * so it must run once per frame and in order. Voices with random parts take a seed.
 */
#include "tools/sounds/Instruments.h"

#include <array>
#include <numbers>

namespace tessavel::sounds {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// A one-pole low-pass filter; `hz` is its corner frequency.
struct OnePole {
    float coefficient;
    float state = 0.0f;
    // The share of the distance to the input covered in one sample: 2500 Hz at 44100 samples per
    // second gives about 0.30.
    explicit OnePole(double hz) : coefficient(static_cast<float>(1.0 - std::exp(-kTwoPi * hz / kSampleRate))) {}
    // Must be called once per sample. With a share of 0.30 and a constant input of 1, the state
    // goes from 0 to 0.30 and then 0.51.
    float process(float x) {
        state += coefficient * (x - state);
        return state;
    }
};

} // namespace

FmPatch electricPiano() {
    FmPatch p;
    // With the modulator at the note's own frequency, the side tones fall on all its harmonics.
    p.ratio = 1.0;
    p.indexPeak = 1.7;
    p.indexSustain = 0.25;
    p.indexTau = 0.3;
    p.ampTau = 1.4;
    p.envelope = {0.004, 0.0, 1.0, 0.35};
    return p;
}

FmPatch brightPluck() {
    FmPatch p;
    // A modulator at twice the note's frequency yields odd harmonics: 440, 1320 and 2200 Hz for a
    // note of 440.
    p.ratio = 2.0;
    p.indexPeak = 2.4;
    p.indexSustain = 0.4;
    p.indexTau = 0.18;
    p.ampTau = 0.7;
    p.envelope = {0.003, 0.0, 1.0, 0.3};
    return p;
}

FmPatch softBrass() {
    FmPatch p;
    p.ratio = 1.0;
    p.indexPeak = 2.2;
    // Half of the peak remains, against about a seventh in electricPiano, so the tone stays
    // brighter while the note is held.
    p.indexSustain = 1.1;
    p.indexTau = 0.35;
    p.ampTau = 1.1;
    p.envelope = {0.045, 0.25, 0.8, 0.45};
    return p;
}

void addFm(AudioBuffer& out, const Note& note, const FmPatch& patch, Tail tail) {
    Phasor carrier(note.hz);
    Phasor modulator(note.hz * patch.ratio);
    Decay index(patch.indexTau);
    // A patch without a positive ampTau gets a time constant so long that the level practically
    // does not fall; the envelope alone then shapes the note.
    Decay amplitude(patch.ampTau > 0.0 ? patch.ampTau : 1e9);
    const double spread = patch.indexPeak - patch.indexSustain;
    EnvelopeRun envelope(patch.envelope, note.hold);
    const Pan place(note.pan);
    mixVoice(out, note.start, secondsToFrames(patch.envelope.length(note.hold)), tail, [&] {
        // Moves from indexPeak to indexSustain as the decay goes from 1 to 0. Phases are counted
        // in cycles here, so the index in radians is divided by two pi: 1.7 becomes about 0.27 of
        // a cycle.
        double depth = (patch.indexSustain + spread * index.next()) / kTwoPi;
        double level = envelope.next() * amplitude.next();
        double m = sine(modulator.advance());
        // The modulator shifts the carrier's phase and leaves its running frequency alone, so the
        // pitch does not drift.
        return place(static_cast<float>(note.gain * level * sine(carrier.advance() + depth * m)));
    });
}

void addPad(AudioBuffer& out, const Note& note, Tail tail, std::uint64_t seed) {
    // Built at the first call and shared by later notes.
    static const Wavetable table = Wavetable::fromHarmonics({1.0, 0.45, 0.28, 0.16, 0.1, 0.06, 0.035});
    Rng rng(seed);
    // Detuning in hundredths of a semitone. For 440 Hz the three oscillators run at about 438.2,
    // 440 and 441.5 Hz, and their slow beating widens the sound.
    constexpr std::array<double, 3> cents{-7.0, 0.0, 6.0};
    constexpr std::array<float, 3> pans{-0.7f, 0.0f, 0.7f};
    std::array<Phasor, 3> oscillators;
    std::array<Pan, 3> places{Pan(0), Pan(0), Pan(0)};
    for (std::size_t k = 0; k < oscillators.size(); ++k) {
        oscillators[k] = Phasor(note.hz * std::pow(2.0, cents[k] / 1200.0), rng.uniform());
        // Half of the note's pan plus half of the fixed spread: a pan of 1 places the three at
        // 0.15, 0.5 and 0.85, so the result stays within -1 and 1.
        places[k] = Pan(note.pan * 0.5f + pans[k] * 0.5f);
    }
    // A slow swell in loudness gives the held chord some life.
    Phasor swell(0.15 + 0.1 * rng.uniform(), rng.uniform());
    const Envelope shape{0.9, 0.0, 1.0, 1.6};
    EnvelopeRun envelope(shape, note.hold);
    mixVoice(out, note.start, secondsToFrames(shape.length(note.hold)), tail, [&] {
        // The swell moves the level between 0.76 and 1.0 and so never lifts it above the envelope.
        double level = note.gain * envelope.next() * (0.88 + 0.12 * sine(swell.advance()));
        StereoFrame f;
        for (std::size_t k = 0; k < oscillators.size(); ++k) {
            StereoFrame p = places[k](static_cast<float>(level * table.at(oscillators[k].advance())));
            f.left += p.left;
            f.right += p.right;
        }
        return f;
    });
}

void addFlute(AudioBuffer& out, const Note& note, Tail tail, std::uint64_t seed) {
    static const Wavetable table = Wavetable::fromHarmonics({1.0, 0.32, 0.11, 0.045});
    Rng rng(seed);
    Phasor vibrato(5.1);
    double phase = rng.uniform();
    OnePole breathFilter(2500.0);
    const Envelope shape{0.07, 0.25, 0.82, 0.18};
    EnvelopeRun envelope(shape, note.hold);
    const Pan place(note.pan);
    std::int64_t i = 0;
    mixVoice(out, note.start, secondsToFrames(shape.length(note.hold)), tail, [&] {
        double t = static_cast<double>(i++) / kSampleRate;
        // There is no vibrato for the first 0.25 s; it then grows to full depth at 0.6 s. At 0.425
        // s it is half, 0.00225. Full depth bends a 440 Hz note by about 2 Hz either way.
        double depth = 0.0045 * std::clamp((t - 0.25) / 0.35, 0.0, 1.0);
        // The phase is summed up step by step because the frequency changes; computing it from t
        // would make it jump. It is not wrapped here, so the table has to accept phases above 1.
        phase += note.hz * (1.0 + depth * sine(vibrato.advance())) / kSampleRate;
        float breath = breathFilter.process(rng.bipolar()) * 0.06f;
        return place(static_cast<float>(note.gain * envelope.next() * (table.at(phase) + breath)));
    });
}

void addMarimba(AudioBuffer& out, const Note& note, Tail tail) {
    // Frequencies relative to the note. The higher modes are weaker and die away sooner, which
    // leaves a short knock at the start and then a nearly pure tone.
    constexpr std::array<double, 3> ratios{1.0, 3.93, 9.16};
    constexpr std::array<double, 3> amplitudes{1.0, 0.22, 0.05};
    constexpr std::array<double, 3> taus{0.5, 0.1, 0.03};
    std::array<Phasor, 3> modes;
    std::array<Decay, 3> decays{Decay(taus[0]), Decay(taus[1]), Decay(taus[2])};
    for (std::size_t k = 0; k < modes.size(); ++k) modes[k] = Phasor(note.hz * ratios[k]);
    // Held notes ring; a released one is damped over a quarter of a second.
    const Envelope damper{0.002, 0.0, 1.0, 0.25};
    // Short notes ring on for 0.3 s and long ones stop at 1.2 s: a hold of 0.2 gives 0.5, a hold
    // of 2 gives 1.2.
    const double ring = std::min(note.hold + 0.3, 1.2);
    EnvelopeRun envelope(damper, ring);
    const Pan place(note.pan);
    mixVoice(out, note.start, secondsToFrames(damper.length(ring)), tail, [&] {
        double sum = 0.0;
        for (std::size_t k = 0; k < modes.size(); ++k) sum += amplitudes[k] * decays[k].next() * sine(modes[k].advance());
        return place(static_cast<float>(note.gain * envelope.next() * sum));
    });
}

void addBass(AudioBuffer& out, const Note& note, Tail tail) {
    static const Wavetable table = Wavetable::fromHarmonics({1.0, 0.38, 0.16, 0.05});
    Phasor oscillator(note.hz);
    const Envelope shape{0.012, 0.4, 0.55, 0.15};
    EnvelopeRun envelope(shape, note.hold);
    const Pan place(note.pan);
    mixVoice(out, note.start, secondsToFrames(shape.length(note.hold)), tail, [&] {
        return place(static_cast<float>(note.gain * envelope.next() * table.at(oscillator.advance())));
    });
}

// The ring argument sets the length, and note.hold is not used. Partials too high for the sample
// rate are silenced: at 3000 Hz the last would lie at 20370 Hz and gets level 0, while the one at
// 16290 Hz stays.
void addBell(AudioBuffer& out, const Note& note, double ring, Tail tail) {
    // Partials of a small bell; the second copy of the fundamental, 0.7 Hz off, makes it shimmer.
    constexpr std::array<double, 7> ratios{1.0, 1.0, 2.0, 3.0, 4.16, 5.43, 6.79};
    constexpr std::array<double, 7> amplitudes{0.6, 0.4, 0.55, 0.3, 0.22, 0.12, 0.07};
    constexpr std::array<double, 7> rings{1.0, 0.9, 0.55, 0.38, 0.26, 0.18, 0.12};
    std::array<Phasor, 7> partials;
    std::array<Decay, 7> decays;
    std::array<double, 7> levels{};
    for (std::size_t k = 0; k < partials.size(); ++k) {
        double hz = note.hz * ratios[k] + (k == 1 ? 0.7 : 0.0);
        partials[k] = Phasor(hz);
        decays[k] = Decay(ring * rings[k]);
        // A partial above 20 kHz would fold back as an unrelated tone.
        levels[k] = hz < 20000.0 ? amplitudes[k] : 0.0;
    }
    const Envelope strike{0.0015, 0.0, 1.0, 0.3};
    // After four time constants the slowest partial is down to about 2 percent, so the closing
    // fade is not heard as a cut.
    const double hold = ring * 4.0;
    EnvelopeRun envelope(strike, hold);
    const Pan place(note.pan);
    mixVoice(out, note.start, secondsToFrames(strike.length(hold)), tail, [&] {
        double sum = 0.0;
        for (std::size_t k = 0; k < partials.size(); ++k) sum += levels[k] * decays[k].next() * sine(partials[k].advance());
        return place(static_cast<float>(note.gain * envelope.next() * sum));
    });
}

void addKick(AudioBuffer& out, std::int64_t start, float gain, Tail tail) {
    double phase = 0.0;
    Decay sweep(0.035);
    Decay body(0.14);
    // The hold of 0.45 and the final 0.05 add up to the 0.5 s given to mixVoice; change them
    // together. The shaker and the rim follow the same rule.
    EnvelopeRun envelope({0.0015, 0.0, 1.0, 0.05}, 0.45);
    mixVoice(out, start, secondsToFrames(0.5), tail, [&] {
        // The pitch drops from 140 Hz towards 48 Hz, so the phase is accumulated as in addFlute.
        double hz = 48.0 + 92.0 * sweep.next();
        phase += hz / kSampleRate;
        float s = static_cast<float>(gain * envelope.next() * body.next() * sine(phase));
        return StereoFrame{s, s};
    });
}

void addShaker(AudioBuffer& out, std::int64_t start, float gain, float position, Tail tail, std::uint64_t seed) {
    Rng rng(seed);
    OnePole low(9000.0);
    OnePole rumble(4500.0);
    Decay decay(0.032);
    EnvelopeRun envelope({0.004, 0.0, 1.0, 0.03}, 0.13);
    const Pan place(position);
    mixVoice(out, start, secondsToFrames(0.16), tail, [&] {
        // The second filter takes the output of the first, so subtracting it leaves a band of
        // noise roughly between the two corner frequencies.
        float n = low.process(rng.bipolar());
        float high = n - rumble.process(n); // what lies above 4.5 kHz
        return place(static_cast<float>(gain * envelope.next() * decay.next()) * high);
    });
}

void addRim(AudioBuffer& out, std::int64_t start, float gain, float position, Tail tail) {
    Phasor a(1650.0);
    Phasor b(2730.0);
    Decay da(0.014);
    Decay db(0.007);
    EnvelopeRun envelope({0.0008, 0.0, 1.0, 0.02}, 0.08);
    const Pan place(position);
    mixVoice(out, start, secondsToFrames(0.1), tail, [&] {
        // The weights add up to 1, so the two tones together stay within gain; the higher one
        // fades twice as fast.
        double s = 0.7 * da.next() * sine(a.advance()) + 0.3 * db.next() * sine(b.advance());
        return place(static_cast<float>(gain * envelope.next() * s));
    });
}

} // namespace tessavel::sounds
