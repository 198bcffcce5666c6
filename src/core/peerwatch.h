// SPDX-License-Identifier: MIT
#pragma once

#include <QtGlobal>

// What the far end of a TCP connection is known to have had. It looks at a copy of the socket's
// descriptor of its own, so it can still tell once the socket has given up on the connection: a
// socket that reads a reset or a close lets its descriptor go, and with it what the system knew.
// While the copy is held the connection stays open; Close ends it.
class PeerWatch {
public:
    PeerWatch() = default;
    ~PeerWatch() { Close(); }
    PeerWatch(const PeerWatch &) = delete;
    PeerWatch &operator=(const PeerWatch &) = delete;

    enum class State {
        Unknown,    // no copy, or a system that does not tell
        Open,       // nothing has come from the far end to end it
        PeerClosed, // the far end closed its side in order
        Reset,      // the far end reset the connection (or the system gave it up)
    };

    // Takes a copy of the connected socket's descriptor; false where there is none to take.
    bool Attach(qintptr descriptor);
    bool Attached() const { return m_fd >= 0; }
    State PeerState() const;
    // Bytes of ours the far end's system has acknowledged; -1 when it cannot be told.
    qint64 Acknowledged() const;
    // Bytes the system still holds to send: written, not yet acknowledged.
    qint64 Unacknowledged() const;
    // Reads and throws away what is left to read, so that our close is an orderly one, then lets
    // the copy go.
    void Close();

private:
    int m_fd = -1;
    qint64 m_ackedBefore = 0; // the system counts the connection request among what was acknowledged
};
