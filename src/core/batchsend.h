// SPDX-License-Identifier: MIT
#pragma once

#include "messagefile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// One line of a batch: which message file goes to which sign under which message number.
struct TSendCommand {
    QString FileName;
    int Address = 0;
    int MessageNo = 0;
    bool operator==(const TSendCommand &) const = default;
};

// What one Execute of a batch comes to.
struct TBatchResult {
    // The message frames back to back, each without its zero terminator.
    QByteArray Bytes;
    // The message files that were not there, as the commands name them, in list order.
    QStringList Missing;
    // Each line of a listed message that does not parse and is left out, as "FILE:LINE: ...".
    QStringList Unparsed;
    // The last command read, whose address and message number the dialog keeps.
    bool AnyRead = false;
    TSendCommand Last;
};

// The batch file (.bsd): one send command per line, "Send PATH To Sign#NN, Msg#NN", CR LF.
class BatchSend {
public:
    // Limits of one Execute.
    static constexpr int MaxCommands = 128;
    static constexpr int MessageCapacity = 3000; // one message frame with its terminator
    static constexpr int BatchCapacity = 65000;  // all of them with the one terminator

    // "Send C:\x.msg To Sign#01, Msg#12": numbers below 10 get a leading zero.
    static QString ToString(const TSendCommand &command);
    // Reads a send command back. The path runs up to the last " To Sign#" of the line, so paths
    // with blanks come back whole; the address and the message number are the two characters
    // after the first "Sign#" and "Msg#". False with the reason in *error when either is not a
    // number.
    static bool ToDialog(const QString &line, TSendCommand &command, QString *error = nullptr);

    // The text of a batch file. Without a byte-order mark it is single-byte, unless it is valid
    // UTF-8 holding more than ASCII: another editor wrote it so, and its paths are meant that way.
    static MessageDocument Decode(const QByteArray &bytes);
    // The file's lines; a zero character cuts them as for a message (doc.cutAtLine).
    static bool Read(const QString &path, MessageDocument &doc, QString *error = nullptr);
    static bool Write(const QString &path, const QStringList &lines, QString *error = nullptr);

    // Encodes every listed message whose file exists, in list order, with the urgent option as
    // given, and joins the frames. A line that does not read, a message file that cannot be
    // read, or a batch beyond the limits is refused before anything is built: false, with the
    // line, the file or the limit in *error. Missing files are left out and listed.
    static bool Assemble(const QStringList &lines, bool urgent, int urgentSeconds, TBatchResult &result,
                         QString *error = nullptr);
    // Why an assembled batch with no bytes sends nothing.
    static QString NothingToSend(const TBatchResult &result);
};
