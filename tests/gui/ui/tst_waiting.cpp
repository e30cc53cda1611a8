/*
 * Tests the two message-pumping calls, WaitWithMessages and ProcessPendingMessages. Each test
 * first posts work with Qt::QueuedConnection or a single-shot timer, then calls one of the
 * functions and checks the flags that work set. The checks cover how long a wait lasts, the order
 * in which pending calls run, and that a pump handles only the events of the thread that calls it.
 */
#include "gui/ui/Waiting.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <thread>

class tst_Waiting : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void waitHandlesEventsMeanwhile_data()
    {
        QTest::addColumn<int>("milliseconds");
        QTest::addColumn<int>("atLeast");
        // A zero wait still has to last at least 10 ms rather than return at once.
        QTest::newRow("0 means 10 ms") << 0 << 10;
        QTest::newRow("30 ms") << 30 << 30;
    }

    void waitHandlesEventsMeanwhile()
    {
        QFETCH(int, milliseconds);
        QFETCH(int, atLeast);
        bool queuedRan = false;
        bool timerRan = false;
        QMetaObject::invokeMethod(
            this, [&] { queuedRan = true; }, Qt::QueuedConnection);
        // The 2 ms precise timer fires well inside both the 10 ms and 30 ms waits, so its flag
        // shows that the wait handles timer events and not only posted calls.
        QTimer::singleShot(2, Qt::PreciseTimer, this, [&] { timerRan = true; });

        QElapsedTimer clock;
        clock.start();
        kw::gui::WaitWithMessages(milliseconds);
        const qint64 elapsed = clock.elapsed();

        QVERIFY(queuedRan);
        QVERIFY(timerRan);
        // The elapsed milliseconds go into the failure message, so a wait that was too short shows
        // by how much.
        QVERIFY2(elapsed >= atLeast, qPrintable(QString::number(elapsed)));
    }

    void negativeWaitOnlyHandlesWhatIsWaiting()
    {
        bool queuedRan = false;
        QMetaObject::invokeMethod(
            this, [&] { queuedRan = true; }, Qt::QueuedConnection);
        // For a negative wait, only the handling of what was already posted is checked; no minimum
        // duration is asserted.
        kw::gui::WaitWithMessages(-5);
        QVERIFY(queuedRan);
    }

    void pendingMessagesRunInOrder()
    {
        QList<int> ran;
        for (int i = 0; i < 3; ++i)
            QMetaObject::invokeMethod(
                this, [&ran, i] { ran.append(i); }, Qt::QueuedConnection);
        kw::gui::ProcessPendingMessages();
        QCOMPARE(ran, (QList<int> {0, 1, 2}));
        kw::gui::ProcessPendingMessages(); // nothing waiting: returns at once
        QCOMPARE(ran.size(), 3);
    }

    void workerHandlesOnlyItsOwnEvents()
    {
        std::atomic<bool> guiEventRan = false;
        QMetaObject::invokeMethod(
            this, [&] { guiEventRan = true; }, Qt::QueuedConnection);

        // Each flag starts at the opposite of the value expected, so a worker that never reaches
        // its assignment makes the check fail.
        std::atomic<bool> ranBeforePump = true;
        std::atomic<bool> workerEventRan = false;
        std::atomic<bool> guiEventSeenByWorker = true;
        std::atomic<qint64> waited = 0;
        std::thread worker([&] {
            // Without an event loop of its own the worker has nothing to handle.
            kw::gui::ProcessPendingMessages();
            // Created on the worker thread, the object belongs to the worker, so the queued call
            // made on it goes to the worker's event queue.
            QObject context; // lives in the worker
            QMetaObject::invokeMethod(
                &context, [&] { workerEventRan = true; }, Qt::QueuedConnection);
            // Read before the pump: a false value shows that the queued call did not run at the
            // moment it was invoked.
            ranBeforePump = workerEventRan.load();
            QElapsedTimer clock;
            clock.start();
            kw::gui::WaitWithMessages(0);
            waited = clock.elapsed();
            // The main thread is blocked in join at this point, so the call posted to this object
            // can only have run if the worker handled it.
            guiEventSeenByWorker = guiEventRan.load();
        });
        worker.join();

        QVERIFY(!ranBeforePump.load());
        QVERIFY(workerEventRan.load());
        QVERIFY(!guiEventSeenByWorker.load());
        QVERIFY(waited.load() >= 10);
        // Only the main thread's event loop, driven by QTRY_VERIFY, runs the call that was posted
        // to this object.
        QTRY_VERIFY(guiEventRan.load());
    }
};

QTEST_MAIN(tst_Waiting)
#include "tst_waiting.moc"
