// SPDX-License-Identifier: MIT
#include "optionwalker.h"

#include <QCoreApplication>
#include <QRegularExpression>

// Sorts a command's arguments by a table of options and answers questions about the result. Walk
// comes first: it looks up each option by its exact name and files it as a flag, a name and value
// pair or an operand, and the queries then read those lists. Numbers are checked when asked for,
// not during the walk, while Help needs no walk.
const TOptionEntry *OptionWalker::find(const QString &name) const
{
    for (const TOptionEntry &o : m_table)
        if (o.Name == name)
            return &o;
    return nullptr;
}

// Each call starts afresh. On failure it stops at the bad argument and keeps what it had gathered,
// so the lists count only after true.
bool OptionWalker::Walk(const QStringList &args, QString *error)
{
    m_values.clear();
    m_flags.clear();
    m_operands.clear();
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &arg = args[i];
        if (arg == u"--") {
            m_operands += args.mid(i + 1);
            break;
        }
        if (!arg.startsWith(u'-') || arg == u"-") {
            m_operands.append(arg);
            continue;
        }
        // Only a double dash splits, at the first equals sign: "--text=a=b" gives "--text" and
        // "a=b", while "-t=a" is looked up whole.
        const qsizetype eq = arg.startsWith(u"--") ? arg.indexOf(u'=') : -1;
        const QString name = eq < 0 ? arg : arg.left(eq);
        const TOptionEntry *o = find(name);
        if (!o) {
            if (error)
                *error = QCoreApplication::translate(
                             "OptionWalker", "unknown option %1 (a FILE or text that begins with \"-\" goes "
                                             "after --)")
                             .arg(name);
            return false;
        }
        if (o->Value.isEmpty()) {
            if (eq >= 0) {
                if (error)
                    *error = QCoreApplication::translate("OptionWalker", "%1 takes no value").arg(name);
                return false;
            }
            m_flags.append(name);
            continue;
        }
        if (eq >= 0) {
            m_values.append({name, arg.mid(eq + 1)});
            continue;
        }
        if (i + 1 >= args.size()) {
            if (error)
                *error = QCoreApplication::translate("OptionWalker", "%1 needs a value (%1 %2)")
                             .arg(name, o->Value);
            return false;
        }
        // The next argument is taken as it stands, even "--", and the increment keeps the loop
        // from reading it again.
        m_values.append({name, args[++i]});
    }
    return true;
}

// "--name=" stores an empty value, so Has tells it from an absent option where Value gives an
// empty string for both.
bool OptionWalker::Has(const QString &name) const
{
    if (m_flags.contains(name))
        return true;
    for (const auto &[n, v] : m_values)
        if (n == name)
            return true;
    return false;
}

QString OptionWalker::Value(const QString &name) const
{
    for (auto it = m_values.crbegin(); it != m_values.crend(); ++it)
        if (it->first == name)
            return it->second;
    return {};
}

QStringList OptionWalker::Values(const QString &name) const
{
    QStringList all;
    for (const auto &[n, v] : m_values)
        if (n == name)
            all.append(v);
    return all;
}

bool OptionWalker::Number(const QString &name, int min, int max, int &value, bool &given,
                          QString *error) const
{
    given = Has(name);
    if (!given)
        return true;
    return WholeNumber(name, Value(name), min, max, value, error);
}

bool OptionWalker::WholeNumber(const QString &option, const QString &text, int min, int max, int &value,
                               QString *error)
{
    // Decimal digits only: no sign, no blanks, no other script's digits, which a script means
    // as something other than the number read.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
    if (digits.match(text).hasMatch()) {
        // With at most nine digits the largest number is 999999999, which fits a 32-bit int.
        // Leading zeros pass: "007" reads as 7.
        const int v = text.toInt();
        if (v >= min && v <= max) {
            value = v;
            return true;
        }
    }
    if (error)
        *error =
            QCoreApplication::translate("OptionWalker", "%1 takes a whole number from %2 to %3, not \"%4\"")
                .arg(option)
                .arg(min)
                .arg(max)
                .arg(text);
    return false;
}

QString OptionWalker::Help(const TOptionTable &table)
{
    constexpr int Column = 21;
    const QString indent(Column + 2, u' ');
    QString text;
    for (const TOptionEntry &o : table) {
        const QString head = o.Value.isEmpty() ? o.Name : o.Name + u' ' + o.Value;
        const QStringList lines = o.Help.split(u'\n');
        text += QStringLiteral("  ") + head;
        // "--address N" has 11 characters and gets 10 blanks. A head of 21 or more keeps its line
        // to itself, and its help starts below at the same indent.
        if (head.size() < Column)
            text += QString(Column - head.size(), u' ');
        else
            text += u'\n' + indent;
        text += lines.join(u'\n' + indent) + u'\n';
    }
    return text;
}
