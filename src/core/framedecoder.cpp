// SPDX-License-Identifier: MIT
#include "framedecoder.h"

#include "codepage1252.h"
#include "framebytes.h"
#include "settings.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <functional>
#include <limits>

using namespace ZarnGlob;
using namespace FrameBytes;

namespace {

// Turns received bytes into a list of described frames and writes such frames as text or JSON.
// Decode gives the bytes to a Reader, which moves one shared position forward; a read that finds
// something else throws a Failure, and All turns that into a Malformed frame and goes on behind
// it, so every byte of the input belongs to exactly one frame. What a byte means depends on the
// protocol codes in the options and on how STX records are to be read. Text and Json only format a
// finished frame, while FromHex and FromPrintout turn written dumps back into bytes.
constexpr int MaxPauseCodes = 30; // one Pause block holds at most 60 seconds
constexpr int ScheduleSlots = 32;
// The scheduler sends any address an int holds, in as many digits as it takes.
constexpr int MaxAddressDigits = 10;

// The cast to uchar keeps bytes from 0x80 up from turning into negative numbers. Upper-casing the
// whole string also lifts the x, so it is put back: 0x1b, 0X1B, 0x1B.
QString hexByte(char b)
{
    return QStringLiteral("0x%1").arg(uchar(b), 2, 16, QLatin1Char('0')).toUpper().replace(u'X', u'x');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Raised inside the reader; becomes one Malformed frame.
struct Failure {
    // Becomes ProblemAt and is also where All starts to look for the next frame, so a check that
    // blames an earlier byte has to move m_pos back before it fails.
    qsizetype at;
    QString what;
};

QVariantMap map(std::initializer_list<std::pair<const char *, QVariant>> items)
{
    QVariantMap m;
    for (const auto &[k, v] : items)
        m.insert(QString::fromLatin1(k), v);
    return m;
}

} // namespace

// These words appear in Text and as the kind member of Json, so changing one changes both outputs.
// There is no default case, which lets a compiler that checks enumerations point out a kind
// without a name.
QString FrameKindName(TFrameKind kind)
{
    switch (kind) {
    case TFrameKind::Message:
        return QStringLiteral("message");
    case TFrameKind::Activate:
        return QStringLiteral("activate");
    case TFrameKind::SetTime:
        return QStringLiteral("set-time");
    case TFrameKind::SetDate:
        return QStringLiteral("set-date");
    case TFrameKind::TimeAndDate:
        return QStringLiteral("time-and-date");
    case TFrameKind::ScrollSpeed:
        return QStringLiteral("scroll-speed");
    case TFrameKind::FlashRate:
        return QStringLiteral("flash-rate");
    case TFrameKind::Configuration:
        return QStringLiteral("configuration");
    case TFrameKind::Refresh:
        return QStringLiteral("refresh");
    case TFrameKind::Schedule:
        return QStringLiteral("schedule");
    case TFrameKind::ClockDisplay:
        return QStringLiteral("clock-display");
    case TFrameKind::Static:
        return QStringLiteral("static");
    case TFrameKind::Numeric:
        return QStringLiteral("numeric");
    case TFrameKind::RateIncrement:
        return QStringLiteral("rate-increment");
    case TFrameKind::RatePreset:
        return QStringLiteral("rate-preset");
    case TFrameKind::TextRecord:
        return QStringLiteral("text-record");
    case TFrameKind::Malformed:
        return QStringLiteral("malformed");
    }
    return {};
}

// FromSettings copies by index up to ProtocolCodeCount; an array of another size would be overrun
// or left partly unset.
static_assert(std::tuple_size_v<decltype(TDecoderOptions::Codes)> == ProtocolCodeCount);

// Takes the codes as they are now. A later change of the settings does not reach the options, so a
// decoder that should follow it needs new ones. StxReading keeps its default.
TDecoderOptions TDecoderOptions::FromSettings()
{
    TDecoderOptions o;
    for (int i = 0; i < ProtocolCodeCount; ++i)
        o.Codes[size_t(i)] = ProtocolCodes[size_t(i)];
    return o;
}

// Searches in order and returns the first match. A name the frame does not have gives an invalid
// QVariant, which toInt() turns into 0, so where 0 is a possible value ask isValid() first.
QVariant TDecodedFrame::Field(const QString &name) const
{
    for (const TFrameField &f : Fields)
        if (f.first == name)
            return f.second;
    return {};
}

// Walks the bytes of one Decode call. Every read checks what it finds and throws a Failure
// naming the position and what was expected there.
class TFrameDecoder::Reader {
public:
    // Keeps references to both arguments, so they must outlive the Reader. The table is filled
    // from m_o and is not refreshed.
    Reader(const QByteArray &bytes, const TDecoderOptions &options) : m_b(bytes), m_o(options)
    {
        // Asked of every byte of every text: once per byte value instead.
        for (int c = 0; c < 256; ++c)
            m_endsText[size_t(c)] = computeEndsText(char(c));
    }

    QList<TDecodedFrame> All()
    {
        QList<TDecodedFrame> frames;
        while (m_pos < m_b.size()) {
            const qsizetype start = m_pos;
            try {
                if (isCommandStart(m_b[m_pos]))
                    frames.append(command());
                else if (m_b[m_pos] == Stx)
                    frames.append(stxFamily());
                else
                    throw Failure{m_pos,
                                  QStringLiteral("expected the start of a frame (%1 or STX 0x02), found %2")
                                      .arg(hexByte(code(pcActivateSign)), hexByte(m_b[m_pos]))};
                frames.last().Offset = start;
                frames.last().Bytes = m_b.mid(start, m_pos - start);
            } catch (const Failure &f) {
                // Go on at the next byte that can start a frame, never before the fault.
                qsizetype next = std::max(start + 1, f.at);
                while (next < m_b.size() && !isCommandStart(m_b[next]) && m_b[next] != Stx)
                    ++next;
                TDecodedFrame bad;
                bad.Kind = TFrameKind::Malformed;
                bad.Offset = start;
                bad.Bytes = m_b.mid(start, next - start);
                bad.Problem = f.what;
                bad.ProblemAt = f.at;
                frames.append(bad);
                m_pos = next;
            }
        }
        return frames;
    }

private:
    // Only the low byte of a setting counts. Both sides of each comparison are char, so codes from
    // 0x80 up compare right whether or not char is signed.
    char code(int index) const { return char(m_o.Codes[size_t(index)] & 0xFF); }
    bool isCommandStart(char c) const { return c == FixedStart || c == code(pcActivateSign); }
    bool atEnd() const { return m_pos >= m_b.size(); }
    // Gives zero past the end, the same as a real zero byte or a code set to 0. That is why many
    // tests against a protocol code also ask atEnd(), while a test for a digit or a fixed nonzero
    // byte can do without.
    char peek(qsizetype ahead = 0) const { return m_pos + ahead < m_b.size() ? m_b[m_pos + ahead] : '\0'; }

