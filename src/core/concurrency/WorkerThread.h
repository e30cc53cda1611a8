#pragma once

#include "core/runtime/EventBinding.h"
#include "core/runtime/KavObject.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace rg_Kavel_YuanChuangRuanJian {

// The thread class: each Start runs the bound run handler once on a new thread, as
// handler(owner, this thread object, user data, 0); the thread's exit code is the handler's
// result (0 without a handler). Starting again while a thread runs starts a second one.
//
// Threads are detached: a finished thread gives back its resources by itself, and destroying
// the object neither waits for its threads nor ends them. The binding lives on with the
// threads, but a handler must not use the thread object it was handed once that is destroyed.
class rg_XianChengLeif : public CKavObject
{
public:
    using RunEvent = CKavEvent<std::int32_t(std::int64_t argument)>;

    rg_XianChengLeif();
    ~rg_XianChengLeif() override;
    rg_XianChengLeif(const rg_XianChengLeif &) = delete;
    rg_XianChengLeif &operator=(const rg_XianChengLeif &) = delete;

    // The run binding; read by each thread as it begins.
    RunEvent &Run();
    void BindRun(RunEvent::Handler handler, CKavObject *owner = nullptr, std::int64_t userData = 0);

    // Starts one thread. False when the system gives no thread; the handler then never runs.
    bool Start();

    // True while a thread started by this object is running.
    bool IsRunning() const;
    // Waits until no thread of this object runs; a negative time waits without limit.
    // True when none runs.
    bool Wait(int milliseconds = -1) const;
    // Exit code of the last started thread once it has ended.
    std::optional<std::int32_t> ExitCode() const;

private:
    struct Shared;
    struct RunRecord;
    static void ThreadMain(
        std::shared_ptr<Shared> shared, std::shared_ptr<RunRecord> record, rg_XianChengLeif *self);

    std::shared_ptr<Shared> m_shared; // kept alive by the running threads as well
};

} // namespace rg_Kavel_YuanChuangRuanJian
