// SPDX-License-Identifier: MIT
#include "app/forms.h"
#include "app/mainform.h"
#include "comm/comdlg.h"
#include "comm/commstat1.h"
#include "comm/ipaddressedit.h"
#include "comm/pservdlg.h"
#include "comm/sigdlg.h"
#include "core/blockinfo.h"
#include "core/iplist.h"
#include "core/linkfixtures.h"
#include "core/messageencoder.h"
#include "core/messagefile.h"
#include "core/profilefile.h"
#include "core/sendtosign.h"
#include "core/settings.h"
#include "core/transmission.h"
#include "documents/mdichild.h"
#include "formsfixture.h"
#include "gui/dialogseam.h"
#include "support/testsupport.h"
#include "whenshown.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace linkfixtures;

namespace {

// One test expects this text when the port is held by another user; the test that stops a TCP send
// makes sure it does not appear there.
const QString PortError = QStringLiteral("Error opening COM port. May be in use by another task.");

// Builds a message line through RenderBlock, so the tests need not spell out the line format.
// Fields without a parameter keep the defaults of TBlockInfo.
QString textBlock(int kind, const QString &text, bool wide = false, bool centered = false)
{
    TBlockInfo b;
    b.Kind = kind;
    b.Wide = wide;
    b.Centered = centered;
    b.Text = text;
    return RenderBlock(b);
}

// Finds a radio button by a name made from its group's name and its index, so index 9 in
// RadioGroup1 is "RadioGroup1Item9". Indexes start at 0, which makes item 2 the button for COM3.
// Callers use the result unchecked, so the index must exist.
QRadioButton *item(QGroupBox *group, int index)
{
    return group->findChild<QRadioButton *>(QStringLiteral("%1Item%2").arg(group->objectName()).arg(index));
}

// Adds to the forms fixture what the sending tests share: triggering menu actions, answering or
// closing dialogs while a command is running, and working out the frame a sign should receive.
class CommGuiTest : public FormsFixture {
protected:
    // Gives null when the main window has no action of that name, and the tests trigger the result
    // at once, so the name must match exactly.
    QAction *action(const char *name) { return main->findChild<QAction *>(QLatin1String(name)); }
    // The operator closes the transmission window once its count starts with progress.
    static void closeWindowWhenItShows(QTimer &closer, const QString &progress)
    {
        // The handler runs after this function has returned. It therefore keeps its own copy of
        // the progress text, but only a reference to the timer, which the caller must keep alive
        // until the send is over.
        QObject::connect(&closer, &QTimer::timeout, [&closer, progress] {
            if (CommStat1->isVisible() && CommStat1->Label3->text().startsWith(progress)) {
                // The timer stops before the window closes, so a later tick cannot close it a
                // second time.
                closer.stop();
                CommStat1->close();
            }
        });
        closer.start(5);
    }
    // OK on TSigdlg with these values once it shows.
    void answerSigdlg(int address, int number)
    {
        // The values are captured by copy because the lambda runs only when the dialog appears,
        // after this function has returned. Call it before triggering the command that opens the
        // dialog.
        WhenShown(Sigdlg, [=] {
            Sigdlg->SpinEdit1->setValue(address);
            Sigdlg->SpinEdit2->setValue(number);
            Sigdlg->OKBtn->click();
        });
    }
    // Computes the expected frame from the dialog's current options with the given address and
    // number put in. Call it after the dialog has been answered, so that the urgent and duration
    // settings are those the send used. The capacity must be the one for the command under test,
    // for a message or for an activation.
    static QByteArray encoded(const QStringList &lines, int address, int number, int capacity)
    {
        TMessageOptions o = Sigdlg->Options();
        o.Address = address;
        o.MessageNo = number;
        QByteArray frame;
        EncodeMessage(frame, lines, o, capacity);
        return frame;
    }
    // Tries the encoder on an empty message with default options. Tests that compare whole frames
    // skip themselves when this returns false.
    static bool encoderAvailable()
    {
        QByteArray f;
        return EncodeMessage(f, {}, TMessageOptions(), ActivateBufferSize);
    }
};

// Communications Setup.

TEST_F(CommGuiTest, SetupStoresTheRouteOnOkAndShowsEachPortsDevice)
{
    // The entry is written before the dialog opens. COM3 then shows this device in its tool tip,
    // while COM1, without an entry here, shows what SerialDeviceFor gives.
    ProfileFile(ZarnGlob::Zarn2IniPath()).writeString("Ports", "COM3", "/dev/ttyUSB7");
    ZarnGlob::CommIP = QStringLiteral("10.9.8.7");
    const QStringList captions = {"COM1:", "COM2:", "COM3:", "COM4:",           "COM5:",
                                  "COM6:", "COM7:", "COM8:", "Network Printer", "IP: (Use List Below)"};
    // Items count from 0 and CommPort from 1, so item 2 is stored as 3, the network printer as 9
    // and the IP route as 10. The baud index matters only in the serial case.
    struct Case {
        int item;
        int baud;
        int commPort;
        bool baudVisible;
    } cases[] = {{2, 6, 3, true}, {8, 0, 9, false}, {9, 0, 10, false}};
    for (const Case &c : cases) {
        // The checks are queued before the action is triggered, because they have to run while the
        // dialog is open. The lambda refers to locals of this loop, so the dialog must be closed
        // again before the iteration ends.
        WhenShown(ComDlg, [&] {
            for (int i = 0; i < captions.size(); ++i)
                EXPECT_EQ(item(ComDlg->RadioGroup1, i)->text(), captions[i]);
            EXPECT_EQ(item(ComDlg->RadioGroup1, 2)->toolTip(), QStringLiteral("/dev/ttyUSB7"));
            EXPECT_EQ(item(ComDlg->RadioGroup1, 0)->toolTip(), ZarnGlob::SerialDeviceFor(1));
            item(ComDlg->RadioGroup1, c.item)->click();
            EXPECT_EQ(ComDlg->RadioGroup2->isVisible(), c.baudVisible);
            if (c.baudVisible)
                item(ComDlg->RadioGroup2, c.baud)->click();
            ComDlg->OKBtn->click();
        });
        action("CommunicationsSetup1")->trigger();
        EXPECT_EQ(ZarnGlob::CommPort, c.commPort);
        ProfileFile ini(ZarnGlob::Zarn2IniPath());
        EXPECT_EQ(ini.readInteger("Zarn", "CommPort", -1), c.commPort);
        // CommIP was set only in memory, so finding it in the file shows that OK writes it along
        // with the port.
        EXPECT_EQ(ini.readString("Zarn", "CommIP", ""), QStringLiteral("10.9.8.7"));
    }
    // The baud rate chosen in the first case outlives the two network cases, which have no baud
    // choice.
    EXPECT_EQ(ZarnGlob::CommBaud, 6);

    // Cancel keeps the settings and writes nothing.
    ProfileFile(ZarnGlob::Zarn2IniPath()).writeInteger("Zarn", "CommPort", 77);
    // The file now says 77 while the port in memory is 10. Item 9 being checked shows that the
    // dialog reads memory and not the file, and 77 still standing after Cancel shows that nothing
    // was written.
    WhenShown(ComDlg, [&] {
        EXPECT_TRUE(item(ComDlg->RadioGroup1, 9)->isChecked()); // shows the setting in force
        item(ComDlg->RadioGroup1, 0)->click();
        EXPECT_TRUE(ComDlg->RadioGroup2->isVisible());
        ComDlg->CancelBtn->click();
    });
    action("CommunicationsSetup1")->trigger();
    EXPECT_EQ(ZarnGlob::CommPort, 10);
    EXPECT_EQ(ProfileFile(ZarnGlob::Zarn2IniPath()).readInteger("Zarn", "CommPort", -1), 77);
}

TEST_F(CommGuiTest, AddressListChangesAtOnceEvenOnCancel)
{
    WhenShown(ComDlg, [&] {
        TIPAddressEdit *edit = ComDlg->JvIpAddress1;
        EXPECT_EQ(ZarnGlob::IPToText(edit->Address()), QStringLiteral("0.0.0.0"));
        ComDlg->Button1->click(); // nothing typed
        // The second text ends in a dot and the third has a leading zero; neither may change the
        // number that is read.
        const char *typed[] = {"192", "168.", "01", "10"};
        for (int i = 0; i < 4; ++i)
            QTest::keyClicks(edit->Fields[size_t(i)], QLatin1String(typed[i]));
        // The first field is the highest byte: 192 is C0, 168 is A8, 1 is 01 and 10 is 0A.
        EXPECT_EQ(edit->Address(), 0xC0A8010Au);
        ComDlg->Button1->click();
        // The second click adds the same address again, as the list keeps duplicates.
        ComDlg->Button1->click();
        EXPECT_EQ(ZarnGlob::IPList, (QStringList{"0.0.0.0", "192.168.1.10", "192.168.1.10"}));
        // Clearing the selection leaves the current row where it was, so the row is set to -1 as
        // well before the button is expected to be disabled.
        ComDlg->ListBox1->clearSelection();
        ComDlg->ListBox1->setCurrentRow(-1);
        EXPECT_FALSE(ComDlg->Button2->isEnabled());
        ComDlg->ListBox1->setCurrentRow(0);
        EXPECT_TRUE(ComDlg->Button2->isEnabled());
        ComDlg->Button2->click();
        ComDlg->CancelBtn->click();
    });
    action("CommunicationsSetup1")->trigger();
    EXPECT_EQ(ZarnGlob::IPList, (QStringList{"192.168.1.10", "192.168.1.10"}));
    // Opening the dialog again must show the two entries once; a list box filled without being
    // emptied first would show more.
    WhenShown(ComDlg, [&] {
        EXPECT_EQ(ComDlg->ListBox1->count(), 2);
        ComDlg->CancelBtn->click();
    });
    action("CommunicationsSetup1")->trigger();
}

TEST_F(CommGuiTest, SetupKeepsItsLayoutAndTheAddressEditShowsWhatIsAdded)
{
    WhenShown(ComDlg, [&] {
        auto layoutNow = [&] {
            QCoreApplication::processEvents();
            QList<QRect> rects{ComDlg->geometry()};
            // The route's room is framed and of one size whichever route it shows.
            QWidget *room = nullptr;
            // Finds the one visible group. If none is visible, or a second one turns up, the
            // pointer ends as null and the check below fails.
            for (QWidget *w : QList<QWidget *>{ComDlg->RadioGroup2, ComDlg->PrinterGroup, ComDlg->IPGroup})
                if (w->isVisible())
                    room = room ? nullptr : w;
            EXPECT_NE(room, nullptr) << "one room at a time";
            // A null room is recorded as an empty rectangle, so after a failed check the test goes
            // on without using a null pointer.
            for (QWidget *w : QList<QWidget *>{ComDlg->RadioGroup1, room, ComDlg->OKBtn})
                rects.append(w ? QRect(w->mapTo(ComDlg, QPoint(0, 0)), w->size()) : QRect());
            return rects;
        };
        item(ComDlg->RadioGroup1, 0)->click();
        const QList<QRect> serial = layoutNow();
        EXPECT_EQ(ComDlg->minimumSize(), ComDlg->maximumSize());
        // The printer and the address list come first, then a different serial port, so the way
        // back to the baud rates is measured too.
        for (int port : {8, 9, 3}) {
            item(ComDlg->RadioGroup1, port)->click();
            EXPECT_EQ(ComDlg->RadioGroup2->isVisible(), port < 8);
            EXPECT_EQ(ComDlg->PrinterGroup->isVisible(), port == 8);
            EXPECT_EQ(ComDlg->IPGroup->isVisible(), port == 9);
            EXPECT_EQ(layoutNow(), serial) << "port item " << port;
        }
        // The address fields belong to the IP route and must be visible before they can take the
        // focus.
        item(ComDlg->RadioGroup1, 9)->click();

        // An octet above 255 is refused as it is typed; leading zeros go when the field is left.
        TIPAddressEdit *edit = ComDlg->JvIpAddress1;
        // For 256 the field takes 2 and 5, then refuses the 6 because 256 is above 255, leaving
        // 25. In 1x2 only the letter is dropped.
        const struct {
            const char *typed;
            const char *shown;
        } octets[] = {{"256", "25"},  {"999", "99"}, {"300", "30"},
                      {"255", "255"}, {"007", "7"},  {"1x2", "12"}};
        for (const auto &o : octets) {
            QLineEdit *field = edit->Fields[3];
            field->clear();
            field->setFocus();
            QTest::keyClicks(field, QLatin1String(o.typed));
            // Moving the focus away ends the editing of the field, which is when 007 turns into 7.
            edit->Fields[0]->setFocus();
            QCoreApplication::processEvents();
            EXPECT_EQ(field->text(), QLatin1String(o.shown)) << o.typed;
        }
        for (QLineEdit *f : edit->Fields)
            f->clear();
        edit->Fields[0]->setFocus();
        for (char c : QByteArray("10.0.0.256")) // as typed: each key goes where the focus is
            QTest::keyClick(QApplication::focusWidget(), c);
        // An empty field counts as 0, so the text built here can be compared with the address that
        // gets added.
        QStringList shown;
        for (QLineEdit *f : edit->Fields)
            shown << (f->text().isEmpty() ? QStringLiteral("0") : f->text());
        ComDlg->Button1->click();
        // value(0) gives an empty string if nothing was added, where indexing an empty list would
        // abort the run. The entry must match the fields on screen, and below also the known
        // result.
        EXPECT_EQ(ZarnGlob::IPList.value(0), shown.join(u'.'));
        EXPECT_EQ(ZarnGlob::IPList.value(0), QStringLiteral("10.0.0.25"));
        ComDlg->CancelBtn->click();
    });
    action("CommunicationsSetup1")->trigger();
}

// Keys go where the focus is, as they do when the operator types.
void typeIntoFocus(const QString &keys)
{
    // The focus widget is looked up again for each key, since a key may move the focus to the next
    // field. Keys are sent as Latin-1, so this suits digits and dots but not text beyond that
    // range.
    for (QChar c : keys)
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
}

TEST_F(CommGuiTest, AddressTypedAsPeopleTypeItIsTheAddressAdded)
{
    WhenShown(ComDlg, [&] {
        ComDlg->activateWindow();
        // Without an active window there is no focus widget to type into. On failure the dialog is
        // cancelled before leaving, because a plain return would keep it open and the command that
        // opened it waiting.
        if (!QTest::qWaitForWindowActive(ComDlg)) {
            ADD_FAILURE() << "Communications Setup did not become the active window";
            ComDlg->CancelBtn->click();
            return;
        }
        TIPAddressEdit *edit = ComDlg->JvIpAddress1;
        // Three digits fill a field and move the focus on, so 255255255255 needs no dots. In the
        // case with 192.1 the focus has already moved after 192, the dot does nothing, and the 1
        // replaces the selected 20. In 1.2.3.4.5 the last dot has nowhere to go, so the 5 joins
        // the 4 and gives 45.
        const struct {
            const char *start; // nullptr: empty fields
            const char *typed;
            const char *address;
        } cases[] = {
            {nullptr, "192.168.1.20", "192.168.1.20"},
            {nullptr, "127.4.0.1", "127.4.0.1"},
            {nullptr, "10.0.0.256", "10.0.0.25"},
            {nullptr, "1.2.3.4", "1.2.3.4"},
            {nullptr, "1..2", "1.2.0.0"},            // the second dot meets an empty field
            {nullptr, ".5", "5.0.0.0"},              // so does a dot typed first
            {nullptr, "255255255255", "255.255.255.255"},
            {nullptr, "1.2.3.4.5", "1.2.3.45"},      // the last field has no next one
            {"10.20.30.40", "192.1", "192.1.30.40"}, // the dot after the move selects nothing new
            {"10.20.30.40", "12.7", "12.7.30.40"},
        };
        for (const auto &c : cases) {
            edit->Clear();
            if (c.start)
                edit->SetAddress(*ZarnGlob::IPFromText(QLatin1String(c.start)));
            edit->Fields[0]->setFocus();
            // Selecting the first field lets the typing replace its start value instead of adding
            // to it.
            edit->Fields[0]->selectAll();
            typeIntoFocus(QLatin1String(c.typed));
            EXPECT_EQ(ZarnGlob::IPToText(edit->Address()), QLatin1String(c.address)) << c.typed;
        }
        ZarnGlob::IPList.clear();
        ComDlg->Button1->click();
        // The fields still hold the result of the last case, and the list was just cleared, so
        // exactly this one address must be in it.
        EXPECT_EQ(ZarnGlob::IPList, QStringList{QStringLiteral("12.7.30.40")});

        // A dotted address pasted into any field fills all four; a dotted text that is no address
        // changes nothing; one number is pasted as typed.
        edit->Clear();
        // The paste goes into the third field, and the text has a space before it and a line break
        // after it. The whole address must still be spread over all four fields from the first.
        edit->Fields[2]->setFocus();
        QGuiApplication::clipboard()->setText(QStringLiteral(" 192.168.1.20\n"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(ZarnGlob::IPToText(edit->Address()), QStringLiteral("192.168.1.20"));
        QGuiApplication::clipboard()->setText(QStringLiteral("1.2.3"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(ZarnGlob::IPToText(edit->Address()), QStringLiteral("192.168.1.20"));
        // The old 168 is selected, so the single pasted number replaces it and the other three
        // fields stay.
        edit->Fields[1]->setFocus();
        edit->Fields[1]->selectAll();
        QGuiApplication::clipboard()->setText(QStringLiteral("42"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(ZarnGlob::IPToText(edit->Address()), QStringLiteral("192.42.1.20"));

        // The field's own menu pastes the same way.
        QGuiApplication::clipboard()->setText(QStringLiteral("10.1.2.3"));
        // The context menu runs its own event loop, so sending the event below does not return
        // while the menu is open. The timer has to be queued first to act from inside that loop.
        QTimer::singleShot(0, [] {
            QWidget *menu = QApplication::activePopupWidget();
            ASSERT_TRUE(menu);
            // Qt may add the shortcut after the caption, so only the start of the translated text
            // is compared.
            for (QAction *a : menu->actions())
                if (a->text().startsWith(QLineEdit::tr("&Paste")))
                    a->trigger();
            // Triggering an action from code does not close the menu. Without this call the event
            // below would not return and the test would hang.
            menu->close();
        });
        QContextMenuEvent menuEvent(QContextMenuEvent::Keyboard, QPoint(2, 2), edit->Fields[0]->mapToGlobal(QPoint(2, 2)));
        QCoreApplication::sendEvent(edit->Fields[0], &menuEvent);
        EXPECT_EQ(ZarnGlob::IPToText(edit->Address()), QStringLiteral("10.1.2.3"));
        item(ComDlg->RadioGroup1, 9)->click();
        ComDlg->OKBtn->click();
    });
    action("CommunicationsSetup1")->trigger();
    // The status line says where a send goes now.
    QTRY_COMPARE(main->RoutePanel->text(), QStringLiteral("TCP to 12.7.30.40"));
}

// Select Address and Message.

TEST_F(CommGuiTest, SigdlgRangesStartValuesAndValuesKeptAfterCancel)
{
    // Range and start value of each box. Only SpinEdit3 starts at 3, and only SpinEdit5 goes
    // beyond 99.
    struct Spin {
        QSpinBox *box;
        int min, max, start;
    } spins[] = {{Sigdlg->SpinEdit1, 0, 99, 1},
                 {Sigdlg->SpinEdit2, 0, 99, 1},
                 {Sigdlg->SpinEdit5, 1, 9999, 1},
                 {Sigdlg->SpinEdit4, 0, 99, 1},
                 {Sigdlg->SpinEdit3, 0, 99, 3}};
    for (const Spin &s : spins) {
        EXPECT_EQ(s.box->minimum(), s.min) << s.box->objectName().toStdString();
        EXPECT_EQ(s.box->maximum(), s.max) << s.box->objectName().toStdString();
        EXPECT_EQ(s.box->value(), s.start) << s.box->objectName().toStdString();
    }
    EXPECT_FALSE(Sigdlg->CheckBox1->isChecked());
    EXPECT_FALSE(Sigdlg->CheckBox2->isChecked());
    EXPECT_EQ(Sigdlg->windowTitle(), QStringLiteral("Select Address and Message"));
    // Each option's values are greyed while it is off, with their labels.
    auto onlyWith = [](QCheckBox *option, std::initializer_list<QSpinBox *> values) {
        // Switching on first makes a real change, as the option starts unticked, and ending with
        // off leaves the dialog as it was found.
        for (bool on : {true, false}) {
            option->setChecked(on);
            for (QSpinBox *v : values) {
                EXPECT_EQ(v->isEnabled(), on) << v->objectName().toStdString();
                // A label is tied to its box through the buddy setting, so a label without a buddy
                // is not checked here.
                for (QLabel *l : Sigdlg->findChildren<QLabel *>())
                    if (l->buddy() == v)
                        EXPECT_EQ(l->isEnabled(), on) << l->text().toStdString();
            }
        }
    };
    onlyWith(Sigdlg->CheckBox2, {Sigdlg->SpinEdit5, Sigdlg->SpinEdit4});
    onlyWith(Sigdlg->CheckBox1, {Sigdlg->SpinEdit3});
    EXPECT_TRUE(Sigdlg->SpinEdit1->isEnabled());

    // A route with an address is set up, so that a send going ahead in spite of Cancel would have
    // somewhere to try and would not go unnoticed.
    ZarnGlob::CommPort = 10;
    ZarnGlob::IPList = {"127.0.40.1"};
    WhenShown(Sigdlg, [&] {
        Sigdlg->SpinEdit1->setValue(42);
        Sigdlg->SpinEdit3->setValue(7);
        Sigdlg->SpinEdit5->setValue(300);
        Sigdlg->SpinEdit4->setValue(9);
        Sigdlg->CheckBox1->setChecked(true);
        Sigdlg->CheckBox2->setChecked(true);
        Sigdlg->CancelBtn->click();
    });
    action("ActivateMessage1")->trigger();
    EXPECT_TRUE(DialogSeam::ShownBoxes().isEmpty()); // nothing sent, nothing said
    // The options are read straight from the controls. The message number was not touched and is
    // still 1, while the other values survive the Cancel.
    const TMessageOptions o = Sigdlg->Options();
    EXPECT_EQ(o.Address, 42);
    EXPECT_EQ(o.MessageNo, 1);
    EXPECT_TRUE(o.Urgent);
    EXPECT_EQ(o.UrgentSeconds, 7);
    EXPECT_TRUE(o.HasDuration);
    EXPECT_EQ(o.DurationSeconds, 300);
    EXPECT_EQ(o.NextMessage, 9);
}

// The transmission window.

TEST_F(CommGuiTest, WindowServesOneAddressPerSecondTickWithItsLabel)
{
    auto servers = ServersOn(41, 3);
    ASSERT_EQ(servers.size(), 3u);
    Transmission::DefaultTiming().TickMs = TTransmissionTiming().TickMs; // the real tick
    Transmission::DefaultTiming().TcpPort = servers[0]->Port;
    ZarnGlob::CommPort = 10;
    ZarnGlob::IPList = {servers[0]->Address, servers[1]->Address, servers[2]->Address};

    QStringList labels;
    std::vector<qint64> changedAt;
    QElapsedTimer clock;
    QTimer watch;
    // Samples the window while SendToSign is running. The clock starts when the window is first
    // seen, and a label is noted only when it differs from the last, so each time belongs to one
    // change.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (!CommStat1->isVisible())
            return;
        if (!clock.isValid())
            clock.start();
        if (labels.isEmpty() || labels.last() != CommStat1->Label2->text()) {
            labels << CommStat1->Label2->text();
            changedAt.push_back(clock.elapsed());
        }
    });
    watch.start(2);
    // False is the result of a send in which every address was served; a send with a failure
    // returns true.
    EXPECT_FALSE(ZarnGlob::SendToSign("abc"));
    EXPECT_FALSE(CommStat1->isVisible());
    EXPECT_EQ(CommStat1->windowTitle(), QStringLiteral("Sending/Activating Message..."));
    EXPECT_EQ(CommStat1->Label1->text(), QStringLiteral("ZARN is now sending out data to the signs..."));
    EXPECT_FALSE(CommStat1->OKBtn->isVisible());
    // The empty label comes first because the window opens one tick before the first address.
    // Stopping on a mismatch also protects the indexes into changedAt below, which grows together
    // with the labels.
    ASSERT_EQ(labels, (QStringList{"", "IP #1 - 127.0.41.1", "IP #2 - 127.0.41.2", "IP #3 - 127.0.41.3"}));
    // The limit sits a little below the one-second tick, leaving room for the window being sampled
    // only every few milliseconds.
    EXPECT_GE(changedAt[1] - changedAt[0], 950);
    // Each address: connect wait and close wait, then a one-second tick.
    EXPECT_GE(changedAt[2] - changedAt[1], 1100);
    EXPECT_GE(changedAt[3] - changedAt[2], 1100);
    for (auto &s : servers) {
        // A server may notice the close only after SendToSign has returned, so the test waits for
        // it before looking at what was received.
        ASSERT_TRUE(WaitFor([&] { return !s->Peers.empty() && s->Peers[0]->ClosedMs >= 0; }));
        EXPECT_EQ(s->Peers[0]->Received, QByteArray("abc"));
    }
    EXPECT_EQ(CommStat1->Label3->text(), QStringLiteral("3 of 3 bytes sent"));
}

// Sending works the same whichever dialogs happen to exist: here none has been made yet, as
// when the program has just started.
TEST_F(CommGuiTest, TheFirstSendOfTheRunShowsTheTransmissionWindowAndThePrinterDialog)
{
    // Both dialogs must still be unmade here, or the test would say nothing about the first send
    // of a run.
    ASSERT_EQ(CommStat1.IfMade(), nullptr);
    ASSERT_EQ(PServDlg.IfMade(), nullptr);
    PtySign sign(3);
    ASSERT_TRUE(sign.Ok());
    ZarnGlob::CommPort = 3;
    ZarnGlob::CommBaud = 6;
    QString seen;
    // The window is recognised by its object name, because it does not exist yet when the watcher
    // is set up.
    testsupport::WhenModal([](QWidget *w) { return w->objectName() == QStringLiteral("CommStat1"); },
                           [&](QWidget *w) { seen = w->windowTitle(); }, "the transmission window");
    EXPECT_FALSE(ZarnGlob::SendToSign("abc"));
    EXPECT_EQ(seen, QStringLiteral("Sending/Activating Message..."));
    EXPECT_EQ(sign.Await(3), QByteArray("abc"));

    // Port 9 is the network printer, so this send asks for a printer. Rejecting the dialog lets
    // the send end without one, and its result does not matter here.
    ZarnGlob::CommPort = 9;
    bool printersOffered = false;
    testsupport::WhenModal([](QWidget *w) { return w->objectName() == QStringLiteral("PServDlg"); },
                           [&](QWidget *w) {
                               printersOffered = true;
                               static_cast<QDialog *>(w)->reject();
                           },
                           "the printer dialog");
    ZarnGlob::SendToSign("abc");
    EXPECT_TRUE(printersOffered);
    EXPECT_FALSE(ShownBoxTexts().join(u'\n').contains(QStringLiteral("not available")))
        << ShownBoxTexts().join(u'\n').toStdString();
}

TEST_F(CommGuiTest, WindowTellsWhichAddressesFailedAndAnEmptyList)
{
    auto servers = ServersOn(42, 1);
    ASSERT_EQ(servers.size(), 1u);
    Transmission::DefaultTiming().TcpPort = servers[0]->Port;
    ZarnGlob::CommPort = 10;
    ZarnGlob::IPList = {"127.0.42.9", servers[0]->Address};
    EXPECT_TRUE(ZarnGlob::SendToSign("abc"));
    ASSERT_EQ(DialogSeam::ShownBoxes().size(), 1);
    const QString text = DialogSeam::ShownBoxes()[0].text;
    EXPECT_TRUE(text.contains(QStringLiteral("127.0.42.9: no connection"))) << text.toStdString();
    EXPECT_FALSE(text.contains(servers[0]->Address)) << text.toStdString();

    // Boxes from the first send are dropped, so the count of one below belongs to the second.
    // Unattended mode is switched on again after the reset.
    DialogSeam::Reset();
    DialogSeam::SetUnattended(true);
    ZarnGlob::IPList.clear();
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(ZarnGlob::SendToSign("abc"));
    // An empty list is reported straight away, without waiting for any connection.
    EXPECT_LT(clock.elapsed(), 2000);
    ASSERT_EQ(DialogSeam::ShownBoxes().size(), 1);
    EXPECT_TRUE(DialogSeam::ShownBoxes()[0].text.contains(QStringLiteral("empty")));
}

TEST_F(CommGuiTest, ClosingTheWindowStopsTheSendAndFreesThePort)
{
    PtyPair pty;
    ASSERT_TRUE(pty.Ok());
    pty.NameAsCom(2);
    PtyReader sign(pty.B);
    ZarnGlob::CommPort = 2;
    // The port would be held for a minute after the last byte, so only closing the window can end
    // the send within the ten seconds allowed below.
    Transmission::DefaultTiming().SerialHoldMs = 60000;
    QTimer closer;
    closeWindowWhenItShows(closer, QStringLiteral("5 of 5"));
    QElapsedTimer clock;
    clock.start();
    // Every byte had left: a stop in the closing wait counts as sent, and nothing is said.
    EXPECT_FALSE(ZarnGlob::SendToSign("hello"));
    EXPECT_LT(clock.elapsed(), 10000);
    EXPECT_FALSE(ZarnGlob::SendBusy);
    EXPECT_TRUE(DialogSeam::ShownBoxes().isEmpty()) << boxTexts().join('\n').toStdString();
    // Qt opens a serial port for exclusive use, so this succeeds only if the send has released its
    // own hold.
    QSerialPort again(pty.A);
    EXPECT_TRUE(again.open(QIODevice::ReadWrite));
}

// A stop on the TCP route before the end is told as a stop, with what went where, and never in
// the words for a serial port that would not open.
TEST_F(CommGuiTest, StoppingATcpSendTellsWhatWentWhere)
{
    if (!encoderAvailable())
        GTEST_SKIP() << "the message encoder is not available yet";
    auto servers = ServersOn(44, 2);
    ASSERT_EQ(servers.size(), 2u);
    Transmission::DefaultTiming().TcpPort = servers[0]->Port;
    // The long closing wait keeps the send at the first address after its bytes are out, so the
    // window is closed before the second address gets its turn.
    Transmission::DefaultTiming().CloseWaitMs = 5000;
    ZarnGlob::CommPort = 10;
    ZarnGlob::IPList = {servers[0]->Address, servers[1]->Address};
    QTimer closer;
    // The activation frame is nine bytes long, so this text appears once the whole frame has gone
    // to the first address.
    closeWindowWhenItShows(closer, QStringLiteral("9 of 9"));
    answerSigdlg(1, 1);
    action("ActivateMessage1")->trigger();
    // Both conditions are needed: the send must be over and its window gone before the message box
    // is examined.
    ASSERT_TRUE(WaitFor([&] { return !ZarnGlob::SendBusy && !CommStat1->isVisible(); }));
    ASSERT_EQ(boxTexts().size(), 1) << boxTexts().join('\n').toStdString();
    const QString text = boxTexts()[0];
    EXPECT_NE(text, PortError);
    EXPECT_TRUE(text.contains(QStringLiteral("127.0.44.1: sent, 9 bytes"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("127.0.44.2: not sent"))) << text.toStdString();
}

// The progress belongs to the address being served and ends at the count the report gives.
TEST_F(CommGuiTest, ProgressStartsFromZeroAtEachAddress)
{
    auto servers = ServersOn(45, 2);
    ASSERT_EQ(servers.size(), 2u);
    // The first server hangs up after 50 bytes, so that address fails part of the way through 5000
    // and its last count is not zero.
    servers[0]->HangUpAfter = 50;
    Transmission::DefaultTiming().TcpPort = servers[0]->Port;
    ZarnGlob::CommPort = 10;
    ZarnGlob::IPList = {servers[0]->Address, servers[1]->Address};
    QStringList seen;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        // Address and count are joined into one text, so a count left over from the first address
        // would show up next to the second.
        const QString now = CommStat1->Label2->text() + u' ' + CommStat1->Label3->text();
        if (CommStat1->isVisible() && (seen.isEmpty() || seen.last() != now))
            seen << now;
    });
    watch.start(1);
    EXPECT_TRUE(ZarnGlob::SendToSign(QByteArray(5000, 'p')));
    // When the second address starts, its own count shows.
    EXPECT_TRUE(seen.contains(QStringLiteral("IP #2 - 127.0.45.2 0 of 5000 bytes sent")))
        << seen.join('|').toStdString();
    // How many bytes were acknowledged can vary between runs. The number is therefore taken from
    // the report and looked for both in the reason and in the progress seen on the window.
    const TAddressResult &first = ZarnGlob::LastSendReport().Addresses[0];
    ASSERT_TRUE(first.Failed);
    EXPECT_TRUE(first.Reason.contains(QStringLiteral("had %1 of 5000").arg(first.BytesAcknowledged)))
        << first.Reason.toStdString();
    EXPECT_TRUE(seen.contains(
        QStringLiteral("IP #1 - 127.0.45.1 %1 of 5000 bytes sent").arg(first.BytesAcknowledged)))
        << seen.join('|').toStdString();
}

// Send and Activate Message.

TEST_F(CommGuiTest, SendMessageFromTheDocumentThroughTheWindowByF2)
{
    if (!encoderAvailable())
        GTEST_SKIP() << "the message encoder is not available yet";
    // The pair stands in for a cable: the program opens one end as COM3, and the test reads the
    // other end as the sign would.
    PtyPair pty;
    ASSERT_TRUE(pty.Ok());
    pty.NameAsCom(3);
    PtyReader sign(pty.B);
    ZarnGlob::CommPort = 3;
    ZarnGlob::CommBaud = 6;
    TBlockInfo pause;
    pause.Kind = btPause;
    pause.PauseSeconds = 4;
    const QStringList lines = {textBlock(btScroll, QStringLiteral("Hello")), RenderBlock(pause)};
    TMDIChild *doc = main->NewMessageWindow(QStringLiteral("Msg1"));
    doc->SetLines(lines);
    main->show();
    // F2 is a shortcut, and Qt delivers shortcuts only to the active window.
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));

    bool windowSeen = false;
    // Both watchers are set before the key is pressed, because the address dialog and the
    // transmission window appear while the command is running.
    WhenShown(CommStat1, [&] { windowSeen = true; });
    answerSigdlg(12, 34);
    QTest::keyClick(main.get(), Qt::Key_F2);
    ASSERT_TRUE(WaitFor([&] { return !ZarnGlob::SendBusy && !Sigdlg->isVisible(); }));
    EXPECT_TRUE(windowSeen);
    const QByteArray frame = encoded(lines, 12, 34, MessageBufferSize);
    // Looks at the expected frame itself first, so that two equally empty frames cannot pass as a
    // match.
    ASSERT_TRUE(frame.contains("Hello\x10\x10")) << frame.toHex(' ').toStdString();
    // Bytes may still be on their way through the pair, so the test waits for the length and then
    // compares the whole frame.
    ASSERT_TRUE(WaitFor([&] { return sign.Received.size() >= frame.size(); }));
    EXPECT_EQ(sign.Received, frame);
    EXPECT_TRUE(DialogSeam::ShownBoxes().isEmpty());
}

TEST_F(CommGuiTest, SendMessageWithoutDocumentSendsTheChosenFile)
{
    if (!encoderAvailable())
        GTEST_SKIP() << "the message encoder is not available yet";
    auto servers = ServersOn(43, 1);
    ASSERT_EQ(servers.size(), 1u);
    Transmission::DefaultTiming().TcpPort = servers[0]->Port;
    ZarnGlob::CommPort = 10;
    ZarnGlob::IPList = {servers[0]->Address};
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sale.msg"));
    // The accented letters lie between U+00E9 and U+00FF and fit one byte each, so they must come
    // through the single-byte file and the encoder as the same values.
    const QStringList lines = {textBlock(btJump, QStringLiteral("SALE"), true, true),
                               textBlock(btScroll, QStringLiteral("\xe9t\xe9 \xff"))};
    ASSERT_TRUE(MessageFile::Write(path, {lines, MessageEncoding::SingleByte}));

    // Cancelling the file dialog ends the command.
    DialogSeam::QueueFileName(QString());
    // With no document open the command asks for a file. The empty name stands for Cancel, and the
    // address dialog must not appear after it.
    action("SendMessage1")->trigger();
    EXPECT_FALSE(Sigdlg->isVisible());

    DialogSeam::QueueFileName(path);
    answerSigdlg(0, 5);
    // The tool button runs the same command as the menu action used above.
    main->findChild<QToolButton *>(QStringLiteral("SpeedButton2"))->click();
    // The file is sent without being opened as a document.
    EXPECT_EQ(main->MDIChildCount(), 0);
    const QByteArray frame = encoded(lines, 0, 5, MessageBufferSize);
    ASSERT_TRUE(frame.contains("SALE") && frame.contains("\xe9t\xe9 \xff")) << frame.toHex(' ').toStdString();
    ASSERT_TRUE(WaitFor([&] { return !servers[0]->Peers.empty() && servers[0]->Peers[0]->ClosedMs >= 0; }));
    EXPECT_EQ(servers[0]->Peers[0]->Received, frame);
    EXPECT_TRUE(DialogSeam::ShownBoxes().isEmpty()) << boxTexts().join('\n').toStdString();
}

TEST_F(CommGuiTest, ActivateMessageSendsTheShortFrameOrSaysThePortIsInUse)
{
    if (!encoderAvailable())
        GTEST_SKIP() << "the message encoder is not available yet";
    PtyPair pty;
    ASSERT_TRUE(pty.Ok());
    pty.NameAsCom(4);
    PtyReader sign(pty.B);
    ZarnGlob::CommPort = 4;

    answerSigdlg(0, 0);
    main->findChild<QToolButton *>(QStringLiteral("SpeedButton1"))->click();
    const QByteArray frame = encoded({}, 0, 0, ActivateBufferSize);
    // The literal is split because a hex escape takes in every hex digit that follows: written in
    // one piece, \x07 and 000 would run together into one value that is too large.
    EXPECT_EQ(frame, QByteArray("\x04\x07"
                                "000"
                                "\x0a"
                                "00"
                                "\x12"));
    ASSERT_TRUE(WaitFor([&] { return sign.Received.size() >= frame.size(); }))
        << boxTexts().join('\n').toStdString() << ZarnGlob::LastSendReport().Text.toStdString() << " got "
        << sign.Received.toHex(' ').toStdString();
    EXPECT_EQ(sign.Received, frame);
    EXPECT_TRUE(DialogSeam::ShownBoxes().isEmpty());

    // Another user holds the port: the frame is dropped and the operator told.
    QSerialPort holder(pty.A);
    // The open port is held exclusively until the end of the test, so the send below cannot open
    // it.
    ASSERT_TRUE(holder.open(QIODevice::ReadWrite));
    // The first frame is cleared away, so that any byte found afterwards comes from the second
    // send.
    sign.Received.clear();
    answerSigdlg(1, 1);
    action("ActivateMessage1")->trigger();
    EXPECT_EQ(ShownBoxHeads(), QStringList{PortError});
    // Gives stray bytes time to arrive; checking at once could pass before they came through.
    QTest::qWait(50);
    EXPECT_TRUE(sign.Received.isEmpty());
}

// The window refuses to send text no sign may get, naming the line and column, and a message of
// which no line is left; the document keeps its lines either way.
TEST_F(CommGuiTest, SendMessageRefusesControlBytesAndAMessageWithNoLineLeft)
{
    PtyPair pty;
    ASSERT_TRUE(pty.Ok());
    pty.NameAsCom(5);
    PtyReader sign(pty.B);
    ZarnGlob::CommPort = 5;
    TMDIChild *doc = main->NewMessageWindow(QStringLiteral("Msg1"));
    // The odd character is the tenth in its line: six letters of Scroll, a space, a backslash, h,
    // then U+0112. Cut down to eight bits it would become 0x12, the byte that ends the activation
    // frame, so it has to be refused and not shortened.
    const QStringList hostile = {textBlock(btScroll, QStringLiteral("fine")),
                                 QStringLiteral("Scroll \\h\u0112i\\."), textBlock(btJump, QStringLiteral("more"))};
    // The first line is no block and the second is a comment, so neither gives the sign anything
    // to show.
    const QStringList nothing = {QStringLiteral("garbage line"), QStringLiteral("Comment \"a note\".")};
    const struct {
        QStringList lines;
        const char *words;
    } cases[] = {{hostile, "line 2, column 10: \"\u0112\" (U+0112) is not a Windows-1252 character"},
                 {nothing, "No line of the message is left to send"}};
    for (const auto &c : cases) {
        // Each case starts without boxes, so the first box found below belongs to this case.
        DialogSeam::Reset();
        doc->SetLines(c.lines);
        answerSigdlg(1, 4);
        action("SendMessage1")->trigger();
        // Stops here if no box appears, because the next line reads the first entry.
        ASSERT_TRUE(WaitFor([&] { return !boxTexts().isEmpty(); })) << c.words;
        EXPECT_TRUE(boxTexts()[0].contains(QString::fromUtf8(c.words))) << boxTexts()[0].toStdString();
        EXPECT_FALSE(ZarnGlob::SendBusy);
        EXPECT_EQ(doc->Lines(), c.lines);
    }
    // Checked after both cases: neither refusal let a single byte out to the port.
    EXPECT_TRUE(sign.Received.isEmpty()) << sign.Received.toHex(' ').toStdString();
}

} // namespace