    [[noreturn]] void fail(const QString &expected) const
    {
        throw Failure{m_pos,
                      QStringLiteral("expected %1, found %2")
                          .arg(expected, atEnd() ? QStringLiteral("the end of the data") : hexByte(peek()))};
    }
    void expect(char c, const QString &what)
    {
        if (atEnd() || peek() != c)
            fail(QStringLiteral("%1 %2").arg(what, hexByte(c)));
        ++m_pos;
    }
    // Exactly n decimal digits.
    int digits(int n, const QString &what)
    {
        // Stops at the first byte that is no digit, so 4X for an hour is reported as digit 2 of 2,
        // at the X. Only the form is checked: an hour of 99 decodes as 99.
        int value = 0;
        for (int i = 0; i < n; ++i) {
            if (!isDigit(peek()) || atEnd())
                fail(QStringLiteral("%1 digit %2 of %3").arg(what).arg(i + 1).arg(n));
            value = value * 10 + (m_b[m_pos++] - '0');
        }
        return value;
    }
    // One digit from lo to hi, as its value.
    int digitIn(char lo, char hi, const QString &expected)
    {
        if (atEnd() || peek() < lo || peek() > hi)
            fail(expected);
        return m_b[m_pos++] - '0';
    }
    // At least min digits (fields written with "%2.2d" and the like).
    int atLeastDigits(int min, const QString &what, int *count = nullptr)
    {
        // At most nine digits are taken, so toInt() cannot overflow; a tenth is left for the next
        // read. With too few, m_pos is at the first byte that is no digit.
        const qsizetype from = m_pos;
        while (!atEnd() && isDigit(peek()) && m_pos - from < 9)
            ++m_pos;
        if (m_pos - from < min) {
            fail(QStringLiteral("%1 digits for the %2").arg(min).arg(what));
        }
        if (count)
            *count = int(m_pos - from);
        return m_b.mid(from, m_pos - from).toInt();
    }

    // The family of 0x04 0x07, address digits, then ESC and a letter or the message number.
    TDecodedFrame command()
    {
        // The start and the address are read loosely here, since the letter that says which start
        // bytes and how many address digits are right comes after both. Each case then calls
        // requireAddress and requireStart for its own rule.
        const qsizetype start = m_pos;
        const char first = m_b[m_pos++];
        // Either second byte passes here. A mixed pair, one fixed byte and one differing code,
        // leaves both flags below false and is refused by requireStart. Both are true when the
        // codes equal the fixed bytes.
        if (atEnd() || (peek() != FixedAddress && peek() != code(pcSignAddress)))
            fail(QStringLiteral("the SignAddress code %1").arg(hexByte(code(pcSignAddress))));
        const char second = m_b[m_pos++];
        const bool fixedStart = first == FixedStart && second == FixedAddress;
        const bool codeStart = first == code(pcActivateSign) && second == code(pcSignAddress);

        const qsizetype addressAt = m_pos;
        int addressDigits = 0;
        while (isDigit(peek()) && !atEnd() && addressDigits < MaxAddressDigits) {
            ++m_pos;
            ++addressDigits;
        }
        // Ten digits can exceed an int, so the value is read wide and clamped: 9999999999 gives
        // 2147483647. The schedule case looks at wideAddress to refuse such an address.
        const qint64 wideAddress = m_b.mid(addressAt, addressDigits).toLongLong();
        const int address = int(std::min<qint64>(wideAddress, std::numeric_limits<int>::max()));
        auto requireAddress = [&](int min, int max) {
            if (addressDigits < min || addressDigits > max) {
                // Points at the first digit too many or, when there are too few, at the byte after
                // the last: where three are wanted, 0012 fails at the 2 and 12 at the byte behind
                // it.
                m_pos = addressAt + std::min(addressDigits, max);
                fail(QStringLiteral("%1 address digits")
                         .arg(min == max ? QString::number(min)
                                         : QStringLiteral("%1 to %2").arg(min).arg(max)));
            }
        };
        auto requireStart = [&](bool fixed, const char *name) {
            if (fixed ? !fixedStart : !codeStart) {
                m_pos = start;
                fail(fixed
                         ? QStringLiteral("the fixed start 0x04 0x07 of a %1 frame").arg(QLatin1String(name))
                         : QStringLiteral("the ActivateSign and SignAddress codes %1 %2 of a %3 frame")
                               .arg(hexByte(code(pcActivateSign)), hexByte(code(pcSignAddress)),
                                    QLatin1String(name)));
            }
        };

        TDecodedFrame f;
        // Messages are told apart before the letters, because they begin with the MessageNumber
        // code or with ESC U. m_pos stays put, so message() reads these bytes itself.
        if (peek() == code(pcMessageNumber) || (peek() == Esc && peek(1) == 'U')) {
            requireAddress(3, 3);
            requireStart(false, "message");
            message(f, address);
            return f;
        }
        if (peek() != Esc || atEnd())
            fail(QStringLiteral("ESC and a command letter, or the MessageNumber code %1")
                     .arg(hexByte(code(pcMessageNumber))));
        ++m_pos;
        const char letter = peek();
        if (atEnd())
            fail(QStringLiteral("a command letter"));
        ++m_pos;
        f.Fields = {{QStringLiteral("address"), address}};
        auto add = [&f](const char *name, const QVariant &v) {
            f.Fields.append({QString::fromLatin1(name), v});
        };
        switch (letter) {
        case 'E': {
            requireAddress(3, 3);
            requireStart(true, "Set Time");
            add("hour", digits(2, QStringLiteral("hour")));
            add("minute", digits(2, QStringLiteral("minute")));
            add("second", digits(2, QStringLiteral("second")));
            // Set Time followed at once by ESC F is the combined frame. It closes with the second
            // digit of the year: 0x12 is read neither between the two parts nor after the date.
            // The length test makes sure both bytes are there before they are skipped.
            if (peek() == Esc && peek(1) == 'F' && m_pos + 1 < m_b.size()) {
                m_pos += 2;
                f.Kind = TFrameKind::TimeAndDate;
                date(f);
            } else {
                f.Kind = TFrameKind::SetTime;
                expect(FixedEnd, QStringLiteral("the end of Set Time"));
            }
            break;
        }
        case 'F':
            requireAddress(3, 3);
            requireStart(true, "Set Date");
            f.Kind = TFrameKind::SetDate;
            date(f);
            expect(FixedEnd, QStringLiteral("the end of Set Date"));
            break;
        case 'H':
        case 'C': {
            // One digit between the letter and SignRun; the flash rate's digit is one higher.
            const bool scroll = letter == 'H';
            requireAddress(3, 3);
            requireStart(false, scroll ? "scroll speed" : "flash rate");
            f.Kind = scroll ? TFrameKind::ScrollSpeed : TFrameKind::FlashRate;
            add(scroll ? "speed" : "rate",
                scroll ? digitIn('0', '3', QStringLiteral("a scroll speed digit 0 to 3"))
                       : digitIn('1', '3', QStringLiteral("a flash rate digit 1 to 3 (rates 0 to 2)")) - 1);
            expect(code(pcSignRun), QStringLiteral("the SignRun code"));
            break;
        }
        case 'X': {
            requireAddress(2, 3);
            requireStart(true, "configuration");
            f.Kind = TFrameKind::Configuration;
            add("twoDigit", addressDigits == 2);
            add("newAddress", digits(3, QStringLiteral("new address")));
            expect(' ', QStringLiteral("a space"));
            int width = 0;
            // Widths from 100 up still take two characters: a letter from A to P stands for the
            // tens 10 to 25, so C5 is 120 + 5 = 125 and P9, the largest, is 259.
            if (peek() >= 'A' && peek() <= 'P') {
                width = (m_b[m_pos++] - 'A' + 10) * 10;
                width += digits(1, QStringLiteral("width units"));
            } else {
                width = digits(2, QStringLiteral("width"));
            }
            add("width", width);
            expect(' ', QStringLiteral("a space"));
            const int baud = digitIn('0', '6', QStringLiteral("a baud rate digit 0 to 6"));
            add("baudIndex", baud);
            add("baud", BaudRates[size_t(baud)]);
            expect(FixedEnd, QStringLiteral("the end of the configuration"));
            break;
        }
        case 'Y':
            requireAddress(3, 3);
            requireStart(false, "refresh");
            f.Kind = TFrameKind::Refresh;
            // No closing byte is read: the frame ends with the fourth digit.
            add("refresh", digits(4, QStringLiteral("refresh time")));
            break;
        case 'M':
            requireAddress(3, MaxAddressDigits);
            if (wideAddress > std::numeric_limits<int>::max()) {
                m_pos = addressAt;
                fail(QStringLiteral("an address of at most %1").arg(std::numeric_limits<int>::max()));
            }
            requireStart(true, "schedule");
            f.Kind = TFrameKind::Schedule;
            m_pos -= 2; // the slot loop reads each ESC M itself
            add("slots", schedule());
            break;
        default:
            m_pos -= 1;
            fail(QStringLiteral("a command letter (E, F, H, C, X, Y, M or U)"));
        }
        return f;
    }

