#pragma once
// An atomic shared pointer: std::atomic<std::shared_ptr<T>> where the C++ library has it,
// else the same operations (load, store, compare_exchange_weak) over the library's older
// atomic shared_ptr functions. The web build's libc++ (clang 14) lacks the C++20 one.

#include <atomic>
#include <memory>

namespace tessavel {

#if defined(__cpp_lib_atomic_shared_ptr)
template <typename T>
using AtomicShared = std::atomic<std::shared_ptr<T>>;
#else
template <typename T>
class AtomicShared {
public:
    AtomicShared(std::shared_ptr<T> value = {}) : value_(std::move(value)) {}
    AtomicShared(const AtomicShared&) = delete;
    AtomicShared& operator=(const AtomicShared&) = delete;

    std::shared_ptr<T> load() const { return std::atomic_load(&value_); }
    void store(std::shared_ptr<T> value) { std::atomic_store(&value_, std::move(value)); }
    bool compare_exchange_weak(std::shared_ptr<T>& expected, std::shared_ptr<T> desired) {
        return std::atomic_compare_exchange_weak(&value_, &expected, std::move(desired));
    }

private:
    std::shared_ptr<T> value_;
};
#endif

} // namespace tessavel
