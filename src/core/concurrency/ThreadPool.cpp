/*
 * Runs a fixed set of worker threads that take packets from one shared FIFO queue and raise the
 * bound task event with each packet's three arguments. Create starts the threads and marks the
 * pool Running, Post appends task packets only while it is Running, and Destroy switches it to
 * Stopping and appends one stop packet per worker behind every queued task, so workers drain the
 * queue and then end. The object holds the pool and binding through shared pointers that every
 * worker holds too, and takes m_poolMutex before a pool's own mutex wherever both are held.
 */
#include "core/concurrency/ThreadPool.h"

#include "core/concurrency/HandlerCall.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <system_error>
#include <thread>
#include <vector>

namespace rg_Kavel_Dravik {
namespace {

// None before Running and again once a Destroy has joined the workers; Stopping lets a second
// Destroy wait for the first.
enum class PoolState { None, Running, Stopping };

struct Packet
{
    // A stop packet ends the one worker that takes it; its arguments are unused.
    bool stop = false;
    std::int64_t argument1 = 0;
    std::int64_t argument2 = 0;
    std::int64_t argument3 = 0;
};

} // namespace

struct rg_XianChengChiLei_n::Shared
{
    TaskEvent task;
};

struct rg_XianChengChiLei_n::Pool
{
    std::mutex mutex;
    std::condition_variable queued;
    std::deque<Packet> queue; // guarded by mutex
    std::condition_variable stopped;
    PoolState state = PoolState::None; // guarded by mutex
    // Set by Create before the pool is shared; the ids stay, the threads are taken by the one
    // Destroy that stops the pool. The workers touch neither.
    std::vector<std::thread> workers;
    std::vector<std::thread::id> workerIds;

