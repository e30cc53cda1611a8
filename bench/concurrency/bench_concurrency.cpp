// Costs of the runtime's background execution and waiting: what a query pays to start its
// worker threads, what a task costs through the pool, how long destroying an idle pool takes
// and how closely WaitWithMessages keeps to its time.
#include "core/concurrency/ThreadPool.h"
#include "core/concurrency/WorkerThread.h"
#include "gui/ui/Waiting.h"

#include <QElapsedTimer>
#include <QTest>

#include <atomic>

using rg_Kavel_Dravik::rg_XianChengChiLei_n;
using rg_Kavel_YuanChuangRuanJian::rg_XianChengLeif;

class bench_Concurrency : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Six worker threads started and finished, as one query does.
    void startSixThreads()
    {
        rg_XianChengLeif threads[6];
        std::atomic<int> runs = 0;
        for (rg_XianChengLeif &thread : threads)
            thread.BindRun([&runs](CKavObject *, CKavObject *, std::int64_t, std::int64_t) {
                ++runs;
                return std::int32_t(0);
            });
        QBENCHMARK
        {
            for (rg_XianChengLeif &thread : threads)
                thread.Start();
            for (rg_XianChengLeif &thread : threads)
                thread.Wait();
        }
        QVERIFY(runs.load() > 0);
    }

    // 10000 tasks through a pool of one worker, then its destroy.
    void postTenThousandTasks()
    {
        std::atomic<std::int64_t> sum = 0;
        QBENCHMARK
        {
            rg_XianChengChiLei_n pool;
            pool.BindTask([&sum](CKavObject *, CKavObject *, std::int64_t, std::int64_t a1,
                              std::int64_t, std::int64_t) { sum += a1; });
            pool.Create(1);
            for (int i = 0; i < 10000; ++i)
                pool.Post(i);
            pool.Destroy();
        }
        QVERIFY(sum.load() > 0);
    }

    // Create and destroy of an idle pool (the MDI layouter's pool once its watcher returned).
    void destroyIdlePool()
    {
        QBENCHMARK
        {
            rg_XianChengChiLei_n pool;
            pool.Create(1);
            pool.Destroy();
        }
    }

    // WaitWithMessages(0) on the GUI thread: the result is the time actually waited.
    void waitTenMilliseconds()
    {
        QElapsedTimer clock;
        qint64 longest = 0;
        QBENCHMARK
        {
            clock.start();
            kw::gui::WaitWithMessages(0);
            longest = qMax(longest, clock.nsecsElapsed());
        }
        qInfo("longest wait: %.3f ms", longest / 1e6);
    }
};

QTEST_GUILESS_MAIN(bench_Concurrency)
#include "bench_concurrency.moc"
