// SPDX-License-Identifier: MIT
#include "displaysend.h"

#include "gui/dialogseam.h"
#include "gui/signsend.h"

#include <QCoreApplication>

namespace DisplaySend {

bool Send(QWidget *parent, const QByteArray &frame)
{
    // The dialogs' boxes keep every number in range, so only a text can leave no frame.
    if (frame.isEmpty()) {
        DialogSeam::Error(parent, QCoreApplication::translate(
                                      "DisplaySend", "The text holds a character that a display cannot be "
                                                     "sent (a control character, or one outside Windows-1252)."));
        return false;
    }
    return SignSend::Send(
        parent, frame,
        QCoreApplication::translate("DisplaySend", "Error opening COM port. May be in use by another task."));
}

} // namespace DisplaySend
