// SPDX-License-Identifier: MIT
#include "regionalformat.h"

namespace RegionalFormat {

namespace {
// Positions of the unquoted characters of a format, so quoted literal text stays untouched.
QList<bool> unquoted(const QString &format)
{
    QList<bool> plain(format.size(), true);
    bool inQuote = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        if (format[i] == u'\'') {
            inQuote = !inQuote;
            plain[i] = false;
            continue;
        }
        plain[i] = !inQuote;
    }
    return plain;
}

bool isField(QChar c)
{
    return QStringLiteral("hHmsaApPzt").contains(c);
}
} // namespace

QString TimeFormat(const QLocale &locale)
{
    QString format = locale.timeFormat(QLocale::LongFormat);
    const QList<bool> plain = unquoted(format);
    QString result;
    for (qsizetype i = 0; i < format.size(); ++i)
        if (!(plain[i] && format[i] == u't'))
            result += format[i];
    return result.trimmed();
}

QString TimeFormatWithoutSeconds(const QLocale &locale)
{
    const QString format = TimeFormat(locale);
    const QList<bool> plain = unquoted(format);
    qsizetype s = -1;
    for (qsizetype i = 0; i < format.size(); ++i)
        if (plain[i] && format[i] == u's') {
            s = i;
            break;
        }
    if (s < 0)
        return format;
    qsizetype end = s;
    while (end < format.size() && format[end] == u's')
        ++end;
    // The separator before the seconds goes with them when it is punctuation ("h:mm:ss AP");
    // otherwise the seconds take their own unit text after them ("H時mm分ss秒").
    qsizetype begin = s;
    if (begin > 0 && (format[begin - 1] == u':' || format[begin - 1] == u'.')) {
        --begin;
    } else {
        while (end < format.size() && !isField(format[end]) && !format[end].isSpace())
            ++end;
    }
    return format.left(begin) + format.mid(end);
}

QString DateFormat(const QLocale &locale)
{
    return locale.dateFormat(QLocale::ShortFormat);
}

QString FormatTime(const QTime &time, const QLocale &locale)
{
    return locale.toString(time, TimeFormat(locale));
}

QString FormatDate(const QDate &date, const QLocale &locale)
{
    return locale.toString(date, DateFormat(locale));
}

QTime ParseTime(const QString &text, const QLocale &locale)
{
    const QString t = text.trimmed();
    QTime time = locale.toTime(t, TimeFormat(locale));
    if (!time.isValid())
        time = locale.toTime(t, TimeFormatWithoutSeconds(locale));
    return time;
}

QDate ParseDate(const QString &text, const QLocale &locale)
{
    const QString format = DateFormat(locale);
    QDate date = locale.toDate(text.trimmed(), format);
    // A two-digit year reads as 19xx; the window keeps this century's dates in this century.
    if (date.isValid() && !format.contains(QStringLiteral("yyyy")) && date.year() < 1930)
        date = date.addYears(100);
    return date;
}

} // namespace RegionalFormat
