// SPDX-License-Identifier: MIT
// The translations: each language we ship loads, and every text the windows show at rest is in
// that language. A text that stays English names itself and says what to do.
#include "app/fontdialog.h"
#include "app/forms.h"
#include "app/mainform.h"
#include "core/settings.h"
#include "core/translations.h"
#include "gui/accesskeys.h"
#include "gui/dialogseam.h"
#include "gui/help.h"
#include "gui/helptopics.h"
#include "gui/helpviewer.h"
#include "support/testsupport.h"

#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTranslator>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Every text shown in the program's windows at rest, with the window that shows it.
QMap<QString, QString> windowTexts()
{
    // The forms are built afresh on each call and take their texts from the language installed at
    // that moment, so the caller must call Translations::Install first.
    testsupport::IsolateSettings();
    ZarnGlob::ResetSettings();
    ZarnGlob::StartTipFlag = false;
    DialogSeam::Reset();
    DialogSeam::SetUnattended(true);
    auto form = std::make_unique<TMainForm>();
    Forms::CreateForms(form.get());
    // The returned dialog is not used here; the walk below looks for it, as for the other windows,
    // among the form's children.
    TFontDialog::Of(form.get());
    Help::ShowTopic(HelpTopics::Contents, form.get());

    QMap<QString, QString> texts;
    // Texts are keyed by their trimmed wording, and the first window to show one is the one
    // recorded: a "Close" found in two dialogs is listed once, under the first. Empty texts are
    // dropped.
    auto add = [&texts](const QString &text, const QWidget *window) {
        const QString t = text.trimmed();
        if (!t.isEmpty() && !texts.contains(t))
            texts.insert(t, window->objectName());
    };
    // The main form comes first, then those direct children that are windows of their own; its
    // plain child widgets are reached through the form itself.
    QList<QWidget *> windows{form.get()};
    for (QWidget *w : form->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        if (w->isWindow())
            windows << w;
    for (QWidget *window : windows) {
        add(window->windowTitle(), window);
        for (QWidget *w : window->findChildren<QWidget *>()) {
            // findChildren is recursive, so the main form's list also holds the widgets inside its
            // dialogs. Skipping those keeps each text with the window that really shows it.
            if (w->window() != window)
                continue;
            add(w->toolTip(), window);
            add(w->statusTip(), window);
            if (auto *l = qobject_cast<QLabel *>(w))
                add(l->text(), window);
            else if (auto *b = qobject_cast<QAbstractButton *>(w))
                add(b->text(), window);
            else if (auto *g = qobject_cast<QGroupBox *>(w))
                add(g->title(), window);
            else if (auto *e = qobject_cast<QLineEdit *>(w))
                add(e->placeholderText(), window);
        }
    }
    // Actions are not widgets, so the walk above misses the menu items. They all count as the main
    // form's, wherever in the tree they hang.
    for (QAction *a : form->findChildren<QAction *>()) {
        add(a->text(), form.get());
        add(a->statusTip(), form.get());
    }
    Forms::DestroyForms();
    return texts;
}

// One message of a .ts file; a plural one has its forms one after the other.
struct TsEntry {
    QString context;
    QString source;
    QString translation;
    // True only for an entry that is not marked unfinished and whose translation is not empty.
    bool finished = false;
};

// Entries come in file order. A file that cannot be opened gives an empty list, just as one
// without messages does.
QList<TsEntry> readTs(const QString &path)
{
    QList<TsEntry> entries;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return entries;
    QXmlStreamReader xml(&file);
    // Both are kept across turns of the loop: a context's name stands once before all its
    // messages, and a message's source comes before its translation, which completes the entry.
    QString context;
    QString source;
    while (!xml.atEnd()) {
        // False means an end tag was met, not the end of the file; going on climbs out of one
        // message and into the next. Malformed XML makes atEnd true, so the loop stops with the
        // entries read so far.
        if (!xml.readNextStartElement())
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("source")) {
            source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            // The attributes have to be read before readElementText, which moves the reader on to
            // the closing tag.
            const bool unfinished =
                xml.attributes().value(QStringLiteral("type")) == QLatin1String("unfinished");
            // A plural translation holds its forms in child elements. Without IncludeChildElements
            // the reader would raise an error at the first of them and the rest of the file would
            // be lost.
            const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            entries.append({context, source, text, !unfinished && !text.isEmpty()});
        }
    }
    return entries;
}

QString tsFile(const QString &language)
{
    return QStringLiteral(VELMAR_TRANSLATIONS_DIR "/velmar_%1.ts").arg(language);
}

