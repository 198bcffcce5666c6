// SPDX-License-Identifier: MIT
#include "signsendcommand.h"

#include "clicommand.h"

#include "core/constanttimesend.h"
#include "core/iplist.h"
#include "core/localclock.h"
#include "core/settings.h"
#include "core/signcommands.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QTimer>
#include <csignal>

namespace {
// Sends the time to signs from the command line, either once or repeatedly until a signal arrives.
// Run settles the options first, refusing combinations that make no sense, then stores the mode
// and route in the ZarnGlob globals and prints a frame, sends one turn or enters the event loop.
// Both sending paths drive a ConstantTimeSend engine and learn the outcome of a turn through its
// TurnEnded signal. The signal handler shares only stopRequested with the rest; it is a volatile
// sig_atomic_t because a handler may write little else.
volatile std::sig_atomic_t stopRequested = 0;

// The first signal asks for a stop, which comes within a moment; a second one ends the program
// at once, as that signal would have without us.
void requestStop(int signal)
{
    // SIGINT and SIGTERM share the flag, so one of each also counts as two signals.
    if (stopRequested) {
        // The default action has to be back in place before the raise, or the signal would only
        // lead into this handler again.
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    stopRequested = 1;
}
} // namespace

// The constant time send without the window: keeps signs on the PC's clock until stopped.
class ClockCommand : public SignSendCommand {
public:
    bool OperandsAreFiles() const override { return false; }
    QString Name() const override { return QStringLiteral("clock"); }
    QString Summary() const override
    {
        return QStringLiteral("keep signs on the PC's clock (constant time send)");
    }
    QString Usage() const override
    {
        return QStringLiteral(
                   "Usage: velmarctl clock [--once] [--at \"YYYY-MM-DD HH:MM:SS\"] [--scroller | --display]\n"
                   "                       [OPTIONS]\n\n"
                   "Sends the time to the signs as Constant Time Send does, until SIGINT or SIGTERM,\n"
                   "for clock displays (--display) or scrolling signs (--scroller).\n"
                   "Without either, the mode of the Environment setting is used. One line per send\n"
                   "goes to standard output; a failed turn is told on standard error and the next\n"
                   "turn tries again. A signal stops it within a second, cutting short a turn under\n"
                   "way (a second signal ends it at once); it then exits with 1 when the last turn\n"
                   "failed, else 0.\n\n") +
               OptionsHelp();
    }

