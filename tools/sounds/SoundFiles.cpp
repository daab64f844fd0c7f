/*
 * Turns float sample buffers into WAV or Ogg Vorbis bytes, decodes Ogg Vorbis back into such
 * buffers, and stores finished bytes on disk. Both encoders build the whole file in a byte vector,
 * and writing it out is a separate step. Ogg encoding runs samples through libvorbis into packets
 * and through libogg into pages, with one object owning the library state. Decoding goes the other
 * way: libvorbisfile pulls bytes through callbacks over a memory buffer, so a file on disk is
 * first loaded completely. Failures surface as exceptions.
 */
#include "tools/sounds/SoundFiles.h"

#include "engine/files/StoreFile.h"

#include <vorbis/codec.h>
#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace tessavel::sounds {

namespace {

// Low byte first, as RIFF requires, whatever the host's byte order: 0x1234 is stored as 34 12.
void put16(Bytes& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xff));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void put32(Bytes& out, std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>((v >> shift) & 0xff));
}

void putTag(Bytes& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

// The page only points into the stream's own memory, which the next call on that stream may reuse,
// so both parts are copied out at once.
void appendPage(Bytes& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

// libvorbis's encoder state, released in reverse order of creation whatever happens.
struct Encoder {
    vorbis_info info{};
    vorbis_comment comment{};
    vorbis_dsp_state dsp{};
    vorbis_block block{};
    ogg_stream_state stream{};
    // These two flags tell the destructor how far the setup got, so an exception thrown before the
    // setup is complete clears only what was initialised.
    bool dspReady = false;
    bool streamReady = false;

    Encoder() {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
    }
    ~Encoder() {
        if (streamReady) ogg_stream_clear(&stream);
        if (dspReady) {
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
    // libvorbis keeps pointers between these members (the dsp state to the info, the block to the
    // dsp state), so a copy would refer to the original's state and both would free it.
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;

    // Moves every finished block into the stream and every full page into `out`.
    void drain(Bytes& out) {
        ogg_packet packet;
        ogg_page page;
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            // With no packet passed in, the result goes to the bitrate manager, and the packets
            // have to be fetched from there with the flush call below.
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) appendPage(out, page);
            }
        }
    }
};

// Memory source for libvorbisfile's callbacks.
struct MemoryReader {
    const Bytes* bytes;
    std::size_t position = 0;
};

// Follows the contract of fread: returns the number of whole items copied, and 0 at the end. With
// 10 bytes left and a size of 4, it copies 2 items and advances by 8.
std::size_t readMemory(void* destination, std::size_t size, std::size_t count, void* source) {
    auto* reader = static_cast<MemoryReader*>(source);
    if (size == 0) return 0;
    std::size_t available = (reader->bytes->size() - reader->position) / size;
    std::size_t n = std::min(count, available);
    if (n == 0) return 0; // an empty buffer has no data pointer to copy from
    std::memcpy(destination, reader->bytes->data() + reader->position, n * size);
    reader->position += n * size;
    return n;
}

int seekMemory(void* source, ogg_int64_t offset, int whence) {
    auto* reader = static_cast<MemoryReader*>(source);
    ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<ogg_int64_t>(reader->position)
                                                                   : static_cast<ogg_int64_t>(reader->bytes->size());
    ogg_int64_t target = base + offset;
    // The end itself is a valid target, since libvorbisfile seeks there to learn the length. A
    // refused seek leaves the position as it was, so the position never exceeds the size and the
    // subtraction in readMemory can't wrap.
    if (target < 0 || target > static_cast<ogg_int64_t>(reader->bytes->size())) return -1;
    reader->position = static_cast<std::size_t>(target);
    return 0;
}

long tellMemory(void* source) { return static_cast<long>(static_cast<MemoryReader*>(source)->position); }

// Each text continues a sentence that decodeOgg starts with the file's name.
std::string openError(int code) {
    switch (code) {
    case OV_ENOTVORBIS: return "is not an Ogg Vorbis file";
    case OV_EBADHEADER: return "has a damaged Vorbis header";
    case OV_EVERSION: return "uses an unsupported Vorbis version";
    case OV_EREAD: return "cannot be read";
    default: return "cannot be opened as Ogg Vorbis (error " + std::to_string(code) + ")";
    }
}

} // namespace

