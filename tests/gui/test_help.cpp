// SPDX-License-Identifier: MIT
// The help: every context number resolves to a real page, every link leads somewhere, F1 and
// the Help buttons open the right topic, and search finds topics by their words.
#include "app/envdlg.h"
#include "app/fontdialog.h"
#include "app/forms.h"
#include "app/mainform.h"
#include "automation/batchs.h"
#include "core/settings.h"
#include "gui/dialogseam.h"
#include "gui/dialogbuttons.h"
#include "gui/help.h"
#include "gui/helptopics.h"
#include "gui/helpviewer.h"
#include "support/testsupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <gtest/gtest.h>

#include <memory>

namespace {

QString pageText(const QString &url)
{
    QFile file(QUrl(url).toString().replace(QStringLiteral("qrc:"), QStringLiteral(":")));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QString titleOf(const QString &html)
{
    QTextDocument doc;
    doc.setHtml(html);
    return doc.metaInformation(QTextDocument::DocumentTitle);
}

QString plainText(const QString &html)
{
    QTextDocument doc;
    doc.setHtml(html);
    return doc.toPlainText().simplified();
}

// Every number a Help button or dialog of the program asks for.
const int Contexts[] = {2, 29, 35, 37, 39, 41, 45, 47, 52};

// Words that would tell the operator a failure passes in silence. Every failure is reported.
const QRegularExpression Unreported(
    QStringLiteral("reports? no (error|failure)|(error|failure)s? (is|are)? ?(not|never) (reported|shown)|"
                   "unreported|without (an )?error message|reports success whether"),
    QRegularExpression::CaseInsensitiveOption);

TEST(HelpTopics, EveryContextNumberHasARealPage)
{
    QSet<int> inTable;
    QSet<QString> pages;
    for (const HelpTopics::Topic &t : HelpTopics::Table()) {
        EXPECT_FALSE(inTable.contains(t.context)) << "context " << t.context << " twice";
        EXPECT_FALSE(pages.contains(QLatin1String(t.page))) << t.page << " twice";
        inTable.insert(t.context);
        pages.insert(QLatin1String(t.page));
    }
    for (int context : Contexts)
        EXPECT_TRUE(inTable.contains(context)) << context;
    for (const HelpTopics::Topic &t : HelpTopics::Table()) {
        const int context = t.context;
        SCOPED_TRACE(t.page);
        const QString html = pageText(HelpTopics::PageOf(context));
        ASSERT_FALSE(html.isEmpty()) << HelpTopics::PageOf(context).toStdString();
        // The table's title, which the viewer shows in the user's language, is the page's own.
        EXPECT_EQ(titleOf(html), QString::fromUtf8(t.title));
        // A page for an operator, not a stub: a table of its fields or choices.
        if (QLatin1String(t.page) != QLatin1String("sending-problems.html"))
            EXPECT_TRUE(html.contains(QLatin1String("<table class=\"fields\">")));
    }
    EXPECT_TRUE(HelpTopics::PageOf(0).isEmpty());
    EXPECT_TRUE(HelpTopics::PageOf(9999).isEmpty());
}

TEST(HelpTopics, EveryLinkLeadsToAPageAndEveryPageIsReachableFromTheContents)
{
    const QStringList files = QDir(HelpTopics::ResourceFolder()).entryList({QStringLiteral("*.html")});
    ASSERT_FALSE(files.isEmpty());
    const QRegularExpression href(QStringLiteral("<a\\s+href=\"([^\"#]*)(#[^\"]*)?\""));
    QSet<QString> reached{QStringLiteral("contents.html")};
    QStringList queue{QStringLiteral("contents.html")};
    while (!queue.isEmpty()) {
        const QString page = queue.takeFirst();
        const QString html = pageText(HelpTopics::UrlOf(page));
        ASSERT_FALSE(html.isEmpty()) << page.toStdString();
        for (auto it = href.globalMatch(html); it.hasNext();) {
            const QString target = it.next().captured(1);
            if (target.isEmpty())
                continue; // a link within the page
            EXPECT_TRUE(files.contains(target)) << page.toStdString() << " links to " << target.toStdString();
            if (files.contains(target) && !reached.contains(target)) {
                reached.insert(target);
                queue << target;
            }
        }
    }
    for (const QString &f : files)
        EXPECT_TRUE(reached.contains(f)) << f.toStdString() << " cannot be reached from the contents";
}

TEST(HelpTopics, NoPageSaysAFailureGoesUnreported)
{
    for (const QString &f : QDir(HelpTopics::ResourceFolder()).entryList({QStringLiteral("*.html")})) {
        const QString text = plainText(pageText(HelpTopics::UrlOf(f)));
        const QRegularExpressionMatch m = Unreported.match(text);
        EXPECT_FALSE(m.hasMatch()) << f.toStdString() << ": \"" << m.captured().toStdString() << "\"";
    }
}

TEST(HelpTopics, SearchFindsTopicsHoldingEveryWord)
{
    auto pagesFor = [](const QString &query) {
        QStringList pages;
        for (const THelpViewer::Hit &h : THelpViewer::Search(query))
            pages << QUrl(h.page).fileName();
        return pages;
    };
    EXPECT_TRUE(pagesFor(QStringLiteral("9600")).contains(QStringLiteral("communications-setup.html")));
    EXPECT_TRUE(pagesFor(QStringLiteral("BATCH sign#")).contains(QStringLiteral("batch-send-editor.html")));
    EXPECT_EQ(pagesFor(QStringLiteral("scroll fastest slowest")).value(0),
              QStringLiteral("scroll-speed.html"));
    EXPECT_TRUE(pagesFor(QStringLiteral("xylophone")).isEmpty());
    // Words match from their start: "com" is not found inside "composes".
    EXPECT_FALSE(pagesFor(QStringLiteral("com port")).contains(QStringLiteral("contents.html")));
    EXPECT_TRUE(pagesFor(QStringLiteral("com port")).contains(QStringLiteral("sending-problems.html")));
    EXPECT_TRUE(pagesFor(QStringLiteral("   ")).isEmpty());
}

class HelpWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::IsolateSettings();
        ZarnGlob::ResetSettings();
        DialogSeam::Reset();
        DialogSeam::SetUnattended(true);
        form = std::make_unique<TMainForm>();
        // After the window has read the settings, or the tip would come up in front of the test.
        ZarnGlob::StartTipFlag = false;
        Forms::CreateForms(form.get());
    }
    void TearDown() override
    {
        Forms::DestroyForms();
        form.reset();
        DialogSeam::SetUnattended(false);
    }
    static QString shownPage()
    {
        THelpViewer *v = THelpViewer::Current();
        return v && v->isVisible() ? QUrl(v->CurrentPage()).fileName() : QString();
    }
    std::unique_ptr<TMainForm> form;
};

