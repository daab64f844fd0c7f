/*
 * Holds RGBA8 pixels that are either present from construction or decoded from a PNG on first
 * need. A picture opened by openPng knows just its size until ensurePixels decodes it on the
 * calling thread or a task from requestPixels does so on the queue; both claim the work by moving
 * the deferred state to Decoding under its mutex, then run decodeDeferred. That stores the bytes,
 * sets ready_ and wakes waiters. Code that touches bytes_ calls ensurePixels first, since the
 * buffer is empty until then. Encoding and saving take the same path, and smaller variants serve
 * as substitutes when drawing small or while waiting.
 */
#include "engine/assets/Picture.h"

#include "engine/assets/DecodeQueue.h"
#include "engine/files/StoreFile.h"

#include <spng.h>

#include <condition_variable>
#include <mutex>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tessavel {

namespace {

// Numbering starts at 1, so 0 is not handed out. Ids are unique but not consecutive: the temporary
// picture that decodeDeferred loads takes one as well.
std::atomic<std::uint64_t> g_nextPictureId{1};
// Counts finished deferred decodes, failed ones included; a direct decodePng or loadPng call does
// not raise it.
std::atomic<std::uint64_t> g_decodedCount{0};

// PNG stores chunk lengths with the high byte first: 00 00 00 0D gives 13. The casts come before
// the shifts because a plain byte promotes to signed int, where a high byte of 0x80 or more would
// reach the sign bit. The caller must supply four readable bytes.
std::uint32_t readBe32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | std::uint32_t(p[3]);
}

// Frees the context on the many early returns of the decoder and encoder. The context refers to
// the PNG buffer given to it without copying, so that buffer must stay alive as long as the
// context is used.
struct SpngDeleter {
    void operator()(spng_ctx* ctx) const { spng_ctx_free(ctx); }
};
using SpngContext = std::unique_ptr<spng_ctx, SpngDeleter>;

// A decoding context that refuses pictures and chunks beyond `limits`; null (with `error`
// said) when there is no memory for one.
SpngContext decoderWithin(const PngLimits& limits, std::string& error) {
    SpngContext ctx(spng_ctx_new(0));
    if (!ctx) {
        error = "out of memory while decoding";
        return ctx;
    }
    // Set before the header is parsed, so an oversized picture fails inside spng_get_ihdr with a
    // width or height code that describeSpngError knows.
    spng_set_image_limits(ctx.get(), limits.maxWidth, limits.maxHeight);
    // The first figure caps a single chunk, the second what libspng may hold for chunks together:
    // with 1 MiB per chunk, 4 MiB in total.
    spng_set_chunk_limits(ctx.get(), limits.maxChunkBytes, limits.maxChunkBytes * 4);
    return ctx;
}

// libspng's texts are terse ("EOF"); the cases a player or tester meets get plain words.
std::string describeSpngError(int code) {
    switch (code) {
    case SPNG_ESIGNATURE: return "not a PNG file (bad signature)";
    case SPNG_IO_EOF:
    case SPNG_EOF:
    case SPNG_EIDAT_TOO_SHORT: return "truncated: the file ends before the image data is complete";
    case SPNG_EUSER_WIDTH:
    case SPNG_EUSER_HEIGHT: return "too large: the picture exceeds the size limit";
    case SPNG_ECHUNK_LIMITS: return "a chunk exceeds the size limit";
    case SPNG_EWIDTH:
    case SPNG_EHEIGHT: return "invalid picture size in the header";
    case SPNG_EMEM: return "out of memory while decoding";
    default: return std::string("corrupt PNG data (") + spng_strerror(code) + ")";
    }
}


