// SPDX-License-Identifier: MIT
#pragma once

#include <QJsonObject>
#include <QString>

// velmarctl --bridge: the request goes to a velmar-bridge, which stores it as a job and sends it
// over its own lines; the command waits for the job's end and tells it as velmarctl tells a send.
class BridgeClient {
public:
    QString Url;    // http://127.0.0.1:8023
    QString Target; // a sign's or a group's name
    bool Group = false;
    QString TokenFile; // empty: VELMAR_BRIDGE_TOKEN

    // Sends command with fields; returns the exit status: 0 sent, 1 failed (or the bridge was not
    // reached), 2 refused (with the bridge's reasons).
    int Send(const QString &command, const QJsonObject &fields) const;
};