// Every dialog with a Help button has a topic of its own, and both the button and F1 open it.
TEST_F(HelpWindows, EveryHelpButtonAndF1OpenTheDialogsTopic)
{
    QStringList withHelp;
    for (QDialog *d : form->findChildren<QDialog *>(QString(), Qt::FindDirectChildrenOnly)) {
        QPushButton *button = nullptr;
        for (QPushButton *b : d->findChildren<QPushButton *>())
            if (b->text().remove(u'&') == QLatin1String("Help"))
                button = b;
        const std::string name = d->objectName().toStdString();
        // One rule: a dialog with a page of help shows Help in its closing row, one without shows
        // none. Windows with no such row (the print progress, the terminal) have F1 alone.
        if (d->findChild<QWidget *>(QLatin1String(DialogButtons::BoxName)))
            EXPECT_EQ(button != nullptr, Help::ContextOf(d) > 0) << name;
        if (!button)
            continue;
        withHelp << d->objectName();
        const QString page = HelpTopics::PageOf(Help::ContextOf(d));
        if (page.isEmpty()) {
            ADD_FAILURE() << name << " has a Help button but no topic";
            continue;
        }

        d->show();
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(shownPage(), QUrl(page).fileName()) << name << ", Help button";
        if (THelpViewer::Current())
            THelpViewer::Current()->close();

        QApplication::setActiveWindow(d);
        QTest::keyClick(button, Qt::Key_F1);
        EXPECT_EQ(shownPage(), QUrl(page).fileName()) << name << ", F1";
        if (THelpViewer::Current())
            THelpViewer::Current()->close();
        d->hide();
    }
    withHelp.sort();
    // Among them those that had none before, although F1 opened their pages.
    for (const char *d : {"BlockDialog", "StaticDialog", "NumericDlg", "ProgRateDialog", "ChangeRefreshDialog",
                          "PassChgDlg", "GetPassDlg", "ComDlg", "EnvDlg", "Sigdlg", "Fshdlg"})
        EXPECT_TRUE(withHelp.contains(QLatin1String(d))) << d;
}

