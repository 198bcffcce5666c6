// SPDX-License-Identifier: MIT
#include "signsend.h"

#include "core/sendtosign.h"
#include "gui/dialogseam.h"

namespace SignSend {

bool Send(QWidget *parent, const QByteArray &frame, const QString &openFailedText)
{
    if (!ZarnGlob::SendToSign(frame))
        return true;
    // The window's own words first, then what the system said, so "in use" is not all the
    // operator learns about a port that is not there at all.
    if (const ZarnGlob::TSendReport &report = ZarnGlob::LastSendReport(); report.OpenFailed)
        DialogSeam::Error(parent, report.Text.isEmpty()
                                      ? openFailedText
                                      : openFailedText + QStringLiteral("\n\n") + report.Text);
    return false;
}

} // namespace SignSend
