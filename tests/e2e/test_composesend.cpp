// SPDX-License-Identifier: MIT
// A message composed in the window with the block editor and sent with Send Message, through the
// transmission window, over TCP and over a serial line, reaches the sign emulator and decodes
// back to the document's block lines and the options chosen in the dialog.
#include "comm/comdlg.h"
#include "comm/commstat1.h"
#include "comm/ipaddressedit.h"
#include "comm/sigdlg.h"
#include "core/iplist.h"
#include "core/linkfixtures.h"
#include "core/sendtosign.h"
#include "core/transmission.h"
#include "gui/documentfixture.h"
#include "gui/whenshown.h"
#include "support/signsimprocess.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QJsonArray>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>

using namespace linkfixtures;

namespace {

using Step = BlockDialogScript::Step;

// Runs a whole send against a sign emulator. Each test starts the emulator and selects a route in
// ZarnGlob, then compose() builds the message, send() fills in the options and expectDecoded()
// compares the emulator's JSON with the document's lines. The option values in send() and
// expectDecoded() are a pair and must be changed together.
class ComposeAndSend : public DocumentFixture {
protected:
    void SetUp() override
    {
        // The base comes first: it creates the main window and the dialogs that compose() and
        // send() drive.
        DocumentFixture::SetUp();
        ZarnGlob::IPList.clear();
        ZarnGlob::TimeEnable = true; // the sign has a clock, so blocks may show the time
        TTransmissionTiming t;
        t.TickMs = 20;
        t.ConnectWaitMs = 300;
        t.PauseMs = 20;
        t.CloseWaitMs = 100;
        t.SerialHoldMs = 100;
        // DefaultTiming() is shared by the whole process, so its value is kept here before the
        // short waits replace it.
        saved = Transmission::DefaultTiming();
        Transmission::DefaultTiming() = t;
    }
    void TearDown() override
    {
        // This also undoes a TcpPort that a test set after SetUp, so the next test starts from the
        // original timing.
        Transmission::DefaultTiming() = saved;
        ZarnGlob::ResetSettings();
        DocumentFixture::TearDown();
    }

    // Composes the message in a new window, block by block, as the operator would.
    TMDIChild *compose()
    {
        form->FileNewItemClick();
        TMDIChild *doc = form->ActiveMDIChild();
        // Returns a step for the check boxes, which Ok() runs just before it presses OK. The flags
        // are captured by value because the step runs after this call has returned.
        auto ticks = [](bool wide, bool flash, bool center, bool freeze) {
            return [=](TBlockDialog &d) {
                d.CheckBox1->setChecked(wide);
                d.CheckBox2->setChecked(flash);
                d.CheckBox3->setChecked(center);
                d.CheckBox4->setChecked(freeze);
            };
        };
        // One step answers one showing of the editor: four blocks, then Cancel to end the round. A
        // step left over fails the test when the script is destroyed.
        BlockDialogScript script({
            BlockDialogScript::Ok(btJump, "SALE", ticks(true, false, true, false)),
            [](TBlockDialog &d) {
                // Written out because Ok() always fills in the text field, while this pause block
                // is given the number 4 instead.
                d.RadioGroup1Items->button(btPause)->click();
                d.SpinEdit2->setValue(4);
                d.OKBtn->click();
            },
            BlockDialogScript::Ok(btScroll, "Now |TIME| at caf\u00e9 \u00ab50%\u00bb",
                                  ticks(false, true, false, false)),
            BlockDialogScript::Ok(btWipe, "bye", ticks(false, false, false, true)),
            BlockDialogScript::Cancel(),
        });
        // The script must already be in place here, since the editor is shown and answered during
        // this call.
        form->SpeedButton3Click();
        return doc;
    }

    // Send Message with these options in the dialog.
    void send()
    {
        // Registered before the action is triggered, so that the dialog is answered once it
        // appears. The numbers all differ, so two swapped fields would show up in the decoded
        // message.
        WhenShown(Sigdlg, [] {
            Sigdlg->SpinEdit1->setValue(12);
            Sigdlg->SpinEdit2->setValue(34);
            Sigdlg->CheckBox1->setChecked(true);
            Sigdlg->SpinEdit3->setValue(5);
            Sigdlg->CheckBox2->setChecked(true);
            Sigdlg->SpinEdit5->setValue(300);
            Sigdlg->SpinEdit4->setValue(7);
            Sigdlg->OKBtn->click();
        });
        form->findChild<QAction *>(QStringLiteral("SendMessage1"))->trigger();
        // Waits for the transmission to finish as well as the dialog to close. A timeout ends only
        // send(); the calling test goes on to its own checks.
        ASSERT_TRUE(WaitFor([] { return !ZarnGlob::SendBusy && !Sigdlg->isVisible(); }, 20000));
    }

    static void expectDecoded(const QJsonObject &f, const QStringList &lines)
    {
        EXPECT_EQ(f["kind"], "message");
        // Compares order and count as well as text, so a lost, added or moved block fails.
        EXPECT_EQ(f["lines"].toArray().toVariantList(), QVariantList(lines.begin(), lines.end()));
        EXPECT_EQ(f["address"], 12);
        EXPECT_EQ(f["number"], 34);
        EXPECT_EQ(f["urgent"], true);
        EXPECT_EQ(f["urgentSeconds"], 5);
        EXPECT_EQ(f["hasDuration"], true);
        EXPECT_EQ(f["durationSeconds"], 300);
        EXPECT_EQ(f["nextMessage"], 7);
    }

