// SPDX-License-Identifier: MIT
#include "signcommands.h"

#include "framebytes.h"
#include "settings.h"

namespace ZarnGlob {

// Builds the byte frames that set a sign's clock, date, rates and configuration. Two helpers write
// the frame starts: toAllSigns uses fixed bytes, while codedStart reads ProtocolCodes at each
// call, so changed settings apply to the next frame. Frames built on codedStart pass through
// UpToZero last, once complete.
QDateTime EnteredDateTime;

namespace {
using FrameBytes::Esc;
using FrameBytes::FixedAddress;
using FrameBytes::FixedEnd;
using FrameBytes::FixedStart;
using FrameBytes::UpToZero;

// Pads with zeros but never cuts: 7 in width 3 gives "007", while 1234 in width 3 keeps its four
// digits. Callers keep values in range.
QByteArray digits(int value, int width)
{
    return QByteArray::number(value).rightJustified(width, '0');
}

QByteArray twoDigitsEach(int a, int b, int c)
{
    return digits(a, 2) + digits(b, 2) + digits(c, 2);
}

// Fixed start of the clock and date frames: all signs, whatever the protocol codes say.
QByteArray toAllSigns(char command)
{
    // Starting from a QByteArray makes each + append; two chars would be added as numbers.
    return QByteArray(1, FixedStart) + FixedAddress + "000" + Esc + command;
}

// Start of the frames that follow the protocol codes, up to the command letter.
QByteArray codedStart(int address, char command)
{
    QByteArray f;
    f += char(ProtocolCodes[pcActivateSign] & 0xFF);
    f += char(ProtocolCodes[pcSignAddress] & 0xFF);
    f += digits(address, 3);
    f += Esc;
    f += command;
    return f;
}
} // namespace

QByteArray SetTimeFrame(const QTime &time)
{
    return toAllSigns('E') + twoDigitsEach(time.hour(), time.minute(), time.second()) + FixedEnd;
}

QByteArray SetDateFrame(const QDate &date)
{
    return toAllSigns('F') + twoDigitsEach(date.month(), date.day(), date.year() % 100) + FixedEnd;
}

QByteArray ScrollSpeedFrame(int address, int speed)
{
    return UpToZero(codedStart(address, 'H') + char('0' + speed) + char(ProtocolCodes[pcSignRun] & 0xFF));
}

QByteArray FlashRateFrame(int address, int rate)
{
    // Rates count from 0 but are sent from '1': rate 2 goes out as '3'.
    return UpToZero(codedStart(address, 'C') + char('1' + rate) + char(ProtocolCodes[pcSignRun] & 0xFF));
}

QByteArray RefreshFrame(int address, int micros)
{
    return UpToZero(codedStart(address, 'Y') + digits(micros, 4));
}

QByteArray SignWidthField(int width)
{
    if (width < 100)
        return digits(width, 2);
    // For 125, 'A' + 12 - 10 is 'C' and the units digit is '5', giving "C5".
    return QByteArray(1, char('A' + width / 10 - 10)) + char('0' + width % 10);
}

QByteArray ConfigurationFrame(const TSignConfiguration &c)
{
    QByteArray f(1, FixedStart);
    f += FixedAddress;
    f += digits(c.CurrentAddress, c.TwoDigitCurrent ? 2 : 3);
    f += Esc;
    f += 'X' + digits(c.NewAddress, 3) + ' ' + SignWidthField(c.Width) + ' ' + digits(c.BaudIndex, 1);
    f += FixedEnd;
    return f;
}

QByteArray ClockDisplayFrame(const QTime &time)
{
    return '\x02' + twoDigitsEach(time.hour(), time.minute(), time.second()) + '\x03';
}

QByteArray TimeAndDateFrame(const QDateTime &moment)
{
    const QTime t = moment.time();
    const QDate d = moment.date();
    // The date follows as a second command behind the same start, so the address is sent once.
    return toAllSigns('E') + twoDigitsEach(t.hour(), t.minute(), t.second()) + Esc + 'F' +
           twoDigitsEach(d.month(), d.day(), d.year() % 100);
}

} // namespace ZarnGlob
