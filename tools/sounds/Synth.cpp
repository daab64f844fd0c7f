/*
 * Generates and shapes sample data: random numbers, unit conversions, table waveforms, envelopes,
 * pan gains, and reverb, level and fade passes over a whole buffer. Wavetables, envelopes and pans
 * do their costly maths when built, which leaves little work per sample. The buffer passes work in
 * place, so their order matters: normalise measures the peak as it is at that moment, and a reverb
 * applied afterwards would shift the level again.
 */
#include "tools/sounds/Synth.h"

#include <numbers>
#include <stdexcept>

namespace tessavel::sounds {

// The state is a plain counter with an odd step, so it visits all 2^64 values before repeating;
// the shifts and multiplications only scramble what is returned. Unsigned overflow wraps and is
// part of the algorithm.
std::uint64_t Rng::next() {
    state_ += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Note 69 is 440 Hz and 12 notes double the frequency, so 81 gives 880 and 57 gives 220.
double midiToHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }
double dbToGain(double db) { return std::pow(10.0, db / 20.0); }
// Zero has no finite logarithm, so silence is reported as -1000 dB.
double gainToDb(double gain) { return gain > 0.0 ? 20.0 * std::log10(gain) : -1000.0; }

// Sums the harmonics unscaled first, because the peak is known only after the whole cycle. An
// empty or all-zero list leaves `largest` at 0 and gives a silent table instead of a division by
// zero.
Wavetable Wavetable::fromHarmonics(std::initializer_list<double> harmonics) {
    Wavetable w;
    double largest = 0.0;
    std::vector<double> values(kSize);
    for (int i = 0; i < kSize; ++i) {
        double x = static_cast<double>(i) / kSize;
        double sum = 0.0;
        int k = 1;
        for (double amplitude : harmonics) {
            sum += amplitude * std::sin(2.0 * std::numbers::pi * k * x);
            ++k;
        }
        values[static_cast<std::size_t>(i)] = sum;
        largest = std::max(largest, std::abs(sum));
    }
    for (int i = 0; i < kSize; ++i) {
        w.table_[static_cast<std::size_t>(i)] = largest > 0.0 ? static_cast<float>(values[static_cast<std::size_t>(i)] / largest) : 0.0f;
    }
    // The extra entry repeats the first, so at() can interpolate from the last step without
    // wrapping its index.
    w.table_[kSize] = w.table_[0];
    return w;
}

const Wavetable& Wavetable::sine() {
    static const Wavetable table = fromHarmonics({1.0});
    return table;
}

// Attack and release last at least one frame because next() divides by them. Without a decay,
// `decay_` gets a time constant of 1 merely to avoid dividing by zero, and next() doesn't use it.
EnvelopeRun::EnvelopeRun(const Envelope& envelope, double hold)
    : attackFrames_(std::max<std::int64_t>(1, secondsToFrames(envelope.attack))),
      holdFrames_(secondsToFrames(hold)),
      releaseFrames_(std::max<std::int64_t>(1, secondsToFrames(envelope.release))),
      sustain_(envelope.sustain),
      decays_(envelope.decay > 0.0),
      decay_(envelope.decay > 0.0 ? envelope.decay : 1.0) {}

double EnvelopeRun::next() {
    double value = 0.0;
    if (frame_ < holdFrames_) {
        if (frame_ < attackFrames_) {
            // sin^2(pi x / 2) is the raised cosine 0.5 - 0.5 cos(pi x).
            double s = sine(static_cast<double>(frame_) / static_cast<double>(attackFrames_) * 0.25);
            value = s * s;
        } else {
            // The decay is first advanced here, so it starts from 1 when the attack ends. With a
            // sustain of 0.5 the level is about 0.68 after one time constant.
            value = decays_ ? sustain_ + (1.0 - sustain_) * decay_.next() : sustain_;
        }
        // Remembered each frame so that the release starts from the level actually reached, even
        // when the hold ends in mid-attack. A hold of zero leaves it at 0, and the note is silent.
        level_ = value;
    } else if (std::int64_t r = frame_ - holdFrames_; r < releaseFrames_) {
        // Starts at 1, so the release joins the held level without a step. Halfway through, x is
        // 0.5 and the level is down to an eighth. Past the release, next() keeps returning 0.
        double x = 1.0 - static_cast<double>(r) / static_cast<double>(releaseFrames_);
        value = level_ * x * x * x;
    }
    ++frame_;
    return value;
}

// Maps -1 to 1 onto a quarter circle, so the squares of both gains add up to 1. Position 0.5 gives
// about 0.38 left and 0.92 right.
Pan::Pan(float position) {
    double angle = (static_cast<double>(position) + 1.0) * std::numbers::pi / 4.0;
    left = static_cast<float>(std::cos(angle));
    right = static_cast<float>(std::sin(angle));
}

namespace {

// A delay line that feeds back into itself. The slot read is the oldest sample and is then
// overwritten, so echoes return every `size` frames; the feedback must stay below 1 for them to
// die away.
class Comb {
public:
    Comb(std::size_t size, double feedback, double damping) : buffer_(size, 0.0f), feedback_(feedback), damping_(damping) {}
    float process(float input) {
        float output = buffer_[index_];
        // A one-pole low-pass inside the loop: each round trip loses more treble, while low
        // frequencies fade by the feedback alone.
        store_ = static_cast<float>(output * (1.0 - damping_) + store_ * damping_);
        buffer_[index_] = static_cast<float>(input + store_ * feedback_);
        if (++index_ == buffer_.size()) index_ = 0;
        return output;
    }

private:
    std::vector<float> buffer_;
    std::size_t index_ = 0;
    float store_ = 0.0f;
    double feedback_;
    double damping_;
};

// Smears each sample into a series of echoes: an input of 1 comes out as -1 at once, then as 1,
// 0.5, 0.25 and so on, one delay apart.
class Allpass {
public:
    explicit Allpass(std::size_t size) : buffer_(size, 0.0f) {}
    float process(float input) {
        float delayed = buffer_[index_];
        buffer_[index_] = input + delayed * 0.5f;
        if (++index_ == buffer_.size()) index_ = 0;
        return delayed - input;
    }

private:
    std::vector<float> buffer_;
    std::size_t index_ = 0;
};

// One side of the reverb; the right side's delays are a little longer, which decorrelates them.
class ReverbSide {
public:
    // Delays are in frames, and `spread` lengthens each of them: the first comb is 1116 on the
    // left and, with a spread of 23, 1139 on the right.
    ReverbSide(std::size_t spread, const ReverbSettings& s) {
        for (std::size_t size : {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617}) combs_.emplace_back(size + spread, s.roomSize, s.damping);
        for (std::size_t size : {556, 441, 341, 225}) allpasses_.emplace_back(size + spread);
    }
    // The combs run in parallel on the same input and are summed; the allpasses then run one after
    // another on that sum.
    float process(float input) {
        float sum = 0.0f;
        for (Comb& c : combs_) sum += c.process(input);
        for (Allpass& a : allpasses_) sum = a.process(sum);
        return sum;
    }

private:
    std::vector<Comb> combs_;
    std::vector<Allpass> allpasses_;
};

} // namespace

void applyReverb(AudioBuffer& buffer, const ReverbSettings& settings, Tail tail) {
    if (buffer.channels != 1 && buffer.channels != 2) throw std::invalid_argument("reverb needs a mono or stereo buffer");
    // Offsets the build-up in the combs: at a feedback of 0.84 a steady input grows 6.25 times in
    // each of eight, 50 times in total.
    constexpr float inputGain = 0.015f;
    ReverbSide left(0, settings);
    ReverbSide right(23, settings);
    const std::size_t frames = buffer.frames();
    const bool stereo = buffer.channels == 2;
    // Mono is doubled so that it drives the reverb as strongly as a stereo buffer with two equal
    // sides.
    auto input = [&](std::size_t f) {
        return stereo ? (buffer.at(f, 0) + buffer.at(f, 1)) * inputGain : buffer.at(f, 0) * 2.0f * inputGain;
    };
    if (tail == Tail::Wrap && frames > 0) {
        // The reverb has died away by -60 dB well within four seconds.
        const auto warmUp = static_cast<std::size_t>(secondsToFrames(4.0));
        // Rounds up to whole passes, so that warming up ends on the loop's last frame: a 3 s loop
        // gets two passes, a 10 s loop one. Their output is discarded and the buffer stays
        // unchanged.
        const std::size_t passes = (warmUp + frames - 1) / frames;
        for (std::size_t pass = 0; pass < passes; ++pass) {
            for (std::size_t f = 0; f < frames; ++f) {
                float in = input(f);
                left.process(in);
                if (stereo) right.process(in);
            }
        }
    }
    const auto wet = static_cast<float>(settings.wet);
    const auto dry = static_cast<float>(settings.dry);
    for (std::size_t f = 0; f < frames; ++f) {
        // Taken before either channel is overwritten, since it mixes both dry sides.
        float in = input(f);
        buffer.at(f, 0) = buffer.at(f, 0) * dry + left.process(in) * wet;
        if (stereo) buffer.at(f, 1) = buffer.at(f, 1) * dry + right.process(in) * wet;
    }
}

float peak(const AudioBuffer& buffer) {
    float largest = 0.0f;
    for (float s : buffer.samples) largest = std::max(largest, std::abs(s));
    return largest;
}

// Silence returns early, as its peak can't be divided by. A peak of 0.5 with a target of -20 dB
// gives a gain of 0.1 / 0.5 = 0.2.
void normalise(AudioBuffer& buffer, double peakDb) {
    float current = peak(buffer);
    if (current <= 0.0f) return;
    auto gain = static_cast<float>(dbToGain(peakDb) / current);
    for (float& s : buffer.samples) s *= gain;
}

void fadeOut(AudioBuffer& buffer, double seconds) {
    const auto frames = static_cast<std::int64_t>(buffer.frames());
    // A fade longer than the buffer covers all of it; with a length of 0 the loop, and so the
    // division, is never reached.
    const std::int64_t length = std::min(frames, secondsToFrames(seconds));
    for (std::int64_t i = 0; i < length; ++i) {
        std::int64_t frame = frames - length + i;
        // Counting from i + 1 makes the very last frame exactly 0: a fade of 4 frames has gains
        // 0.5625, 0.25, 0.0625 and 0.
        double x = 1.0 - static_cast<double>(i + 1) / static_cast<double>(length);
        auto gain = static_cast<float>(x * x);
        for (int c = 0; c < buffer.channels; ++c) buffer.at(static_cast<std::size_t>(frame), c) *= gain;
    }
}

} // namespace tessavel::sounds
