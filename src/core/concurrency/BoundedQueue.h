#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>

namespace kw {

// Hands items from one thread to another, at most `capacity` of them waiting: the giver waits
// while the queue is full, so a fast producer never piles up more than that in memory.
// Closing lets the taker drain what is left; stopping ends both sides at once (the giver's
// Push and the taker's Pop answer nothing more).
template<typename Item> class BoundedQueue final
{
public:
    explicit BoundedQueue(std::size_t capacity)
        : m_capacity(capacity == 0 ? 1 : capacity)
    { }

    // False once the queue is stopped (the item is dropped).
    bool Push(Item item)
    {
        std::unique_lock guard(m_lock);
        m_changed.wait(guard, [&] { return m_stopped || m_items.size() < m_capacity; });
        if (m_stopped)
            return false;
        m_items.push_back(std::move(item));
        m_changed.notify_all();
        return true;
    }

    // The next item; nothing once the queue is stopped, or closed and empty.
    std::optional<Item> Pop()
    {
        std::unique_lock guard(m_lock);
        m_changed.wait(guard, [&] { return m_stopped || m_closed || !m_items.empty(); });
        if (m_stopped || m_items.empty())
            return std::nullopt;
        Item item = std::move(m_items.front());
        m_items.pop_front();
        m_changed.notify_all();
        return item;
    }

    // No more items will come.
    void Close()
    {
        std::lock_guard guard(m_lock);
        m_closed = true;
        m_changed.notify_all();
    }

    void Stop()
    {
        std::lock_guard guard(m_lock);
        m_stopped = true;
        m_items.clear();
        m_changed.notify_all();
    }

private:
    const std::size_t m_capacity;
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::deque<Item> m_items; // guarded by m_lock
    bool m_closed = false; // guarded by m_lock
    bool m_stopped = false; // guarded by m_lock
};

} // namespace kw
