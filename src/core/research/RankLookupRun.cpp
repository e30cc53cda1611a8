#include "core/research/RankLookupRun.h"

#include "core/net/RequestAbandon.h"
#include "core/research/ResearchReadings.h"

#include <QtGlobal>

#include <algorithm>
#include <chrono>
#include <system_error>
#include <thread>

namespace kw {
namespace {

std::atomic<int> s_running = 0;

// The runs whose workers still run, for CancelAll.
std::mutex s_registryLock;
QList<std::weak_ptr<RankLookupRun>> &Registry()
{
    static QList<std::weak_ptr<RankLookupRun>> runs;
    return runs;
}

} // namespace

RankLookupRun::RankLookupRun(qsizetype count, QString mallName, Handlers handlers)
    : m_count(count)
    , m_mallName(std::move(mallName))
    , m_handlers(std::move(handlers))
{ }

RankLookupRun::~RankLookupRun() = default;

std::shared_ptr<RankLookupRun> RankLookupRun::Start(
    qsizetype count, const QString &mallName, Handlers handlers)
{
    const std::shared_ptr<RankLookupRun> run(
        new RankLookupRun(std::max<qsizetype>(count, 0), mallName, std::move(handlers)));
    if (run->m_count == 0) {
        run->m_done = true;
        if (run->m_handlers.finished)
            run->m_handlers.finished();
        return run;
    }

    const int workers = int(std::min<qsizetype>(MostAtOnce, run->m_count));
    {
        std::lock_guard lock(run->m_lock);
        run->m_workers = workers;
    }
    ++s_running;
    {
        std::lock_guard lock(s_registryLock);
        Registry().removeIf([](const std::weak_ptr<RankLookupRun> &r) { return r.expired(); });
        Registry().append(run);
    }
    for (int started = 0; started < workers; ++started) {
        try {
            std::thread([run] { run->Work(); }).detach();
        } catch (const std::system_error &) {
            // No more threads to be had: the ones started do the work.
            for (int missing = workers - started; missing > 0; --missing)
                run->WorkerEnded();
            break;
        }
    }
    return run;
}

void RankLookupRun::Work()
{
    while (!m_cancelled.load()) {
        const qsizetype index = m_next.fetch_add(1);
        if (index >= m_count)
            break;
        Result result {index, std::nullopt};
        const std::optional<QString> keyword
            = m_handlers.keywordOf ? m_handlers.keywordOf(index) : std::nullopt;
        if (keyword) {
            const ScopedRequestAbandon abandon([this] { return m_cancelled.load(); });
            result.answer = LookupRank(*keyword, m_mallName);
        }
        if (m_cancelled.load())
            break;
        if (keyword && !keyword->isEmpty())
            RecordRankAnswer(*keyword, m_mallName, *result.answer);
        {
            std::lock_guard lock(m_lock);
            m_waiting.append(std::move(result));
        }
        HandOver();
    }
    WorkerEnded();
}

void RankLookupRun::WorkerEnded()
{
    {
        std::lock_guard lock(m_lock);
        if (--m_workers > 0)
            return;
    }
    // The last worker: every other one has handed over or left its results to this one.
    {
        std::lock_guard handOver(m_handOver);
        HandOverWaiting();
        if (!m_cancelled.load() && m_handlers.finished)
            m_handlers.finished();
    }
    // No longer running by the time a waiter wakes up.
    --s_running;
    {
        std::lock_guard lock(m_lock);
        m_done = true;
    }
    m_ended.notify_all();
}

void RankLookupRun::HandOver()
{
    for (;;) {
        std::unique_lock handOver(m_handOver, std::try_to_lock);
        if (!handOver.owns_lock())
            return; // the worker handing over takes these results too
        HandOverWaiting();
        handOver.unlock();
        // A result that arrived while this worker handed over, whose worker found the hand-over
        // taken, is still waiting: this worker takes it.
        std::lock_guard lock(m_lock);
        if (m_waiting.isEmpty())
            return;
    }
}

// With m_handOver held.
void RankLookupRun::HandOverWaiting()
{
    QList<Result> batch;
    {
        std::lock_guard lock(m_lock);
        batch.swap(m_waiting);
    }
    if (!batch.isEmpty() && !m_cancelled.load() && m_handlers.answered)
        m_handlers.answered(batch);
}

void RankLookupRun::Cancel()
{
    m_cancelled.store(true);
    // A batch being handed over ends before this returns; later ones see the flag.
    std::lock_guard handOver(m_handOver);
}

bool RankLookupRun::Wait(int milliseconds) const
{
    std::unique_lock lock(m_lock);
    if (milliseconds < 0) {
        m_ended.wait(lock, [this] { return m_done; });
        return true;
    }
    return m_ended.wait_for(
        lock, std::chrono::milliseconds(milliseconds), [this] { return m_done; });
}

bool RankLookupRun::IsFinished() const
{
    std::lock_guard lock(m_lock);
    return m_done;
}

int RankLookupRun::RunningCount()
{
    return s_running.load();
}

void RankLookupRun::CancelAll()
{
    QList<std::shared_ptr<RankLookupRun>> runs;
    {
        std::lock_guard lock(s_registryLock);
        for (const std::weak_ptr<RankLookupRun> &r : Registry())
            if (std::shared_ptr<RankLookupRun> run = r.lock())
                runs.append(run);
    }
    for (const std::shared_ptr<RankLookupRun> &run : runs)
        run->Cancel();
}

} // namespace kw