    // Shared by Set Date and the combined frame. Reads six digits, month first, and leaves the
    // year at two digits without choosing a century; the closing byte, if there is one, is the
    // caller's to read.
    void date(TDecodedFrame &f)
    {
        f.Fields.append({QStringLiteral("month"), digits(2, QStringLiteral("month"))});
        f.Fields.append({QStringLiteral("day"), digits(2, QStringLiteral("day"))});
        f.Fields.append({QStringLiteral("year"), digits(2, QStringLiteral("year"))});
    }

    // All 32 slots have to come, in order and each with its own number, so entry n of the list is
    // slot n. One fault anywhere fails the whole frame.
    QVariantList schedule()
    {
        QVariantList list;
        for (int n = 0; n < ScheduleSlots; ++n) {
            expect(Esc, QStringLiteral("ESC before slot %1 of 32:").arg(n));
            expect('M', QStringLiteral("the letter M of slot %1:").arg(n));
            const qsizetype slotAt = m_pos;
            const int slot = atLeastDigits(2, QStringLiteral("slot number"));
            if (slot != n) {
                m_pos = slotAt;
                fail(QStringLiteral("slot number %1").arg(n, 2, 10, QLatin1Char('0')));
            }
            QVariantMap s{{QStringLiteral("slot"), slot}};
            for (const char *name : {"month", "day", "year", "hour", "minute", "msgNum"}) {
                expect(' ',
                       QStringLiteral("a space before the %1 of slot %2:").arg(QLatin1String(name)).arg(n));
                // Two digits are the least, so a message number of 100 passes too. The map sorts
                // its keys, so a slot is printed in the order of the names and not in the order
                // sent.
                s.insert(QString::fromLatin1(name), atLeastDigits(2, QLatin1String(name)));
            }
            list.append(s);
        }
        return list;
    }

    // After the address: [ESC U ss] MessageNumber nn [0x05 dddd nn] blocks SignRun.
    void message(TDecodedFrame &f, int address)
    {
        TMessageOptions &o = f.Options;
        o = TMessageOptions();
        o.Address = address;
        f.Fields = {{QStringLiteral("address"), address}};
        if (peek() == Esc) {
            m_pos += 2;
            o.Urgent = true;
            o.UrgentSeconds = digits(2, QStringLiteral("urgent seconds"));
        }
        expect(code(pcMessageNumber), QStringLiteral("the MessageNumber code"));
        o.MessageNo = digits(2, QStringLiteral("message number"));
        f.Fields.append({QStringLiteral("number"), o.MessageNo});
        if (o.Urgent)
            f.Fields.append({QStringLiteral("urgentSeconds"), o.UrgentSeconds});
        // Blocks never start with 0x05 unless it is |TEMPF| in Scroll text, which comes after the
        // duration if there is one; the encoder writes the duration right here.
        if (peek() == DurationIntro && m_pos + 6 < m_b.size() && durationFollows()) {
            ++m_pos;
            o.HasDuration = true;
            o.DurationSeconds = digits(4, QStringLiteral("duration"));
            o.NextMessage = digits(2, QStringLiteral("next message"));
            f.Fields.append({QStringLiteral("durationSeconds"), o.DurationSeconds});
            f.Fields.append({QStringLiteral("nextMessage"), o.NextMessage});
        }
        blocks(f);
        // With nothing between the header and SignRun the frame counts as Activate; a single pause
        // is already a block and makes it a Message.
        f.Kind = f.Blocks.isEmpty() ? TFrameKind::Activate : TFrameKind::Message;
    }
    bool durationFollows() const
    {
        // The duration code is also the |TEMPF| field code, so it counts as a duration only with
        // six digits behind it: 05 and then 006002 mean 60 seconds and next message 2. peek()
        // gives no digit past the end.
        for (int i = 1; i <= 6; ++i)
            if (!isDigit(peek(i)))
                return false;
        return true;
    }

