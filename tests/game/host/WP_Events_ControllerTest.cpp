// The host bridge: the request log lines, the multicast lists of its events and the exit flag.

#include "game/host/WP_Events_Controller.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace tessavel::test {
namespace {

// A host handler that counts its calls and can run an action from inside one.
struct Counter {
    int calls = 0;
    // Both pointers start at a non-null address, so a null seen later was really passed in by a
    // call and is not the initial value.
    const void* lastSender = &calls;
    const void* lastArgs = &calls;
    // Empty unless a test sets it. It runs after the call is counted and its arguments are stored.
    std::function<void()> during;
    void handle(const void* sender, const void* args) {
        ++calls;
        lastSender = sender;
        lastArgs = args;
        if (during) during();
    }
    // Handlers made from the same Counter compare equal, which is what lets remove() find an entry
    // through a fresh handler. They refer to this object, so it must stay alive and in place while
    // it is attached.
    HostHandler handler() { return HostHandler::of<&Counter::handle>(*this); }
};

// The event lists are static and outlast each test. Clearing them on both sides keeps a handler
// from pointing to a Counter of a test that has ended.
class HostBridge : public ::testing::Test {
protected:
    void SetUp() override { clearAll(); }
    void TearDown() override { clearAll(); }
    static void clearAll() {
        WP_Events_Controller::shareUs.clear();
        WP_Events_Controller::rateUs.clear();
        WP_Events_Controller::likeUs.clear();
    }
};

struct RequestCase {
    const char* name;
    // A pointer to a member function, so it needs a controller object to run on, while the event
    // below is a static list shared by all controllers.
    void (WP_Events_Controller::*action)();
    HostEvent* event;
    const char* line;
};

class HostRequest : public HostBridge, public ::testing::WithParamInterface<RequestCase> {};

TEST_P(HostRequest, WritesItsLineWithNoHostAndThenReachesAnAttachedOne) {
    WP_Events_Controller bridge;
    const std::size_t before = Log::count();
    (bridge.*GetParam().action)();
    std::vector<LogLine> lines = Log::lines(before);
    // With no handler attached, the request still has to write its line and must not fail.
    ASSERT_EQ(lines.size(), 1u) << "the request writes its line and nothing else";
    EXPECT_EQ(lines[0].level, LogLevel::Info);
    EXPECT_EQ(lines[0].text, GetParam().line);

    Counter host;
    // The host sees the request after the line is written.
    std::size_t linesWhenCalled = 0;
    // Records the log's size at the moment of the call, which is how the test learns whether the
    // line or the handler came first.
    host.during = [&] { linesWhenCalled = Log::count(); };
    GetParam().event->add(host.handler());
    const std::size_t second = Log::count();
    (bridge.*GetParam().action)();
    EXPECT_EQ(host.calls, 1);
    // Exactly one line was already there when the handler ran: the request's own.
    EXPECT_EQ(linesWhenCalled, second + 1);
    EXPECT_EQ(host.lastSender, nullptr);
    EXPECT_EQ(host.lastArgs, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Requests, HostRequest,
                         ::testing::Values(RequestCase{"Share", &WP_Events_Controller::ShareApp, &WP_Events_Controller::shareUs, "Opening Share Task."},
                                           RequestCase{"Rate", &WP_Events_Controller::RateUs, &WP_Events_Controller::rateUs, "Opening Rate Task."},
                                           RequestCase{"Like", &WP_Events_Controller::FBShareApplication, &WP_Events_Controller::likeUs, "Opening Like Task."}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HostBridge, AHandlerAddedTwiceRunsTwiceAndOneRemoveLeavesOne) {
    Counter host;
    WP_Events_Controller::rateUs.add(host.handler());
    WP_Events_Controller::rateUs.add(host.handler());
    // Two equal entries give two calls. After one remove the next raise adds one more, 3 in all,
    // and with the list empty the count stays there.
    WP_Events_Controller::FireRateUs();
    EXPECT_EQ(host.calls, 2);
    WP_Events_Controller::rateUs.remove(host.handler());
    WP_Events_Controller::FireRateUs();
    EXPECT_EQ(host.calls, 3);
    WP_Events_Controller::rateUs.remove(host.handler());
    WP_Events_Controller::rateUs.remove(host.handler()); // nothing left to remove: no effect
    WP_Events_Controller::FireRateUs();
    EXPECT_EQ(host.calls, 3);
    EXPECT_EQ(WP_Events_Controller::shareUs.size(), 0u) << "the events are separate lists";
}

TEST_F(HostBridge, RemovingTakesTheMostRecentEqualEntryAndKeepsTheOrder) {
    std::vector<int> order;
    Counter a, b;
    a.during = [&] { order.push_back(1); };
    b.during = [&] { order.push_back(2); };
    // A local event, so the order is tested apart from the controller's static lists.
    HostEvent event;
    event.add(a.handler());
    event.add(b.handler());
    event.add(a.handler());
    // The list is a, b, a. Taking the last a leaves a, b and the order 1, 2; taking the first
    // would leave b, a and give 2, 1.
    event.remove(a.handler());
    event.raise();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(HostBridge, AHandlerRemovingItselfAndAnotherDuringARaiseDoesNotChangeThatRaise) {
    Counter first, second;
    // The first handler removes itself and the second while the raise is still under way, before
    // the second has had its turn.
    first.during = [&] {
        WP_Events_Controller::shareUs.remove(first.handler());
        WP_Events_Controller::shareUs.remove(second.handler());
    };
    WP_Events_Controller::shareUs.add(first.handler());
    WP_Events_Controller::shareUs.add(second.handler());
    WP_Events_Controller::FireShareUs();
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(second.calls, 1) << "the raise runs through the list it read";
    WP_Events_Controller::FireShareUs();
    // The sum stays at the 2 calls of the first raise.
    EXPECT_EQ(first.calls + second.calls, 2) << "both are gone for the next raise";
}

TEST_F(HostBridge, AddsAndRemovesFromManyThreadsLoseNothing) {
    constexpr int kThreads = 8, kEach = 500;
    // Sized once before any handler is made, because the handlers refer to the elements and a
    // growing vector would move them.
    std::vector<Counter> hosts(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int k = 0; k < kEach; ++k) WP_Events_Controller::likeUs.add(hosts[static_cast<std::size_t>(t)].handler());
            // Each thread removes its own handler, and only after its adds, so each remove has an
            // entry to take.
            for (int k = 0; k < kEach / 2; ++k) WP_Events_Controller::likeUs.remove(hosts[static_cast<std::size_t>(t)].handler());
        });
    for (std::thread& t : threads) t.join();
    // 8 threads add 500 each and remove 250 each, which leaves 4000 - 2000 = 2000 entries.
    EXPECT_EQ(WP_Events_Controller::likeUs.size(), static_cast<std::size_t>(kThreads * kEach / 2));
    WP_Events_Controller::FireLikeUs();
    // The total alone could hide a remove that took another thread's entry; 250 calls for each
    // host rules that out.
    for (const Counter& host : hosts) EXPECT_EQ(host.calls, kEach / 2);
}

// The flag is static and is read here without creating a controller or raising an event first.
TEST_F(HostBridge, TheExitFlagIsSetFromTheStart) { EXPECT_TRUE(WP_Events_Controller::can_exit); }

} // namespace
} // namespace tessavel::test
