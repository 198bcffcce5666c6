// SPDX-License-Identifier: MIT
#pragma once

// Tab reaches a group of option buttons once, at the button that is set (the first when none is),
// and the arrow keys move within the group. Qt's own chain visits every button, so Tab into a
// group and Space there would change the setting. Once for the application; every group made
// before or after is mended.
void InstallRadioTabStops();
