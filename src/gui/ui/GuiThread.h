#pragma once

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <type_traits>
#include <utility>

namespace kw::gui {

inline bool OnGuiThread()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return !app || QThread::currentThread() == app->thread();
}

namespace detail {

// What a worker waits on while the GUI thread runs its call: standard atomics, mutex and
// condition variable rather than Qt's blocking connection, whose semaphore lives inside Qt
// Core, so that the hand-over in both directions is also visible to ThreadSanitizer.
struct GuiCallWait
{
    std::atomic<bool> posted{false};
    std::mutex lock;
    std::condition_variable changed;
    bool finished = false;
};

// Travels with the queued call. Arrived() is the GUI thread's side of the hand-over of what
// the worker prepared; the destructor wakes the worker once the call has run, or when it is
// dropped without running (its event discarded as the application ends), as Qt's blocking
// connection does.
class GuiCallRelease
{
public:
    explicit GuiCallRelease(std::shared_ptr<GuiCallWait> wait)
        : m_wait(std::move(wait))
    {
        m_wait->posted.store(true, std::memory_order_release);
    }
    GuiCallRelease(GuiCallRelease &&) = default;
    GuiCallRelease(const GuiCallRelease &) = delete;
    GuiCallRelease &operator=(const GuiCallRelease &) = delete;
    GuiCallRelease &operator=(GuiCallRelease &&) = delete;
    ~GuiCallRelease()
    {
        if (!m_wait)
            return;
        std::lock_guard<std::mutex> locker(m_wait->lock);
        m_wait->finished = true;
        m_wait->changed.notify_all();
    }

    void Arrived() const { (void)m_wait->posted.load(std::memory_order_acquire); }

private:
    std::shared_ptr<GuiCallWait> m_wait;
};

// Queues `call` on the GUI thread and waits until it has run there (or has been dropped).
template<typename Call>
void QueueAndWait(Call &&call)
{
    auto wait = std::make_shared<GuiCallWait>();
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [call = std::forward<Call>(call), release = GuiCallRelease(wait)]() mutable {
            release.Arrived();
            call();
        },
        Qt::QueuedConnection);
    std::unique_lock<std::mutex> locker(wait->lock);
    wait->changed.wait(locker, [&wait] { return wait->finished; });
}

} // namespace detail

// Runs f on the GUI thread and returns its result, as a sent window message would: directly
// when called there, else blocking the caller until the GUI thread has run it (a call the GUI
// thread drops unrun gives a value-initialised result). The GUI thread itself never waits for a
// worker, so this cannot deadlock.
template<typename F>
auto CallOnGuiThread(F &&f) -> std::invoke_result_t<F>
{
    using R = std::invoke_result_t<F>;
    if (OnGuiThread())
        return f();
    if constexpr (std::is_void_v<R>) {
        detail::QueueAndWait([&f] { f(); });
    } else {
        R result{};
        detail::QueueAndWait([&f, &result] { result = f(); });
        return result;
    }
}

// Runs f on the GUI thread without waiting: directly when called there, else queued.
template<typename F>
void PostToGuiThread(F &&f)
{
    if (OnGuiThread()) {
        f();
        return;
    }
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::forward<F>(f), Qt::QueuedConnection);
}

// Runs f on the context object's thread without waiting: directly when called there, else
// queued. A call queued for a context that is deleted before it runs is dropped; without a
// context nothing runs.
template<typename F>
void PostToContext(QObject *context, F &&f)
{
    if (!context)
        return;
    if (QThread::currentThread() == context->thread()) {
        f();
        return;
    }
    QMetaObject::invokeMethod(context, std::forward<F>(f), Qt::QueuedConnection);
}

} // namespace kw::gui
