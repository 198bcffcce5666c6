// SPDX-License-Identifier: MIT
#include "inputfile.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// Reads files from outside the program, whole or in pieces, under a size limit chosen by kind,
// with one version for Unix and one built on QFile for other systems. Read checks the type and
// then the size before it takes bytes, and ReadExisting turns its three results into yes or no.
// ReadStream has no size to look at beforehand and relies on counting, while ReadPieces passes
// chunks on instead of collecting them. Refusals share refuse, which fills the optional reason and
// returns false, so a caller can refuse in one expression.
bool refuse(QString *reason, const QString &text)
{
    if (reason)
        *reason = text;
    return false;
}

// The size need not be the file's true one: a caller that stopped reading just past the limit
// passes what it had counted.
QString tooLarge(qint64 size, InputFile::Kind kind)
{
    return QStringLiteral("it holds %1 bytes, and a %2 is at most %3 bytes")
        .arg(size)
        .arg(InputFile::KindName(kind))
        .arg(InputFile::Limit(kind));
}

} // namespace

qint64 InputFile::Limit(Kind kind)
{
    switch (kind) {
    case Kind::Message:
        return MessageLimit;
    case Kind::Schedule:
        return ScheduleLimit;
    case Kind::Batch:
        return BatchLimit;
    case Kind::Settings:
        return SettingsLimit;
    case Kind::GlyphPicture:
        break;
    }
    return GlyphPictureLimit;
}

QString InputFile::KindName(Kind kind)
{
    switch (kind) {
    case Kind::Message:
        return QStringLiteral("message file");
    case Kind::Schedule:
        return QStringLiteral("scheduling file");
    case Kind::Batch:
        return QStringLiteral("batch file");
    case Kind::Settings:
        return QStringLiteral("settings file");
    case Kind::GlyphPicture:
        break;
    }
    return QStringLiteral("glyph picture");
}

// Read gives no reason for a missing file, so one is supplied here; after Refused the reason is
// already set and stays as it is.
bool InputFile::ReadExisting(const QString &path, Kind kind, QByteArray &bytes, QString *reason)
{
    switch (Read(path, kind, bytes, reason)) {
    case Result::Read:
        return true;
    case Result::Missing:
        return refuse(reason, QStringLiteral("No such file or directory"));
    case Result::Refused:
        break;
    }
    return false;
}

#ifdef Q_OS_UNIX

namespace {

QString notRegular(mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("it is a folder, not a file");
    const char *what = S_ISFIFO(mode)   ? "a FIFO"
                       : S_ISCHR(mode)  ? "a character device"
                       : S_ISBLK(mode)  ? "a block device"
                       : S_ISSOCK(mode) ? "a socket"
                                        : "something other than a file";
    return QStringLiteral("it is %1, not a regular file").arg(QLatin1String(what));
}

// Reads up to limit + 1 bytes, so a file that grew past the limit since it was looked at shows.
bool readAllFrom(int fd, qint64 limit, QByteArray &bytes, QString *reason)
{
    // Collected apart from bytes, which is assigned only on success, so a refusal leaves the
    // caller's data as it was.
    QByteArray data;
    char chunk[65536];
    for (;;) {
        // At the top of the loop data holds at most limit bytes, so want is at least 1 and a read
        // of 0 means the end. With a limit of 65536, a full first chunk is followed by a request
        // for 1 byte; if it comes, 65537 bytes are held and the input is refused.
        const qint64 want = std::min<qint64>(qint64(sizeof chunk), limit + 1 - data.size());
        const ssize_t n = ::read(fd, chunk, size_t(want));
        // A signal can interrupt read before a byte arrives; that is no failure, so the call is
        // repeated.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return refuse(reason, qt_error_string(errno));
        if (n == 0)
            break;
        data.append(chunk, n);
        // The empty reason marks input that is too long, as opposed to a read error, which brings
        // the system's text. Both callers look for it and put in their own wording.
        if (data.size() > limit)
            return refuse(reason, QString());
    }
    bytes = data;
    return true;
}

} // namespace

InputFile::Result InputFile::Read(const QString &path, Kind kind, QByteArray &bytes, QString *reason)
{
    // Without O_NONBLOCK, opening a FIFO waits for a writer that may never come.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        // Only ENOENT counts as missing; a file that is there but may not be opened is refused
        // with the system's text.
        if (errno == ENOENT)
            return Result::Missing;
        refuse(reason, qt_error_string(errno));
        return Result::Refused;
    }
    struct stat st {};
    // Asking the descriptor and not the path means the file checked is the file read, even if the
    // path is replaced meanwhile.
    bool ok = ::fstat(fd, &st) == 0;
    // The order matters: mode and size are filled in only once fstat has succeeded, and the size
    // measures the content only for a regular file.
    if (!ok)
        refuse(reason, qt_error_string(errno));
    else if (!S_ISREG(st.st_mode))
        ok = refuse(reason, notRegular(st.st_mode));
    else if (st.st_size > Limit(kind))
        ok = refuse(reason, tooLarge(st.st_size, kind));
    else if (!readAllFrom(fd, Limit(kind), bytes, reason)) {
        // The file grew after the size check. Reading stopped one byte past the limit, so that is
        // the size named: 65537 for a scheduling file, however long it is by now.
        if (reason && reason->isEmpty())
            *reason = tooLarge(Limit(kind) + 1, kind);
        ok = false;
    }
    ::close(fd);
    return ok ? Result::Read : Result::Refused;
}

