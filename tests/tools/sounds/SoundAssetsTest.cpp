// The shipped sound files, as the game and a player would get them: every file is written once
// into a temporary folder and then read back through independent parsers (a RIFF reader here,
// libvorbisfile for the music).

#include "tools/sounds/Music.h"
#include "tools/sounds/SoundCatalogue.h"

#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace tessavel::sounds {
namespace {

namespace fs = std::filesystem;

// Decoded sound in one form for both file formats, so the tests need not know which parser filled
// it. A default object has no channels, and frames() then gives 0 instead of dividing by zero.
// at() does no range check, so callers first assert that there are frames.
struct Pcm {
    int channels = 0;
    long rate = 0;
    std::vector<std::int16_t> samples; // interleaved
    std::size_t frames() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
    int at(std::size_t frame, int channel) const { return samples[frame * static_cast<std::size_t>(channels) + static_cast<std::size_t>(channel)]; }
};

// A file that cannot be opened gives an empty vector, which parseWav reports as a missing header.
std::vector<std::uint8_t> readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Assembles the number byte by byte, lowest first, so it does not depend on the machine's byte
// order: 44 AC 00 00 is 0x44 + 0xAC * 256 = 44100. The top byte is widened to unsigned before the
// shift, because a value of 128 or more would run into the sign bit of an int. The caller makes
// sure that four bytes are there.
std::uint32_t le32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
std::uint16_t le16(const std::vector<std::uint8_t>& b, std::size_t at) { return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8)); }

// Reads a WAV file chunk by chunk, checking every field a loader relies on; on failure returns
// what is wrong.
std::string parseWav(const std::vector<std::uint8_t>& b, Pcm& pcm) {
    // The length test comes first because the comparisons read up to byte 11.
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) return "no RIFF WAVE header";
    // The RIFF size leaves out the 8 bytes of the tag and the size field itself.
    if (le32(b, 4) != b.size() - 8) return "RIFF size " + std::to_string(le32(b, 4)) + " does not match the file";
    bool haveFormat = false;
    int blockAlign = 0;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        std::string id(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at) + 4);
        std::uint32_t size = le32(b, at + 4);
        std::size_t body = at + 8;
        // Checked before the body is touched, so the reads below stay inside the buffer.
        if (body + size > b.size()) return "chunk " + id + " runs past the end";
        if (id == "fmt ") {
            // The fields read below end at byte 16 of the chunk.
            if (size < 16) return "short fmt chunk";
            if (le16(b, body) != 1) return "not PCM";
            pcm.channels = le16(b, body + 2);
            pcm.rate = le32(b, body + 4);
            blockAlign = le16(b, body + 12);
            if (le16(b, body + 14) != 16) return "not 16-bit";
            if (blockAlign != pcm.channels * 2) return "block align " + std::to_string(blockAlign);
            // Bytes per second: 44100 frames of 16-bit stereo at 4 bytes each give 176400.
            if (le32(b, body + 8) != static_cast<std::uint32_t>(pcm.rate * blockAlign)) return "byte rate does not match";
            haveFormat = true;
        } else if (id == "data") {
            // blockAlign is still 0 until a fmt chunk has been read, so going on would divide by
            // zero in the next test.
            if (!haveFormat) return "data before fmt";
            if (size % static_cast<std::uint32_t>(blockAlign) != 0) return "data is not whole frames";
            for (std::size_t i = 0; i < size; i += 2) pcm.samples.push_back(static_cast<std::int16_t>(le16(b, body + i)));
            // The data has to be the last chunk. Whole 16-bit frames have an even size, so no
            // padding byte can follow them.
            return body + size == b.size() ? "" : "bytes after the data chunk";
        }
        // RIFF pads a chunk of odd size with one byte that its size does not count: a body of 5
        // bytes takes up 6. An unknown chunk is stepped over in the same way.
        at = body + size + (size & 1);
    }
    return "no data chunk";
}

// The loop tags stay as text, and an empty optional tells an absent tag from one with a wrong
// value.
struct OggFile {
    Pcm pcm;
    std::optional<std::string> loopStart;
    std::optional<std::string> loopLength;
};

