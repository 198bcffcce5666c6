// SPDX-License-Identifier: MIT
#include "commandmodel.h"

#include "blockediting.h"
#include "blockinfo.h"
#include "blockjson.h"
#include "displayframes.h"
#include "localclock.h"
#include "messagefile.h"
#include "optionwalker.h"
#include "precheck.h"
#include "schedule.h"
#include "settings.h"
#include "signcommands.h"
#include "signtext.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace {

// The texts of the class's own functions; the helpers below give the context with each text, so
// that the translations find them.
QString tr(const char *text)
{
    return QCoreApplication::translate("TCommandModel", text);
}

// Builds a field that takes a whole number from min to max. start becomes the Default that Build
// falls back on when the field is not given, value is the placeholder word that Options hands to
// the help, and required is a mask of the doors at which the field must be present.
TCommandField number(const char *name, int min, int max, int start, const char *value, const QString &help,
                     unsigned required = 0)
{
    TCommandField f;
    f.Name = QLatin1String(name);
    f.Kind = TFieldKind::Number;
    f.Min = min;
    f.Max = max;
    f.Default = start;
    f.Value = QLatin1String(value);
    f.Help = help;
    f.Required = required;
    return f;
}

TCommandField flag(const char *name, const QString &help)
{
    TCommandField f;
    f.Name = QLatin1String(name);
    f.Kind = TFieldKind::Flag;
    f.Help = help;
    return f;
}

TCommandField of(TFieldKind kind, const char *name, const char *value, const QString &help,
                 unsigned required = 0)
{
    TCommandField f;
    f.Name = QLatin1String(name);
    f.Kind = kind;
    f.Value = QLatin1String(value);
    f.Help = help;
    f.Required = required;
    return f;
}

// An operand is given on the command line by position, without an option name, and is required at
// every door. Options leaves it out of the table, while FromWalker and Arguments treat it apart
// from the options.
TCommandField operand(TCommandField f)
{
    f.Operand = true;
    f.Required = DoorEvery;
    return f;
}

// The fields that activate and send share. With needNumber the message number must be given at the
// bridge; at the other doors the default of 1 stands in. MessageOptions reads these values by
// name, so a renamed field has to be renamed there too.
QList<TCommandField> messageFields(bool needNumber)
{
    return {
        number("address", 0, 99, 1, "N", QStringLiteral("sign address, 0 to 99 (0 = all signs); default 1")),
        number("number", 0, 99, 1, "N", QStringLiteral("message number, 0 to 99; default 1"),
               needNumber ? DoorBridge : 0),
        number("urgent", 0, 99, 0, "SECONDS",
               QStringLiteral("urgent message with an alarm of 0 to 99 seconds")),
        number("duration", 1, 9999, 1, "SECONDS",
               QStringLiteral("show the message for 1 to 9999 seconds, then")),
        number("next", 0, 99, 0, "N", QStringLiteral("message N (0 to 99); the two go together")),
    };
}

// Builds the one table that everything else here works from: the accepted JSON keys, the command
// line options, the checks, the schema and the help. A new command needs an entry here and a
// branch in Build, and one in Check as well if its fields depend on each other.
QList<TCommandDefinition> makeCommands()
{
    using namespace ZarnGlob;
    using namespace DisplayLimits;
    QList<TCommandDefinition> all;

    // activate: a program must say which message it means; velmarctl's is 1 when none is given.
    all.append({QStringLiteral("activate"), QStringLiteral("show a message that a sign already holds"),
                TCommandTarget::Sign, QStringLiteral("address"), messageFields(true)});

    TCommandDefinition send{
        QStringLiteral("send"),
        QStringLiteral("send a message file to the signs"),
        TCommandTarget::Sign,
        QStringLiteral("address"),
        {flag("strict", QStringLiteral("refuse the message (exit 1) when a line does not parse,\n"
                                       "instead of skipping that line"))}};
    send.Fields += messageFields(false);
    TCommandField lines = of(TFieldKind::Lines, "lines", "LINE", QStringLiteral("the message's block lines"));
    TCommandField blocks = of(TFieldKind::Blocks, "blocks", "BLOCK",
                              QStringLiteral("the message as blocks, as parse writes them"));
    // Blocks can only come through the bridge; the command line takes the same message as lines on
    // standard input. Neither field is marked required, because Check has to see that exactly one
    // of the two was given.
    blocks.Doors = DoorBridge;
    send.Fields << lines << blocks;
    all.append(send);

    // Adds a command made of a required address and one numeric operand. The limits come from the
    // shared ranges, but the help text for the value spells its numbers out, so a changed range
    // needs its text changed as well.
    auto addressValue = [&](const char *name, const char *summary, TFieldRange address, const char *field,
                            const char *word, TFieldRange range, const QString &help) {
        TCommandField value = operand(number(field, range.Min, range.Max, 0, word, help));
        all.append(
            {QLatin1String(name),
             QLatin1String(summary),
             TCommandTarget::Sign,
             QStringLiteral("address"),
             {number("address", address.Min, address.Max, 0, "N",
                     QStringLiteral("sign address, %1 to %2").arg(address.Min).arg(address.Max), DoorEvery),
              value}});
    };
    addressValue("scroll-speed", "set a sign's scroll speed", SignAddressRange, "speed", "SPEED",
                 ScrollSpeedRange, QStringLiteral("0 (fastest) to 3 (slowest); 2 is standard"));
    addressValue("flash-rate", "set a sign's flash rate", SignAddressRange, "rate", "RATE", FlashRateRange,
                 QStringLiteral("0 (slowest) to 2 (fastest); 0 is standard"));
    addressValue("refresh", "set a sign's row refresh time", RefreshAddressRange, "micros", "MICROS",
                 RefreshMicrosRange, QStringLiteral("microseconds, 250 to 5000; 500 is standard"));

    TCommandField baud =
        of(TFieldKind::Baud, "baud", "RATE",
           QStringLiteral("the sign's new baud rate:\n150, 300, 600, 1200, 2400, 4800 or 9600"), DoorEvery);
    // The sign's present address is the address field here, so PutAddress fills in current and
    // never new.
    all.append({QStringLiteral("config"),
                QStringLiteral("change a sign's address, width and baud rate"),
                TCommandTarget::Sign,
                QStringLiteral("current"),
                {number("current", ConfigAddressRange.Min, ConfigAddressRange.Max, 0, "N",
                        QStringLiteral("the sign's address now, 0 to 255"), DoorEvery),
                 flag("two-digit", QStringLiteral("send --current with two digits")),
                 number("new", ConfigAddressRange.Min, ConfigAddressRange.Max, 0, "N",
                        QStringLiteral("the sign's new address, 0 to 255"), DoorEvery),
                 number("width", SignWidthRange.Min, SignWidthRange.Max, 0, "W",
                        QStringLiteral("characters on the sign, 10 to 250"), DoorEvery),
                 baud}});

    // There is no address field, so PutAddress leaves the values of this command alone.
    all.append({QStringLiteral("date"),
                QStringLiteral("set the date of every sign"),
                TCommandTarget::Line,
                {},
                {of(TFieldKind::Date, "at", "DATE",
                    QStringLiteral("the date to send instead of today, as \"YYYY-MM-DD\""))}});

    // The address field name is left empty although there is an address field. Build sends an
    // address only when the values contain one, so PutAddress must not add one on its own: that
    // would change the frame.
    all.append({QStringLiteral("numeric"),
                QStringLiteral("send a value to a simple numeric display"),
                TCommandTarget::Sign,
                {},
                {number("address", 0, MaxNumericAddress, 1, "N",
                        QStringLiteral("send the display's address, 0 to 999, before VALUE;\n"
                                       "without it no address is sent")),
                 flag("three-digit", QStringLiteral("send the address as three digits; otherwise only its\n"
                                                    "last two digits go (150 goes as 50)")),
                 operand(of(TFieldKind::Text, "value", "VALUE",
                            QStringLiteral("up to 40 characters, not checked to be a number")))}});

    all.append({QStringLiteral("preset"),
                QStringLiteral("preset the value of a rate counter"),
                TCommandTarget::Sign,
                QStringLiteral("address"),
                {number("address", 0, MaxTwoDigit, 1, "N",
                        QStringLiteral("address of the rate counter, 0 to 99"), DoorEvery),
                 operand(of(TFieldKind::Text, "value", "VALUE",
                            QStringLiteral("up to 45 characters without the blanks around them")))}});

    all.append(
        {QStringLiteral("rate"),
         QStringLiteral("set the increment time of a rate counter"),
         TCommandTarget::Sign,
         QStringLiteral("address"),
         {number("address", 0, MaxTwoDigit, 1, "N", QStringLiteral("address of the rate counter, 0 to 99"),
                 DoorEvery),
          number("hours", 0, MaxTwoDigit, 0, "H", QStringLiteral("hours of one count, 0 to 99"), DoorEvery),
          number("minutes", 0, MaxTwoDigit, 0, "M", QStringLiteral("minutes of one count, 0 to 99"),
                 DoorEvery),
          number("seconds", 0, MaxTwoDigit, 0, "S", QStringLiteral("seconds of one count, 0 to 99"),
                 DoorEvery),
          number("tenths", 0, MaxOneDigit, 0, "T", QStringLiteral("tenths of a second of one count, 0 to 9"),
                 DoorEvery),
          number("hundredths", 0, MaxOneDigit, 0, "U",
                 QStringLiteral("hundredths of a second of one count, 0 to 9"), DoorEvery)}});

    // Required at the bridge only, since on the command line the lines arrive as standard input
    // and FromArguments puts them into the values.
    TCommandField schedLines =
        of(TFieldKind::Lines, "lines", "LINE", QStringLiteral("the scheduling file's 32 lines"), DoorBridge);
    all.append({QStringLiteral("schedule"),
                QStringLiteral("send a scheduling file's 32 slots to a sign"),
                TCommandTarget::Sign,
                QStringLiteral("address"),
                {number("address", 0, 999999999, 0, "N",
                        QStringLiteral("sign address, any whole number (three digits or more)")),
                 schedLines}});

    TCommandField texts = operand(of(TFieldKind::Texts, "text", "TEXT",
                                     QStringLiteral("one to 24 lines, the first to the display at --start")));
    // For a list field Min and Max bound the number of items, not their values. checkField and
    // Schema both use them that way.
    texts.Min = 1;
    texts.Max = MaxStaticLines;
    all.append(
        {QStringLiteral("static"),
         QStringLiteral("send lines of fixed text to static displays"),
         TCommandTarget::Sign,
         QStringLiteral("start"),
         {number("width", MinWidth, MaxWidth, 20, "N",
                 QStringLiteral("characters on the display, 1 to 99; default 20. No\nTEXT may be longer.")),
          number("start", 0, MaxStaticStart, 1, "N",
                 QStringLiteral("address of the first display, 0 to 99; default 1")),
          flag("no-center", QStringLiteral("send each TEXT as it is, not centred on the display")), texts}});

    all.append({QStringLiteral("time"),
                QStringLiteral("set the clock of every sign"),
                TCommandTarget::Line,
                {},
                {of(TFieldKind::Time, "at", "TIME",
                    QStringLiteral("the time to send instead of now,\nas \"YYYY-MM-DD HH:MM:SS\""))}});

    // Sorting by name makes the order of the appends above irrelevant, and Names() and All() list
    // the commands alphabetically.
    std::sort(all.begin(), all.end(),
              [](const TCommandDefinition &a, const TCommandDefinition &b) { return a.Name < b.Name; });
    return all;
}

