#pragma once
// Picture files written for the decoding tests with the encoders of the libraries that
// decode them (libjpeg-turbo, libwebp): JPEG in RGB or CMYK (plain, or inverted as Adobe's
// tools write it), Huffman or arithmetic coded, baseline or progressive; WebP lossy or
// lossless. Failures are test failures and give empty bytes.

#include "engine/assets/Picture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <jpeglib.h>
#include <webp/encode.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace tessavel::test {

using Bytes = std::vector<std::uint8_t>;

enum class JpegInk { Rgb, Cmyk, AdobeCmyk };

struct JpegOptions {
    int quality = 95;
    JpegInk ink = JpegInk::Rgb;
    bool arithmetic = false;
    bool progressive = false;
};

// The picture's colours, opaque, as a JPEG. In CMYK every colour is made of the three inks
// with no black, so the decoded colours must come back as they went in.
inline Bytes jpegOf(Picture& picture, const JpegOptions& options = {}) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long length = 0;
    jpeg_mem_dest(&info, &buffer, &length);
    info.image_width = static_cast<JDIMENSION>(picture.width());
    info.image_height = static_cast<JDIMENSION>(picture.height());
    const bool cmyk = options.ink != JpegInk::Rgb;
    info.input_components = cmyk ? 4 : 3;
    info.in_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, options.quality, TRUE);
    if (cmyk) info.write_Adobe_marker = options.ink == JpegInk::AdobeCmyk;
    info.arith_code = options.arithmetic;
    if (options.progressive) jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<std::uint8_t> row(static_cast<std::size_t>(picture.width()) * info.input_components);
    const std::uint8_t* pixels = picture.data();
    while (info.next_scanline < info.image_height) {
        const std::uint8_t* p = pixels + static_cast<std::size_t>(info.next_scanline) * picture.width() * 4;
        for (int x = 0; x < picture.width(); ++x) {
            const std::uint8_t* s = p + x * 4;
            std::uint8_t* d = row.data() + static_cast<std::size_t>(x) * info.input_components;
            switch (options.ink) {
            case JpegInk::Rgb: d[0] = s[0], d[1] = s[1], d[2] = s[2]; break;
            case JpegInk::Cmyk: d[0] = 255 - s[0], d[1] = 255 - s[1], d[2] = 255 - s[2], d[3] = 0; break;
            case JpegInk::AdobeCmyk: d[0] = s[0], d[1] = s[1], d[2] = s[2], d[3] = 255; break;
            }
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    Bytes bytes(buffer, buffer + length);
    std::free(buffer);
    return bytes;
}

inline Bytes webpOf(Picture& picture, bool lossless = false) {
    std::uint8_t* out = nullptr;
    const std::size_t length =
        lossless ? WebPEncodeLosslessRGBA(picture.data(), picture.width(), picture.height(), picture.width() * 4, &out)
                 : WebPEncodeRGBA(picture.data(), picture.width(), picture.height(), picture.width() * 4, 90.0f, &out);
    EXPECT_GT(length, 0u) << "WebP encoding failed";
    Bytes bytes(out, out + length);
    WebPFree(out);
    return bytes;
}

} // namespace tessavel::test