// Whether the file is whole: one read of its last 12 bytes finds the IEND chunk a whole PNG
// ends with. Only a file that ends otherwise (cut short, or with bytes after IEND) has its
// chunks walked from the signature, reading their headers, so a file cut short says so here,
// before anyone draws it.
bool chunksAreWhole(int fd, std::uint64_t fileSize, std::string& error) {
    static constexpr std::uint8_t kIend[12] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
    // 8 signature bytes plus 12 for IEND make 20, so the subtraction below cannot wrap and the
    // tail cannot overlap the signature.
    if (fileSize >= 8 + sizeof kIend) {
        std::uint8_t tail[sizeof kIend];
        if (::pread(fd, tail, sizeof tail, static_cast<off_t>(fileSize - sizeof tail)) == static_cast<ssize_t>(sizeof tail) &&
            std::memcmp(tail, kIend, sizeof kIend) == 0)
            return true;
    }
    // Offset 8 is the first chunk, just past the signature.
    std::uint64_t at = 8;
    while (at + 8 <= fileSize) {
        std::uint8_t head[8];
        if (::pread(fd, head, sizeof head, static_cast<off_t>(at)) != static_cast<ssize_t>(sizeof head)) break;
        const std::uint64_t length = readBe32(head);
        // A chunk takes 4 bytes of length, 4 of type and 4 of checksum around its data. An IHDR
        // with 13 data bytes at offset 8 therefore leads to 8 + 12 + 13 = 33. The sum is 64-bit,
        // so a huge 32-bit length moves past the end of the file instead of wrapping back.
        at += 12 + length;
        // Tested before the type, so an IEND whose own checksum is cut off still counts as
        // truncated.
        if (at > fileSize) break;
        if (std::memcmp(head + 4, "IEND", 4) == 0) return true;
    }
    error = "truncated: the file ends before the image data is complete";
    return false;
}

} // namespace

// What a deferred picture keeps until its pixels are decoded.
struct Picture::Deferred {
    // States move forward and do not return: Waiting, Queued, Decoding, Done, with Queued skipped
    // when the pixels are needed before a task was submitted. Whoever sets Decoding while holding
    // the mutex owns the single decode.
    enum class State { Waiting, Queued, Decoding, Done };
    std::mutex mutex;
    std::condition_variable done;
    State state = State::Waiting;
    std::filesystem::path file; // read again when decoded: an opened picture holds no bytes
    PngLimits limits;
    // Weak, so a waiting picture does not keep the queue alive; once the queue is gone,
    // requestPixels does nothing and ensurePixels still decodes.
    std::weak_ptr<DecodeQueue> queue;
    // Runs on whichever thread decodes, before Done is set. It must not ask the same picture for
    // its pixels, because that would wait for a Done that this very thread has yet to set.
    std::function<void(const std::string&)> onError;
};

// Negative sizes become 0. The buffer size is computed from width_ and height_, not from the
// arguments, so those members must be declared before bytes_. The pixels start as zeros, which is
// fully transparent.
Picture::Picture(int width, int height, std::string path)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      path_(std::move(path)),
      bytes_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4u, 0),
      id_(g_nextPictureId.fetch_add(1)) {}

Picture::~Picture() = default;

std::uint64_t Picture::decodedCount() { return g_decodedCount.load(); }

void Picture::ensurePixels() const {
    // Must come before deferred_ is touched, as a picture constructed with its pixels has none.
    // The acquire pairs with the release in decodeDeferred, so a thread that sees true also sees
    // the finished bytes without taking the mutex.
    if (ready_.load(std::memory_order_acquire)) return;
    Deferred& d = *deferred_;
    std::unique_lock lock(d.mutex);
    if (d.state == Deferred::State::Done) return;
    // Another thread owns the decode, so this one sleeps until it is done rather than decoding
    // twice.
    if (d.state == Deferred::State::Decoding) {
        d.done.wait(lock, [&] { return d.state == Deferred::State::Done; });
        return;
    }
    d.state = Deferred::State::Decoding; // a queued task that comes later finds nothing to do
    // Released during the slow decode so that pixelsRequested and requestPixels do not block on
    // it; decodeDeferred also takes the mutex itself to publish.
    lock.unlock();
    decodeDeferred();
}

// Call with the state already moved to Decoding by the caller and the mutex not held. Errors do
// not escape as a result: they go to onError and the picture ends as Done in either case, so a
// failed file is not retried.
void Picture::decodeDeferred() const {
    Deferred& d = *deferred_;
    std::vector<std::uint8_t> pixels;
    std::string error;
    auto decoded = loadPng(d.file, error, d.limits);
    // The file is read again by path and may have been replaced since openPng. A different size is
    // refused because callers already rely on the width and height given out earlier.
    if (decoded && decoded->width_ == width_ && decoded->height_ == height_) pixels = std::move(decoded->bytes_);
    else if (decoded) error = "the picture's size changed while it was read";
    if (!error.empty() && d.onError) d.onError(error);
    if (pixels.size() != byteSize()) pixels.assign(byteSize(), 0); // one that cannot be read shows clear
    {
        std::lock_guard lock(d.mutex);
        bytes_ = std::move(pixels);
        d.state = Deferred::State::Done;
        // Set after bytes_ is in place, since readers that see true skip the mutex.
        ready_.store(true, std::memory_order_release);
    }
    g_decodedCount.fetch_add(1);
    d.done.notify_all();
}

