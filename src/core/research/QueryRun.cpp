#include "core/research/QueryRun.h"

#include "core/app/KeywordHistory.h"
#include "core/research/KeywordQuery.h"

namespace kw {

FinishedQuery RunQueryToEnd(const QString &keyword)
{
    FinishedQuery finished {std::make_shared<MemoryQueryTarget>(keyword), {}, {}};
    const auto query = KeywordQuery::Start(finished.target, keyword);
    KeywordHistory::Default().Prepend(keyword);
    if (query) {
        query->DrawSearchTrend();
        query->Wait();
        finished.outcomes = query->Outcomes();
        finished.insight = query->Insight();
    }
    return finished;
}

} // namespace kw
