// SPDX-License-Identifier: MIT
#pragma once

#include "paralleltransmission.h"
#include "transmission.h"

#include <QByteArray>
#include <QString>
#include <functional>

namespace ZarnGlob {

// True for the whole of every SendToSign call.
extern bool SendBusy;
// Set by callers that must not see the transmission window (the constant time send).
extern bool SendDirect;
// Set by callers that serve every address of the TCP route at once (velmarctl --parallel); the
// window never sets it and keeps to one address after another.
extern bool SendParallel;

// What the last SendToSign call came to.
struct TSendReport {
    bool Failed = false;
    // The caller's own box says enough (the send went well, or the serial port would not open);
    // otherwise Text is worth telling the operator.
    bool CallerSaysEnough = true;
    QString Text;
    QList<TAddressResult> Addresses;
    bool OpenFailed = false; // the serial port could not be opened: the callers' own words fit
    bool Stopped = false;    // the operator stopped it; Text says what had been sent, and where
};
const TSendReport &LastSendReport();

// Sends bytes up to the first zero byte over the route chosen by CommPort; returns true when the
// send failed. Returns once the transmission has ended; the event loop runs meanwhile.
bool SendToSign(const char *bytes);
bool SendToSign(const QByteArray &bytes);
// Where SendToSign would send now, in a few words for the status line: "COM1 at 9600 baud",
// "TCP to 3 addresses", "Network printer route".
QString RouteDescription();

// Ends the transmission under way, if any, at once as failed, with why; its SendToSign call then
// returns. A stop once every byte had reached its far end loses nothing and counts as sent.
void StopSending(const QString &why);

// Hooks of the program around SendToSign. Each one may be empty.
// Shows the transmission while it runs and returns when it has finished (Start/StartHerUp).
using TransmissionPresenter = std::function<void(Transmission &)>;
// The printer route (CommPort 9); returns true when the send failed.
using PrinterRoute = std::function<bool(const QByteArray &)>;
// Tells the operator about a failed send that the caller's own box does not explain.
using SendReporter = std::function<void(const TSendReport &)>;
using ParallelPresenter = std::function<void(ParallelTransmission &)>;
void SetTransmissionPresenter(TransmissionPresenter presenter);
void SetParallelPresenter(ParallelPresenter presenter);
void SetPrinterRoute(PrinterRoute route);
void SetSendReporter(SendReporter reporter);

} // namespace ZarnGlob
