// SPDX-License-Identifier: MIT
#include "schedule.h"

#include "framebytes.h"
#include "messagefile.h"

#include <QRegularExpression>

namespace {

// Converts the table of scheduling slots between its forms: display lines, the frame for the sign
// and a text file with six numbers per line. A slot stores no kind of its own; KindOf derives it
// from the marker in Month and Hour. Reading runs from Read or the byte form of Parse through
// parseDocument to the line form of Parse, which checks each number and fills the table. Encode
// and Write both take their text from FileLines.
constexpr char FrameStart = FrameBytes::FixedStart;
constexpr char AddressIntro = FrameBytes::FixedAddress;
constexpr char SlotIntro = FrameBytes::Esc;
constexpr int FieldCount = 6;

struct FieldRule {
    const char *name;
    int max; // the widest value the sign's fixed-width field carries
};
// In file and frame order. The message number has three digits by design; the others two.
constexpr std::array<FieldRule, FieldCount> Fields = {{
    {"month", 99},
    {"day", 99},
    {"year", 99},
    {"hour", 99},
    {"minute", 99},
    {"message number", 255},
}};

// The order must match Fields, because Parse uses one index for both the rule and the target. The
// pointers lead into s and last only as long as it does.
std::array<uint16_t *, FieldCount> fieldsOf(TScheduleSlot &s)
{
    return {&s.Month, &s.Day, &s.Year, &s.Hour, &s.Minute, &s.MsgNum};
}

// Pads but never cuts: 7 gives "07", while 255 stays "255".
QString two(int value)
{
    return QString::number(value).rightJustified(2, u'0');
}

bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

} // namespace

// Month decides first: without the marker there, the slot is dated whatever Hour holds. Hour only
// separates the other two kinds.
Schedule::Kind Schedule::KindOf(const TScheduleSlot &slot)
{
    if (slot.Month != Marker)
        return Kind::Dated;
    return slot.Hour == Marker ? Kind::Empty : Kind::EveryDay;
}

// Sets just the two fields that KindOf tests. Day, year, minute and message number keep their old
// values and still go into the frame and the file.
void Schedule::Empty(TScheduleSlot &slot)
{
    slot.Month = Marker;
    slot.Hour = Marker;
}

void Schedule::EmptyAll(TScheduleTable &table)
{
    for (TScheduleSlot &slot : table)
        Empty(slot);
}

QString Schedule::ListLine(int slotNo, const TScheduleSlot &s)
{
    switch (KindOf(s)) {
    case Kind::Dated:
        return QStringLiteral("%1 - Date: %2/%3/%4, Time: %5:%6, Msg#: %7")
            .arg(two(slotNo), two(s.Month), two(s.Day), two(s.Year), two(s.Hour), two(s.Minute),
                 two(s.MsgNum));
    case Kind::Empty:
        return QStringLiteral("%1 - Nothing in Slot").arg(two(slotNo));
    case Kind::EveryDay:
        break;
    }
    return QStringLiteral("%1 - Everyday, Time: %2:%3, Msg#:%4")
        .arg(two(slotNo), two(s.Hour), two(s.Minute), two(s.MsgNum));
}

QStringList Schedule::ListLines(const TScheduleTable &table)
{
    QStringList lines;
    for (int i = 0; i < ScheduleSlotCount; ++i)
        lines.append(ListLine(i, table[size_t(i)]));
    return lines;
}

QByteArray Schedule::Frame(const TScheduleTable &table, int address)
{
    QByteArray frame;
    // The head takes 5 bytes: two introducers and three address digits. A slot takes 2 bytes,
    // seven two-digit numbers and six spaces, so 22, or 23 when the message number has three
    // digits.
    frame.reserve(5 + ScheduleSlotCount * 23);
    frame += FrameStart;
    frame += AddressIntro;
    frame += QByteArray::number(address).rightJustified(3, '0');
    // Empty slots are sent as well, markers included, so the frame carries the whole table.
    for (int i = 0; i < ScheduleSlotCount; ++i) {
        const TScheduleSlot &s = table[size_t(i)];
        frame += SlotIntro;
        frame += 'M';
        frame +=
            QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                .arg(two(i), two(s.Month), two(s.Day), two(s.Year), two(s.Hour), two(s.Minute), two(s.MsgNum))
                .toLatin1();
    }
    return frame;
}

// Numbers go out unpadded, in the order of Fields, so that Parse can read the lines back.
QStringList Schedule::FileLines(const TScheduleTable &table)
{
    QStringList lines;
    for (const TScheduleSlot &s : table)
        lines.append(QStringLiteral("%1 %2 %3 %4 %5 %6")
                         .arg(s.Month)
                         .arg(s.Day)
                         .arg(s.Year)
                         .arg(s.Hour)
                         .arg(s.Minute)
                         .arg(s.MsgNum));
    return lines;
}

QByteArray Schedule::Encode(const TScheduleTable &table)
{
    return MessageFile::Encode({FileLines(table), MessageEncoding::SingleByte});
}

namespace {

// A document cut at a zero character is refused before the table is touched, instead of being
// taken for a short file.
bool parseDocument(const MessageDocument &doc, const QString &name, TScheduleTable &table, QString *error)
{
    if (doc.cutAtLine > 0)
        return fail(error, QStringLiteral("Cannot read the scheduling file \"%1\": line %2 holds a zero "
                                          "character, which ends the file there.")
                               .arg(name)
                               .arg(doc.cutAtLine));
    return Schedule::Parse(doc.lines, name, table, error);
}

// Shared by Parse and WriteLoses, so both split a line into the same words.
const QRegularExpression &blanks()
{
    static const QRegularExpression re(QStringLiteral("[ \\t\\f\\v]+"));
    return re;
}

} // namespace

