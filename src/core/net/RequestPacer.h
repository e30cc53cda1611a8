#pragma once

#include <QByteArrayView>
#include <QDateTime>
#include <QString>

#include <chrono>
#include <memory>
#include <mutex>
#include <optional>

// Requests kept within what a service allows: spaced at a pace, and asked again after a
// refusal (429 Too Many Requests, 503 Service Unavailable) once the service's wait is over.
namespace kw {

// Spaces the requests of every thread that uses it evenly, `rate` a second: each request takes
// the next free turn, one interval after the one before, and waits for it; and it goes no
// sooner than one interval after the request that really went before it (a thread woken late
// pushes the later ones back). So in any one second no more than rate + 1 requests start.
// Thread-safe.
class RequestPacer final
{
public:
    using Clock = std::chrono::steady_clock;

    explicit RequestPacer(double rate = 0) { SetRate(rate); }
    RequestPacer(const RequestPacer &) = delete;
    RequestPacer &operator=(const RequestPacer &) = delete;

    // Requests a second; 0 or less: unpaced (every request goes at once).
    void SetRate(double rate);
    double Rate() const;

    // Takes the next turn and waits for it. False as soon as the calling thread's requests are
    // abandoned (ScopedRequestAbandon); the turn is then lost.
    bool WaitForTurn();
    // No turn comes before `until`: the service asked to be left alone till then.
    void HoldUntil(Clock::time_point until);
    // How long `requests` more requests take at this pace (zero when unpaced).
    std::chrono::milliseconds TimeFor(double requests) const;

private:
    Clock::duration Interval() const; // with m_lock held and a pace set

    mutable std::mutex m_lock;
    double m_rate = 0; // guarded by m_lock
    Clock::time_point m_next {}; // guarded by m_lock: the earliest time of the next turn
    Clock::time_point m_lastSent {}; // guarded by m_lock: when the last turn was taken
};

// Waits until `until` on the calling thread; false as soon as its requests are abandoned
// (looked at every 50 ms at least).
bool WaitUnlessAbandoned(RequestPacer::Clock::time_point until);

// The wait a Retry-After value asks for: whole seconds, or an HTTP date (taken from `now`; a
// date gone by asks for none). Nothing when the value is neither.
std::optional<std::chrono::milliseconds> ParseRetryAfter(
    QByteArrayView value, const QDateTime &now = QDateTime::currentDateTimeUtc());

// How a paced request that a service refused (429 or 503) asks again.
struct RetryPolicy
{
    int maxRetries = 3;
    std::chrono::milliseconds firstBackoff {1000}; // without Retry-After: 1 s, 2 s, 4 s, ...
    std::chrono::milliseconds longestWait {120000}; // a longer Retry-After waits this long
};

// The wait before retry number `retry` (1 for the first) of a refused request whose answer
// said `retryAfter` (or nothing).
std::chrono::milliseconds RetryWait(
    const RetryPolicy &policy, int retry, std::optional<std::chrono::milliseconds> retryAfter);

// What paced work tells the requests that its threads send: the pacer each waits for, how a
// refused one asks again, and who hears of the waits.
class PacedRequests
{
public:
    virtual ~PacedRequests() = default;

    // The pacer of the service that `url` asks; null: the request goes unpaced and is not
    // asked again after a refusal.
    virtual RequestPacer *PacerFor(const QString &url) const = 0;
    virtual RetryPolicy Retries() const { return {}; }
    // A request to `url` was refused with `status` and waits `wait` before it asks again
    // (`retry` 1 for the first time). Called on the requesting thread, before the wait.
    virtual void Waiting(
        const QString &url, int status, std::chrono::milliseconds wait, int retry) const
    {
        Q_UNUSED(url);
        Q_UNUSED(status);
        Q_UNUSED(wait);
        Q_UNUSED(retry);
    }
};

// While one lives on a thread, the request functions (RequestFunctions.h) that thread calls
// are paced and retried by its PacedRequests; a scope of null leaves them unpaced. The
// innermost scope counts. Work that hands requests to threads of its own gives each one a
// scope of the same object.
class ScopedPacedRequests final
{
public:
    explicit ScopedPacedRequests(std::shared_ptr<const PacedRequests> requests);
    ~ScopedPacedRequests();
    ScopedPacedRequests(const ScopedPacedRequests &) = delete;
    ScopedPacedRequests &operator=(const ScopedPacedRequests &) = delete;

    // The calling thread's, or null.
    static std::shared_ptr<const PacedRequests> Current();

private:
    std::shared_ptr<const PacedRequests> m_requests;
    const ScopedPacedRequests *m_outer; // the one around this on the thread, if any
};

} // namespace kw
