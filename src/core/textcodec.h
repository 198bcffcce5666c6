// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>

// How a text file is written: single-byte (Windows-1252, no mark), or a Unicode encoding with
// its byte-order mark.
enum class MessageEncoding { SingleByte, Utf8, Utf16LE, Utf16BE };

// The encodings of the program's text files (messages, settings).
class TextCodec {
public:
    // A leading byte-order mark selects the encoding and is dropped. Only that first one is a
    // mark: a second is text (U+FEFF) and stays, so reading and writing back changes nothing.
    static QString Decode(const QByteArray &bytes, MessageEncoding &encoding);
    // The text in the encoding, after its byte-order mark for the Unicode ones.
    static QByteArray Encode(const QString &text, MessageEncoding encoding);
    static QString Name(MessageEncoding encoding);
};
