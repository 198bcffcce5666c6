// SPDX-License-Identifier: MIT
#include "messageoptionsparser.h"

#include "clicommand.h"

#include <array>

namespace {

struct Option {
    const char *name;
    int min;
    int max;
};

enum { optAddress, optNumber, optUrgent, optDuration, optNext };

constexpr std::array<Option, 5> Known = {{
    {"--address", 0, 99},
    {"--number", 0, 99},
    {"--urgent", 0, 99},
    {"--duration", 1, 9999},
    {"--next", 0, 99},
}};

bool readValue(const Option &o, const QString &text, int &value, QString *error)
{
    return cli::ReadNumber(QLatin1String(o.name), text, o.min, o.max, value, error);
}

} // namespace

bool MessageOptionsParser::Take(QStringList &args, QString *error)
{
    std::array<bool, Known.size()> given{};
    std::array<int, Known.size()> values{};
    QStringList rest;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &arg = args[i];
        int which = -1;
        QString value;
        bool hasValue = false;
        for (size_t k = 0; k < Known.size(); ++k) {
            const QLatin1String name(Known[k].name);
            if (arg == name) {
                which = int(k);
            } else if (arg.startsWith(name + u'=')) {
                which = int(k);
                value = arg.mid(name.size() + 1);
                hasValue = true;
            }
        }
        if (which < 0) {
            rest.append(arg);
            continue;
        }
        if (!hasValue) {
            if (i + 1 >= args.size()) {
                if (error)
                    *error = QStringLiteral("%1 needs a value").arg(QLatin1String(Known[size_t(which)].name));
                return false;
            }
            value = args[++i];
        }
        if (!readValue(Known[size_t(which)], value, values[size_t(which)], error))
            return false;
        given[size_t(which)] = true;
    }
    if (given[optDuration] != given[optNext]) {
        if (error)
            *error = QStringLiteral("--duration and --next go together");
        return false;
    }

    TMessageOptions o;
    if (given[optAddress])
        o.Address = values[optAddress];
    if (given[optNumber])
        o.MessageNo = values[optNumber];
    if (given[optUrgent]) {
        o.Urgent = true;
        o.UrgentSeconds = values[optUrgent];
    }
    if (given[optDuration]) {
        o.HasDuration = true;
        o.DurationSeconds = values[optDuration];
        o.NextMessage = values[optNext];
    }
    m_options = o;
    args = rest;
    return true;
}

bool MessageOptionsParser::TakeNumber(QStringList &args, const char *name, int min, int max, int &value,
                                      bool &given, QString *error)
{
    const Option option{name, min, max};
    const QLatin1String key(name);
    QStringList rest;
    for (qsizetype i = 0; i < args.size(); ++i) {
        QString text;
        if (args[i] == key) {
            if (i + 1 >= args.size()) {
                if (error)
                    *error = QStringLiteral("%1 needs a value").arg(key);
                return false;
            }
            text = args[++i];
        } else if (args[i].startsWith(key + u'=')) {
            text = args[i].mid(key.size() + 1);
        } else {
            rest.append(args[i]);
            continue;
        }
        if (!readValue(option, text, value, error))
            return false;
        given = true;
    }
    args = rest;
    return true;
}

QString MessageOptionsParser::Help()
{
    return QStringLiteral("  --address N          sign address, 0 to 99 (0 = all signs); default 1\n"
                          "  --number N           message number, 0 to 99; default 1\n"
                          "  --urgent SECONDS     urgent message with an alarm of 0 to 99 seconds\n"
                          "  --duration SECONDS   show the message for 1 to 9999 seconds, then\n"
                          "  --next N             message N (0 to 99); the two go together\n");
}
