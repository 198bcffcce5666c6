// SPDX-License-Identifier: MIT
#include "app/forms.h"
#include "app/mainform.h"
#include "automation/batchs.h"
#include "automation/schedulerdlg.h"
#include "comm/sigdlg.h"
#include "core/batchfixtures.h"
#include "core/batchsend.h"
#include "core/blockinfo.h"
#include "core/iplist.h"
#include "core/linkfixtures.h"
#include "core/messageencoder.h"
#include "core/messagefile.h"
#include "core/profilefile.h"
#include "core/settings.h"
#include "core/transmission.h"
#include "gui/dialogseam.h"
#include "gui/help.h"
#include "formsfixture.h"
#include "support/testsupport.h"

#include <QAction>
#include <QApplication>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <deque>
#include <gtest/gtest.h>

using namespace batchfixtures;
using namespace linkfixtures;

namespace {

// Plays the operator: each step waits until its dialog is the modal window in front (and has
// run its activation), then acts on it. A step left over when the script ends is a failure.
class Operator {
public:
    // Polling starts with the object, but nothing is done until an event loop runs, which is
    // usually that of the dialog opened by trigger(). Steps can therefore be queued after
    // construction, as long as that happens before the trigger() that needs them.
    Operator() { schedule(); }
    // A step still queued here means that its dialog never came to the front. The failure is
    // non-fatal, so each forgotten step is listed by its own text.
    ~Operator()
    {
        for (const Step &s : m_steps)
            ADD_FAILURE() << "never done: " << s.what;
    }
    // Steps are done strictly in the order they were queued, even when they belong to different
    // dialogs. A step for a dialog that an earlier step opens must be queued after that earlier
    // step.
    void When(QDialog *dialog, const char *what, std::function<void()> act)
    {
        m_steps.push_back({dialog, what, std::move(act)});
    }

private:
    // The text is kept as a bare pointer, so it has to outlive the step; the tests pass string
    // literals.
    struct Step {
        QDialog *dialog;
        const char *what;
        std::function<void()> act;
    };
    // A dialog that is not an ActivatedDialog has no activation to wait for and counts as ready at
    // once.
    static bool settled(QDialog *d)
    {
        auto *a = qobject_cast<ActivatedDialog *>(d);
        return !a || !a->ActivationPending();
    }
    // A fresh one-shot timer each time: steps run inside the dialogs that earlier steps opened,
    // and a repeating timer does not fire again while its own slot still runs.
    void schedule()
    {
        // The context object ties the callback to this Operator: once m_context is destroyed, a
        // shot still pending is dropped instead of calling poll() on a dead object.
        QTimer::singleShot(5, &m_context, [this] { poll(); });
    }
    void poll()
    {
        // The next shot is armed before anything else because act() below may open a modal dialog
        // and not return until it closes. The steps for that inner dialog are run by this shot,
        // inside the inner event loop.
        schedule();
        if (m_steps.empty()) {
            // With no step to wait for, the clock is cleared, so idle time is not counted against
            // a step queued later.
            m_waiting.invalidate();
            return;
        }
        QWidget *front = QApplication::activeModalWidget();
        Step &s = m_steps.front();
        // The clock starts at the first poll that finds the step not ready and runs on over later
        // polls. It is only cleared when the step is done or the queue is empty.
        if (front != s.dialog || !s.dialog->isVisible() || !settled(s.dialog)) {
            if (!m_waiting.isValid())
                m_waiting.start();
            // A dialog nobody answers would hang the test: give up on it.
            if (front && m_waiting.hasExpired(20000)) {
                // After 20 seconds the window in front is rejected, whichever it is, so that the
                // blocked call behind it can return. The clock restarts, which gives the next
                // window its own 20 seconds. The step stays queued: it may still be done later,
                // and otherwise the destructor reports it too.
                ADD_FAILURE() << "waited in vain for: " << s.what;
                m_waiting.start();
                // Called by name because front is only known as a QWidget, which has no reject()
                // of its own.
                QMetaObject::invokeMethod(front, "reject");
            }
            return;
        }
        m_waiting.invalidate();
        // The step is copied and removed before it acts. While act() runs a nested dialog, poll()
        // is entered again and must find the following step at the front, not this one. The
        // reference s is no longer valid after pop_front().
        const Step step = s;
        m_steps.pop_front();
        step.act();
    }
    std::deque<Step> m_steps;
    QObject m_context;
    // Valid only while the front step is being waited for; poll() uses that to know whether to
    // start it.
    QElapsedTimer m_waiting;
};

// Adds the shortcuts of the automation tests to the clean main window: menu actions, a served sign
// or a missing port to send to, message files in a temporary folder, and list clicks.
class Automation : public FormsFixture {
protected:
    // The action is found by its object name. Its dialog runs modally inside this call, so queued
    // file names, queued answers and operator steps must be in place beforehand, and the results
    // can be checked straight after it returns.
    void trigger(const char *name) { main->findChild<QAction *>(QLatin1String(name))->trigger(); }
    // A sign on a loopback address of this test's own, served over TCP.
    SignServer *sign(int net)
    {
        // The number picks the third part of the loopback address: 112 gives 127.0.112.1. Where
        // that address cannot be served the result is null, and the calling test skips itself.
        servers = ServersOn(net, 1);
        if (servers.empty())
            return nullptr;
        // The port goes into the shared default timing, which TearDown() puts back; the address
        // list is cleared by the next SetUp().
        Transmission::DefaultTiming().TcpPort = servers[0]->Port;
        ZarnGlob::CommPort = 10;
        ZarnGlob::IPList = {servers[0]->Address};
        // The pointer is only borrowed. The servers member owns the server and keeps it alive
        // until the test object goes.
        return servers[0].get();
    }
    // A serial port that is not there.
    void noPort()
    {
        // COM4 is mapped to a path in the temporary folder that is never created, so choosing port
        // 4 makes every send fail on opening it.
        ProfileFile(ZarnGlob::Zarn2IniPath()).writeString("Ports", "COM4", dir.filePath("gone"));
        ZarnGlob::CommPort = 4;
    }
    QString message(const QString &name, const QString &text)
    {
        return MessageIn(QDir(dir.path()), name, text);
    }
    static QStringList rows(QListWidget *list)
    {
        QStringList r;
        for (int i = 0; i < list->count(); ++i)
            r << list->item(i)->text();
        return r;
    }
    // As the operator does it: a click on the row.
    static void select(QListWidget *list, int row)
    {
        // The click goes to a point in the viewport, so the row is scrolled into view first; for a
        // row outside it, the centre of its rectangle would miss the visible area. The assertion
        // at the end leaves this helper only, not the step that called it.
        QListWidgetItem *item = list->item(row);
        list->scrollToItem(item);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
        ASSERT_TRUE(item->isSelected());
    }

