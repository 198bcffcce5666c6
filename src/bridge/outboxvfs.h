// SPDX-License-Identifier: MIT
#pragma once

// How the outbox reaches its files: through SQLite's own way, except that the journal frames of
// one commit reach the file in one write. SQLite writes each frame's header and page apart, two
// system calls a page, where one for the whole commit will do: the bytes are kept until the
// commit's last frame has come, or until SQLite reads, syncs, sizes or closes the journal, and
// a failed write fails the commit as it would have failed the frame.
class TOutboxVfs {
public:
    // The name to open the outbox with (a URI's "vfs="); registered the first time it is asked.
    static const char *Name();
};
