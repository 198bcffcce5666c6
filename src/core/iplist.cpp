// SPDX-License-Identifier: MIT
#include "iplist.h"

namespace ZarnGlob {

QStringList IPList;

QString IPToText(quint32 address)
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg((address >> 24) & 0xFF)
        .arg((address >> 16) & 0xFF)
        .arg((address >> 8) & 0xFF)
        .arg(address & 0xFF);
}

} // namespace ZarnGlob