// Decodes to 16-bit through libvorbisfile, as a player does.
std::string decodeOgg(const fs::path& path, OggFile& out) {
    OggVorbis_File vf;
    // After a failed open there is nothing for ov_clear to release, so returning at once is right.
    if (ov_fopen(path.c_str(), &vf) != 0) return "libvorbisfile cannot open it";
    vorbis_info* info = ov_info(&vf, -1);
    out.pcm.channels = info->channels;
    out.pcm.rate = info->rate;
    vorbis_comment* comment = ov_comment(&vf, -1);
    // The text is copied into a string here, because ov_clear frees the comment it points to.
    if (const char* v = vorbis_comment_query(comment, "LOOPSTART", 0)) out.loopStart = v;
    if (const char* v = vorbis_comment_query(comment, "LOOPLENGTH", 0)) out.loopLength = v;
    char buffer[8192];
    int section = 0;
    std::string error;
    for (;;) {
        // The arguments 0, 2, 1 ask for little-endian, 16-bit, signed samples. One call may fill
        // only part of the buffer: a positive result is the number of bytes, 0 is the end and a
        // negative value is an error.
        long n = ov_read(&vf, buffer, sizeof buffer, 0, 2, 1, &section);
        if (n == 0) break;
        if (n < 0) {
            error = "decode error " + std::to_string(n);
            // Leaves the loop instead of returning, so that ov_clear still runs.
            break;
        }
        for (long i = 0; i + 1 < n; i += 2) {
            std::int16_t s;
            std::memcpy(&s, buffer + i, 2);
            out.pcm.samples.push_back(s);
        }
    }
    ov_clear(&vf);
    return error;
}

// Peak of 16-bit samples in dBFS.
double peakDb(const Pcm& pcm) {
    int largest = 0;
    // Widened to int first, since 32768, the size of the lowest sample, does not fit in 16 bits.
    for (std::int16_t s : pcm.samples) largest = std::max(largest, std::abs(static_cast<int>(s)));
    // The floor of 1 keeps silence away from the logarithm of zero: it comes out at about -90 dB,
    // and a peak of 16384 at about -6 dB.
    return 20.0 * std::log10(std::max(largest, 1) / 32767.0);
}

const SoundAsset& assetNamed(const std::string& name) {
    for (const SoundAsset& a : soundAssets()) {
        if (a.fileName == name) return a;
    }
    throw std::runtime_error("no asset " + name);
}

// Each file is written the first time a test of this process asks for it, so that a test run on
// its own renders only what it reads.
class SoundFilesOnDisk : public testing::Test {
protected:
    // Runs after the last test of each suite built on this fixture, so a following suite in the
    // same process finds the folder gone and written() renders its files again.
    static void TearDownTestSuite() { fs::remove_all(folder()); }

    static const fs::path& folder() {
        // The process id keeps test programs that run side by side out of each other's files.
        static const fs::path path = fs::temp_directory_path() / ("tessavel-sounds-test-" + std::to_string(getpid()));
        return path;
    }

    static fs::path written(const std::string& name) {
        const fs::path path = folder() / name;
        // The file on disk is the cache: what an earlier test of the suite wrote is used again, so
        // tests must not change it.
        if (!fs::exists(path)) {
            fs::create_directories(folder());
            writeSound(assetNamed(name), folder());
        }
        return path;
    }

    // The file decoded as a player gets it; fails the test when it does not parse.
    static Pcm load(const std::string& name) {
        const fs::path path = written(name);
        Pcm pcm;
        std::string error;
        if (assetNamed(name).format == SoundFormat::Wav) {
            error = parseWav(readBytes(path), pcm);
        } else {
            OggFile ogg;
            error = decodeOgg(path, ogg);
            pcm = ogg.pcm;
        }
        // An expectation and not an assertion, because a gtest assertion cannot be used in a
        // function that returns a value. After a failure the caller still gets whatever was
        // decoded, so the tests assert on frames() next.
        EXPECT_EQ(error, "") << name;
        return pcm;
    }
};

struct AssetCase {
    std::string fileName;
    double minSeconds;
    double maxSeconds;
};

// gtest finds this by argument lookup, so it has to stay in the namespace of AssetCase. Without it
// a failure would show the struct as raw bytes.
void PrintTo(const AssetCase& c, std::ostream* os) { *os << c.fileName; }

class EverySoundFile : public SoundFilesOnDisk, public testing::WithParamInterface<AssetCase> {};

TEST_P(EverySoundFile, IsValidAndWithinItsLengthAndPeak) {
    const AssetCase& c = GetParam();
    Pcm pcm = load(c.fileName);
    ASSERT_GT(pcm.frames(), 0u);
    EXPECT_EQ(pcm.rate, 44100);
    EXPECT_TRUE(pcm.channels == 1 || pcm.channels == 2) << pcm.channels;
    const double seconds = static_cast<double>(pcm.frames()) / 44100.0;
    EXPECT_GE(seconds, c.minSeconds);
    EXPECT_LE(seconds, c.maxSeconds);
    // With the check below this leaves a window of 6 dB for the peak: no louder than kMaxPeakDb
    // and no more than 6 dB under it.
    EXPECT_LE(peakDb(pcm), kMaxPeakDb);
    // Not silent either: normalisation reached every file.
    EXPECT_GE(peakDb(pcm), kMaxPeakDb - 6.0);
}

