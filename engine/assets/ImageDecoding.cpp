#include "engine/assets/ImageDecoding.h"

#include "engine/core/SharedLibrary.h"

#include <libexif/exif-data.h>
#include <webp/decode.h>

#include <cstdio> // jpeglib.h needs FILE first
#include <jerror.h>
#include <jpeglib.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <string_view>
#include <vector>

// Where the decoders are linked in (the web page, the fuzz build), a table takes each
// function itself and no library is opened.
#if defined(__EMSCRIPTEN__) || defined(TESSAVEL_LINKED_DECODERS)
#define TESSAVEL_BIND_DECODER(library, table, name) ((void)(library), (table).name = &::name, true)
#else
#define TESSAVEL_BIND_DECODER(library, table, name) TESSAVEL_BIND(library, table, name)
#endif

namespace tessavel {

namespace {

std::uint32_t be16(const std::uint8_t* p) { return static_cast<std::uint32_t>(p[0]) << 8 | p[1]; }
std::uint32_t be32(const std::uint8_t* p) { return be16(p) << 16 | be16(p + 2); }
std::uint32_t le16(const std::uint8_t* p) { return static_cast<std::uint32_t>(p[1]) << 8 | p[0]; }
std::uint32_t le24(const std::uint8_t* p) { return static_cast<std::uint32_t>(p[2]) << 16 | le16(p); }
std::uint32_t le32(const std::uint8_t* p) { return static_cast<std::uint32_t>(p[3]) << 24 | le24(p); }

bool startsWith(std::span<const std::uint8_t> bytes, std::size_t at, std::string_view text) {
    return bytes.size() >= at + text.size() && std::memcmp(bytes.data() + at, text.data(), text.size()) == 0;
}

// The JPEG's segments up to the start of its image data: calls `segment(marker, body, length)`
// for each; returns the offset just past the start-of-scan segment, or 0 when the markers
// are broken or cut short before it.
template <typename Segment>
std::size_t walkJpeg(std::span<const std::uint8_t> bytes, Segment&& segment) {
    std::size_t at = 2;
    while (at + 4 <= bytes.size()) {
        if (bytes[at] != 0xFF) return 0;
        const std::uint8_t marker = bytes[at + 1];
        if (marker == 0xFF) {
            ++at; // fill byte
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {
            at += 2;
            continue;
        }
        const std::size_t length = be16(&bytes[at + 2]);
        if (length < 2 || at + 2 + length > bytes.size()) return 0;
        segment(marker, bytes.data() + at + 4, length - 2);
        at += 2 + length;
        if (marker == 0xDA) return at;
    }
    return 0;
}

// The RIFF chunks of a WebP file: calls `chunk(fourcc, body, length)` for each whole one.
template <typename Chunk>
void walkWebP(std::span<const std::uint8_t> bytes, Chunk&& chunk) {
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::size_t length = le32(&bytes[at + 4]);
        if (length > bytes.size() - at - 8) return;
        chunk(std::string_view(reinterpret_cast<const char*>(&bytes[at]), 4), bytes.data() + at + 8, length);
        at += 8 + length + (length & 1);
    }
}

struct ExifFunctions {
    static constexpr const char* kSoname = "libexif.so.12";
    decltype(&::exif_data_new_from_data) exif_data_new_from_data;
    decltype(&::exif_data_unref) exif_data_unref;
    decltype(&::exif_data_get_byte_order) exif_data_get_byte_order;
    decltype(&::exif_content_get_entry) exif_content_get_entry;
    decltype(&::exif_get_short) exif_get_short;

