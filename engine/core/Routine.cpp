/*
 * Fills in a coroutine's promise: a thrown exception becomes a flag and a log line, and a co_await
 * becomes a wait kind, a start frame and, for timed waits, a deadline.
 */
#include "engine/core/Routine.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"

namespace tessavel {

void Routine::promise_type::unhandled_exception() {
    failed = true;
    try {
        throw;
    } catch (const std::exception& e) {
        Log::error(std::string("routine failed: ") + e.what());
    } catch (...) {
        Log::error("routine failed with an unknown exception");
    }
}

void detail::beginWait(Routine::promise_type& p, WaitKind kind, double seconds) {
    p.wait = kind;
    // Without a clock, both the frame and the time count as zero.
    p.waitFrame = p.clock ? p.clock->frameCount() : 0;
    if (kind == WaitKind::ScaledSeconds) p.waitUntil = (p.clock ? p.clock->time() : 0) + seconds;
    else if (kind == WaitKind::RealSeconds) p.waitUntil = (p.clock ? p.clock->realTime() : 0) + seconds;
}

} // namespace tessavel
