// SPDX-License-Identifier: MIT
#pragma once

#include "blockinfo.h"

#include <QByteArray>
#include <QString>

// One block as a JSON object on one line, with the keys kind, wide, flashing, centered,
// freeze, pauseSeconds and text.
class BlockJson {
public:
    // Plain ASCII: every other character is escaped, so the line reads back the same in any
    // encoding a script may use.
    static QByteArray Write(const TBlockInfo &block);

    // Missing keys keep the zeroed block's values; unknown keys and values of the wrong type
    // are refused with a reason in *error.
    static bool Read(const QString &line, TBlockInfo &block, QString *error);
};
