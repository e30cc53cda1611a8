#pragma once

#include <atomic>
#include <cstdint>

namespace kw {

// The binding lock of the runtime's event model: a 64-bit counter that is 1 while free.
// Acquiring decrements it; whoever did not see 1 waits until the counter is positive again
// and retries. It guards only the few instructions that copy a binding, never a handler call.
class SpinLock final
{
public:
    SpinLock() = default;
    SpinLock(const SpinLock &) = delete;
    SpinLock &operator=(const SpinLock &) = delete;

    void lock() noexcept
    {
        while (m_counter.fetch_sub(1, std::memory_order_acquire) != 1) {
            while (m_counter.load(std::memory_order_relaxed) <= 0)
                pause();
        }
    }

    void unlock() noexcept { m_counter.store(1, std::memory_order_release); }

private:
    static void pause() noexcept
    {
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#endif
    }

    std::atomic<std::int64_t> m_counter{1};
};

} // namespace kw
