// SPDX-License-Identifier: MIT
#pragma once

#include "core/framedecoder.h"

#include <QByteArray>
#include <functional>

// What one peer brings in one transmission (a connection, or a serial line between two quiet
// spells), read into frames as it arrives. Only the tail that later bytes could still change is
// held, and never more than HeldLimit bytes whatever the peer sends; a run of bytes that are no
// frame comes out as one malformed entry however long it is.
class PeerStream {
public:
    // An entry: a frame, or a run of garbage whose first ShownBytes bytes are in frame.Bytes and
    // whose whole length is length. Offsets count from the start of the transmission.
    using Sink = std::function<void(const TDecodedFrame &frame, qint64 length)>;

    static constexpr qsizetype ShownBytes = 64;
    // A message frame takes at most 64,999 bytes; the two frames held back fit twice over.
    static constexpr qsizetype HeldLimit = 4 * 65000;

    PeerStream(const TFrameDecoder &decoder, Sink sink);

    void Add(const QByteArray &bytes);
    // The transmission is over with rest, its last bytes: what is held is decoded as it stands,
    // and the next byte starts a new transmission.
    void Finish(const QByteArray &rest = {});

    qsizetype Held() const { return m_held.size(); }
    qint64 Total() const { return m_base + m_held.size(); }

private:
    // frames[0, count) are final: out they go, and the bytes before next are let go.
    void emitFrames(QList<TDecodedFrame> &frames, qsizetype count, qsizetype next);
    void entry(TDecodedFrame &frame);
    void endRun();

    const TFrameDecoder &m_decoder;
    Sink m_sink;
    QByteArray m_held;
    qint64 m_base = 0; // where m_held starts in the transmission
    TDecodedFrame m_run;
    qint64 m_runLength = 0;
};
