#pragma once
// The engine log: one process-wide list of lines at information or error level.
// Every line is written to standard error as it is logged and kept in memory, so the
// drive protocol and tests can read what was said (`lines(since)`).
// Safe to call from any thread; lines keep the order in which they were logged.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tessavel {

enum class LogLevel { Info, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void info(std::string_view text);
    static void error(std::string_view text);
    static void write(LogLevel level, std::string_view text);

    // Lines from index `since` on (an index past the end gives none).
    static std::vector<LogLine> lines(std::size_t since = 0);
    // Number of lines logged so far: the index the next line will get.
    static std::size_t count();
    // Whether lines are also written to standard error (on by default).
    static void setEcho(bool echo);
    // Forgets every kept line; for tests that count lines from a clean start.
    static void clear();
};

} // namespace tessavel
