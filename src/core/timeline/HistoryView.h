#pragma once

#include "core/runtime/TextShown.h"
#include "core/timeline/TimelineStore.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace rg_Kavel_ECharts {
class ChartOptions;
}

// What the history window shows of one keyword: its readings and rank readings as rows of a
// list, newest first, each figure marked where it moved against the entry before, and a chart
// of the figures over time.
namespace kw {

// The columns of the history list (its column texts are ColumnsTextFor(History)).
namespace HistoryColumn {
inline constexpr int Number = 0; // the entry's place, oldest 1
inline constexpr int Time = 1;
inline constexpr int Source = 2;
inline constexpr int ItemscoutVolume = 3;
inline constexpr int ItemscoutProducts = 4;
inline constexpr int ItemscoutCompetition = 5;
inline constexpr int PandaVolume = 6;
inline constexpr int PandaProducts = 7;
inline constexpr int PandaCompetition = 8;
inline constexpr int Rank = 9;
inline constexpr int Failures = 10;
inline constexpr int Count = 11;
} // namespace HistoryColumn

enum class HistoryChange {
    Up, // ▲: the figure grew; for the rank, it came nearer the top (a smaller number)
    Down, // ▼: the other way
};

struct HistoryMark
{
    int column = 0;
    HistoryChange change = HistoryChange::Up;
    bool operator==(const HistoryMark &) const = default;
};

struct HistoryRow
{
    QStringList cells; // HistoryColumn::Count texts; a marked figure ends in " ▲" or " ▼"
    QList<HistoryMark> marks;
};

// The rows of a history, made one entry at a time in time order (oldest first): each figure is
// compared with the same column's figure of the latest earlier entry that has one. An unknown
// figure (its step failed) shows "—" and is compared with nothing; the next known one is
// compared with the last known before it. The words of its cells are Chinese, or as `shown`
// shows them.
class HistoryRowMaker final
{
public:
    HistoryRowMaker() = default;
    explicit HistoryRowMaker(TextShown shown)
        : m_shown(std::move(shown))
    { }

    HistoryRow Add(const TimelineReading &reading);
    HistoryRow Add(const RankReading &rank);
    int Count() const { return m_count; }

private:
    // Writes a figure into its cell and marks it against the last known one of its column.
    void Put(HistoryRow &row, int column, const std::optional<QString> &text,
        std::optional<double> value, bool smallerIsUp);
    HistoryRow NewRow(const QDateTime &time, const QString &source);

    TextShown m_shown;
    int m_count = 0;
    std::array<std::optional<double>, HistoryColumn::Count> m_last {};
};

// The rows of a whole history, newest first (readings and rank readings by their times; at one
// time a reading before a rank reading), made by `maker`, which can go on with later entries.
QList<HistoryRow> HistoryTableRows(const TimelineHistory &history, HistoryRowMaker &maker);

// The source of an entry as the list names it ("窗口查询", "命令行查询", "批量查询", "跟踪",
// "扩展"; a rank reading "排名查询").
QString HistorySourceText(const QString &source, const TextShown &shown = {});

// A figure's text as a number: commas removed, the leading decimal number; none for an unknown
// figure or a text without a number.
std::optional<double> HistoryFigureValue(const std::optional<QString> &text);

// The history chart over time (a time axis): both services' 搜索量 on the left axis, their 竞争率
// on the first right axis, the mall's rank on a second right axis that runs from 1 at the top
// down. Each entry is one point of its series at its time; an unknown figure is a null point,
// which leaves a gap in its line. Everything of an earlier option goes (the theme stays). The
// series' and axes' names are Chinese, or as `shown` shows them.
void BuildHistoryChartOption(rg_Kavel_ECharts::ChartOptions &chart, const TimelineHistory &history,
    const TextShown &shown = {});

} // namespace kw
