// SPDX-License-Identifier: MIT
// Every dialog closes with one row of buttons from one helper: the captions, names and default
// button the operator and the tests know, in the order Tab takes them, with one look.
#include "app/fontdialog.h"
#include "documents/printersetupdialog.h"
#include "documents/printform.h"
#include "formsfixture.h"
#include "gui/dialogbuttons.h"

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

class DialogButtonsTest : public FormsFixture {};

// The buttons of the row, left to right, as "name caption" with a "*" for the default button.
QStringList rowOf(const QWidget *row)
{
    QStringList buttons;
    for (int i = 0; i < row->layout()->count(); ++i)
        if (auto *b = qobject_cast<QPushButton *>(row->layout()->itemAt(i)->widget()))
            buttons << QStringLiteral("%1 %2%3").arg(b->objectName(), b->text(), b->isDefault() ? "*" : "");
    return buttons;
}

// The row's buttons in the order of the dialog's focus chain, from the first of the row.
QStringList tabOrderOf(const QWidget *row)
{
    const QList<QPushButton *> buttons = row->findChildren<QPushButton *>(Qt::FindDirectChildrenOnly);
    QStringList order;
    QWidget *w = nullptr;
    for (int i = 0; !w && i < row->layout()->count(); ++i)
        w = qobject_cast<QPushButton *>(row->layout()->itemAt(i)->widget());
    for (int i = 0; w && i < 500 && order.size() < buttons.size(); ++i, w = w->nextInFocusChain())
        if (auto *b = qobject_cast<QPushButton *>(w); b && b->parentWidget() == row)
            order << b->objectName();
    return order;
}

TEST_F(DialogButtonsTest, EveryDialogClosesWithOneRowOfItsOwnButtons)
{
    const QStringList usual{"OKBtn OK*", "CancelBtn Cancel"};
    // Every dialog with a page of help shows Help, last in its row.
    const QStringList withHelp = usual + QStringList{"HelpBtn Help"};
    Forms::CreateForms(main.get()); // every dialog, to walk them all
    // Two are made when they are first wanted.
    TFontDialog::Of(main.get());
    new TPrinterSetupDialog(main->findChild<TPrintForm *>()->Printer(), main.get());
    const struct {
        const char *dialog;
        QStringList row;
        QStringList others; // the dialog's buttons that work on its contents, not in the row
    } cases[] = {
        {"AboutBox", {"OKButton OK*", "HelpBtn Help"}, {}},
        {"BlockDialog", withHelp, {}},
        {"EnvDlg", withHelp, {}},
        {"ComDlg", withHelp, {}}, // Add and Delete are on the page of the TCP route
        {"Sigdlg", withHelp, {}},
        {"Runf", {"BitBtn1 &Start*", "BitBtn2 S&top", "CancelBtn Cancel", "HelpBtn Help"}, {"ExportBtn"}},
        {"batchs", {"BitBtn1 &Close", "BitBtn2 &Help"}, {"Button1", "Button2", "Button3", "Button4"}},
        {"TermAst", {"BitBtn1 Close", "HelpBtn Help"}, {}},
        {"ScrDlg", withHelp, {}},
        {"Fshdlg", withHelp, {}},
        {"TimeDlg1", withHelp, {}},
        {"DateDlg1", withHelp, {}},
        {"CommStat1", {"OKBtn OK", "HelpBtn Help"}, {}},
        {"NumericDlg", {"OKBtn &Send*", "CancelBtn Cancel", "HelpBtn Help"}, {}},
        {"ConfigDialog", withHelp, {}},
        {"SchedulerDlg", {"CancelBtn Done", "HelpBtn Help"}, {"Button1", "Button2", "Button3"}},
        {"PServDlg", {"OKBtn Print to Selected Printers*", "CancelBtn Cancel", "HelpBtn Help"}, {}},
        {"GetPassDlg", withHelp, {}},
        {"StaticDialog", {"OKBtn &Send*", "CancelBtn Cancel", "HelpBtn Help"}, {}},
        {"PasswordDlg", withHelp, {}},
        {"PassChgDlg", withHelp, {}},
        {"ProgRateDialog", {"OKBtn Close*", "HelpBtn Help"}, {"Button1", "Button2"}},
        {"ChangeRefreshDialog", withHelp, {}},
        {"dlgStartupTip", {"OKBtn OK*", "HelpBtn Help"}, {}},
        {"FontDialog1", withHelp, {}},
        {"PrinterSetupDialog1", withHelp, {"PageSetupBtn"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.dialog);
        auto *dialog = main->findChild<QDialog *>(QLatin1String(c.dialog), Qt::FindDirectChildrenOnly);
        ASSERT_NE(dialog, nullptr);
        const QList<QWidget *> rows = dialog->findChildren<QWidget *>(QLatin1String(DialogButtons::BoxName));
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rowOf(rows[0]).join(u'|'), c.row.join(u'|'));
        QStringList names;
        for (const QString &b : c.row)
            names << b.section(u' ', 0, 0);
        EXPECT_EQ(tabOrderOf(rows[0]), names);

        QStringList others;
        for (QPushButton *b : dialog->findChildren<QPushButton *>())
            if (b->parentWidget() != rows[0] && b->isVisibleTo(dialog))
                others << b->objectName();
        EXPECT_EQ(others, c.others);
        for (QPushButton *b : dialog->findChildren<QPushButton *>())
            EXPECT_TRUE(b->icon().isNull()) << b->objectName().toStdString();
    }
}

