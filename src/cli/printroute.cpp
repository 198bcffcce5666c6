// SPDX-License-Identifier: MIT
// The printer route of velmarctl: drawing pages needs the print system, which the bridge, sharing
// the rest of the route, does without.
#include "clicommand.h"
#include "signroute.h"

#include "core/printlayout.h"
#include "print/printjob.h"

#include <QPrinter>

namespace {

// The printer route without its dialog: the frame printed on each named printer in turn. Every
// printer is tried; the send failed when any of them failed.
bool printOn(const QString &command, const QStringList &printers, const QByteArray &frame)
{
    const QStringList printout = NibbleLines(frame);
    bool failed = false;
    for (const QString &name : printers) {
        QPrinter printer(QPrinter::HighResolution);
        QString error;
        if (PrintJob::UsePrinter(printer, name, &error) && PrintJob::PrintFrame(printer, printout, &error)) {
            cli::WriteErr(cli::tr("velmarctl %1: printed on %2").arg(command, name));
        } else {
            cli::WriteErr(cli::tr("velmarctl %1: %2").arg(command, error));
            failed = true;
        }
    }
    return failed;
}

const bool registered = [] {
    SignRoute::SetPrinter(printOn);
    return true;
}();

} // namespace
