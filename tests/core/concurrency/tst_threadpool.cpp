/*
 * Tests for rg_XianChengChiLei_n, which calls one bound handler on worker threads for each Post,
 * in the order BindTask, Create, Post, Destroy. Recorder keeps every handler call under a mutex,
 * so the test thread can read the calls safely after Destroy. The slots check that a single worker
 * runs posts in FIFO order, that three workers run at once, that posts outside a running pool are
 * refused, and that Destroy waits for queued and running tasks. Further slots cover rebinding and
 * posting from inside a handler, Destroy called from a worker, and a handler that throws.
 */
#include "core/concurrency/ThreadPool.h"

#include <QTest>

#include <atomic>
#include <latch>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

using rg_Kavel_Dravik::rg_XianChengChiLei_n;

namespace {

// Only the address of an Owner is compared; the class adds nothing to CKavObject.
class Owner : public CKavObject
{
};

// One handler call: the owner, pool and userData it got, its three arguments, and the thread it
// ran on.
struct Task
{
    CKavObject *owner = nullptr;
    CKavObject *pool = nullptr;
    std::int64_t userData = 0;
    std::int64_t arguments[3] = {};
    std::thread::id thread;
};

// Records every task it is handed.
class Recorder
{
public:
    // The lambda captures this, so the Recorder must outlive every call the pool makes to it.
    rg_XianChengChiLei_n::TaskEvent::Handler Handler()
    {
        return [this](CKavObject *owner, CKavObject *pool, std::int64_t userData, std::int64_t a1,
                   std::int64_t a2, std::int64_t a3) {
            std::lock_guard guard(m_mutex);
            // Several workers can call at once, so each append takes the lock.
            m_tasks.push_back({owner, pool, userData, {a1, a2, a3}, std::this_thread::get_id()});
        };
    }
    // Answers a copy taken under the lock, safe to read while workers still run.
    std::vector<Task> Tasks() const
    {
        std::lock_guard guard(m_mutex);
        return m_tasks;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<Task> m_tasks;
};

} // namespace

class tst_ThreadPool : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void runsTasksFirstInFirstOut()
    {
        Owner owner;
        Recorder recorder;
        rg_XianChengChiLei_n pool;
        // &owner and userData 5 are passed through to every call; the pool itself arrives as the
        // second argument.
        pool.BindTask(recorder.Handler(), &owner, 5);
        QVERIFY(pool.Create(1));
        QCOMPARE(pool.WorkerCount(), 1);
        for (int i = 0; i < 200; ++i)
            QVERIFY(pool.Post(i, -i, i * 1000));
        QVERIFY(pool.Destroy()); // runs what was queued, then stops

        const std::vector<Task> tasks = recorder.Tasks();
        // With one worker, the 200 calls arrive in post order, so tasks[i] holds Post(i, -i,
        // i*1000).
        QCOMPARE(tasks.size(), size_t(200));
        for (int i = 0; i < 200; ++i) {
            QCOMPARE(tasks[i].arguments[0], i);
            QCOMPARE(tasks[i].arguments[1], -i);
            QCOMPARE(tasks[i].arguments[2], i * 1000);
            QCOMPARE(tasks[i].owner, &owner);
            QCOMPARE(tasks[i].pool, &pool);
            QCOMPARE(tasks[i].userData, 5);
            QVERIFY(tasks[i].thread != std::this_thread::get_id());
        }
    }

    void workersRunTasksInParallel()
    {
        rg_XianChengChiLei_n pool;
        // The latch opens only once three handlers wait on it together. With fewer than three
        // workers running at once, the test would hang.
        std::latch allRunning(3);
        std::mutex mutex;
        std::set<std::thread::id> threads;
        pool.BindTask([&](CKavObject *, CKavObject *, std::int64_t, std::int64_t, std::int64_t,
                          std::int64_t) {
            {
                std::lock_guard guard(mutex);
                threads.insert(std::this_thread::get_id());
            }
            allRunning.arrive_and_wait(); // passes only when three tasks run at once
        });
        QVERIFY(pool.Create(3));
        for (int i = 0; i < 3; ++i)
            QVERIFY(pool.Post());
        QVERIFY(pool.Destroy());
        QCOMPARE(threads.size(), size_t(3));
    }

    void postsOutsideARunningPoolAreDropped()
    {
        Recorder recorder;
        rg_XianChengChiLei_n pool;
        pool.BindTask(recorder.Handler());
        // Before Create, Post answers false. Create(0) is refused and leaves the pool not running.
        QVERIFY(!pool.Post(1));
        QVERIFY(!pool.Create(0));
        QVERIFY(!pool.IsRunning());
        QVERIFY(!pool.Post(2));
        QVERIFY(pool.Create(2));
        QVERIFY(!pool.Create(4)); // the running pool is kept
        QCOMPARE(pool.WorkerCount(), 2);
        QVERIFY(pool.Post(3));
        QVERIFY(pool.Destroy());
        QVERIFY(!pool.Post(4));
        // Destroy on a pool that is not running still answers true.
        QVERIFY(pool.Destroy()); // nothing left to destroy

        // Only Post(3), made between Create and Destroy, reached the handler.
        QCOMPARE(recorder.Tasks().size(), size_t(1));
        QCOMPARE(recorder.Tasks()[0].arguments[0], 3);

        QVERIFY(pool.Create(1)); // a destroyed pool can be created again
        QVERIFY(pool.Post(5));
        QVERIFY(pool.Destroy());
        QCOMPARE(recorder.Tasks().size(), size_t(2));
    }

