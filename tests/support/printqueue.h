// SPDX-License-Identifier: MIT
#pragma once

// A real print queue for tests: CUPS with a cups-pdf printer. The scheduler is started when it
// is installed and not running; the queues are added when missing. The test processes share
// both through a lock file, and the last one to leave removes what the tests added and stops
// the scheduler if a test started it. Jobs land as PDF files in the user's ~/PDF, named
// "<title>-job_<id>.pdf", and are read back with pdftotext and pdfinfo.

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <algorithm>
#include <functional>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace printqueue {

// Lets the event loop run for ms milliseconds.
inline void Pause(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// The output of a program run to its end, or empty when it cannot run.
inline QString Output(const QString &program, const QStringList &args, int *status = nullptr)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    if (!p.waitForStarted(5000) || !p.waitForFinished(30000)) {
        if (status)
            *status = -1;
        return {};
    }
    if (status)
        *status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromLocal8Bit(p.readAll());
}

struct PrintedJob {
    int Id = 0;
    QString Queue;
    QString Path;
    QString Text; // pdftotext -raw
    int Pages = 0;
};

class CupsPdf {
public:
    // The queues every test shares; tests that need one of their own may add more.
    static constexpr const char *Queue = "VelmarTestPDF";
    static constexpr const char *Queue2 = "VelmarTestPDF2";

    CupsPdf()
    {
#ifdef Q_OS_UNIX
        m_since = QDateTime::currentDateTime().addSecs(-1);
        const QString cupsd = QStringLiteral("/usr/sbin/cupsd");
        if (!QFile::exists(cupsd) || QStandardPaths::findExecutable(QStringLiteral("lpadmin")).isEmpty()) {
            m_why =
                QStringLiteral("CUPS is not installed (make test installs cups and printer-driver-cups-pdf)");
            return;
        }
        if (!QFile::exists(QStringLiteral("/usr/lib/cups/backend/cups-pdf"))) {
            m_why = QStringLiteral("cups-pdf is not installed (package printer-driver-cups-pdf)");
            return;
        }
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
            m_why = QStringLiteral("pdftotext is not installed (package poppler-utils)");
            return;
        }
        // Close-on-exec: a scheduler started from here must not hold the lock for its lifetime.
        m_lock = ::open(statePath("lock").toLocal8Bit().constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (m_lock < 0 || ::flock(m_lock, LOCK_EX) != 0) {
            m_why = QStringLiteral("cannot take the lock file of the test print queue");
            return;
        }
        if (!running()) {
            qint64 pid = 0;
            if (!QProcess::startDetached(cupsd, {QStringLiteral("-f")}, QString(), &pid)) {
                m_why = QStringLiteral("cupsd does not start");
                release();
                return;
            }
            writeState("pid", QString::number(pid));
            QDeadlineTimer deadline(15000);
            while (!running() && !deadline.hasExpired())
                Pause(100);
            if (!running()) {
                m_why = QStringLiteral("cupsd started but the scheduler does not answer");
                release();
                return;
            }
        }
        for (const char *q : {Queue, Queue2})
            if (!AddQueue(QString::fromLatin1(q))) {
                release();
                return;
            }
        // Held shared from now on: the others may use the queues too.
        ::flock(m_lock, LOCK_SH);
        m_ok = true;
#else
        m_why = QStringLiteral("the test print queue is made with CUPS, which this system lacks");
#endif
    }

    ~CupsPdf()
    {
        release();
    }
    CupsPdf(const CupsPdf &) = delete;
    CupsPdf &operator=(const CupsPdf &) = delete;

    bool Ok() const
    {
        return m_ok;
    }
    const QString &Why() const
    {
        return m_why;
    }

    // Adds a cups-pdf queue of that name unless it is there; remembered for the last one out.
    bool AddQueue(const QString &name)
    {
        if (Output(QStringLiteral("lpstat"), {QStringLiteral("-p"), name})
                .startsWith(QStringLiteral("printer ")))
            return true;
        int status = 0;
        const QString out = Output(QStringLiteral("lpadmin"),
                                   {QStringLiteral("-p"), name, QStringLiteral("-E"), QStringLiteral("-v"),
                                    QStringLiteral("cups-pdf:/"), QStringLiteral("-m"),
                                    QStringLiteral("lsb/usr/cups-pdf/CUPS-PDF_opt.ppd"), QStringLiteral("-o"),
                                    QStringLiteral("pdftops-renderer-default=pdftocairo")},
                                   &status);
        if (status != 0) {
            m_why = QStringLiteral("lpadmin cannot add the queue %1: %2").arg(name, out.trimmed());
            return false;
        }
        QStringList added = readState("added").split(u'\n', Qt::SkipEmptyParts);
        added << name;
        writeState("added", added.join(u'\n'));
        return true;
    }

