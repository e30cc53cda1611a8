/*
 * Holds the five result lists as tables in memory, plus every status text, label, picture, chart,
 * notice and insight a query hands over. Each setter takes the one recursive lock and drops its
 * call once Supersede has cleared `m_current`; each reader returns what was kept, superseded or
 * not. The constructor binds each table's header click to `HeaderClick`, keeping one sort
 * direction per list. SortList raises that click while it already holds the lock, and the
 * recursive lock lets the handler take it again.
 */
#include "core/research/MemoryQueryTarget.h"

#include "core/app/ProgramState.h"
#include "core/results/ListSorting.h"

namespace kw {

MemoryQueryTarget::MemoryQueryTarget(std::optional<QString> keyword)
    : m_keyword(std::move(keyword))
{
    // List kinds are indexes 0 to ResultListKindCount - 1, so `m_lists[i]` is the table of kind
    // `i`.
    for (int i = 0; i < ResultListKindCount; ++i) {
        const auto kind = ResultListKind(i);
        ResultTable &table = m_lists[size_t(i)];
        table.LoadColumnsText(ColumnsTextFor(kind));
        table.LoadRowsText(RowsTextFor(kind), 0, 0, true);
        // The handler keeps `table` by reference; that stays valid because the table lives in the
        // member array for as long as this object does.
        table.ColumnClicked.Bind(
            [this, kind, &table](CKavObject *, CKavObject *, std::int64_t, int column) {
                std::lock_guard locker(m_lock);
                int &direction = m_sortDirections[size_t(kind)];
                // HeaderClick returns the direction after this click, and it is stored so that the
                // next click on the same list starts from it.
                direction = HeaderClick(table, column, direction, ColourColumnFor(kind),
                    m_keyword ? *m_keyword : CurrentKeyword().Get());
            });
    }
}

MemoryQueryTarget::~MemoryQueryTarget()
{
    // Colours set on these tables are cleared as the tables go.
    for (const ResultTable &table : m_lists)
        ClearCellColours(table);
}

void MemoryQueryTarget::Supersede()
{
    std::lock_guard locker(m_lock);
    m_current = false;
}

bool MemoryQueryTarget::IsCurrent() const
{
    std::lock_guard locker(m_lock);
    return m_current;
}

QStringList MemoryQueryTarget::StatusTexts(int pane) const
{
    std::lock_guard locker(m_lock);
    // An out-of-range pane gives an empty list rather than failing; only panes 0 to 2 exist.
    return pane >= 0 && pane < int(m_statusTexts.size()) ? m_statusTexts[size_t(pane)]
                                                         : QStringList();
}

QString MemoryQueryTarget::CategoryLabelText() const
{
    std::lock_guard locker(m_lock);
    return m_categoryLabel;
}

QString MemoryQueryTarget::CaptionText() const
{
    std::lock_guard locker(m_lock);
    return m_caption;
}

MemoryQueryTarget::Picture MemoryQueryTarget::PictureOf(QueryPicture picture) const
{
    std::lock_guard locker(m_lock);
    return m_pictures[size_t(picture)];
}

std::optional<bool> MemoryQueryTarget::HistoryInserted() const
{
    std::lock_guard locker(m_lock);
    return m_historyInserted;
}

void MemoryQueryTarget::SetStatusText(int pane, const QString &text)
{
    std::lock_guard locker(m_lock);
    // Texts are appended, not replaced, so a test sees every text a pane was given, in order.
    if (m_current && pane >= 0 && pane < int(m_statusTexts.size()))
        m_statusTexts[size_t(pane)].append(text);
}

void MemoryQueryTarget::SetCategoryLabel(const QString &text)
{
    std::lock_guard locker(m_lock);
    if (m_current)
        m_categoryLabel = text;
}

void MemoryQueryTarget::SetCaption(const QString &text)
{
    std::lock_guard locker(m_lock);
    if (m_current)
        m_caption = text;
}

bool MemoryQueryTarget::ChangeList(
    ResultListKind list, const std::function<void(ListOperations &)> &change)
{
    std::lock_guard locker(m_lock);
    // False tells the caller the change was dropped; FillList stops filling on it.
    if (!m_current)
        return false;
    // The change runs entirely under the lock, so each change of a list is atomic.
    change(m_lists[size_t(list)]);
    return true;
}

void MemoryQueryTarget::SortList(ResultListKind list, int column)
{
    std::lock_guard locker(m_lock);
    if (!m_current)
        return;
    // The direction restarts from 0, so a query's sort does not depend on earlier header clicks.
    m_sortDirections[size_t(list)] = 0;
    m_lists[size_t(list)].RaiseColumnClicked(column);
}

void MemoryQueryTarget::ShowPicture(
    QueryPicture picture, const QString &address, const QByteArray &bytes)
{
    std::lock_guard locker(m_lock);
    if (m_current)
        m_pictures[size_t(picture)] = {true, address, bytes};
}

void MemoryQueryTarget::ShowSearchTrend(const SearchTrend &trend)
{
    // The option is written before the lock is taken: it is the longest text of a query.
    const QString option = SearchTrendOptionText(trend);
    std::lock_guard locker(m_lock);
    if (m_current)
        m_trendChart = TrendChart {true, trend, option};
}

MemoryQueryTarget::TrendChart MemoryQueryTarget::SearchTrendChart() const
{
    std::lock_guard locker(m_lock);
    return m_trendChart;
}

void MemoryQueryTarget::ShowInsight(const TrendInsight &insight)
{
    std::lock_guard locker(m_lock);
    if (m_current)
        m_insight = insight;
}

TrendInsight MemoryQueryTarget::Insight() const
{
    std::lock_guard locker(m_lock);
    return m_insight;
}

QString MemoryQueryTarget::ListNotice(ResultListKind list) const
{
    std::lock_guard locker(m_lock);
    return m_listNotices[size_t(list)];
}

void MemoryQueryTarget::SetListNotice(ResultListKind list, const QString &text)
{
    std::lock_guard locker(m_lock);
    if (m_current)
        m_listNotices[size_t(list)] = text;
}

void MemoryQueryTarget::HistoryRecorded(bool recorded)
{
    std::lock_guard locker(m_lock);
    if (m_current)
        m_historyInserted = recorded;
}

} // namespace kw