// However wide the dialog, the row keeps each button as wide as its words, at the right end; a
// click given to a button is its work instead of the role's closing.
TEST_F(DialogButtonsTest, TheRowKeepsItsButtonsAtTheRightAndDoesWhatEachIsGiven)
{
    QDialog dialog(main.get());
    DialogButtons row = DialogButtons::Empty(&dialog);
    int checked = 0;
    QPushButton *check =
        row.Add(DialogButtons::Action, QStringLiteral("&Check"), "CheckBtn", 0, [&] { ++checked; });
    QPushButton *ok = row.AddStandard(DialogButtons::Accept, "OKBtn", DialogButtons::Default,
                                      [&] { checked > 1 ? dialog.accept() : void(); });
    QPushButton *cancel = row.AddStandard(DialogButtons::Reject, "CancelBtn", DialogButtons::NoAutoDefault);
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QString(120, u'W'), &dialog));
    layout->addWidget(row.Box);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));

    EXPECT_TRUE(ok->isDefault());
    EXPECT_FALSE(cancel->autoDefault());
    EXPECT_EQ(row.Box->width(), dialog.contentsRect().width() - layout->contentsMargins().left() -
                                    layout->contentsMargins().right());
    for (QPushButton *b : {check, ok, cancel})
        EXPECT_EQ(b->width(), b->sizeHint().width()) << b->objectName().toStdString();
    EXPECT_LT(check->x(), ok->x());
    EXPECT_LT(ok->x(), cancel->x());
    EXPECT_EQ(cancel->geometry().right(), row.Box->width() - 1);

    check->click();
    ok->click(); // not yet: its own work decides
    EXPECT_TRUE(dialog.isVisible());
    check->click();
    ok->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);

    dialog.show();
    cancel->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

} // namespace

namespace {

// A box speaks in its buttons' own words without pictures, and stays centred over its window
// when that window moves into place after the box came up, as a maximised one does at start.
TEST_F(DialogButtonsTest, ABoxUsesItsOwnWordsAndStaysCentredOverItsWindow)
{
    QWidget window;
    window.setGeometry(100, 100, 300, 200);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    DialogSeam::SetUnattended(false);
    const auto centredOver = [](QWidget *box, QWidget *w) {
        return (box->frameGeometry().center() - w->frameGeometry().center()).manhattanLength() <= 2;
    };
    QStringList words;
    bool pictures = false;
    testsupport::WhenModal([](QWidget *w) { return qobject_cast<QMessageBox *>(w) != nullptr; },
                           [&](QWidget *w) {
                               auto *box = static_cast<QMessageBox *>(w);
                               for (QAbstractButton *b : box->buttons()) {
                                   words << b->text();
                                   pictures = pictures || !b->icon().isNull();
                               }
                               EXPECT_TRUE(QTest::qWaitFor([&] { return centredOver(box, &window); }));
                               window.setGeometry(0, 0, 700, 500);
                               EXPECT_TRUE(QTest::qWaitFor([&] { return centredOver(box, &window); }))
                                   << "the box stays where the window was";
                               box->button(QMessageBox::No)->click();
                           });
    const auto answer =
        DialogSeam::Ask(&window, "Restore", "Restore them?", QMessageBox::Yes | QMessageBox::No,
                        DialogSeam::Icon::Question, QMessageBox::Yes,
                        {{QMessageBox::Yes, "&Restore"}, {QMessageBox::No, "&Discard"}});
    DialogSeam::SetUnattended(true);
    EXPECT_EQ(answer, QMessageBox::No);
    words.sort();
    EXPECT_EQ(words, (QStringList{"&Discard", "&Restore"}));
    EXPECT_FALSE(pictures);
}

} // namespace
