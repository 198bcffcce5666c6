// SPDX-License-Identifier: MIT
#include "addressvaluecommand.h"

// Builds the --help text in one arg() call, so a %1 inside a value stays as text.
QString AddressValueCommand::Usage() const
{
    return QStringLiteral("Usage: velmarctl %1 --address N [OPTIONS] [--] %2\n\n%3\n\n")
               .arg(Name(), Definition()->Operand()->Value, QLatin1String(m_info.Description)) +
           OptionsHelp();
}
