#pragma once
// A few worker threads that decode pictures off the main thread, so a frame never waits for
// a PNG: drawing asks for a picture's pixels (Picture::requestPixels) and draws it once they
// have arrived. Tasks run first come, first served. The threads start with the first task
// and are joined by the destructor, which first lets running tasks finish and drops queued
// ones (a dropped picture is decoded where its pixels are next needed). The threads run at a
// lower priority than the main thread. Where no thread can be started, a task runs at once. Where no thread can
// be started at all, a task runs inside submit().

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace tessavel {

// The cores this process may run on: its affinity mask where the system has one (a process
// pinned to two cores has two, whatever the machine has), else the hardware's count; at least 1.
unsigned usableCores();

class DecodeQueue {
public:
    // `threads` 0: one fewer than the cores this process may use, at least one and at most three.
    explicit DecodeQueue(unsigned threads = 0);
    ~DecodeQueue();
    DecodeQueue(const DecodeQueue&) = delete;
    DecodeQueue& operator=(const DecodeQueue&) = delete;

    void submit(std::function<void()> task);
    // Returns once no task is queued or running.
    void drain();

private:
    void work();

    unsigned threadCount_;
    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<std::function<void()>> tasks_;
    std::vector<std::thread> threads_;
    std::size_t running_ = 0;
    bool stopping_ = false;
};

} // namespace tessavel
