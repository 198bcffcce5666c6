// SPDX-License-Identifier: MIT
#pragma once

#include "core/commandmodel.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

// A door's request as the command model reads it: the JSON fields of a request are the
// command's fields, and every refusal is told in the bridge's words, with the field and the rule.
class TCommandRequest {
public:
    // What a sign takes through a door: every command of the model.
    static QStringList Commands();
    static bool IsCommand(const QString &command);

    // The field of the command's one operand ("speed" for scroll-speed); empty when none.
    static QString Operand(const QString &command);
    // A plain payload as the operand's field takes it: a whole number for one that is a number.
    static QJsonValue OperandValue(const QString &command, const QString &text);
    // The field that names the sign a request reaches ("current" for config); empty for a
    // command that reaches every sign on its line.
    static QString AddressField(const QString &command);

    // The values of one sign's request: the fields read and checked, the sign's own address where
    // none is named (address -1: none). False with the reasons, one a line, and each in problems.
    static bool Values(const QString &command, const QJsonObject &fields, int address, QJsonObject &values,
                       QString *error, QJsonArray *problems = nullptr);
    // The frame of checked values; for a stored job the time of now goes into a clock command.
    static bool Frame(const QString &command, const QJsonObject &values, QByteArray &frame, QString *error,
                      QJsonArray *problems = nullptr);
    // A job's values as it is stored, and back.
    static QStringList Stored(const QString &command, const QJsonObject &values, QByteArray &input);
    static bool FromStored(const QString &command, const QStringList &args, const QByteArray &input,
                           QJsonObject &values, QString *error);

    // Refusals in the bridge's words: a field is named as in JSON.
    static QString Words(const TCommandRefusals &refusals);
    static QJsonArray Problems(const TCommandRefusals &refusals);
};
