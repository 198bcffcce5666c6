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
    // The lines as the file and the clipboard hold them: CR LF after every line, the last included.
    static QString JoinLines(const QStringList &lines);

    static MessageDocument Decode(const QByteArray &bytes);
    static QByteArray Encode(const MessageDocument &doc);

    // The encoding a save uses: the document's own, except that single-byte text that holds a
    // character outside Windows-1252 is written as UTF-8 with its mark rather than losing it.
    static MessageEncoding EncodingFor(const MessageDocument &doc);

    // On failure return false with the file's name and the reason in *error. A missing file
    // reads as an error too; callers that accept one check for it first. A failed write leaves
    // the old file whole.
    static bool Read(const QString &path, MessageDocument &doc, QString *error = nullptr);
    static bool Write(const QString &path, const MessageDocument &doc, QString *error = nullptr);
};