std::int16_t toPcm16(float sample) {
    float clamped = std::clamp(sample, -1.0f, 1.0f);
    // Scaling by 32767 keeps both signs symmetric: 1 gives 32767, -1 gives -32767, and 0.5 gives
    // 16383.5, which rounds away from zero to 16384.
    return static_cast<std::int16_t>(std::lround(clamped * 32767.0f));
}

Bytes encodeWav(const AudioBuffer& buffer) {
    if (buffer.channels < 1 || buffer.channels > 2) throw std::invalid_argument("a WAV effect is mono or stereo");
    const auto channels = static_cast<std::uint32_t>(buffer.channels);
    const auto dataBytes = static_cast<std::uint32_t>(buffer.samples.size() * 2);
    Bytes out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    // The RIFF size leaves out its own 8-byte tag and size: 4 for WAVE, 24 for the fmt chunk and 8
    // for the data chunk's header make 36, so the full header is 44 bytes.
    put32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, static_cast<std::uint16_t>(channels));
    put32(out, kSampleRate);
    // Bytes per second, followed by bytes per frame: a stereo frame takes 2 * 2 = 4 bytes.
    put32(out, kSampleRate * channels * 2);
    put16(out, static_cast<std::uint16_t>(channels * 2));
    put16(out, 16);
    putTag(out, "data");
    put32(out, dataBytes);
    // The cast to unsigned keeps the two's complement bits, so -1 is written as ff ff.
    for (float s : buffer.samples) put16(out, static_cast<std::uint16_t>(toPcm16(s)));
    return out;
}

Bytes encodeOgg(const AudioBuffer& buffer, const OggOptions& options) {
    if (buffer.channels < 1 || buffer.channels > 2) throw std::invalid_argument("Ogg music is mono or stereo");
    Encoder e;
    if (vorbis_encode_init_vbr(&e.info, buffer.channels, kSampleRate, options.quality) != 0) {
        throw std::runtime_error("libvorbisenc refused quality " + std::to_string(options.quality));
    }
    vorbis_comment_add_tag(&e.comment, "ENCODER", "tessavel-sounds");
    if (options.loopTags) {
        vorbis_comment_add_tag(&e.comment, "LOOPSTART", "0");
        vorbis_comment_add_tag(&e.comment, "LOOPLENGTH", std::to_string(buffer.frames()).c_str());
    }
    vorbis_analysis_init(&e.dsp, &e.info);
    vorbis_block_init(&e.dsp, &e.block);
    // Set only once both the dsp state and the block exist, because the destructor clears them as
    // a pair.
    e.dspReady = true;
    ogg_stream_init(&e.stream, static_cast<int>(options.serial));
    e.streamReady = true;

    Bytes out;
    ogg_packet identification, comments, codebooks;
    vorbis_analysis_headerout(&e.dsp, &e.comment, &identification, &comments, &codebooks);
    // A Vorbis decoder expects the three headers in exactly this order, ahead of any audio.
    ogg_stream_packetin(&e.stream, &identification);
    ogg_stream_packetin(&e.stream, &comments);
    ogg_stream_packetin(&e.stream, &codebooks);
    ogg_page page;
    // The headers get pages of their own, so that audio starts on a fresh page.
    while (ogg_stream_flush(&e.stream, &page) != 0) appendPage(out, page);

    constexpr std::size_t chunk = 4096;
    const std::size_t frames = buffer.frames();
    // Feeding in pieces keeps the library's analysis buffer small: 10000 frames go in as 4096,
    // 4096 and 1808.
    for (std::size_t done = 0; done < frames; done += chunk) {
        const std::size_t n = std::min(chunk, frames - done);
        // The planes are the library's memory, one array per channel, and must be requested anew
        // for each piece. The interleaved samples are split into them.
        float** planes = vorbis_analysis_buffer(&e.dsp, static_cast<int>(n));
        for (std::size_t f = 0; f < n; ++f) {
            for (int c = 0; c < buffer.channels; ++c) planes[c][f] = buffer.at(done + f, c);
        }
        vorbis_analysis_wrote(&e.dsp, static_cast<int>(n));
        e.drain(out);
    }
    // Zero frames signals the end of the input, which lets the encoder release its remaining
    // blocks and mark the last packet as end of stream. The flush afterwards writes out the last,
    // partly filled page.
    vorbis_analysis_wrote(&e.dsp, 0);
    e.drain(out);
    while (ogg_stream_flush(&e.stream, &page) != 0) appendPage(out, page);
    return out;
}