// JSON has only one number type, so 5 and 5.0 both count as whole and 5.5 does not. The bound of
// 1e15 stays below 2^53, where a double still holds every whole number exactly, and makes the
// conversions to qint64 that follow well defined.
bool isWhole(const QJsonValue &v)
{
    if (!v.isDouble())
        return false;
    const double d = v.toDouble();
    return std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15;
}

// The value as text, for refusals and for command line arguments. Whole numbers go through qint64
// because QString::number on a double gives six significant digits: 1000000 would become 1e+06,
// which FromWalker does not accept as digits.
QString givenText(const QJsonValue &v)
{
    if (isWhole(v))
        return QString::number(qint64(v.toDouble()));
    if (v.isString())
        return v.toString();
    if (v.isBool())
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    if (v.isDouble())
        return QString::number(v.toDouble());
    // QJsonDocument holds an array or an object at its top level, so the value is wrapped in an
    // array and the two brackets are cut off again. An object thus shows as its own compact JSON.
    return QString::fromUtf8(QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact)).mid(1).chopped(1);
}

// Starts a refusal; callers fill in the place and the reason. Without a given value Given stays a
// null string, which Text tells apart from an empty one. A long value is cut to 40 characters and
// three dots, so that a message never repeats a whole input.
TCommandRefusal refusal(const QString &field, const char *rule, const QString &given = {})
{
    TCommandRefusal r;
    r.Field = field;
    r.Rule = QLatin1String(rule);
    r.Given = given.size() > 40 ? given.left(40) + QStringLiteral("...") : given;
    return r;
}

QString baudList()
{
    return QStringLiteral("150, 300, 600, 1200, 2400, 4800 or 9600");
}

// What a field of its kind takes, as its refusals say it.
QString takes(const TCommandField &f)
{
    switch (f.Kind) {
    case TFieldKind::Number:
        return f.HasRange() ? QCoreApplication::translate("TCommandModel", "a whole number from %1 to %2")
                                  .arg(f.Min)
                                  .arg(f.Max)
                            : QCoreApplication::translate("TCommandModel", "a whole number");
    case TFieldKind::Flag:
        return QCoreApplication::translate("TCommandModel", "true or false");
    case TFieldKind::Texts:
        return f.HasRange()
                   ? QCoreApplication::translate("TCommandModel", "%1 to %2 texts").arg(f.Min).arg(f.Max)
                   : QCoreApplication::translate("TCommandModel", "an array of texts");
    case TFieldKind::Lines:
        return QCoreApplication::translate("TCommandModel", "an array of texts");
    case TFieldKind::Blocks:
        return QCoreApplication::translate("TCommandModel", "an array of objects");
    case TFieldKind::Baud:
        return baudList();
    default:
        return QCoreApplication::translate("TCommandModel", "a text");
    }
}

// For refusals where the message says what the field takes: Reason gets that phrase, such as a
// whole number from 0 to 99, and Text builds the sentence around it.
TCommandRefusal typeRefusal(const TCommandField &f, const char *rule, const QString &given = {})
{
    TCommandRefusal r = refusal(f.Name, rule, given);
    r.Reason = takes(f);
    return r;
}

