// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

// The .msg file: one block line per text line, CR LF after every line. A leading byte-order mark
// selects the encoding and is written back; without one the text is single-byte (Windows-1252).
enum class MessageEncoding { SingleByte, Utf8, Utf16LE, Utf16BE };

struct MessageDocument {
    QStringList lines;
    MessageEncoding encoding = MessageEncoding::SingleByte;
};

class MessageFile {
public:
    static MessageDocument Decode(const QByteArray &bytes);
    static QByteArray Encode(const MessageDocument &doc);

    // On failure return false with the file's name and the reason in *error; a failed write
    // leaves the old file whole.
    static bool Read(const QString &path, MessageDocument &doc, QString *error = nullptr);
    static bool Write(const QString &path, const MessageDocument &doc, QString *error = nullptr);
};