TEST_P(EverySoundFile, IsTheSameEveryTime) {
    const std::string& name = GetParam().fileName;
    const fs::path again = folder() / "again";
    fs::create_directories(again);
    // Calls writeSound directly, because written() would hand back the existing file and nothing
    // would be rendered a second time.
    writeSound(assetNamed(name), again);
    EXPECT_EQ(readBytes(written(name)), readBytes(again / name));
    fs::remove_all(again);
}

INSTANTIATE_TEST_SUITE_P(Sounds, EverySoundFile,
                         testing::Values(AssetCase{"click.wav", 0.02, 0.08},
                                         // under the 0.1 s between two cells of the picture reveal
                                         AssetCase{"pop.wav", 0.03, 0.07},
                                         AssetCase{"place.wav", 0.15, 0.6},
                                         AssetCase{"complete.wav", 1.5, 2.5},
                                         AssetCase{"chime.wav", 0.8, 2.5},
                                         AssetCase{"music_home.ogg", 20.0, 40.0},
                                         AssetCase{"music_game.ogg", 20.0, 40.0}),
                         [](const auto& info) {
                             std::string n = info.param.fileName;
                             // Test names may hold only letters, digits and underscores, so
                             // click.wav becomes click_wav.
                             std::replace(n.begin(), n.end(), '.', '_');
                             return n;
                         });

TEST(SoundCatalogue, WritesEveryFileAndNothingElse) {
    const fs::path folder = fs::temp_directory_path() / ("tessavel-sounds-all-" + std::to_string(getpid()));
    fs::remove_all(folder);
    // Neither of the two nested folders exists yet, so writeSounds has to create the whole path.
    const std::vector<WrittenSound> written = writeSounds(folder / "made" / "here");
    std::vector<std::string> reported;
    for (const WrittenSound& w : written) reported.push_back(w.fileName);
    std::vector<std::string> onDisk;
    for (const auto& entry : fs::directory_iterator(folder / "made" / "here")) onDisk.push_back(entry.path().filename().string());
    // A directory is listed in no fixed order, so both lists are sorted to match the alphabetical
    // one below.
    std::sort(reported.begin(), reported.end());
    std::sort(onDisk.begin(), onDisk.end());
    const std::vector<std::string> expected{"chime.wav", "click.wav", "complete.wav", "music_game.ogg", "music_home.ogg", "place.wav", "pop.wav"};
    EXPECT_EQ(reported, expected);
    EXPECT_EQ(onDisk, expected) << "no temporary file is left behind";
    fs::remove_all(folder);
}

// The web page's sounds: every effect as Ogg Vorbis, as long as its WAV to the sample and
// within the same peak, and all of them together a fraction of the WAVs' size (the
// shortest may come out a little larger: Vorbis headers).
TEST_F(SoundFilesOnDisk, EffectsWrittenAsOggKeepTheirLengthAndPeak) {
    const fs::path web = folder() / "web";
    fs::create_directories(web);
    std::uintmax_t oggBytes = 0, wavBytes = 0;
    for (const SoundAsset& asset : soundAssets()) {
        if (asset.format != SoundFormat::Wav) continue;
        // The last argument asks for Ogg in place of the asset's own format, and the returned name
        // carries the new extension.
        const WrittenSound w = writeSound(asset, web, true);
        const std::string ogg = fs::path(asset.fileName).replace_extension(".ogg").string();
        EXPECT_EQ(w.fileName, ogg);
        EXPECT_FALSE(fs::exists(web / asset.fileName)) << "no WAV beside the Ogg";
        OggFile decoded;
        ASSERT_EQ(decodeOgg(web / ogg, decoded), "") << ogg;
        EXPECT_EQ(decoded.pcm.frames(), load(asset.fileName).frames()) << ogg;
        EXPECT_LE(peakDb(decoded.pcm), kMaxPeakDb) << ogg;
        oggBytes += w.bytes;
        wavBytes += fs::file_size(written(asset.fileName));
    }
    // Taken over all effects together, the Ogg files must come to less than a quarter of the WAV
    // bytes.
    EXPECT_LT(oggBytes * 4, wavBytes);
    fs::remove_all(web);
}

class EveryEffect : public SoundFilesOnDisk, public testing::WithParamInterface<std::string> {};