    bool IsWorker(std::thread::id id) const
    {
        return std::find(workerIds.begin(), workerIds.end(), id) != workerIds.end();
    }
};

rg_XianChengChiLei_n::rg_XianChengChiLei_n()
    : m_shared(std::make_shared<Shared>())
{ }

rg_XianChengChiLei_n::~rg_XianChengChiLei_n()
{
    Destroy();
}

rg_XianChengChiLei_n::TaskEvent &rg_XianChengChiLei_n::Task()
{
    return m_shared->task;
}

void rg_XianChengChiLei_n::BindTask(
    TaskEvent::Handler handler, CKavObject *owner, std::int64_t userData)
{
    m_shared->task.Bind(std::move(handler), owner, userData);
}

void rg_XianChengChiLei_n::WorkerLoop(
    std::shared_ptr<Pool> pool, std::shared_ptr<Shared> shared, rg_XianChengChiLei_n *self)
{
    for (;;) {
        Packet packet;
        {
            std::unique_lock lock(pool->mutex);
            // The worker waits for packets, not for the state; it ends only by taking a stop
            // packet.
            pool->queued.wait(lock, [&] { return !pool->queue.empty(); });
            packet = pool->queue.front();
            pool->queue.pop_front();
        }
        if (packet.stop)
            return;
        // The packet was copied out under the lock, so the handler runs unlocked and other workers
        // take packets meanwhile; a throwing handler is logged and the loop goes on.
        kw::CallWorkerHandler(
            [&] { shared->task.Raise(self, packet.argument1, packet.argument2, packet.argument3); },
            "thread pool");
    }
}

bool rg_XianChengChiLei_n::Create(int workerCount)
{
    std::lock_guard guard(m_poolMutex);
    if (m_pool)
        return false;
    auto pool = std::make_shared<Pool>();
    // If a thread cannot be started, the pool keeps those already running: Create(8) failing on
    // the sixth keeps five, and WorkerCount answers 5.
    for (int i = 0; i < workerCount; ++i) {
        try {
            pool->workers.emplace_back(&rg_XianChengChiLei_n::WorkerLoop, pool, m_shared, this);
        } catch (const std::system_error &) {
            break;
        }
    }
    // No thread started: the empty pool is dropped and m_pool stays null.
    if (pool->workers.empty())
        return false;
    for (const std::thread &worker : pool->workers)
        pool->workerIds.push_back(worker.get_id());
    {
        std::lock_guard poolGuard(pool->mutex);
        // The workers already wait on the queue, but no Post can reach this pool before m_pool is
        // set below.
        pool->state = PoolState::Running;
    }
    m_pool = std::move(pool);
    return true;
}

bool rg_XianChengChiLei_n::Post(
    std::int64_t argument1, std::int64_t argument2, std::int64_t argument3)
{
    std::shared_ptr<Pool> pool;
    {
        std::lock_guard guard(m_poolMutex);
        pool = m_pool;
    }
    if (!pool)
        return false;
    {
        std::lock_guard guard(pool->mutex);
        // Checked under the pool's mutex, the lock Destroy holds while it sets Stopping and queues
        // the stop packets, so no task can land behind a stop packet.
        if (pool->state != PoolState::Running)
            return false;
        pool->queue.push_back({false, argument1, argument2, argument3});
    }
    // One packet wakes one worker.
    pool->queued.notify_one();
    return true;
}

bool rg_XianChengChiLei_n::Destroy()
{
    const auto caller = std::this_thread::get_id();
    std::shared_ptr<Pool> pool;
    std::vector<std::thread> workers;
    {
        std::lock_guard guard(m_poolMutex);
        pool = m_pool;
        if (!pool)
            return true;
        std::unique_lock poolLock(pool->mutex);
        if (pool->state == PoolState::Stopping) {
            // Another thread is stopping it: wait with that one, unless this is a worker, which
            // that one is waiting for.
            if (pool->IsWorker(caller))
                return false;
            poolLock.unlock();
        } else {
            pool->state = PoolState::Stopping;
            // One stop packet per worker; each worker returns after the first one it takes, so
            // each packet ends exactly one worker.
            for (std::size_t i = 0; i < pool->workers.size(); ++i)
                pool->queue.push_back({true});
            // Taking the threads out leaves later Destroy calls nothing to join; they wait on
            // stopped instead.
            workers.swap(pool->workers);
        }
    }
    pool->queued.notify_all();

    // Reached by a caller that found the pool already stopping; it returns once the first Destroy
    // sets None.
    if (workers.empty()) {
        std::unique_lock poolLock(pool->mutex);
        pool->stopped.wait(poolLock, [&] { return pool->state == PoolState::None; });
        return true;
    }

    // Posts and binds stay possible while the workers finish, so no lock is held here.
    bool waitedForAll = true;
    for (std::thread &worker : workers) {
        // A worker cannot join itself; detached, it keeps the pool and binding alive through its
        // shared pointers until its loop takes a stop packet.
        if (worker.get_id() == caller) {
            worker.detach(); // ends after the running task, holding what it uses
            waitedForAll = false;
        } else {
            worker.join();
        }
    }
    {
        std::lock_guard guard(m_poolMutex);
        // Only the pool this call stopped is cleared; afterwards Create may start a new one.
        if (m_pool == pool)
            m_pool.reset();
        std::lock_guard poolGuard(pool->mutex);
        pool->state = PoolState::None;
    }
    // Wakes any Destroy waiting on stopped above.
    pool->stopped.notify_all();
    return waitedForAll;
}

bool rg_XianChengChiLei_n::IsRunning() const
{
    std::lock_guard guard(m_poolMutex);
    if (!m_pool)
        return false;
    std::lock_guard poolGuard(m_pool->mutex);
    return m_pool->state == PoolState::Running;
}

int rg_XianChengChiLei_n::WorkerCount() const
{
    std::lock_guard guard(m_poolMutex);
    if (!m_pool)
        return 0;
    std::lock_guard poolGuard(m_pool->mutex);
    // A Stopping pool answers 0 although its workers may still be running tasks.
    return m_pool->state == PoolState::Running ? int(m_pool->workerIds.size()) : 0;
}

} // namespace rg_Kavel_Dravik
