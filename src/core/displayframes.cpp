// SPDX-License-Identifier: MIT
#include "displayframes.h"

#include "codepage1252.h"
#include "framebytes.h"
#include "signtext.h"

namespace {
// Builds the records for static displays, numeric displays and rate counters from the values it is
// given. Each builder checks its arguments before it writes a byte, so a bad one gives an empty
// frame and never half of one; then it joins STX, zero-padded address digits, the Windows-1252
// text and the closing byte. AddressDigits and CenterMe check nothing themselves and rely on that.
constexpr char STX = FrameBytes::Stx;
constexpr char ETX = FrameBytes::Etx;
constexpr char CR = FrameBytes::Cr;

bool inRange(int value, int min, int max)
{
    return value >= min && value <= max;
}

// A display takes printable Windows-1252 text only: anything else would end or split a record,
// or come out as another byte than the one typed.
bool showable(const QString &text)
{
    return !FindTextFault(text).Found();
}
} // namespace

QByteArray AddressDigits(int value, int digits)
{
    int base = 1;
    for (int i = 0; i < digits; ++i)
        base *= 10;
    // base is 10^digits, whose leading 1 keeps the zeros in the decimal form: 7 with two digits is
    // 107, and dropping the first character leaves 07.
    return QByteArray::number(value + base).mid(1, digits);
}

QString CenterMe(const QString &text, int width, bool center)
{
    if (!center)
        return text;
    const qsizetype left = (width - text.size()) / 2; // toward zero: -1 gives 0
    if (left < 0)
        return text;
    // With width 10 and a text of 7, left is 1 and the fill below adds 2.
    QString centred = QString(left, u' ') + text;
    if (centred.size() < width)
        centred += QString(width - centred.size(), u' ');
    return centred;
}

QByteArray StaticFrame(const QStringList &texts, int start, int width, bool center)
{
    using namespace DisplayLimits;
    if (!inRange(int(texts.size()), 1, MaxStaticLines) || !inRange(start, 0, MaxStaticStart) ||
        !inRange(width, MinWidth, MaxWidth))
        return {};
    for (const QString &text : texts)
        if (!showable(text))
            return {};
    QByteArray frame;
    // start 99 with two texts gives the addresses 99 and 00, since 100 + 100 is 200 and loses its
    // first digit.
    for (qsizetype k = 0; k < texts.size(); ++k)
        frame += STX + AddressDigits(start + int(k), 2) + ToCp1252(CenterMe(texts[k], width, center)) + ETX;
    return frame;
}

QByteArray NumericFrame(const QString &value, bool sendAddress, int address, bool threeDigit)
{
    using namespace DisplayLimits;
    if (value.size() > MaxNumericValue || (sendAddress && !inRange(address, 0, MaxNumericAddress)) ||
        !showable(value))
        return {};
    QByteArray frame(1, STX);
    if (sendAddress)
        frame += AddressDigits(address, threeDigit ? 3 : 2);
    return frame + ToCp1252(value) + ETX;
}

QByteArray RateIncrementFrame(const TRateIncrement &r)
{
    using namespace DisplayLimits;
    for (int two : {r.Address, r.Hours, r.Minutes, r.Seconds})
        if (!inRange(two, 0, MaxTwoDigit))
            return {};
    for (int one : {r.Tenths, r.Hundredths})
        if (!inRange(one, 0, MaxOneDigit))
            return {};
    QByteArray frame(1, STX);
    for (int two : {r.Address, r.Hours, r.Minutes, r.Seconds})
        frame += AddressDigits(two, 2);
    // One digit each without padding; the check above keeps '0' + one within the ten digits.
    for (int one : {r.Tenths, r.Hundredths})
        frame += char('0' + one);
    return frame + ETX + "-*" + ETX;
}

QString TrimBlanks(const QString &text)
{
    // Blanks and control characters alike: everything up to the space.
    qsizetype from = 0, to = text.size();
    while (from < to && text[from].unicode() <= 0x20)
        ++from;
    while (to > from && text[to - 1].unicode() <= 0x20)
        --to;
    return text.mid(from, to - from);
}

QString PresetText(const QString &value)
{
    return TrimBlanks(value).left(DisplayLimits::MaxPreset);
}

QByteArray PresetFrame(int address, const QString &value)
{
    // The text is judged as it is sent: a control character that trimming removes, or a bad one
    // beyond the 45th character, does not refuse the frame.
    if (!inRange(address, 0, DisplayLimits::MaxTwoDigit) || !showable(PresetText(value)))
        return {};
    return STX + AddressDigits(address, 2) + ToCp1252(PresetText(value)) + CR;
}

qsizetype FramingCharacterAt(const QString &text)
{
    return FindTextFault(text).Index;
}
