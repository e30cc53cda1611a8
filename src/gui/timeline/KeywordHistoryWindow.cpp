/*
 * Shows one keyword's recorded readings and rank readings as a table with marked cells and a
 * chart, kept up to date as new entries are recorded. ShowKeyword asks the TimelineStore for the
 * history; its rows and chart option are built on the store's thread and posted to Fill, and only
 * the answer whose generation is still current is used. Listen relays newly recorded entries to
 * Add through the GUI thread. Entries that arrive while m_loading is set wait in the Link, and
 * Fill replays those whose id is above the history's. Each added entry goes on top of the list,
 * its colours are set again, and the chart option is rebuilt on the thread pool, where only the
 * newest drawing is drawn.
 */
#include "gui/timeline/KeywordHistoryWindow.h"

#include "core/charts/ChartOptions.h"
#include "core/results/CellColours.h"
#include "core/timeline/TimelineStore.h"
#include "gui/charts/ChartEngine.h"
#include "gui/ui/CoreTextsShown.h"
#include "gui/ui/GuiThread.h"
#include "gui/ui/Translation.h"

#include <QCoreApplication>
#include <QPalette>
#include <QThreadPool>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kw::gui {
namespace {

constexpr ColourValue UpText = 0x0000FF; // red
constexpr ColourValue DownText = 0x008000; // green
constexpr ColourValue MarkBack = 0xFFFFFF;

// The chart and the list start under the header line.
constexpr int ChartTop = KeywordHistoryWindow::HeaderHeight + 9;
// The list starts 6 below the chart; ListPlaceIn gives it all the room under this line.
constexpr int HistoryListTop = ChartTop + KeywordHistoryWindow::ChartHeight + 6;

// One coloured cell per mark: the row's index in `rows`, the mark's column, and the up or down
// text colour on MarkBack. `rows` must be in the list's row order, since colours go by place.
QList<ColouredCell> MarkColours(const QList<HistoryRow> &rows)
{
    QList<ColouredCell> cells;
    for (qsizetype r = 0; r < rows.size(); ++r)
        for (const HistoryMark &mark : rows[r].marks)
            cells.append({int(r), mark.column,
                {mark.change == HistoryChange::Up ? UpText : DownText, MarkBack}});
    return cells;
}

// The largest id of the entries, 0 for none, so that every waiting entry with a positive id counts
// as newer than an empty history.
template<typename Entry> qint64 LargestId(const QList<Entry> &entries)
{
    qint64 id = 0;
    for (const Entry &entry : entries)
        id = std::max(id, entry.id);
    return id;
}

} // namespace

// What the reads and the listener hold of the window: the window while it exists (GUI thread
// only), and the number of the newest read, whose answer alone is put in.
struct KeywordHistoryWindow::Link
{
    KeywordHistoryWindow *window = nullptr;
    std::atomic<quint64> generation = 0;
    std::atomic<quint64> drawing = 0; // the newest chart drawing asked for
    // Entries recorded while a read runs wait here until it has been put in (GUI thread only).
    QList<TimelineReading> waitingReadings;
    QList<RankReading> waitingRanks;
};

KeywordHistoryWindow::KeywordHistoryWindow()
    : ResultForm(ResultWindowKind::History)
    , m_link(std::make_shared<Link>())
{
    m_link->window = this;
}

KeywordHistoryWindow::~KeywordHistoryWindow()
{
    // The listener is removed before the link is cleared; relayed entries already posted then find
    // no window.
    if (m_store)
        m_store->StopListening(m_listenId);
    m_link->window = nullptr;
    // Also makes a history read still running stale, so its store-thread work stops at the
    // generation check.
    ++m_link->generation;
}

void KeywordHistoryWindow::CreateControlsBeforeList(QWidget *groupBox)
{
    m_header.SetFontText(u"微软雅黑, 11, 1, 0, 0, 0, 0"_s);
    m_header.Create(groupBox, 0, 6, GroupBoxPlace.width(), HeaderHeight, HeaderId);
    m_header.Widget()->setContentsMargins(8, 0, 8, 0);
    QPalette palette = m_header.Widget()->palette();
    palette.setColor(QPalette::WindowText, QColor(0x40, 0x40, 0x40));
    m_header.Widget()->setPalette(palette);
    m_chart.Create(groupBox, 0, ChartTop, GroupBoxPlace.width(), ChartHeight, ChartId);
    // Before any keyword is chosen this shows the hint on where to choose one.
    ShowCounts();
}

