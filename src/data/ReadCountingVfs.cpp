#include "data/ReadCountingVfs.h"

#include <sqlite3.h>
#include <sys/mman.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <mutex>
#include <new>
#include <thread>

namespace vz {

namespace {

constexpr char kName[] = "vz-read-counting";

// A file of the layer: the count, then the default layer's own file object, which SQLite
// allocates with this one (the layer's szOsFile covers both).
struct alignas(std::max_align_t) CountingFile {
    sqlite3_file base;
    sqlite3_file* real;
    std::atomic<qint64> bytes;
    // The map's start and the end of the pages handed out of it so far (the connection's thread).
    char* mapStart;
    sqlite3_int64 mapTouched;
};

// The slice of the map let go of at a time: a few milliseconds each.
constexpr sqlite3_int64 kReleaseSliceBytes = sqlite3_int64(32) << 20;

sqlite3_vfs* defaultVfs = nullptr;
sqlite3_vfs countingVfs;

CountingFile* counting(sqlite3_file* file)
{
    return reinterpret_cast<CountingFile*>(file);
}

sqlite3_file* real(sqlite3_file* file)
{
    return counting(file)->real;
}

int closeFile(sqlite3_file* file)
{
    sqlite3_file* inner = real(file);
    const int rc = inner->pMethods ? inner->pMethods->xClose(inner) : SQLITE_OK;
    counting(file)->bytes.~atomic();
    return rc;
}

int readFile(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset)
{
    counting(file)->bytes.fetch_add(amount, std::memory_order_relaxed);
    return real(file)->pMethods->xRead(real(file), buffer, amount, offset);
}

int writeFile(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset)
{
    return real(file)->pMethods->xWrite(real(file), data, amount, offset);
}

int truncateFile(sqlite3_file* file, sqlite3_int64 size)
{
    return real(file)->pMethods->xTruncate(real(file), size);
}

int syncFile(sqlite3_file* file, int flags)
{
    return real(file)->pMethods->xSync(real(file), flags);
}

int fileSize(sqlite3_file* file, sqlite3_int64* size)
{
    return real(file)->pMethods->xFileSize(real(file), size);
}

int lockFile(sqlite3_file* file, int lock)
{
    return real(file)->pMethods->xLock(real(file), lock);
}

int unlockFile(sqlite3_file* file, int lock)
{
    return real(file)->pMethods->xUnlock(real(file), lock);
}

int checkReservedLock(sqlite3_file* file, int* reserved)
{
    return real(file)->pMethods->xCheckReservedLock(real(file), reserved);
}

int fileControl(sqlite3_file* file, int op, void* argument)
{
    return real(file)->pMethods->xFileControl(real(file), op, argument);
}

int sectorSize(sqlite3_file* file)
{
    return real(file)->pMethods->xSectorSize(real(file));
}

int deviceCharacteristics(sqlite3_file* file)
{
    return real(file)->pMethods->xDeviceCharacteristics(real(file));
}

int shmMap(sqlite3_file* file, int region, int size, int extend, void volatile** mapped)
{
    return real(file)->pMethods->xShmMap(real(file), region, size, extend, mapped);
}

int shmLock(sqlite3_file* file, int offset, int n, int flags)
{
    return real(file)->pMethods->xShmLock(real(file), offset, n, flags);
}

void shmBarrier(sqlite3_file* file)
{
    real(file)->pMethods->xShmBarrier(real(file));
}

int shmUnmap(sqlite3_file* file, int deleteFlag)
{
    return real(file)->pMethods->xShmUnmap(real(file), deleteFlag);
}

int fetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** page)
{
    const int rc = real(file)->pMethods->xFetch(real(file), offset, amount, page);
    // A page not handed out through the map is read by a read call instead, and counted there.
    if (rc == SQLITE_OK && *page) {
        CountingFile* c = counting(file);
        c->bytes.fetch_add(amount, std::memory_order_relaxed);
        // A map made anew (the file grew) starts elsewhere: only the latest is remembered.
        char* start = static_cast<char*>(*page) - offset;
        if (start != c->mapStart) {
            c->mapStart = start;
            c->mapTouched = 0;
        }
        c->mapTouched = std::max(c->mapTouched, offset + amount);
    }
    return rc;
}

int unfetch(sqlite3_file* file, sqlite3_int64 offset, void* page)
{
    return real(file)->pMethods->xUnfetch(real(file), offset, page);
}

// Version 3, as SQLite's own layer: shared memory (WAL) and the map.
const sqlite3_io_methods countingMethods = {
    3,
    closeFile,
    readFile,
    writeFile,
    truncateFile,
    syncFile,
    fileSize,
    lockFile,
    unlockFile,
    checkReservedLock,
    fileControl,
    sectorSize,
    deviceCharacteristics,
    shmMap,
    shmLock,
    shmBarrier,
    shmUnmap,
    fetch,
    unfetch,
};

int openFile(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
{
    CountingFile* wrapped = counting(file);
    wrapped->base.pMethods = nullptr;
    wrapped->real =
        reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(file) + sizeof(CountingFile));
    new (&wrapped->bytes) std::atomic<qint64>(0);
    wrapped->mapStart = nullptr;
    wrapped->mapTouched = 0;
    const int rc = defaultVfs->xOpen(defaultVfs, name, wrapped->real, flags, outFlags);
    // SQLite calls xClose on a file whose methods are set, also after a failed open: the layer's
    // methods are set exactly when the default layer's are.
    if (wrapped->real->pMethods && wrapped->real->pMethods->iVersion >= 3)
        wrapped->base.pMethods = &countingMethods;
    else if (wrapped->real->pMethods)
        wrapped->real->pMethods->xClose(wrapped->real);
    if (!wrapped->base.pMethods) {
        wrapped->bytes.~atomic();
        return rc == SQLITE_OK ? SQLITE_CANTOPEN : rc;
    }
    return rc;
}

} // namespace

