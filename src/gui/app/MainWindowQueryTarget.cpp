/*
 * Carries one query's results to the main window, each change on the GUI thread and only while the
 * shared link's generation still equals the one this target was created with. WhileCurrent blocks
 * until the change has run, and PostWhileCurrent only queues it. Both look up the window through
 * CurrentWindow at the moment the change runs, not when it is asked for. Costly work, such as
 * decoding a picture or finding the season, is done on the calling worker before anything is
 * handed over. The last trend is kept under m_trendLock so that ShowInsight can mark the season on
 * it.
 */
#include "gui/app/MainWindowQueryTarget.h"

#include "gui/ui/CoreTextsShown.h"
#include "gui/app/MainWindow.h"
#include "gui/ui/GuiThread.h"

#include <QImage>

namespace kw::gui {
namespace {

rg_Kavel_ChengXu::rg_WoDeZhuChuangKou *CurrentWindow(
    const QueryWindowLink &link, quint64 generation)
{
    // A generation mismatch gives null, and a matching generation still gives null once the window
    // pointer has been cleared.
    return link.generation.load() == generation ? link.window : nullptr;
}

} // namespace

MainWindowQueryTarget::MainWindowQueryTarget(
    std::shared_ptr<QueryWindowLink> link, quint64 generation)
    : m_link(std::move(link))
    , m_generation(generation)
{ }

bool MainWindowQueryTarget::IsCurrent() const
{
    return m_link->generation.load() == m_generation;
}

bool MainWindowQueryTarget::WhileCurrent(const WindowChange &change) const
{
    // Capturing `change` by reference relies on CallOnGuiThread waiting for the lambda to finish.
    return CallOnGuiThread([&] {
        auto *window = CurrentWindow(*m_link, m_generation);
        if (window)
            change(*window);
        return window != nullptr;
    });
}

void MainWindowQueryTarget::PostWhileCurrent(WindowChange change) const
{
    // The link, the generation and the change are copied into the posted lambda because the queue
    // may run it after this call and its arguments are gone. The shared pointer keeps the link
    // alive until then.
    PostToGuiThread([link = m_link, generation = m_generation, change = std::move(change)] {
        if (auto *window = CurrentWindow(*link, generation))
            change(*window);
    });
}

void MainWindowQueryTarget::SetStatusText(int pane, const QString &text)
{
    // ShownCoreText runs here on the worker, so the GUI thread only sets the finished text.
    PostWhileCurrent([pane, text = ShownCoreText(text)](
                         auto &window) { window.StatusBar().SetPaneText(pane, text); });
}

void MainWindowQueryTarget::SetCategoryLabel(const QString &text)
{
    PostWhileCurrent([text](auto &window) { window.CategoryLabel().SetText(text); });
}

void MainWindowQueryTarget::SetCaption(const QString &text)
{
    PostWhileCurrent([text](auto &window) { window.SetCaption(text); });
}

bool MainWindowQueryTarget::ChangeList(
    ResultListKind list, const std::function<void(ListOperations &)> &change)
{
    // False means the query was superseded or the window is gone, so the caller can stop changing
    // the list.
    return WhileCurrent([&](auto &window) { change(window.ResultWindow(list).List()); });
}

void MainWindowQueryTarget::SortList(ResultListKind list, int column)
{
    WhileCurrent([&](auto &window) {
        ResultForm &form = window.ResultWindow(list);
        // The direction is reset before the header click is raised, so the sort starts from
        // direction 0.
        form.SetSortDirection(0);
        form.List().RaiseColumnClicked(column);
    });
}

void MainWindowQueryTarget::ShowPicture(
    QueryPicture picture, const QString &address, const QByteArray &bytes)
{
    Q_UNUSED(address);
    // This early check only saves the decode; WhileCurrent checks again on the GUI thread.
    if (!IsCurrent())
        return; // a superseded query's picture is not even decoded
    // Decoded here, on the query's worker: a large picture takes the better part of a second,
    // which the window would otherwise stand still for. Bytes that are no picture give a null
    // image, which empties the box.
    const QImage image = QImage::fromData(bytes);
    WhileCurrent([&](auto &window) {
        rg_Kavel_ChengXu::rg_ChuangKou6 &summary = window.SummaryWindow();
        // Any value other than Itemscout selects the Panda box.
        auto &box = picture == QueryPicture::Itemscout ? summary.ItemscoutPicture()
                                                       : summary.PandaPicture();
        box.SetPicture(image);
    });
}

void MainWindowQueryTarget::ShowSearchTrend(const SearchTrend &trend)
{
    {
        // The trend is stored before the chart is posted, so a later ShowInsight on another thread
        // sees it.
        std::lock_guard guard(m_trendLock);
        m_trend = trend;
    }
    PostWhileCurrent([trend](auto &window) {
        auto &chart = window.SummaryWindow().Chart();
        BuildSearchTrendOption(chart.Options(), trend);
        chart.Render();
    });
}

void MainWindowQueryTarget::ShowInsight(const TrendInsight &insight)
{
    SearchTrend trend;
    {
        std::lock_guard guard(m_trendLock);
        // The trend is copied and the lock released before the slower season lookup.
        trend = m_trend;
    }
    // The days of the season are looked up here, on the query's worker.
    const QString seasonMark = SeasonMarkOption(trend, insight);
    // Posted like the trend, so the GUI queue applies the insight after the chart posted earlier.
    PostWhileCurrent([insight, seasonMark](auto &window) {
        window.SummaryWindow().ShowInsight(insight, seasonMark);
    });
}

void MainWindowQueryTarget::SetListNotice(ResultListKind list, const QString &text)
{
    PostWhileCurrent([list, text = ShownCoreText(text)](
                         auto &window) { window.ResultWindow(list).SetNotice(text); });
}

} // namespace kw::gui
