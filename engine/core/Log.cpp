/*
 * Every logging call ends in keep, which cleans the text, echoes it if allowed and appends it to
 * one process-wide list behind a mutex. Readers address lines by a running index, the count of
 * dropped lines plus the position in the list, so trimming the front leaves later indexes valid.
 */
#include "engine/core/Log.h"

#include "engine/core/PrintableText.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <mutex>

namespace tessavel {
namespace {
struct LogState {
    std::mutex mutex;
    std::deque<LogLine> lines;
    std::size_t dropped = 0; // the index of lines.front()
    bool echo = true;
    bool verbose = false;
};
LogState& state() {
    static LogState s;
    return s;
}

void keep(LogLevel level, std::string_view raw, bool diagnostic) {
    std::string text = printableText(raw);
    LogState& s = state();
    // Held through both the write to standard error and the append, so the two show lines in the
    // same order.
    std::lock_guard lock(s.mutex);
    if (s.echo && (!diagnostic || s.verbose)) {
        std::fprintf(stderr, "%s %.*s\n", level == LogLevel::Error ? "[error]" : "[info]", static_cast<int>(text.size()),
                     text.data());
    }
    s.lines.push_back({level, std::move(text)});
    if (s.lines.size() > Log::kKeptLines) {
        s.lines.pop_front();
        ++s.dropped;
    }
}
} // namespace

void Log::info(std::string_view text) { keep(LogLevel::Info, text, false); }
void Log::error(std::string_view text) { keep(LogLevel::Error, text, false); }
void Log::diagnostic(std::string_view text) { keep(LogLevel::Info, text, true); }
void Log::write(LogLevel level, std::string_view text) { keep(level, text, false); }

std::vector<LogLine> Log::lines(std::size_t since, std::size_t* next) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    const std::size_t end = s.dropped + s.lines.size();
    const std::size_t from = std::clamp(since, s.dropped, end);
    // With 5 dropped and 3 kept, end is 8: since 2 returns all three and sets next to 8, while
    // since 20 returns none and also gives 8.
    if (next) *next = from < end ? end : std::min(since, end);
    return {s.lines.begin() + static_cast<std::ptrdiff_t>(from - s.dropped), s.lines.end()};
}

std::size_t Log::count() {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    return s.dropped + s.lines.size();
}

void Log::setEcho(bool echo) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.echo = echo;
}

void Log::setVerbose(bool verbose) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.verbose = verbose;
}

void Log::clear() {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    // Counting cleared lines as dropped keeps count() and indexes from falling back.
    s.dropped += s.lines.size();
    s.lines.clear();
}

} // namespace tessavel
