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

QString FormatTime(const QTime &time, const QLocale &locale = QLocale::system());
QString FormatDate(const QDate &date, const QLocale &locale = QLocale::system());

// The text in either time form (a time without seconds has 0 seconds); invalid when neither fits.
QTime ParseTime(const QString &text, const QLocale &locale = QLocale::system());
// The text in the short date form. Two-digit years fall in 1930 to 2029.
QDate ParseDate(const QString &text, const QLocale &locale = QLocale::system());

} // namespace RegionalFormat
