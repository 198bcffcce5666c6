// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

class CliCommand;
class OptionWalker;

// A request to a door of velmar-bridge in velmarctl's words: each field is a long option of the
// subcommand of the same name ("number" for --number, true for a flag), the operands go by the
// words of its usage line ("speed", "value", "text"), and a message or a scheduling file by its
// "lines" (or, for send, the JSON "blocks" of parse). The bridge reads requests this way;
// velmarctl --bridge writes them.
namespace DoorFields {

// The field of a subcommand's one operand ("speed" for scroll-speed); empty when it has none.
QString OperandField(const QString &command);

// The operand of command given as text, as its field takes it: a whole number for the operands
// that are one (a speed, a rate), the text otherwise.
QJsonValue OperandValue(const QString &command, const QString &text);

// A message's block lines as a message file holds them.
QByteArray MessageBytes(const QStringList &lines);

// The subcommand's arguments from the fields, with input for it to read as standard input.
// address is the sign's own address, put in as the option that names the command's target
// (--address; --current for config, --start for static; none for numeric, whose address is sent
// only when given) when the fields give none (-1: none). False with the reasons, one a line, for fields that are not the
// command's (all named) or not of the kind its option takes.
// Each fault of a field is also kept in problems, with the field and the rule it breaks ("type",
// "range", "unknown").
struct TFieldProblem {
    QString Field;
    QString Rule;
    QString Message;
};
bool Arguments(const CliCommand &command, const QJsonObject &fields, int address, QStringList &args,
               QByteArray &input, QString *error, QList<TFieldProblem> *problems = nullptr);

// The fields a command takes, as a JSON schema object: its long options but the route's, with
// their help, and its operands or message.
QJsonObject Schema(const CliCommand &command);

// The fields of what the walk over a subcommand's arguments found, leaving out the options
// named in skip (the route's); input is the message or scheduling file it read.
QJsonObject Fields(const QString &command, const OptionWalker &walker, const QStringList &skip,
                   const QByteArray &input);

} // namespace DoorFields