bool InputFile::ReadStream(int fd, Kind kind, QByteArray &bytes, QString *reason)
{
    if (readAllFrom(fd, Limit(kind), bytes, reason))
        return true;
    if (reason && reason->isEmpty())
        *reason = QStringLiteral("it goes on past %1 bytes, and a %2 is at most that")
                      .arg(Limit(kind))
                      .arg(KindName(kind));
    return false;
}


bool InputFile::ReadPieces(const QString &path, Kind kind, const std::function<bool(QByteArrayView)> &piece,
                           QString *reason)
{
    const bool stream = path == u"-";
    const int fd =
        stream ? 0 : ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return refuse(reason, errno == ENOENT ? QStringLiteral("No such file or directory") : qt_error_string(errno));
    // Every exit from here on goes through done, which closes what was opened here but leaves
    // standard input open. Its argument is evaluated first, so errno is read before close can
    // change it.
    const auto done = [&](bool ok) {
        if (!stream)
            ::close(fd);
        return ok;
    };
    if (!stream) {
        struct stat st {};
        if (::fstat(fd, &st) != 0)
            return done(refuse(reason, qt_error_string(errno)));
        if (!S_ISREG(st.st_mode))
            return done(refuse(reason, notRegular(st.st_mode)));
        if (st.st_size > Limit(kind))
            return done(refuse(reason, tooLarge(st.st_size, kind)));
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    }
    // What is there now, up to a piece: a pipe's line is not kept waiting for more.
    char chunk[65536];
    qint64 total = 0;
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return done(refuse(reason, qt_error_string(errno)));
        if (n == 0)
            return done(true);
        // Counted before piece is called, so the chunk that crosses the limit is not handed over.
        // Earlier chunks already were, so a caller must be able to drop what it made of them when
        // the result is false.
        total += n;
        if (total > Limit(kind))
            return done(refuse(reason, stream ? QStringLiteral("it goes on past %1 bytes, and a %2 is at most that")
                                                    .arg(Limit(kind))
                                                    .arg(KindName(kind))
                                              : tooLarge(total, kind)));
        if (!piece(QByteArrayView(chunk, n)))
            return done(true);
    }
}

#else

InputFile::Result InputFile::Read(const QString &path, Kind kind, QByteArray &bytes, QString *reason)
{
    // These checks go by path, before the file is opened, so the amount read is checked again
    // below.
    const QFileInfo info(path);
    if (!info.exists())
        return Result::Missing;
    if (info.isDir()) {
        refuse(reason, QStringLiteral("it is a folder, not a file"));
        return Result::Refused;
    }
    if (!info.isFile()) {
        refuse(reason, QStringLiteral("it is not a regular file"));
        return Result::Refused;
    }
    if (info.size() > Limit(kind)) {
        refuse(reason, tooLarge(info.size(), kind));
        return Result::Refused;
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        refuse(reason, f.errorString());
        return Result::Refused;
    }
    // The one extra byte makes a file that grew since the check show as too large, where it would
    // otherwise be cut short unnoticed.
    const QByteArray data = f.read(Limit(kind) + 1);
    if (f.error() != QFileDevice::NoError) {
        refuse(reason, f.errorString());
        return Result::Refused;
    }
    if (data.size() > Limit(kind)) {
        refuse(reason, tooLarge(data.size(), kind));
        return Result::Refused;
    }
    bytes = data;
    return Result::Read;
}

bool InputFile::ReadStream(int fd, Kind kind, QByteArray &bytes, QString *reason)
{
    QFile f;
    // By default QFile does not take over a descriptor opened this way, so fd stays open when f
    // goes away.
    if (!f.open(fd, QIODevice::ReadOnly))
        return refuse(reason, f.errorString());
    QByteArray data;
    for (;;) {
        const QByteArray chunk = f.read(65536);
        if (chunk.isEmpty())
            break;
        data += chunk;
        if (data.size() > Limit(kind))
            return refuse(reason, QStringLiteral("it goes on past %1 bytes, and a %2 is at most that")
                                      .arg(Limit(kind))
                                      .arg(KindName(kind)));
    }
    bytes = data;
    return true;
}

bool InputFile::ReadPieces(const QString &path, Kind kind, const std::function<bool(QByteArrayView)> &piece,
                           QString *reason)
{
    QFile f;
    if (path == u"-") {
        if (!f.open(0, QIODevice::ReadOnly))
            return refuse(reason, f.errorString());
    } else {
        const QFileInfo info(path);
        if (!info.exists())
            return refuse(reason, QStringLiteral("No such file or directory"));
        // One test covers both refusals, and isFile then picks the wording.
        if (!info.isFile() || info.size() > Limit(kind))
            return refuse(reason, info.isFile() ? tooLarge(info.size(), kind) : QStringLiteral("it is not a regular file"));
        f.setFileName(path);
        if (!f.open(QIODevice::ReadOnly))
            return refuse(reason, f.errorString());
    }
    qint64 total = 0;
    for (;;) {
        const QByteArray chunk = f.read(65536);
        // An empty chunk means either the end or a failure; only error() tells them apart.
        if (chunk.isEmpty())
            return f.error() == QFileDevice::NoError || refuse(reason, f.errorString());
        total += chunk.size();
        if (total > Limit(kind))
            return refuse(reason, tooLarge(total, kind));
        if (!piece(chunk))
            return true;
    }
}

#endif
