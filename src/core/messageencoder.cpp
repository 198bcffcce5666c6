// SPDX-License-Identifier: MIT
#include "messageencoder.h"

bool EncodeMessage(QByteArray &frame, const QStringList &lines, const TMessageOptions &options, int capacity,
                   QString *error)
{
    (void)lines;
    (void)options;
    (void)capacity;
    frame.clear();
    if (error)
        *error = QStringLiteral("The message encoder is not available yet.");
    return false;
}