// True from Queued onwards, including Done. It starts nothing itself.
bool Picture::pixelsRequested() const {
    if (pixelsReady()) return true;
    std::lock_guard lock(deferred_->mutex);
    return deferred_->state != Deferred::State::Waiting;
}

void Picture::requestPixels() const {
    if (pixelsReady()) return;
    Deferred& d = *deferred_;
    std::shared_ptr<DecodeQueue> queue;
    {
        std::lock_guard lock(d.mutex);
        // Repeated requests are dropped here, so at most one task is submitted for a picture.
        if (d.state != Deferred::State::Waiting) return;
        queue = d.queue.lock();
        // The state stays Waiting, leaving the decode to a later request or to ensurePixels.
        if (!queue) return;
        d.state = Deferred::State::Queued;
    }
    // Submitted after the mutex is released, so the task can take it even if it starts at once.
    // The task holds a weak pointer: a picture dropped while queued is not decoded, and the lock
    // inside keeps a live one alive until its decode ends.
    queue->submit([weak = weak_from_this()] {
        auto picture = weak.lock();
        if (!picture) return;
        Deferred& d = *picture->deferred_;
        {
            std::lock_guard lock(d.mutex);
            if (d.state != Deferred::State::Queued) return; // decoded meanwhile where it was needed
            d.state = Deferred::State::Decoding;
        }
        picture->decodeDeferred();
    });
}

void Picture::addSmallerVariant(std::shared_ptr<Picture> variant) {
    if (!variant || variant->empty()) return;
    smaller_.push_back(std::move(variant));
    // Kept in ascending width, which variantFor relies on to find the smallest fit first and
    // standInFor to find the widest first.
    std::sort(smaller_.begin(), smaller_.end(), [](const auto& a, const auto& b) { return a->width_ < b->width_; });
}

// Walks from the widest variant down and returns the first one narrower than `than` that is ready.
// With widths 128, 256 and 512, a `than` of 512 and only 128 decoded, it gives 128; with
// orOnTheirWay, a queued 256 wins. It starts no decode, and the pointer belongs to this picture's
// list.
const Picture* Picture::standInFor(const Picture& than, bool orOnTheirWay) const {
    for (auto it = smaller_.rbegin(); it != smaller_.rend(); ++it) {
        const Picture& v = **it;
        if (v.width_ >= than.width_) continue;
        if (v.pixelsReady() || (orOnTheirWay && v.pixelsRequested())) return &v;
    }
    return nullptr;
}

// Both sides must cover the request: with square variants of 128 and 256, asking for 130 x 60
// gives 256. When none covers it, the picture itself is returned even if it is smaller than asked.
const Picture& Picture::variantFor(float width, float height) const {
    for (const auto& v : smaller_)
        if (static_cast<float>(v->width_) >= width && static_cast<float>(v->height_) >= height) return *v;
    return *this;
}