    // The folder cups-pdf writes the jobs of this user to.
    static QString OutputFolder()
    {
#ifdef Q_OS_UNIX
        if (const passwd *pw = ::getpwuid(::getuid()))
            return QString::fromLocal8Bit(pw->pw_dir) + QStringLiteral("/PDF");
#endif
        return QDir::homePath() + QStringLiteral("/PDF");
    }

    // Waits until count jobs printed since the fixture began pass match (on their text), and
    // returns them by job id, taking their files away. Fewer when the time runs out.
    QList<PrintedJob> Jobs(int count, const std::function<bool(const PrintedJob &)> &match,
                           int timeoutMs = 20000)
    {
        QList<PrintedJob> found;
        QDeadlineTimer deadline(timeoutMs);
        static const QRegularExpression idPattern(QStringLiteral("-job_(\\d+)\\.pdf$"));
        while (true) {
            const QFileInfoList files =
                QDir(OutputFolder()).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
            for (const QFileInfo &f : files) {
                if (f.lastModified() < m_since || m_seen.contains(f.filePath()))
                    continue;
                const auto m = idPattern.match(f.fileName());
                PrintedJob job;
                job.Id = m.hasMatch() ? m.captured(1).toInt() : 0;
                job.Path = f.filePath();
                // A file still being written is looked at again next round: a PDF ends with its
                // end-of-file mark, and pdftotext reads a cut one without failing.
                if (!finished(job.Path))
                    continue;
                int status = 0;
                job.Text = Output(QStringLiteral("pdftotext"),
                                  {QStringLiteral("-raw"), job.Path, QStringLiteral("-")}, &status);
                if (status != 0)
                    continue;
                const QString info = Output(QStringLiteral("pdfinfo"), {job.Path});
                job.Pages =
                    QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info).captured(1).toInt();
                m_seen << job.Path;
                if (!match(job))
                    continue;
                job.Queue = queueOf(job.Id);
                found << job;
                QFile::remove(job.Path);
            }
            if (found.size() >= count || deadline.hasExpired())
                break;
            Pause(100);
        }
        std::sort(found.begin(), found.end(),
                  [](const PrintedJob &a, const PrintedJob &b) { return a.Id < b.Id; });
        return found;
    }

private:
    static bool finished(const QString &path)
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly) || f.size() < 16)
            return false;
        f.seek(f.size() - 16);
        return f.readAll().contains("%%EOF");
    }
    static bool running()
    {
        return Output(QStringLiteral("lpstat"), {QStringLiteral("-r")})
            .contains(QStringLiteral("is running"));
    }
    static QString statePath(const char *what)
    {
        return QDir::tempPath() + QStringLiteral("/velmar-test-cups.") + QLatin1String(what);
    }
    static QString readState(const char *what)
    {
        QFile f(statePath(what));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    static void writeState(const char *what, const QString &text)
    {
        QFile f(statePath(what));
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(text.toUtf8());
    }
    static QString queueOf(int id)
    {
        const QString out = Output(QStringLiteral("lpstat"),
                                   {QStringLiteral("-W"), QStringLiteral("all"), QStringLiteral("-o")});
        const auto m =
            QRegularExpression(QStringLiteral("^(\\S+)-%1\\s").arg(id), QRegularExpression::MultilineOption)
                .match(out);
        return m.captured(1);
    }

    void release()
    {
#ifdef Q_OS_UNIX
        if (m_lock < 0)
            return;
        ::flock(m_lock, LOCK_UN);
        // The last one out puts things back as they were before the tests.
        if (::flock(m_lock, LOCK_EX | LOCK_NB) == 0) {
            for (const QString &q : readState("added").split(u'\n', Qt::SkipEmptyParts))
                Output(QStringLiteral("lpadmin"), {QStringLiteral("-x"), q});
            QFile::remove(statePath("added"));
            const qint64 pid = readState("pid").toLongLong();
            if (pid > 0 && ::kill(pid_t(pid), SIGTERM) == 0) {
                // Gone before the next test process looks for a running scheduler.
                QDeadlineTimer deadline(10000);
                while (::kill(pid_t(pid), 0) == 0 && !deadline.hasExpired())
                    Pause(50);
            }
            QFile::remove(statePath("pid"));
            ::flock(m_lock, LOCK_UN);
        }
        ::close(m_lock);
        m_lock = -1;
#endif
    }

    bool m_ok = false;
    QString m_why;
    int m_lock = -1;
    QDateTime m_since;
    QStringList m_seen;
};

} // namespace printqueue