// The position of a rate in BaudRates, or -1 when it is not one of them. Checks use the -1, and
// Build hands the position to the frame instead of the rate.
int baudIndex(qint64 rate)
{
    const auto it = std::find(ZarnGlob::BaudRates.begin(), ZarnGlob::BaudRates.end(), rate);
    return it != ZarnGlob::BaudRates.end() ? int(it - ZarnGlob::BaudRates.begin()) : -1;
}

// "YYYY-MM-DD" or "YYYY-MM-DD HH:MM:SS" as a moment of the local clock; otherwise the clause after
// the field's name that says what is wrong.
bool readMoment(const QString &text, bool withTime, QDateTime &moment, QString &why)
{
    const QString shown = withTime ? QStringLiteral("YYYY-MM-DD HH:MM:SS") : QStringLiteral("YYYY-MM-DD");
    // The year may carry a sign and have any number of digits, so that -5 or 12345 gets the
    // message about years below instead of the one about the format.
    static const QRegularExpression dated(QStringLiteral("^([+-]?[0-9]+)-([0-9]{2})-([0-9]{2})$"));
    static const QRegularExpression timed(
        QStringLiteral("^([+-]?[0-9]+)-([0-9]{2})-([0-9]{2}) ([0-9]{2}):([0-9]{2}):([0-9]{2})$"));
    const QRegularExpressionMatch m = (withTime ? timed : dated).match(text);
    if (!m.hasMatch()) {
        why = QCoreApplication::translate("TCommandModel", " takes \"%1\", not \"%2\"").arg(shown, text);
        return false;
    }
    // The sign's date has four digits for the year; the calendar has no year 0.
    int year = 0;
    // The year is converted with a range check because its digits are not limited by the pattern.
    // The other parts are two digits each and cannot overflow toInt.
    if (!OptionWalker::WholeNumber(QString(), m.captured(1), 1, 9999, year, nullptr)) {
        why = QCoreApplication::translate("TCommandModel", " takes a year from 1 to 9999, not \"%1\"")
                  .arg(m.captured(1));
        return false;
    }
    // The pattern lets 2023-02-30 through; QDate knows the length of the month and refuses it.
    const QDate date(year, m.captured(2).toInt(), m.captured(3).toInt());
    if (!date.isValid()) {
        why =
            QCoreApplication::translate("TCommandModel", " takes a day of the calendar as \"%1\", not \"%2\"")
                .arg(shown, text);
        return false;
    }
    QTime time(0, 0);
    if (withTime) {
        time = QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
        if (!time.isValid()) {
            why = QCoreApplication::translate("TCommandModel", " takes a time of day as \"%1\", not \"%2\"")
                      .arg(shown, text);
            return false;
        }
    }
    const QDateTime local(date, time);
    // Where the clocks jump from 02:00 to 03:00, 02:30 does not exist that day. QDateTime then is
    // either invalid or has moved to another time, so both are tested. A date alone is not held to
    // this, as its midnight is only a filler.
    if (withTime && (!local.isValid() || local.time() != time)) {
        why = QCoreApplication::translate(
                  "TCommandModel",
                  ": %1 does not exist on the local clock; the clocks skip it on that day (daylight saving "
                  "time)")
                  .arg(text);
        return false;
    }
    // moment is written only on success; Build relies on that to keep the current time as its
    // starting value.
    moment = local;
    return true;
}

// A missing or fractional value gives the fallback. The conversion expects a number that fits an
// int, which is why ranges are tested on the double in checkField before anything is built.
int intOf(const QJsonObject &values, const QString &name, int fallback)
{
    const QJsonValue v = values.value(name);
    return isWhole(v) ? int(v.toDouble()) : fallback;
}

// Whether a field was given in the sense of the rules between fields. Null and false mean not
// given, but zero counts as given: next 0 names message 0 and so completes a duration.
bool has(const QJsonObject &values, const QString &name)
{
    const QJsonValue v = values.value(name);
    return !v.isUndefined() && !v.isNull() && !(v.isBool() && !v.toBool());
}

// A single string counts as a list of one, so the text of a static command may be given either
// way. Anything that is neither a string nor an array gives an empty list, and an item that is not
// a string gives an empty text, so the types should be checked first.
QStringList textsOf(const QJsonValue &v)
{
    QStringList out;
    if (v.isString())
        out.append(v.toString());
    for (const QJsonValue &item : v.toArray())
        out.append(item.toString());
    return out;
}

// A text no display may get: the first character that is not printable or is a code of its frame.
void checkDisplayText(const QString &field, int item, const QString &text, TCommandRefusals &refusals)
{
    const TTextFault fault = FindTextFault(text);
    if (!fault.Found())
        return;
    TCommandRefusal r = refusal(field, "character");
    r.Item = item;
    r.Column = int(ColumnOf(text, fault.Index));
    r.Reason = TextFaultReason(fault);
    refusals.append(r);
}

// Refuses a length above limit; a length equal to it passes. Item is 0 when the field is a single
// value, and reason becomes the second half of the sentence in Text.
void checkLength(const QString &field, int item, qsizetype length, int limit, const QString &reason,
                 TCommandRefusals &refusals)
{
    if (length <= limit)
        return;
    TCommandRefusal r = refusal(field, "length", QString::number(length));
    r.Item = item;
    r.Limit = limit;
    r.Reason = reason;
    refusals.append(r);
}

// Every line of a message a program sent must parse, and its text may hold no character a sign
// may not be sent: one refusal a line at fault.
void checkMessageLines(const QString &field, const QStringList &lines, TCommandRefusals &refusals)
{
    const TPreCheckResult check = PreCheckLines(lines);
    // Keyed by row, so the refusals come out in line order. A row that is in both lists keeps the
    // character refusal, because the second loop replaces what the first one put there.
    QMap<int, TCommandRefusal> byRow;
    for (int row : check.errorRows) {
        const QString &line = lines[row];
        TCommandRefusal r = refusal(field, "block");
        // Rows count from 0, the lines shown to people from 1.
        r.Line = row + 1;
        // Length is looked at first, since a line cut at the window usually fails only for that
        // reason. With neither cause known Reason stays empty, and Text says just that the line
        // does not parse.
        if (line.size() > BlockLineWindow)
            r.Reason = QCoreApplication::translate("TCommandModel",
                                                   "it has %1 characters; a block line is read up to %2")
                           .arg(line.size())
                           .arg(BlockLineWindow);
        else if (line.startsWith(QLatin1String("ERROR ")))
            r.Reason = QCoreApplication::translate("TCommandModel", "it is marked ERROR");
        byRow.insert(row, r);
    }
    for (const TTextFaultRow &f : check.faultRows) {
        TCommandRefusal r = refusal(field, "character");
        r.Line = f.Row + 1;
        r.Column = int(f.Column);
        r.Reason = f.Reason;
        byRow.insert(f.Row, r);
    }
    for (const TCommandRefusal &r : std::as_const(byRow))
        refusals.append(r);
}

