// SPDX-License-Identifier: MIT
#include "datedlg1.h"
#include "core/commandmodel.h"
#include <QJsonArray>
#include <QJsonObject>

#include "commands/signcommand.h"
#include "core/localclock.h"
#include "core/regionalformat.h"
#include "core/signcommands.h"

// Asks for a date and sends it as a "date" frame. The base class fills the field from CurrentText
// and passes the entry to Store, which leaves the date in ZarnGlob::EnteredDateTime, where
// SetDateOnSign picks it up after OK.
Forms::Instance<TDateDlg1> DateDlg1;

TDateDlg1::TDateDlg1(QWidget *parent)
    : TDateTimeEntryDialog(parent, "DateDlg1", tr("Set Date On Sign"), tr("Enter Date:"), 37)
{
}

QString TDateDlg1::CurrentText() const
{
    return RegionalFormat::FormatDate(LocalClock::Now().date());
}

bool TDateDlg1::Store(const QString &text)
{
    const QDate date = RegionalFormat::ParseDate(text);
    if (!date.isValid())
        return false;
    // Midnight is a mere filler, as only the date part is sent.
    ZarnGlob::EnteredDateTime = QDateTime(date, QTime(0, 0));
    return true;
}

QString TDateDlg1::InvalidText() const
{
    return tr("Date is invalid. Please re-edit.");
}

void TDateDlg1::SetDateOnSign(QWidget *parent)
{
    if (!DateDlg1 || DateDlg1->exec() != QDialog::Accepted)
        return;
    // The date goes out as year-month-day whatever the regional form: 5 March 2024 becomes
    // "2024-03-05".
    SignCommand::SendFrame(
        parent,
        TCommandModel::FrameOf(QStringLiteral("date"),
                               {{QStringLiteral("at"),
                                 ZarnGlob::EnteredDateTime.date().toString(QStringLiteral("yyyy-MM-dd"))}}),
        SignCommand::UsingPortError());
}
