// SPDX-License-Identifier: MIT
#pragma once

#include <QStringList>
#include <QtGlobal>
#include <optional>

namespace ZarnGlob {

// The addresses of the TCP route, in the order the operator added them. Empty at every start and
// never saved: the list belongs to the run.
extern QStringList IPList;

// Where one entry of the TCP route goes: "ADDRESS", or "ADDRESS:PORT" for a sign behind an adapter
// that listens elsewhere. An entry without a port takes defaultPort.
struct TIPEndpoint {
    QString Address;
    quint16 Port = 23;
};
TIPEndpoint IPEndpoint(const QString &entry, quint16 defaultPort);

// The entry for an address and port as the list keeps it: the address alone for port 23, the
// port after a colon for any other.
QString IPEntry(quint32 address, quint16 port);
// An entry as the window's list shows it, always with its port: "192.168.1.10:23".
QString IPEntryShown(const QString &entry);

// A 32-bit address (first octet in the most significant byte) as dotted decimal.
QString IPToText(quint32 address);

// Four dotted decimal octets, 0 to 255 each, as IPToText writes them (blanks around the whole
// are allowed); anything else is no address.
std::optional<quint32> IPFromText(const QString &text);

} // namespace ZarnGlob
