#pragma once

#include <QList>
#include <QtGlobal>

namespace kwtest {

// A TCP server on 127.0.0.1 that takes connections and never says a word: a peer that stalls.
// Closing the server (or its end) drops every connection, so a client blocked on it gives up
// at once.
class SilentTcpServer final
{
public:
    SilentTcpServer();
    ~SilentTcpServer();
    SilentTcpServer(const SilentTcpServer &) = delete;
    SilentTcpServer &operator=(const SilentTcpServer &) = delete;

    bool IsListening() const { return m_fd >= 0; }
    quint16 Port() const { return m_port; }
    // Waits until a client has connected; false when none came within the time.
    bool WaitForClient(int timeoutMs) const;
    // True while a client that connected still holds its connection open (it is still waiting
    // for an answer rather than having given up).
    bool HasWaitingClient();
    void Close();

private:
    void AcceptPending();

    int m_fd = -1;
    quint16 m_port = 0;
    QList<int> m_clients; // accepted connections, owned
};

// A loopback port that nothing listens on (free when asked; connections to it are refused).
quint16 UnusedLoopbackPort();

} // namespace kwtest
