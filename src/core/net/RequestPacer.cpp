/*
 * Spaces requests under one mutex: m_next hands out turns an interval apart, and m_lastSent
 * records when a turn was really used. WaitForTurn sleeps outside the lock in short slices, so it
 * notices abandonment. Also parses Retry-After values (whole seconds or an IMF-fixdate), computes
 * doubling backoff capped by the policy, and keeps the thread-local chain of ScopedPacedRequests
 * whose innermost entry Current returns.
 */
#include "core/net/RequestPacer.h"

#include "core/net/RequestAbandon.h"

#include <QByteArrayList>

#include <algorithm>
#include <array>
#include <cmath>
#include <thread>

namespace kw {
namespace {

using std::chrono::milliseconds;

thread_local const ScopedPacedRequests *t_current = nullptr;

// How often a wait looks whether its thread's requests were abandoned.
constexpr milliseconds AbandonCheck {50};

// An HTTP date in its one current form, "Sun, 06 Nov 1994 08:49:37 GMT".
QDateTime ParseImfFixdate(QByteArrayView text)
{
    static constexpr std::array<const char *, 12> Months {
        "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // simplified collapses runs of whitespace, so extra spaces between fields still give six
    // parts; the weekday is only required to end with a comma.
    const QByteArrayList parts = text.toByteArray().simplified().split(' ');
    if (parts.size() != 6 || !parts[0].endsWith(',') || parts[5] != "GMT")
        return {};
    const auto month = std::find_if(Months.cbegin(), Months.cend(),
        [&](const char *name) { return parts[2] == QByteArrayView(name); });
    const QByteArrayList time = parts[4].split(':');
    if (month == Months.cend() || time.size() != 3)
        return {};
    bool ok[5] = {};
    const int day = parts[1].toInt(&ok[0]);
    const int year = parts[3].toInt(&ok[1]);
    const int hour = time[0].toInt(&ok[2]);
    const int minute = time[1].toInt(&ok[3]);
    const int second = time[2].toInt(&ok[4]);
    if (!std::all_of(std::begin(ok), std::end(ok), [](bool b) { return b; }))
        return {};
    // The month number comes from the position in Months: "Nov" at index 10 gives 11. QDate
    // rejects impossible days such as 31 Feb.
    const QDate date(year, int(month - Months.cbegin()) + 1, day);
    const QTime clock(hour, minute, second);
    if (!date.isValid() || !clock.isValid())
        return {};
    return QDateTime(date, clock, Qt::UTC);
}

} // namespace

void RequestPacer::SetRate(double rate)
{
    std::lock_guard guard(m_lock);
    // NaN, infinity, zero and negative rates all become 0, which means unpaced.
    m_rate = std::isfinite(rate) && rate > 0 ? rate : 0;
}

double RequestPacer::Rate() const
{
    std::lock_guard guard(m_lock);
    return m_rate;
}

RequestPacer::Clock::duration RequestPacer::Interval() const
{
    // At rate 4 this gives 250 ms; only meaningful with m_rate > 0.
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / m_rate));
}

bool RequestPacer::WaitForTurn()
{
    Clock::time_point turn;
    {
        std::lock_guard guard(m_lock);
        const Clock::time_point now = Clock::now();
        // Unpaced and not held by HoldUntil: no wait, but an abandoned thread still gets false.
        if (m_rate <= 0 && m_next <= now)
            return !ScopedRequestAbandon::Abandoned();
        // The turn is claimed under the lock before waiting, so callers at the same moment get
        // successive turns: at rate 2 with m_next past, three callers get now, now + 500 ms and
        // now + 1 s. When unpaced but held, every caller waits for the same m_next.
        turn = std::max(now, m_next);
        if (m_rate > 0)
            m_next = turn + Interval();
    }
    // A thread that wakes late must not crowd the one that went on time after it: a request
    // goes only one interval after the one that really went before it.
    for (;;) {
        if (!WaitUnlessAbandoned(turn))
            return false;
        std::lock_guard guard(m_lock);
        const Clock::time_point now = Clock::now();
        // Unpaced and the hold is over: go without spacing.
        if (m_rate <= 0)
            return true;
        // With a 500 ms interval, a thread whose turn was 10.0 s but which sent at 10.3 s makes
        // the next one, due at 10.5 s, wait until 10.8 s.
        const Clock::time_point earliest = m_lastSent + Interval();
        if (now >= earliest) {
            m_lastSent = now;
            // Keeps later turns from being handed out before one interval after this real send.
            m_next = std::max(m_next, now + Interval());
            return true;
        }
        turn = earliest;
    }
}

void RequestPacer::HoldUntil(Clock::time_point until)
{
    std::lock_guard guard(m_lock);
    // The max means a shorter hold never brings an existing later turn forward.
    m_next = std::max(m_next, until);
}

milliseconds RequestPacer::TimeFor(double requests) const
{
    std::lock_guard guard(m_lock);
    if (m_rate <= 0 || requests <= 0)
        return milliseconds(0);
    // For 30 requests at 4 a second this is 7500 ms.
    return milliseconds(std::llround(requests / m_rate * 1000));
}

bool WaitUnlessAbandoned(RequestPacer::Clock::time_point until)
{
    for (;;) {
        if (ScopedRequestAbandon::Abandoned())
            return false;
        const auto now = RequestPacer::Clock::now();
        if (now >= until)
            return true;
        // Sleeps at most 50 ms at a time, so an abandoned request stops within about that long.
        std::this_thread::sleep_for(
            std::min<RequestPacer::Clock::duration>(until - now, AbandonCheck));
    }
}

std::optional<milliseconds> ParseRetryAfter(QByteArrayView value, const QDateTime &now)
{
    const QByteArray text = value.trimmed().toByteArray();
    if (text.isEmpty())
        return std::nullopt;
    // Only plain digits count as seconds; "+5" or "1.5" fall through to date parsing, which
    // rejects them.
    if (std::all_of(text.cbegin(), text.cend(), [](char c) { return c >= '0' && c <= '9'; })) {
        bool ok = false;
        const qlonglong seconds = text.toLongLong(&ok);
        // Beyond any sensible wait (and beyond a qlonglong): the longest wait takes over.
        return milliseconds(ok && seconds < 1'000'000'000 ? seconds * 1000 : 1'000'000'000'000);
    }
    const QDateTime date = ParseImfFixdate(text);
    if (!date.isValid())
        return std::nullopt;
    // A date already past gives 0 instead of a negative wait.
    return milliseconds(std::max<qint64>(0, now.msecsTo(date)));
}

milliseconds RetryWait(const RetryPolicy &policy, int retry, std::optional<milliseconds> retryAfter)
{
    milliseconds wait = policy.firstBackoff;
    // Retry-After replaces the backoff but is still capped below: 300 s becomes 120 s with the
    // default policy.
    if (retryAfter)
        wait = *retryAfter;
    else
        for (int i = 1; i < retry && wait < policy.longestWait; ++i)
            wait *= 2;
    return std::min(wait, policy.longestWait);
}

ScopedPacedRequests::ScopedPacedRequests(std::shared_ptr<const PacedRequests> requests)
    : m_requests(std::move(requests))
    , m_outer(t_current)
{
    t_current = this;
}

ScopedPacedRequests::~ScopedPacedRequests()
{
    // Restores the outer scope, so scopes must end in reverse order of creation.
    t_current = m_outer;
}

std::shared_ptr<const PacedRequests> ScopedPacedRequests::Current()
{
    // The innermost scope on this thread wins, even when it holds null.
    return t_current ? t_current->m_requests : nullptr;
}

} // namespace kw