// The bounds are tested first, so a coordinate outside returns a default colour without causing a
// decode. Inside, the first call on a deferred picture may block while the file is decoded.
Rgba8 Picture::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    ensurePixels();
    const std::uint8_t* p = bytes_.data() + (static_cast<std::size_t>(y) * width_ + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

void Picture::setPixel(int x, int y, Rgba8 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    // Without this the buffer of a deferred picture is still empty, and a later decode would
    // replace whatever had been written.
    ensurePixels();
    std::uint8_t* p = bytes_.data() + (static_cast<std::size_t>(y) * width_ + x) * 4;
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

std::vector<Rgba8> Picture::pixels() const {
    ensurePixels();
    std::vector<Rgba8> out(static_cast<std::size_t>(width_) * height_);
    // The copy below treats four stored bytes as one Rgba8, so padding or an extra member must not
    // slip in.
    static_assert(sizeof(Rgba8) == 4);
    if (!out.empty()) std::memcpy(out.data(), bytes_.data(), bytes_.size());
    return out;
}

bool Picture::setPixels(std::span<const Rgba8> pixels) {
    if (pixels.size() != static_cast<std::size_t>(width_) * height_) return false;
    // Needed although the whole content is about to be overwritten: it gives bytes_ its full size
    // and marks the picture as decoded, so no later decode undoes the change.
    ensurePixels();
    if (!pixels.empty()) std::memcpy(bytes_.data(), pixels.data(), bytes_.size());
    return true;
}

void Picture::copyFrom(const Picture& from, PixelRect rect, int destX, int destY) {
    // Clip the source rectangle to the source, then the destination to this picture.
    int sx = rect.x, sy = rect.y, w = rect.w, h = rect.h;
    // Cutting the source on the left shifts the destination by the same amount: x = -2, w = 10,
    // destX = 5 becomes sx = 0, w = 8, destX = 7.
    if (sx < 0) { w += sx; destX -= sx; sx = 0; }
    if (sy < 0) { h += sy; destY -= sy; sy = 0; }
    w = std::min(w, from.width_ - sx);
    h = std::min(h, from.height_ - sy);
    // The mirror case: destX = -3 with sx = 4 and w = 10 becomes destX = 0, sx = 7, w = 7.
    if (destX < 0) { w += destX; sx -= destX; destX = 0; }
    if (destY < 0) { h += destY; sy -= destY; destY = 0; }
    w = std::min(w, width_ - destX);
    h = std::min(h, height_ - destY);
    // Placed before the pixels are asked for, so a copy that falls entirely outside decodes
    // neither picture.
    if (w <= 0 || h <= 0) return;
    from.ensurePixels();
    ensurePixels();
    for (int row = 0; row < h; ++row) {
        const std::uint8_t* src = from.bytes_.data() + (static_cast<std::size_t>(sy + row) * from.width_ + sx) * 4;
        std::uint8_t* dst = bytes_.data() + (static_cast<std::size_t>(destY + row) * width_ + destX) * 4;
        // The source may be this same picture, and the two spans can then overlap within a row,
        // which memcpy does not allow.
        std::memmove(dst, src, static_cast<std::size_t>(w) * 4);
    }
}

// Returns null with `error` set on failure and leaves `error` alone on success; decodeDeferred
// depends on that to tell whether to report. The header is checked against the limits before the
// pixel buffer is allocated.
std::shared_ptr<Picture> Picture::decodePng(std::span<const std::uint8_t> bytes, std::string& error,
                                            const PngLimits& limits, std::string path) {
    if (bytes.size() < 8) {
        error = bytes.empty() ? "empty file" : "not a PNG file (too short)";
        return nullptr;
    }
    SpngContext ctx = decoderWithin(limits, error);
    if (!ctx) return nullptr;
    // A checksum error in a critical chunk is corruption, not something to paper over.
    spng_set_crc_action(ctx.get(), SPNG_CRC_ERROR, SPNG_CRC_DISCARD);
    if (int rc = spng_set_png_buffer(ctx.get(), bytes.data(), bytes.size())) {
        error = describeSpngError(rc);
        return nullptr;
    }
    spng_ihdr ihdr{};
    if (int rc = spng_get_ihdr(ctx.get(), &ihdr)) {
        error = describeSpngError(rc);
        if (rc == SPNG_EUSER_WIDTH || rc == SPNG_EUSER_HEIGHT) {
            error = "too large: the picture exceeds the size limit of " + std::to_string(limits.maxWidth) + " x " +
                    std::to_string(limits.maxHeight) + " pixels";
        }
        return nullptr;
    }
    // Multiplied in 64 bits: 100000 x 50000 is 5,000,000,000, which would wrap in 32 bits and
    // could slip under the limit. Width and height may each pass their own limit while the product
    // does not.
    if (static_cast<std::uint64_t>(ihdr.width) * ihdr.height > limits.maxPixels) {
        error = "too large: " + std::to_string(ihdr.width) + " x " + std::to_string(ihdr.height) +
                " pixels exceeds the limit of " + std::to_string(limits.maxPixels) + " pixels";
        return nullptr;
    }
    std::size_t size = 0;
    if (int rc = spng_decoded_image_size(ctx.get(), SPNG_FMT_RGBA8, &size)) {
        error = describeSpngError(rc);
        return nullptr;
    }
    auto picture = std::make_shared<Picture>(static_cast<int>(ihdr.width), static_cast<int>(ihdr.height), std::move(path));
    // libspng writes `size` bytes straight into this buffer, so the two must agree exactly.
    if (size != picture->bytes_.size()) {
        error = "unexpected decoded size";
        return nullptr;
    }
    // The TRNS flag turns a PNG's transparency chunk into alpha; without it such pixels would come
    // out opaque.
    if (int rc = spng_decode_image(ctx.get(), picture->bytes_.data(), size, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS)) {
        error = describeSpngError(rc);
        return nullptr;
    }
    return picture;
}

std::optional<std::vector<std::uint8_t>> Picture::readFile(const std::filesystem::path& file, std::string& error,
                                                           const PngLimits& limits) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open the file";
        return std::nullopt;
    }
    std::error_code ec;
    const auto fileSize = std::filesystem::file_size(file, ec);
    if (ec) {
        error = "cannot read the file size (" + ec.message() + ")";
        return std::nullopt;
    }
    // Compressed data can be far smaller than the pixels, but a file larger than the
    // uncompressed limit is certainly not a picture the game can use.
    if (fileSize > limits.maxPixels * 4 + (1u << 20)) {
        error = "too large: the file is " + std::to_string(fileSize) + " bytes";
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(fileSize));
    // A file that shrank after its size was taken fails here. An empty one skips the read and
    // returns an empty vector, which decodePng reports as an empty file.
    if (!bytes.empty() && !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        error = "cannot read the file";
        return std::nullopt;
    }
    return bytes;
}

