// Audio sources over the simulated backend (time kept in game time), and the mixer backend
// on SDL's dummy sound device.

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace tessavel {
namespace {

// Checks how long sounds count as playing, first as simulated voices timed by engine frames, then
// as voices on SDL's dummy driver. The simulated tests start sounds through an AudioSource and
// mostly count engine steps until isPlaying() turns false, so a length in seconds becomes an exact
// number of frames. The mixer tests call AudioSystem directly, follow voices by id and use WAV
// files written to a temporary directory. They set SDL's driver variable before the system is
// constructed, since the device may be opened there.
AudioClipPtr clipOf(double seconds, std::string path = "Sounds/test") {
    // The caller states the length, so a simulated voice can be timed although these tests never
    // write such a file.
    return std::make_shared<AudioClip>(std::move(path), "missing.wav", seconds);
}

// An engine at 60 frames a second with a simulated audio system and one source.
struct Speaker {
    // Declared first and so destroyed last. The raw pointers below refer to things created through
    // this engine and own nothing.
    Engine engine;
    std::shared_ptr<AudioSystem> audio = std::make_shared<AudioSystem>(true);
    SceneObject* object;
    AudioSource* source;
    Speaker() {
        // Both registrations matter: as a service, sources find this instance instead of making
        // their own; as a system, it is advanced by step().
        engine.setService(audio);
        engine.addSystem(audio);
        object = engine.createObject("Speaker");
        source = &object->addComponent<AudioSource>();
    }
    // Frames until the source stops playing (at most `limit`).
    int framesPlaying(int limit = 1000) {
        // The check comes before the step, so a silent source gives 0. A sound that never ends
        // gives `limit` instead of hanging the test.
        int n = 0;
        while (source->isPlaying() && n < limit) {
            engine.step();
            ++n;
        }
        return n;
    }
};

TEST(SimulatedAudio, ClipPlaysForItsLengthInGameTime) {
    Speaker s;
    s.source->clip = clipOf(0.5);
    s.source->play();
    EXPECT_TRUE(s.source->isPlaying()); // at once, before the sound has begun
    // 0.5 s at 60 frames a second is 30 frames.
    EXPECT_EQ(s.framesPlaying(), 30);
}

TEST(SimulatedAudio, TimeScaleStretchesIt) {
    Speaker s;
    // At half speed a frame advances game time by 1/120 s, so the same 0.5 s clip needs 60 frames.
    s.engine.clock().setTimeScale(0.5);
    s.source->clip = clipOf(0.5);
    s.source->play();
    EXPECT_EQ(s.framesPlaying(), 60);
}

TEST(SimulatedAudio, OneShotCountsAsPlayingAndStopEndsBoth) {
    Speaker s;
    s.source->playOneShot(clipOf(0.25));
    EXPECT_TRUE(s.source->isPlaying());
    // No clip is set on the source here, so the one-shot alone keeps it playing: 0.25 * 60 = 15
    // frames.
    EXPECT_EQ(s.framesPlaying(), 15);

    s.source->clip = clipOf(1.0);
    s.source->play();
    s.source->playOneShot(clipOf(2.0));
    // The step gives both sounds the chance to begin, so that stop() has to end running voices and
    // not just pending requests.
    s.engine.step();
    s.source->stop();
    EXPECT_FALSE(s.source->isPlaying());
    EXPECT_EQ(s.audio->playingCount(), 0u);
}

// stopEarlier() cuts what played before this frame (the clip and older one-shots) and
// spares one-shots started in this frame, which then play to their own ends.
TEST(SimulatedAudio, StopEarlierSparesOneShotsOfThisFrame) {
    Speaker s;
    s.source->clip = clipOf(2.0);
    s.source->play();
    s.source->playOneShot(clipOf(2.0));
    s.engine.step();
    s.source->playOneShot(clipOf(1.0)); // a fanfare
    s.source->stopEarlier();
    s.source->playOneShot(clipOf(0.25)); // and a chime in the same frame
    EXPECT_EQ(s.audio->playingCount(), 2u) << "the older clip and one-shot were cut";
    for (int i = 0; i < 20; ++i) s.engine.step();
    EXPECT_EQ(s.audio->playingCount(), 1u) << "the chime ended, the fanfare plays on";
    EXPECT_EQ(s.framesPlaying() + 20, 60) << "the fanfare plays to its end";

    s.source->playOneShot(clipOf(1.0));
    s.engine.step();
    s.source->stopEarlier(); // a frame later it is cut as stop() cuts it
    EXPECT_FALSE(s.source->isPlaying());
}

TEST(SimulatedAudio, LongestOfClipAndOneShotsDecides) {
    Speaker s;
    s.source->clip = clipOf(0.1);
    s.source->play();
    s.source->playOneShot(clipOf(0.5));
    s.source->playOneShot(clipOf(0.2));
    // Sounds overlap: the longest, 0.5 s, gives 30 frames. Played one after another, the three
    // would take 0.8 s, or 48 frames.
    EXPECT_EQ(s.framesPlaying(), 30);
}

TEST(SimulatedAudio, LoopPlaysOnUntilStoppedEvenWhenSetAfterPlay) {
    Speaker s;
    s.source->clip = clipOf(0.2);
    s.source->play();
    s.source->loop = true; // as music starts: play, then loop
    // Reaching the limit exactly means it never stopped: 600 frames are 50 rounds of 12 frames
    // each.
    EXPECT_EQ(s.framesPlaying(600), 600);
    s.source->loop = false; // the current round ends, then the sound
    // One round is 12 frames. The bound allows one more, because rounding decides on which side of
    // a round's end the loop was switched off.
    EXPECT_LE(s.framesPlaying(), 13);
    EXPECT_FALSE(s.source->isPlaying());
}

TEST(SimulatedAudio, PlayRestartsTheClip) {
    Speaker s;
    s.source->clip = clipOf(0.5);
    s.source->play();
    for (int i = 0; i < 20; ++i) s.engine.step();
    s.source->play();
    // After 20 frames only 10 were left, so 30 shows that the second play() began from the start.
    // The started count of 2 confirms a new voice.
    EXPECT_EQ(s.framesPlaying(), 30);
    EXPECT_EQ(s.audio->startedCount(), 2u);
}

TEST(SimulatedAudio, NothingToPlayIsNotPlaying) {
    Speaker s;
    s.source->play();
    s.source->playOneShot(nullptr);
    EXPECT_FALSE(s.source->isPlaying());
    // Checked again after a frame, so that an empty request cannot turn into a sound when pending
    // ones begin.
    s.engine.step();
    EXPECT_FALSE(s.source->isPlaying());
}

TEST(SimulatedAudio, PlayOnLoadStartsBeforeTheFirstFrame) {
    Speaker s;
    SceneObject* music = s.engine.createObject("Music");
    auto& src = music->addComponent<AudioSource>();
    src.clip = clipOf(1.0);
    src.playOnLoad = true;
    // Setting the flag starts nothing by itself; the sound begins during the first step, once the
    // object is loaded.
    EXPECT_FALSE(src.isPlaying());
    s.engine.step();
    EXPECT_TRUE(src.isPlaying());
}

TEST(SimulatedAudio, DisablingOrDestroyingTheSourceEndsItsSounds) {
    Speaker s;
    s.source->clip = clipOf(5.0);
    s.source->play();
    s.engine.step();
    s.object->setActive(false);
    // No step in between: deactivating the object must end its sound at once.
    EXPECT_FALSE(s.source->isPlaying());
    s.object->setActive(true);
    s.source->play();
    s.source->playOneShot(clipOf(5.0));
    s.engine.step();
    // Two voices, the clip and the one-shot, so the destruction below has both kinds to end.
    EXPECT_EQ(s.audio->playingCount(), 2u);
    s.engine.destroy(*s.object);
    // Destruction is checked after a full step, and through the audio system, because the source
    // may no longer be used.
    s.engine.step();
    EXPECT_EQ(s.audio->playingCount(), 0u);
}

TEST(SimulatedAudio, MutedSoundsStillPlayAndEnd) {
    Speaker s;
    s.audio->setMuted(true);
    s.source->clip = clipOf(0.5);
    s.source->play();
    // Muting must not change the timing: still 0.5 * 60 = 30 frames.
    EXPECT_EQ(s.framesPlaying(), 30);
}

TEST(SimulatedAudio, FocusLossPausesEverySoundAndFocusReturnResumes) {
    Speaker s;
    s.source->clip = clipOf(0.5);
    s.source->play();
    for (int i = 0; i < 10; ++i) s.engine.step();
    s.audio->noteFocus(false); // as the window's focus watch reports it
    // 100 frames would far outlast the 20 that are left, so the sound survives only if its time
    // stands still. A paused sound still counts as playing.
    for (int i = 0; i < 100; ++i) s.engine.step();
    EXPECT_TRUE(s.audio->isPaused());
    EXPECT_TRUE(s.source->isPlaying());
    s.audio->noteFocus(true);
    // The focus frame itself counts again: 20 frames were left.
    EXPECT_EQ(s.framesPlaying(), 20);
}

TEST(SimulatedAudio, SourceWithoutASystemMakesASimulatedOne) {
    Engine engine;
    auto& src = engine.createObject("Lonely")->addComponent<AudioSource>();
    src.playOneShot(clipOf(0.1));
    // ASSERT rather than EXPECT, because the next line dereferences the service.
    ASSERT_NE(engine.service<AudioSystem>(), nullptr);
    EXPECT_TRUE(engine.service<AudioSystem>()->isSimulated());
    EXPECT_TRUE(src.isPlaying());
}

// Writes a mono 16-bit WAV of silence.
std::filesystem::path writeWav(const std::filesystem::path& file, double seconds) {
    const std::uint32_t rate = 22050;
    // The fraction is cut off. For 0.2 s this gives 4410 samples, and at two bytes each 8820 bytes
    // of data.
    const auto samples = static_cast<std::uint32_t>(seconds * rate);
    const std::uint32_t dataBytes = samples * 2;
    std::ofstream out(file, std::ios::binary);
    // Both helpers write the bytes as they lie in memory, which matches WAV's little-endian fields
    // on a little-endian host.
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out the first 8 bytes of the file: 36 bytes of remaining header plus
    // the data, 8856 for 0.2 s.
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    // The format chunk is 16 bytes long: PCM, one channel, sample rate, bytes per second, bytes
    // per sample frame, bits per sample. The rate, the width and the data size above must agree
    // with one another.
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    std::string silence(dataBytes, '\0');
    out.write(silence.data(), static_cast<std::streamsize>(silence.size()));
    // The stream closes on return, so the file is complete before a caller opens it.
    return file;
}

// Holds an environment variable at a value for one scope and unsets it at the end. Declare it
// before the AudioSystem it is meant to influence. The name is copied so the destructor doesn't
// depend on the caller's pointer.
struct ScopedEnv {
    std::string name;
    ScopedEnv(const char* n, const char* value) : name(n) { setenv(n, value, 1); }
    ~ScopedEnv() { unsetenv(name.c_str()); }
};

TEST(MixerAudio, PlaysOnTheDummyDeviceUntilTheClipEnds) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    // The process id keeps test runs at the same time out of each other's files.
    const auto dir = std::filesystem::temp_directory_path() / ("tessavel-audio-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto file = writeWav(dir / "beep.wav", 0.2);
    {
        // The inner block destroys the system before the directory with its sound files is
        // removed.
        AudioSystem audio(false);
        if (audio.isSimulated()) GTEST_SKIP() << "SDL's dummy sound device is not available here";
        auto clip = std::make_shared<AudioClip>("Sounds/beep", file, 0.2);
        const VoiceId v = audio.play(clip, 0.5f, false);
        // 0 is the id that means no voice was started.
        ASSERT_NE(v, 0u);
        EXPECT_TRUE(audio.isPlaying(v));
        const auto start = std::chrono::steady_clock::now();
        Engine engine;
        // The ten-second limit turns a voice that never ends into a failure instead of a hang.
        while (audio.isPlaying(v) && std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            // Called by hand because this engine is never stepped and doesn't know the system; it
            // only serves as the argument.
            audio.beginFrame(engine);
        }
        EXPECT_FALSE(audio.isPlaying(v));
        // Less than the clip's 200 ms, to leave room for device timing, yet enough to show that
        // the voice didn't end at once.
        EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(150));

        // A file that is no sound: logged, nothing plays, nothing breaks.
        std::ofstream(dir / "broken.wav") << "not a sound";
        EXPECT_EQ(audio.play(std::make_shared<AudioClip>("Sounds/broken", dir / "broken.wav", 1.0), 1.0f, false), 0u);
    }
    std::filesystem::remove_all(dir);
}

// The window's device opens with the second frame; what already played moves to it, a
// looped voice still looping and a paused system still paused.
TEST(MixerAudio, OpensAfterTheFirstFrameAndTakesOverThePlayingVoices) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    const auto dir = std::filesystem::temp_directory_path() / ("tessavel-audio-late-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto file = writeWav(dir / "music.wav", 0.3);
    {
        Engine engine;
        auto audio = std::make_shared<AudioSystem>(true);
        engine.addSystem(audio);
        audio->openDeviceAfterFirstFrame();
        auto clip = std::make_shared<AudioClip>("Sounds/music", file, 0.3);
        const VoiceId music = audio->play(clip, 0.5f, true);
        // 10 ms is shorter than one frame of about 16.7 ms, so this voice is over before the
        // device opens.
        const VoiceId ended = audio->play(clipOf(0.01), 1.0f, false);
        engine.step();
        EXPECT_TRUE(audio->isSimulated()) << "nothing opens before the first frame is shown";
        // Paused before the step that opens the device, so the pause has to carry over.
        audio->pauseAll();
        engine.step();
        if (audio->isSimulated()) GTEST_SKIP() << "SDL's dummy sound device is not available here";
        // The id handed out by the simulation must stay valid after the move.
        EXPECT_TRUE(audio->isPlaying(music));
        EXPECT_FALSE(audio->isPlaying(ended)) << "a voice that had ended stays ended";
        EXPECT_EQ(audio->playingCount(), 1u);
        EXPECT_TRUE(audio->isPaused());
        audio->resumeAll();
        // Looped: still playing well past the clip's length.
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        engine.step();
        EXPECT_TRUE(audio->isPlaying(music));
        EXPECT_TRUE(audio->openDevice()) << "opening again is harmless";
    }
    {
        // Started muted: no device until sound is turned on, then the music moves to it.
        Engine engine;
        auto audio = std::make_shared<AudioSystem>(true, true);
        engine.addSystem(audio);
        audio->openDeviceAfterFirstFrame();
        const VoiceId music = audio->play(std::make_shared<AudioClip>("Sounds/music", file, 0.3), 0.5f, true);
        // Five steps are well past the second frame, at which an unmuted system opens its device.
        for (int i = 0; i < 5; ++i) engine.step();
        EXPECT_TRUE(audio->isSimulated());
        audio->setMuted(false);
        engine.step();
        // No skip is needed: the block above has already left the test if the dummy device is
        // unavailable.
        EXPECT_FALSE(audio->isSimulated());
        EXPECT_TRUE(audio->isPlaying(music));
    }
    std::filesystem::remove_all(dir);
}

// A clip whose file comes late plays in the simulation until the file is there, then moves
// to the device (where a file that is no sound ends it, said in the log); one that ends
// before its file arrives just ends.
TEST(MixerAudio, ALateClipWaitsInTheSimulationAndMovesToTheDeviceWhenItsFileArrives) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    const auto dir = std::filesystem::temp_directory_path() / ("tessavel-audio-arrives-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    {
        Engine engine;
        auto audio = std::make_shared<AudioSystem>(false);
        engine.addSystem(audio);
        if (audio->isSimulated()) GTEST_SKIP() << "SDL's dummy sound device is not available here";
        auto late = [&](const char* name, double seconds) {
            return std::make_shared<AudioClip>(std::string("Sounds/") + name, dir / (std::string(name) + ".wav"), seconds, true);
        };
        const VoiceId music = audio->play(late("music", 0.3), 0.5f, true);
        const VoiceId broken = audio->play(late("broken", 0.3), 0.5f, true);
        const VoiceId shortOne = audio->play(late("short", 0.05), 1.0f, false);
        ASSERT_NE(music, 0u);
        EXPECT_TRUE(audio->isPlaying(music) && audio->isPlaying(broken) && audio->isPlaying(shortOne));
        for (int i = 0; i < 30; ++i) engine.step(); // half a second of game time
        EXPECT_TRUE(audio->isPlaying(music)) << "looping while it waits";
        EXPECT_FALSE(audio->isPlaying(shortOne)) << "ended before its file came";
        EXPECT_EQ(audio->playingCount(), 2u);

        writeWav(dir / "music.wav", 0.3);
        std::ofstream(dir / "broken.wav") << "not a sound";
        engine.step();
        EXPECT_TRUE(audio->isPlaying(music)) << "on the device now";
        EXPECT_FALSE(audio->isPlaying(broken)) << "the device could not play what came";
        audio->stop(music);
        EXPECT_EQ(audio->playingCount(), 0u);
    }
    std::filesystem::remove_all(dir);
}

