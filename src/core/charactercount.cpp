// SPDX-License-Identifier: MIT
#include "charactercount.h"

#include "messageencoder.h"

#include <algorithm>

TMessageOptions CharacterCountOptions()
{
    TMessageOptions options;
    options.Address = 0;
    options.MessageNo = 0;
    return options;
}

int CharacterCountOf(const QByteArray &frame)
{
    // A start code whose low byte is zero leaves an empty frame; storage is never negative.
    return std::max(0, int(frame.size()) - 1);
}

bool CharacterCount(const QStringList &lines, int &count, QString *error)
{
    QByteArray frame;
    if (!EncodeMessage(frame, lines, CharacterCountOptions(), MessageBufferSize, error))
        return false;
    count = CharacterCountOf(frame);
    return true;
}