    bool bind(SharedLibrary& library) {
        return TESSAVEL_BIND_DECODER(library, *this, exif_data_new_from_data) &&
               TESSAVEL_BIND_DECODER(library, *this, exif_data_unref) &&
               TESSAVEL_BIND_DECODER(library, *this, exif_data_get_byte_order) &&
               TESSAVEL_BIND_DECODER(library, *this, exif_content_get_entry) &&
               TESSAVEL_BIND_DECODER(library, *this, exif_get_short);
    }
};

struct JpegFunctions {
    static constexpr const char* kSoname = "libjpeg.so.62";
    decltype(&::jpeg_std_error) jpeg_std_error;
    decltype(&::jpeg_CreateDecompress) jpeg_CreateDecompress;
    decltype(&::jpeg_destroy_decompress) jpeg_destroy_decompress;
    decltype(&::jpeg_mem_src) jpeg_mem_src;
    decltype(&::jpeg_read_header) jpeg_read_header;
    decltype(&::jpeg_calc_output_dimensions) jpeg_calc_output_dimensions;
    decltype(&::jpeg_start_decompress) jpeg_start_decompress;
    decltype(&::jpeg_read_scanlines) jpeg_read_scanlines;
    decltype(&::jpeg_finish_decompress) jpeg_finish_decompress;

    bool bind(SharedLibrary& library) {
        return TESSAVEL_BIND_DECODER(library, *this, jpeg_std_error) &&
               TESSAVEL_BIND_DECODER(library, *this, jpeg_CreateDecompress) &&
               TESSAVEL_BIND_DECODER(library, *this, jpeg_destroy_decompress) &&
               TESSAVEL_BIND_DECODER(library, *this, jpeg_mem_src) &&
               TESSAVEL_BIND_DECODER(library, *this, jpeg_read_header) &&
               TESSAVEL_BIND_DECODER(library, *this, jpeg_calc_output_dimensions) &&
               TESSAVEL_BIND_DECODER(library, *this, jpeg_start_decompress) &&
               TESSAVEL_BIND_DECODER(library, *this, jpeg_read_scanlines) &&
               TESSAVEL_BIND_DECODER(library, *this, jpeg_finish_decompress);
    }
};

struct WebPFunctions {
    static constexpr const char* kSoname = "libwebp.so.7";
    decltype(&::WebPInitDecoderConfigInternal) WebPInitDecoderConfigInternal;
    decltype(&::WebPGetFeaturesInternal) WebPGetFeaturesInternal;
    decltype(&::WebPDecode) WebPDecode;
    decltype(&::WebPFreeDecBuffer) WebPFreeDecBuffer;

