// SPDX-License-Identifier: MIT
#include "smallfilesystem.h"

#include <QFile>
#include <QProcess>

namespace testsupport {

namespace {
// Keeps a size-limited tmpfs mounted on a private temporary folder by running the system's mount
// and umount programs, whose error text becomes the reason for a failure. The constructor mounts,
// Fill and MakeReadOnly act on that mount, and the destructor unmounts only when mounting
// succeeded.
bool runTool(const QString &program, const QStringList &args, QString *why)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(10000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        if (why)
            *why = program + QStringLiteral(": ") +
                   QString::fromLocal8Bit(p.readAllStandardError()).trimmed() + p.errorString();
        return false;
    }
    return true;
}
} // namespace

SmallFilesystem::SmallFilesystem(int kilobytes)
{
    if (!m_dir.isValid()) {
        m_why = QStringLiteral("no temporary folder");
        return;
    }
    m_mounted =
        runTool(QStringLiteral("mount"),
                {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                 QStringLiteral("size=%1k,mode=0777").arg(kilobytes), QStringLiteral("tmpfs"), m_dir.path()},
                &m_why);
    if (!m_mounted)
        m_why = QStringLiteral("cannot mount a small filesystem here (needs root): ") + m_why;
}

SmallFilesystem::~SmallFilesystem()
{
    // Lazy unmount detaches the folder even while files in it are open. It runs before m_dir is
    // destroyed, so the folder can then be removed.
    if (m_mounted)
        runTool(QStringLiteral("umount"), {QStringLiteral("-l"), m_dir.path()}, nullptr);
}

void SmallFilesystem::Fill()
{
    QFile filler(FilePath(QStringLiteral("filler")));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    const QByteArray block(4096, 'f');
    // QFile buffers writes, so a full filesystem may only show when flush fails.
    while (filler.write(block) == block.size() && filler.flush()) {
    }
    // The last partial block: byte by byte until nothing more goes.
    while (filler.write("f", 1) == 1 && filler.flush()) {
    }
}

bool SmallFilesystem::MakeReadOnly()
{
    return runTool(QStringLiteral("mount"),
                   {QStringLiteral("-o"), QStringLiteral("remount,ro"), m_dir.path()}, &m_why);
}

} // namespace testsupport
