#pragma once

#include <atomic>
#include <memory>

namespace platform {

// std::atomic<std::shared_ptr<T>>, or the same few operations on the older free
// functions where the standard library has no such specialisation (the browser's).
#if defined(__cpp_lib_atomic_shared_ptr)
template <class T>
using AtomicSharedPtr = std::atomic<std::shared_ptr<T>>;
#else
template <class T>
class AtomicSharedPtr {
public:
    std::shared_ptr<T> load() const { return std::atomic_load(&value); }
    void store(std::shared_ptr<T> next) { std::atomic_store(&value, std::move(next)); }
    bool compare_exchange_weak(std::shared_ptr<T>& expected, std::shared_ptr<T> desired) {
        return std::atomic_compare_exchange_weak(&value, &expected, std::move(desired));
    }

private:
    std::shared_ptr<T> value;
};
#endif

}  // namespace platform
