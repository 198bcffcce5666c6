// SPDX-License-Identifier: MIT
#include "doorfields.h"

#include "clicommand.h"

#include "core/messageencoder.h"
#include "core/messagefile.h"
#include "core/optionwalker.h"
#include "core/signcommands.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <algorithm>
#include <climits>

namespace {

// The operands of a subcommand, as fields named after the words of its usage line. A message
// arrives as its lines (or the JSON blocks of parse) and is read as standard input.
struct TOperand {
    // The key operandOf searches by, equal to the name of the subcommand.
    const char *Command;
    // The JSON key of the operand, used alike by Arguments, Fields and Schema.
    const char *Field;
    bool AfterDashes; // text that may begin with "-"
    bool Number;      // a whole number; otherwise text
    // The default has its maximum below its minimum, which argumentText takes as "no range to
    // check".
    ZarnGlob::TFieldRange Range = {0, -1};
};
// The values of numeric and preset are texts, so leading zeros survive: "007" stays "007", and a
// JSON number is refused. The commands that read a message are not listed here, as readsMessage
// picks them out.
constexpr TOperand operands[] = {
    {"scroll-speed", "speed", false, true, ZarnGlob::ScrollSpeedRange},
    {"flash-rate", "rate", false, true, ZarnGlob::FlashRateRange},
    {"refresh", "micros", false, true, ZarnGlob::RefreshMicrosRange},
    {"numeric", "value", true, false},
    {"preset", "value", true, false},
    {"static", "text", true, false},
};

bool numberKind(TOptionValue kind)
{
    // Baud rates travel as JSON numbers too; values of other kinds, such as a moment, travel as
    // text.
    return kind == TOptionValue::Number || kind == TOptionValue::Baud;
}

bool readsMessage(const QString &command)
{
    // For these commands the content travels as input bytes, and the operand becomes "-".
    return command == u"send" || command == u"schedule";
}

const TOperand *operandOf(const QString &command)
{
    for (const TOperand &o : operands)
        if (command == QLatin1String(o.Command))
            return &o;
    // Null means that the command has no operand field, so callers test the result before using
    // it.
    return nullptr;
}

bool refuse(QString *error, const QString &why)
{
    // The error text is optional. The result is always false, so callers can return it directly.
    if (error)
        *error = why;
    return false;
}

// A fault of one field, told in the door's words and kept with the field and the rule.
bool fieldFault(QString *error, QList<DoorFields::TFieldProblem> *problems, const QString &field, const char *rule,
                const QString &why)
{
    // The list is optional as well. It receives the same words as the error text, together with
    // the name of the field and of the rule it broke.
    if (problems)
        problems->append({field, QLatin1String(rule), why});
    return refuse(error, why);
}

// A JSON value as the text of one argument: a field takes exactly its type, a whole number (in
// its range, where it has one) or a text, and one value only.
bool argumentText(const QString &field, const QJsonValue &value, bool number, ZarnGlob::TFieldRange range,
                  QString &text, QString *error, QList<DoorFields::TFieldProblem> *problems)
{
    if (number && value.isDouble()) {
        const double d = value.toDouble();
        // JSON numbers arrive as doubles, so a whole number is one that survives the trip through
        // qint64: 3.0 passes as 3, while 3.5 falls through to the type fault. Below 1e15 a double
        // still holds each whole number exactly.
        if (d == double(qint64(d)) && d > -1e15 && d < 1e15) {
            // The value is clamped before it is narrowed to int. Otherwise 4294967301 could wrap
            // around to 5 and pass as being in range.
            if (range.Max >= range.Min && !range.Contains(int(std::clamp<double>(d, INT_MIN, INT_MAX))))
                return fieldFault(error, problems, field, "range",
                                  QStringLiteral("field \"%1\" takes a whole number from %2 to %3, not %4")
                                      .arg(field)
                                      .arg(range.Min)
                                      .arg(range.Max)
                                      .arg(qint64(d)));
            text = QString::number(qint64(d));
            return true;
        }
    }
    // No conversion is made between the types: the text "5" for a number field, or the number 5
    // for a text field, ends in the type fault below.
    if (!number && value.isString()) {
        text = value.toString();
        return true;
    }
    return fieldFault(error, problems, field, "type",
                      QStringLiteral("field \"%1\" takes %2")
                          .arg(field, number ? QStringLiteral("a whole number") : QStringLiteral("a text")));
}

} // namespace

