#include "engine/store/PreferenceStore.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <random>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/engine/store/StoreTestSupport.h"

namespace tessavel {
namespace {

using test::ErrorLines;
using test::ScratchFolder;
using ::testing::ElementsAre;

constexpr int keysPerKind = 12;

// The whole content of state n. Even and odd states differ in which keys exist, and every
// value depends on n, so a file mixing two states, or one cut short, cannot pass for either.
PreferenceMap stateValues(std::int32_t n) {
    PreferenceMap values;
    values["state"] = n;
    for (int i = 0; i < keysPerKind; ++i) {
        const std::string parity = n % 2 == 0 ? "even" : "odd";
        values[parity + std::to_string(i)] = n * 100 + i;
        values["level" + std::to_string(i)] = static_cast<float>(n) + static_cast<float>(i) / 64.0f;
    }
    return values;
}

void applyState(PreferenceStore& store, std::int32_t n) {
    // A store file's keys only grow, so the other parity's keys are overwritten with a
    // marker rather than left with stale values.
    const std::string other = n % 2 == 0 ? "odd" : "even";
    for (const auto& [key, value] : stateValues(n)) {
        if (const auto* i = std::get_if<std::int32_t>(&value)) store.setInt(key, *i);
        else store.setFloat(key, std::get<float>(value));
    }
    for (int i = 0; i < keysPerKind; ++i) {
        if (store.hasKey(other + std::to_string(i))) store.setInt(other + std::to_string(i), -1);
    }
}

PreferenceMap expectedValues(std::int32_t n) {
    PreferenceMap values = stateValues(n);
    // Once both parities have been written, the other one holds the marker.
    if (n >= 1) {
        const std::string other = n % 2 == 0 ? "odd" : "even";
        for (int i = 0; i < keysPerKind; ++i) values[other + std::to_string(i)] = -1;
    }
    return values;
}

// Runs in the child: flushes state after state for ever, announcing each state's number on
// the pipe before its flush begins.
[[noreturn]] void flushForever(const std::filesystem::path& file, int announce) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    Log::setEcho(false);
    PreferenceStore store(file);
    std::int32_t n = store.getInt("state", -1);
    for (;;) {
        ++n;
        applyState(store, n);
        if (::write(announce, &n, sizeof n) != sizeof n) ::_exit(2);
        if (!store.flush()) ::_exit(3);
    }
}

std::uint64_t chooseSeed() {
    if (const char* given = std::getenv("TESSAVEL_TEST_SEED")) return std::strtoull(given, nullptr, 10);
    return std::random_device{}();
}

// A child process flushes repeatedly and is killed with SIGKILL at a random moment, a
// thousand times over. After every kill the file must read back, without complaint, as
// exactly the state before the flush in progress or the state it was writing.
TEST(PreferenceStoreCrash, KillDuringFlushLeavesTheOldOrTheNewState) {
    const std::uint64_t seed = chooseSeed();
    std::cout << "crash test seed: " << seed << " (set TESSAVEL_TEST_SEED to repeat)" << std::endl;
    RecordProperty("seed", std::to_string(seed));
    std::mt19937_64 random(seed);

    ScratchFolder folder;
    const auto file = folder / "prefs.json";
    // Kills are spread over about four flushes' time, so that they land before the first
    // flush, inside one and between two. A flush takes ten times longer under the
    // sanitizers, so its time is measured here rather than assumed.
    auto flushTime = std::chrono::steady_clock::duration::max();
    {
        PreferenceStore probe(folder / "probe.json");
        for (int i = 0; i < 20; ++i) {
            applyState(probe, i);
            auto start = std::chrono::steady_clock::now();
            ASSERT_TRUE(probe.flush());
            flushTime = std::min(flushTime, std::chrono::steady_clock::now() - start);
        }
    }
    std::filesystem::remove(folder / "probe.json");
    const auto flushMicroseconds = std::chrono::duration_cast<std::chrono::microseconds>(flushTime).count();
    std::uniform_int_distribution<std::int64_t> delayMicroseconds(0, 4 * flushMicroseconds + 50);
    std::cout << "one flush takes " << flushMicroseconds << " us" << std::endl;
    std::int32_t onDisk = -1;  // no file yet
    int roundsThatFlushed = 0;

    for (int round = 0; round < 1000; ++round) {
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0) << std::strerror(errno);
        if (child == 0) {
            ::close(pipeEnds[0]);
            flushForever(file, pipeEnds[1]);
        }
        ::close(pipeEnds[1]);
        // Time from the first announcement, when the child has loaded the store: process
        // start-up varies too much (ten times slower under the sanitizers) to aim by.
        std::vector<std::int32_t> announced;
        std::int32_t n;
        if (::read(pipeEnds[0], &n, sizeof n) == sizeof n) announced.push_back(n);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "child stopped by itself with status " << WEXITSTATUS(status)
                                         << " in round " << round << ", seed " << seed;

        while (::read(pipeEnds[0], &n, sizeof n) == sizeof n) announced.push_back(n);
        ::close(pipeEnds[0]);

        // The last announced flush may or may not have completed; every earlier one has.
        std::vector<std::int32_t> allowed{onDisk};
        if (!announced.empty()) {
            allowed = {announced.back()};
            allowed.push_back(announced.size() >= 2 ? announced[announced.size() - 2] : onDisk);
        }

        ErrorLines errors;
        PreferenceStore reopened(file);
        ASSERT_THAT(errors.get(), ElementsAre()) << "round " << round << ", seed " << seed;
        const std::int32_t found = reopened.getInt("state", -1);
        ASSERT_THAT(allowed, ::testing::Contains(found)) << "round " << round << ", seed " << seed;
        if (found >= 0) {
            ASSERT_EQ(reopened.values(), expectedValues(found)) << "round " << round << ", seed " << seed;
        } else {
            ASSERT_TRUE(reopened.values().empty());
        }
        // Nothing set aside, and the temporary file of a killed flush is cleaned away.
        const std::vector<std::string> expectedEntries =
            found >= 0 ? std::vector<std::string>{"prefs.json"} : std::vector<std::string>{};
        ASSERT_EQ(folder.entries(), expectedEntries) << "round " << round << ", seed " << seed;
        if (found != onDisk) ++roundsThatFlushed;
        onDisk = found;
    }
    std::cout << "rounds in which a flush completed: " << roundsThatFlushed << " of 1000; last state " << onDisk
              << std::endl;
    // Guards the test itself: kills that all land before the first flush would prove nothing.
    EXPECT_GT(roundsThatFlushed, 100);
}

} // namespace
} // namespace tessavel
