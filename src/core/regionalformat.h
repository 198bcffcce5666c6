// SPDX-License-Identifier: MIT
#pragma once

#include <QDate>
#include <QLocale>
#include <QString>
#include <QTime>

// The regional time and date forms of a locale, as Set Time and Set Date show and read them.
namespace RegionalFormat {

// Hours, minutes and seconds as the locale writes a time, without a time zone.
QString TimeFormat(const QLocale &locale = QLocale::system());
// The same without the seconds.
QString TimeFormatWithoutSeconds(const QLocale &locale = QLocale::system());
// The locale's short date.
QString DateFormat(const QLocale &locale = QLocale::system());

// In the locale's form where that reads back through the parser below, else as 13:05:09 and
// 2024-03-07: the text offered is always one that is accepted as it stands.
QString FormatTime(const QTime &time, const QLocale &locale = QLocale::system());
QString FormatDate(const QDate &date, const QLocale &locale = QLocale::system());

// The text in either time form (a time without seconds has 0 seconds), or in the 24-hour form
// 13:05:09 or 13:05; invalid when none fits.
QTime ParseTime(const QString &text, const QLocale &locale = QLocale::system());
// The text in the short date form (two-digit years fall in 1930 to 2029), or as 2024-03-07.
QDate ParseDate(const QString &text, const QLocale &locale = QLocale::system());

} // namespace RegionalFormat