    int transition(char c) const
    {
        // The table order decides should two transitions share a code. -1 means that the byte is
        // no transition, and blocks() then reads it as part of a Scroll block.
        for (const auto &[index, kind] : Transitions)
            if (c == code(index))
                return kind;
        return -1;
    }
    // Bytes that end the text of a block.
    bool endsText(char c) const { return m_endsText[uchar(c)]; }
    bool computeEndsText(char c) const
    {
        // The field codes for time, date and temperature are not here, since they stand inside a
        // text; neither is the backslash, which textBlock refuses with a message of its own. The
        // start bytes and zero are, so a message that was cut off does not run on into the next
        // frame.
        return c == code(pcFlashToggle) || c == code(pcWideToggle) || c == code(pcSignRun) ||
               c == code(pcPause) || c == code(pcCenter) || c == PlainEnd || c == FreezeCode ||
               transition(c) >= 0 || isCommandStart(c) || c == '\0';
    }

    void pauses(TDecodedFrame &f)
    {
        // Each code is two seconds, 30 to a block: 35 codes become a block of 60 seconds and one
        // of 10.
        int n = 0;
        while (!atEnd() && peek() == code(pcPause)) {
            ++m_pos;
            ++n;
        }
        while (n > 0) {
            TBlockInfo p;
            p.Kind = btPause;
            p.PauseSeconds = 2 * std::min(n, MaxPauseCodes);
            n -= std::min(n, MaxPauseCodes);
            f.Blocks.append(p);
            f.Lines.append(RenderBlock(p));
        }
    }

    void blocks(TDecodedFrame &f)
    {
        // Runs until SignRun, the only way out besides a failure. Each pass takes one run of
        // pauses or one block; a failure drops the blocks read so far together with the frame.
        for (;;) {
            if (atEnd())
                fail(QStringLiteral("a block or the SignRun code %1").arg(hexByte(code(pcSignRun))));
            const char c = peek();
            if (c == code(pcSignRun)) {
                ++m_pos;
                return;
            }
            if (c == code(pcPause)) {
                pauses(f);
                continue;
            }
            // No field or text character uses the start byte: a frame that was cut off ends here.
            // Nor is a zero byte ever sent: it ends the frame before the line.
            if (isCommandStart(c) || c == '\0')
                fail(QStringLiteral("a block or the SignRun code %1").arg(hexByte(code(pcSignRun))));
            if (c == PlainEnd || c == code(pcCenter) || c == FreezeCode)
                fail(QStringLiteral("a block; a closing byte stands outside any block:"));
            const int kind = transition(c);
            // A transition code is consumed here. Any other byte belongs to a Scroll block and
            // stays for textBlock, since it is already a character, a field or a toggle.
            if (kind >= 0)
                ++m_pos;
            textBlock(f, kind >= 0 ? kind : btScroll);
        }
    }

    void textBlock(TDecodedFrame &f, int32_t kind)
    {
        TBlockInfo b;
        b.Kind = kind;
        // Double width lies outside flashing: Wide opens first and closes last. The other order
        // fails at the closing toggle, since the Wide code ends the text.
        if (peek() == code(pcWideToggle) && !atEnd()) {
            b.Wide = true;
            ++m_pos;
        }
        if (peek() == code(pcFlashToggle) && !atEnd()) {
            b.Flashing = true;
            ++m_pos;
        }
        const qsizetype textAt = m_pos;
        // Plain Scroll blocks run together on the sign, so a long run is split into blocks whose
        // lines the window can read back.
        const bool plain = kind == btScroll && !b.Wide && !b.Flashing;
        const auto isField = [&](char c) { return c == code(pcTime) || c == code(pcDate) || c == TempF || c == TempC; };
        while (!atEnd() && !endsText(peek())) {
            // The backslash closes the text of a block line, so no message the program sends
            // holds one, and none could be shown as a block line.
            if (peek() == '\\')
                fail(QStringLiteral("a text character other than the backslash, which no block can hold"));
            const char c = peek();
            if (isField(c)) {
                const QStringView field = c == code(pcTime) ? u"|TIME|"
                                          : c == code(pcDate) ? u"|DATE|"
                                          : c == TempF        ? u"|TEMPF|"
                                                              : u"|TEMPC|";
                // The limit counts characters as shown: one field byte adds six for |TIME|. A
                // field is never cut, so one that does not fit is left unread and opens the next
                // Scroll block, as blocks() comes back to the same byte.
                if (plain && b.Text.size() + field.size() > longestPlainScroll())
                    break;
                b.Text += field;
                ++m_pos;
                continue;
            }
            // A run of plain characters goes in at once: this is most of every message.
            qsizetype end = m_pos + 1;
            while (end < m_b.size() && !endsText(m_b[end]) && m_b[end] != '\\' && !isField(m_b[end]))
                ++end;
            if (plain)
                end = std::min(end, m_pos + std::max<qsizetype>(0, longestPlainScroll() - b.Text.size()));
            // No room is left. Were the limit 100 with 96 characters in, a run of 20 would be cut
            // to 4, and the next pass would end here and leave 16 for another block.
            if (end == m_pos)
                break;
            const qsizetype at = b.Text.size();
            // Grown once and filled through a pointer, which saves an append for each character.
            // out is valid only until b.Text changes again.
            b.Text.resize(at + (end - m_pos));
            QChar *out = b.Text.data() + at;
            for (; m_pos < end; ++m_pos)
                *out++ = Cp1252Char(static_cast<unsigned char>(m_b[m_pos])); // as the encoder wrote it
        }
        if (b.Flashing)
            expect(code(pcFlashToggle), QStringLiteral("the FlashToggle code that ends flashing"));
        if (b.Wide)
            expect(code(pcWideToggle), QStringLiteral("the WideToggle code that ends double width"));
        // Only so much of a block line is read, so the program never sends a longer block, and
        // one could be neither shown nor sent again.
        const auto append = [&](const TBlockInfo &block) {
            QString line = RenderBlock(block);
            // Failing here gives up the whole message, not only this block, and the search for the
            // next frame starts at the text.
            if (!ReadsBack(block, line)) {
                m_pos = textAt;
                fail(QStringLiteral("a block whose line fits in %1 characters").arg(BlockLineWindow));
            }
            f.Blocks.append(block);
            f.Lines.append(std::move(line));
        };
        if (kind == btScroll) {
            // A Scroll block has no closing byte, so one with nothing in it leaves no trace.
            if (!b.Text.isEmpty() || b.Wide || b.Flashing)
                append(b);
            return;
        }
        if (peek() == FreezeCode && !atEnd()) {
            b.Freeze = true;
            ++m_pos;
        }
        // The pauses after a centred block come before its Center code.
        qsizetype after = m_pos;
        while (after < m_b.size() && m_b[after] == code(pcPause))
            ++after;
        // after has only looked ahead. Two Pause codes and then Center give the centred block
        // followed by a pause of 4 seconds, although the pauses come before the code that closes
        // the block; the last step skips the Center code itself.
        if (after < m_b.size() && m_b[after] == code(pcCenter)) {
            b.Centered = true;
            append(b);
            pauses(f);
            ++m_pos;
            // The encoder moves every pause that follows a centred block before its Center code.
            if (!atEnd() && peek() == code(pcPause) && code(pcPause) != code(pcCenter))
                fail(QStringLiteral("no Pause code after a Center code (pauses go before it)"));
            return;
        }
        // Pauses without a Center code behind them are wrong here, because the pauses after an
        // uncentred block follow its 0x01.
        if (after > m_pos || atEnd() || peek() != PlainEnd)
            fail(QStringLiteral("0x01 or the Center code %1 to close the %2 block")
                     .arg(hexByte(code(pcCenter)), BlockKindWord(kind)));
        ++m_pos;
        append(b);
    }