AudioBuffer decodeOgg(const Bytes& bytes, const std::string& name) {
    MemoryReader reader{&bytes};
    OggVorbis_File file;
    // There is no close callback, because the bytes belong to the caller.
    ov_callbacks callbacks{readMemory, seekMemory, nullptr, tellMemory};
    int opened = ov_open_callbacks(&reader, &file, nullptr, 0, callbacks);
    if (opened != 0) throw std::runtime_error(name + " " + openError(opened));
    // Declared only after a successful open, since a failed open leaves nothing to clear. From
    // here on, every throw releases the decoder.
    struct Closer {
        OggVorbis_File* f;
        ~Closer() { ov_clear(f); }
    } closer{&file};

    const vorbis_info* info = ov_info(&file, -1);
    if (info == nullptr) throw std::runtime_error(name + " has no Vorbis stream");
    if (info->rate != kSampleRate) {
        throw std::runtime_error(name + " has a sample rate of " + std::to_string(info->rate) + " Hz, not " + std::to_string(kSampleRate));
    }
    AudioBuffer out;
    out.channels = info->channels;
    int section = 0;
    for (;;) {
        float** planes = nullptr;
        // Returns frames per channel, possibly fewer than asked for; 0 is the end of the file and
        // a negative value is an error.
        long n = ov_read_float(&file, &planes, 4096, &section);
        if (n == 0) break;
        if (n < 0) {
            throw std::runtime_error(name + " has damaged audio after " + std::to_string(out.frames()) + " samples");
        }
        // An Ogg file may chain several streams with different formats. The check comes before the
        // copy, which reads out.channels planes and interleaves them as left, right, left, right.
        const vorbis_info* current = ov_info(&file, section);
        if (current == nullptr || current->channels != out.channels) throw std::runtime_error(name + " changes its channel count");
        for (long f = 0; f < n; ++f) {
            for (int c = 0; c < out.channels; ++c) out.samples.push_back(planes[c][f]);
        }
    }
    return out;
}

AudioBuffer readOgg(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path.string() + " cannot be opened: " + std::strerror(errno));
    Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw std::runtime_error(path.string() + " cannot be read");
    return decodeOgg(bytes, path.string());
}

void writeFileAtomically(const std::filesystem::path& path, const Bytes& bytes) {
    AtomicWriteOptions options;
    // The name is fixed, click.wav becoming click.wav.part, so an interrupted run can leave one
    // behind; replaceLeftover lets the next run take it over.
    options.temporaryName = [&path](int) { return path.filename().string() + ".part"; };
    options.replaceLeftover = true;
    options.syncFile = false; // a build's output: remade when lost, and many files at once
    // A view, not a copy: the bytes only need to live until the call below returns.
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // The qualified name is needed, as this function hides the one in the outer namespace.
    const AtomicWriteResult written = tessavel::writeFileAtomically(StoreFile::system(), path, text, options);
    if (!written.ok()) throw std::runtime_error(describeFailure(written, path));
}

} // namespace tessavel::sounds
