// SPDX-License-Identifier: MIT
#pragma once

#include "bridgeclient.h"

#include "core/optionwalker.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <functional>

// The route options every sending subcommand takes (--com, --ip, --printer, --baud for this run
// only, --parallel and --dry-run), and the send itself through SendToSign with progress on standard error.
class SignRoute {
public:
    // lineBaudOption names the line speed option, for a command that needs --baud for itself.
    explicit SignRoute(QString lineBaudOption = QStringLiteral("--baud"))
        : m_baudOption(std::move(lineBaudOption))
    {
    }

    // The route options, for a command's table.
    TOptionTable Options() const { return Options(m_baudOption); }
    static TOptionTable Options(const QString &lineBaudOption);
    // Reads the route options the walk found. False with the reason in *error for a bad value or
    // options that contradict each other.
    bool Read(const OptionWalker &walker, QString *error);
    // Prints the frame as hex bytes for --dry-run, or sends it; returns the exit status. Through
    // --bridge the fields go instead, and the bridge builds its own frame from them.
    int Deliver(const QString &command, const QByteArray &frame, const QJsonObject &fields = {}) const;
    bool DryRun() const { return m_dryRun; }
    // The route's overrides, for this run only; nothing is saved.
    void Apply() const;
    // Sends over the route in force, with progress on standard error; returns the exit status.
    int Send(const QString &command, const QByteArray &frame) const;
    // The route in force, in words.
    static QString RouteName();

    // The options' lines and what they come to, for a command's --help text.
    static QString Help(const QString &lineBaudOption = QStringLiteral("--baud"));

    // Prints the frame on each printer named (the printer route); true when any failed. Set by
    // the program that draws pages; without it the printer route fails.
    using TPrinter =
        std::function<bool(const QString &command, const QStringList &printers, const QByteArray &frame)>;
    static void SetPrinter(TPrinter printer);

private:
    static TPrinter &printer();
    QString m_baudOption;
    int m_com = 0;
    QStringList m_ips;
    QStringList m_printers;
    int m_baudIndex = -1;
    bool m_dryRun = false;
    bool m_parallel = false;
    BridgeClient m_bridge;
    bool m_viaBridge = false;
};
