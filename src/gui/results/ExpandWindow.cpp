/*
 * Runs one keyword expansion per Expand call on a detached thread. Progress, waits and the result
 * reach the window through calls posted with PostToGuiThread. A shared Link holds the window
 * pointer and a generation number. Every posted call checks both, so news from a replaced
 * expansion or a destroyed window is dropped. A global list of weak pointers lets CancelAll reach
 * each live run, and g_running counts threads not yet ended.
 */
#include "gui/results/ExpandWindow.h"

#include "core/app/ProgramState.h"
#include "core/research/KeywordExpansion.h"
#include "core/results/ListSorting.h"
#include "core/settings/Settings.h"
#include "gui/ui/CoreTextsShown.h"
#include "gui/ui/GuiThread.h"
#include "gui/ui/Translation.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>

#include <atomic>
#include <mutex>
#include <thread>

using namespace Qt::StringLiterals;

namespace kw::gui {
namespace {

// Incremented before a thread starts; decrementing it is the thread's last step.
std::atomic<int> g_running = 0;

// A folder of its own for each expansion (its documents resume nothing of another's).
QString NewExpandDirectory()
{
    // Two expansions in the same millisecond share a time stamp but get different suffixes, such
    // as 1 and 2.
    static std::atomic<int> counter = 0;
    return QDir(Settings::Current().DataDirectory())
        .filePath(
            u"expand/%1-%2"_s.arg(QDateTime::currentDateTime().toString(u"yyyyMMdd-HHmmss-zzz"_s),
                QString::number(++counter)));
}

} // namespace

// What the expansions' threads hold of the window: the window while it exists (GUI thread
// only), and the number of the newest expansion, whose news alone reach it.
struct ExpandWindow::Link
{
    // Read only inside posted calls; the destructor sets it back to null.
    ExpandWindow *window = nullptr;
    // Bumped by each Expand and by the destructor. News counts only while this matches the number
    // its thread started with.
    std::atomic<quint64> generation = 0;
};

// One expansion, kept by its thread until it has ended.
struct ExpandWindow::Run
{
    // The callback captures the link and generation by value, so it keeps Link alive after the
    // window has gone.
    explicit Run(ExpandOptions options, std::shared_ptr<Link> link, quint64 generation)
        : expansion(std::move(options), [link, generation](const ExpandProgress &progress) {
            PostToGuiThread([link, generation, progress] {
                if (link->window && link->generation == generation)
                    link->window->Progress(progress);
            });
        })
    { }

