#pragma once
// The engine log: one process-wide list of lines at information or error level.
// Every line is kept in memory, so the drive protocol and tests can read what was said
// (`lines(since)`), and written to standard error as it is logged: errors and the engine's
// information lines always, the game's diagnostic lines (`diagnostic`) only when verbose.
// Safe to call from any thread; lines keep the order in which they were logged.
//
// A line is kept and written as printableText makes it: control characters and bytes that
// are not UTF-8 become \xNN, so a file name with a newline in it cannot forge a line.
//
// Only the newest kKeptLines lines are kept: a long session does not grow without bound.
// Line indexes count every line ever logged, so an index taken before older lines were
// dropped still means the same line.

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
    static constexpr std::size_t kKeptLines = 10000;

    static void info(std::string_view text);
    static void error(std::string_view text);
    // An information line for whoever reads the log (the drive, a test), not for the person
    // at the terminal: on standard error only when verbose.
    static void diagnostic(std::string_view text);
    static void write(LogLevel level, std::string_view text);

    // The kept lines from index `since` on (an index past the end gives none; one of a line
    // no longer kept starts at the oldest kept). `next`, when given, gets the index after
    // the last line returned: the `since` that continues from here.
    static std::vector<LogLine> lines(std::size_t since = 0, std::size_t* next = nullptr);
    // Number of lines logged so far: the index the next line will get.
    static std::size_t count();
    // Whether lines are also written to standard error (on by default).
    static void setEcho(bool echo);
    // Whether diagnostic lines are written to standard error too (off by default).
    static void setVerbose(bool verbose);
    // Forgets every kept line; for tests that count lines from a clean start.
    static void clear();
};

} // namespace tessavel
