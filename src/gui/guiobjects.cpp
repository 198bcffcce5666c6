// SPDX-License-Identifier: MIT
#include "guiobjects.h"

namespace ZarnGlob {
QFont DisplayFont;
} // namespace ZarnGlob
