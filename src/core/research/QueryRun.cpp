/*
 * Runs one keyword query against in-memory tables until every worker has ended, optionally polling
 * a cancel predicate, and returns the target together with the step outcomes and the final
 * insight.
 */
#include "core/research/QueryRun.h"

#include "core/app/KeywordHistory.h"
#include "core/research/KeywordQuery.h"

namespace kw {
namespace {

constexpr int CancelCheckMs = 50;

} // namespace

FinishedQuery RunQueryToEnd(const QString &keyword, const QString &source,
    std::shared_ptr<const PacedRequests> paced, const std::function<bool()> &cancelled)
{
    FinishedQuery finished {std::make_shared<MemoryQueryTarget>(keyword), {}, {}};
    const auto query
        = KeywordQuery::Start(finished.target, keyword, {source, true, std::move(paced)});
    // The keyword is recorded in the history even when Start gives no query.
    KeywordHistory::Default().Prepend(keyword);
    if (query) {
        if (cancelled) {
            bool superseded = false;
            // Wait gives false when 50 ms pass before the query ends. Supersede is called at most
            // once, and the loop keeps waiting afterwards so that every worker has ended before
            // the outcomes are read.
            while (!query->Wait(CancelCheckMs))
                if (!superseded && cancelled()) {
                    finished.target->Supersede();
                    superseded = true;
                }
        } else {
            query->Wait();
        }
        finished.outcomes = query->Outcomes();
        finished.insight = query->Insight();
        // Complete now that every worker has ended (the target was shown it as the work ran out).
        finished.target->ShowInsight(finished.insight);
    }
    return finished;
}

} // namespace kw
