// SPDX-License-Identifier: MIT
#include "fuzztargets.h"

#include "core/framedecoder.h"
#include "core/messageencoder.h"

#include <QByteArray>

namespace {

constexpr const char *Name = "framedecoder";

std::string hex(const QByteArray &bytes)
{
    return bytes.toHex(' ').toStdString();
}

bool sameOptions(const TMessageOptions &a, const TMessageOptions &b)
{
    return a.Address == b.Address && a.MessageNo == b.MessageNo && a.Urgent == b.Urgent &&
           a.UrgentSeconds == b.UrgentSeconds && a.HasDuration == b.HasDuration &&
           a.DurationSeconds == b.DurationSeconds && a.NextMessage == b.NextMessage;
}

} // namespace

namespace fuzz {

int FrameDecoderBytes(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    // The first byte says how a lone STX record is read, the rest is what arrived.
    TDecoderOptions options = TDecoderOptions::FromSettings();
    options.StxReading = TStxReading(data[0] % (int(TStxReading::Clock) + 1));
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    const TFrameDecoder decoder(options);
    const QList<TDecodedFrame> frames = decoder.Decode(bytes);

    // Every byte lands in exactly one frame, in order.
    qsizetype next = 0;
    for (const TDecodedFrame &f : frames) {
        FUZZ_CHECK(Name,
                   f.Offset == next && !f.Bytes.isEmpty() && f.Bytes == bytes.mid(f.Offset, f.Bytes.size()),
                   "frame at " + std::to_string(f.Offset) + " does not follow on at " + std::to_string(next) +
                       ": " + hex(bytes));
        next = f.Offset + f.Bytes.size();
        // Both forms of output take any frame.
        TFrameDecoder::Text(f);
        TFrameDecoder::Json(f);
    }
    FUZZ_CHECK(Name, next == bytes.size(), "frames end at " + std::to_string(next) + ": " + hex(bytes));

    // A message read back is one the program can send again, and that reads the same, unless its
    // text holds bytes no caller may send (control bytes that are not codes here).
    for (const TDecodedFrame &f : frames) {
        if (f.Kind != TFrameKind::Message)
            continue;
        QByteArray again;
        TEncodeRefusal refusal;
        const bool encoded = EncodeMessage(again, f.Lines, f.Options, MessageBufferSize, refusal);
        if (!encoded && refusal.What == TEncodeRefusal::Kind::Text)
            continue;
        FUZZ_CHECK(Name, encoded,
                   "decoded message does not encode: " + refusal.Message.toStdString() + ": " + hex(f.Bytes));
        const QList<TDecodedFrame> back = decoder.Decode(again);
        FUZZ_CHECK(
            Name,
            back.size() == 1 && back[0].Kind == TFrameKind::Message && back[0].Lines == f.Lines &&
                sameOptions(back[0].Options, f.Options) && back[0].Fields == f.Fields,
            "message " + hex(f.Bytes) + " re-encodes to " + hex(again) + ", which reads " +
                (back.isEmpty() ? std::string("nothing") : TFrameDecoder::Text(back[0]).toStdString()) +
                " instead of " + TFrameDecoder::Text(f).toStdString());
    }
    return 0;
}

} // namespace fuzz
