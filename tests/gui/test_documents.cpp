// SPDX-License-Identifier: MIT
#include "documentfixture.h"

#include "gui/guiobjects.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <sys/stat.h>

using namespace ZarnGlob;

namespace {

using testsupport::ReadAll;
using testsupport::WriteAll;

class Documents : public DocumentFixture {
protected:
    TMDIChild *active() const { return form->ActiveMDIChild(); }
    QString question(const QString &caption) const
    {
        return u'"' + caption + QStringLiteral("\" Has Changed. Do You Wish to Save It?");
    }
    // A changed document with one line; Save, Close or the main window's close act on it.
    TMDIChild *changed(const QString &line = QStringLiteral("Scroll \\new\\."))
    {
        TMDIChild *c = active();
        c->SetLines({line});
        c->hasChanged = true;
        return c;
    }
};

TEST_F(Documents, NewNumbersByTheWindowsOpenAndCaptionsMayRepeat)
{
    form->FileNewItemClick();
    form->FileNewItemClick();
    form->FileNewItemClick();
    EXPECT_EQ(captions(), (QStringList{"NONAME1.MSG", "NONAME2.MSG", "NONAME3.MSG"}));
    EXPECT_FALSE(active()->hasChanged);
    EXPECT_EQ(active()->MDIListBox->count(), 0);

    form->SubWindowOf(form->MDIChildren().first())->close();
    form->FileNewItemClick();
    EXPECT_EQ(captions(), (QStringList{"NONAME2.MSG", "NONAME3.MSG", "NONAME3.MSG"}));
    EXPECT_TRUE(DialogSeam::ShownBoxes().isEmpty());
}

// The title bar carries the changed mark while there is something to save; the document's own
// caption stays its name.
TEST_F(Documents, AChangedDocumentShowsTheMarkInItsTitle)
{
    form->FileNewItemClick();
    TMDIChild *doc = active();
    QMdiSubWindow *sub = form->SubWindowOf(doc);
    EXPECT_EQ(sub->windowTitle(), "NONAME1.MSG");
    doc->SetLines({QStringLiteral("Scroll \\one\\.")});
    doc->MDIListBox->setCurrentRow(0);
    doc->DeleteBlocks();
    EXPECT_TRUE(doc->hasChanged);
    EXPECT_EQ(sub->windowTitle(), "NONAME1.MSG*");
    EXPECT_EQ(doc->windowTitle(), "NONAME1.MSG");
    DialogSeam::QueueFileName(path("marked"));
    form->FileSaveItemClick();
    EXPECT_EQ(sub->windowTitle(), path("marked.msg").right(sub->windowTitle().size()));
    EXPECT_FALSE(sub->windowTitle().endsWith(u'*'));
}

// A right click on the block list offers the block and clipboard commands of the menus.
TEST_F(Documents, TheBlockListHasTheBlockAndClipboardCommandsOnItsOwnMenu)
{
    form->FileNewItemClick();
    TMDIChild *doc = active();
    doc->SetLines({QStringLiteral("Scroll \\one\\."), QStringLiteral("Scroll \\two\\.")});
    doc->MDIListBox->setCurrentRow(0);
    QStringList offered;
    QTimer::singleShot(0, [&] {
        QWidget *menu = QApplication::activePopupWidget();
        ASSERT_TRUE(menu);
        QAction *remove = nullptr;
        for (QAction *a : menu->actions()) {
            offered << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
            if (a->objectName() == u"DeleteBlocks1")
                remove = a;
        }
        menu->close();
        if (remove)
            remove->trigger();
    });
    QWidget *viewport = doc->MDIListBox->viewport();
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5), viewport->mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(viewport, &click);
    EXPECT_EQ(offered, (QStringList{"AddBlock1", "InsertBlock1", "EditBlock1", "DeleteBlocks1", "-",
                                    "CutItem", "CopyItem", "PasteItem", "PasteAdd1"}));
    QTRY_COMPARE(doc->Lines(), QStringList{QStringLiteral("Scroll \\two\\.")});
}

TEST_F(Documents, ListSelectsExtendedUnsortedInTheDisplayFont)
{
    form->FileNewItemClick();
    auto *list = active()->findChild<LineListBox *>("MDIListBox");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->selectionMode(), QAbstractItemView::ExtendedSelection);

    // A font change reaches an open window when it repaints.
    DisplayFont = QFont(QStringLiteral("Monospace"), 23);
    list->viewport()->repaint();
    EXPECT_EQ(list->font().pointSize(), 23);
}

