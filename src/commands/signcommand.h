// SPDX-License-Identifier: MIT
#pragma once

#include "core/signcommands.h"

#include <QByteArray>
#include <QString>

class QSpinBox;
class QWidget;

// What the sign command dialogs share: their fields, their buttons, and the send.
namespace SignCommand {

// The two texts for a port that would not open; each command uses the one it always has.
QString UsingPortError();
QString OpeningPortError();

// Sends the frame; a serial port that would not open shows failureText (see SignSend::Send).
void SendFrame(QWidget *parent, const QByteArray &frame, const QString &failureText);

// A spin field of the range, showing value, taking at most maxChars characters.
QSpinBox *Spin(QWidget *parent, const char *name, ZarnGlob::TFieldRange range, int value, int maxChars);
// The field's whole number: text that is no number reads as the minimum, a value outside the
// range as the nearer bound.
int SpinValue(const QSpinBox *spin);

} // namespace SignCommand
