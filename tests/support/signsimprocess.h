// SPDX-License-Identifier: MIT
#pragma once

// velmar-signsim as the far end of a test: started with its arguments, ready once it says so,
// ended by SIGTERM so that it prints its dump. Every wait is bounded.

#include "support/testsupport.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

class SignSimProcess {
public:
    // wrapper, when given, runs the emulator (prlimit and its options, say).
    explicit SignSimProcess(const QStringList &args, const QStringList &wrapper = {})
    {
        if (wrapper.isEmpty())
            m_process.start(QStringLiteral(SIGNSIM_PATH), args);
        else
            m_process.start(wrapper.first(), wrapper.mid(1) + QStringList{QStringLiteral(SIGNSIM_PATH)} + args);
        m_process.waitForStarted(5000);
        Ready = waitFor([this] { return m_err.contains("velmar-signsim: ready"); }, 20000);
    }
    ~SignSimProcess() { Stop(); }
    SignSimProcess(const SignSimProcess &) = delete;
    SignSimProcess &operator=(const SignSimProcess &) = delete;

    // The port it listens on at address (for --tcp ADDRESS:0).
    quint16 Port(const QString &address) const
    {
        const QRegularExpression re(
            QStringLiteral("listening on %1:(\\d+)").arg(QRegularExpression::escape(address)));
        const auto m = re.match(QString::fromLocal8Bit(m_err));
        return m.hasMatch() ? quint16(m.captured(1).toUInt()) : 0;
    }
    // Runs the event loop until n lines of output have arrived or timeoutMs has passed.
    bool WaitForLines(int n, int timeoutMs = 20000)
    {
        return waitFor([&] { return Lines().size() >= n; }, timeoutMs);
    }
    QList<QByteArray> Lines()
    {
        m_out += m_process.readAllStandardOutput();
        QList<QByteArray> lines = m_out.split('\n');
        lines.removeAll(QByteArray());
        return lines;
    }
    QList<QJsonObject> Json()
    {
        QList<QJsonObject> objects;
        for (const QByteArray &line : Lines())
            objects.append(QJsonDocument::fromJson(line).object());
        return objects;
    }
    // The message numbers of the frames that came, in order; of one address where given.
    QList<int> Numbers(int address = -1)
    {
        QList<int> numbers;
        for (const QJsonObject &f : Json())
            if (address < 0 || f.value(QStringLiteral("address")).toInt() == address)
                numbers.append(f.value(QStringLiteral("number")).toInt());
        return numbers;
    }
    // Ends it as Ctrl-C would; returns its exit status.
    int Stop()
    {
        testsupport::EndProcess(m_process);
        Lines();
        m_err += m_process.readAllStandardError();
        return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
    }
    QByteArray Err()
    {
        m_err += m_process.readAllStandardError();
        return m_err;
    }
    bool Running() const { return m_process.state() == QProcess::Running; }
    qint64 Pid() const { return m_process.processId(); }
    // Runs the event loop until the emulator has said text on standard error.
    bool WaitForNote(const QByteArray &text, int timeoutMs = 20000)
    {
        return waitFor([&] { return m_err.contains(text); }, timeoutMs);
    }

    bool Ready = false;

private:
    template <typename Done> bool waitFor(Done done, int timeoutMs)
    {
        QDeadlineTimer deadline(timeoutMs);
        while (!done() && !deadline.hasExpired() && m_process.state() == QProcess::Running) {
            m_process.waitForReadyRead(20);
            m_err += m_process.readAllStandardError();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        m_err += m_process.readAllStandardError();
        return done();
    }

    QProcess m_process;
    QByteArray m_out;
    QByteArray m_err;
};
