#include "data/GatheredWritesVfs.h"

#include "data/SqliteFileLayer.h"
#include "data/WriteBehind.h"

#include <sqlite3.h>

#include <cstddef>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <new>
#include <unistd.h>
#include <utility>

namespace vz {

namespace {

using namespace filelayer;

constexpr char kName[] = "vz-gathered-writes";
// The most gathered before it is written: the default layer takes less than 128 KiB in one write
// call, and 64 KiB of pages already save all but one call in sixteen.
constexpr int kGatherBytes = 64 * 1024;

// A file of the layer: what it has gathered, then the default layer's own file.
struct alignas(kFileAlignment) GatheringFile {
    LayeredFile layered;
    char* gathered;      // kGatherBytes, or null where it could not be had
    sqlite3_int64 start; // the file offset of the first byte gathered
    int length;          // the bytes gathered
    int failed;          // the first failure of a write, SQLITE_OK until then
    // The main file is written behind through a descriptor of the layer's own, closed only after
    // SQLite's: closing a descriptor of a file drops this process's locks on it. -1 for the
    // other files and where it could not be opened.
    int behindFd;
    WriteBehind behind;
};

sqlite3_vfs gatheringVfs;

GatheringFile* gathering(sqlite3_file* file)
{
    return reinterpret_cast<GatheringFile*>(file);
}

// Every write that reaches the file: the first failure is kept and returned from then on, and
// the file is written behind as its end grows.
int writeThrough(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset)
{
    GatheringFile* g = gathering(file);
    const int rc = passWrite(file, data, amount, offset);
    if (rc != SQLITE_OK)
        g->failed = rc;
    else if (g->behindFd >= 0 && !g->behind.writtenTo(g->behindFd, off_t(offset + amount)))
        g->failed = SQLITE_IOERR_WRITE;
    return g->failed;
}

// Writes out what is gathered.
int flush(sqlite3_file* file)
{
    GatheringFile* g = gathering(file);
    if (g->failed != SQLITE_OK || g->length == 0)
        return g->failed;
    const int length = std::exchange(g->length, 0);
    return writeThrough(file, g->gathered, length, g->start);
}

int closeFile(sqlite3_file* file)
{
    const int flushed = flush(file);
    const int rc = passClose(file);
    GatheringFile* g = gathering(file);
    delete[] g->gathered;
    if (g->behindFd >= 0)
        ::close(g->behindFd);
    return flushed != SQLITE_OK ? flushed : rc;
}

int readFile(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset)
{
    const int rc = flush(file);
    return rc != SQLITE_OK ? rc : passRead(file, buffer, amount, offset);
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
    if (!g->gathered || amount > kGatherBytes)
        return writeThrough(file, data, amount, offset);
    if (g->length == 0)
        g->start = offset;
    std::memcpy(g->gathered + g->length, data, std::size_t(amount));
    g->length += amount;
    return SQLITE_OK;
}

int truncateFile(sqlite3_file* file, sqlite3_int64 size)
{
    const int rc = flush(file);
    return rc != SQLITE_OK ? rc : passTruncate(file, size);
}

int syncFile(sqlite3_file* file, int flags)
{
    const int rc = flush(file);
    return rc != SQLITE_OK ? rc : passSync(file, flags);
}

int fileSize(sqlite3_file* file, sqlite3_int64* size)
{
    const int rc = flush(file);
    return rc != SQLITE_OK ? rc : passFileSize(file, size);
}

int lockFile(sqlite3_file* file, int lock)
{
    const int rc = flush(file);
    return rc != SQLITE_OK ? rc : passLock(file, lock);
}

int unlockFile(sqlite3_file* file, int lock)
{
    const int rc = flush(file);
    const int unlocked = passUnlock(file, lock);
    return rc != SQLITE_OK ? rc : unlocked;
}

int fileControl(sqlite3_file* file, int op, void* argument)
{
    const int rc = flush(file);
    return rc != SQLITE_OK ? rc : passFileControl(file, op, argument);
}

int fetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** page)
{
    const int rc = flush(file);
    if (rc != SQLITE_OK) {
        *page = nullptr;
        return rc;
    }
    return passFetch(file, offset, amount, page);
}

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
    passCheckReservedLock,
    fileControl,
    passSectorSize,
    passDeviceCharacteristics,
    passShmMap,
    passShmLock,
    passShmBarrier,
    passShmUnmap,
    fetch,
    passUnfetch,
};

int openFile(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
{
    GatheringFile* wrapped = gathering(file);
    wrapped->gathered = nullptr;
    wrapped->start = 0;
    wrapped->length = 0;
    wrapped->failed = SQLITE_OK;
    wrapped->behindFd = -1;
    new (&wrapped->behind) WriteBehind();
    const int rc =
        openLayered(name, file, int(sizeof(GatheringFile)), &gatheringMethods, flags, outFlags);
    // Without the memory the file is written as SQLite writes it; without the descriptor, it is
    // left to the cache until its sync.
    if (wrapped->layered.base.pMethods) {
        wrapped->gathered = new (std::nothrow) char[kGatherBytes];
        if (name && (flags & SQLITE_OPEN_MAIN_DB))
            wrapped->behindFd = ::open(name, O_RDONLY | O_CLOEXEC);
    }
    return rc;
}

} // namespace

const char* gatheredWritesVfsName()
{
    static std::once_flag registered;
    std::call_once(registered, [] {
        registerLayer(gatheringVfs, kName, int(sizeof(GatheringFile)), openFile);
    });
    return kName;
}

int flushGatheredWrites(sqlite3* connection)
{
    sqlite3_file* file = mainFileThrough(connection, gatheringVfs);
    if (!file)
        return SQLITE_OK;
    // The connection's own lock: a backup's update from the source connection writes through it.
    sqlite3_mutex* mutex = sqlite3_db_mutex(connection);
    sqlite3_mutex_enter(mutex);
    const int rc = flush(file);
    sqlite3_mutex_leave(mutex);
    return rc;
}

} // namespace vz
