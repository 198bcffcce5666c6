// SPDX-License-Identifier: MIT
#include "fuzztargets.h"

#include "core/schedule.h"

#include <QByteArray>

namespace fuzz {

// Any scheduling file reads without harm; one that reads writes back to a file that reads as the
// same slots, and its list and frame can always be made.
int ScheduleFileBytes(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    TScheduleTable table{};
    QString error;
    if (!Schedule::Parse(bytes, QStringLiteral("fuzz.sct"), table, &error)) {
        FUZZ_CHECK("schedule", !error.isEmpty(), "a refused file gives no reason");
        return 0;
    }
    TScheduleTable again{};
    FUZZ_CHECK("schedule",
               Schedule::Parse(Schedule::Encode(table), QStringLiteral("fuzz.sct"), again, &error),
               "a written table does not read: " + error.toStdString());
    FUZZ_CHECK("schedule", again == table, "a written table reads back different slots");
    FUZZ_CHECK("schedule", Schedule::ListLines(table).size() == ScheduleSlotCount, "list is not 32 lines");
    const QByteArray frame = Schedule::Frame(table, int(size % 1000));
    FUZZ_CHECK("schedule", !frame.contains('\0'), "the frame holds a zero byte");
    return 0;
}

} // namespace fuzz
