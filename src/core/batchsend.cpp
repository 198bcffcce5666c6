// SPDX-License-Identifier: MIT
#include "batchsend.h"

#include "messageencoder.h"
#include "messagefile.h"
#include "precheck.h"

#include <QFileInfo>
#include <QStringDecoder>

namespace {

const QLatin1String Prefix("Send ");
const QLatin1String ToSign(" To Sign#");
const QLatin1String SignMark("Sign#");
const QLatin1String MsgMark("Msg#");
// Without " To Sign#" the path ends at its first blank, searched this far.
constexpr qsizetype NameSearch = 255;

// Pads a single digit, so 5 becomes "05" and 12 stays "12"; a negative number goes through
// unpadded.
QString twoDigits(int value)
{
    return value >= 0 && value <= 9 ? u'0' + QString::number(value) : QString::number(value);
}

// Returns false in every case, so a caller can set the reason and leave in one statement. A null
// error drops the text.
bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

// The number in the two characters after the first mark at or after from.
bool numberAfter(const QString &line, QLatin1String mark, qsizetype from, int &value, QString *error)
{
    const qsizetype at = line.indexOf(mark, from);
    if (at < 0)
        return fail(error, QStringLiteral("\"%1\" has no \"%2\".").arg(line, mark));
    // Trimming lets one digit and a blank through: "Sign#7 " reads as 7, while "Sign#7," fails the
    // digit check below.
    const QString digits = line.mid(at + mark.size(), 2).trimmed();
    bool ok = !digits.isEmpty();
    for (QChar c : digits)
        ok = ok && c >= u'0' && c <= u'9';
    if (!ok) {
        // "Sign#1," is a number, one digit short: say so rather than that none is there.
        const qsizetype next = at + mark.size();
        // At the end of the line the null character stands in. It is below "0", so the general
        // message is used.
        const QChar first = next < line.size() ? line[next] : QChar();
        if (first >= u'0' && first <= u'9')
            return fail(error, QStringLiteral("\"%1\" has one digit after \"%2\"; a send command takes two "
                                              "(%2%3, not %2%4).")
                                   .arg(line, mark, QStringLiteral("0") + first, QString(first)));
        return fail(error, QStringLiteral("\"%1\" has no number after \"%2\".").arg(line, mark));
    }
    value = digits.toInt();
    return true;
}

} // namespace

QString BatchSend::ToString(const TSendCommand &c)
{
    return Prefix + c.FileName + ToSign + twoDigits(c.Address) + QStringLiteral(", Msg#") +
           twoDigits(c.MessageNo);
}

bool BatchSend::ToDialog(const QString &line, TSendCommand &command, QString *error)
{
    const qsizetype start = Prefix.size();
    // Searching from the right keeps a path that itself contains " To Sign#" whole.
    qsizetype end = line.lastIndexOf(ToSign);
    // The number search starts at this mark, so a "Sign#" or "Msg#" inside the path is not taken
    // for the real one.
    qsizetype marks = end;
    // This covers a mark that was not found (-1) and one that overlaps the prefix: in "Send To
    // Sign#01" it sits at index 4, before the name's start at 5.
    if (end < start) {
        // A hand-written line without " To Sign#": the name ends at its first blank.
        const qsizetype blank = line.mid(start, NameSearch).indexOf(u' ');
        end = blank < 0 ? std::min(line.size(), start + NameSearch) : start + blank;
        marks = 0;
    }
    // Filled locally, so the caller's command stays unchanged when either number is refused.
    TSendCommand c;
    c.FileName = line.mid(start, end - start);
    if (!numberAfter(line, SignMark, marks, c.Address, error) ||
        !numberAfter(line, MsgMark, marks, c.MessageNo, error))
        return false;
    command = c;
    return true;
}

MessageDocument BatchSend::Decode(const QByteArray &bytes)
{
    MessageEncoding mark;
    // Only the detected mark matters here; three bytes are enough to hold a UTF-8 one, and the
    // decoded text is dropped.
    TextCodec::Decode(bytes.left(3), mark);
    if (mark == MessageEncoding::SingleByte) {
        // Stateless makes a sequence cut off at the end of the bytes count as an error instead of
        // being held for a next call.
        QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        // The decoding has to run before hasError can tell anything, even though its text is not
        // used further.
        const QString text = utf8.decode(bytes);
        bool ascii = true;
        for (char c : bytes)
            ascii = ascii && uchar(c) < 0x80;
        // Pure ASCII reads the same either way, and bytes that are not valid UTF-8 are left to the
        // single-byte reading below.
        if (!ascii && !utf8.hasError()) {
            // The mark put in front makes the ordinary decoder take the bytes as UTF-8.
            MessageDocument doc = MessageFile::Decode("\xEF\xBB\xBF" + bytes);
            // Written back as the file format has it: single-byte where every character fits.
            doc.encoding = MessageEncoding::SingleByte;
            return doc;
        }
    }
    return MessageFile::Decode(bytes);
}

