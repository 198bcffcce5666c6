// SPDX-License-Identifier: MIT
#pragma once

// Where the toolkit's standard controls do other than the operator expects, mended once for the
// application: every control made before or after is mended.
// - Tab reaches a group of option buttons once, at the button that is set (the first when none
//   is), and the arrow keys move within the group. Qt's own chain visits every button, so Tab
//   into a group and Space there would change the setting.
// - A spin field lets go of text outside its range as the nearer bound, and of text that is not a
//   number as its minimum, never as the last value it held: the value read is the one the
//   operator typed, as near as the field can hold it.
// - The push buttons of dialogs show their words and no picture, whatever the platform's theme.
// - Every control of our dialogs has an access key of its own when shown (AccessKeys).
void InstallWidgetMends();
