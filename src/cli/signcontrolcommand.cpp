// SPDX-License-Identifier: MIT
#include "signcontrolcommand.h"

#include "clicommand.h"

#include <QRegularExpression>

// Checks the arguments of commands that control a sign, and builds the frame for those that take
// an address and one value. Frame turns away stray operands and hands over to ControlFrame, which
// can use Number, Operand and Moment to read its arguments. These return true, or false by way of
// Refuse, which reports the reason and sets the status. AddressValueCommand works this way, with
// its ranges, texts and Build function held in m_info.
bool SignControlCommand::Frame(const OptionWalker &walker, const TMessageOptions &, QByteArray &frame,
                               int &status)
{
    const QStringList &operands = walker.Operands();
    if (!TakesOperand() && !operands.isEmpty())
        return Refuse(status, cli::tr("unexpected \"%1\"").arg(operands.first()));
    return ControlFrame(walker, frame, status);
}

// The result is always false, so a check can report, set status to 2 and leave in a single return
// statement.
bool SignControlCommand::Refuse(int &status, const QString &why) const
{
    status = cli::Fail(Name(), why, 2);
    return false;
}

// An option that is neither given nor required counts as success and leaves value alone, so the
// caller has to put the default there first.
bool SignControlCommand::Number(const OptionWalker &walker, const QString &name, ZarnGlob::TFieldRange range,
                                bool required, int &value, int &status) const
{
    if (!walker.Has(name)) {
        if (!required)
            return true;
        return Refuse(status, cli::tr("needs %1 N (%2 to %3)").arg(name).arg(range.Min).arg(range.Max));
    }
    QString error;
    if (!walker.Number(name, range.Min, range.Max, value, &error))
        return Refuse(status, error);
    return true;
}

// None and several operands get different answers: for SPEED with the range 0 to 3, none gives
// "needs SPEED (0 to 3)" and two give "takes one SPEED, not 2".
bool SignControlCommand::Operand(const OptionWalker &walker, const QString &what, ZarnGlob::TFieldRange range,
                                 int &value, int &status) const
{
    const QStringList &operands = walker.Operands();
    if (operands.size() != 1)
        return Refuse(status, operands.isEmpty()
                                  ? cli::tr("needs %1 (%2 to %3)").arg(what).arg(range.Min).arg(range.Max)
                                  : cli::tr("takes one %1, not %2").arg(what).arg(operands.size()));
    QString error;
    if (!cli::ReadNumber(what, operands[0], range.Min, range.Max, value, &error))
        return Refuse(status, error);
    return true;
}

// moment is written only at the very end, so it keeps its old value when the option is absent or
// refused. Without withTime the result is midnight of the day.
bool SignControlCommand::Moment(const OptionWalker &walker, const QString &name, bool withTime,
                                QDateTime &moment, int &status) const
{
    if (!walker.Has(name))
        return true;
    const QString text = walker.Value(name);
    const QString shown = withTime ? QStringLiteral("YYYY-MM-DD HH:MM:SS") : QStringLiteral("YYYY-MM-DD");
    // The year may have a sign and more than four digits here, so that 12024-01-01 is answered
    // with the range of years and not with the form of a date.
    static const QRegularExpression dated(QStringLiteral("^([+-]?[0-9]+)-([0-9]{2})-([0-9]{2})$"));
    static const QRegularExpression timed(
        QStringLiteral("^([+-]?[0-9]+)-([0-9]{2})-([0-9]{2}) ([0-9]{2}):([0-9]{2}):([0-9]{2})$"));
    const QRegularExpressionMatch m = (withTime ? timed : dated).match(text);
    if (!m.hasMatch())
        return Refuse(status, cli::tr("%1 takes \"%2\", not \"%3\"").arg(name, shown, text));
    // The sign's date has four digits for the year; the calendar has no year 0.
    int year = 0;
    if (!cli::ReadNumber(QString(), m.captured(1), 1, 9999, year, nullptr))
        return Refuse(status, cli::tr("%1 takes a year from 1 to 9999, not \"%2\"").arg(name, m.captured(1)));
    // The pattern lets through two digits each, so toInt cannot fail, but not every such day
    // exists: 2023-02-29 matches and is refused by isValid.
    const QDate date(year, m.captured(2).toInt(), m.captured(3).toInt());
    if (!date.isValid())
        return Refuse(status,
                      cli::tr("%1 takes a day of the calendar as \"%2\", not \"%3\"").arg(name, shown, text));
    QTime time(0, 0);
    if (withTime) {
        time = QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
        // 24:00:00 and 23:59:60 match the pattern too, but are no valid QTime.
        if (!time.isValid())
            return Refuse(status,
                          cli::tr("%1 takes a time of day as \"%2\", not \"%3\"").arg(name, shown, text));
    }
    const QDateTime local(date, time);
    // For a time the clocks skip, QDateTime may be invalid or may have moved to another time, so
    // both are tested. A date alone is exempt, or a day whose midnight is skipped could not be
    // given.
    if (withTime && (!local.isValid() || local.time() != time))
        return Refuse(status, cli::tr("%1: %2 does not exist on the local clock; the clocks skip it on that "
                                      "day (daylight saving time)")
                                  .arg(name, text));
    moment = local;
    return true;
}

// The help text and the limits both come from m_info, so they agree for each command, whether
// addresses end at 99 or at 255.
TOptionTable AddressValueCommand::OwnOptions() const
{
    return {
        {QStringLiteral("--address"), QStringLiteral("N"),
         QStringLiteral("sign address, %1 to %2").arg(m_info.AddressRange.Min).arg(m_info.AddressRange.Max),
         TOptionValue::Number, m_info.AddressRange.Min, m_info.AddressRange.Max}};
}

QString AddressValueCommand::Usage() const
{
    // One arg call fills all three places in a single pass, so a percent sign with a digit in the
    // description would not be taken for a place to fill.
    return QStringLiteral("Usage: velmarctl %1 --address N [OPTIONS] [--] %2\n\n%3\n\n")
               .arg(Name(), QLatin1String(m_info.Value), QLatin1String(m_info.Description)) +
           OptionsHelp();
}

bool AddressValueCommand::ControlFrame(const OptionWalker &walker, QByteArray &frame, int &status)
{
    int address = 0;
    int value = 0;
    // The || stops at the first refusal, so just one reason is reported. Build is reached only
    // with both numbers inside their ranges.
    if (!Number(walker, QStringLiteral("--address"), m_info.AddressRange, true, address, status) ||
        !Operand(walker, QLatin1String(m_info.Value), m_info.ValueRange, value, status))
        return false;
    frame = m_info.Build(address, value);
    return true;
}
