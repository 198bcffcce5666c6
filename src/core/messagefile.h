// SPDX-License-Identifier: MIT
#pragma once

#include "inputfile.h"
#include "textcodec.h"

#include <QList>
#include <QString>
#include <QStringList>

// The .msg file: one block line per text line, CR LF after every line. A leading byte-order mark
// selects the encoding and is written back; without one the text is single-byte (Windows-1252).
struct MessageDocument {
    QStringList lines;
    MessageEncoding encoding = MessageEncoding::SingleByte;
    // A zero character ends the text: the number (from 1) of the line that held it, where the
    // rest of the file was left out; 0 when the file has none.
    int cutAtLine = 0;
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
    // reads as an error too; callers that accept one check for it first. Only a regular file
    // within the size of its kind is read. A failed write leaves the old file whole.
    static bool Read(const QString &path, MessageDocument &doc, QString *error = nullptr,
                     InputFile::Kind kind = InputFile::Kind::Message);
    // The file's bytes, refused as Read refuses them.
    static bool ReadBytes(const QString &path, QByteArray &bytes, QString *error = nullptr,
                          InputFile::Kind kind = InputFile::Kind::Message);
    static bool Write(const QString &path, const MessageDocument &doc, QString *error = nullptr);
    // The same for bytes already encoded.
    static bool WriteBytes(const QString &path, const QByteArray &bytes, QString *error = nullptr);

    // What to tell the operator about a document read from path, or an empty string when its
    // whole file was read.
    static QString CutNotice(const QString &path, const MessageDocument &doc);

    // The file's bytes with prefix put in front of the given rows (as Decode numbers them) and
    // every other byte as it was, line ends included. Refuses, with the reason in *error, a file
    // whose text would not be written back whole: one that holds a zero character or does not
    // read back to the same bytes in its encoding.
    static bool PrefixRows(const QByteArray &bytes, const QList<int> &rows, const QString &prefix,
                           QByteArray &out, QString *error = nullptr);
};