namespace DoorFields {

QJsonValue OperandValue(const QString &command, const QString &text)
{
    const TOperand *operand = operandOf(command);
    bool whole = false;
    const qint64 n = text.toLongLong(&whole);
    // Only a text that reads the same when printed back becomes a number: "7" turns into 7, while
    // "007" and "+7" stay texts. Nothing the user typed is lost that way.
    if (operand && operand->Number && whole && QString::number(n) == text)
        return n;
    return text;
}

QString OperandField(const QString &command)
{
    const TOperand *operand = operandOf(command);
    // An empty string means that the command has no operand field.
    return operand ? QLatin1String(operand->Field) : QString();
}

QByteArray MessageBytes(const QStringList &lines)
{
    // The encoding is chosen from the lines themselves, so it has to be set after them and before
    // the encoding step.
    MessageDocument doc;
    doc.lines = lines;
    doc.encoding = MessageFile::EncodingFor(doc);
    return MessageFile::Encode(doc);
}

bool Arguments(const CliCommand &cmd, const QJsonObject &fields, int address, QStringList &args,
               QByteArray &input, QString *error, QList<TFieldProblem> *problems)
{
    // Builds the command line for a request: options first, then "--" where needed, then the
    // operands. For scroll-speed, the field speed = 3 becomes the operand "3", with an address
    // option before it if the command has one and the request names none. args is written only on
    // success, while input may already be filled when a later field fails.
    const QString command = cmd.Name();
    const QStringList route = cmd.RouteOptions();
    const TOperand *operand = operandOf(command);
    // A field becomes an option by putting "--" in front, so only plain lower-case names of at
    // most 41 characters qualify.
    static const QRegularExpression fieldName(QStringLiteral("^[a-z][a-z0-9-]{0,40}$"));
    const TOptionTable table = cmd.Options();
    // Fields arrive in the order of the JSON object, not of the usage line, so options and
    // operands are gathered apart and joined at the end.
    QStringList options, tail, unknown;
    bool message = false;
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        const QString field = it.key();
        const QJsonValue value = it.value();
        // Message fields are caught before the option lookup. For schedule, "blocks" is not caught
        // here and is treated like any other field name.
        if (readsMessage(command) && (field == u"lines" || (command == u"send" && field == u"blocks"))) {
            if (message)
                return refuse(error, QStringLiteral("give either \"lines\" or \"blocks\", not both"));
            message = true;
            if (!value.isArray())
                return refuse(error, QStringLiteral("field \"%1\" takes an array").arg(field));
            QStringList lines;
            for (const QJsonValue &v : value.toArray()) {
                if (field == u"lines" && !v.isString())
                    return refuse(error, QStringLiteral("field \"lines\" takes an array of texts"));
                if (field == u"blocks" && !v.isObject())
                    return refuse(error, QStringLiteral("field \"blocks\" takes an array of objects"));
                // The compact form keeps each object on one line, which matters because the blocks
                // are joined with line breaks for render.
                lines.append(v.isString() ? v.toString()
                                          : QString::fromUtf8(
                                                QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact)));
            }
            if (field == u"lines") {
                input = MessageBytes(lines);
            } else {
                // The blocks become lines as render writes them, with its refusals.
                cli::Capture render;
                render.Input = lines.join(u'\n').toUtf8();
                // render runs inside this process and reads the captured input through "-". Since
                // each block is one line, an error that begins "-:3" can be told as "block 3".
                if (cli::RunCaptured(QStringLiteral("render"), {QStringLiteral("-")}, render) != 0)
                    return refuse(error, QStringLiteral("blocks: ") +
                                             render.Errors.join(u'\n').replace(QStringLiteral("-:"),
                                                                               QStringLiteral("block ")));
                input = render.Out;
            }
            continue;
        }
        if (operand && field == QLatin1String(operand->Field)) {
            // A single value is wrapped in an array so that one loop serves both forms. Only
            // static may take several texts, and for other commands an array is refused even with
            // one element.
            const QJsonArray values = value.isArray() ? value.toArray() : QJsonArray{value};
            if (command != u"static" && value.isArray())
                return fieldFault(error, problems, field, "type",
                                  QStringLiteral("field \"%1\" takes one value").arg(field));
            for (const QJsonValue &v : values) {
                QString text;
                if (!argumentText(field, v, operand->Number, operand->Range, text, error, problems))
                    return false;
                tail.append(text);
            }
            continue;
        }
        const QString option = QStringLiteral("--") + field;
        const auto known =
            std::find_if(table.begin(), table.end(), [&](const TOptionEntry &o) { return o.Name == option; });
        // Route options count as unknown too, so a request cannot set them. Unknown names are
        // gathered rather than refused at once, so that one answer can list several of them.
        if (!fieldName.match(field).hasMatch() || known == table.end() || route.contains(option)) {
            unknown.append(QStringLiteral("unknown field \"%1\"").arg(field));
            if (problems)
                problems->append({field, QStringLiteral("unknown"), unknown.last()});
            continue;
        }
        // Null means "not given" for any option, and so does false for a flag. False for an option
        // with a value goes on to be refused below.
        if (value.isNull() || (value.isBool() && !value.toBool() && known->Value.isEmpty()))
            continue;
        if (known->Value.isEmpty()) {
            if (!value.isBool())
                return fieldFault(error, problems, field, "type",
                                  QStringLiteral("field \"%1\" takes true or false").arg(field));
            options.append(option);
            continue;
        }
        if (value.isBool())
            return fieldFault(error, problems, field, "type",
                              QStringLiteral("field \"%1\" takes %2, not true or false").arg(field, known->Value));
        QString text;
        if (value.isArray())
            return fieldFault(error, problems, field, "type", QStringLiteral("field \"%1\" takes one value").arg(field));
        // The range of the option table is applied here, but only to options of a number kind;
        // others are taken as text.
        if (!argumentText(field, value, numberKind(known->Kind), {known->Min, known->Max}, text, error, problems))
            return false;
        options << option << text;
    }
    if (!unknown.isEmpty())
        return refuse(error, unknown.join(u'\n'));
    if (readsMessage(command)) {
        if (!message)
            return refuse(error, command == u"send"
                                     ? QStringLiteral("no message given: \"lines\" or \"blocks\"")
                                     : QStringLiteral("no scheduling file given: \"lines\""));
        // The message commands get "-" as their operand and find the message itself in input.
        tail.prepend(QStringLiteral("-"));
    }
    // A request that names no address goes to the sign's own. A numeric display's address is
    // a part of its frame that is sent only when asked for, as velmarctl sends it.
    QString target = command == u"config" ? QStringLiteral("--current")
                     : command == u"static" ? QStringLiteral("--start")
                                            : QStringLiteral("--address");
    // The target is also dropped for commands whose table lacks that option, since the walker
    // would meet an option it does not know.
    if (command == u"numeric" ||
        std::none_of(table.begin(), table.end(), [&](const TOptionEntry &o) { return o.Name == target; }))
        target.clear();
    // An address named in the request wins over the default. A negative address means there is no
    // default; 0 is passed on like any other number.
    if (address >= 0 && !target.isEmpty() && !fields.contains(target.mid(2)))
        options << target << QString::number(address);
    args = options;
    // Without the dashes a numeric value such as "-5" would be read as an option.
    if (operand && operand->AfterDashes)
        args.append(QStringLiteral("--"));
    args += tail;
    return true;
}

