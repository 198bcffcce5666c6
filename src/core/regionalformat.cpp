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

// For the few locales whose own forms do not read back (day-period names the parser does not
// know, for one): a form every locale reads, in plain digits.
const QLocale &fallbackLocale()
{
    static const QLocale c = QLocale::c();
    return c;
}
const QString FallbackTime = QStringLiteral("HH:mm:ss");
const QString FallbackTimeWithoutSeconds = QStringLiteral("HH:mm");
const QString FallbackDate = QStringLiteral("yyyy-MM-dd");

// Qt's time parser reads past the end of its buffer when it matches an upper-case day period
// ("AP") against day-period names beyond ASCII (Ewe's, for one), so such a form is never handed
// to it; those locales get the plain form instead.
bool parserTakes(const QString &format, const QLocale &locale)
{
    const QList<bool> plain = unquoted(format);
    bool upperPeriod = false;
    for (qsizetype i = 0; i < format.size(); ++i)
        upperPeriod = upperPeriod || (plain[i] && format[i] == u'A');
    if (!upperPeriod)
        return true;
    for (const QChar c : locale.amText() + locale.pmText())
        if (c.unicode() > 0x7f)
            return false;
    return true;
}

QTime parseLocaleTime(const QString &text, const QLocale &locale)
{
    const QString format = TimeFormat(locale);
    if (!parserTakes(format, locale))
        return {};
    QTime time = locale.toTime(text, format);
    if (!time.isValid())
        time = locale.toTime(text, TimeFormatWithoutSeconds(locale));
    return time;
}

QDate parseLocaleDate(const QString &text, const QLocale &locale)
{
    const QString format = DateFormat(locale);
    QDate date = locale.toDate(text, format);
    // A two-digit year reads as 19xx; the window keeps this century's dates in this century.
    if (date.isValid() && !format.contains(QStringLiteral("yyyy")) && date.year() < 1930)
        date = date.addYears(100);
    return date;
}

// The locale's own form is offered only where every time of the day, and this one, reads back.
bool localeTimeReadsBack(const QTime &time, const QLocale &locale)
{
    for (const QTime &t : {time, QTime(0, 0, 0), QTime(1, 2, 3), QTime(11, 59, 59), QTime(12, 0, 0),
                           QTime(13, 14, 15), QTime(23, 59, 59)})
        if (parseLocaleTime(locale.toString(t, TimeFormat(locale)), locale) != t)
            return false;
    return true;
}

bool localeDateReadsBack(const QDate &date, const QLocale &locale)
{
    for (const QDate &d : {date, QDate(2000, 1, 1), QDate(2024, 3, 7), QDate(2024, 12, 31), QDate(2029, 2, 28)})
        if (parseLocaleDate(locale.toString(d, DateFormat(locale)), locale) != d)
            return false;
    return true;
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
    if (localeTimeReadsBack(time, locale))
        return locale.toString(time, TimeFormat(locale));
    return fallbackLocale().toString(time, FallbackTime);
}

QString FormatDate(const QDate &date, const QLocale &locale)
{
    if (localeDateReadsBack(date, locale))
        return locale.toString(date, DateFormat(locale));
    return fallbackLocale().toString(date, FallbackDate);
}

QTime ParseTime(const QString &text, const QLocale &locale)
{
    const QString t = text.trimmed();
    QTime time = parseLocaleTime(t, locale);
    if (!time.isValid())
        time = fallbackLocale().toTime(t, FallbackTime);
    if (!time.isValid())
        time = fallbackLocale().toTime(t, FallbackTimeWithoutSeconds);
    return time;
}

QDate ParseDate(const QString &text, const QLocale &locale)
{
    const QString t = text.trimmed();
    const QDate date = parseLocaleDate(t, locale);
    return date.isValid() ? date : fallbackLocale().toDate(t, FallbackDate);
}

} // namespace RegionalFormat
