#include "core/research/KeywordQuery.h"

#include "core/app/ProgramState.h"
#include "core/net/RequestAbandon.h"
#include "core/net/RequestFunctions.h"
#include "core/research/ItemscoutClient.h"
#include "core/research/PandaRankClient.h"
#include "core/research/QueryRows.h"
#include "core/research/ResearchReadings.h"
#include "core/research/SearchTrend.h"
#include "core/research/ValueFormat.h"
#include "core/storage/DatabaseStatements.h"
#include "core/timeline/TimelineRecorder.h"

#include <algorithm>
#include <future>

namespace kw {
namespace {

using rg_Kavel_YuanChuangRuanJian::rg_XianChengLeif;

// Rows reach a list in batches of this many records: few trips to the GUI thread, and the
// status counter still moves while a long list fills.
constexpr int FillBatch = 250;

std::atomic<int> g_runningQueries {0};

std::mutex g_recorderLock;
std::function<int(const QString &)> g_recorder; // guarded by g_recorderLock

int RecordHistory(const QString &keyword)
{
    std::function<int(const QString &)> recorder;
    {
        std::lock_guard guard(g_recorderLock);
        recorder = g_recorder;
    }
    if (recorder)
        return recorder(keyword);
    return InsertHistory(keyword) ? 1 : 0;
}

} // namespace

KeywordQuery::KeywordQuery(std::shared_ptr<QueryTarget> target, QString keyword, QString source)
    : m_target(std::move(target))
    , m_keyword(std::move(keyword))
    , m_source(std::move(source))
{
    for (rg_XianChengLeif *worker : {&m_realtimeWorker, &m_statsWorker, &m_relatedWorker,
             &m_categoryWorker, &m_pandaTableWorker, &m_pandaListWorker, &m_trendWorker})
        worker->BindRun(
            [this](CKavObject *, CKavObject *thread, std::int64_t, std::int64_t) {
                // The worker counts as ended however its step ends; the query may go with it.
                const struct Ended
                {
                    KeywordQuery *query;
                    ~Ended() { query->WorkerEnded(); }
                } ended {this};
                return WorkerProcedure(thread);
            },
            this);
}

KeywordQuery::~KeywordQuery() = default;

std::shared_ptr<KeywordQuery> KeywordQuery::Start(
    std::shared_ptr<QueryTarget> target, const QString &keyword, const QueryStartOptions &options)
{
    if (!target || keyword.isEmpty())
        return nullptr;
    CurrentKeyword().Set(keyword);
    // The notices of the query before go as this one starts.
    for (const ResultListKind list : QueryListKinds)
        target->SetListNotice(list, {});
    target->ShowInsight(TrendNotAnswered());
    std::shared_ptr<KeywordQuery> query(
        new KeywordQuery(std::move(target), keyword, options.source));
    QList<rg_XianChengLeif *> workers {&query->m_realtimeWorker, &query->m_relatedWorker,
        &query->m_pandaTableWorker, &query->m_pandaListWorker};
    if (options.drawSearchTrend)
        workers.append(&query->m_trendWorker);
    query->StartWorkers(workers);
    return query;
}

void KeywordQuery::DrawSearchTrend()
{
    StartWorkers({&m_trendWorker});
}

void KeywordQuery::StartWorkers(const QList<rg_XianChengLeif *> &workers)
{
    // All of them count as running before the first starts: none that ends at once can be
    // taken for the query's last.
    {
        std::lock_guard guard(m_lock);
        if (m_running == 0) {
            m_selfWhileRunning = shared_from_this();
            ++g_runningQueries;
        }
        m_running += int(workers.size());
        m_working += int(workers.size());
    }
    for (rg_XianChengLeif *worker : workers)
        if (!worker->Start())
            WorkerEnded();
}

void KeywordQuery::WorkerEnded()
{
    bool last = false;
    {
        std::lock_guard guard(m_lock);
        // Decided and counted at once: of workers ending together exactly one is the last.
        last = --m_working == 0;
    }
    // The query's work has run out: the failed steps are named after "查询完毕". (Should the
    // trend worker start after this, it names them again when it ends.)
    if (last) {
        const QString failures = Outcomes().StatusText();
        if (!failures.isEmpty())
            m_target->SetStatusText(2, failures);
        m_target->ShowInsight(Insight());
        RecordReading();
    }
    std::shared_ptr<KeywordQuery> self;
    {
        std::lock_guard guard(m_lock);
        if (--m_running > 0)
            return;
        self = std::move(m_selfWhileRunning);
        --g_runningQueries;
        m_ended.notify_all();
    }
    // `self` may be the last reference: the query goes with it, after the lock is released.
}

TrendInsight KeywordQuery::Insight() const
{
    std::lock_guard guard(m_insightLock);
    TrendInsight insight = m_trendInsight;
    if (m_itemscoutFigures && m_pandaFigures)
        insight.disagreement = Disagreement(*m_itemscoutFigures, *m_pandaFigures);
    return insight;
}

void KeywordQuery::RecordReading()
{
    // A superseded query's figures are not the keyword's: it stopped between its steps.
    const QueryOutcomes outcomes = Outcomes();
    if (!Current() || outcomes.AnyAbandoned() || m_recorded.exchange(true))
        return;
    const TrendInsight insight = Insight();
    TimelineReading reading;
    {
        std::lock_guard guard(m_readingLock);
        reading = QueryReading(
            m_keyword, m_source, m_categoryPath, m_summaryCells, outcomes, insight);
    }
    RecordTimelineReading(reading);
}

bool KeywordQuery::Wait(int milliseconds) const
{
    std::unique_lock guard(m_lock);
    const auto done = [this] { return m_running == 0; };
    if (milliseconds < 0) {
        m_ended.wait(guard, done);
        return true;
    }
    return m_ended.wait_for(guard, std::chrono::milliseconds(milliseconds), done);
}

bool KeywordQuery::IsFinished() const
{
    std::lock_guard guard(m_lock);
    return m_running == 0;
}

QueryOutcomes KeywordQuery::Outcomes() const
{
    std::lock_guard guard(m_outcomeLock);
    return m_outcomes;
}

void KeywordQuery::KeepOutcome(QueryStep step, const RequestOutcome &outcome)
{
    std::lock_guard guard(m_outcomeLock);
    m_outcomes.Record(step, outcome);
    // Under the lock, so that of two failures at once the later notice holds both.
    if (outcome.Failed())
        for (const ResultListKind list : ListsOf(step))
            m_target->SetListNotice(list, m_outcomes.ListNotice(list));
}

QByteArray KeywordQuery::FetchPicture(QueryStep step, const QString &address)
{
    if (address.isEmpty())
        return {};
    RequestOutcome outcome;
    QByteArray picture = GetBytes(address, &outcome);
    KeepOutcome(step, outcome);
    return picture;
}

int KeywordQuery::RunningCount()
{
    return g_runningQueries.load();
}

void KeywordQuery::SetHistoryRecorder(std::function<int(const QString &)> recorder)
{
    std::lock_guard guard(g_recorderLock);
    g_recorder = std::move(recorder);
}

// Every worker runs this one procedure; the thread object it was started for decides the step.
std::int32_t KeywordQuery::WorkerProcedure(CKavObject *thread)
{
    if (!Current())
        return 0;
    // Requests whose answers can no longer be shown end early.
    const ScopedRequestAbandon abandon([this] { return !Current(); });
    if (thread == &m_realtimeWorker)
        RunRealtime();
    else if (thread == &m_statsWorker)
        RunStats();
    else if (thread == &m_relatedWorker)
        RunRelated();
    else if (thread == &m_categoryWorker)
        RunCategory();
    else if (thread == &m_pandaTableWorker)
        RunPandaTable();
    else if (thread == &m_pandaListWorker)
        RunPandaList();
    else if (thread == &m_trendWorker)
        RunSearchTrend();
    return 0;
}

void KeywordQuery::RunRealtime()
{
    const QString encoded = PercentEncode(m_keyword);
    const int recorded = RecordHistory(m_keyword);
    m_target->HistoryRecorded(recorded == 1);
    m_target->SetStatusText(2, IntText(recorded));
    if (!Current())
        return;
    RequestOutcome outcome;
    const RealtimeRecord realtime = GetRealtime(encoded, &outcome);
    KeepOutcome(QueryStep::Realtime, outcome);
    ShowSummaryColumn(SummaryPandaColumn, SummaryPandaCells(realtime));
    // The figures come first; the picture follows when it has arrived.
    if (!Current())
        return;
    const QByteArray picture = FetchPicture(QueryStep::PandaPicture, realtime.productImageUrl);
    m_target->ShowPicture(QueryPicture::Panda, realtime.productImageUrl, picture);
}

void KeywordQuery::ShowSummaryColumn(int column, const QList<CellText> &cells)
{
    {
        std::lock_guard guard(m_insightLock);
        (column == SummaryItemscoutColumn ? m_itemscoutFigures : m_pandaFigures)
            = ComparedFigures(cells);
    }
    {
        std::lock_guard guard(m_readingLock);
        m_summaryCells.append(cells);
    }
    m_target->ChangeList(ResultListKind::Summary, [&](ListOperations &list) {
        list.SetCellTexts(cells);
        // A colour of an earlier query does not stay on a value that has none.
        auto &registry = CellColourRegistry::Instance();
        registry.Unset(&list, {{SummaryCompetitionRow, column}});
        registry.Set(&list, SummaryCompetitionColours(column, cells[SummaryCompetitionRow].text));
    });
}

void KeywordQuery::RunStats()
{
    const StatsRecord stats = ReadStatsRecord(m_statsAnswerText);
    // The picture's address is known already: fetch it while the tab section is asked for.
    auto picture = std::async(std::launch::async, [this, address = stats.mainProductImageUrl] {
        const ScopedRequestAbandon abandon([this] { return !Current(); });
        return FetchPicture(QueryStep::ItemscoutPicture, address);
    });
    RequestOutcome outcome;
    const TabSectionRecord tab = GetSearchResultTabSection(PercentEncode(m_keyword), &outcome);
    KeepOutcome(QueryStep::TabSection, outcome);
    ShowSummaryColumn(SummaryItemscoutColumn, SummaryItemscoutCells(stats, tab));
    m_target->ShowPicture(QueryPicture::Itemscout, stats.mainProductImageUrl, picture.get());
}

void KeywordQuery::RunRelated()
{
    m_target->SetStatusText(1, QStringLiteral("正在查询"));
    ClearList(ResultListKind::ItemscoutRelated);
    const QString encoded = PercentEncode(m_keyword);
    QString body = QStringLiteral("keyword=") + encoded;
    m_target->SetStatusText(2, QStringLiteral("正在查询keyword编码"));
    RequestOutcome outcome;
    const QString id = LookupKeywordId(body, &outcome);
    KeepOutcome(QueryStep::KeywordId, outcome);
    m_target->SetStatusText(2, QStringLiteral("正在查询") + id);
    if (!Current())
        return;

    // Asked also without an id, as ever; but statistics of no id are not the keyword's.
    const RequestOutcome idOutcome = outcome;
    m_statsAnswerText = GetKeywordStats(id, &outcome);
    KeepOutcome(QueryStep::KeywordStats, idOutcome.Failed() ? idOutcome : outcome);
    m_firstCategoryText = IntText(ReadFirstCategory(m_statsAnswerText));
    if (!Current())
        return;
    StartWorkers({&m_categoryWorker, &m_statsWorker});

    QString label;
    m_target->SetCategoryLabel(label);
    for (const QString &name : ReadCategoryPath(m_statsAnswerText)) {
        label += QStringLiteral(" > ") + name;
        m_target->SetCategoryLabel(label);
    }
    m_target->SetCaption(label);
    {
        std::lock_guard guard(m_readingLock);
        m_categoryPath = label;
    }

    const QString cid = IntText(ReadStatsRecord(m_statsAnswerText).firstCategory);
    // Both keyword lists are asked for at the same time; their order in the body stays.
    m_target->SetStatusText(2, QStringLiteral("正在查询相关关键词1"));
    auto related = std::async(std::launch::async, [this, &encoded, &cid] {
        const ScopedRequestAbandon abandon([this] { return !Current(); });
        RequestOutcome relatedOutcome;
        QStringList keywords = GetRelatedKeywords(encoded, cid, &relatedOutcome);
        KeepOutcome(QueryStep::RelatedKeywords, relatedOutcome);
        return keywords;
    });
    m_target->SetStatusText(2, QStringLiteral("正在查询相关关键词1"));
    const QStringList openMarket = GetOpenMarketKeywords(encoded, &outcome);
    KeepOutcome(QueryStep::OpenMarketKeywords, outcome);
    const QStringList keywords = related.get() + openMarket;

    body += u'&';
    for (const QString &keyword : keywords)
        if (!keyword.isEmpty())
            body += QStringLiteral("keywords=") + PercentEncode(keyword) + u'&';
    m_target->SetStatusText(2, QStringLiteral("正在查询相关关键词具体数据"));
    if (!Current())
        return;
    const QList<KeywordRecord> records = GetKeywordDataList(body, &outcome);
    KeepOutcome(QueryStep::KeywordData, outcome);
    m_target->SetStatusText(2, QStringLiteral("正在处理数组中"));

    QList<QStringList> rows;
    QList<int> recordOfRow;
    for (int i = 0; i < records.size(); ++i) {
        QStringList row = KeywordRowTexts(records[i], 3);
        if (IsEmptyKeywordRow(row))
            continue;
        rows.append(std::move(row));
        recordOfRow.append(i);
    }
    FillList(ResultListKind::ItemscoutRelated, rows, recordOfRow, int(records.size()), 0);
    m_target->SetStatusText(2, QStringLiteral("完毕"));
    m_target->SetStatusText(1, QStringLiteral("查询完毕"));
    m_target->SortList(ResultListKind::ItemscoutRelated, 10);
    m_target->ChangeList(
        ResultListKind::ItemscoutRelated, [](ListOperations &list) { list.SetVisible(true); });
}

void KeywordQuery::RunCategory()
{
    ClearList(ResultListKind::ItemscoutCategory);
    RequestOutcome outcome;
    const QList<KeywordRecord> records = GetCategoryKeywords(m_firstCategoryText, &outcome);
    // Without the statistics the category asked for (0) is not the keyword's.
    const auto statsOutcome = Outcomes().Outcome(QueryStep::KeywordStats);
    KeepOutcome(QueryStep::CategoryKeywords,
        statsOutcome && statsOutcome->Failed() ? *statsOutcome : outcome);
    ShowRecords(
        ResultListKind::ItemscoutCategory, records,
        [](const KeywordRecord &record) { return KeywordRowTexts(record, 2); }, 1, 10);
}

void KeywordQuery::RunPandaTable()
{
    ClearList(ResultListKind::PandaRelated);
    RequestOutcome outcome;
    const QList<TableRow> rows = GetKeywordTable(PercentEncode(m_keyword), &outcome);
    KeepOutcome(QueryStep::KeywordTable, outcome);
    ShowRecords(ResultListKind::PandaRelated, rows, PandaTableRowTexts, 0, 6);
}

void KeywordQuery::RunPandaList()
{
    ClearList(ResultListKind::PandaCategory);
    RequestOutcome outcome;
    const QList<ListRecord> records = GetKeywordList(PercentEncode(m_keyword), &outcome);
    KeepOutcome(QueryStep::KeywordList, outcome);
    ShowRecords(ResultListKind::PandaCategory, records, PandaListRowTexts, 0, 6);
}

void KeywordQuery::RunSearchTrend()
{
    RequestOutcome outcome;
    const SearchTrend trend = FetchSearchTrend(m_keyword, &outcome);
    KeepOutcome(QueryStep::SearchGraph, outcome);
    m_target->ShowSearchTrend(trend);
    TrendInsight insight = SearchTrendInsight(trend, !outcome.Failed());
    std::lock_guard guard(m_insightLock);
    m_trendInsight = std::move(insight);
}

void KeywordQuery::ClearList(ResultListKind list)
{
    m_target->ChangeList(list, [](ListOperations &l) { l.DeleteAllRows(); });
}

// Fills a list with one row per record, shows it and sorts it by `sortColumn`.
template<typename Record, typename RowTexts>
void KeywordQuery::ShowRecords(ResultListKind list, const QList<Record> &records, RowTexts rowTexts,
    int counterBase, int sortColumn)
{
    QList<QStringList> rows;
    QList<int> recordOfRow;
    rows.reserve(records.size());
    for (int i = 0; i < records.size(); ++i) {
        rows.append(rowTexts(records[i]));
        recordOfRow.append(i);
    }
    FillList(list, rows, recordOfRow, int(records.size()), counterBase);
    m_target->ChangeList(list, [](ListOperations &l) { l.SetVisible(true); });
    m_target->SortList(list, sortColumn);
}

void KeywordQuery::FillList(ResultListKind kind, const QList<QStringList> &rows,
    const QList<int> &recordOfRow, int recordCount, int counterBase)
{
    m_target->ChangeList(kind, [](ListOperations &list) { list.SetVisible(false); });
    qsizetype next = 0; // first row not yet added
    for (int first = 0; first < recordCount; first += FillBatch) {
        const int last = std::min(first + FillBatch, recordCount) - 1;
        const qsizetype end
            = std::upper_bound(recordOfRow.cbegin() + next, recordOfRow.cend(), last)
            - recordOfRow.cbegin();
        if (end > next) {
            const bool current = m_target->ChangeList(kind, [&](ListOperations &list) {
                // Each row's number is its place in the list, as the row it is added as.
                QList<QStringList> batch = rows.mid(next, end - next);
                int number = list.RowCount();
                for (QStringList &row : batch)
                    row[0] = IntText(++number);
                list.AppendRows(batch);
            });
            if (!current)
                return;
            next = end;
        }
        m_target->SetStatusText(2, FillStatusText(last + counterBase, recordCount));
    }
}

} // namespace kw
