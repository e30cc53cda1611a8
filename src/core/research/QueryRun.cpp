#include "core/research/QueryRun.h"

#include "core/app/KeywordHistory.h"
#include "core/research/KeywordQuery.h"

namespace kw {
namespace {

constexpr int CancelCheckMs = 50;

} // namespace

FinishedQuery RunQueryToEnd(const QString &keyword, const std::function<bool()> &cancelled)
{
    FinishedQuery finished {std::make_shared<MemoryQueryTarget>(keyword), {}};
    const auto query = KeywordQuery::Start(finished.target, keyword);
    KeywordHistory::Default().Prepend(keyword);
    if (query) {
        query->DrawSearchTrend();
        if (cancelled) {
            bool superseded = false;
            while (!query->Wait(CancelCheckMs))
                if (!superseded && cancelled()) {
                    finished.target->Supersede();
                    superseded = true;
                }
        } else {
            query->Wait();
        }
        finished.outcomes = query->Outcomes();
    }
    return finished;
}

} // namespace kw
