#include "data/ReadCountingVfs.h"

#include <sqlite3.h>

#include <atomic>
#include <cstddef>
#include <mutex>
#include <new>

namespace vz {

namespace {

constexpr char kName[] = "vz-read-counting";

// A file of the layer: the count, then the default layer's own file object, which SQLite
// allocates with this one (the layer's szOsFile covers both).
struct alignas(std::max_align_t) CountingFile {
    sqlite3_file base;
    sqlite3_file* real;
    std::atomic<qint64> bytes;
};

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
    if (rc == SQLITE_OK && *page)
        counting(file)->bytes.fetch_add(amount, std::memory_order_relaxed);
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

const std::atomic<qint64>* bytesReadCount(sqlite3* connection)
{
    sqlite3_vfs* vfs = nullptr;
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(connection, "main", SQLITE_FCNTL_VFS_POINTER, &vfs) != SQLITE_OK ||
        vfs != &countingVfs ||
        sqlite3_file_control(connection, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK ||
        !file || !file->pMethods)
        return nullptr;
    return &counting(file)->bytes;
}

} // namespace vz
