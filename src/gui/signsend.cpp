// SPDX-License-Identifier: MIT
#include "signsend.h"

#include "core/sendtosign.h"
#include "gui/dialogseam.h"

namespace SignSend {

bool Send(QWidget *parent, const QByteArray &frame, const QString &openFailedText)
{
    if (!ZarnGlob::SendToSign(frame))
        return true;
    if (ZarnGlob::LastSendReport().OpenFailed)
        DialogSeam::Error(parent, openFailedText);
    return false;
}

} // namespace SignSend