QJsonObject Fields(const QString &command, const OptionWalker &walker, const QStringList &skip,
                   const QByteArray &input)
{
    // The way back from Arguments: an already walked command line becomes the JSON fields of a
    // request. Options named in skip are left out, and input is used only by the commands that
    // read a message.
    QJsonObject fields;
    for (const TOptionEntry &entry : walker.Table()) {
        if (skip.contains(entry.Name) || !walker.Has(entry.Name))
            continue;
        const QString field = entry.Name.mid(2);
        if (entry.Value.isEmpty()) {
            fields.insert(field, true);
            continue;
        }
        // The last value counts, as it does for velmarctl itself; a number goes as one where it
        // is one, so that the bridge refuses what velmarctl would.
        const QString value = walker.Value(entry.Name);
        bool whole = false;
        const qint64 n = value.toLongLong(&whole);
        // The same round trip as in OperandValue: "5" is sent as the number 5, while "05" stays a
        // text, which Arguments refuses for a number field.
        fields.insert(field, numberKind(entry.Kind) && whole && QString::number(n) == value ? QJsonValue(n)
                                                                                             : QJsonValue(value));
    }
    // A door takes no activate without its number; velmarctl's own is message 1 when none is given.
    if (command == u"activate" && !fields.contains(QStringLiteral("number")))
        fields.insert(QStringLiteral("number"), TMessageOptions().MessageNo);
    const QStringList operands = walker.Operands();
    // A message is always passed on as "lines", decoded from the bytes that were read, never as
    // "blocks".
    if (readsMessage(command)) {
        fields.insert(QStringLiteral("lines"), QJsonArray::fromStringList(MessageFile::Decode(input).lines));
    } else if (const TOperand *operand = operandOf(command); operand && !operands.isEmpty()) {
        // static passes on all its operands as an array, the other commands only their first.
        // Without operands the field is left out.
        fields.insert(QLatin1String(operand->Field), command == u"static" ? QJsonValue(QJsonArray::fromStringList(operands))
                                                                           : OperandValue(command, operands.first()));
    }
    return fields;
}

