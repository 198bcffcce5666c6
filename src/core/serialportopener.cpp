// SPDX-License-Identifier: MIT
#include "serialportopener.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QPointer>
#include <QSerialPort>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#include <cstring>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#endif

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("SerialPortOpener", text);
}

const char *const HolderProperty = "serialPortHolder";

QList<QPointer<QSerialPort>> &namedHolders()
{
    static QList<QPointer<QSerialPort>> holders;
    return holders;
}

// The named port of ours that has device open, if any.
QString ownHolder(const QSerialPort &asking, const QString &real)
{
    QList<QPointer<QSerialPort>> &holders = namedHolders();
    holders.removeAll(nullptr);
    for (const QPointer<QSerialPort> &port : std::as_const(holders)) {
        if (port == &asking || !port->isOpen())
            continue;
        // Qt gives a device below /dev without that part.
        QString location = port->portName();
        if (!location.startsWith(u'/'))
            location.prepend(QLatin1String("/dev/"));
        if (SerialPortOpener::RealPath(location) == real)
            return port->property(HolderProperty).toString();
    }
    return QString();
}

#ifdef Q_OS_UNIX
// The name in a lock file: the device below /dev, with further slashes as underscores.
QString lockName(const QString &device)
{
    QString name = device;
    if (name.startsWith(QLatin1String("/dev/")))
        name = name.mid(5);
    name.replace(u'/', u'_');
    return QStringLiteral("LCK..") + name;
}

bool running(qint64 pid)
{
    return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
}
#endif

} // namespace

QString SerialPortOpener::RealPath(const QString &device)
{
    const QString real = QFileInfo(device).canonicalFilePath();
    return real.isEmpty() ? device : real;
}

qint64 SerialPortOpener::LockHolder(const QString &device)
{
#ifdef Q_OS_UNIX
    for (const char *dir : {"/var/lock", "/run/lock", "/var/spool/lock", "/tmp"}) {
        QFile f(QLatin1String(dir) + u'/' + lockName(device));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        // ASCII process id, padded or not, on the first line (the format of every current
        // program, ours included). Our own id is a holder too: this is asked before we open, so
        // such a file is another port of this program (a terminal window, say).
        bool ok = false;
        const qint64 pid = f.readLine(64).trimmed().toLongLong(&ok);
        if (ok && running(pid))
            return pid;
    }
#else
    Q_UNUSED(device)
#endif
    return 0;
}

bool SerialPortOpener::Open(QSerialPort &port, const QString &device, QString *why)
{
    auto fail = [&](const QString &reason) {
        if (port.isOpen())
            port.close();
        if (why)
            *why = reason;
        return false;
    };
    const QString real = RealPath(device);
    if (const QString holder = ownHolder(port, real); !holder.isEmpty())
        return fail(tr("%1 holds the port").arg(holder));
    for (const QString &name : {real, device})
        if (const qint64 pid = LockHolder(name))
            return fail(tr("%1 is in use by process %2").arg(real).arg(pid));
    port.setPortName(real);
    if (!port.open(QIODevice::ReadWrite))
        return fail(port.errorString());
#ifdef Q_OS_UNIX
    const int fd = int(port.handle());
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
        return fail(errno == EWOULDBLOCK ? tr("%1 is locked by another program").arg(real)
                                         : QString::fromLocal8Bit(strerror(errno)));
    if (::ioctl(fd, TIOCEXCL) != 0)
        return fail(QString::fromLocal8Bit(strerror(errno)));
#endif
    return true;
}

qint64 SerialPortOpener::QueuedOutput(qintptr handle)
{
#ifdef Q_OS_UNIX
    int queued = 0;
    if (handle >= 0 && ::ioctl(int(handle), TIOCOUTQ, &queued) == 0 && queued > 0)
        return queued;
#else
    Q_UNUSED(handle)
#endif
    return 0;
}

bool SerialPortOpener::HungUp(qintptr handle)
{
#ifdef Q_OS_UNIX
    pollfd p{int(handle), POLLOUT, 0};
    return handle >= 0 && ::poll(&p, 1, 0) > 0 && (p.revents & POLLHUP);
#else
    Q_UNUSED(handle)
    return false;
#endif
}

QString SerialPortOpener::HungUpText()
{
    return tr("the far end has vanished (input/output error)");
}

void SerialPortOpener::NameHolder(QSerialPort &port, const QString &holder)
{
    port.setProperty(HolderProperty, holder);
    if (!namedHolders().contains(&port))
        namedHolders().append(&port);
}
