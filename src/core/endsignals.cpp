// SPDX-License-Identifier: MIT
#include "endsignals.h"

#include <QSocketNotifier>
#include <csignal>
#include <cstdlib>

#ifdef Q_OS_UNIX
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Turns a caught signal into a Qt signal: the handler writes its number to one end of a socket
// pair, and a notifier on the other end reads it in the event loop and emits Received. The pair
// belongs to the process, since a handler is given no object, and is made once. EndBy restores the
// default action and raises the signal again.
int pipeFds[2] = {-1, -1};
constexpr int Caught[] = {SIGTERM, SIGHUP, SIGINT};

void onSignal(int signalNumber)
{
    // Only what is safe in a signal handler: one write of one byte.
    const unsigned char n = static_cast<unsigned char>(signalNumber);
    [[maybe_unused]] const ssize_t written = ::write(pipeFds[1], &n, 1);
}

} // namespace

EndSignals::EndSignals(QObject *parent) : QObject(parent)
{
    if (pipeFds[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pipeFds) != 0)
        return;
    // The reader exists before the handlers are installed below, so no caught signal lacks one.
    m_notifier = new QSocketNotifier(pipeFds[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] {
        unsigned char n = 0;
        if (::read(pipeFds[0], &n, 1) == 1)
            emit Received(int(n));
    });
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int s : Caught)
        ::sigaction(s, &action, nullptr);
}

EndSignals::~EndSignals()
{
    for (int s : Caught)
        ::signal(s, SIG_DFL);
}

void EndSignals::EndBy(int signalNumber)
{
    ::signal(signalNumber, SIG_DFL);
    ::raise(signalNumber);
    std::_Exit(128 + signalNumber);
}

#else

EndSignals::EndSignals(QObject *parent) : QObject(parent) {}

EndSignals::~EndSignals() = default;

void EndSignals::EndBy(int signalNumber)
{
    std::_Exit(128 + signalNumber);
}

#endif
