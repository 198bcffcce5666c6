// SPDX-License-Identifier: MIT
#include "displaysend.h"

#include "gui/signsend.h"

#include <QCoreApplication>

namespace DisplaySend {

// Hands parent and frame on unchanged and returns the result, so the dialogs need no wording of
// their own.
bool Send(QWidget *parent, const QByteArray &frame)
{
    return SignSend::Send(
        parent, frame,
        QCoreApplication::translate("DisplaySend", "Error opening COM port. May be in use by another task."));
}

} // namespace DisplaySend
