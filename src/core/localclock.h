// SPDX-License-Identifier: MIT
#pragma once

#include <QDateTime>
#include <functional>

// The wall clock that commands read the local date and time from. Tests put their own in its
// place, so midnight and long waits can be had on demand.
class LocalClock {
public:
    static QDateTime Now();
    // An empty source goes back to the system clock.
    static void SetSource(std::function<QDateTime()> source);
};
