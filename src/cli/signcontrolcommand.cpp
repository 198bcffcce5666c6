// SPDX-License-Identifier: MIT
#include "signcontrolcommand.h"

bool SignControlCommand::Frame(const QStringList &rest, const TMessageOptions &, QByteArray &frame,
                               int &status)
{
    QStringList args = rest;
    return ControlFrame(args, frame, status) && NothingLeft(args, status);
}

bool SignControlCommand::TakeText(QStringList &args, const QString &name, QString &text, bool &found,
                                  int &status) const
{
    found = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        bool matched = false;
        const qsizetype at = i;
        if (!TakeValue(args, i, name, text, matched)) {
            status = cli::Fail(Name(), QStringLiteral("%1 needs a value").arg(name), 2);
            return false;
        }
        if (!matched)
            continue;
        found = true;
        args.remove(at, i - at + 1);
        i = at - 1;
    }
    return true;
}

bool SignControlCommand::TakeNumber(QStringList &args, const QString &name, ZarnGlob::TFieldRange range,
                                    bool required, int &value, int &status) const
{
    QString text;
    bool found = false;
    if (!TakeText(args, name, text, found, status))
        return false;
    if (!found && !required)
        return true;
    bool isNumber = false;
    const int v = text.toInt(&isNumber);
    if (!found || !isNumber || !range.Contains(v)) {
        const QString wanted = QStringLiteral("%1 N (%2 to %3)").arg(name).arg(range.Min).arg(range.Max);
        status = cli::Fail(Name(),
                           found ? QStringLiteral("%1 takes a number from %2 to %3, not \"%4\"")
                                       .arg(name)
                                       .arg(range.Min)
                                       .arg(range.Max)
                                       .arg(text)
                                 : QStringLiteral("needs %1").arg(wanted),
                           2);
        return false;
    }
    value = v;
    return true;
}

bool SignControlCommand::TakeOperand(QStringList &args, const QString &what, ZarnGlob::TFieldRange range,
                                     int &value, int &status) const
{
    qsizetype at = -1;
    for (qsizetype i = 0; i < args.size(); ++i)
        if (!args[i].startsWith(u'-') || args[i].size() == 1 || args[i][1].isDigit()) {
            at = i;
            break;
        }
    bool isNumber = false;
    const QString text = at < 0 ? QString() : args[at];
    const int v = text.toInt(&isNumber);
    if (!isNumber || !range.Contains(v)) {
        status =
            cli::Fail(Name(),
                      at < 0 ? QStringLiteral("needs %1 (%2 to %3)").arg(what).arg(range.Min).arg(range.Max)
                             : QStringLiteral("%1 is a number from %2 to %3, not \"%4\"")
                                   .arg(what)
                                   .arg(range.Min)
                                   .arg(range.Max)
                                   .arg(text),
                      2);
        return false;
    }
    value = v;
    args.removeAt(at);
    return true;
}

bool SignControlCommand::TakeFlag(QStringList &args, const QString &name)
{
    return args.removeAll(name) > 0;
}

bool SignControlCommand::TakeMoment(QStringList &args, const QString &name, const QString &format,
                                    const QString &shown, QDateTime &moment, int &status) const
{
    QString text;
    bool found = false;
    if (!TakeText(args, name, text, found, status))
        return false;
    if (!found)
        return true;
    const QDateTime m = QDateTime::fromString(text, format);
    if (!m.isValid()) {
        status = cli::Fail(Name(), QStringLiteral("%1 takes \"%2\", not \"%3\"").arg(name, shown, text), 2);
        return false;
    }
    moment = m;
    return true;
}

bool SignControlCommand::NothingLeft(const QStringList &args, int &status) const
{
    if (args.isEmpty())
        return true;
    const QString &first = args.first();
    status =
        cli::Fail(Name(),
                  first.startsWith(u'-') && first.size() > 1 ? QStringLiteral("unknown option %1").arg(first)
                                                             : QStringLiteral("unexpected \"%1\"").arg(first),
                  2);
    return false;
}

QString AddressValueCommand::Usage() const
{
    return QStringLiteral("Usage: velmarctl %1 --address N %2 [OPTIONS]\n\n%3\n\n")
               .arg(Name(), QLatin1String(m_info.Value), QLatin1String(m_info.Description)) +
           RouteHelp();
}

bool AddressValueCommand::ControlFrame(QStringList &args, QByteArray &frame, int &status)
{
    int address = 0;
    int value = 0;
    if (!TakeNumber(args, QStringLiteral("--address"), m_info.AddressRange, true, address, status) ||
        !TakeOperand(args, QLatin1String(m_info.Value), m_info.ValueRange, value, status))
        return false;
    frame = m_info.Build(address, value);
    return true;
}