// A message's blocks as lines; false with a refusal per block that has no line that reads back
// the same.
bool blockLines(const QString &field, const QJsonArray &blocks, QStringList *lines,
                TCommandRefusals *refusals)
{
    // Runs in two ways. checkField passes refusals and no lines, to report the blocks at fault;
    // MessageLines passes lines and no refusals, and blocks at fault are then left out. The items
    // are expected to be objects.
    bool ok = true;
    for (qsizetype i = 0; i < blocks.size(); ++i) {
        const QString json =
            QString::fromUtf8(QJsonDocument(blocks[i].toObject()).toJson(QJsonDocument::Compact));
        TBlockInfo block;
        QString why;
        // Read fills why itself when it fails, so this branch has nothing left to do. The kind is
        // tested before BlockLineError so that the marks for invalid and error blocks, -1 and -2,
        // get a message of their own.
        if (!BlockJson::Read(json, block, &why))
            ;
        else if (block.Kind < btScroll || block.Kind > btComment)
            why = QCoreApplication::translate("TCommandModel", "kind %1 has no block line; it must be 0 to 8")
                      .arg(block.Kind);
        else
            why = BlockLineError(block);
        // An empty reason means that the block is accepted; it is the one sign of success shared
        // by the three branches above.
        if (!why.isEmpty()) {
            ok = false;
            if (refusals) {
                TCommandRefusal r = refusal(field, "block");
                r.Item = int(i + 1);
                r.Reason = why;
                refusals->append(r);
            }
            continue;
        }
        if (lines) {
            // Rendering goes through the program-wide block, so building lines overwrites whatever
            // CurrentBlock held. A plain check, with lines null, leaves it untouched.
            ZarnGlob::CurrentBlock = block;
            lines->append(ZarnGlob::RenderBlockLine());
        }
    }
    return ok;
}

// A line is kept as a line of a file: a break inside it would make two, and a zero would end the
// file there.
void checkStoredLines(const QString &field, const QJsonArray &items, TCommandRefusals &refusals)
{
    // Reports only the first such character of a line. Other unprintable characters pass here; for
    // a message from the bridge, checkMessageLines looks for those.
    for (qsizetype i = 0; i < items.size(); ++i) {
        const QString line = items[i].toString();
        const qsizetype at = std::distance(line.begin(), std::find_if(line.begin(), line.end(), [](QChar c) {
                                               return c == u'\r' || c == u'\n' || c.unicode() == 0;
                                           }));
        if (at == line.size())
            continue;
        TTextFault fault;
        fault.Index = at;
        fault.Character = line[at].unicode();
        TCommandRefusal r = refusal(field, "character");
        r.Line = int(i + 1);
        r.Column = int(ColumnOf(line, at));
        r.Reason = TextFaultReason(fault);
        refusals.append(r);
    }
}

// The 32 slots of a scheduling file's lines; false with the file's own words for what is wrong.
bool readSchedule(const QJsonObject &values, TScheduleTable &table, TCommandRefusals &refusals)
{
    // The table is emptied first, so a slot that parsing does not reach is not left with an old
    // value.
    Schedule::EmptyAll(table);
    QString why;
    if (Schedule::Parse(textsOf(values.value(QStringLiteral("lines"))), QStringLiteral("lines"), table, &why))
        return true;
    TCommandRefusal r = refusal(QStringLiteral("lines"), "format");
    r.Reason = why;
    refusals.append(r);
    return false;
}

// One field's value against its kind and range.
void checkField(const TCommandField &f, const QJsonValue &v, TCommandRefusals &refusals)
{
    // An array for a field that takes one value gets its own wording, one value, instead of the
    // description of the field's type.
    const bool list =
        f.Kind == TFieldKind::Texts || f.Kind == TFieldKind::Lines || f.Kind == TFieldKind::Blocks;
    if (!list && v.isArray()) {
        TCommandRefusal r = refusal(f.Name, "type");
        r.Reason = QCoreApplication::translate("TCommandModel", "one value");
        refusals.append(r);
        return;
    }
    switch (f.Kind) {
    case TFieldKind::Number:
        // The range is compared as double, before any conversion to int, so a number such as 1e12
        // is refused instead of being cut to some other value.
        if (!isWhole(v))
            refusals.append(typeRefusal(f, "type", v.isArray() || v.isObject() ? QString() : givenText(v)));
        else if (f.HasRange() && (v.toDouble() < f.Min || v.toDouble() > f.Max))
            refusals.append(typeRefusal(f, "range", givenText(v)));
        break;
    case TFieldKind::Flag:
        if (!v.isBool())
            refusals.append(typeRefusal(f, "type"));
        break;
    case TFieldKind::Text:
        if (!v.isString())
            refusals.append(typeRefusal(f, "type"));
        break;
    case TFieldKind::Texts:
    case TFieldKind::Lines: {
        // A lone string is accepted as a list of one, as textsOf reads it. Lines have no such
        // short form and must be an array.
        if (f.Kind == TFieldKind::Texts && v.isString())
            break;
        const QJsonArray items = v.toArray();
        // Type comes first, then the count, then the contents, and a failure ends the chain.
        // checkStoredLines can therefore rely on having nothing but strings.
        if (!v.isArray() ||
            std::any_of(items.begin(), items.end(), [](const QJsonValue &i) { return !i.isString(); }))
            refusals.append(typeRefusal(f, "type"));
        else if (f.HasRange() && (items.size() < f.Min || items.size() > f.Max))
            refusals.append(typeRefusal(f, "count", QString::number(items.size())));
        else if (f.Kind == TFieldKind::Lines)
            checkStoredLines(f.Name, items, refusals);
        break;
    }
    case TFieldKind::Blocks: {
        const QJsonArray items = v.toArray();
        if (!v.isArray() ||
            std::any_of(items.begin(), items.end(), [](const QJsonValue &i) { return !i.isObject(); }))
            refusals.append(typeRefusal(f, "type"));
        else
            blockLines(f.Name, items, nullptr, &refusals);
        break;
    }
    case TFieldKind::Baud:
        // isWhole has to come first: it makes the conversion to qint64 valid. A rate of 9600
        // passes and 9601 is refused with the list of rates.
        if (!isWhole(v) || baudIndex(qint64(v.toDouble())) < 0)
            refusals.append(refusal(f.Name, "choice", givenText(v)));
        break;
    case TFieldKind::Time:
    case TFieldKind::Date: {
        // The moment is read only to find out whether it is valid. Build reads the text again when
        // it needs the value.
        QDateTime moment;
        QString why;
        if (!v.isString()) {
            refusals.append(typeRefusal(f, "type"));
        } else if (!readMoment(v.toString(), f.Kind == TFieldKind::Time, moment, why)) {
            TCommandRefusal r = refusal(f.Name, "format", v.toString());
            r.Reason = why;
            refusals.append(r);
        }
        break;
    }
    }
}

} // namespace

const TCommandField *TCommandDefinition::Field(const QString &name) const
{
    for (const TCommandField &f : Fields)
        if (f.Name == name)
            return &f;
    return nullptr;
}

const TCommandField *TCommandDefinition::Operand() const
{
    for (const TCommandField &f : Fields)
        if (f.Operand)
            return &f;
    return nullptr;
}

// Built on first use and kept until the program ends, so the pointers that Find, Field and Operand
// return into it stay valid and may be held.
const QList<TCommandDefinition> &TCommandModel::All()
{
    static const QList<TCommandDefinition> all = makeCommands();
    return all;
}

