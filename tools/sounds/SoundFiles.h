#pragma once
// Reading and writing the sound files the game loads: 16-bit PCM WAV for effects and Ogg Vorbis
// for music. Files are written whole into memory first and then replace their destination by a
// rename, so a failed write never leaves a truncated asset behind.

#include "tools/sounds/AudioBuffer.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tessavel::sounds {

using Bytes = std::vector<std::uint8_t>;

// The 16-bit value a sample becomes: rounded, clamped to [-32767, 32767].
std::int16_t toPcm16(float sample);

// A RIFF WAVE file of 16-bit PCM at kSampleRate with the buffer's channels.
Bytes encodeWav(const AudioBuffer& buffer);

struct OggOptions {
    float quality = 0.5f;    // libvorbisenc's VBR quality, -0.1 to 1
    std::uint32_t serial = 1; // the Ogg stream's serial number, fixed so that output is reproducible
    // Adds the LOOPSTART=0 and LOOPLENGTH=<frames> comments, which tell the mixer to loop the
    // whole file sample-exactly.
    bool loopTags = false;
};

Bytes encodeOgg(const AudioBuffer& buffer, const OggOptions& options);

// Decodes an Ogg Vorbis file held in memory through libvorbisfile. `name` is used in errors.
// Throws std::runtime_error naming the file and what is wrong: not Ogg Vorbis, a damaged header
// or damaged audio, or a sample rate other than kSampleRate.
AudioBuffer decodeOgg(const Bytes& bytes, const std::string& name);
// Reads and decodes a file; errors as decodeOgg, plus a file that cannot be read.
AudioBuffer readOgg(const std::filesystem::path& path);

// Replaces `path` with `bytes` through a temporary file in the same folder and a rename. Throws
// std::runtime_error naming the file when it cannot be written; the old file is then untouched.
void writeFileAtomically(const std::filesystem::path& path, const Bytes& bytes);

} // namespace tessavel::sounds
