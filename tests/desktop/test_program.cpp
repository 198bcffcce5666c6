// SPDX-License-Identifier: MIT
// velmar as it is started from a shell: its own main, its own settings folder, an X server with
// a window manager, and keys typed on the keyboard.
#include "core/passwords.h"
#include "support/printqueue.h"
#include "support/signsimprocess.h"

#include <QRegularExpression>
#include <QSize>
#include <gtest/gtest.h>

#include "desktop.h"

namespace {

using desktop::Display;
using desktop::Program;

const QString MainTitle = QStringLiteral("Velmar Version 3.00");
const QString Transmission = QStringLiteral("Sending/Activating Message...");

class Desktop : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (QStandardPaths::findExecutable("Xvfb").isEmpty() || QStandardPaths::findExecutable("openbox").isEmpty() ||
            QStandardPaths::findExecutable("xdotool").isEmpty())
            GTEST_SKIP() << "needs Xvfb, openbox and xdotool (make test installs them)";
        ASSERT_TRUE(x.Ready) << "no X server with a window manager";
    }

    // Starts the program on a message file and waits until its window has the focus.
    void start(const QStringList &args = {}, bool tip = false)
    {
        if (!tip)
            velmar.Settings("ZARN.INI", "[Zarn]\nStartTip=0\n");
        velmar.Start(args);
        ASSERT_TRUE(x.WaitFor([&] { return !x.Mapped(MainTitle).empty(); })) << "the main window never showed";
        x.Activate(x.Mapped(MainTitle).front().id);
    }
    QString message(const QString &name, const QByteArray &lines)
    {
        const QString path = velmar.Home() + u'/' + name;
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(lines);
        return path;
    }
    // The windows mapped now besides the main window.
    std::vector<desktop::Window> others() const
    {
        std::vector<desktop::Window> found;
        for (const desktop::Window &w : x.Mapped())
            if (w.title != MainTitle)
                found.push_back(w);
        return found;
    }
    // Waits for a window besides the main one; the first found.
    bool awaitOther(desktop::Window &found, int timeoutMs = 20000)
    {
        return x.WaitFor(
            [&] {
                const auto now = others();
                if (!now.empty())
                    found = now.front();
                return !now.empty();
            },
            timeoutMs);
    }
    // Closes the windows in front with the key given, one after another (a command may lead to a
    // second window when the first is answered), until none but the main one is left.
    bool closeWith(const QString &key)
    {
        for (int i = 0; i < 4 && !others().empty(); ++i) {
            x.Activate(others().front().id);
            x.Keys({key});
            x.WaitFor([&] { return others().empty(); }, 3000);
        }
        return others().empty();
    }

    Display x;
    Program velmar{x.Name};
};

// A serial line between the program and the emulator.
class SerialLine {
public:
    SerialLine()
    {
        m_socat.start("socat", {"pty,raw,echo=0,link=" + m_dir.filePath("ttyA"),
                                "pty,raw,echo=0,link=" + m_dir.filePath("ttyB")});
        QDeadlineTimer deadline(20000);
        while (!(QFile::exists(A()) && QFile::exists(B())) && !deadline.hasExpired())
            QThread::msleep(20);
    }
    ~SerialLine() { testsupport::EndProcess(m_socat); }
    QString A() const { return m_dir.filePath("ttyA"); }
    QString B() const { return m_dir.filePath("ttyB"); }

private:
    QTemporaryDir m_dir;
    QProcess m_socat;
};

