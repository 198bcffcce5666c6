// SPDX-License-Identifier: MIT
#include "messageencoder.h"

#include "blockinfo.h"
#include "codepage1252.h"
#include "framebytes.h"
#include "settings.h"
#include "signtext.h"

#include <algorithm>
#include <array>

using namespace ZarnGlob;

namespace {

using FrameBytes::DurationIntro;
using FrameBytes::FreezeCode;
using FrameBytes::PlainEnd;
constexpr char UrgentIntro = FrameBytes::Esc;
constexpr char16_t TempFCode = FrameBytes::TempF;
constexpr char16_t TempCCode = FrameBytes::TempC;

// A text shorter than the shortest field holds none.
constexpr qsizetype ShortestField = 6;
constexpr qsizetype LongestField = 7;
constexpr qsizetype FieldTailKept = 255;

char lowByte(int code)
{
    return char(code & 0xFF);
}

char16_t upperAscii(char16_t c)
{
    return (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c;
}

bool fieldAt(const QString &text, qsizetype pos, QLatin1String field)
{
    if (pos + field.size() > text.size())
        return false;
    for (qsizetype i = 0; i < field.size(); ++i)
        if (upperAscii(text[pos + i].unicode()) != char16_t(field[i].unicode()))
            return false;
    return true;
}

// The frame as it is written: bytes go into the caller's frame while they fit, and are only
// counted past that, so the refusal can say how long the frame would have been. The first
// zero byte ends the frame, as it does on the line; nothing after it counts.
char byteOf(char16_t u)
{
    if (u < 0x80)
        return char(u);
    const int b = Cp1252Byte(u);
    return char(b < 0 ? u & 0xFF : b);
}

class FrameWriter {
public:
    FrameWriter(QByteArray &out, qsizetype room) : m_out(out), m_room(room) {}

    void Byte(char b)
    {
        if (m_ended)
            return;
        if (b == 0) {
            m_ended = true;
            return;
        }
        if (m_length < m_room) {
            if (m_length == m_out.size())
                grow();
            m_data[m_length] = b;
        }
        ++m_length;
    }
    void Code(int index) { Byte(lowByte(ProtocolCodes[size_t(index)])); }
    void Digits(int value, int width)
    {
        const QByteArray digits = QByteArray::number(value).rightJustified(width, '0');
        for (char d : digits)
            Byte(d);
    }
    // The text's Windows-1252 bytes. Every character the code page does not hold was refused
    // before; what is left below 0x100 are field codes, sent as their byte. Written in one run
    // where it fits: text is most of a frame.
    void Text(const QString &text)
    {
        const qsizetype n = text.size();
        if (m_ended || m_length + n > m_room) {
            for (QChar c : text)
                Byte(byteOf(c.unicode()));
            return;
        }
        while (m_out.size() < m_length + n)
            grow();
        const QChar *in = text.constData();
        char *out = m_data + m_length;
        for (qsizetype i = 0; i < n; ++i) {
            const char b = byteOf(in[i].unicode());
            if (b == 0) {
                m_length += i;
                m_ended = true;
                return;
            }
            out[i] = b;
        }
        m_length += n;
    }

    qsizetype Length() const { return m_length; }
    // The whole length, bytes that did not fit included; the frame keeps only what was written.
    qsizetype Finish()
    {
        m_out.resize(std::min(m_length, m_room));
        return m_length;
    }

private:
    // Written in place rather than appended byte by byte: a frame has tens of thousands of bytes.
    void grow()
    {
        m_out.resize(std::min(m_room, std::max<qsizetype>(256, m_out.size() * 2)));
        m_data = m_out.data();
    }

    QByteArray &m_out;
    char *m_data = nullptr;
    qsizetype m_room;
    qsizetype m_length = 0;
    bool m_ended = false;
};

void EmitBlockText(FrameWriter &w)
{
    TBlockInfo &b = CurrentBlock;
    b.Text = ReplaceFields(b.Text);
    if (b.Wide)
        w.Code(pcWideToggle);
    if (b.Flashing)
        w.Code(pcFlashToggle);
    w.Text(b.Text);
    if (b.Flashing)
        w.Code(pcFlashToggle);
    if (b.Wide)
        w.Code(pcWideToggle);
    if (b.Freeze && b.Kind != btScroll)
        w.Byte(FreezeCode);
    if (b.Centered)
        w.Code(pcCenter);
    else if (b.Kind >= btJump && b.Kind <= btWipe)
        w.Byte(PlainEnd);
}

void EmitCodeAndText(FrameWriter &w, int codeIndex)
{
    CurrentBlock.Text = ReplaceFields(CurrentBlock.Text);
    w.Code(codeIndex);
    EmitBlockText(w);
}

int transitionCode(int32_t kind)
{
    for (const auto &[index, k] : FrameBytes::Transitions)
        if (k == kind)
            return index;
    return -1;
}

bool fits(int value, int width)
{
    return value >= 0 && QByteArray::number(value).size() <= width;
}

bool checkOptions(const TMessageOptions &o, QString *error)
{
    struct Field {
        bool used;
        int value;
        int width;
        const char *name;
    };
    const std::array<Field, 5> fields = {{
        {true, o.Address, 3, "sign address"},
        {o.Urgent, o.UrgentSeconds, 2, "urgent alarm duration"},
        {true, o.MessageNo, 2, "message number"},
        {o.HasDuration, o.DurationSeconds, 4, "message duration"},
        {o.HasDuration, o.NextMessage, 2, "next message number"},
    }};
    for (const Field &f : fields) {
        if (f.used && !fits(f.value, f.width)) {
            if (error)
                *error = QStringLiteral("The %1 %2 does not fit in %3 digits.")
                             .arg(QLatin1String(f.name))
                             .arg(f.value)
                             .arg(f.width);
            return false;
        }
    }
    return true;
}

void writeStart(FrameWriter &w, const TMessageOptions &options)
{
    w.Code(pcActivateSign);
    w.Code(pcSignAddress);
    w.Digits(options.Address, 3);
    if (options.Urgent) {
        w.Byte(UrgentIntro);
        w.Byte('U');
        w.Digits(options.UrgentSeconds, 2);
    }
    w.Code(pcMessageNumber);
    w.Digits(options.MessageNo, 2);
    if (options.HasDuration) {
        w.Byte(DurationIntro);
        w.Digits(options.DurationSeconds, 4);
        w.Digits(options.NextMessage, 2);
    }
}

} // namespace

QString ReplaceFields(const QString &text)
{
    if (!text.contains(u'|'))
        return text;
    struct Field {
        QLatin1String name;
        char16_t code;
    };
    const std::array<Field, 4> fields = {{
        // Only a code's low byte goes out; as a character below 0x100 it is sent as that byte.
        {QLatin1String("|TIME|"), char16_t(ProtocolCodes[pcTime] & 0xFF)},
        {QLatin1String("|DATE|"), char16_t(ProtocolCodes[pcDate] & 0xFF)},
        {QLatin1String("|TEMPF|"), TempFCode},
        {QLatin1String("|TEMPC|"), TempCCode},
    }};

    QString result = text;
    // Each pass replaces the leftmost field. A replacement character may complete a field that
    // starts a few characters earlier, so the next pass looks back that far and no further:
    // everything before that was already searched and is unchanged.
    qsizetype from = 0;
    while (result.size() >= ShortestField) {
        bool changed = false;
        for (qsizetype pos = from; pos < result.size() && !changed; ++pos) {
            if (result[pos] != u'|')
                continue;
            for (const Field &f : fields) {
                if (!fieldAt(result, pos, f.name))
                    continue;
                result = result.left(pos) + QChar(f.code) + result.mid(pos + f.name.size(), FieldTailKept);
                from = std::max<qsizetype>(0, pos - (LongestField - 1));
                changed = true;
                break;
            }
        }
        if (!changed)
            break;
    }
    return result;
}

void MoveCenterAfterPauses(QByteArray &frame)
{
    const char center = lowByte(ProtocolCodes[pcCenter]);
    const char pause = lowByte(ProtocolCodes[pcPause]);
    // With equal codes every move would leave the bytes as they are.
    if (center == pause)
        return;
    const qsizetype n = frame.size();
    char *p = frame.data();
    for (qsizetype i = 0; i < n; ++i) {
        if (p[i] != center)
            continue;
        qsizetype end = i + 1;
        while (end < n && p[end] == pause)
            ++end;
        if (end == i + 1)
            continue;
        std::rotate(p + i, p + i + 1, p + end);
        // The positions up to the moved Center hold Pause codes, which never start a move.
        i = end - 1;
    }
}

bool EncodeMessage(QByteArray &frame, const QStringList &lines, const TMessageOptions &options, int capacity,
                   QString *error)
{
    TEncodeRefusal refusal;
    const bool ok = EncodeMessage(frame, lines, options, capacity, refusal);
    if (!ok && error)
        *error = refusal.Message;
    return ok;
}

struct MessageFrameBuilder::Impl {
    Impl(const TMessageOptions &options, int capacity)
        : capacity(capacity), room(std::max(0, capacity - 1)), writer(frame, room),
          reserved(MessageFrameCharset())
    {
        refused = !checkOptions(options, &refusal.Message);
        if (refused)
            refusal.What = TEncodeRefusal::Kind::Value;
        else
            writeStart(writer, options);
    }
    int capacity;
    qsizetype room; // the terminator takes one byte
    QByteArray frame;
    FrameWriter writer;
    const TSignCharset reserved;
    TEncodeRefusal refusal;
    bool refused = false;
    int lines = 0;
    int blocks = 0;
    int passedAtLine = 0; // the line that took the frame past room
};

MessageFrameBuilder::MessageFrameBuilder(const TMessageOptions &options, int capacity)
    : d(std::make_unique<Impl>(options, capacity))
{
}

MessageFrameBuilder::~MessageFrameBuilder() = default;

bool MessageFrameBuilder::AddLine(const QString &line)
{
    if (d->refused)
        return false;
    const int row = ++d->lines;
    ParseBlockLine(line);
    const int32_t kind = CurrentBlock.Kind;
    if (const TLineFault fault = FindLineFault(line, CurrentBlock, d->reserved); fault.Found()) {
        d->refused = true;
        d->refusal.What = TEncodeRefusal::Kind::Text;
        d->refusal.Line = row;
        d->refusal.Column = fault.Column;
        d->refusal.Reason = fault.Reason;
        d->refusal.Message = LineFaultText(row, fault);
        return false;
    }
    if (IsTextKind(kind) || kind == btPause)
        ++d->blocks;
    FrameWriter &w = d->writer;
    if (kind == btScroll) {
        EmitBlockText(w);
    } else if (const int code = transitionCode(kind); code >= 0) {
        EmitCodeAndText(w, code);
    } else if (kind == btPause) {
        for (int i = 0; i < CurrentBlock.PauseSeconds / 2; ++i)
            w.Code(pcPause);
    }
    // Comments and lines that did not parse add nothing.
    if (d->passedAtLine == 0 && w.Length() > d->room)
        d->passedAtLine = row;
    return true;
}

bool MessageFrameBuilder::TooLong() const
{
    return d->writer.Length() > d->room;
}

bool MessageFrameBuilder::Finish(QByteArray &frame, TEncodeRefusal &refusal, bool needBlock,
                                 bool sawEveryLine)
{
    frame.clear();
    refusal = d->refusal;
    if (d->refused)
        return false;
    if (needBlock && d->blocks == 0) {
        refusal.What = TEncodeRefusal::Kind::NoBlock;
        refusal.Message = d->lines == 0
                              ? QStringLiteral("The message has no line to send.")
                              : QStringLiteral("No line of the message is left to send: each one does not "
                                               "parse or is a comment.");
        return false;
    }
    if (sawEveryLine || !TooLong())
        d->writer.Code(pcSignRun);
    const qsizetype length = d->writer.Finish();
    if (length > d->room) {
        refusal.What = TEncodeRefusal::Kind::TooLong;
        refusal.Message =
            sawEveryLine
                ? QStringLiteral("The message is too long: its frame needs %1 bytes, but only %2 fit.")
                      .arg(length + 1)
                      .arg(d->capacity)
                : QStringLiteral("The message is too long: by line %1 its frame needs more than the %2 bytes "
                                 "that fit.")
                      .arg(d->passedAtLine)
                      .arg(d->capacity);
        return false;
    }
    frame = std::move(d->frame);
    MoveCenterAfterPauses(frame);
    return true;
}

bool EncodeMessage(QByteArray &frame, const QStringList &lines, const TMessageOptions &options, int capacity,
                   TEncodeRefusal &refusal, bool needBlock)
{
    MessageFrameBuilder builder(options, capacity);
    for (const QString &line : lines)
        if (!builder.AddLine(line))
            break;
    return builder.Finish(frame, refusal, needBlock);
}
