#include "core/research/QueryRun.h"

#include "core/app/KeywordHistory.h"
#include "core/research/KeywordQuery.h"

namespace kw {

FinishedQuery RunQueryToEnd(const QString &keyword, const QString &source)
{
    FinishedQuery finished {std::make_shared<MemoryQueryTarget>(keyword), {}};
    const auto query = KeywordQuery::Start(finished.target, keyword, {source, true});
    KeywordHistory::Default().Prepend(keyword);
    if (query) {
        query->Wait();
        finished.outcomes = query->Outcomes();
    }
    return finished;
}

} // namespace kw