QJsonObject Schema(const CliCommand &command)
{
    // Describes as a JSON schema the fields Arguments accepts, so the two have to change together.
    // Route options are left out and further properties are forbidden, matching the refusal of
    // unknown fields there. Number ranges are not part of the schema; Arguments checks them.
    const QString name = command.Name();
    const QStringList route = command.RouteOptions();
    const QJsonObject text{{QStringLiteral("type"), QStringLiteral("string")}};
    const QJsonObject whole{{QStringLiteral("type"), QStringLiteral("integer")}};
    QJsonObject properties;
    for (const TOptionEntry &entry : command.Options()) {
        if (route.contains(entry.Name))
            continue;
        // The help texts contain line breaks for the terminal, which become spaces in a
        // description.
        QJsonObject p{{QStringLiteral("description"), QString(entry.Help).replace(u'\n', u' ')}};
        // The order of the tests matters: an empty value name marks a flag whatever its kind, and
        // only then does the kind decide between a number and a text.
        p.insert(QStringLiteral("type"), entry.Value.isEmpty()       ? QStringLiteral("boolean")
                                         : numberKind(entry.Kind) ? QStringLiteral("integer")
                                                                  : QStringLiteral("string"));
        properties.insert(entry.Name.mid(2), p);
    }
    const QJsonObject texts{{QStringLiteral("type"), QStringLiteral("array")}, {QStringLiteral("items"), text}};
    QJsonArray required;
    // send takes either "lines" or "blocks", so neither is listed as required, and Arguments
    // enforces the choice. schedule has only "lines", which is therefore required.
    if (readsMessage(name)) {
        properties.insert(QStringLiteral("lines"), texts);
        if (name == u"send")
            properties.insert(QStringLiteral("blocks"),
                              QJsonObject{{QStringLiteral("type"), QStringLiteral("array")},
                                          {QStringLiteral("items"),
                                           QJsonObject{{QStringLiteral("type"), QStringLiteral("object")}}}});
        else
            required.append(QStringLiteral("lines"));
    } else if (const TOperand *operand = operandOf(name)) {
        // static takes an array of texts, the commands with a number operand an integer, and
        // numeric and preset a string.
        properties.insert(QLatin1String(operand->Field), name == u"static" ? texts : operand->Number ? whole : text);
        required.append(QLatin1String(operand->Field));
    }
    // Fields always supplies this number for activate, so a request built there meets the
    // requirement.
    if (name == u"activate")
        required.append(QStringLiteral("number"));
    QJsonObject schema{{QStringLiteral("type"), QStringLiteral("object")},
                       {QStringLiteral("description"), command.Summary()},
                       {QStringLiteral("additionalProperties"), false},
                       {QStringLiteral("properties"), properties}};
    if (!required.isEmpty())
        schema.insert(QStringLiteral("required"), required);
    return schema;
}

} // namespace DoorFields