const char* readCountingVfsName()
{
    static std::once_flag registered;
    std::call_once(registered, [] {
        defaultVfs = sqlite3_vfs_find(nullptr);
        countingVfs = *defaultVfs;
        countingVfs.pNext = nullptr;
        countingVfs.zName = kName;
        countingVfs.szOsFile = int(sizeof(CountingFile)) + defaultVfs->szOsFile;
        countingVfs.xOpen = openFile;
        sqlite3_vfs_register(&countingVfs, 0);
    });
    return kName;
}

namespace {

// The main file of `connection`, when it was opened through the layer.
CountingFile* mainFileOf(sqlite3* connection)
{
    sqlite3_vfs* vfs = nullptr;
    sqlite3_file* file = nullptr;
    if (!connection ||
        sqlite3_file_control(connection, "main", SQLITE_FCNTL_VFS_POINTER, &vfs) != SQLITE_OK ||
        vfs != &countingVfs ||
        sqlite3_file_control(connection, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK ||
        !file || !file->pMethods)
        return nullptr;
    return counting(file);
}

} // namespace

const std::atomic<qint64>* bytesReadCount(sqlite3* connection)
{
    CountingFile* file = mainFileOf(connection);
    return file ? &file->bytes : nullptr;
}

void releaseMappedPages(sqlite3* connection)
{
    CountingFile* file = mainFileOf(connection);
    if (!file || !file->mapStart)
        return;
    // Each slice takes the process's map only to read, as a page being touched does: the other
    // threads go on between and beside the slices. The map itself stays, and a page touched
    // again is read in again.
    for (sqlite3_int64 done = 0; done < file->mapTouched; done += kReleaseSliceBytes) {
        const sqlite3_int64 slice = std::min(kReleaseSliceBytes, file->mapTouched - done);
        ::madvise(file->mapStart + done, std::size_t(slice), MADV_DONTNEED);
        std::this_thread::yield();
    }
}

} // namespace vz
