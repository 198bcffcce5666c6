// SPDX-License-Identifier: MIT
#include "iplist.h"

namespace ZarnGlob {

// Holds the run's address list and converts between numeric addresses, dotted text and list
// entries. IPEntry leaves out the default port of TIPEndpoint, and IPEndpoint puts a port back
// when it splits an entry.
QStringList IPList;

QString IPToText(quint32 address)
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg((address >> 24) & 0xFF)
        .arg((address >> 16) & 0xFF)
        .arg((address >> 8) & 0xFF)
        .arg(address & 0xFF);
}

std::optional<quint32> IPFromText(const QString &text)
{
    // Empty parts are kept, so "1..2.3" yields four parts and is refused below for the empty one.
    const QStringList parts = text.trimmed().split(u'.');
    if (parts.size() != 4)
        return std::nullopt;
    quint32 address = 0;
    for (const QString &part : parts) {
        if (part.isEmpty() || part.size() > 3)
            return std::nullopt;
        for (QChar c : part)
            if (c < u'0' || c > u'9')
                return std::nullopt;
        const int octet = part.toInt();
        if (octet > 255)
            return std::nullopt;
        // Earlier octets move up a byte: 192 then 168 gives 0xC0, then 0xC0A8.
        address = (address << 8) | quint32(octet);
    }
    return address;
}

QString IPEntry(quint32 address, quint16 port)
{
    return port == TIPEndpoint().Port ? IPToText(address) : IPToText(address) + u':' + QString::number(port);
}

QString IPEntryShown(const QString &entry)
{
    const TIPEndpoint endpoint = IPEndpoint(entry, TIPEndpoint().Port);
    return endpoint.Address + u':' + QString::number(endpoint.Port);
}

TIPEndpoint IPEndpoint(const QString &entry, quint16 defaultPort)
{
    const QString text = entry.trimmed();
    const qsizetype colon = text.lastIndexOf(u':');
    bool ok = false;
    const uint port = colon < 0 ? 0 : text.mid(colon + 1).toUInt(&ok);
    if (!ok || port == 0 || port > 65535)
        return {text, defaultPort};
    return {text.left(colon), quint16(port)};
}

} // namespace ZarnGlob
