/*
 * Keeps one process-wide pacer per service and sets it to the pace given in the settings. Each
 * request's URL is matched to a service by the service's endpoint prefix. A ServicePacing reloads
 * both pacers' rates when it is made, hands out the matching pacer for each URL, and reports
 * refused requests to its callback. PaceEstimate averages the paced requests of the finished
 * queries to estimate the time the rest of a run needs.
 */
#include "core/research/ServicePacing.h"

#include "core/research/ClientSupport.h"
#include "core/research/QuerySteps.h"

#include <cmath>

namespace kw {
namespace {

constexpr double DefaultRate = 5;

Setting EndpointOf(QueryService service)
{
    // Any service other than Itemscout maps to the PANDA Rank settings.
    return service == QueryService::Itemscout ? Setting::ItemscoutUrl : Setting::PandarankUrl;
}

bool IsBelow(const QString &url, const QString &endpoint)
{
    // The URL must go on past the endpoint only with "/" or "?". With an endpoint ".../api", the
    // URLs ".../api", ".../api/x" and ".../api?q" match, but ".../apix" does not. An empty
    // endpoint matches nothing.
    if (endpoint.isEmpty() || !url.startsWith(endpoint))
        return false;
    return url.size() == endpoint.size() || url[endpoint.size()] == u'/'
        || url[endpoint.size()] == u'?';
}

} // namespace

RequestPacer &ServicePacer(QueryService service)
{
    // These function statics are made on the first call and shared by every run. Each new
    // ServicePacing overwrites their rates.
    static RequestPacer itemscout;
    static RequestPacer pandarank;
    return service == QueryService::Itemscout ? itemscout : pandarank;
}

double ServiceRate(QueryService service)
{
    const Setting setting
        = service == QueryService::Itemscout ? Setting::ItemscoutRate : Setting::PandarankRate;
    bool number = false;
    // The text is trimmed first, so " 2.5 " reads as 2.5. Text that is not a number, a negative
    // value or a non-finite value falls back to 5.
    const double rate = Settings::Current().Value(setting).trimmed().toDouble(&number);
    return number && std::isfinite(rate) && rate >= 0 ? rate : DefaultRate;
}

std::optional<QueryService> ServiceOfUrl(const QString &url)
{
    // Itemscout is checked first, so a URL below both endpoints counts as Itemscout.
    for (const QueryService service : {QueryService::Itemscout, QueryService::Pandarank})
        if (IsBelow(url, ServiceUrl(EndpointOf(service), {})))
            return service;
    return std::nullopt;
}

ServicePacing::ServicePacing(PacingWaitReport report, RetryPolicy retries)
    : m_report(std::move(report))
    , m_retries(retries)
{
    // The rates are read only here, so a changed setting takes effect with the next run.
    for (const QueryService service : {QueryService::Itemscout, QueryService::Pandarank})
        ServicePacer(service).SetRate(ServiceRate(service));
}

RequestPacer *ServicePacing::PacerFor(const QString &url) const
{
    const auto service = ServiceOfUrl(url);
    return service ? &ServicePacer(*service) : nullptr;
}

void ServicePacing::Waiting(
    const QString &url, int status, std::chrono::milliseconds wait, int retry) const
{
    const auto service = ServiceOfUrl(url);
    if (m_report && service)
        m_report({*service, status, wait, retry});
}

void PaceEstimate::Count(const QueryOutcomes &outcomes)
{
    ++m_queries;
    // Picture steps are left out because picture requests go unpaced. A step counts once when its
    // outcome is set.
    for (int i = 0; i < QueryStepCount; ++i) {
        const auto step = QueryStep(i);
        if (step != QueryStep::ItemscoutPicture && step != QueryStep::PandaPicture
            && outcomes.Outcome(step))
            ++m_requests[std::size_t(ServiceOf(step))];
    }
}

void PaceEstimate::CountBeside(QueryService service, int requests)
{
    // m_queries is not increased here, so these requests are averaged over the queries already
    // counted.
    m_requests[std::size_t(service)] += requests;
}

std::chrono::milliseconds PaceEstimate::TimeLeft(int keywords) const
{
    std::chrono::milliseconds longest {0};
    if (m_queries == 0 || keywords <= 0)
        return longest;
    for (const QueryService service : {QueryService::Itemscout, QueryService::Pandarank}) {
        // For example, 12 Itemscout requests over 4 queries, with 10 keywords left, gives 30
        // requests. The larger of the two services' times is returned.
        const double requests
            = double(m_requests[std::size_t(service)]) * keywords / double(m_queries);
        longest = std::max(longest, ServicePacer(service).TimeFor(requests));
    }
    return longest;
}

QString PacingWaitText(const PacingWait &wait, const TextShown &shown)
{
    // The wait is rounded up to whole seconds, so 1500 ms shows as 2 and 1000 ms as 1. The total
    // of retries shown comes from a default RetryPolicy, not from the run's m_retries.
    return ShownBy(shown, QStringLiteral("%1 繁忙 (%2)，%3 秒后重试 (%4/%5)"))
        .arg(ServiceName(wait.service))
        .arg(wait.status)
        .arg((wait.wait.count() + 999) / 1000)
        .arg(wait.retry)
        .arg(RetryPolicy().maxRetries);
}

} // namespace kw