std::shared_ptr<Picture> Picture::loadPng(const std::filesystem::path& file, std::string& error,
                                          const PngLimits& limits, std::string path) {
    auto bytes = readFile(file, error, limits);
    if (!bytes) return nullptr;
    return decodePng(*bytes, error, limits, std::move(path));
}

// Reads just the start of the file and its chunk structure, then returns a picture with a size and
// no pixels. Problems found now come back through `error`; damage inside the compressed data shows
// up at the decode and goes to onError.
std::shared_ptr<Picture> Picture::openPng(const std::filesystem::path& file, std::string& error, const PngLimits& limits,
                                          std::string path, std::weak_ptr<DecodeQueue> queue,
                                          std::function<void(const std::string&)> onError) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot open the file";
        return nullptr;
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        error = "cannot read the file size";
        return nullptr;
    }
    const std::uint64_t fileSize = static_cast<std::uint64_t>(info.st_size);
    // The same bound readFile applies at decode time, so a file too large for that is refused now.
    // With maxPixels of 1,000,000 it is 4,000,000 + 1,048,576 = 5,048,576 bytes.
    if (fileSize > limits.maxPixels * 4 + (1u << 20)) {
        error = "too large: the file is " + std::to_string(fileSize) + " bytes";
        return nullptr;
    }
    // The signature and the header chunk are all the size needs.
    std::uint8_t head[64];
    // The signature and the IHDR chunk take 8 + 25 = 33 bytes, so 64 are enough. A shorter file
    // gives what it has, and libspng reports a header that is cut off.
    const ssize_t got = ::pread(fd, head, sizeof head, 0);
    if (got <= 0) {
        error = fileSize == 0 ? "empty file" : "cannot read the file";
        return nullptr;
    }
    if (got < 8) {
        error = "not a PNG file (too short)";
        return nullptr;
    }
    SpngContext ctx = decoderWithin(limits, error);
    if (!ctx) return nullptr;
    spng_ihdr ihdr{};
    int rc = spng_set_png_buffer(ctx.get(), head, static_cast<std::size_t>(got));
    if (!rc) rc = spng_get_ihdr(ctx.get(), &ihdr);
    if (rc) {
        error = describeSpngError(rc);
        if (rc == SPNG_EUSER_WIDTH || rc == SPNG_EUSER_HEIGHT)
            error = "too large: the picture exceeds the size limit of " + std::to_string(limits.maxWidth) + " x " +
                    std::to_string(limits.maxHeight) + " pixels";
        return nullptr;
    }
    if (static_cast<std::uint64_t>(ihdr.width) * ihdr.height > limits.maxPixels) {
        error = "too large: " + std::to_string(ihdr.width) + " x " + std::to_string(ihdr.height) +
                " pixels exceeds the limit of " + std::to_string(limits.maxPixels) + " pixels";
        return nullptr;
    }
    if (!chunksAreWhole(fd, fileSize, error)) return nullptr;
    // Made empty (no pixel buffer yet): the decode allocates it.
    auto picture = std::make_shared<Picture>(0, 0, std::move(path));
    picture->width_ = static_cast<int>(ihdr.width);
    picture->height_ = static_cast<int>(ihdr.height);
    picture->deferred_ = std::make_unique<Deferred>();
    picture->deferred_->file = file;
    picture->deferred_->limits = limits;
    picture->deferred_->queue = std::move(queue);
    picture->deferred_->onError = std::move(onError);
    // Comes after deferred_ is filled in, because from here on ensurePixels looks there instead of
    // returning at once.
    picture->ready_.store(false, std::memory_order_release);
    return picture;
}

