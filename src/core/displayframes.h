// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Frames for static text displays, simple numeric displays and rate counters. They use no
// protocol codes: each record is STX, address digits, the text and ETX (or CR). Frames come
// without their zero terminator; text goes out in Windows-1252. A value outside its field's
// range, or a text with a character that is not printable Windows-1252, gives an empty frame,
// since the display would misread everything after it.

// The ranges of the fields, as the dialogs offer them.
namespace DisplayLimits {
constexpr int MaxStaticLines = 24;
constexpr int MinWidth = 1, MaxWidth = 99;
constexpr int MaxStaticStart = 99;
constexpr int MaxNumericAddress = 999;
constexpr int MaxNumericValue = 40; // characters
constexpr int MaxTwoDigit = 99;     // rate counter address, hours, minutes, seconds
constexpr int MaxOneDigit = 9;      // tenths, hundredths
constexpr int MaxPreset = 45;       // characters after trimming
} // namespace DisplayLimits

// The address digits the displays expect: the `digits` characters after the first of the decimal
// form of value + 10^digits. Below 10^digits that is value with leading zeros (7 gives "07");
// above it the displays have always been sent what this gives (122 gives "22", 999 gives "09").
// value must not be negative.
QByteArray AddressDigits(int value, int digits);

// A static line as it is sent: centred on a display of `width` characters when center is set;
// an odd difference puts the extra space on the right. A text two or more characters longer than
// the display is left as it is.
QString CenterMe(const QString &text, int width, bool center);

// One record per text, texts[k] going to display start + k, each with two address digits (the
// address modulo 100). 1 to 24 texts; width 1 to 99; start 0 to 99.
QByteArray StaticFrame(const QStringList &texts, int start, int width, bool center);

// The value (0 to 40 characters, not checked to be numeric), after the address digits when
// sendAddress is set: three of them with threeDigit, else the last two. address 0 to 999.
QByteArray NumericFrame(const QString &value, bool sendAddress, int address, bool threeDigit);

// How far a rate counter counts on per step.
struct TRateIncrement {
    int Address = 1;    // 0 to 99
    int Hours = 0;      // 0 to 99
    int Minutes = 0;    // 0 to 99
    int Seconds = 0;    // 0 to 99
    int Tenths = 0;     // 0 to 9
    int Hundredths = 0; // 0 to 9
};
QByteArray RateIncrementFrame(const TRateIncrement &increment);

// Where text holds a character a display may not be sent (a control character, one Windows-1252
// does not hold), the position of the first; otherwise -1.
qsizetype FramingCharacterAt(const QString &text);

// The text without leading and trailing blanks and control characters.
QString TrimBlanks(const QString &text);
// The preset value as it is sent: trimmed, and cut to 45 characters.
QString PresetText(const QString &value);
// The preset frame for the counter at address (0 to 99), ended by CR.
QByteArray PresetFrame(int address, const QString &value);
