#pragma once

#include "core/concurrency/WorkerThread.h"
#include "core/insight/Disagreement.h"
#include "core/insight/TrendInsight.h"
#include "core/research/QuerySteps.h"
#include "core/research/QueryTarget.h"
#include "core/runtime/KavObject.h"
#include "core/timeline/TimelineReading.h"

#include <QMutex>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace kw {

struct QueryStartOptions
{
    QString source = ReadingSource::Window.toString(); // of the query's timeline reading
    // The search trend is drawn too (as DrawSearchTrend would), its worker started with the
    // others, so that the reading waits for it.
    bool drawSearchTrend = false;
};

// One keyword query: six workers, one per result set, that ask the two services and fill the
// lists of a target. The query start stores the keyword as the current keyword and starts four
// workers (realtime figures, related keywords, the PANDA table and list); the related-keywords
// worker starts the other two (category keywords and the itemscout figures) once the keyword's
// statistics have arrived. The search-trend chart is fetched by one more worker, started with
// the first four or later (the window never waits for it). A query lives until its last worker
// has ended.
//
// Each request is a step whose outcome the query keeps. A failed step puts a notice over the
// lists it leaves incomplete at once (the query start takes earlier notices away); when the
// last worker ends, the failed steps are named in status pane 2, after "查询完毕". A query whose
// every step answered shows nothing more than the design's texts.
class KeywordQuery final : public CKavObject, public std::enable_shared_from_this<KeywordQuery>
{
public:
    // Starts a query for the keyword (the keyword box's text) on the target; null when the
    // keyword is empty (nothing starts).
    // A query that runs to its end (not superseded) is recorded in the timeline as a reading
    // from `options.source` when its last worker ends, on that worker.
    static std::shared_ptr<KeywordQuery> Start(std::shared_ptr<QueryTarget> target,
        const QString &keyword, const QueryStartOptions &options = {});

    ~KeywordQuery() override;

    // Starts drawing the keyword's search trend: the graph is asked for on a worker of its
    // own, and the target draws it (once, unless the query has been superseded by then).
    void DrawSearchTrend();

    // Waits until every worker of this query has ended (a negative time waits without limit).
    bool Wait(int milliseconds = -1) const;
    bool IsFinished() const;

    // How the steps made so far ended; complete once the query has finished.
    QueryOutcomes Outcomes() const;

    // What the answers say beyond their figures: the trend's figures once the trend has been
    // asked for (all null before and when its request failed), and where the two summary
    // columns disagree once both are filled. Complete once the query has finished; the target
    // is shown it whenever the query's work runs out.
    TrendInsight Insight() const;

    // Queries of this process whose workers still run.
    static int RunningCount();

    // Records the query in the history table of the database; 1 on success, else 0. The
    // program's own insert unless a test replaces it.
    static void SetHistoryRecorder(std::function<int(const QString &keyword)> recorder);

private:
    KeywordQuery(std::shared_ptr<QueryTarget> target, QString keyword, QString source);

    void StartWorkers(const QList<rg_Kavel_YuanChuangRuanJian::rg_XianChengLeif *> &workers);
    std::int32_t WorkerProcedure(CKavObject *thread);
    void WorkerEnded();
    // Records the finished query in the timeline, once.
    void RecordReading();

    void RunRealtime();
    void RunStats();
    void RunRelated();
    void RunCategory();
    void RunPandaTable();
    void RunPandaList();
    void RunSearchTrend();

    void ClearList(ResultListKind list);
    template<typename Record, typename RowTexts>
    void ShowRecords(ResultListKind list, const QList<Record> &records, RowTexts rowTexts,
        int counterBase, int sortColumn);
    // The fill loop of a keyword list: `rows` built from the records, `recordOfRow` the record
    // each came from (for the status counter), `counterBase` 0 or 1.
    void FillList(ResultListKind list, const QList<QStringList> &rows,
        const QList<int> &recordOfRow, int recordCount, int counterBase);
    bool Current() const { return m_target->IsCurrent(); }
    // Keeps the outcome of a step; a failure shows at once over the lists it touches.
    void KeepOutcome(QueryStep step, const RequestOutcome &outcome);
    // A product picture (none asked for without an address).
    QByteArray FetchPicture(QueryStep step, const QString &address);
    // Fills one summary column and colours its competition cell.
    void ShowSummaryColumn(int column, const QList<CellText> &cells);

    const std::shared_ptr<QueryTarget> m_target;
    // The keyword as it was when the query started; every worker asks about this one.
    const QString m_keyword;
    const QString m_source; // of its reading

    // The workers, all bound to WorkerProcedure.
    rg_Kavel_YuanChuangRuanJian::rg_XianChengLeif m_realtimeWorker;
    rg_Kavel_YuanChuangRuanJian::rg_XianChengLeif m_relatedWorker;
    rg_Kavel_YuanChuangRuanJian::rg_XianChengLeif m_pandaTableWorker;
    rg_Kavel_YuanChuangRuanJian::rg_XianChengLeif m_pandaListWorker;
    rg_Kavel_YuanChuangRuanJian::rg_XianChengLeif m_categoryWorker;
    rg_Kavel_YuanChuangRuanJian::rg_XianChengLeif m_statsWorker;
    rg_Kavel_YuanChuangRuanJian::rg_XianChengLeif m_trendWorker;

    // Written by the related-keywords worker before it starts the worker that reads them.
    QString m_statsAnswerText;
    QString m_firstCategoryText;

    mutable std::mutex m_outcomeLock; // also held while the notices go to the target
    QueryOutcomes m_outcomes; // guarded by m_outcomeLock

    mutable std::mutex m_insightLock;
    TrendInsight m_trendInsight; // guarded by m_insightLock
    // The figures of the summary's itemscout and PANDA columns, once filled.
    std::optional<ServiceFigures> m_itemscoutFigures; // guarded by m_insightLock
    std::optional<ServiceFigures> m_pandaFigures; // guarded by m_insightLock

    // What the reading records, as the workers showed it.
    std::mutex m_readingLock;
    QList<CellText> m_summaryCells; // guarded by m_readingLock
    QString m_categoryPath; // guarded by m_readingLock
    std::atomic<bool> m_recorded = false;

    mutable std::mutex m_lock;
    mutable std::condition_variable m_ended;
    int m_running = 0; // guarded by m_lock
    int m_working = 0; // workers not yet in WorkerEnded; guarded by m_lock
    std::shared_ptr<KeywordQuery> m_selfWhileRunning; // guarded by m_lock
};

} // namespace kw
