// SPDX-License-Identifier: MIT
#pragma once

#include "signmemory.h"

#include "core/framedecoder.h"

#include <QHash>
#include <QObject>

class QHostAddress;
class QSerialPort;
class QTcpServer;
class QTcpSocket;
class QTimer;

struct TSimulatorOptions {
    TDecoderOptions Decoder;
    bool Json = false;
    // A serial line that stays quiet this long has ended its transmission.
    int SerialGapMs = 500;
};

// The far end of every route: listens where signs would, reads what arrives back into frames
// and writes one line per frame to standard output, with the place, the peer and the time.
// Messages are kept per sign, so a later Activate calls up the right one.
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

private:
    void write(const QString &where, const QString &peer, const TDecodedFrame &frame);

    TSimulatorOptions m_options;
    TFrameDecoder m_decoder;
    SignMemory m_memory;
    int m_frames = 0;
    QList<QTcpServer *> m_servers;
    // What a connection has brought so far, and the sign and peer it is told under.
    struct Connection {
        QString place;
        QString peer;
        QByteArray bytes;
    };
    QHash<QTcpSocket *, Connection> m_pending;
    struct Serial {
        QSerialPort *port;
        QTimer *gap;
        QByteArray pending;
        QString device; // the sign's name, as it was given
    };
    QList<Serial *> m_serials;
};