    // The longest text of a plain Scroll block whose line reads back whole.
    static qsizetype longestPlainScroll()
    {
        // Found once, on first use, by trying longer and longer texts of x through RenderBlock and
        // ParseBlock, so the limit follows their format without repeating it here. The first
        // length that does not come back equal ends the search.
        static const qsizetype longest = [] {
            TBlockInfo b;
            b.Kind = btScroll;
            qsizetype n = 0;
            for (qsizetype len = 1; len <= BlockLineWindow; ++len) {
                b.Text = QString(len, u'x');
                if (!(ParseBlock(RenderBlock(b)) == b))
                    break;
                n = len;
            }
            return n;
        }();
        return longest;
    }

    // STX records: static lines, numeric values, rate counter commands, the clock display.
    TDecodedFrame stxFamily()
    {
        TDecodedFrame f;
        const qsizetype start = m_pos;
        QByteArray content;
        // record() also returns the end byte, and CR settles the kind at once, whatever StxReading
        // says.
        const char end = record(content);
        if (end == Cr) {
            f.Kind = TFrameKind::RatePreset;
            if (content.size() < 2 || !isDigit(content[0]) || !isDigit(content[1])) {
                m_pos = start + 1;
                fail(QStringLiteral("two address digits after STX"));
            }
            f.Fields = {{QStringLiteral("address"), content.left(2).toInt()},
                        {QStringLiteral("value"), FromCp1252(content.mid(2))}};
            return f;
        }
        // The ETX after the ten digits is consumed already, so the tail begins at m_pos. This is
        // tested ahead of StxReading, so no setting changes the result: 0100000050 is address 1
        // with 5 tenths.
        if (content.size() == 10 && allDigits(content) && m_b.mid(m_pos, 3) == QByteArray("-*\x03")) {
            m_pos += 3;
            f.Kind = TFrameKind::RateIncrement;
            const char *names[] = {"address", "hours", "minutes", "seconds"};
            for (int i = 0; i < 4; ++i)
                f.Fields.append({QString::fromLatin1(names[i]), content.mid(2 * i, 2).toInt()});
            f.Fields.append({QStringLiteral("tenths"), content[8] - '0'});
            f.Fields.append({QStringLiteral("hundredths"), content[9] - '0'});
            return f;
        }

        const TStxReading reading = m_o.StxReading;
        QList<QByteArray> lines{content};
        if (reading == TStxReading::Static || reading == TStxReading::Ask) {
            // The records of one static frame follow each other with consecutive addresses.
            while (peek() == Stx && !atEnd() && hasAddress(lines.last())) {
                const qsizetype back = m_pos;
                QByteArray next;
                try {
                    // The address has to be one higher, with 00 after 99. A record that does not
                    // fit, or ends in CR, is left for All to read as a frame of its own.
                    if (record(next) != Etx || !hasAddress(next) ||
                        next.left(2).toInt() != (lines.last().left(2).toInt() + 1) % 100) {
                        m_pos = back;
                        break;
                    }
                } catch (const Failure &) {
                    // A broken record behind a good one does not spoil this frame; All meets it
                    // next and reports it there.
                    m_pos = back;
                    break;
                }
                lines.append(next);
            }
        }
        // Two or more records in sequence are taken as static lines even under Ask; a lone record
        // only when the setting says Static.
        if (lines.size() > 1 || reading == TStxReading::Static) {
            if (!hasAddress(content)) {
                m_pos = start + 1;
                fail(QStringLiteral("two address digits after STX"));
            }
            f.Kind = TFrameKind::Static;
            f.Fields = {{QStringLiteral("lines"), staticLines(lines)}};
            return f;
        }
        const QList<std::pair<TFrameKind, QList<TFrameField>>> readings = readingsOf(content);
        auto pick = [&](TStxReading r) {
            // readingsOf lists the readings in the order of the enumeration from Numeric on, so
            // the distance from Numeric is the index. Changing either order alone breaks this.
            const qsizetype i = qsizetype(r) - qsizetype(TStxReading::Numeric);
            if (i < 0 || i >= readings.size() || readings[i].first == TFrameKind::Malformed) {
                m_pos = start + 1;
                fail(r == TStxReading::Clock ? QStringLiteral("six time digits after STX")
                                             : QStringLiteral("address digits after STX"));
            }
            f.Kind = readings[i].first;
            f.Fields = readings[i].second;
        };
        if (reading != TStxReading::Ask) {
            pick(reading);
            return f;
        }
        // Ask with a lone record: nothing is decided, and every reading that fits is offered.
        // 123456 gives Static 12 with 3456, Numeric without an address, Numeric 12 with 3456,
        // Numeric 123 with 456 and the clock at 12:34:56, in that order.
        f.Kind = TFrameKind::TextRecord;
        f.Fields = {{QStringLiteral("content"), FromCp1252(content)}};
        for (const auto &r : readings)
            if (r.first != TFrameKind::Malformed)
                f.Readings.append(r);
        if (hasAddress(content))
            f.Readings.prepend({TFrameKind::Static, {{QStringLiteral("lines"), staticLines({content})}}});
        return f;
    }