const TCommandDefinition *TCommandModel::Find(const QString &name)
{
    for (const TCommandDefinition &c : All())
        if (c.Name == name)
            return &c;
    return nullptr;
}

QStringList TCommandModel::Names()
{
    QStringList names;
    for (const TCommandDefinition &c : All())
        names.append(c.Name);
    return names;
}

// Turns a JSON object into checked values for one door. All faults are collected instead of
// stopping at the first, and values is written only when there is none. Rules between fields and
// missing fields are left to Check.
bool TCommandModel::FromJson(const TCommandDefinition &command, const QJsonObject &json, TCommandDoor door,
                             QJsonObject &values, TCommandRefusals &refusals)
{
    // The caller's list may already hold refusals, so success is judged by whether this call added
    // one.
    const qsizetype before = refusals.size();
    QJsonObject out;
    for (auto it = json.begin(); it != json.end(); ++it) {
        const TCommandField *f = command.Field(it.key());
        // A field that exists but is not open at this door is reported as unknown, just like a
        // misspelt name. The key comes from the request, so at most 64 characters of it are
        // repeated.
        if (!f || !(f->Doors & door)) {
            refusals.append(refusal(it.key().left(64), "unknown"));
            continue;
        }
        // A flag left false and a null are fields not given.
        if (it.value().isNull() ||
            (f->Kind == TFieldKind::Flag && it.value().isBool() && !it.value().toBool()))
            continue;
        checkField(*f, it.value(), refusals);
        out.insert(f->Name, it.value());
    }
    if (refusals.size() != before)
        return false;
    values = out;
    return true;
}

// The option table of a command for OptionWalker. Each entry has the field's name with two dashes
// in front, and a flag has no value word. Operands are missing because they have no option name.
TOptionTable TCommandModel::Options(const TCommandDefinition &command)
{
    TOptionTable table;
    for (const TCommandField &f : command.Fields) {
        // A message's lines come from a file or standard input, never from an option.
        if (f.Operand || !(f.Doors & DoorCli) || f.Kind == TFieldKind::Lines || f.Kind == TFieldKind::Blocks)
            continue;
        TOptionEntry e{QStringLiteral("--") + f.Name, f.Kind == TFieldKind::Flag ? QString() : f.Value,
                       f.Help};
        switch (f.Kind) {
        case TFieldKind::Number:
            // The range goes along with the option so that the walker knows it; checkField still
            // tests the value on the path through Check.
            e.Kind = TOptionValue::Number;
            e.Min = f.Min;
            e.Max = f.Max;
            break;
        case TFieldKind::Baud:
            e.Kind = TOptionValue::Baud;
            break;
        case TFieldKind::Time:
        case TFieldKind::Date:
            e.Kind = TOptionValue::Moment;
            break;
        case TFieldKind::Flag:
            break;
        default:
            e.Kind = TOptionValue::Text;
        }
        table.append(e);
    }
    return table;
}

// Reads the walker's result into the same kind of values that FromJson gives, so that both doors
// share Check and Build. Like FromJson it collects the faults and writes values only when there is
// none.
bool TCommandModel::FromWalker(const TCommandDefinition &command, const OptionWalker &walker,
                               QJsonObject &values, TCommandRefusals &refusals)
{
    const qsizetype before = refusals.size();
    // At most 12 digits, so toLongLong cannot overflow. A value such as 1000 for a field up to 99
    // passes here as a number and is left to the range test in checkField.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,12}$"));
    auto read = [&](const TCommandField &f, const QString &given) -> QJsonValue {
        // A null string is turned into an empty one, because a null Given makes Text leave out the
        // part that shows what was given.
        const QString text = given.isNull() ? QStringLiteral("") : given;
        if (f.Kind != TFieldKind::Number && f.Kind != TFieldKind::Baud)
            return text;
        // Decimal digits only: a sign or another script's digits mean something else to a script.
        if (digits.match(text).hasMatch())
            return qint64(text.toLongLong());
        refusals.append(f.Kind == TFieldKind::Baud ? refusal(f.Name, "choice", text)
                                                   : typeRefusal(f, "type", text));
        // Null tells the callers below that a refusal has been added and there is nothing to
        // insert.
        return QJsonValue();
    };
    QJsonObject out;
    for (const TCommandField &f : command.Fields) {
        if (f.Operand) {
            const QStringList &operands = walker.Operands();
            if (operands.isEmpty())
                continue;
            // Only a list of texts takes all the operands. For any other field a second operand is
            // an error: two speeds, 2 and 3, are refused with both of them shown.
            if (f.Kind == TFieldKind::Texts) {
                out.insert(f.Name, QJsonArray::fromStringList(operands));
                continue;
            }
            if (operands.size() > 1) {
                TCommandRefusal r = refusal(f.Name, "count", operands.join(u' '));
                r.Reason = tr("one value");
                refusals.append(r);
                continue;
            }
            if (const QJsonValue v = read(f, operands.first()); !v.isNull())
                out.insert(f.Name, v);
            continue;
        }
        const QString option = QStringLiteral("--") + f.Name;
        if (!(f.Doors & DoorCli) || !walker.Has(option))
            continue;
        if (f.Kind == TFieldKind::Flag) {
            out.insert(f.Name, true);
            continue;
        }
        // The last value counts.
        if (const QJsonValue v = read(f, walker.Value(option)); !v.isNull())
            out.insert(f.Name, v);
    }
    if (refusals.size() != before)
        return false;
    values = out;
    return true;
}

// The reverse of FromArguments: turns values into the arguments and standard input that say the
// same. An address of 3 and a preset value of -5 become --address, 3, -- and -5. The caller's
// input is cleared first and stays empty when the command has no lines or blocks.
QStringList TCommandModel::Arguments(const TCommandDefinition &command, const QJsonObject &values,
                                     QByteArray &input)
{
    QStringList args, operands;
    bool dashes = false;
    input.clear();
    for (const TCommandField &f : command.Fields) {
        const QJsonValue v = values.value(f.Name);
        if (v.isUndefined() || v.isNull())
            continue;
        if (f.Kind == TFieldKind::Lines || f.Kind == TFieldKind::Blocks) {
            // Lines and blocks both travel as an encoded message file on standard input, and the
            // single dash takes the place of the file name. The encoding is chosen from the
            // document before the file is written.
            MessageDocument doc;
            doc.lines = f.Kind == TFieldKind::Lines ? textsOf(v) : MessageLines(values);
            doc.encoding = MessageFile::EncodingFor(doc);
            input = MessageFile::Encode(doc);
            operands.prepend(QStringLiteral("-"));
            continue;
        }
        if (f.Operand) {
            // Free text may begin with a dash, so it is set off by a double dash. Numeric operands
            // pass checks that leave no room for one and go without it.
            dashes = f.Kind == TFieldKind::Text || f.Kind == TFieldKind::Texts;
            operands += v.isArray() || f.Kind == TFieldKind::Texts ? textsOf(v) : QStringList{givenText(v)};
            continue;
        }
        if (f.Kind == TFieldKind::Flag) {
            // A flag has no value, so a false one can only be expressed by leaving the option out.
            if (v.toBool())
                args.append(QStringLiteral("--") + f.Name);
            continue;
        }
        args << QStringLiteral("--") + f.Name << givenText(v);
    }
    if (dashes)
        args.append(QStringLiteral("--"));
    // The options go first, then the double dash if there is one, then the operands; a value after
    // the double dash is no longer read as an option.
    return args + operands;
}

