#pragma once

#include "bench/BenchFigures.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QList>
#include <QTimer>

#include <algorithm>

// What the benchmarks that show the window keeps answering share.
namespace kwbench {

struct StallRound
{
    double totalMs = 0; // from the start until `done` answered true
    double longestStallMs = 0; // the longest time the GUI thread handled no event
};

// Runs `start` on the GUI thread, then its event loop until `done` answers true (asked every
// millisecond). A timer due every millisecond measures the longest gap between its calls: the
// longest time the window could not answer, `start` itself included.
template<typename Start, typename Done> StallRound MeasureGuiStall(Start start, Done done)
{
    QElapsedTimer clock;
    qint64 last = 0;
    qint64 longest = 0;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(1);
    QObject::connect(&tick, &QTimer::timeout, &tick, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - last);
        last = now;
    });
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(1);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    clock.start();
    tick.start();
    poll.start();
    start();
    loop.exec();
    QCoreApplication::processEvents();
    const qint64 now = clock.nsecsElapsed();
    longest = std::max(longest, now - last);
    return {now / 1e6, longest / 1e6};
}


} // namespace kwbench