    bool bind(SharedLibrary& library) {
        return TESSAVEL_BIND_DECODER(library, *this, WebPInitDecoderConfigInternal) &&
               TESSAVEL_BIND_DECODER(library, *this, WebPGetFeaturesInternal) &&
               TESSAVEL_BIND_DECODER(library, *this, WebPDecode) &&
               TESSAVEL_BIND_DECODER(library, *this, WebPFreeDecBuffer);
    }
};

int orientationFromExif(const ExifFunctions& exif, ExifData* data) {
    if (!data) return 1;
    int orientation = 1;
    // The first of the picture's folders of tags that has one, as libexif's own lookup does.
    ExifEntry* entry = nullptr;
    for (int ifd = 0; ifd < EXIF_IFD_COUNT && !entry; ++ifd)
        entry = exif.exif_content_get_entry(data->ifd[ifd], EXIF_TAG_ORIENTATION);
    if (entry && entry->format == EXIF_FORMAT_SHORT && entry->components >= 1 && entry->size >= 2)
        orientation = exif.exif_get_short(entry->data, exif.exif_data_get_byte_order(data));
    exif.exif_data_unref(data);
    return orientation >= 1 && orientation <= 8 ? orientation : 1;
}

// An EXIF block as PNG and WebP keep it: the TIFF structure, sometimes behind "Exif\0\0".
// Without libexif no orientation is read, and the picture is taken as it is stored.
int orientationFromBlock(const std::uint8_t* body, std::size_t length) {
    const ExifFunctions* exif = loadLibrary<ExifFunctions>().functions;
    if (!exif) return 1;
    std::vector<std::uint8_t> block{'E', 'x', 'i', 'f', 0, 0};
    if (length >= 6 && std::memcmp(body, "Exif\0\0", 6) == 0) block.clear();
    block.insert(block.end(), body, body + length);
    return orientationFromExif(*exif, exif->exif_data_new_from_data(block.data(), static_cast<unsigned>(block.size())));
}

DecodedImage failed(DecodeFault fault, std::string detail) {
    DecodedImage result;
    result.fault = fault;
    result.detail = std::move(detail);
    return result;
}

// The scale n / 8 (n from 1 to 8) of the smallest decode that still covers the need; 8 when
// none smaller does. Sizes round up, as libjpeg's scaled sizes do.
int smallestCoveringEighths(int width, int height, const CoversNeed& covers) {
    if (!covers) return 8;
    for (int n = 1; n < 8; ++n) {
        const int w = static_cast<int>((static_cast<std::int64_t>(width) * n + 7) / 8);
        const int h = static_cast<int>((static_cast<std::int64_t>(height) * n + 7) / 8);
        if (covers(w, h)) return n;
    }
    return 8;
}

DecodedImage decodePngBytes(std::span<const std::uint8_t> bytes, const DecodeLimits& limits) {
    PngLimits png;
    png.maxWidth = png.maxHeight = static_cast<std::uint32_t>(limits.maxSide);
    png.maxPixels = static_cast<std::uint64_t>(limits.maxPixels);
    std::string error;
    DecodedImage result;
    result.picture = Picture::decodePng(bytes, error, png);
    if (!result.picture) return failed(DecodeFault::Damaged, "PNG: " + error);
    return result;
}

// libjpeg reports errors by calling error_exit, which must not return: it jumps back into
// decodeJpegBytes. Warnings come through emit_message; one about the image data (data
// missing, cut short or corrupt) jumps back too, so a damaged file is never filled in.
struct JpegErrors {
    jpeg_error_mgr manager; // first, so libjpeg's pointer to it is a pointer to this
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    bool warning;
};

void jpegFails(j_common_ptr info) {
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    errors->manager.format_message(info, errors->message);
    errors->warning = false;
    std::longjmp(errors->jump, 1);
}

void jpegSays(j_common_ptr info, int level) {
    if (level >= 0) return; // trace messages
    const int code = info->err->msg_code;
    // Warnings about what describes the picture (its JFIF revision, colour transform or
    // profile) leave the pixels whole; every other warning is about the data.
    if (code == JWRN_ADOBE_XFORM || code == JWRN_JFIF_MAJOR || code == JWRN_BOGUS_ICC) return;
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    errors->manager.format_message(info, errors->message);
    errors->warning = true;
    std::longjmp(errors->jump, 1);
}

// Converts a row of 4-byte CMYK in place to opaque RGBA. Adobe's files (those with its
// APP14 marker, as Photoshop and most print tools write) store the inks inverted.
void cmykToRgba(std::uint8_t* row, int width, bool inverted) {
    for (int x = 0; x < width; ++x) {
        std::uint8_t* p = row + static_cast<std::size_t>(x) * 4;
        unsigned c = p[0], m = p[1], y = p[2], k = p[3];
        if (!inverted) c = 255 - c, m = 255 - m, y = 255 - y, k = 255 - k;
        p[0] = static_cast<std::uint8_t>((c * k + 127) / 255);
        p[1] = static_cast<std::uint8_t>((m * k + 127) / 255);
        p[2] = static_cast<std::uint8_t>((y * k + 127) / 255);
        p[3] = 255;
    }
}

DecodedImage decodeJpegBytes(std::span<const std::uint8_t> bytes, const DecodeLimits& limits, const CoversNeed& covers) {
    const LoadedLibrary<JpegFunctions>& loaded = loadLibrary<JpegFunctions>();
    if (!loaded.functions) return failed(DecodeFault::NoDecoder, loaded.error);
    const JpegFunctions& jpeg = *loaded.functions;

    // Nothing with a destructor is made or changed between a setjmp and the jump back to it:
    // the jump skips libjpeg's frames and this function's, and no C++ object may be in them.
    jpeg_decompress_struct info{};
    JpegErrors errors{};
    info.err = jpeg.jpeg_std_error(&errors.manager);
    errors.manager.error_exit = jpegFails;
    errors.manager.emit_message = jpegSays;
    DecodedImage result;
    // What went wrong, read once a jump came back; the picture is dropped with the result.
    const auto refusal = [&] {
        jpeg.jpeg_destroy_decompress(&info);
        const bool memory = std::strstr(errors.message, "memory") != nullptr ||
                            std::strstr(errors.message, "Backing store") != nullptr;
        return failed(memory ? DecodeFault::TooLarge : DecodeFault::Damaged,
                      std::string("JPEG: ") + (errors.warning ? "damaged: " : "") + errors.message);
    };
    if (setjmp(errors.jump)) return refusal();
    jpeg.jpeg_CreateDecompress(&info, JPEG_LIB_VERSION, sizeof info);
    info.mem->max_memory_to_use = static_cast<long>(limits.maxWorkingBytes);
    jpeg.jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    if (jpeg.jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) {
        jpeg.jpeg_destroy_decompress(&info);
        return failed(DecodeFault::Damaged, "JPEG: no image in the file");
    }
    result.fileWidth = static_cast<int>(info.image_width);
    result.fileHeight = static_cast<int>(info.image_height);
    if (result.fileWidth > limits.maxSide || result.fileHeight > limits.maxSide ||
        static_cast<std::int64_t>(result.fileWidth) * result.fileHeight > limits.maxPixels) {
        jpeg.jpeg_destroy_decompress(&info);
        return failed(DecodeFault::TooLarge, "JPEG: " + std::to_string(result.fileWidth) + " x " +
                                                 std::to_string(result.fileHeight) + " pixels");
    }
    // A progressive file keeps every coefficient of the picture until its last scan, at any
    // scale: two bytes for each of its samples.
    if (info.progressive_mode) {
        std::uint64_t coefficients = 0;
        for (int c = 0; c < info.num_components; ++c)
            coefficients += static_cast<std::uint64_t>(info.comp_info[c].width_in_blocks) *
                            info.comp_info[c].height_in_blocks * DCTSIZE2 * sizeof(JCOEF);
        if (coefficients > limits.maxWorkingBytes) {
            jpeg.jpeg_destroy_decompress(&info);
            return failed(DecodeFault::TooLarge, "JPEG: a progressive picture needing " +
                                                     std::to_string(coefficients >> 20) + " MiB to decode");
        }
    }
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;
    info.scale_num = static_cast<unsigned>(smallestCoveringEighths(result.fileWidth, result.fileHeight, covers));
    info.scale_denom = 8;
    jpeg.jpeg_calc_output_dimensions(&info);
    if (info.output_components != 4) {
        jpeg.jpeg_destroy_decompress(&info);
        return failed(DecodeFault::Damaged, "JPEG: colours of " + std::to_string(info.num_components) +
                                                " components cannot be shown");
    }
    const int width = static_cast<int>(info.output_width), height = static_cast<int>(info.output_height);
    result.picture = std::make_shared<Picture>(width, height);
    std::uint8_t* pixels = result.picture->data();
    const bool inverted = info.saw_Adobe_marker;
    if (setjmp(errors.jump)) return refusal();
    jpeg.jpeg_start_decompress(&info);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = pixels + static_cast<std::size_t>(info.output_scanline) * width * 4;
        if (jpeg.jpeg_read_scanlines(&info, &row, 1) != 1) break;
        if (cmyk) cmykToRgba(row, width, inverted);
    }
    jpeg.jpeg_finish_decompress(&info);
    jpeg.jpeg_destroy_decompress(&info);
    return result;
}

DecodedImage decodeWebPBytes(std::span<const std::uint8_t> bytes, const DecodeLimits& limits, const CoversNeed& covers) {
    const LoadedLibrary<WebPFunctions>& loaded = loadLibrary<WebPFunctions>();
    if (!loaded.functions) return failed(DecodeFault::NoDecoder, loaded.error);
    const WebPFunctions& webp = *loaded.functions;
    WebPDecoderConfig config;
    if (!webp.WebPInitDecoderConfigInternal(&config, WEBP_DECODER_ABI_VERSION))
        return failed(DecodeFault::NoDecoder, "libwebp.so.7 is of another version");
    const auto problem = [](VP8StatusCode status) {
        switch (status) {
        case VP8_STATUS_OUT_OF_MEMORY: return "out of memory";
        case VP8_STATUS_INVALID_PARAM: return "invalid parameter";
        case VP8_STATUS_BITSTREAM_ERROR: return "corrupt data";
        case VP8_STATUS_UNSUPPORTED_FEATURE: return "a feature the decoder does not have";
        case VP8_STATUS_NOT_ENOUGH_DATA: return "truncated: the file ends before the image data is complete";
        default: return "cannot be decoded";
        }
    };
    if (VP8StatusCode status = webp.WebPGetFeaturesInternal(bytes.data(), bytes.size(), &config.input, WEBP_DECODER_ABI_VERSION);
        status != VP8_STATUS_OK)
        return failed(DecodeFault::Damaged, std::string("WebP: ") + problem(status));
    DecodedImage result;
    result.fileWidth = config.input.width;
    result.fileHeight = config.input.height;
    if (config.input.has_animation) return failed(DecodeFault::Damaged, "WebP: an animation, not a still picture");
    if (result.fileWidth > limits.maxSide || result.fileHeight > limits.maxSide ||
        static_cast<std::int64_t>(result.fileWidth) * result.fileHeight > limits.maxPixels)
        return failed(DecodeFault::TooLarge, "WebP: " + std::to_string(result.fileWidth) + " x " +
                                                 std::to_string(result.fileHeight) + " pixels");
    // Scaled while decoding, as a JPEG is, so a large file never needs its whole size.
    const int eighths = smallestCoveringEighths(result.fileWidth, result.fileHeight, covers);
    const int width = (result.fileWidth * eighths + 7) / 8, height = (result.fileHeight * eighths + 7) / 8;
    result.picture = std::make_shared<Picture>(width, height);
    if (eighths < 8) {
        config.options.use_scaling = 1;
        config.options.scaled_width = width;
        config.options.scaled_height = height;
    }
    config.output.colorspace = MODE_RGBA;
    config.output.is_external_memory = 1;
    config.output.u.RGBA.rgba = result.picture->data();
    config.output.u.RGBA.stride = width * 4;
    config.output.u.RGBA.size = result.picture->byteSize();
    const VP8StatusCode status = webp.WebPDecode(bytes.data(), bytes.size(), &config);
    webp.WebPFreeDecBuffer(&config.output);
    if (status != VP8_STATUS_OK)
        return failed(status == VP8_STATUS_OUT_OF_MEMORY ? DecodeFault::TooLarge : DecodeFault::Damaged,
                      std::string("WebP: ") + problem(status));
    return result;
}

} // namespace

