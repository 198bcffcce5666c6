// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <functional>

// Reads a file that comes from outside the program (a message, a scheduling or batch file, a
// settings file, a glyph picture). Only a regular file is read, and only up to a size for its
// kind: a FIFO or a device would hang or fill memory, so it is refused before a byte is read,
// and the open itself never waits.
class InputFile {
public:
    enum class Kind { Message, Schedule, Batch, Settings, GlyphPicture };
    enum class Result { Read, Missing, Refused };

    // The largest file of each kind. A message is far above the 65,000 bytes a sign holds, room
    // for the very large documents the window is made to edit, and far below memory; a
    // scheduling file needs 32 lines, a batch 128 commands.
    static constexpr qint64 MessageLimit = 64 * 1024 * 1024;
    static constexpr qint64 ScheduleLimit = 64 * 1024;
    static constexpr qint64 BatchLimit = 1024 * 1024;
    static constexpr qint64 SettingsLimit = 1024 * 1024;
    static constexpr qint64 GlyphPictureLimit = 4 * 1024 * 1024;
    static qint64 Limit(Kind kind);
    // "message file", "scheduling file" …
    static QString KindName(Kind kind);

    // The whole file in bytes. Missing: there is nothing at path (no reason given). Refused: it
    // is there and was not read; *reason says why in a few words, without the file's name.
    static Result Read(const QString &path, Kind kind, QByteArray &bytes, QString *reason = nullptr);
    // The same for a file that must be there: a missing one is refused too, with its reason.
    static bool ReadExisting(const QString &path, Kind kind, QByteArray &bytes, QString *reason = nullptr);
    // The same for an open stream (standard input), which is read to the limit and no further.
    static bool ReadStream(int fd, Kind kind, QByteArray &bytes, QString *reason = nullptr);
    // As ReadExisting, but the bytes are handed to piece as they come, for readers that keep no
    // more than a piece; path "-" is standard input. Refused too when the bytes go on past the
    // limit, after the pieces before it. A piece that returns false ends the reading there, for a
    // reader that has seen enough; that counts as read.
    static bool ReadPieces(const QString &path, Kind kind, const std::function<bool(QByteArrayView)> &piece,
                           QString *reason = nullptr);
};
