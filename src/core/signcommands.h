// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QTime>
#include <array>

// The command frames of the clock, date, rate, configuration and refresh commands and of the
// constant time send. Each returns the bytes that go out, without the zero terminator; a
// protocol code whose low byte is zero ends the frame there, as it would on the wire.
namespace ZarnGlob {

// The time or date last entered in Set Time or Set Date; kept for the rest of the run.
extern QDateTime EnteredDateTime;

struct TFieldRange {
    int Min;
    int Max;
    bool Contains(int v) const { return v >= Min && v <= Max; }
};
// The ranges of the commands' fields, shared by their dialogs and velmarctl.
constexpr TFieldRange SignAddressRange{0, 99};
constexpr TFieldRange ScrollSpeedRange{0, 3};
constexpr TFieldRange FlashRateRange{0, 2};
constexpr TFieldRange ConfigAddressRange{0, 255};
constexpr TFieldRange SignWidthRange{10, 250};
constexpr TFieldRange BaudIndexRange{0, 6};
constexpr TFieldRange RefreshAddressRange{0, 255};
constexpr TFieldRange RefreshMicrosRange{250, 5000};

// Set Time and Set Date: fixed start and end bytes, always to all signs.
QByteArray SetTimeFrame(const QTime &time);
QByteArray SetDateFrame(const QDate &date);

// Scroll speed, flash rate and refresh take their first bytes (and scroll and flash their last
// byte) from the protocol codes in force.
QByteArray ScrollSpeedFrame(int address, int speed);
QByteArray FlashRateFrame(int address, int rate);
QByteArray RefreshFrame(int address, int micros);

struct TSignConfiguration {
    int CurrentAddress = 0;
    bool TwoDigitCurrent = false;
    int NewAddress = 0;
    int Width = 16;
    int BaudIndex = 3;
};
// The two width characters: the decimal digits below 100, a tens letter (A = 10 tens … P = 25
// tens) and the units digit from 100 up.
QByteArray SignWidthField(int width);
QByteArray ConfigurationFrame(const TSignConfiguration &config);

// Constant time send: the clock-display frame and the time-and-date frame of scrolling signs.
QByteArray ClockDisplayFrame(const QTime &time);
QByteArray TimeAndDateFrame(const QDateTime &moment);

} // namespace ZarnGlob