// Sources that a translation keeps as they are on purpose ("OK" in German): they are written
// out as their own translation in the .ts file.
QStringList keptAsTheyAre(const QString &language)
{
    QStringList kept;
    // An unfinished entry does not count even if its text equals the source: only a finished one
    // shows that the sameness was decided.
    for (const TsEntry &e : readTs(tsFile(language)))
        if (e.finished && e.translation == e.source)
            kept << e.source;
    return kept;
}

// The text shown comes from a source kept as it is: "COM3:" from "COM%1:".
bool isKept(const QStringList &kept, const QString &text)
{
    for (const QString &source : kept) {
        if (source == text)
            return true;
        if (!source.contains(u'%'))
            continue;
        // "COM%1:" splits into "COM" and ":", which join to "COM.+:" and so match "COM3:". The
        // parts are escaped before the joining, so that a dot or bracket in the source stands for
        // itself while the ".+" keeps its meaning.
        QStringList parts = source.split(QRegularExpression(QStringLiteral("%\\d")));
        for (QString &part : parts)
            part = QRegularExpression::escape(part);
        const QString pattern = parts.join(QStringLiteral(".+"));
        // The pattern is anchored, so the whole text must fit, and ".+" wants at least one
        // character for each placeholder: "COM:" is not accepted for "COM%1:".
        if (QRegularExpression(QRegularExpression::anchoredPattern(pattern)).match(text).hasMatch())
            return true;
    }
    return false;
}

const QMap<QString, QString> &englishTexts()
{
    // Collected once, on the first call, and shared by the languages after that. That first call
    // leaves English installed, so a test must call this before it installs its own language.
    static const QMap<QString, QString> texts = [] {
        Translations::Install(QLocale::c());
        return windowTexts();
    }();
    return texts;
}

class TranslationTest : public ::testing::TestWithParam<const char *> {
protected:
    void TearDown() override
    {
        // The installed translation is shared by the whole process, and the helpers leave the
        // dialogs unattended; both are put back so that the next test starts in English.
        Translations::Install(QLocale::c());
        DialogSeam::SetUnattended(false);
    }
};

