// SPDX-License-Identifier: MIT
#pragma once

#include "blockinfo.h"
#include "settings.h"

#include <QByteArray>
#include <array>
#include <cstdint>
#include <utility>

// The bytes of the frames that no protocol setting changes, written once for the encoders and the
// decoder that must agree with them.
namespace FrameBytes {

// A sign command: 04 07, the address, ESC and its letter, the fields, 12.
constexpr char FixedStart = 0x04;
constexpr char FixedAddress = 0x07;
constexpr char FixedEnd = 0x12;
constexpr char Esc = 0x1B; // also brings in the urgent seconds of a message

// Inside a message.
constexpr char DurationIntro = 0x05;
constexpr char TempF = 0x05; // field codes in block text
constexpr char TempC = 0x06;
constexpr char FreezeCode = 0x08;
constexpr char PlainEnd = 0x01;

// The display frames.
constexpr char Stx = 0x02;
constexpr char Etx = 0x03;
constexpr char Cr = 0x0D;

// The block kinds that begin with a transition code, and which protocol code that is.
constexpr std::array<std::pair<int, int32_t>, 6> Transitions = {{{ZarnGlob::pcJump, btJump},
                                                                  {ZarnGlob::pcUp, btUp},
                                                                  {ZarnGlob::pcDown, btDown},
                                                                  {ZarnGlob::pcBlink, btBlink},
                                                                  {ZarnGlob::pcOpen, btOpen},
                                                                  {ZarnGlob::pcWipe, btWipe}}};

// What goes out of a frame: the bytes before its first zero, which ends it.
inline QByteArray UpToZero(const QByteArray &frame)
{
    const qsizetype end = frame.indexOf('\0');
    return end < 0 ? frame : frame.left(end);
}

} // namespace FrameBytes
