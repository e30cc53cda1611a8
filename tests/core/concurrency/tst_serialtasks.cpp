#include "core/concurrency/SerialTasks.h"

#include <QTest>

#include <atomic>
#include <future>
#include <thread>

// Tasks run one after another in the order posted, on a thread other than the poster's, never
// holding up the poster; the destructor runs what is still queued.
class tst_SerialTasks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void inOrderOnAThreadOfItsOwn()
    {
        kw::SerialTasks tasks;
        QList<int> ran; // touched by the tasks only, one at a time
        std::atomic<bool> otherThread = true;
        const std::thread::id poster = std::this_thread::get_id();
        for (int i = 0; i < 200; ++i)
            tasks.Post([&, i] {
                ran.append(i);
                if (std::this_thread::get_id() == poster)
                    otherThread = false;
            });
        QVERIFY(tasks.WaitUntilIdle());
        QList<int> expected;
        for (int i = 0; i < 200; ++i)
            expected.append(i);
        QCOMPARE(ran, expected);
        QVERIFY(otherThread);
    }

    // A task that waits holds up neither the poster nor the order of the tasks behind it; the
    // destructor runs them all before it returns.
    void aWaitingTaskHoldsUpOnlyTheTasksBehindIt()
    {
        std::promise<void> release;
        std::shared_future<void> released = release.get_future().share();
        QList<int> ran;
        std::thread later;
        {
            kw::SerialTasks tasks;
            tasks.Post([&] {
                released.wait();
                ran.append(1);
            });
            tasks.Post([&] { ran.append(2); });
            QVERIFY(!tasks.WaitUntilIdle(20)); // the first still waits
            QVERIFY(ran.isEmpty());
            later = std::thread([&] { release.set_value(); });
        }
        later.join();
        QCOMPARE(ran, (QList<int> {1, 2}));
    }
};

QTEST_GUILESS_MAIN(tst_SerialTasks)
#include "tst_serialtasks.moc"
