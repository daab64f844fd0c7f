// Reading and writing sound files when something is wrong: every failure names the file, and a
// failed write leaves nothing half-written behind.

#include "tools/sounds/SoundCatalogue.h"
#include "tools/sounds/SoundFiles.h"
#include "tools/sounds/Synth.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <unistd.h>

namespace tessavel::sounds {
namespace {

namespace fs = std::filesystem;

// Gives each test an empty folder of its own. It is cleared before use as well as after, since a
// run that was killed may have left files under the same process id.
class SoundFileErrors : public testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("tessavel-sounds-errors-" + std::to_string(getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // Two seconds of a stereo tone, encoded.
    static Bytes shortOgg() {
        AudioBuffer tone(2, static_cast<std::size_t>(secondsToFrames(2.0)));
        for (std::size_t f = 0; f < tone.frames(); ++f) {
            tone.at(f, 0) = 0.5f * sine(440.0 * static_cast<double>(f) / kSampleRate);
            tone.at(f, 1) = tone.at(f, 0);
        }
        return encodeOgg(tone, {});
    }

    // Turns a failure into its message so that tests can compare text; an empty string means that
    // nothing was thrown. Only runtime errors are caught, and an exception of another kind fails
    // the test.
    static std::string errorOf(const std::function<void()>& action) {
        try {
            action();
        } catch (const std::runtime_error& e) {
            return e.what();
        }
        return "";
    }

    fs::path folder_;
};

TEST_F(SoundFileErrors, OggThatIsNotThereOrNotOggIsReportedByName) {
    const fs::path missing = folder_ / "missing.ogg";
    EXPECT_NE(errorOf([&] { readOgg(missing); }).find(missing.string()), std::string::npos);

    const Bytes wav = encodeWav(AudioBuffer(1, 100));
    // Well-formed audio of the wrong kind and no bytes at all must give the same message, led by
    // the name passed in.
    EXPECT_EQ(errorOf([&] { decodeOgg(wav, "click.wav"); }), "click.wav is not an Ogg Vorbis file");
    EXPECT_EQ(errorOf([&] { decodeOgg({}, "empty.ogg"); }), "empty.ogg is not an Ogg Vorbis file");
}

TEST_F(SoundFileErrors, DamagedOggGivesAnErrorOrShortAudioButNeverACrash) {
    const Bytes good = shortOgg();
    const std::size_t frames = decodeOgg(good, "good.ogg").frames();
    EXPECT_EQ(frames, static_cast<std::size_t>(secondsToFrames(2.0)));

    Bytes truncated(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
    // Half a file must still decode to the part that is there: an exception here would fail the
    // test.
    EXPECT_LT(decodeOgg(truncated, "truncated.ogg").frames(), frames);

    Bytes scrambled = good;
    // XOR with a value other than zero changes every one of these 400 bytes, whatever they held.
    for (std::size_t i = scrambled.size() * 2 / 3; i < scrambled.size() * 2 / 3 + 400; ++i) scrambled[i] ^= 0x5A;
    std::size_t scrambledFrames = 0;
    // The frame count is set only when decoding returns, so it is read below only if there was no
    // error.
    std::string error = errorOf([&] { scrambledFrames = decodeOgg(scrambled, "scrambled.ogg").frames(); });
    // libvorbisfile skips a page that fails its checksum; where it cannot, the error says so.
    if (error.empty()) {
        EXPECT_LT(scrambledFrames, frames);
    } else {
        // Searching backwards from position 0 can match only at the very start, so this tests how
        // the message begins.
        EXPECT_EQ(error.rfind("scrambled.ogg has damaged audio after ", 0), 0u) << error;
    }

    Bytes headerless = good;
    // The first Ogg page has a header of 28 bytes, so this range wipes most of the Vorbis
    // identification header behind it, without which no audio can be decoded.
    for (std::size_t i = 30; i < 60; ++i) headerless[i] = 0;
    EXPECT_NE(errorOf([&] { decodeOgg(headerless, "headerless.ogg"); }).find("headerless.ogg "), std::string::npos);
}

TEST_F(SoundFileErrors, FailedWriteNamesTheFileAndLeavesNoTemporaryFile) {
    // A folder stands where the file should go, so the final rename fails.
    const fs::path blocked = folder_ / "click.wav";
    // The inner folder shows afterwards that the failed write did not clear away what stood in its
    // place.
    fs::create_directories(blocked / "inside");
    std::string error = errorOf([&] { writeFileAtomically(blocked, {1, 2, 3}); });
    EXPECT_EQ(error.rfind("cannot write " + blocked.string(), 0), 0u) << error;
    EXPECT_TRUE(fs::is_directory(blocked / "inside"));
    EXPECT_FALSE(fs::exists(folder_ / "click.wav.part"));

    // Here the parent folder is missing, so the write fails earlier, yet the message must still
    // name the target.
    const fs::path nowhere = folder_ / "no-such-folder" / "pop.wav";
    error = errorOf([&] { writeFileAtomically(nowhere, {1, 2, 3}); });
    EXPECT_EQ(error.rfind("cannot write " + nowhere.string(), 0), 0u) << error;
}

TEST_F(SoundFileErrors, WriteReplacesAnOldFileWhole) {
    const fs::path path = folder_ / "chime.wav";
    // The old content is longer than the new, so a write that merely overwrote the first bytes
    // would leave 5000 and not 3.
    writeFileAtomically(path, Bytes(5000, 7));
    writeFileAtomically(path, {1, 2, 3});
    EXPECT_EQ(fs::file_size(path), 3u);
}

TEST_F(SoundFileErrors, OutputFolderThatCannotBeMadeIsReported) {
    const fs::path file = folder_ / "a-file";
    // The stream is a temporary that closes at the end of this statement, so the file is on disk
    // before a folder is asked for beneath it.
    std::ofstream(file) << "not a folder";
    const fs::path target = file / "Sounds";
    EXPECT_EQ(errorOf([&] { writeSounds(target); }).rfind("cannot create " + target.string(), 0), 0u);
}

} // namespace
} // namespace tessavel::sounds
