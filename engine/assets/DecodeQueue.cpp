#include "engine/assets/DecodeQueue.h"

#include <algorithm>
#include <system_error>

namespace tessavel {

DecodeQueue::DecodeQueue(unsigned threads) {
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    threadCount_ = threads ? threads : std::clamp(cores - 1, 1u, 3u);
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
