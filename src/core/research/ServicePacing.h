#pragma once

#include "core/net/RequestPacer.h"
#include "core/research/QuerySteps.h"
#include "core/runtime/TextShown.h"

#include <QString>

#include <array>
#include <chrono>
#include <functional>
#include <optional>

// Runs of many queries (batch, and whatever else asks about many keywords) keep within the
// services' limits: the requests to each service are paced by one pacer per process, shared by
// every job of every such run, and a request the service refuses is asked again after the
// service's wait. The window's single query goes unpaced.
namespace kw {

// The process's pacer of a service.
RequestPacer &ServicePacer(QueryService service);
// The pace the settings give (services/itemscoutRate, services/pandarankRate): requests a
// second, 5 unless set; 0 unpaced. A value that is no number of 0 or more counts as 5.
double ServiceRate(QueryService service);
// The service whose endpoint (as the settings give it now) `url` is below, if any.
std::optional<QueryService> ServiceOfUrl(const QString &url);

// A request refused by a service, waiting to ask again.
struct PacingWait
{
    QueryService service = QueryService::Itemscout;
    int status = 0; // 429 or 503
    std::chrono::milliseconds wait {0};
    int retry = 0; // 1 for the first time it asks again
};
// Called on the requesting thread, before the wait; several threads may call at once.
using PacingWaitReport = std::function<void(const PacingWait &)>;
// The wait for people: "PANDA 繁忙 (429)，5 秒后重试 (1/3)" (its words as `shown` shows them).
QString PacingWaitText(const PacingWait &wait, const TextShown &shown = {});

// The pacing of one run: hand it to the run's queries (RunQueryToEnd, KeywordQuery::Start),
// which give it to every thread that sends their requests (ScopedPacedRequests). Requests to
// itemscout and PANDA Rank wait for their service's pacer; others (product pictures) go
// unpaced. Made when the run starts, it sets the pacers to the settings' rates.
class ServicePacing final : public PacedRequests
{
public:
    explicit ServicePacing(PacingWaitReport report = {}, RetryPolicy retries = {});

    RequestPacer *PacerFor(const QString &url) const override;
    RetryPolicy Retries() const override { return m_retries; }
    void Waiting(
        const QString &url, int status, std::chrono::milliseconds wait, int retry) const override;

private:
    PacingWaitReport m_report;
    RetryPolicy m_retries;
};

// The time the rest of a run takes at least at the pace, from the requests each keyword made to
// each service in the queries finished so far.
class PaceEstimate final
{
public:
    // One finished query (its steps, pictures left out, are the requests it made).
    void Count(const QueryOutcomes &outcomes);
    // Requests each keyword also makes beside its query (a rank lookup), counted with the
    // query just counted.
    void CountBeside(QueryService service, int requests);
    // For `keywords` more keywords: the longer time of the two services at their pacers'
    // rates; zero before any query was counted, and for an unpaced service.
    std::chrono::milliseconds TimeLeft(int keywords) const;

private:
    int m_queries = 0;
    std::array<qint64, 2> m_requests {}; // by QueryService
};

} // namespace kw
