// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

#include "messageencoder.h"

// How many characters of the sign's storage the message takes: its frame for sign 0,
// message 0 and no options, less one. False with the reason in *error when the frame does not
// fit the message buffer.
bool CharacterCount(const QStringList &lines, int &count, QString *error = nullptr);
// The same for a message encoded a line at a time: the options its frame is built with, and the
// count of that frame.
TMessageOptions CharacterCountOptions();
int CharacterCountOf(const QByteArray &frame);
