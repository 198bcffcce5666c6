// SPDX-License-Identifier: MIT
#include "outboxvfs.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <new>
#include <sqlite3.h>
#include <vector>

namespace {

// A file of the outbox: SQLite's own file right behind it, and for the journal the bytes of the
// commit under way.
struct TFile {
    // Must stay the first member: SQLite hands each method a pointer to sqlite3_file, and self()
    // casts that same address back to TFile.
    sqlite3_file Base;
    // Lies in the same block of memory, right after this struct, so it is closed through its
    // methods but never deleted.
    sqlite3_file *Real = nullptr;
    std::vector<char> *Pending = nullptr; // the journal's: written by SQLite, not yet to the file
    // Where in the file the first kept byte belongs; a write joins the kept bytes only at
    // PendingAt plus their number.
    sqlite3_int64 PendingAt = 0;
    bool CommitFrame = false; // the last header was a commit's: its page ends the commit
};

// Kept bytes past this go out without waiting for the commit's end; SQLite's own files take at
// most 128 KiB in one write.
constexpr size_t pendingLimit = 64 * 1024;
// A journal frame's header: its page number, the database's size after a commit (0 for the
// other frames of one), salts and checksums.
constexpr int frameHeader = 24;

sqlite3_vfs *realVfs = nullptr;
sqlite3_vfs vfs{};
sqlite3_io_methods methods{};

TFile *self(sqlite3_file *file)
{
    return reinterpret_cast<TFile *>(file);
}

// Writes what is kept; what could not be written is dropped with the error, as SQLite drops
// the frames of a commit whose write failed.
int flushPending(TFile *f)
{
    if (!f->Pending || f->Pending->empty())
        return SQLITE_OK;
    int rc = SQLITE_OK;
    // Goes out in pieces of at most 64 KiB and stops at the first that fails. With 4096-byte pages
    // a frame is 4120 bytes, so 16 frames, 65920 bytes, go as 65536 and then 384.
    for (size_t at = 0; at < f->Pending->size() && rc == SQLITE_OK; at += pendingLimit) {
        const size_t n = std::min(pendingLimit, f->Pending->size() - at);
        rc = f->Real->pMethods->xWrite(f->Real, f->Pending->data() + at, int(n), f->PendingAt + sqlite3_int64(at));
    }
    // Cleared after a failure too, or a later call would write frames SQLite has already given up.
    // The vector keeps its memory for the next commit.
    f->Pending->clear();
    f->CommitFrame = false;
    return rc;
}

int fileClose(sqlite3_file *file)
{
    TFile *f = self(file);
    // The kept bytes need the real file still open. A failure here is only remembered, so that the
    // file is closed and the buffer freed all the same.
    const int flushed = flushPending(f);
    const int rc = f->Real->pMethods ? f->Real->pMethods->xClose(f->Real) : SQLITE_OK;
    // Freed by hand, as the TFile sits in SQLite's memory and its destructor is not run.
    delete f->Pending;
    f->Pending = nullptr;
    return flushed != SQLITE_OK ? flushed : rc;
}

int fileRead(sqlite3_file *file, void *out, int amount, sqlite3_int64 offset)
{
    TFile *f = self(file);
    // The wanted range may still be among the kept bytes, and the real file would then give old
    // content or a short read.
    if (const int rc = flushPending(f); rc != SQLITE_OK)
        return rc;
    return f->Real->pMethods->xRead(f->Real, out, amount, offset);
}

int fileWrite(sqlite3_file *file, const void *data, int amount, sqlite3_int64 offset)
{
    TFile *f = self(file);
    if (!f->Pending)
        return f->Real->pMethods->xWrite(f->Real, data, amount, offset);
    std::vector<char> &pending = *f->Pending;
    // Only what follows on from the kept bytes joins them.
    if (!pending.empty() && offset != f->PendingAt + sqlite3_int64(pending.size()))
        if (const int rc = flushPending(f); rc != SQLITE_OK)
            return rc;
    // The first write after a flush sets the place. With 4120 bytes kept from offset 32, the next
    // must come at 4152 to join them.
    if (pending.empty())
        f->PendingAt = offset;
    const char *bytes = static_cast<const char *>(data);
    pending.insert(pending.end(), bytes, bytes + amount);
    // A frame header is known by its length alone: SQLite's pages have at least 512 bytes and the
    // journal's own header has 32. It returns before the limit is looked at, so a header waits for
    // its page.
    if (amount == frameHeader) {
        // Bytes 4 to 7 hold the database's size in pages, highest byte first. Only zero or not
        // matters, so no number is put together: 300 pages are 0, 0, 1, 44, and the 1 is enough.
        f->CommitFrame = bytes[4] || bytes[5] || bytes[6] || bytes[7];
        return SQLITE_OK;
    }
    // The page after a commit's header is the commit's last write, so the flush's result becomes
    // that write's result and SQLite learns of a failure before it calls the commit done.
    if (f->CommitFrame || pending.size() >= pendingLimit)
        return flushPending(f);
    // OK means kept, not written: an error in these bytes comes out of whichever later call
    // flushes them.
    return SQLITE_OK;
}

int fileTruncate(sqlite3_file *file, sqlite3_int64 size)
{
    TFile *f = self(file);
    // Written first to keep SQLite's order; bytes flushed after the cut could make the file grow
    // again.
    if (const int rc = flushPending(f); rc != SQLITE_OK)
        return rc;
    return f->Real->pMethods->xTruncate(f->Real, size);
}

int fileSync(sqlite3_file *file, int flags)
{
    TFile *f = self(file);
    // A sync covers only what the real file has been given, so the kept bytes must go ahead of it.
    if (const int rc = flushPending(f); rc != SQLITE_OK)
        return rc;
    return f->Real->pMethods->xSync(f->Real, flags);
}

int fileSize(sqlite3_file *file, sqlite3_int64 *size)
{
    TFile *f = self(file);
    // Counts the kept bytes in, since SQLite takes them as written.
    if (const int rc = flushPending(f); rc != SQLITE_OK)
        return rc;
    return f->Real->pMethods->xFileSize(f->Real, size);
}

int fileLock(sqlite3_file *file, int level)
{
    // Locks pass straight through and flush nothing, as they neither read nor change the file's
    // bytes.
    return self(file)->Real->pMethods->xLock(self(file)->Real, level);
}

int fileUnlock(sqlite3_file *file, int level)
{
    return self(file)->Real->pMethods->xUnlock(self(file)->Real, level);
}

int fileCheckReservedLock(sqlite3_file *file, int *out)
{
    return self(file)->Real->pMethods->xCheckReservedLock(self(file)->Real, out);
}

int fileControl(sqlite3_file *file, int op, void *arg)
{
    return self(file)->Real->pMethods->xFileControl(self(file)->Real, op, arg);
}

int fileSectorSize(sqlite3_file *file)
{
    return self(file)->Real->pMethods->xSectorSize(self(file)->Real);
}

int fileDeviceCharacteristics(sqlite3_file *file)
{
    return self(file)->Real->pMethods->xDeviceCharacteristics(self(file)->Real);
}

int fileShmMap(sqlite3_file *file, int page, int pageSize, int extend, void volatile **out)
{
    const sqlite3_io_methods *m = self(file)->Real->pMethods;
    // Our table says version 3 whatever the real file offers, so SQLite may call this for an older
    // one. The version is tested first because an older table has no such field to look at.
    // Without shared memory the caller gets an error.
    return m->iVersion >= 2 && m->xShmMap ? m->xShmMap(self(file)->Real, page, pageSize, extend, out)
                                          : SQLITE_IOERR_SHMMAP;
}

int fileShmLock(sqlite3_file *file, int offset, int n, int flags)
{
    const sqlite3_io_methods *m = self(file)->Real->pMethods;
    return m->iVersion >= 2 && m->xShmLock ? m->xShmLock(self(file)->Real, offset, n, flags) : SQLITE_IOERR_SHMLOCK;
}

void fileShmBarrier(sqlite3_file *file)
{
    const sqlite3_io_methods *m = self(file)->Real->pMethods;
    if (m->iVersion >= 2 && m->xShmBarrier)
        m->xShmBarrier(self(file)->Real);
}

int fileShmUnmap(sqlite3_file *file, int deleteFlag)
{
    const sqlite3_io_methods *m = self(file)->Real->pMethods;
    // Where nothing could be mapped there is nothing to undo, hence OK rather than an error as in
    // fileShmMap.
    return m->iVersion >= 2 && m->xShmUnmap ? m->xShmUnmap(self(file)->Real, deleteFlag) : SQLITE_OK;
}

int fileFetch(sqlite3_file *file, sqlite3_int64 offset, int amount, void **out)
{
    TFile *f = self(file);
    const sqlite3_io_methods *m = f->Real->pMethods;
    *out = nullptr;
    // A mapping shows the real file, so the kept bytes go there first. OK with a null pointer
    // tells SQLite to use an ordinary read instead.
    if (const int rc = flushPending(f); rc != SQLITE_OK)
        return rc;
    return m->iVersion >= 3 && m->xFetch ? m->xFetch(f->Real, offset, amount, out) : SQLITE_OK;
}

int fileUnfetch(sqlite3_file *file, sqlite3_int64 offset, void *p)
{
    const sqlite3_io_methods *m = self(file)->Real->pMethods;
    return m->iVersion >= 3 && m->xUnfetch ? m->xUnfetch(self(file)->Real, offset, p) : SQLITE_OK;
}

int vfsOpen(sqlite3_vfs *, const char *name, sqlite3_file *file, int flags, int *outFlags)
{
    // Built in the szOsFile bytes SQLite has set aside, which SQLite also frees.
    auto *f = new (file) TFile;
    // Stays null until the real open has set its methods; SQLite does not call xClose on a file
    // without them.
    f->Base.pMethods = nullptr;
    f->Real = reinterpret_cast<sqlite3_file *>(reinterpret_cast<char *>(file) + sizeof(TFile));
    // Cleared so that the test of pMethods below reads null, not leftover memory, if the real open
    // fails before setting it.
    std::memset(f->Real, 0, size_t(realVfs->szOsFile));
    const int rc = realVfs->xOpen(realVfs, name, f->Real, flags, outFlags);
    // SQLite closes a file whose methods are set, even when opening it failed.
    if (!f->Real->pMethods)
        return rc;
    f->Base.pMethods = &methods;
    // Only the write-ahead journal gets a buffer; without one, fileWrite passes each write on at
    // once and flushPending does nothing.
    if (rc == SQLITE_OK && (flags & SQLITE_OPEN_WAL))
        f->Pending = new std::vector<char>;
    return rc;
}

int vfsDelete(sqlite3_vfs *, const char *name, int syncDir)
{
    return realVfs->xDelete(realVfs, name, syncDir);
}

int vfsAccess(sqlite3_vfs *, const char *name, int flags, int *out)
{
    return realVfs->xAccess(realVfs, name, flags, out);
}

int vfsFullPathname(sqlite3_vfs *, const char *name, int size, char *out)
{
    return realVfs->xFullPathname(realVfs, name, size, out);
}

void *vfsDlOpen(sqlite3_vfs *, const char *name)
{
    return realVfs->xDlOpen(realVfs, name);
}

void vfsDlError(sqlite3_vfs *, int size, char *out)
{
    realVfs->xDlError(realVfs, size, out);
}

void (*vfsDlSym(sqlite3_vfs *, void *handle, const char *symbol))(void)
{
    return realVfs->xDlSym(realVfs, handle, symbol);
}

void vfsDlClose(sqlite3_vfs *, void *handle)
{
    realVfs->xDlClose(realVfs, handle);
}

int vfsRandomness(sqlite3_vfs *, int size, char *out)
{
    return realVfs->xRandomness(realVfs, size, out);
}

int vfsSleep(sqlite3_vfs *, int microseconds)
{
    return realVfs->xSleep(realVfs, microseconds);
}

int vfsCurrentTime(sqlite3_vfs *, double *out)
{
    return realVfs->xCurrentTime(realVfs, out);
}

int vfsGetLastError(sqlite3_vfs *, int size, char *out)
{
    return realVfs->xGetLastError ? realVfs->xGetLastError(realVfs, size, out) : 0;
}

int vfsCurrentTimeInt64(sqlite3_vfs *, sqlite3_int64 *out)
{
    if (realVfs->iVersion >= 2 && realVfs->xCurrentTimeInt64)
        return realVfs->xCurrentTimeInt64(realVfs, out);
    // The older call gives the Julian day as a fraction, the newer one milliseconds, 86400000 to
    // the day: 2440587.5, the start of 1970, becomes 210866760000000.
    double days = 0;
    const int rc = realVfs->xCurrentTime(realVfs, &days);
    *out = sqlite3_int64(days * 86400000.0);
    return rc;
}

} // namespace

