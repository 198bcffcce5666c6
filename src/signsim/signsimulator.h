// SPDX-License-Identifier: MIT
#pragma once

#include "peerstream.h"
#include "signmemory.h"

#include "core/framedecoder.h"

#include <QHash>
#include <QObject>
#include <memory>

class QHostAddress;
class QSerialPort;
class QSocketNotifier;
class QTcpServer;
class QTcpSocket;
class QTimer;

struct TSimulatorOptions {
    TDecoderOptions Decoder;
    bool Json = false;
    // A serial line that stays quiet this long has ended its transmission.
    int SerialGapMs = 500;
    // A connection that brings no whole frame for this long is closed: a silent peer, or one
    // that only trickles or floods. 0 keeps every connection for as long as its peer likes.
    int IdleMs = 300000;
};

// The far end of every route: listens where signs would, reads what arrives back into frames
// and writes one line per frame to standard output, with the place, the peer and the time.
// Messages are kept per sign, so a later Activate calls up the right one. What a peer sends is
// read as it comes, a bounded piece at a time, so that one peer flooding neither grows the
// emulator nor holds the other peers up.
class SignSimulator : public QObject {
    Q_OBJECT
public:
    explicit SignSimulator(const TSimulatorOptions &options, QObject *parent = nullptr);
    ~SignSimulator() override;

    // Port 0 takes a free port. The place listened on, as the output names it, goes to *where.
    bool ListenTcp(const QHostAddress &address, quint16 port, QString *where, QString *error);
    bool OpenSerial(const QString &device, int baud, QString *error);

    // Decodes one transmission that arrived at `where` from `peer` and writes its frames.
    void Receive(const QString &where, const QString &peer, const QByteArray &bytes);
    // Decodes what is still waiting on open connections and quiet serial lines.
    void Flush();

    int FrameCount() const { return m_frames; }
    // What each emulated sign holds, one line per stored message.
    QByteArray Dump() const;

signals:
    // A message to play: received and stored, or called up by an Activate frame.
    void Show(const QString &title, const QStringList &lines);
    void FrameWritten(int count);
    // Something the person running the emulator should know: a peer closed for idling, accepting
    // held back for want of descriptors, a serial line that went away or came back.
    void Notice(const QString &text);

private:
    struct Listener;
    struct Connection;
    struct Serial;
    void acceptWaiting(Listener *listener);
    void accepted(QTcpSocket *socket, const QString &place, const QString &peer);
    void closeConnection(QTcpSocket *socket);
    bool openSerial(Serial *serial, QString *error);
    void lostSerial(Serial *serial);
    void write(const QString &where, const QString &peer, const TDecodedFrame &frame, qint64 length);
    // The time of a frame as its line gives it; many frames of one millisecond share the text.
    const QString &now();

    TSimulatorOptions m_options;
    TFrameDecoder m_decoder;
    SignMemory m_memory;
    int m_frames = 0;
    bool m_receiving = false; // in Receive: its lines go out together at its end
    qint64 m_timeMs = -1;
    QString m_timeText;
    QList<Listener *> m_listeners;
    QHash<QTcpSocket *, Connection *> m_connections;
    QList<Serial *> m_serials;
};