// Every menu command that opens a window, opened twice from the keyboard: the same window with
// its controls each time (a dialog that lost its controls shrinks to its buttons).
TEST_F(Desktop, EveryMenuCommandOpensItsWindowWithItsControlsTwice)
{
    // Setting the sign's time and date is offered once the sign is said to have a clock; the
    // terminal window opens its port, a line of the test's own rather than whatever the machine's
    // first serial port is doing.
    SerialLine line;
    velmar.Settings("ZARN2.INI", "[Zarn]\nTimeEnable=1\nDateEnable=1\nCommPort=1\nCommBaud=6\n[Ports]\nCOM1=" +
                                     line.A().toLocal8Bit() + "\n");
    start({message("shop.msg", "Scroll \\Fresh bread\\.\r\n")});
    const struct {
        QStringList keys;
        const char *title; // empty: any window (the platform's own dialogs)
        const char *close = "Escape";
        // A window that says whether a printer is installed changes with the print queues,
        // which other programs on the machine may add and remove meanwhile.
        bool sameSize = true;
    } commands[] = {
        {{"ctrl+o"}, ""},
        {{"ctrl+a"}, ""},
        {{"alt+f", "r"}, "Printer Setup", "Escape", false},
        {{"F5"}, "Add New Block(s)"},
        {{"F2"}, "Select Address and Message"},
        {{"F3"}, "Select Address and Message"},
        {{"F4"}, "Preview Message"},
        {{"alt+m", "p"}, ""},
        {{"alt+m", "c"}, ""},
        {{"alt+m", "t"}, ""},
        {{"alt+m", "d"}, ""},
        {{"alt+m", "l"}, ""},
        {{"alt+m", "f"}, ""},
        {{"alt+o", "f"}, "Font"},
        {{"alt+o", "e"}, "Environment"},
        {{"alt+o", "c"}, "Communications Setup"},
        {{"alt+o", "s"}, "Enter Support Password"},
        {{"alt+o", "p"}, ""},
        {{"alt+o", "r"}, "Change Sign Refresh Rate..."},
        {{"alt+t", "s"}, ""},
        {{"alt+t", "t"}, ""},
        {{"alt+t", "b"}, ""},
        {{"alt+t", "w"}, "TermWin", "alt+F4"},
        {{"alt+s"}, "Send A Static Message"},
        {{"alt+n", "s"}, "Send A Numeric Message"},
        {{"alt+n", "p"}, "Programmable Rate Counter..."},
        {{"alt+h", "c"}, "Contents - Velmar Help", "alt+F4"},
        {{"alt+h", "a"}, "About"},
    };
    for (const auto &c : commands) {
        SCOPED_TRACE(c.keys.join(u' ').toStdString());
        QSize first;
        QString firstTitle;
        for (int time = 0; time < 2; ++time) {
            SCOPED_TRACE(time);
            x.Activate(x.Mapped(MainTitle).front().id);
            x.Keys(c.keys);
            desktop::Window w;
            ASSERT_TRUE(awaitOther(w)) << "no window came up";
            // Its size settles once the window manager has placed it and the layout has run: the
            // same for a few reads in a row.
            QSize last(-1, -1);
            for (int same = 0, reads = 0; same < 3 && reads < 100; ++reads) {
                x.Pump(100);
                awaitOther(w);
                same = QSize(w.width, w.height) == last ? same + 1 : 0;
                last = QSize(w.width, w.height);
            }
            if (*c.title)
                EXPECT_EQ(w.title, QLatin1String(c.title));
            EXPECT_FALSE(w.title.isEmpty());
            if (time == 0) {
                first = QSize(w.width, w.height);
                firstTitle = w.title;
                // Our dialogs are larger than a row of buttons.
                if (*c.title) {
                    EXPECT_GE(w.width, 150) << w.title.toStdString();
                    EXPECT_GE(w.height, 90) << w.title.toStdString();
                }
            } else {
                EXPECT_EQ(w.title, firstTitle);
                if (*c.title && c.sameSize)
                    EXPECT_EQ(QSize(w.width, w.height), first) << w.title.toStdString();
            }
            ASSERT_TRUE(closeWith(QLatin1String(c.close))) << w.title.toStdString() << " did not close";
        }
    }
    ASSERT_TRUE(velmar.Running());
}

// Sends from the window in front: its key, then OK on the address and message dialog.
void sendWith(Display &x, const QString &key)
{
    x.Keys({key});
    ASSERT_TRUE(x.WaitFor([&] { return !x.Mapped("Select Address and Message").empty(); }));
    x.Activate(x.Mapped("Select Address and Message").front().id);
    x.Keys({"Return"});
}

TEST_F(Desktop, SendAndActivateReachTheSignOverASerialLineWithTheTransmissionWindow)
{
    SerialLine line;
    SignSimProcess sign({"--serial", line.B(), "--baud", "9600"});
    ASSERT_TRUE(sign.Ready) << sign.Err().toStdString();
    velmar.Settings("ZARN2.INI", "[Zarn]\nCommPort=3\nCommBaud=6\n[Ports]\nCOM3=" + line.A().toLocal8Bit() + "\n");
    start({message("shop.msg", "Scroll \\Fresh bread\\.\r\n")});

    x.ForgetSeen();
    sendWith(x, "F2");
    ASSERT_TRUE(sign.WaitForLines(1)) << sign.Err().toStdString();
    EXPECT_TRUE(sign.Lines().last().contains("Fresh bread")) << sign.Lines().last().toStdString();
    ASSERT_TRUE(x.WaitFor([&] { return others().empty(); }));
    EXPECT_TRUE(x.Seen().contains(Transmission)) << x.Seen().join(u'|').toStdString();

    x.ForgetSeen();
    sendWith(x, "F3");
    ASSERT_TRUE(sign.WaitForLines(2)) << sign.Err().toStdString();
    ASSERT_TRUE(x.WaitFor([&] { return others().empty(); }));
    EXPECT_TRUE(x.Seen().contains(Transmission)) << x.Seen().join(u'|').toStdString();
}