    // Walk, ReadRoute and readAt set the exit status themselves when they return false. Every
    // refusal made here ends with status 2, before anything is sent.
    int Run(const QStringList &args) override
    {
        OptionWalker walker(Options());
        int status = 0;
        TRoute route;
        if (!Walk(args, walker, status) || !ReadRoute(walker, route, status))
            return status;
        const bool once = walker.Has(QStringLiteral("--once"));
        const bool scroller = walker.Has(QStringLiteral("--scroller"));
        const bool display = walker.Has(QStringLiteral("--display"));
        QDateTime at;
        if (!readAt(walker, at, status))
            return status;
        if (!walker.Operands().isEmpty())
            return cli::Fail(Name(), cli::tr("unexpected \"%1\"").arg(walker.Operands().first()), 2);
        if (scroller && display)
            return cli::Fail(Name(), cli::tr("--scroller and --display choose different modes; give one"), 2);
        if (route.DryRun() && !once)
            return cli::Fail(Name(), cli::tr("--dry-run prints one frame; give it with --once"), 2);
        // --dry-run without --once was refused just above, so testing for the dry run alone also
        // holds --at to --once.
        if (at.isValid() && !route.DryRun())
            return cli::Fail(Name(), cli::tr("--at is for --once --dry-run: signs are sent the time of now"),
                             2);
        // With neither flag the global keeps the mode it already had. Both flags together were
        // refused above, so when scroller is false here, --display was given.
        if (scroller || display)
            ZarnGlob::CTScroller = scroller;
        ApplyRoute(route);

        // This comes before the port checks, so a frame can be printed where no usable port is
        // set.
        if (route.DryRun()) {
            const QDateTime moment = at.isValid() ? at : LocalClock::Now();
            // The frame is printed as two hex digits per byte with spaces between, so the bytes
            // 0x01 0x41 give "01 41". In display mode only the time of the moment is used, and the
            // date given with --at has no effect.
            cli::WriteOut((ZarnGlob::CTScroller ? ZarnGlob::TimeAndDateFrame(moment)
                                                : ZarnGlob::ClockDisplayFrame(moment.time()))
                              .toHex(' ') +
                          '\n');
            return 0;
        }
        // Turns that could never send would make a run that silently does nothing.
        if (!ZarnGlob::CTScroller && (ZarnGlob::CommPort < 1 || ZarnGlob::CommPort > 8))
            return cli::Fail(Name(), cli::tr("clock displays are sent over a serial port only; give --com N"),
                             2);
        // Port number 10 means the TCP route here, beside the serial ports 1 to 8. So 8 and 10
        // pass, while 0 and 9 are refused.
        if (ZarnGlob::CTScroller && ZarnGlob::CommPort != 10 &&
            (ZarnGlob::CommPort < 1 || ZarnGlob::CommPort > 8))
            return cli::Fail(Name(),
                             cli::tr("scrolling signs take the time over a serial port or TCP; "
                                     "give --com N or --ip ADDRESS"),
                             2);
        // The list of the window's route is not kept between runs.
        if (ZarnGlob::CTScroller && ZarnGlob::CommPort == 10 && ZarnGlob::IPList.isEmpty())
            return cli::Fail(Name(), cli::tr("the TCP route has no address; give --ip ADDRESS"), 2);
        return once ? sendOnce() : runUntilStopped();
    }

private:
    // --at as the time command takes it, with the same refusals.
    bool readAt(const OptionWalker &walker, QDateTime &at, int &status) const
    {
        // Without --at the moment stays a null QDateTime, and Run tells by isValid() whether one
        // was given.
        if (!walker.Has(QStringLiteral("--at")))
            return true;
        const QString text = walker.Value(QStringLiteral("--at"));
        TCommandRefusals refusals;
        if (!TCommandModel::Check(*TCommandModel::Find(QStringLiteral("time")), {{QStringLiteral("at"), text}},
                                  DoorCli, refusals))
            return Refuse(refusals, status);
        // The year may have more than four digits, so the parts come from captures instead of
        // fixed positions: "2031-03-05 07:08:09" gives 2031, 3, 5 and 7, 8, 9.
        static const QRegularExpression form(
            QStringLiteral("^([0-9]+)-([0-9]{2})-([0-9]{2}) ([0-9]{2}):([0-9]{2}):([0-9]{2})$"));
        const QRegularExpressionMatch m = form.match(text);
        at = QDateTime(QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()),
                       QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt()));
        return true;
    }

    // Sent turns go to standard output and failed ones to standard error, so redirected output
    // holds only the frames that were sent.
    void report(const ConstantTimeSend::TTurn &turn) const
    {
        const QString when = turn.At.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (turn.Failed)
            cli::WriteErr(cli::tr("velmarctl %1: %2 the send to %3 failed: %4")
                              .arg(Name(), when, turn.Route, turn.Reason));
        else
            cli::WriteOut(QStringLiteral("%1 sent to %2: %3\n")
                              .arg(when, turn.Route, QString::fromLatin1(turn.Frame.toHex(' '))));
    }

    // Sends a single turn and waits for its end. The timer is never started; it is there because
    // the engine is constructed with one.
    int sendOnce() const
    {
        QTimer timer;
        ConstantTimeSend engine(&timer);
        // Starts as true so that a loop that ends without any finished turn counts as a failure.
        bool failed = true;
        bool ended = false;
        QObject::connect(&engine, &ConstantTimeSend::TurnEnded, [&](const ConstantTimeSend::TTurn &turn) {
            report(turn);
            failed = turn.Failed;
            ended = true;
            QCoreApplication::quit();
        });
        engine.SendNow();
        // A turn may end inside SendNow, before the loop runs. A quit() made then has no effect on
        // a later exec(), which would wait forever, so the loop is entered only while the turn is
        // still open.
        if (!ended)
            QCoreApplication::exec();
        return failed ? 1 : 0;
    }

    // Three parts work together in the event loop: timer gives the engine its ticks, TurnEnded
    // reports each turn, and watch turns the signal flag into an orderly end.
    int runUntilStopped() const
    {
        ZarnGlob::TimeSendOn = true; // for this run only; nothing is saved
        QTimer timer;
        timer.setInterval(5000);
        ConstantTimeSend engine(&timer);
        bool lastFailed = false;
        QObject::connect(&engine, &ConstantTimeSend::TurnEnded, [&](const ConstantTimeSend::TTurn &turn) {
            report(turn);
            // Each turn overwrites the result, so a failure followed by a good send exits with 0.
            lastFailed = turn.Failed;
            // When a stop cuts a turn short, the loop is left from here, after that turn has been
            // reported.
            if (stopRequested)
                QCoreApplication::quit();
        });
        QObject::connect(&timer, &QTimer::timeout, &engine, &ConstantTimeSend::Tick);

        // Cleared before the handlers are installed; clearing it afterwards could lose a signal
        // that came in between.
        stopRequested = 0;
        std::signal(SIGINT, requestStop);
        std::signal(SIGTERM, requestStop);
        // A signal only raises the flag; the event loop looks at it and stops a turn under way,
        // which ends with its port closed and is told like any other.
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (!stopRequested)
                return;
            // Stopping both timers keeps Stop from being called a second time and keeps a new tick
            // from starting another turn.
            watch.stop();
            timer.stop();
            // An idle engine has no turn whose end could quit the loop, so in that case the loop
            // is left directly.
            if (engine.Sending())
                engine.Stop(cli::tr("stopped by a signal"));
            else
                QCoreApplication::quit();
        });
        // The flag is looked at every 100 ms. This also covers a turn that ends before exec(): its
        // quit() is lost, but the next look finds the engine idle and quits again.
        watch.start(100);
        engine.Restart();
        cli::WriteErr(cli::tr("velmarctl %1: %2 mode over %3; stop with Ctrl+C or SIGTERM")
                          .arg(Name(),
                               ZarnGlob::CTScroller ? QStringLiteral("scrolling-sign")
                                                    : QStringLiteral("clock-display"),
                               RouteName()));
        QCoreApplication::exec();
        timer.stop();
        // From here on a signal has its usual effect, since nothing looks at the flag any more.
        std::signal(SIGINT, SIG_DFL);
        std::signal(SIGTERM, SIG_DFL);
        cli::WriteErr(cli::tr("velmarctl %1: stopped").arg(Name()));
        // What a service manager makes of the stop: whether the last turn had failed.
        return lastFailed ? 1 : 0;
    }

    TOptionTable OwnOptions() const override
    {
        // An empty second entry marks a flag, while --at names a value. With the 5-second timer,
        // every 181st tick means 181 x 5 = 905 seconds, a little over 15 minutes between sends to
        // scrolling signs.
        return {
            {QStringLiteral("--display"),
             {},
             QStringLiteral("clock displays: the time every 5 seconds over the\nserial port")},
            {QStringLiteral("--scroller"),
             {},
             QStringLiteral("scrolling signs: time and date at the first 5-second\n"
                            "tick and then at every 181st, over the serial port or TCP")},
            {QStringLiteral("--once"), {}, QStringLiteral("send one frame of the mode now, and end")},
            {QStringLiteral("--at"), QStringLiteral("TIME"),
             QStringLiteral(
                 "with --once --dry-run: the frame of that moment\n(\"YYYY-MM-DD HH:MM:SS\") instead of now"),
             TOptionValue::Moment},
        };
    }
};

VELMAR_REGISTER_COMMAND(ClockCommand)
