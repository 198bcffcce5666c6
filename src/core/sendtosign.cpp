// SPDX-License-Identifier: MIT
#include "sendtosign.h"

#include "framebytes.h"
#include "iplist.h"
#include "settings.h"

#include <QCoreApplication>
#include <cstring>

namespace ZarnGlob {

// Takes a frame for the sign and sends it over the serial, TCP or printer route that CommPort
// selects, one transmission at a time. SendToSign refuses a call while SendBusy is set, clears
// lastReport, then hands the bytes to the printer hook or to a transmission object, and the
// outcome is left in lastReport. The hooks decide whether a window drives the transmission and who
// tells the operator about a failure. While a transmission exists, running or runningParallel
// points at it so that StopSending can reach it.
bool SendBusy = false;
bool SendDirect = false;
bool SendParallel = false;

namespace {
TransmissionPresenter presenter;
ParallelPresenter parallelPresenter;
PrinterRoute printerRoute;
SendReporter reporter;
TSendReport lastReport;
// The transmission under way, for StopSending.
Transmission *running = nullptr;
ParallelTransmission *runningParallel = nullptr;

// Publishes a transmission that lives on the stack through a global pointer for one scope. The
// guard must be declared after the transmission: it is then destroyed first, and StopSending
// cannot meet a pointer to a dead object.
template <typename Tx> struct Running {
    Running(Tx *&slot, Tx &tx) : m_slot(slot) { m_slot = &tx; }
    ~Running() { m_slot = nullptr; }
    Running(const Running &) = delete;
    Running &operator=(const Running &) = delete;
    Tx *&m_slot;
};

QString tr(const char *text)
{
    return QCoreApplication::translate("ZarnGlob", text);
}

// SendBusy is cleared however the call ends, exceptions included.
struct BusyGuard {
    BusyGuard() { SendBusy = true; }
    ~BusyGuard() { SendBusy = false; }
    BusyGuard(const BusyGuard &) = delete;
    BusyGuard &operator=(const BusyGuard &) = delete;
};

bool sendInParallel(const QByteArray &bytes)
{
    ParallelTransmission tx;
    tx.OutComm = bytes;
    tx.CIPList = IPList;
    const Running<ParallelTransmission> under(runningParallel, tx);
    if (parallelPresenter) {
        parallelPresenter(tx);
        tx.Stop(tr("The transmission was left unfinished."));
    } else {
        tx.StartHerUp();
    }
    // TCP only: no serial port to fail opening.
    lastReport.Failed = tx.CResult;
    lastReport.Stopped = tx.StoppedByOperator;
    lastReport.CallerSaysEnough = !tx.CResult;
    lastReport.Text = tx.Reason;
    lastReport.Addresses = tx.Results;
    return tx.CResult;
}

bool sendOverLink(const QByteArray &bytes)
{
    // SendParallel matters on the TCP route alone; with a serial port the bytes take the ordinary
    // path below.
    if (SendParallel && CommPort == 10)
        return sendInParallel(bytes);
    Transmission tx;
    tx.OutComm = bytes;
    tx.CPort = CommPort;
    tx.CBaud = CommBaud;
    tx.CIPList = IPList;
    const Running<Transmission> under(running, tx);
    if (SendDirect || !presenter) {
        tx.StartHerUp();
    } else {
        presenter(tx);
        // A presenter that gave up early must not leave a port open.
        tx.Stop(tr("The transmission was left unfinished."));
    }
    lastReport.Failed = tx.CResult;
    lastReport.OpenFailed = tx.OpenFailed;
    lastReport.Stopped = tx.StoppedByOperator;
    // A serial port that would not open counts as explained by the caller, so SendToSign does not
    // pass that failure to the reporter.
    lastReport.CallerSaysEnough = !tx.CResult || tx.OpenFailed;
    lastReport.Text = tx.Reason;
    lastReport.Addresses = tx.Results;
    return tx.CResult;
}
} // namespace

const TSendReport &LastSendReport()
{
    return lastReport;
}

void SetTransmissionPresenter(TransmissionPresenter p)
{
    presenter = std::move(p);
}
void SetParallelPresenter(ParallelPresenter p)
{
    parallelPresenter = std::move(p);
}
void SetPrinterRoute(PrinterRoute route)
{
    printerRoute = std::move(route);
}
void SetSendReporter(SendReporter r)
{
    reporter = std::move(r);
}

void StopSending(const QString &why)
{
    // Both pointers are null between transmissions, which makes a late stop do nothing.
    if (running)
        running->Stop(why);
    if (runningParallel)
        runningParallel->Stop(why);
}

bool SendToSign(const char *bytes)
{
    // A null pointer becomes an empty array, which SendToSign turns down as a failure like any
    // frame with nothing to send.
    return SendToSign(bytes ? QByteArray(bytes, qsizetype(std::strlen(bytes))) : QByteArray());
}

QString RouteDescription()
{
    if (CommPort >= 1 && CommPort <= 8) {
        // CommBaud is a position in BaudRates, not a rate. One outside the table leaves only the
        // port name to show.
        if (CommBaud < 0 || CommBaud >= int(BaudRates.size()))
            return QStringLiteral("COM%1").arg(CommPort);
        return tr("COM%1 at %2 baud").arg(CommPort).arg(BaudRates[size_t(CommBaud)]);
    }
    if (CommPort == 9)
        return tr("Network printer route");
    if (CommPort == 10) {
        if (IPList.isEmpty())
            return tr("TCP to no address");
        if (IPList.size() == 1)
            return tr("TCP to %1").arg(IPList.first());
        return tr("TCP to %1 addresses").arg(IPList.size());
    }
    return tr("No route");
}

bool SendToSign(const QByteArray &bytes)
{
    // Two transmissions at once would fight over the same port; the running one keeps its report.
    if (SendBusy) {
        TSendReport refused;
        refused.Failed = true;
        refused.CallerSaysEnough = false;
        refused.Text = tr("Another transmission is under way.");
        if (!SendDirect && reporter)
            reporter(refused);
        return true;
    }
    lastReport = {};
    // A frame whose first byte is zero ends before it starts: nothing would go out, and a
    // transmission of nothing would still end as a success.
    if (FrameBytes::UpToZero(bytes).isEmpty()) {
        lastReport.Failed = true;
        lastReport.CallerSaysEnough = false;
        lastReport.Text = tr("Nothing could be sent: the frame's first byte is zero, which ends it. A "
                             "protocol code in ZARN2.INI whose low byte is 0 (256, for example) does that; "
                             "set it to the code the signs expect.");
        if (!SendDirect && reporter)
            reporter(lastReport);
        return true;
    }
    {
        // The block ends before the reporter is called, so SendBusy is already false while the
        // operator is told, and a send started from there is not refused.
        BusyGuard busy;
        if (CommPort == 9) {
            if (printerRoute) {
                // CallerSaysEnough keeps its default of true here, so a failure of the route is
                // returned to the caller without a call to the reporter.
                lastReport.Failed = printerRoute(FrameBytes::UpToZero(bytes));
            } else {
                lastReport.Failed = true;
                lastReport.CallerSaysEnough = false;
                lastReport.Text = tr("The network printer route is not available.");
            }
        } else {
            // The result can be dropped because sendOverLink has already stored it in
            // lastReport.Failed.
            sendOverLink(bytes);
        }
    }
    if (lastReport.Failed && !lastReport.CallerSaysEnough && !SendDirect && reporter)
        reporter(lastReport);
    return lastReport.Failed;
}

} // namespace ZarnGlob
