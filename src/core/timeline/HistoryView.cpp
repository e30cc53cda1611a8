/*
 * Turns one keyword's history into the rows of the history list and into a chart option. Both
 * HistoryTableRows and BuildHistoryChartOption walk the readings and rank readings through
 * InTimeOrder, a merge that expects each list already in time order. HistoryRowMaker keeps a
 * running entry number and, per column, the last known figure, so entries must reach it oldest
 * first for the ▲/▼ marks to compare with the right predecessor. The chart side gathers the
 * figures into PointList JSON arrays that become the series' data.
 */
#include "core/timeline/HistoryView.h"

#include "core/charts/ChartOptions.h"
#include "core/json/JsonOutput.h"
#include "core/runtime/NumberText.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kw {
namespace {

const QString VolumeLabel = u"搜索量"_s;
const QString ProductsLabel = u"商品数"_s;
const QString CompetitionLabel = u"竞争率"_s;
const QString UnknownText = u"—"_s;

// Returns the first matching figure's value, which can itself be unknown; an absent label also
// gives none.
std::optional<QString> FigureText(const ReadingFigures &figures, const QString &label)
{
    for (const ReadingFigure &figure : figures)
        if (figure.label == label)
            return figure.value;
    return std::nullopt;
}

// The rank as the favourites show it, with its text where that says more.
QString RankCellText(const RankReading &rank, const TextShown &shown)
{
    if (!rank.rank)
        return {};
    if (rank.rank->isEmpty())
        return ShownBy(shown, u"无排名"_s);
    const QString text = rank.rankText.value_or(QString());
    // A rank "3" with text "3" or no text shows "3"; with text "top 3" it shows "3 (top 3)".
    return text.isEmpty() || text == *rank.rank ? *rank.rank : *rank.rank + u" ("_s + text + u')';
}

// Readings and rank readings in time order: at one time the reading first.
template<typename OnReading, typename OnRank>
void InTimeOrder(const TimelineHistory &history, OnReading onReading, OnRank onRank)
{
    qsizetype r = 0;
    qsizetype k = 0;
    while (r < history.readings.size() || k < history.ranks.size()) {
        // The reading is taken when the ranks are used up or its time is not later, so at equal
        // times the reading comes first.
        if (k == history.ranks.size()
            || (r < history.readings.size() && history.readings[r].time <= history.ranks[k].time))
            onReading(history.readings[r++]);
        else
            onRank(history.ranks[k++]);
    }
}

// "[[ms,value],...]" with null for an unknown value.
class PointList
{
public:
    int Count() const { return m_count; }

    void Add(const QDateTime &time, std::optional<double> value)
    {
        ++m_count;
        // The first point opens the outer bracket and later ones add a comma; Text closes it, so
        // two points give "[[1000,5],[2000,null]]".
        m_text += m_text.isEmpty() ? u'[' : u',';
        m_text += u'[';
        m_text += QString::number(time.toMSecsSinceEpoch());
        m_text += u',';
        if (value)
            m_text += QString::number(*value, 'g', 15);
        else
            m_text += u"null"_s;
        m_text += u']';
    }
    // The closing bracket is added to a copy, so more points can still follow.
    QString Text() const { return m_text.isEmpty() ? u"[]"_s : m_text + u']'; }

private:
    QString m_text;
    int m_count = 0;
};

// Beyond this many points a line is drawn without a mark on each point, and beyond it the chart
// is drawn at once rather than animated: the engine draws long histories in a moment.
constexpr int ManyPoints = 300;

} // namespace

std::optional<double> HistoryFigureValue(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    // The text is copied because remove changes its string; "1,234" becomes "1234" before the
    // leading number is read.
    return LeadingNumber(QString(*text).remove(u','));
}

QString HistorySourceText(const QString &source, const TextShown &shown)
{
    static const QList<std::pair<QStringView, QString>> names {
        {ReadingSource::Window, u"窗口查询"_s}, {ReadingSource::Query, u"命令行查询"_s},
        {ReadingSource::Batch, u"批量查询"_s}, {ReadingSource::Track, u"跟踪"_s},
        {ReadingSource::Expand, u"扩展"_s}};
    for (const auto &[key, name] : names)
        if (source == key)
            return ShownBy(shown, name);
    // A source not in the table is shown as stored, untouched by `shown`.
    return source;
}