// Adds an address to the TCP route's list in Communications Setup, as typed there, and closes
// it with OK.
void addAddress(Display &x, quint16 port)
{
    x.Keys({"alt+o", "c"});
    ASSERT_TRUE(x.WaitFor([&] { return !x.Mapped("Communications Setup").empty(); }));
    x.Activate(x.Mapped("Communications Setup").front().id);
    x.Keys({"alt+a"});
    x.Type("127.0.0.1");
    x.Keys({"alt+p", "ctrl+a"});
    x.Type(QString::number(port));
    x.Keys({"alt+d", "Return"});
    ASSERT_TRUE(x.WaitFor([&] { return x.Mapped("Communications Setup").empty(); }));
}

TEST_F(Desktop, SendAndActivateReachTheSignOverTcpAndASignThatIsDownIsReported)
{
    SignSimProcess sign({"--tcp", "127.0.0.1:0"});
    ASSERT_TRUE(sign.Ready) << sign.Err().toStdString();
    velmar.Settings("ZARN2.INI", "[Zarn]\nCommPort=10\n");
    start({message("shop.msg", "Scroll \\Fresh bread\\.\r\n")});
    addAddress(x, sign.Port("127.0.0.1"));
    for (const char *key : {"F2", "F3"}) {
        SCOPED_TRACE(key);
        const int before = int(sign.Lines().size());
        x.ForgetSeen();
        sendWith(x, key);
        ASSERT_TRUE(sign.WaitForLines(before + 1)) << sign.Err().toStdString();
        ASSERT_TRUE(x.WaitFor([&] { return others().empty(); }));
        EXPECT_TRUE(x.Seen().contains(Transmission)) << x.Seen().join(u'|').toStdString();
        EXPECT_FALSE(x.Seen().contains("Error")) << x.Seen().join(u'|').toStdString();
    }

    // A port nobody listens on any more stands for a sign that is down.
    quint16 down = 0;
    {
        SignSimProcess gone({"--tcp", "127.0.0.1:0"});
        down = gone.Port("127.0.0.1");
    }
    ASSERT_NE(down, 0);
    addAddress(x, down);
    sendWith(x, "F2");
    EXPECT_TRUE(sign.WaitForLines(3)) << "the sign that is up still gets its frame";
    ASSERT_TRUE(x.WaitFor([&] { return !x.Mapped("Error").empty(); }, 60000)) << x.Seen().join(u'|').toStdString();
    ASSERT_TRUE(closeWith("Return"));
}

TEST_F(Desktop, TheNetworkPrinterRouteCarriesTheFrameToThePrinterChosen)
{
    printqueue::CupsPdf cups;
    if (!cups.Ok())
        GTEST_SKIP() << cups.Why().toStdString();
    velmar.Settings("ZARN2.INI", "[Zarn]\nCommPort=9\n");
    start({message("shop.msg", "Scroll \\Fresh bread\\.\r\n")});
    auto route = [&](const char *key) {
        sendWith(x, key);
        EXPECT_TRUE(x.WaitFor([&] { return !x.Mapped("Send Through Network Printer...").empty(); }))
            << x.Seen().join(u'|').toStdString();
        if (!x.Mapped("Send Through Network Printer...").empty())
            x.Activate(x.Mapped("Send Through Network Printer...").front().id);
    };
    // The list has the focus: typing a printer's whole name chooses it, and Enter prints. The
    // dialog stays for more printers until Escape.
    route("F2");
    const QString queue = QString::fromLatin1(printqueue::CupsPdf::Queue2);
    x.Type(queue);
    x.Keys({"Return"});
    // The printer gets each byte of the frame as a star and its two nibbles, eleven to a line.
    QString text;
    for (const char c : QByteArrayLiteral("Fresh bread"))
        text += u'*' + QChar(0x30 + (uchar(c) >> 4)) + QChar(0x30 + (uchar(c) & 0x0f));
    const auto jobs = cups.Jobs(1, [&](const printqueue::PrintedJob &j) {
        return QString(j.Text).remove(u'\n').contains(text);
    });
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(jobs[0].Queue, queue);
    EXPECT_TRUE(jobs[0].Text.contains(QStringLiteral("\n*04*07"))) << jobs[0].Text.toStdString();
    EXPECT_FALSE(x.Seen().contains("Error")) << x.Seen().join(u'|').toStdString();
    ASSERT_TRUE(closeWith("Escape"));
    route("F3");
    ASSERT_TRUE(closeWith("Escape"));
}