    // One STX … ETX or STX … CR; returns the end byte.
    char record(QByteArray &content)
    {
        ++m_pos; // STX
        const qsizetype from = m_pos;
        while (!atEnd() && peek() != Etx && peek() != Cr && peek() != Stx && !isCommandStart(peek()))
            ++m_pos;
        // A new STX or command start inside a record means that this one lost its end. The
        // position is at that byte, so the next frame starts there.
        if (atEnd() || peek() == Stx || isCommandStart(peek()))
            fail(QStringLiteral("ETX 0x03 or CR 0x0D to end the record"));
        content = m_b.mid(from, m_pos - from);
        return m_b[m_pos++];
    }
    static bool allDigits(const QByteArray &b) { return std::all_of(b.begin(), b.end(), isDigit); }
    static bool hasAddress(const QByteArray &b) { return b.size() >= 2 && isDigit(b[0]) && isDigit(b[1]); }
    // Callers have checked the two digits with hasAddress. The text keeps any blanks that centred
    // it.
    static QVariantList staticLines(const QList<QByteArray> &records)
    {
        QVariantList lines;
        for (const QByteArray &r : records)
            lines.append(QVariantMap{{QStringLiteral("address"), r.left(2).toInt()},
                                     {QStringLiteral("text"), FromCp1252(r.mid(2))}});
        return lines;
    }
    // In the order of TStxReading from Numeric on; Malformed where the content cannot be read so.
    static QList<std::pair<TFrameKind, QList<TFrameField>>> readingsOf(const QByteArray &content)
    {
        QList<std::pair<TFrameKind, QList<TFrameField>>> r;
        const QString value = QStringLiteral("value");
        r.append({TFrameKind::Numeric, {{value, FromCp1252(content)}}});
        // Two- and three-digit addresses are both tried. A reading that does not fit still takes
        // its place as Malformed, or the ones after it would move to a wrong index.
        for (int n : {2, 3}) {
            if (content.size() >= n && allDigits(content.left(n)))
                r.append({TFrameKind::Numeric,
                          {{QStringLiteral("address"), content.left(n).toInt()},
                           {QStringLiteral("addressDigits"), n},
                           {value, FromCp1252(content.mid(n))}}});
            else
                r.append({TFrameKind::Malformed, {}});
        }
        // Exactly six digits; their ranges are not checked, so 996199 is accepted as well.
        if (content.size() == 6 && allDigits(content))
            r.append({TFrameKind::ClockDisplay,
                      {{QStringLiteral("hour"), content.left(2).toInt()},
                       {QStringLiteral("minute"), content.mid(2, 2).toInt()},
                       {QStringLiteral("second"), content.mid(4, 2).toInt()}}});
        else
            r.append({TFrameKind::Malformed, {}});
        return r;
    }

    const QByteArray &m_b;
    const TDecoderOptions &m_o;
    qsizetype m_pos = 0;
    std::array<bool, 256> m_endsText{};
};

TFrameDecoder::TFrameDecoder(const TDecoderOptions &options) : m_options(options) {}

// Each call starts a new Reader, so nothing is carried over: a frame split between two calls is
// not joined.
QList<TDecodedFrame> TFrameDecoder::Decode(const QByteArray &bytes) const
{
    return Reader(bytes, m_options).All();
}

namespace {

// Quotes and backslashes get a backslash, and control characters become \x and two digits, so ESC
// shows as \x1b and a line break cannot split the output line.
QString quoted(const QString &s)
{
    QString out = QStringLiteral("\"");
    for (QChar c : s) {
        if (c == u'"' || c == u'\\')
            out += u'\\' + QString(c);
        else if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out + u'"';
}

// Calls itself for the items of lists and maps. A map comes out in key order; a plain number takes
// the default branch.
QString textValue(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("yes") : QStringLiteral("no");
    case QMetaType::QString:
        return quoted(v.toString());
    case QMetaType::QVariantMap: {
        QStringList parts;
        const QVariantMap m = v.toMap();
        for (auto it = m.begin(); it != m.end(); ++it)
            parts.append(it.key() + u'=' + textValue(it.value()));
        return u'{' + parts.join(u' ') + u'}';
    }
    case QMetaType::QVariantList: {
        QStringList parts;
        for (const QVariant &item : v.toList())
            parts.append(textValue(item));
        return u'[' + parts.join(u' ') + u']';
    }
    default:
        return v.toString();
    }
}

QString fieldsText(const QList<TFrameField> &fields)
{
    // Built in one string: the emulator writes this for every frame it reads.
    QString text;
    for (const auto &[name, value] : fields) {
        if (!text.isEmpty())
            text += u' ';
        text += name;
        text += u'=';
        switch (value.typeId()) {
        case QMetaType::Int:
            text += QString::number(value.toInt());
            break;
        case QMetaType::Bool:
            text += value.toBool() ? QLatin1String("yes") : QLatin1String("no");
            break;
        default:
            text += textValue(value);
        }
    }
    return text;
}

// JSON written straight out as QJsonDocument writes it compact (the members of an object in key
// order, the same escapes and numbers), without a document built first: the emulator writes one
// object per frame, and a message holds hundreds of blocks.
// A member's value is given already written, or as what writes it straight into the object, for
// the large ones (a message's blocks, lines and bytes), which would otherwise be copied once more.
struct JsonMember {
    QString name;
    // Finished JSON, quotes and escapes included; it is copied as it stands.
    QByteArray value;
    // When set, it is used and value is ignored. It runs inside jsonObject, so whatever it
    // captures by reference has to live until then.
    std::function<void(QByteArray &)> write = {};
};
using JsonMembers = QList<JsonMember>;

void appendJsonString(QByteArray &out, QStringView text);

void appendNumber(QByteArray &out, qint64 value)
{
    // A qint64 takes at most 20 characters with its sign. to_chars writes no closing zero, so the
    // length comes from r.ptr.
    char digits[24];
    const auto r = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, r.ptr - digits);
}

void jsonValue(QByteArray &out, const QVariant &v);

void jsonObject(QByteArray &out, JsonMembers members)
{
    // A later member of the same name stands, as an insert into an object replaces.
    std::stable_sort(members.begin(), members.end(), [](const auto &x, const auto &y) { return x.name < y.name; });
    // Two braces, and for each member two quotes, a colon and a comma. What a member's writer will
    // add is not counted; Json reserves for that beforehand.
    qsizetype size = out.size() + 2;
    for (const JsonMember &m : std::as_const(members))
        size += m.name.size() + m.value.size() + 4;
    out.reserve(size);
    out += '{';
    bool first = true;
    for (qsizetype i = 0; i < members.size(); ++i) {
        // Equal names are neighbours after the sort and still in the order they were added, which
        // is why the sort has to be stable. All but the last of them are skipped.
        if (i + 1 < members.size() && members[i + 1].name == members[i].name)
            continue;
        if (!first)
            out += ',';
        first = false;
        appendJsonString(out, members[i].name);
        out += ':';
        if (members[i].write)
            members[i].write(out);
        else
            out += members[i].value;
    }
    out += '}';
}

QByteArray jsonOf(const QVariant &v)
{
    QByteArray out;
    jsonValue(out, v);
    return out;
}

void jsonValue(QByteArray &out, const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Bool:
        out += v.toBool() ? "true" : "false";
        return;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        out += QByteArray::number(v.toLongLong());
        return;
    case QMetaType::QString:
        out += TFrameDecoder::JsonString(v.toString());
        return;
    case QMetaType::QVariantList: {
        out += '[';
        const QVariantList list = v.toList();
        for (qsizetype i = 0; i < list.size(); ++i) {
            if (i > 0)
                out += ',';
            jsonValue(out, list[i]);
        }
        out += ']';
        return;
    }
    case QMetaType::QVariantMap: {
        JsonMembers members;
        const QVariantMap m = v.toMap();
        for (auto it = m.begin(); it != m.end(); ++it)
            members.append({it.key(), jsonOf(it.value())});
        jsonObject(out, std::move(members));
        return;
    }
    // Anything else, a double or an invalid QVariant for example, is written as null, so the
    // output stays valid JSON.
    default:
        out += "null";
    }
}

