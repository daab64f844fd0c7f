#include "engine/assets/DecodeQueue.h"

#include <algorithm>
#include <system_error>

#if defined(__linux__)
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>
#endif
#include <system_error>

namespace tessavel {

unsigned usableCores() {
#if defined(__linux__)
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
#endif
    return std::max(1u, std::thread::hardware_concurrency());
}

DecodeQueue::DecodeQueue(unsigned threads) {
    threadCount_ = threads ? threads : std::clamp(usableCores() - 1, 1u, 3u);
}

DecodeQueue::~DecodeQueue() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        tasks_.clear();
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
}

void DecodeQueue::submit(std::function<void()> task) {
    std::function<void()> here;
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        tasks_.push_back(std::move(task));
        if (threads_.size() < threadCount_ && threads_.size() < tasks_.size() + running_) {
            try {
                threads_.emplace_back([this] { work(); });
            } catch (const std::system_error&) {
                // No thread to be had (none at all in the web page): with no worker yet,
                // the task runs here, on the caller's thread.
                if (threads_.empty()) {
                    here = std::move(tasks_.back());
                    tasks_.pop_back();
                }
            }
        }
    }
    if (here) {
        here();
        return;
    }
    wake_.notify_one();
}

void DecodeQueue::drain() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [&] { return tasks_.empty() && running_ == 0; });
}

void DecodeQueue::work() {
#if defined(__linux__)
    // Below the main thread: on a machine with few cores a decode waits for the frame, not
    // the frame for a decode.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10);
#endif
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || !tasks_.empty(); });
        if (stopping_) return;
        std::function<void()> task = std::move(tasks_.front());
        tasks_.pop_front();
        ++running_;
        lock.unlock();
        task();
        lock.lock();
        --running_;
        if (tasks_.empty() && running_ == 0) idle_.notify_all();
    }
}

} // namespace tessavel
