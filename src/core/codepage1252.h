// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>

// Single-byte text uses Windows-1252 on every platform, so files move between systems unchanged.
// Characters that the code page cannot hold become '?'.
QByteArray ToCp1252(const QString &text);
QString FromCp1252(const QByteArray &bytes);

// The Windows-1252 byte of one character, or -1 when the code page does not hold it.
int Cp1252Byte(char16_t u);
// The character of one Windows-1252 byte.
QChar Cp1252Char(unsigned char byte);