bool TCommandModel::FromArguments(const TCommandDefinition &command, const QStringList &args,
                                  const QByteArray &input, QJsonObject &values, TCommandRefusals &refusals)
{
    // Takes arguments as Arguments writes them. Three steps follow: the walker splits options from
    // operands, FromWalker converts them, and the lines are added from input. A failure in the
    // first two returns before values is touched.
    OptionWalker walker(Options(command));
    QString error;
    if (!walker.Walk(args, &error)) {
        TCommandRefusal r = refusal({}, "frame");
        r.Reason = error;
        refusals.append(r);
        return false;
    }
    // A message or scheduling file comes as standard input, named "-".
    QStringList operands = walker.Operands();
    // The dash means standard input only for a command that has a lines field. For a numeric
    // display it is simply the text to show. Since lines is not an operand, FromWalker takes no
    // notice of the dash.
    const bool message = !operands.isEmpty() && operands.first() == u"-" &&
                         (command.Field(QStringLiteral("lines")) != nullptr);
    QJsonObject out;
    if (!FromWalker(command, walker, out, refusals))
        return false;
    if (message)
        out.insert(QStringLiteral("lines"), QJsonArray::fromStringList(MessageFile::Decode(input).lines));
    values = out;
    return true;
}

// Fills in a default address, such as that of the chosen sign. An address already among the values
// wins, a negative one means there is none to offer, and a command without an address field is
// left as it is.
void TCommandModel::PutAddress(const TCommandDefinition &command, QJsonObject &values, int address)
{
    if (!command.AddressField.isEmpty() && address >= 0 && !values.contains(command.AddressField))
        values.insert(command.AddressField, address);
}

// The full check of a command's values at one door: each field by itself, then the required ones,
// then the rules between fields. It changes nothing but refusals and may be called with a list
// that already has entries.
bool TCommandModel::Check(const TCommandDefinition &command, const QJsonObject &values, TCommandDoor door,
                          TCommandRefusals &refusals)
{
    const qsizetype before = refusals.size();
    for (auto it = values.begin(); it != values.end(); ++it) {
        const TCommandField *f = command.Field(it.key());
        if (!f || !(f->Doors & door))
            refusals.append(refusal(it.key().left(64), "unknown"));
        else if (!it.value().isNull())
            checkField(*f, it.value(), refusals);
    }
    // A field can be required only where it is also open, so blocks or lines that a door does not
    // know are never demanded there.
    for (const TCommandField &f : command.Fields)
        if ((f.Required & door) && (f.Doors & door) && !values.contains(f.Name))
            refusals.append(refusal(f.Name, "required"));
    // The rules below read fields by their expected type, so they run only when every single field
    // is in order.
    if (refusals.size() != before)
        return false;

    const QString &name = command.Name;
    if (name == u"activate" || name == u"send") {
        // One of the pair without the other is refused, whichever it is. The refusal names the
        // field that was given and puts the missing one in Other.
        if (has(values, QStringLiteral("duration")) != has(values, QStringLiteral("next"))) {
            TCommandRefusal r = refusal(has(values, QStringLiteral("duration")) ? QStringLiteral("duration")
                                                                                : QStringLiteral("next"),
                                        "together");
            r.Other = r.Field == u"duration" ? QStringLiteral("next") : QStringLiteral("duration");
            refusals.append(r);
        }
        // Only the bridge has the message among its values at this point and must send one that
        // parses completely. At other doors the lines are not examined here.
        if (name == u"send" && door == DoorBridge) {
            const bool lines = values.contains(QStringLiteral("lines"));
            const bool blocks = values.contains(QStringLiteral("blocks"));
            if (lines && blocks) {
                TCommandRefusal r = refusal(QStringLiteral("lines"), "either");
                r.Other = QStringLiteral("blocks");
                refusals.append(r);
            } else if (!lines && !blocks) {
                TCommandRefusal r = refusal(QStringLiteral("lines"), "required");
                r.Other = QStringLiteral("blocks");
                refusals.append(r);
            } else {
                // Blocks have been turned into lines by now, so both forms pass the same test, and
                // faults are reported under lines with the line number.
                checkMessageLines(QStringLiteral("lines"), MessageLines(values), refusals);
            }
        }
    } else if (name == u"static") {
        const QStringList texts = textsOf(values.value(QStringLiteral("text")));
        // The width may have been left out; the limit is then the field's default of 20, the same
        // value that Build will use.
        const int width =
            intOf(values, QStringLiteral("width"), command.Field(QStringLiteral("width"))->Default);
        if (texts.isEmpty() || texts.size() > DisplayLimits::MaxStaticLines)
            refusals.append(
                typeRefusal(*command.Field(QStringLiteral("text")), "count", QString::number(texts.size())));
        for (qsizetype k = 0; k < texts.size(); ++k) {
            const qsizetype at = refusals.size();
            // A line break gets a refusal of its own, with advice in its text, and the other tests
            // are skipped for that item.
            if (texts[k].contains(u'\n') || texts[k].contains(u'\r')) {
                TCommandRefusal r = refusal(QStringLiteral("text"), "break");
                r.Item = int(k + 1);
                refusals.append(r);
                continue;
            }
            checkDisplayText(QStringLiteral("text"), int(k + 1), texts[k], refusals);
            // The length is tested only when the characters are in order, so an item yields one
            // refusal. A text of 25 characters on a display of 20 is refused with both numbers and
            // the name of the width field.
            if (refusals.size() == at && texts[k].size() > width) {
                TCommandRefusal r =
                    refusal(QStringLiteral("text"), "length", QString::number(texts[k].size()));
                r.Item = int(k + 1);
                r.Limit = width;
                r.Other = QStringLiteral("width");
                refusals.append(r);
            }
        }
    } else if (name == u"numeric") {
        // The flag only says how the address is written, so without an address it would have no
        // effect and is refused.
        if (has(values, QStringLiteral("three-digit")) && !values.contains(QStringLiteral("address"))) {
            TCommandRefusal r = refusal(QStringLiteral("three-digit"), "with");
            r.Other = QStringLiteral("address");
            refusals.append(r);
        }
        const QString value = values.value(QStringLiteral("value")).toString();
        const qsizetype at = refusals.size();
        checkDisplayText(QStringLiteral("value"), 0, value, refusals);
        if (refusals.size() == at)
            checkLength(QStringLiteral("value"), 0, value.size(), DisplayLimits::MaxNumericValue,
                        tr("a numeric display takes 0 to %1").arg(DisplayLimits::MaxNumericValue), refusals);
    } else if (name == u"preset") {
        // Blanks and control characters around the value are dropped as the dialog drops them;
        // one inside it would end the record early. A longer value is refused, not cut: a
        // program means all of it.
        const QString value = TrimBlanks(values.value(QStringLiteral("value")).toString());
        const qsizetype at = refusals.size();
        checkDisplayText(QStringLiteral("value"), 0, value, refusals);
        if (refusals.size() == at)
            checkLength(
                QStringLiteral("value"), 0, value.size(), DisplayLimits::MaxPreset,
                tr("a preset takes 0 to %1 without its surrounding blanks").arg(DisplayLimits::MaxPreset),
                refusals);
    } else if (name == u"schedule" && door == DoorBridge) {
        TScheduleTable table{};
        readSchedule(values, table, refusals);
    }
    return refusals.size() == before;
}