    // Removed with the test object, together with all files the test made in it.
    QTemporaryDir dir;
    std::vector<std::unique_ptr<SignServer>> servers;
};

// What a plan of empty slots looks like on disk: 32 lines, each with 13 characters of numbers and
// a two-byte line end, 480 bytes in all.
QByteArray freshFile()
{
    QByteArray f;
    for (int i = 0; i < 32; ++i)
        f += "99 0 0 99 0 0\r\n";
    return f;
}

// Scheduler.

TEST_F(Automation, SchedulerWithANewFileListsEmptySlotsAndDoneWritesThem)
{
    // The slots are global and outlive a test, so they are set to a known state first. What the
    // list shows below must then come from opening the file.
    ScheduleSlots = TScheduleTable{};
    const QString path = dir.filePath("new plan.sct");
    DialogSeam::QueueFileName(dir.filePath("new plan")); // the suffix comes with the dialog
    Operator op;
    op.When(SchedulerDlg, "check and press Done", [&] {
        EXPECT_EQ(SchedulerDlg->windowTitle(), "Scheduling Messages");
        EXPECT_TRUE(SchedulerDlg->hasFile);
        EXPECT_EQ(SchedulerDlg->FileName, path);
        const QStringList list = rows(SchedulerDlg->ListBox1);
        ASSERT_EQ(list.size(), 32);
        EXPECT_EQ(list[0], "00 - Nothing in Slot");
        EXPECT_EQ(list[31], "31 - Nothing in Slot");
        EXPECT_EQ(SchedulerDlg->SpinEdit3->value(), 97);
        EXPECT_EQ(SchedulerDlg->SpinEdit6->maximum(), 255);
        EXPECT_EQ(SchedulerDlg->SpinEdit7->value(), 0);
        // CancelBtn is the button these tests call Done: it closes the dialog and saves, in spite
        // of its name.
        SchedulerDlg->CancelBtn->click();
    });
    trigger("Scheduler1");
    // No slot was edited, yet a file that is new must come out with all its 32 empty lines.
    EXPECT_EQ(testsupport::ReadAll(path), freshFile());
    EXPECT_TRUE(boxTexts().isEmpty());

    // Cancelling the file dialog closes the scheduler at once and writes nothing.
    DialogSeam::QueueFileName(QString());
    // No step is queued for this showing. The scheduler has to close by itself, since an Operator
    // with an empty queue neither acts nor times out.
    trigger("Scheduler1");
    EXPECT_FALSE(SchedulerDlg->isVisible());
    EXPECT_FALSE(SchedulerDlg->hasFile);
}

TEST_F(Automation, SchedulerChangesDeletesSendsAndOnlyDoneWrites)
{
    SignServer *server = sign(112);
    if (!server)
        GTEST_SKIP() << "no loopback address 127.0.112.1 here";
    const QString path = dir.filePath("plan.sct");
    TScheduleTable table{};
    Schedule::EmptyAll(table);
    // The six numbers stand in the order of SpinEdit1 to SpinEdit6, as the checks after the first
    // click show: 99 lands in SpinEdit1, 8 in SpinEdit4, 30 in SpinEdit5 and 5 in SpinEdit6.
    table[0] = {99, 1, 97, 8, 30, 5};
    ASSERT_TRUE(Schedule::Write(path, table));

    DialogSeam::QueueFileName(path);
    Operator op;
    op.When(SchedulerDlg, "edit, send, close box", [&] {
        select(SchedulerDlg->ListBox1, 0);
        EXPECT_EQ(SchedulerDlg->SpinEdit1->value(), 99);
        EXPECT_EQ(SchedulerDlg->SpinEdit4->value(), 8);
        EXPECT_EQ(SchedulerDlg->SpinEdit5->value(), 30);
        EXPECT_EQ(SchedulerDlg->SpinEdit6->value(), 5);
        // An empty slot leaves the fields as they are.
        select(SchedulerDlg->ListBox1, 3);
        EXPECT_EQ(SchedulerDlg->SpinEdit4->value(), 8);

        select(SchedulerDlg->ListBox1, 7);
        // Button2 stores these six values in the selected slot. 12, 3, 97, 23, 5 and 120 give the
        // date 12/03/97, the time 23:05 and message 120; the single digits are padded to two.
        SchedulerDlg->SpinEdit1->setValue(12);
        SchedulerDlg->SpinEdit2->setValue(3);
        SchedulerDlg->SpinEdit3->setValue(97);
        SchedulerDlg->SpinEdit4->setValue(23);
        SchedulerDlg->SpinEdit5->setValue(5);
        SchedulerDlg->SpinEdit6->setValue(120);
        SchedulerDlg->Button2->click();
        EXPECT_EQ(SchedulerDlg->ListBox1->item(7)->text(), "07 - Date: 12/03/97, Time: 23:05, Msg#: 120");
        EXPECT_TRUE(SchedulerDlg->ListBox1->selectedItems().isEmpty()) << "refilling clears the selection";
        SchedulerDlg->Button2->click(); // nothing selected: nothing changes
        // The list was refilled by the change before, which cleared the selection, so a row has to
        // be clicked again before Button3 can empty its slot.
        select(SchedulerDlg->ListBox1, 0);
        SchedulerDlg->Button3->click();
        EXPECT_EQ(SchedulerDlg->ListBox1->item(0)->text(), "00 - Nothing in Slot");

        // This value ends up in the frame as the second argument of Schedule::Frame, checked below
        // against what the server received.
        SchedulerDlg->SpinEdit7->setValue(5);
        SchedulerDlg->Button1->click(); // returns once sent; the dialog stays
        EXPECT_TRUE(SchedulerDlg->isVisible());
        SchedulerDlg->close(); // the close box writes nothing
    });
    trigger("Scheduler1");
    // The edits must be in the slots in memory, and in the frame sent from them, although the
    // close box kept them out of the file: slot 7 filled, slot 0 emptied.
    TScheduleTable expected = table;
    expected[7] = {12, 3, 97, 23, 5, 120};
    Schedule::Empty(expected[0]);
    EXPECT_EQ(ScheduleSlots, expected);
    // The bytes are compared only once the connection has closed. Before that, Received might hold
    // just part of the frame.
    ASSERT_TRUE(WaitFor([&] { return !server->Peers.empty() && server->Peers[0]->ClosedMs >= 0; }));
    EXPECT_EQ(server->Peers[0]->Received, Schedule::Frame(expected, 5));
    // A fixed length is checked as well, because the line above takes its expected bytes from
    // Schedule::Frame itself and would follow a change there.
    EXPECT_EQ(server->Peers[0]->Received.size(), 710);
    EXPECT_EQ(testsupport::ReadAll(path), Schedule::Encode(table)) << "the close box wrote the file";

    // Esc presses Done, which leaves a file that nothing changed as it was, its own line ends
    // included; after a change it writes the slots.
    const QByteArray lf = Schedule::Encode(table).replace("\r\n", "\n");
    // With bare line feeds the file differs from what Schedule::Encode writes, so a needless
    // rewrite by Done would show even though the slots are equal.
    testsupport::WriteAll(path, lf);
    DialogSeam::QueueFileName(path);
    op.When(SchedulerDlg, "Esc", [&] { QTest::keyClick(SchedulerDlg, Qt::Key_Escape); });
    trigger("Scheduler1");
    EXPECT_FALSE(SchedulerDlg->isVisible());
    EXPECT_EQ(testsupport::ReadAll(path), lf);
    DialogSeam::QueueFileName(path);
    op.When(SchedulerDlg, "Delete, Esc", [&] {
        select(SchedulerDlg->ListBox1, 0);
        SchedulerDlg->Button3->click();
        QTest::keyClick(SchedulerDlg, Qt::Key_Escape);
    });
    trigger("Scheduler1");
    // After a real change the whole file is encoded again, so its line ends are back to carriage
    // return and line feed.
    Schedule::Empty(table[0]);
    EXPECT_EQ(testsupport::ReadAll(path), Schedule::Encode(table));
    EXPECT_TRUE(boxTexts().isEmpty()) << boxTexts().join('|').toStdString();
}

TEST_F(Automation, SchedulerNeverOverwritesAFileThatDidNotReadUnlessTold)
{
    const QString path = dir.filePath("bad.sct");
    QByteArray bad = "1 1 1 1 1 1\r\n2 2 2 2 2 2\r\n12 x 97 8 30 5\r\n";
    testsupport::WriteAll(path, bad);

    for (const QMessageBox::StandardButton answer :
         {QMessageBox::Cancel, QMessageBox::No, QMessageBox::Yes}) {
        // Each pass starts without the boxes of the pass before, so the count of two and the
        // indexes below hold for every answer.
        DialogSeam::Reset();
        DialogSeam::QueueFileName(path);
        // Made anew for each pass, so a step left undone is reported in the pass it belongs to.
        Operator op;
        op.When(SchedulerDlg, "Done", [&] {
            // The list shows what the slots hold now: two read, the rest empty.
            EXPECT_EQ(SchedulerDlg->ListBox1->item(1)->text(), "01 - Date: 02/02/02, Time: 02:02, Msg#: 02");
            EXPECT_EQ(SchedulerDlg->ListBox1->item(2)->text(), "02 - Nothing in Slot");
            select(SchedulerDlg->ListBox1, 5);
            // Slot 5 is empty already, but deleting it still counts as a change and gives Done
            // something to write.
            SchedulerDlg->Button3->click();
            DialogSeam::QueueButton(answer);
            SchedulerDlg->CancelBtn->click();
            // Cancel keeps the edits on screen.
            EXPECT_EQ(SchedulerDlg->isVisible(), answer == QMessageBox::Cancel);
            if (SchedulerDlg->isVisible())
                SchedulerDlg->close();
        });
        trigger("Scheduler1");
        // One box comes on opening and names the bad line; the other comes from Done and asks
        // before writing. Leaving through the close box after Cancel adds none.
        ASSERT_EQ(boxTexts().size(), 2);
        EXPECT_TRUE(boxTexts()[0].contains(path + "\": line 3 (slot 02) holds \"x\""))
            << boxTexts()[0].toStdString();
        EXPECT_TRUE(boxTexts()[1].contains("did not read whole")) << boxTexts()[1].toStdString();
        if (answer != QMessageBox::Yes)
            EXPECT_EQ(testsupport::ReadAll(path), bad);
        else
            EXPECT_EQ(testsupport::ReadAll(path), Schedule::Encode(ScheduleSlots));
    }
}

TEST_F(Automation, SchedulerReportsAFailedSendAndAFailedWriteAndStaysOpen)
{
    noPort();
    const QString path = dir.filePath("locked.sct");
    testsupport::WriteAll(path, freshFile());
    // The file can still be opened and read, but the write that Done attempts fails.
    QFile::setPermissions(path, QFile::ReadOwner);
    DialogSeam::QueueFileName(path);
    Operator op;
    op.When(SchedulerDlg, "send, change, Done twice", [&] {
        SchedulerDlg->Button1->click();
        select(SchedulerDlg->ListBox1, 0);
        // Storing the fields in slot 0 marks the plan as changed; without that, Done would leave
        // the file alone and no write could fail.
        SchedulerDlg->Button2->click();
        DialogSeam::QueueButton(QMessageBox::No);
        SchedulerDlg->CancelBtn->click();
        EXPECT_TRUE(SchedulerDlg->isVisible()) << "a failed write keeps the slots on screen";
        // The way out without saving is offered, not only the close box.
        DialogSeam::QueueButton(QMessageBox::Yes);
        SchedulerDlg->CancelBtn->click();
        EXPECT_FALSE(SchedulerDlg->isVisible());
    });
    trigger("Scheduler1");
    // The three boxes are the failed send, the failed write answered with No, which stays, and the
    // failed write answered with Yes, which leaves.
    ASSERT_EQ(boxTexts().size(), 3);
    EXPECT_EQ(ShownBoxHeads()[0], "Error using COM Port. May be in use by another task.");
    EXPECT_TRUE(boxTexts()[1].contains(path)) << boxTexts()[1].toStdString();
    EXPECT_TRUE(boxTexts()[1].contains("Leave the scheduler without saving")) << boxTexts()[1].toStdString();
    EXPECT_EQ(testsupport::ReadAll(path), freshFile());
}

// Batch send editor.

TEST_F(Automation, BatchAddRepeatsAndCloseAsksToSaveThroughTheSaveDialog)
{
    const QString a = message("a.msg", "A");
    const QString b = message("b with blank.msg", "B");
    const QString saved = dir.filePath("saved.bsd");
    EXPECT_EQ(Help::ContextOf(batchs), 52);
    DialogSeam::QueueFileName(QString()); // no batch file
    Operator op;
    // The file names are queued before Button1 is clicked because the click returns only when
    // adding is over. It asks for a file, then for the numbers in Sigdlg, and goes round again
    // until the file dialog gives an empty name.
    op.When(batchs, "add two", [&] {
        EXPECT_EQ(batchs->Label3->text(), "<no file>");
        DialogSeam::QueueFileName(a);
        DialogSeam::QueueFileName(b);
        DialogSeam::QueueFileName(QString());
        batchs->Button1->click();
        EXPECT_EQ(rows(batchs->ListBox1),
                  (QStringList{"Send " + a + " To Sign#05, Msg#07", "Send " + b + " To Sign#99, Msg#10"}));
        // Closing asks whether to save, and as there is no batch file yet, a save dialog follows.
        // The answer and the name wait in the seam until then.
        DialogSeam::QueueButton(QMessageBox::Yes);
        DialogSeam::QueueFileName(saved);
        batchs->BitBtn1->click();
    });
    // This step and the next are done while the first one is still inside its click on Button1;
    // their order decides which file gets which numbers.
    op.When(Sigdlg, "first", [&] {
        Sigdlg->SpinEdit1->setValue(5);
        Sigdlg->SpinEdit2->setValue(7);
        Sigdlg->OKBtn->click();
    });
    op.When(Sigdlg, "second", [&] {
        Sigdlg->SpinEdit1->setValue(99);
        Sigdlg->SpinEdit2->setValue(10);
        Sigdlg->OKBtn->click();
    });
    trigger("BatchSendEditor1");
    EXPECT_FALSE(batchs->isVisible());
    EXPECT_EQ(boxTexts(), QStringList{"<no file> has changed. Do you wish to save it?"});
    // Both numbers are written with at least two digits, so 5 and 7 become Sign#05 and Msg#07, and
    // each command ends with carriage return and line feed.
    EXPECT_EQ(testsupport::ReadAll(saved),
              ("Send " + a + " To Sign#05, Msg#07\r\nSend " + b + " To Sign#99, Msg#10\r\n").toUtf8());
}

TEST_F(Automation, BatchEditDeleteAndCloseKeepTheFileUnlessSaved)
{
    const QString a = message("a b c.msg", "A");
    const QString path = dir.filePath("list.bsd");
    // Both commands name the same file and differ only in their numbers, so the 3 and 4 that
    // Sigdlg shows later prove that Edit read the selected row.
    const QStringList lines = {BatchSend::ToString({a, 1, 2}), BatchSend::ToString({a, 3, 4})};
    ASSERT_TRUE(BatchSend::Write(path, lines));
    DialogSeam::QueueFileName(path);
    Operator op;
    op.When(batchs, "edit, delete, close", [&] {
        EXPECT_EQ(batchs->Label3->text(), path);
        EXPECT_EQ(rows(batchs->ListBox1), lines);
        select(batchs->ListBox1, 1);
        DialogSeam::QueueFileName(a); // the file dialog as pre-filled
        // Edit takes the command apart, offers its file and then opens Sigdlg with its numbers.
        // The "keep" step below confirms them inside this click.
        batchs->Button2->click();
        EXPECT_EQ(rows(batchs->ListBox1), lines) << "Edit without changes rewrites the same line";
        EXPECT_EQ(batchs->OpenDialog2FileName, a) << "the path with blanks came back whole";

        // Cancel leaves both the rows and the selection, so the second click on Button3 asks about
        // the same row and Ok removes it.
        DialogSeam::QueueButton(QMessageBox::Cancel);
        batchs->Button3->click();
        EXPECT_EQ(batchs->ListBox1->count(), 2);
        DialogSeam::QueueButton(QMessageBox::Ok);
        batchs->Button3->click();
        EXPECT_EQ(rows(batchs->ListBox1), QStringList{lines[0]});
        DialogSeam::QueueButton(QMessageBox::No);
        batchs->BitBtn1->click();
    });
    op.When(Sigdlg, "keep", [&] {
        EXPECT_EQ(Sigdlg->SpinEdit1->value(), 3);
        EXPECT_EQ(Sigdlg->SpinEdit2->value(), 4);
        Sigdlg->OKBtn->click();
    });
    trigger("BatchSendEditor1");
    EXPECT_EQ(boxTexts(),
              (QStringList{"Ok to delete selected send command?", "Ok to delete selected send command?",
                           path + " has changed. Do you wish to save it?"}));
    // The row was deleted on screen only: the answer No to saving leaves both commands in the
    // file.
    EXPECT_EQ(testsupport::ReadAll(path), MessageFile::Encode({lines, MessageEncoding::SingleByte}));

    // A hand-edited line that does not read stops Edit with its line number.
    ASSERT_TRUE(BatchSend::Write(path, {"Send /x.msg To Sign#ab, Msg#01"}));
    // Clears the three boxes recorded above, so that index 0 below is the first box of this second
    // part.
    DialogSeam::Reset();
    DialogSeam::QueueFileName(path);
    op.When(batchs, "edit a bad line", [&] {
        select(batchs->ListBox1, 0);
        // Only the batch file's name is queued and there is no step for Sigdlg: the command must
        // be refused before either dialog opens. Nothing has changed then, so closing asks nothing
        // and one box remains.
        batchs->Button2->click();
        batchs->BitBtn1->click();
    });
    trigger("BatchSendEditor1");
    ASSERT_EQ(boxTexts().size(), 1);
    EXPECT_TRUE(boxTexts()[0].startsWith("Send command 1 does not read: ")) << boxTexts()[0].toStdString();
    EXPECT_TRUE(boxTexts()[0].contains("no number after \"Sign#\"")) << boxTexts()[0].toStdString();
}

TEST_F(Automation, BatchExecuteSendsTheFilesThereBackToBackAfterOneBoxPerMissingFile)
{
    SignServer *server = sign(113);
    if (!server)
        GTEST_SKIP() << "no loopback address 127.0.113.1 here";
    const QString path = dir.filePath("three.bsd");
    const QString missing = dir.filePath("two is gone.msg");
    // The missing file stands between two good ones, which shows that it is left out without
    // ending the batch.
    ASSERT_TRUE(BatchSend::Write(path, {BatchSend::ToString({message("one.msg", "ONE"), 1, 2}),
                                        BatchSend::ToString({missing, 3, 4}),
                                        BatchSend::ToString({message("three.msg", "THREE"), 5, 6})}));
    Sigdlg->CheckBox1->setChecked(false);
    DialogSeam::QueueFileName(path);
    Operator op;
    op.When(batchs, "execute", [&] {
        batchs->Button4->click();
        batchs->BitBtn1->click();
    });
    trigger("BatchSendEditor1");
    EXPECT_EQ(boxTexts(), (QStringList{missing + " does not exist and will be ignored.",
                                       path + " batch file was sent."}));
    ASSERT_TRUE(WaitFor([&] { return !server->Peers.empty() && server->Peers[0]->ClosedMs >= 0; }));
    // A single connection carries both messages; the next check expects their frames one after the
    // other with nothing in between.
    EXPECT_EQ(server->Peers.size(), 1u) << "one transmission";
    EXPECT_EQ(server->Peers[0]->Received, FrameOf("ONE", 1, 2) + FrameOf("THREE", 5, 6));
    EXPECT_EQ(Sigdlg->SpinEdit1->value(), 5) << "TSigdlg keeps the last command read";
    EXPECT_EQ(Sigdlg->SpinEdit2->value(), 6);
}

TEST_F(Automation, BatchExecuteRefusesBadLinesSaysWhenTheSendFailedAndAFailedSaveStaysOpen)
{
    noPort();
    const QString a = message("a.msg", "A");
    const QString path = dir.filePath("b.bsd");
    // The first command is good and the second breaks off after "Msg#". Execute must read every
    // command before it sends, or the first would go out.
    ASSERT_TRUE(BatchSend::Write(path, {BatchSend::ToString({a, 1, 1}), "Send " + a + " To Sign#01, Msg#"}));
    DialogSeam::QueueFileName(path);
    Operator op;
    op.When(batchs, "execute twice, fail to save", [&] {
        batchs->Button4->click(); // the bad line stops it: nothing goes out
        select(batchs->ListBox1, 1);
        DialogSeam::QueueButton(QMessageBox::Ok);
        batchs->Button3->click();
        batchs->Button4->click(); // the port is not there
        // The file becomes read-only only now, after it was opened and the list changed, so that
        // it is the save on closing that fails.
        QFile::setPermissions(path, QFile::ReadOwner);
        DialogSeam::QueueButton(QMessageBox::Yes);
        batchs->BitBtn1->click();
        EXPECT_TRUE(batchs->isVisible()) << "a failed save keeps the list on screen";
        DialogSeam::QueueButton(QMessageBox::No);
        batchs->BitBtn1->click();
    });
    trigger("BatchSendEditor1");
    const QStringList texts = boxTexts();
    // In order: the refused command, the question before deleting it, the failed port, the
    // question whether to save, the failed save, and the same question again, now answered with
    // No.
    ASSERT_EQ(texts.size(), 6) << texts.join('|').toStdString();
    EXPECT_TRUE(texts[0].startsWith("Send command 2 does not read: ")) << texts[0].toStdString();
    EXPECT_TRUE(texts[0].endsWith("Nothing was sent.")) << texts[0].toStdString();
    EXPECT_EQ(ShownBoxHeads()[2], "Cannot open Comm port. May be in use by another task.");
    EXPECT_TRUE(texts[4].contains(path)) << texts[4].toStdString();
}

TEST_F(Automation, ABatchFileThatDoesNotReadIsNeverSavedOver)
{
    // A folder stands for a file that is there but cannot be read.
    const QString unreadable = dir.filePath("folder.bsd");
    ASSERT_TRUE(QDir().mkdir(unreadable));
    const QString saved = dir.filePath("elsewhere.bsd");
    const QString a = message("a.msg", "A");
    DialogSeam::QueueFileName(unreadable);
    Operator op;
    op.When(batchs, "add and save", [&] {
        // A batch that could not be read leaves the editor without a file name. Saving then has to
        // ask for one and cannot go back to the unreadable path.
        EXPECT_EQ(batchs->Label3->text(), "<no file>");
        EXPECT_FALSE(batchs->hasFile);
        DialogSeam::QueueFileName(a);
        DialogSeam::QueueFileName(QString());
        batchs->Button1->click();
        DialogSeam::QueueButton(QMessageBox::Yes);
        DialogSeam::QueueFileName(saved);
        batchs->BitBtn1->click();
    });
    op.When(Sigdlg, "OK", [&] { Sigdlg->OKBtn->click(); });
    trigger("BatchSendEditor1");
    const QStringList texts = boxTexts();
    ASSERT_EQ(texts.size(), 2) << texts.join('|').toStdString();
    EXPECT_TRUE(texts[0].contains(unreadable)) << texts[0].toStdString();
    EXPECT_EQ(texts[1], "<no file> has changed. Do you wish to save it?");
    EXPECT_TRUE(QFileInfo(unreadable).isDir());
    // Only the start of the command is compared, as the step for Sigdlg accepts whatever numbers
    // it held.
    EXPECT_TRUE(testsupport::ReadAll(saved).startsWith(("Send " + a).toUtf8()));
}

// Acts on the next file dialog in front, however long it takes to come up (within bounds).
void OnFileDialog(std::function<void(QFileDialog *)> act, int triesLeft = 2000)
{
    // Each try is a new single shot with one try fewer, so 2000 tries at 5 ms wait about ten
    // seconds before giving up. The shot has no context object: whatever act captures by reference
    // must stay alive until it has run.
    QTimer::singleShot(5, [act, triesLeft] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (dialog && dialog->isVisible())
            act(dialog);
        else if (triesLeft > 0)
            OnFileDialog(act, triesLeft - 1);
        else
            ADD_FAILURE() << "no file dialog came up";
    });
}

