#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace kw {

// Runs tasks one after another, in the order they were posted, on a thread of its own (started
// with the first task), so that the caller never waits for them: file writes and reads the
// window must not wait for. The destructor runs what is still queued and waits for it.
class SerialTasks final
{
public:
    SerialTasks() = default;
    ~SerialTasks();
    SerialTasks(const SerialTasks &) = delete;
    SerialTasks &operator=(const SerialTasks &) = delete;

    void Post(std::function<void()> task);
    // Waits until every task posted before has run (a negative time waits without limit);
    // false when the time ran out first.
    bool WaitUntilIdle(int milliseconds = -1);

private:
    void Work();

    std::mutex m_lock;
    std::condition_variable m_changed;
    std::deque<std::function<void()>> m_queue; // guarded by m_lock
    bool m_running = false; // guarded by m_lock: a task is running
    bool m_ending = false; // guarded by m_lock
    std::thread m_thread; // started by the first Post
};

} // namespace kw
