// SPDX-License-Identifier: MIT
#include "charactercount.h"

#include "messageencoder.h"

#include <algorithm>

bool CharacterCount(const QStringList &lines, int &count, QString *error)
{
    TMessageOptions options;
    options.Address = 0;
    options.MessageNo = 0;
    QByteArray frame;
    if (!EncodeMessage(frame, lines, options, MessageBufferSize, error))
        return false;
    // A start code whose low byte is zero leaves an empty frame; storage is never negative.
    count = std::max(0, int(frame.size()) - 1);
    return true;
}