ImageKind imageKindOf(std::span<const std::uint8_t> bytes) {
    if (startsWith(bytes, 0, "\x89PNG\r\n\x1a\n")) return ImageKind::Png;
    if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) return ImageKind::Jpeg;
    if (startsWith(bytes, 0, "RIFF") && startsWith(bytes, 8, "WEBP")) return ImageKind::WebP;
    return ImageKind::Unknown;
}

bool imageSizeOf(std::span<const std::uint8_t> bytes, int& width, int& height) {
    width = height = 0;
    switch (imageKindOf(bytes)) {
    case ImageKind::Png:
        if (bytes.size() < 24 || !startsWith(bytes, 12, "IHDR")) return false;
        // Sizes above 2^31 read as negative here and are refused as too large by the caller.
        width = static_cast<int>(std::min<std::uint32_t>(be32(&bytes[16]), 0x7fffffff));
        height = static_cast<int>(std::min<std::uint32_t>(be32(&bytes[20]), 0x7fffffff));
        break;
    case ImageKind::Jpeg:
        walkJpeg(bytes, [&](std::uint8_t marker, const std::uint8_t* body, std::size_t length) {
            const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
            if (frame && length >= 5 && width == 0) {
                height = static_cast<int>(be16(body + 1));
                width = static_cast<int>(be16(body + 3));
            }
        });
        break;
    case ImageKind::WebP:
        walkWebP(bytes, [&](std::string_view fourcc, const std::uint8_t* body, std::size_t length) {
            if (width != 0) return;
            if (fourcc == "VP8X" && length >= 10) {
                width = static_cast<int>(le24(body + 4)) + 1;
                height = static_cast<int>(le24(body + 7)) + 1;
            } else if (fourcc == "VP8 " && length >= 10) {
                width = static_cast<int>(le16(body + 6) & 0x3fff);
                height = static_cast<int>(le16(body + 8) & 0x3fff);
            } else if (fourcc == "VP8L" && length >= 5) {
                const std::uint32_t bits = le32(body + 1);
                width = static_cast<int>(bits & 0x3fff) + 1;
                height = static_cast<int>((bits >> 14) & 0x3fff) + 1;
            }
        });
        break;
    case ImageKind::Unknown: return false;
    }
    return width > 0 && height > 0;
}