// Fields that were not given keep the defaults of TMessageOptions, not those of the command table.
// An urgent value of 0 still makes the message urgent, with an alarm of no seconds, so it is the
// presence of the key that counts.
TMessageOptions TCommandModel::MessageOptions(const QJsonObject &values)
{
    // One pass over what was given: a request names few of the fields, and every job asks.
    TMessageOptions o;
    for (auto it = values.begin(); it != values.end(); ++it) {
        const QString key = it.key();
        // Passes over null, flags and texts, among them strict, lines and blocks, which are no
        // options of the message.
        if (!isWhole(it.value()))
            continue;
        const int v = int(it.value().toDouble());
        if (key == u"address") {
            o.Address = v;
        } else if (key == u"number") {
            o.MessageNo = v;
        } else if (key == u"urgent") {
            o.Urgent = true;
            o.UrgentSeconds = v;
        } else if (key == u"duration") {
            o.HasDuration = true;
            o.DurationSeconds = v;
        } else if (key == u"next") {
            o.NextMessage = v;
        }
    }
    return o;
}

// Blocks win when both are present; Check refuses that case at the bridge. Rendering blocks
// overwrites ZarnGlob::CurrentBlock, and a block that has no line is left out without a word, so
// the blocks should have been checked before.
QStringList TCommandModel::MessageLines(const QJsonObject &values)
{
    if (values.contains(QStringLiteral("blocks"))) {
        QStringList lines;
        blockLines(QStringLiteral("blocks"), values.value(QStringLiteral("blocks")).toArray(), &lines,
                   nullptr);
        return lines;
    }
    return textsOf(values.value(QStringLiteral("lines")));
}

// Makes the frame for values that Check has passed. It repeats hardly any of the checks, and a
// missing number silently becomes the field's default. What can still fail here is encoding a
// message, reading a moment or parsing a schedule.
bool TCommandModel::Build(const TCommandDefinition &command, const QJsonObject &values, QByteArray &frame,
                          TCommandRefusals &refusals, const QDateTime &now)
{
    using namespace ZarnGlob;
    const QString &name = command.Name;
    // The fallback comes from the command table, so a default is written down in one place for the
    // help, the schema and the frame.
    auto n = [&](const char *field) {
        const TCommandField *f = command.Field(QLatin1String(field));
        return intOf(values, QLatin1String(field), f ? f->Default : 0);
    };
    auto flagged = [&](const char *field) { return has(values, QLatin1String(field)); };
    auto text = [&](const char *field) { return values.value(QLatin1String(field)).toString(); };
    // Shared by activate and send. The encoder's refusal is translated into one of this class: a
    // bad character keeps its line and column, a message without blocks becomes the rule empty,
    // and anything else carries the encoder's own message without a field.
    auto encoded = [&](const QStringList &lines, int capacity, bool needBlock) {
        TEncodeRefusal why;
        if (EncodeMessage(frame, lines, MessageOptions(values), capacity, why, needBlock))
            return true;
        TCommandRefusal r = refusal(QStringLiteral("lines"), "frame");
        if (why.What == TEncodeRefusal::Kind::Text) {
            r.Rule = QStringLiteral("character");
            r.Line = why.Line;
            r.Column = int(why.Column);
            r.Reason = why.Reason;
        } else if (why.What == TEncodeRefusal::Kind::NoBlock) {
            r.Rule = QStringLiteral("empty");
        } else {
            r.Field.clear();
            r.Reason = why.Message;
        }
        refusals.append(r);
        return false;
    };
    // activate sends the options of a message and no lines, so it must not insist on a block. It
    // also has a buffer limit of its own.
    if (name == u"activate")
        return encoded({}, ActivateBufferSize, false);
    if (name == u"send")
        return encoded(MessageLines(values), MessageBufferSize, true);
    if (name == u"scroll-speed")
        frame = ScrollSpeedFrame(n("address"), n("speed"));
    else if (name == u"flash-rate")
        frame = FlashRateFrame(n("address"), n("rate"));
    else if (name == u"refresh")
        frame = RefreshFrame(n("address"), n("micros"));
    else if (name == u"config") {
        TSignConfiguration c;
        c.TwoDigitCurrent = flagged("two-digit");
        c.CurrentAddress = n("current");
        c.NewAddress = n("new");
        c.Width = n("width");
        // The configuration holds the position in the rate table, not the rate. checkField has
        // made sure that the rate is in the table.
        c.BaudIndex = baudIndex(n("baud"));
        frame = ConfigurationFrame(c);
    } else if (name == u"time" || name == u"date") {
        // Only the clock's frames read the clock, which costs a look at the time zone.
        QDateTime at = now.isValid() ? now : LocalClock::Now();
        QString why;
        if (values.contains(QStringLiteral("at")) && !readMoment(text("at"), name == u"time", at, why)) {
            TCommandRefusal r = refusal(QStringLiteral("at"), "format", text("at"));
            r.Reason = why;
            refusals.append(r);
            return false;
        }
        frame = name == u"time" ? SetTimeFrame(at.time()) : SetDateFrame(at.date());
    } else if (name == u"numeric") {
        // Whether an address is sent depends on the key being there and not on its value, so
        // address 0 is sent too. The number passed along when the key is missing is only the
        // default.
        frame = NumericFrame(text("value"), values.contains(QStringLiteral("address")), n("address"),
                             flagged("three-digit"));
    } else if (name == u"preset") {
        frame = PresetFrame(n("address"), text("value"));
    } else if (name == u"rate") {
        TRateIncrement r;
        r.Address = n("address");
        r.Hours = n("hours");
        r.Minutes = n("minutes");
        r.Seconds = n("seconds");
        r.Tenths = n("tenths");
        r.Hundredths = n("hundredths");
        frame = RateIncrementFrame(r);
    } else if (name == u"schedule") {
        TScheduleTable table{};
        if (!readSchedule(values, table, refusals))
            return false;
        frame = Schedule::Frame(table, n("address"));
    } else if (name == u"static") {
        // The flag is stored as a negative, no-center, so leaving it out means that the texts are
        // centred.
        frame = StaticFrame(textsOf(values.value(QStringLiteral("text"))), n("start"), n("width"),
                            !flagged("no-center"));
    } else {
        // Reached when a command is in the table but has no branch above. Field stays empty, which
        // makes Text say that no command has this name.
        TCommandRefusal r = refusal({}, "unknown");
        r.Given = name;
        refusals.append(r);
        return false;
    }
    return true;
}

// A shortcut for callers that know their values to be right: it skips Check and drops the
// refusals. An unknown command and a refusal both come back as an empty array, so the cause cannot
// be told from the result.
QByteArray TCommandModel::FrameOf(const QString &command, const QJsonObject &values)
{
    const TCommandDefinition *definition = Find(command);
    QByteArray frame;
    TCommandRefusals refusals;
    if (!definition || !Build(*definition, values, frame, refusals))
        return {};
    return frame;
}

bool TCommandModel::Frame(const TCommandDefinition &command, const QJsonObject &values, TCommandDoor door,
                          QByteArray &frame, TCommandRefusals &refusals, const QDateTime &now)
{
    // Build runs only when Check has passed, which is what its missing tests rely on.
    return Check(command, values, door, refusals) && Build(command, values, frame, refusals, now);
}

