#include "support/mariadb/SilentTcpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace kwtest {
namespace {

// A socket bound to 127.0.0.1 on a port the system picks; -1 on failure.
int BindLoopback(quint16 *port)
{
    // Close-on-exec keeps the socket out of any child process the test starts, such as a server it
    // launches.
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel choose a free port; `getsockname` then reads the chosen one back into
    // `address`.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0
        || ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length) != 0) {
        ::close(fd);
        return -1;
    }
    *port = ntohs(address.sin_port);
    return fd;
}

} // namespace

SilentTcpServer::SilentTcpServer()
{
    m_fd = BindLoopback(&m_port);
    // A failed `listen` goes through `Close`, so `IsListening` reports false rather than leaving a
    // bound socket that accepts nothing.
    if (m_fd >= 0 && ::listen(m_fd, 16) != 0)
        Close();
}

SilentTcpServer::~SilentTcpServer()
{
    Close();
}

bool SilentTcpServer::WaitForClient(int timeoutMs) const
{
    if (!m_clients.isEmpty())
        return true;
    if (m_fd < 0)
        return false;
    pollfd listening {m_fd, POLLIN, 0};
    // Only checks that a connection is pending; it does not accept it. Accepting happens in
    // `HasWaitingClient`.
    return ::poll(&listening, 1, timeoutMs) == 1 && (listening.revents & POLLIN);
}

void SilentTcpServer::AcceptPending()
{
    if (m_fd < 0)
        return;
    for (;;) {
        pollfd listening {m_fd, POLLIN, 0};
        // A zero timeout makes this drain only the connections already queued, then return without
        // blocking.
        if (::poll(&listening, 1, 0) != 1)
            return;
        const int client = ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
            return;
        m_clients.append(client);
    }
}

bool SilentTcpServer::HasWaitingClient()
{
    AcceptPending();
    for (const int client : std::as_const(m_clients)) {
        // The client sends nothing before the server's greeting: anything readable is its end.
        pollfd connection {client, POLLIN | POLLRDHUP, 0};
        // A result of 0 means nothing is readable and no hang-up was seen, so this client is still
        // waiting. Poll errors and closed clients both fall through, and the loop stops at the
        // first client that is still waiting.
        if (::poll(&connection, 1, 0) == 0)
            return true;
    }
    return false;
}

void SilentTcpServer::Close()
{
    for (const int client : std::as_const(m_clients))
        ::close(client);
    m_clients.clear();
    if (m_fd >= 0)
        ::close(m_fd);
    // Reset even when it was already -1, so calling `Close` again, including from the destructor,
    // does nothing.
    m_fd = -1;
}

quint16 UnusedLoopbackPort()
{
    quint16 port = 0;
    // The port is free only at the moment it is returned; another process could take it later.
    // Returns 0 when binding fails.
    const int fd = BindLoopback(&port);
    if (fd < 0)
        return 0;
    ::close(fd);
    return port;
}

} // namespace kwtest
