// SPDX-License-Identifier: MIT
#pragma once

#include <QStringList>
#include <QtGlobal>

namespace ZarnGlob {

// The addresses of the TCP route, in the order the operator added them. Empty at every start and
// never saved: the list belongs to the run.
extern QStringList IPList;

// A 32-bit address (first octet in the most significant byte) as dotted decimal.
QString IPToText(quint32 address);

} // namespace ZarnGlob
