/*
 * Appends lines to one process-wide list under a mutex and, while echo is on, prints them to
 * standard error. Readers get copies, so later logging cannot disturb them.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>

namespace tessavel {
namespace {
struct LogState {
    std::mutex mutex;
    std::vector<LogLine> lines;
    bool echo = true;
};
LogState& state() {
    // Built on first use, so logging also works from the constructors of other static objects.
    static LogState s;
    return s;
}
} // namespace

void Log::info(std::string_view text) { write(LogLevel::Info, text); }
void Log::error(std::string_view text) { write(LogLevel::Error, text); }

void Log::write(LogLevel level, std::string_view text) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.lines.push_back({level, std::string(text)});
    if (s.echo) {
        // Printed with the lock held, so the output keeps the list's order; the precision is
        // needed because a string_view may lack a terminating zero.
        std::fprintf(stderr, "%s %.*s\n", level == LogLevel::Error ? "[error]" : "[info]",
                     static_cast<int>(text.size()), text.data());
    }
}

std::vector<LogLine> Log::lines(std::size_t since) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    if (since >= s.lines.size()) return {};
    return {s.lines.begin() + static_cast<std::ptrdiff_t>(since), s.lines.end()};
}

std::size_t Log::count() {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    return s.lines.size();
}

void Log::setEcho(bool echo) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.echo = echo;
}

void Log::clear() {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    // Indexes start again from 0, so a count taken earlier no longer marks the same place.
    s.lines.clear();
}

} // namespace tessavel
