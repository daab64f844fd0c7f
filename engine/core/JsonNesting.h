#pragma once
// The one nesting limit of every JSON reader in the game and its tools: scene files, the
// level data, the store file, settings, sprite sheets and every drive line. A text whose
// arrays and objects nest deeper than kMaxJsonDepth is refused before any parser or
// recursive code (a copy, a dump for an error message, a tree walk) sees it, so a hostile
// or damaged text cannot exhaust the stack. The game's own files nest a handful of levels.
//
// Header only: the level-file library, which the level tools share without the engine,
// checks with the same scan and the same limit.

#include <optional>
#include <string>
#include <string_view>

namespace tessavel {

inline constexpr int kMaxJsonDepth = 256;

// Where a text first nests too deep: the opening bracket that goes one level past the limit,
// 1-based, columns counted in characters (UTF-8 lead bytes), like the reader's own places.
struct JsonNestingFault {
    int line = 0;
    int column = 0;

    // "line L, column C: nested deeper than 256 levels"
    std::string message(int limit = kMaxJsonDepth) const {
        return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": nested deeper than " +
               std::to_string(limit) + " levels";
    }
};

// Scans brackets outside strings, building nothing: linear time, constant memory. Text
// that is not JSON at all passes through (the parser reports it); only depth is judged.
inline std::optional<JsonNestingFault> findJsonTooDeep(std::string_view text, int limit = kMaxJsonDepth) {
    int depth = 0;
    int line = 1;
    int column = 0;
    bool inString = false;
    bool escaped = false;
    for (char ch : text) {
        if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80) ++column;
        if (ch == '\n') {
            ++line;
            column = 0;
            continue;
        }
        if (inString) {
            if (escaped) escaped = false;
            else if (ch == '\\') escaped = true;
            else if (ch == '"') inString = false;
            continue;
        }
        if (ch == '"') {
            inString = true;
        } else if (ch == '[' || ch == '{') {
            if (++depth > limit) return JsonNestingFault{line, column};
        } else if ((ch == ']' || ch == '}') && depth > 0) {
            // Never below zero: stray closers cannot buy room for deeper nesting later.
            --depth;
        }
    }
    return std::nullopt;
}

} // namespace tessavel
