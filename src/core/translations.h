// SPDX-License-Identifier: MIT
#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

// The program's texts are written in English; other languages come from translation files
// loaded at start-up: Qt's own (buttons and dialogs of the platform) and ours, built into the
// program under :/i18n/. Nothing is loaded for English, so the English program is as written.
namespace Translations {

// The languages we ship a translation for, as two-letter codes.
QStringList Languages();

// Loads Qt's translation and ours for the first of the locale's languages that we ship, into
// the running application; replaces what an earlier call loaded. Returns the language loaded,
// or an empty string when the texts stay English.
QString Install(const QLocale &locale = QLocale());

// The file name of our translation for a language, under :/i18n/ ("velmar_de.qm").
QString FileOf(const QString &language);

} // namespace Translations