bool Schedule::Parse(const QByteArray &bytes, const QString &name, TScheduleTable &table, QString *error)
{
    return parseDocument(MessageFile::Decode(bytes), name, table, error);
}

QString Schedule::WriteLoses(const QStringList &lines, const QString &name)
{
    QStringList lost;
    QList<int> extra;
    for (int i = 0; i < std::min<int>(int(lines.size()), ScheduleSlotCount); ++i)
        if (lines[i].split(blanks(), Qt::SkipEmptyParts).size() > FieldCount)
            extra.append(i + 1);
    if (!extra.isEmpty()) {
        QStringList numbers;
        for (int n : extra)
            numbers.append(QString::number(n));
        lost.append(QStringLiteral("what follows the six numbers in line %1")
                        .arg(numbers.join(QStringLiteral(", "))));
    }
    int last = int(lines.size());
    while (last > ScheduleSlotCount && lines[last - 1].trimmed().isEmpty())
        --last;
    if (last > ScheduleSlotCount)
        lost.append(last == ScheduleSlotCount + 1
                        ? QStringLiteral("line %1").arg(last)
                        : QStringLiteral("lines %1 to %2").arg(ScheduleSlotCount + 1).arg(last));
    if (lost.isEmpty())
        return {};
    return QStringLiteral("\"%1\" holds more than its 32 slots: %2. Done keeps only the slots, so "
                          "writing the file leaves that out.")
        .arg(name, lost.join(QStringLiteral(" and ")));
}

// Slots are stored as their lines pass. When a line fails, the slots before it already hold new
// values and the later ones their old values, so a caller that needs the former table must keep a
// copy.
bool Schedule::Parse(const QStringList &lines, const QString &name, TScheduleTable &table, QString *error)
{
    // A sign is let through here so that "-1" reaches the range check and gets its message, and
    // "+5" reads as 5.
    static const QRegularExpression number(QStringLiteral("^[+-]?[0-9]+$"));
    const int count = int(std::min<qsizetype>(lines.size(), ScheduleSlotCount));
    for (int i = 0; i < count; ++i) {
        const QString where = QStringLiteral("Cannot read the scheduling file \"%1\": line %2 (slot %3) ")
                                  .arg(name)
                                  .arg(i + 1)
                                  .arg(two(i));
        const QStringList words = lines[i].split(blanks(), Qt::SkipEmptyParts);
        if (words.size() < FieldCount) {
            // A blank line has no words, so the flag stays true and the message says it holds 0
            // numbers, not 6.
            bool numbers = true;
            for (const QString &word : words)
                numbers = numbers && number.match(word).hasMatch();
            if (!numbers)
                return fail(error, where + QStringLiteral("is \"%1\", which is not six numbers (month, day, "
                                                          "year, hour, minute and message number).")
                                               .arg(lines[i].trimmed()));
            return fail(
                error, where + QStringLiteral("holds %1 numbers, not %2.").arg(words.size()).arg(FieldCount));
        }
        TScheduleSlot slot;
        // The pointers lead into the local slot, which is copied to the table only after all six
        // numbers pass, so no table slot is left half filled.
        const auto fields = fieldsOf(slot);
        // The rest of a line after the six numbers is not read.
        for (int f = 0; f < FieldCount; ++f) {
            const QString &word = words[f];
            if (!number.match(word).hasMatch())
                return fail(
                    error, where + QStringLiteral("holds \"%1\" where the %2 belongs, which is not a number.")
                                       .arg(word, QLatin1String(Fields[size_t(f)].name)));
            bool ok = false;
            // A number too long for long long clears ok and gets the range message too. The limit
            // also keeps the cast to uint16_t exact: message number 255 passes, 256 is refused.
            const long long value = word.toLongLong(&ok);
            if (!ok || value < 0 || value > Fields[size_t(f)].max)
                return fail(error, where + QStringLiteral("gives the %1 as %2; the sign takes 0 to %3.")
                                               .arg(QLatin1String(Fields[size_t(f)].name), word)
                                               .arg(Fields[size_t(f)].max));
            *fields[size_t(f)] = uint16_t(value);
        }
        table[size_t(i)] = slot;
    }
    if (count == ScheduleSlotCount)
        return true;
    // A short file returns false but still leaves a complete table: with 30 lines, slots 0 to 29
    // keep what was read and slots 30 and 31 are reset.
    for (int i = count; i < ScheduleSlotCount; ++i)
        table[size_t(i)] = TScheduleSlot();
    return fail(error,
                QStringLiteral("The scheduling file \"%1\" has only %2 of its %3 lines; slots %4 to 31 read "
                               "as zeros.")
                    .arg(name)
                    .arg(count)
                    .arg(ScheduleSlotCount)
                    .arg(two(count)));
}

bool Schedule::Read(const QString &path, TScheduleTable &table, QString *error, QString *loses)
{
    MessageDocument doc;
    if (!MessageFile::Read(path, doc, error, InputFile::Kind::Schedule))
        return false;
    // Filled before parsing, so it is set even when the parse then fails. It stays untouched when
    // the file itself cannot be read.
    if (loses)
        *loses = WriteLoses(doc.lines, path);
    return parseDocument(doc, path, table, error);
}

// Uses the same lines and encoding as Encode, so a change to one belongs in the other.
bool Schedule::Write(const QString &path, const TScheduleTable &table, QString *error)
{
    return MessageFile::Write(path, {FileLines(table), MessageEncoding::SingleByte}, error);
}