const char *TOutboxVfs::Name()
{
    static std::once_flag once;
    // Threads asking at the same time wait here until the tables are filled and registered.
    std::call_once(once, [] {
        // SQLite's default at this moment; every call is passed on to it.
        realVfs = sqlite3_vfs_find(nullptr);
        // Filled by position, so the order must be that of sqlite3_io_methods.
        methods = sqlite3_io_methods{3,
                                     fileClose,
                                     fileRead,
                                     fileWrite,
                                     fileTruncate,
                                     fileSync,
                                     fileSize,
                                     fileLock,
                                     fileUnlock,
                                     fileCheckReservedLock,
                                     fileControl,
                                     fileSectorSize,
                                     fileDeviceCharacteristics,
                                     fileShmMap,
                                     fileShmLock,
                                     fileShmBarrier,
                                     fileShmUnmap,
                                     fileFetch,
                                     fileUnfetch};
        // Version 2 is the first with xCurrentTimeInt64; version 3 would promise system call
        // methods that are not set here.
        vfs.iVersion = 2;
        // SQLite allocates this much per file: our struct and the real one behind it, where
        // vfsOpen puts it.
        vfs.szOsFile = int(sizeof(TFile)) + realVfs->szOsFile;
        vfs.mxPathname = realVfs->mxPathname;
        vfs.zName = "velmar-outbox";
        vfs.xOpen = vfsOpen;
        vfs.xDelete = vfsDelete;
        vfs.xAccess = vfsAccess;
        vfs.xFullPathname = vfsFullPathname;
        vfs.xDlOpen = vfsDlOpen;
        vfs.xDlError = vfsDlError;
        vfs.xDlSym = vfsDlSym;
        vfs.xDlClose = vfsDlClose;
        vfs.xRandomness = vfsRandomness;
        vfs.xSleep = vfsSleep;
        vfs.xCurrentTime = vfsCurrentTime;
        vfs.xGetLastError = vfsGetLastError;
        vfs.xCurrentTimeInt64 = vfsCurrentTimeInt64;
        // The 0 keeps it from becoming the default, so only connections that ask for it by name go
        // through it. SQLite keeps the pointer, which is why vfs is static.
        sqlite3_vfs_register(&vfs, 0);
    });
    return vfs.zName;
}