TEST_F(Automation, TheOpenOrCreateDialogAsksBeforeItNamesANewFile)
{
    // The real file dialog, answered as the operator would: a new name without its suffix, typed
    // into the name field key by key and taken with a click on Open, whether or not the dialog has
    // the focus yet.
    DialogSeam::SetUnattended(false);
    // The name holds a blank and lacks its suffix; the call is expected to return it with ".sct"
    // added.
    const QString typed = dir.filePath("new week");
    // The list of names that complete the typed one comes up whenever the folder has been read,
    // and takes the click meant for a button: it is put away first, as the operator would.
    auto press = [](QFileDialog *dialog, QDialogButtonBox::StandardButton which) {
        // These are the object names inside Qt's own file dialog, so this works with that dialog
        // and not with one drawn by the platform.
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        auto *buttons = dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
        ASSERT_TRUE(name && buttons && buttons->button(which));
        QPushButton *button = buttons->button(which);
        // The condition itself acts: each round either closes the list of completions or clicks
        // the button if it is enabled, and then looks whether the dialog has gone. A click that
        // was swallowed is thus repeated in the next round.
        EXPECT_TRUE(WaitFor([&] {
            QAbstractItemView *list = name->completer() ? name->completer()->popup() : nullptr;
            if (list && list->isVisible())
                QTest::keyClick(list, Qt::Key_Escape);
            else if (button->isEnabled())
                QTest::mouseClick(button, Qt::LeftButton);
            return !dialog->isVisible();
        })) << "the file dialog did not take " << button->text().toStdString();
    };
    auto typeName = [&](QFileDialog *dialog) {
        // In the folder where the file is to be: the name alone is typed, and no folder's names
        // are offered to complete it on the way.
        dialog->setDirectory(dir.path());
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        ASSERT_TRUE(name);
        // With the old text selected, the first key replaces it, so the typed name is not appended
        // to a name already there.
        name->selectAll();
        QTest::keyClicks(name, QFileInfo(typed).fileName());
        ASSERT_TRUE(WaitFor([&] { return name->text() == QFileInfo(typed).fileName(); }));
        press(dialog, QDialogButtonBox::Open);
    };
    // A dialog still open long after its answer would hold the test until its time-out.
    auto neverHang = [](QFileDialog *dialog) {
        // The dialog is the timer's context, so the shot is dropped if the dialog is destroyed
        // first and cannot touch a dead pointer.
        QTimer::singleShot(20000, dialog, [dialog] {
            if (dialog->isVisible()) {
                ADD_FAILURE() << "the file dialog stayed open: " << dialog->selectedFiles().join(u' ').toStdString();
                dialog->reject();
            }
        });
    };
    // Armed before the call below, which blocks until the dialog has been answered.
    OnFileDialog([&](QFileDialog *dialog) {
        neverHang(dialog);
        typeName(dialog);
    });
    // Answers the question whether to create the file, which comes up only after the dialog has
    // taken the name.
    DialogSeam::QueueButton(QMessageBox::Yes);
    EXPECT_EQ(DialogSeam::OpenOrCreateFileName(nullptr, "Open/Create Scheduling File",
                                               "Scheduling Messages (*.sct)", "sct"),
              typed + ".sct");
    ASSERT_EQ(boxTexts().size(), 1);
    EXPECT_EQ(boxTexts()[0], typed + ".sct\nThis file does not exist.\nCreate the file?");

    // No: the dialog comes back, and Cancel there gives no name.
    DialogSeam::Reset();
    int showings = 0;
    bool hidden = false;
    OnFileDialog([&](QFileDialog *dialog) {
        neverHang(dialog);
        ++showings;
        typeName(dialog);
        // Set once the first showing has been answered, so that the timer below cannot mistake
        // that showing for the second one.
        hidden = !dialog->isVisible();
        // The dialog again, once it has gone away for the question.
        auto *poll = new QTimer(dialog);
        // While the question is in front, the active modal widget is not a file dialog and the
        // cast gives null. The timer keeps looking until the file dialog is back.
        QObject::connect(poll, &QTimer::timeout, [&, poll] {
            auto *again = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (hidden && again && again->isVisible()) {
                // Stopped before press(), which keeps events running while it waits; otherwise the
                // timer could go on counting showings.
                poll->stop();
                poll->deleteLater();
                ++showings;
                press(again, QDialogButtonBox::Cancel);
            }
        });
        poll->start(5);
    });
    DialogSeam::QueueButton(QMessageBox::No);
    EXPECT_EQ(DialogSeam::OpenOrCreateFileName(nullptr, "Open/Create Scheduling File",
                                               "Scheduling Messages (*.sct)", "sct"),
              QString());
    EXPECT_EQ(showings, 2);
    // The one box is the question answered with No. Cancel in the second showing gives no name, so
    // there is nothing to ask about.
    EXPECT_EQ(boxTexts().size(), 1);
}

} // namespace

