#pragma once
// The list of every sound the game ships, and the step that renders and writes them all. The
// build runs it through the tessavel-sounds executable; tests call it directly.

#include "tools/sounds/AudioBuffer.h"

#include <filesystem>
#include <string>
#include <vector>

namespace tessavel::sounds {

// No file the game ships peaks above this level.
inline constexpr double kMaxPeakDb = -1.0;

enum class SoundFormat { Wav, Ogg };

struct SoundAsset {
    std::string fileName;
    SoundFormat format;
    // Level the asset is normalised to. Each stays a little under kMaxPeakDb so that rounding to
    // 16 bits, or Vorbis coding, cannot push it over; the click is kept soft on purpose.
    double peakDb;
    bool loops; // background music: rendered as a seamless loop and tagged as one
    AudioBuffer (*render)();
};

const std::vector<SoundAsset>& soundAssets();

// The asset rendered and normalised: exactly the samples that are encoded.
AudioBuffer renderAsset(const SoundAsset& asset);

// What one written file holds.
struct WrittenSound {
    std::string fileName;
    double seconds = 0.0;
    int channels = 0;
    double peakDb = 0.0; // of the samples as a player decodes them
    std::size_t bytes = 0;
};

// With `allOgg` the effects are written as Ogg Vorbis too (click.wav as click.ogg): the web
// page downloads its sounds, and Vorbis is a tenth of the WAV's size.
//
// Renders one asset and writes it into `directory`, which must exist. Music is decoded again after
// encoding to check its peak; when Vorbis coding pushed it past kMaxPeakDb it is scaled down and
// encoded anew. Throws std::runtime_error naming the file on any failure to write.
WrittenSound writeSound(const SoundAsset& asset, const std::filesystem::path& directory, bool allOgg = false);

// Renders every asset (in parallel) and writes it into `directory`, which is created when
// missing. Errors as writeSound, and a folder that cannot be created.
std::vector<WrittenSound> writeSounds(const std::filesystem::path& directory, bool allOgg = false);

} // namespace tessavel::sounds