    TTransmissionTiming saved;
};

TEST_F(ComposeAndSend, OverTcpDecodesToTheSameLinesAndOptions)
{
    // Port 0 lets the system pick a free port, which is read back below once the emulator is
    // ready.
    SignSimProcess sim({"--tcp", "127.0.0.1:0", "--json"});
    ASSERT_TRUE(sim.Ready) << sim.Err().toStdString();
    // The address in IPList carries no port, so the emulator's port is supplied through the
    // timing. SetUp has replaced that whole structure, so this has to come after it.
    Transmission::DefaultTiming().TcpPort = sim.Port("127.0.0.1");
    ZarnGlob::CommPort = 10;
    ZarnGlob::IPList = {QStringLiteral("127.0.0.1")};

    TMDIChild *doc = compose();
    // Three text blocks and the pause make four; the final Cancel adds none.
    ASSERT_EQ(doc->Lines().size(), 4) << doc->Lines().join('\n').toStdString();
    send();
    EXPECT_TRUE(DialogSeam::ShownBoxes().isEmpty()) << shownTexts().join('\n').toStdString();
    ASSERT_TRUE(sim.WaitForLines(1)) << sim.Err().toStdString();
    expectDecoded(sim.Json().first(), doc->Lines());
}

// A sign behind an adapter on another port: the address and its port typed in Communications
// Setup are the place the message reaches; an address added without a port shows 23.
TEST_F(ComposeAndSend, TheAddressAndPortOfCommunicationsSetupAreWhereTheMessageGoes)
{
    SignSimProcess sim({"--tcp", "127.0.0.1:0", "--json"});
    ASSERT_TRUE(sim.Ready) << sim.Err().toStdString();
    const quint16 port = sim.Port("127.0.0.1");
    // If the emulator had the default port, the test could pass without the typed port being used.
    ASSERT_NE(port, 23);
    // Starts on another route, so that the 10 expected below can only come from the choice made in
    // the dialog.
    ZarnGlob::CommPort = 1;
    QStringList shown;
    WhenShown(ComDlg, [&] {
        // The items count from 0 and CommPort from 1: item 9 gives CommPort 10.
        ComDlg->findChild<QAbstractButton *>("RadioGroup1Item9")->click();
        EXPECT_TRUE(ComDlg->IPGroup->isVisible());
        EXPECT_EQ(ComDlg->PortEdit->value(), 23);
        // The address is one number with its first part in the highest byte: 0x7F000002 is
        // 127.0.0.2. The port is left alone, so this entry is listed with 23.
        ComDlg->JvIpAddress1->SetAddress(0x7F000002);
        ComDlg->Button1->click();
        ComDlg->JvIpAddress1->SetAddress(0x7F000001);
        ComDlg->PortEdit->setValue(port);
        ComDlg->Button1->click();
        for (int i = 0; i < ComDlg->ListBox1->count(); ++i)
            shown << ComDlg->ListBox1->item(i)->text();
        ComDlg->ListBox1->setCurrentRow(0);
        ComDlg->Button2->click();
        ComDlg->OKBtn->click();
    });
    form->findChild<QAction *>(QStringLiteral("CommunicationsSetup1"))->trigger();
    const QString entry = QStringLiteral("127.0.0.1:%1").arg(port);
    EXPECT_EQ(shown, (QStringList{"127.0.0.2:23", entry}));
    EXPECT_EQ(ZarnGlob::IPList, QStringList{entry});
    EXPECT_EQ(ZarnGlob::CommPort, 10);

    TMDIChild *doc = compose();
    send();
    EXPECT_TRUE(DialogSeam::ShownBoxes().isEmpty()) << shownTexts().join('\n').toStdString();
    ASSERT_TRUE(sim.WaitForLines(1)) << sim.Err().toStdString();
    expectDecoded(sim.Json().first(), doc->Lines());

    // The list shows the entries, ports and all, the next time too.
    WhenShown(ComDlg, [&] {
        // Cancel closes this second showing, which only reads the list.
        EXPECT_EQ(ComDlg->ListBox1->count(), 1);
        EXPECT_EQ(ComDlg->ListBox1->item(0)->text(), entry);
        ComDlg->CancelBtn->click();
    });
    form->findChild<QAction *>(QStringLiteral("CommunicationsSetup1"))->trigger();
}

TEST_F(ComposeAndSend, OverASerialLineDecodesToTheSameLinesAndOptions)
{
    // Declared before the emulator, so it is destroyed after it and the line outlasts its reader.
    PtyPair pty;
    ASSERT_TRUE(pty.Ok());
    // The number matches CommPort below; the program uses this end of the pair while the emulator
    // reads from B.
    pty.NameAsCom(4);
    SignSimProcess sim({"--serial", pty.B, "--baud", "9600", "--json", "--gap", "1000"});
    ASSERT_TRUE(sim.Ready) << sim.Err().toStdString();
    ZarnGlob::CommPort = 4;
    ZarnGlob::CommBaud = 6;

    TMDIChild *doc = compose();
    send();
    EXPECT_TRUE(DialogSeam::ShownBoxes().isEmpty()) << shownTexts().join('\n').toStdString();
    ASSERT_TRUE(sim.WaitForLines(1)) << sim.Err().toStdString();
    expectDecoded(sim.Json().first(), doc->Lines());
}

} // namespace