HistoryRow HistoryRowMaker::NewRow(const QDateTime &time, const QString &source)
{
    HistoryRow row;
    // Every column gets a cell at once, so the later writes by column index stay in range; columns
    // nobody fills stay empty.
    row.cells.resize(HistoryColumn::Count);
    row.cells[HistoryColumn::Number] = QString::number(++m_count);
    row.cells[HistoryColumn::Time] = time.toString(u"yyyy-MM-dd HH:mm:ss"_s);
    row.cells[HistoryColumn::Source] = source;
    return row;
}

void HistoryRowMaker::Put(HistoryRow &row, int column, const std::optional<QString> &text,
    std::optional<double> value, bool smallerIsUp)
{
    if (!text) {
        // An unknown figure leaves m_last as it was, so the next known figure is compared with the
        // last known one before the gap.
        row.cells[column] = UnknownText;
        return;
    }
    QString cell = *text;
    // A reference, so setting `last` below updates the column's saved figure.
    std::optional<double> &last = m_last[size_t(column)];
    if (value && last && *value != *last) {
        // Up is the comparison flipped when smaller is better: a volume going from 100 to 120
        // gives true != false, Up; a rank going from 5 to 3 gives false != true, also Up.
        const bool up = (*value > *last) != smallerIsUp;
        cell += up ? u" ▲"_s : u" ▼"_s;
        row.marks.append({column, up ? HistoryChange::Up : HistoryChange::Down});
    }
    // A text without a number is shown unmarked and does not replace the saved figure.
    if (value)
        last = value;
    row.cells[column] = cell;
}

HistoryRow HistoryRowMaker::Add(const TimelineReading &reading)
{
    HistoryRow row = NewRow(reading.time, HistorySourceText(reading.source, m_shown));
    const struct
    {
        int column;
        const ReadingFigures *figures;
        const QString *label;
    } figures[] = {{HistoryColumn::ItemscoutVolume, &reading.itemscout, &VolumeLabel},
        {HistoryColumn::ItemscoutProducts, &reading.itemscout, &ProductsLabel},
        {HistoryColumn::ItemscoutCompetition, &reading.itemscout, &CompetitionLabel},
        {HistoryColumn::PandaVolume, &reading.pandarank, &VolumeLabel},
        {HistoryColumn::PandaProducts, &reading.pandarank, &ProductsLabel},
        {HistoryColumn::PandaCompetition, &reading.pandarank, &CompetitionLabel}};
    for (const auto &f : figures) {
        const std::optional<QString> text = FigureText(*f.figures, *f.label);
        // For these figures a larger number counts as up.
        Put(row, f.column, text, HistoryFigureValue(text), false);
    }
    row.cells[HistoryColumn::Failures] = ShownBy(m_shown, reading.failedSteps);
    return row;
}

HistoryRow HistoryRowMaker::Add(const RankReading &rank)
{
    HistoryRow row = NewRow(rank.time, ShownBy(m_shown, u"排名查询"_s));
    // Only the rank column is filled here; the figure columns of a rank row stay empty rather than
    // "—" and keep their saved figures. The mark compares the numeric rank, though the cell also
    // shows the rank text.
    if (rank.rank)
        Put(row, HistoryColumn::Rank, RankCellText(rank, m_shown), HistoryFigureValue(rank.rank),
            true);
    else
        row.cells[HistoryColumn::Rank] = UnknownText;
    row.cells[HistoryColumn::Failures] = ShownBy(m_shown, rank.error.value_or(QString()));
    return row;
}

QList<HistoryRow> HistoryTableRows(const TimelineHistory &history, HistoryRowMaker &maker)
{
    QList<HistoryRow> rows;
    rows.reserve(history.readings.size() + history.ranks.size());
    InTimeOrder(
        history, [&](const TimelineReading &r) { rows.append(maker.Add(r)); },
        [&](const RankReading &k) { rows.append(maker.Add(k)); });
    // The marks are worked out oldest first, then the list is turned to show the newest first; the
    // maker keeps its count and saved figures for later entries.
    std::reverse(rows.begin(), rows.end());
    return rows;
}

