// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

// A request in velmarctl's words: the fields of a door's request are the long options of the
// subcommand of the same name, and the frame is built by that subcommand as velmarctl builds it,
// only kept instead of sent. So the refusals are velmarctl's too.
class TCommandRequest {
public:
    // What a sign takes through a door: velmarctl's sending subcommands but batch (its message
    // files would be the bridge's own) and clock (it never ends).
    static QStringList Commands();
    static bool IsCommand(const QString &command);

    // The field of the command's one operand ("speed" for scroll-speed); empty when none.
    static QString Operand(const QString &command);

    // The subcommand's arguments from the fields; address is the sign's own address, given as
    // --address when the command takes one and the fields do not. input is what the command
    // reads as standard input (a message's lines). False with the reason for a field that is
    // not one of the command's or not of a kind an option takes.
    static bool Arguments(const QString &command, const QJsonObject &fields, int address, QStringList &args,
                          QByteArray &input, QString *error, QJsonArray *problems = nullptr);
    // The frame the subcommand builds from args; false with its reasons, one a line.
    static bool Frame(const QString &command, const QStringList &args, const QByteArray &input,
                      QByteArray &frame, QString *error);
    // Runs any velmarctl subcommand with input as standard input; returns its exit status, with
    // what it printed in out and its messages in errors.
    static int Run(const QString &command, const QStringList &args, const QByteArray &input, QByteArray &out,
                   QStringList &errors);
    // A message's block lines as a message file holds them.
    static QByteArray MessageBytes(const QStringList &lines);
};
