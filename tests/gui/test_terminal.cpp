// SPDX-License-Identifier: MIT
#include "app/forms.h"
#include "app/mainform.h"
#include "comm/commstat1.h"
#include "commands/timesendcontrol.h"
#include "core/linkfixtures.h"
#include "core/serialportopener.h"
#include "core/settings.h"
#include "core/transmission.h"
#include "gui/dialogseam.h"
#include "support/testsupport.h"
#include "terminal/termast.h"
#include "terminal/terminalview.h"
#include "terminal/termwin.h"
#include "whenshown.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSerialPort>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <variant>

using linkfixtures::PtyPair;
using linkfixtures::PtyReader;
using linkfixtures::WaitFor;

namespace {

const QString AssistQuestion =
    QStringLiteral("Terminal Assist is for use only with support from Dorvane, Inc. Do you wish to proceed?");

class TerminalTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::IsolateSettings();
        ZarnGlob::LoadSettings();
        DialogSeam::Reset();
        DialogSeam::SetUnattended(true);
        TTransmissionTiming t;
        t.TickMs = 20;
        t.SerialHoldMs = 50;
        Transmission::DefaultTiming() = t;
        ASSERT_TRUE(pty.Ok()) << "socat makes the pty pair";
        pty.NameAsCom(2);
        // The main window reads the settings; the route is set after it.
        main = std::make_unique<TMainForm>();
        Forms::CreateForms(main.get());
        ZarnGlob::CommPort = 2;
        ZarnGlob::CommBaud = 6;
    }
    void TearDown() override
    {
        Forms::DestroyForms();
        main.reset();
        DialogSeam::SetUnattended(false);
        Transmission::DefaultTiming() = TTransmissionTiming();
    }
    QStringList boxTexts() const { return ShownBoxTexts(); }
    PtyPair pty;
    std::unique_ptr<TMainForm> main;
};

} // namespace

