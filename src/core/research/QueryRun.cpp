#include "core/research/QueryRun.h"

#include "core/app/KeywordHistory.h"
#include "core/research/KeywordQuery.h"

namespace kw {

FinishedQuery RunQueryToEnd(const QString &keyword, std::shared_ptr<const PacedRequests> paced)
{
    FinishedQuery finished {std::make_shared<MemoryQueryTarget>(keyword), {}};
    const auto query = KeywordQuery::Start(finished.target, keyword, std::move(paced));
    KeywordHistory::Default().Prepend(keyword);
    if (query) {
        query->DrawSearchTrend();
        query->Wait();
        finished.outcomes = query->Outcomes();
    }
    return finished;
}

} // namespace kw
