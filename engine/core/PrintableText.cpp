/*
 * Walks bytes one UTF-8 sequence at a time: utf8SequenceLength judges the front of the view, and
 * both other functions advance by its answer, treating 0 as a malformed byte.
 */
#include "engine/core/PrintableText.h"

namespace tessavel {

std::size_t utf8SequenceLength(std::string_view s) {
    if (s.empty()) return 0;
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    unsigned char b0 = byte(0);
    if (b0 < 0x80) return 1;
    std::size_t length;
    // Bounds for the second byte only; some lead bytes narrow them. For example, e0 80 80 fails
    // because 80 is below a0, which rules out an overlong form.
    unsigned char low = 0x80, high = 0xbf;
    if (b0 >= 0xc2 && b0 <= 0xdf) {
        length = 2;
    } else if (b0 >= 0xe0 && b0 <= 0xef) {
        length = 3;
        if (b0 == 0xe0) low = 0xa0;
        if (b0 == 0xed) high = 0x9f;
    } else if (b0 >= 0xf0 && b0 <= 0xf4) {
        length = 4;
        if (b0 == 0xf0) low = 0x90;
        if (b0 == 0xf4) high = 0x8f;
    } else {
        return 0;
    }
    // Must precede the reads below, which would otherwise run past a truncated sequence.
    if (s.size() < length) return 0;
    if (byte(1) < low || byte(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xbf) return 0;
    }
    return length;
}

bool isUtf8(std::string_view s) {
    while (!s.empty()) {
        std::size_t n = utf8SequenceLength(s);
        if (n == 0) return false;
        s.remove_prefix(n);
    }
    return true;
}

std::string printableText(std::string_view s) {
    static const char hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(s.size());
    while (!s.empty()) {
        std::size_t n = utf8SequenceLength(s);
        unsigned char b = static_cast<unsigned char>(s[0]);
        if (n == 0 || b < 0x20 || b == 0x7f) {
            out += "\\x";
            out += hex[b >> 4];
            out += hex[b & 15];
            // Consumes just the bad byte, so e2 41 becomes \xe2 followed by A.
            n = 1;
        } else {
            out.append(s.substr(0, n));
        }
        s.remove_prefix(n);
    }
    return out;
}

} // namespace tessavel
