/*
 * Renders a fixed table of sounds and writes each as a WAV or Ogg Vorbis file. For each table
 * entry a task of its own calls the entry's render function, normalises the samples, encodes them,
 * measures the peak and only then writes the file. The tasks share just the constant table and the
 * directory path.
 */
#include "tools/sounds/SoundCatalogue.h"

#include "tools/sounds/Music.h"
#include "tools/sounds/SoundEffects.h"
#include "tools/sounds/SoundFiles.h"
#include "tools/sounds/Synth.h"

#include <future>
#include <stdexcept>

namespace tessavel::sounds {

namespace {

AudioBuffer homeMusic() { return renderSong(homeSong()); }
AudioBuffer gameMusic() { return renderSong(gameSong()); }

// FNV-1a of the file name: a stable, distinct Ogg serial number per file.
std::uint32_t serialFor(const std::string& name) {
    // The arithmetic wraps at 32 bits, as the hash needs, and the cast keeps a negative char from
    // setting the upper bits.
    std::uint32_t h = 2166136261u;
    for (char c : name) h = (h ^ static_cast<std::uint8_t>(c)) * 16777619u;
    return h;
}

float wavPeak(const AudioBuffer& buffer) {
    int largest = 0;
    // Measures after rounding to 16 bits, so the reported peak is that of the stored samples.
    for (float s : buffer.samples) largest = std::max(largest, std::abs(static_cast<int>(toPcm16(s))));
    return static_cast<float>(largest) / 32767.0f;
}

} // namespace

WrittenSound writeSound(const SoundAsset& asset, const std::filesystem::path& directory, bool allOgg) {
    AudioBuffer buffer = renderAsset(asset);
    const bool wav = asset.format == SoundFormat::Wav && !allOgg;
    const std::string fileName = std::filesystem::path(asset.fileName).replace_extension(wav ? ".wav" : ".ogg").string();
    const std::filesystem::path path = directory / fileName;
    WrittenSound written{fileName, buffer.seconds(), buffer.channels, 0.0, 0};
    Bytes bytes;
    if (wav) {
        bytes = encodeWav(buffer);
        written.peakDb = gainToDb(wavPeak(buffer));
    } else {
        // The serial comes from the table's name, so click.wav keeps its serial when written as
        // click.ogg.
        const OggOptions options{0.5f, serialFor(asset.fileName), asset.loops};
        // Vorbis coding can raise a peak by a fraction of a decibel; two corrections are plenty.
        for (int attempt = 0;; ++attempt) {
            bytes = encodeOgg(buffer, options);
            double decodedPeak = peak(decodeOgg(bytes, fileName));
            written.peakDb = gainToDb(decodedPeak);
            if (written.peakDb <= kMaxPeakDb - 0.02) break;
            if (attempt == 2) throw std::runtime_error(fileName + " still peaks at " + std::to_string(written.peakDb) + " dBFS after encoding");
            // Aims at -1.1 dB, below the -1.02 dB accepted above, to leave the next encoding some
            // room. A decoded peak of -0.9 dB thus lowers the source samples by 0.2 dB.
            auto gain = static_cast<float>(dbToGain(kMaxPeakDb - 0.1) / decodedPeak);
            for (float& s : buffer.samples) s *= gain;
        }
    }
    writeFileAtomically(path, bytes);
    written.bytes = bytes.size();
    return written;
}

const std::vector<SoundAsset>& soundAssets() {
    static const std::vector<SoundAsset> assets = {
        {"click.wav", SoundFormat::Wav, -4.0, false, renderClick},
        {"pop.wav", SoundFormat::Wav, -2.5, false, renderPop},
        {"place.wav", SoundFormat::Wav, -1.5, false, renderPlace},
        {"complete.wav", SoundFormat::Wav, -1.2, false, renderComplete},
        {"chime.wav", SoundFormat::Wav, -3.0, false, renderChime},
        {"music_home.ogg", SoundFormat::Ogg, -1.3, true, homeMusic},
        {"music_game.ogg", SoundFormat::Ogg, -1.3, true, gameMusic},
    };
    return assets;
}

AudioBuffer renderAsset(const SoundAsset& asset) {
    AudioBuffer buffer = asset.render();
    normalise(buffer, asset.peakDb);
    return buffer;
}

std::vector<WrittenSound> writeSounds(const std::filesystem::path& directory, bool allOgg) {
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    if (error) throw std::runtime_error("cannot create " + directory.string() + ": " + error.message());
    std::vector<std::future<WrittenSound>> jobs;
    for (const SoundAsset& asset : soundAssets()) {
        // Both references outlive the task: the table is static, and the futures' destructors wait
        // for their tasks even when an exception leaves this function.
        jobs.push_back(std::async(std::launch::async, [&asset, &directory, allOgg] { return writeSound(asset, directory, allOgg); }));
    }
    std::vector<WrittenSound> written;
    // Results follow table order, whichever task ends first; get rethrows a task's exception here.
    for (auto& job : jobs) written.push_back(job.get());
    return written;
}

} // namespace tessavel::sounds