TEST_P(TranslationTest, EveryWindowTextIsInTheLanguage)
{
    const QString language = QString::fromLatin1(GetParam());
    const QMap<QString, QString> english = englishTexts();
    ASSERT_EQ(Translations::Install(QLocale(language)), language) << "the translation is not built in";

    // Qt's own texts that are the same in this language ("OK") are Qt's translators' choice.
    QTranslator qt;
    // This translator is only asked for its texts, never installed, so it does not change what the
    // windows show.
    const bool haveQt =
        qt.load(QStringLiteral("qtbase_") + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    EXPECT_TRUE(haveQt) << "Qt's own translations are missing (qt6-translations-l10n)";
    const QStringList kept = keptAsTheyAre(language);
    // Texts without two Latin letters in a row, such as "1:" or "%", have nothing to translate.
    const QRegularExpression letters(QStringLiteral("[A-Za-z]{2}"));

    const QMap<QString, QString> shown = windowTexts();
    QStringList inEnglish;
    for (auto it = shown.cbegin(); it != shown.cend(); ++it) {
        const QString &text = it.key();
        // A text is reported only if the English windows show the very same wording, it has
        // letters, and neither our .ts file nor Qt's translation keeps it unchanged. For a text Qt
        // does not know, translate gives a null string, which never equals the text.
        if (!english.contains(text) || !text.contains(letters) || isKept(kept, text) ||
            qt.translate("QPlatformTheme", text.toUtf8().constData()) == text)
            continue;
        inEnglish << QStringLiteral("  %1: \"%2\"").arg(it.value(), text);
    }
    EXPECT_TRUE(inEnglish.isEmpty())
        << inEnglish.size() << " texts of the windows are shown in English in " << language.toStdString()
        << ":\n"
        << inEnglish.join(u'\n').toStdString()
        << "\nWrite each in the code as tr(\"...\"), run `cmake --build build --target translations-update`"
           " and translate it in assets/translations/velmar_"
        << language.toStdString()
        << ".ts; a text that stays the same there is written out as its own translation.";
    // The windows are really in the language, not merely without English.
    EXPECT_GT(shown.size(), 300);
}

// The access keys of a menu, as the menu shows them in the language: a key that two items share
// is not an access key any more.
QStringList sharedAccessKeys()
{
    testsupport::IsolateSettings();
    ZarnGlob::ResetSettings();
    TMainForm form;
    QStringList shared;
    // The menu bar is a group of its own, since its titles compete with each other; then comes
    // each top-level menu. The same key in two different menus is no clash.
    QList<QPair<QString, QList<QAction *>>> menus{{QStringLiteral("menu bar"), form.menuBar()->actions()}};
    for (QAction *a : form.menuBar()->actions())
        if (a->menu())
            menus.append({a->text(), a->menu()->actions()});
    static const QRegularExpression key(QStringLiteral("&([^&])"));
    for (const auto &[name, actions] : menus) {
        QMap<QString, QString> seen;
        for (QAction *a : actions) {
            const QRegularExpressionMatch m = key.match(a->text());
            if (!m.hasMatch())
                continue;
            // Case does not matter to an access key, so "&Save" and "Save &as..." both give their
            // letter in lower case: "s" and "a".
            const QString k = m.captured(1).toLower();
            if (seen.contains(k))
                shared << QStringLiteral("%1: \"%2\" and \"%3\"").arg(name, seen[k], a->text());
            // The later item replaces the earlier one, so with three items on one key the second
            // is reported against the first and the third against the second.
            seen.insert(k, a->text());
        }
    }
    return shared;
}

TEST_P(TranslationTest, EveryMenuItemKeepsItsOwnAccessKey)
{
    Translations::Install(QLocale::c());
    // A clash in English ends the test here, so that it is not blamed on the translation.
    ASSERT_TRUE(sharedAccessKeys().isEmpty());
    const QString language = QString::fromLatin1(GetParam());
    ASSERT_EQ(Translations::Install(QLocale(language)), language);
    const QStringList shared = sharedAccessKeys();
    EXPECT_TRUE(shared.isEmpty()) << "in " << language.toStdString() << ":\n"
                                  << shared.join(u'\n').toStdString();
}

// Every dialog as shown, in the language installed: controls without an access key, keys two
// controls share, and fields no keyed label or group leads to.
QStringList accessKeyProblems()
{
    testsupport::IsolateSettings();
    ZarnGlob::ResetSettings();
    ZarnGlob::StartTipFlag = false;
    DialogSeam::Reset();
    DialogSeam::SetUnattended(true);
    auto form = std::make_unique<TMainForm>();
    Forms::CreateForms(form.get());
    TFontDialog::Of(form.get());
    QStringList problems;
    for (QWidget *w : form->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        auto *dialog = qobject_cast<QDialog *>(w);
        if (!dialog)
            continue;
        // show() returns at once, unlike exec(), so the dialog can be examined here and hidden
        // again before the next one.
        dialog->show();
        const QString name = dialog->objectName();
        QMap<QString, QString> seen;
        // The widgets a key leads to: the buddy of a keyed label, or a keyed group box itself. A
        // label without a buddy adds a null pointer, which the lookups below never ask for.
        QSet<const QWidget *> reached;
        for (QWidget *c : AccessKeys::Controls(dialog)) {
            const QString text = AccessKeys::TextOf(c);
            const QString key = AccessKeys::KeyOf(text);
            if (key.isEmpty()) {
                problems << QStringLiteral("%1: \"%2\" has no access key").arg(name, text);
                continue;
            }
            if (seen.contains(key))
                problems << QStringLiteral("%1: \"%2\" and \"%3\" share %4").arg(name, seen[key], text, key);
            seen.insert(key, text);
            if (auto *l = qobject_cast<QLabel *>(c))
                reached << l->buddy();
            else if (qobject_cast<QGroupBox *>(c))
                reached << c;
        }
        for (QWidget *field : dialog->findChildren<QWidget *>()) {
            if (!AccessKeys::IsField(field) || field->window() != dialog ||
                !(field->focusPolicy() & Qt::TabFocus) || AccessKeys::InHeldDialog(field, dialog))
                continue;
            bool ok = false;
            // Climbs from the field towards the dialog until something reached is found: an edit
            // field inside a keyed group box passes at the group. A widget may also name, in its
            // ReachedFrom property, another one whose key serves for it; without the property the
            // cast gives null and nothing changes.
            for (const QWidget *up = field; up && up != dialog && !ok; up = up->parentWidget()) {
                ok = reached.contains(up);
                if (auto *from = qobject_cast<QWidget *>(up->property(AccessKeys::ReachedFrom).value<QObject *>()))
                    ok = ok || reached.contains(from);
            }
            if (!ok)
                problems << QStringLiteral("%1: %2 is reached by no access key").arg(name, field->objectName());
        }
        dialog->hide();
    }
    Forms::DestroyForms();
    return problems;
}

TEST_P(TranslationTest, EveryControlOfEveryDialogHasItsOwnAccessKey)
{
    Translations::Install(QLocale::c());
    // Problems in English are only noted, not fatal, so one run reports both languages.
    const QStringList english = accessKeyProblems();
    EXPECT_TRUE(english.isEmpty()) << "in English:\n" << english.join(u'\n').toStdString();
    const QString language = QString::fromLatin1(GetParam());
    ASSERT_EQ(Translations::Install(QLocale(language)), language);
    const QStringList problems = accessKeyProblems();
    EXPECT_TRUE(problems.isEmpty()) << "in " << language.toStdString() << ":\n"
                                    << problems.join(u'\n').toStdString();
}

// Numbers, names and help titles: the help viewer's titles follow the language too.
TEST_P(TranslationTest, HelpTitlesAreTranslated)
{
    const QString language = QString::fromLatin1(GetParam());
    ASSERT_EQ(Translations::Install(QLocale(language)), language);
    const QStringList kept = keptAsTheyAre(language);
    for (const HelpTopics::Topic &t : HelpTopics::Table()) {
        const QString title = HelpTopics::TitleOf(HelpTopics::UrlOf(QString::fromLatin1(t.page)));
        // A title passes if it differs from the English one in the table or if the .ts file keeps
        // it on purpose.
        EXPECT_TRUE(title != QLatin1String(t.title) || kept.contains(title))
            << t.page << " keeps its English title \"" << t.title << "\" in " << language.toStdString();
    }
}

// Every text of the sources, velmarctl's messages among them, is in every translation: lupdate
// reads the sources again into a copy of the .ts file, and nothing in it may be left open.
TEST_P(TranslationTest, EveryTextOfTheSourcesIsTranslated)
{
    const QString language = QString::fromLatin1(GetParam());
    if (!QFileInfo(QStringLiteral(VELMAR_LUPDATE)).isExecutable())
        GTEST_SKIP() << "lupdate (qt6-l10n-tools) is not installed";
    // lupdate writes into the file it is given, so it gets a copy; the one in the source tree
    // stays as it is, and the directory goes away with this object.
    QTemporaryDir dir;
    const QString ts = dir.filePath(QStringLiteral("velmar_%1.ts").arg(language));
    ASSERT_TRUE(QFile::copy(tsFile(language), ts));
    QProcess lupdate;
    lupdate.setProcessChannelMode(QProcess::MergedChannels);
    // A text new in the sources enters the copy as unfinished and is caught below; -no-obsolete
    // drops the messages that the sources no longer contain, so they are not asked for.
    lupdate.start(QStringLiteral(VELMAR_LUPDATE),
                  {QStringLiteral("-silent"), QStringLiteral("-locations"), QStringLiteral("none"),
                   QStringLiteral("-no-obsolete"), QStringLiteral(VELMAR_SOURCES_DIR), QStringLiteral("-ts"),
                   ts});
    // Two minutes at most; a program that fails to start also gives false here.
    ASSERT_TRUE(lupdate.waitForFinished(120000));
    ASSERT_EQ(lupdate.exitCode(), 0) << lupdate.readAll().toStdString();

    QStringList open;
    for (const TsEntry &e : readTs(ts))
        if (!e.finished)
            open << QStringLiteral("  %1: \"%2\"").arg(e.context, e.source);
    EXPECT_TRUE(open.isEmpty())
        << open.size() << " texts of the sources have no translation in " << language.toStdString() << ":\n"
        << open.join(u'\n').toStdString()
        << "\nRun `cmake --build build --target translations-update` and translate them in "
           "assets/translations/velmar_"
        << language.toStdString() << ".ts.";
}

// Each code is both the locale to install and the name in velmar_<code>.ts, so a language added
// here needs a file of that name.
INSTANTIATE_TEST_SUITE_P(Languages, TranslationTest, ::testing::Values("de", "es", "fr"));

// English is the program as written: nothing is loaded, whatever files we ship.
TEST(Translations, EnglishAndUnknownLanguagesLoadNothing)
{
    EXPECT_EQ(Translations::Install(QLocale::c()), QString());
    EXPECT_EQ(Translations::Install(QLocale(QLocale::English, QLocale::UnitedKingdom)), QString());
    // Finnish stands for a language without a translation: the empty name means none was loaded,
    // and translate then hands back its source text.
    EXPECT_EQ(Translations::Install(QLocale(QLocale::Finnish)), QString());
    EXPECT_EQ(QCoreApplication::translate("TMainForm", "&File"), QStringLiteral("&File"));
    // The country does not matter: Austrian German loads "de". The next check shows that it is in
    // use, and the last two that going back to English takes it out again.
    EXPECT_EQ(Translations::Install(QLocale(QLocale::German, QLocale::Austria)), QStringLiteral("de"));
    EXPECT_NE(QCoreApplication::translate("TMainForm", "&File"), QStringLiteral("&File"));
    Translations::Install(QLocale::c());
    EXPECT_EQ(QCoreApplication::translate("TMainForm", "&File"), QStringLiteral("&File"));
}

} // namespace
