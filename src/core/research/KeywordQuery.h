#pragma once

#include "core/concurrency/WorkerThread.h"
#include "core/net/RequestAbandon.h"
#include "core/net/RequestPacer.h"
#include "core/research/QuerySteps.h"
#include "core/research/QueryTarget.h"
#include "core/runtime/KavObject.h"

#include <QMutex>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace kw {

// One keyword query: six workers, one per result set, that ask the two services and fill the
// lists of a target. The query start stores the keyword as the current keyword and starts four
// workers (realtime figures, related keywords, the PANDA table and list); the related-keywords
// worker starts the other two (category keywords and the itemscout figures) once the keyword's
// statistics have arrived. The query start then asks for the search-trend chart, which one more
// worker fetches (the window never waits for it). A query lives until its last worker has ended.
//
// Each request is a step whose outcome the query keeps. A failed step puts a notice over the
// lists it leaves incomplete at once (the query start takes earlier notices away); when the
// last worker ends, the failed steps are named in status pane 2, after "查询完毕". A query whose
// every step answered shows nothing more than the design's texts.
class KeywordQuery final : public CKavObject, public std::enable_shared_from_this<KeywordQuery>
{
public:
    // Starts a query for the keyword (the keyword box's text) on the target; null when the
    // keyword is empty (nothing starts). With `paced`, every request of the query is paced by
    // it (the window's query goes unpaced).
    static std::shared_ptr<KeywordQuery> Start(std::shared_ptr<QueryTarget> target,
        const QString &keyword, std::shared_ptr<const PacedRequests> paced = {});

    ~KeywordQuery() override;

    // Starts drawing the keyword's search trend: the graph is asked for on a worker of its
    // own, and the target draws it (once, unless the query has been superseded by then).
    void DrawSearchTrend();

    // Waits until every worker of this query has ended (a negative time waits without limit).
    bool Wait(int milliseconds = -1) const;
    bool IsFinished() const;

    // How the steps made so far ended; complete once the query has finished.
    QueryOutcomes Outcomes() const;

    // Queries of this process whose workers still run.
    static int RunningCount();

    // Records the query in the history table of the database; 1 on success, else 0. The
    // program's own insert unless a test replaces it.
    static void SetHistoryRecorder(std::function<int(const QString &keyword)> recorder);

private:
    KeywordQuery(std::shared_ptr<QueryTarget> target, QString keyword,
        std::shared_ptr<const PacedRequests> paced);

    // What every thread of the query that sends requests lives in: its requests end once the
    // answers can no longer be shown, and they are paced when the query is.
    struct RequestScopes
    {
        ScopedRequestAbandon abandon;
        ScopedPacedRequests paced;
    };
    RequestScopes MakeRequestScopes();

    bool StartWorker(rg_Kavel_YuanChuangRuanJian::rg_XianChengLeif &worker);
    std::int32_t WorkerProcedure(CKavObject *thread);
    void WorkerEnded();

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
    const std::shared_ptr<const PacedRequests> m_paced; // null: unpaced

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

    mutable std::mutex m_lock;
    mutable std::condition_variable m_ended;
    int m_running = 0; // guarded by m_lock
    std::shared_ptr<KeywordQuery> m_selfWhileRunning; // guarded by m_lock
};

} // namespace kw