int exifOrientationOf(std::span<const std::uint8_t> bytes) {
    int orientation = 1;
    switch (imageKindOf(bytes)) {
    case ImageKind::Jpeg:
        walkJpeg(bytes, [&](std::uint8_t marker, const std::uint8_t* body, std::size_t length) {
            if (marker == 0xE1 && length > 6 && std::memcmp(body, "Exif\0\0", 6) == 0 && orientation == 1)
                orientation = orientationFromBlock(body, length);
        });
        break;
    case ImageKind::Png: {
        std::size_t at = 8;
        while (at + 12 <= bytes.size()) {
            const std::size_t length = be32(&bytes[at]);
            if (length > bytes.size() - at - 12) break;
            if (startsWith(bytes, at + 4, "eXIf")) return orientationFromBlock(&bytes[at + 8], length);
            if (startsWith(bytes, at + 4, "IDAT")) break; // EXIF that counts comes before the image data
            at += 12 + length;
        }
        break;
    }
    case ImageKind::WebP:
        walkWebP(bytes, [&](std::string_view fourcc, const std::uint8_t* body, std::size_t length) {
            if (fourcc == "EXIF" && orientation == 1) orientation = orientationFromBlock(body, length);
        });
        break;
    case ImageKind::Unknown: break;
    }
    return orientation;
}

DecodedImage decodeImage(std::span<const std::uint8_t> bytes, const DecodeLimits& limits, const CoversNeed& covers) {
    DecodedImage result;
    switch (imageKindOf(bytes)) {
    case ImageKind::Png: result = decodePngBytes(bytes, limits); break;
    case ImageKind::Jpeg: result = decodeJpegBytes(bytes, limits, covers); break;
    case ImageKind::WebP: result = decodeWebPBytes(bytes, limits, covers); break;
    case ImageKind::Unknown: return failed(DecodeFault::NotAPicture, "not a PNG, JPEG or WebP file");
    }
    if (result.picture && result.fileWidth == 0) {
        result.fileWidth = result.picture->width();
        result.fileHeight = result.picture->height();
    }
    return result;
}

} // namespace tessavel