// Without a device the game goes on with simulated sound, and standard error gets one line
// that says so and why: none of the sound libraries' own complaints (ALSA prints a dozen
// when its device cannot be opened).
TEST(MixerAudio, FallsBackToTheSimulationWithoutADeviceSayingSoOnce) {
    // Two different failures: a driver name SDL doesn't have, and a real driver asked for a device
    // that doesn't exist.
    const struct {
        const char* driver;
        const char* device;
    } cases[] = {{"no-such-driver", ""}, {"alsa", "tessavel-no-such-device"}};
    for (const auto& c : cases) {
        ScopedEnv driver("SDL_AUDIODRIVER", c.driver);
        ScopedEnv device("AUDIODEV", c.device);
        testing::internal::CaptureStderr();
        std::string said;
        {
            AudioSystem audio(false);
            // Capture ends right after construction, so only what opening the device printed is
            // counted.
            said = testing::internal::GetCapturedStderr();
            EXPECT_TRUE(audio.isSimulated()) << c.driver;
            const VoiceId v = audio.play(clipOf(0.1), 1.0f, false);
            EXPECT_TRUE(audio.isPlaying(v));
        }
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << c.driver << " said:\n" << said;
        // rfind with position 0 tests for a prefix. The text ends at the bracket because the
        // reason differs between the cases.
        EXPECT_EQ(said.rfind("[info] sound is off: no sound device could be opened (", 0), 0u) << said;
    }
}

} // namespace
} // namespace tessavel
