// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// What an option's value is, so a shell can offer the right completions.
enum class TOptionValue { None, Number, Text, File, Printer, Baud, Moment };

// One option of a command, as its --help, its manual page and the shell completions show it.
struct TOptionEntry {
    QString Name;  // "--address"
    QString Value; // "N"; empty for a flag
    QString Help;  // lines separated by \n
    TOptionValue Kind = TOptionValue::None;
    // The range of a whole number, where Max >= Min: the doors check a field against it as the
    // command checks the option.
    int Min = 0;
    int Max = -1;
};
using TOptionTable = QList<TOptionEntry>;

// The one walk over a command's arguments: every option of the table as "--name VALUE" or
// "--name=VALUE", "--" ending the options, "-" an operand (standard input), and anything else
// that begins with "-" an unknown option. Options may come before, between and after operands.
class OptionWalker {
public:
    explicit OptionWalker(TOptionTable table) : m_table(std::move(table)) {}

    // False with the reason in *error for an unknown option or a missing value.
    bool Walk(const QStringList &args, QString *error);

    bool Has(const QString &name) const;
    // The last value given to the option; empty when it was not given.
    QString Value(const QString &name) const;
    // Every value given to a repeatable option, in order.
    QStringList Values(const QString &name) const;
    // The last value of the option as a whole number from min to max. Absent leaves value as it
    // is (given false); false with the range in *error for anything but plain decimal digits.
    bool Number(const QString &name, int min, int max, int &value, bool &given, QString *error) const;
    bool Number(const QString &name, int min, int max, int &value, QString *error) const
    {
        bool given = false;
        return Number(name, min, max, value, given, error);
    }
    const QStringList &Operands() const { return m_operands; }
    // text as a whole number from min to max given to option; otherwise false with the range in
    // *error.
    static bool WholeNumber(const QString &option, const QString &text, int min, int max, int &value,
                            QString *error);
    const TOptionTable &Table() const { return m_table; }

    // The table as --help lists it: the name and value in a column of 21, the help beside it.
    static QString Help(const TOptionTable &table);

private:
    const TOptionEntry *find(const QString &name) const;

    TOptionTable m_table;
    QList<QPair<QString, QString>> m_values; // (name, value) in the order given
    QStringList m_flags;
    QStringList m_operands;
};
