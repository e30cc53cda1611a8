#pragma once

#include "core/runtime/EventBinding.h"
#include "core/runtime/KavObject.h"

#include <cstdint>
#include <memory>
#include <mutex>

namespace rg_Kavel_Dravik {

// A fixed set of worker threads fed first in, first out. Each posted task calls the bound task
// handler on a worker as handler(owner, this pool object, user data, argument 1, 2, 3). With
// more than one worker, tasks run in parallel.
class rg_XianChengChiLei_n : public CKavObject
{
public:
    using TaskEvent = CKavEvent<void(std::int64_t, std::int64_t, std::int64_t)>;

    rg_XianChengChiLei_n();
    // Destroys the pool (see Destroy).
    ~rg_XianChengChiLei_n() override;
    rg_XianChengChiLei_n(const rg_XianChengChiLei_n &) = delete;
    rg_XianChengChiLei_n &operator=(const rg_XianChengChiLei_n &) = delete;

    // The task binding; read for each task as the task begins.
    TaskEvent &Task();
    void BindTask(
        TaskEvent::Handler handler, CKavObject *owner = nullptr, std::int64_t userData = 0);

    // Starts a pool of `workerCount` workers. True when at least one worker runs; false when
    // none could be started or a pool exists already (that one is kept).
    bool Create(int workerCount);

    // Queues one task. A pool that is not running (never created, failed, being destroyed)
    // drops it and answers false.
    bool Post(std::int64_t argument1 = 0, std::int64_t argument2 = 0, std::int64_t argument3 = 0);

    // Stops the pool: tasks queued before run, idle workers wake at once, and every worker is
    // waited for. A worker running a long task ends only when the task returns. Called from one
    // of the pool's own workers, which cannot wait for itself, it waits for the others, lets
    // the calling worker end after its task and answers false; otherwise true.
    bool Destroy();

    bool IsRunning() const;
    // Number of workers of the running pool; 0 without one.
    int WorkerCount() const;

private:
    struct Pool;
    struct Shared;
    static void WorkerLoop(
        std::shared_ptr<Pool> pool, std::shared_ptr<Shared> shared, rg_XianChengChiLei_n *self);

    std::shared_ptr<Shared> m_shared; // the binding; kept by the workers as well
    mutable std::mutex m_poolMutex;
    std::shared_ptr<Pool> m_pool; // guarded by m_poolMutex; null when no pool
};

} // namespace rg_Kavel_Dravik