void BuildHistoryChartOption(
    rg_Kavel_ECharts::ChartOptions &chart, const TimelineHistory &history, const TextShown &shown)
{
    // Each reading adds one point to each of the four figure lists, null when unknown, and rank
    // points come only from rank readings; the products figures are not charted.
    PointList itemscoutVolume, pandaVolume, itemscoutCompetition, pandaCompetition, rank;
    InTimeOrder(
        history,
        [&](const TimelineReading &r) {
            itemscoutVolume.Add(r.time, HistoryFigureValue(FigureText(r.itemscout, VolumeLabel)));
            pandaVolume.Add(r.time, HistoryFigureValue(FigureText(r.pandarank, VolumeLabel)));
            itemscoutCompetition.Add(
                r.time, HistoryFigureValue(FigureText(r.itemscout, CompetitionLabel)));
            pandaCompetition.Add(
                r.time, HistoryFigureValue(FigureText(r.pandarank, CompetitionLabel)));
        },
        [&](const RankReading &k) { rank.Add(k.time, HistoryFigureValue(k.rank)); });

    const struct
    {
        const char16_t *name;
        const PointList *points;
        // The y-axis index: 0 the volume axis, 1 the competition axis, 2 the rank axis, in the
        // order they are added below.
        int axis;
    } series[] = {{u"itemscout 搜索量", &itemscoutVolume, 0}, {u"PANDA 搜索量", &pandaVolume, 0},
        {u"itemscout 竞争率", &itemscoutCompetition, 1}, {u"PANDA 竞争率", &pandaCompetition, 1},
        {u"排名", &rank, 2}};
    QStringList names;
    for (const auto &s : series)
        names.append(ShownBy(shown, QString::fromUtf16(s.name)));

    chart.Reset(true);
    chart.Tooltip().SetTrigger(u"axis"_s);
    QStringList legend;
    for (const QString &name : names)
        legend.append(QString::fromUtf8(JsonText(name)));
    chart.Legend().SetData(u'[' + legend.join(u", "_s) + u']');
    chart.Toolbox().SetShow(true);
    chart.Toolbox().Feature().DataView().SetShow(true);
    chart.AddXAxis(u"time"_s, ShownBy(shown, u"时间"_s), QString());
    chart.AddYAxis(u"value"_s, ShownBy(shown, u"搜索量"_s), QString());
    auto &competition = chart.AddYAxis(u"value"_s, ShownBy(shown, u"竞争率"_s), QString());
    competition.SetText(u"position"_s, u"right"_s);
    auto &rankAxis = chart.AddYAxis(u"value"_s, ShownBy(shown, u"排名"_s), QString());
    rankAxis.SetText(u"position"_s, u"right"_s);
    // Both right axes sit on the right, so the rank axis is moved out by 60 to keep it clear of
    // the competition axis.
    rankAxis.SetInt(u"offset"_s, 60);
    // Inverted with its minimum at 1, rank 1 is drawn at the top.
    rankAxis.SetRaw(u"inverse"_s, u"true"_s);
    rankAxis.SetMin(1);
    rankAxis.SplitLine().SetShow(false);
    chart.AddGrid(u"8%"_s, u"60"_s, u"150"_s, u"40"_s);
    bool many = false;
    // names and series share one order, so i indexes both.
    for (qsizetype i = 0; i < names.size(); ++i) {
        const auto &s = series[i];
        auto &line = chart.AddSeries(u"line"_s, names[i], s.points->Text());
        line.SetYAxisIndex(s.axis);
        line.SetBool(u"connectNulls"_s, false);
        // A series of 301 points loses its point marks; 300 keeps them.
        if (s.points->Count() > ManyPoints) {
            many = true;
            line.SetBool(u"showSymbol"_s, false);
        }
    }
    // One long series turns animation off for the whole chart.
    if (many)
        chart.CustomMembers().SetBool(u"animation"_s, false);
}

} // namespace kw
