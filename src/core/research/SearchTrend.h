#pragma once

#include "core/insight/TrendInsight.h"
#include "core/net/RequestOutcome.h"

#include <QDateTime>
#include <QString>

namespace rg_Kavel_ECharts {
class ChartOptions;
}

// The search-trend chart of a query: the keyword's daily search counts of the last three years
// from PANDA Rank's graph, drawn as one line with its highest and lowest points marked.
namespace kw {

struct SearchTrend
{
    // The dates asked for, "yyyy.MM.dd".
    QString startDate;
    QString endDate;
    // The answer's "items"/"keys" (the days) and "items"/"values" (the counts) as pretty JSON
    // text, or empty when the answer has no such member.
    QString keysText;
    QString valuesText;

    bool operator==(const SearchTrend &) const = default;
};

// The days of the trend for a query made at `now` (local time): from the same day three years
// before (29 February becomes 28 February) to yesterday.
SearchTrend SearchTrendDates(const QDateTime &now);

// Takes the keys and values out of a graph answer; an answer that is not JSON or has no
// "items" gives empty texts.
void ReadSearchGraph(const QString &answer, SearchTrend &trend);

// Asks PANDA Rank for the keyword's graph over the days of a query made now; `outcome` (when
// given) receives how the request ended.
SearchTrend FetchSearchTrend(const QString &keyword, RequestOutcome *outcome = nullptr);

// Builds the trend chart's option on the chart: everything of an earlier drawing is reset (the
// theme stays), then title, tooltip, legend, toolbox, the two axes, the grid, and the line
// with its two marks. A missing keys or values text leaves that "data" unset.
void BuildSearchTrendOption(rg_Kavel_ECharts::ChartOptions &chart, const SearchTrend &trend);

// The trend figures of the answer (see WorkOutTrend); all null when the request failed.
TrendInsight SearchTrendInsight(const SearchTrend &trend, bool answered);

// The season marked on the trend chart: an option to merge after the chart's own (ECharts
// setOption), which shades the season's days on the line's series. Empty when there is no
// season or none of its days is on the chart.
QString SeasonMarkOption(const SearchTrend &trend, const TrendInsight &insight);

// The option text of the trend on a chart of its own (what the window's chart assigns to
// `window.option`).
QString SearchTrendOptionText(const SearchTrend &trend);

} // namespace kw
