#include "data/GatheredWritesVfs.h"

#include <sqlite3.h>

#include <cstddef>
#include <cstring>
#include <mutex>
#include <new>

namespace vz {

namespace {

constexpr char kName[] = "vz-gathered-writes";
// The most gathered before it is written: the default layer takes less than 128 KiB in one write
// call, and 64 KiB of pages already save all but one call in sixteen.
constexpr int kGatherBytes = 64 * 1024;

// A file of the layer: what it has gathered, then the default layer's own file object, which
// SQLite allocates with this one (the layer's szOsFile covers both).
struct alignas(std::max_align_t) GatheringFile {
    sqlite3_file base;
    sqlite3_file* real;
    char* gathered;      // kGatherBytes, or null where it could not be had
    sqlite3_int64 start; // the file offset of the first byte gathered
    int length;          // the bytes gathered
    int failed;          // the first failure of a write, SQLITE_OK until then
};

sqlite3_vfs* defaultVfs = nullptr;
sqlite3_vfs gatheringVfs;

GatheringFile* gathering(sqlite3_file* file)
{
    return reinterpret_cast<GatheringFile*>(file);
}

sqlite3_file* real(sqlite3_file* file)
{
    return gathering(file)->real;
}

// Writes out what is gathered; the first failure is kept and returned from then on.
int flush(sqlite3_file* file)
{
    GatheringFile* g = gathering(file);
    if (g->failed != SQLITE_OK || g->length == 0)
        return g->failed;
    const int rc = real(file)->pMethods->xWrite(real(file), g->gathered, g->length, g->start);
    g->length = 0;
    if (rc != SQLITE_OK)
        g->failed = rc;
    return g->failed;
}

int closeFile(sqlite3_file* file)
{
    const int flushed = flush(file);
    sqlite3_file* inner = real(file);
    const int rc = inner->pMethods ? inner->pMethods->xClose(inner) : SQLITE_OK;
    delete[] gathering(file)->gathered;
    return flushed != SQLITE_OK ? flushed : rc;
}

int readFile(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset)
{
    const int rc = flush(file);
    return rc != SQLITE_OK ? rc : real(file)->pMethods->xRead(real(file), buffer, amount, offset);
}

int writeFile(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset)
{
    GatheringFile* g = gathering(file);
    if (g->failed != SQLITE_OK)
        return g->failed;
    // Only a write that goes on where the gathered ones end joins them.
    if (g->length > 0 && (offset != g->start + g->length || g->length + amount > kGatherBytes)) {
        if (flush(file) != SQLITE_OK)
            return g->failed;
    }
    if (!g->gathered || amount > kGatherBytes) {
        const int rc = real(file)->pMethods->xWrite(real(file), data, amount, offset);
        if (rc != SQLITE_OK)
            g->failed = rc;
        return rc;
    }
    if (g->length == 0)
        g->start = offset;
    std::memcpy(g->gathered + g->length, data, std::size_t(amount));
    g->length += amount;
    return SQLITE_OK;
}

int truncateFile(sqlite3_file* file, sqlite3_int64 size)
{
    const int rc = flush(file);
    return rc != SQLITE_OK ? rc : real(file)->pMethods->xTruncate(real(file), size);
}

int syncFile(sqlite3_file* file, int flags)
{
    const int rc = flush(file);
    return rc != SQLITE_OK ? rc : real(file)->pMethods->xSync(real(file), flags);
}

int fileSize(sqlite3_file* file, sqlite3_int64* size)
{
    const int rc = flush(file);
    return rc != SQLITE_OK ? rc : real(file)->pMethods->xFileSize(real(file), size);
}

int lockFile(sqlite3_file* file, int lock)
{
    const int rc = flush(file);
    return rc != SQLITE_OK ? rc : real(file)->pMethods->xLock(real(file), lock);
}

int unlockFile(sqlite3_file* file, int lock)
{
    const int rc = flush(file);
    const int unlocked = real(file)->pMethods->xUnlock(real(file), lock);
    return rc != SQLITE_OK ? rc : unlocked;
}

int checkReservedLock(sqlite3_file* file, int* reserved)
{
    return real(file)->pMethods->xCheckReservedLock(real(file), reserved);
}

int fileControl(sqlite3_file* file, int op, void* argument)
{
    const int rc = flush(file);
    return rc != SQLITE_OK ? rc : real(file)->pMethods->xFileControl(real(file), op, argument);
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
    const int rc = flush(file);
    if (rc != SQLITE_OK) {
        *page = nullptr;
        return rc;
    }
    return real(file)->pMethods->xFetch(real(file), offset, amount, page);
}

int unfetch(sqlite3_file* file, sqlite3_int64 offset, void* page)
{
    return real(file)->pMethods->xUnfetch(real(file), offset, page);
}

// Version 3, as SQLite's own layer: shared memory (WAL) and the map.
const sqlite3_io_methods gatheringMethods = {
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
    GatheringFile* wrapped = gathering(file);
    wrapped->base.pMethods = nullptr;
    wrapped->real =
        reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(file) + sizeof(GatheringFile));
    wrapped->gathered = nullptr;
    wrapped->start = 0;
    wrapped->length = 0;
    wrapped->failed = SQLITE_OK;
    const int rc = defaultVfs->xOpen(defaultVfs, name, wrapped->real, flags, outFlags);
    // SQLite calls xClose on a file whose methods are set, also after a failed open: the layer's
    // methods are set exactly when the default layer's are.
    if (wrapped->real->pMethods && wrapped->real->pMethods->iVersion >= 3)
        wrapped->base.pMethods = &gatheringMethods;
    else if (wrapped->real->pMethods)
        wrapped->real->pMethods->xClose(wrapped->real);
    if (!wrapped->base.pMethods)
        return rc == SQLITE_OK ? SQLITE_CANTOPEN : rc;
    // Without the memory the file is written as SQLite writes it.
    wrapped->gathered = new (std::nothrow) char[kGatherBytes];
    return rc;
}

} // namespace

const char* gatheredWritesVfsName()
{
    static std::once_flag registered;
    std::call_once(registered, [] {
        defaultVfs = sqlite3_vfs_find(nullptr);
        gatheringVfs = *defaultVfs;
        gatheringVfs.pNext = nullptr;
        gatheringVfs.zName = kName;
        gatheringVfs.szOsFile = int(sizeof(GatheringFile)) + defaultVfs->szOsFile;
        gatheringVfs.xOpen = openFile;
        sqlite3_vfs_register(&gatheringVfs, 0);
    });
    return kName;
}

int flushGatheredWrites(sqlite3* connection)
{
    sqlite3_vfs* vfs = nullptr;
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(connection, "main", SQLITE_FCNTL_VFS_POINTER, &vfs) != SQLITE_OK ||
        vfs != &gatheringVfs ||
        sqlite3_file_control(connection, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK ||
        !file || !file->pMethods)
        return SQLITE_OK;
    // The connection's own lock: a backup's update from the source connection writes through it.
    sqlite3_mutex* mutex = sqlite3_db_mutex(connection);
    sqlite3_mutex_enter(mutex);
    const int rc = flush(file);
    sqlite3_mutex_leave(mutex);
    return rc;
}

} // namespace vz
