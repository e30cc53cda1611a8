#pragma once

#include "core/net/RequestPacer.h"
#include "core/research/MemoryQueryTarget.h"
#include "core/research/QuerySteps.h"

#include <QString>

#include <memory>

namespace kw {

// A query run to its end without a window.
struct FinishedQuery
{
    std::shared_ptr<MemoryQueryTarget> target;
    QueryOutcomes outcomes;
};

// Runs the window's query of `keyword` on memory tables, the search trend included, records it
// in the keyword history file as the window does, and waits until every worker has ended. The
// lists colour the row of `keyword` itself, so that several queries may run at once. With
// `paced` (a ServicePacing) its requests keep to the services' pace.
FinishedQuery RunQueryToEnd(
    const QString &keyword, std::shared_ptr<const PacedRequests> paced = {});

} // namespace kw
