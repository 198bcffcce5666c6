// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

// One timed activation the sign keeps: a message number to show at a time of day, on one date
// or every day.
struct TScheduleSlot {
    uint16_t Month = 0; // 99 = every day
    uint16_t Day = 0;
    uint16_t Year = 0;
    uint16_t Hour = 0; // 99 together with Month 99 = nothing in the slot
    uint16_t Minute = 0;
    uint16_t MsgNum = 0;
    bool operator==(const TScheduleSlot &) const = default;
};

constexpr int ScheduleSlotCount = 32;
using TScheduleTable = std::array<TScheduleSlot, ScheduleSlotCount>;

// The scheduling file (.sct: 32 lines of six numbers, CR LF), the list lines of the scheduler and
// the schedule frame.
class Schedule {
public:
    enum class Kind { Dated, Empty, EveryDay };
    static constexpr uint16_t Marker = 99;

    static Kind KindOf(const TScheduleSlot &slot);
    // Empties every slot: Month and Hour become 99, the other fields stay as they are.
    static void EmptyAll(TScheduleTable &table);
    static void Empty(TScheduleSlot &slot);

    // "00 - Nothing in Slot" and its two other forms.
    static QString ListLine(int slotNo, const TScheduleSlot &slot);
    static QStringList ListLines(const TScheduleTable &table);

    // The bytes for the sign: 0x04 0x07, the address in at least three digits, then per slot ESC
    // and its record. No closing byte; the zero terminator is not part of it.
    static QByteArray Frame(const TScheduleTable &table, int address);

    // The file's 32 lines, and its bytes with CR LF after each.
    static QStringList FileLines(const TScheduleTable &table);
    static QByteArray Encode(const TScheduleTable &table);

    // Reads the slots from the text of a scheduling file called name, slot 00 first, into table.
    // On a line that does not hold six numbers, or a number that the sign's two-digit fields (or
    // the message number's three) cannot carry, returns false with the file, the line and what
    // is wrong in *error; the slots before it keep what was read and the rest are untouched.
    // A file of fewer than 32 lines fills the slots after it with zeros and is reported too, as
    // those are dated slots nobody entered.
    static bool Parse(const QStringList &lines, const QString &name, TScheduleTable &table,
                      QString *error = nullptr);
    // The same for the file's bytes; a zero character, which ends the text, is an error of its own.
    static bool Parse(const QByteArray &bytes, const QString &name, TScheduleTable &table,
                      QString *error = nullptr);

    // What writing the table back would leave out of a file of these lines: lines after the
    // 32nd and words after a line's six numbers. Empty when nothing would be lost.
    static QString WriteLoses(const QStringList &lines, const QString &name);

    // The file on disk. A failed read says why as Parse does; *loses gets what WriteLoses says.
    // A write replaces the file whole or leaves the old one.
    static bool Read(const QString &path, TScheduleTable &table, QString *error = nullptr,
                     QString *loses = nullptr);
    static bool Write(const QString &path, const TScheduleTable &table, QString *error = nullptr);
};
