/*
 * Starts a detached thread per Start call, each raising the bound run event once and storing its
 * result in a run record. The object shares a counter of running threads and the record of the
 * most recent start with those threads through one shared pointer, so the counter and records stay
 * valid while any thread runs.
 */
#include "core/concurrency/WorkerThread.h"

#include "core/concurrency/HandlerCall.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

namespace rg_Kavel_YuanChuangRuanJian {

struct rg_XianChengLeif::RunRecord
{
    bool finished = false; // guarded by Shared::mutex
    std::int32_t exitCode = 0; // guarded by Shared::mutex
};

struct rg_XianChengLeif::Shared
{
    RunEvent run;
    mutable std::mutex mutex;
    std::condition_variable ended;
    // Counts threads started and not yet ended; several Starts can overlap.
    int running = 0; // guarded by mutex
    std::shared_ptr<RunRecord> lastRun; // guarded by mutex
};

rg_XianChengLeif::rg_XianChengLeif()
    : m_shared(std::make_shared<Shared>())
{ }

rg_XianChengLeif::~rg_XianChengLeif() = default;

rg_XianChengLeif::RunEvent &rg_XianChengLeif::Run()
{
    return m_shared->run;
}

void rg_XianChengLeif::BindRun(RunEvent::Handler handler, CKavObject *owner, std::int64_t userData)
{
    m_shared->run.Bind(std::move(handler), owner, userData);
}

void rg_XianChengLeif::ThreadMain(
    std::shared_ptr<Shared> shared, std::shared_ptr<RunRecord> record, rg_XianChengLeif *self)
{
    std::int32_t exitCode = 0;
    // A handler that throws gives -1 as the exit code; otherwise its returned value is kept.
    if (!kw::CallWorkerHandler([&] { exitCode = shared->run.Raise(self, 0); }, "worker thread"))
        exitCode = -1;
    {
        std::lock_guard guard(shared->mutex);
        record->finished = true;
        record->exitCode = exitCode;
        // Record and counter change under one lock, so a Wait woken here also sees the exit code.
        --shared->running;
    }
    shared->ended.notify_all();
}

bool rg_XianChengLeif::Start()
{
    // The record becomes the last run before the thread exists, so a run that the new thread
    // starts itself comes after it.
    auto record = std::make_shared<RunRecord>();
    std::shared_ptr<RunRecord> previous;
    {
        std::lock_guard guard(m_shared->mutex);
        ++m_shared->running;
        previous = std::exchange(m_shared->lastRun, record);
    }
    try {
        std::thread(&rg_XianChengLeif::ThreadMain, m_shared, record, this).detach();
    } catch (const std::system_error &) {
        {
            std::lock_guard guard(m_shared->mutex);
            --m_shared->running;
            // A later Start may have replaced the record meanwhile; then that one stays the last
            // run.
            if (m_shared->lastRun == record)
                m_shared->lastRun = std::move(previous);
        }
        // The count may have dropped to 0, which a waiting Wait must see.
        m_shared->ended.notify_all();
        return false;
    }
    return true;
}

bool rg_XianChengLeif::IsRunning() const
{
    std::lock_guard guard(m_shared->mutex);
    return m_shared->running > 0;
}

bool rg_XianChengLeif::Wait(int milliseconds) const
{
    std::unique_lock lock(m_shared->mutex);
    const auto idle = [this] { return m_shared->running == 0; };
    if (milliseconds < 0) {
        m_shared->ended.wait(lock, idle);
        return true;
    }
    return m_shared->ended.wait_for(lock, std::chrono::milliseconds(milliseconds), idle);
}

std::optional<std::int32_t> rg_XianChengLeif::ExitCode() const
{
    std::lock_guard guard(m_shared->mutex);
    const RunRecord *last = m_shared->lastRun.get();
    // Only the most recent start counts: after two Starts nothing is answered until the second has
    // ended, even if the first has.
    if (!last || !last->finished)
        return std::nullopt;
    return last->exitCode;
}

} // namespace rg_Kavel_YuanChuangRuanJian
