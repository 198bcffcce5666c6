// SPDX-License-Identifier: MIT
#pragma once

#include "core/framedecoder.h"

#include <QMap>
#include <QString>
#include <tuple>

// What the emulated signs hold: the last message stored under each message number, per sign.
// A sign is one place the emulator listens on (a TCP address or a serial device) together with
// the address in the frame; address 0 stands for every sign on that line.
class SignMemory {
public:
    struct Stored {
        QString Where;
        int Address = 0;
        int Number = 0;
        TDecodedFrame Frame;
    };

    void Store(const QString &where, const TDecodedFrame &message);
    // The message that an Activate frame calls up: the sign's own, else the one stored for all
    // signs; null when there is none.
    const Stored *Find(const QString &where, int address, int number) const;
    // Everything held, by place, address and number.
    QList<Stored> All() const { return m_stored.values(); }

private:
    QMap<std::tuple<QString, int, int>, Stored> m_stored;
};
