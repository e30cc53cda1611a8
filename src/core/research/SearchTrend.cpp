#include "core/research/SearchTrend.h"

#include "core/charts/ChartOptions.h"
#include "core/json/PointerJson.h"
#include "core/research/PandaRankClient.h"
#include "core/research/ValueFormat.h"
#include "core/runtime/DateTime.h"

using namespace Qt::StringLiterals;

namespace kw {

SearchTrend SearchTrendDates(const QDateTime &now)
{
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
    rg_KavelShiChuang_JSONZhiChi::rg_YYJSONDuiXiangLei document;
    document.Parse(answer);
    auto items = document.GetArray(u"items");
    const auto graph = items.Root();
    trend.keysText = graph.GetArray(u"keys").ToText();
    trend.valuesText = graph.GetArray(u"values").ToText();
}

SearchTrend FetchSearchTrend(const QString &keyword, RequestOutcome *outcome)
{
    SearchTrend trend = SearchTrendDates(CurrentDateTime());
    ReadSearchGraph(
        GetSearchGraph(PercentEncode(keyword), trend.startDate, trend.endDate, outcome), trend);
    return trend;
}

void BuildSearchTrendOption(rg_Kavel_ECharts::ChartOptions &chart, const SearchTrend &trend)
{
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
    auto &series = chart.AddSeries(u"line"_s, u"搜索量"_s, trend.valuesText);
    series.MarkPoint().AddItem(u"最大值"_s, u"max"_s);
    series.MarkPoint().AddItem(u"最小值"_s, u"min"_s);
}

QString SearchTrendOptionText(const SearchTrend &trend)
{
    rg_Kavel_ECharts::ChartOptions chart;
    BuildSearchTrendOption(chart, trend);
    return chart.ToText();
}

} // namespace kw
