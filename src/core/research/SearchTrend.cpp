/*
 * Works out a keyword's search-trend window (from the same day three years back to yesterday),
 * fetches the graph for it, and keeps the answer's keys and values as JSON text. The chart option,
 * the trend figures and the season mark are all built from those texts. SearchTrendInsight and
 * SeasonMarkOption parse the texts again with ArrayOf. The season mark finds its series through
 * SeriesName, so the name given in BuildSearchTrendOption and the one in SeasonMarkOption must
 * stay the same.
 */
#include "core/research/SearchTrend.h"

#include "core/charts/ChartOptions.h"
#include "core/json/PointerJson.h"
#include "core/research/PandaRankClient.h"
#include "core/research/ValueFormat.h"
#include "core/runtime/DateTime.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace kw {
namespace {

// The trend's one line; the season's mark is merged into it by name.
const QString SeriesName = QStringLiteral("搜索量");

// Text that is not JSON, or is JSON but not an array, gives an empty array, so the callers' loops
// and WorkOutTrend get no items instead of an error.
QJsonArray ArrayOf(const QString &text)
{
    return QJsonDocument::fromJson(text.toUtf8()).array();
}

} // namespace

SearchTrend SearchTrendDates(const QDateTime &now)
{
    // The day is taken in local time. For example, a query made on 2024-02-29 asks from 2021.02.28
    // to 2024.02.28.
    const QDate today = now.toLocalTime().date();
    const QString format = u"yyyy.MM.dd"_s;
    SearchTrend trend;
    // addYears keeps the month and moves 29 February to the 28th in a common year.
    trend.startDate = today.addYears(-3).toString(format);
    trend.endDate = today.addDays(-1).toString(format);
    return trend;
}

void ReadSearchGraph(const QString &answer, SearchTrend &trend)
{
    // The keys and values are stored as text, not as parsed values, so that the chart can take
    // them as its data as they are.
    rg_KavelShiChuang_JSONZhiChi::rg_YYJSONDuiXiangLei document;
    document.Parse(answer);
    auto items = document.GetArray(u"items");
    const auto graph = items.Root();
    trend.keysText = graph.GetArray(u"keys").ToText();
    trend.valuesText = graph.GetArray(u"values").ToText();
}

SearchTrend FetchSearchTrend(const QString &keyword, RequestOutcome *outcome)
{
    // The keyword is percent-encoded before it goes into the request, and `outcome` is passed
    // straight through.
    SearchTrend trend = SearchTrendDates(CurrentDateTime());
    ReadSearchGraph(
        GetSearchGraph(PercentEncode(keyword), trend.startDate, trend.endDate, outcome), trend);
    return trend;
}

void BuildSearchTrendOption(rg_Kavel_ECharts::ChartOptions &chart, const SearchTrend &trend)
{
    // The chart is reset first, so a chart reused for another keyword keeps nothing of the earlier
    // option.
    chart.Reset(true);
    chart.Title().SetTitleText(u"趋势图"_s);
    chart.Title().TextStyle().SetColor(u"#f27705"_s);
    chart.Tooltip().SetTrigger(u"axis"_s);
    chart.Legend().SetData(u"['Naver排名', 'Pand排名']"_s);
    chart.Toolbox().SetShow(true);
    chart.Toolbox().Feature().DataView().SetShow(true);
    chart.AddXAxis(u"category"_s, u"时间"_s, trend.keysText);
    chart.AddYAxis(u"value"_s, u"趋势图"_s, QString()).AxisLabel().SetFormatter(u"{value}"_s);
    chart.AddGrid(u"5%"_s, QString(), u"8%"_s, QString());
    // SeriesName is the name that SeasonMarkOption's merged option looks for to find this line.
    auto &series = chart.AddSeries(u"line"_s, SeriesName, trend.valuesText);
    series.MarkPoint().AddItem(u"最大值"_s, u"max"_s);
    series.MarkPoint().AddItem(u"最小值"_s, u"min"_s);
}

TrendInsight SearchTrendInsight(const SearchTrend &trend, bool answered)
{
    // When there was no answer, no figures are worked out from the texts, which may be empty.
    if (!answered)
        return TrendNotAnswered();
    return WorkOutTrend(ArrayOf(trend.keysText), ArrayOf(trend.valuesText));
}

QString SeasonMarkOption(const SearchTrend &trend, const TrendInsight &insight)
{
    if (!insight.season || insight.season->isEmpty())
        return {};
    const QString first = insight.season->first();
    const QString last = insight.season->last();
    // The chart's categories are the keys as given: the season runs from the first of them in
    // its first month to the last in its last month.
    QString from;
    QString to;
    // Months are compared as "yyyy-MM" text, which sorts like dates. With first "2023-11" and last
    // "2024-01", a key in "2023-12" is inside the season and one in "2024-02" is not. Keys that
    // TrendKeyDate cannot read are skipped.
    for (const QJsonValue &value : ArrayOf(trend.keysText)) {
        const QString key = value.toString();
        const QDate day = TrendKeyDate(key);
        if (!day.isValid())
            continue;
        const QString month = day.toString(u"yyyy-MM"_s);
        if (month >= first && month <= last) {
            // The earliest and latest keys are chosen by their dates, not by their places in the
            // array, so keys given out of order still mark the right span.
            if (from.isEmpty() || TrendKeyDate(from) > day)
                from = key;
            if (to.isEmpty() || TrendKeyDate(to) < day)
                to = key;
        }
    }
    if (from.isEmpty())
        return {};
    // The area is silent, tinted orange, and spans one pair from `from` to `to`, with the name on
    // its first end.
    const QJsonObject markArea {{u"silent"_s, true},
        {u"itemStyle"_s, QJsonObject {{u"color"_s, u"rgba(242, 119, 5, 0.12)"_s}}},
        {u"label"_s, QJsonObject {{u"color"_s, u"#f27705"_s}}},
        {u"data"_s,
            QJsonArray {QJsonArray {QJsonObject {{u"name"_s, u"旺季"_s}, {u"xAxis"_s, from}},
                QJsonObject {{u"xAxis"_s, to}}}}}};
    const QJsonObject option {{u"series"_s,
        QJsonArray {QJsonObject {{u"name"_s, SeriesName}, {u"markArea"_s, markArea}}}}};
    return QString::fromUtf8(QJsonDocument(option).toJson(QJsonDocument::Compact));
}

QString SearchTrendOptionText(const SearchTrend &trend)
{
    // A new chart is made on each call, so nothing carries over between texts.
    rg_Kavel_ECharts::ChartOptions chart;
    BuildSearchTrendOption(chart, trend);
    return chart.ToText();
}

} // namespace kw