namespace {

TEST_F(Automation, ABatchCutByAZeroCharacterIsNamedAndOnlyWrittenBackWhenTold)
{
    const QString a = message("a.msg", "A");
    const QString path = dir.filePath("cut.bsd");
    const QByteArray bytes = BatchSend::ToString({a, 1, 1}).toUtf8() + QByteArray("\r\nSe\0nd", 7) +
                             BatchSend::ToString({a, 2, 2}).toUtf8() + "\r\n";
    testsupport::WriteAll(path, bytes);
    for (const QMessageBox::StandardButton answer : {QMessageBox::Cancel, QMessageBox::No, QMessageBox::Yes}) {
        DialogSeam::Reset();
        DialogSeam::SetUnattended(true);
        DialogSeam::QueueFileName(path);
        Operator op;
        op.When(batchs, "delete, close", [&] {
            EXPECT_EQ(batchs->ListBox1->count(), 2) << "the line with the zero character ends the list";
            select(batchs->ListBox1, 1);
            // Three answers are used up in the order of the boxes: Ok deletes the row, Yes saves,
            // and the answer under test decides about overwriting the file that was cut.
            DialogSeam::QueueButton(QMessageBox::Ok);
            batchs->Button3->click();
            DialogSeam::QueueButton(QMessageBox::Yes); // save it
            DialogSeam::QueueButton(answer);           // over the file that did not read whole
            batchs->BitBtn1->click();
            EXPECT_EQ(batchs->isVisible(), answer == QMessageBox::Cancel);
            if (batchs->isVisible()) {
                // After Cancel the editor is still open with its changes, so closing it again asks
                // once more whether to save; No ends it.
                DialogSeam::QueueButton(QMessageBox::No);
                batchs->BitBtn1->click();
            }
        });
        trigger("BatchSendEditor1");
        const QStringList texts = boxTexts();
        ASSERT_GE(texts.size(), 3) << texts.join('|').toStdString();
        EXPECT_TRUE(texts[0].contains(path + "\" holds a zero character in line 2")) << texts[0].toStdString();
        EXPECT_TRUE(texts[3].contains("did not read whole")) << texts[3].toStdString();
        // Yes writes just what the list still holds, the first command, and the rest of the old
        // file is lost. The other answers must leave every byte, the zero character included.
        EXPECT_EQ(testsupport::ReadAll(path), answer == QMessageBox::Yes
                                                  ? (BatchSend::ToString({a, 1, 1}) + "\r\n").toUtf8()
                                                  : bytes);
    }
}

TEST_F(Automation, ABatchWithNothingToSendSaysSoAndSaveAsAddsTheSuffixAndAsks)
{
    SignServer *server = sign(114);
    if (!server)
        GTEST_SKIP() << "no loopback address 127.0.114.1 here";
    const QString gone = dir.filePath("gone.msg");
    const QString a = message("a.msg", "A");
    const QString taken = dir.filePath("taken.bsd");
    // The content is no batch at all, so any write to this file would show in the check at the
    // end.
    testsupport::WriteAll(taken, "kept");
    DialogSeam::QueueFileName(QString()); // no batch file
    Operator op;
    op.When(batchs, "execute twice, save as", [&] {
        // The row is put into the list directly instead of through Button1, which is why
        // hasChanged is set by hand before closing.
        batchs->ListBox1->addItem(BatchSend::ToString({gone, 1, 1}));
        batchs->Button4->click(); // every file is missing
        batchs->ListBox1->item(0)->setText(BatchSend::ToString({a, 1, 1}));
        batchs->Button4->click(); // sent, with no batch file to name
        batchs->hasChanged = true;
        DialogSeam::QueueButton(QMessageBox::Yes);  // save it
        // Given without its suffix: the editor has to add ".bsd" first and then notice that this
        // name is taken.
        DialogSeam::QueueFileName(dir.filePath("taken"));
        DialogSeam::QueueButton(QMessageBox::No);   // not over taken.bsd
        batchs->BitBtn1->click();
    });
    trigger("BatchSendEditor1");
    const QStringList texts = boxTexts();
    // In order: the missing file, the batch with nothing left to send, the batch sent without a
    // name, the question whether to save, and the question whether to replace.
    ASSERT_EQ(texts.size(), 5) << texts.join('|').toStdString();
    EXPECT_EQ(texts[0], gone + " does not exist and will be ignored.");
    EXPECT_EQ(texts[1], "None of the batch's message files is there, so nothing was sent.");
    EXPECT_EQ(texts[2], "The batch was sent.");
    EXPECT_EQ(texts[4], taken + " already exists.\nDo you want to replace it?");
    EXPECT_EQ(testsupport::ReadAll(taken), "kept");
    ASSERT_TRUE(WaitFor([&] { return !server->Peers.empty() && server->Peers[0]->ClosedMs >= 0; }));
    // Execute was pressed twice, but only the second press had a file to send, so one connection
    // is expected.
    EXPECT_EQ(server->Peers.size(), 1u) << "nothing went out for the batch of missing files";
}

TEST_F(Automation, SchedulerSaysOnOpeningWhatDoneWouldLeaveOut)
{
    const QString path = dir.filePath("noted.sct");
    QByteArray file = freshFile();
    file.insert(13, " ; spare");
    file += "99 0 0 99 0 0\r\n";
    testsupport::WriteAll(path, file);
    DialogSeam::QueueFileName(path);
    Operator op;
    op.When(SchedulerDlg, "Done", [&] { SchedulerDlg->CancelBtn->click(); });
    trigger("Scheduler1");
    // The single box comes on opening. Done adds none, because no slot was changed and nothing is
    // written.
    ASSERT_EQ(boxTexts().size(), 1);
    EXPECT_TRUE(boxTexts()[0].contains("what follows the six numbers in line 1 and line 33"))
        << boxTexts()[0].toStdString();
    EXPECT_EQ(testsupport::ReadAll(path), file) << "nothing changed: Done leaves the file alone";
}

} // namespace
