// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>

namespace ZarnGlob {
// Face, size and colour for showing and printing block lines. Colour is kept in FontColor.
extern QFont DisplayFont;
} // namespace ZarnGlob
