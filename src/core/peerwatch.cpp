// SPDX-License-Identifier: MIT
#include "peerwatch.h"

#include "serialportopener.h"

#ifdef Q_OS_LINUX
#include <cerrno>
#include <fcntl.h>
#include <linux/tcp.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// The connection states of the system's TCP information that matter here.
constexpr quint8 TcpClose = 7;
constexpr quint8 TcpCloseWait = 8;

bool tcpInfo(int fd, tcp_info &info)
{
    socklen_t size = sizeof info;
    return ::getsockopt(fd, IPPROTO_TCP, TCP_INFO, &info, &size) == 0 &&
           size >= offsetof(tcp_info, tcpi_bytes_acked) + sizeof info.tcpi_bytes_acked;
}
} // namespace
#endif

bool PeerWatch::Attach(qintptr descriptor)
{
    Close();
#ifdef Q_OS_LINUX
    if (descriptor >= 0)
        m_fd = ::fcntl(int(descriptor), F_DUPFD_CLOEXEC, 0);
    tcp_info info{};
    m_ackedBefore = m_fd >= 0 && tcpInfo(m_fd, info) ? qint64(info.tcpi_bytes_acked) : 0;
#else
    Q_UNUSED(descriptor)
#endif
    return m_fd >= 0;
}

PeerWatch::State PeerWatch::PeerState() const
{
#ifdef Q_OS_LINUX
    tcp_info info{};
    if (m_fd < 0 || !tcpInfo(m_fd, info))
        return State::Unknown;
    // While we hold the descriptor we have not closed: a closed connection was ended from the
    // far side by a reset, and one in CLOSE_WAIT by the far end's orderly close.
    if (info.tcpi_state == TcpClose)
        return State::Reset;
    if (info.tcpi_state == TcpCloseWait)
        return State::PeerClosed;
    return State::Open;
#else
    return State::Unknown;
#endif
}

qint64 PeerWatch::Acknowledged() const
{
#ifdef Q_OS_LINUX
    tcp_info info{};
    if (m_fd >= 0 && tcpInfo(m_fd, info))
        return qMax(qint64(0), qint64(info.tcpi_bytes_acked) - m_ackedBefore);
#endif
    return -1;
}

qint64 PeerWatch::Unacknowledged() const
{
    return m_fd < 0 ? 0 : SerialPortOpener::QueuedOutput(m_fd);
}

void PeerWatch::Close()
{
    if (m_fd < 0)
        return;
#ifdef Q_OS_LINUX
    // Unread bytes at the close would make it a reset. Bounded: a far end that streams without
    // end gets a reset after all.
    char sink[16384];
    for (int i = 0; i < 64; ++i) {
        const ssize_t n = ::recv(m_fd, sink, sizeof sink, MSG_DONTWAIT);
        if (n > 0 || (n < 0 && errno == EINTR))
            continue;
        break;
    }
    ::close(m_fd);
#endif
    m_fd = -1;
}
