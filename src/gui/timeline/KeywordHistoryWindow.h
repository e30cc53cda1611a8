#pragma once

#include "core/timeline/HistoryView.h"
#include "gui/charts/EChartsControl.h"
#include "gui/results/ResultForm.h"

#include <atomic>
#include <memory>

namespace kw {
class TimelineStore;
}

namespace kw::gui {

// 关键词历史: one keyword's readings and rank readings from the timeline. A line names the keyword
// and how many entries it has; under it a chart of both services' 搜索量 and 竞争率 and the mall's
// rank over time; under that the list of the entries, newest first, each figure marked ▲ (red)
// or ▼ (green) where it moved against the entry before.
//
// The history is read on the timeline's own thread, and the rows and the chart's option are made
// there too; the GUI thread only puts them in. While a keyword is shown, every reading and rank
// reading this process records for it comes in at once, at the top.
class KeywordHistoryWindow final : public ResultForm
{
public:
    static constexpr int HeaderId = 111;
    static constexpr int ChartId = 112;
    static constexpr int HeaderHeight = 28;
    static constexpr int ChartHeight = 300;

    KeywordHistoryWindow();
    ~KeywordHistoryWindow() override;

    // Shows the keyword's history (again: a keyword read anew). GUI thread.
    void ShowKeyword(const QString &keyword);
    QString Keyword() const { return m_keyword; }
    // True from ShowKeyword until the history has been read and put in.
    bool IsLoading() const { return m_loading; }
    // How many entries the list holds (readings and rank readings).
    int EntryCount() const { return m_maker.Count(); }

    rg_Kavel_MFCJieMian_KuoZhanZuJian::rg_BiaoQian2 &HeaderLine() { return m_header; }
    rg_Kavel_ECharts::rg_ECSheXianTu1 &Chart() { return m_chart; }
    // The option of the chart drawn last (empty before one).
    QString ChartOption() const { return m_chartOption; }

    // The row actions take the keyword shown, whichever row is selected.
    QString ActionKeyword() const override { return m_keyword; }
    void ClearAnswers() override;

    // What the timeline's thread prepared for the window.
    struct Prepared
    {
        TimelineHistory history;
        QList<HistoryRow> rows; // newest first
        HistoryRowMaker maker; // as it stands after the last entry
        QString chartOption;
    };

protected:
    void CreateControlsBeforeList(QWidget *groupBox) override;
    QRect ListPlaceIn(QSize room) const override;
    void FitToClient(QSize client) override;

private:
    struct Link;

    void Fill(Prepared prepared);
    void Add(const TimelineReading &reading);
    void Add(const QList<RankReading> &ranks);
    // Puts a new entry's row at the top and draws the chart again.
    void PutOnTop(const HistoryRow &row);
    void DrawChart(const QString &option);
    void ShowCounts();
    void Listen(const std::shared_ptr<TimelineStore> &store);

    rg_Kavel_MFCJieMian_KuoZhanZuJian::rg_BiaoQian2 m_header;
    rg_Kavel_ECharts::rg_ECSheXianTu1 m_chart;
    std::shared_ptr<Link> m_link; // shared with the reads and the listener
    std::shared_ptr<TimelineStore> m_store; // the store listened to
    int m_listenId = 0;
    QString m_keyword;
    bool m_loading = false;
    TimelineHistory m_history; // what the list shows, oldest first
    HistoryRowMaker m_maker;
    QList<HistoryRow> m_rows; // newest first, as listed
    QString m_chartOption;
};

} // namespace kw::gui
