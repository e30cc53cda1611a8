#pragma once

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

#include <type_traits>
#include <utility>

namespace kw::gui {

inline bool OnGuiThread()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return !app || QThread::currentThread() == app->thread();
}

// Runs f on the GUI thread and returns its result, as a sent window message would: directly
// when called there, else blocking the caller until the GUI thread has run it. The GUI thread
// itself never waits for a worker, so this cannot deadlock.
template<typename F>
auto CallOnGuiThread(F &&f) -> std::invoke_result_t<F>
{
    using R = std::invoke_result_t<F>;
    if (OnGuiThread())
        return f();
    if constexpr (std::is_void_v<R>) {
        QMetaObject::invokeMethod(QCoreApplication::instance(), std::forward<F>(f),
                                  Qt::BlockingQueuedConnection);
    } else {
        R result{};
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [&] { result = f(); }, Qt::BlockingQueuedConnection);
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
