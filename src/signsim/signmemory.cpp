// SPDX-License-Identifier: MIT
#include "signmemory.h"

// Keeps messages in a map by place, address and number, so storing under a key in use replaces the
// older message.
void SignMemory::Store(const QString &where, const TDecodedFrame &message)
{
    const int address = message.Options.Address;
    const int number = message.Options.MessageNo;
    m_stored.insert({where, address, number}, Stored{where, address, number, message});
}

const SignMemory::Stored *SignMemory::Find(const QString &where, int address, int number) const
{
    // A lookup for address 5 tries 5 first, then 0.
    for (int a : {address, 0}) {
        const auto it = m_stored.constFind({where, a, number});
        if (it != m_stored.constEnd())
            return &it.value();
    }
    return nullptr;
}