// The list of a long document: keys move through it, typing finds the next line that starts with
// what was typed, Shift+click takes a run, and the current line is always in view.
TEST_F(Documents, ALongListMovesFindsAndSelectsAsAListDoes)
{
    QStringList lines;
    for (int i = 0; i < 5000; ++i)
        lines << (i % 100 == 42 ? QStringLiteral("Jump, \\find me %1\\").arg(i)
                                : QStringLiteral("Pause for 2 seconds."));
    TMDIChild *doc = document(lines, {0}, 0);
    LineListBox *list = doc->MDIListBox;
    list->setFocus();
    auto inView = [list] {
        return list->viewport()->rect().contains(list->visualRect(list->currentIndex()));
    };
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(list->currentRow(), 1);
    QTest::keyClick(list, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(list->currentRow(), 4999);
    EXPECT_TRUE(inView());
    QTest::keyClick(list, Qt::Key_PageUp);
    EXPECT_LT(list->currentRow(), 4999);
    EXPECT_TRUE(inView());
    QTest::keyClick(list, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(list->currentRow(), 0);

    QTest::keyClicks(list, "ju");
    EXPECT_EQ(list->currentRow(), 42);
    EXPECT_EQ(doc->ListState().SelectedLines(), QStringList{lines[42]});
    EXPECT_TRUE(inView());
    QTest::qWait(QApplication::keyboardInputInterval() + 50);
    QTest::keyClick(list, 'J');
    EXPECT_EQ(list->currentRow(), 142);
    QTest::qWait(QApplication::keyboardInputInterval() + 50);
    QTest::keyClicks(list, "nothing starts so");
    EXPECT_EQ(list->currentRow(), 142);

    // The search compares the starts of the lines as the texts would: folded, beyond ASCII too.
    list->setLine(4000, QStringLiteral("Élan vital"));
    list->setLine(4001, QString::fromUtf8("\xF0\x90\x90\x80 pair first"));
    auto found = [list](const QString &typed, Qt::MatchFlags how = Qt::MatchStartsWith | Qt::MatchWrap) {
        const QModelIndexList hit =
            list->model()->match(list->model()->index(143, 0), Qt::DisplayRole, typed, 1, how);
        return hit.isEmpty() ? -1 : hit.first().row();
    };
    EXPECT_EQ(found("éLAN"), 4000);
    EXPECT_EQ(found("Éla", Qt::MatchStartsWith | Qt::MatchWrap | Qt::MatchCaseSensitive), 4000);
    EXPECT_EQ(found("éla", Qt::MatchStartsWith | Qt::MatchWrap | Qt::MatchCaseSensitive), -1);
    EXPECT_EQ(found(QString::fromUtf8("\xF0\x90\x90\xA8 P")), 4001); // its small letter
    EXPECT_EQ(found("pAUSE FOR 2 SECONDS."), 143);
    EXPECT_EQ(found("Jump, \\find me 42\\"), 42); // past the end and round

    list->scrollTo(list->currentIndex(), QAbstractItemView::PositionAtTop);
    const QRect third = list->visualRect(list->model()->index(144, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ShiftModifier, third.center());
    EXPECT_EQ(list->selectedCount(), 3);
    EXPECT_EQ(list->selectedRuns(), (QList<std::pair<int, int>>{{142, 144}}));
    EXPECT_FALSE(doc->hasChanged);
}

TEST_F(Documents, SaveFollowsTheStateTable)
{
    form->FileNewItemClick();
    TMDIChild *doc = active();

    // New and clean: nothing, not even a dialog.
    form->FileSaveItemClick();
    EXPECT_TRUE(DialogSeam::ShownBoxes().isEmpty());
    EXPECT_EQ(doc->windowTitle(), "NONAME1.MSG");

    // New and changed: asks for a name (the extension is added), writes, renames.
    changed(QStringLiteral("Scroll \\one\\."));
    DialogSeam::QueueFileName(path("first"));
    form->FileSaveItemClick();
    const QString first = path("first.msg");
    EXPECT_EQ(doc->windowTitle(), first);
    EXPECT_FALSE(doc->hasChanged);
    EXPECT_EQ(ReadAll(first), QByteArray("Scroll \\one\\.\r\n"));

    // Named and changed: writes to the path with no dialog (a queued name would be used up).
    changed(QStringLiteral("Scroll \\two\\."));
    DialogSeam::QueueFileName(path("unused.msg"));
    form->FileSaveItemClick();
    EXPECT_EQ(ReadAll(first), QByteArray("Scroll \\two\\.\r\n"));
    EXPECT_FALSE(QFile::exists(path("unused.msg")));
    DialogSeam::Reset();

    // Save As runs on a clean document too, and writes an empty one as zero bytes.
    form->FileNewItemClick();
    DialogSeam::QueueFileName(path("empty.msg"));
    form->FileSaveAsItemClick();
    EXPECT_EQ(active()->windowTitle(), path("empty.msg"));
    EXPECT_TRUE(QFile::exists(path("empty.msg")));
    EXPECT_EQ(ReadAll(path("empty.msg")), QByteArray());

    // Cancelling the dialog keeps everything as it was.
    changed();
    DialogSeam::QueueFileName(QString());
    form->FileSaveAsItemClick();
    EXPECT_TRUE(active()->hasChanged);
    EXPECT_EQ(active()->windowTitle(), path("empty.msg"));
}

TEST_F(Documents, SaveAsAsksBeforeReplacingTheNameWithItsExtension)
{
    form->FileNewItemClick();
    changed();
    WriteAll(path("there.msg"), "keep\r\n");
    DialogSeam::QueueFileName(path("there"));
    DialogSeam::QueueButton(QMessageBox::No);
    form->FileSaveAsItemClick();
    EXPECT_EQ(ReadAll(path("there.msg")), QByteArray("keep\r\n"));
    EXPECT_TRUE(active()->hasChanged);
    ASSERT_EQ(DialogSeam::ShownBoxes().size(), 1);
    EXPECT_TRUE(DialogSeam::ShownBoxes()[0].text.contains(path("there.msg")));
}

TEST_F(Documents, SaveAsProposesTheCaptionAsAMessageFile)
{
    // A new document: its caption's name as a message file, in the folder used last.
    DialogSeam::QueueFileName(path("earlier.msg"));
    form->FileOpenItemClick();
    form->FileNewItemClick();
    const QString caption = active()->windowTitle();
    ASSERT_TRUE(caption.startsWith(QStringLiteral("NONAME")));
    DialogSeam::QueueFileName(QString());
    form->FileSaveAsItemClick();
    EXPECT_EQ(DialogSeam::LastStartFolder(), path(QFileInfo(caption).completeBaseName() + ".msg"));
    EXPECT_TRUE(DialogSeam::LastFilter().contains(QStringLiteral("(*.msg)"))) << DialogSeam::LastFilter().toStdString();

    // A saved one: its own path, in the clean form the title shows.
    DialogSeam::QueueFileName(path("sub/../named.msg"));
    form->FileSaveAsItemClick();
    EXPECT_EQ(active()->windowTitle(), path("named.msg"));
    DialogSeam::QueueFileName(QString());
    form->FileSaveAsItemClick();
    EXPECT_EQ(DialogSeam::LastStartFolder(), path("named.msg"));
}

TEST_F(Documents, CloseAsksOnlyForChangesAndTheAnswerDecidesTheSave)
{
    // Clean: closes without a question.
    form->FileNewItemClick();
    form->FileCloseItemClick();
    EXPECT_EQ(form->MDIChildCount(), 0);
    EXPECT_TRUE(DialogSeam::ShownBoxes().isEmpty());

    // No drops the changes.
    WriteAll(path("a.msg"), "Scroll \\old\\.\r\n");
    DialogSeam::QueueFileName(path("a.msg"));
    form->FileOpenItemClick();
    changed();
    DialogSeam::QueueButton(QMessageBox::No);
    form->FileCloseItemClick();
    EXPECT_EQ(form->MDIChildCount(), 0);
    ASSERT_EQ(DialogSeam::ShownBoxes().size(), 1);
    EXPECT_EQ(DialogSeam::ShownBoxes()[0].text, question(path("a.msg")));
    EXPECT_EQ(DialogSeam::ShownBoxes()[0].buttons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(ReadAll(path("a.msg")), QByteArray("Scroll \\old\\.\r\n"));

    // Yes on a named document writes it.
    DialogSeam::QueueFileName(path("a.msg"));
    form->FileOpenItemClick();
    changed();
    DialogSeam::QueueButton(QMessageBox::Yes);
    form->SubWindowOf(active())->close(); // the window's close box
    EXPECT_EQ(form->MDIChildCount(), 0);
    EXPECT_EQ(ReadAll(path("a.msg")), QByteArray("Scroll \\new\\.\r\n"));

    // Yes on a never-saved document, then Cancel in the save dialog: the changes go.
    form->FileNewItemClick();
    changed();
    DialogSeam::QueueButton(QMessageBox::Yes);
    DialogSeam::QueueFileName(QString());
    form->FileCloseItemClick();
    EXPECT_EQ(form->MDIChildCount(), 0);
}

TEST_F(Documents, ClosingTheMainWindowAsksForEachChangedDocumentLastFirst)
{
    form->FileNewItemClick();
    changed();
    form->FileNewItemClick();
    form->FileNewItemClick();
    changed();
    DialogSeam::QueueButton(QMessageBox::No);
    DialogSeam::QueueButton(QMessageBox::No);
    EXPECT_TRUE(form->close());
    EXPECT_EQ(shownTexts(), (QStringList{question("NONAME3.MSG"), question("NONAME1.MSG")}));
    EXPECT_EQ(form->MDIChildCount(), 0);
}

TEST_F(Documents, AFailedSaveKeepsTheWindowItsMarkAndTheOldFile)
{
    const QString file = path("ro.msg");
    WriteAll(file, "Scroll \\old\\.\r\n");
    DialogSeam::QueueFileName(file);
    form->FileOpenItemClick();
    TMDIChild *doc = changed();
    QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadUser);

    form->FileSaveItemClick();
    ASSERT_EQ(DialogSeam::ShownBoxes().size(), 1);
    EXPECT_EQ(DialogSeam::ShownBoxes()[0].icon, DialogSeam::Icon::Error);
    EXPECT_TRUE(DialogSeam::ShownBoxes()[0].text.contains(file));
    EXPECT_TRUE(DialogSeam::ShownBoxes()[0].text.contains("read-only"));
    EXPECT_TRUE(doc->hasChanged);
    EXPECT_EQ(doc->windowTitle(), file);
    EXPECT_EQ(ReadAll(file), QByteArray("Scroll \\old\\.\r\n"));

    // A close that asked for the save does not happen, and neither does the program's.
    DialogSeam::QueueButton(QMessageBox::Yes);
    form->FileCloseItemClick();
    EXPECT_EQ(form->MDIChildCount(), 1);
    DialogSeam::QueueButton(QMessageBox::Yes);
    EXPECT_FALSE(form->close());
    EXPECT_EQ(form->MDIChildCount(), 1);
    EXPECT_TRUE(doc->hasChanged);
    EXPECT_EQ(ReadAll(file), QByteArray("Scroll \\old\\.\r\n"));

    // Into a folder that does not exist: the new name is not taken.
    DialogSeam::Reset();
    DialogSeam::QueueFileName(path("gone/x.msg"));
    form->FileSaveAsItemClick();
    EXPECT_EQ(doc->windowTitle(), file);
    EXPECT_TRUE(doc->hasChanged);
    ASSERT_EQ(DialogSeam::ShownBoxes().size(), 1);
    EXPECT_TRUE(DialogSeam::ShownBoxes()[0].text.contains(path("gone/x.msg")));

    // Once the file can be written again, the same close saves and goes.
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    DialogSeam::QueueButton(QMessageBox::Yes);
    form->FileCloseItemClick();
    EXPECT_EQ(form->MDIChildCount(), 0);
    EXPECT_EQ(ReadAll(file), QByteArray("Scroll \\new\\.\r\n"));
}

TEST_F(Documents, OpenReadsTheFileAndWritesItBackInItsEncoding)
{
    const QString file = path("marked.msg");
    WriteAll(file, "\xEF\xBB\xBFScroll \\caf\xC3\xA9\\.\nJump \\x\\.");
    DialogSeam::QueueFileName(file);
    form->FileOpenItemClick();
    TMDIChild *doc = active();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->windowTitle(), file);
    EXPECT_EQ(doc->Lines(), (QStringList{QStringLiteral("Scroll \\caf\u00E9\\."), "Jump \\x\\."}));
    EXPECT_FALSE(doc->hasChanged);

    doc->hasChanged = true;
    form->FileSaveItemClick();
    EXPECT_EQ(ReadAll(file), QByteArray("\xEF\xBB\xBFScroll \\caf\xC3\xA9\\.\r\nJump \\x\\.\r\n"));

    // The same file opens again as an independent document; Cancel opens nothing.
    DialogSeam::QueueFileName(file);
    form->FileOpenItemClick();
    DialogSeam::QueueFileName(QString());
    form->FileOpenItemClick();
    EXPECT_EQ(captions(), (QStringList{file, file}));
}

TEST_F(Documents, OpeningAMessageCutByAZeroCharacterSaysWhere)
{
    const QString file = path("zero.msg");
    WriteAll(file, QByteArray("Scroll \\a\\.\r\nJump \\b\0lost\r\nmore\r\n", 33));
    DialogSeam::QueueFileName(file);
    form->FileOpenItemClick();
    ASSERT_NE(active(), nullptr);
    EXPECT_EQ(active()->Lines(), (QStringList{"Scroll \\a\\.", "Jump \\b"}));
    ASSERT_EQ(DialogSeam::ShownBoxes().size(), 1);
    const QString text = DialogSeam::ShownBoxes()[0].text;
    EXPECT_TRUE(text.contains(file) && text.contains(QStringLiteral("line 2"))) << text.toStdString();

    // Save asks before the shorter message replaces the file; No (the default) leaves it.
    const QByteArray before = ReadAll(file);
    active()->hasChanged = true;
    DialogSeam::QueueButton(QMessageBox::No);
    EXPECT_EQ(active()->SaveTheFile(), TMDIChild::SaveResult::Cancelled);
    EXPECT_EQ(ReadAll(file), before);
    EXPECT_TRUE(DialogSeam::ShownBoxes().last().text.contains("did not read whole"));
    DialogSeam::QueueButton(QMessageBox::Yes);
    EXPECT_EQ(active()->SaveTheFile(), TMDIChild::SaveResult::Saved);
    EXPECT_EQ(ReadAll(file), "Scroll \\a\\.\r\nJump \\b\r\n");
    // The file is whole now: a later save asks nothing.
    const qsizetype asked = DialogSeam::ShownBoxes().size();
    active()->hasChanged = true;
    EXPECT_EQ(active()->SaveTheFile(), TMDIChild::SaveResult::Saved);
    EXPECT_EQ(DialogSeam::ShownBoxes().size(), asked);
}

TEST_F(Documents, AFileThatCannotBeReadOpensNoWindow)
{
    // A folder, a FIFO that no writer will ever open, and a link to a device that never ends:
    // each is refused at once, and no window stands for it.
    const QString folder = path("folder.msg");
    QDir().mkpath(folder);
    const QString fifo = path("fifo.msg");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString zero = path("zero.msg");
    ASSERT_TRUE(QFile::link("/dev/zero", zero));
    for (const QString &file : {folder, fifo, zero}) {
        DialogSeam::Reset();
        DialogSeam::SetUnattended(true);
        DialogSeam::QueueFileName(file);
        form->FileOpenItemClick();
        EXPECT_EQ(form->MDIChildCount(), 0);
        ASSERT_EQ(DialogSeam::ShownBoxes().size(), 1);
        EXPECT_TRUE(DialogSeam::ShownBoxes()[0].text.contains(file));
    }
    EXPECT_TRUE(DialogSeam::ShownBoxes()[0].text.contains("character device, not a regular file"));
}

TEST_F(Documents, FileDialogsStartInTheFolderLastUsed)
{
    QDir().mkpath(path("sub"));
    const QString file = path("sub/first.msg");
    WriteAll(file, "Jump \\x\\.\r\n");

    // A new run has no folder yet; after an Open the next dialogs start where it was.
    form->FileNewItemClick();
    active()->hasChanged = true;
    DialogSeam::QueueFileName(QString());
    form->FileSaveItemClick();
    EXPECT_FALSE(DialogSeam::LastStartFolder().contains(u'/')) << "only the proposed name, in no folder";

    DialogSeam::QueueFileName(file);
    form->FileOpenItemClick();
    form->FileNewItemClick();
    active()->hasChanged = true;
    DialogSeam::QueueFileName(path("second.msg"));
    form->FileSaveAsItemClick();
    EXPECT_EQ(QFileInfo(DialogSeam::LastStartFolder()).absolutePath(), QFileInfo(file).absolutePath());

    // Saved in the top folder: Open now starts there.
    DialogSeam::QueueFileName(QString());
    form->FileOpenItemClick();
    EXPECT_EQ(DialogSeam::LastStartFolder(), QFileInfo(path("second.msg")).absolutePath());
}

TEST_F(Documents, TheWindowMenuListsTheCaptionsWithTheChangedMark)
{
    form->FileNewItemClick();
    DialogSeam::QueueFileName(path("named.msg"));
    active()->hasChanged = true;
    form->FileSaveItemClick();
    QMenu *windowMenu = form->findChild<QMenu *>("Window1Menu");
    ASSERT_NE(windowMenu, nullptr);
    const auto entries = [&] {
        emit windowMenu->aboutToShow();
        QStringList shown;
        for (QAction *a : windowMenu->actions())
            shown << a->text();
        return shown;
    };
    EXPECT_TRUE(entries().contains("&1 " + path("named.msg"))) << entries().join('\n').toStdString();
    active()->hasChanged = true;
    EXPECT_TRUE(entries().contains("&1 " + path("named.msg") + "*")) << entries().join('\n').toStdString();
}

} // namespace
