// SPDX-License-Identifier: MIT
#include "translations.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

namespace {

QPointer<QTranslator> qtTranslator;
QPointer<QTranslator> ownTranslator;

void drop(QPointer<QTranslator> &t)
{
    if (t) {
        QCoreApplication::removeTranslator(t);
        delete t;
    }
}

// The first language of the locale's list (LANGUAGE, then LC_MESSAGES or LANG) that we ship.
QString chosenLanguage(const QLocale &locale)
{
    const QStringList shipped = Translations::Languages();
    for (const QString &tag : locale.uiLanguages()) {
        const QString language = QLocale(tag).name().section(u'_', 0, 0);
        if (language == u"en" || language == u"C")
            return {};
        if (shipped.contains(language))
            return language;
    }
    return {};
}

} // namespace

namespace Translations {

QStringList Languages()
{
    return {QStringLiteral("de"), QStringLiteral("es"), QStringLiteral("fr")};
}

QString FileOf(const QString &language)
{
    return QStringLiteral("velmar_%1.qm").arg(language);
}

QString Install(const QLocale &locale)
{
    drop(qtTranslator);
    drop(ownTranslator);
    const QString language = chosenLanguage(locale);
    if (language.isEmpty() || !QCoreApplication::instance())
        return {};
    auto *own = new QTranslator(QCoreApplication::instance());
    if (!own->load(QStringLiteral(":/i18n/") + FileOf(language))) {
        delete own;
        return {};
    }
    ownTranslator = own;
    QCoreApplication::installTranslator(own);
    // Qt's own texts (Cancel, Yes, the print and file dialogs) come with Qt; without them those
    // stay English and ours are still shown.
    auto *qt = new QTranslator(QCoreApplication::instance());
    if (qt->load(QStringLiteral("qtbase_") + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        qtTranslator = qt;
        QCoreApplication::installTranslator(qt);
    } else {
        delete qt;
    }
    return language;
}

} // namespace Translations