// Describes as a JSON schema what FromJson accepts at the bridge. It is derived from the same
// fields, so a change in the table shows up here, but a new kind of field needs a case here as
// well as in checkField.
QJsonObject TCommandModel::Schema(const TCommandDefinition &command)
{
    auto typed = [](const char *type) { return QJsonObject{{QStringLiteral("type"), QLatin1String(type)}}; };
    QJsonObject properties;
    QJsonArray required;
    for (const TCommandField &f : command.Fields) {
        if (!(f.Doors & DoorBridge))
            continue;
        // For a kind without a case p would hold nothing but the description, and the schema would
        // then allow any value.
        QJsonObject p;
        switch (f.Kind) {
        case TFieldKind::Number:
            p = typed("integer");
            if (f.HasRange()) {
                p.insert(QStringLiteral("minimum"), f.Min);
                p.insert(QStringLiteral("maximum"), f.Max);
            }
            // What a field not given comes to; an address not given is the sign's own (or none).
            if (!(f.Required & DoorBridge) && f.Name != command.AddressField && f.Name != u"address")
                p.insert(QStringLiteral("default"), f.Default);
            break;
        case TFieldKind::Flag:
            p = typed("boolean");
            break;
        case TFieldKind::Text:
            p = typed("string");
            break;
        case TFieldKind::Texts: {
            // Two forms are allowed, a single string or an array with a limited number of strings,
            // in step with what checkField accepts for this kind.
            QJsonObject list = typed("array");
            list.insert(QStringLiteral("items"), typed("string"));
            list.insert(QStringLiteral("minItems"), f.Min);
            list.insert(QStringLiteral("maxItems"), f.Max);
            p.insert(QStringLiteral("anyOf"), QJsonArray{typed("string"), list});
            break;
        }
        case TFieldKind::Lines:
            p = typed("array");
            p.insert(QStringLiteral("items"), typed("string"));
            break;
        case TFieldKind::Blocks:
            p = typed("array");
            p.insert(QStringLiteral("items"), typed("object"));
            break;
        case TFieldKind::Baud: {
            p = typed("integer");
            QJsonArray rates;
            for (int rate : ZarnGlob::BaudRates)
                rates.append(rate);
            p.insert(QStringLiteral("enum"), rates);
            break;
        }
        case TFieldKind::Time:
        case TFieldKind::Date:
            p = typed("string");
            // The pattern covers only the form. Days that are not in the calendar and times the
            // clocks skip are found by readMoment.
            p.insert(QStringLiteral("pattern"),
                     f.Kind == TFieldKind::Time
                         ? QStringLiteral("^[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}$")
                         : QStringLiteral("^[0-9]{4}-[0-9]{2}-[0-9]{2}$"));
            break;
        }
        // The help texts are broken into lines for the command line; in a description they read as
        // one.
        p.insert(QStringLiteral("description"), QString(f.Help).replace(u'\n', u' '));
        properties.insert(f.Name, p);
        if (f.Required & DoorBridge)
            required.append(f.Name);
    }
    // Extra properties are forbidden because FromJson refuses an unknown key as well.
    QJsonObject schema{{QStringLiteral("type"), QStringLiteral("object")},
                       {QStringLiteral("description"), command.Summary},
                       {QStringLiteral("additionalProperties"), false},
                       {QStringLiteral("properties"), properties}};
    if (!required.isEmpty())
        schema.insert(QStringLiteral("required"), required);
    return schema;
}

// Puts a refusal into words. The namer decides how a field is called, so one refusal can speak of
// an option at one door and of a JSON key at another. It also gets the whole refusal, so it can
// make use of the item.
QString TCommandModel::Text(const TCommandRefusal &r, const TNamer &name)
{
    const QString field = name(r, r.Field);
    const QString &rule = r.Rule;
    // An empty field means that the command itself is unknown, and its name is then in Given.
    if (rule == u"unknown")
        return r.Field.isEmpty() ? tr("no command is called \"%1\"").arg(r.Given)
                                 : tr("unknown %1").arg(field);
    if (rule == u"type" || rule == u"range" || rule == u"count")
        // An empty text given is still shown: "not """ tells that nothing came.
        return r.Given.isNull() ? tr("%1 takes %2").arg(field, r.Reason)
                                : tr("%1 takes %2, not \"%3\"").arg(field, r.Reason, r.Given);
    if (rule == u"required")
        return r.Other.isEmpty() ? tr("%1 is needed").arg(field)
                                 : tr("%1 or %2 is needed").arg(field, name(r, r.Other));
    if (rule == u"together")
        return tr("%1 and %2 go together").arg(field, name(r, r.Other));
    if (rule == u"with")
        return tr("%1 goes with %2").arg(field, name(r, r.Other));
    if (rule == u"either")
        return tr("give either %1 or %2, not both").arg(field, name(r, r.Other));
    // This case must stand before the general one for length: it names the width field and its
    // range, while the other takes its second half from Reason.
    if (rule == u"length" && r.Other == u"width")
        return tr("%1 has %2 characters; the display takes %3 (%4, %5 to %6)")
            .arg(field, r.Given)
            .arg(r.Limit)
            .arg(name(r, r.Other))
            .arg(DisplayLimits::MinWidth)
            .arg(DisplayLimits::MaxWidth);
    if (rule == u"length")
        return tr("%1 has %2 characters; %3").arg(field, r.Given, r.Reason);
    if (rule == u"break")
        return tr("%1 holds a line break; give each line as a text of its own").arg(field);
    // Line is above 0 only for the lines of a message or file. For a single text the column alone
    // says where the character is.
    if (rule == u"character")
        return r.Line > 0 ? tr("%1, line %2, column %3: %4; it cannot go to a sign")
                                .arg(field)
                                .arg(r.Line)
                                .arg(r.Column)
                                .arg(r.Reason)
                          : tr("%1, character %2: %3; a display cannot be sent it")
                                .arg(field)
                                .arg(r.Column)
                                .arg(r.Reason);
    if (rule == u"block") {
        // A block line is counted by Line and a block given as an object by Item; whichever was
        // set decides the wording.
        const QString where =
            r.Line > 0 ? tr("%1, line %2").arg(field).arg(r.Line) : tr("%1, block %2").arg(field).arg(r.Item);
        return r.Reason.isEmpty() ? tr("%1 does not parse as a block").arg(where)
                                  : tr("%1 does not parse as a block (%2)").arg(where, r.Reason);
    }
    if (rule == u"choice")
        return tr("%1 takes %2, not \"%3\"").arg(field, baudList(), r.Given);
    // The reason brings its own joint, a blank and a verb or a colon, so nothing is put between it
    // and the name.
    if (rule == u"format")
        return field + r.Reason;
    if (rule == u"empty")
        return tr("%1: no line of the message is left to send; nothing was done").arg(field);
    // Refusals with the rule frame end here. They have no field, and their reason is already a
    // complete message from the walker or the encoder.
    return r.Reason;
}

// One line per refusal in the order they were found; an empty list gives an empty text.
QString TCommandModel::Text(const TCommandRefusals &refusals, const TNamer &name)
{
    QStringList lines;
    for (const TCommandRefusal &r : refusals)
        lines.append(Text(r, name));
    return lines.join(u'\n');
}
