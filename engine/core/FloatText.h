#pragma once
// Floating-point numbers to and from text as std::to_chars and std::from_chars do, on every
// target: the web build's libc++ (clang 14) has them only for integers, so there the C
// library does the work with the same results for what the game writes and reads.
//
//   readDouble:    plain decimal or exponent notation, "inf" and "nan"; no leading spaces,
//                  '+' or hexadecimal; the locale ignored.
//   writeShortest: the shortest text that reads back to the same value ("0.1" for 0.1f).

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

namespace tessavel {

inline std::from_chars_result readDouble(const char* first, const char* last, double& value) {
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 170000
    const char* p = first;
    if (p != last && *p == '-') ++p;
    // strtod would also take spaces, a '+' and hexadecimal; from_chars takes none of them.
    if (p == last || *p == ' ' || *p == '\t' || *p == '\n' || *p == '+' ||
        (p + 1 < last && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')))
        return {first, std::errc::invalid_argument};
    const std::string text(first, last);
    char* end = nullptr;
    const double parsed = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return {first, std::errc::invalid_argument};
    value = parsed;
    return {first + (end - text.c_str()), std::errc()};
#else
    return std::from_chars(first, last, value);
#endif
}

template <typename Floating>
std::to_chars_result writeShortest(char* first, char* last, Floating value) {
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 170000
    // The fewest significant digits that read back to the same value.
    char text[64];
    int length = 0;
    for (int digits = 1; digits <= 17; ++digits) {
        length = std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (static_cast<Floating>(std::strtod(text, nullptr)) == value) break;
    }
    if (length <= 0 || length > last - first) return {last, std::errc::value_too_large};
    for (int i = 0; i < length; ++i) first[i] = text[i];
    return {first + length, std::errc()};
#else
    return std::to_chars(first, last, value);
#endif
}

} // namespace tessavel
