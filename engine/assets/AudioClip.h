#pragma once
// A sound clip as the resource loader hands it out: the file it comes from and its length.
// The audio system decodes and plays the file; the loader only finds it and measures it
// (WAV from its header, Ogg Vorbis by decoding), so a missing or broken clip is known at load.
// "Sounds/click" finds Resources/Sounds/click.wav or Resources/Sounds/click.ogg.
// A clip whose file comes late (the web page's music, LateFiles) is handed out before its
// file is there, measured from the list of late files; `arrivesLate()` says so.

#include "engine/core/Value.h"

#include <filesystem>
#include <memory>
#include <string>

namespace tessavel {

class AudioClip : public Asset {
public:
    static constexpr AssetKind kAssetKind = AssetKind::AudioClip;
    AudioClip(std::string path, std::filesystem::path file, double lengthSeconds, bool arrivesLate = false)
        : path_(std::move(path)), file_(std::move(file)), length_(lengthSeconds), arrivesLate_(arrivesLate) {}

    AssetKind kind() const override { return kAssetKind; }
    std::string referenceName() const override { return path_; }

    // The resource path ("Sounds/click").
    const std::string& path() const { return path_; }
    // The file on disk (.wav or .ogg).
    const std::filesystem::path& file() const { return file_; }
    double length() const { return length_; }
    bool arrivesLate() const { return arrivesLate_; }

private:
    std::string path_;
    std::filesystem::path file_;
    double length_;
    bool arrivesLate_;
};
using AudioClipPtr = std::shared_ptr<AudioClip>;

} // namespace tessavel
