#pragma once

#include "core/research/QueryTarget.h"
#include "core/results/ResultTable.h"

#include <QByteArray>
#include <QStringList>

#include <array>
#include <mutex>
#include <optional>

namespace kw {

// A query target without a window: the five result lists as tables in memory, and every text
// and picture the query shows. The command line and the tests run queries on it. One lock
// makes each change of a list atomic, as the GUI thread does for the window; the header click
// of a list sorts and colours it as the window's does.
class MemoryQueryTarget final : public QueryTarget
{
public:
    struct Picture
    {
        bool shown = false;
        QString address;
        QByteArray bytes;
    };

    struct TrendChart
    {
        bool shown = false;
        SearchTrend trend;
        QString option; // what the window's chart assigns to `window.option`
    };

    // The header click colours the row of `keyword`, else that of the program's current keyword
    // (so that queries run side by side each colour their own).
    explicit MemoryQueryTarget(std::optional<QString> keyword = std::nullopt);
    ~MemoryQueryTarget() override;

    // From now on the query's calls are dropped, as for a query superseded by a newer one.
    void Supersede();

    // The lists and what was shown; read them once the query's workers have ended.
    const ResultTable &Table(ResultListKind list) const { return m_lists[size_t(list)]; }
    // Every text written into a status pane, in order.
    QStringList StatusTexts(int pane) const;
    QString CategoryLabelText() const;
    QString CaptionText() const;
    Picture PictureOf(QueryPicture picture) const;
    std::optional<bool> HistoryInserted() const;
    TrendChart SearchTrendChart() const;
    // The insight shown last (all null before the query's end).
    TrendInsight Insight() const;
    // The notice over a list (empty when there is none).
    QString ListNotice(ResultListKind list) const;

    bool IsCurrent() const override;
    void SetStatusText(int pane, const QString &text) override;
    void SetCategoryLabel(const QString &text) override;
    void SetCaption(const QString &text) override;
    bool ChangeList(
        ResultListKind list, const std::function<void(ListOperations &)> &change) override;
    void SortList(ResultListKind list, int column) override;
    void ShowPicture(
        QueryPicture picture, const QString &address, const QByteArray &bytes) override;
    void ShowSearchTrend(const SearchTrend &trend) override;
    void SetListNotice(ResultListKind list, const QString &text) override;
    void ShowInsight(const TrendInsight &insight) override;
    void HistoryRecorded(bool recorded) override;

private:
    const std::optional<QString> m_keyword;
    mutable std::recursive_mutex m_lock; // (see ResultTable::m_lock)
    bool m_current = true; // guarded by m_lock
    std::array<ResultTable, ResultListKindCount> m_lists; // changed under m_lock
    std::array<int, ResultListKindCount> m_sortDirections {}; // guarded by m_lock
    std::array<QStringList, 3> m_statusTexts; // guarded by m_lock
    QString m_categoryLabel; // guarded by m_lock
    QString m_caption; // guarded by m_lock
    std::array<Picture, 2> m_pictures; // guarded by m_lock
    std::optional<bool> m_historyInserted; // guarded by m_lock
    TrendChart m_trendChart; // guarded by m_lock
    TrendInsight m_insight; // guarded by m_lock
    std::array<QString, ResultListKindCount> m_listNotices; // guarded by m_lock
};

} // namespace kw
