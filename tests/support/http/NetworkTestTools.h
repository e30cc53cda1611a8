#pragma once

#include "core/net/CurlSession.h"

#include <QHostAddress>
#include <QList>
#include <QTcpServer>

#include <algorithm>
#include <chrono>
#include <mutex>

namespace kwtest {

// Other time limits for the requests made during the life of the object.
class ScopedNetworkTimeLimits final
{
public:
    explicit ScopedNetworkTimeLimits(kw::NetworkTimeLimits limits)
        : m_old(kw::CurrentNetworkTimeLimits())
    {
        kw::SetNetworkTimeLimits(limits);
    }
    ~ScopedNetworkTimeLimits() { kw::SetNetworkTimeLimits(m_old); }
    ScopedNetworkTimeLimits(const ScopedNetworkTimeLimits &) = delete;
    ScopedNetworkTimeLimits &operator=(const ScopedNetworkTimeLimits &) = delete;

private:
    kw::NetworkTimeLimits m_old;
};

// A port on 127.0.0.1 where nothing listens (it was free a moment ago).
inline quint16 ClosedLoopbackPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return probe.serverPort();
}

// When requests reached a server: noted on the server's thread as each arrives, read by the
// test. Tells the most that came within any one second.
class ArrivalTimes final
{
public:
    using Clock = std::chrono::steady_clock;

    void Note()
    {
        std::lock_guard guard(m_lock);
        m_times.append(Clock::now());
    }
    void Clear()
    {
        std::lock_guard guard(m_lock);
        m_times.clear();
    }
    QList<Clock::time_point> Times() const
    {
        std::lock_guard guard(m_lock);
        return m_times;
    }
    // The most arrivals within any one second (both ends included).
    int MostInOneSecond() const
    {
        QList<Clock::time_point> times = Times();
        std::sort(times.begin(), times.end());
        int most = 0;
        qsizetype first = 0;
        for (qsizetype last = 0; last < times.size(); ++last) {
            while (times[last] - times[first] > std::chrono::seconds(1))
                ++first;
            most = std::max(most, int(last - first + 1));
        }
        return most;
    }

private:
    mutable std::mutex m_lock;
    QList<Clock::time_point> m_times; // guarded by m_lock
};

} // namespace kwtest