    void destroyOfIdlePoolReturns()
    {
        rg_XianChengChiLei_n pool;
        QVERIFY(pool.Create(4));
        QVERIFY(pool.IsRunning());
        QVERIFY(pool.Destroy()); // the stop packets wake the idle workers
        QVERIFY(!pool.IsRunning());
        QCOMPARE(pool.WorkerCount(), 0);
    }

    void handlerMayRebindAndPost()
    {
        Recorder recorder;
        rg_XianChengChiLei_n pool;
        std::atomic<bool> done = false;
        std::atomic<bool> posted = false;
        pool.BindTask([&](CKavObject *, CKavObject *sender, std::int64_t, std::int64_t a1,
                          std::int64_t, std::int64_t) {
            // The second argument is the pool itself, which is what makes this cast sound.
            auto *self = static_cast<rg_XianChengChiLei_n *>(sender);
            // The rebinding takes effect for the next post: Post(10) becomes a recorded call with
            // argument 11 and userData 7. The first handler's own call is never recorded.
            self->BindTask(recorder.Handler(), nullptr, 7);
            posted = self->Post(a1 + 1);
            done = true;
        });
        QVERIFY(pool.Create(1));
        QVERIFY(pool.Post(10));
        QTRY_VERIFY(done.load());
        QVERIFY(posted.load());
        QVERIFY(pool.Destroy());
        QCOMPARE(recorder.Tasks().size(), size_t(1));
        QCOMPARE(recorder.Tasks()[0].arguments[0], 11);
        QCOMPARE(recorder.Tasks()[0].userData, 7);
    }

    void destroyFromAWorkerDoesNotDeadlock()
    {
        rg_XianChengChiLei_n pool;
        std::atomic<int> answer = -1;
        std::atomic<bool> postedAfter = true;
        pool.BindTask([&](CKavObject *, CKavObject *sender, std::int64_t, std::int64_t,
                          std::int64_t, std::int64_t) {
            auto *self = static_cast<rg_XianChengChiLei_n *>(sender);
            // Called from a worker, Destroy does not wait for itself and answers false. A Post
            // after it is refused.
            const bool waitedForAll = self->Destroy();
            postedAfter = self->Post();
            answer = waitedForAll ? 1 : 0;
        });
        QVERIFY(pool.Create(2));
        QVERIFY(pool.Post());
        QTRY_COMPARE(answer.load(), 0);
        QVERIFY(!postedAfter.load());
        QVERIFY(!pool.IsRunning());
        // Once the workers are gone, Destroy from outside answers true.
        QVERIFY(pool.Destroy());
    }

    void concurrentDestroyWaitsForTheWorkers()
    {
        rg_XianChengChiLei_n pool;
        std::latch taskStarted(1);
        std::latch releaseTask(1);
        std::atomic<bool> taskFinished = false;
        pool.BindTask([&](CKavObject *, CKavObject *, std::int64_t, std::int64_t, std::int64_t,
                          std::int64_t) {
            taskStarted.count_down();
            releaseTask.wait();
            taskFinished = true;
        });
        QVERIFY(pool.Create(1));
        QVERIFY(pool.Post());
        taskStarted.wait();

        std::atomic<int> destroyed = 0;
        std::atomic<bool> finishedBeforeReturn = true;
        std::vector<std::thread> destroyers;
        for (int i = 0; i < 2; ++i) {
            destroyers.emplace_back([&] {
                pool.Destroy();
                // Both destroyers must see taskFinished before Destroy returns to them.
                finishedBeforeReturn = finishedBeforeReturn && taskFinished;
                ++destroyed;
            });
        }
        // While the task blocks, the pool already reports not running, yet neither Destroy has
        // returned.
        QTRY_VERIFY(!pool.IsRunning()); // stopping: no longer running, still waiting
        QCOMPARE(destroyed.load(), 0);
        releaseTask.count_down();
        for (std::thread &destroyer : destroyers)
            destroyer.join();
        QCOMPARE(destroyed.load(), 2);
        QVERIFY(finishedBeforeReturn.load());
    }

    void exceptionDoesNotEndTheWorker()
    {
        rg_XianChengChiLei_n pool;
        std::atomic<int> runs = 0;
        pool.BindTask([&](CKavObject *, CKavObject *, std::int64_t, std::int64_t a1, std::int64_t,
                          std::int64_t) {
            ++runs;
            if (a1 == 1)
                throw std::runtime_error("bad task");
        });
        // The warning must be announced before it is logged. The worker logs the exception and
        // goes on, so Post(2) still runs and runs reaches 2.
        QTest::ignoreMessage(
            QtWarningMsg, "thread pool: handler ended with an exception: bad task");
        QVERIFY(pool.Create(1));
        QVERIFY(pool.Post(1));
        QVERIFY(pool.Post(2));
        QVERIFY(pool.Destroy());
        QCOMPARE(runs.load(), 2);
    }
};

QTEST_GUILESS_MAIN(tst_ThreadPool)
#include "tst_threadpool.moc"