TEST_F(TerminalTest, AssistAsksFirstAndNoOpensNothing)
{
    DialogSeam::QueueButton(QMessageBox::No);
    main->TerminalDebug1Click();
    ASSERT_EQ(DialogSeam::ShownBoxes().size(), 1);
    EXPECT_EQ(DialogSeam::ShownBoxes()[0].text, AssistQuestion);
    EXPECT_EQ(DialogSeam::ShownBoxes()[0].buttons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_FALSE(TermAst->isVisible());
    // Unanswered, the question takes No.
    main->TerminalDebug1Click();
    EXPECT_FALSE(TermAst->isVisible());
}

TEST_F(TerminalTest, AssistSendsEachKeyOnItsOwnAndLogsItInCaretNotation)
{
    PtyReader sign(pty.B);
    ASSERT_TRUE(sign.Ok());
    DialogSeam::QueueButton(QMessageBox::Yes);
    QString logAfterKeys;
    bool openAfterEsc = false;
    WhenShown(TermAst, [&] {
        EXPECT_TRUE(TermAst->Memo1->toPlainText().isEmpty());
        QTest::keyClick(TermAst->Memo1, 'A');
        QTest::keyClick(TermAst->Memo1, Qt::Key_Return);
        QTest::keyClick(TermAst->Memo1, Qt::Key_Escape);
        QTest::keyClick(TermAst->Memo1, Qt::Key_B, Qt::ControlModifier);
        logAfterKeys = TermAst->Memo1->toPlainText();
        openAfterEsc = TermAst->isVisible();
        TermAst->BitBtn1->click();
    });
    main->TerminalDebug1Click();
    EXPECT_EQ(logAfterKeys, QStringLiteral("A^M^[^B"));
    EXPECT_TRUE(openAfterEsc) << "Esc is a key for the sign, not for the dialog";
    EXPECT_TRUE(WaitFor([&] { return sign.Received.size() >= 4; }));
    EXPECT_EQ(sign.Received, QByteArray("\x41\x0D\x1B\x02"));
    EXPECT_EQ(boxTexts(), QStringList{AssistQuestion});

    // Every opening starts with an empty log.
    DialogSeam::QueueButton(QMessageBox::Yes);
    QString logOnOpening = QStringLiteral("unset");
    WhenShown(TermAst, [&] {
        logOnOpening = TermAst->Memo1->toPlainText();
        TermAst->BitBtn1->click();
    });
    main->TerminalDebug1Click();
    EXPECT_TRUE(logOnOpening.isEmpty()) << logOnOpening.toStdString();
}

// Typed faster than the sends go, the keys reach whatever has the keyboard: the transmission window
// of the key before, as often as not. Each one still goes out on its own, in order, and Esc is
// sent rather than stopping the send in front.
TEST_F(TerminalTest, AssistTypedFastSendsEveryKeyInOrder)
{
    PtyReader sign(pty.B);
    ASSERT_TRUE(sign.Ok());
    DialogSeam::QueueButton(QMessageBox::Yes);
    // Letters as characters (capitals), the others as keys.
    const QList<std::variant<char, Qt::Key>> keys = {'H', 'E', 'L', 'L', 'O', Qt::Key_Return, Qt::Key_Escape, 'Z'};
    const QByteArray expected("HELLO\r\x1bZ");
    int typed = 0;
    int intoTransmissionWindow = 0;
    int mostWaiting = 0;
    QString log;
    // One timer per key, as a keyboard's events come on their own: a timer is not fired again
    // from within its own handler, and each key's handler runs a send.
    auto type = [&] {
        // Where a keyboard's keys go now: the window in front, to its focus widget.
        QWidget *front = QApplication::activeModalWidget();
        ASSERT_NE(front, nullptr);
        QWidget *target = front->focusWidget() ? front->focusWidget() : front;
        if (front == CommStat1)
            ++intoTransmissionWindow;
        mostWaiting = std::max(mostWaiting, int(TermAst->Waiting()));
        std::visit([&](auto key) { QTest::keyClick(target, key); }, keys[typed++]);
    };
    WhenShown(TermAst, [&] {
        for (int i = 0; i < keys.size(); ++i)
            QTimer::singleShot(15 * i, Qt::PreciseTimer, TermAst, type); // coarse ones may swap
        EXPECT_TRUE(WaitFor([&] { return sign.Received.size() >= expected.size() && TermAst->Waiting() == 0; }));
        EXPECT_TRUE(WaitFor([&] { return QApplication::activeModalWidget() == TermAst; }));
        log = TermAst->Memo1->toPlainText();
        TermAst->BitBtn1->click();
    });
    main->TerminalDebug1Click();
    EXPECT_EQ(typed, keys.size());
    EXPECT_GT(intoTransmissionWindow, 0) << "the keys should have met the transmission window";
    EXPECT_GT(mostWaiting, 1);
    EXPECT_EQ(sign.Received, expected);
    EXPECT_EQ(log, QStringLiteral("HELLO^M^[Z"));
    EXPECT_EQ(boxTexts(), QStringList{AssistQuestion});
}

TEST_F(TerminalTest, AssistReportsEachKeyThatCannotBeSentAndKeepsItInTheLog)
{
    pty.Stop();
    DialogSeam::QueueButton(QMessageBox::Yes);
    QString log;
    WhenShown(TermAst, [&] {
        QTest::keyClick(TermAst->Memo1, 'X');
        QTest::keyClick(TermAst->Memo1, 'Y');
        log = TermAst->Memo1->toPlainText();
        TermAst->BitBtn1->click();
    });
    main->TerminalDebug1Click();
    EXPECT_EQ(log, QStringLiteral("XY"));
    const QString failed = QStringLiteral("Cannot open Comm port. May be in use by another task.");
    EXPECT_EQ(ShownBoxHeads(), (QStringList{AssistQuestion, failed, failed}));
}

TEST_F(TerminalTest, WindowTalksBothWaysOnTheConfiguredPortAndFreesItOnClose)
{
    QSerialPort sign;
    sign.setPortName(pty.B);
    ASSERT_TRUE(sign.open(QIODevice::ReadWrite));
    QByteArray atSign;
    QObject::connect(&sign, &QSerialPort::readyRead, [&] { atSign += sign.readAll(); });

    QString screen;
    QString stty;
    WhenShown(TermWin, [&] {
        EXPECT_TRUE(TermWin->Com0->isOpen());
        // The configured name reaches the device, which is opened (and locked) by its real path.
        EXPECT_EQ(QStringLiteral("/dev/") + TermWin->Com0->portName(), SerialPortOpener::RealPath(pty.A));
        stty = pty.Stty();
        TerminalView *term = TermWin->Term;
        EXPECT_TRUE(term->isEnabled());
        QTest::keyClick(term, 'A');
        QTest::keyClick(term, Qt::Key_Return);
        QTest::keyClick(term, Qt::Key_Escape);
        EXPECT_TRUE(WaitFor([&] { return atSign.size() >= 3; }));
        // From the sign: text, a line end, a bell (acted on), control bytes a plain terminal
        // does not act on, and a Windows-1252 letter.
        sign.write(QByteArray("Hi\r\nthere\a\x01\x7F\xE9"));
        EXPECT_TRUE(WaitFor([&] {
            return term->ScreenText().contains(QStringLiteral("there")) &&
                   term->ScreenText().endsWith(QStringLiteral("\u00e9"));
        }));
        screen = term->ScreenText();
        TermWin->close();
    });
    main->TerminalWindow1Click();
    EXPECT_EQ(atSign, QByteArray("\x41\x0D\x1B"));
    // Half duplex: the typed keys are on the screen too; Enter went back to the line's start.
    EXPECT_EQ(screen, QStringLiteral("^[Hi\nthere^A^?\u00e9"));
    EXPECT_TRUE(stty.contains(QStringLiteral("speed 9600 baud"))) << stty.toStdString();
    EXPECT_TRUE(stty.contains(QStringLiteral(" cstopb"))) << stty.toStdString();
    EXPECT_TRUE(boxTexts().isEmpty()) << boxTexts().join(u'|').toStdString();

    // Closed, the port is free for the sending commands.
    EXPECT_FALSE(TermWin->Com0->isOpen());
    EXPECT_FALSE(TermWin->Term->isEnabled());
    QSerialPort again;
    again.setPortName(pty.A);
    EXPECT_TRUE(again.open(QIODevice::ReadWrite)) << again.errorString().toStdString();
}

// The window takes its port as every send does: one owner at a time, whichever comes first.
TEST_F(TerminalTest, WindowAndASendNeverShareTheLine)
{
    PtyReader sign(pty.B);
    ASSERT_TRUE(sign.Ok());
    const QString real = SerialPortOpener::RealPath(pty.A);

    // A send of our own holds the port through its closing wait.
    Transmission tx;
    tx.OutComm = "S";
    tx.CPort = 2;
    tx.CBaud = 6;
    tx.Timing.SerialHoldMs = 60000;
    tx.Start(0);
    ASSERT_TRUE(WaitFor([&] { return sign.Received == "S"; }));
    main->TerminalWindow1Click();
    EXPECT_FALSE(TermWin->isVisible());
    EXPECT_FALSE(TermWin->Com0->isOpen());
    ASSERT_EQ(boxTexts().size(), 1);
    EXPECT_TRUE(boxTexts()[0].contains(QStringLiteral("COM2 (%1)").arg(pty.A)) && boxTexts()[0].contains(real))
        << boxTexts()[0].toStdString();
    tx.Stop(QStringLiteral("test over"));

    // A plain program's exclusive advisory lock (as other terminal programs take).
    QProcess holder;
    holder.start(QStringLiteral("flock"), {QStringLiteral("--no-fork"), real, QStringLiteral("sh"),
                                           QStringLiteral("-c"), QStringLiteral("echo held; exec sleep 30")});
    QByteArray said;
    ASSERT_TRUE(WaitFor([&] { return (said += holder.readAllStandardOutput()).contains("held"); }));
    DialogSeam::Reset();
    main->TerminalWindow1Click();
    EXPECT_FALSE(TermWin->isVisible());
    ASSERT_EQ(boxTexts().size(), 1);
    EXPECT_TRUE(boxTexts()[0].contains(QStringLiteral("locked by another program"))) << boxTexts()[0].toStdString();
    holder.kill();
    holder.waitForFinished(5000);

    // And the other way round: while the window is open a send cannot take the line.
    DialogSeam::Reset();
    bool sendFailed = false;
    QString why;
    WhenShown(TermWin, [&] {
        Transmission later;
        later.OutComm = "L";
        later.CPort = 2;
        later.CBaud = 6;
        sendFailed = later.StartHerUp() && later.OpenFailed;
        why = later.Reason;
        TermWin->close();
    });
    main->TerminalWindow1Click();
    EXPECT_TRUE(sendFailed) << why.toStdString();
    EXPECT_EQ(sign.Received, "S");
}

TEST_F(TerminalTest, WindowClosesAndSaysSoWhenTheLineGoesAway)
{
    WhenShown(TermWin, [&] {
        pty.Stop();
        // Should the window stay, the test fails rather than hangs.
        QTimer::singleShot(10000, TermWin, [] { TermWin->close(); });
    });
    main->TerminalWindow1Click();
    EXPECT_FALSE(TermWin->isVisible());
    EXPECT_FALSE(TermWin->Com0->isOpen());
    ASSERT_EQ(boxTexts().size(), 1);
    EXPECT_TRUE(boxTexts()[0].contains(pty.A)) << boxTexts()[0].toStdString();
}

TEST_F(TerminalTest, WindowWithoutAUsablePortSaysWhyAndDoesNotOpen)
{
    ProfileFile(ZarnGlob::Zarn2IniPath())
        .writeString(QStringLiteral("Ports"), QStringLiteral("COM4"),
                     QStringLiteral("/dev/velmar-no-such-tty"));
    const struct {
        int port;
        int baud;
        QStringList mentions;
    } cases[] = {
        {4, 6, {QStringLiteral("COM4"), QStringLiteral("/dev/velmar-no-such-tty")}},
        {9, 6, {QStringLiteral("network printer")}},
        {10, 6, {QStringLiteral("IP address list")}},
        {2, 7, {QStringLiteral("baud rate setting 7")}},
    };
    for (const auto &c : cases) {
        DialogSeam::Reset();
        ZarnGlob::CommPort = c.port;
        ZarnGlob::CommBaud = c.baud;
        main->TerminalWindow1Click();
        EXPECT_FALSE(TermWin->isVisible());
        EXPECT_FALSE(TermWin->Com0->isOpen());
        ASSERT_EQ(DialogSeam::ShownBoxes().size(), 1) << c.port;
        EXPECT_EQ(DialogSeam::ShownBoxes()[0].icon, DialogSeam::Icon::Error);
        for (const QString &m : c.mentions)
            EXPECT_TRUE(DialogSeam::ShownBoxes()[0].text.contains(m))
                << DialogSeam::ShownBoxes()[0].text.toStdString();
    }
}

// The terminal window's port is one of ours: a constant time turn refused for it names the window,
// not our own process id.
TEST_F(TerminalTest, ConstantTimeSendNamesTheTerminalWindowThatHoldsThePort)
{
    ZarnGlob::CTScroller = false;
    WhenShown(TermWin, [&] {
        EXPECT_TRUE(TermWin->Com0->isOpen());
        main->TimeSend->Tick();
        EXPECT_TRUE(WaitFor([&] { return !boxTexts().isEmpty(); }));
        TermWin->close();
    });
    main->TerminalWindow1Click();
    ASSERT_EQ(boxTexts().size(), 1);
    EXPECT_TRUE(boxTexts()[0].contains(QStringLiteral("the terminal window holds the port")))
        << boxTexts()[0].toStdString();
    EXPECT_FALSE(boxTexts()[0].contains(QStringLiteral("process"))) << boxTexts()[0].toStdString();
}