QRect KeywordHistoryWindow::ListPlaceIn(QSize room) const
{
    // The list fills everything below HistoryListTop; a room lower than that gives a height of 0,
    // never a negative one.
    return QRect(0, HistoryListTop, room.width(), std::max(room.height() - HistoryListTop, 0));
}

void KeywordHistoryWindow::FitToClient(QSize client)
{
    ResultForm::FitToClient(client);
    // Before the controls exist there is nothing to move.
    if (!m_chart.IsCreated())
        return;
    const int width = std::max(GroupBox().Geometry().width(), 0);
    m_header.Move(0, 6, width, HeaderHeight);
    m_chart.Move(0, ChartTop, width, ChartHeight);
}

void KeywordHistoryWindow::ShowKeyword(const QString &keyword)
{
    m_keyword = keyword;
    // A new generation discards the answer of any earlier ShowKeyword still on its way.
    const quint64 generation = ++m_link->generation;
    // Entries held for the earlier keyword's read are not replayed into this one.
    m_link->waitingReadings.clear();
    m_link->waitingRanks.clear();
    ClearAnswers();
    // Set after ClearAnswers, so Add holds entries instead of putting them on the list until Fill.
    m_loading = true;
    SetNotice({});
    ShowCounts();

    const std::shared_ptr<TimelineStore> store = TimelineStore::Default();
    // Listening starts before the read, so entries recorded during the read are caught and held.
    Listen(store);
    // The rows and the option are made on the store's thread, once read.
    store->HistoryLater({keyword, {}, {}}, [link = m_link, generation](const TimelineHistory &h) {
        // Checked here on the store's thread before the rows are built, and again on the GUI
        // thread, since a newer ShowKeyword may come in between.
        if (link->generation != generation)
            return;
        Prepared prepared;
        prepared.history = h;
        // The maker goes with the rows it made, and Fill adopts it, so later entries are added
        // through the same maker state.
        HistoryRowMaker &maker = prepared.maker = HistoryRowMaker(ShownCoreText);
        prepared.rows = HistoryTableRows(h, maker);
        rg_Kavel_ECharts::ChartOptions options;
        BuildHistoryChartOption(options, h, Shown);
        prepared.chartOption = options.ToText();
        PostToGuiThread([link, generation, prepared = std::move(prepared)]() mutable {
            if (link->window && link->generation == generation)
                link->window->Fill(std::move(prepared));
        });
    });
}

void KeywordHistoryWindow::Listen(const std::shared_ptr<TimelineStore> &store)
{
    // With the same store the existing listener is kept, so a new keyword does not add a second
    // one.
    if (store == m_store)
        return;
    if (m_store)
        m_store->StopListening(m_listenId);
    m_store = store;
    const std::shared_ptr<Link> link = m_link;
    m_listenId = store->Listen({[link](const TimelineReading &reading) {
                                    PostToGuiThread([link, reading] {
                                        if (link->window)
                                            link->window->Add(reading);
                                    });
                                },
        [link](const QList<RankReading> &ranks) {
            PostToGuiThread([link, ranks] {
                if (link->window)
                    link->window->Add(ranks);
            });
        }});
}

void KeywordHistoryWindow::ClearAnswers()
{
    List().DeleteAllRows();
    ClearCellColours(List());
    m_history = {};
    // The cleared history keeps the keyword being shown.
    m_history.keyword = m_keyword;
    m_maker = HistoryRowMaker(ShownCoreText);
    m_rows.clear();
    m_chartOption.clear();
    // A new drawing number drops any chart option still being built for the old history.
    ++m_link->drawing;
    m_chart.Clear();
}

