// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The route options every sending subcommand takes (--com, --ip, --baud for this run only, and
// --dry-run), and the send itself through SendToSign with progress on standard error.
class SignRoute {
public:
    // Takes the route option at args[i], if it is one, and advances i past its value; matched
    // tells whether it was. False with the reason in *error for a bad or missing value.
    bool Take(const QStringList &args, qsizetype &i, bool &matched, QString *error);
    // After the last option: false with the reason when the options contradict each other.
    bool Check(QString *error) const;
    // Prints the frame as hex bytes for --dry-run, or sends it; returns the exit status.
    int Deliver(const QString &command, const QByteArray &frame) const;

    // The options' lines for a command's --help text.
    static QString Help();

private:
    int m_com = 0;
    QStringList m_ips;
    int m_baudIndex = -1;
    bool m_dryRun = false;
};
