// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>

class QWidget;

// The send of every window that puts one frame out through SendToSign.
namespace SignSend {
// Sends the frame; returns true when it went out. A serial port that would not open is told
// here in openFailedText, each window's own words for it, followed by the reason. Every other failure has
// been told once already, by the transmission's report or by the printer dialog, and a stop needs no word.
bool Send(QWidget *parent, const QByteArray &frame, const QString &openFailedText);
} // namespace SignSend
