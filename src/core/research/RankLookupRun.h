#pragma once

#include "core/research/RankLookup.h"

#include <QList>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace kw {

// Rank lookups of many items (rows, keywords) off the calling thread: at most MostAtOnce
// requests at once (the service is shared), taken in the order of the items, each on a worker
// of the run's own. The answers are handed over in the order they arrive, in batches: a worker
// that finds another handing over leaves its answer to it and goes on to its next request.
//
// Handlers run on the workers, never two at once, and none after Cancel has returned, so an
// owner that cancels before it goes is never called again. A run lives until its last worker
// has ended (each worker keeps it).
class RankLookupRun final
{
public:
    static constexpr int MostAtOnce = 4;

    struct Result
    {
        qsizetype index = 0;
        // None when the item was skipped (keywordOf gave no keyword: its row is gone).
        std::optional<RankAnswer> answer;
    };

    struct Handlers
    {
        // The keyword of item i, asked on a worker just before its request; nothing skips the
        // item. May run on several workers at once.
        std::function<std::optional<QString>(qsizetype index)> keywordOf;
        // Results in the order they arrived, one batch at a time.
        std::function<void(const QList<Result> &results)> answered;
        // Once after the last result, unless the run was cancelled.
        std::function<void()> finished;
    };

    // Starts the lookups of items 0 to count - 1 of the mall. Without items nothing is asked
    // and `finished` runs at once on the calling thread.
    static std::shared_ptr<RankLookupRun> Start(
        qsizetype count, const QString &mallName, Handlers handlers);

    ~RankLookupRun();
    RankLookupRun(const RankLookupRun &) = delete;
    RankLookupRun &operator=(const RankLookupRun &) = delete;

    // Ends the run: requests under way are abandoned (within a second), no more are made,
    // results not handed over yet are dropped, and no handler runs once this has returned (a
    // batch being handed over is waited for). A handler may cancel its own run.
    void Cancel();
    bool IsCancelled() const { return m_cancelled.load(); }

    // Waits until every worker has ended (a negative time waits without limit).
    bool Wait(int milliseconds = -1) const;
    bool IsFinished() const;

    // Runs of this process whose workers still run; CancelAll cancels every one of them (at
    // exit, so that nothing is written while the process ends).
    static int RunningCount();
    static void CancelAll();

private:
    RankLookupRun(qsizetype count, QString mallName, Handlers handlers);

    void Work();
    void WorkerEnded();
    // Hands the waiting results over unless another worker is doing it.
    void HandOver();
    // With m_handOver held: hands over what waits.
    void HandOverWaiting();

    const qsizetype m_count;
    const QString m_mallName;
    const Handlers m_handlers;
    std::atomic<qsizetype> m_next = 0; // the next item to look up
    std::atomic<bool> m_cancelled = false;

    // Held while results are handed over (and by Cancel, to wait for that).
    std::recursive_mutex m_handOver;

    mutable std::mutex m_lock;
    mutable std::condition_variable m_ended;
    QList<Result> m_waiting; // guarded by m_lock: results not handed over yet
    int m_workers = 0; // guarded by m_lock: workers still running
    bool m_done = false; // guarded by m_lock: every worker has ended
};

} // namespace kw