bool BatchSend::Read(const QString &path, MessageDocument &doc, QString *error)
{
    QByteArray bytes;
    if (!MessageFile::ReadBytes(path, bytes, error, InputFile::Kind::Batch))
        return false;
    doc = Decode(bytes);
    return true;
}

QString BatchSend::NothingToSend(const TBatchResult &result)
{
    // Missing files are checked first, because a batch whose files are all absent also has no
    // bytes.
    if (!result.Missing.isEmpty())
        return QStringLiteral("None of the batch's message files is there, so nothing was sent.");
    return QStringLiteral("The batch holds nothing to send, so nothing was sent.");
}

bool BatchSend::Write(const QString &path, const QStringList &lines, QString *error)
{
    // A path the code page cannot hold is kept whole: the file is then written as UTF-8 with its mark.
    return MessageFile::Write(path, {lines, MessageEncoding::SingleByte}, error);
}

bool BatchSend::Assemble(const QStringList &lines, bool urgent, int urgentSeconds, TBatchResult &result,
                         QString *error)
{
    // Cleared before the first check, so a batch over the command limit leaves nothing from an
    // earlier call.
    result = TBatchResult();
    if (lines.size() > MaxCommands)
        return fail(
            error,
            QStringLiteral("The batch has %1 send commands; one Execute sends at most %2. Nothing was sent.")
                .arg(lines.size())
                .arg(MaxCommands));
    TBatchResult r;
    QString why;
    // A refusal keeps which command was read last, and no bytes, so nothing can go out by mistake.
    auto refuse = [&](const QString &text) {
        r.Bytes.clear();
        r.Missing.clear();
        result = r;
        return fail(error, text + QStringLiteral(" Nothing was sent."));
    };
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString which = QStringLiteral("Send command %1").arg(i + 1);
        TSendCommand c;
        if (!ToDialog(lines[i], c, &why)) {
            return refuse(QStringLiteral("%1 does not read: %2").arg(which, why));
        }
        // Recorded before the file is looked for, so a command whose file is missing still counts
        // as the last one read.
        r.AnyRead = true;
        r.Last = c;
        // An absent file is only listed and the batch goes on; one that exists but cannot be read
        // refuses the whole batch.
        if (!QFileInfo::exists(c.FileName)) {
            r.Missing.append(c.FileName);
            continue;
        }
        MessageDocument doc;
        if (!MessageFile::Read(c.FileName, doc, &why)) {
            return refuse(QStringLiteral("%1: %2").arg(which, why));
        }
        // A zero character would send the message cut short without a word.
        if (doc.cutAtLine > 0)
            return refuse(QStringLiteral("%1: %2:%3 holds a zero character, which would end the message "
                                         "there and leave out the rest.")
                              .arg(which, c.FileName)
                              .arg(doc.cutAtLine));
        // Lines that do not parse are noted without stopping the batch.
        r.Unparsed += SkippedLineNotes(c.FileName, doc.lines);
        TMessageOptions o;
        o.Address = c.Address;
        o.MessageNo = c.MessageNo;
        o.Urgent = urgent;
        o.UrgentSeconds = urgentSeconds;
        o.HasDuration = false;
        o.DurationSeconds = 0;
        o.NextMessage = 0;
        QByteArray frame;
        if (!EncodeMessage(frame, doc.lines, o, MessageCapacity, &why)) {
            return refuse(QStringLiteral("%1 (%2): %3 One message of a batch takes at most %4 bytes.")
                              .arg(which, c.FileName, why)
                              .arg(MessageCapacity));
        }
        // The extra byte is the one terminator of the whole transmission. With 64000 bytes
        // collected, a frame of 999 just fits at 65000, and one of 1000 is refused.
        if (r.Bytes.size() + frame.size() + 1 > BatchCapacity) {
            return refuse(
                QStringLiteral("The batch is too long for one transmission: up to %1 (%2) it needs %3 "
                               "bytes, but at most %4 fit.")
                    .arg(which, c.FileName)
                    .arg(r.Bytes.size() + frame.size() + 1)
                    .arg(BatchCapacity));
        }
        r.Bytes += frame;
    }
    // Handed over only after every command has passed. An empty list also succeeds, with no bytes,
    // and NothingToSend supplies the text for that case.
    result = r;
    return true;
}
