// SPDX-License-Identifier: MIT
#pragma once

#include "blockinfo.h"
#include "messageencoder.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <utility>

// Every kind of frame the program sends, as a sign reads it back.
enum class TFrameKind {
    Message,       // a message to store (it has blocks)
    Activate,      // a message frame without blocks: show a stored message
    SetTime,       // ESC E, time
    SetDate,       // ESC F, date
    TimeAndDate,   // ESC E time ESC F date, without an end code (constant time send)
    ScrollSpeed,   // ESC H
    FlashRate,     // ESC C
    Configuration, // ESC X
    Refresh,       // ESC Y, without an end code
    Schedule,      // ESC M, 32 slots
    ClockDisplay,  // STX hhmmss ETX (constant time send to a clock display)
    Static,        // STX address text ETX, one record per line
    Numeric,       // STX [address] value ETX
    RateIncrement, // STX address hhmmsstu ETX -* ETX
    RatePreset,    // STX address value CR
    TextRecord,    // STX … ETX that several display kinds could mean; Readings says which
    Malformed,     // bytes that are no frame; Problem says where and what was expected
};

// The stable name of a kind, as the text and JSON forms write it ("message", "set-time", …).
QString FrameKindName(TFrameKind kind);

// How a lone STX … ETX record is read: the same bytes mean different things to a static display,
// a numeric display and a clock display, so without being told the decoder only lists them.
enum class TStxReading { Ask, Static, Numeric, Numeric2, Numeric3, Clock };

struct TDecoderOptions {
    // The protocol codes of the sending program, in key order.
    std::array<int, 21> Codes{};
    TStxReading StxReading = TStxReading::Ask;
    // The protocol codes as they stand in ZarnGlob::ProtocolCodes now.
    static TDecoderOptions FromSettings();
};

// One named value of a frame. Values are int, bool, QString or QVariantList of QVariantMap.
using TFrameField = std::pair<QString, QVariant>;

struct TDecodedFrame {
    TFrameKind Kind = TFrameKind::Malformed;
    qsizetype Offset = 0; // of its first byte in the bytes decoded
    QByteArray Bytes;     // the frame's own bytes
    // In frame order; for messages and activations: address, number, then urgentSeconds,
    // durationSeconds and nextMessage when present.
    QList<TFrameField> Fields;
    // Messages: the options as the encoder took them, the blocks and their block lines.
    TMessageOptions Options;
    QList<TBlockInfo> Blocks;
    QStringList Lines;
    // TextRecord: each possible reading, as a kind and its fields.
    QList<std::pair<TFrameKind, QList<TFrameField>>> Readings;
    // Malformed: what was wrong and where (ProblemAt counts from the start of the bytes decoded).
    QString Problem;
    qsizetype ProblemAt = 0;

    // The value of the field called name; invalid when there is none.
    QVariant Field(const QString &name) const;
};

// Reads a byte stream back into frames. Frames carry no length, so decoding follows the codes:
// the start byte says the family, the command letter or the terminator the kind. A stretch that
// fits no frame is reported where it goes wrong, and decoding goes on at the next byte that can
// start a frame.
class TFrameDecoder {
public:
    explicit TFrameDecoder(const TDecoderOptions &options = TDecoderOptions::FromSettings());

    // The frames in bytes, in order. bytes is one transmission (what one connection carried, or
    // what a serial line carried between two quiet spells).
    QList<TDecodedFrame> Decode(const QByteArray &bytes) const;

    // The canonical one-line text form: the kind name, then key=value pairs; a message adds its
    // block lines after ": ", joined by " | ".
    static QString Text(const TDecodedFrame &frame);
    // The same as one JSON object (without a line end), as QJsonDocument writes it compact;
    // blocks use the keys of velmarctl parse. extra members (a name and its value, already JSON)
    // go in with the rest, in key order.
    static QByteArray Json(const TDecodedFrame &frame, const QList<std::pair<QString, QByteArray>> &extra = {});
    // A string, and a list of them, in JSON with the escapes QJsonDocument writes.
    static QByteArray JsonString(QStringView text);
    static QByteArray JsonStrings(const QStringList &texts);

    // The bytes of a printout of the network printer route ("*" and two nibble characters per
    // byte, eleven to a line, pages headed by "TOP FORM" and "Page n"). A group that is cut off
    // or holds other characters is refused with its line and column in *error.
    static bool FromPrintout(const QString &text, QByteArray &bytes, QString *error = nullptr);

    // The bytes of one line as velmarctl --dry-run prints them: two hex digits a byte, one space
    // between bytes, nothing else (spaces and a line end around the line are allowed). Any other
    // line is refused, and bytes is then left empty.
    static bool FromHex(QByteArrayView line, QByteArray &bytes);

private:
    class Reader;
    TDecoderOptions m_options;
};
