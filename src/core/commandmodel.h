// SPDX-License-Identifier: MIT
#pragma once

#include "messageencoder.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class OptionWalker;
struct TOptionEntry;
using TOptionTable = QList<TOptionEntry>;

// What a field of a command holds. In a door's JSON: a number, true or false, a text, an array of
// texts; in velmarctl's words an option's value or the operands.
enum class TFieldKind {
    Number, // a whole number within the field's range
    Flag,   // given or not
    Text,
    Texts,  // one text or more, in order
    Baud,   // one of the line speeds, as a number (9600)
    Time,   // "YYYY-MM-DD HH:MM:SS" of the local clock
    Date,   // "YYYY-MM-DD"
    Lines,  // a message's (or a scheduling file's) lines
    Blocks, // a message as JSON blocks, the objects parse writes
};

// Who may set a field: a person at velmarctl, or a program through the bridge (HTTP, MQTT and the
// web page through HTTP).
enum TCommandDoor : unsigned { DoorCli = 1, DoorBridge = 2, DoorEvery = 3 };

struct TCommandField {
    QString Name; // "number": --number to velmarctl, "number" in JSON
    TFieldKind Kind = TFieldKind::Number;
    int Min = 0; // a number's range, a list's count of items
    int Max = -1;
    int Default = 0;       // a number's value when none is given (and the field not required)
    QString Value;         // the word of its value in help texts ("N", "SPEED", "TEXT")
    QString Help;          // lines separated by \n
    unsigned Required = 0; // the doors that must give it
    bool Operand = false;  // velmarctl takes it as its operands, after "--" for text
    unsigned Doors = DoorEvery;
    bool HasRange() const { return Max >= Min; }
};

// A sign command reaches one sign at its address, or every sign on its line (the clock).
enum class TCommandTarget { Sign, Line };

struct TCommandDefinition {
    QString Name;
    QString Summary;
    TCommandTarget Target = TCommandTarget::Sign;
    // The field that names the sign: when a request gives none, the sign's own address goes
    // there. Empty for commands that send an address only when asked for one (numeric) or none.
    QString AddressField;
    QList<TCommandField> Fields;
    const TCommandField *Field(const QString &name) const;
    // The operand field, if the command has one.
    const TCommandField *Operand() const;
};

// Why a command was not built: the field at fault and the rule it breaks, for each door to word
// with its own names. Rules: "unknown", "type", "range", "required", "together" (with Other),
// "count", "length", "break", "character", "block", "choice", "format", "frame".
struct TCommandRefusal {
    QString Field; // empty: the request as a whole
    QString Rule;
    QString Other;  // the field that goes with it
    int Item = 0;   // the item of a list field, from 1
    int Line = 0;   // the line of a message, from 1
    int Column = 0; // the column in a text, from 1
    QString Given;  // what was given, as text
    QString Reason; // the clause that says why, where the rule alone does not
    int Limit = 0;  // a length's limit
};
using TCommandRefusals = QList<TCommandRefusal>;

// The one model of every command a sign takes: each command's fields with their types, ranges,
// defaults and help, its target, and one builder that returns the frame or the refusals. Every
// door reads its requests through it: velmarctl's options, the bridge's JSON and MQTT payloads;
// so do the OpenAPI description, the shell completions and the manual pages.
class TCommandModel {
public:
    // Every sending command but batch and clock, sorted by name.
    static const QList<TCommandDefinition> &All();
    static const TCommandDefinition *Find(const QString &name);
    static QStringList Names();

    // A door's JSON fields as the command's values: each field exactly of its type and one value
    // (a list where the field is one). False with every fault found.
    static bool FromJson(const TCommandDefinition &command, const QJsonObject &json, TCommandDoor door,
                         QJsonObject &values, TCommandRefusals &refusals);
    // The options and operands a walk over the command's options found (velmarctl's, and a stored
    // job's), as values; a message's lines are given apart. Options not of the command are left
    // to the walker's owner. False with every fault found.
    static bool FromWalker(const TCommandDefinition &command, const OptionWalker &walker, QJsonObject &values,
                           TCommandRefusals &refusals);
    // The command's fields as options for a walk: the operand and the bridge's own fields left out.
    static TOptionTable Options(const TCommandDefinition &command);
    // The values as option arguments, the inverse of FromWalker; a message's lines go to input
    // as a message file holds them.
    static QStringList Arguments(const TCommandDefinition &command, const QJsonObject &values,
                                 QByteArray &input);
    // The values of stored arguments (see Arguments).
    static bool FromArguments(const TCommandDefinition &command, const QStringList &args,
                              const QByteArray &input, QJsonObject &values, TCommandRefusals &refusals);

    // A request that names no address reaches the sign at its own.
    static void PutAddress(const TCommandDefinition &command, QJsonObject &values, int address);

    // Checks the values against every rule of the command: what door must give, ranges, what goes
    // together, texts no sign may be sent, a message's lines. False with every fault found.
    static bool Check(const TCommandDefinition &command, const QJsonObject &values, TCommandDoor door,
                      TCommandRefusals &refusals);
    // The frame of checked values; now is the time a clock command sends when none is given.
    // False with the refusals of what only the frame can tell (a message too long).
    static bool Build(const TCommandDefinition &command, const QJsonObject &values, QByteArray &frame,
                      TCommandRefusals &refusals, const QDateTime &now = QDateTime());
    // The frame of a command whose values a window's controls hold in range already; empty if the
    // model refuses them.
    static QByteArray FrameOf(const QString &command, const QJsonObject &values);
    // Check and Build at once.
    static bool Frame(const TCommandDefinition &command, const QJsonObject &values, TCommandDoor door,
                      QByteArray &frame, TCommandRefusals &refusals, const QDateTime &now = QDateTime());

    // The message options of send and activate.
    static TMessageOptions MessageOptions(const QJsonObject &values);
    // A message's lines, from "lines" or from "blocks" as their block lines.
    static QStringList MessageLines(const QJsonObject &values);

    // The command's request as a JSON schema object, for the OpenAPI description.
    static QJsonObject Schema(const TCommandDefinition &command);

    // The refusal in English words, the field named as name gives it (`--number`, `field
    // "number"`, a form's label); the words are translated where the program has a translator.
    using TNamer = std::function<QString(const TCommandRefusal &refusal, const QString &field)>;
    static QString Text(const TCommandRefusal &refusal, const TNamer &name);
    // One refusal a line.
    static QString Text(const TCommandRefusals &refusals, const TNamer &name);
};