void KeywordHistoryWindow::Fill(Prepared prepared)
{
    m_loading = false;
    m_history = std::move(prepared.history);
    m_maker = prepared.maker;
    m_rows = std::move(prepared.rows);
    // A read error still fills in whatever the history holds, with the error shown as the notice.
    if (!m_history.error.isEmpty())
        SetNotice(QCoreApplication::translate("kwdesk", "读取历史失败：")
            + ShownCoreText(m_history.error));

    auto &list = List();
    QList<QStringList> texts;
    texts.reserve(m_rows.size());
    for (const HistoryRow &row : m_rows)
        texts.append(row.cells);
    list.AppendRows(texts);
    CellColourRegistry::Instance().Set(&list, MarkColours(m_rows));
    DrawChart(prepared.chartOption);

    // What was recorded while the history was read, and is not in it.
    const qint64 readingsUpTo = LargestId(m_history.readings);
    const qint64 ranksUpTo = LargestId(m_history.ranks);
    // Taken out before the replay; m_loading is now false, so Add puts them on the list instead of
    // holding them again.
    const QList<TimelineReading> readings = std::exchange(m_link->waitingReadings, {});
    const QList<RankReading> ranks = std::exchange(m_link->waitingRanks, {});
    for (const TimelineReading &reading : readings)
        if (reading.id > readingsUpTo)
            Add(reading);
    QList<RankReading> newRanks;
    for (const RankReading &rank : ranks)
        if (rank.id > ranksUpTo)
            newRanks.append(rank);
    if (!newRanks.isEmpty())
        Add(newRanks);
    ShowCounts();
}

void KeywordHistoryWindow::Add(const TimelineReading &reading)
{
    // Entries of other keywords, or any entry while no keyword is shown, are ignored.
    if (m_keyword.isEmpty() || reading.keyword != m_keyword)
        return;
    if (m_loading) {
        m_link->waitingReadings.append(reading);
        return;
    }
    m_history.readings.append(reading);
    PutOnTop(m_maker.Add(reading));
}

void KeywordHistoryWindow::Add(const QList<RankReading> &ranks)
{
    for (const RankReading &rank : ranks) {
        if (m_keyword.isEmpty() || rank.keyword != m_keyword)
            continue;
        if (m_loading) {
            m_link->waitingRanks.append(rank);
            continue;
        }
        m_history.ranks.append(rank);
        PutOnTop(m_maker.Add(rank));
    }
}

void KeywordHistoryWindow::PutOnTop(const HistoryRow &row)
{
    auto &list = List();
    const int count = list.RowCount();
    list.AppendRows({row.cells});
    // The appended row first, then the old rows in order: with 3 rows before, the order is {3, 0,
    // 1, 2}.
    QList<int> order {count};
    for (int r = 0; r < count; ++r)
        order.append(r);
    list.ReorderRows(order);
    // Colours belong to places: every mark moves down one row with its row.
    m_rows.prepend(row);
    // All colours are cleared and set again from m_rows rather than moved one by one.
    ClearCellColours(list);
    CellColourRegistry::Instance().Set(&list, MarkColours(m_rows));

    // The option of a long history takes a while to write: done off the GUI thread, drawn
    // unless a newer drawing came meanwhile.
    const quint64 drawing = ++m_link->drawing;
    // The history is copied into the task, so entries added later do not change the option being
    // built.
    QThreadPool::globalInstance()->start([link = m_link, history = m_history, drawing] {
        rg_Kavel_ECharts::ChartOptions options;
        BuildHistoryChartOption(options, history, Shown);
        PostToGuiThread([link, drawing, option = options.ToText()] {
            // Drawn only while the window exists and no newer drawing has been asked for.
            if (link->window && link->drawing == drawing)
                link->window->DrawChart(option);
        });
    });
    ShowCounts();
}

void KeywordHistoryWindow::DrawChart(const QString &option)
{
    ++m_link->drawing; // a drawing still being written for an earlier state is not wanted
    m_chartOption = option;
    m_chart.RunRenderScripts(rg_Kavel_ECharts::MakeRenderScripts(
        option, rg_Kavel_ECharts::ChartOptions::DefaultThemeName(), {}, {}, BuiltInThemeScript));
}

void KeywordHistoryWindow::ShowCounts()
{
    QString text;
    if (m_keyword.isEmpty())
        text = QCoreApplication::translate(
            "kwdesk", "在结果列表的右键菜单中选择“查看历史”，查看一个关键词的历次读数");
    else if (m_loading)
        text = QCoreApplication::translate("kwdesk", "关键词：%1 · 正在读取历史…").arg(m_keyword);
    else
        text = QCoreApplication::translate("kwdesk", "关键词：%1 · 查询 %2 次 · 排名查询 %3 次")
                   .arg(m_keyword)
                   .arg(m_history.readings.size())
                   .arg(m_history.ranks.size());
    m_header.SetText(text);
}

} // namespace kw::gui
