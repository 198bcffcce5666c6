// SPDX-License-Identifier: MIT
#include "timedlg1.h"

#include "commands/signcommand.h"
#include "core/commandmodel.h"
#include "core/localclock.h"
#include "core/regionalformat.h"
#include "core/signcommands.h"

// Asks for a time, prefilled from the local clock, and sends it to the signs once the dialog has
// closed with OK. Store leaves the parsed time in ZarnGlob::EnteredDateTime, and SetTimeOnSign
// reads it back from there.
Forms::Instance<TTimeDlg1> TimeDlg1;

TTimeDlg1::TTimeDlg1(QWidget *parent)
    : TDateTimeEntryDialog(parent, "TimeDlg1", tr("Set Time On Sign"), tr("Enter Time:"), 35)
{
}

QString TTimeDlg1::CurrentText() const
{
    return RegionalFormat::FormatTime(LocalClock::Now().time());
}

bool TTimeDlg1::Store(const QString &text)
{
    const QTime time = RegionalFormat::ParseTime(text);
    if (!time.isValid())
        return false;
    // The day is read from the clock at OK and only completes the value; the command sends just
    // the time.
    ZarnGlob::EnteredDateTime = QDateTime(LocalClock::Now().date(), time);
    return true;
}

QString TTimeDlg1::InvalidText() const
{
    return tr("Time is invalid. Please re-edit.");
}

void TTimeDlg1::SetTimeOnSign(QWidget *parent)
{
    if (!TimeDlg1 || TimeDlg1->exec() != QDialog::Accepted)
        return;
    // The moment as the local clock holds it, so a time the clocks skip today goes as it always
    // went: the time it comes to.
    SignCommand::SendFrame(
        parent,
        TCommandModel::FrameOf(QStringLiteral("time"),
                               {{QStringLiteral("at"),
                                 ZarnGlob::EnteredDateTime.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))}}),
        SignCommand::UsingPortError());
}
