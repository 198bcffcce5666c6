// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class QSerialPort;

// Opens a serial port so that it is one program's at a time. The device is opened by its real
// path, so every name it is reached by (/dev/serial/by-id/…, a symlink, /dev/ttyUSB0) shares one
// lock file, named as the usual terminal programs name theirs (LCK..ttyUSB0). A lock file of a
// running process under the real name or the configured one, an exclusive advisory lock
// (flock) held by another program, or exclusive use (TIOCEXCL) refuses the port; once open we
// hold both the advisory lock and exclusive use ourselves.
class SerialPortOpener {
public:
    // Sets the port's name from device and opens it for reading and writing. On failure the
    // port is closed and *why says what kept it.
    static bool Open(QSerialPort &port, const QString &device, QString *why = nullptr);
    // The path the device is opened by: symlinks resolved; the name itself when it names nothing.
    static QString RealPath(const QString &device);
    // The process id in a lock file of the usual kind for device, when that process runs; else 0.
    static qint64 LockHolder(const QString &device);
    // Bytes the system still holds to send on an open port or socket; 0 where it cannot tell.
    static qint64 QueuedOutput(qintptr handle);
    // Whether an open port has hung up: the far end of a pty, or an adapter pulled out, is gone.
    // Such a port answers reads with nothing and writes with an input/output error.
    static bool HungUp(qintptr handle);
    static QString HungUpText();
    // Names what holds a port of this program, so that an open refused because of it says who
    // ("the terminal window") rather than giving our own process id.
    static void NameHolder(QSerialPort &port, const QString &holder);
};
