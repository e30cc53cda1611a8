/*
 * Tests rg_XianChengLeif, which runs a handler on a thread other than the caller's. Each slot
 * builds its own object, may bind a handler with BindRun, then calls Start and Wait and checks
 * ExitCode and IsRunning. Values the handler sets on the worker thread are held in atomics or
 * latches so that the test thread can read them.
 */
#include "core/concurrency/WorkerThread.h"

#include <QTest>

#include <atomic>
#include <latch>
#include <memory>
#include <stdexcept>
#include <thread>

using rg_Kavel_YuanChuangRuanJian::rg_XianChengLeif;

namespace {

// An empty CKavObject subclass whose only job is to be a distinct target pointer that the handler
// can report back.
class Owner : public CKavObject
{
};

} // namespace

class tst_WorkerThread : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void withoutHandlerEndsWithZero()
    {
        rg_XianChengLeif thread;
        // ExitCode holds no value until a run has ended.
        QVERIFY(!thread.ExitCode());
        QVERIFY(thread.Start());
        QVERIFY(thread.Wait());
        // With no handler bound, a run still ends and reports 0.
        QCOMPARE(thread.ExitCode(), std::optional<std::int32_t>(0));
        QVERIFY(!thread.IsRunning());
    }

    void handlerGetsOwnerThreadAndUserData()
    {
        Owner owner;
        rg_XianChengLeif thread;
        std::atomic<CKavObject *> seenOwner = nullptr;
        std::atomic<CKavObject *> seenSender = nullptr;
        std::atomic<std::int64_t> seenUserData = 0;
        std::atomic<std::int64_t> seenArgument = -1;
        std::atomic<bool> onOtherThread = false;
        const auto caller = std::this_thread::get_id();
        // The test expects the handler to receive the bound target and user data, the thread
        // object itself as sender, and 0 as the argument.
        thread.BindRun(
            [&](CKavObject *target, CKavObject *sender, std::int64_t userData,
                std::int64_t argument) {
                seenOwner = target;
                seenSender = sender;
                seenUserData = userData;
                seenArgument = argument;
                onOtherThread = std::this_thread::get_id() != caller;
                return std::int32_t(-7);
            },
            &owner, 99);
        QVERIFY(thread.Start());
        QVERIFY(thread.Wait());
        QCOMPARE(seenOwner.load(), &owner);
        QCOMPARE(seenSender.load(), &thread);
        QCOMPARE(seenUserData.load(), 99);
        QCOMPARE(seenArgument.load(), 0);
        QVERIFY(onOtherThread.load());
        // The handler's return value becomes the exit code.
        QCOMPARE(thread.ExitCode(), std::optional<std::int32_t>(-7));
    }

    void startingTwiceRunsTwiceConcurrently()
    {
        rg_XianChengLeif thread;
        // Each run arrives and waits, so the count of 2 is only reached if both runs are active at
        // once; if runs were serialised, the first would block forever. The check for 2 after Wait
        // expects Wait to cover both runs.
        std::latch bothRunning(2);
        std::atomic<int> runs = 0;
        thread.BindRun([&](CKavObject *, CKavObject *, std::int64_t, std::int64_t) {
            // Neither run can pass until the other has begun.
            bothRunning.arrive_and_wait();
            return std::int32_t(++runs);
        });
        QVERIFY(thread.Start());
        QVERIFY(thread.Start());
        QVERIFY(thread.Wait());
        QCOMPARE(runs.load(), 2);
    }

    void handlerMayRebindAndRestart()
    {
        rg_XianChengLeif thread;
        std::atomic<int> secondRuns = 0;
        thread.BindRun([&](CKavObject *, CKavObject *sender, std::int64_t, std::int64_t) {
            // The sender is the thread object, so the handler can cast it back to rebind and
            // restart from inside a run.
            auto *self = static_cast<rg_XianChengLeif *>(sender);
            self->BindRun([&](CKavObject *, CKavObject *, std::int64_t, std::int64_t) {
                ++secondRuns;
                return std::int32_t(2);
            });
            return std::int32_t(self->Start() ? 1 : 0);
        });
        QVERIFY(thread.Start());
        // The second run starts on its own, so poll until it has counted.
        QTRY_COMPARE(secondRuns.load(), 1);
        QVERIFY(thread.Wait());
        // Exit code 2 rather than 1 shows the later run's result is the one kept.
        QCOMPARE(thread.ExitCode(), std::optional<std::int32_t>(2));
    }

    void exceptionEndsOnlyTheThread()
    {
        rg_XianChengLeif thread;
        thread.BindRun([](CKavObject *, CKavObject *, std::int64_t, std::int64_t) -> std::int32_t {
            throw std::runtime_error("lost connection");
        });
        // The expected warning is the fixed prefix followed by the exception's what() text; the
        // exit code becomes -1.
        QTest::ignoreMessage(
            QtWarningMsg, "worker thread: handler ended with an exception: lost connection");
        QVERIFY(thread.Start());
        QVERIFY(thread.Wait());
        QCOMPARE(thread.ExitCode(), std::optional<std::int32_t>(-1));
    }

    void destroyingTheObjectLeavesTheThreadRunning()
    {
        std::latch release(1);
        // Held by shared_ptr and captured by value, so the flag stays valid inside the handler
        // after this scope and the thread object are gone.
        auto finished = std::make_shared<std::atomic<bool>>(false);
        {
            rg_XianChengLeif thread;
            thread.BindRun(
                [&release, finished](CKavObject *, CKavObject *, std::int64_t, std::int64_t) {
                    release.wait();
                    *finished = true;
                    return std::int32_t(0);
                });
            QVERIFY(thread.Start());
            // Wait(0) returns false at once while the handler is blocked on the latch.
            QVERIFY(!thread.Wait(0));
            QVERIFY(thread.IsRunning());
        }
        // Destroying the object neither waited for nor ended the handler.
        QVERIFY(!finished->load());
        release.count_down();
        QTRY_VERIFY(finished->load());
    }
};

QTEST_GUILESS_MAIN(tst_WorkerThread)
#include "tst_workerthread.moc"
