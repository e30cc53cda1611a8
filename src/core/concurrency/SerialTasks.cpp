/*
 * Keeps a queue of tasks and one worker thread, started by the first Post, that pops and runs them
 * one at a time with the lock released; WaitUntilIdle and the destructor rely on the worker
 * signalling m_changed after each task.
 */
#include "core/concurrency/SerialTasks.h"

#include <chrono>

namespace kw {

SerialTasks::~SerialTasks()
{
    {
        std::lock_guard<std::mutex> locker(m_lock);
        m_ending = true;
    }
    m_changed.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void SerialTasks::Post(std::function<void()> task)
{
    {
        std::lock_guard<std::mutex> locker(m_lock);
        m_queue.push_back(std::move(task));
        // Started under the lock, so two Posts at once start only one thread.
        if (!m_thread.joinable())
            m_thread = std::thread([this] { Work(); });
    }
    m_changed.notify_all();
}

bool SerialTasks::WaitUntilIdle(int milliseconds)
{
    std::unique_lock<std::mutex> locker(m_lock);
    // Idle needs both: a popped task that is still running leaves the queue empty already.
    const auto idle = [this] { return m_queue.empty() && !m_running; };
    if (milliseconds < 0) {
        m_changed.wait(locker, idle);
        return true;
    }
    // With 0 it tests idleness once and returns at once.
    return m_changed.wait_for(locker, std::chrono::milliseconds(milliseconds), idle);
}

void SerialTasks::Work()
{
    std::unique_lock<std::mutex> locker(m_lock);
    for (;;) {
        m_changed.wait(locker, [this] { return !m_queue.empty() || m_ending; });
        if (m_queue.empty())
            return; // ending, with nothing left to run
        std::function<void()> task = std::move(m_queue.front());
        m_queue.pop_front();
        m_running = true;
        locker.unlock();
        task();
        task = nullptr; // what it holds goes before the task counts as done
        locker.lock();
        m_running = false;
        m_changed.notify_all();
    }
}

} // namespace kw