// An empty vector means failure, with the reason in `error`; savePng tests for just that. A
// deferred picture is decoded first, so this may block.
std::vector<std::uint8_t> Picture::encodePng(std::string& error, PngSpeed speed) const {
    if (empty()) {
        error = "cannot encode an empty picture";
        return {};
    }
    ensurePixels();
    SpngContext ctx(spng_ctx_new(SPNG_CTX_ENCODER));
    if (!ctx) {
        error = "out of memory while encoding";
        return {};
    }
    spng_set_option(ctx.get(), SPNG_ENCODE_TO_BUFFER, 1);
    // Trades file size for time: the lowest compression level above none, and one fixed filter
    // instead of a choice per row.
    if (speed == PngSpeed::Fast) {
        spng_set_option(ctx.get(), SPNG_IMG_COMPRESSION_LEVEL, 1);
        spng_set_option(ctx.get(), SPNG_FILTER_CHOICE, SPNG_FILTER_CHOICE_SUB);
    }
    spng_ihdr ihdr{};
    ihdr.width = static_cast<std::uint32_t>(width_);
    ihdr.height = static_cast<std::uint32_t>(height_);
    ihdr.bit_depth = 8;
    ihdr.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
    if (int rc = spng_set_ihdr(ctx.get(), &ihdr)) {
        error = std::string("cannot encode: ") + spng_strerror(rc);
        return {};
    }
    // SPNG_FMT_PNG says the pixels already have the layout set in the header, 8-bit RGBA, which is
    // how bytes_ stores them. FINALIZE writes the closing IEND, which chunksAreWhole looks for.
    if (int rc = spng_encode_image(ctx.get(), bytes_.data(), bytes_.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE)) {
        error = std::string("cannot encode: ") + spng_strerror(rc);
        return {};
    }
    std::size_t length = 0;
    int rc = 0;
    void* buffer = spng_get_png_buffer(ctx.get(), &length, &rc);
    if (!buffer) {
        error = std::string("cannot encode: ") + spng_strerror(rc);
        return {};
    }
    std::vector<std::uint8_t> out(static_cast<std::uint8_t*>(buffer), static_cast<std::uint8_t*>(buffer) + length);
    // spng_get_png_buffer hands ownership of a malloc'd buffer to the caller, so it is released
    // with free once copied.
    std::free(buffer);
    return out;
}

bool Picture::savePng(const std::filesystem::path& file, std::string& error, PngSpeed speed) const {
    std::vector<std::uint8_t> bytes = encodePng(error, speed);
    if (bytes.empty()) return false;
    // Written beside the target and renamed over it, so a reader that polls for the file
    // (the share flow does) never sees half of it; a name planted beside the target (a link
    // to a file elsewhere) or left by a crash is removed, never written through. Not synced:
    // a shared picture is made again at will, and a sync would cost the Share button.
    AtomicWriteOptions options;
    // For shot.png this is shot.png.partial whatever attempt number is passed, so a leftover would
    // block the name unless replaceLeftover is set.
    options.temporaryName = [&file](int) { return file.filename().string() + ".partial"; };
    options.replaceLeftover = true;
    options.syncFile = false;
    // A view, not a copy: `bytes` must outlive the write.
    const std::string_view content(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const AtomicWriteResult written = writeFileAtomically(StoreFile::system(), file, content, options);
    if (!written.ok()) {
        error = std::string(written.step == "create" ? "cannot create " : "cannot write ") + file.string() + " (" +
                std::strerror(written.error) + ")";
        return false;
    }
    return true;
}

} // namespace tessavel