void fieldsJson(JsonMembers &members, const QList<TFrameField> &fields)
{
    for (const auto &[name, value] : fields)
        members.append({name, jsonOf(value)});
}

// Fixed pieces go in with one copy: a message's JSON is mostly these, hundreds of times over.
template <size_t N>
void appendLiteral(QByteArray &out, const char (&text)[N])
{
    // N counts the closing zero of the literal, which must not go into the output.
    const qsizetype at = out.size();
    out.resize(at + qsizetype(N - 1));
    std::memcpy(out.data() + at, text, N - 1);
}

void appendFlag(QByteArray &out, bool on)
{
    if (on)
        appendLiteral(out, "true");
    else
        appendLiteral(out, "false");
}

// The members are written by hand in alphabetical order, and no jsonObject sorts them afterwards:
// a new one has to go in at its place to keep the key order.
void blockJson(QByteArray &out, const TBlockInfo &b)
{
    appendLiteral(out, "{\"centered\":");
    appendFlag(out, b.Centered);
    appendLiteral(out, ",\"flashing\":");
    appendFlag(out, b.Flashing);
    appendLiteral(out, ",\"freeze\":");
    appendFlag(out, b.Freeze);
    appendLiteral(out, ",\"kind\":");
    appendNumber(out, b.Kind);
    appendLiteral(out, ",\"pauseSeconds\":");
    appendNumber(out, b.PauseSeconds);
    appendLiteral(out, ",\"text\":");
    appendJsonString(out, b.Text);
    appendLiteral(out, ",\"wide\":");
    appendFlag(out, b.Wide);
    out += '}';
}

} // namespace

// One line: the kind, its fields, and then what the kind adds, such as block lines, possible
// readings or the fault with its bytes in hex.
QString TFrameDecoder::Text(const TDecodedFrame &f)
{
    QString line = FrameKindName(f.Kind);
    const QString fields = fieldsText(f.Fields);
    if (!fields.isEmpty())
        line += u' ' + fields;
    if (f.Kind == TFrameKind::Message) {
        // Straight into the line: a message's lines are nearly all of it.
        qsizetype size = line.size() + 2;
        for (const QString &l : f.Lines)
            size += l.size() + 3;
        line.reserve(size);
        line += QLatin1String(": ");
        for (qsizetype i = 0; i < f.Lines.size(); ++i) {
            if (i > 0)
                line += QLatin1String(" | ");
            line += f.Lines[i];
        }
    }
    if (f.Kind == TFrameKind::TextRecord) {
        QStringList readings;
        for (const auto &[kind, fields] : f.Readings)
            readings.append(FrameKindName(kind) + u' ' + fieldsText(fields));
        line += QStringLiteral(" could be: ") + readings.join(QStringLiteral(" or "));
    }
    if (f.Kind == TFrameKind::Malformed)
        line += QStringLiteral(" at byte %1: %2; bytes %3")
                    .arg(f.ProblemAt)
                    .arg(f.Problem, QString::fromLatin1(f.Bytes.toHex(' ')));
    return line;
}

namespace {
// Appends text as a JSON string. Runs of plain ASCII, which is most of every block's text, go in
// at once rather than a character at a time.
void appendJsonString(QByteArray &out, QStringView text)
{
    static const char hex[] = "0123456789abcdef";
    const char16_t *p = text.utf16();
    const qsizetype n = text.size();
    out.reserve(out.size() + n + 2);
    out += '"';
    for (qsizetype i = 0; i < n;) {
        qsizetype end = i;
        while (end < n && p[end] >= 0x20 && p[end] < 0x80 && p[end] != u'"' && p[end] != u'\\')
            ++end;
        if (end > i) {
            const qsizetype at = out.size();
            out.resize(at + (end - i));
            char *d = out.data() + at;
            for (qsizetype k = i; k < end; ++k)
                *d++ = char(p[k]);
            i = end;
            continue;
        }
        const char16_t u = p[i];
        if (u >= 0x80) {
            // A run of other characters, as UTF-8.
            end = i + 1;
            // Both halves of a surrogate pair are above 0x80, so they stay in one run and are
            // converted together.
            while (end < n && p[end] >= 0x80)
                ++end;
            out += text.mid(i, end - i).toUtf8();
            i = end;
            continue;
        }
        ++i;
        out += '\\';
        switch (u) {
        case u'"':
            out += '"';
            break;
        case u'\\':
            out += '\\';
            break;
        case 0x08:
            out += 'b';
            break;
        case 0x0C:
            out += 'f';
            break;
        case 0x0A:
            out += 'n';
            break;
        case 0x0D:
            out += 'r';
            break;
        case 0x09:
            out += 't';
            break;
        default:
            out += "u00";
            out += hex[u >> 4];
            out += hex[u & 0xF];
        }
    }
    out += '"';
}
} // namespace

QByteArray TFrameDecoder::JsonString(QStringView text)
{
    QByteArray out;
    appendJsonString(out, text);
    return out;
}