TEST_P(EveryEffect, StartsAndEndsInSilence) {
    Pcm pcm = load(GetParam());
    ASSERT_GT(pcm.frames(), 0u);
    // Within -40 dBFS: anything louder clicks when the sound starts or stops.
    for (int ch = 0; ch < pcm.channels; ++ch) {
        // -40 dB is a hundredth of full scale, and 32767 / 100 is 327.
        EXPECT_LE(std::abs(pcm.at(0, ch)), 327) << "first sample, channel " << ch;
        EXPECT_LE(std::abs(pcm.at(pcm.frames() - 1, ch)), 327) << "last sample, channel " << ch;
    }
}

INSTANTIATE_TEST_SUITE_P(Sounds, EveryEffect, testing::Values("click.wav", "pop.wav", "place.wav", "complete.wav", "chime.wav"),
                         [](const auto& info) { return info.param.substr(0, info.param.find('.')); });

// Holds the function that builds the song, so the expected length and tempo come from the score
// and not from the file under test.
struct LoopCase {
    std::string fileName;
    Song (*song)();
};

void PrintTo(const LoopCase& c, std::ostream* os) { *os << c.fileName; }

class MusicLoop : public SoundFilesOnDisk, public testing::WithParamInterface<LoopCase> {};

TEST_P(MusicLoop, LastsWholeBeatsAndSaysSoInItsLoopTags) {
    OggFile ogg;
    ASSERT_EQ(decodeOgg(written(GetParam().fileName), ogg), "");
    const Song song = GetParam().song();
    const auto frames = static_cast<std::int64_t>(ogg.pcm.frames());
    // Even one frame more or less would shift each repetition against the beat.
    EXPECT_EQ(frames, songFrames(song)) << "Vorbis coding must keep the exact length";
    EXPECT_EQ(frames % framesPerBeat(song.bpm), 0);
    EXPECT_EQ(ogg.loopStart, std::optional<std::string>("0"));
    EXPECT_EQ(ogg.loopLength, std::optional<std::string>(std::to_string(frames)));
}

TEST_P(MusicLoop, SeamIsAsSmoothAsTheMusicAroundIt) {
    OggFile ogg;
    ASSERT_EQ(decodeOgg(written(GetParam().fileName), ogg), "");
    const Pcm& pcm = ogg.pcm;
    const auto n = static_cast<std::int64_t>(pcm.frames());
    const std::int64_t perBeat = framesPerBeat(GetParam().song().bpm);
    ASSERT_GT(n, 4 * perBeat);
    // Reads the loop as if it repeated without end. The remainder of a negative number is negative
    // in C++, hence the added n: with n = 1000, frame -1 becomes -1 + 1000 = 999, the last one.
    auto wrapped = [&](std::int64_t i, int ch) { return pcm.at(static_cast<std::size_t>(((i % n) + n) % n), ch); };
    // Loudness of the sample-to-sample change in 512 samples centred on a frame: a click or a
    // tail that stops dead shows up here as a burst of high frequencies.
    auto roughness = [&](std::int64_t centre, int ch) {
        double sum = 0.0;
        for (std::int64_t i = centre - 256; i < centre + 256; ++i) {
            double d = wrapped(i, ch) - wrapped(i - 1, ch);
            sum += d * d;
        }
        return std::sqrt(sum / 512.0);
    };
    for (int ch = 0; ch < pcm.channels; ++ch) {
        std::vector<int> steps;
        // Starts at 1, so the jump across the seam is not among the steps it is judged by.
        for (std::int64_t i = 1; i < n; ++i) steps.push_back(std::abs(wrapped(i, ch) - wrapped(i - 1, ch)));
        std::sort(steps.begin(), steps.end());
        // The 99th percentile: the seam may jump as far as the music's own larger steps, but a few
        // extreme ones do not raise the limit.
        const int typical = steps[steps.size() * 99 / 100];
        EXPECT_LE(std::abs(wrapped(0, ch) - wrapped(n - 1, ch)), typical) << "jump from the last sample to the first, channel " << ch;

        // Every beat starts with a note or a drum hit, as the loop's first beat does.
        double roughestBeat = 0.0;
        // Starts at the second beat. With beat 0 included, the seam would be compared with itself
        // and the check could not fail.
        for (std::int64_t beat = perBeat; beat < n; beat += perBeat) roughestBeat = std::max(roughestBeat, roughness(beat, ch));
        EXPECT_LE(roughness(0, ch), roughestBeat) << "channel " << ch;
    }
}

INSTANTIATE_TEST_SUITE_P(Music, MusicLoop,
                         testing::Values(LoopCase{"music_home.ogg", homeSong}, LoopCase{"music_game.ogg", gameSong}),
                         [](const auto& info) { return info.param.fileName.substr(0, info.param.fileName.find('.')); });

} // namespace
} // namespace tessavel::sounds