// What keeps a send from its sign is said in a box in front of the window (its words are the
// offscreen tests' to check: the X server does not carry them).
TEST_F(Desktop, AMissingDeviceAndAnEmptyAddressListEndInAVisibleMessage)
{
    const struct {
        QByteArray settings;
        const char *reason;
    } cases[] = {
        {"[Zarn]\nCommPort=3\nCommBaud=6\n[Ports]\nCOM3=/dev/velmar-no-such-device\n", "missing device"},
        {"[Zarn]\nCommPort=10\n", "empty address list"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.reason);
        Program run(x.Name);
        run.Settings("ZARN.INI", "[Zarn]\nStartTip=0\n");
        run.Settings("ZARN2.INI", c.settings);
        run.Start({message("shop.msg", "Scroll \\Fresh bread\\.\r\n")});
        ASSERT_TRUE(x.WaitFor([&] { return !x.Mapped(MainTitle).empty(); }));
        x.Activate(x.Mapped(MainTitle).front().id);
        sendWith(x, "F2");
        ASSERT_TRUE(x.WaitFor([&] { return !x.Mapped("Error").empty(); }, 40000)) << x.Seen().join(u'|').toStdString();
        x.Activate(x.Mapped("Error").front().id);
        ASSERT_TRUE(closeWith("Return")) << x.Seen().join(u'|').toStdString();
        run.Signal(SIGTERM);
        ASSERT_TRUE(run.WaitForEnd());
        ASSERT_TRUE(x.WaitFor([&] { return x.Mapped(MainTitle).empty(); }));
    }
}

TEST_F(Desktop, TheStartupTipThePasswordPromptAndTheRecoveryOfferAppear)
{
    // A first start shows the tip in front of the window.
    start({}, true);
    ASSERT_TRUE(x.WaitFor([&] { return !x.Mapped("Startup Tip...").empty(); }));
    x.Activate(x.Mapped("Startup Tip...").front().id);
    ASSERT_TRUE(closeWith("Escape"));

    // Unsaved work when the program is ended by a signal is offered back at the next start.
    x.Keys({"ctrl+n", "F5"});
    desktop::Window block;
    ASSERT_TRUE(awaitOther(block));
    x.Type("Warm rolls");
    // OK adds the block; the dialog may stay for the next one.
    x.Keys({"Return"});
    if (!x.WaitFor([&] { return others().empty(); }, 3000))
        ASSERT_TRUE(closeWith("Escape")) << x.Seen().join(u'|').toStdString();
    velmar.Signal(SIGTERM);
    ASSERT_TRUE(velmar.WaitForEnd());
    ASSERT_TRUE(x.WaitFor([&] { return x.Mapped(MainTitle).empty(); }));

    // With a password kept, the prompt comes first; the offer comes once it is answered.
    const QString hash = Passwords::Hash("7946", Passwords::MinRounds);
    velmar.Settings("ZARN.INI", "[Zarn]\nStartTip=0\nCommType=" + hash.toLatin1() + "\n");
    velmar.Start();
    ASSERT_TRUE(x.WaitFor([&] {
        for (const desktop::Window &w : others())
            if (w.title == QLatin1String("Velmar"))
                return true;
        return false;
    })) << x.Seen().join(u'|').toStdString();
    for (const desktop::Window &w : others())
        if (w.title == QLatin1String("Velmar"))
            x.Activate(w.id);
    x.Type("7946");
    x.Keys({"Return"});
    ASSERT_TRUE(x.WaitFor([&] { return !x.Mapped("Restore").empty(); })) << x.Seen().join(u'|').toStdString();
    x.Activate(x.Mapped("Restore").front().id);
    ASSERT_TRUE(closeWith("Return")); // Restore
    ASSERT_TRUE(velmar.Running());
}

} // namespace
