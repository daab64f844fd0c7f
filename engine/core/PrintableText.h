#pragma once
// Text from outside (file names, file contents, a caller's keys) made safe to show on one
// line: the log writes every line through printableText, so a name holding a newline or a
// terminal's control sequence cannot start a line of its own or rewrite what is shown.

#include <cstddef>
#include <string>
#include <string_view>

namespace tessavel {

// Length of the well-formed UTF-8 sequence at the start of `s` (RFC 3629: no overlong
// forms, no surrogates, nothing above U+10FFFF), or 0 if it is not one (or `s` is empty).
std::size_t utf8SequenceLength(std::string_view s);

// Whether all of `s` is well-formed UTF-8.
bool isUtf8(std::string_view s);

// `s` with control characters (below 0x20, and 0x7f) and bytes that are not part of
// well-formed UTF-8 written as \xNN (lowercase hex); everything else as it is. The result
// is valid UTF-8 without control characters, so applying it again changes nothing.
std::string printableText(std::string_view s);

} // namespace tessavel