// F1 in every window of the program opens a page of its own that names the window by its title.
TEST_F(HelpWindows, F1InEveryWindowOpensAPageThatNamesIt)
{
    form->show();
    QList<QWidget *> windows;
    for (QWidget *w : form->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        if (w->isWindow() && !qobject_cast<THelpViewer *>(w))
            windows << w;
    windows << TFontDialog::Of(form.get());
    ASSERT_GE(windows.size(), 26);
    QStringList names;
    for (QWidget *d : windows) {
        const std::string name = d->objectName().toStdString();
        names << d->objectName();
        d->show();
        QApplication::setActiveWindow(d);
        QWidget *focus = d->focusWidget() ? d->focusWidget() : d;
        QTest::keyClick(focus, Qt::Key_F1);
        const QString page = shownPage();
        EXPECT_NE(page, QStringLiteral("contents.html")) << name << " has no page of its own";
        // The title as the window shows it, without the dots that say a dialog follows.
        QString title = d->windowTitle();
        while (title.endsWith(u'.'))
            title.chop(1);
        EXPECT_TRUE(plainText(pageText(HelpTopics::UrlOf(page))).contains(title, Qt::CaseInsensitive))
            << page.toStdString() << " does not name " << name << " \"" << title.toStdString() << "\"";
        if (THelpViewer::Current())
            THelpViewer::Current()->close();
        d->hide();
    }
    EXPECT_FALSE(names.contains(QString())) << "a window without a name cannot be found by its page";

    // The print dialogs are the platform's, made when File > Print and Printer Setup ask for them
    // under these names (opening them here would wait on the print system); F1 there opens the
    // printing page.
    for (const char *name : {"PrintDialog1", "PrinterSetupDialog1"}) {
        QDialog dialog(form.get());
        dialog.setObjectName(QLatin1String(name));
        auto *field = new QLineEdit(&dialog);
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        field->setFocus();
        QTest::keyClick(field, Qt::Key_F1);
        EXPECT_EQ(shownPage(), QStringLiteral("printing.html")) << name;
        if (THelpViewer::Current())
            THelpViewer::Current()->close();
    }
}

TEST_F(HelpWindows, ContentsHelpButtonAndF1OpenTheirTopics)
{
    form->Contents1Click();
    EXPECT_EQ(shownPage(), QStringLiteral("contents.html"));
    THelpViewer::Current()->close();

    // The Help button and F1 of a modal dialog both open its topic, and the viewer takes input.
    bool acted = false;
    QTimer::singleShot(0, [&] {
        QTRY_VERIFY(EnvDlg->isVisible());
        QTest::mouseClick(EnvDlg->HelpBtn, Qt::LeftButton);
        EXPECT_EQ(shownPage(), QStringLiteral("environment.html"));
        // A window of the modal dialog itself, so the dialog does not block it.
        EXPECT_EQ(THelpViewer::Current()->parentWidget(), EnvDlg);
        THelpViewer::Current()->ShowContext(HelpTopics::Contents);
        THelpViewer::Current()->close();

        EnvDlg->activateWindow();
        EnvDlg->CheckBox2->setFocus();
        QTest::keyClick(EnvDlg->CheckBox2, Qt::Key_F1);
        EXPECT_EQ(shownPage(), QStringLiteral("environment.html"));
        THelpViewer::Current()->close();
        EnvDlg->reject();
        acted = true;
    });
    form->Environment1Click();
    EXPECT_TRUE(acted);

    // A window without a topic of its own opens the contents.
    form->show();
    QApplication::setActiveWindow(form.get());
    form->MDIArea->setFocus();
    QTest::keyClick(form->MDIArea, Qt::Key_F1);
    EXPECT_EQ(shownPage(), QStringLiteral("contents.html"));
}

TEST_F(HelpWindows, ViewerSearchListsHitsAndShowsTheFirst)
{
    form->Contents1Click();
    THelpViewer *v = THelpViewer::Current();
    // Before a search the list says what it is for, in a line that cannot be chosen.
    ASSERT_EQ(v->SearchResults->count(), 1);
    EXPECT_FALSE(v->SearchResults->item(0)->text().isEmpty());
    EXPECT_FALSE(v->SearchResults->item(0)->flags() & Qt::ItemIsSelectable);
    v->SearchEdit->setText(QStringLiteral("Sign#"));
    QTest::keyClick(v->SearchEdit, Qt::Key_Return);
    EXPECT_EQ(shownPage(), QStringLiteral("batch-send-editor.html"));
    EXPECT_TRUE(v->TopicView->textCursor().hasSelection()); // the word is marked
    // Back returns to the contents.
    EXPECT_TRUE(v->BackBtn->isEnabled());
    QTest::mouseClick(v->BackBtn, Qt::LeftButton);
    EXPECT_EQ(shownPage(), QStringLiteral("contents.html"));
    v->SearchEdit->setText(QStringLiteral("xylophone"));
    v->SearchBtnClick();
    ASSERT_EQ(v->SearchResults->count(), 1);
    EXPECT_EQ(v->SearchResults->item(0)->text(), QStringLiteral("No topic holds all of these words."));
    v->close();
}

// The title says the page once; the viewer opens over the window it was asked from and closes
// with Esc and Ctrl+W.
TEST_F(HelpWindows, ViewerTitlePlaceAndClosingKeys)
{
    // A main window in the middle of the screen, smaller than the viewer.
    form->resize(320, 240);
    form->show();
    QRect middle = form->frameGeometry();
    middle.moveCenter(QApplication::primaryScreen()->availableGeometry().center());
    form->move(middle.topLeft());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    form->Contents1Click();
    THelpViewer *v = THelpViewer::Current();
    EXPECT_EQ(v->windowTitle(), QStringLiteral("Contents - Velmar Help"));
    EXPECT_TRUE(form->frameGeometry().contains(v->frameGeometry().center()));
    v->ShowContext(Tbatchs::HelpContext);
    EXPECT_EQ(v->windowTitle(), QStringLiteral("Batch Send Editor - Velmar Help"));

    for (const QKeyCombination keys : {QKeyCombination(Qt::Key_Escape), Qt::CTRL | Qt::Key_W}) {
        v = THelpViewer::Open(HelpTopics::Contents, form.get());
        QApplication::setActiveWindow(v);
        v->SearchEdit->setFocus();
        QTest::keyClick(v->SearchEdit, keys.key(), keys.keyboardModifiers());
        EXPECT_FALSE(v->isVisible()) << QKeySequence(keys).toString().toStdString();
    }
}

} // namespace