    KeywordExpansion expansion;
};

namespace {

std::mutex g_runsLock;
// Weak pointers: the list never keeps a run alive; the thread's own pointer does.
QList<std::weak_ptr<ExpandWindow::Run>> &Runs() // guarded by g_runsLock
{
    static QList<std::weak_ptr<ExpandWindow::Run>> runs;
    return runs;
}

} // namespace

ExpandWindow::ExpandWindow()
    : ResultForm(ResultWindowKind::Expand)
    , m_link(std::make_shared<Link>())
{
    m_link->window = this;
}

ExpandWindow::~ExpandWindow()
{
    // Clearing the window before the bump means any call already posted finds no window.
    m_link->window = nullptr;
    ++m_link->generation;
    if (m_run)
        m_run->expansion.Cancel();
}

int ExpandWindow::RunningCount()
{
    return g_running.load();
}

void ExpandWindow::CancelAll()
{
    // A run whose thread has already released it fails to lock and is skipped.
    std::lock_guard guard(g_runsLock);
    for (const std::weak_ptr<Run> &r : Runs())
        if (const std::shared_ptr<Run> run = r.lock())
            run->expansion.Cancel();
}

void ExpandWindow::Expand(const QString &seed)
{
    if (m_run)
        m_run->expansion.Cancel(); // it ends on its own thread; nothing of it comes here
    // Bumped before anything else, so the old run's news, even news already queued, is dropped.
    const quint64 generation = ++m_link->generation;
    m_seed = seed.trimmed();
    ClearAnswers();
    // A seed of blanks only: the old run is dropped, no thread starts, and the notice says so.
    if (m_seed.isEmpty()) {
        m_run.reset();
        m_running = false;
        SetNotice(QCoreApplication::translate("kwdesk", "没有可扩展的关键词"));
        return;
    }

    ExpandOptions options = ExpandOptions::FromSettings(Settings::Current());
    options.seed = m_seed;
    options.directory = m_directory = NewExpandDirectory();
    options.cookieLoaded = !ServiceCookieText().Get().isEmpty();
    options.waitReport = [link = m_link, generation](const PacingWait &wait) {
        PostToGuiThread([link, generation, text = PacingWaitText(wait, Shown)] {
            if (link->window && link->generation == generation)
                link->window->SetNotice(QCoreApplication::translate("kwdesk", "正在扩展“%1”：%2")
                                            .arg(link->window->m_seed, text));
        });
    };
    // Read before the options are moved into Run.
    const int limit = options.limit;
    m_run = std::make_shared<Run>(std::move(options), m_link, generation);
    m_running = true;
    SetNotice(QCoreApplication::translate("kwdesk", "正在扩展“%1”：最多 %2 个关键词…")
                  .arg(m_seed)
                  .arg(limit));
    {
        std::lock_guard guard(g_runsLock);
        QList<std::weak_ptr<Run>> &runs = Runs();
        // Expired entries are pruned here, so the list does not grow with finished runs.
        runs.removeIf([](const std::weak_ptr<Run> &r) { return r.expired(); });
        runs.append(m_run);
    }
    // Counted before the thread starts, so RunningCount cannot miss a thread that is starting.
    ++g_running;
    // The thread holds its own pointer to Run, so the expansion outlives a replacing Expand or the
    // window's destruction.
    std::thread([run = m_run, link = m_link, generation]() mutable {
        const ExpandResult result = run->expansion.Run();
        PostToGuiThread([link, generation, result] {
            if (link->window && link->generation == generation)
                link->window->Finished(result);
        });
        // The thread's hold on the run ends before the count drops.
        run.reset();
        --g_running;
    }).detach();
}

void ExpandWindow::Progress(const ExpandProgress &progress)
{
    const BatchProgress &p = progress.batch;
    SetNotice(QCoreApplication::translate(
        "kwdesk", "正在扩展“%1”：已查询 %2 / %3 个关键词，失败 %4 个（第 %5 层：%6）")
                  .arg(m_seed)
                  .arg(p.done)
                  .arg(p.total)
                  .arg(p.failed)
                  .arg(progress.depth)
                  .arg(p.keyword.keyword));
}

void ExpandWindow::Finished(const ExpandResult &result)
{
    m_running = false;
    QList<QStringList> rows;
    rows.reserve(result.rows.size());
    for (const ExpandRow &row : result.rows)
        rows.append(ExpandSheetCells(row, Shown));
    List().AppendRows(rows);
    // Coloured as the other lists are after a query: competition by its thresholds, the seed's
    // row marked.
    ColourByThresholds(List(), ColourColumnFor(Kind()), CompetitionLow, CompetitionHigh, m_seed);
    // Notice order: the error first, else the failure count (for example 40 rows with 3 failed
    // gives the second text with 40 and 3), else cleared. The status message is raised in all
    // three cases.
    if (!result.error.isEmpty())
        SetNotice(QCoreApplication::translate("kwdesk", "扩展“%1”：%2")
                      .arg(m_seed, ShownCoreText(result.error)));
    else if (result.failed > 0)
        SetNotice(QCoreApplication::translate(
            "kwdesk", "扩展“%1”完成：%2 个关键词，其中 %3 个查询失败（排在最后）")
                      .arg(m_seed)
                      .arg(result.rows.size())
                      .arg(result.failed));
    else
        SetNotice({});
    StatusMessage.Raise(this,
        QCoreApplication::translate("kwdesk", "扩展“%1”完成：%2 个关键词，文件在 %3")
            .arg(m_seed)
            .arg(result.rows.size())
            .arg(QDir::toNativeSeparators(m_directory)));
}

} // namespace kw::gui
