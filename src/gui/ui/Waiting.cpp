#include "gui/ui/Waiting.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <chrono>
#include <thread>

namespace kw::gui {

void ProcessPendingMessages()
{
    if (!QCoreApplication::instance() || !QAbstractEventDispatcher::instance())
        return;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void WaitWithMessages(int milliseconds)
{
    if (milliseconds < 0) { // a time already past
        ProcessPendingMessages();
        return;
    }
    const QDeadlineTimer deadline(milliseconds == 0 ? 10 : milliseconds, Qt::PreciseTimer);
    if (!QCoreApplication::instance()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(deadline.remainingTime()));
        return;
    }
    // The loop gives a thread without one an event dispatcher, so a worker can wait here too.
    QEventLoop loop;
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    while (!deadline.hasExpired()) {
        timer.start(std::chrono::milliseconds(qMax<qint64>(1, deadline.remainingTime())));
        loop.exec();
        if (timer.isActive()) {
            // Ended from outside: the application is quitting, and its loops return at once
            // until it has. Let the rest of the time pass without handling events.
            timer.stop();
            std::this_thread::sleep_for(std::chrono::milliseconds(deadline.remainingTime()));
            return;
        }
    }
}

} // namespace kw::gui
