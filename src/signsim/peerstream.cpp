// SPDX-License-Identifier: MIT
#include "peerstream.h"

#include <algorithm>
#include <utility>

PeerStream::PeerStream(const TFrameDecoder &decoder, Sink sink) : m_decoder(decoder), m_sink(std::move(sink))
{
}

void PeerStream::Add(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return;
    m_held += bytes;
    QList<TDecodedFrame> frames = m_decoder.Decode(m_held);
    // How a frame reads can turn on the first bytes of the one after it (a static record that
    // continues it, a date after a time), and the last one may be cut off: the last two wait
    // for more, unless they have grown past anything a sender makes.
    qsizetype keep = std::min<qsizetype>(2, frames.size());
    while (keep > 0 && m_held.size() - frames[frames.size() - keep].Offset > HeldLimit)
        --keep;
    const qsizetype count = frames.size() - keep;
    emitFrames(frames, count, keep > 0 ? frames[count].Offset : m_held.size());
}

void PeerStream::Finish(const QByteArray &rest)
{
    m_held += rest;
    QList<TDecodedFrame> frames = m_decoder.Decode(m_held);
    emitFrames(frames, frames.size(), m_held.size());
    endRun();
    m_base = 0;
}

void PeerStream::emitFrames(QList<TDecodedFrame> &frames, qsizetype count, qsizetype next)
{
    for (qsizetype i = 0; i < count; ++i) {
        TDecodedFrame &f = frames[i];
        f.Offset += m_base;
        if (f.Kind == TFrameKind::Malformed)
            f.ProblemAt += m_base;
        entry(f);
    }
    m_held.remove(0, next);
    m_base += next;
}

void PeerStream::entry(TDecodedFrame &frame)
{
    if (frame.Kind != TFrameKind::Malformed) {
        endRun();
        const qint64 length = frame.Bytes.size();
        m_sink(frame, length);
        return;
    }
    // Malformed stretches follow each other without a gap (decoding goes on where the last one
    // ended): together they are one run, told by its first fault and its length.
    if (m_runLength == 0) {
        m_runLength = frame.Bytes.size();
        m_run = std::move(frame);
        m_run.Bytes.truncate(ShownBytes);
        return;
    }
    m_runLength += frame.Bytes.size();
    if (const qsizetype room = ShownBytes - m_run.Bytes.size(); room > 0)
        m_run.Bytes += frame.Bytes.left(room);
}

void PeerStream::endRun()
{
    if (m_runLength == 0)
        return;
    const qint64 length = std::exchange(m_runLength, 0);
    m_sink(m_run, length);
    m_run = {};
}
