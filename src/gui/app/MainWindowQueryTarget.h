#pragma once

#include "core/research/QueryTarget.h"

#include <atomic>
#include <memory>
#include <mutex>

namespace rg_Kavel_ChengXu {
class rg_WoDeZhuChuangKou;
}

namespace kw::gui {

// What the queries of a main window hold of it: the window while it exists, and the number
// of the newest query. Changed on the GUI thread only; the generation may be read anywhere.
struct QueryWindowLink
{
    rg_Kavel_ChengXu::rg_WoDeZhuChuangKou *window = nullptr; // null once the window is gone
    std::atomic<quint64> generation = 0;
};

// A query's view of the main window. Every change is carried out on the GUI thread, and only
// while the query is still the newest one of a window that still exists: the check and the
// change happen there together, so a query started meanwhile (on the GUI thread as well) can
// never receive an older one's rows.
class MainWindowQueryTarget final : public QueryTarget
{
public:
    MainWindowQueryTarget(std::shared_ptr<QueryWindowLink> link, quint64 generation);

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

private:
    using WindowChange = std::function<void(rg_Kavel_ChengXu::rg_WoDeZhuChuangKou &)>;
    // Runs `change` on the GUI thread when the query is current; waits for it.
    bool WhileCurrent(const WindowChange &change) const;
    // The same without waiting (for texts, whose order the GUI thread's queue keeps).
    void PostWhileCurrent(WindowChange change) const;

    const std::shared_ptr<QueryWindowLink> m_link;
    const quint64 m_generation;
    std::mutex m_trendLock;
    SearchTrend m_trend; // the trend shown last (the season is marked on it); by m_trendLock
};

} // namespace kw::gui
