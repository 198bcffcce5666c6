// SPDX-License-Identifier: MIT
#pragma once

#include <QJsonObject>
#include <QString>

// velmarctl --bridge: the request goes to a velmar-bridge, which stores it as a job and sends it
// over its own lines; the command waits for the job's end and tells it as velmarctl tells a send.
// Whatever answers is held to what a bridge answers: at most AnswerLimit bytes, JSON of the
// expected shape, a job id that is only letters, digits, "-" and "_".
class BridgeClient {
public:
    static constexpr qint64 AnswerLimit = 1024 * 1024;
    static constexpr int DefaultWaitSeconds = 120;

    QString Url;    // http://127.0.0.1:8023
    QString Target; // a sign's or a group's name
    bool Group = false;
    QString TokenFile;                    // empty: VELMAR_BRIDGE_TOKEN
    int WaitSeconds = DefaultWaitSeconds; // for the job's end
    bool NoWait = false;                  // done once the bridge has stored the job
    QString CaFile;                       // the authorities for https; empty: SSL_CERT_FILE or the system's

    // Sends command with fields; returns the exit status: 0 sent, 1 failed (or the bridge was not
    // reached, or what answered is not a bridge), 2 refused (with the bridge's reasons).
    int Send(const QString &command, const QJsonObject &fields) const;
};
