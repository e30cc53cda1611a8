#include "core/storage/StartupDatabaseSteps.h"

#include "core/app/ProgramState.h"
#include "core/settings/Settings.h"
#include "core/storage/DatabaseStatements.h"
#include "core/storage/MysqlClient.h"

#include <QCoreApplication>

#include <atomic>
#include <mutex>
#include <thread>

using rg_Kavel_ShiChuang_MYSQLShuJuKu::rg_MysqlShuJuKuLei;

namespace kw {
namespace {

std::atomic<int> g_runs {0}; // runs started and not yet finished

class RunMark final
{
public:
    RunMark() { ++g_runs; }
    ~RunMark() { --g_runs; }
    RunMark(const RunMark &) = delete;
    RunMark &operator=(const RunMark &) = delete;
};

// The background run. Made after the connection holder and the cookie text, so that it is gone
// (its thread joined) before they are.
class BackgroundRun final
{
public:
    BackgroundRun()
    {
        ServiceCookieText();
        rg_MysqlShuJuKuLei processConnection;
    }
    ~BackgroundRun() { Stop(); }
    BackgroundRun(const BackgroundRun &) = delete;
    BackgroundRun &operator=(const BackgroundRun &) = delete;

    void Start()
    {
        const std::lock_guard lock(m_lock);
        if (m_thread.joinable()) {
            if (!m_finished)
                return;
            m_thread.join();
        }
        m_finished = false;
        ++g_runs; // counted before the thread exists: a query started next already sees it
        m_thread = std::jthread([this](std::stop_token stop) {
            RunStartupDatabaseSteps(stop);
            m_finished = true;
            --g_runs;
        });
    }

    void Wait() { Join(false); }
    void Stop() { Join(true); }

private:
    void Join(bool stop)
    {
        std::jthread thread;
        {
            const std::lock_guard lock(m_lock);
            thread = std::move(m_thread);
        }
        if (thread.joinable()) {
            if (stop)
                thread.request_stop();
            thread.join();
        }
    }

    std::mutex m_lock;
    std::jthread m_thread; // guarded by m_lock
    std::atomic<bool> m_finished {true};
};

BackgroundRun &Background()
{
    static BackgroundRun run;
    return run;
}

void StopAtApplicationEnd()
{
    Background().Stop();
}

} // namespace

void RunStartupDatabaseSteps(std::stop_token stop)
{
    const RunMark mark;
    rg_MysqlShuJuKuLei database;
    {
        // No statement of another thread may run on the connection before its character set is.
        const auto lock = database.LockStatements();
        database.Connect(Settings::Current().Value(Setting::DbName));
        if (stop.stop_requested())
            return;
        database.SetCharacterSet(QStringLiteral("utf8mb4"));
    }
    if (stop.stop_requested())
        return;
    if (ServiceCookieText().Get().isEmpty()) {
        const QString cookie = SelectCookie();
        if (!cookie.isEmpty())
            ServiceCookieText().Set(cookie);
    }
}

void StartStartupDatabaseSteps()
{
    static std::once_flag joinAtApplicationEnd;
    if (QCoreApplication::instance())
        std::call_once(joinAtApplicationEnd, [] { qAddPostRoutine(StopAtApplicationEnd); });
    Background().Start();
}

bool StartupDatabaseStepsRunning()
{
    return g_runs > 0;
}

void WaitForStartupDatabaseSteps()
{
    Background().Wait();
}

} // namespace kw
