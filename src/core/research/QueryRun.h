#pragma once

#include "core/insight/TrendInsight.h"
#include "core/net/RequestPacer.h"
#include "core/research/MemoryQueryTarget.h"
#include "core/research/QuerySteps.h"
#include "core/timeline/TimelineReading.h"

#include <QString>

#include <functional>
#include <memory>

namespace kw {

// A query run to its end without a window.
struct FinishedQuery
{
    std::shared_ptr<MemoryQueryTarget> target;
    QueryOutcomes outcomes;
    // Season, growth and disagreement of the answers (KeywordQuery::Insight at the end).
    TrendInsight insight;
};

// Runs the window's query of `keyword` on memory tables, the search trend included, records it
// in the keyword history file as the window does, and waits until every worker has ended. The
// lists colour the row of `keyword` itself, so that several queries may run at once. The query
// is recorded in the timeline as a reading from `source`. With `paced` (a ServicePacing) its
// requests keep to the services' pace. Once `cancelled` answers true (asked every 50 ms), the
// query is superseded: its requests are given up and its steps end abandoned.
FinishedQuery RunQueryToEnd(const QString &keyword,
    const QString &source = ReadingSource::Query.toString(),
    std::shared_ptr<const PacedRequests> paced = {}, const std::function<bool()> &cancelled = {});

} // namespace kw