// Collects the members and leaves order and duplicates to jsonObject. extra goes in last, so a
// member of it replaces one of the frame with the same name; its values must be JSON already.
QByteArray TFrameDecoder::Json(const TDecodedFrame &f, const QList<std::pair<QString, QByteArray>> &extra)
{
    JsonMembers o;
    fieldsJson(o, f.Fields);
    o.append({QStringLiteral("kind"), JsonString(FrameKindName(f.Kind))});
    if (f.Kind == TFrameKind::Message || f.Kind == TFrameKind::Activate) {
        // Both flags are written even when false, unlike urgentSeconds and the duration fields,
        // which are there only when the message holds them.
        o.append({QStringLiteral("urgent"), f.Options.Urgent ? "true" : "false"});
        o.append({QStringLiteral("hasDuration"), f.Options.HasDuration ? "true" : "false"});
    }
    // Room for the whole object at once: a message's is some eight times its frame.
    qsizetype size = f.Bytes.size() * 3 + 512;
    if (f.Kind == TFrameKind::Message) {
        for (const TBlockInfo &b : f.Blocks)
            size += 2 * b.Text.size() + 150;
        // Captures f by reference, which holds because jsonObject calls it before this function
        // returns.
        o.append({QStringLiteral("blocks"), {}, [&f](QByteArray &out) {
                      out += '[';
                      for (qsizetype i = 0; i < f.Blocks.size(); ++i) {
                          if (i > 0)
                              out += ',';
                          blockJson(out, f.Blocks[i]);
                      }
                      out += ']';
                  }});
        o.append({QStringLiteral("lines"), {}, [&f](QByteArray &out) {
                      out += '[';
                      for (qsizetype i = 0; i < f.Lines.size(); ++i) {
                          if (i > 0)
                              out += ',';
                          appendJsonString(out, f.Lines[i]);
                      }
                      out += ']';
                  }});
    }
    if (f.Kind == TFrameKind::TextRecord) {
        QByteArray readings = "[";
        for (const auto &[kind, fields] : f.Readings) {
            if (readings.size() > 1)
                readings += ',';
            JsonMembers r;
            fieldsJson(r, fields);
            r.append({QStringLiteral("kind"), JsonString(FrameKindName(kind))});
            jsonObject(readings, std::move(r));
        }
        o.append({QStringLiteral("readings"), readings + ']'});
    }
    if (f.Kind == TFrameKind::Malformed) {
        o.append({QStringLiteral("problem"), JsonString(f.Problem)});
        // Counted from the start of the bytes given to Decode, not from the start of this frame.
        o.append({QStringLiteral("at"), QByteArray::number(f.ProblemAt)});
    }
    // Hex digits and spaces need no escaping, so the quotes are added by hand. FromHex reads this
    // form back.
    o.append({QStringLiteral("bytes"), {}, [&f](QByteArray &out) {
                  out += '"';
                  out += f.Bytes.toHex(' ');
                  out += '"';
              }});
    for (const auto &[name, value] : extra)
        o.append({name, value});
    QByteArray out;
    out.reserve(size);
    jsonObject(out, std::move(o));
    return out;
}

QByteArray TFrameDecoder::JsonStrings(const QStringList &texts)
{
    qsizetype size = 2;
    for (const QString &t : texts)
        size += t.size() + 3;
    QByteArray out;
    out.reserve(size);
    out += '[';
    for (qsizetype i = 0; i < texts.size(); ++i) {
        if (i > 0)
            out += ',';
        appendJsonString(out, texts[i]);
    }
    out += ']';
    return out;
}

bool TFrameDecoder::FromHex(QByteArrayView line, QByteArray &bytes)
{
    // A table rather than a pattern: a line of the largest message is some 195,000 characters.
    static const auto nibbles = [] {
        // -1 marks every byte that is no hex digit; the entries are signed so that this survives.
        std::array<signed char, 256> t;
        t.fill(-1);
        for (int c = 0; c < 10; ++c)
            t[size_t('0' + c)] = char(c);
        for (int c = 0; c < 6; ++c)
            t[size_t('a' + c)] = t[size_t('A' + c)] = char(10 + c);
        return t;
    }();
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; };
    qsizetype from = 0, to = line.size();
    while (from < to && blank(line[from]))
        ++from;
    while (to > from && blank(line[to - 1]))
        --to;
    bytes.clear();
    // n bytes take 3n - 1 characters.
    if (to == from || (to - from + 1) % 3 != 0)
        return false;
    // 04 07 1B is 8 characters long, and 9 / 3 makes 3 bytes.
    bytes.resize((to - from + 1) / 3);
    const auto *text = reinterpret_cast<const uchar *>(line.data()) + from;
    char *out = bytes.data();
    for (qsizetype i = 0, n = bytes.size(); i < n; ++i) {
        const uchar *p = text + 3 * i;
        const int high = nibbles[p[0]], low = nibbles[p[1]];
        // If either nibble is -1, the sign bit of the OR is set. The last pair has nothing behind
        // it, so p[2] is looked at for the others only. On failure bytes is left empty.
        if ((high | low) < 0 || (i + 1 < n && p[2] != ' ')) {
            bytes.clear();
            return false;
        }
        out[i] = char(high << 4 | low);
    }
    return true;
}

// Reads a dump written as a star and two characters a byte, where 0 to ? stand for 0 to 15 by
// their ASCII order: *1; is 0x1B. On failure bytes keeps what came before the fault, and a text
// without any such line succeeds with no bytes.
bool TFrameDecoder::FromPrintout(const QString &text, QByteArray &bytes, QString *error)
{
    bytes.clear();
    const QStringList lines = text.split(u'\n');
    for (qsizetype n = 0; n < lines.size(); ++n) {
        // Trimming also removes the carriage return of a Windows line end. Columns in the error
        // count from the first star, as the blanks before it are gone.
        const QString line = lines[n].trimmed();
        // Page headings ("TOP FORM", "Page n") and blank lines carry no bytes.
        if (!line.startsWith(u'*'))
            continue;
        for (qsizetype i = 0; i < line.size(); i += 3) {
            auto nibble = [&](qsizetype at) {
                // Past the end counts as a bad character, so a group that was cut off fails.
                const char16_t c = at < line.size() ? line[at].unicode() : 0;
                return c >= 0x30 && c <= 0x3F ? int(c - 0x30) : -1;
            };
            const int high = nibble(i + 1);
            const int low = nibble(i + 2);
            if (line[i] != u'*' || high < 0 || low < 0) {
                if (error)
                    *error =
                        QStringLiteral("line %1, column %2: expected \"*\" and two of the characters 0 to ?")
                            .arg(n + 1)
                            .arg(i + 1);
                return false;
            }
            bytes.append(char(high << 4 | low));
        }
    }
    return true;
}
