// The two mechanisms that make a loop seamless: voices whose tails wrap around the end of the
// buffer, and a reverb whose memory at the start is the loop's own end. Each is compared with
// what an endless repetition of the loop would really hold.

#include "tools/sounds/Instruments.h"
#include "tools/sounds/Synth.h"

#include <gtest/gtest.h>

namespace tessavel::sounds {
namespace {

// A loud tone (left at full scale, right at half) starting `start` frames in, mixed by the given tail mode.
void addTone(AudioBuffer& out, std::int64_t start, std::int64_t length, Tail tail) {
    Phasor tone(330.0);
    mixVoice(out, start, length, tail, [&] {
        float s = sine(tone.advance());
        return StereoFrame{s, 0.5f * s};
    });
}

TEST(MixVoice, WrappedTailIsWhatTheNextRepetitionWouldHold) {
    constexpr std::size_t period = 1000;
    AudioBuffer loop(2, period);
    addTone(loop, 900, 1700, Tail::Wrap); // runs past the end, and past the start again

    // The same voice in a buffer long enough to hold it whole; folding its periods onto one
    // another gives what plays when the loop repeats forever.
    AudioBuffer straight(2, 3 * period);
    addTone(straight, 900, 1700, Tail::Drop);
    for (std::size_t f = 0; f < period; ++f) {
        for (int c = 0; c < 2; ++c) {
            float folded = straight.at(f, c) + straight.at(f + period, c) + straight.at(f + 2 * period, c);
            ASSERT_NEAR(loop.at(f, c), folded, 1e-6f) << "frame " << f << ", channel " << c;
        }
    }
    EXPECT_GT(peak(loop), 0.5f);
}

TEST(MixVoice, DroppedTailStopsAtTheEndAndNeverTouchesTheStart) {
    AudioBuffer once(1, 1000);
    addTone(once, 900, 500, Tail::Drop);
    for (std::size_t f = 0; f < 900; ++f) ASSERT_EQ(once.at(f, 0), 0.0f) << "frame " << f;
    EXPECT_GT(peak(once), 0.5f);
}

TEST(MixVoice, VoiceEndsWithoutAStep) {
    AudioBuffer out(1, 2000);
    addTone(out, 0, 1500, Tail::Drop);
    EXPECT_LT(std::abs(out.at(1499, 0)), 0.01f);
    EXPECT_EQ(out.at(1500, 0), 0.0f);
}

TEST(Reverb, WrappedReverbIsTheSteadyStateOfTheRepeatedLoop) {
    // Four and a half seconds of sparse plucks: longer than the reverb's memory, as a song is.
    const auto period = static_cast<std::size_t>(secondsToFrames(4.5));
    AudioBuffer loop(2, period);
    for (int k = 0; k < 6; ++k) {
        addMarimba(loop, {secondsToFrames(0.7 * k + 0.3), 0.2, midiToHz(60 + 2 * k), 0.5f, 0.0f}, Tail::Wrap);
    }
    AudioBuffer repeated(2, 3 * period);
    for (std::size_t r = 0; r < 3; ++r) {
        std::copy(loop.samples.begin(), loop.samples.end(), repeated.samples.begin() + static_cast<long>(r * loop.samples.size()));
    }
    const ReverbSettings settings{0.84, 0.3, 0.5, 1.0};
    applyReverb(loop, settings, Tail::Wrap);
    applyReverb(repeated, settings, Tail::Drop);
    // The second repetition has the first one's tail ringing into it, as every later one does.
    float largestDifference = 0.0f;
    for (std::size_t f = 0; f < period; ++f) {
        for (int c = 0; c < 2; ++c) largestDifference = std::max(largestDifference, std::abs(loop.at(f, c) - repeated.at(f + period, c)));
    }
    EXPECT_LT(largestDifference, 1e-5f);
    // And the reverb really rings across the seam: the start differs from a reverb started cold.
    EXPECT_GT(std::abs(loop.at(100, 0) - repeated.at(100, 0)), 1e-4f);
}

} // namespace
} // namespace tessavel::sounds
