#pragma once

#include "core/net/CurlSession.h"

#include <QHostAddress>
#include <QTcpServer>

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

} // namespace kwtest
