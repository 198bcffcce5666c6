// SPDX-License-Identifier: MIT
#include "localclock.h"

namespace {
// Gives the current time from a replaceable source, held in a function-local static so that it
// exists before its first use.
std::function<QDateTime()> &source()
{
    static std::function<QDateTime()> s;
    return s;
}
} // namespace

QDateTime LocalClock::Now()
{
    return source() ? source()() : QDateTime::currentDateTime();
}

void LocalClock::SetSource(std::function<QDateTime()> s)
{
    source() = std::move(s);
}
